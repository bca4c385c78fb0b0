#!/usr/bin/env bash
# clang-tidy (the checks in .clang-tidy) over every source of the build, from a compile database
# of its own: a clang-14 configure that builds nothing. Any finding fails the run.
# Usage: tools/check-tidy.sh [BUILD_DIR]   (JOBS sets how many files are checked at once)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
dir="${1:-build/tidy}"
jobs="${JOBS:-$(nproc)}"
for tool in clang-14 clang-tidy-14 run-clang-tidy-14; do
    command -v "$tool" >/dev/null || { echo "check-tidy: $tool is not installed (make deps)" >&2; exit 1; }
done

mkdir -p "$dir"
cmake -S . -B "$dir" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
    -DGRUBBIT_BUILD_TESTS=ON -DGRUBBIT_BUILD_BENCHMARKS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log" >&2; echo "check-tidy: configure failed" >&2; exit 1; }

log="$dir/clang-tidy.log"
status=0
run-clang-tidy-14 -p "$dir" -j "$jobs" -quiet -clang-tidy-binary clang-tidy-14 >"$log" 2>&1 || status=$?
# run-clang-tidy asks for colours whatever the output; the log is read as plain text.
sed -i 's/\x1b\[[0-9;]*m//g' "$log"
findings="$(grep -E '^/.*: (warning|error): ' "$log" | sort -u || true)"
if [[ $status -ne 0 || -n "$findings" ]]; then
    if [[ -n "$findings" ]]; then
        echo "check-tidy: $(wc -l <<<"$findings") finding(s):" >&2
        echo "$findings" >&2
    else
        tail -40 "$log" >&2
    fi
    echo "check-tidy: failed; the whole output is in $log" >&2
    exit 1
fi
echo "check-tidy: $(grep -c '"file"' "$dir/compile_commands.json") files, no finding"
