#!/usr/bin/env bash
# Checks that scripts/install-deps.sh installs the package of every program the build, the tests
# and the package check run, including those another tool runs for us (cpack runs file and
# dpkg-shlibdeps). A development machine often has such programs already; a fresh Debian does
# not, and the test command would fail there.
#
# Usage: deps_test.sh INSTALL_DEPS_SCRIPT
set -euo pipefail

script=$1
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

listed=$(bash "$script" --list all) || { echo "FAIL: $script --list all"; exit 1; }

# The program, and who runs it.
programs=(
    "cmake:the build"
    "ninja:the build"
    "cpack:scripts/check-deb.sh"
    "dpkg-deb:scripts/check-deb.sh"
    "dpkg-shlibdeps:cpack, for the package's Depends"
    "file:cpack, to tell programs from other files before dpkg-shlibdeps"
    "desktop-file-validate:tests/install/install_test.sh"
    "appstreamcli:tests/install/install_test.sh"
    "groff:tests/install/man_test.sh"
    "Xvfb:the window's end-to-end test"
    "xdotool:the window's end-to-end test"
    "setfacl:the tests of access lists"
    "clang:scripts/fuzz.sh"
    "pngcheck:the command line's tests of the texts it writes"
    "exiftool:the tests of the texts the command line and the core write"
    "x86_64-w64-mingw32-g++-posix:scripts/test-windows.sh"
    "/usr/lib/wine/wine64:scripts/test-windows.sh"
    "/usr/lib/qt6/bin/lrelease:the build, for the window's translations"
    "unzip:scripts/test-windows.sh"
)

# The package that holds a program, asked by the path the shell finds and, for a link, by the
# file it leads to (a merged /usr puts some programs in /bin for dpkg).
owner() {
    local path=$1 name real candidate
    name=$(basename "$path")
    real=$(readlink -f "$path")
    for candidate in "$path" "$real" "/bin/$name" "/sbin/$name" "/usr/sbin/$name"; do
        dpkg-query -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p' | grep . && return 0
    done
    return 1
}

for entry in "${programs[@]}"; do
    program=${entry%%:*}
    who=${entry#*:}
    path=$(command -v "$program") || {
        fail "$program (run by $who) is not installed; scripts/install-deps.sh must install it"
        continue
    }
    package=$(owner "$path") || { fail "$program: no package owns $path"; continue; }
    # Every Debian system has the essential packages.
    [ "$(dpkg-query -W -f='${Essential}' "$package" 2>/dev/null)" = yes ] && continue
    grep -qx -- "$package" <<<"$listed" ||
        fail "$program (run by $who) comes from $package, which scripts/install-deps.sh does not install"
done

[ "$failures" -eq 0 ] || exit 1
echo "every program run comes from a package install-deps.sh installs"
