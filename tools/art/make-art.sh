#!/usr/bin/env bash
# Rebuilds every picture, sprite sheet and particle file in Resources/hd, and the data files
# Resources/kravix-foods.xml and Resources/levels.xml. Same inputs, same bytes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../lib/install-packages.sh"

# Debian packages the generators need: PIL and numpy for Debian's python3, rsvg-convert for the
# drawings, optipng and pngquant to keep the pictures small, Cherry Bomb for the lettering.
packages=(python3-pil python3-numpy librsvg2-bin optipng pngquant fonts-cherrybomb)
missing=()
for p in "${packages[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] || missing+=("$p")
done
install_packages make-art "${missing[@]}"

export PYTHONDONTWRITEBYTECODE=1
exec /usr/bin/python3 "$here/make_art.py" "$@"
