#!/usr/bin/env bash
# The 4:3 picture in outputs of every shape through the player: a 16:9 frame is the
# middle of the 4:3 frame, a wider one has black at the sides, 4:3 frames match those
# drawn straight into the window (the way without framebuffer objects, as before),
# a half render scale stays close to the full one, captures keep the window hidden,
# and a resized or desktop-sized full-screen window gets the picture refitted.
set -euo pipefail
source "$(dirname "$0")/common.bash" "$@"
e2e_output screen_shapes
cd "$show"
e2e_own_display

# One frame per section, among them the times whose 16:9 frames used to show a band
# of the clear colour at the side.
times=1500,12000,42500,61000,75000,100000,125200,160000,185000,200000

# capture NAME WxH [ARGS...]: the frames at $times into $out/NAME.
capture() {
    local name=$1 mode=$2
    shift 2
    timeout 600 "$vexo" --capture "$out/$name" --at "$times" --mode "$mode" --step 500 --seed 7 \
        "$@" >"$out/$name.out" 2>"$out/$name.err" || fail "capture $name: $(cat "$out/$name.err")"
}

# The window stays hidden while frames only go to files.
capture 640x480 640x480 &
capture_pid=$!
for _ in $(seq 1 30); do
    if xdotool search --onlyvisible --name '^VEXO\*2007$' >/dev/null 2>&1; then
        kill "$capture_pid"
        fail "a capture showed its window"
    fi
    kill -0 "$capture_pid" 2>/dev/null || break
    sleep 0.2
done
wait "$capture_pid" || fail "capture 640x480 failed"

capture 640x360 640x360
capture 800x360 800x360
capture 1280x720 1280x720
capture half 640x480 --render-scale 0.5
# The way of drivers without framebuffer objects: the picture drawn into the back
# buffer at the window's size, nothing clipped, as the build before drew it.
VEXO_DRAW_INTO_WINDOW=1 capture direct 640x480

/usr/bin/python3 - "$out" ${times//,/ } <<'PY' || fail "frame contents"
import sys
from PIL import Image, ImageChops, ImageStat
out, times = sys.argv[1], sys.argv[2:]

def frame(name, t):
    return Image.open(f"{out}/{name}/frame_{t}.png").convert("RGB")

MAX_ROUNDING = 8
MAX_EDGE_PIXELS = 20

def black(image):
    return image.getbbox() is None

for t in times:
    full = frame("640x480", t)
    if full.size != (640, 480):
        sys.exit(f"{t}: 640x480 frame is {full.size}")
    if black(full.crop((0, 80, 640, 400))):
        sys.exit(f"{t}: the 640x480 picture is black")
    # 4:3 is drawn as before. Mesa rasterises a window's buffer upside down in memory,
    # which rounds interpolated values a little differently from a framebuffer object
    # (a few levels in well under 1% of the pixels) and now and then gives a pixel on a
    # shape's edge to its neighbour; never a row, a bar or a shape.
    direct = frame("direct", t)
    changed = [max(p) for p in ImageChops.difference(full, direct).getdata() if max(p)]
    edges = sum(1 for c in changed if c > MAX_ROUNDING)
    if len(changed) > 0.01 * 640 * 480 or edges > MAX_EDGE_PIXELS:
        sys.exit(f"{t}: the 640x480 frame is not the one drawn straight into the window: "
                 f"{len(changed)} pixels differ, {edges} by more than {MAX_ROUNDING}")
    # 16:9 at the same width: the middle 360 rows, the bars cut equally.
    wide = frame("640x360", t)
    if wide.size != (640, 360) or ImageChops.difference(wide, full.crop((0, 60, 640, 420))).getbbox():
        sys.exit(f"{t}: the 640x360 frame is not the middle of the 640x480 frame")
    # Wider than 20:11: the 655 x 491 picture centred, black at the sides.
    wider = frame("800x360", t)
    if wider.size != (800, 360):
        sys.exit(f"{t}: 800x360 frame is {wider.size}")
    if not black(wider.crop((0, 0, 72, 360))) or not black(wider.crop((727, 0, 800, 360))):
        sys.exit(f"{t}: the 800x360 frame is not black beside its picture")
    if black(wider.crop((72, 40, 727, 320))):
        sys.exit(f"{t}: the 800x360 picture is black")
    # 16:9 at export size: no column of the clear colour at either side of the band.
    video = frame("1280x720", t)
    for x in (0, 1279):
        column = video.crop((x, 10, x + 1, 710))
        sky = sum(1 for p in column.getdata() if p == (64, 128, 255))
        if sky > 350:
            sys.exit(f"{t}: column {x} of the 1280x720 frame is the clear colour")
    # Half the render scale: the same picture, softer.
    half = frame("half", t)
    if half.size != (640, 480):
        sys.exit(f"{t}: half-scale frame is {half.size}")
    difference = sum(ImageStat.Stat(ImageChops.difference(half, full)).mean) / 3
    if difference > 12:
        sys.exit(f"{t}: the half-scale frame is far from the full one ({difference:.1f})")
PY

# --- Windows -------------------------------------------------------------------
# start_show NAME ARGS...: plays in a window; sets pid and window.
start_show() {
    local name=$1
    shift
    "$vexo" --no-dialog --no-sound --seed 7 "$@" >"$out/$name.out" 2>"$out/$name.err" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^VEXO\*2007$' | head -1) ||
        fail "$name: the window did not appear"
}

stop_show() {
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
}

# A window made 800 x 360 shows the refitted picture with black beside it.
start_show resize --windowed --mode 640x480
xdotool windowsize "$window" 800 360
refitted=0
for _ in $(seq 1 50); do
    sleep 0.2
    import -window "$window" "$out/resized.png" 2>/dev/null || continue
    if /usr/bin/python3 - "$out/resized.png" <<'PY'; then
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
ok = (image.size == (800, 360) and image.crop((0, 0, 72, 360)).getbbox() is None and
      image.crop((727, 0, 800, 360)).getbbox() is None and
      image.crop((72, 40, 727, 320)).getbbox() is not None)
sys.exit(0 if ok else 1)
PY
        refitted=1
        break
    fi
done
stop_show
[ "$refitted" -eq 1 ] || fail "the resized window does not show the refitted picture"

# Full screen at the desktop's size, whatever mode was asked for.
start_show desktop --fullscreen-desktop --mode 640x480
geometry=$(xdotool getwindowgeometry "$window")
stop_show
grep -q 'Geometry: 1600x1200' <<<"$geometry" || fail "desktop full screen: $geometry"

echo "screen shapes: all checks passed"
