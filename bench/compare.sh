#!/usr/bin/env bash
# Times quillet-cli against the floor of the same file work and, where installed, against
# exiftool and exiv2 doing the same, on inputs made here: a 48 MiB PNG with 8 KiB IDAT chunks
# as libpng writes them, a 48 MiB PNG with one IDAT chunk, and a folder of 1,000 PNGs of about
# 200 KiB. The floors: for show, a minimal reader that maps each file, walks its chunk headers
# and reads IHDR and the tEXt chunks (quillet_map_floor), beside a reader of each whole file
# into one aligned buffer (quillet_read_floor) and cat; for the window's open, the same map
# floor's walk, run in quillet_bench_window's process beside the window's open of the same file
# (so that neither counts a start-up); for set, a durable replace (quillet_durable_floor: a new file
# beside the target, its bytes copied, flushed, renamed over, the folder flushed; for many
# files the same with every writeback started first, the flushes in parallel and one folder
# flush) and cp. Every timed run starts with nothing left to flush (a sync before it,
# untimed). Prints every median, the ratios, PASS/MISS per goal and the peak memory of show
# and set. The figures are for reading, not a test: it always exits 0.
#
# Usage: bench/compare.sh [BUILD_DIR]      (or BUILD=BUILD_DIR; default: build)
#        RUNS=N bench/compare.sh ...       (exactly N timed runs per command; default: at least
#                                          10; the edits of one file at least 15 either way)
# Needs hyperfine and GNU time; the peers come with scripts/install-deps.sh bench. Use a
# Release build for figures worth comparing.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${BUILD:-$root/build}}
cli=$build/cli/quillet-cli
title="Edited by compare.sh"

note() { printf '%s\n' "$*" >&2; }

if [ ! -x "$cli" ]; then
    note "compare.sh: no $cli; build first or name the build directory: $0 BUILD_DIR"
    exit 0
fi
for tool in hyperfine /usr/bin/time; do
    command -v "$tool" >/dev/null || { note "compare.sh: $tool is missing"; exit 0; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/quillet-compare-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fresh=$tmp/fresh  # the pristine inputs; every edit works on a copy made by --prepare
work=$tmp/work
mkdir -p "$fresh/small" "$work"

# --- inputs ---------------------------------------------------------------------------------

make_png=$build/bench/quillet_make_png
if [ ! -x "$make_png" ]; then  # the benchmarks were not configured: build the generator alone
    make_png=$tmp/quillet_make_png
    c++ -std=c++17 -O2 -o "$make_png" "$root/bench/make_png.cpp" "$root/bench/synthetic_png.cpp" ||
        { note "compare.sh: cannot build quillet_make_png"; exit 0; }
fi
# The floors are plain C: built here when the benchmarks were not configured.
floor_program() {
    local name=$1 source=$2
    if [ -x "$build/bench/$name" ]; then
        echo "$build/bench/$name"
    else
        cc -O2 -pthread -o "$tmp/$name" "$root/bench/$source" && echo "$tmp/$name"
    fi
}
read_floor=$(floor_program quillet_read_floor read_floor.c) ||
    { note "compare.sh: cannot build quillet_read_floor"; exit 0; }
map_floor=$(floor_program quillet_map_floor map_floor.c) ||
    { note "compare.sh: cannot build quillet_map_floor"; exit 0; }
durable_floor=$(floor_program quillet_durable_floor durable_floor.c) ||
    { note "compare.sh: cannot build quillet_durable_floor"; exit 0; }
note "Making the inputs in $tmp ..."
if ! "$make_png" --size-mb 48 --idat-kb 8 "$fresh/big.png" ||
    ! "$make_png" --size-mb 48 --idat-kb 65536 "$fresh/one.png" ||
    ! "$make_png" --count 1000 --width 256 --height 256 --idat-kb 8 --dir "$fresh/small"; then
    note "compare.sh: cannot make the inputs"
    exit 0
fi
big_bytes=$(stat -c %s "$fresh/big.png")
small_kib=$(( $(du -sb "$fresh/small" | cut -f1) / 1000 / 1024 ))

# Each restore ends with a sync, so that no command pays for flushing the copy made for it.
restore_big="cp $fresh/big.png $work/big.png && rm -f $work/big.pn_ $work/copy.png && sync"
restore_one="cp $fresh/one.png $work/one.png && sync"
restore_small="rm -rf $work/small $work/small-copy && cp -r $fresh/small $work/small && sync"

# A peer takes part only when it is installed and does the edit without complaint.
peer_works() {
    command -v "$1" >/dev/null || { note "($1 not installed: skipped)"; return 1; }
    eval "$restore_big" && eval "$2" >/dev/null 2>&1 && return 0
    note "($1 failed on a test edit: skipped)"
    return 1
}
have_exiftool=0
have_exiv2=0
exiftool_edit="exiftool -q -overwrite_original -PNG:Title='$title'"
exiv2_edit="exiv2 -M'set Xmp.dc.title $title'"  # XMP in an iTXt chunk, written anew
peer_works exiftool "$exiftool_edit $work/big.png" && have_exiftool=1
peer_works exiv2 "$exiv2_edit $work/big.png" && have_exiv2=1

# --- timing ---------------------------------------------------------------------------------

# Each group lists its floor first: the bare copy (cat, cp). The floors that also flush to disk
# and rename show what any save that survives a crash must pay on this machine.

# group NAME PREPARE [NAME COMMAND]...: one hyperfine run, the same prepare for every command.
# The prepare always ends with a sync, so no command pays for flushing another's data.
# MIN_RUNS=N before it: at least N runs, even when RUNS asks for fewer.
group() {
    local name=$1 prepare=${2:-true} least=${MIN_RUNS:-0}
    shift 2
    local args=(--prepare "$prepare && sync")
    while [ $# -gt 0 ]; do
        args+=(-n "$1" "$2")
        shift 2
    done
    echo
    echo "== $name"
    local runs=(--min-runs $((least > 10 ? least : 10)))
    [ -n "${RUNS:-}" ] && runs=(--runs $((RUNS > least ? RUNS : least)))
    hyperfine --warmup 2 "${runs[@]}" --export-csv "$tmp/$name.csv" "${args[@]}"
}

ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }

# The median in seconds of a named command, empty when it did not run.
median() { awk -F, -v n="$2" '$1 == n { print $4 }' "$tmp/$1.csv" 2>/dev/null; }

show_cmds=(map-floor "$map_floor $work/big.png"
    read-floor "$read_floor $work/big.png"
    cat "cat $work/big.png > /dev/null"
    quillet-show "$cli show $work/big.png")
[ $have_exiftool = 1 ] && show_cmds+=(exiftool-show "exiftool -q -PNG:all $work/big.png")
[ $have_exiv2 = 1 ] && show_cmds+=(exiv2-show "exiv2 -pa $work/big.png")
eval "$restore_big"
group show "" "${show_cmds[@]}"

show_one_cmds=(map-floor-one "$map_floor $work/one.png"
    read-floor-one "$read_floor $work/one.png"
    quillet-show-one "$cli show $work/one.png")
[ $have_exiv2 = 1 ] && show_one_cmds+=(exiv2-show-one "exiv2 -pa $work/one.png")
eval "$restore_one"
group show-one "" "${show_one_cmds[@]}"

show_batch_cmds=(map-floor-batch "$map_floor $work/small/*.png > /dev/null"
    read-floor-batch "$read_floor $work/small/*.png > /dev/null"
    quillet-show-batch "$cli show $work/small/*.png > /dev/null")
[ $have_exiv2 = 1 ] && show_batch_cmds+=(exiv2-show-batch "exiv2 -pa $work/small/*.png")
eval "$restore_small"
group show-batch "" "${show_batch_cmds[@]}"

edit_cmds=(durable-floor "$durable_floor $work/big.png"
    cp "cp $work/big.png $work/copy.png"
    quillet-set-nobackup "$cli set --no-backup --set 'Title=$title' $work/big.png"
    quillet-set-backup "$cli set --set 'Title=$title' $work/big.png")
[ $have_exiftool = 1 ] && edit_cmds+=(exiftool-set "$exiftool_edit $work/big.png")
[ $have_exiv2 = 1 ] && edit_cmds+=(exiv2-set "$exiv2_edit $work/big.png")
MIN_RUNS=15 group edit "$restore_big" "${edit_cmds[@]}"

batch_cmds=(durable-floor-batch "$durable_floor $work/small/*.png"
    cp-batch "cp -r $work/small $work/small-copy"
    quillet-batch "$cli set --no-backup --set 'Title=$title' $work/small/*.png")
[ $have_exiftool = 1 ] && batch_cmds+=(exiftool-batch "$exiftool_edit $work/small")
[ $have_exiv2 = 1 ] && batch_cmds+=(exiv2-batch "$exiv2_edit $work/small/*.png")
group batch "$restore_small" "${batch_cmds[@]}"

# The batch beside another program's unflushed data on the same disk: a batch that flushes
# only its own files does not wait for it.
dirty="head -c 268435456 /dev/zero > $work/other-program.dat"
group batch-beside-dirty "$restore_small && rm -f $work/other-program.dat" \
    quillet-batch-alone "$cli set --no-backup --set 'Title=$title' $work/small/*.png" \
    quillet-batch-beside "$dirty && $cli set --no-backup --set 'Title=$title' $work/small/*.png" \
    write-alone "$dirty"
rm -f "$work/other-program.dat"

# The window's open of the dense file against the map floor's walk of the same file, both in
# the window benchmark's process (quillet_bench_window, offscreen): the medians of its
# repetitions, in seconds. Neither counts a start-up, so the goal "the open in at most 1.5 x
# the floor plus the window's start-up" reads: OpenFile <= 1.5 x the in-process floor.
window_open=""
window_floor=""
bench_window=$build/bench/quillet_bench_window
if [ -x "$bench_window" ]; then
    eval "$restore_big"
    window_csv=$(QUILLET_DENSE_PNG=$work/big.png QT_QPA_PLATFORM=offscreen "$bench_window" \
        --benchmark_filter='^BM_(WindowOpenDenseFile|MapFloorDenseFile)$' \
        --benchmark_repetitions="${RUNS:-10}" --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null)
    # real_time of a benchmark's median row, in seconds from its time_unit
    window_median() {
        awk -F, -v name="$1" '$1 ~ "^\"?" name "_median\"?$" {
            scale = $5 == "ns" ? 1e-9 : $5 == "us" ? 1e-6 : $5 == "ms" ? 1e-3 : 1
            print $3 * scale; exit }' <<<"$window_csv"
    }
    window_open=$(window_median BM_WindowOpenDenseFile)
    window_floor=$(window_median BM_MapFloorDenseFile)
    [ -n "$window_open" ] && [ -n "$window_floor" ] && echo && echo "== window, in process:" \
        "OpenFile on the dense file $(ms "$window_open"), the map floor's walk of it $(ms "$window_floor")"
else
    note "(no $bench_window: configure with -DQUILLET_BENCH=ON for the window's goal)"
fi

# --- peak memory ----------------------------------------------------------------------------

# Maximum resident set size in KiB of one run of a command.
max_rss_kib() {
    /usr/bin/time -v -o "$tmp/time.txt" sh -c "$1" >/dev/null 2>&1
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$tmp/time.txt"
}
eval "$restore_big"
rss_show=$(max_rss_kib "$cli show $work/big.png")
eval "$restore_one"
rss_show_one=$(max_rss_kib "$cli show $work/one.png")
rss_set_nobackup=$(max_rss_kib "$cli set --no-backup --set 'Title=$title' $work/big.png")
eval "$restore_big"
rss_set_backup=$(max_rss_kib "$cli set --set 'Title=$title' $work/big.png")

# --- report ---------------------------------------------------------------------------------

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b + 0 == 0) print "-"; else printf "%.2f", a / b }'
}
names() { awk -F, 'NR > 1 { print $1 }' "$tmp/$1.csv"; }

echo
echo "== Medians (files of $((big_bytes / 1048576)) MiB; batch of 1,000 files of $small_kib KiB)"
printf '%-22s %12s %10s\n' command median "x floor"
for g in show show-one show-batch edit batch batch-beside-dirty; do
    floor=$(names "$g" | head -n 1)  # each group lists its floor first
    for cmd in $(names "$g"); do
        printf '%-22s %12s %9sx\n' "$cmd" "$(ms "$(median "$g" "$cmd")")" \
            "$(ratio "$(median "$g" "$cmd")" "$(median "$g" "$floor")")"
    done
done

echo
echo "== Each peer's median over quillet's (above 1: quillet is faster)"
for g in show show-one show-batch edit batch; do
    for ours in $(names "$g" | grep '^quillet'); do
        for peer in $(names "$g" | grep -E '^(exiftool|exiv2)'); do
            printf '%-22s / %-22s %8sx\n' "$peer" "$ours" \
                "$(ratio "$(median "$g" "$peer")" "$(median "$g" "$ours")")"
        done
    done
done

# target LABEL VALUE OP LIMIT [UNIT [WHY]]: one line of the target table; SKIP when VALUE is
# empty. A MISS is followed by WHY: what was measured and what meeting the goal would take.
target() {
    local verdict=SKIP
    [ -n "$2" ] && verdict=$(awk -v v="$2" -v t="$4" -v op="$3" \
        'BEGIN { ok = (op == "<=") ? v + 0 <= t + 0 : v + 0 >= t + 0; print ok ? "PASS" : "MISS" }')
    printf '%-44s %9s%-2s %s %6s%-2s %s\n' "$1" "${2:--}" "${5-}" "$3" "$4" "${5-}" "$verdict"
    [ "$verdict" = MISS ] && [ -n "${6-}" ] && printf '    %s\n' "$6"
    return 0
}
# LABEL GROUP SLOWER FASTER OP LIMIT: the ratio of two medians as a target. Of the two, quillet's
# command is the one to change: on a MISS, the time it would have to take.
ratio_target() {
    local a b value="" why=""
    a=$(median "$2" "$3")
    b=$(median "$2" "$4")
    [ -n "$a" ] && [ -n "$b" ] && value=$(ratio "$a" "$b")
    [ "$value" = - ] && value=""
    if [ -n "$value" ]; then
        why=$(awk -v a="$a" -v b="$b" -v t="$6" -v op="$5" -v na="$3" -v nb="$4" 'BEGIN {
            if (op == "<=") printf "%s %.1f ms against %s %.1f ms: %s would take at most %.1f ms", na, a * 1000, nb, b * 1000, na, t * b * 1000
            else printf "%s %.1f ms against %s %.1f ms: %s would take at most %.1f ms", na, a * 1000, nb, b * 1000, nb, a / t * 1000 }')
    fi
    target "$1" "$value" "$5" "$6" x "$why"
}
mib() { [ -n "$1" ] && awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
limit_mib=$(awk -v b="$big_bytes" 'BEGIN { printf "%.1f", b / 1048576 + 16 }')

echo
echo "== Goals"
ratio_target "show 8 KiB IDATs / map-floor" show quillet-show map-floor "<=" 1.5
ratio_target "show one IDAT / map-floor" show-one quillet-show-one map-floor-one "<=" 1.5
ratio_target "show 1,000 files / map-floor" show-batch quillet-show-batch map-floor-batch "<=" 1.5
ratio_target "exiv2 -pa / show, 8 KiB IDATs" show exiv2-show quillet-show ">=" 2
ratio_target "exiv2 -pa / show, one IDAT" show-one exiv2-show-one quillet-show-one ">=" 2
ratio_target "exiv2 -pa / show, 1,000 files" show-batch exiv2-show-batch quillet-show-batch ">=" 2
ratio_target "exiftool / show, 8 KiB IDATs" show exiftool-show quillet-show ">=" 15
window_ratio=""
[ -n "$window_open" ] && [ -n "$window_floor" ] && window_ratio=$(ratio "$window_open" "$window_floor")
[ "$window_ratio" = - ] && window_ratio=""
target "window open, 8 KiB IDATs / map-floor" "$window_ratio" "<=" 1.5 x \
    "$(awk -v a="${window_open:-0}" -v b="${window_floor:-0}" 'BEGIN { printf "OpenFile %.1f ms against the map floor'"'"'s walk %.1f ms, both in process: OpenFile would take at most %.1f ms", a * 1000, b * 1000, 1.5 * b * 1000 }')"
ratio_target "set --no-backup / durable-floor" edit quillet-set-nobackup durable-floor "<=" 1.10
ratio_target "set with backup / durable-floor" edit quillet-set-backup durable-floor "<=" 1.10
ratio_target "batch set / durable-floor-batch" batch quillet-batch durable-floor-batch "<=" 1.2
ratio_target "exiv2 -M / set --no-backup" edit exiv2-set quillet-set-nobackup ">=" 1
ratio_target "exiv2 -M batch / batch set" batch exiv2-batch quillet-batch ">=" 1.45
ratio_target "exiftool batch / batch set" batch exiftool-batch quillet-batch ">=" 40
beside=""
a=$(median batch-beside-dirty quillet-batch-beside)
b=$(median batch-beside-dirty write-alone)
c=$(median batch-beside-dirty quillet-batch-alone)
[ -n "$a" ] && [ -n "$b" ] && [ -n "$c" ] &&
    beside=$(awk -v a="$a" -v b="$b" -v c="$c" 'BEGIN { printf "%.2f", (a - b) / c }')
target "batch beside 256 MiB unflushed / alone" "$beside" "<=" 1.3 x
target "peak memory of show (MiB)" "$(mib "$rss_show")" "<=" "$limit_mib"
target "peak memory of show, one IDAT (MiB)" "$(mib "$rss_show_one")" "<=" "$limit_mib"
target "peak memory of set --no-backup (MiB)" "$(mib "$rss_set_nobackup")" "<=" "$limit_mib"
target "peak memory of set with backup (MiB)" "$(mib "$rss_set_backup")" "<=" "$limit_mib"
echo
echo "Machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)," \
    "$(df -T "$tmp" | awk 'NR == 2 { print $2 " on " $1 }')"
exit 0
