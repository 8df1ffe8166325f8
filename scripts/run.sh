#!/usr/bin/env bash
# Installs what is needed, builds Quillet, shows the texts of the bundled sample image and
# opens the window on a copy of it (the sample itself stays untouched). Without a display the
# window runs under Xvfb instead, and a screenshot of it is written.
set -euo pipefail
# Started with no environment at all (env -i), bash searches a default PATH of its own but hands
# none to the programs it starts; CMake, which finds its modules through PATH, then fails.
printenv PATH >/dev/null || export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_TESTS=OFF
cmake --build build -j"$(nproc)"
./build/cli/quillet-cli show res/sample.png

workdir=$(mktemp -d "${TMPDIR:-/tmp}/quillet-run.XXXXXX")
cp res/sample.png "$workdir/sample.png"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "Opening the window on a copy of the sample: $workdir/sample.png"
    ./build/ui/quillet "$workdir/sample.png"
else
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running the window under Xvfb"
    echo "on a copy of the sample ($workdir/sample.png) and taking a screenshot instead."
    bash scripts/window-screenshot.sh ./build/ui/quillet "$workdir/sample.png" \
        "$workdir/quillet-window.png"
    echo "Screenshot of the window: $workdir/quillet-window.png"
fi
