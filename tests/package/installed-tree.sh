# Checks shared by check-install.sh and check-deb.sh: the files of an installed tree, the
# validators of the desktop entry and the metainfo, and a short headless run of the program.
# Sourced; every failure ends the script with a message naming what is wrong.

APP_ID="com.wobblebee.Grubbit"
ICON_SIZES=(16 24 32 48 64 128 256 512)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need_tool() {
    command -v "$1" >/dev/null 2>&1 || fail "$1 is missing: install the Debian package $2 (make deps)"
}

# check_tree PREFIX [BINDIR]: PREFIX is the installed prefix (a scratch /usr), BINDIR the
# directory of the program below it (bin unless given). The fonts are not looked at here: they
# are copies in a plain install and links in the package, each checked by its own script.
check_tree() {
    local prefix="$1" bindir="${2:-bin}"
    [[ -x "$prefix/$bindir/grubbit" ]] || fail "no executable $prefix/$bindir/grubbit"
    local data="$prefix/share/grubbit/Resources"
    for file in kravix-foods.xml levels.xml messages.xml theme.xml urls.xml other-games.xml \
                hd/Main.plist hd/Main.png hd/Decorate.plist audio/loadIsDone.mp3; do
        [[ -f "$data/$file" ]] || fail "resource $file missing under $data"
    done
    local doc="$prefix/share/doc/grubbit"
    [[ -f "$doc/copyright" ]] || fail "no copyright file $doc/copyright"
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$doc/copyright" ||
        fail "$doc/copyright is not in the machine-readable format"
    gzip -t "$doc/changelog.gz" 2>/dev/null || fail "no compressed changelog $doc/changelog.gz"
    local page="$prefix/share/man/man6/grubbit.6.gz"
    gzip -t "$page" 2>/dev/null || fail "no compressed manual page $page"
    need_tool man man-db
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "REPLAY FORMAT" || fail "man -l $page does not show the page"
    local desktop="$prefix/share/applications/$APP_ID.desktop"
    local metainfo="$prefix/share/metainfo/$APP_ID.metainfo.xml"
    [[ -f "$desktop" ]] || fail "no desktop entry $desktop"
    [[ -f "$metainfo" ]] || fail "no metainfo $metainfo"
    for size in "${ICON_SIZES[@]}"; do
        local icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
        [[ -f "$icon" ]] || fail "no ${size}x${size} icon at $icon"
        # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
        local dims
        dims="$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')"
        read -r w3 w2 w1 w0 h3 h2 h1 h0 <<<"$dims"
        local width=$(( (w3 << 24) | (w2 << 16) | (w1 << 8) | w0 ))
        local height=$(( (h3 << 24) | (h2 << 16) | (h1 << 8) | h0 ))
        [[ "$width" == "$size" && "$height" == "$size" ]] || fail "$icon is ${width}x${height}, not ${size}x${size}"
    done

    need_tool desktop-file-validate desktop-file-utils
    need_tool appstreamcli appstream
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
    grep -qx "Exec=grubbit" "$desktop" || fail "$desktop does not start the program grubbit"
    grep -qx "Icon=$APP_ID" "$desktop" || fail "$desktop does not name the icon $APP_ID"
}

# run_headless PROGRAM LOG ARGS...: five headless frames; the output goes to LOG.
run_headless() {
    local program="$1" log="$2"
    shift 2
    if ! "$program" --headless --frames 5 "$@" >"$log" 2>&1; then
        cat "$log" >&2
        fail "$program --headless --frames 5 $* did not exit with 0"
    fi
}
