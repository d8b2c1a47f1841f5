"""The game's icon: a big sky-blue bubble with its drop, two smaller bubbles
beside it, on a rounded tile of the board's blue-violet. One 512-pixel
picture, and the sizes the desktop's icon theme asks for scaled from it."""
import os

import numpy as np
from PIL import Image

import catalog

from .faces import gloss, put_symbol, shade_ball
from .paint import Canvas, darker, hex_rgb, smoothstep
from .rig import png_bytes, write_if_changed

SIZE = 512
# What the hicolor icon theme installs (apps/bubbles.png in each).
THEME_SIZES = (16, 24, 32, 48, 64, 128, 256)
FOLDER = "icon"


def _colour(key):
    for t in catalog.BUBBLE_TYPES:
        if t.key == key:
            return hex_rgb(t.colour)
    raise KeyError(key)


def _symbol(key):
    for row in catalog.ORDINARY_COLOURS:
        if row[0] == key:
            return row[5]
    raise KeyError(key)


def _tile(cv):
    """The rounded square behind the bubbles: the board's gradient, darker
    towards the bottom, with a soft lighter glow where the bubble sits."""
    xs, ys = cv.grid()
    s = SIZE
    margin, radius = 0.06 * s, 0.2 * s
    # signed distance to a rounded rectangle
    qx = np.abs(xs - s / 2) - (s / 2 - margin - radius)
    qy = np.abs(ys - s / 2) - (s / 2 - margin - radius)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0)
    dist = outside - radius
    alpha = np.clip(0.5 - dist, 0, 1)
    t = np.clip((ys - margin) / (s - 2 * margin), 0, 1)
    top = np.array((58, 40, 132), np.float32)
    bottom = np.array((20, 16, 58), np.float32)
    rgb = top * (1 - t[..., None]) + bottom * t[..., None]
    glow = np.exp(-(np.hypot(xs - 0.46 * s, ys - 0.42 * s) / (0.36 * s)) ** 2)
    rgb += glow[..., None] * np.array((40, 34, 96), np.float32)
    # a light top edge, as on the game's panels
    edge = (1 - smoothstep(0, 0.02 * s, -dist)) * (1 - smoothstep(0.2 * s, 0.5 * s, ys))
    rgb = rgb * (1 - 0.5 * edge[..., None]) + 230 * 0.5 * edge[..., None]
    cv.field(np.clip(rgb, 0, 255), alpha)


def _bubble(cv, key, cx, cy, r):
    base = _colour(key)
    shade_ball(cv, cx, cy, r, base, light_t=0.42, dark_t=0.12)
    gloss(cv, cx, cy, r)
    put_symbol(cv, _symbol(key), cx, cy + r / 65, 0.45 * r, edge=darker(base, 0.45))


def picture():
    cv = Canvas(SIZE, SIZE)
    _tile(cv)
    s = SIZE
    _bubble(cv, "red", 0.73 * s, 0.74 * s, 0.125 * s)
    _bubble(cv, "yellow", 0.27 * s, 0.76 * s, 0.1 * s)
    _bubble(cv, "blue", 0.47 * s, 0.43 * s, 0.27 * s)
    return cv.result()


def _scaled(img, side):
    return img.convert("RGBa").resize((side, side), Image.LANCZOS).convert("RGBA")


def generate(assets):
    img = picture()
    folder = os.path.join(assets, FOLDER)
    write_if_changed(os.path.join(folder, "bubbles.png"), png_bytes(img))
    for side in THEME_SIZES:
        write_if_changed(os.path.join(folder, "bubbles-%d.png" % side), png_bytes(_scaled(img, side)))
