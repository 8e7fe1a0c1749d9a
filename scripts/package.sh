#!/usr/bin/env bash
# Builds the Debian package build/zelvaron_<version>_<arch>.deb; its Depends come from the
# libraries the programs link (dpkg-shlibdeps). Install it with `sudo apt install ./zelvaron_*.deb`.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${ZELVARON_BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh" zelvaron zelvaron-play zv_man_pages
cd "$BUILD"
cpack -G DEB > cpack.log || { cat cpack.log >&2; exit 1; }
deb="$(ls -t zelvaron_*.deb | head -n 1)"
depends="$(dpkg-deb -f "$deb" Depends)"
if [[ "$depends" != *libqt6widgets6* || "$depends" != *libmpg123* ]]; then
  echo "package.sh: $deb has no library dependencies: '$depends'" >&2
  exit 1
fi
echo "$BUILD/$deb"
