#!/usr/bin/env bash
# Opens `bubble` in a window under Xvfb, clicks the middle of the window and
# expects the demo scene (--demo) to answer the touch at the middle of the design
# area, then closes the program (SIGTERM, which SDL turns into a quit) and
# expects it to end cleanly.
set -euo pipefail
bubble="$1"
assets="$2"
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export BUBBLE_WORK="$work" BUBBLE_EXE="$bubble" BUBBLE_ASSET_DIR="$assets"
# The X11, GL and D-Bus libraries behind a real window keep allocations until
# exit, some from modules already unloaded that no suppression can name. Leaks
# of the host's own code are checked by the headless tests, which run the same
# application without those libraries.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

xvfb-run -a -s "-screen 0 800x1100x24" bash -c '
    set -u
    "$BUBBLE_EXE" --demo --size 540x960 --assets "$BUBBLE_ASSET_DIR" --data-dir "$BUBBLE_WORK/data" \
        >"$BUBBLE_WORK/log" 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^bubble$" | head -n 1)
    if [ -z "$window" ]; then echo "no window"; kill "$pid"; exit 1; fi
    # The frame loop may still be starting: click until the scene answers.
    for attempt in $(seq 1 40); do
        xdotool mousemove --window "$window" 270 480 click 1
        sleep 0.25
        grep -q "demo: touch 0 ended at (360, 640)" "$BUBBLE_WORK/log" && break
    done
    kill -TERM "$pid"
    wait "$pid"
    echo "exit code $?" >>"$BUBBLE_WORK/log"
'
cat "$work/log"
grep -q "bubble: window open (540x960)" "$work/log"
grep -q "demo: touch 0 ended at (360, 640)" "$work/log"
grep -q "bubble: window closed" "$work/log"
grep -q "exit code 0" "$work/log"
