"""The board: background, launcher, ceiling, aim dots, and the armatures of
every bubble type, cover, tile, skill shot, fur ball and board effect."""
import io
import math
import os
import random

import numpy as np
from PIL import Image

import catalog

from . import faces, motions
from .paint import SS, Canvas, hex_rgb, save, smoothstep
from .rig import Armature, check_against, kf, write_file, write_if_changed

BACKGROUND = "photo/bg_game&level&main.jpg"


# ---------------- pictures ----------------

def background(w=720, h=1280):
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    t = ys / h
    top = np.array((44, 30, 104), np.float32)
    bottom = np.array((20, 16, 58), np.float32)
    rgb = top * (1 - t[..., None]) + bottom * t[..., None]
    # a faint lighter column where the play happens
    col = np.exp(-((xs - w / 2) / (w * 0.55)) ** 2)
    rgb += col[..., None] * np.array((10, 8, 22), np.float32)
    rnd = random.Random(7)
    for _ in range(26):
        cx, cy = rnd.uniform(0, w), rnd.uniform(0, h)
        r = rnd.uniform(30, 140)
        a = rnd.uniform(0.025, 0.07)
        d = np.hypot(xs - cx, ys - cy)
        soft = np.clip(1 - smoothstep(r * 0.6, r, d), 0, 1) * a
        rgb = rgb * (1 - soft[..., None]) + np.array((150, 140, 255), np.float32) * soft[..., None]
    img = Image.fromarray(np.clip(rgb, 0, 255).round().astype(np.uint8), "RGB")
    return img


def launcher(w=220, h=180):
    """The launcher: a ring holding the firing bubble (centre 42 above the
    picture's centre), a plate below with the socket of the next bubble on
    the right and the shots-left counter on the left."""
    cv = Canvas(w, h)
    cx, cy = w / 2, h / 2
    plate = [(14 * SS, (cy + 8) * SS, (w - 14) * SS, (h - 6) * SS)]
    cv.shape(lambda dd, ss: dd.rounded_rectangle(plate[0], radius=28 * SS, fill=255),
             (70, 56, 140), shadow=(0, 3, 3, 0.5))
    cv.shape(lambda dd, ss: dd.rounded_rectangle(
        (17 * SS, (cy + 11) * SS, (w - 17) * SS, (h - 9) * SS), radius=25 * SS, fill=255),
        (112, 92, 200))
    xs, ys = cv.grid()
    sheen = (1 - smoothstep(cy + 10, cy + 40, ys)) * ((ys > cy + 11) & (ys < h - 9) &
                                                      (xs > 20) & (xs < w - 20))
    cv.field((255, 255, 255), sheen * 0.18)
    # sockets: next bubble (right) and counter (left)
    for sx, r in ((cx + 60, 28), (cx - 52, 26)):
        sy = cy + 37
        cv.shape(lambda dd, ss, sx=sx, r=r: dd.ellipse(
            ((sx - r) * SS, (sy - r) * SS, (sx + r) * SS, (sy + r) * SS), fill=255),
            (40, 30, 90), shadow=(0, -1, 1, 0.3))
    # the ring around the firing bubble
    fy = cy - 42
    xsd = np.hypot(xs - cx, ys - fy)
    ring = np.clip(1 - np.abs(xsd - 38) / 5.0, 0, 1)
    cv.field((60, 46, 130), ring)
    inner = np.clip(1 - np.abs(xsd - 38) / 3.0, 0, 1)
    shade = (0.55 + 0.45 * (1 - smoothstep(fy - 40, fy + 40, ys)))[...]
    rgb = np.stack([150 * shade + 60, 140 * shade + 60, 230 * shade + 25], -1)
    cv.field(rgb, inner)
    # struts from the ring to the plate
    for sx in (cx - 30, cx + 30):
        cv.shape(lambda dd, ss, sx=sx: dd.rounded_rectangle(
            ((sx - 5) * SS, (fy + 26) * SS, (sx + 5) * SS, (cy + 14) * SS), radius=4 * SS, fill=255),
            (90, 74, 170))
    return cv.result()


def ceiling(w=720, h=26):
    cv = Canvas(w, h)
    xs, ys = cv.grid()
    t = ys / h
    rgb = np.stack([90 - 40 * t, 70 - 30 * t, 170 - 60 * t], -1)
    cv.field(rgb, np.ones_like(t))
    cv.field((255, 255, 255), (1 - smoothstep(0, 5, ys)) * 0.2)
    cv.field((200, 180, 255), np.clip(1 - np.abs(ys - (h - 2.5)) / 2.0, 0, 1) * 0.9)
    # studs
    for i in range(12):
        x = 30 + i * 60
        cv.shape(lambda dd, ss, x=x: dd.ellipse(((x - 4) * SS, 8 * SS, (x + 4) * SS, 16 * SS),
                                                fill=255), (170, 150, 240))
    return cv.result()


def dot(colour, size=catalog.DOT_SIZE[0]):
    return faces.droplet(colour, size)


# ---------------- armatures of the type tables ----------------

ORDINARY = {anim: (hexc, symbol) for _, _, anim, hexc, _, symbol in catalog.ORDINARY_COLOURS}
BY_NUMBER = {num: (hexc, symbol) for _, num, _, hexc, _, symbol in catalog.ORDINARY_COLOURS}


def gloss_only(size=faces.BUBBLE):
    cv = Canvas(size, size)
    faces.gloss(cv, size / 2, size / 2, faces.DIAMETER / 2, 0.5)
    return cv.result()


def look_of(name):
    """(face, droplet colour, extra faces) of an armature named by the tables."""
    if name in ORDINARY:
        hexc, symbol = ORDINARY[name]
        return faces.ordinary(hexc, symbol), hex_rgb(hexc), []
    if name.startswith("zb_baoshi_"):
        hexc, symbol = BY_NUMBER[int(name.rsplit("_", 1)[1])]
        return faces.gem(hexc, symbol), hex_rgb(hexc), []
    simple = {
        "zb_kongqi": (faces.air, (200, 235, 255)),
        "zb_shandian": (faces.lightning, (255, 226, 60)),
        "zb_shitou": (faces.rock, (140, 130, 122)),
        "zb_cat": (faces.cat, (255, 231, 194)),
        "zb_yunduo": (faces.cloud, (255, 255, 255)),
        "zb_fireball": (faces.fireball, (255, 150, 30)),
        "zb_zhadan": (faces.bomb, (255, 200, 90)),
        "zb_caiqiu": (faces.rainbow, (255, 255, 255)),
    }
    if name in simple:
        fn, c = simple[name]
        return fn(), c, []
    if name == "zb_heidong":
        return faces.black_hole(0), (180, 110, 255), [("face1.png", faces.black_hole(1)),
                                                       ("face2.png", faces.black_hole(2))]
    if name in TILE_LOOKS:
        look, halo, drop = TILE_LOOKS[name]
        return faces.star_tile(halo=halo, **look), drop, []
    raise KeyError("no look drawn for armature %s" % name)


# The tiles: the plate's own look, the colour of the halo and of the frame that
# show a covered tile around its bubble, and the colour of its droplets.
TILE_LOOKS = {
    "zb_star": (dict(fill=(250, 200, 60), edge=(150, 90, 10)), (255, 214, 80), (255, 220, 90)),
    "zb_star_big": (dict(fill=(245, 160, 150), edge=(140, 60, 70), ring_colour=(255, 210, 200)),
                    (255, 170, 160), (255, 190, 180)),
}


def type_armature(name, wanted):
    face, drop_colour, extra = look_of(name)
    arm = Armature(name)
    motions.bubble_bones(arm, face, faces.droplet(drop_colour), faces.ring(drop_colour),
                         faces.shine(), extra)
    for mname, wanted_move in wanted.items():
        events = list(wanted_move.frame_events)
        if mname == "heidong_Hit":
            motions.shudder(arm, mname, 1)
        elif mname == "heidong_Hit01":
            motions.shudder(arm, mname, 2)
        elif mname == "heidong_Static01":
            motions.static(arm, mname, display=1)
        elif mname == "heidong_Static02":
            motions.static(arm, mname, display=2)
        elif mname == "zb_star_Hit":
            motions.shudder(arm, mname, 0, duration=14)
        elif name in ("zb_fireball", "zb_zhadan", "zb_caiqiu") and mname.endswith("_Remove"):
            big_burst(arm, mname)
        elif name == "zb_fireball" and mname.endswith(("_Moving", "_Round")):
            flicker(arm, mname)
        elif not motions.by_suffix(arm, mname, wanted_move, events):
            raise ValueError("%s: no motion for movement %s" % (name, mname))
    check_against(arm, wanted)
    return arm


def big_burst(arm, name):
    keys = motions.burst_keys(12, spread=70, grow=1.8)
    arm.move(name, 12, keys=keys)


def flicker(arm, name):
    arm.move(name, 10, loop=True, keys={
        "body": [kf(0, scaleX=1.0, scaleY=1.0, rotation=0, tween="easeInOut"),
                 kf(5, scaleX=1.05, scaleY=0.96, rotation=-4, tween="easeInOut"),
                 kf(10, scaleX=1.0, scaleY=1.0, rotation=0)],
        "shine": [kf(0, opacity=60), kf(5, opacity=160), kf(10, opacity=60)]})


# ---------------- fixed armatures of the board ----------------

FUR_BALLS = [("zb_maoqiu_lan", (70, 120, 235)), ("zb_maoqiu_huang", (240, 200, 40)),
             ("zb_maoqiu_hong", (225, 60, 45))]


def fur_ball_armature(name, colour):
    arm = Armature(name)
    motions.bubble_bones(arm, faces.fur_ball(colour), faces.droplet(colour, 12),
                         faces.ring(colour, 80), faces.shine(56))
    arm.move(name + "_Static", 60, loop=True, keys={
        "body": [kf(0, rotation=-4, scaleX=1, scaleY=1, tween="easeInOut"),
                 kf(30, rotation=4, scaleX=1.03, scaleY=0.97, tween="easeInOut"),
                 kf(60, rotation=-4, scaleX=1, scaleY=1)]})
    arm.move(name + "_Hit", 12, keys={
        "body": [kf(0, scaleX=1, scaleY=1, tween="easeOut"), kf(2, scaleX=1.25, scaleY=0.75, tween="easeOut"),
                 kf(5, scaleX=0.88, scaleY=1.12, tween="easeOut"), kf(8, scaleX=1.05, scaleY=0.96),
                 kf(12, scaleX=1, scaleY=1)],
        "shine": [kf(0, opacity=0), kf(2, opacity=200), kf(12, opacity=0)]})
    arm.move(name + "_Remove", 10, keys=motions.burst_keys(10, spread=40, grow=1.3))
    arm.move(name + "_Add", 9, keys={
        "body": [kf(0, scaleX=0, scaleY=0, tween="easeOut"), kf(6, scaleX=1.15, scaleY=1.15, tween="easeInOut"),
                 kf(9, scaleX=1, scaleY=1)],
        "ring": [kf(0, scaleX=0.4, scaleY=0.4, opacity=200, tween="easeOut"),
                 kf(9, scaleX=1.0, scaleY=1.0, opacity=0)]})
    if name == "zb_maoqiu_hong":
        arm.move(name + "_Add02", 14, keys={
            "body": [kf(0, scaleX=0.6, scaleY=0.6, rotation=0, tween="easeOut"),
                     kf(8, scaleX=1.25, scaleY=1.25, rotation=360, tween="easeInOut"),
                     kf(14, scaleX=1, scaleY=1, rotation=360)],
            "shine": [kf(0, opacity=230), kf(14, opacity=0)],
            "ring": [kf(0, scaleX=0.4, scaleY=0.4, opacity=230, tween="easeOut"),
                     kf(14, scaleX=1.3, scaleY=1.3, opacity=0)]})
    return arm


def sparks_armature(name, n, colour, move, duration, loop, spread, rise=0.0, glow_colour=None,
                    glow_size=110, sparkle_size=26):
    """An effect of n sparkles flying out from the centre over a soft glow;
    nothing shows at rest."""
    arm = Armature(name)
    arm.bone("glow", [("glow.png", faces.glow(glow_colour or colour, glow_size))], opacity=0)
    for i in range(n):
        arm.bone("s%d" % i, [("spark.png", faces.sparkle(colour, sparkle_size))], z=1, opacity=0)
    keys = {"glow": [kf(0, opacity=0, scaleX=0.5, scaleY=0.5, tween="easeOut"),
                     kf(duration // 3, opacity=230, scaleX=1, scaleY=1, tween="easeIn"),
                     kf(duration, opacity=0, scaleX=1.2, scaleY=1.2)]}
    for i in range(n):
        a = 2 * math.pi * i / n + 0.4
        dx, dy = math.cos(a) * spread, math.sin(a) * spread * (1 - rise) + rise * spread * (1 + (i % 3) * 0.4)
        keys["s%d" % i] = [kf(0, x=0, y=0, opacity=0, scaleX=0.4, scaleY=0.4, rotation=0, tween="easeOut"),
                           kf(max(1, duration // 5), opacity=255, scaleX=1, scaleY=1, tween="easeOut"),
                           kf(duration, x=dx, y=dy, opacity=0, scaleX=0.6, scaleY=0.6, rotation=90)]
    arm.move(move, duration, loop=loop, keys=keys)
    return arm


def lightning_sweep():
    """"zb_shandianEnd": a bolt across the top row, flashing."""
    arm = Armature("zb_shandianEnd")
    w, h = 720, 90
    cv = Canvas(w, h)
    rnd = random.Random(3)
    pts = [(0, h / 2)]
    x = 0
    while x < w:
        x += rnd.uniform(30, 60)
        pts.append((min(x, w), h / 2 + rnd.uniform(-26, 26)))
    from PIL import ImageFilter
    layer = Image.new("RGBA", cv.img.size, (0, 0, 0, 0))
    from PIL import ImageDraw
    ImageDraw.Draw(layer).line([(px * SS, py * SS) for px, py in pts], fill=(150, 200, 255, 255),
                               width=14 * SS, joint="curve")
    layer = layer.filter(ImageFilter.GaussianBlur(6 * SS))
    cv.paste_layer(layer)
    cv.draw().line([(px * SS, py * SS) for px, py in pts], fill=(255, 255, 230, 255), width=4 * SS,
                   joint="curve")
    arm.bone("bolt", [("bolt.png", cv.result())], opacity=0)
    arm.bone("glow", [("glow.png", faces.glow((180, 210, 255), 160))], z=1, opacity=0,
             scaleX=4.5, scaleY=0.8)
    arm.move("zb_shandianEnd_Add", 20, keys={
        "bolt": [kf(0, opacity=0, scaleY=0.3), kf(2, opacity=255, scaleY=1.0), kf(5, opacity=120),
                 kf(7, opacity=255, scaleY=1.1), kf(20, opacity=0, scaleY=0.6)],
        "glow": [kf(0, opacity=0), kf(3, opacity=200), kf(20, opacity=0)]})
    return arm


def glow_end():
    """"zb_glowEnd": a glow that turns round the firing position while the
    left-over shots are thrown."""
    arm = Armature("zb_glowEnd")
    arm.bone("glow", [("glow.png", faces.glow((255, 220, 120), 150, 0.7))], opacity=200)
    arm.bone("spin", z=1)
    for i in range(6):
        a = 2 * math.pi * i / 6
        arm.bone("s%d" % i, [("spark.png", faces.sparkle((255, 240, 190), 24))], parent="spin", z=2,
                 x=round(math.cos(a) * 52, 2), y=round(math.sin(a) * 52, 2))
    arm.move("zb_glowEnd_run", 40, loop=True, keys={
        "glow": [kf(0, opacity=150, scaleX=0.9, scaleY=0.9, tween="easeInOut"),
                 kf(20, opacity=230, scaleX=1.05, scaleY=1.05, tween="easeInOut"),
                 kf(40, opacity=150, scaleX=0.9, scaleY=0.9)],
        "spin": [kf(0, rotation=0), kf(40, rotation=360)]})
    return arm


def lightball():
    arm = Armature("lightball")
    arm.bone("glow", [("glow.png", faces.glow((200, 220, 255), 110))], opacity=0)
    arm.bone("ring", [("ring.png", faces.ring((220, 235, 255), 96, 5))], z=1, opacity=0)
    arm.move("lightball", 14, keys={
        "glow": [kf(0, opacity=0, scaleX=0.4, scaleY=0.4, tween="easeOut"),
                 kf(4, opacity=220, scaleX=0.9, scaleY=0.9), kf(14, opacity=0, scaleX=1.1, scaleY=1.1)],
        "ring": [kf(0, opacity=255, scaleX=0.3, scaleY=0.3, tween="easeOut"),
                 kf(14, opacity=0, scaleX=1.1, scaleY=1.1)]})
    return arm


def generate(assets):
    buf = io.BytesIO()
    background().save(buf, format="JPEG", quality=90, optimize=True)
    write_if_changed(os.path.join(assets, BACKGROUND), buf.getvalue())
    save(launcher(), os.path.join(assets, "photo/transmit1.png"))
    save(ceiling(), os.path.join(assets, "photo/top.png"))
    for t in catalog.BUBBLE_TYPES:
        if t.shooter:
            save(dot(t.colour), os.path.join(assets, "dot/%s.png" % t.animName))
    files = {}
    for rel, name, wanted in catalog.armatures():
        files.setdefault(rel, []).append(type_armature(name, wanted))
    for rel, arms in files.items():
        write_file(assets, rel, arms)
    # The frame a covered tile shows over its bubble, beside the tile's animation.
    for t in catalog.DOWN_TYPES:
        save(faces.tile_cover(TILE_LOOKS[t.animName][1]),
             os.path.join(assets, os.path.dirname(t.animFile), t.animName + "_cover.png"))
    for name, colour in FUR_BALLS:
        write_file(assets, "zb_effect/%s/%s.ExportJson" % (name, name), [fur_ball_armature(name, colour)])
    write_file(assets, "zb_effect/zb_tube/zb_tube.ExportJson", [
        sparks_armature("zb_tube", 8, (255, 240, 170), "zb_tube_emit", 18, False, 70, rise=0.8,
                        glow_colour=(255, 220, 140))])
    write_file(assets, "zb_effect/zb_lightball/zb_lightball.ExportJson", [lightball()])
    write_file(assets, "zb_effect/zb_shandianEnd/zb_shandianEnd.ExportJson", [lightning_sweep()])
    write_file(assets, "zb_effect/zb_glowEnd/zb_glowEnd.ExportJson", [glow_end()])
