"""The faces of bubbles and the other round things of the board: one light
(upper left), one soft edge and one outline for all of them."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from .paint import (SS, Canvas, darker, disc_alpha, hex_rgb, lighter, poly_scaled,
                    rounded_poly, smoothstep, star_points, symbol_drawer)

BUBBLE = 68        # picture side of a bubble
DIAMETER = 65      # the bubble's circle


def shade_ball(cv, cx, cy, R, base, light_t=0.5, dark_t=0.38, outline=True, alpha_scale=1.0,
               rgb_field=None):
    """Paints a glossy sphere: a light centre towards the upper left, a darker
    rim, a thin outline and a soft edge."""
    xs, ys = cv.grid()
    a, d = disc_alpha(xs, ys, cx, cy, R)
    lx, ly = cx - 0.32 * R, cy - 0.38 * R
    t = smoothstep(0.0, 1.0, np.hypot(xs - lx, ys - ly) / (1.55 * R))
    if rgb_field is None:
        light = np.array(lighter(base, light_t), np.float32)
        dark = np.array(darker(base, dark_t), np.float32)
        rgb = light[None, None, :] * (1 - t[..., None]) + dark[None, None, :] * t[..., None]
    else:
        rgb = rgb_field * (1.25 - 0.55 * t[..., None])
    rim = smoothstep(0.78 * R, R, d)[..., None]
    rgb = rgb * (1 - 0.14 * rim)
    if outline:
        ol = smoothstep(R - 2.4, R - 1.2, d)[..., None]
        edge = np.array(darker(base, 0.6), np.float32)
        rgb = rgb * (1 - ol) + edge[None, None, :] * ol
    cv.field(np.clip(rgb, 0, 255), a * alpha_scale)


def gloss(cv, cx, cy, R, strength=0.8):
    """The soft white highlight at the upper left, and a faint glint below right."""
    xs, ys = cv.grid()
    hx, hy = cx - 0.36 * R, cy - 0.44 * R
    ang = math.radians(-35)
    u = ((xs - hx) * math.cos(ang) - (ys - hy) * math.sin(ang)) / (0.42 * R)
    v = ((xs - hx) * math.sin(ang) + (ys - hy) * math.cos(ang)) / (0.24 * R)
    e = np.hypot(u, v)
    cv.field((255, 255, 255), strength * (1 - smoothstep(0.35, 1.0, e)))
    gx, gy = cx + 0.42 * R, cy + 0.45 * R
    g = np.hypot(xs - gx, ys - gy) / (0.2 * R)
    cv.field((255, 255, 255), 0.22 * (1 - smoothstep(0.2, 1.0, g)))


def put_symbol(cv, symbol, cx, cy, r, fill=(255, 255, 255), edge=None):
    """A white symbol with a faint shadow and, on light colours, a thin dark edge."""
    drawer = symbol_drawer(symbol, cx, cy, r)
    if edge is not None:
        def grown(d, ss):
            drawer(d, ss)
        mask = cv.shape(grown, edge + (0,), shadow=(0, 1.2, 1.0, 0.45))
        halo = mask.filter(ImageFilter.MaxFilter(int(1.4 * SS) * 2 + 1))
        layer = Image.new("RGBA", cv.img.size, edge + (0,))
        layer.putalpha(halo.point(lambda v: int(v * 0.85)))
        cv.paste_layer(layer)
        cv.shape(drawer, fill)
    else:
        cv.shape(drawer, fill, shadow=(0, 1.2, 1.0, 0.45))


def ordinary(colour, symbol, size=BUBBLE):
    base = hex_rgb(colour)
    cv = Canvas(size, size)
    c = size / 2
    R = DIAMETER / 2 * size / BUBBLE
    shade_ball(cv, c, c, R, base, light_t=0.42, dark_t=0.12)
    gloss(cv, c, c, R)
    put_symbol(cv, symbol, c, c + 0.5, 0.225 * DIAMETER * size / BUBBLE, edge=darker(base, 0.45))
    return cv.result()


def extra_shot(size=BUBBLE):
    """One more shot of no colour in particular: a pearl bubble with a violet
    arrow pointing up, so a gift or a revive never promises a colour."""
    base = (236, 232, 248)
    arrow = (96, 70, 180)
    cv = Canvas(size, size)
    c = size / 2
    R = DIAMETER / 2 * size / BUBBLE
    shade_ball(cv, c, c, R, base, light_t=0.3, dark_t=0.18)
    gloss(cv, c, c, R, 0.7)
    k = R / (DIAMETER / 2)

    def up_arrow(d, s):
        head = [(c, c - 17 * k), (c + 13 * k, c - 2 * k), (c - 13 * k, c - 2 * k)]
        d.polygon([(x * s, y * s) for x, y in head], fill=255)
        d.rectangle(((c - 5 * k) * s, (c - 4 * k) * s, (c + 5 * k) * s, (c + 15 * k) * s), fill=255)

    cv.shape(up_arrow, arrow, shadow=(0, 1.2, 1.0, 0.35))
    return cv.result()


def droplet(colour, size=14):
    base = hex_rgb(colour) if isinstance(colour, str) else colour
    cv = Canvas(size, size)
    c = size / 2
    shade_ball(cv, c, c, size / 2 - 1, base, outline=False)
    gloss(cv, c, c, size / 2 - 1, 0.7)
    return cv.result()


def ring(colour, size=96, width=4):
    base = hex_rgb(colour) if isinstance(colour, str) else colour
    cv = Canvas(size, size)
    xs, ys = cv.grid()
    d = np.hypot(xs - size / 2, ys - size / 2)
    R = size / 2 - 2
    a = np.clip(1 - np.abs(d - (R - width / 2)) / (width / 2), 0, 1) ** 0.8
    cv.field(lighter(base, 0.35), a)
    return cv.result()


def shine(size=BUBBLE):
    """A white sheen laid over a bubble while it shimmers at the launcher."""
    cv = Canvas(size, size)
    xs, ys = cv.grid()
    c = size / 2
    R = DIAMETER / 2
    a, d = disc_alpha(xs, ys, c, c, R - 1)
    band = np.exp(-(((xs - ys) / size) * 3.2) ** 2)
    cv.field((255, 255, 255), a * band * 0.55)
    return cv.result()


def glow(colour, size=110, strength=0.8):
    base = hex_rgb(colour) if isinstance(colour, str) else colour
    cv = Canvas(size, size)
    xs, ys = cv.grid()
    d = np.hypot(xs - size / 2, ys - size / 2) / (size / 2)
    cv.field(lighter(base, 0.3), strength * (1 - smoothstep(0.0, 1.0, d)) ** 1.6)
    return cv.result()


# ---------------- special bubbles ----------------

def fireball(size=BUBBLE):
    cv = Canvas(size, size)
    c = size / 2
    R = DIAMETER / 2
    xs, ys = cv.grid()
    a, d = disc_alpha(xs, ys, c, c, R)
    # hot core to deep red rim
    t = smoothstep(0, 1, np.hypot(xs - c, ys - (c + 6)) / (R * 1.2))
    core = np.array((255, 240, 150), np.float32)
    mid = np.array((255, 140, 20), np.float32)
    rim = np.array((190, 30, 10), np.float32)
    rgb = np.where(t[..., None] < 0.5, core + (mid - core) * (t[..., None] * 2),
                   mid + (rim - mid) * ((t[..., None] - 0.5) * 2))
    ol = smoothstep(R - 2.4, R - 1.2, d)[..., None]
    rgb = rgb * (1 - ol) + np.array((120, 20, 5), np.float32) * ol
    cv.field(rgb, a)
    # a flame as the symbol
    def flame(dd, ss):
        pts = []
        for i in range(80):
            t = 2 * math.pi * i / 80
            # a teardrop whose tip leans and flickers into two tongues
            x = math.sin(t) * (math.sin(t / 2) ** 2.2) * 0.8
            y = -math.cos(t)
            pts.append((x + 0.18 * (1 + y) ** 0 * max(0, -y) ** 2, y * 1.05 + 0.1))
        dd.polygon(poly_scaled(pts, c, c, 18), fill=255)
        side = [(-0.55, -0.2), (-0.35, -0.75), (-0.15, -0.2), (-0.2, 0.4), (-0.5, 0.3)]
        dd.polygon(poly_scaled(side, c, c, 18), fill=255)
    cv.shape(flame, (255, 252, 220), shadow=(0, 1.2, 1.0, 0.4))
    gloss(cv, c, c, R, 0.55)
    return cv.result()


def bomb(size=BUBBLE):
    cv = Canvas(size, size)
    c = size / 2
    R = DIAMETER / 2 - 3
    shade_ball(cv, c, c + 3, R, (70, 72, 88), light_t=0.35, dark_t=0.6)
    gloss(cv, c, c + 3, R, 0.6)
    d = cv.draw()
    # fuse cap and fuse
    d.rounded_rectangle([(c + 6) * SS, 4 * SS, (c + 18) * SS, 13 * SS], radius=2 * SS,
                        fill=(120, 120, 135, 255))
    d.line([((c + 12) * SS, 5 * SS), ((c + 16) * SS, 1 * SS), ((c + 22) * SS, 2 * SS)],
           fill=(200, 160, 90, 255), width=2 * SS)
    cv.shape(lambda dd, ss: dd.polygon(poly_scaled(star_points(6, 0.4), c + 22, 3.5, 5), fill=255),
             (255, 220, 90))
    # a white burst symbol for colour-blind readers
    cv.shape(lambda dd, ss: dd.polygon(poly_scaled(star_points(8, 0.55), c, c + 4, 12), fill=255),
             (255, 255, 255), shadow=(0, 1, 1, 0.4))
    return cv.result()


def hue_field(xs, ys, cx, cy):
    ang = (np.arctan2(ys - cy, xs - cx) / (2 * np.pi)) % 1.0
    h6 = ang * 6
    i = np.floor(h6).astype(int) % 6
    f = h6 - np.floor(h6)
    q, t = 1 - f, f
    one, zero = np.ones_like(f), np.zeros_like(f)
    table = [(one, t, zero), (q, one, zero), (zero, one, t), (zero, q, one), (t, zero, one),
             (one, zero, q)]
    rgb = np.zeros(xs.shape + (3,), np.float32)
    for k, (r, g, b) in enumerate(table):
        m = i == k
        rgb[..., 0][m] = r[m]
        rgb[..., 1][m] = g[m]
        rgb[..., 2][m] = b[m]
    return rgb * 200 + 40


def rainbow(size=BUBBLE):
    cv = Canvas(size, size)
    c = size / 2
    R = DIAMETER / 2
    xs, ys = cv.grid()
    shade_ball(cv, c, c, R, (120, 120, 200), rgb_field=hue_field(xs, ys, c, c))
    gloss(cv, c, c, R)
    cv.shape(lambda dd, ss: dd.polygon(poly_scaled(star_points(5, 0.45), c, c + 1, 14), fill=255),
             (255, 255, 255), shadow=(0, 1.2, 1.0, 0.45))
    return cv.result()


def lightning(size=BUBBLE):
    cv = Canvas(size, size)
    c = size / 2
    R = DIAMETER / 2
    shade_ball(cv, c, c, R, (60, 70, 170), light_t=0.35, dark_t=0.45)
    gloss(cv, c, c, R, 0.6)
    bolt = [(0.15, -1.05), (-0.55, 0.12), (-0.05, 0.12), (-0.3, 1.05), (0.55, -0.18),
            (0.06, -0.18), (0.35, -1.05)]
    cv.shape(lambda dd, ss: dd.polygon(poly_scaled(bolt, c, c, 20), fill=255), (255, 226, 60),
             shadow=(0, 1.2, 1.0, 0.5))
    return cv.result()


def black_hole(stage=0, size=BUBBLE):
    """stage 0, 1, 2: whole, cracked, nearly spent."""
    cv = Canvas(size, size)
    c = size / 2
    R = DIAMETER / 2
    xs, ys = cv.grid()
    a, d = disc_alpha(xs, ys, c, c, R)
    ang = np.arctan2(ys - c, xs - c)
    rr = d / R
    swirl = 0.5 + 0.5 * np.sin(ang * 3 + rr * 9.0)
    purple = np.array((120, 50, 170), np.float32)
    deep = np.array((12, 6, 24), np.float32)
    t = smoothstep(0.15, 1.0, rr)[..., None] * (0.55 + 0.45 * swirl[..., None])
    rgb = deep + (purple - deep) * t
    ol = smoothstep(R - 2.4, R - 1.2, d)[..., None]
    rgb = rgb * (1 - ol) + np.array((200, 120, 255), np.float32) * ol
    cv.field(rgb, a)
    # an event horizon
    cv.field((0, 0, 0), (1 - smoothstep(0.22, 0.34, rr)) * a)
    gloss(cv, c, c, R, 0.45)
    dd = cv.draw()
    cracks = {1: [[(0.1, -0.95), (0.2, -0.5), (0.0, -0.3)], [(-0.9, 0.3), (-0.5, 0.2)]],
              2: [[(0.1, -0.95), (0.2, -0.5), (0.0, -0.3)], [(-0.9, 0.3), (-0.5, 0.2), (-0.35, 0.45)],
                  [(0.85, 0.45), (0.5, 0.35), (0.45, 0.65)], [(-0.3, -0.85), (-0.25, -0.55)]]}
    for line in cracks.get(stage, []):
        dd.line([((c + x * R) * SS, (c + y * R) * SS) for x, y in line],
                fill=(235, 200, 255, 255), width=int(1.6 * SS), joint="curve")
    return cv.result()


def gem(colour, symbol, size=BUBBLE):
    """A faceted hexagonal jewel in a colour, with that colour's symbol."""
    base = hex_rgb(colour)
    cv = Canvas(size, size)
    c = size / 2
    R = size / 2 - 0.5  # corners to the picture's edge, so the jewel looks as big as a bubble
    hexagon = [(math.cos(math.radians(a)), math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    outer = rounded_poly(hexagon, 0.12)
    inner = [(x * 0.58, y * 0.58) for x, y in hexagon]
    d = cv.draw()
    d.polygon(poly_scaled(outer, c, c, R), fill=darker(base, 0.55) + (255,))
    d.polygon(poly_scaled(outer, c, c, R - 2.2), fill=darker(base, 0.1) + (255,))
    # facets between the outer and inner hexagons, lit from the upper left
    for i in range(6):
        p = [hexagon[i], hexagon[(i + 1) % 6], inner[(i + 1) % 6], inner[i]]
        mid = math.atan2((p[0][1] + p[1][1]), (p[0][0] + p[1][0]))
        lightness = math.cos(mid - math.radians(-125))
        col = lighter(base, 0.35 * lightness) if lightness > 0 else darker(base, -0.3 * lightness)
        d.polygon(poly_scaled(p, c, c, R - 2.6), fill=col + (255,))
    d.polygon(poly_scaled(inner, c, c, R - 2.6), fill=lighter(base, 0.15) + (255,))
    gloss(cv, c, c, R, 0.55)
    put_symbol(cv, symbol, c, c + 0.5, 11.5, edge=darker(base, 0.5))
    return cv.result()


def air(size=BUBBLE):
    cv = Canvas(size, size)
    c = size / 2
    R = DIAMETER / 2
    xs, ys = cv.grid()
    a, d = disc_alpha(xs, ys, c, c, R)
    rim = smoothstep(0.55 * R, R, d)
    cv.field((200, 235, 255), a * (0.18 + 0.62 * rim))
    ol = smoothstep(R - 2.4, R - 1.2, d)
    cv.field((230, 250, 255), a * ol)
    gloss(cv, c, c, R, 0.9)
    # three little bubbles inside as its mark
    for ox, oy, r in ((-6, 6, 7), (7, -2, 5), (4, 11, 3.5)):
        shade_ball(cv, c + ox, c + oy, r, (190, 230, 255), outline=False, alpha_scale=0.85)
        gloss(cv, c + ox, c + oy, r, 0.9)
    return cv.result()


def rock(size=BUBBLE):
    cv = Canvas(size, size)
    c = size / 2
    R = DIAMETER / 2
    pts = []
    rnd = [1.0, 0.93, 0.98, 0.9, 1.0, 0.94, 0.99, 0.91, 0.97, 0.95]
    for i in range(10):
        a = 2 * math.pi * i / 10 + 0.2
        pts.append((math.cos(a) * rnd[i], math.sin(a) * rnd[i]))
    outline = rounded_poly(pts, 0.1, 4)
    d = cv.draw()
    d.polygon(poly_scaled(outline, c, c, R), fill=(70, 64, 60, 255))
    mask = cv.shape(lambda dd, ss: dd.polygon(poly_scaled(outline, c, c, R - 2.2), fill=255),
                    (140, 130, 122))
    xs, ys = cv.grid()
    t = smoothstep(0, 1, np.hypot(xs - (c - 8), ys - (c - 10)) / (1.5 * R))
    m = np.asarray(mask, np.float32) / 255
    cv.field(np.full(xs.shape + (3,), 60, np.float32), m * t * 0.6)
    cv.field((255, 255, 255), m * (1 - t) * 0.25)
    d = cv.draw()
    for line in ([(-0.2, -0.7), (0.0, -0.25), (-0.15, 0.1)], [(0.0, -0.25), (0.45, -0.05)],
                 [(-0.55, 0.3), (-0.2, 0.5), (0.05, 0.8)]):
        d.line([((c + x * R) * SS, (c + y * R) * SS) for x, y in line], fill=(60, 54, 50, 255),
               width=int(1.8 * SS), joint="curve")
    return cv.result()


def cloud(size=80):
    """The cloud cover that hides a bubble until a neighbour bursts."""
    cv = Canvas(size, size)
    c = size / 2
    puffs = [(-14, 4, 15), (0, -6, 18), (14, 4, 15), (-4, 10, 15), (8, 11, 13), (-20, 12, 10),
             (21, 12, 10)]
    def body(dd, ss):
        for x, y, r in puffs:
            dd.ellipse([(c + x - r) * SS, (c + y - r) * SS, (c + x + r) * SS, (c + y + r) * SS],
                       fill=255)
    # a little see-through, so the covered bubble's colour shows faintly
    mask = cv.shape(body, (150, 160, 190, 235), shadow=(0, 2, 2, 0.35))
    # lighter inside, leaving an outline
    small = mask.filter(ImageFilter.MinFilter(int(2 * SS) * 2 + 1))
    layer_alpha = np.asarray(small, np.float32) / 255
    xs, ys = cv.grid()
    t = smoothstep(0, 1, (ys - (c - 20)) / 40)
    rgb = np.stack([255 - 35 * t, 255 - 30 * t, 255 - 15 * t], -1)
    cv.field(rgb, layer_alpha * 0.8)
    cv.field((255, 255, 255), layer_alpha * (1 - smoothstep(0, 1, np.hypot(xs - (c - 6), ys - (c - 10)) / 12)) * 0.8)
    return cv.result()


def tile(size=72):
    """The tile under a cell that the player uncovers: a hexagon plate with a star."""
    cv = Canvas(size, size)
    c = size / 2
    R = size / 2 - 2
    hexagon = [(math.cos(math.radians(a)), math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    outer = rounded_poly(hexagon, 0.16)
    d = cv.draw()
    d.polygon(poly_scaled(outer, c, c, R), fill=(120, 70, 20, 255))
    cv.shape(lambda dd, ss: dd.polygon(poly_scaled(outer, c, c, R - 2.5), fill=255),
             (245, 190, 70))
    xs, ys = cv.grid()
    t = smoothstep(0, 1, np.hypot(xs - (c - 10), ys - (c - 12)) / (1.6 * R))
    hexmask = np.zeros(xs.shape, np.float32)
    from PIL import Image
    m = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(m).polygon(poly_scaled(outer, c, c, R - 2.5), fill=255)
    hexmask = np.asarray(m, np.float32) / 255
    cv.field((150, 80, 10), hexmask * t * 0.5)
    cv.shape(lambda dd, ss: dd.polygon(poly_scaled(star_points(5, 0.45), c, c + 1, 17), fill=255),
             (255, 250, 225), shadow=(0, 1.2, 1, 0.4))
    return cv.result()


def fur_ball(colour, size=60):
    """A round fluffy creature: strands around a soft core, two eyes."""
    base = hex_rgb(colour) if isinstance(colour, str) else colour
    cv = Canvas(size, size)
    c = size / 2
    d = cv.draw()
    import random
    rnd = random.Random(hash(base) & 0xffff)
    # strands, dark to light, from the rim outward
    for layer, (rad, shade) in enumerate(((27, darker(base, 0.35)), (25, base), (22, lighter(base, 0.2)))):
        n = 70
        for i in range(n):
            a = 2 * math.pi * (i + rnd.random() * 0.6) / n
            r0 = 12
            r1 = rad - rnd.random() * 3
            bend = (rnd.random() - 0.5) * 0.25
            x0, y0 = c + r0 * math.cos(a), c + r0 * math.sin(a)
            x1, y1 = c + r1 * math.cos(a + bend), c + r1 * math.sin(a + bend)
            d.line([(x0 * SS, y0 * SS), (x1 * SS, y1 * SS)], fill=shade + (255,),
                   width=int(2.4 * SS))
    shade_ball(cv, c, c, 18, base, outline=False)
    gloss(cv, c, c, 18, 0.45)
    # eyes
    for ex in (-6, 6):
        d = cv.draw()
        d.ellipse([(c + ex - 4) * SS, (c - 6) * SS, (c + ex + 4) * SS, (c + 4) * SS],
                  fill=(255, 255, 255, 255), outline=(40, 30, 40, 255), width=SS)
        d.ellipse([(c + ex - 1.8) * SS, (c - 3) * SS, (c + ex + 2.2) * SS, (c + 2) * SS],
                  fill=(30, 20, 40, 255))
    d.arc([(c - 4) * SS, (c + 2) * SS, (c + 4) * SS, (c + 9) * SS], 20, 160,
          fill=(60, 30, 40, 255), width=int(1.5 * SS))
    return cv.result()


def cat(size=BUBBLE):
    """A cream bubble with a cat face; the ears stand above the circle."""
    cv = Canvas(size, size)
    c = size / 2
    R = DIAMETER / 2 - 4
    cy = c + 3
    base = hex_rgb("#FFE7C2")
    d = cv.draw()
    for sx in (-1, 1):
        ear = [(c + sx * 8, cy - R + 6), (c + sx * 26, cy - R - 4), (c + sx * 24, cy - R + 16)]
        d.polygon([(x * SS, y * SS) for x, y in ear], fill=darker(base, 0.45) + (255,))
        inner = [(c + sx * 11, cy - R + 7), (c + sx * 23, cy - R), (c + sx * 21.5, cy - R + 13)]
        d.polygon([(x * SS, y * SS) for x, y in inner], fill=(245, 160, 170, 255))
    shade_ball(cv, c, cy, R, base, light_t=0.3, dark_t=0.25)
    gloss(cv, c, cy, R, 0.6)
    d = cv.draw()
    for ex in (-9, 9):
        d.ellipse([(c + ex - 3.5) * SS, (cy - 6) * SS, (c + ex + 3.5) * SS, (cy + 3) * SS],
                  fill=(50, 40, 40, 255))
        d.ellipse([(c + ex - 1.6) * SS, (cy - 4.5) * SS, (c + ex + 0.4) * SS, (cy - 2) * SS],
                  fill=(255, 255, 255, 255))
    d.polygon([((c - 3) * SS, (cy + 4) * SS), ((c + 3) * SS, (cy + 4) * SS),
               (c * SS, (cy + 7) * SS)], fill=(230, 120, 140, 255))
    w = int(1.3 * SS)
    d.arc([(c - 6) * SS, (cy + 4) * SS, c * SS, (cy + 10) * SS], 0, 180, fill=(80, 50, 50, 255), width=w)
    d.arc([c * SS, (cy + 4) * SS, (c + 6) * SS, (cy + 10) * SS], 0, 180, fill=(80, 50, 50, 255), width=w)
    for sy in (-1, 1):
        for sx in (-1, 1):
            d.line([((c + sx * 10) * SS, (cy + 6 + sy * 1.5) * SS),
                    ((c + sx * 22) * SS, (cy + 5 + sy * 4) * SS)], fill=(120, 90, 80, 255), width=w)
    return cv.result()


def hex_points():
    """A pointy-top hexagon (unit circumradius): the shape of a cell of the grid."""
    return [(math.cos(math.radians(90 + 60 * i)), math.sin(math.radians(90 + 60 * i))) for i in range(6)]


def star_tile(fill, edge, ring_colour=None, size=72, halo=None):
    """A flat hexagonal floor tile lying in a cell, under the bubble: a bevelled
    plate with an inset hexagon, shaped like no bubble's symbol. With a halo
    colour the picture is wider than a bubble and glows around the plate, so a
    covered tile also shows as light between and beside the bubbles over it."""
    if halo:
        size = 112
    cv = Canvas(size, size)
    c = size / 2
    if halo:
        xs, ys = cv.grid()
        dist = np.hypot(xs - c, ys - c)
        cv.field(halo, 0.9 * (1 - smoothstep(30, size / 2 - 2, dist)))
    if ring_colour:
        xs, ys = cv.grid()
        dist = np.hypot(xs - c, ys - c)
        cv.field(ring_colour, np.clip(1 - np.abs(dist - 30) / 3.0, 0, 1))
    pts = rounded_poly(hex_points(), 0.12, 4)
    cv.shape(lambda dd, ss: dd.polygon(poly_scaled(pts, c, c, 31), fill=255), edge,
             shadow=(0, 2, 2, 0.4))
    m = cv.shape(lambda dd, ss: dd.polygon(poly_scaled(pts, c, c + 0.5, 27), fill=255), fill)
    xs, ys = cv.grid()
    a = np.asarray(m, np.float32) / 255
    t = smoothstep(0, 1, np.hypot(xs - (c - 8), ys - (c - 10)) / 40)
    cv.field((255, 255, 240), a * (1 - t) * 0.55)
    cv.field(darker(fill, 0.4), a * t * 0.35)
    inset = rounded_poly(hex_points(), 0.18, 4)
    cv.shape(lambda dd, ss: dd.line(poly_scaled(inset + inset[:1], c, c + 0.5, 15), fill=255,
                                    width=int(3 * ss)), darker(fill, 0.3))
    return cv.result()


def tile_cover(colour, size=92):
    """Drawn over a bubble that covers a tile: a bright hexagonal frame hugging
    the bubble's edge with a soft glow, so the tile reads at a glance."""
    cv = Canvas(size, size)
    c = size / 2
    frame = hex_points()
    outline = poly_scaled(frame + frame[:1], c, c, 39)
    cv.shape(lambda dd, ss: dd.line(outline, fill=255, width=int(12 * ss), joint="curve"), colour, blur=3)
    cv.shape(lambda dd, ss: dd.line(outline, fill=255, width=int(6 * ss), joint="curve"), darker(colour, 0.45))
    cv.shape(lambda dd, ss: dd.line(outline, fill=255, width=int(3.2 * ss), joint="curve"),
             lighter(colour, 0.55))
    return cv.result()


def coin(size=64):
    cv = Canvas(size, size)
    c = size / 2
    R = size / 2 - 2
    shade_ball(cv, c, c, R, (240, 180, 30), light_t=0.45, dark_t=0.3)
    d = cv.draw()
    r2 = R * 0.72
    d.ellipse([(c - r2) * SS, (c - r2) * SS, (c + r2) * SS, (c + r2) * SS],
              outline=darker((240, 180, 30), 0.35) + (255,), width=int(2 * SS))
    cv.shape(lambda dd, ss: dd.polygon(poly_scaled(star_points(5, 0.45), c, c + 1, R * 0.45), fill=255),
             (255, 245, 200), shadow=(0, 1, 1, 0.4))
    gloss(cv, c, c, R, 0.6)
    return cv.result()


def sparkle(colour=(255, 250, 220), size=40):
    cv = Canvas(size, size)
    c = size / 2
    cv.field(colour, 0)  # keeps the picture's size
    pts = star_points(4, 0.22)
    cv.shape(lambda dd, ss: dd.polygon(poly_scaled(pts, c, c - 1.5, size / 2 - 2), fill=255), colour,
             blur=0.3)
    xs, ys = cv.grid()
    g = np.hypot(xs - c, ys - c) / (size / 2)
    cv.field(colour, 0.6 * (1 - smoothstep(0, 0.6, g)))
    return cv.result()
