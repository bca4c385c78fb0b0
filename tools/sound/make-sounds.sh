#!/usr/bin/env bash
# Makes every sound of the game in Resources/audio/ from the synthesis scripts beside this
# file. Same scripts, same bytes: fixed seeds, no tags with dates in the MP3 files.
#
# Needs Debian's python3 with numpy and lame; installs them when they are missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
python=/usr/bin/python3

need=()
command -v lame >/dev/null 2>&1 || need+=(lame)
[[ -x "$python" ]] || need+=(python3)
if [[ -x "$python" ]] && ! "$python" -c 'import numpy' >/dev/null 2>&1; then
  need+=(python3-numpy)
fi

if [[ ${#need[@]} -gt 0 ]]; then
  echo "make-sounds: installing ${need[*]}"
  sudo=()
  if [[ "$(id -u)" -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "make-sounds: not root and no sudo; install these Debian packages: ${need[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${need[@]}"
fi

exec "$python" "$here/build.py" "$@"
