#!/usr/bin/env bash
# Our C++ sources against .clang-format: lists every file clang-format would change and fails.
# Usage: tools/check-format.sh [--fix]   (--fix reformats those files in place instead)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
format="${CLANG_FORMAT:-clang-format-14}"
command -v "$format" >/dev/null || { echo "check-format: $format is not installed (make deps)" >&2; exit 1; }

mapfile -d '' sources < <(find engine Classes platform tests bench tools -name node_modules -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[[ ${#sources[@]} -gt 0 ]] || { echo "check-format: no sources found" >&2; exit 1; }

fix=false
[[ "${1:-}" == "--fix" ]] && fix=true

unformatted=()
for source in "${sources[@]}"; do
    "$format" --dry-run -Werror "$source" >/dev/null 2>&1 || unformatted+=("$source")
done
if [[ ${#unformatted[@]} -gt 0 ]]; then
    if $fix; then
        "$format" -i "${unformatted[@]}"
        echo "check-format: reformatted ${#unformatted[@]} file(s)"
        exit 0
    fi
    echo "check-format: ${#unformatted[@]} file(s) differ from .clang-format:" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "reformat them with: tools/check-format.sh --fix" >&2
    exit 1
fi
echo "check-format: ${#sources[@]} files as .clang-format writes them"
