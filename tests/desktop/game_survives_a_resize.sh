#!/usr/bin/env bash
# A game in play is resized headless (resize WxH) from a tall frame to a wide
# one, a taller one and back: the screen policy follows each frame as at a
# launch at that size, the board, the shots and the score stay as they were,
# the top panel keeps to the top of the visible area and the bottom panel to
# its bottom, both in the play column. A game begun in a taller frame goes
# on in a lower one with its board shrunk into the column, and a shot aimed
# there is fired and lands, and the bot playing the whole game in the shrunk
# board plays it shot for shot as in the frame it began in. The editor, made again for a new area, shows the
# same level with its top bar at the new top.
set -euo pipefail
bubble="$1"
assets="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP:-}" ] && trap - EXIT && echo "$work"
cat >"$work/script" <<EOS
wait 3
dump $work/before.json
resize 600x800
frames 2
dump $work/wide.json
resize 450x900
frames 2
dump $work/taller.json
resize 540x960
frames 2
dump $work/back.json
EOS
"$bubble" --headless --script "$work/script" --level 1 --seed 3 --assets "$assets" \
    --data-dir "$work/data" --size 540x960 >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
cat >"$work/lower" <<EOS
wait 3
dump $work/tall.json
resize 540x960
frames 2
down 300 800
move 330 820
up 330 820
wait 4
dump $work/lower.json
EOS
"$bubble" --headless --script "$work/lower" --level 12 --seed 1 --assets "$assets" \
    --data-dir "$work/data-lower" --size 450x900 >"$work/log-lower" 2>&1 ||
    { cat "$work/log-lower"; exit 1; }
cat >"$work/editor" <<EOS
wait 1
dump $work/editor-before.json
resize 450x900
frames 2
dump $work/editor-after.json
EOS
"$bubble" --headless --editor --level 3 --script "$work/editor" --assets "$assets" \
    --data-dir "$work/data-editor" --size 540x960 >"$work/log-editor" 2>&1 ||
    { cat "$work/log-editor"; exit 1; }
# The bot's game in the shrunk board and in the frame it began in.
for run in kept shrunk; do
    { echo "wait 3"; [ "$run" = shrunk ] && echo "resize 540x960"; echo "frames 2"; echo "bot win"; } \
        >"$work/bot-$run"
    "$bubble" --headless --script "$work/bot-$run" --level 12 --seed 1 --assets "$assets" \
        --data-dir "$work/data-bot-$run" --size 450x900 >"$work/log-bot-$run" 2>&1 ||
        { cat "$work/log-bot-$run"; exit 1; }
done
grep "^bot: " "$work/log-bot-kept" | tail -1
diff <(grep "^bot: " "$work/log-bot-kept") <(grep "^bot: " "$work/log-bot-shrunk")
/usr/bin/python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def load(name):
    return json.load(open("%s/%s.json" % (work, name)))

def place(node, name):
    """Where the named node stands in the scene (the dump gives world positions)."""
    if node["name"] == name:
        return node["position"]
    for child in node["children"]:
        found = place(child, name)
        if found is not None:
            return found
    return None

before = load("before")
assert before["game"] is not None, "no game in play"
kept = ("cells", "shots_left", "score", "goal", "shooter", "next", "scroll_offset")
expected = {"wide": ([960, 1280], "fixed_height", 120),
            "taller": ([720, 1440], "fixed_width", 0),
            "back": ([720, 1280], "fixed_width", 0)}
top_before = place(before["scene"], "main_top")
assert top_before is not None and abs(top_before[1] - 1280) < 0.01, "top panel at %s" % (top_before,)
for name, (visible, policy, offset) in expected.items():
    dump = load(name)
    frame = dump["frame"]
    assert [round(v) for v in frame["visible_size"]] == visible, "%s: %s" % (name, frame)
    assert frame["policy"] == policy, "%s: %s" % (name, frame)
    game = dump["game"]
    assert abs(game["column_offset"] - offset) < 0.01, "%s: column offset %s" % (name, game["column_offset"])
    for key in kept:
        assert game[key] == before["game"][key], "%s: %s changed: %s -> %s" % (name, key, before["game"][key], game[key])
    top = place(dump["scene"], "main_top")
    assert abs(top[1] - visible[1]) < 0.01 and abs(top[0] - top_before[0] - offset) < 0.01, \
        "%s: the top panel at %s" % (name, top)
    bottom = place(dump["scene"], "game_root")
    assert abs(bottom[1]) < 0.01 and abs(bottom[0] - offset) < 0.01, "%s: the display at %s" % (name, bottom)

# 1440 units of field in a 1280-unit area: what showed below the 150-unit top
# panel shows below it still, the board centred in the column.
tall, lower = load("tall")["game"], load("lower")["game"]
assert tall["board_scale"] == 1 and tall["dialogs"] == [], tall
scale = (1280 - 150) / (1440 - 150)
assert abs(lower["board_scale"] - scale) < 0.001, lower["board_scale"]
assert abs(lower["column_offset"] - 720 * (1 - scale) / 2) < 0.01, lower["column_offset"]
assert lower["shots_left"] == tall["shots_left"] - 1, "no shot in the shrunk board"
assert lower["score"] > tall["score"] and lower["cells"] != tall["cells"], "the shot did not land"

before, after = load("editor-before"), load("editor-after")
assert after["editor"] == before["editor"], "the editor changed: %s" % after["editor"]
assert place(before["scene"], "btn_play")[1] == 1280 - 48, place(before["scene"], "btn_play")
assert place(after["scene"], "btn_play")[1] == 1440 - 48, place(after["scene"], "btn_play")
print("the game survives resizes; the panels keep to the edges; a shrunk board takes aim;"
      " the editor is laid out again")
PY
