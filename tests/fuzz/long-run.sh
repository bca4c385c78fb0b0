#!/bin/bash
# The long form of the fuzz runs: every target SECONDS each (default 600), PARALLEL at a time
# (default: all at once), at low priority, from the committed corpus. Prints executions and
# findings per target at the end.
#   tests/fuzz/long-run.sh [BUILD_DIR [SECONDS [PARALLEL]]]   (BUILD_DIR: a configured fuzz build)
# TARGETS in the environment picks a subset, e.g. TARGETS="png particle".
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/fuzz}
seconds=${2:-600}
targets=${TARGETS:-"foods levels messages theme urls other_games sprite_sheet particle settings replay png"}
parallel=${3:-$(echo $targets | wc -w)}
work="$build/long-run"
mkdir -p "$work"
# The loaders' files are written once per input: keep them in memory when possible.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
for name in $targets; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
  nice -n 19 "$here/run-fuzz.sh" "$build/fuzz_$name" "$here/corpus/$name" "$work/$name" "$seconds" \
    >"$work/$name.summary" 2>&1 &
done
wait
printf '%-14s %12s %10s %8s %s\n' target executions exec/s new findings
status=0
for name in $targets; do
  log="$work/$name/log.txt"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  new=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -1)
  findings=$(ls "$work/$name" | grep -cE '^(crash|leak|timeout|oom)-')
  [ "$findings" -ne 0 ] && status=1
  printf '%-14s %12s %10s %8s %s\n' "$name" "${runs:-?}" "${rate:-?}" "${new:-?}" "$findings"
done
exit $status
