"""Atlas pages, for tools/assetgen/make: the pictures a screen draws together
packed into a few large pages, so the renderer binds one texture for many
quads. Runs after the art and packs what it wrote.

Each group is packed into pages of at most PAGE_SIZE x PAGE_SIZE pixels,
atlas/<group>_<n>.png, described by atlas/<group>.json:

    {"pages": [{"file": "atlas/game_0.png", "size": [w, h],
                "regions": [{"name": "UI/game/badge.png", "rect": [x, y, w, h]}, ...]}]}

rect is in page pixels, y down. Region names are the pictures' asset paths,
so the game and its layouts keep naming pictures as before; the engine's
texture cache resolves a name to its region (atlas/atlases.json lists the
manifests). The pictures stay in place as files too: a picture outside every
atlas, or a tool reading the file, still finds it.

Every region is surrounded by EXTRUDE pixels copied from its own edge, so a
sample just outside it (filtering, rounding) reads the picture's own border,
as it would at the edge of a picture of its own.
"""
import glob
import io
import json
import os

from PIL import Image

from art.rig import write_if_changed

PAGE_SIZE = 2048
EXTRUDE = 2
# Pictures wider or taller than this are drawn alone (a full-screen background).
LARGEST_PACKED = 1024

# Group name -> asset folders whose PNG pictures it packs (subfolders too).
GROUPS = [
    ("game", ["zb_effect", "UI/game", "UI/UI", "photo", "jug", "dot"]),
    ("menus", ["UI/menu"]),
    ("dialogs", ["UI/dialog"]),
]
INDEX = "atlas/atlases.json"


def pictures_of(assets, folders):
    names = []
    for folder in folders:
        pattern = os.path.join(assets, folder, "**", "*.png")
        for path in glob.glob(pattern, recursive=True):
            names.append(os.path.relpath(path, assets).replace(os.sep, "/"))
    return sorted(set(names))


def skyline_pack(sizes, width, height):
    """Places (name, w, h) cells bottom-left on a skyline of pages of width x
    height, tallest first; answers the pages, each a list of (name, x, y), or
    None when a picture is larger than a page."""
    order = sorted(sizes, key=lambda s: (-s[2], -s[1], s[0]))
    pages = []
    while order:
        skyline = [(0, 0, width)]  # segments (x, y, length), left to right
        placed, left = [], []
        for name, w, h in order:
            spot = best_spot(skyline, w, h, width, height)
            if spot is None:
                left.append((name, w, h))
                continue
            x, y = spot
            placed.append((name, x, y))
            skyline = raise_skyline(skyline, x, y + h, w)
        if not placed:
            return None  # a picture larger than the page
        pages.append(placed)
        order = left
    return pages


def best_spot(skyline, w, h, width, height):
    """The lowest (then leftmost) place for a w x h cell on the skyline."""
    best = None
    for i, (x, _, _) in enumerate(skyline):
        if x + w > width:
            break
        top, reach, j = 0, 0, i
        while reach < w:
            top = max(top, skyline[j][1])
            reach += skyline[j][2]
            j += 1
        if top + h <= height and (best is None or top < best[1]):
            best = (x, top)
    return best


def raise_skyline(skyline, x, top, w):
    """The skyline with [x, x + w) raised to top."""
    out = []
    for sx, sy, length in skyline:
        end = sx + length
        if end <= x or sx >= x + w:
            out.append((sx, sy, length))
            continue
        if sx < x:
            out.append((sx, sy, x - sx))
        if end > x + w:
            out.append((x + w, sy, end - x - w))
    out.append((x, top, w))
    out.sort()
    merged = []
    for seg in out:
        if merged and merged[-1][1] == seg[1] and merged[-1][0] + merged[-1][2] == seg[0]:
            merged[-1] = (merged[-1][0], seg[1], merged[-1][2] + seg[2])
        else:
            merged.append(seg)
    return merged


# Page sizes tried in turn; the first that holds the whole group in one page is
# taken, else pages of the largest. Sides are powers of two: a texture
# coordinate x / side is then exact in floating point, so a region's edges
# sample exactly where the picture's own edges did.
PAGE_SIZES = [(512, 512), (1024, 512), (1024, 1024), (2048, 1024), (PAGE_SIZE, PAGE_SIZE)]


def pack_pages(cells):
    for width, height in PAGE_SIZES:
        pages = skyline_pack(cells, width, height)
        if pages is not None and len(pages) == 1:
            return [(pages[0], (width, height))]
    return [(page, (PAGE_SIZE, PAGE_SIZE)) for page in skyline_pack(cells, PAGE_SIZE, PAGE_SIZE)]


def extruded(img):
    """The picture with EXTRUDE pixels of its own edge around it."""
    w, h = img.size
    out = Image.new("RGBA", (w + 2 * EXTRUDE, h + 2 * EXTRUDE), (0, 0, 0, 0))
    out.paste(img, (EXTRUDE, EXTRUDE))
    for i in range(EXTRUDE):
        out.paste(img.crop((0, 0, w, 1)), (EXTRUDE, i))
        out.paste(img.crop((0, h - 1, w, h)), (EXTRUDE, EXTRUDE + h + i))
    column_left = out.crop((EXTRUDE, 0, EXTRUDE + 1, h + 2 * EXTRUDE))
    column_right = out.crop((EXTRUDE + w - 1, 0, EXTRUDE + w, h + 2 * EXTRUDE))
    for i in range(EXTRUDE):
        out.paste(column_left, (i, 0))
        out.paste(column_right, (EXTRUDE + w + i, 0))
    return out


def pack_group(assets, group, folders):
    images = {}
    for name in pictures_of(assets, folders):
        img = Image.open(os.path.join(assets, name)).convert("RGBA")
        if img.width <= LARGEST_PACKED and img.height <= LARGEST_PACKED:
            images[name] = img
    cells = [(n, im.width + 2 * EXTRUDE, im.height + 2 * EXTRUDE) for n, im in images.items()]
    manifest = {"pages": []}
    for index, (placed, size) in enumerate(pack_pages(cells)):
        page = Image.new("RGBA", size, (0, 0, 0, 0))
        regions = []
        for name, x, y in sorted(placed):
            img = images[name]
            page.paste(extruded(img), (x, y))
            regions.append({"name": name,
                            "rect": [x + EXTRUDE, y + EXTRUDE, img.width, img.height]})
        file = "atlas/%s_%d.png" % (group, index)
        buf = io.BytesIO()
        page.save(buf, format="PNG", optimize=True)
        write_if_changed(os.path.join(assets, file), buf.getvalue())
        manifest["pages"].append({"file": file, "size": list(size), "regions": regions})
    rel = "atlas/%s.json" % group
    text = json.dumps(manifest, indent=1, sort_keys=True) + "\n"
    write_if_changed(os.path.join(assets, rel), text.encode("utf-8"))
    return rel


def generate(assets):
    manifests = [pack_group(assets, group, folders) for group, folders in GROUPS]
    text = json.dumps({"atlases": manifests}, indent=1) + "\n"
    write_if_changed(os.path.join(assets, INDEX), text.encode("utf-8"))
