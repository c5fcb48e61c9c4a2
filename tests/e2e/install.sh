#!/usr/bin/env bash
# Installs into a temporary prefix and uses the installed tree as a user would: the
# installed show plays from any folder with a clean environment, the show is looked
# for in its places in order, the desktop entry and AppStream metadata validate, and
# the manual page renders and lists exactly the options --help lists.
set -euo pipefail
source "$(dirname "$0")/common.bash" "$@"
e2e_output install
prefix="$out/prefix"
mkdir -p "$out/elsewhere" "$out/home" "$out/no_shows"
vexo_start_xvfb

cmake --install "$build" --prefix "$prefix" >"$out/install.log"

app_id=$(basename "$(ls "$prefix"/share/applications/*.desktop)" .desktop)
for file in bin/vexo bin/vexo-3dsinfo share/vexo/DATA/demo.script share/vexo/DATA/tex.zip \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    "share/icons/hicolor/48x48/apps/$app_id.png" "share/icons/hicolor/128x128/apps/$app_id.png" \
    "share/icons/hicolor/256x256/apps/$app_id.png" "share/icons/hicolor/scalable/apps/$app_id.svg" \
    share/man/man6/vexo.6.gz share/man/man1/vexo-3dsinfo.1.gz \
    share/doc/vexo/README.md share/doc/vexo/copyright share/doc/vexo/changelog.gz; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
for size in 48 128 256; do
    identify -format '%w %h' "$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png" \
        >"$out/icon_size"
    [ "$(cat "$out/icon_size")" = "$size $size" ] || fail "icon $size is $(cat "$out/icon_size")"
done

# vexo_clean ARGS...: the installed player in a clean environment from an unrelated
# folder. The XDG folders are empty ones, so a show installed elsewhere on the machine
# cannot stand in for the one in the prefix. Sets rc; output in $out/last.{out,err}.
vexo_clean() {
    rc=0
    (cd "$out/elsewhere" && env -i DISPLAY="$DISPLAY" HOME="$out/home" PATH=/usr/bin:/bin \
        XDG_DATA_HOME="$out/no_shows" XDG_DATA_DIRS="$out/no_shows" "$@") \
        >"$out/last.out" 2>"$out/last.err" || rc=$?
}

# --- The installed show plays to its end ------------------------------------
vexo_clean timeout 600 "$prefix/bin/vexo" --batch --timedemo --step 500 --mode 320x240
[ "$rc" -eq 0 ] || fail "installed show: exit code $rc: $(cat "$out/last.err")"
grep -qE '^total frames 420 ' "$out/last.out" || fail "installed show: $(cat "$out/last.out")"

vexo_clean "$prefix/bin/vexo-3dsinfo" "$prefix/share/vexo/DATA/scene0.3ds"
[ "$rc" -eq 0 ] || fail "vexo-3dsinfo: exit code $rc: $(cat "$out/last.err")"

# --- Where the show is found --------------------------------------------------
# A show whose script lacks its start is found, and then fails with the script
# message: that tells which place was taken before the installed one.
script_error=$'Oh my god!:  Error parsing script ! \n Demo is terminated.'
broken_show() {
    mkdir -p "$1/DATA"
    echo "no start here" >"$1/DATA/demo.script"
}
broken_show "$out/elsewhere"
vexo_clean "$prefix/bin/vexo" --batch --timedemo --step 500 --mode 160x120
[ "$rc" -eq 255 ] && [ "$(cat "$out/last.err")" = "$script_error" ] ||
    fail "DATA in the working directory did not win: $rc $(cat "$out/last.err")"
rm -r "$out/elsewhere/DATA"

broken_show "$out/no_shows/vexo"
vexo_clean "$prefix/bin/vexo" --batch --timedemo --step 500 --mode 160x120
[ "$rc" -eq 255 ] && [ "$(cat "$out/last.err")" = "$script_error" ] ||
    fail "the XDG data show did not win: $rc $(cat "$out/last.err")"

vexo_clean "$prefix/bin/vexo" --batch --timedemo --step 500 --mode 160x120 \
    --data "$prefix/share/vexo"
[ "$rc" -eq 0 ] || fail "--data did not win: $rc $(cat "$out/last.err")"
rm -r "$out/no_shows/vexo"

# The build tree's player has no installed show beside it.
vexo_clean "$build/vexo" --batch --no-dialog
expected="vexo: No show found: none of these folders holds DATA/demo.script:
  $out/elsewhere
  $out/no_shows/vexo
  $(realpath -m "$build/../share/vexo")
Name the folder that holds the show with --data DIR."
[ "$rc" -eq 255 ] || fail "no show: exit code $rc"
[ "$(cat "$out/last.err")" = "$expected" ] || fail "no show: message '$(cat "$out/last.err")'"

# --- Desktop entry and metadata -----------------------------------------------
desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate"
grep -qx 'Exec=vexo' "$prefix/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not start vexo with its dialog"
grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" || fail "icon name"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$out/appstream.log" ||
    fail "appstreamcli validate: $(cat "$out/appstream.log")"

# --- Manual pages -------------------------------------------------------------
for page in man6/vexo.6.gz man1/vexo-3dsinfo.1.gz; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/$page" \
        >"$out/$(basename "$page" .gz).txt" 2>"$out/man.err" || fail "man -l $page"
    [ ! -s "$out/man.err" ] || fail "man -l $page warns: $(cat "$out/man.err")"
done

# Options are the words starting with -- at the start of an entry and after its commas:
# in --help an entry starts at column 3, in the rendered page a tag at column 8.
options_of() {
    grep -E "^ {$1}--" | sed -E 's/^ +//; s/  .*//' | grep -oE '(^|, )--[a-z0-9-]+' |
        sed -E 's/^, //' | sort -u
}
"$build/vexo" --help | options_of 2 >"$out/help_options"
col -bx <"$out/vexo.6.txt" | options_of 7 >"$out/man_options"
[ "$(wc -l <"$out/help_options")" -ge 20 ] || fail "--help options: $(cat "$out/help_options")"
diff -u --label --help "$out/help_options" --label "man page" "$out/man_options" >"$out/options.diff" ||
    fail "the manual page and --help list different options: $(cat "$out/options.diff")"

echo "install checks passed"
