#!/usr/bin/env python3
"""Plays a shipped level headless to a planned end and checks how it ended.

  check_game.py BUBBLE ASSETS LEVEL win|lose|revive won|lost STARS REVIVES

STARS is a number of stars, or "N+" for at least N.

The game's own bot plays the level (`--level` and the script command
`bot PLAN`, which plays until the result dialog shows) from an empty data
folder, recording the run. The final dump must show the expected result
dialog, outcome and stars, with the extra shots offered REVIVES (0 or 1)
times; the revive plan must have paid coins for them. The recording, played back in a new data folder, must end in the same
final dump byte for byte: the bot played through a player's inputs alone.
Then the program is started again on the recorded run's data folder and the
saved record must hold what the game left: on a win the level's score, stars
and the next level unlocked; on a loss nothing for the level.
Exit 0 when all holds, 1 with a message otherwise.
"""

import base64
import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile

FRAME_SIZE = "144x256"  # drawing is not what is tested; a small frame is fast


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def run(bubble, assets, data, work, *arguments):
    command = [bubble, "--headless", "--size", FRAME_SIZE, "--assets", assets, "--data-dir", data]
    done = subprocess.run(command + list(arguments), cwd=work, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, timeout=1200)
    if done.returncode != 0:
        print(done.stdout[-4000:])
        fail("bubble exited with %d" % done.returncode)
    return done.stdout


def stored_number(dump, key):
    for entry in dump["settings"]:
        if entry["key"] == key:
            text = base64.b64decode(entry["value"]).decode() if entry["type"] == "string" else entry["value"]
            return int(text or 0)
    return 0


def reached(bubble, assets, data, work, level):
    """A data folder of a player who has reached the level: the highest unlocked."""
    if level > 1:
        setup = os.path.join(work, "setup.txt")
        with open(setup, "w") as out:
            out.write("set UNLOCK_LEVEL string %s\n" % base64.b64encode(b"%d" % level).decode())
        run(bubble, assets, data, work, "--script", setup)


def main():
    bubble, assets, level, plan, outcome, stars, revives = sys.argv[1:8]
    at_least = stars.endswith("+")
    level, stars, revives = int(level), int(stars.rstrip("+")), int(revives)
    work = tempfile.mkdtemp(prefix="play-game-")
    try:
        script = os.path.join(work, "game.txt")
        with open(script, "w") as out:
            out.write("dump start.json\nbot %s\nwait 1\ndump final.json\n" % plan)
        data = os.path.join(work, "data")
        reached(bubble, assets, data, work, level)
        log = run(bubble, assets, data, work, "--level", str(level), "--script", script,
                  "--record", "game.replay", "--final-dump", "recorded.json")
        print("\n".join(line for line in log.splitlines() if line.startswith("bot: ")))
        with open(os.path.join(work, "start.json")) as start:
            coins_before = json.load(start)["progress"]["coins"]
        with open(os.path.join(work, "final.json")) as final:
            ended = json.load(final)
        game = ended["game"]
        result = game and game["result"]
        print("result:", json.dumps(result), "revive offered:", game and game["revive_offered"])
        if not result:
            fail("no result dialog at the end of the script (dialogs %s)" % (game and game["dialogs"]))
        stars_ok = result["stars"] >= stars if at_least else result["stars"] == stars
        if result["outcome"] != outcome or not stars_ok:
            fail("expected %s with %s%d stars" % (outcome, "at least " if at_least else "", stars))
        if game["revive_offered"] != (revives > 0):
            fail("the revive offer was %s" % ("made" if game["revive_offered"] else "not made"))
        coins_after = ended["progress"]["coins"]
        print("coins: %d before, %d after" % (coins_before, coins_after))
        if plan == "revive" and coins_after >= coins_before:
            fail("the extra shots were not paid for with coins")

        # The bot's game is its touches: the recording plays the same game.
        reached(bubble, assets, os.path.join(work, "replayed"), work, level)
        log = run(bubble, assets, os.path.join(work, "replayed"), work,
                  "--replay", "game.replay", "--final-dump", "replayed.json")
        if "replay: matches the recording" not in log:
            fail("the recorded game did not replay: %s" % log[-2000:])
        if not filecmp.cmp(os.path.join(work, "recorded.json"), os.path.join(work, "replayed.json"),
                           shallow=False):
            fail("the replayed game ended in another final dump")

        # A second start of the program on the same data: the record is kept.
        again = os.path.join(work, "again.txt")
        with open(again, "w") as lines:
            lines.write("frames 2\ndump again.json\n")
        run(bubble, assets, data, work, "--level", str(level), "--script", again)
        with open(os.path.join(work, "again.json")) as dump:
            after = json.load(dump)
        kept_score = stored_number(after, "LEVEL_SCORE_%d" % level)
        kept_stars = stored_number(after, "LEVEL_STAR_%d" % level)
        unlocked = after["progress"]["unlock_level"]
        print("kept: score %d stars %d unlock %d" % (kept_score, kept_stars, unlocked))
        if outcome == "won":
            if kept_score != result["score"] or kept_stars != result["stars"] or unlocked < level + 1:
                fail("the won result was not kept across a restart")
        elif kept_score != 0 or kept_stars != 0:
            fail("a lost game saved a result")
        print("ok")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
