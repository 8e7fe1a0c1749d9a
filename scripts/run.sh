#!/usr/bin/env bash
# Installs what is missing, builds and starts the player. Arguments go to the player.
# Without a display the player starts on a virtual display (Xvfb) and says so.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh"
BIN="${ZELVARON_BUILD_DIR:-$ROOT/build}/bin/zelvaron"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting Zelvaron on a virtual display (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$BIN" "$@"
fi
exec "$BIN" "$@"
