#!/usr/bin/python3
"""Plays every designed level with a simple greedy player, to set fair shot
counts and star scores. Writes tools/assetgen/calibration.json, which
levels.py reads; run it again after changing a design:

    tools/assetgen/simulate.py [--runs N] [LEVEL...]

The player is a plain one-shot-ahead greedy bot: for the bubble in the
launcher and the next one (it may swap) it tries every empty cell it can reach
in a straight line or off one wall, and takes the shot that brings the goal on
most, then bursts and drops most. The rules are the game's in outline: groups
of three burst, what no longer hangs from the top row falls into the pots
(200, 500 or 1000 by where it lands), rocks break beside a burst, lightning
clears its row when a bubble lands beside it, air bursts when a shot passes,
a black hole swallows three shots, a gem takes the colour of what lands beside
it and breaks when it is its own colour, cats and gems that lose their hold are
freed. A won level drops the rest of the field into the pots and throws the
shots left over after it. Fur balls and bank shots off two walls are left out,
so real scores run a little higher.
"""
import argparse
import json
import math
import os
import random
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import catalog  # noqa: E402
import levels  # noqa: E402

PITCH = 65.0
ROW = 65.0 * 0.8657598394923444
FIRE = (365.0, 452.0)
BAND = 640.0              # the lowest bubble is kept here
TOP_LIMIT = 1140.0        # below the top panel
HIT = 50.0                # a flying shot (18) touches a field bubble (32)
POTS = [(0, 155.5, 200), (155.5, 300.5, 500), (300.5, 415.5, 1000), (415.5, 560.5, 500),
        (560.5, 720, 200)]
CATEGORY = {t.key: t.category for t in catalog.BUBBLE_TYPES}
COLOUR = {t.key: t.colorNumber for t in catalog.BUBBLE_TYPES}
KEY_OF_COLOUR = {t.colorNumber: t.key for t in catalog.BUBBLE_TYPES if t.category == 0}


def centre(r, c):
    return 2.5 + 32.5 + PITCH * c + (32.5 if r % 2 else 0.0), r * ROW


class Game:
    def __init__(self, level, rng):
        self.level = level
        self.rng = rng
        self.cells = {}  # (r, c) -> [key, C, life]
        for r, c, key, C, F in level.cells:
            self.cells[(r, c)] = [key, C, 3]
        self.tiles = {(r, c) for r, c, _ in level.tiles}
        self.kind, self.goal_key, _ = level.goal
        self.target = level.goal_number()
        self.progress = 0
        self.score = 0
        self.combo = 0
        self.shots_used = 0
        self.queue = [self.draw(), self.draw()]

    # --- the field ------------------------------------------------------------
    def first_empty_row(self):
        rows = {r for r, _ in self.cells}
        r = 0
        while r in rows:
            r += 1
        return r

    def draw(self):
        bottom = self.first_empty_row()
        seen = []
        for key in self.level.palette:
            for r in range(bottom - 1, max(-1, bottom - 9), -1):
                if any(self.cells.get((r, c), [None])[0] == key for c in range(11 - r % 2)):
                    seen.append(key)
                    break
        return self.rng.choice(seen or self.level.palette)

    def lowest(self):
        return max((r for r in self.cells), default=0)

    def screen(self, r, c):
        """Cell centre on screen, with the field scrolled so its lowest row sits at the band."""
        x, y = centre(r, c)
        low = max([rr for rr, _ in self.cells] + [0])
        return x, BAND + (low - r) * ROW

    # --- rules ------------------------------------------------------------------
    def pot_value(self, x=None):
        x = self.rng.uniform(33, 687) if x is None else x
        for lo, hi, value in POTS:
            if lo <= x < hi:
                return value
        return 200

    def count_goal(self, key, cell, C=0):
        if self.kind == levels.COLLECT and key == self.goal_key:
            self.progress += 1
        elif self.kind == levels.GEMS and key == "gem":
            self.progress += 1

    def remove(self, cell, burst=True):
        key = self.cells.pop(cell)[0]
        self.count_goal(key, cell)
        cat = CATEGORY[key]
        if cat == 0:
            self.score += 5 * max(1, self.combo)
        elif cat == 1:
            self.score += 20 * max(1, self.combo)
        elif cat == 4:
            self.score += 300 * max(1, self.combo)
        if cat == 0 and burst:  # rocks beside a burst bubble break
            for n in levels.neighbours(*cell):
                if n in self.cells and CATEGORY[self.cells[n][0]] == 3:
                    self.remove(n, burst=False)
        if cat == 2:
            self.lightning(cell[0])

    def lightning(self, row):
        for c in range(11 - row % 2):
            if (row, c) in self.cells:
                self.remove((row, c), burst=False)

    def fall(self):
        held = {cell for cell in self.cells if cell[0] == 0}
        todo = list(held)
        while todo:
            cell = todo.pop()
            for n in levels.neighbours(*cell):
                if n in self.cells and n not in held:
                    held.add(n)
                    todo.append(n)
        if not held:  # nothing hangs from the top: everything falls
            held = set()
        loose = [cell for cell in self.cells if cell not in held]
        for cell in sorted(loose):
            if cell not in self.cells:
                continue
            key = self.cells[cell][0]
            if CATEGORY[key] == 0:
                self.cells.pop(cell)
                self.score += self.pot_value()
            elif CATEGORY[key] == 2:
                self.lightning(cell[0])
            else:
                self.remove(cell, burst=False)
        if loose:
            self.fall()

    def group(self, cell):
        key = self.cells[cell][0]
        seen = {cell}
        todo = [cell]
        while todo:
            cur = todo.pop()
            for n in levels.neighbours(*cur):
                if n not in seen and n in self.cells and self.cells[n][0] == key:
                    seen.add(n)
                    todo.append(n)
        return seen

    def tiles_open(self):
        return sum(1 for t in self.tiles if t not in self.cells)

    def goal_count(self):
        return self.tiles_open() if self.kind == levels.TILES else self.progress

    def won(self):
        return self.goal_count() >= self.target

    # --- a shot -------------------------------------------------------------------
    def candidates(self):
        out = set()
        for cell in self.cells:
            for n in levels.neighbours(*cell):
                if n not in self.cells:
                    out.add(n)
        for c in range(11):
            if (0, c) not in self.cells:
                out.add((0, c))
        return out

    def reachable(self, target, blockers, air):
        """Straight or off one wall; answers the air bubbles passed, or None."""
        tx, ty = self.screen(*target)
        if ty > TOP_LIMIT + 40 or ty < FIRE[1] + 60:
            return None
        near = {n for n in levels.neighbours(*target)}
        for mirror in (None, 0.0, 720.0):
            if mirror is None:
                path = [(FIRE, (tx, ty))]
            else:
                mx = 2 * mirror - tx
                # where the line to the mirrored target meets the wall
                t = (mirror - FIRE[0]) / (mx - FIRE[0]) if mx != FIRE[0] else -1
                if not 0 < t < 1:
                    continue
                wy = FIRE[1] + (ty - FIRE[1]) * t
                path = [(FIRE, (mirror, wy)), ((mirror, wy), (tx, ty))]
            ok = True
            passed = set()
            for (ax, ay), (bx, by) in path:
                if blockers.size:
                    d = segment_distance(blockers[:, :2], ax, ay, bx, by)
                    for i in np.nonzero(d < HIT)[0]:
                        cell = (int(blockers[i, 2]), int(blockers[i, 3]))
                        # touching the target's own neighbours near the end is the landing itself
                        if cell in near and math.hypot(blockers[i, 0] - tx, blockers[i, 1] - ty) < 80:
                            continue
                        ok = False
                        break
                if not ok:
                    break
                if air.size:
                    d = segment_distance(air[:, :2], ax, ay, bx, by)
                    for i in np.nonzero(d < HIT)[0]:
                        passed.add((int(air[i, 2]), int(air[i, 3])))
            if ok:
                return passed
        return None

    def try_shot(self, key, target, passed):
        """Plays a shot on a copy; answers (value, copy)."""
        g = self.copy()
        g.shots_used += 1
        for cell in passed:
            if cell in g.cells:
                g.remove(cell, burst=False)
        neighbours = [n for n in levels.neighbours(*target) if n in g.cells]
        holes = [n for n in neighbours if CATEGORY[g.cells[n][0]] == 4]
        before = g.goal_count()
        burst = 0
        if holes:
            hole = holes[0]
            g.cells[hole][2] -= 1
            if g.cells[hole][2] <= 0:
                g.remove(hole)
                burst += 3
            g.combo = 0
            g.fall()
        else:
            # Only the gem the shot meets first counts as hit: the neighbour of the
            # landing cell nearest to where the shot comes from.
            gems = [n for n in neighbours if g.cells[n][0] == "gem"]
            if gems:
                tx, ty = self.screen(*target)
                fx, fy = FIRE
                length = math.hypot(tx - fx, ty - fy) or 1.0
                ex, ey = tx - (tx - fx) / length * 40, ty - (ty - fy) / length * 40
                first = min(neighbours, key=lambda n: math.hypot(self.screen(*n)[0] - ex,
                                                                  self.screen(*n)[1] - ey))
                gems = [first] if first in gems else []
            if gems and g.cells[gems[0]][1] == COLOUR[key]:
                gem = gems[0]
                for n in levels.neighbours(*gem):
                    if n in g.cells and n != gem:
                        g.remove(n)
                g.remove(gem)
                burst += 7
                g.combo += 1
                g.fall()
            else:
                for gem in gems:
                    g.cells[gem][1] = COLOUR[key]
                    if COLOUR[key] == COLOUR[self.queue[1]]:
                        burst += 2  # the next bubble can break it
                g.cells[target] = [key, 0, 3]
                if any(CATEGORY[g.cells[n][0]] == 2 for n in neighbours if n in g.cells):
                    for n in neighbours:
                        if n in g.cells and CATEGORY[g.cells[n][0]] == 2:
                            g.lightning(n[0])
                    burst += 5
                if target in g.cells:
                    group = g.group(target)
                    if len(group) >= 3:
                        g.combo += 1
                        for cell in group:
                            if cell in g.cells:
                                g.remove(cell)
                        burst += len(group)
                    else:
                        g.combo = 0
                g.fall()
        cells_left = len(g.cells)
        value = (g.goal_count() - before) * 60 + burst + 0.5 * (len(self.cells) - cells_left - burst)
        if self.kind == levels.TILES:  # open tiles attract
            value -= 0.05 * min(abs(target[0] - r) for r, _ in self.tiles) if self.tiles else 0
        return value, g

    def copy(self):
        g = Game.__new__(Game)
        g.__dict__.update(self.__dict__)
        g.cells = {k: list(v) for k, v in self.cells.items()}
        g.queue = list(self.queue)
        return g

    def step(self):
        blockers, air = [], []
        for (r, c), (key, _, _) in self.cells.items():
            x, y = self.screen(r, c)
            (air if CATEGORY[key] == 1 else blockers).append((x, y, r, c))
        blockers = np.array(blockers, dtype=float).reshape(-1, 4)
        air = np.array(air, dtype=float).reshape(-1, 4)
        best = None
        options = [(self.queue[0], False)]
        if self.queue[1] != self.queue[0]:
            options.append((self.queue[1], True))
        for target in self.candidates():
            passed = self.reachable(target, blockers, air)
            if passed is None:
                continue
            for key, swapped in options:
                value, g = self.try_shot(key, target, passed)
                value += self.rng.random() * 0.01
                if best is None or value > best[0]:
                    best = (value, g, swapped)
        if best is None:  # nothing reachable: the shot is wasted
            self.shots_used += 1
            self.combo = 0
            self.queue = [self.queue[1], self.draw()]
            return
        _, g, swapped = best
        self.__dict__.update(g.__dict__)
        self.queue = [self.queue[0] if swapped else self.queue[1], self.draw()]


def segment_distance(points, ax, ay, bx, by):
    px, py = points[:, 0] - ax, points[:, 1] - ay
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = np.clip((px * dx + py * dy) / length, 0, 1) if length else np.zeros(len(points))
    return np.hypot(px - t * dx, py - t * dy)


def play(level, seed, cap=120):
    g = Game(level, random.Random(seed))
    while not g.won() and g.shots_used < cap:
        g.step()
    return g.won(), g.shots_used, g.score, g


def calibrate(level, runs):
    """Each won game: shots used, score when the goal was reached, and the
    bubbles then left that the won-level sweep drops into the pots."""
    results = [play(level, 7919 * level.number + i) for i in range(runs)]
    games = [{"used": n, "score": int(score), "field": field_left(g)}
             for won, n, score, g in results if won]
    return {"level": level.number, "wins": len(games), "runs": runs, "games": games}


def field_left(g):
    return sum(1 for (r, _), v in g.cells.items() if r > 0 and CATEGORY[v[0]] == 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=12)
    parser.add_argument("levels", nargs="*", type=int)
    args = parser.parse_args()
    path = os.path.join(HERE, "calibration.json")
    table = {}
    if os.path.exists(path):
        table = {int(k): v for k, v in json.load(open(path)).items()}
    for level in levels.designs(calibrated=False):
        if args.levels and level.number not in args.levels:
            continue
        result = calibrate(level, args.runs)
        table[level.number] = result
        print("level %2d: won %d of %d, shots used %s" % (
            level.number, result["wins"], result["runs"], sorted(x["used"] for x in result["games"])))
        sys.stdout.flush()
    with open(path, "w") as out:
        json.dump({str(k): table[k] for k in sorted(table)}, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
