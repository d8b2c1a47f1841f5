#!/usr/bin/env python3
"""Finds a headless script that plays one level to a chosen end, shot by shot.

The game is deterministic for a given script and an empty data folder, so the
bot replays its script so far, reads the final dump and appends the next move:
tap through tutorial pages, aim at the best reachable group of the shooter's
colour (swapping to the next bubble when that one has the better target), or,
while it means to lose, shoot where nothing bursts. When the revive dialog
offers extra shots it takes them (coins or video) or declines, as asked.

  play_bot.py BUBBLE LEVEL PLAN OUT.txt [--assets DIR]

check_game.py runs it as a test; the command line writes the script it finds.

PLAN is "win", "lose" (waste every shot, decline the revive) or "revive"
(waste shots until only a few goal events are missing, take the revive for
coins, then win). The script written to OUT.txt ends with `dump final.json`.
"""

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

FRAME_SIZE = "144x256"  # drawing is not what is tested; a small frame is fast
CELL_PITCH = 65.0
HALF_PITCH = 32.5
ROW_FACTOR = 0.8657598394923444
LEFT_MARGIN = 2.5
SETTLE = "wait 2.5"


def run(bubble, assets, level, lines):
    work = tempfile.mkdtemp(prefix="play-bot-")
    try:
        script = os.path.join(work, "script.txt")
        with open(script, "w") as out:
            out.write("\n".join(lines + ["dump " + os.path.join(work, "now.json")]) + "\n")
        command = [bubble, "--headless", "--level", str(level), "--size", FRAME_SIZE,
                   "--data-dir", os.path.join(work, "data"), "--script", script]
        if assets:
            command += ["--assets", assets]
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900)
        with open(os.path.join(work, "now.json")) as dump:
            return json.load(dump)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def find_nodes(node, name, found):
    if node.get("name") == name and node.get("visible", True):
        found.append(node)
    for child in node.get("children", []):
        find_nodes(child, name, found)
    return found


def node_position(dump, name):
    nodes = find_nodes(dump["scene"], name, [])
    return nodes[0]["position"] if nodes else None


def cell_centre(row, col, height, scroll):
    x = CELL_PITCH * col + HALF_PITCH + HALF_PITCH * (row % 2) + LEFT_MARGIN
    y = height - (CELL_PITCH * row * ROW_FACTOR + HALF_PITCH) + scroll
    return x, y


def neighbours(row, col):
    shift = row % 2
    around = [(row, col - 1), (row, col + 1), (row - 1, col - 1 + shift), (row - 1, col + shift),
              (row + 1, col - 1 + shift), (row + 1, col + shift)]
    return around


def group_of(cells, start):
    kind = cells[start]
    seen, todo = {start}, [start]
    while todo:
        here = todo.pop()
        for near in neighbours(*here):
            if near not in seen and cells.get(near) == kind:
                seen.add(near)
                todo.append(near)
    return seen


def clear_line(start, target, centres, skip):
    """True when the straight path to target passes no other bubble."""
    sx, sy = start
    tx, ty = target
    length = math.hypot(tx - sx, ty - sy)
    for cell, (cx, cy) in centres.items():
        if cell in skip:
            continue
        # Distance from the cell centre to the segment, up to where the shot stops.
        t = max(0.0, min(1.0, ((cx - sx) * (tx - sx) + (cy - sy) * (ty - sy)) / (length * length)))
        px, py = sx + t * (tx - sx), sy + t * (ty - sy)
        if math.hypot(cx - px, cy - py) < 66.0 and t < 1.0 - 40.0 / length:
            return False
    return True


def aims(game, height, kind):
    """(value, aim point) of the reachable targets for a bubble of `kind`."""
    cells = {(c["row"], c["col"]): c["type"] for c in game["cells"]}
    centres = {cell: cell_centre(*cell, height, game["scroll_offset"]) for cell in cells}
    fire = game["firing_position"]
    goal = game["goal"]
    found = []
    for cell, cell_kind in cells.items():
        if cell_kind != kind:
            continue
        target = centres[cell]
        if target[1] < fire[1] + 80 or not clear_line(fire, target, centres, {cell}):
            continue
        dx, dy = target[0] - fire[0], target[1] - fire[1]
        if abs(dx) / math.hypot(dx, dy) > 0.9:
            continue
        size = len(group_of(cells, cell))
        value = (size >= 2) * 100 + size * 10 + (goal["kind"] == 1 and kind == goal["key"]) * 50
        value += cell[0]  # lower rows first: they free more when they burst
        found.append((value, target))
    found.sort(reverse=True)
    return found


def waste_aims(game, height):
    """Aims at bubbles of another colour, where nothing should burst, lowest first."""
    shooter = game["shooter"]["type"]
    cells = {(c["row"], c["col"]): c["type"] for c in game["cells"]}
    centres = {cell: cell_centre(*cell, height, game["scroll_offset"]) for cell in cells}
    fire = game["firing_position"]
    found = []
    for cell, kind in cells.items():
        near = {n for m in neighbours(*cell) for n in neighbours(*m)}
        if kind == shooter or any(cells.get(n) == shooter for n in near):
            continue
        target = centres[cell]
        if target[1] < fire[1] + 80 or not clear_line(fire, target, centres, {cell}):
            continue
        found.append((-cell[0], target))
    found.sort()
    banks = [(fire[0] + dx, fire[1] + dy) for dy in (250, 400, 600) for dx in (330, -330)]
    return [target for _, target in found] + banks


def shot_lines(target):
    x, y = round(target[0]), round(target[1])
    return ["down %d %d" % (x, y), "move %d %d" % (x, y), "up %d %d" % (x, y), SETTLE]


def next_move(dump, plan, state):
    game = dump["game"]
    height = dump["frame"]["visible_size"][1]
    dialogs = game["dialogs"]
    if game["result"]:
        return None
    if "BubbleGuidence" in dialogs:
        skip = node_position(dump, "guid_skip_pic")
        if skip:
            return ["tap %d %d" % (round(skip[0]), round(skip[1])), "wait 0.5"]
    if "PapawRebirth" in dialogs:
        button = {"lose": "btn_close", "revive": "reborn_btn_buy"}.get(plan, "reborn_btn_buy")
        at = node_position(dump, button)
        if at is None:
            raise SystemExit("no %s in the revive dialog" % button)
        state["revived"] = state.get("revived", False) or button != "btn_close"
        return ["tap %d %d" % (round(at[0]), round(at[1])), "wait 1.5"]
    blocking = [name for name in dialogs if name != "BubbleGuidence"]  # its finger page lets touches by
    if blocking or game["play_over"] or not game["shooter"] or game["flying"]:
        return ["wait 1"]
    goal = game["goal"]
    missing = goal["target"] - goal["count"]
    wasting = plan == "lose" or (plan == "revive" and not state.get("revived") and missing <= 3)
    if wasting:
        # The goal's own colour might burst anywhere: hand it to the next slot first.
        next_kind = game["next"]["type"] if game["next"] else None
        if game["shooter"]["type"] == goal["key"] and next_kind and next_kind != goal["key"] \
                and not state.get("swapped"):
            state["swapped"] = True
            fire = game["firing_position"]
            return ["tap %d %d" % (fire[0], fire[1] - 10), "wait 0.6"]
        state["swapped"] = False
        candidates = waste_aims(game, height)
        tried = state.setdefault("waste_tried", 0)
        state["waste_check"] = (goal["count"], game["shots_left"], len(candidates) - 1)
        return shot_lines(candidates[min(tried, len(candidates) - 1)])
    if plan == "revive" and state.get("revived") and goal["kind"] == 1:
        # The three extra shots: a rainbow shot at the goal's colour bursts every bubble of it.
        rainbow = node_position(dump, "main_skill3_pic")
        if game["skills"]["chosen"] is None and game["skills"]["counts"][2] > 0 and rainbow:
            return ["tap %d %d" % (round(rainbow[0]), round(rainbow[1])), "wait 0.5"]
        targets = aims(game, height, goal["key"])
        if targets:
            return shot_lines(targets[0][1])
    mine = aims(game, height, game["shooter"]["type"])
    other = aims(game, height, game["next"]["type"]) if game["next"] else []
    if other and (not mine or other[0][0] > mine[0][0] + 30) and not state.get("swapped"):
        state["swapped"] = True
        fire = game["firing_position"]
        return ["tap %d %d" % (fire[0], fire[1] - 10), "wait 0.6"]
    state["swapped"] = False
    if mine:
        return shot_lines(mine[0][1])
    return shot_lines(waste_aims(game, height)[0])


def play(bubble, assets, level, plan, log=print):
    """The script lines that play `level` to the end `plan` asks for."""
    lines = ["wait 4"]
    state = {}
    for step in range(200):
        dump = run(bubble, assets, level, lines)
        check = state.pop("waste_check", None)
        goal = dump["game"]["goal"]
        reached = goal["count"] >= goal["target"] or dump["game"]["play_over"]
        if check and reached and state.get("waste_tried", 0) < check[2]:
            # That waste shot would win the level: take it back, try the next aim.
            del lines[-4:]
            state["waste_tried"] = state.get("waste_tried", 0) + 1
            log("step %d: the waste shot reached the goal; trying another aim" % step)
            continue
        if check:
            state["waste_tried"] = 0
        move = next_move(dump, plan, state)
        game = dump["game"]
        log("step %d: shots %d score %d goal %d/%d dialogs %s -> %s" % (
            step, game["shots_left"], game["score"], game["goal"]["count"], game["goal"]["target"],
            game["dialogs"], move))
        if move is None:
            break
        lines += move
    return lines + ["wait 1", "dump final.json"]


def main():
    args = sys.argv[1:]
    assets = None
    if "--assets" in args:
        at = args.index("--assets")
        assets = args[at + 1]
        del args[at:at + 2]
    bubble, level, plan, out = args[0], int(args[1]), args[2], args[3]
    lines = play(bubble, assets, level, plan, lambda text: print(text, flush=True))
    with open(out, "w") as script:
        script.write("# Written by play_bot.py: level %d, plan %s.\n" % (level, plan))
        script.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
