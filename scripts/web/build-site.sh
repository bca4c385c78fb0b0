#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site (make web): the libraries first
# (once, into a cache outside the clone), then the game with emscripten.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

build_dir="${WEB_DIR:-build/web}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

prefix="$(bash scripts/web/build-deps.sh | tail -n 1)"
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/web/EmscriptenToolchain.cmake \
  -DGRUBBIT_WEB_DEPS="$prefix" -DCMAKE_BUILD_TYPE=MinSizeRel
cmake --build "$build_dir" -j "$jobs"
