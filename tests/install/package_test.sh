#!/usr/bin/env bash
# Usage: package_test.sh BUILD_DIR
# Makes the Debian package and checks what apt would install with it.
set -euo pipefail
BUILD=$1
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

fail() {
    echo "package test: $*" >&2
    exit 1
}

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$OUT/stage" \
    -D CPACK_OUTPUT_FILE_PREFIX="$OUT" >/dev/null
deb=$(ls "$OUT"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
# The linked Qt libraries (and GiNaC's, through the algebra module) come from dpkg-shlibdeps; the
# plugins, fonts and translations are named.
for package in libqt6widgets6 libqt6gui6 libqt6core6 libginac11 qt6-qpa-plugins libqt6sql6-sqlite \
    fonts-wqy-microhei qt6-translations-l10n; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/quorvane ./usr/bin/quorvane-cli ./usr/share/quorvane/readme.htm \
    ./usr/share/applications/org.quorvane.Quorvane.desktop \
    ./usr/share/metainfo/org.quorvane.Quorvane.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/quorvane.svg ./usr/share/man/man1/quorvane-cli.1 \
    ./usr/lib/quorvane/quorvane-cli-algebra.so ./usr/lib/quorvane/quorvane-tools.so \
    ./usr/lib/quorvane/quorvane-cli-plot.so ./usr/lib/quorvane/quorvane-cli-paint.so; do
    grep -qF " $file" <<<"$contents" || fail "$file is not in the package"
done
echo "$(basename "$deb"): Depends: $depends"
