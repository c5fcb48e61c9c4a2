#!/usr/bin/env bash
# Drives the built player end to end under a private Xvfb: arguments and exit codes,
# deterministic captures (fades and letterbox bars), the full-screen fallback,
# the timing run, and ending the show with Escape, a close request or a signal.
set -euo pipefail
source "$(dirname "$0")/common.bash" "$@"
e2e_output foundation
# The player reads the show (DATA/...) relative to its working directory.
cd "$show"
e2e_own_display

# run NAME ARGS...: runs vexo to the end; sets rc, output in $out/NAME.{out,err}. The
# limit only catches a hang: the whole-show capture takes about 20 s on a quiet machine
# and several minutes on one shared with other test runs.
run() {
    local name=$1
    shift
    rc=0
    timeout 600 "$vexo" "$@" >"$out/$name.out" 2>"$out/$name.err" || rc=$?
}

expect_rc() {
    [ "$rc" -eq "$2" ] || fail "$1: exit code $rc, expected $2: $(cat "$out/$1.err")"
}

# pixels FILE X,Y...: prints "W H" and then "R G B" for each point.
pixels() {
    /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
print(*image.size)
for point in sys.argv[2:]:
    x, y = map(int, point.split(","))
    print(*image.getpixel((x, y)))
PY
}

# --- Arguments ---------------------------------------------------------------
run help --help
expect_rc help 0
grep -q '^usage: vexo' "$out/help.out" || fail "help: no usage line"
run version --version
expect_rc version 0
run bad --mode 12
expect_rc bad 2
grep -q '^usage: vexo' "$out/bad.err" || fail "bad arguments: no usage line on stderr"
run bad_data --no-dialog --data "$out/no-such-folder"
expect_rc bad_data 255

# --- Capture -----------------------------------------------------------------
# 320 x 240: the bars are rows 0-31 and 208-239, the picture between them.
run capture --capture "$out/frames" --at 0,5000,209200 --mode 320x240 --step 20
expect_rc capture 0
for ms in 0 209200; do
    read -r size <<<"$(pixels "$out/frames/frame_$ms.png" | head -1)"
    [ "$size" = "320 240" ] || fail "frame $ms is $size"
    pixels "$out/frames/frame_$ms.png" 0,0 160,120 319,239 10,100 | tail -n +2 | while read -r r g b; do
        [ "$r $g $b" = "0 0 0" ] || fail "frame $ms is not black: $r $g $b"
    done
done
mapfile -t mid < <(pixels "$out/frames/frame_5000.png" 160,5 160,30 160,120 160,215 160,235 | tail -n +2)
[ "${mid[0]}" = "0 0 0" ] && [ "${mid[1]}" = "0 0 0" ] || fail "mid-show top bar: ${mid[*]}"
[ "${mid[3]}" = "0 0 0" ] && [ "${mid[4]}" = "0 0 0" ] || fail "mid-show bottom bar: ${mid[*]}"
[ "${mid[2]}" != "0 0 0" ] || fail "mid-show picture is black"

# A mode the display lacks: the question is answered Yes and the show runs windowed.
run fallback --capture "$out/fallback" --at 0 --fullscreen --mode 1234x567
expect_rc fallback 0
grep -q '^Info: Requested fullscreen mode is not supported.$' "$out/fallback.err" ||
    fail "fallback: no Info question: $(cat "$out/fallback.err")"
read -r size <<<"$(pixels "$out/fallback/frame_0.png" | head -1)"
[ "$size" = "1234 567" ] || fail "fallback frame is $size"

# The display's own mode goes full screen without a question.
run fullscreen --capture "$out/fullscreen" --at 0 --fullscreen --mode 1600x1200
expect_rc fullscreen 0
[ ! -s "$out/fullscreen.err" ] || fail "fullscreen: $(cat "$out/fullscreen.err")"

# --- Timing run --------------------------------------------------------------
run timedemo --timedemo --step 500 --mode 160x120
expect_rc timedemo 0
[ "$(grep -cE '^part [1-9] frames [0-9]+ mean_ms [0-9.]+ p99_ms [0-9.]+ ratio [0-9.]+$' "$out/timedemo.out")" -eq 9 ] ||
    fail "timedemo part lines: $(cat "$out/timedemo.out")"
# 0, 500, ..., 209500: the last frame ends the show.
grep -qE '^total frames 420 mean_ms [0-9.]+ fps [0-9.]+ floor_ms [0-9.]+$' "$out/timedemo.out" ||
    fail "timedemo total line: $(cat "$out/timedemo.out")"

# --- Ending the show ---------------------------------------------------------
# start_show NAME: plays in a window; sets pid and window.
start_show() {
    "$vexo" --no-dialog --mode 320x240 --no-sound >"$out/$1.out" 2>"$out/$1.err" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^VEXO\*2007$' | head -1) ||
        fail "$1: the window did not appear"
}

wait_show() {
    local _
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        fail "$1: the show did not end"
    fi
    rc=0
    wait "$pid" || rc=$?
}

start_show escape
xdotool windowfocus --sync "$window"
xdotool key Escape
wait_show escape
expect_rc escape 0

# The close box ends the show like Escape; SIGTERM and SIGINT end it too, but with the
# shell's status for the signal.
start_show close
close_window "$window"
wait_show close
expect_rc close 0

start_show sigterm
kill -TERM "$pid"
wait_show sigterm
expect_rc sigterm 143

start_show sigint
kill -INT "$pid"
wait_show sigint
expect_rc sigint 130

# Without a display nothing can open; the player says so and stops.
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY "$vexo" --no-dialog >"$out/no_display.out" \
    2>"$out/no_display.err" || rc=$?
expect_rc no_display 255
grep -q 'Failed to register window class.' "$out/no_display.err" ||
    fail "no_display: $(cat "$out/no_display.err")"

echo "foundation checks passed"
