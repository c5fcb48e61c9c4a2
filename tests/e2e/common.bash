# Shared by the end-to-end scripts, which CTest runs with the build and source folders
# as their two arguments: `source "$(dirname "$0")/common.bash" "$@"`. Sets build and
# source_dir (absolute), vexo and show, and defines fail; e2e_output and
# e2e_own_display set up the rest.
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
vexo="$build/vexo"
show="$build/show"
source "$source_dir/scripts/xvfb-env"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# e2e_output NAME: an emptied output folder $build/e2e_NAME, in $out.
e2e_output() {
    out="$build/e2e_$1"
    rm -rf "$out"
    mkdir -p "$out"
}

# e2e_own_display: an X server of this script's own. Key presses and focus go to
# whichever window has the focus on the whole display, so a script that presses keys
# or looks for windows must not share one with other tests' windows.
e2e_own_display() {
    unset DISPLAY
    vexo_start_xvfb
}
