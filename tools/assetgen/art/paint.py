"""Drawing primitives: every picture is painted at 4x and scaled down, so
edges are anti-aliased, and kept in straight (not premultiplied) alpha."""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighter(c, t):
    return mix(c, (255, 255, 255), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


def font(size_px):
    return ImageFont.truetype(FONT_BOLD, int(round(size_px)))


class Canvas:
    """An RGBA layer of w x h picture pixels, painted at SS times the size."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))

    # -- coordinates are picture pixels (floats); y down, as in PIL --
    def draw(self):
        return ImageDraw.Draw(self.img)

    def grid(self):
        """Pixel-centre coordinates of the big canvas, in picture pixels."""
        ys, xs = np.mgrid[0:self.h * SS, 0:self.w * SS].astype(np.float32)
        return (xs + 0.5) / SS, (ys + 0.5) / SS

    def paste_layer(self, layer):
        """Composites another big RGBA picture (same size) over this one."""
        self.img = Image.alpha_composite(self.img, layer)

    def over(self, other):
        self.paste_layer(other.img)

    def field(self, rgb, alpha):
        """Composites a colour field: rgb (h, w, 3) floats 0..255 or a tuple,
        alpha (h, w) floats 0..1."""
        H, W = self.h * SS, self.w * SS
        arr = np.zeros((H, W, 4), np.float32)
        if isinstance(rgb, tuple):
            arr[..., 0:3] = np.array(rgb, np.float32)
        else:
            arr[..., 0:3] = rgb
        arr[..., 3] = np.clip(alpha, 0, 1) * 255
        self.paste_layer(Image.fromarray(arr.round().astype(np.uint8), "RGBA"))

    def shape(self, fn, fill, shadow=None, blur=0):
        """Fills a shape drawn by fn(draw, scale) into a mask; an optional
        shadow (dx, dy, blur, alpha) goes underneath."""
        mask = Image.new("L", self.img.size, 0)
        fn(ImageDraw.Draw(mask), SS)
        if blur:
            mask = mask.filter(ImageFilter.GaussianBlur(blur * SS))
        if shadow:
            dx, dy, sb, sa = shadow
            sh = Image.new("L", self.img.size, 0)
            sh.paste(mask, (int(dx * SS), int(dy * SS)))
            if sb:
                sh = sh.filter(ImageFilter.GaussianBlur(sb * SS))
            sh = sh.point(lambda v: int(v * sa))
            layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
            layer.putalpha(sh)
            self.paste_layer(layer)
        layer = Image.new("RGBA", self.img.size, tuple(fill[:3]) + (0,))
        alpha = mask if len(fill) == 3 else mask.point(lambda v: int(v * fill[3] / 255))
        layer.putalpha(alpha)
        self.paste_layer(layer)
        return mask

    def text(self, x, y, s, size, fill, outline=None, stroke=0, anchor="mm", shadow=None):
        """Text centred (by default) on (x, y) in picture pixels."""
        f = font(size * SS)
        if shadow:
            d = ImageDraw.Draw(layer := Image.new("RGBA", self.img.size, (0, 0, 0, 0)))
            d.text(((x + shadow[0]) * SS, (y + shadow[1]) * SS), s, font=f, anchor=anchor,
                   fill=(0, 0, 0, shadow[2]), stroke_width=int(stroke * SS),
                   stroke_fill=(0, 0, 0, shadow[2]))
            layer = layer.filter(ImageFilter.GaussianBlur(1.2 * SS))
            self.paste_layer(layer)
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        d.text((x * SS, y * SS), s, font=f, anchor=anchor, fill=fill,
               stroke_width=int(round(stroke * SS)), stroke_fill=outline)
        self.paste_layer(layer)

    def result(self):
        """The w x h picture (premultiplied while scaling so edges keep their colour)."""
        small = self.img.convert("RGBa").resize((self.w, self.h), Image.LANCZOS)
        return small.convert("RGBA")

    def save(self, path):
        save(self.result(), path)


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def disc_alpha(xs, ys, cx, cy, r):
    """Anti-aliased disc coverage with a one-pixel soft edge."""
    d = np.hypot(xs - cx, ys - cy)
    return np.clip(r - d + 0.5, 0, 1), d


# ---------- shapes in unit coordinates (centred, radius about 1, y down) ----------

def poly_scaled(points, cx, cy, r, rot=0.0):
    c, s = math.cos(rot), math.sin(rot)
    return [((cx + (x * c - y * s) * r) * SS, (cy + (x * s + y * c) * r) * SS) for x, y in points]


def heart_points(n=90):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x / 17.0, -y / 17.0 + 0.1))
    return pts


def star_points(n=5, inner=0.45):
    pts = []
    for i in range(2 * n):
        a = -math.pi / 2 + i * math.pi / n
        r = 1.0 if i % 2 == 0 else inner
        pts.append((r * math.cos(a), r * math.sin(a) + 0.08))
    return pts


def rounded_poly(corners, radius, steps=8):
    """A convex polygon with rounded corners (unit coordinates)."""
    out = []
    n = len(corners)
    for i in range(n):
        p0, p1, p2 = corners[i - 1], corners[i], corners[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        v1 = (v1[0] / l1, v1[1] / l1)
        v2 = (v2[0] / l2, v2[1] / l2)
        ang = math.acos(max(-1, min(1, v1[0] * v2[0] + v1[1] * v2[1])))
        d = radius / math.tan(ang / 2)
        a = (p1[0] + v1[0] * d, p1[1] + v1[1] * d)
        b = (p1[0] + v2[0] * d, p1[1] + v2[1] * d)
        for k in range(steps + 1):
            t = k / steps
            # quadratic Bezier through the corner
            x = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * p1[0] + t * t * b[0]
            y = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * p1[1] + t * t * b[1]
            out.append((x, y))
    return out


def triangle_points():
    return rounded_poly([(0, -1.0), (1.05, 0.82), (-1.05, 0.82)], 0.16)


def diamond_points():
    return rounded_poly([(0, -1.1), (0.78, 0), (0, 1.1), (-0.78, 0)], 0.1)


def drop_points(n=80):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        # teardrop: point at the top
        x = math.sin(t) * (math.sin(t / 2) ** 1.3)
        y = -math.cos(t)
        pts.append((x * 0.95, y * 1.05 + 0.05))
    return pts


def leaf_draw(d, cx, cy, r):
    """A club of three leaves and a stem."""
    lr = 0.42 * r
    for ox, oy in ((0, -0.5), (-0.5, 0.12), (0.5, 0.12)):
        x, y = cx + ox * r, cy + oy * r
        d.ellipse([(x - lr) * SS, (y - lr) * SS, (x + lr) * SS, (y + lr) * SS], fill=255)
    stem = [(cx - 0.1 * r, cy), (cx + 0.1 * r, cy), (cx + 0.32 * r, cy + 1.0 * r),
            (cx - 0.32 * r, cy + 1.0 * r)]
    d.polygon([(x * SS, y * SS) for x, y in stem], fill=255)


SYMBOL_POINTS = {
    "heart": heart_points,
    "triangle": triangle_points,
    "star": star_points,
    "drop": drop_points,
    "diamond": diamond_points,
}


def symbol_drawer(symbol, cx, cy, r):
    """fn(draw, ss) that paints the symbol into a mask."""
    if symbol in ("leaf", "club"):
        return lambda d, ss: leaf_draw(d, cx, cy, r)
    pts = SYMBOL_POINTS[symbol]()
    return lambda d, ss: d.polygon(poly_scaled(pts, cx, cy, r), fill=255)
