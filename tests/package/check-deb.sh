#!/usr/bin/env bash
# Checks a built grubbit .deb without installing it on the system: lintian, its control fields,
# that every shared library the program needs and every file it links to comes from a declared
# dependency, and the program unpacked with `dpkg -x` into a scratch root and run headless.
# Usage: check-deb.sh PACKAGE.deb
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/installed-tree.sh"

[[ $# -eq 1 && -f "$1" ]] || fail "usage: check-deb.sh PACKAGE.deb (exactly one existing file; got: $*)"
deb="$1"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/grubbit-deb-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# Debian's own checker: any error or warning fails. An override would go in the package's
# usr/share/lintian/overrides/grubbit with the reason written beside it.
need_tool lintian lintian
lintian_log="$scratch/lintian.log"
if ! lintian --fail-on error,warning --display-info "$deb" >"$lintian_log" 2>&1; then
    cat "$lintian_log" >&2
    fail "lintian finds errors or warnings in $deb"
fi
echo "lintian: no errors or warnings; for information:"
grep -v "^running with root privileges" "$lintian_log" || true

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == "grubbit" ]] || fail "package name is '$(field Package)', not grubbit"
[[ "$(field Section)" == "games" ]] || fail "section is '$(field Section)', not games"
[[ "$(field Maintainer)" == Wobblebee\ Games* ]] || fail "maintainer is '$(field Maintainer)'"
depends="$(field Depends)"
[[ -n "$depends" ]] || fail "the package declares no dependencies"
declared=" $(echo "$depends" | sed -E 's/\([^)]*\)//g; s/,/ /g' | tr -s ' ') "
for font in fonts-noto-core fonts-noto-cjk; do
    [[ "$declared" == *" $font "* ]] || fail "$font is not declared: labels of non-Latin languages need it"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
# A game goes to /usr/games.
[[ ! -e "$root/usr/bin" ]] || fail "the package has a /usr/bin: $(ls "$root/usr/bin")"
check_tree "$root/usr" games

version="$(field Version)"
changelog_head="$(zcat "$root/usr/share/doc/grubbit/changelog.gz" | head -n 1)"
[[ "$changelog_head" == "grubbit ($version) "* ]] ||
    fail "the changelog begins with '$changelog_head', not with version $version"

# `man grubbit` finds the page in the unpacked tree.
MANPATH="$root/usr/share/man" MANWIDTH=80 man -P cat grubbit 2>/dev/null | grep -q "REPLAY FORMAT" ||
    fail "man grubbit does not show the page from $root/usr/share/man"

# The package that owns a file. With the merged /usr, dpkg knows a library by one of its two
# names (/lib/... or /usr/lib/...), so both are tried, with symbolic links resolved or not.
owner_of() {
    local real
    real="$(readlink -f "$1")"
    for candidate in "$1" "$real" "${real#/usr}" "/usr${1}"; do
        local found
        found="$(dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p' || true)"
        if [[ -n "$found" ]]; then
            echo "$found"
            return
        fi
    done
}

# The fonts are links, not copies: each points to a file of a declared package on this system,
# and that file is put into the scratch root, as installing the dependency would.
copies="$(find "$root" -type f \( -name '*.ttf' -o -name '*.otf' \) -printf '%P\n')"
[[ -z "$copies" ]] || fail "the package ships copies of fonts: $copies"
while read -r link; do
    installed="${link#"$root"}"
    target="$(realpath -m "$(dirname "$installed")/$(readlink "$link")")"
    [[ -f "$target" ]] || fail "$installed links to $target, which is not installed here"
    owner="$(owner_of "$target")"
    [[ -n "$owner" && "$declared" == *" $owner "* ]] ||
        fail "$installed links to $target of package '${owner:-none}', which Depends does not name ($depends)"
    mkdir -p "$root$(dirname "$target")"
    cp "$target" "$root$target"
done < <(find "$root" -type l)
for font in Lato-Bold.ttf CherryBomb-Regular.otf; do
    link="$root/usr/share/grubbit/Resources/ttf/$font"
    [[ -L "$link" && -f "$link" ]] || fail "usr/share/grubbit/Resources/ttf/$font is not a link to an installed font"
done

# Each library the program links (NEEDED) must belong to a declared package on this system.
while read -r library; do
    # awk reads to the end, so ldconfig never dies of a closed pipe.
    path="$(ldconfig -p | awk -v lib="$library" '$1 == lib && !found { print $NF; found = 1 }')"
    [[ -n "$path" ]] || fail "$library, needed by grubbit, is not installed here"
    owner="$(owner_of "$path")"
    [[ -n "$owner" ]] || fail "no Debian package owns $path"
    [[ "$declared" == *" $owner "* ]] || fail "grubbit needs $library from $owner, which Depends does not name ($depends)"
done < <(readelf -d "$root/usr/games/grubbit" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
run_headless "$root/usr/games/grubbit" "$scratch/run.log" --data-dir "$scratch/data"
grep -q "$root/usr/share/grubbit/Resources/" "$scratch/run.log" ||
    { cat "$scratch/run.log" >&2; fail "the unpacked program did not read its resources from $root/usr/share/grubbit/Resources"; }

echo "$deb: fields, dependencies, files and a headless run are fine"
