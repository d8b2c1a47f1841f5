"""The designed levels: "Leveljson/Level_%d.json", the level point table
"Doc_CSV/Point.csv" and the tester's summary "Doc_CSV/TestData.csv".

A level is drawn as text, one string per grid row (rows of 11 and 10 cells
alternate; a leading space on the short rows is only for the eye):

    r o y g b p   ordinary colours          x   a colour drawn from the level's palette
    a             air bubble                l   lightning bubble
    k             rock                      h   black hole
    1 - 6         gem of that colour (C)    c   cat
    .             empty cell

and an optional second drawing of the same shape for what lies under and over
the cells: "*" star tile, "+" big star tile, "~" cloud cover, "@" cloud and
star tile, "." nothing.

The palette fill is seeded by the level number, so every run writes the same
files. `check()` refuses a level that a player could not finish (a bubble not
hanging from the top row, a tile without a bubble on it, a goal larger than
what the field holds, a chance list that does not add up, a key missing from
the tables): it runs the game's own checks, the level editor's, on the files
(`bubble --check-level`).
"""
import json
import math
import os
import random
import subprocess
import tempfile

import catalog
import difficulty
from game_program import bubble_program
from common import compact_json, csv_text, write_text

COLOUR_CHARS = {"r": "red", "o": "orange", "y": "yellow", "g": "green", "b": "blue", "p": "purple"}
SPECIAL_CHARS = {"a": "air", "l": "lightning", "k": "rock", "h": "blackhole", "c": "cat"}
GEM_CHARS = {str(n): n for n in catalog.GEM_COLOURS}
MARKS = {"*": ("star", False), "+": ("bigstar", False), "~": (None, True), "@": ("star", True)}

TILES, COLLECT, GEMS = 0, 1, 2
LEVELS_PER_PAGE = 10
PAGE_POINTS = [(180, 1150), (400, 1060), (580, 940), (420, 820), (200, 720),
               (300, 590), (520, 500), (560, 360), (360, 250), (170, 140)]


class Level:
    def __init__(self, number, idea, goal, shots, palette, rows, marks=None, guide=None,
                 cloud_colours=None, stars=None, mixed=None):
        self.number = number
        self.idea = idea
        self.goal = goal  # (kind, key, number or None = everything of that kind)
        self.shots = shots
        self.palette = palette  # keys the launcher draws and "x" cells take
        self.rows = [r.strip() for r in rows]
        while self.rows and set(self.rows[-1]) <= {"."}:
            self.rows.pop()
        self.marks = [m.strip() for m in marks] if marks else None
        self.guide = guide or []
        self.mixed = mixed  # a chance of a drawn colour repeating a neighbour's, or None
        self.measured = tuple(stars) if stars else None
        self.cells = []  # (row, col, key, C, F)
        self.tiles = []  # (row, col, key)
        self._fill()
        if self.shots is None:
            self.shots = self.suggested_shots()

    def suggested_shots(self):
        """Shots a fair player needs, with room to spare: tiles ask to clear
        the lower field, a collection about one shot in k of the right colour
        bursting three, gems a couple of shots each."""
        kind, _, _ = self.goal
        b = len(self.cells)
        if kind == TILES:
            shots = 14 + 0.2 * b
        elif kind == COLLECT and self.goal[1] == "cat":
            shots = 12 + 3.5 * self.goal_number() + 0.08 * b
        elif kind == COLLECT:
            shots = 10 + self.goal_number() * len(self.palette) / 2.6
        else:
            shots = 12 + 2.2 * self.goal_number() + 0.12 * b
        return int(min(55, round(shots)))

    def _fill(self):
        rng = random.Random(1000 + self.number)
        colour_at = {}
        counts = {}
        for r, line in enumerate(self.rows):
            width = 11 - r % 2
            if len(line) != width:
                raise ValueError("level %d row %d has %d cells, wants %d"
                                 % (self.number, r, len(line), width))
            for c, ch in enumerate(line):
                if ch == ".":
                    continue
                C = 0
                if ch == "x":
                    near = [colour_at[n] for n in neighbours(r, c) if n in colour_at]
                    if near and rng.random() < self.clustering():
                        key = rng.choice(near)  # small same-colour clusters
                    else:  # the rarest colours so far are the likeliest
                        weights = [1.0 / (1 + counts.get(k, 0)) ** 2 for k in self.palette]
                        key = rng.choices(self.palette, weights)[0]
                    colour_at[(r, c)] = key
                    counts[key] = counts.get(key, 0) + 1
                elif ch in COLOUR_CHARS:
                    key = COLOUR_CHARS[ch]
                    colour_at[(r, c)] = key
                elif ch in SPECIAL_CHARS:
                    key = SPECIAL_CHARS[ch]
                elif ch in GEM_CHARS:
                    key, C = "gem", GEM_CHARS[ch]
                else:
                    raise ValueError("level %d: unknown cell %r" % (self.number, ch))
                self.cells.append([r, c, key, C, "N"])
        if self.marks:
            by_cell = {(r, c): cell for r, c, *_ in self.cells for cell in [None]}
            index = {(cell[0], cell[1]): cell for cell in self.cells}
            for r, line in enumerate(self.marks):
                for c, ch in enumerate(line):
                    if ch == ".":
                        continue
                    tile, cloud = MARKS[ch]
                    if tile:
                        self.tiles.append((r, c, tile))
                    if cloud:
                        if (r, c) not in index:
                            raise ValueError("level %d: cloud on empty cell %d,%d"
                                             % (self.number, r, c))
                        index[(r, c)][4] = "cloud"
            del by_cell

    def clustering(self):
        """Chance that a drawn colour repeats a neighbour's: big easy groups at
        first. A design that would otherwise fall to one lucky shot mixes its
        colours more."""
        if self.mixed is not None:
            return self.mixed
        return 0.6 if self.number <= 10 else (0.5 if self.number <= 25 else 0.42)

    def features(self):
        """What the field holds besides ordinary colours: specials, covers, tiles, colour count."""
        keys = {cell[2] for cell in self.cells}
        out = ["%d colours" % len(self.palette)]
        out += [k for k in ("air", "rock", "lightning", "blackhole", "gem", "cat") if k in keys]
        if any(cell[4] != "N" for cell in self.cells):
            out.append("clouds")
        out += sorted({"%s tiles" % t for _, _, t in self.tiles})
        rows = max(cell[0] for cell in self.cells) + 1
        if rows > 10:
            out.append("%d rows" % rows)
        return out

    def goal_number(self):
        kind, key, number = self.goal
        if isinstance(number, float):  # a share of what the field holds
            held = sum(1 for cell in self.cells if cell[2] == key)
            return max(1, int(round(number * held)))
        if number is not None:
            return number
        if kind == TILES:
            return len(self.tiles)
        if kind == GEMS:
            return sum(1 for cell in self.cells if cell[2] == "gem")
        return sum(1 for cell in self.cells if cell[2] == key)

    def take_calibration(self, shots, stars):
        """Shots and star scores the measured games set (difficulty.py,
        scripts/calibrate-levels); what they cannot tell (None) keeps the design's."""
        if shots is not None:
            self.shots = shots
        if stars is not None:
            self.measured = stars

    def stars(self):
        if self.measured:
            return self.measured
        return self.estimated_stars()

    def estimated_stars(self):
        """Thresholds from what a finished level scores: bursts (5 a bubble,
        raised by combos), drops into the pots (about 450 each), fur-ball
        bounces, and the shots left over, thrown into the pots at the end."""
        ordinary = sum(1 for cell in self.cells if cell[2] in COLOUR_CHARS.values())
        special = len(self.cells) - ordinary
        cleared = 0.55 * ordinary + 0.5 * special
        expected = cleared * (0.55 * 8 + 0.45 * 450) + 30 * self.shots
        star1 = _round(0.25 * expected)
        star2 = _round(max(0.55 * expected, star1 * 1.8))
        star3 = _round(max(0.9 * expected + 900, star2 * 1.5))
        return star1, star2, star3

    def document(self):
        kind, key, _ = self.goal
        s1, s2, s3 = self.stars()
        return {
            "ObjChance": [{"Key": k, "P": 100 // len(self.palette)} for k in self.palette],
            "bubble": [{"key": key_, "x": r, "y": c, "T": 0, "I": 0, "C": C, "F": F}
                       for r, c, key_, C, F in self.cells],
            "sub": [],
            "tile": [{"key": t, "x": r, "y": c, "T": 0} for r, c, t in self.tiles],
            "Star": {"star1": s1, "star2": s2, "star3": s3},
            "LevelType": {"Type": kind, "Number": self.goal_number(), "Key": key},
            "BallNumber": self.shots,
        }


def _round(value, step=100):
    return int(max(step, round(value / step) * step))


def neighbours(r, c):
    """The six cells around (r, c): rows of 10 sit half a cell to the right."""
    shift = 0 if r % 2 == 0 else 1
    out = [(r, c - 1), (r, c + 1)]
    for dr in (-1, 1):
        out += [(r + dr, c - 1 + shift), (r + dr, c + shift)]
    return [(rr, cc) for rr, cc in out if rr >= 0 and 0 <= cc < 11 - rr % 2]


# ---------------------------------------------------------------------------
# Shapes: a function of (row, col) -> cell character, drawn over n rows.

def grid(n, fn):
    return ["".join(fn(r, c) for c in range(11 - r % 2)) for r in range(n)]


def full(n, ch="x"):
    return grid(n, lambda r, c: ch)


def overlay(base, **cells):
    """Replace cells of a drawing: overlay(rows, r3c5="h")."""
    rows = [list(line) for line in base]
    for name, ch in cells.items():
        r, c = name[1:].split("c")
        rows[int(r)][int(c)] = ch
    return ["".join(line) for line in rows]


def stamp(base, points, ch):
    """A copy of a drawing (or of its marks) with ch at every point."""
    rows = [list(line) for line in base]
    for r, c in points:
        rows[r][c] = ch
    return ["".join(line) for line in rows]


def marks_for(base, points, ch):
    """Marks of the size of a drawing: ch at every point, "." elsewhere."""
    return stamp(["." * len(line) for line in base], points, ch)


def cells_of(base, pred):
    return [(r, c) for r, line in enumerate(base) for c, ch in enumerate(line) if pred(r, c, ch)]


def row_cells(base, r, cols=None):
    return [(r, c) for c in range(len(base[r])) if base[r][c] != "." and (cols is None or c in cols)]


def tri(n, top=5.5, slope=0.7):
    """A pyramid hanging from the top row, narrowing downwards."""
    return grid(n, lambda r, c: "x" if abs(c - (5 - 0.5 * (r % 2))) <= top - slope * r else ".")


def vee(n, open_from=3, slope=0.9):
    """Full at the top, opening into a V towards the bottom."""
    return grid(n, lambda r, c: "x" if r < open_from or
                abs(c - (5 - 0.5 * (r % 2))) >= (r - open_from + 1) * slope else ".")


def pillars(n, centres, solid=2):
    """Full rows at the top, then three-wide pillars hanging at the given columns."""
    def cell(r, c):
        if r < solid:
            return "x"
        if r % 2 == 0:
            return "x" if any(abs(c - k) <= 1 for k in centres) else "."
        return "x" if any(c in (k - 1, k) for k in centres) else "."
    return grid(n, cell)


def waves(n, depth, amp, period=5.0, phase=0.0):
    """A field whose lower edge rises and falls across the columns."""
    import math
    return grid(n, lambda r, c: "x" if r < depth + amp * math.sin(2 * math.pi * (c + 0.5 * (r % 2) + phase) / period) else ".")


def diamond(n):
    """Two full rows to hang from, then a body that widens and narrows again."""
    mid = n / 2.0
    return grid(n, lambda r, c: "x" if r < 2 or
                abs(c - (5 - 0.5 * (r % 2))) <= 5.5 - 0.8 * abs(r - mid) else ".")



def paint(base, fn, letters, noise=0.25, seed=0):
    """Colours the "x" cells of a drawing by a pattern: fn(r, c) picks an index
    into letters; a share of cells (noise) is left to the level's draw, so the
    pattern reads but no band is a single group."""
    rng = random.Random(seed)
    rows = []
    for r, line in enumerate(base):
        rows.append("".join(
            (letters[fn(r, c) % len(letters)] if rng.random() >= noise else "x") if ch == "x" else ch
            for c, ch in enumerate(line)))
    return rows


def scatter(base, count, ch, seed, rows=None, avoid=()):
    """Replace `count` filled cells (chosen by a seeded draw) by `ch`."""
    rng = random.Random(seed)
    pool = [(r, c) for r, line in enumerate(base) for c, x in enumerate(line)
            if x == "x" and (rows is None or r in rows) and (r, c) not in avoid]
    rng.shuffle(pool)
    return stamp(base, sorted(pool[:count]), ch)


def strings(top, length, cols, seed, ends="c", colours="rybgp"):
    """Full rows at the top, then strings of `length` cells hanging at the
    given columns, each ending in `ends` (a cat, say); a string's colours
    come in pairs, so cutting it takes a shot of its own colour."""
    rng = random.Random(seed)
    rows = [["x"] * (11 - r % 2) for r in range(top)]
    body = [["."] * (11 - r % 2) for r in range(top, top + length + 1)]
    for c in cols:
        colour = rng.choice(colours)
        for i in range(length):
            if i % 2 == 0:
                colour = rng.choice(colours)
            body[i][c] = colour
        body[length][c] = ends
    return ["".join(line) for line in rows + body]


def lowest_cells(base, count, seed, from_row=None):
    """`count` filled cells from the lower rows (for tiles)."""
    rng = random.Random(seed)
    last = len(base) - 1
    start = from_row if from_row is not None else max(0, last - 2)
    pool = [(r, c) for r in range(start, last + 1) for c, x in enumerate(base[r]) if x != "."]
    rng.shuffle(pool)
    return sorted(pool[:count])


# ---------------------------------------------------------------------------
# Tutorial pages by idea.

def page(pic, text):
    return (pic, text)


AIM = page("guid_pic_aim", "Touch above the launcher and slide to aim. Let go to shoot.")
MATCH = page("guid_pic_match", "Three or more bubbles of one colour touching each other burst.")
FINGER = page(catalog.GUIDE_FINGER, "")
DROP = page("guid_pic_drop", "Bubbles cut loose fall into the pots. The middle pot scores 1000!")
SWAP = page("guid_pic_swap", "Tap the launcher to swap the bubble you shoot with the next one.")
GOAL = page("guid_pic_goal", "The panel at the top shows your goal. Reach it before the shots run out.")
TILES_PAGE = page("guid_pic_tiles", "Golden tiles hide under bubbles, framed in gold. Clear the bubbles above every tile.")
FUR = page("guid_pic_furball", "Fur balls grow when you burst groups. Falling bubbles bounce on them for points.")
CLOUD = page("guid_pic_cloud", "A cloud hides a bubble's colour. Land a bubble next to it to blow it away.")
SKILL = page("guid_pic_skill", "Stuck? The bomb, fire ball and rainbow buttons turn your next shot into a special one.")
AIR = page("guid_pic_air", "Air bubbles pop when a shot passes through them.")
ROCK = page("guid_pic_rock", "Rocks never match. Burst bubbles beside a rock to break it.")
LIGHTNING = page("guid_pic_lightning", "Hit a lightning bubble to clear its whole row.")
CAT = page("guid_pic_drop", "Cats can't be burst. Cut the bubbles holding them to set them free.")
GEM = page("guid_pic_gem", "Gems take the colour of what hits them. Hit a gem with its own colour to break it and free the cat!")
HOLE = page("guid_pic_blackhole", "A black hole swallows shots. Feed it three to burst it for 300 points.")


# ---------------------------------------------------------------------------

def _designs():
    R, O, Y, G, B, P = "red", "orange", "yellow", "green", "blue", "purple"
    L = []

    def add(*args, **kw):
        L.append(Level(len(L) + 1, *args, **kw))

    # 1-10: aiming, matching, drops, the three goal displays, clouds, skills.
    # The first level teaches aiming: its colours lie in pairs, so every burst
    # wants a shot put beside a pair of its colour, and the goal takes a
    # handful of them (no single burst drops the field).
    add("aim and match three", (COLLECT, R, 14), None, [R, Y, B], [
        "rryybbrryyb",
        "bbrryybbrr",
        "yybbrryybbr",
        "rryybbrryy",
        "bbrryybbrrb",
    ], guide=[AIM, MATCH, FINGER])
    # Blue hangs on four strings below a mixed ceiling: a burst at a string's
    # top drops what hangs there, but the goal counts only blues that burst,
    # so the strings are cut where they hold no blue.
    add("cut bubbles loose: they drop into the pots", (COLLECT, B, 12), None, [R, Y, B], [
        "bbryybbryyb",
        "yrrbbyyrrb",
        "rbbyrrbbyyr",
        ".y..r..y..",
        "..b..b..b..",
        ".bb..r..bb",
        "..y..b..y..",
    ], guide=[DROP])
    # Yellow lies in pairs and singles all over: each needs a shot of its
    # own, and swapping finds the yellow for it.
    add("swap the launcher bubbles", (COLLECT, Y, 16), 24, [R, Y, B], [
        "yrbyybrrbyy",
        "rbbryrbbyr",
        "byrrbyyrrbb",
        "yrbbyrrbyr",
        "rbyyrbbyrby",
        "byrrbyrbby",
    ], guide=[SWAP, GOAL])
    base = full(5)
    # The tiles climb from the bottom row to the second, so the bottom's
    # groups do not open them all.
    add("star tiles under the field", (TILES, "star", None), 24, [R, Y, B], base,
        marks=marks_for(base, [(1, 2), (2, 7), (3, 4), (4, 1), (4, 8)], "*"), guide=[TILES_PAGE],
        mixed=0.3)
    add("a fourth colour", (COLLECT, G, 0.4), 28, [R, Y, B, G], full(6), guide=[FUR])
    base = grid(7, lambda r, c: "x" if abs(c - (5 - 0.5 * (r % 2))) <= 5.5 - 0.7 * r else ".")
    # Tiles from the tip up to the wide rows: cutting the tip loose is not enough.
    add("a hanging pyramid of tiles", (TILES, "star", None), 28, [R, Y, B, G], base,
        marks=marks_for(base, row_cells(base, 6) + [(4, 3), (4, 7), (2, 2), (2, 8), (1, 5)], "*"),
        mixed=0.25)
    base = full(6)
    add("clouds hide colours", (COLLECT, R, 0.75), 28, [R, Y, B, G], base,
        marks=marks_for(base, cells_of(base, lambda r, c, ch: r >= 2 and (r + c) % 4 == 0), "~"),
        guide=[CLOUD], mixed=0.2)
    base = full(7)
    m = marks_for(base, [(6, c) for c in (1, 4, 7, 10)], "@")
    m = stamp(m, [(5, c) for c in (0, 3, 6, 9)], "*")
    m = stamp(m, [(3, c) for c in range(0, 10, 2)], "~")
    add("tiles under clouds", (TILES, "star", None), 30, [R, Y, B, G], base, marks=m)
    # Broken stripes: a long unbroken one fell to a single lucky burst.
    add("a wall of diagonal stripes", (COLLECT, B, 0.45), 32, [R, Y, B, G],
        paint(full(8), lambda r, c: c + r // 2, "rybg", 0.45, 9), mixed=0.3)
    base = full(8)
    # Tiles on three rows, so the bottom row's groups do not open them all.
    add("skills: bomb, fire ball, rainbow", (TILES, "star", None), 26, [R, Y, B, G], base,
        marks=marks_for(base, [(7, 1), (7, 8), (5, 4), (5, 6), (3, 1), (3, 8), (2, 5)], "*"),
        guide=[SKILL], mixed=0.25)
    # 11-20: air, rocks, lightning, a fifth colour, cats and gems.
    base = stamp(full(7), [(4, c) for c in range(1, 11, 2)] + [(3, c) for c in range(0, 10, 3)], "a")
    add("air bubbles pop as shots fly through", (COLLECT, Y, 0.75), 28, [R, Y, B, G], base,
        guide=[AIR], mixed=0.2)
    base = stamp(full(8), [(5, c) for c in range(10)], "a")
    add("an air curtain over the tiles", (TILES, "star", None), 28, [R, Y, B, G], base,
        marks=marks_for(base, [(6, c) for c in (1, 3, 5, 7, 9)] + [(7, 2), (7, 6)], "*"))
    base = scatter(tri(7, 5.5, 0.55), 6, "a", 13)
    add("air and clouds", (COLLECT, G, 0.75), 30, [R, Y, B, G], base,
        marks=marks_for(base, [(2, 2), (2, 8), (4, 5), (3, 3), (3, 6)], "~"), mixed=0.2)
    base = stamp(full(7), [(5, 1), (5, 4), (5, 7), (6, 2), (6, 8), (4, 5)], "k")
    add("rocks break beside a burst", (COLLECT, B, 0.55), 30, [R, Y, B, G], base, guide=[ROCK])
    base = stamp(pillars(8, [2, 8]), [(6, 1), (6, 3), (6, 7), (6, 9)], "k")
    add("rocks guard the tiles", (TILES, "star", None), 30, [R, Y, B, G], base,
        marks=marks_for(base, [(7, 1), (7, 2), (7, 7), (7, 8), (5, 2), (5, 8)], "*"))
    base = stamp(full(7), [(2, 5), (4, 2), (4, 8), (6, 5)], "l")
    add("lightning clears a row", (COLLECT, R, 0.75), 30, [R, Y, B, G], base, guide=[LIGHTNING],
        mixed=0.2)
    base = stamp(full(9), [(3, 0), (5, 9), (7, 4)], "l")
    # Tiles between the lightning rows: a bolt opens a row's neighbours, not the tiles.
    add("lightning over the tiles", (TILES, "star", None), 32, [R, Y, B, G], base,
        marks=marks_for(base, [(8, 2), (8, 7), (6, 1), (6, 5), (6, 9), (4, 3), (2, 7)], "*"),
        mixed=0.25)
    # Mixed colours, so purple lies in small groups over the whole field.
    add("a fifth colour, in waves", (COLLECT, P, 0.6), 34, [R, Y, B, G, P], waves(9, 7, 2),
        mixed=0.2)
    base = ["xxxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxxx", ".bb.rr.gg.", "..b..r..g..",
            "..b..r..g.", "..c..c..c.."]
    add("cats: cut them loose to set them free", (COLLECT, "cat", None), 24, [R, Y, B, G], base,
        guide=[CAT])
    base = stamp(full(6), [(3, 2)], "1")
    base = stamp(base, [(3, 7)], "5")
    base = stamp(base, [(5, 1)], "3")
    base = stamp(base, [(5, 8)], "4")
    add("gems take colours; match one to break it", (GEMS, "cat", None), 28, [R, Y, B, G], base,
        guide=[GEM])

    # 21-30: black holes, big stars, taller fields and mixes.
    base = stamp(full(7), [(4, 2), (6, 5)], "3")
    base = stamp(base, [(4, 8)], "1")
    base = stamp(base, [(2, 5)], "6")
    add("gems under clouds", (GEMS, "cat", None), 30, [R, Y, B, G, P], base,
        marks=marks_for(base, [(3, 4), (3, 5), (5, 2), (5, 7), (2, 1), (2, 9)], "~"))
    base = stamp(full(7), [(4, 3), (4, 7)], "h")
    add("a black hole swallows three shots", (COLLECT, O, 0.55), 32, [R, Y, B, O], base,
        guide=[HOLE])
    base = paint(full(12), lambda r, c: abs(5 - c) // 2 + r // 3, "rybg", 0.3, 23)
    add("a tall field scrolls down to you", (TILES, "star", None), 36, [R, Y, B, G], base,
        marks=marks_for(base, lowest_cells(base, 7, 23, 6), "*"))
    base = stamp(tri(8, 5.5, 0.6), [(3, 2), (3, 8), (5, 4), (5, 6)], "k")
    add("big star tiles", (TILES, "bigstar", None), 32, [R, Y, B, G, P], base,
        marks=marks_for(base, lowest_cells(base, 6, 24), "+"))
    base = stamp(full(8), [(3, 1), (3, 5), (3, 9)], "k")
    base = stamp(base, [(6, 2)], "1")
    base = stamp(base, [(6, 6)], "4")
    base = stamp(base, [(7, 9)], "3")
    add("gems behind rocks", (GEMS, "cat", None), 30, [R, Y, B, G], base)
    base = ["xxxxxxxxxxx", "xxxxxxxxxx", "xlxxxxxxxlx", "yy.bb.rr.g", ".y..b..r..g",
            ".y..b..r.g", ".c..c..c..c"]
    add("cats by lightning", (COLLECT, "cat", None), 26, [R, Y, B, G], base)
    base = stamp(scatter(full(8), 8, "a", 27, rows=range(2, 7)), [(5, 5)], "h")
    add("air around a black hole", (COLLECT, O, 0.55), 34, [R, O, B, G, P], base)
    base = scatter(vee(9), 5, "a", 28, rows=range(3, 9))
    # The tiles sit above where the arms of the V meet: cutting an arm loose
    # (one lucky burst) uncovers none of them.
    add("tiles in a V under clouds", (TILES, "star", None), 34, [R, Y, B, G, P], base,
        marks=stamp(marks_for(base, [(1, 2), (1, 8), (2, 5), (1, 4), (2, 1), (2, 9)], "*"),
                    [(2, 3), (2, 7), (1, 5)], "~"), mixed=0.3)
    # Five gems, from the top rows down, each beside a lightning row or in one.
    base = stamp(full(8), [(4, 0), (6, 9)], "l")
    base = stamp(base, [(2, 2)], "3")
    base = stamp(base, [(3, 8)], "4")
    base = stamp(base, [(5, 3)], "1")
    base = stamp(base, [(5, 7)], "5")
    base = stamp(base, [(7, 5)], "6")
    add("gems in the lightning's path", (GEMS, "cat", None), 32, [R, Y, B, G, P], base, mixed=0.3)
    base = stamp(scatter(full(10), 4, "a", 30, rows=range(3, 8)), [(4, 5)], "k")
    base = stamp(base, [(6, 2), (6, 8)], "l")
    add("everything so far", (TILES, "star", None), 38, [R, Y, B, G, P], base,
        marks=stamp(marks_for(base, lowest_cells(base, 8, 30, 5), "*"), [(3, 4), (3, 6)], "~"),
        guide=[FUR])

    # 31-40: pillars, diamonds, tall fields, a sixth colour.
    C5 = [R, Y, B, G, P]
    C6 = [R, O, Y, G, B, P]
    base = pillars(10, [2, 5, 8])
    add("three pillars under clouds", (COLLECT, P, 0.55), None, C5, base,
        marks=marks_for(base, [(9, 1), (9, 4), (9, 7), (8, 2), (8, 5), (8, 8)], "~"))
    base = scatter(diamond(10), 6, "k", 32, rows=range(3, 8))
    add("a diamond of rocks and tiles", (TILES, "star", None), None, C5, base,
        marks=marks_for(base, lowest_cells(base, 7, 32, 4), "*"))
    base = stamp(full(9), [(4, c) for c in (0, 10)], "l")
    base = stamp(base, [(6, 2)], "1")
    base = stamp(base, [(6, 8)], "5")
    base = stamp(base, [(8, 5)], "6")
    base = stamp(base, [(7, 1), (7, 7)], "4")
    add("five gems and a lightning row", (GEMS, "cat", None), None, C5, base)
    base = ["xxxxxxxxxxx", "xxxxxxxxxx", "xxaxxaxxaxx", "pp.yy.bb.g", ".p..y..b..g",
            ".p..y..b.g", ".r..g..y..p", ".r..g..y.p", ".c..c..c..c"]
    add("cats on long strings", (COLLECT, "cat", None), None, C5, base)
    base = stamp(waves(11, 9, 2), [(5, 5)], "h")
    add("big stars under waves", (TILES, "bigstar", None), None, C5, base,
        marks=marks_for(base, lowest_cells(base, 8, 35, 4), "+"))
    base = stamp(full(10), [(4, 2), (4, 8), (7, 5)], "h")
    add("three black holes", (COLLECT, G, 0.55), None, C5, base)
    base = full(14)
    add("a deep field", (TILES, "star", None), None, C5, base,
        marks=marks_for(base, lowest_cells(base, 6, 37, 7) + [(5, 2), (5, 8)], "*"))
    base = vee(10)
    base = stamp(base, [(4, 1), (6, 9)], "3")
    base = stamp(base, [(4, 9), (6, 1)], "6")
    add("gems along a V", (GEMS, "cat", None), None, C5, base,
        marks=marks_for(base, [(2, 4), (2, 6), (2, 5), (5, 1), (5, 8)], "~"))
    base = stamp(full(9), [(5, c) for c in range(0, 10) if c % 3 != 1], "k")
    add("a rock wall with doors", (COLLECT, R, 0.45), None, C5, base)
    add("a sixth colour: a rainbow", (COLLECT, Y, 0.45), None, C6,
        paint(full(9), lambda r, c: (c + r) // 2, "royg" + "bp", 0.25, 40))

    # 41-50: six colours, every special together, taller fields.
    base = full(10)
    add("six colours, tiles under clouds", (TILES, "star", None), None, C6, base,
        marks=stamp(marks_for(base, lowest_cells(base, 7, 41, 4), "@"),
                        [(5, c) for c in range(1, 10, 2)], "~"))
    base = scatter(full(9), 10, "a", 42, rows=range(2, 8))
    base = stamp(base, [(6, 3)], "2")
    base = stamp(base, [(6, 7)], "4")
    base = stamp(base, [(8, 5)], "1")
    add("gems in the air", (GEMS, "cat", None), None, C6, base)
    base = ["xxxxxxxxxxx", "xxxxxxxxxx", "xxxhxxxhxxx", "gg.pp.yy.r", ".g..p..y..r",
            ".g..p..y.r", ".c..c..c..c"]
    add("cats below black holes", (COLLECT, "cat", None), None, C5, base)
    base = stamp(full(11), [(r, c) for r, c in [(2, 0), (4, 10), (6, 0), (8, 10)]], "l")
    add("a lightning ladder", (TILES, "star", None), None, C5, base,
        marks=marks_for(base, lowest_cells(base, 8, 44, 4), "*"))
    base = scatter(tri(9, 5.5, 0.5), 5, "k", 45, rows=range(2, 7))
    # The big stars lie in the pyramid's wide upper rows: its tip falling
    # to one burst uncovers none.
    add("big stars behind rocks and clouds", (TILES, "bigstar", None), None, C6, base,
        marks=stamp(marks_for(base, [(1, 2), (1, 7), (2, 4), (2, 6), (3, 1), (3, 8)], "+"),
                        [(3, 3), (3, 6), (4, 5)], "~"))
    add("a wall sixteen rows deep, in blocks", (COLLECT, B, 0.55), None, C5,
        paint(full(16), lambda r, c: r // 3 + c // 3, "rybgp", 0.3, 46))
    base = stamp(full(10), [(3, 1), (3, 9), (5, 5)], "k")
    base = stamp(base, [(7, 0), (7, 9)], "l")
    base = stamp(base, [(8, 3)], "1")
    base = stamp(base, [(8, 7)], "3")
    base = stamp(base, [(9, 5)], "6")
    base = stamp(base, [(6, 5)], "5")
    add("gems, rocks and lightning", (GEMS, "cat", None), None, C6, base)
    base = ["xxxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxxx", "bb.oo.gg.y", ".b..o..g..y",
            ".b..o..g.y", ".r..p..b..o", ".c..c..c.c"]
    add("cats behind clouds", (COLLECT, "cat", None), None, C6, base,
        marks=marks_for(base, [(2, 1), (2, 4), (2, 7), (2, 10), (4, 1), (4, 4), (4, 7), (4, 10)], "~"))
    base = scatter(full(10), 16, "a", 49, rows=range(1, 9))
    add("a sky of air bubbles", (TILES, "star", None), None, C5, base,
        marks=marks_for(base, lowest_cells(base, 8, 49, 3), "*"))
    base = scatter(full(16), 6, "a", 50, rows=range(4, 14))
    base = stamp(base, [(6, 2), (12, 8)], "k")
    base = stamp(base, [(9, 5)], "h")
    base = stamp(base, [(11, 0)], "l")
    add("halfway: a bit of everything", (TILES, "star", None), None, C6, base,
        marks=stamp(marks_for(base, lowest_cells(base, 9, 50, 7), "*"), [(8, 4), (8, 6)], "~"))

    # 51-60: the long fields.
    add("an orange pyramid", (COLLECT, O, 0.75), None, C6, tri(9, 5.5, 0.45), mixed=0.2)
    base = diamond(12)
    base = stamp(base, [(5, 5), (7, 3), (7, 7)], "5")
    base = stamp(base, [(9, 5)], "2")
    add("gems in a diamond", (GEMS, "cat", None), None, C6, base)
    base = stamp(pillars(11, [2, 8], solid=3), [(5, 1), (5, 3), (5, 7), (5, 9)], "k")
    # Tiles in the rows the pillars hang from and at their tops, so a pillar
    # cut loose is not the level.
    add("tiles behind rock pillars", (TILES, "star", None), None, C5, base,
        marks=marks_for(base, [(2, 2), (2, 8), (1, 5), (1, 1), (1, 8), (3, 1), (3, 8)], "*"))
    base = stamp(full(11), [(6, c) for c in (1, 5, 9)], "h")
    add("a row of black holes", (COLLECT, P, 0.55), None, C6, base)
    base = ["xxxxxxxxxxx", "xxxxxxxxxx", "x1xxxxxxx4x", "rr.yy.bb.g", ".r..y..b..g",
            ".r..y..b.g", ".o..p..o..p", ".c..c..c.c"]
    add("cats among gems", (COLLECT, "cat", None), None, C6, base)
    base = paint(full(18), lambda r, c: abs(5 - c) + r // 2, "rybgp", 0.3, 56)
    add("eighteen rows of big stars", (TILES, "bigstar", None), None, C5, base,
        marks=marks_for(base, lowest_cells(base, 8, 56, 9) + [(6, 3), (6, 7)], "+"))
    base = stamp(full(12), [(4, 0), (8, 10)], "l")
    base = stamp(base, [(6, 5)], "h")
    add("lightning and a black hole", (COLLECT, R, 0.55), None, C6, base)
    base = full(14)
    base = stamp(base, [(6, 2), (10, 8)], "1")
    base = stamp(base, [(6, 8), (10, 2)], "4")
    base = stamp(base, [(12, 5)], "6")
    add("gems deep down", (GEMS, "cat", None), None, C6, base)
    base = full(12)
    add("clouds everywhere", (TILES, "star", None), None, C6, base,
        marks=stamp(marks_for(base, lowest_cells(base, 8, 59, 5), "@"),
                        cells_of(base, lambda r, c, ch: 4 <= r <= 8 and (r + c) % 3 == 0), "~"))
    base = scatter(full(18), 8, "a", 60, rows=range(4, 16))
    base = stamp(base, [(7, 2), (13, 8), (15, 3)], "k")
    base = stamp(base, [(10, 5)], "h")
    base = stamp(base, [(12, 0), (6, 10)], "l")
    add("the last wall", (TILES, "star", None), None, C6, base,
        marks=stamp(marks_for(base, lowest_cells(base, 10, 60, 8), "*"),
                        [(9, 4), (9, 6), (11, 5)], "~"))

    # 61-70: the ideas in pairs.
    base = stamp(full(9), [(4, 2), (4, 8), (6, 5)], "k")
    add("rocks under clouds", (COLLECT, G, 0.45), None, C5, base,
        marks=marks_for(base, [(3, 2), (3, 7), (5, 4), (5, 6), (7, 1), (7, 8)], "~"), mixed=0.35)
    base = scatter(full(9), 8, "a", 62, rows=range(2, 8))
    base = stamp(base, [(4, 2)], "2")
    base = stamp(base, [(4, 8)], "5")
    base = stamp(base, [(7, 5)], "3")
    add("gems behind air", (GEMS, "cat", None), None, C5, base, mixed=0.35)
    # A lightning bubble above the strings would clear their row and drop
    # every cat with one shot: air in that row lets shots through instead.
    base = stamp(strings(3, 4, [1, 4, 7, 9], 63), [(2, c) for c in (0, 5, 10)], "a")
    add("cats under a row of air", (COLLECT, "cat", None), None, C5, base)
    base = stamp(full(10), [(3, 3), (3, 7), (6, 5)], "h")
    add("big stars around black holes", (TILES, "bigstar", None), None, C5, base,
        marks=marks_for(base, lowest_cells(base, 6, 64, 6) + [(4, 1), (4, 9)], "+"), mixed=0.35)
    base = stamp(full(9), [(3, 4), (3, 6), (6, 1), (6, 9)], "k")
    base = stamp(base, [(5, 5)], "4")
    base = stamp(base, [(7, 2)], "1")
    base = stamp(base, [(7, 8)], "6")
    add("gems among rocks and clouds", (GEMS, "cat", None), None, C6, base,
        marks=marks_for(base, [(4, 4), (4, 6), (6, 3), (6, 7)], "~"), mixed=0.35)
    base = scatter(pillars(10, [2, 5, 8], solid=3), 6, "a", 66, rows=range(3, 9))
    add("air in the pillars over tiles", (TILES, "star", None), None, C5, base,
        marks=marks_for(base, lowest_cells(base, 6, 66, 7) + [(4, 5)], "*"))
    base = stamp(strings(4, 3, [0, 3, 6, 9], 67), [(3, 2), (3, 5), (3, 8)], "k")
    add("cats held by rocks", (COLLECT, "cat", None), None, C5, base)
    base = waves(10, 8, 2, 6.0)
    add("clouds along the waves", (COLLECT, Y, 0.45), None, C5, base,
        marks=marks_for(base, cells_of(base, lambda r, c, ch: ch != "." and r >= 4 and
                                       (r + 2 * c) % 5 == 0), "~"), mixed=0.35)
    base = stamp(full(11), [(3, 9), (6, 0), (9, 9)], "l")
    base = stamp(base, [(4, 4)], "3")
    base = stamp(base, [(7, 6)], "5")
    base = stamp(base, [(10, 2)], "2")
    add("gems up a lightning ladder", (GEMS, "cat", None), None, C5, base, mixed=0.35)
    base = scatter(full(12), 5, "a", 70, rows=range(3, 10))
    base = stamp(base, [(5, 3), (8, 7)], "k")
    base = stamp(base, [(7, 2)], "l")
    base = stamp(base, [(6, 6)], "h")
    add("seventy: the specials together", (TILES, "star", None), None, C6, base,
        marks=stamp(marks_for(base, lowest_cells(base, 7, 70, 8) + [(4, 5)], "*"),
                    [(6, 4), (7, 5)], "~"), mixed=0.35)

    # 71-80: crossings: two ideas that work against each other.
    base = stamp(diamond(11), [(5, 2), (5, 8)], "k")
    base = stamp(base, [(6, 5)], "l")
    add("a diamond cut by lightning", (COLLECT, R, 0.45), None, C5, base, mixed=0.35)
    base = vee(10, 3, 0.8)
    add("big stars in the arms of a V", (TILES, "bigstar", None), None, C5, base,
        marks=marks_for(base, lowest_cells(base, 6, 72, 6) + [(2, 5)], "+"), mixed=0.35)
    base = stamp(strings(3, 5, [1, 4, 6, 9], 73), [(2, 3), (2, 7)], "h")
    add("cats on strings under black holes", (COLLECT, "cat", None), None, C6, base)
    base = stamp(full(10), [(4, c) for c in (1, 4, 7)], "a")
    base = stamp(base, [(6, 3)], "6")
    base = stamp(base, [(6, 7)], "2")
    base = stamp(base, [(8, 5)], "4")
    base = stamp(base, [(3, 9)], "1")
    add("gems beneath an air line", (GEMS, "cat", None), None, C6, base,
        marks=marks_for(base, [(5, 3), (5, 6)], "~"), mixed=0.35)
    base = paint(full(12), lambda r, c: (r // 2 + c // 2), "rybgp", 0.35, 75)
    add("a twelve-row chequer", (COLLECT, P, 0.45), None, C5, base)
    base = stamp(full(11), [(5, c) for c in (0, 3, 6, 9)], "k")
    add("a rock row over the tiles", (TILES, "star", None), None, C5, base,
        marks=marks_for(base, lowest_cells(base, 6, 76, 8) + [(6, 2), (6, 8)], "*"), mixed=0.35)
    base = stamp(full(10), [(3, 2), (3, 8), (7, 5)], "h")
    base = stamp(base, [(5, 0), (5, 9)], "l")
    add("holes and lightning", (COLLECT, O, 0.45), None, C6, base, mixed=0.35)
    base = stamp(strings(3, 4, [0, 2, 5, 7, 9], 78), [(2, 1), (2, 9)], "a")
    add("five cats in the air", (COLLECT, "cat", None), None, C6, base,
        marks=marks_for(base, [(1, 3), (1, 6), (2, 5)], "~"))
    base = full(13)
    base = stamp(base, [(4, 3), (8, 7)], "4")
    base = stamp(base, [(6, 8), (10, 2)], "3")
    base = stamp(base, [(11, 6)], "5")
    add("five gems in a deep field", (GEMS, "cat", None), None, C6, base, mixed=0.35)
    base = scatter(full(14), 6, "a", 80, rows=range(4, 12))
    base = stamp(base, [(6, 2), (10, 8)], "k")
    base = stamp(base, [(8, 0), (12, 9)], "l")
    base = stamp(base, [(9, 5)], "h")
    add("eighty: a deep mix under clouds", (TILES, "star", None), None, C6, base,
        marks=stamp(marks_for(base, lowest_cells(base, 8, 80, 10) + [(7, 5)], "*"),
                    cells_of(base, lambda r, c, ch: ch == "x" and 5 <= r <= 9 and
                             (r + c) % 4 == 0), "~"), mixed=0.35)

    # 81-90: six colours against every special.
    base = stamp(full(10), [(4, 1), (4, 9), (6, 5)], "k")
    add("six colours behind rocks", (COLLECT, B, 0.45), None, C6, base,
        marks=marks_for(base, [(5, 1), (5, 8), (7, 4), (7, 6)], "~"), mixed=0.35)
    base = tri(10, 5.5, 0.45)
    base = stamp(base, [(4, 3), (4, 7)], "a")
    add("a tall pyramid of big stars", (TILES, "bigstar", None), None, C6, base,
        marks=marks_for(base, lowest_cells(base, 7, 82, 5), "+"), mixed=0.35)
    base = stamp(strings(4, 4, [1, 3, 6, 8], 83), [(3, 0), (3, 9)], "a")
    base = stamp(base, [(2, 5)], "k")
    add("cats by air and rock", (COLLECT, "cat", None), None, C6, base)
    base = stamp(waves(11, 9, 2, 5.5), [(4, 5)], "h")
    base = stamp(base, [(6, 2)], "1")
    base = stamp(base, [(6, 8)], "3")
    base = stamp(base, [(3, 1)], "5")
    base = stamp(base, [(3, 9)], "6")
    add("gems on the waves", (GEMS, "cat", None), None, C6, base, mixed=0.35)
    base = stamp(full(12), [(r, c) for r in (3, 7) for c in (2, 8)], "a")
    base = stamp(base, [(5, 5), (9, 5)], "l")
    add("lightning through the air", (COLLECT, G, 0.45), None, C6, base, mixed=0.35)
    base = full(12)
    add("tiles under a sky of clouds", (TILES, "star", None), None, C6, base,
        marks=stamp(marks_for(base, lowest_cells(base, 7, 86, 8), "@"),
                    cells_of(base, lambda r, c, ch: 3 <= r <= 7 and (r + c) % 3 == 1), "~"),
        mixed=0.35)
    base = stamp(pillars(11, [2, 5, 8], solid=3), [(4, 1), (4, 4), (4, 7)], "k")
    add("black pillars", (COLLECT, P, 0.45), None, C6, stamp(base, [(7, 5)], "h"), mixed=0.35)
    base = stamp(strings(3, 6, [1, 4, 6, 9], 88), [(2, 2), (2, 8)], "h")
    add("cats on long strings, six colours", (COLLECT, "cat", None), None, C6, base,
        marks=marks_for(base, [(3, 1), (3, 9)], "~"))
    base = stamp(full(13), [(5, 0), (9, 9)], "l")
    base = stamp(base, [(4, 5), (8, 5)], "k")
    base = stamp(base, [(6, 2)], "2")
    base = stamp(base, [(7, 8)], "4")
    base = stamp(base, [(10, 4)], "6")
    base = stamp(base, [(11, 7)], "1")
    add("gems guarded every way", (GEMS, "cat", None), None, C6, base,
        marks=marks_for(base, [(5, 5), (9, 4)], "~"), mixed=0.35)
    base = scatter(full(15), 7, "a", 90, rows=range(3, 13))
    base = stamp(base, [(5, 5), (11, 3)], "h")
    base = stamp(base, [(7, 1), (9, 8)], "k")
    base = stamp(base, [(13, 0)], "l")
    add("ninety: fifteen rows of everything", (TILES, "bigstar", None), None, C6, base,
        marks=stamp(marks_for(base, lowest_cells(base, 8, 90, 11) + [(8, 5)], "+"),
                    [(10, 4), (10, 6)], "~"), mixed=0.35)

    # 91-100: the last walls.
    base = stamp(full(13), [(6, c) for c in range(1, 11, 3)], "k")
    add("two walls of rock", (COLLECT, R, 0.45), None, C6,
        stamp(base, [(9, c) for c in range(0, 10, 3)], "k"), mixed=0.35)
    base = diamond(14)
    base = stamp(base, [(5, 3), (9, 7)], "l")
    add("a deep diamond of tiles", (TILES, "star", None), None, C6, base,
        marks=marks_for(base, lowest_cells(base, 7, 92, 9) + [(6, 5)], "*"), mixed=0.35)
    base = stamp(strings(5, 4, [0, 3, 6, 9], 93), [(4, 2), (4, 8)], "h")
    add("cats below a wall of holes", (COLLECT, "cat", None), None, C6,
        stamp(base, [(3, 5)], "k"), marks=marks_for(base, [(4, 4), (4, 6)], "~"))
    base = scatter(full(14), 8, "a", 94, rows=range(3, 12))
    base = stamp(base, [(5, 2)], "1")
    base = stamp(base, [(7, 8)], "3")
    base = stamp(base, [(10, 4)], "4")
    base = stamp(base, [(12, 7)], "6")
    add("gems in a sky of air", (GEMS, "cat", None), None, C6, base, mixed=0.35)
    # Broken bands: whole bands of orange fell to a single burst.
    base = paint(full(16), lambda r, c: abs(5 - c) // 2 + r // 2, "royg" + "bp", 0.6, 95)
    add("a sixteen-row rainbow", (COLLECT, O, 0.35), None, C6, stamp(base, [(8, 5)], "h"),
        mixed=0.35)
    base = stamp(full(15), [(r, 0 if r % 4 == 2 else 10) for r in (2, 4, 6, 8, 10, 12)], "l")
    add("a lightning stair to big stars", (TILES, "bigstar", None), None, C6, base,
        marks=marks_for(base, lowest_cells(base, 8, 96, 12), "+"), mixed=0.35)
    base = stamp(full(12), [(4, 2), (4, 8), (8, 5)], "h")
    base = stamp(base, [(6, 1), (6, 9)], "k")
    add("black holes and rocks", (COLLECT, Y, 0.45), None, C6, base,
        marks=marks_for(base, [(5, 5), (7, 3), (7, 6), (9, 2), (9, 8)], "~"), mixed=0.35)
    base = stamp(strings(5, 5, [1, 3, 5, 7, 9], 98), [(4, 0), (4, 10)], "l")
    add("five cats on deep strings", (COLLECT, "cat", None), None, C6,
        stamp(base, [(3, 4), (3, 6)], "a"))
    base = full(16)
    base = stamp(base, [(4, 5), (12, 5)], "k")
    base = stamp(base, [(6, 2), (14, 8)], "5")
    base = stamp(base, [(8, 8), (10, 2)], "2")
    base = stamp(base, [(12, 1)], "4")
    base = stamp(base, [(9, 5)], "l")
    add("five gems down sixteen rows", (GEMS, "cat", None), None, C6, base,
        marks=marks_for(base, [(7, 4), (7, 6), (11, 3), (11, 7)], "~"), mixed=0.35)
    base = scatter(full(18), 8, "a", 100, rows=range(4, 16))
    base = stamp(base, [(6, 3), (12, 7), (15, 2)], "k")
    base = stamp(base, [(9, 5), (14, 5)], "h")
    base = stamp(base, [(8, 0), (11, 9), (16, 4)], "l")
    add("the hundredth wall", (TILES, "star", None), None, C6, base,
        marks=stamp(marks_for(base, lowest_cells(base, 10, 100, 12) + [(8, 5), (10, 5)], "*"),
                    [(11, 4), (11, 6), (13, 5), (9, 4)], "~"), mixed=0.35)

    return L


# What a level asks of the player, in docs/levels.md beside its idea.
ASKS = {
    1: 'put each shot beside a pair of its colour; fourteen reds take several good shots',
    2: 'burst the blues on the ceiling and cut the strings where they hold no blue',
    61: 'find the greens under the clouds, breaking the rocks that stand beside them',
    62: 'shoot through the air bubbles to reach three gems with their own colours',
    63: 'cut four cat strings hanging below a row with air bubbles in it',
    64: 'feed the black holes or aim around them to clear the big stars',
    65: 'paint and break gems that sit between rocks, some of their neighbours hidden',
    66: 'clear three pillars whose air bubbles swallow nothing but let shots through',
    67: 'cut cats loose below a row of rocks that only a burst beside them breaks',
    68: 'collect yellow from a wavy field whose lower edge is cloud-covered',
    69: 'break three gems spread up a lightning ladder; the bolts open rows around them',
    70: 'star tiles under air, rocks, lightning, a black hole and clouds at once',
    71: 'collect red from a diamond; a lightning bubble at its waist clears a row',
    72: 'big stars in the arms of a V: clear each arm from its top, not its tip',
    73: 'cut cats on long strings while two black holes in the ceiling eat stray shots',
    74: 'four gems below a line of air, two of them beside clouds',
    75: 'collect purple from a twelve-row chequer of small groups, scrolling down',
    76: 'uncover tiles behind a row of rocks across the field',
    77: 'collect orange among three black holes and two lightning bubbles',
    78: 'five cats, air beside their strings, clouds over the ceiling',
    79: 'five gems in a thirteen-row field: plan the colours as it scrolls',
    80: 'a fourteen-row field of every special, clouds over the middle',
    81: 'collect blue in six colours, rocks and clouds in the way',
    82: 'a tall pyramid with big stars in its body and air in its shoulders',
    83: 'cut cats loose below a ceiling with air and a rock in it',
    84: 'four gems on a wavy field around a black hole',
    85: 'collect green where air bubbles and lightning cross twelve rows',
    86: 'star tiles under clouds, more clouds above them',
    87: 'collect purple from three pillars behind rocks, a black hole in the middle',
    88: 'cats on six-cell strings in six colours',
    89: 'break four gems guarded by rocks, lightning and clouds',
    90: 'fifteen rows of everything over big stars',
    91: 'collect red through two walls of rock',
    92: 'a fourteen-row diamond with tiles deep inside',
    93: 'cats below a ceiling of black holes, clouds and a rock',
    94: 'four gems in a fourteen-row sky of air bubbles',
    95: 'collect orange from a sixteen-row rainbow broken into small groups',
    96: 'big stars at the foot of a lightning stair fifteen rows deep',
    97: 'collect yellow among black holes, rocks and clouds',
    98: 'five cats on deep strings, air and lightning above them',
    99: 'five gems down sixteen rows, behind rocks and clouds',
    100: 'the last wall: eighteen rows of every special over star tiles',
}

_LEVELS = {}
HERE = os.path.dirname(os.path.abspath(__file__))
# The measured games (scripts/calibrate-levels): the casual player's with
# plenty of shots, then both players' with the levels' own.
MEASURED = os.path.join(HERE, "calibration")
CASUAL_NEEDS = os.path.join(MEASURED, "casual-needs.json")
CASUAL_SCORES = os.path.join(MEASURED, "casual-scores.json")
PRECISE_SCORES = os.path.join(MEASURED, "precise-scores.json")


def _games(path):
    """{level number: [games]} from a file scripts/prove-levels wrote."""
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        table = json.load(f)
    return {int(level): entry.get("games", []) for level, entry in table.items()}


def designs(calibrated=True):
    """The levels; calibrated: with the shots and star scores that the
    measured games set, where there are any."""
    if calibrated not in _LEVELS:
        made = _designs()
        if calibrated:
            needs, casual, precise = (_games(CASUAL_NEEDS), _games(CASUAL_SCORES),
                                      _games(PRECISE_SCORES))
            calibrated_levels = difficulty.calibrate_levels(len(made), [
                (level.number, needs.get(level.number), casual.get(level.number),
                 precise.get(level.number)) for level in made])
            for level, (shots, stars) in zip(made, calibrated_levels):
                level.take_calibration(shots, stars)
        _LEVELS[calibrated] = made
    return _LEVELS[calibrated]


def level_count():
    return len(designs())


def page_count():
    return (level_count() + LEVELS_PER_PAGE - 1) // LEVELS_PER_PAGE


def guides():
    return [(l.number, l.guide) for l in designs() if l.guide]


def check(levels, assets):
    """Refuses levels a player could not finish, with the game's own checks (the
    editor's, editor/LevelChecks): run on the files as they will be written, against
    the type tables of the asset folder."""
    tables = assets if os.path.exists(os.path.join(assets, "Doc_CSV", "PopBub.csv")) else \
        os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")
    with tempfile.TemporaryDirectory() as scratch:
        command = [bubble_program(), "--assets", tables]
        for level in levels:
            path = os.path.join(scratch, "Level_%d.json" % level.number)
            with open(path, "w") as f:
                f.write(compact_json(level.document()))
            command += ["--check-level", path]
        run = subprocess.run(command, stdout=subprocess.PIPE, text=True)
    if run.returncode != 0:
        raise ValueError("levels refused by bubble --check-level:\n" +
                         run.stdout.replace(scratch + os.sep, ""))


def point_rows():
    rows = [["level", "x", "y", "kept", "page"]]
    for level in designs():
        i = (level.number - 1) % LEVELS_PER_PAGE
        x, y = PAGE_POINTS[i]
        rows.append([level.number, x, y, 0, (level.number - 1) // LEVELS_PER_PAGE + 1])
    return rows


def test_rows():
    rows = [["level", "goal", "key", "number", "shots", "star1", "star2", "star3", "idea"]]
    for level in designs():
        kind, key, _ = level.goal
        rows.append([level.number, ["tiles", "collect", "gems"][kind], key, level.goal_number(),
                     level.shots, *level.stars(), level.idea.replace(",", ";")])
    return rows


def generate(assets):
    check(designs(), assets)
    for level in designs():
        write_text(assets, "Leveljson/Level_%d.json" % level.number, compact_json(level.document()))
    write_text(assets, "Doc_CSV/Point.csv", csv_text(point_rows()))
    write_text(assets, "Doc_CSV/TestData.csv", csv_text(test_rows()))


GOAL_WORDS = {TILES: "uncover %d %s tiles", COLLECT: "collect %d %s", GEMS: "break %d gems (%s)"}


def levels_markdown():
    """docs/levels.md: one line per level."""
    out = ["# Levels", "",
           "Written by `tools/assetgen/make` from `tools/assetgen/levels.py` (edit the designs",
           "there, not this page). Goal, the new idea the level brings, shots, star scores.",
           "Tutorial pages are named after the idea they explain. Shots and star scores",
           "are set from the autoplay bot's games (`scripts/calibrate-levels`,",
           "`tools/assetgen/difficulty.py`, see docs/content.md): the shots so that the",
           "casual player wins its first try from 95 % of the time at level 1 down to",
           "50 % at level 100; docs/level-proof.md shows how both players do with them.", "",
           "| Level | Goal | New idea | Shots | Stars | Also holds | Tutorial |",
           "|---|---|---|---|---|---|---|"]
    for level in designs():
        kind, key, _ = level.goal
        key_text = {"cat": "cats" if kind == COLLECT else "cats freed"}.get(key, key)
        goal = GOAL_WORDS[kind] % (level.goal_number(), key_text)
        pages = ", ".join(p for p, _ in level.guide if p != catalog.GUIDE_FINGER)
        if any(p == catalog.GUIDE_FINGER for p, _ in level.guide):
            pages += ", finger"
        idea = level.idea + (": " + ASKS[level.number] if level.number in ASKS else "")
        out.append("| %d | %s | %s | %d | %s | %s | %s |" % (
            level.number, goal, idea, level.shots,
            " / ".join(str(s) for s in level.stars()), ", ".join(level.features()), pages.strip(", ")))
    return "\n".join(out) + "\n"
