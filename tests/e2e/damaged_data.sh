#!/usr/bin/env bash
# Plays damaged copies of the generated show and checks how each ends: a start-up
# failure ends with its message on stderr and exit code 255; anything the show can do
# without (a scene, the music, the sound device, undecodable picture data) leaves it
# running silently. Nothing may crash or hang: every run is bounded by `timeout`.
set -euo pipefail
build=$1
source_dir=$2
vexo="$build/vexo"
show="$build/show"
out="$build/e2e_damaged_data"
rm -rf "$out"
mkdir -p "$out"

source "$source_dir/scripts/xvfb-env"
vexo_start_xvfb

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

script_error=$'Oh my god!:  Error parsing script ! \n Demo is terminated.'
texture_error="wot da hell ?: error loading textures !"

# copy NAME: a fresh copy of the show in $out/NAME; prints its folder.
copy() {
    cp -r "$show" "$out/$1"
    echo "$out/$1"
}

# capture NAME: plays the copy $out/NAME (batch, 160x120, two frames); sets rc.
capture() {
    rc=0
    timeout -k 5 120 "$vexo" --batch --data "$out/$1" --capture "$out/$1/frames" --at 0,1000 \
        --mode 160x120 >"$out/$1.out" 2>"$out/$1.err" || rc=$?
}

# listen NAME [ENV...]: plays the copy with sound for a few seconds, then asks the
# window to close (SIGTERM arrives as a quit request); sets rc.
listen() {
    local name=$1
    shift
    rc=0
    env "$@" timeout -k 5 --preserve-status -s TERM 4 "$vexo" --batch --no-dialog \
        --data "$out/$name" --mode 160x120 >"$out/$name.out" 2>"$out/$name.err" || rc=$?
}

expect_failure() {
    local name=$1 message=$2
    [ "$rc" -eq 255 ] || fail "$name: exit code $rc, expected 255"
    [ "$(cat "$out/$name.err")" = "$message" ] ||
        fail "$name: stderr is '$(cat "$out/$name.err")', expected '$message'"
}

expect_silent_show() {
    local name=$1
    [ "$rc" -eq 0 ] || fail "$name: exit code $rc, expected 0: $(cat "$out/$name.err")"
    [ ! -s "$out/$name.err" ] || fail "$name: stderr is not empty: $(cat "$out/$name.err")"
}

expect_frames() {
    expect_silent_show "$1"
    [ -s "$out/$1/frames/frame_1000.png" ] || fail "$1: the frame at 1000 ms was not saved"
}

# edit_script NAME PYTHON: rewrites DATA/demo.script of the copy; `text` holds it.
edit_script() {
    python3 - "$out/$1/DATA/demo.script" "$2" <<'PY'
import sys
path, code = sys.argv[1], sys.argv[2]
text = open(path, encoding="latin-1").read()
exec(code)
open(path, "w", encoding="latin-1").write(text)
PY
}

# damage_entry NAME ENTRY OFFSET|truncate BYTES: rewrites one entry of DATA/tex.zip with
# the byte at OFFSET replaced (or the entry cut to its first BYTES), keeping the archive
# itself sound, so only the picture data is damaged.
damage_entry() {
    python3 - "$out/$1/DATA/tex.zip" "$2" "$3" "${4:-}" <<'PY'
import sys, zipfile
path, entry, where, value = sys.argv[1:5]
with zipfile.ZipFile(path) as archive:
    items = [(info, archive.read(info)) for info in archive.infolist()]
with zipfile.ZipFile(path, "w") as archive:
    for info, data in items:
        if info.filename == entry:
            data = bytearray(data)
            if where == "truncate":
                data = data[: int(value)]
            else:
                data[int(where)] = int(value, 0)
            data = bytes(data)
        archive.writestr(info, data, compress_type=info.compress_type)
PY
}

# --- Missing show and damaged script ----------------------------------------
mkdir -p "$out/no_data"
capture no_data
expect_failure no_data "vexo: No show found: none of these folders holds DATA/demo.script:
  $out/no_data
Name the folder that holds the show with --data DIR."

copy no_setup_start >/dev/null
edit_script no_setup_start 'text = text.replace("SETUP START", "SETUP")'
capture no_setup_start
expect_failure no_setup_start "$script_error"

copy no_setup_end >/dev/null
edit_script no_setup_end 'text = text.replace("SETUP END", "")'
capture no_setup_end
expect_failure no_setup_end "$script_error"

# Without the LOAD line that closes the scene section, it reads to the end of the
# file and "SETUP END" is never found.
copy scenes_to_end >/dev/null
edit_script scenes_to_end 'i = text.rindex("LOAD END"); text = text[:i] + text[i + len("LOAD END"):]'
capture scenes_to_end
expect_failure scenes_to_end "$script_error"

# An over-long comment is read in 159-character pieces, each a comment of its own.
copy long_line >/dev/null
edit_script long_line 'text = text.replace("SETUP START\n", "SETUP START\n; " + "x" * 5000 + "\n")'
capture long_line
expect_frames long_line

# An over-long texture line: its second piece holds the quotes and the keywords, the
# first is a comment, so the texture still loads.
copy long_texture_line >/dev/null
edit_script long_texture_line 'text = text.replace("LOAD \x27schaf.jpg", " " * 200 + "LOAD \x27schaf.jpg")'
capture long_texture_line
expect_frames long_texture_line

# --- Texture archive ---------------------------------------------------------
copy no_archive >/dev/null
rm "$out/no_archive/DATA/tex.zip"
capture no_archive
expect_failure no_archive "$texture_error"$'\n'"$script_error"

copy truncated_archive >/dev/null
truncate -s 100000 "$out/truncated_archive/DATA/tex.zip"
capture truncated_archive
expect_failure truncated_archive "$texture_error"$'\n'"$script_error"

# schaf.jpg: start-of-image marker at 0, frame header at 158 (height at 163, width at
# 165), Huffman tables from 177, scan data from 404 to the end-of-image marker at 11869.
# A marker byte planted in the scan data (600) starts a segment libjpeg refuses.
for damage in "0 0x00" "163 0x00" "165 0x00" "181 0xff" "600 0xff"; do
    read -r offset value <<<"$damage"
    name="jpeg_header_$offset"
    copy "$name" >/dev/null
    damage_entry "$name" schaf.jpg "$offset" "$value"
    capture "$name"
    expect_failure "$name" "$texture_error"$'\n'"$script_error"
done
# Damaged or missing scan data decodes as far as it goes; the picture is wrong, the
# show goes on.
for damage in "600 0x00" "5000 0x00" "11000 0xd9" "truncate 6000" "truncate 420"; do
    read -r offset value <<<"$damage"
    name="jpeg_data_${offset}_$value"
    copy "$name" >/dev/null
    damage_entry "$name" schaf.jpg "$offset" "$value"
    capture "$name"
    expect_frames "$name"
done

# --- PCX pictures ------------------------------------------------------------
copy no_pcx >/dev/null
rm "$out/no_pcx/DATA/spray.pcx"
capture no_pcx
expect_failure no_pcx "$script_error"

copy pcx_header >/dev/null
printf '\x01' | dd of="$out/pcx_header/DATA/noise.pcx" bs=1 seek=64 conv=notrunc status=none
capture pcx_header
expect_failure pcx_header "$script_error"

# Shorter than a header and a palette: there is no picture to read.
copy pcx_truncated >/dev/null
truncate -s 600 "$out/pcx_truncated/DATA/noise.pcx"
capture pcx_truncated
expect_failure pcx_truncated "$script_error"

# Run-length data cut short: the rest of the picture stays black.
copy pcx_short_data >/dev/null
python3 - "$out/pcx_short_data/DATA/noise.pcx" <<'PY'
import sys
path = sys.argv[1]
data = open(path, "rb").read()
open(path, "wb").write(data[:1000] + data[-768:])
PY
capture pcx_short_data
expect_frames pcx_short_data

# --- Scenes ------------------------------------------------------------------
copy no_scene >/dev/null
rm "$out/no_scene/DATA/scene0.3ds"
capture no_scene
expect_frames no_scene

copy empty_scene >/dev/null
: >"$out/empty_scene/DATA/scene0.3ds"
capture empty_scene
expect_frames empty_scene

for scene in 0 3; do
    for size in 7 100 5000; do
        name="truncated_scene${scene}_$size"
        copy "$name" >/dev/null
        truncate -s "$size" "$out/$name/DATA/scene$scene.3ds"
        capture "$name"
        expect_frames "$name"
    done
done

# --- Music and sound ---------------------------------------------------------
# Captures play without sound, so these runs play with it and are closed after a
# few seconds. The dummy driver stands in for a sound card.
copy music >/dev/null
listen music SDL_AUDIODRIVER=dummy
expect_silent_show music

copy no_music >/dev/null
rm "$out/no_music/DATA/vexo.xm"
listen no_music SDL_AUDIODRIVER=dummy
expect_silent_show no_music

copy damaged_music >/dev/null
python3 - "$out/damaged_music/DATA/vexo.xm" <<'PY'
import random, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
noise = random.Random(9)
for offset in range(60, len(data), 97):
    data[offset] = noise.randrange(256)
open(path, "wb").write(data)
PY
listen damaged_music SDL_AUDIODRIVER=dummy
expect_silent_show damaged_music

copy truncated_music >/dev/null
truncate -s 2000 "$out/truncated_music/DATA/vexo.xm"
listen truncated_music SDL_AUDIODRIVER=dummy
expect_silent_show truncated_music

copy no_audio_device >/dev/null
listen no_audio_device SDL_AUDIODRIVER=no-such-device
expect_silent_show no_audio_device

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo "all damaged-data cases ended as expected"
