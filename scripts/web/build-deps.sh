#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's own source packages with Debian's
# emscripten: static, without threads, all into one prefix in a cache outside any build tree.
#
#   scripts/web/build-deps.sh [--prefix-file FILE]
#
# The cache folder is named by a hash of the source package versions, the emscripten version and
# this script, so a fresh clone on the same machine finds the libraries already built and this
# script returns at once. The prefix is printed as the last line of stdout (and written to FILE
# when asked); progress goes to stderr.
#
# Environment:
#   GRUBBIT_WEB_DEPS_CACHE  cache root (default ~/.cache/grubbit/web-deps)
#   GRUBBIT_WEB_DEPS_JOBS   parallel compile jobs per library (default: all cores)
#   GRUBBIT_WEB_DEPS_KEEP   1 keeps the sources and build trees after a good build
#
# Every library is compiled with -O2: the game's frame time matters more than the few hundred KB
# that -Oz would save on these libraries, and the game's own link decides its final optimisation.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
script_path="$here/$(basename "${BASH_SOURCE[0]}")"

# Source package names as Debian spells them, in build order (each only needs those before it).
source_packages=(zlib libpng1.6 libsdl2 mpg123 freetype harfbuzz fribidi box2d tinyxml2
                 libsdl2-image libsdl2-mixer libsdl2-ttf)

opt_level="-O2"
emscripten_platform=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# emcmake's own emulator asks node for --experimental-wasm-threads, which node 20 refuses: every
# try_run would then "return" its exit code 9. The .wasm fetch of node 20 fails too; turn it off.
node_emulator="/usr/bin/node;--no-experimental-fetch"

log() { printf '[web-deps] %s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }

# --- apt: the deb-src entry and the versions it offers -------------------------------------------

deb_src_file=/etc/apt/sources.list.d/grubbit-deb-src.sources
# The release suite itself: its sources are on every Debian mirror, while a point or security
# update's may not be (seen here: bookworm-security's source files answered 404).
suite="$(. /etc/os-release && printf '%s' "${VERSION_CODENAME:-}")"

# Mirror and key of the Debian "deb" entry already configured for that suite.
configured_debian_entry() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$file" && "$file" != "$deb_src_file" ]] || continue
    awk -v RS= -v suite="$suite" '
      /(^|\n)Types:[^\n]*deb/ && !/(^|\n)Enabled: *no/ {
        uri = ""; key = ""; has = 0
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^URIs:/) { split(lines[i], f, /[ \t]+/); uri = f[2] }
          if (lines[i] ~ /^Signed-By:/) { split(lines[i], f, /[ \t]+/); key = f[2] }
          if (lines[i] ~ /^Suites:/) { m = split(lines[i], f, /[ \t]+/); for (j = 2; j <= m; j++) if (f[j] == suite) has = 1 }
        }
        if (has && uri ~ /debian/) { print uri, key; exit }
      }' "$file"
  done
  [[ -f /etc/apt/sources.list ]] &&
    awk -v suite="$suite" '$1 == "deb" && /debian/ {
      for (i = 2; i <= NF; i++) if ($i == suite) { uri = $(i - 1); print uri; exit }
    }' /etc/apt/sources.list
  true
}

have_source_index() { apt-get source --print-uris "zlib/$suite" >/dev/null 2>&1; }

ensure_deb_src() {
  [[ -n "$suite" ]] || die "cannot tell this Debian release's code name from /etc/os-release"
  if have_source_index; then return 0; fi
  [[ "$(id -u)" -eq 0 ]] || die "no deb-src entry for $suite; run this once as root to add one"
  local uri key
  read -r uri key < <(configured_debian_entry | head -n1) || true
  [[ -n "${uri:-}" ]] || die "no Debian \"deb\" entry for $suite found under /etc/apt to copy as deb-src"
  log "adding $deb_src_file ($uri $suite main) and running apt-get update"
  {
    printf '# Added by the browser build: Debian source packages of the release in use.\n'
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n' "$uri" "$suite"
    [[ -n "${key:-}" ]] && printf 'Signed-By: %s\n' "$key"
  } > "$deb_src_file"
  apt-get update -q >&2
  have_source_index || die "apt-get source still finds no sources after adding $deb_src_file"
}

# One line per file of every source package: the .dsc, tarballs and their hashes, as apt would get.
source_uris() {
  apt-get source --print-uris "${source_packages[@]/%//$suite}" 2>/dev/null | grep "^'" | sort
}

cache_key() {
  local uris
  uris="$(source_uris)"
  [[ "$(grep -c '\.dsc' <<< "$uris")" -eq ${#source_packages[@]} ]] ||
    die "apt-get source does not offer all of: ${source_packages[*]} (for $suite)"
  {
    awk '{ print $2, $4 }' <<< "$uris"
    dpkg-query -W -f='emscripten ${Version}\n' emscripten
    sha256sum < "$script_path"
  } | sha256sum | cut -c1-16
}

# --- fetching and unpacking ---------------------------------------------------------------------

fetch_sources() {
  local srcdir="$1" uris="$2"
  mkdir -p "$srcdir/downloads"
  # apt's downloader drops root rights; let it write there.
  chown -R _apt "$srcdir/downloads" 2>/dev/null || true
  # One apt run for all. mpg123's .dsc names an upstream signature (.asc) that the mirror does
  # not have: apt fetches everything else and then reports that one, so an error here is judged
  # by what dpkg-source can unpack below.
  (cd "$srcdir/downloads" &&
    apt-get source -q --download-only "${source_packages[@]/%//$suite}" >/dev/null 2>&1) ||
    log "apt-get source reported an error (mpg123's missing signature is known); unpacking what arrived"
  local dsc name
  while read -r dsc; do
    name="$(basename "$dsc" .dsc)"
    name="${name%%_*}"
    if ! dpkg-source -x "$dsc" "$srcdir/$name" >/dev/null 2>&1; then
      # Without its listed signature file: apt has checked every file it fetched against the
      # signed index already, so skipping dpkg-source's own checks loses nothing.
      rm -rf "${srcdir:?}/$name"
      dpkg-source --no-check -x "$dsc" "$srcdir/$name" >/dev/null ||
        die "cannot unpack $dsc"
    fi
  done < <(printf '%s\n' "$uris" | awk '{ print $2 }' | grep '\.dsc$' | sed "s|^|$srcdir/downloads/|")
  for package in "${source_packages[@]}"; do
    [[ -d "$srcdir/$package" ]] || die "source of $package missing after unpacking"
  done
}

# --- building ------------------------------------------------------------------------------------

# Set by build_all for the functions below.
work="" prefix="" jobs=""

cmake_library() {
  local name="$1" source="$2"
  shift 2
  local build="$work/build/$name"
  emcmake cmake -S "$source" -B "$build" -G "Unix Makefiles" -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_C_FLAGS_RELEASE=$opt_level -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=$opt_level -DNDEBUG" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator" \
    "-DCMAKE_INSTALL_PREFIX=$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include \
    "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON \
    "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

build_zlib() {
  # zlib's own configure: its CMake file makes a shared and a static target of the same name.
  local source="$work/src/zlib"
  (cd "$source" && emconfigure ./configure --static "--prefix=$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install)
}

build_libpng() {
  cmake_library libpng "$work/src/libpng1.6" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    "-DZLIB_INCLUDE_DIR=$prefix/include" "-DZLIB_LIBRARY=$prefix/lib/libz.a"
}

build_sdl2() {
  # No threads: the audio callback runs from the browser's own audio events.
  cmake_library sdl2 "$work/src/libsdl2" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_mpg123() {
  # Its CMake file calls check_type_size without including the module that defines it.
  printf 'include(CheckTypeSize)\n' > "$work/mpg123-project-include.cmake"
  cmake_library mpg123 "$work/src/mpg123/ports/cmake" \
    "-DCMAKE_PROJECT_INCLUDE=$work/mpg123-project-include.cmake" \
    -DBUILD_LIBOUT123=OFF -DBUILD_PROGRAMS=OFF -DNETWORK=OFF -DUSE_MODULES=OFF
}

build_freetype() {
  # The zlib built above, not FreeType's own copy, which would clash with libz.a at link time.
  cmake_library freetype "$work/src/freetype" \
    -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    "-DZLIB_INCLUDE_DIR=$prefix/include" "-DZLIB_LIBRARY=$prefix/lib/libz.a"
}

build_harfbuzz() {
  cmake_library harfbuzz "$work/src/harfbuzz" \
    -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_INTROSPECTION=OFF
}

build_fribidi() {
  # Its config.sub predates emscripten's triplet; the generic wasm32 Linux one configures the same.
  local source="$work/src/fribidi"
  (cd "$source" &&
    emconfigure ./configure --host=wasm32-unknown-linux-gnu "--prefix=$prefix" \
      --enable-static --disable-shared --disable-dependency-tracking "CFLAGS=$opt_level" &&
    emmake make -C lib -j "$jobs" && emmake make -C lib install && emmake make install-pkgconfigDATA)
}

build_box2d() {
  cmake_library box2d "$work/src/box2d" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  # Box2D installs no pkg-config file; Debian's packaging writes this one.
  local version
  version="$(dpkg-parsechangelog -l "$work/src/box2d/debian/changelog" -S Version)"
  version="${version%%-*}"
  mkdir -p "$prefix/lib/pkgconfig"
  sed -e "s|^prefix=.*|prefix=$prefix|" -e 's|/${DEB_HOST_MULTIARCH}||' -e "s|\${VER}|$version|" \
    "$work/src/box2d/debian/box2d.pc.in" > "$prefix/lib/pkgconfig/box2d.pc"
}

build_tinyxml2() {
  cmake_library tinyxml2 "$work/src/tinyxml2" -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
}

# SDL2_image, _mixer and _ttf write a .pc file only when built shared; this writes it from their
# own template, with what the static library needs.
write_sdl_pc() {
  local name="$1" source="$2" requires="$3" version sdl_version
  version="$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)"
  version="${version%%[-+]*}"
  sdl_version="$(sed -n 's/^set(SDL_REQUIRED_VERSION \([0-9.]*\)).*/\1/p' "$source/CMakeLists.txt")"
  mkdir -p "$prefix/lib/pkgconfig"
  sed -e "s|@prefix@|$prefix|" -e 's|@exec_prefix@|${prefix}|' -e 's|@libdir@|${exec_prefix}/lib|' \
    -e 's|@includedir@|${prefix}/include|' -e "s|@PACKAGE@|$name|" -e "s|@VERSION@|$version|" \
    -e "s|@SDL_VERSION@|$sdl_version|" -e "s|@PC_REQUIRES@|$requires|" -e 's|@PC_LIBS@||' \
    "$source/$name.pc.in" > "$prefix/lib/pkgconfig/$name.pc"
}

build_sdl2_image() {
  # PNG only, through the libpng above; no stb, no vendored copies, nothing loaded at run time.
  local format formats_off=()
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    formats_off+=("-DSDL2IMAGE_$format=OFF")
  done
  cmake_library sdl2-image "$work/src/libsdl2-image" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF "${formats_off[@]}" \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SHARED=OFF
  write_sdl_pc SDL2_image "$work/src/libsdl2-image" libpng
}

build_sdl2_mixer() {
  # MP3 through mpg123 as Debian's desktop SDL2_mixer does (dr_mp3 pads and shifts our effects).
  cmake_library sdl2-mixer "$work/src/libsdl2-mixer" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=OFF -DSDL2MIXER_MP3_MPG123=ON \
    -DSDL2MIXER_MP3_MPG123_SHARED=OFF
  write_sdl_pc SDL2_mixer "$work/src/libsdl2-mixer" libmpg123
}

build_sdl2_ttf() {
  cmake_library sdl2-ttf "$work/src/libsdl2-ttf" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
  write_sdl_pc SDL2_ttf "$work/src/libsdl2-ttf" "freetype2 harfbuzz"
}

# Runs one library's build with its output in a log; prints a progress line with the time taken.
run_step() {
  local name="$1" started status
  started="$(date +%s)"
  log "$name: building"
  # A subshell of its own so that errexit holds inside the build function.
  set +e
  (set -e; "build_$name") > "$work/logs/$name.log" 2>&1
  status=$?
  set -e
  if [[ $status -ne 0 ]]; then
    log "$name: FAILED after $(( $(date +%s) - started )) s; last lines of $work/logs/$name.log:"
    tail -n 25 "$work/logs/$name.log" >&2
    return 1
  fi
  log "$name: built in $(( $(date +%s) - started )) s"
}

# What each library needs built before it.
declare -A needs=(
  [zlib]="" [sdl2]="" [mpg123]="" [fribidi]="" [box2d]="" [tinyxml2]=""
  [libpng]="zlib" [freetype]="zlib" [harfbuzz]="freetype"
  [sdl2_image]="sdl2 libpng" [sdl2_mixer]="sdl2 mpg123" [sdl2_ttf]="sdl2 freetype harfbuzz"
)
# Longest first, so that SDL2's long configure starts at once.
build_order=(sdl2 mpg123 fribidi zlib box2d tinyxml2 libpng freetype harfbuzz sdl2_image sdl2_mixer sdl2_ttf)

# Builds the libraries side by side, each as soon as what it needs is there. Most of the time
# goes into configure checks, one emcc run after another, so two builds at once use two cores
# where one would use one.
run_all_steps() {
  local -A state=() pid_of=()
  local name need ready pid failed=0 running=0
  while :; do
    for name in "${build_order[@]}"; do
      [[ -z "${state[$name]:-}" && $failed -eq 0 ]] || continue
      ready=1
      for need in ${needs[$name]}; do
        [[ "${state[$need]:-}" == done ]] || ready=0
      done
      [[ $ready -eq 1 ]] || continue
      run_step "$name" &
      pid_of[$!]="$name"
      state[$name]=running
      running=$((running + 1))
    done
    [[ $running -gt 0 ]] || break
    set +e
    wait -n -p pid
    local status=$?
    set -e
    running=$((running - 1))
    if [[ $status -eq 0 ]]; then
      state[${pid_of[$pid]}]=done
    else
      state[${pid_of[$pid]}]=failed
      failed=1
    fi
  done
  for name in "${build_order[@]}"; do
    [[ "${state[$name]:-}" == done ]] || die "not built: $name"
  done
}

# Static libraries only: whatever a library needs privately is part of what every user links.
finish_prefix() {
  local pc
  rm -f "$prefix"/lib/*.la
  for pc in "$prefix"/lib/pkgconfig/*.pc "$prefix"/share/pkgconfig/*.pc; do
    [[ -f "$pc" ]] || continue
    awk '
      /^Requires\.private:/ { sub(/^Requires\.private:[ \t]*/, ""); reqpriv = reqpriv " " $0; next }
      /^Libs\.private:/ { sub(/^Libs\.private:[ \t]*/, ""); libpriv = libpriv " " $0; next }
      { lines[++n] = $0 }
      END {
        for (i = 1; i <= n; i++) {
          line = lines[i]
          if (line ~ /^Requires:/) { line = line reqpriv; reqpriv = ""; hadreq = 1 }
          if (line ~ /^Libs:/) { line = line libpriv; libpriv = "" }
          print line
        }
        if (!hadreq && reqpriv != "") print "Requires:" reqpriv
      }' "$pc" |
      # emscripten's libc has the maths functions: a bare -lm would be the one item of a
      # library's link line that is not a file of this prefix.
      sed -E '/^Libs:/ s/[[:space:]]-lm([[:space:]]|$)/\1/g' > "$pc.tmp"
    mv "$pc.tmp" "$pc"
  done
}

write_manifest() {
  mkdir -p "$prefix/share/grubbit"
  {
    printf 'key %s\n' "$1"
    dpkg-query -W -f='emscripten ${Version}\n' emscripten
    printf 'optimisation %s\n' "$opt_level"
    source_uris | awk '{ print $2 }' | grep '\.dsc$'
  } > "$prefix/share/grubbit/web-deps-manifest.txt"
}

build_all() {
  local cache_root="$1" key="$2"
  prefix="$3"
  work="$cache_root/work-$key"
  jobs="${GRUBBIT_WEB_DEPS_JOBS:-$(nproc)}"
  local started
  started="$(date +%s)"
  rm -rf "$prefix" "$work"
  mkdir -p "$prefix" "$work/src" "$work/build" "$work/logs"

  export NODE_PATH=/usr/share/nodejs
  # emcmake and emconfigure hand EM_PKG_CONFIG_PATH to pkg-config and keep the host's .pc out.
  export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
  export PKG_CONFIG_LIBDIR="$EM_PKG_CONFIG_PATH"
  unset PKG_CONFIG_PATH

  log "fetching the sources of ${#source_packages[@]} Debian packages into $work/src"
  fetch_sources "$work/src" "$(source_uris)"
  log "sources fetched in $(( $(date +%s) - started )) s; building into $prefix"

  run_all_steps

  finish_prefix
  write_manifest "$key"
  mkdir -p "$prefix/share/grubbit/logs"
  cp "$work/logs/"*.log "$prefix/share/grubbit/logs/"
  [[ "${GRUBBIT_WEB_DEPS_KEEP:-0}" == 1 ]] || rm -rf "$work"
  # Written last: a prefix without it is a build that did not finish.
  date -u +%FT%TZ > "$prefix/.complete"
  log "all libraries built in $(( $(date +%s) - started )) s"
}

main() {
  local prefix_file=""
  while [[ $# -gt 0 ]]; do
    case "$1" in
      --prefix-file) prefix_file="$2"; shift 2 ;;
      -h|--help) sed -n '2,18p' "$script_path"; exit 0 ;;
      *) die "unknown argument $1" ;;
    esac
  done
  command -v emcc >/dev/null || die "emcc not found: run scripts/web/install-deps.sh"
  [[ -f "$emscripten_platform" ]] || die "$emscripten_platform not found"

  ensure_deb_src
  local cache_root key prefix
  cache_root="${GRUBBIT_WEB_DEPS_CACHE:-$HOME/.cache/grubbit/web-deps}"
  key="$(cache_key)"
  prefix="$cache_root/$key"
  mkdir -p "$cache_root"

  if [[ ! -f "$prefix/.complete" ]]; then
    # One builder at a time per key; a second caller waits, then finds the stamp.
    exec 9>"$cache_root/$key.lock"
    flock 9
    if [[ ! -f "$prefix/.complete" ]]; then
      build_all "$cache_root" "$key" "$prefix"
    fi
    exec 9>&-
  fi

  [[ -n "$prefix_file" ]] && printf '%s\n' "$prefix" > "$prefix_file"
  printf '%s\n' "$prefix"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  main "$@"
fi
