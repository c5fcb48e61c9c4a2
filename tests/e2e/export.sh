#!/usr/bin/env bash
# Exports short spans of the show to video files and checks them with ffprobe: one
# video and one audio stream, duration, frame count, frame size, the black opening
# frame and the music in the sound. A missing ffmpeg, a failing ffmpeg and an
# interrupted export end with a message and a non-zero code, and leave nothing under
# the requested name.
set -euo pipefail
source "$(dirname "$0")/common.bash" "$@"
e2e_output export
logs="$out/logs"
videos="$out/videos"
mkdir -p "$logs" "$videos"
# The player reads the show (DATA/...) relative to its working directory.
cd "$show"
vexo_start_xvfb

# run NAME ARGS...: runs the command to the end; sets rc, output in $logs/NAME.{out,err}.
run() {
    local name=$1
    shift
    rc=0
    timeout 600 "$@" >"$logs/$name.out" 2>"$logs/$name.err" || rc=$?
}

expect_rc() {
    [ "$rc" -eq "$2" ] || fail "$1: exit code $rc, expected $2: $(cat "$logs/$1.err")"
}

# Only finished files may be in the videos folder: no partial or sound scratch files.
expect_videos() {
    local listed
    listed=$(cd "$videos" && ls -A | paste -sd ' ')
    [ "$listed" = "$*" ] || fail "videos folder holds '$listed', expected '$*'"
}

# check_video FILE FPS SECONDS WIDTH HEIGHT VIDEO_CODEC AUDIO_CODEC
check_video() {
    ffprobe -v error -count_frames -show_entries \
        stream=codec_type,codec_name,width,height,nb_read_frames,duration:format=duration \
        -of json "$1" >"$logs/probe.json" || fail "ffprobe cannot read $1"
    /usr/bin/python3 - "$logs/probe.json" "$@" <<'PY'
import json, sys
probe = json.load(open(sys.argv[1]))
name, fps, seconds, width, height, vcodec, acodec = sys.argv[2:]
fps, seconds, width, height = int(fps), float(seconds), int(width), int(height)
def fail(text):
    sys.exit(f"FAIL: {name}: {text}: {probe}")
streams = probe["streams"]
kinds = sorted(s["codec_type"] for s in streams)
if kinds != ["audio", "video"]:
    fail(f"streams {kinds}")
video = next(s for s in streams if s["codec_type"] == "video")
audio = next(s for s in streams if s["codec_type"] == "audio")
if video["codec_name"] != vcodec or audio["codec_name"] != acodec:
    fail(f"codecs {video['codec_name']}/{audio['codec_name']}")
if (video["width"], video["height"]) != (width, height):
    fail("frame size")
frames = round(seconds * fps)
if int(video["nb_read_frames"]) != frames:
    fail(f"{video['nb_read_frames']} frames, expected {frames}")
# The whole file lasts the span within one frame (plus the audio codec's last block).
duration = float(probe["format"]["duration"])
if abs(duration - seconds) > 1.0 / fps + 0.03:
    fail(f"lasts {duration} s, expected {seconds}")
if "duration" in audio and abs(float(audio["duration"]) - seconds) > 1.0 / fps + 0.03:
    fail(f"sound lasts {audio['duration']} s")
PY
}

# Largest channel value of the first frame, decoded to RGB.
first_frame_peak() {
    ffmpeg -v error -i "$1" -frames:v 1 -f rawvideo -pix_fmt rgb24 - |
        /usr/bin/python3 -c 'import sys; print(max(sys.stdin.buffer.read()))'
}

# Loudest sample of the sound in dB.
max_volume() {
    ffmpeg -v info -nostats -i "$1" -map 0:a -af volumedetect -f null - 2>&1 |
        sed -n 's/.*max_volume: \(.*\) dB/\1/p'
}

# --- Two seconds of the opening, MP4 ---------------------------------------------
run mp4 "$vexo" --export "$videos/two.mp4" --mode 160x120 --fps 25 --from 0 --to 2000 --seed 1
expect_rc mp4 0
expect_videos two.mp4
check_video "$videos/two.mp4" 25 2 160 120 h264 aac
peak=$(first_frame_peak "$videos/two.mp4")
[ "$peak" -le 8 ] || fail "the first frame is not black: peak $peak"
volume=$(max_volume "$videos/two.mp4")
/usr/bin/python3 -c "import sys; sys.exit(0 if float('$volume') > -40 else 1)" ||
    fail "the sound is silent: max volume $volume dB"
grep -q '50/50 frames' "$logs/mp4.err" || fail "no progress line: $(cat "$logs/mp4.err")"

# --- A later second, WebM: ffmpeg's codecs for that container ----------------------
run webm "$vexo" --export "$videos/later.webm" --mode 96x64 --fps 20 --from 1000 --to 2000
expect_rc webm 0
expect_videos later.webm two.mp4
check_video "$videos/later.webm" 20 1 96 64 vp9 opus

# --- The same picture as a capture at that time, top row first -------------------
# At 50 fps the frames fall on the 20 ms steps of the capture clock, lead-in included,
# so both play the same frames; only the encoding differs.
run capture "$vexo" --capture "$out/capture" --at 30000 --step 20 --mode 160x120 --seed 3
expect_rc capture 0
run mkv "$vexo" --export "$videos/later.mkv" --mode 160x120 --fps 50 --from 30000 --to 30100 --seed 3
expect_rc mkv 0
check_video "$videos/later.mkv" 50 0.1 160 120 h264 aac
ffmpeg -v error -i "$videos/later.mkv" -frames:v 1 "$out/first.png"
/usr/bin/python3 - "$out/first.png" "$out/capture/frame_30000.png" <<'PY' || fail "the first exported frame differs from the capture"
import sys
from PIL import Image, ImageChops, ImageOps, ImageStat
exported, captured = (Image.open(p).convert("RGB") for p in sys.argv[1:])
def difference(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3
same = difference(exported, captured)
flipped = difference(exported, ImageOps.flip(captured))
print(f"mean difference {same:.2f}, upside down {flipped:.2f}")
sys.exit(0 if same < 6 and flipped > 2 * same else 1)
PY
rm "$videos/later.mkv"

# --- A show without its music: the same two streams, the sound silent --------------
mkdir -p "$out/mute/DATA"
for file in "$build/show/DATA/"*; do
    case "$(basename "$file")" in
        vexo.xm) ;;
        *) ln -s "$file" "$out/mute/DATA/" ;;
    esac
done
run mute "$vexo" --data "$out/mute" --export "$videos/mute.mp4" --mode 160x120 --fps 25 --to 1000
expect_rc mute 0
grep -q 'soundtrack is silent' "$logs/mute.err" || fail "no note about the silent soundtrack"
check_video "$videos/mute.mp4" 25 1 160 120 h264 aac
[ "$(max_volume "$videos/mute.mp4")" = "-91.0" ] || fail "the sound of a show without music is not silent"
rm "$videos/mute.mp4"

# --- No ffmpeg on the PATH ------------------------------------------------------
run no_ffmpeg env PATH= "$vexo" --export "$videos/none.mp4" --mode 160x120 --to 1000
expect_rc no_ffmpeg 255
grep -q 'needs ffmpeg' "$logs/no_ffmpeg.err" || fail "no ffmpeg message: $(cat "$logs/no_ffmpeg.err")"
expect_videos later.webm two.mp4

# --- ffmpeg fails: an extension no container has; an older file there stays --------
echo "older file" >"$videos/kept.xyz"
run ffmpeg_fails "$vexo" --export "$videos/kept.xyz" --mode 160x120 --fps 25 --to 1000
expect_rc ffmpeg_fails 255
grep -q 'ffmpeg failed' "$logs/ffmpeg_fails.err" ||
    fail "no ffmpeg failure message: $(cat "$logs/ffmpeg_fails.err")"
[ "$(cat "$videos/kept.xyz")" = "older file" ] || fail "the older file was changed"
expect_videos kept.xyz later.webm two.mp4
rm "$videos/kept.xyz"

# --- A full disk: a small tmpfs that holds the soundtrack scratch file and little more --
small="$out/small"
mkdir -p "$small"
if mount -t tmpfs -o size=184k tmpfs "$small" 2>/dev/null; then
    echo "older file" >"$small/full.mp4"
    run disk_full "$vexo" --export "$small/full.mp4" --mode 160x120 --fps 25 --to 1000
    left=$(ls -A "$small" | paste -sd ' ')
    kept=$(cat "$small/full.mp4")
    umount "$small"
    expect_rc disk_full 255
    grep -q 'ffmpeg failed' "$logs/disk_full.err" || fail "no message for a full disk"
    [ "$left" = "full.mp4" ] || fail "a full disk left '$left'"
    [ "$kept" = "older file" ] || fail "a full disk changed the older file"
else
    echo "export: the full-disk check needs to mount a tmpfs; not checked here"
fi

# --- Interrupted ------------------------------------------------------------------
"$vexo" --export "$videos/cut.mp4" --mode 160x120 --fps 25 --to 60000 \
    >"$logs/interrupt.out" 2>"$logs/interrupt.err" &
pid=$!
for _ in $(seq 1 600); do
    grep -q 'exporting' "$logs/interrupt.err" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
grep -q 'exporting' "$logs/interrupt.err" || fail "the export never started: $(cat "$logs/interrupt.err")"
kill -INT "$pid"
rc=0
wait "$pid" || rc=$?
expect_rc interrupt 130
grep -q 'interrupted' "$logs/interrupt.err" || fail "no interruption message"
expect_videos later.webm two.mp4

echo "export: all checks passed"
