#!/usr/bin/env bash
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD=$1
SOURCE=$2
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT

fail() {
    echo "install test: $*" >&2
    exit 1
}

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

for file in bin/quorvane bin/quorvane-cli lib/quorvane/quorvane-tools.so share/quorvane/readme.htm \
    lib/quorvane/quorvane-cli-plot.so lib/quorvane/quorvane-cli-paint.so \
    share/applications/org.quorvane.Quorvane.desktop \
    share/metainfo/org.quorvane.Quorvane.metainfo.xml \
    share/icons/hicolor/scalable/apps/quorvane.svg \
    share/icons/hicolor/16x16/apps/quorvane.png share/icons/hicolor/48x48/apps/quorvane.png \
    share/icons/hicolor/256x256/apps/quorvane.png share/man/man1/quorvane.1 \
    share/man/man1/quorvane-cli.1; do
    [ -e "$PREFIX/$file" ] || fail "$file is not installed"
done
# Every shipped file of the source tree lands beside readme.htm, the desktop's own files elsewhere.
for file in "$SOURCE"/resources/*; do
    name=$(basename "$file")
    case "$name" in icons | *.desktop | *.metainfo.xml) continue ;; esac
    [ -e "$PREFIX/share/quorvane/$name" ] || fail "resources/$name is not installed"
done
# The help is made from every manual, and the pictures it shows are installed beside it.
for manual in "$SOURCE"/docs/user/*.md; do
    title=$(sed -n '1s/^# //p' "$manual")
    grep -qF "<h2>$title</h2>" "$PREFIX/share/quorvane/readme.htm" ||
        fail "the help lacks the manual $(basename "$manual")"
    name=$(basename "$manual" .md)
    grep -qF "<a href=\"#$name\">$title</a>" "$PREFIX/share/quorvane/readme.htm" &&
        grep -qF "<a id=\"$name\"></a>" "$PREFIX/share/quorvane/readme.htm" ||
        fail "the help's list of manuals does not lead to $(basename "$manual")"
done
for target in $(grep -o 'href="#[^"]*"' "$PREFIX/share/quorvane/readme.htm" | cut -d'#' -f2 | tr -d '"'); do
    grep -qF "id=\"$target\"" "$PREFIX/share/quorvane/readme.htm" ||
        fail "readme.htm links to #$target, which is on no section"
done
for image in $(grep -o 'src="images/[^"]*"' "$PREFIX/share/quorvane/readme.htm" | cut -d'"' -f2); do
    [ -e "$PREFIX/share/quorvane/$image" ] || fail "readme.htm shows $image, which is not installed"
done
[ -z "$(ls "$PREFIX/share/quorvane" | grep -E '\.(desktop|metainfo\.xml)$' || true)" ] ||
    fail "menu entry or metainfo inside share/quorvane"

# The installed programs run from the prefix, not from the build tree.
out=$(cd / && "$PREFIX/bin/quorvane-cli" eval "1+2*3")
[ "$out" = "7" ] || fail "quorvane-cli eval printed '$out'"
"$PREFIX/bin/quorvane-cli" --version | grep -q '^quorvane-cli [0-9]' || fail "no --version"
out=$(cd / && HOME=$PREFIX XDG_DATA_HOME=$PREFIX/data "$PREFIX/bin/quorvane-cli" convert 长度 英寸 厘米 1) ||
    fail "the installed quorvane-cli convert did not find its table"
[ "$out" = "2.54" ] || fail "quorvane-cli convert printed '$out'"
out=$(cd / && "$PREFIX/bin/quorvane-cli" plot -o "$PREFIX/sine.png" 'sin(A)' | head -1) ||
    fail "the installed quorvane-cli plot did not find its module"
[ "$out" = "Y= sin(A)" ] && [ -s "$PREFIX/sine.png" ] || fail "quorvane-cli plot printed '$out'"
out=$(cd / && "$PREFIX/bin/quorvane-cli" algebra expand "(x+1)^2") ||
    fail "the installed quorvane-cli algebra did not find its module"
[ "$out" = "x^2+2x+1" ] || fail "quorvane-cli algebra expand printed '$out'"
found=$(cd / && "$PREFIX/bin/quorvane" --check) || fail "the installed app did not start"
[ "$found" = "$(cd "$PREFIX/share/quorvane" && pwd -P)" ] ||
    fail "the installed app looked for its files in '$found'"

if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$PREFIX/share/metainfo/org.quorvane.Quorvane.metainfo.xml" \
        >/dev/null || fail "appstreamcli refuses the metainfo"
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$PREFIX/share/applications/org.quorvane.Quorvane.desktop" ||
        fail "desktop-file-validate refuses the menu entry"
fi
echo "installed and ran from $PREFIX"
