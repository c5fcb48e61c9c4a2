#!/usr/bin/env bash
# Plays damaged copies of the generated show and checks how each ends: a start-up
# failure ends with its message on stderr and exit code 255; anything the show can do
# without (a scene, the music, the sound device, undecodable picture data) leaves it
# running silently. Hostile files (pipes, devices, folders, huge sparse files) count as
# files that cannot be read, and SIGINT or SIGTERM end the player at any stage with
# 130 or 143. Nothing may crash or hang: every run is bounded by `timeout`.
set -euo pipefail
source "$(dirname "$0")/common.bash" "$@"
e2e_output damaged_data
vexo_start_xvfb

# Every case is checked, and the failures are counted rather than ending the run.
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

# capture NAME [SECONDS]: plays the copy $out/NAME (batch, 160x120, two frames), for
# at most SECONDS (120 by default); sets rc.
capture() {
    rc=0
    timeout -k 5 "${2:-120}" "$vexo" --batch --data "$out/$1" --capture "$out/$1/frames" \
        --at 0,1000 --mode 160x120 >"$out/$1.out" 2>"$out/$1.err" || rc=$?
}

# listen NAME [ENV...]: plays the copy with sound for a few seconds, then stops it
# with SIGTERM; sets rc.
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

# expect_silent_show NAME [CODE]: the show ended with CODE (0 by default, 143 for a
# run that `listen` stopped) and said nothing.
expect_silent_show() {
    local name=$1 code=${2:-0}
    [ "$rc" -eq "$code" ] || fail "$name: exit code $rc, expected $code: $(cat "$out/$name.err")"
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
expect_silent_show music 143

copy no_music >/dev/null
rm "$out/no_music/DATA/vexo.xm"
listen no_music SDL_AUDIODRIVER=dummy
expect_silent_show no_music 143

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
expect_silent_show damaged_music 143

copy truncated_music >/dev/null
truncate -s 2000 "$out/truncated_music/DATA/vexo.xm"
listen truncated_music SDL_AUDIODRIVER=dummy
expect_silent_show truncated_music 143

copy no_audio_device >/dev/null
listen no_audio_device SDL_AUDIODRIVER=no-such-device
expect_silent_show no_audio_device 143

# --- Hostile files -----------------------------------------------------------
# In place of each file the show names: a named pipe nobody writes, a link to a device
# that never ends, a folder, and a sparse file one byte over the bound for its kind.
# Each is a file that cannot be read, and none may hold start-up: a run is given 30 s,
# which only a hang needs.

# replace_file NAME FILE WHAT: puts WHAT (fifo, zero, folder or a size in bytes for a
# sparse file) in place of DATA/FILE of a fresh copy named NAME.
replace_file() {
    local file
    file="$(copy "$1")/DATA/$2"
    rm -f "$file"
    case $3 in
        fifo) mkfifo "$file" ;;
        zero) ln -s /dev/zero "$file" ;;
        folder) mkdir "$file" ;;
        *) truncate -s "$3" "$file" ;;
    esac
}

while read -r kind file bound <&3; do
    for what in fifo zero folder over_bound; do
        name="hostile_${kind}_$what"
        replacement=$what
        [ "$what" != over_bound ] || replacement=$((bound + 1))
        replace_file "$name" "$file" "$replacement"
        case $kind in
            script)
                capture "$name" 30
                expect_failure "$name" "$script_error"
                ;;
            archive)
                capture "$name" 30
                expect_failure "$name" "$texture_error"$'\n'"$script_error"
                ;;
            pcx)
                capture "$name" 30
                expect_failure "$name" "$script_error"
                ;;
            scene)
                capture "$name" 30
                expect_frames "$name"
                ;;
            music)
                listen "$name" SDL_AUDIODRIVER=dummy
                expect_silent_show "$name" 143
                ;;
        esac
    done
done 3<<'TABLE'
script demo.script 1048576
archive tex.zip 4294967296
pcx noise.pcx 268435456
scene scene0.3ds 268435456
music vexo.xm 268435456
TABLE

# Under an address-space limit far below their size, a 6 GiB scene and 6 GiB of music
# are refused before anything is read, rather than ending the program.
limit_kib=$((3 << 20))
copy huge_files >/dev/null
truncate -s 6G "$out/huge_files/DATA/scene0.3ds" "$out/huge_files/DATA/vexo.xm"
rc=0
(ulimit -v "$limit_kib" && timeout -k 5 30 "$build/3dsinfo" "$out/huge_files/DATA/scene0.3ds") \
    >"$out/huge_scene_info.out" 2>"$out/huge_scene_info.err" || rc=$?
[ "$rc" -eq 1 ] || fail "huge_scene_info: exit code $rc, expected 1: $(cat "$out/huge_scene_info.err")"
grep -qx 'result 3 corrupted file' "$out/huge_scene_info.out" ||
    fail "huge_scene_info: $(head -1 "$out/huge_scene_info.out")"
rc=0
(ulimit -v "$limit_kib" && listen huge_files SDL_AUDIODRIVER=dummy && exit "$rc") || rc=$?
expect_silent_show huge_files 143

# --- Stop signals during loading ----------------------------------------------
# Thousands of alpha-map lines hold the loading up for far longer than the test waits;
# SIGTERM or SIGINT must still end the player within a second, with its status.
copy slow_load >/dev/null
edit_script slow_load '
line = "LOAD \x27schaf.jpg\x27 \x27SCHAF.JPG\x27 AS ALPHAMAP\n"
at = text.index("\n", text.index("AS TEXTURE")) + 1
text = text[:at] + line * (((1 << 20) - len(text)) // len(line)) + text[at:]'
# stop_in_time NAME SIGNAL WINDOW ARG...: starts vexo with ARG..., waits for the window
# titled WINDOW and a second more, sends SIG<SIGNAL> and checks that the player ended
# soon with the signal's status, saying nothing. The player acts on the signal within
# milliseconds; closing the window system down takes most of the rest, and on a busy
# machine it can take near a second by itself, so the check allows two. A player that
# did not act on the signal would run through the whole load, a minute or more.
stop_in_time() {
    local name=$1 signal=$2 window=$3
    shift 3
    "$vexo" "$@" >"$out/$name.out" 2>"$out/$name.err" &
    pid=$!
    timeout 60 xdotool search --sync --onlyvisible --name "$window" >/dev/null ||
        fail "$name: the window did not appear"
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "$name: the player ended before the signal"
    sent=$(date +%s%N)
    kill -"$signal" "$pid" 2>/dev/null || true
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.02
    done
    ended=$(date +%s%N)
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        fail "$name: still running 4 s after SIG$signal"
    fi
    rc=0
    wait "$pid" || rc=$?
    expected=$([ "$signal" = TERM ] && echo 143 || echo 130)
    [ "$rc" -eq "$expected" ] || fail "$name: exit code $rc, expected $expected"
    elapsed_ms=$(((ended - sent) / 1000000))
    [ "$elapsed_ms" -le 2000 ] || fail "$name: ended $elapsed_ms ms after SIG$signal"
    [ ! -s "$out/$name.err" ] || fail "$name: stderr is not empty: $(cat "$out/$name.err")"
    echo "$name: ended $elapsed_ms ms after SIG$signal"
}

for signal in TERM INT; do
    stop_in_time "slow_load_$signal" "$signal" '^VEXO\*2007$' --batch --no-dialog --no-sound \
        --data "$out/slow_load" --mode 160x120
done
# The setup dialog waits for the user, and a signal must end that wait as well.
stop_in_time setup_dialog_TERM TERM '^VEXO_sys$' --data "$out/slow_load"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo "all damaged-data cases ended as expected"
