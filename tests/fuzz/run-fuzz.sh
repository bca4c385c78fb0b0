#!/bin/bash
# Runs one fuzz target for a while from its committed corpus and fails on any finding.
#   run-fuzz.sh FUZZER CORPUS_DIR WORK_DIR SECONDS [more libFuzzer flags]
# New inputs go to WORK_DIR/corpus (the committed corpus is only read); a crashing input is
# kept as WORK_DIR/crash-* and named in the output. The run stops after SECONDS whatever the
# speed of the machine, so only a finding fails it.
set -u
fuzzer=$1 corpus=$2 work=$3 seconds=$4
shift 4
mkdir -p "$work/corpus"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=32768 \
  -print_final_stats=1 -artifact_prefix="$work/" "$@" "$work/corpus" "$corpus" 2>"$work/log.txt"
status=$?
grep -E '^(stat::|Done|#[0-9]+ +DONE)' "$work/log.txt"
if [ $status -ne 0 ]; then
  tail -n 60 "$work/log.txt"
  ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null
  echo "FAILED: $fuzzer found a problem (exit $status); the input is in $work"
fi
exit $status
