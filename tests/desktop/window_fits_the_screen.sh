#!/usr/bin/env bash
# The window as a player meets it, under Xvfb (an 800 x 1100 screen) with a
# window manager: a --size larger than the screen opens a window that fits,
# the same shape, and says so; a resize makes the frame the whole window once
# it has settled, and the game draws the new size (the screen's pixels, no
# bars); F11 makes it fullscreen and back; a click in the resized window
# reaches the button drawn there; resized to a wide shape (600 x 800) the map
# shows the wide policy and its back button, at the new left edge of the
# column, answers; resized to a taller one (450 x 900) Play, now lower, opens
# the map; the next run opens at the size it closed with (remembered in the
# data folder).
set -euo pipefail
bubble="$1"
assets="$2"
source "$(dirname "$0")/../support/window_session.sh"
window_session openbox xwininfo xprop /usr/bin/python3
/usr/bin/python3 -c "from PIL import ImageGrab" 2>/dev/null ||
    { echo "skipped: python3-pil is not installed"; exit 77; }
export BUBBLE_EXE="$bubble" BUBBLE_ASSET_DIR="$assets"

in_xvfb '
    set -u
    window_manager || exit 1
    # The window inside the frame the window manager draws: WIDTHxHEIGHT.
    size_of() {
        xwininfo -id "$1" | awk "/^  Width:/ {w=\$2} /^  Height:/ {h=\$2} END {print w \"x\" h}"
    }
    # What the window shows: a PNG of its inside.
    grab() {
        local x y
        x=$(xwininfo -id "$1" | awk "/Absolute upper-left X/ {print \$4}")
        y=$(xwininfo -id "$1" | awk "/Absolute upper-left Y/ {print \$4}")
        /usr/bin/python3 -c "
import sys
from PIL import ImageGrab
w, h = (int(v) for v in sys.argv[3].split(\"x\"))
ImageGrab.grab().crop((int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[1]) + w, int(sys.argv[2]) + h)).save(sys.argv[4])
" "$x" "$y" "$(size_of "$1")" "$2"
    }
    # Waits until the window has the size (on a loaded machine the window manager
    # may take seconds).
    wait_size() {
        local attempt
        for attempt in $(seq 1 300); do
            [ "$(size_of "$1")" = "$2" ] && return 0
            sleep 0.1
        done
        echo "the window is $(size_of "$1"), not $2"
    }
    # Waits until the game has laid its screens out for WxH the COUNTth time
    # (its log line once the size has settled), then for a frame drawn so.
    wait_frame() {
        local attempt
        for attempt in $(seq 1 300); do
            if [ "$(grep -c "^bubble: frame $1\$" "$BUBBLE_WORK/log")" -ge "$2" ]; then
                sleep 0.3
                return 0
            fi
            sleep 0.1
        done
        echo "the game did not lay out for $1 (time $2)"
    }
    "$BUBBLE_EXE" --size 1536x2048 --assets "$BUBBLE_ASSET_DIR" --data-dir "$BUBBLE_WORK/data" \
        --final-dump "$BUBBLE_WORK/dump.json" >"$BUBBLE_WORK/log" 2>&1 &
    pid=$!
    window=$(bubble_window)
    if [ -z "$window" ]; then echo "no window; the game said:"; cat "$BUBBLE_WORK/log"; kill "$pid"; exit 1; fi
    sleep 1
    echo "opened $(size_of "$window")" >>"$BUBBLE_WORK/sizes"
    xdotool windowsize "$window" 450 800
    wait_size "$window" 450x800
    wait_frame 450x800 1
    grab "$window" "$BUBBLE_WORK/resized.png"
    echo "resized $(size_of "$window")" >>"$BUBBLE_WORK/sizes"
    xdotool key --window "$window" F11
    wait_size "$window" 800x1100
    wait_frame 800x1100 1
    grab "$window" "$BUBBLE_WORK/fullscreen.png"
    echo "fullscreen $(size_of "$window")" >>"$BUBBLE_WORK/sizes"
    xdotool key --window "$window" F11
    wait_size "$window" 450x800
    echo "windowed $(size_of "$window")" >>"$BUBBLE_WORK/sizes"
    # Touches follow the frame in the resized window: Play, at (360, 560) of
    # the 720 x 1280 visible area of a 450 x 800 frame, opens the map.
    wait_frame 450x800 2
    xdotool mousemove --window "$window" 225 450 click 1
    sleep 2
    # A wide window: the map centres its column in a 960-unit visible area;
    # its back button (about (60, 1230) of the column) takes the player back.
    xdotool windowsize "$window" 600 800
    wait_size "$window" 600x800
    wait_frame 600x800 1
    grab "$window" "$BUBBLE_WORK/wide.png"
    xdotool mousemove --window "$window" 117 36 click 1
    sleep 1
    # A taller window: 720 x 1440 visible, Play 80 units higher in the middle.
    xdotool windowsize "$window" 450 900
    wait_size "$window" 450x900
    wait_frame 450x900 1
    grab "$window" "$BUBBLE_WORK/taller.png"
    xdotool mousemove --window "$window" 225 500 click 1
    sleep 2
    kill -TERM "$pid"
    wait "$pid"
    echo "exit code $?" >>"$BUBBLE_WORK/log"

    "$BUBBLE_EXE" --assets "$BUBBLE_ASSET_DIR" --data-dir "$BUBBLE_WORK/data" \
        >"$BUBBLE_WORK/second.log" 2>&1 &
    pid=$!
    window=$(bubble_window)
    if [ -z "$window" ]; then echo "no second window"; kill "$pid"; exit 1; fi
    sleep 1
    echo "reopened $(size_of "$window")" >>"$BUBBLE_WORK/sizes"
    kill -TERM "$pid"
    wait "$pid" || true
'
cat "$work/log" "$work/sizes"
grep -q "bubble: --size 1536x2048 is larger than the screen" "$work/log"
grep -q "exit code 0" "$work/log"
grep -q "bubble: fullscreen" "$work/log"
grep -q "bubble: windowed" "$work/log"
grep -qx "resized 450x800" "$work/sizes"
grep -qx "fullscreen 800x1100" "$work/sizes"
grep -qx "windowed 450x800" "$work/sizes"
grep -qx "reopened 450x900" "$work/sizes"
grep -q "bubble: frame 600x800" "$work/log"
grep -q "bubble: frame 450x900" "$work/log"

# The first window fits the screen with its frame and keeps the asked shape (3 : 4).
/usr/bin/python3 - "$work" <<'PY'
import json, sys
from PIL import Image
work = sys.argv[1]
opened = open(work + "/sizes").read().split()[1]
w, h = (int(v) for v in opened.split("x"))
assert w <= 800 and h <= 1100, "the window %s is larger than the screen" % opened
assert abs(w / h - 1536 / 2048) < 0.01, "the window %s lost the shape asked for" % opened

# The frame is the whole window, with the policy of its shape; the clicks on
# Play, back and Play again reached the buttons at their new places.
dump = json.load(open(work + "/dump.json"))
assert dump["menus"]["layer"] == "level_map", "the clicks reached %s" % dump["menus"]
frame = dump["frame"]
assert frame["frame_size"] == [450, 900], "frame %s in a 450x900 window" % frame
assert [round(v) for v in frame["visible_size"]] == [720, 1440], frame
assert frame["policy"] == "fixed_width", frame
log = open(work + "/log").read()
assert log.index("bubble: frame 600x800") < log.index("bubble: frame 450x900"), log

def drawn_rows(path):
    """The rows of the picture that show the game (not the black bars)."""
    img = Image.open(path).convert("RGB")
    rows = [y for y in range(img.height)
            if sum(max(img.getpixel((x, y))) for x in range(0, img.width, 10)) > 0]
    return img.size, rows[0], rows[-1]

def drawn_columns(path):
    img = Image.open(path).convert("RGB")
    cols = [x for x in range(img.width)
            if sum(max(img.getpixel((x, y))) for y in range(0, img.height, 10)) > 0]
    return cols[0], cols[-1]

# Once settled, every shape fills its window: no dark bars.
for name, size in (("resized", (450, 800)), ("fullscreen", (800, 1100)),
                   ("wide", (600, 800)), ("taller", (450, 900))):
    got, first, last = drawn_rows("%s/%s.png" % (work, name))
    assert got == size, "%s: the window shows %s, not %s" % (name, got, size)
    assert first <= 1 and last >= size[1] - 2, "%s: the game shows rows %d to %d" % (name, first, last)
    left, right = drawn_columns("%s/%s.png" % (work, name))
    assert left <= 1 and right >= size[0] - 2, "%s: the game shows columns %d to %d" % (name, left, right)
print("window fits, lays out for every shape and goes fullscreen")
PY
