#!/usr/bin/env bash
# The last three sections through the player: captures of the bottle, the sprayed
# title and the sprayed credits show a picture between black letterbox bars, the
# same seed gives the same bytes, and a show missing the bottle's scene and the
# title's scene still plays to its end.
set -euo pipefail
source "$(dirname "$0")/common.bash" "$@"
e2e_output late_parts
cd "$show"
e2e_own_display

times=155000,183500,196000
capture() {
    local dir=$1 data=$2 at=$3
    mkdir -p "$dir"
    timeout 600 "$vexo" --data "$data" --capture "$dir" --at "$at" --mode 320x240 --seed 1 \
        --step 50 >"$dir.out" 2>"$dir.err" || fail "capture into $dir: $(cat "$dir.err")"
}

capture "$out/a" "$build/show" "$times"
capture "$out/b" "$build/show" "$times"
for t in ${times//,/ }; do
    cmp -s "$out/a/frame_$t.png" "$out/b/frame_$t.png" || fail "frame $t differs between runs"
done

# Letterbox rows black; the band between them holds a picture, not a flat colour.
/usr/bin/python3 - "$out/a" ${times//,/ } <<'PY' || fail "frame contents"
import sys
from PIL import Image, ImageStat
folder = sys.argv[1]
for t in sys.argv[2:]:
    image = Image.open(f"{folder}/frame_{t}.png").convert("RGB")
    w, h = image.size
    for band in ((0, 0, w, h // 10), (0, h - h // 10, w, h)):
        if max(ImageStat.Stat(image.crop(band)).extrema[c][1] for c in range(3)) != 0:
            sys.exit(f"{t}: letterbox not black")
    middle = ImageStat.Stat(image.crop((0, h // 6, w, h - h // 6)))
    if max(middle.stddev) < 10 or max(middle.mean) < 20:
        sys.exit(f"{t}: the picture is flat or black")
PY

# A show without the bottle's scene and the title's scene plays to the end.
mkdir -p "$out/sparse"
cp -r "$build/show/DATA" "$out/sparse/DATA"
rm "$out/sparse/DATA/scene6.3ds" "$out/sparse/DATA/scene8.3ds"
mkdir -p "$out/sparse_frames"
timeout 600 "$vexo" --data "$out/sparse" --capture "$out/sparse_frames" \
    --at 156000,182000,209000 --mode 320x240 --seed 1 --step 100 \
    >"$out/sparse.out" 2>"$out/sparse.err" || fail "sparse show: $(cat "$out/sparse.err")"
[ -s "$out/sparse_frames/frame_209000.png" ] || fail "sparse show did not reach its end"
echo "late parts: all checks passed"
