#!/usr/bin/env bash
# Records a headless run, plays the replay back in a new process and requires
# the final dumps to be byte-identical; then moves one input of the replay by
# one frame and requires the replay to say it diverged (exit code 3).
# Options after the asset folder go to bubble.
set -euo pipefail
bubble="$1"
script="$2"
assets="$3"
shift 3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

"$bubble" --headless --script "$script" --assets "$assets" --data-dir recorded \
    --record run.replay --final-dump recorded.json --frames 30 "$@" 2>recorded.log
"$bubble" --headless --replay run.replay --assets "$assets" --data-dir replayed \
    --final-dump replayed.json 2>replayed.log
grep -q "replay: matches the recording" replayed.log || { cat replayed.log; exit 1; }
cmp recorded.json replayed.json
echo "replayed byte for byte: $(wc -l <run.replay) lines"

# The input recorded right after the check at frame 60, moved one frame
# earlier (so before that check).
moved=$(grep "^60 set " run.replay | head -n 1)
test -n "$moved" || { echo "the script must set a value right after frame 60"; exit 1; }
awk -v moved="$moved" '
    $0 == moved { next }
    $1 == "60" && $2 == "check" { sub(/^60 /, "59 ", moved); print moved }
    { print }' run.replay >edited.replay
set +e
"$bubble" --headless --replay edited.replay --assets "$assets" --data-dir edited 2>edited.log
code=$?
set -e
test "$code" -eq 3 || { echo "an edited replay exited $code, not 3"; cat edited.log; exit 1; }
grep -q "replay: diverged from the recording by frame 60" edited.log || { cat edited.log; exit 1; }
echo "an input moved by one frame: diverged and said so"

# A replay made by another version says so before it plays.
sed "s/^version .*/version 0.0.1-older/" run.replay >older.replay
"$bubble" --headless --replay older.replay --assets "$assets" --data-dir older 2>older.log
grep -q "recorded by version 0.0.1-older" older.log || { cat older.log; exit 1; }
echo "another version: said so"
