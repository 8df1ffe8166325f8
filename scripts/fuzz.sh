#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz/ and runs each one for a
# bounded time on a corpus kept in the build directory, seeded from the PngSuite files and
# tests/crashers/. Exits non-zero on any finding: a crash, a leak, a timeout, running out of
# memory or a broken invariant. The input that caused it is left in build-fuzz/findings/.
#
# Exits 2 when the targets cannot be built (the build's output is shown) or run.
#
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]    (default 60; 0 skips fuzzing)
set -euo pipefail

seconds=${1:-60}
case $seconds in
    '' | *[!0-9]*) echo "usage: $0 [SECONDS_PER_TARGET]" >&2; exit 2 ;;
esac
if [ "$seconds" -eq 0 ]; then
    # libFuzzer would read 0 as "no limit"; here it means no fuzzing at all.
    echo "fuzz.sh: 0 seconds per target, fuzzing skipped"
    exit 0
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-fuzz
targets=(fuzz_parse fuzz_roundtrip)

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

failed=0
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    findings=$build/findings/$target
    log=$build/$target.log
    mkdir -p "$corpus" "$findings"
    status=0
    "$build/fuzz/$target" "$corpus" "$root/tests/data/pngsuite" "$root/tests/crashers" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -dict="$root/fuzz/png.dict" -artifact_prefix="$findings/" \
        -print_final_stats=1 >"$log" 2>&1 || status=$?
    runs=$(final_stat number_of_executed_units "$log")
    if [ "$status" -eq 0 ]; then
        edges=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
        echo "$target: ${runs:-0} executions in ${seconds} s, ${edges:-cov: ?}, no findings"
    else
        failed=1
        echo "$target: FINDING after ${runs:-?} executions (exit $status); log: $log"
        grep -E 'ERROR|SUMMARY|fuzz_[a-z]+:|Test unit written' "$log" | head -n 20 || true
    fi
done
exit "$failed"
