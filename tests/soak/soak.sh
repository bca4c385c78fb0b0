#!/bin/bash
# Soak: the sanitizer build plays itself headless, run after run over many seeds, for a given
# time, sharing one data directory as a player's machine would. After every run it checks:
#   - exit code 0, no AddressSanitizer / UndefinedBehaviorSanitizer / LeakSanitizer report
#     (LeakSanitizer runs at exit), no error-level line ("[error] ...") in the log;
#   - "settings.xml" parses as a property list dict and nothing was set aside as damaged;
#   - the stored best score ("best-kravix") equals the highest score any run logged;
#   - the resident memory of a run, after its warm-up (the first quarter), grows less than 5 %
#     up to its end (checked for runs of at least MIN_SAMPLES samples).
# The duration only bounds the run; pass or fail never depends on the speed of the machine.
#
#   soak.sh PROGRAM [--seconds S | --minutes M] [--frames N] [--first-seed K] [--out DIR]
#           [--max-runs R] [--renderer software|gl] [--no-memory-check]
# --seconds 0 means no time limit (then give --max-runs).
set -u

program=${1:?usage: soak.sh PROGRAM [--seconds S] [--frames N] [--first-seed K] [--out DIR]}
shift
seconds=120 frames=7200 seed=1 out="" max_runs=0 renderer=software memory_check=1
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --minutes) seconds=$(( $2 * 60 )); shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --first-seed) seed=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --max-runs) max_runs=$2; shift 2 ;;
    --renderer) renderer=$2; shift 2 ;;
    --no-memory-check) memory_check=0; shift ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out=$(mktemp -d "${TMPDIR:-/tmp}/grubbit-soak-XXXXXX")
# Every soak starts from no settings: the best score it checks must come from its own runs,
# not from a run left in the same folder earlier.
rm -rf "$out/data"
mkdir -p "$out/data"
here=$(cd "$(dirname "$0")" && pwd)
# A small quarantine lets memory settle within a run, so growth means a real leak.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16:malloc_context_size=20"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy
# SDL loads the GL driver stack at start and unloads it at exit; LeakSanitizer then finds the
# driver's still-referenced memory without the module that referenced it and reports it as
# leaked. Loaded up front, the driver stays mapped to the end and only real leaks remain.
preload=""
for lib in libEGL.so.1 libEGL_mesa.so.0 dri/swrast_dri.so; do
  for dir in /usr/lib/x86_64-linux-gnu /usr/lib64 /usr/lib; do
    if [ -e "$dir/$lib" ]; then preload="$preload $dir/$lib"; break; fi
  done
done
if [ -n "$preload" ]; then
  export LD_PRELOAD="${preload# }${LD_PRELOAD:+ $LD_PRELOAD}"
  ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi

failures=0 runs=0 best_logged=0
start=$(date +%s)
fail() { echo "FAIL seed $seed: $*"; failures=$((failures + 1)); }

while :; do
  now=$(date +%s)
  [ "$seconds" -gt 0 ] && [ $((now - start)) -ge "$seconds" ] && [ $runs -gt 0 ] && break
  [ "$max_runs" -gt 0 ] && [ $runs -ge "$max_runs" ] && break
  log="$out/seed-$seed.log" rss="$out/seed-$seed.rss"
  : >"$rss"
  # The software renderer: with llvmpipe, Mesa's own buffers would make up most of the memory
  # measured, and they grow with the allocator, not with the game.
  "$program" --headless --autoplay --seed "$seed" --frames "$frames" --size 640x360 --renderer "$renderer" \
    --data-dir "$out/data" >"$log" 2>&1 &
  pid=$!
  while kill -0 $pid 2>/dev/null; do
    awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null >>"$rss"
    sleep 0.25
  done
  wait $pid
  status=$?
  runs=$((runs + 1))

  [ $status -eq 0 ] || fail "exit code $status (log: $log)"
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$log"; then
    fail "sanitizer report in $log"
  fi
  # A game playing itself has no reason to log misuse or bad data: any error line is a fault.
  if grep -q '^\[error\] ' "$log"; then
    fail "error-level log line in $log: $(grep -m1 '^\[error\] ' "$log")"
  fi
  games=$(grep -c 'Autoplay: game [0-9]* over with score' "$log")
  run_best=$(sed -n 's/.*Autoplay: game [0-9]* over with score \([0-9-]*\).*/\1/p' "$log" | sort -n | tail -1)
  [ -n "$run_best" ] && [ "$run_best" -gt "$best_logged" ] && best_logged=$run_best
  ls "$out/data" | grep -q damaged && fail "settings were set aside as damaged: $(ls "$out/data")"
  stored=$(python3 "$here/settings_value.py" "$out/data/settings.xml" best-kravix 0)
  if [ $? -ne 0 ]; then
    fail "settings.xml is not a valid property list: $stored"
  elif [ "$stored" != "$best_logged" ]; then
    fail "best score stored $stored, highest logged $best_logged"
  fi
  growth=$(python3 "$here/rss_growth.py" "$rss")
  if [ $memory_check -eq 1 ]; then
    case $growth in
      FAIL*) fail "memory: $growth" ;;
    esac
  fi
  echo "seed $seed: exit $status, $games games, best so far $best_logged (stored $stored), memory $growth"
  seed=$((seed + 1))
done

elapsed=$(( $(date +%s) - start ))
echo "soak: $runs runs of $frames frames in ${elapsed}s, best score $best_logged, $failures failures; logs in $out"
[ $failures -eq 0 ]
