#!/usr/bin/env bash
# Installs the build into a scratch root (DESTDIR) and checks that exactly the expected files land
# where the freedesktop and Debian conventions put them, that they agree on the application id,
# and that the desktop entry and the AppStream metainfo pass their validators.
#
# Usage: install_test.sh BUILD_DIR APP_ID
set -euo pipefail

build=$1
id=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillet-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log" ||
    { cat "$scratch/install.log"; echo "FAIL: cmake --install"; exit 1; }

expected="usr/bin/quillet
usr/bin/quillet-cli
usr/share/applications/$id.desktop
usr/share/bash-completion/completions/quillet-cli
$(for size in 16 24 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done)
usr/share/man/man1/quillet-cli.1
usr/share/man/man1/quillet.1
usr/share/metainfo/$id.metainfo.xml"
actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
    fail "the installed files differ from the expected ones (< expected, > installed):"
    diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") || true
fi

for program in quillet quillet-cli; do
    [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
done

# An icon is a PNG of the size its folder names, one for each size the icon is drawn at.
for size in 16 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || continue
    read -r -a header < <(od -An -v -w24 -tu1 -N24 "$icon")
    width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
    height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
    [ "${header[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || fail "$icon is not a PNG"
    [ "$width x $height" = "$size x $size" ] || fail "$icon is $width x $height, not $size x $size"
done

desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
if [ -f "$desktop" ]; then
    # Warnings and hints count as failures too: the validator exits 0 on them.
    if ! output=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$output" ]; then
        fail "desktop-file-validate: ${output:-exit status non-zero}"
    fi
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's Icon is not $id"
    grep -qx "Exec=quillet %f" "$desktop" || fail "the desktop entry does not start 'quillet %f'"
    grep -qx "MimeType=image/png;" "$desktop" || fail "the desktop entry does not offer to open PNG"
    # English for every desktop, Japanese beside it for a Japanese one.
    for key in Name Comment; do
        grep -q "^$key=[A-Za-z]" "$desktop" || fail "the desktop entry has no English $key"
        grep -q "^$key\[ja\]=." "$desktop" || fail "the desktop entry has no $key[ja]"
    done
fi
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
        { cat "$scratch/appstream.log"; fail "appstreamcli validate"; }
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    for element in summary p li caption; do
        grep -q "<$element xml:lang=\"ja\">" "$metainfo" || fail "the metainfo has no Japanese $element"
    done
fi

[ "$failures" -eq 0 ] && echo "The installed tree is as expected."
[ "$failures" -eq 0 ]
