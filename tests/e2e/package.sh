#!/usr/bin/env bash
# Packs the built tree into a Debian package with CPack and inspects it without
# installing it: the control fields (the dependencies computed from the binaries'
# libraries among them), the files it holds and their owner, stripped programs, and
# no lintian error or warning.
set -euo pipefail
source "$(dirname "$0")/common.bash" "$@"
e2e_output package

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || fail "cpack: $(cat "$out/cpack.log")"
cache_value() { sed -nE "s/^$1:[A-Z]+=(.*)\$/\1/p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
bindir=$(cache_value CMAKE_INSTALL_BINDIR)
deb="$out/vexo_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$out")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = vexo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ "$(dpkg-deb --field "$deb" Description | wc -l)" -ge 3 ] || fail "Description: $(field Description)"
depends=$(field Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0 libgtk-3-0 libcairo2 libopenmpt0 libmpg123-0 \
    libjpeg62-turbo libpng16-16 libminizip1 libglu1-mesa; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends lacks $library: $depends"
done

dpkg-deb --contents "$deb" >"$out/contents"
app_id=$(sed -nE 's|.* \./usr/share/applications/(.*)\.desktop$|\1|p' "$out/contents")
[ -n "$app_id" ] || fail "no desktop entry: $(cat "$out/contents")"
for file in "usr/$bindir/vexo" "usr/$bindir/vexo-3dsinfo" usr/share/vexo/DATA/demo.script \
    usr/share/vexo/DATA/tex.zip usr/share/vexo/DATA/vexo.xm "usr/share/metainfo/$app_id.metainfo.xml" \
    "usr/share/icons/hicolor/48x48/apps/$app_id.png" "usr/share/icons/hicolor/128x128/apps/$app_id.png" \
    "usr/share/icons/hicolor/256x256/apps/$app_id.png" "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    usr/share/man/man6/vexo.6.gz usr/share/man/man1/vexo-3dsinfo.1.gz \
    usr/share/doc/vexo/copyright usr/share/doc/vexo/changelog.gz usr/share/doc/vexo/README.md; do
    grep -qE " \./$file\$" "$out/contents" || fail "the package lacks /$file"
done
if awk '{print $2}' "$out/contents" | grep -qv '^root/root$'; then
    fail "files not owned by root: $(grep -v ' root/root ' "$out/contents")"
fi

dpkg-deb -x "$deb" "$out/root"
for program in vexo vexo-3dsinfo; do
    file "$out/root/usr/$bindir/$program" | grep -q ', stripped' ||
        fail "/usr/$bindir/$program is not stripped"
done

# scripts/package puts the programs in /usr/games, as Debian's games section asks;
# a tree configured with another folder for them is held to everything else.
suppress=()
[ "$bindir" = games ] || suppress=(--suppress-tags package-section-games-but-contains-no-game)
lintian --fail-on error,warning "${suppress[@]}" "$deb" >"$out/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$out/lintian.log")"

echo "package checks passed"
