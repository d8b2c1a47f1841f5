#!/usr/bin/env python3
"""A new player's first session, played by script through the real program.

From an empty data folder: the welcome screen, play, level 1 from the level
map, a won game, the next level, a lost game, back to the map, back to the
welcome screen and back once more to leave. Then a second launch on the same
folder must show the progress kept.

The headless runner reads a whole script before it runs, so the session is
found screen by screen: where a button is comes from the dump at the end of
the script so far, which is run again from the start each time (a run is
deterministic, so it reaches the same state); the other checks read dumps
the script writes along the way. The games are played by the
game's own bot, the script command `bot win` or `bot lose`, which plays the
open level until its result dialog shows. The last script is the session;
its dumps are checked.

Usage: new_player_plays_through.py BUBBLE ASSETS WORKDIR
"""

import base64
import json
import os
import shutil
import subprocess
import sys

FRAME = "720x1280"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Session:
    def __init__(self, exe, assets, work):
        self.exe = exe
        self.assets = assets
        self.work = work
        self.steps = []
        self.runs = 0

    def run(self, steps, data_dir, name):
        script = os.path.join(self.work, name + ".txt")
        with open(script, "w") as out:
            out.write("\n".join(steps) + "\n")
        result = subprocess.run(
            [self.exe, "--headless", "--size", FRAME, "--assets", self.assets,
             "--data-dir", data_dir, "--script", script],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
        self.runs += 1
        if result.returncode != 0:
            print(result.stdout[-4000:])
            raise Failure("%s: the program ended with %d" % (name, result.returncode))
        return result.stdout

    def state(self):
        """The dump at the end of the steps so far, on a fresh data folder."""
        data = os.path.join(self.work, "probe-data")
        shutil.rmtree(data, ignore_errors=True)
        dump = os.path.join(self.work, "probe.json")
        self.run(self.steps + ["dump " + dump], data, "probe")
        with open(dump) as source:
            return json.load(source)

    def add(self, *lines):
        self.steps.extend(lines)

    def mark(self, name):
        """A step that dumps the state here to NAME.json."""
        self.add("dump " + os.path.join(self.work, name + ".json"))

    def saved(self, name):
        """The dump a mark wrote in the last run that reached it."""
        with open(os.path.join(self.work, name + ".json")) as source:
            return json.load(source)


# Reading dumps -----------------------------------------------------------

def nodes(node, visible_only=True):
    """Every node of the tree, depth first; hidden subtrees skipped."""
    if visible_only and not node.get("visible", True):
        return
    yield node
    for child in node.get("children", []):
        yield from nodes(child, visible_only)


def find(state, name=None, tag=None, cls=None):
    for node in nodes(state["scene"]):
        if name is not None and node.get("name") != name:
            continue
        if tag is not None and node.get("tag") != tag:
            continue
        if cls is not None and node.get("class") != cls:
            continue
        return node
    return None


def tap_line(node):
    x, y = node["position"]
    return "tap %.1f %.1f" % (x, y)


def menus_layer(state):
    menus = state.get("menus")
    return menus["layer"] if menus else None


def stored_number(state, key):
    for entry in state["settings"]:
        if entry["key"] == key:
            return int(base64.b64decode(entry["value"]).decode() or "0")
    return None


# The session -------------------------------------------------------------

def play_level(session, plan):
    """The bot plays the level in front to its result ("win", or "lose":
    waste every shot and decline the revive); answers the state once the
    result dialog has opened."""
    session.add("bot " + plan, "wait 2")  # the result dialog's opening
    state = session.state()
    check(state.get("game") is not None, "the bot played no game")
    check(state["game"]["result"] is not None, "the bot's game has no result")
    return state


def tap_widget(session, state, name, settle="wait 0.5"):
    node = find(state, name=name)
    check(node is not None, "no visible widget %s" % name)
    session.add(tap_line(node), settle)


def first_session(session):
    """The session's steps. The state is read only where the next step needs
    a position from it; every other check reads a dump the steps write."""
    session.add("wait 1")
    state = session.state()
    check(menus_layer(state) == "welcome", "the first screen is the welcome screen, not %s" % menus_layer(state))
    check(state["progress"]["unlock_level"] == 1, "a new player has level 1 open")

    tap_widget(session, state, "btn_play")
    state = session.state()
    check(menus_layer(state) == "level_map", "play opens the level map")
    check(state["menus"]["level_map"]["first_visible"] == 1, "a new player's map opens at level 1")

    bar = find(state, tag=6001)
    check(bar is not None, "level 1's bar is shown")
    session.add(tap_line(bar), "wait 1")
    session.mark("loading")
    session.add("wait 2.5")
    session.mark("level1")

    state = play_level(session, "win")
    check(menus_layer(session.saved("loading")) == "loading", "a level below 6 goes to the loading screen")
    level1 = session.saved("level1")
    check(level1.get("game") and level1["game"]["level"] == 1, "level 1 is played")
    check(state["game"]["dialogs"] and "BubbleVictory" in state["game"]["dialogs"], "the result dialog is open")
    check(stored_number(state, "LEVEL_STAR_1") >= 1, "level 1 was won with a star at least")
    check(state["progress"]["unlock_level"] == 2, "winning level 1 opens level 2")
    session.mark("won")

    tap_widget(session, state, "btn_continue", settle="wait 3")
    session.mark("level2")

    state = play_level(session, "lose")
    level2 = session.saved("level2")
    check(level2.get("game") and level2["game"]["level"] == 2, "next level plays level 2")
    check("BubbleVictory" in state["game"]["dialogs"], "the lost result dialog is open")
    check(state["game"]["result"]["outcome"] != "won", "level 2 was lost")
    check(stored_number(state, "LEVEL_STAR_2") in (0, None), "a lost level keeps no stars")

    tap_widget(session, state, "btn_menu", settle="wait 3")
    session.mark("map_again")
    session.add("back", "wait 0.5")
    session.mark("welcome_again")
    session.add("back", "wait 0.5")
    session.mark("left")


def main():
    exe, assets, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    session = Session(exe, assets, work)
    try:
        first_session(session)
        data = os.path.join(work, "player-data")
        shutil.rmtree(data, ignore_errors=True)
        session.run(session.steps, data, "first-launch")
        check(menus_layer(session.saved("map_again")) == "level_map",
              "the result's menu button returns to the level map")
        check(menus_layer(session.saved("welcome_again")) == "welcome",
              "back on the map returns to the welcome screen")
        asked = [call["method"] for call in session.saved("left")["platform"]]
        check("callOnBackPressed" in asked, "back on the welcome screen asks the platform side to leave")
        won = session.saved("won")
        stars = stored_number(won, "LEVEL_STAR_1")
        score = stored_number(won, "LEVEL_SCORE_1")

        second = os.path.join(work, "second.json")
        session.run(["wait 1", "dump " + second], data, "second-launch")
        with open(second) as source:
            later = json.load(source)
        check(menus_layer(later) == "welcome", "the second launch opens on the welcome screen")
        check(later["progress"]["unlock_level"] == 2, "the second launch still has level 2 open")
        check(stored_number(later, "LEVEL_STAR_1") == stars, "level 1's stars are kept")
        check(stored_number(later, "LEVEL_SCORE_1") == score and score > 0, "level 1's best score is kept")
    except Failure as failure:
        print("FAILED after %d runs: %s" % (session.runs, failure))
        print("script so far:\n  " + "\n  ".join(session.steps))
        return 1
    print("a new player's session: %d steps, %d runs; level 1 won with %d stars, %d points"
          % (len(session.steps), session.runs, stars, score))
    return 0


if __name__ == "__main__":
    sys.exit(main())
