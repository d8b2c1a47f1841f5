"""Prints levels as text (for designing): tools/assetgen/preview.py [N...]"""
import sys

import levels

SHORT = {"red": "r", "orange": "o", "yellow": "y", "green": "g", "blue": "b", "purple": "p",
         "air": "a", "lightning": "l", "rock": "k", "blackhole": "h", "cat": "c"}


def show(level):
    cells = {(r, c): (k, C, F) for r, c, k, C, F in level.cells}
    tiles = {(r, c): t for r, c, t in level.tiles}
    rows = max([r for r, _ in cells] + [0]) + 1
    kind, key, _ = level.goal
    print("Level %d: %s | goal %s %s %d | shots %d | stars %s | palette %s" % (
        level.number, level.idea, ["tiles", "collect", "gems"][kind], key,
        level.goal_number(), level.shots, level.stars(), ",".join(level.palette)))
    for r in range(rows):
        line = " " if r % 2 else ""
        for c in range(11 - r % 2):
            k = cells.get((r, c))
            ch = "." if not k else (str(k[1]) if k[0] == "gem" else SHORT[k[0]])
            if k and k[2] != "N":
                ch = ch.upper()
            mark = "*" if (r, c) in tiles else " "
            line += ch + mark
        print("  " + line)


if __name__ == "__main__":
    wanted = [int(a) for a in sys.argv[1:]]
    for level in levels.designs():
        if not wanted or level.number in wanted:
            show(level)
