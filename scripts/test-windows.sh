#!/usr/bin/env bash
# The Windows build, checked under Wine: builds quillet-cli and the core's tests with the
# MinGW-w64 cross compilers (cmake/mingw-w64.cmake, in build-win/), runs the tests under wine64,
# then runs quillet-cli.exe (show, show --json, set --set, set --json, set --strip, and a missing
# and a read-only file) on copies of res/sample.png, one under a Japanese name, and compares each
# output and each saved file byte for byte with what the Linux quillet-cli given as the argument
# makes of the same copies; then interrupts a set of 300 files with Ctrl+C; last, packs the zip
# (cpack -G ZIP) and runs quillet-cli.exe from it.
#
# Usage: scripts/test-windows.sh LINUX-QUILLET-CLI
# The Wine prefix is build-win/wine-prefix, made on the first run (about ten seconds); Wine needs
# no display for console programs. Exit status 0 when everything matched.
set -euo pipefail
printenv PATH >/dev/null || export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
cd "$(dirname "$0")/.."
root=$PWD
linux_cli=$(realpath "${1:?usage: $0 LINUX-QUILLET-CLI}")

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -x "$wine" ] || { echo "test-windows.sh: wine64 is missing (scripts/install-deps.sh win)" >&2; exit 2; }

build=build-win
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_WERROR=ON
cmake --build "$build" -j"$(nproc)"

# Wine reads its arguments and writes its paths in the locale's encoding: UTF-8, whatever the
# caller's environment (an empty one has none).
export LC_ALL=C.UTF-8 WINEDEBUG=-all WINEPREFIX="$root/$build/wine-prefix" WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1 || true
    "$wineserver" -w
fi
status=0
# The tests start Wine's server and services first and stop them last (the fixture in
# tests/windows.cmake).
ctest --test-dir "$build" --output-on-failure --no-tests=error || status=1

# One server for the rest of the run, which ends with it; Wine's services start here, with their
# output nowhere, and not in a pipe of a step below.
# 2: a server of this prefix runs already. Its output goes nowhere, as it outlives this line.
"$wineserver" -p </dev/null >/dev/null 2>&1 || true
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot </dev/null >/dev/null 2>&1

# The round trip: each step runs in a Linux and a Windows copy of the same folder.
work=$(mktemp -d "$root/$build/round-trip.XXXXXX")
mkdir "$work/linux" "$work/windows"
printf '[{"file":"sample.png","texts":{"Title":"\\u6771\\u4eac (Tokyo)","Comment":"JSON\\n2"}}]\n' \
    >"$work/texts.json"
for side in linux windows; do
    cp res/sample.png "$work/$side/sample.png"
    cp res/sample.png "$work/$side/夕焼け.png"
    cp "$work/texts.json" "$work/$side/texts.json"
    printf '[{"file":"夕焼け.png","texts":{"Title":"piped"}}]\n' >"$work/$side/stdin.json"
    cp res/sample.png "$work/$side/read-only.png"
    chmod a-w "$work/$side/read-only.png"  # what Wine shows as the read-only attribute
done
steps=(
    "show sample.png 夕焼け.png"
    "show --json --all sample.png"
    "set --no-backup --set Title=朝焼け --set Author=Wine 夕焼け.png"
    "show 夕焼け.png"
    "set --json texts.json"
    "set --json -"
    "show --json sample.png"
    "set --strip 夕焼け.png"
    "show --all sample.png 夕焼け.png"
    "show missing.png"
    "set --set Title=x read-only.png"
)
# Standard input is stdin.json for every step: `set --json -` reads it, the others ignore it.
run_step() {  # SIDE STEP: the step's output and exit status in files named after the side
    local side=$1 step=$2 status=0
    read -r -a arguments <<<"$step"
    if [ "$side" = linux ]; then
        (cd "$work/linux" && "$linux_cli" "${arguments[@]}" <stdin.json >"../linux.out" 2>&1) ||
            status=$?
    else
        (cd "$work/windows" && "$wine" "$root/$build/cli/quillet-cli.exe" "${arguments[@]}" \
            <stdin.json >"../windows.out" 2>&1) || status=$?
    fi
    echo "$status" >>"$work/$side.out"
}
for step in "${steps[@]}"; do
    run_step linux "$step"
    run_step windows "$step"
    expected=0
    case $step in *missing.png | *read-only.png) expected=1 ;; esac
    if [ "$(tail -n 1 "$work/linux.out")" != "$expected" ]; then
        echo "round trip: the Linux run of quillet-cli $step did not end with status $expected"
        cat "$work/linux.out"
        status=1
    elif cmp -s "$work/linux.out" "$work/windows.out" &&
        diff -r "$work/linux" "$work/windows" >/dev/null; then
        echo "round trip: same on both: quillet-cli $step"
    else
        echo "round trip: DIFFERS: quillet-cli $step"
        diff "$work/linux.out" "$work/windows.out" || true
        diff -r "$work/linux" "$work/windows" || true
        status=1
    fi
done

# Ctrl+C in the middle of a batch: Wine hands SIGINT to the program as the console's Ctrl+C. The
# run stops between two files with the status of a Ctrl+C (0xC000013A, whose low byte the shell
# sees), leaves no staged file, and every file holds either its old texts or its new ones.
mkdir "$work/interrupted"
for i in $(seq 1 300); do cp res/sample.png "$work/interrupted/$i.png"; done
(cd "$work/interrupted" && exec "$wine" "$root/$build/cli/quillet-cli.exe" set --no-backup \
    --set Title=interrupted ./*.png >/dev/null 2>&1) &
run=$!
for _ in $(seq 1 200); do
    compgen -G "$work/interrupted/.QLT*" >/dev/null && break
    kill -0 "$run" 2>/dev/null || break
    sleep 0.05
done
kill -INT "$run" 2>/dev/null || true
interrupted=0
wait "$run" || interrupted=$?
left=$(find "$work/interrupted" -name '.QLT*' | wc -l)
titles=$(cd "$work/interrupted" && "$linux_cli" show ./*.png | grep -c '^  Title' || true)
if [ "$left" -eq 0 ] && [ "$titles" -eq 300 ] && { [ "$interrupted" -eq 58 ] || [ "$interrupted" -eq 0 ]; }; then
    if [ "$interrupted" -eq 58 ]; then
        echo "Ctrl+C: the run stopped between two files and left nothing staged"
    else
        echo "Ctrl+C: the run ended before the signal came (nothing to check)"
    fi
else
    echo "Ctrl+C: FAILED: exit $interrupted, $left staged files left, $titles of 300 files have a title"
    status=1
fi

# The zip: quillet-cli.exe runs from it alone, and its manual is there, whole: a letter it
# names beyond ASCII (ö) is in it, and its options keep ASCII hyphens.
(cd "$build" && cpack -G ZIP >/dev/null)
zip_file=$(ls "$build"/quillet-cli-*-win64.zip)
mkdir "$work/zip"
unzip -q "$zip_file" -d "$work/zip"
unpacked=$(ls -d "$work"/zip/quillet-cli-*-win64)
if grep -q "$(printf '\xc3\xb6')" "$unpacked/quillet-cli.txt" &&
    grep -q -- '--no-backup' "$unpacked/quillet-cli.txt" &&
    "$wine" "$unpacked/quillet-cli.exe" --version | grep -q '^quillet-cli '; then
    echo "zip: $zip_file runs on its own and holds the manual"
else
    echo "zip: $zip_file lacks the manual or its quillet-cli.exe does not run"
    status=1
fi

[ "$status" -eq 0 ] && rm -rf "$work"
echo "test-windows.sh: $([ "$status" -eq 0 ] && echo PASS || echo FAIL) in $SECONDS s"
exit "$status"
