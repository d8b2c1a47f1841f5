#!/usr/bin/env bash
# Records a game in a real window under Xvfb (clicks and a drag from xdotool),
# closes it, plays the replay back headless and requires the final dumps to
# be byte-identical. Options after the asset folder go to bubble.
set -euo pipefail
bubble="$1"
assets="$2"
shift 2
source "$(dirname "$0")/../support/window_session.sh"
window_session
export BUBBLE_EXE="$bubble" BUBBLE_ASSET_DIR="$assets" BUBBLE_ARGS="$*"

in_xvfb '
    set -u
    "$BUBBLE_EXE" $BUBBLE_ARGS --size 540x960 --assets "$BUBBLE_ASSET_DIR" \
        --data-dir "$BUBBLE_WORK/window-data" --record "$BUBBLE_WORK/window.replay" \
        --final-dump "$BUBBLE_WORK/window.json" >"$BUBBLE_WORK/log" 2>&1 &
    pid=$!
    window=$(bubble_window)
    if [ -z "$window" ]; then echo "no window"; kill "$pid"; exit 1; fi
    sleep 0.5
    xdotool mousemove --window "$window" 270 480 click 1
    sleep 0.3
    xdotool mousemove --window "$window" 200 700 mousedown 1
    xdotool mousemove --window "$window" 300 300
    sleep 0.2
    xdotool mouseup 1
    xdotool key Escape
    sleep 0.5
    kill -TERM "$pid"
    wait "$pid"
    echo "exit code $?" >>"$BUBBLE_WORK/log"
'
cat "$work/log"
grep -q "exit code 0" "$work/log"
grep -q " down " "$work/window.replay" || { echo "no touch was recorded"; cat "$work/window.replay"; exit 1; }
"$bubble" --headless --replay "$work/window.replay" --assets "$assets" \
    --data-dir "$work/headless-data" --final-dump "$work/headless.json" 2>"$work/replay.log"
cat "$work/replay.log"
grep -q "replay: matches the recording" "$work/replay.log"
# The drawing counters describe the host (a window presents every frame, a
# headless run draws only screenshots); everything else must match.
sed -E '/"(draw_calls|texture_switches)":/d' "$work/window.json" >"$work/window-state.json"
sed -E '/"(draw_calls|texture_switches)":/d' "$work/headless.json" >"$work/headless-state.json"
cmp "$work/window-state.json" "$work/headless-state.json"
echo "the window's game replayed headless byte for byte ($(grep -c '' "$work/window.replay") lines)"
