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
QT_QPA_PLATFORM=xcb "$binary" "$file" &
pid=$!
window=$(timeout 30 xdotool search --sync --name '^Quillet$' | head -n 1) || true
if [ -z "$window" ]; then
    echo "$0: the window did not appear" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
fi
sleep 1  # let it paint
import -window "$window" "$output"
xdotool windowfocus --sync "$window" key --delay 200 alt+f x
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
