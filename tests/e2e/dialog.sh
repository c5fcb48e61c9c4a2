#!/usr/bin/env bash
# Drives the real setup dialog of vexo with the keyboard (xdotool) and checks the
# settings `vexo --print-settings` reports. Leaves a screenshot of the dialog in the
# build folder.
set -euo pipefail
source "$(dirname "$0")/common.bash" "$@"
e2e_output dialog
# The player reads the show (DATA/...) relative to its working directory.
cd "$show"
e2e_own_display

# find_window NAME TITLE: waits for a visible window with that exact title; sets window.
find_window() {
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$2\$" | head -1) ||
        fail "$1: no window '$2'"
}

# press NAME KEY...: presses the keys in the focused dialog ("screenshot" saves it instead).
press() {
    local name=$1
    shift
    find_window "$name" VEXO_sys
    xdotool windowfocus --sync "$window"
    local key
    for key in "$@"; do
        if [ "$key" = screenshot ]; then
            import -window "$window" "$out/setup_dialog.png"
        else
            xdotool key "$key"
        fi
    done
}

# wait_vexo NAME: waits for vexo to end and sets rc.
wait_vexo() {
    local _
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        fail "$1: vexo is still running"
    fi
    rc=0
    wait "$pid" || rc=$?
}

# run_dialog NAME KEY...: `vexo --print-settings` with the keys pressed in its dialog.
# Sets rc; the output goes to $out/NAME.out.
run_dialog() {
    local name=$1
    shift
    "$vexo" --print-settings >"$out/$name.out" 2>"$out/$name.err" &
    pid=$!
    press "$name" "$@"
    wait_vexo "$name"
}

expect_rc() {
    [ "$rc" -eq "$2" ] || fail "$1: exit code $rc, expected $2 ($(cat "$out/$1.err"))"
}

expect_lines() {
    local name=$1
    shift
    local line
    for line in "$@"; do
        grep -qx "$line" "$out/$name.out" || fail "$name: no line '$line' in: $(cat "$out/$name.out")"
    done
}

# Focus starts on the ticked mode; Tab goes on to Launch, Quit, then the check boxes
# from "Enable VSync" down; arrow keys pick a mode.

run_dialog launch_at_once screenshot Tab space
expect_rc launch_at_once 0
expect_lines launch_at_once width=1024 height=768 fullscreen=1 vsync=0

# Enter comes first: had it launched, the remaining keys would change nothing.
run_dialog windowed_800 Return Up Tab Tab Tab space Tab space shift+Tab shift+Tab shift+Tab space
expect_rc windowed_800 0
expect_lines windowed_800 width=800 height=600 fullscreen=0 vsync=1

run_dialog quit_button Tab Tab space
expect_rc quit_button 0
grep -q width= "$out/quit_button.out" && fail "quit_button: settings printed after Quit"

run_dialog escape Escape
expect_rc escape 0
grep -q width= "$out/escape.out" && fail "escape: settings printed after Escape"

"$vexo" --print-settings >"$out/close_box.out" 2>"$out/close_box.err" &
pid=$!
press close_box Tab Tab
# A request that arrives while the toolkit is still setting the window up can be
# missed on a loaded machine, so it is sent again until the dialog goes.
for _ in $(seq 1 10); do
    close_window "$window" || true
    for _ in $(seq 1 20); do
        kill -0 "$pid" 2>/dev/null || break 2
        sleep 0.1
    done
done
wait_vexo close_box
expect_rc close_box 0
grep -q width= "$out/close_box.out" && fail "close_box: settings printed after closing"

# The real start: the dialog's choice opens the show window at that client size, which
# also shows that the dialog is gone before the window comes.
"$vexo" >"$out/show_800.out" 2>"$out/show_800.err" &
pid=$!
press show_800 Up Tab Tab Tab Tab space Tab space shift+Tab shift+Tab shift+Tab shift+Tab space
find_window show_800 'VEXO\*2007'
geometry=$(xdotool getwindowgeometry "$window" | grep Geometry:) || fail "show_800: no geometry"
[ "$geometry" = "  Geometry: 800x600" ] || fail "show_800: window$geometry"
xdotool search --onlyvisible --name '^VEXO_sys$' >/dev/null && fail "show_800: the dialog is still shown"
xdotool windowfocus --sync "$window"
xdotool key Escape
wait_vexo show_800
expect_rc show_800 0

# Without a display vexo says so instead of waiting for a dialog nobody can see.
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY "$vexo" --print-settings >"$out/no_display.out" \
    2>"$out/no_display.err" || rc=$?
expect_rc no_display 255
[ -s "$out/no_display.err" ] || fail "no_display: nothing said on standard error"

echo "dialog checks passed; screenshot in $out/setup_dialog.png"
