# Sourced by the tests that play the real `bubble` window under Xvfb.
#
# window_session TOOL...   skips the test (exit 77) unless xvfb-run, xdotool
#                          and every TOOL named are installed; makes "$work",
#                          a folder removed on exit, exported as BUBBLE_WORK
#                          to what runs on the X screen; and stops the leak
#                          check (see below).
# in_xvfb SCRIPT           runs a bash script on a new 800 x 1100 X screen;
#                          the script can call bubble_window.
# bubble_window            (on the X screen) waits up to 30 s for the visible
#                          window named "Bubbles" and prints its id, or prints
#                          nothing.
# window_manager           (on the X screen) starts openbox, as a player's
#                          desktop has a window manager (fullscreen, frames),
#                          and waits until it runs.

window_session() {
    local tool
    for tool in xvfb-run xdotool "$@"; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
    done
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    export BUBBLE_WORK="$work"
    # The X11, GL and D-Bus libraries behind a real window keep allocations
    # until exit, some from modules already unloaded that no suppression can
    # name. Leaks of the host's own code are checked by the headless tests,
    # which run the same application without those libraries.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
}

bubble_window() {
    # A sanitizer build starting beside a full test run can take long to map its window.
    timeout 60 xdotool search --sync --onlyvisible --name "^Bubbles$" | head -n 1
}

window_manager() {
    openbox >/dev/null 2>&1 &
    local attempt
    for attempt in $(seq 1 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    echo "the window manager did not start"
    return 1
}

in_xvfb() {
    # xvfb-run is a POSIX shell script, which drops exported bash functions.
    xvfb-run -a -s "-screen 0 800x1100x24" bash -c "$(declare -f bubble_window window_manager)
$1"
}
