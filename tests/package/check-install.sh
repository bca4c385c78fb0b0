#!/usr/bin/env bash
# `cmake --install` of a build tree into a scratch prefix, then the installed program run
# headless: it must find its resources beside itself (not in the source tree), and keep its
# settings in SDL's per-user directory under $HOME unless --data-dir says otherwise.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/installed-tree.sh"

build_dir="$1"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/grubbit-install-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/usr"

cmake --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" || {
    cat "$scratch/install.log" >&2
    fail "cmake --install $build_dir failed"
}
check_tree "$prefix"
# A plain install carries the fonts themselves, with their licences beside them.
for font in Lato-Bold.ttf CherryBomb-Regular.otf Lato-LICENSE.txt CherryBomb-LICENSE.txt; do
    file="$prefix/share/grubbit/Resources/ttf/$font"
    [[ -f "$file" && ! -L "$file" ]] || fail "$file is not a copy of the file in the source tree"
done

# The data files are logged with their full path as they are read: they must come from the
# installed tree.
run_headless "$prefix/bin/grubbit" "$scratch/run.log" --data-dir "$scratch/data"
grep -q "$prefix/share/grubbit/Resources/" "$scratch/run.log" ||
    { cat "$scratch/run.log" >&2; fail "the installed program did not read its resources from $prefix/share/grubbit/Resources"; }

# --resources still wins over the installed tree.
cp -r "$prefix/share/grubbit/Resources" "$scratch/other-resources"
run_headless "$prefix/bin/grubbit" "$scratch/override.log" --data-dir "$scratch/data" --resources "$scratch/other-resources"
grep -q "$scratch/other-resources/" "$scratch/override.log" ||
    { cat "$scratch/override.log" >&2; fail "--resources did not replace the installed resources"; }
if grep -q "$prefix/share/grubbit/Resources/" "$scratch/override.log"; then
    fail "with --resources the program still read files from $prefix/share/grubbit/Resources"
fi

# Without --data-dir the writable directory is SDL's preference path of a fake home.
mkdir -p "$scratch/home"
(
    unset XDG_DATA_HOME
    export HOME="$scratch/home"
    run_headless "$prefix/bin/grubbit" "$scratch/home.log"
)
[[ -d "$scratch/home/.local/share/Wobblebee/Grubbit" ]] ||
    { cat "$scratch/home.log" >&2; fail "no per-user directory $scratch/home/.local/share/Wobblebee/Grubbit"; }

echo "installed tree under $prefix: files, validators and headless runs are fine"
