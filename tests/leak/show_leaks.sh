#!/usr/bin/env bash
# A few seconds of the show (batch, no sound, three captured frames) under
# LeakSanitizer: any leak not suppressed in tests/lsan.supp fails the run. Needs a
# build with VEXO_SANITIZE. Arguments: build folder, source folder.
set -euo pipefail
build=$1
source_dir=$2
out="$build/leak_show"
rm -rf "$out"
mkdir -p "$out"
source "$source_dir/scripts/xvfb-env"
vexo_start_xvfb

# Mesa unloads its driver when the context goes; loading it up front keeps it mapped
# until the leak report, so the driver's own allocations are named and suppressed.
preload=""
for driver in /usr/lib/*/dri/swrast_dri.so; do
    [ -f "$driver" ] && preload=$driver
done

rc=0
LD_PRELOAD=$preload ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    LSAN_OPTIONS="suppressions=$source_dir/tests/lsan.supp:print_suppressions=1" \
    timeout -k 10 600 "$build/vexo" --batch --no-sound --data "$build/show" \
    --capture "$out/frames" --at 0,1500,3000 --mode 160x120 >"$out/vexo.out" 2>"$out/vexo.err" ||
    rc=$?
if [ "$rc" -ne 0 ] || grep -q "ERROR: LeakSanitizer" "$out/vexo.err"; then
    cat "$out/vexo.err" >&2
    echo "FAIL: the show run leaked or failed (exit code $rc)" >&2
    exit 1
fi
[ -s "$out/frames/frame_3000.png" ] || { echo "FAIL: no frame at 3000 ms" >&2; exit 1; }
echo "no leaks"
