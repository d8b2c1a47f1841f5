#!/usr/bin/env python3
"""Drives the level editor headless through a script's touches.

  check_editor.py draw BUBBLE ASSETS REFERENCE   paints a small level, is told of a
      loose bubble, fixes it, sets the shots, saves: the saved file must equal
      REFERENCE, and the save before the fix must have written only the draft.
  check_editor.py play BUBBLE ASSETS    plays an edited copy of level 1 from the
      editor and comes back by the button and by the back key: the game must have
      played the edited level without its tutorial pages, the editor must show it
      unchanged.
  check_editor.py resave BUBBLE ASSETS   opens every shipped level in the editor and
      taps Save: every file must come out byte for byte as it was.
  check_editor.py check BUBBLE ASSETS GOOD REFUSED   `bubble --check-level` keeps the
      GOOD file (exit 0, no line) and names each fault of REFUSED (exit 1).
  check_editor.py measure BUBBLE ASSETS   the editor's "How hard" on a copy of level
      7 must report the very games scripts/prove-levels plays with the same seeds.

The touches are found from a first dump: every button and cell of the editor is a
named node of the scene tree, at its centre. Exit 0 when all holds, 1 otherwise.
"""
import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


class Editor:
    def __init__(self, bubble, assets, work, level, level_file):
        self.bubble, self.assets, self.work = bubble, assets, work
        self.level, self.level_file = level, level_file
        self.data = os.path.join(work, "data")
        self.runs = 0

    def run(self, lines):
        """Runs the editor on a script; answers the dumps it wrote, by name."""
        self.runs += 1
        script = os.path.join(self.work, "run%d.txt" % self.runs)
        with open(script, "w") as out:
            out.write("frames 2\n" + "\n".join(lines) + "\n")
        command = [self.bubble, "--headless", "--editor", "--level", str(self.level),
                   "--level-file", self.level_file, "--assets", self.assets,
                   "--data-dir", self.data, "--script", script]
        done = subprocess.run(command, cwd=self.work, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, timeout=600)
        if done.returncode != 0:
            print(done.stdout[-4000:])
            fail("bubble exited with %d" % done.returncode)
        dumps = {}
        for line in lines:
            if line.startswith("dump "):
                with open(os.path.join(self.work, line.split()[1])) as file:
                    dumps[line.split()[1]] = json.load(file)
        return dumps

    def places(self):
        """Centres of the editor's named nodes (buttons, tools, cells)."""
        found = {}

        def walk(node):
            if node.get("name"):
                found.setdefault(node["name"], node["position"])
            for child in node.get("children", []):
                walk(child)
        walk(self.run(["dump first.json"])["first.json"]["scene"])
        return found


def tap(places, name):
    if name not in places:
        fail("the editor shows no %s" % name)
    x, y = places[name]
    return ["tap %g %g" % (x, y), "frames 1"]


def drag(places, cells):
    """One stroke over the cells, in order."""
    points = [places["cell_%d_%d" % cell] for cell in cells]
    lines = ["down %g %g" % tuple(points[0]), "frames 1"]
    for point in points[1:]:
        lines += ["move %g %g" % tuple(point), "frames 1"]
    return lines + ["up %g %g" % tuple(points[-1]), "frames 1"]


def draw(bubble, assets, reference, work):
    # A number past the shipped levels: the editor starts from an empty field.
    level_file = os.path.join(work, "levels", "Level_101.json")
    editor = Editor(bubble, assets, work, 101, level_file)
    places = editor.places()
    lines = []
    lines += tap(places, "tool_red") + drag(places, [(0, c) for c in range(11)])
    lines += tap(places, "tool_blue") + drag(places, [(1, c) for c in range(10)])
    lines += tap(places, "tool_yellow") + tap(places, "cell_3_4")
    lines += ["dump loose.json"] + tap(places, "btn_save") + ["dump draft.json"]
    lines += tap(places, "cell_2_4")  # the fix: the loose bubble hangs from row 1 now
    lines += tap(places, "tool_star tile") + tap(places, "cell_1_2")
    lines += tap(places, "tool_cloud") + tap(places, "cell_0_5")
    lines += tap(places, "tool_eraser") + tap(places, "cell_1_9")
    lines += tap(places, "btn_undo") + tap(places, "btn_redo")
    lines += tap(places, "tab_1") + tap(places, "more_shots") + tap(places, "more_shots")
    lines += tap(places, "more_goal") + ["dump gems.json"] + tap(places, "btn_undo")
    lines += tap(places, "btn_save") + ["dump saved.json"]
    dumps = editor.run(lines)

    loose = dumps["loose.json"]["editor"]["problems"]
    if {"row": 3, "col": 4, "text": "cell (3, 4): hangs from nothing"} not in loose:
        fail("the loose bubble was not named: %s" % loose)
    draft = os.path.join(work, "levels", "Level_101.draft.json")
    refused = dumps["draft.json"]["editor"]
    if "saved only the draft Level_101.draft.json" not in refused["status"] or not refused["changed"]:
        fail("the refused level was not saved as a draft only: %s" % refused["status"])
    if not any(p["text"].startswith("goal: break 5 gems") for p in
               dumps["gems.json"]["editor"]["problems"]):
        fail("a gem goal on a field without gems was not refused")
    saved = dumps["saved.json"]["editor"]
    if saved["problems"] or saved["changed"]:
        fail("the fixed level still has problems or is unsaved: %s" % saved)
    if not filecmp.cmp(level_file, reference, shallow=False):
        print(open(level_file).read())
        fail("the saved level differs from %s" % reference)
    if os.path.exists(draft):
        fail("the draft stayed beside the saved level")


def play(bubble, assets, work):
    level_file = os.path.join(work, "Level_1.json")
    shutil.copy(os.path.join(assets, "Leveljson", "Level_1.json"), level_file)
    editor = Editor(bubble, assets, work, 1, level_file)
    places = editor.places()
    with open(level_file) as file:
        shots = json.load(file)["BallNumber"] + 1
    lines = tap(places, "tab_1") + tap(places, "more_shots")  # one shot more, not saved
    lines += tap(places, "btn_play") + ["wait 4", "dump game.json"]
    lines += ["tap %g %g" % (600, 0)]  # placeholder replaced below
    dumps = editor.run(lines[:-1] + ["dump before.json"])
    game = dumps["game.json"]["game"]
    if not game or game["level"] != 1:
        fail("Play did not open the level's game: %s" % (game and game["level"]))
    if game["shots_left"] != shots:
        fail("the game did not play the edited level: %d shots" % game["shots_left"])
    if "BubbleGuidence" in game["dialogs"]:
        fail("the level's tutorial pages were shown")
    button = None

    def walk(node):
        nonlocal button
        if node.get("name") == "btn_editor":
            button = node["position"]
        for child in node.get("children", []):
            walk(child)
    walk(dumps["game.json"]["scene"])
    if not button:
        fail("the game shows no button back to the editor")
    for way_back in (["tap %g %g" % tuple(button)], ["back"]):
        lines = tap(places, "btn_play") + ["wait 3"] + way_back + ["frames 2", "dump back.json"]
        back = editor.run(lines)["back.json"]
        if not back["editor"] or back["game"]:
            fail("%s did not bring the editor back" % way_back)
        if back["editor"]["changed"]:
            fail("the level changed by being played")
    if not filecmp.cmp(level_file, os.path.join(assets, "Leveljson", "Level_1.json"), shallow=False):
        fail("playing wrote the level file")


def resave(bubble, assets, work):
    shipped = os.path.join(assets, "Leveljson")
    numbers = sorted(int(name[6:-5]) for name in os.listdir(shipped)
                     if name.startswith("Level_") and name.endswith(".json"))
    if len(numbers) < 60:
        fail("only %d shipped levels" % len(numbers))
    save = None
    for number in numbers:
        level_file = os.path.join(work, "Level_%d.json" % number)
        shutil.copy(os.path.join(shipped, "Level_%d.json" % number), level_file)
        editor = Editor(bubble, assets, work, number, level_file)
        save = save or editor.places()["btn_save"]
        status = editor.run(["tap %g %g" % tuple(save), "frames 1", "dump saved.json"])
        saved = status["saved.json"]["editor"]
        if saved["problems"] or "saved Level_%d.json" % number not in saved["status"]:
            fail("level %d was not saved: %s" % (number, saved["status"]))
        if not filecmp.cmp(level_file, os.path.join(shipped, "Level_%d.json" % number),
                           shallow=False):
            fail("level %d changed by being opened and saved" % number)


def check(bubble, assets, good, refused):
    def run(path):
        done = subprocess.run([bubble, "--check-level", path, "--assets", assets],
                              stdout=subprocess.PIPE, text=True, timeout=60)
        return done.returncode, done.stdout.splitlines()
    code, lines = run(good)
    if code != 0 or lines:
        fail("the good level was refused (exit %d): %s" % (code, lines))
    code, lines = run(refused)
    expected = ["%s: %s" % (refused, text) for text in (
        "cell (5, 5): tile star has no bubble on it",
        "cell (6, 2): hangs from nothing",
        "chances: the percentages add up to 126, not 100")]
    if code != 1 or lines != expected:
        fail("the refused level gave exit %d and %s, not %s" % (code, lines, expected))


def measure(bubble, assets, work):
    level_file = os.path.join(work, "Level_7.json")
    shutil.copy(os.path.join(assets, "Leveljson", "Level_7.json"), level_file)
    editor = Editor(bubble, assets, work, 7, level_file)
    places = editor.places()
    seeds = 4
    lines = tap(places, "tab_2")
    for _ in range(8 - seeds):
        lines += tap(places, "less_seeds")
    lines += tap(places, "btn_measure") + ["frames %d" % (2 * seeds + 4), "dump measured.json"]
    report = editor.run(lines)["measured.json"]["editor"]["measure"]
    if not report["finished"]:
        fail("the measurement did not finish: %s" % report)
    proof = os.path.join(work, "proof.json")
    subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "prove-levels"), str(seeds),
                    "--levels", "7", "--players", "casual,precise", "--bubble", bubble, "--assets", assets, "--json", proof,
                    "--out", os.devnull], check=False, stdout=subprocess.DEVNULL, timeout=600)
    with open(proof) as file:
        games = json.load(file)["7"]["games"]
    proved = sorted((g for g in games if g["player"] == "precise"), key=lambda g: g["seed"])
    casual = [g for g in games if g["player"] == "casual"]
    keys = ("seed", "outcome", "shots", "score", "stars")
    mine = [tuple(g[k] for k in keys) for g in report["game_list"]]
    theirs = [tuple(g[k] for k in keys) for g in proved]
    if mine != theirs or len(mine) != seeds:
        fail("the editor's games %s differ from prove-levels' %s" % (mine, theirs))
    if report["wins"] != sum(1 for g in proved if g["outcome"] == "won"):
        fail("the win count differs")
    # The casual player's row: its first tries won and its wins with the revive.
    row = report["casual"]
    first = sum(1 for g in casual if g["outcome"] == "won" and not g["revived"])
    won = sorted(g["shots"] for g in casual if g["outcome"] == "won")
    theirs = (len(casual), first, len(won), won[len(won) // 2] if won else 0, won[-1] if won else 0)
    mine = (row["games"], row["first_try_wins"], row["wins"], row["shots_median"], row["shots_worst"])
    if mine != theirs or row["games"] != seeds:
        fail("the editor's casual row %s differs from prove-levels' casual games %s" % (mine, theirs))
    print("measured level 7:", json.dumps({k: report[k] for k in (
        "wins", "games", "shots_median", "shots_worst", "score_percentiles", "stars",
        "casual", "suggested_shots", "suggested_stars")}))


def main():
    mode, bubble, assets = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="editor-check-")
    try:
        if mode == "draw":
            draw(os.path.abspath(bubble), os.path.abspath(assets), os.path.abspath(sys.argv[4]), work)
        elif mode == "play":
            play(os.path.abspath(bubble), os.path.abspath(assets), work)
        elif mode == "check":
            check(os.path.abspath(bubble), os.path.abspath(assets), sys.argv[4], sys.argv[5])
        elif mode == "resave":
            resave(os.path.abspath(bubble), os.path.abspath(assets), work)
        else:
            measure(os.path.abspath(bubble), os.path.abspath(assets), work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
