#!/usr/bin/env python3
"""Plays a headless script on a shipped level and checks how the game ended.

  check_game.py BUBBLE ASSETS SCRIPT LEVEL won|lost STARS REVIVES

Runs SCRIPT with --level LEVEL in a new data folder and reads the dump
"final.json" it ends with: the result dialog must show the expected outcome
and stars, and the game must have offered extra shots REVIVES (0 or 1)
times. Then the program is started again on the same data folder and the
saved record must hold what the game left: on a win the level's score, stars
and the next level unlocked; on a loss nothing for the level.
Exit 0 when all holds, 1 with a message otherwise.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile

FRAME_SIZE = "144x256"


def fail(message):
    print("FAIL:", message)
    print("(A script plays one exact game: when the level or the board's physics changed on purpose, "
          "write it again with tests/play/games/play_bot.py, see docs/play.md.)")
    sys.exit(1)


def run(bubble, assets, level, script, data, work):
    command = [bubble, "--headless", "--level", str(level), "--size", FRAME_SIZE, "--assets", assets,
               "--data-dir", data, "--script", script]
    done = subprocess.run(command, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, timeout=1200)
    if done.returncode != 0:
        print(done.stdout[-4000:])
        fail("bubble exited with %d" % done.returncode)


def stored_number(dump, key):
    for entry in dump["settings"]:
        if entry["key"] == key:
            text = base64.b64decode(entry["value"]).decode() if entry["type"] == "string" else entry["value"]
            return int(text or 0)
    return 0


def main():
    bubble, assets, script, level, outcome, stars, revives = sys.argv[1:8]
    level, stars, revives = int(level), int(stars), int(revives)
    work = tempfile.mkdtemp(prefix="play-game-")
    try:
        data = os.path.join(work, "data")
        run(bubble, assets, level, os.path.abspath(script), data, work)
        with open(os.path.join(work, "final.json")) as final:
            game = json.load(final)["game"]
        result = game and game["result"]
        print("result:", json.dumps(result), "revive offered:", game and game["revive_offered"])
        if not result:
            fail("no result dialog at the end of the script (dialogs %s)" % (game and game["dialogs"]))
        if result["outcome"] != outcome or result["stars"] != stars:
            fail("expected %s with %d stars" % (outcome, stars))
        if game["revive_offered"] != (revives > 0):
            fail("the revive offer was %s" % ("made" if game["revive_offered"] else "not made"))

        # A second start of the program on the same data: the record is kept.
        again = os.path.join(work, "again.txt")
        with open(again, "w") as lines:
            lines.write("frames 2\ndump again.json\n")
        run(bubble, assets, level, again, data, work)
        with open(os.path.join(work, "again.json")) as dump:
            after = json.load(dump)
        kept_score = stored_number(after, "LEVEL_SCORE_%d" % level)
        kept_stars = stored_number(after, "LEVEL_STAR_%d" % level)
        unlocked = after["progress"]["unlock_level"]
        print("kept: score %d stars %d unlock %d" % (kept_score, kept_stars, unlocked))
        if outcome == "won":
            if kept_score != result["score"] or kept_stars != stars or unlocked < level + 1:
                fail("the won result was not kept across a restart")
        elif kept_score != 0 or kept_stars != 0:
            fail("a lost game saved a result")
        print("ok")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
