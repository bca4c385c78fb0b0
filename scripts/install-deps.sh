#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt (or of the list file given) that are
# missing. On a system without apt-get it prints what is needed instead.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
list="${1:-$here/packages.txt}"
mapfile -t packages < <(grep -v -E '^\s*(#|$)' "$list")

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "This is not a Debian-like system. Install the equivalents of these packages, then run make again:" >&2
  printf '  %s\n' "${packages[@]}" >&2
  exit 1
fi

# Names that an installed package provides count as installed (npm comes inside some nodejs builds).
provided=" $(dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null |
  awk -F'|' '$1 == "install ok installed" { print $2 }' | tr ',' '\n' |
  sed -E 's/\(.*\)//; s/^ +//; s/ +$//' | tr '\n' ' ') "

missing=()
for package in "${packages[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
  [[ "$status" == "install ok installed" || "$provided" == *" $package "* ]] || missing+=("$package")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [[ "$(id -u)" -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "Not root and no sudo: install these packages as root, then run make again:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
