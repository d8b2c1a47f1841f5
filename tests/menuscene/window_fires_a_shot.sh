#!/usr/bin/env bash
# Plays the real window under Xvfb as a person would with a mouse: from the
# welcome screen ("btn_play") to level 1's bar on the level map, through the
# loading screen and the tutorial's two picture pages, then drags and releases
# above the launcher. The shot must change the field above the launcher far
# more than the same time of idling does (read back from the X screen). Then
# the window is closed and the program must end cleanly; and a second launch
# must close its window on the back key (Escape) at the welcome screen.
#
# Usage: window_fires_a_shot.sh BUBBLE ASSETS
# Skipped (77) without xvfb-run, xdotool, python3 or libX11.
set -euo pipefail
bubble="$1"
assets="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/window_session.sh"
window_session python3
export BUBBLE_EXE="$bubble" BUBBLE_ASSET_DIR="$assets" BUBBLE_HERE="$here"

set +e
in_xvfb '
    set -u
    log="$BUBBLE_WORK/log"
    # Design units (720 x 1280, y up) to window pixels of the 540 x 960 frame.
    px() { python3 -c "print(round($1 * 0.75))"; }
    py() { python3 -c "print(round((1280 - $1) * 0.75))"; }
    wait_for() { # PATTERN SECONDS
        for _ in $(seq 1 $(( $2 * 10 ))); do grep -qF "$1" "$log" && return 0; sleep 0.1; done
        echo "never saw: $1"; return 1
    }
    click() { xdotool mousemove --window "$window" "$(px "$1")" "$(py "$2")" click 1; }

    "$BUBBLE_EXE" --verbose --size 540x960 --assets "$BUBBLE_ASSET_DIR" --data-dir "$BUBBLE_WORK/data" >"$log" 2>&1 &
    pid=$!
    window=$(bubble_window)
    if [ -z "$window" ]; then echo "no window"; kill "$pid"; exit 1; fi
    eval "$(xdotool getwindowgeometry --shell "$window")"

    status=0
    # The welcome screen is built (it hides the banner), then its buttons wake.
    wait_for "platform: hideBanner()" 30 || status=1
    sleep 0.5
    # Play until the level map asks whether a video is ready.
    for attempt in $(seq 1 20); do
        click 360 560; sleep 0.5
        grep -qF "platform: callIsVideoReady()" "$log" && break
    done
    wait_for "platform: callIsVideoReady()" 1 || status=1
    sleep 0.3
    # Level 1 bar, the loading screen (2 s), then the game scene reports the level.
    click 360 1027.5
    wait_for "platform: onEvent(into_level, level_id, 1)" 15 || status=1
    # Left and right of the launcher column, from above the launcher to the top panel.
    x0=$(( X + $(px 325) )); x1=$(( X + $(px 405) ))
    y0=$(( Y + $(py 1150) )); y1=$(( Y + $(py 560) ))
    strip() {
        python3 "$BUBBLE_HERE/screen_strip.py" grab $x0 $y0 $x1 $y1 "$BUBBLE_WORK/$1" && return 0
        local code=$?; kill -TERM "$pid"; wait "$pid"; exit $code
    }
    changed() { python3 "$BUBBLE_HERE/screen_strip.py" diff "$BUBBLE_WORK/$1" "$BUBBLE_WORK/$2"; }
    # On a slow machine the tutorial may still be opening when its pages are
    # tapped; then the shot is blocked, and the next attempt taps them again.
    fired=0
    for attempt in 1 2 3; do
        sleep 2
        # The tutorial: two picture pages, each closed by its skip picture.
        click 520 470; sleep 0.8
        click 520 470; sleep 1.5
        strip idle1; sleep 2.5; strip idle2
        xdotool mousemove --window "$window" "$(px 365)" "$(py 700)" mousedown 1
        sleep 0.2
        xdotool mousemove --window "$window" "$(px 365)" "$(py 752)"
        sleep 0.2
        xdotool mouseup 1
        sleep 2.5
        strip shot
        idle=$(changed idle1 idle2)
        shot=$(changed idle2 shot)
        echo "attempt $attempt: changed pixels above the launcher: idling $idle, with the shot $shot" \
            >>"$BUBBLE_WORK/measured"
        if [ "$shot" -gt $(( idle * 3 + 400 )) ]; then fired=1; break; fi
    done
    if [ "$fired" -ne 1 ]; then echo "the shot changed nothing there" >>"$BUBBLE_WORK/measured"; status=1; fi

    kill -TERM "$pid"
    wait "$pid"
    echo "exit code $?" >>"$BUBBLE_WORK/measured"

    # Back on the welcome screen leaves: the platform side closes the window.
    log="$BUBBLE_WORK/log2"
    "$BUBBLE_EXE" --verbose --size 540x960 --assets "$BUBBLE_ASSET_DIR" --data-dir "$BUBBLE_WORK/data" >"$log" 2>&1 &
    pid=$!
    window=$(bubble_window)
    wait_for "platform: hideBanner()" 30 || status=1
    sleep 0.5
    for attempt in $(seq 1 20); do
        xdotool key --window "$window" Escape
        sleep 0.5
        kill -0 "$pid" 2>/dev/null || break
    done
    if kill -0 "$pid" 2>/dev/null; then echo "back did not close the window" >>"$BUBBLE_WORK/measured"; kill -TERM "$pid"; status=1; fi
    wait "$pid"
    echo "back: exit code $?" >>"$BUBBLE_WORK/measured"
    exit $status
'
result=$?
set -e
grep -v "^ALSA lib" "$work/log" || true
cat "$work/measured" 2>/dev/null || true
[ "$result" -eq 77 ] && { echo "skipped: no X display or libX11 to read the screen"; exit 77; }
[ "$result" -eq 0 ] || exit 1
grep -q "bubble: window open (540x960)" "$work/log"
grep -q "platform: onEvent(into_level, level_id, 1)" "$work/log"
grep -q "bubble: window closed" "$work/log"
grep -q "^exit code 0" "$work/measured"
grep -q "platform: callOnBackPressed() -> true" "$work/log2"
grep -q "bubble: window closed" "$work/log2"
grep -q "back: exit code 0" "$work/measured"
