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


def sheet(numbers, path):
    """A picture of levels side by side (colours from the catalog), for looking at designs."""
    from PIL import Image, ImageDraw
    import catalog
    colour = {t.key: t.colour for t in catalog.BUBBLE_TYPES if t.colour.startswith("#")}
    colour.update({"gem": "#A0E8FF"})
    cell, pad = 18, 8
    picked = [l for l in levels.designs() if l.number in numbers]
    rows = max(max(r for r, *_ in l.cells) + 1 for l in picked)
    w, h = 11 * cell + pad * 2, rows * int(cell * 0.87) + cell + 40
    img = Image.new("RGB", (w * len(picked), h), (40, 30, 90))
    d = ImageDraw.Draw(img)
    for i, level in enumerate(picked):
        ox = i * w + pad
        d.text((ox, 4), "%d %s" % (level.number, ["tiles", "collect", "gems"][level.goal[0]]),
               fill=(255, 255, 255))
        tiles = {(r, c) for r, c, _ in level.tiles}
        for r, c, key, C, F in level.cells:
            x = ox + c * cell + (cell / 2 if r % 2 else 0) + cell / 2
            y = 24 + r * cell * 0.87 + cell / 2
            if (r, c) in tiles:
                d.rectangle([x - cell / 2, y - cell / 2, x + cell / 2, y + cell / 2], fill=(230, 190, 60))
            fill = catalog.ORDINARY_COLOURS[C - 1][3] if key == "gem" else colour.get(key, "#888888")
            d.ellipse([x - cell / 2 + 1, y - cell / 2 + 1, x + cell / 2 - 1, y + cell / 2 - 1], fill=fill,
                      outline=(255, 255, 255) if F != "N" else None, width=2)
            if key in SHORT and key not in ("red", "orange", "yellow", "green", "blue", "purple"):
                d.text((x - 3, y - 6), SHORT[key].upper(), fill=(255, 255, 255))
            if key == "gem":
                d.text((x - 3, y - 6), "G", fill=(0, 0, 0))
    img.save(path)
