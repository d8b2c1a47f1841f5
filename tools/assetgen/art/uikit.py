"""The pieces every screen is made of: cream rounded panels, pill buttons,
round icon buttons, stars, digit strips, and a small builder of layout
files (docs/formats.md, section 2)."""
import json
import math
import os

import numpy as np
from PIL import Image, ImageDraw

from .paint import (SS, Canvas, darker, font, lighter, poly_scaled, rounded_poly, save,
                    smoothstep, star_points)
from .rig import write_if_changed

CREAM = (255, 244, 222)
CREAM_EDGE = (214, 170, 120)
TEXT_DARK = (92, 52, 30)
VIOLET = (86, 62, 170)
GREEN = (70, 178, 80)
ORANGE = (240, 140, 40)
RED = (220, 70, 60)
BLUE = (60, 140, 230)
GOLD = (250, 196, 50)


def vertical(cv, top, bottom, mask_img, y0=0, y1=None):
    """Fills a mask with a vertical gradient from top to bottom colour."""
    xs, ys = cv.grid()
    y1 = y1 if y1 is not None else cv.h
    t = np.clip((ys - y0) / max(1, (y1 - y0)), 0, 1)[..., None]
    rgb = np.array(top, np.float32) * (1 - t) + np.array(bottom, np.float32) * t
    cv.field(rgb, np.asarray(mask_img, np.float32) / 255)


def panel(w, h, fill=CREAM, edge=CREAM_EDGE, radius=24, shadow=True, header=None):
    """A rounded panel with a light top edge and a soft drop shadow (drawn
    inside the picture, 10 pixels of margin around the panel)."""
    m = 10 if shadow else 2
    cv = Canvas(w, h)
    box = (m * SS, m * SS, (w - m) * SS, (h - m - (3 if shadow else 0)) * SS)
    r = radius * SS
    if shadow:
        cv.shape(lambda d, s: d.rounded_rectangle(box, radius=r, fill=255), (0, 0, 0, 0),
                 shadow=(0, 4, 5, 0.45))
    cv.shape(lambda d, s: d.rounded_rectangle(box, radius=r, fill=255), darker(edge, 0.15))
    inner = (box[0] + 3 * SS, box[1] + 3 * SS, box[2] - 3 * SS, box[3] - 3 * SS)
    mask = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(inner, radius=r - 3 * SS, fill=255)
    vertical(cv, lighter(fill, 0.5), fill, mask, m, m + 60)
    # the light top edge
    edge_mask = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(edge_mask).rounded_rectangle(inner, radius=r - 3 * SS, outline=255,
                                                width=int(2 * SS))
    xs, ys = cv.grid()
    cv.field((255, 255, 255), np.asarray(edge_mask, np.float32) / 255 * (1 - smoothstep(m, m + 40, ys)) * 0.9)
    if header:
        hb = (box[0] + 16 * SS, box[1] + 14 * SS, box[2] - 16 * SS, box[1] + 14 * SS + header[1] * SS)
        hm = Image.new("L", cv.img.size, 0)
        ImageDraw.Draw(hm).rounded_rectangle(hb, radius=min(header[1] // 2, 22) * SS, fill=255)
        vertical(cv, lighter(header[0], 0.25), darker(header[0], 0.1), hm, m + 14, m + 14 + header[1])
    return cv.result()


def pill(w, h, colour, pressed=False, disabled=False):
    """A pill button; the pressed look is darker and sits lower."""
    if disabled:
        colour = (150, 150, 160)
    cv = Canvas(w, h)
    r = (h - 8) / 2
    dy = 2 if pressed else 0
    body = (3 * SS, (3 + dy) * SS, (w - 3) * SS, (h - 5 + dy) * SS)
    # base (the button's thickness)
    cv.shape(lambda d, s: d.rounded_rectangle((body[0], body[1] + 4 * SS - dy * SS, body[2], body[3] + 3 * SS - dy * SS),
                                              radius=r * SS, fill=255), darker(colour, 0.45),
             shadow=(0, 1, 2, 0.4))
    top = darker(colour, 0.15) if pressed else colour
    mask = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(body, radius=r * SS, fill=255)
    vertical(cv, lighter(top, 0.35), top, mask, 3 + dy, h - 5 + dy)
    gl = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(gl).rounded_rectangle((body[0] + 8 * SS, body[1] + 3 * SS, body[2] - 8 * SS,
                                          body[1] + (h * 0.38) * SS), radius=r * 0.6 * SS, fill=255)
    cv.field((255, 255, 255), np.asarray(gl, np.float32) / 255 * 0.28)
    return cv.result()


def round_button(size, colour, pressed=False, disabled=False):
    if disabled:
        colour = (150, 150, 160)
    cv = Canvas(size, size)
    c = size / 2
    r = size / 2 - 4
    dy = 2 if pressed else 0
    cv.shape(lambda d, s: d.ellipse(((c - r) * SS, (c - r + 3) * SS, (c + r) * SS, (c + r + 3) * SS),
                                    fill=255), darker(colour, 0.45), shadow=(0, 1, 2, 0.4))
    top = darker(colour, 0.15) if pressed else colour
    mask = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(mask).ellipse(((c - r) * SS, (c - r + dy) * SS, (c + r) * SS, (c + r + dy) * SS), fill=255)
    vertical(cv, lighter(top, 0.35), top, mask, c - r, c + r)
    gl = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(gl).ellipse(((c - r * 0.7) * SS, (c - r * 0.85 + dy) * SS, (c + r * 0.7) * SS,
                                (c - r * 0.1 + dy) * SS), fill=255)
    cv.field((255, 255, 255), np.asarray(gl, np.float32) / 255 * 0.25)
    return cv


def icon(cv, kind, cx, cy, r, fill=(255, 255, 255)):
    """Simple flat white icons drawn onto a canvas."""
    s = SS
    if kind == "pause":
        for ox in (-0.42, 0.18):
            cv.shape(lambda dd, ss, ox=ox: dd.rounded_rectangle(((cx + ox * r) * s, (cy - 0.6 * r) * s,
                                                                 (cx + (ox + 0.24) * r) * s, (cy + 0.6 * r) * s),
                                                                radius=0.08 * r * s, fill=255), fill,
                     shadow=(0, 1, 1, 0.3))
    elif kind == "play":
        pts = rounded_poly([(-0.45, -0.65), (0.7, 0), (-0.45, 0.65)], 0.12)
        cv.shape(lambda dd, ss: dd.polygon(poly_scaled(pts, cx, cy, r), fill=255), fill, shadow=(0, 1, 1, 0.3))
    elif kind == "close":
        def x(dd, ss):
            for a in (45, 135):
                ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
                w = 0.16 * r
                pts = [(cx + ca * 0.6 * r - sa * w, cy + sa * 0.6 * r + ca * w),
                       (cx + ca * 0.6 * r + sa * w, cy + sa * 0.6 * r - ca * w),
                       (cx - ca * 0.6 * r + sa * w, cy - sa * 0.6 * r - ca * w),
                       (cx - ca * 0.6 * r - sa * w, cy - sa * 0.6 * r + ca * w)]
                dd.polygon([(px * ss, py * ss) for px, py in pts], fill=255)
        cv.shape(x, fill, shadow=(0, 1, 1, 0.3))
    elif kind == "plus":
        w = 0.2 * r
        cv.shape(lambda dd, ss: (dd.rounded_rectangle(((cx - 0.65 * r) * s, (cy - w) * s, (cx + 0.65 * r) * s, (cy + w) * s), radius=w * s * 0.6, fill=255),
                                 dd.rounded_rectangle(((cx - w) * s, (cy - 0.65 * r) * s, (cx + w) * s, (cy + 0.65 * r) * s), radius=w * s * 0.6, fill=255)),
                 fill, shadow=(0, 1, 1, 0.3))
    elif kind == "back":
        pts = rounded_poly([(0.35, -0.7), (0.35, 0.7), (-0.65, 0)], 0.1)
        cv.shape(lambda dd, ss: dd.polygon(poly_scaled(pts, cx, cy, r), fill=255), fill, shadow=(0, 1, 1, 0.3))
    elif kind == "restart":
        def arc(dd, ss):
            box = ((cx - 0.58 * r) * s, (cy - 0.58 * r) * s, (cx + 0.58 * r) * s, (cy + 0.58 * r) * s)
            dd.arc(box, 330, 330 + 290, fill=255, width=int(0.22 * r * s))
            a = math.radians(330)
            tx, ty = cx + math.cos(a) * 0.58 * r, cy + math.sin(a) * 0.58 * r
            pts = [(tx - 0.32 * r, ty - 0.12 * r), (tx + 0.3 * r, ty - 0.22 * r), (tx + 0.08 * r, ty + 0.36 * r)]
            dd.polygon([(px * ss, py * ss) for px, py in pts], fill=255)
        cv.shape(arc, fill, shadow=(0, 1, 1, 0.3))
    elif kind == "menu":
        for oy in (-0.45, 0, 0.45):
            cv.shape(lambda dd, ss, oy=oy: dd.rounded_rectangle(((cx - 0.6 * r) * s, (cy + oy * r - 0.11 * r) * s,
                                                                 (cx + 0.6 * r) * s, (cy + oy * r + 0.11 * r) * s),
                                                                radius=0.1 * r * s, fill=255), fill, shadow=(0, 1, 1, 0.3))
    elif kind == "heart":
        from .paint import heart_points
        cv.shape(lambda dd, ss: dd.polygon(poly_scaled(heart_points(), cx, cy, r * 0.7), fill=255), fill,
                 shadow=(0, 1, 1, 0.3))
    elif kind == "share":
        def sh(dd, ss):
            pts = [(cx + 0.45 * r, cy - 0.5 * r), (cx - 0.45 * r, cy), (cx + 0.45 * r, cy + 0.5 * r)]
            dd.line([(px * ss, py * ss) for px, py in pts], fill=255, width=int(0.14 * r * ss))
            for px, py in pts:
                rr = 0.22 * r
                dd.ellipse(((px - rr) * ss, (py - rr) * ss, (px + rr) * ss, (py + rr) * ss), fill=255)
        cv.shape(sh, fill, shadow=(0, 1, 1, 0.3))
    elif kind == "note":
        def note(dd, ss):
            dd.ellipse(((cx - 0.55 * r) * s, (cy + 0.2 * r) * s, (cx - 0.05 * r) * s, (cy + 0.65 * r) * s), fill=255)
            dd.rectangle(((cx - 0.17 * r) * s, (cy - 0.6 * r) * s, (cx - 0.05 * r) * s, (cy + 0.45 * r) * s), fill=255)
            dd.polygon([((cx - 0.17 * r) * s, (cy - 0.65 * r) * s), ((cx + 0.5 * r) * s, (cy - 0.4 * r) * s),
                        ((cx + 0.5 * r) * s, (cy - 0.15 * r) * s), ((cx - 0.17 * r) * s, (cy - 0.35 * r) * s)], fill=255)
        cv.shape(note, fill, shadow=(0, 1, 1, 0.3))
    elif kind == "speaker":
        def sp(dd, ss):
            dd.polygon([((cx - 0.6 * r) * s, (cy - 0.22 * r) * s), ((cx - 0.3 * r) * s, (cy - 0.22 * r) * s),
                        ((cx + 0.1 * r) * s, (cy - 0.6 * r) * s), ((cx + 0.1 * r) * s, (cy + 0.6 * r) * s),
                        ((cx - 0.3 * r) * s, (cy + 0.22 * r) * s), ((cx - 0.6 * r) * s, (cy + 0.22 * r) * s)], fill=255)
            for k in (0.35, 0.6):
                box = ((cx + 0.1 * r - k * r) * s, (cy - k * r) * s, (cx + 0.1 * r + k * r) * s, (cy + k * r) * s)
                dd.arc(box, -45, 45, fill=255, width=int(0.1 * r * s))
        cv.shape(sp, fill, shadow=(0, 1, 1, 0.3))
    elif kind == "slash":
        cv.draw().line([((cx - 0.7 * r) * s, (cy - 0.7 * r) * s), ((cx + 0.7 * r) * s, (cy + 0.7 * r) * s)],
                       fill=(230, 60, 50, 255), width=int(0.2 * r * s))
    elif kind == "video":
        def v(dd, ss):
            dd.rounded_rectangle(((cx - 0.65 * r) * s, (cy - 0.4 * r) * s, (cx + 0.25 * r) * s, (cy + 0.4 * r) * s),
                                 radius=0.12 * r * s, fill=255)
            dd.polygon([((cx + 0.3 * r) * s, (cy - 0.05 * r) * s), ((cx + 0.7 * r) * s, (cy - 0.35 * r) * s),
                        ((cx + 0.7 * r) * s, (cy + 0.35 * r) * s), ((cx + 0.3 * r) * s, (cy + 0.05 * r) * s)], fill=255)
        cv.shape(v, fill, shadow=(0, 1, 1, 0.3))
    else:
        raise KeyError(kind)


def icon_button(size, colour, kind, pressed=False, disabled=False):
    cv = round_button(size, colour, pressed, disabled)
    icon(cv, kind, size / 2, size / 2 + (2 if pressed else 0), size * 0.3)
    return cv.result()


def star(size, lit=True):
    cv = Canvas(size, size)
    c = size / 2
    pts = rounded_poly(star_points(5, 0.5), 0.1, 4)
    if lit:
        cv.shape(lambda d, s: d.polygon(poly_scaled(pts, c, c, size / 2 - 2), fill=255), (170, 100, 10),
                 shadow=(0, 1.5, 1.5, 0.4))
        m = cv.shape(lambda d, s: d.polygon(poly_scaled(pts, c, c + 0.5, size / 2 - 4.5), fill=255), GOLD)
        xs, ys = cv.grid()
        a = np.asarray(m, np.float32) / 255
        cv.field((255, 250, 200), a * (1 - smoothstep(c - size * 0.4, c + size * 0.1, ys)) * 0.7)
    else:
        cv.shape(lambda d, s: d.polygon(poly_scaled(pts, c, c, size / 2 - 2), fill=255), (60, 46, 110))
        cv.shape(lambda d, s: d.polygon(poly_scaled(pts, c, c + 0.5, size / 2 - 4.5), fill=255), (120, 104, 170))
    return cv.result()


def text_picture(w, h, text, size, fill=(255, 255, 255), outline=(60, 30, 20), stroke=3):
    cv = Canvas(w, h)
    cv.text(w / 2, h / 2, text, size, fill + (255,), outline + (255,), stroke,
            shadow=(0, 2, 120))
    return cv.result()


# ---------------- digit strips ----------------

def digit_strip(glyph, chars, fill, outline, fill2=None, draw=None):
    """One row of equal cells, one character each, drawn from DejaVu Sans
    Bold with an outline so the numbers read over anything."""
    gw, gh = glyph
    cv = Canvas(gw * len(chars), gh)
    size = gh * 0.78
    stroke = max(1.5, gh * 0.055)
    for i, ch in enumerate(chars):
        cx, cy = gw * i + gw / 2, gh / 2
        if draw and ch in draw:
            draw[ch](cv, cx, cy, gw, gh, fill, outline)
            continue
        f = font(size * SS)
        # fit wide glyphs into the cell
        box = f.getbbox(ch, stroke_width=int(stroke * SS))
        bw = (box[2] - box[0]) / SS
        s = size if bw <= gw - 1 else size * (gw - 1) / bw
        layer = Image.new("RGBA", cv.img.size, (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        d.text((cx * SS, cy * SS), ch, font=font(s * SS), anchor="mm", fill=outline + (255,),
               stroke_width=int(stroke * SS), stroke_fill=outline + (255,))
        cv.paste_layer(layer)
        mask = Image.new("L", cv.img.size, 0)
        ImageDraw.Draw(mask).text((cx * SS, cy * SS), ch, font=font(s * SS), anchor="mm", fill=255)
        if fill2:
            vertical(cv, fill, fill2, mask, cy - s / 2, cy + s / 2)
        else:
            layer = Image.new("RGBA", cv.img.size, fill + (0,))
            layer.putalpha(mask)
            cv.paste_layer(layer)
    return cv.result()


def times_sign(cv, cx, cy, gw, gh, fill, outline):
    r = min(gw, gh) * 0.28
    for colour, w in ((outline, 0.36), (fill, 0.2)):
        d = cv.draw()
        for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
            d.line([((cx + a[0] * r) * SS, (cy + a[1] * r) * SS), ((cx + b[0] * r) * SS, (cy + b[1] * r) * SS)],
                   fill=colour + (255,), width=int(w * r * 2 * SS))


def slash_sign(cv, cx, cy, gw, gh, fill, outline):
    """A "/" between a count and its target, so "3:9" reads "3/9"."""
    r = gh * 0.3
    dx = min(gw * 0.3, r * 0.55)
    for colour, w in ((outline, 0.3), (fill, 0.15)):
        cv.draw().line([((cx - dx) * SS, (cy + r) * SS), ((cx + dx) * SS, (cy - r) * SS)],
                       fill=colour + (255,), width=int(w * r * 2 * SS))


# ---------------- layouts ----------------

def W(kind, name="", **keys):
    """A widget description; children go in keys["children"]."""
    w = {"type": kind}
    if name:
        w["name"] = name
    for k, v in keys.items():
        if v is None:
            continue
        w[k] = v
    return w


def image(name, pos, picture, **keys):
    return W("ImageView", name, position=list(pos), pictures={"picture": picture}, **keys)


def button(name, tag, pos, normal, pressed=None, disabled=None, **keys):
    pics = {"normal": normal}
    if pressed:
        pics["pressed"] = pressed
    if disabled:
        pics["disabled"] = disabled
    return W("Button", name, tag=tag, position=list(pos), pictures=pics, **keys)


def text(name, pos, s, size, colour=TEXT_DARK, **keys):
    return W("TextLabel", name, position=list(pos), text=s, fontSize=size, color=list(colour),
             font="fonts/DejaVuSans-Bold.ttf", **keys)


def atlas(name, pos, strip, glyph, s="0", start="0", **keys):
    return W("AtlasLabel", name, position=list(pos), pictures={"strip": strip}, glyphSize=list(glyph),
             text=s, startChar=start, **keys)


def panel_widget(name, pos, size, picture=None, **keys):
    if picture:
        keys["pictures"] = {"background": picture}
    return W("Panel", name, position=list(pos), size=list(size), **keys)


def screen_root(name, children, dialog=False):
    """The root of a screen or dialog: a 720 x 1280 panel; a dialog's takes the
    touches meant for what lies behind it. It is not coloured: the dialog's own
    backdrop dims the whole screen, where a dim of this panel's size would leave
    a lighter band above it on a tall screen and beside it on a wide one."""
    keys = {"touchEnabled": True} if dialog else {}
    return W("Panel", name, size=[720, 1280], children=children, **keys)


def write_layout(assets, rel, root, animations=()):
    doc = {"version": 1, "root": root}
    if animations:
        doc["animations"] = list(animations)
    names = set()
    collect_names(root, names)
    for a in animations:
        for t in a["tracks"]:
            if t["widget"] not in names:
                raise ValueError("%s: animation %s moves unknown widget %s" % (rel, a["name"], t["widget"]))
    text_ = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    write_if_changed(os.path.join(assets, rel), text_.encode("utf-8"))


def collect_names(w, out):
    if w.get("name"):
        out.add(w["name"])
    for c in w.get("children", []):
        collect_names(c, out)


def find(w, name):
    if w.get("name") == name:
        return w
    for c in w.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def pop_in(widget, duration=0.3, start_scale=0.3):
    """A dialog's "Add": its panel scales up from small and fades in."""
    return {"name": "Add", "duration": duration, "tracks": [{"widget": widget, "keyframes": [
        {"time": 0, "scale": start_scale, "opacity": 0, "easing": "sineOut"},
        {"time": duration * 0.7, "scale": 1.06, "opacity": 255, "easing": "sineInOut"},
        {"time": duration, "scale": 1}]}]}


def pop_out(widget, duration=0.2):
    return {"name": "Remove", "duration": duration, "tracks": [{"widget": widget, "keyframes": [
        {"time": 0, "scale": 1, "opacity": 255, "easing": "sineIn"},
        {"time": duration, "scale": 0.4, "opacity": 0}]}]}


def put(assets, rel, img):
    save(img, os.path.join(assets, rel))
    return rel
