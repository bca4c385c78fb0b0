#!/usr/bin/env bash
# Installs the Debian packages that the browser build needs (scripts/web/packages.txt).
exec "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/install-deps.sh" \
  "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/packages.txt"
