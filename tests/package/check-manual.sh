#!/usr/bin/env bash
# The manual page against the program: every flag that `grubbit --help` prints has its entry,
# with the same value name, under OPTIONS in grubbit.6, and the page lists no flag the program
# no longer has. The page must also format without a warning from man.
# Usage: check-manual.sh PROGRAM PAGE
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/installed-tree.sh"

[[ $# -eq 2 && -x "$1" && -f "$2" ]] || fail "usage: check-manual.sh PROGRAM PAGE (got: $*)"
program="$1"
page="$2"
need_tool man man-db

# --help: the lines that start with a flag; the flag and its value name end where two spaces
# begin the explanation, and "--help, --version" names two flags.
help_text="$("$program" --help)" || fail "$program --help did not exit with 0"
from_help="$(
    sed -n 's/^ \{1,\}\(--[^ ].*\)$/\1/p' <<<"$help_text" |
        sed 's/  .*//' |
        sed 's/, /\n/g' |
        sed 's/ *$//' |
        sort -u
)"
[[ -n "$from_help" ]] || fail "$program --help lists no flags:"$'\n'"$help_text"

# The page: under .SH OPTIONS, the line after each .TP is the heading of one flag, written as
# .B \-\-flag or .BI \-\-flag " VALUE".
from_page="$(
    awk '/^\.SH / { in_options = ($0 == ".SH OPTIONS") ; next }
         in_options && after_tp { print; after_tp = 0; next }
         in_options && /^\.TP/ { after_tp = 1 }' "$page" |
        sed -E 's/^\.BI? //; s/\\-/-/g; s/"//g; s/ +/ /g; s/ *$//' |
        sort -u
)"
[[ -n "$from_page" ]] || fail "$page has no flags under .SH OPTIONS"

missing="$(comm -23 <(echo "$from_help") <(echo "$from_page"))"
stale="$(comm -13 <(echo "$from_help") <(echo "$from_page"))"
[[ -z "$missing" ]] || fail "$page lacks an entry (or has another value name) for: $(echo $missing | sed 's/ --/, --/g')"
[[ -z "$stale" ]] || fail "$page has entries for flags --help does not print: $(echo $stale | sed 's/ --/, --/g')"

# man reports what groff warns about on standard error.
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)" ||
    fail "man cannot format $page: $warnings"
[[ -z "$warnings" ]] || fail "man warns about $page: $warnings"

echo "$page: $(wc -l <<<"$from_help") flags, all as --help prints them"
