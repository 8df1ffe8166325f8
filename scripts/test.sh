#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and
# warnings as errors, runs every test with ctest, then the Windows build's tests and quillet-cli
# round trip under Wine (scripts/test-windows.sh), then each fuzz target for a bounded time
# (scripts/fuzz.sh). All run even when the tests fail; the last lines sum them up, and the exit
# status is non-zero when any failed.
#
# Environment:
#   QUILLET_FUZZ_SECONDS  seconds each fuzz target runs (default 60); 0 skips fuzzing.
set -euo pipefail
# Started with no environment at all (env -i), bash searches a default PATH of its own but hands
# none to the programs it starts; CMake, which finds its modules through PATH, then fails.
printenv PATH >/dev/null || export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
cd "$(dirname "$0")/.."

fuzz_seconds=${QUILLET_FUZZ_SECONDS:-60}
case $fuzz_seconds in
    '' | *[!0-9]*)
        echo "test.sh: QUILLET_FUZZ_SECONDS must be a whole number of seconds, not '$fuzz_seconds'" >&2
        exit 2
        ;;
esac

bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLET_SANITIZE=ON -DQUILLET_WERROR=ON -DQUILLET_BENCH=ON
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# A build that lost its tests (no GoogleTest) must not pass as a run with nothing failed.
ctest_log=build-test/ctest.log
ctest_status=0
ctest --test-dir build-test --output-on-failure --no-tests=error -j"$(nproc)" 2>&1 |
    tee "$ctest_log" || ctest_status=$?

echo
echo "The Windows build under Wine (scripts/test-windows.sh):"
windows_status=0
bash scripts/test-windows.sh build-test/cli/quillet-cli || windows_status=$?
if [ "$windows_status" -eq 0 ]; then
    windows_line="passed"
else
    windows_line="FAILED (exit $windows_status, see above)"
fi

fuzz_status=0
if [ "$fuzz_seconds" -eq 0 ]; then
    fuzz_line="skipped (QUILLET_FUZZ_SECONDS=0)"
else
    echo
    echo "Fuzzing each target for $fuzz_seconds s (QUILLET_FUZZ_SECONDS):"
    bash scripts/fuzz.sh "$fuzz_seconds" || fuzz_status=$?
    case $fuzz_status in
        0) fuzz_line="passed, no findings in $fuzz_seconds s per target" ;;
        1) fuzz_line="FAILED: findings above, inputs in build-fuzz/findings/" ;;
        *) fuzz_line="FAILED: could not build or run the fuzz targets (see above)" ;;
    esac
fi

ctest_summary=$(grep -E '^[0-9]+% tests passed' "$ctest_log" | tail -n 1 || true)
if [ "$ctest_status" -eq 0 ]; then
    ctest_line="passed"
else
    ctest_line="FAILED (exit $ctest_status, see above)"
fi

echo
echo "==== test.sh summary ===="
echo "fuzzing: $fuzz_line"
echo "tests:   $ctest_line"
echo "windows: $windows_line"
echo "${ctest_summary:-ctest printed no summary}"
if [ "$ctest_status" -ne 0 ] || [ "$windows_status" -ne 0 ] || [ "$fuzz_status" -ne 0 ]; then
    echo "test.sh: FAIL"
    exit 1
fi
echo "test.sh: PASS"
