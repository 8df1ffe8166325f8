#!/usr/bin/env bash
# Makes the Debian package of a build with CPack and checks it: its files, where Debian and the
# freedesktop conventions put them; its Depends line, computed from the programs, naming the Qt
# and C++ libraries; its Recommends line, naming the Japanese font and Qt's Wayland plugin; its
# version, the one the programs report.
#
# Usage: scripts/check-deb.sh BUILD_DIR [OUTPUT_DIR]
#   OUTPUT_DIR  where the package is made (default: BUILD_DIR); the path of the .deb is printed
set -euo pipefail

build=$(realpath "$1")
out=$(realpath "${2:-$1}")
mkdir -p "$out"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

id=$(sed -n 's/^inline constexpr char kQuilletAppId\[\] = "\(.*\)";$/\1/p' \
    "$build/include/version/quillet/version.h")
[ -n "$id" ] || { echo "FAIL: no application id in $build/include/version/quillet/version.h"; exit 1; }

rm -f "$out"/quillet_*.deb
(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out") >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
debs=("$out"/quillet_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no single quillet_*.deb"; exit 1; }
deb=${debs[0]}

info=$(dpkg-deb --info "$deb")
field() { dpkg-deb --field "$deb" "$1"; }

expected="./usr/bin/quillet
./usr/bin/quillet-cli
./usr/share/applications/$id.desktop
./usr/share/bash-completion/completions/quillet-cli
./usr/share/doc/quillet/copyright
$(for size in 16 24 32 48 64 128 256; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done)
./usr/share/man/man1/quillet-cli.1.gz
./usr/share/man/man1/quillet.1.gz
./usr/share/metainfo/$id.metainfo.xml"
contents=$(dpkg-deb --contents "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$contents" | LC_ALL=C sort)
if [ "$files" != "$(LC_ALL=C sort <<<"$expected")" ]; then
    fail "the package's files differ from the expected ones (< expected, > packaged):"
    diff <(LC_ALL=C sort <<<"$expected") <(echo "$files") || true
fi
# Owned by root, programs executable by all, the rest readable by all.
awk '$1 !~ /^d/ && $2 != "root/root" {print "FAIL: " $6 " is owned by " $2}' <<<"$contents" |
    grep . && fail "files not owned by root"
grep -E '^-.* \./usr/bin/' <<<"$contents" | grep -vq '^-rwxr-xr-x' && fail "a program is not mode 0755"
grep -E '^-.* \./usr/share/' <<<"$contents" | grep -vq '^-rw-r--r--' && fail "a data file is not mode 0644"

[ "$(field Package)" = quillet ] || fail "Package is '$(field Package)', not quillet"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
depended=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
for library in libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libc6 qt6-qpa-plugins; do
    grep -qxF "$library" <<<"$depended" || fail "Depends does not name $library: $depends"
done

# What the window needs beside its libraries: the font its layout is drawn for, the one the
# viewer of other texts shows backslashes in, and Qt's
# Wayland plugin, without which it cannot start in a Wayland session that has no XWayland.
recommends=$(field Recommends)
recommended=$(tr ',' '\n' <<<"$recommends" | sed 's/^ *//; s/ *$//')
for package in fonts-ipafont-gothic fonts-dejavu-core qt6-wayland qt6-translations-l10n; do
    grep -qxF "$package" <<<"$recommended" || fail "Recommends does not name $package alone: $recommends"
done

# The version the package carries is the one its programs report.
tree=$(mktemp -d "${TMPDIR:-/tmp}/quillet-deb.XXXXXX")
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
reported=$("$tree/usr/bin/quillet-cli" --version | awk '{print $2}')
[ "$(field Version)" = "$reported" ] || fail "Version is '$(field Version)', the programs report '$reported'"
(cd "$tree" && dpkg-deb -I "$deb" md5sums | md5sum --quiet -c -) || fail "md5sums do not match the files"
for page in quillet quillet-cli; do
    gzip -t "$tree/usr/share/man/man1/$page.1.gz" 2>/dev/null || fail "$page.1.gz is not gzip"
done

if [ "$failures" -ne 0 ]; then
    echo "$info"
    exit 1
fi
echo "$info"
echo "The package is as expected: $deb"
