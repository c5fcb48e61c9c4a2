#!/usr/bin/env bash
# The photo-plane, beat-pulsed and greetings sections through the player: the
# captions flash on their beats, every capture shows a picture between black
# letterbox bars, the hearts' frame is the same with the same seed, and a show
# missing both sections' scenes still plays through them.
set -euo pipefail
source "$(dirname "$0")/common.bash" "$@"
e2e_output middle_parts
cd "$show"
e2e_own_display

capture() {
    local dir=$1 data=$2 at=$3 step=$4
    mkdir -p "$dir"
    timeout 800 "$vexo" --data "$data" --capture "$dir" --at "$at" --mode 320x240 --seed 1 \
        --step "$step" >"$dir.out" 2>"$dir.err" || fail "capture into $dir: $(cat "$dir.err")"
}

# 76500/76600: before and after the first caption beat (76540); 92500: the strip
# and the hearts; 97800/97900: before and after the first pulse (97840); 118000
# and 125200: the first and the third greeting.
times=76500,76600,92500,97800,97900,118000,125200
capture "$out/a" "$build/show" "$times" 50
capture "$out/b" "$build/show" 92500 50
cmp -s "$out/a/frame_92500.png" "$out/b/frame_92500.png" || fail "frame 92500 differs between runs"

/usr/bin/python3 - "$out/a" ${times//,/ } <<'PY' || fail "frame contents"
import sys
from PIL import Image, ImageStat
folder = sys.argv[1]
frames = {int(t): Image.open(f"{folder}/frame_{t}.png").convert("RGB") for t in sys.argv[2:]}
for t, image in frames.items():
    w, h = image.size
    for band in ((0, 0, w, h // 10), (0, h - h // 10, w, h)):
        if max(ImageStat.Stat(image.crop(band)).extrema[c][1] for c in range(3)) != 0:
            sys.exit(f"{t}: letterbox not black")
    middle = ImageStat.Stat(image.crop((0, h // 6, w, h - h // 6)))
    if max(middle.stddev) < 10 or max(middle.mean) < 20:
        sys.exit(f"{t}: the picture is flat or black")

def brightness(t, box):
    return sum(ImageStat.Stat(frames[t].crop(box)).mean) / 3

# Caption boxes in the 320 x 240 frame (top-left origin), from where the parts
# place them through the mirrored perspective.
for before, after, box, name in ((76500, 76600, (130, 75, 220, 95), "POWEROMI_TEXT"),
                                 (97800, 97900, (110, 86, 210, 98), "PULLOVERSCHWEIN")):
    gain = brightness(after, box) - brightness(before, box)
    if gain < 15:
        sys.exit(f"{name} does not flash: {before} -> {after} gains {gain:.1f}")
PY

# Without scene 1 and scene 5 the sections draw the rest and the show goes on.
mkdir -p "$out/sparse"
cp -r "$build/show/DATA" "$out/sparse/DATA"
rm "$out/sparse/DATA/scene1.3ds" "$out/sparse/DATA/scene5.3ds"
capture "$out/sparse_frames" "$out/sparse" 70000,92500,98000,151500 100
[ -s "$out/sparse_frames/frame_151500.png" ] || fail "sparse show did not play past the greetings"
echo "middle parts: all checks passed"
