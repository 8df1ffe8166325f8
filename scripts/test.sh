#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs each fuzz target for a bounded time, then every test (ctest's summary comes last).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLET_SANITIZE=ON -DQUILLET_WERROR=ON -DQUILLET_BENCH=ON
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/fuzz.sh "${QUILLET_FUZZ_SECONDS:-60}"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
