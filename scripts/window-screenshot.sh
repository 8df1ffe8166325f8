#!/usr/bin/env bash
# Opens the window on FILE under a virtual X server, saves a picture of it to OUTPUT and closes
# it again through File > Exit. Needs xvfb, xdotool and imagemagick (scripts/install-deps.sh).
#
# Usage: scripts/window-screenshot.sh QUILLET_BINARY FILE OUTPUT
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 QUILLET_BINARY FILE OUTPUT" >&2
    exit 2
fi
if [ -z "${QUILLET_IN_XVFB:-}" ]; then
    QUILLET_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" "$0" "$@"
fi

binary=$1 file=$2 output=$3
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then  # Qt wants one; a private folder for this run
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
# A window manager draws the title bar, so the picture shows the window's title too.
wm_pid=
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    sleep 1
fi
stop_wm() { [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true; }
# Window titles hold non-ASCII characters: without a UTF-8 locale (an empty environment) Qt
# would leave them out of the names xdotool searches. The desktop's language is kept for the
# window through LANGUAGE, which outweighs LC_ALL.
language=${LANGUAGE:-${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}}
[ -z "$language" ] || export LANGUAGE=$language
export LC_ALL=C.UTF-8
QT_QPA_PLATFORM=xcb "$binary" "$file" &
pid=$!
window=$(timeout 30 xdotool search --sync --name ' — Quillet$' | head -n 1) || true
if [ -z "$window" ]; then
    echo "$0: the window did not appear" >&2
    kill "$pid" 2>/dev/null || true
    stop_wm
    exit 1
fi
sleep 1  # let it paint
import -frame -window "$window" "$output"
xdotool windowfocus --sync "$window" key --delay 200 alt+f x
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
stop_wm
