#!/usr/bin/env bash
# The peak memory (maximum resident set) and time of quillet-cli on hostile inputs made here:
# JSON for set --json (20 MB of '[', 200 MB of spaces, 2 GB of spaces on standard input, a
# 500 MB key that is then ignored), and PNGs for show and set (made by quillet_hostile_png:
# a text of 10 MiB of line feeds, one of 200 MB, 100 zTXt chunks of 16 MiB inflated each, a
# zTXt and an iTXt of each of the ten keywords inflating to 16 MiB each); then the window's
# peak on two of those PNGs (offscreen, ended by SIGTERM once it has had the time to open the
# file: its time is that wait, its exit status timeout's 124).
# Each line: the case, the peak in MiB, the seconds, the exit status. The figures are for
# reading, not a test: it always exits 0. Use a Release build for figures worth comparing (a
# sanitizer build costs more memory of its own).
#
# Usage: bench/peaks.sh [BUILD_DIR]      (or BUILD=BUILD_DIR; default: build)
# Needs GNU time (scripts/install-deps.sh bench).
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${BUILD:-$root/build}}
cli=$build/cli/quillet-cli
make_png=$build/bench/quillet_hostile_png

note() { printf '%s\n' "$*" >&2; }
for tool in "$cli" "$make_png" /usr/bin/time; do
    [ -x "$tool" ] || { note "peaks.sh: $tool is missing; build first (-DQUILLET_BENCH=ON)"; exit 0; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/quillet-peaks-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# repeat BYTE COUNT: COUNT copies of BYTE on standard output.
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }

# measure NAME [<INPUT] COMMAND...: one line of figures; the command's output is dropped.
measure() {
    local name=$1 input=/dev/null
    shift
    if [ "${1:-}" = "<" ]; then
        input=$2
        shift 2
    fi
    /usr/bin/time -f '%M %e %x' -o "$tmp/time" "$@" <"$input" >/dev/null 2>"$tmp/err"
    read -r kib seconds status < <(tail -n 1 "$tmp/time")
    printf '%-44s %8d MiB %8s s  exit %s\n' "$name" $((kib / 1024)) "$seconds" "$status"
}

printf '%-44s %12s %10s\n' "case" "peak" "time"

repeat '[' 20000000 >"$tmp/brackets.json"
measure "set --json: 20 MB of [" "$cli" set --json "$tmp/brackets.json"
rm -f "$tmp/brackets.json"
repeat ' ' 200000000 >"$tmp/spaces.json"
measure "set --json: 200 MB of spaces" "$cli" set --json "$tmp/spaces.json"
rm -f "$tmp/spaces.json"
mkfifo "$tmp/stdin"
repeat ' ' 2000000000 >"$tmp/stdin" &
measure "set --json -: 2 GB of spaces on stdin" "<" "$tmp/stdin" "$cli" set --json -
wait
{
    printf '[{"file":"%s","texts":{},"' "$tmp/none.png"
    repeat k 500000000
    printf '":1}]'
} >"$tmp/key.json"
measure "set --json: a 500 MB key, ignored" "$cli" set --json "$tmp/key.json"
rm -f "$tmp/key.json"

# PNG cases: a command on a fresh copy of a file made by quillet_hostile_png.
png() { "$make_png" "$@" "$tmp/in.png" || note "peaks.sh: quillet_hostile_png $* failed"; }
png lf-text 10
measure "show: a text of 10 MiB of line feeds" "$cli" show "$tmp/in.png"
measure "show --all --json: the same" "$cli" show --all --json "$tmp/in.png"
measure "set: the same, another text set" "$cli" set --no-backup --set Title=x "$tmp/in.png"
png long-text 200
measure "show: a text of 200 MB" "$cli" show "$tmp/in.png"
measure "show --all: the same" "$cli" show --all "$tmp/in.png"
measure "show --all --json: the same" "$cli" show --all --json "$tmp/in.png"
measure "set: the same, another text set" "$cli" set --no-backup --set Title=x "$tmp/in.png"
png bombs 100 16
measure "show --all: 100 zTXt of 16 MiB inflated" "$cli" show --all "$tmp/in.png"
png copies 16
measure "show: 20 copies of the ten, 16 MiB each" "$cli" show "$tmp/in.png"
png tiny-texts 1000000
measure "show --all: a million tiny tEXt" "$cli" show --all "$tmp/in.png"

# The window, on settings of its own, so that the person's are neither read nor written.
window=$build/ui/quillet
if [ -x "$window" ]; then
    opened() {
        measure "$1" env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" \
            timeout -s TERM 10 "$window" "$tmp/in.png"
    }
    png lf-text 10
    opened "window: a text of 10 MiB of line feeds"
    png tiny-texts 1000000
    opened "window: a million tiny tEXt"
else
    note "peaks.sh: $window is missing: the window's cases are left out"
fi
rm -f "$tmp/in.png"
