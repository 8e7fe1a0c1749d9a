#!/usr/bin/env bash
# Makes the main window's screenshot for the AppStream file (packaging/screenshots/main-window.png):
# a program folder with a small library scanned from tagged MP3 files (silence, made with lame)
# and a playlist of some of them, opened offscreen and grabbed.
# Usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${ZELVARON_BUILD_DIR:-$ROOT/build}"
OUT="$(realpath -m "${1:-$ROOT/packaging/screenshots/main-window.png}")"
bash "$ROOT/scripts/build.sh" zelvaron zelvaron-screenshot
WORK="$(mktemp -d "${TMPDIR:-/tmp}/zelvaron-screenshot-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export ZELVARON_HOME="$WORK/app" XDG_CONFIG_HOME="$WORK/config" ZELVARON_NULL_AUDIO=1
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$ZELVARON_HOME" "$WORK/music" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# artist|title|album|year|genre|seconds
tracks=(
  "Harbour Lights|Slow Tide|Night Ferry|2019|Chillout|212"
  "Marta Vell|Copper Sky|Open Roads|2021|Pop|187"
  "The Lindens|Paper Boats|Small Hours|2018|Indie|244"
  "Okuma Trio|Blue Tram|Live at Nine|2016|Jazz|301"
  "Nova Kestrel|Afterglow|Signals|2022|House|356"
  "Ruben Sol|Quiet Market|Sunday Sessions|2020|Soul|198"
  "Delta Parade|Late Bloom|Delta Parade|2017|Funk|226"
  "Ilse Marin|Northbound|Northbound|2023|Electronic|275"
  "Fern & Flint|Lantern Song|Woodsmoke|2015|Folk|203"
  "Sato Nakamura|Kyoto Rain|Rain Studies|2019|Ambient|412"
)
playlist="$WORK/app/lists/evening.m3u"
mkdir -p "$(dirname "$playlist")"
echo "#EXTM3U" > "$playlist"
i=0
for t in "${tracks[@]}"; do
  IFS='|' read -r artist title album year genre seconds <<< "$t"
  dir="$WORK/music/$genre/$artist"
  mkdir -p "$dir"
  file="$dir/$title.mp3"
  # Silence is enough for the picture; the lengths and tags are what shows.
  head -c $((seconds * 8000 * 2)) /dev/zero |
    lame --quiet -r -s 8 --bitwidth 16 -m m -b 32 --ta "$artist" --tt "$title" --tl "$album" \
      --ty "$year" --tg "$genre" --add-id3v2 - "$file" 2>/dev/null
  if ((i % 3 != 2)); then echo "$file" >> "$playlist"; fi
  i=$((i + 1))
done
"$BUILD/bin/zelvaron" --scan "$WORK/music" --id Evening > /dev/null
mkdir -p "$(dirname "$OUT")"
"$BUILD/bin/zelvaron-screenshot" "$ZELVARON_HOME" "$playlist" "$OUT" 900 560
echo "screenshot: $OUT"
