#!/usr/bin/env bash
# Installs what Quillet needs from Debian's packages.
#
# Usage: scripts/install-deps.sh [--list] [run|deb|win|all|bench]
#   run  what building and running the programs needs: the compiler, CMake, Ninja, Qt, its
#        Japanese translation and lrelease (which compiles the window's translations), zlib and
#        nlohmann-json for quillet-cli, the Japanese fonts the window shows and the fixed-pitch
#        Latin one whose backslash is a backslash (DejaVu Sans Mono), and Xvfb, xdotool,
#        ImageMagick and a window manager (openbox, for the title bar) for running the window (and
#        a screenshot of it) without a display
#   deb  that and what making the Debian package needs: dpkg-dev, and file, with which CPack
#        tells the programs among the files it scans for their libraries
#   win  what the Windows build of quillet-cli and the core needs (scripts/test-windows.sh): the
#        MinGW-w64 cross compilers, zlib for MinGW, nlohmann-json, GoogleTest's sources, Wine to
#        run the result, groff for its manual as text, unzip to check the zip CPack makes, and
#        NSIS for an installer
#   all  (the default) run, deb and win, and what testing needs: GoogleTest, Google Benchmark,
#        clang for the fuzzers, hyperfine, the access-list tools, and the checkers of what is
#        installed (the desktop entry's and AppStream validators, groff, bash-completion), a
#        second Japanese font (VL Gothic), against which the window's captions are measured, and
#        the peers that judge the texts quillet-cli writes (Pillow, pngcheck, exiftool)
#   bench that and the peers bench/compare.sh times quillet-cli against (exiv2, and exiftool
#        from the test set)
#   --list  prints the packages of the set, one a line, and installs nothing
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

run_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-translations-l10n qt6-l10n-tools fonts-ipafont-gothic fonts-dejavu-core
    zlib1g-dev nlohmann-json3-dev
    xvfb xauth xdotool imagemagick openbox
)
deb_packages=(dpkg-dev file)
test_packages=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    hyperfine time acl
    desktop-file-utils appstream groff-base bash-completion
    fonts-vlgothic
    python3-pil pngcheck libimage-exiftool-perl
)
win_packages=(
    cmake ninja-build nlohmann-json3-dev googletest
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 groff-base unzip nsis
)
bench_packages=(exiv2)

list=false
if [ "${1:-}" = --list ]; then
    list=true
    shift
fi
case ${1:-all} in
    run) packages=("${run_packages[@]}") ;;
    deb) packages=("${run_packages[@]}" "${deb_packages[@]}") ;;
    win) packages=("${win_packages[@]}") ;;
    all)
        packages=("${run_packages[@]}" "${deb_packages[@]}" "${win_packages[@]}"
            "${test_packages[@]}")
        ;;
    bench)
        packages=("${run_packages[@]}" "${deb_packages[@]}" "${win_packages[@]}"
            "${test_packages[@]}" "${bench_packages[@]}")
        ;;
    *) echo "usage: $0 [--list] [run|deb|win|all|bench]" >&2; exit 2 ;;
esac
if $list; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
