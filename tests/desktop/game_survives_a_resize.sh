#!/usr/bin/env bash
# A game in play is resized headless (resize WxH) from a tall frame to a wide
# one, a taller one and back: the screen policy follows each frame as at a
# launch at that size, the board, the shots and the score stay as they were,
# the top panel keeps to the top of the visible area and the bottom panel to
# its bottom, both in the play column.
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
print("the game survives resizes; the panels keep to the edges")
PY
