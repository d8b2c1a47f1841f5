"""The five pots: pictures "jug/jar_*.png" and the eight shape files "jug/*.plist".

The pictures and the outlines come from one geometry, so they cannot drift
apart. The game draws every pot and rim picture at scale 1.1 and places the
bodies at the picture positions; an outline is written in units of the scaled
picture, relative to the body origin (the picture's anchor point), y up.

Where the pots stand (board units, from the game's placement rules, with the
picture widths below; the play column is 720 wide):

    outer left  x  71    inner left  x 228    centre x 360
    inner right x 488    outer right x 651    (centre and outer y 165, inner y 160)

Every falling bubble must end in an opening. The two gold pots carry the four
ridges that divide the pots: steep triangles whose apex no bubble can balance
on, so a bubble landing on a ridge rolls into one of the two openings beside
it. The openings are sensors that reach from ridge to ridge and from the jar's
floor to just below the ridge apexes; any bubble that comes down touches one.
Only the gold rims stand in the bubbles' way; each rim also has a floor slab
inside the jar, under its opening, which only a bubble already swallowed can
reach.
"""
import math
import os
import plistlib

from PIL import Image, ImageDraw, ImageFilter

from common import write_bytes

SCALE = 1.1
PTM = 32
HEIGHT = 170            # pot pictures, pixels
RIM_HEIGHT = 260        # rim pictures, pixels (anchor at the centre)
ANCHOR = (0.5, 0.75)    # pot opening pictures (from the shape's "anchorpoint")

# width in pixels, colours (body, light, dark)
KINDS = {
    "purple": (150, (150, 92, 190), (205, 160, 235), (88, 46, 120)),
    "gold": (170, (232, 170, 30), (255, 228, 120), (150, 95, 10)),
    "green": (190, (70, 160, 90), (150, 220, 150), (30, 95, 50)),
}
POSITIONS = {"outer left": ("green", 71, 165), "inner left": ("gold", 228, 160),
             "centre": ("purple", 360, 165), "inner right": ("gold", 488, 160),
             "outer right": ("green", 651, 165)}

RIDGE_X = 72.5          # ridges of the gold rim, local x (both sides)
RIDGE_APEX = 30.0       # local y of the apex (board y 190)
RIDGE_BASE = -60.0      # local y of the base (board y 100)
RIDGE_HALF = 20.0       # half width at the base
FLOOR_TOP, FLOOR_BOTTOM = -118.0, -128.0
# Openings: local x span between the ridges of each kind (see the module text).
OPENING_X = {"purple": (-59.5, 55.5), "gold": (-72.5, 72.5), "green": (-87.5, 87.5)}
OPENING_TOP = RIDGE_APEX - 6.0
OPENING_BOTTOM = -135.0

OPENING_FILTER = dict(category=0x0008, mask=0xFFFD, sensor=1, friction=0.0, density=0.0,
                      restitution=0.0)
RIM_FILTER = dict(category=0x0008, mask=0xFFFD, sensor=0, friction=0.3, density=1.0,
                  restitution=0.35)


def ridge_polygons():
    out = []
    for side in (-1, 1):
        x = side * RIDGE_X
        out.append([(x - RIDGE_HALF, RIDGE_BASE), (x + RIDGE_HALF, RIDGE_BASE), (x, RIDGE_APEX)])
    return out


def floor_polygon(kind):
    x0, x1 = OPENING_X[kind]
    return [(x0 + 6, FLOOR_BOTTOM), (x1 - 6, FLOOR_BOTTOM), (x1 - 6, FLOOR_TOP), (x0 + 6, FLOOR_TOP)]


def opening_polygon(kind):
    x0, x1 = OPENING_X[kind]
    return [(x0, OPENING_BOTTOM), (x1, OPENING_BOTTOM), (x1, OPENING_TOP), (x0, OPENING_TOP)]


def rim_polygons(kind):
    return (ridge_polygons() if kind == "gold" else []) + [floor_polygon(kind)]


# ---------------------------------------------------------------------------
# Shape files


def _point(x, y):
    return "{%s,%s}" % (_num(x), _num(y))


def _num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def _fixture(f, polygons=None, circle=None):
    d = {
        "density": float(f["density"]), "filter_categoryBits": f["category"],
        "filter_groupIndex": 0, "filter_maskBits": f["mask"], "friction": float(f["friction"]),
        "isSensor": f["sensor"], "restitution": float(f["restitution"]),
    }
    if polygons is not None:
        d["fixture_type"] = "POLYGON"
        d["polygons"] = [[_point(x, y) for x, y in poly] for poly in polygons]
    else:
        d["fixture_type"] = "CIRCLE"
        d["circle"] = {"radius": float(circle[0]), "position": _point(*circle[1])}
    return d


def _plist(bodies):
    doc = {"metadata": {"format": 1, "ptm_ratio": float(PTM)}, "bodies": bodies}
    return plistlib.dumps(doc, fmt=plistlib.FMT_XML, sort_keys=True)


def shape_files():
    files = {}
    bubble_fixture = dict(category=0x0002, mask=0xFFFF, sensor=0, friction=0.0, density=1.2,
                          restitution=0.0)
    files["jug/bubble.plist"] = {"bubble": {"anchorpoint": "{0.5,0.5}", "fixtures": [
        _fixture(bubble_fixture, circle=(32, (0, 0)))]}}
    # A gem is an octagon a little inside the bubble circle, centred on the picture.
    octagon = [(31 * math.cos(math.pi / 8 + i * math.pi / 4),
                31 * math.sin(math.pi / 8 + i * math.pi / 4)) for i in range(8)]
    files["jug/gem.plist"] = {"gem": {"anchorpoint": "{0.5,0.5}", "fixtures": [
        _fixture(bubble_fixture, polygons=[octagon])]}}
    for kind in KINDS:
        files["jug/jar_%s.plist" % kind] = {"jar_%s" % kind: {
            "anchorpoint": _point(*ANCHOR),
            "fixtures": [_fixture(OPENING_FILTER, polygons=[opening_polygon(kind)])]}}
        files["jug/jar_%s_collide.plist" % kind] = {"jar_%s_collide" % kind: {
            "anchorpoint": "{0.5,0.5}",
            "fixtures": [_fixture(RIM_FILTER, polygons=rim_polygons(kind))]}}
    return {path: _plist(bodies) for path, bodies in files.items()}


# ---------------------------------------------------------------------------
# Pictures (drawn at 4x and reduced, for smooth edges)

SS = 4


def _to_pixels(kind, anchor, height, points):
    """Local scaled-unit points -> supersampled picture pixels (y down)."""
    width = KINDS[kind][0]
    ax, ay = anchor
    return [((ax * width + x / SCALE) * SS, (height - (ay * height + y / SCALE)) * SS)
            for x, y in points]


def _mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def pot_picture(kind):
    width, body, light, dark = KINDS[kind]
    W, H = width * SS, HEIGHT * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    x0, x1 = OPENING_X[kind]
    half = 0.55 * width - 4  # widest point of the belly, scaled units
    mouth_y = OPENING_TOP - 4
    outline = []
    # jar outline: mouth corners, shoulders, belly, foot (scaled local units)
    for i in range(33):
        t = i / 32.0
        y = mouth_y + (OPENING_BOTTOM + 6 - mouth_y) * t
        bulge = math.sin(math.pi * min(1.0, t * 1.15)) ** 0.8
        x = max(abs(x0), abs(x1)) * (1 - t) * 0.9 + half * bulge * 0.95 + 10 * t
        outline.append((x, y))
    right = outline
    left = [(-x, y) for x, y in reversed(outline)]
    poly = _to_pixels(kind, ANCHOR, HEIGHT, left + right)
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).polygon(poly, fill=255)
    # body shading: horizontal light from the upper left
    shade = Image.new("RGBA", (W, H))
    px = shade.load()
    for xx in range(W):
        u = xx / float(W)
        t = 0.5 + 0.5 * math.cos((u - 0.32) * math.pi * 1.25)
        col = _mix(dark, light, max(0.0, min(1.0, t)))
        for yy in range(0, H, 1):
            v = yy / float(H)
            c2 = _mix(col, dark, max(0.0, v - 0.55) * 1.4)
            px[xx, yy] = c2 + (255,)
    img.paste(shade, (0, 0), mask)
    d = ImageDraw.Draw(img)
    # dark opening at the mouth
    top = _to_pixels(kind, ANCHOR, HEIGHT, [(x0 + 4, mouth_y + 9), (x1 - 4, mouth_y - 11)])
    d.ellipse([top[0][0], top[0][1], top[1][0], top[1][1]], fill=_mix(dark, (0, 0, 0), 0.55) + (255,))
    # a band of lighter glaze under the mouth and a value mark
    band = _to_pixels(kind, ANCHOR, HEIGHT, [(-half * 0.85, -40), (half * 0.85, -56)])
    glaze = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    ImageDraw.Draw(glaze).rounded_rectangle([band[0][0], band[0][1], band[1][0], band[1][1]],
                                            radius=6 * SS, fill=light + (90,))
    glaze.putalpha(Image.composite(glaze.getchannel("A"), Image.new("L", (W, H), 0), mask))
    img.alpha_composite(glaze)
    img = img.filter(ImageFilter.GaussianBlur(0.6 * SS / 2))
    img.putalpha(Image.eval(img.getchannel("A"), lambda a: a))
    return _value_mark(img.resize((width, HEIGHT), Image.LANCZOS), kind)


def _value_mark(img, kind):
    """Pips on the belly: 1 for 200, 2 for 500, 3 for 1000, so the values read without colour."""
    pips = {"green": 1, "gold": 2, "purple": 3}[kind]
    d = ImageDraw.Draw(img)
    width = img.size[0]
    cy = HEIGHT - int((ANCHOR[1] * HEIGHT + (-90) / SCALE))
    for i in range(pips):
        cx = width / 2 + (i - (pips - 1) / 2) * 16
        d.ellipse([cx - 5, cy - 5, cx + 5, cy + 5], fill=(255, 250, 230, 235),
                  outline=(60, 40, 30, 160))
    return img


def _shaded(size, mask, light, dark, highlight_at=0.35):
    """A horizontal metal shading (dark edges, a light band) inside a mask."""
    W, H = size
    shade = Image.new("RGBA", size)
    px = shade.load()
    box = mask.getbbox() or (0, 0, W, H)
    x0, x1 = box[0], max(box[0] + 1, box[2])
    for xx in range(x0, x1):
        u = (xx - x0) / float(x1 - x0)
        t = max(0.0, 1.0 - abs(u - highlight_at) * 2.2)
        col = _mix(dark, light, t ** 0.8) + (255,)
        for yy in range(H):
            px[xx, yy] = col
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    out.paste(shade, (0, 0), mask)
    return out


def rim_picture(kind):
    width, body, light, dark = KINDS[kind]
    W, H = width * SS, RIM_HEIGHT * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    for poly in rim_polygons(kind):
        pts = _to_pixels(kind, (0.5, 0.5), RIM_HEIGHT, poly)
        mask = Image.new("L", (W, H), 0)
        if len(poly) == 4:  # the floor slab: the jar's foot ring
            ImageDraw.Draw(mask).rounded_rectangle([pts[0][0], pts[2][1], pts[1][0], pts[0][1]],
                                                   radius=4 * SS, fill=255)
            img.alpha_composite(_shaded((W, H), mask, body, dark, 0.4))
            continue
        # a ridge: a shaded cone with a dark edge and a bright tip
        ImageDraw.Draw(mask).polygon(pts, fill=255)
        edge = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        edge.paste(Image.new("RGBA", (W, H), dark + (255,)), (0, 0), mask)
        img.alpha_composite(edge)
        cx = sum(p[0] for p in pts) / len(pts)
        cy = sum(p[1] for p in pts) / len(pts)
        inner = Image.new("L", (W, H), 0)
        ImageDraw.Draw(inner).polygon([(cx + (x - cx) * 0.8, cy + (y - cy) * 0.86) for x, y in pts],
                                      fill=255)
        img.alpha_composite(_shaded((W, H), inner, light, body, 0.4))
        tip = min(pts, key=lambda p: p[1])
        ImageDraw.Draw(img).ellipse([tip[0] - 3 * SS, tip[1] + 1 * SS, tip[0] + 3 * SS, tip[1] + 7 * SS],
                                    fill=(255, 250, 225, 220))
    # the front lip over the mouth (drawn in front of falling bubbles)
    x0, x1 = OPENING_X[kind]
    lip = _to_pixels(kind, (0.5, 0.5), RIM_HEIGHT,
                     [(x0 + 8, OPENING_TOP - 10), (x1 - 8, OPENING_TOP - 26)])
    ImageDraw.Draw(img).arc([lip[0][0], lip[0][1], lip[1][0], lip[1][1]], start=0, end=180,
                            fill=light + (230,), width=5 * SS)
    img = img.filter(ImageFilter.GaussianBlur(SS / 3))
    return img.resize((width, RIM_HEIGHT), Image.LANCZOS)


def _png(img):
    import io
    out = io.BytesIO()
    img.save(out, format="PNG", optimize=True)
    return out.getvalue()


def generate(assets):
    for path, data in shape_files().items():
        write_bytes(assets, path, data)
    for kind in KINDS:
        write_bytes(assets, "jug/jar_%s.png" % kind, _png(pot_picture(kind)))
        write_bytes(assets, "jug/jar_%s_collide.png" % kind, _png(rim_picture(kind)))


if __name__ == "__main__":
    generate(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
