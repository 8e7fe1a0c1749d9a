#!/usr/bin/env bash
# Installs, with apt-get, whatever Debian 12 packages Zelvaron needs to build, run and test
# that are not already there. Safe to run again: it does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  libmpg123-dev portaudio19-dev libsamplerate0-dev libsoxr-dev libtag1-dev libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  lame xvfb xauth alsa-utils
)
# Extras the test suite or benchmarks use only (never the program itself).
if [[ "${1:-}" == "--with-tests" ]]; then
  # libebur128: the reference the loudness meter is tested against.
  PACKAGES+=(mpg123 python3-mutagen dbus playerctl desktop-file-utils appstream man-db libebur128-dev clang-format)
fi
if [[ "${1:-}" == "--with-fuzz" ]]; then
  # The libFuzzer programs (scripts/fuzz.sh): clang with its sanitizer and libFuzzer runtimes.
  PACKAGES+=(clang libclang-rt-14-dev lame)
fi
if [[ "${1:-}" == "--with-bench" ]]; then
  # music-metadata (bench_library_scan) comes from npm, pinned by the bench, run by node.
  PACKAGES+=(sox ffmpeg mpg123 sqlite3 libimage-exiftool-perl hyperfine nodejs)
  # Debian's node comes without npm; other node packages bring their own.
  if ! command -v npm > /dev/null; then PACKAGES+=(npm); fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
