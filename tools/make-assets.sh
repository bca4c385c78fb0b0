#!/usr/bin/env bash
# `make assets`: rebuilds the pictures, sounds and data files of the game from their generators.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for step in art/make-art.sh sound/make-sounds.sh data/make-data.sh; do
  echo "== tools/$step"
  bash "$here/$step"
done
# The application icons are drawn from the game's art, so they come after it.
echo "== tools/icons/make_icons.py"
/usr/bin/python3 "$here/icons/make_icons.py"
