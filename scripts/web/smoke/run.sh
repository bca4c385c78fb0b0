#!/usr/bin/env bash
# Builds the smoke program against the browser build's libraries and runs it under node and in
# headless Chromium. Prints "web-deps smoke: OK" from both when every library works.
#
#   scripts/web/smoke/run.sh [BUILD_DIR]     (default build/web-smoke)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
build="${1:-$root/build/web-smoke}"

prefix="$("$root/scripts/web/build-deps.sh" | tail -n1)"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web/EmscriptenToolchain.cmake" -DGRUBBIT_WEB_DEPS="$prefix" >/dev/null
cmake --build "$build" -j "${JOBS:-4}"
cp "$here/page.html" "$build/index.html"
ls -l "$build/web-smoke.js" "$build/web-smoke.wasm"

echo "--- node"
node --no-experimental-fetch "$build/web-smoke.js" | tee "$build/node.log"
grep -qx 'web-deps smoke: OK' "$build/node.log"

echo "--- chromium"
port="${SMOKE_PORT:-8642}"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build" >/dev/null 2>&1 &
server=$!
profile="$(mktemp -d)"
sandbox=()
[[ "$(id -u)" -ne 0 ]] || sandbox=(--no-sandbox)
chromium --headless=new "${sandbox[@]}" --use-angle=swiftshader --enable-unsafe-swiftshader \
  --autoplay-policy=no-user-gesture-required --user-data-dir="$profile" \
  --no-first-run --disable-background-networking --disable-component-update --disable-sync \
  --enable-logging=stderr --v=0 "http://127.0.0.1:$port/index.html" 2> "$build/chromium.log" &
browser=$!
result=1
for _ in $(seq 1 300); do
  if grep -q '"web-deps smoke: OK"' "$build/chromium.log"; then result=0; break; fi
  if grep -q 'web-deps smoke: FAILED\|page error\|Aborted' "$build/chromium.log"; then break; fi
  sleep 0.1
done
kill "$browser" "$server" 2>/dev/null || true
wait "$browser" "$server" 2>/dev/null || true
# Chromium's helper processes may still write to the profile for a moment after it is gone.
for _ in 1 2 3 4 5; do rm -rf "$profile" 2>/dev/null && break; sleep 0.5; done
grep -o '"web-deps smoke: [^"]*"' "$build/chromium.log" || true
if [[ $result -ne 0 ]]; then
  echo "smoke in chromium failed; see $build/chromium.log" >&2
  grep CONSOLE "$build/chromium.log" | tail -n 20 >&2
  exit 1
fi
