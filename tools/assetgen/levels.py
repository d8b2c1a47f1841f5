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
what the field holds, a key missing from the tables).
"""
import random

import catalog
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
                 cloud_colours=None):
        self.number = number
        self.idea = idea
        self.goal = goal  # (kind, key, number or None = everything of that kind)
        self.shots = shots
        self.palette = palette  # keys the launcher draws and "x" cells take
        self.rows = [r.strip() if i % 2 else r.strip() for i, r in enumerate(rows)]
        self.marks = [m.strip() for m in marks] if marks else None
        self.guide = guide or []
        self.cells = []  # (row, col, key, C, F)
        self.tiles = []  # (row, col, key)
        self._fill()

    def _fill(self):
        rng = random.Random(1000 + self.number)
        colour_at = {}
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
                    key = rng.choice(near) if near and rng.random() < 0.45 else \
                        rng.choice(self.palette)
                    colour_at[(r, c)] = key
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

    def goal_number(self):
        kind, key, number = self.goal
        if number is not None:
            return number
        if kind == TILES:
            return len(self.tiles)
        if kind == GEMS:
            return sum(1 for cell in self.cells if cell[2] == "gem")
        return sum(1 for cell in self.cells if cell[2] == key)

    def stars(self):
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
    rows = [list(line) for line in base]
    for r, c in points:
        rows[r][c] = ch
    return ["".join(line) for line in rows]


def marks_for(base, points, ch):
    rows = [["."] * len(line) for line in base]
    for r, c in points:
        rows[r][c] = ch
    return ["".join(line) for line in rows]


def add_marks(marks, points, ch):
    rows = [list(line) for line in marks]
    for r, c in points:
        rows[r][c] = ch
    return ["".join(line) for line in rows]


def cells_of(base, pred):
    return [(r, c) for r, line in enumerate(base) for c, ch in enumerate(line) if pred(r, c, ch)]


def row_cells(base, r, cols=None):
    return [(r, c) for c in range(len(base[r])) if base[r][c] != "." and (cols is None or c in cols)]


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
TILES_PAGE = page("guid_pic_tiles", "Star tiles hide under bubbles. Clear the bubbles above every tile.")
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
    add("aim and match three", (COLLECT, R, 9), 22, [R, Y, B], [
        "rrryyybbbrr",
        "rryyybbbrr",
        "yybbbrrryyb",
        "bbrrryybbb",
    ], guide=[AIM, MATCH, FINGER])
    add("cut bubbles loose: they drop into the pots", (COLLECT, B, 10), 22, [R, Y, B], [
        "bbbyyyyybbb",
        "bbrrrrrrbb",
        "..y.....y..",
        "..y....y..",
        "..bb...bb..",
        "..rr...rr.",
    ], guide=[DROP])
    add("swap the launcher bubbles", (COLLECT, Y, 14), 24, [R, Y, B], [
        "yrrbbyybbrr",
        "yrbbyybbry",
        "rrybbrryybb",
        "yybbrrbyyr",
        "rryyrrbbyyy",
    ], guide=[SWAP, GOAL])
    base = full(5)
    add("star tiles under the field", (TILES, "star", None), 24, [R, Y, B], base,
        marks=marks_for(base, [(3, 2), (3, 7), (4, 3), (4, 5), (4, 7)], "*"), guide=[TILES_PAGE])
    add("a fourth colour", (COLLECT, G, 16), 28, [R, Y, B, G], full(6), guide=[FUR])
    base = grid(7, lambda r, c: "x" if abs(c - (5 - 0.5 * (r % 2))) <= 5.5 - 0.7 * r else ".")
    add("a hanging pyramid of tiles", (TILES, "star", None), 28, [R, Y, B, G], base,
        marks=marks_for(base, row_cells(base, 6) + row_cells(base, 5) + [(4, 3), (4, 7)], "*"))
    base = full(6)
    add("clouds hide colours", (COLLECT, R, 14), 28, [R, Y, B, G], base,
        marks=marks_for(base, cells_of(base, lambda r, c, ch: r >= 2 and (r + c) % 4 == 0), "~"),
        guide=[CLOUD])
    base = full(7)
    m = marks_for(base, [(6, c) for c in (1, 4, 7, 10)], "@")
    m = add_marks(m, [(5, c) for c in (0, 3, 6, 9)], "*")
    m = add_marks(m, [(3, c) for c in range(0, 10, 2)], "~")
    add("tiles under clouds", (TILES, "star", None), 30, [R, Y, B, G], base, marks=m)
    add("a long wall", (COLLECT, B, 20), 32, [R, Y, B, G], full(8))
    base = full(8)
    add("skills: bomb, fire ball, rainbow", (TILES, "star", None), 26, [R, Y, B, G], base,
        marks=marks_for(base, [(7, c) for c in range(0, 10, 2)], "*"), guide=[SKILL])
    return L


_LEVELS = None


def designs():
    global _LEVELS
    if _LEVELS is None:
        _LEVELS = _designs()
        for level in _LEVELS:
            check(level)
    return _LEVELS


def level_count():
    return len(designs())


def page_count():
    return (level_count() + LEVELS_PER_PAGE - 1) // LEVELS_PER_PAGE


def guides():
    return [(l.number, l.guide) for l in designs() if l.guide]


def check(level):
    known = {t.key for t in catalog.BUBBLE_TYPES}
    cells = {(r, c): key for r, c, key, _, _ in level.cells}
    for (r, c), key in cells.items():
        if key not in known:
            raise ValueError("level %d: key %s not in the bubble table" % (level.number, key))
    # Everything hangs from the top row.
    seen = {cell for cell in cells if cell[0] == 0}
    todo = list(seen)
    while todo:
        cell = todo.pop()
        for n in neighbours(*cell):
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    loose = sorted(set(cells) - seen)
    if loose:
        raise ValueError("level %d: cells %s hang from nothing" % (level.number, loose[:5]))
    for r, c, _ in level.tiles:
        if (r, c) not in cells:
            raise ValueError("level %d: tile at %d,%d has no bubble on it" % (level.number, r, c))
    kind, key, _ = level.goal
    number = level.goal_number()
    if number < 1:
        raise ValueError("level %d: empty goal" % level.number)
    if kind == COLLECT:
        present = sum(1 for k in cells.values() if k == key)
        if key in level.palette:
            present += level.shots // len(level.palette)
        if number > present:
            raise ValueError("level %d: collect %d %s, only %d to be had"
                             % (level.number, number, key, present))
    if kind == GEMS and number > sum(1 for k in cells.values() if k == "gem"):
        raise ValueError("level %d: more gems wanted than placed" % level.number)
    if kind == TILES and number > len(level.tiles):
        raise ValueError("level %d: more tiles wanted than placed" % level.number)
    for key in level.palette:
        if not catalog.bubble(key).shooter:
            raise ValueError("level %d: %s cannot be shot" % (level.number, key))
    s1, s2, s3 = level.stars()
    if not 0 < s1 < s2 < s3:
        raise ValueError("level %d: star thresholds %d %d %d" % (level.number, s1, s2, s3))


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
    for level in designs():
        write_text(assets, "Leveljson/Level_%d.json" % level.number, compact_json(level.document()))
    write_text(assets, "Doc_CSV/Point.csv", csv_text(point_rows()))
    write_text(assets, "Doc_CSV/TestData.csv", csv_text(test_rows()))
