#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR and checks it as a Linux desktop would: the file
# layout, the desktop entry (desktop-file-validate), the AppStream file (appstreamcli), the man
# pages, and that the installed program keeps its data in the XDG folders, never beside itself.
# Usage: scripts/check-install.sh [BUILD_DIR]   (default: build/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-${ZELVARON_BUILD_DIR:-$ROOT/build}}" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/zelvaron-install-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
DEST="$WORK/dest"
faults=0
fault() { echo "FAULT: $*" >&2; faults=$((faults + 1)); }

DESTDIR="$DEST" cmake --install "$BUILD" --prefix /usr > "$WORK/install.log"
USR="$DEST/usr"
for f in bin/zelvaron bin/zelvaron-play share/zelvaron \
         share/applications/zelvaron.desktop \
         share/icons/hicolor/scalable/apps/zelvaron.svg \
         share/icons/hicolor/256x256/apps/zelvaron.png \
         share/metainfo/org.example.zelvaron.Zelvaron.metainfo.xml \
         share/man/man1/zelvaron.1.gz share/man/man1/zelvaron-play.1.gz \
         lib/systemd/user/zelvaron-automix.service; do
  [[ -e "$USR/$f" ]] || fault "not installed: $f"
done
grep -qx 'ExecStart=/usr/bin/zelvaron --automix' "$USR/lib/systemd/user/zelvaron-automix.service" ||
  fault "the user unit does not start the installed program"

desktop-file-validate "$USR/share/applications/zelvaron.desktop" || fault "desktop entry"
appstreamcli validate-tree --no-net "$USR" > "$WORK/appstream.log" 2>&1 ||
  { cat "$WORK/appstream.log" >&2; fault "AppStream file"; }
for page in "$USR"/share/man/man1/*.1.gz; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)"
  [[ -z "$warnings" ]] || fault "man page $(basename "$page"): $warnings"
done

# The installed program in a home of its own: no ZELVARON_HOME, so it must choose the XDG
# folders even though its bin folder is writable here.
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/data" XDG_CONFIG_HOME="$WORK/home/config"
export XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=offscreen ZELVARON_NULL_AUDIO=1
unset ZELVARON_HOME
mkdir -p "$HOME/music" && chmod 700 "$WORK" && mkdir -m 700 "$XDG_RUNTIME_DIR"
before="$(ls -A "$USR/bin")"
"$USR/bin/zelvaron" --version | grep -q '^Zelvaron v' || fault "zelvaron --version"
"$USR/bin/zelvaron" --scan "$HOME/music" > /dev/null || fault "zelvaron --scan"
[[ -f "$XDG_DATA_HOME/zelvaron/data/data.dat" ]] || fault "the scan's library is not in XDG_DATA_HOME"

# Start the window and close it as a logout does: the normal close saves playlist and settings.
"$USR/bin/zelvaron" > "$WORK/program.log" 2>&1 &
pid=$!
# The lists folder is made with the main window, after the signals are caught.
for _ in $(seq 300); do
  [[ -d "$XDG_DATA_HOME/zelvaron/lists" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
rc=0
wait "$pid" || rc=$?
[[ $rc -eq 0 ]] || { cat "$WORK/program.log" >&2; fault "zelvaron ended with $rc"; }
[[ -f "$XDG_DATA_HOME/zelvaron/zelvaron.npl" ]] || fault "the playlist was not saved in XDG_DATA_HOME"
[[ -f "$XDG_CONFIG_HOME/zelvaron/zelvaron.ini" ]] || fault "the settings were not saved in XDG_CONFIG_HOME"
[[ "$(ls -A "$USR/bin")" == "$before" ]] || fault "the program wrote into its bin folder"

if ((faults)); then
  echo "check-install: $faults fault(s)" >&2
  exit 1
fi
echo "check-install: the installed layout, desktop entry, AppStream file and man pages are sound"
