#!/bin/sh
# install_test.sh CMAKE BUILD_DIR: installs the build into a scratch prefix, checks that everything a
# player's install needs is there (the game, its content and fonts, the launcher entry, the metainfo,
# the icon in every size), then uninstalls and checks that only what was there before is left. The
# build's own install manifest (a developer's real install) is put back afterwards.
set -u
cmake=$1 build=$2
prefix=$(mktemp -d)
manifest=$build/install_manifest.txt
kept=""
if [ -e "$manifest" ]; then kept=$(mktemp) && cp "$manifest" "$kept"; fi
cleanup() {
    rm -rf "$prefix"
    if [ -n "$kept" ]; then mv "$kept" "$manifest"; else rm -f "$manifest"; fi
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

# Something of another program's in a shared folder, which the uninstall must leave.
mkdir -p "$prefix/share/icons/hicolor/48x48/apps"
: >"$prefix/share/icons/hicolor/48x48/apps/other.png"

"$cmake" --install "$build" --prefix "$prefix" >/dev/null || fail "the install"
share=$prefix/share
for file in bin/coralwick share/applications/com.coralwick.Coralwick.desktop \
    share/metainfo/com.coralwick.Coralwick.metainfo.xml share/coralwick/content/app_icon.json \
    share/coralwick/content/fonts/DejaVuSans.ttf share/coralwick/content/fonts/DejaVuSans-Bold.ttf; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 32 48 64 128 256 512; do
    [ -s "$share/icons/hicolor/${size}x$size/apps/com.coralwick.Coralwick.png" ] || fail "no $size px icon"
done

"$cmake" -P "$build/uninstall.cmake" >/dev/null || fail "the uninstall"
left=$(cd "$prefix" && find . -type f | sort)
[ "$left" = "./share/icons/hicolor/48x48/apps/other.png" ] || fail "left after the uninstall: $left"
[ ! -e "$share/coralwick" ] || fail "share/coralwick is left"
echo "installed and uninstalled"
