#!/usr/bin/env bash
# Opens `bubble` in a window under Xvfb, clicks the middle of the window and
# expects the demo scene (--demo) to answer the touch at the middle of the design
# area, then closes the program (SIGTERM, which SDL turns into a quit) and
# expects it to end cleanly.
set -euo pipefail
bubble="$1"
assets="$2"
source "$(dirname "$0")/../support/window_session.sh"
window_session
export BUBBLE_EXE="$bubble" BUBBLE_ASSET_DIR="$assets"

in_xvfb '
    set -u
    "$BUBBLE_EXE" --demo --size 540x960 --assets "$BUBBLE_ASSET_DIR" --data-dir "$BUBBLE_WORK/data" \
        >"$BUBBLE_WORK/log" 2>&1 &
    pid=$!
    window=$(bubble_window)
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
