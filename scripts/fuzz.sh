#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz/ and runs each one for a
# bounded time on a corpus kept in the build directory, seeded from the target's own seeds
# (fuzz/corpus/TARGET/), and for the targets that read PNG files from the PngSuite files and
# tests/crashers/. Exits non-zero on any finding: a crash, a leak, a timeout, running out of
# memory or a broken invariant. The input that caused it is left in build-fuzz/findings/.
#
# Exits 2 when the targets cannot be built (the build's output is shown) or run.
#
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET [TARGET...]]
#   SECONDS_PER_TARGET  default 60; 0 skips fuzzing
#   TARGET              the targets to run, one after the other (default: all of them)
set -euo pipefail

all_targets=(fuzz_parse fuzz_roundtrip fuzz_settings fuzz_json fuzz_text_chunks fuzz_codecs fuzz_metadata
    fuzz_json_layout fuzz_parameters)
usage() {
    echo "usage: $0 [SECONDS_PER_TARGET [TARGET...]]  (targets: ${all_targets[*]})" >&2
    exit 2
}

seconds=${1:-60}
case $seconds in
    '' | *[!0-9]*) usage ;;
esac
if [ "$#" -gt 1 ]; then
    targets=("${@:2}")
    for target in "${targets[@]}"; do
        case " ${all_targets[*]} " in
            *" $target "*) ;;
            *) usage ;;
        esac
    done
else
    targets=("${all_targets[@]}")
fi
if [ "$seconds" -eq 0 ]; then
    # libFuzzer would read 0 as "no limit"; here it means no fuzzing at all.
    echo "fuzz.sh: 0 seconds per target, fuzzing skipped"
    exit 0
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-fuzz

if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ not found (apt-get install clang libclang-rt-14-dev)" >&2
    exit 2
fi

# The build's output is kept in a log and shown only when it fails.
mkdir -p "$build"
build_log=$build/build.log
quiet_build_step() {
    if ! "$@" >"$build_log" 2>&1; then
        cat "$build_log" >&2
        echo "fuzz.sh: building the fuzz targets failed (output above, also in $build_log)" >&2
        exit 2
    fi
}

# Configure once; afterwards the build is a no-op when nothing changed.
if [ ! -f "$build/build.ninja" ]; then
    quiet_build_step cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DQUILLET_FUZZ=ON -DQUILLET_SANITIZE=ON \
        -DQUILLET_TESTS=OFF -DQUILLET_BENCH=OFF
fi
quiet_build_step cmake --build "$build" --target "${targets[@]}"

# libFuzzer's own summary line: "stat::number_of_executed_units: N".
final_stat() {
    sed -n "s/^stat::$1: *//p" "$2" | tail -n 1
}

# The seed folders of a target: its own, and the PNG files for the targets that read PNGs.
seeds_of() {
    local own=$root/fuzz/corpus/$1
    case $1 in
        fuzz_parse | fuzz_roundtrip) echo "$root/tests/data/pngsuite $root/tests/crashers" ;;
        fuzz_json | fuzz_text_chunks) echo "$own $root/tests/data/pngsuite $root/tests/crashers" ;;
        *) echo "$own" ;;
    esac
}

# The words a target's input is made of, where the fuzzer would be slow to guess them.
dict_of() {
    case $1 in
        fuzz_settings) echo "$root/fuzz/settings.dict" ;;
        fuzz_json | fuzz_json_layout) echo "$root/fuzz/json.dict" ;;
        fuzz_codecs | fuzz_metadata | fuzz_parameters) ;;
        *) echo "$root/fuzz/png.dict" ;;
    esac
}

# The targets write their scratch files (and the settings file flushes each write) in TMPDIR:
# on a file system in memory, where there is one, a run makes many times more executions.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

failed=0
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    findings=$build/findings/$target
    log=$build/$target.log
    mkdir -p "$corpus" "$findings"
    read -r -a seeds <<<"$(seeds_of "$target")"
    dict=$(dict_of "$target")
    status=0
    "$build/fuzz/$target" "$corpus" "${seeds[@]}" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        ${dict:+-dict="$dict"} -artifact_prefix="$findings/" \
        -print_final_stats=1 >"$log" 2>&1 || status=$?
    runs=$(final_stat number_of_executed_units "$log")
    if [ "$status" -eq 0 ]; then
        edges=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
        echo "$target: ${runs:-0} executions in ${seconds} s, ${edges:-cov: ?}, no findings"
    else
        failed=1
        echo "$target: FINDING after ${runs:-?} executions (exit $status); log: $log"
        grep -E 'ERROR|SUMMARY|fuzz_[a-z_]+:|Test unit written' "$log" | head -n 20 || true
    fi
done
exit "$failed"
