#!/usr/bin/env bash
# Copies the game's fonts, with their licences, from Debian's font packages into
# Resources/ttf/, and checks that the hand-written data files in Resources/ are well-formed
# XML. The deeper checks (every key in every language, every named file present) are the
# content test's job: tests/content.
#
# Display face: Cherry Bomb (fonts-cherrybomb), a bubbly rounded title face.
# Text face:    Lato Bold (fonts-lato), clear at small sizes, for the longer messages.
# Both under the SIL Open Font License 1.1. Chinese, Japanese, Korean, Russian and Arabic
# text is drawn with system fonts (see the "system" parts of theme.xml).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../lib/install-packages.sh"
root="$(cd "$here/../.." && pwd)"
python=/usr/bin/python3

fonts=(
  "fonts-cherrybomb|/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf|CherryBomb-LICENSE.txt"
  "fonts-lato|/usr/share/fonts/truetype/lato/Lato-Bold.ttf|Lato-LICENSE.txt"
)

need=()
for entry in "${fonts[@]}"; do
  IFS='|' read -r package file _ <<<"$entry"
  [[ -f "$file" ]] || need+=("$package")
done
[[ -x "$python" ]] || need+=(python3)

install_packages make-data "${need[@]}"

mkdir -p "$root/Resources/ttf"
for entry in "${fonts[@]}"; do
  IFS='|' read -r package file licence <<<"$entry"
  cp "$file" "$root/Resources/ttf/$(basename "$file")"
  cp "/usr/share/doc/$package/copyright" "$root/Resources/ttf/$licence"
  echo "make-data: $(basename "$file") from $package"
done

status=0
for xml in messages.xml theme.xml urls.xml other-games.xml; do
  if "$python" -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' \
      "$root/Resources/$xml"; then
    echo "make-data: $xml is well-formed"
  else
    echo "make-data: $xml is not well-formed XML" >&2
    status=1
  fi
done
exit $status
