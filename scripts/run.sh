#!/usr/bin/env bash
# Installs what is needed, builds Quillet and shows the texts of the bundled sample image.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_TESTS=OFF
cmake --build build -j"$(nproc)"
./build/cli/quillet-cli show res/sample.png
