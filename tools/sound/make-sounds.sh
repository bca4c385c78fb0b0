#!/usr/bin/env bash
# Makes every sound of the game in Resources/audio/ from the synthesis scripts beside this
# file. Same scripts, same bytes: fixed seeds, no tags with dates in the MP3 files.
#
# Needs Debian's python3 with numpy and lame; installs them when they are missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../lib/install-packages.sh"
python=/usr/bin/python3

need=()
command -v lame >/dev/null 2>&1 || need+=(lame)
[[ -x "$python" ]] || need+=(python3)
if [[ -x "$python" ]] && ! "$python" -c 'import numpy' >/dev/null 2>&1; then
  need+=(python3-numpy)
fi

install_packages make-sounds "${need[@]}"

exec "$python" "$here/build.py" "$@"
