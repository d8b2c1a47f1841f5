"""The in-game display "UI/Game_UI.ExportJson", the digit strips and the
skill and goal pictures the UI configuration names, and the armatures the
display creates (goal stars, combo texts and effects)."""
import math

import numpy as np

import catalog

from . import faces
from . import uikit as ui
from .board import TILE_LOOKS, look_of
from .paint import SS, Canvas, smoothstep
from .rig import Armature, check_against, kf, write_file

HUD_STRIP = "UI/UI/font/font_hud.png"   # digits and the goal count's ":" (drawn as "/")
HUD_GLYPH = (26, 36)
BADGE_STRIP = "UI/UI/font/font_badge.png"
BADGE_GLYPH = (16, 22)

G = "UI/game/"
# The star bar: a 290-unit track; the fill from 3 units in to half a star short of its end.
FILL_LEFT = 3
FILL_WIDTH = 262


def strips(assets):
    white, dark = (255, 255, 255), (50, 30, 70)
    looks = {
        "shots": dict(fill=white, outline=dark),
        "score": dict(fill=white, outline=dark),
        "bigscore": dict(fill=(255, 226, 90), outline=(120, 60, 10), fill2=(250, 160, 30)),
        "combo": dict(fill=(255, 236, 80), outline=(110, 40, 10), fill2=(250, 130, 20)),
    }
    for key, strip in catalog.STRIPS.items():
        draw = {catalog.COMBO_SUFFIX: ui.times_sign} if key == "combo" else None
        ui.put(assets, strip.path, ui.digit_strip(strip.glyph, strip.glyphs, draw=draw, **looks[key]))
    # The goal count is written "count:target"; its ":" is drawn as a slash.
    ui.put(assets, HUD_STRIP, ui.digit_strip(HUD_GLYPH, "0123456789:", white, dark,
                                             draw={":": ui.slash_sign}))
    ui.put(assets, BADGE_STRIP, ui.digit_strip(BADGE_GLYPH, "0123456789", white, (120, 20, 20)))


def badge_disc(size, colour):
    cv = Canvas(size, size)
    c = size / 2
    faces.shade_ball(cv, c, c, size / 2 - 1.5, colour, light_t=0.35, dark_t=0.25)
    return cv


def goal_picture(key):
    """The goal object on a soft round badge."""
    w, h = catalog.GOAL_PICTURE_SIZE
    cv = Canvas(w, h)
    xs, ys = cv.grid()
    d = np.hypot(xs - w / 2, ys - h / 2) / (w / 2)
    cv.field((255, 255, 255), (1 - smoothstep(0.55, 1.0, d)) * 0.55)
    anim = None
    for t in catalog.DOWN_TYPES:
        if t.key == key:
            anim = t.animName
    if anim in TILE_LOOKS:
        face = faces.star_tile(**TILE_LOOKS[anim][0])  # the tile without its board halo
    else:
        face = look_of(catalog.bubble(key).animName if anim is None else anim)[0]
    size = int(w * 0.8)
    face = face.resize((size, size), resample=3)
    img = cv.result()
    img.alpha_composite(face, ((w - size) // 2, (h - size) // 2))
    return img


SKILL_FACES = {"zb_zhadan": faces.bomb, "zb_fireball": faces.fireball, "zb_caiqiu": faces.rainbow}
SKILL_COLOURS = {"bomb": (80, 80, 110), "fireball": (230, 90, 30), "rainbow": (150, 80, 220)}


def skill_picture(skill, pack):
    """The skill icon on a round plate; a pack of several shows its count on a ribbon."""
    w, h = catalog.SKILL_ICON_SIZE
    cv = ui.round_button(w, SKILL_COLOURS[skill.name])
    img = cv.result()
    face = SKILL_FACES[skill.animName]().resize((int(w * 0.66), int(w * 0.66)), resample=3)
    img.alpha_composite(face, ((w - face.width) // 2, (h - face.height) // 2 - 2))
    if pack > 1:
        rib = Canvas(w, h)
        rib.shape(lambda d, s: d.rounded_rectangle((w * 0.5 * s, h * 0.68 * s, (w - 4) * s, (h - 6) * s),
                                                   radius=10 * s, fill=255), (230, 60, 60), shadow=(0, 1, 1, 0.4))
        rib.text(w * 0.745, h * 0.79, "x%d" % pack, 19, (255, 255, 255, 255), (110, 20, 20, 255), 2)
        img.alpha_composite(rib.result())
    return img


def hud_pictures(assets):
    p = {}
    # top bar: a deep glass band with a soft lower edge
    cv = Canvas(720, 170)
    xs, ys = cv.grid()
    t = ys / 170
    rgb = np.stack([40 + 30 * t, 28 + 20 * t, 96 + 40 * t], -1)
    cv.field(rgb, 1 - smoothstep(150, 170, ys))
    cv.field((200, 180, 255), np.clip(1 - np.abs(ys - 152) / 2.0, 0, 1) * 0.7)
    p["top"] = ui.put(assets, G + "hud_top.png", cv.result())
    p["goal"] = ui.put(assets, G + "goal_panel.png", ui.panel(200, 150, radius=22))
    p["score"] = ui.put(assets, G + "score_panel.png", ui.panel(330, 120, radius=22))
    # progress bar track and fill
    cv = Canvas(290, 30)
    cv.shape(lambda d, s: d.rounded_rectangle((0, 0, 290 * s, 30 * s), radius=15 * s, fill=255), (120, 80, 50))
    cv.shape(lambda d, s: d.rounded_rectangle((3 * s, 3 * s, 287 * s, 27 * s), radius=12 * s, fill=255), (70, 44, 30))
    p["track"] = ui.put(assets, G + "bar_track.png", cv.result())
    cv = Canvas(FILL_WIDTH, 24)
    import PIL.Image as Image
    from PIL import ImageDraw
    m = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, FILL_WIDTH * SS, 24 * SS), radius=12 * SS, fill=255)
    ui.vertical(cv, (150, 240, 110), (50, 170, 60), m, 0, 24)
    cv.field((255, 255, 255), np.asarray(m, np.float32) / 255 * (1 - smoothstep(2, 10, cv.grid()[1])) * 0.4)
    p["fill"] = ui.put(assets, G + "bar_fill.png", cv.result())
    p["star_on"] = ui.put(assets, G + "star_on.png", ui.star(44, True))
    p["star_off"] = ui.put(assets, G + "star_off.png", ui.star(40, False))
    p["pause"] = ui.put(assets, G + "btn_pause.png", ui.icon_button(84, ui.ORANGE, "pause"))
    p["pause_p"] = ui.put(assets, G + "btn_pause_p.png", ui.icon_button(84, ui.ORANGE, "pause", pressed=True))
    p["badge"] = ui.put(assets, G + "badge.png", badge_disc(34, (220, 50, 50)).result())
    p["buy"] = ui.put(assets, G + "btn_buy_skill.png", ui.icon_button(42, ui.GREEN, "plus"))
    p["buy_p"] = ui.put(assets, G + "btn_buy_skill_p.png", ui.icon_button(42, ui.GREEN, "plus", pressed=True))
    p["add5"] = ui.put(assets, G + "add5_panel.png", ui.pill(150, 64, ui.BLUE))
    return p


def game_layout(assets, p):
    skills = []
    # Beside and below the launcher (410): above it a touch aims, and the sides
    # are where the sharpest shots are aimed from.
    skill_spots = [(55, 320), (150, 320), (665, 320)]
    for i, skill in enumerate(catalog.SKILL_SHOTS):
        n = i + 1
        x, y = skill_spots[i]
        pic = catalog.skill_picture(skill, catalog.SKILL_PACKS[0])
        skills.append(ui.button("main_skill%d_pic" % n, 2066 + n, (x, y), pic, scale=0.8))
        skills.append(ui.image("main_skill%dnum_pic" % n, (x + 30, y + 30), p["badge"], children=[
            ui.atlas("main_skill%d_num" % n, (17, 17), BADGE_STRIP, BADGE_GLYPH, "1")]))
        skills.append(ui.button("main_skill%d_bt" % n, 2061 + n, (x + 30, y + 30), p["buy"], p["buy_p"],
                                visible=False))
    # Each star marks where the fill stands when it is earned (33, 66 and 100
    # percent); the fill stops short of the track's end so the third star sits
    # on the track instead of hanging over its end.
    stars = []
    for i, share in enumerate((0.33, 0.66, 1.0)):
        x = FILL_LEFT + FILL_WIDTH * share
        stars.append(ui.image("", (x, 15), p["star_off"]))
        stars.append(ui.W("Widget", "main_star%d_1" % (i + 1), position=[x, 15]))
        stars.append(ui.image("main_star%d_2" % (i + 1), (x, 15), p["star_on"], visible=False))
    goal_key = catalog.GOAL_KEYS[0]
    # The top group hangs from the top edge of the design area (its origin);
    # on a screen taller than 1280 units the game moves "main_top" to the top
    # of the visible area and the skill buttons stay beside the launcher.
    top = ui.W("Widget", "main_top", position=[0, 1280], children=[
        ui.image("hud_top", (360, -85), p["top"]),
        ui.panel_widget("main_goal", (110, -75), (200, 150), p["goal"], anchor=[0.5, 0.5], children=[
            ui.image("main_goal_pic", (100, 88), catalog.goal_picture(goal_key), scale=0.8),
            ui.atlas("AtlasLabel_num", (100, 34), HUD_STRIP, HUD_GLYPH, "0:0", scale=0.9),
        ]),
        ui.image("score_panel", (395, -65), p["score"], children=[
            ui.atlas("main_score", (165, 85), HUD_STRIP, HUD_GLYPH, "0"),
            ui.image("Image_40", (165, 40), p["track"], children=[
                ui.W("LoadingBar", "main_progress_bar", position=[FILL_LEFT + FILL_WIDTH / 2, 15],
                     pictures={"picture": p["fill"]},
                     percent=0),
            ] + stars),
        ]),
        ui.text("main_level_l", (640, -35), "LV.1", 30, (255, 248, 225)),
        ui.button("main_pause_bt", 2061, (640, -105), p["pause"], p["pause_p"]),
    ])
    root = ui.screen_root("game_root", [
        top,
        ui.image("main_add5_panel", (570, 320), p["add5"], visible=False, children=[
            ui.atlas("add5_cornnumber", (95, 32), HUD_STRIP, HUD_GLYPH, "10", scale=0.8),
            ui.text("add5_label", (40, 33), "+5", 28, (255, 255, 255)),
        ]),
    ] + skills)
    ui.write_layout(assets, "UI/Game_UI.ExportJson", root)


# ---------------- armatures the display makes ----------------

def goal_star():
    """"zb_GoalStar": a star that pops up where the bar reaches it, flies
    (its "to_fly" event starts the flight) and lights on arrival."""
    arm = Armature("zb_GoalStar")
    arm.bone("glow", [("glow.png", faces.glow((255, 230, 120), 110))], opacity=0)
    arm.bone("star", [("star.png", ui.star(56, True))], z=1)
    arm.bone("ring", [("ring.png", faces.ring((255, 230, 140), 110, 5))], z=2, opacity=0)
    arm.move("zb_goalStar_add", 12, keys={
        "star": [kf(0, scaleX=0, scaleY=0, rotation=-90, tween="easeOut"),
                 kf(8, scaleX=1.3, scaleY=1.3, rotation=0, tween="easeInOut"), kf(12, scaleX=1, scaleY=1)],
        "glow": [kf(0, opacity=0), kf(6, opacity=220), kf(12, opacity=120)]},
        events=[(10, "to_fly")])
    arm.move("zb_goalStar_fly", 20, loop=True, keys={
        "star": [kf(0, rotation=0), kf(20, rotation=360)],
        "glow": [kf(0, opacity=140, scaleX=0.8, scaleY=0.8, tween="easeInOut"),
                 kf(10, opacity=220, scaleX=1, scaleY=1, tween="easeInOut"), kf(20, opacity=140, scaleX=0.8, scaleY=0.8)]})
    arm.move("zb_goalStar_get", 15, keys={
        "star": [kf(0, scaleX=1.5, scaleY=1.5, rotation=0, tween="easeOut"), kf(15, scaleX=0.8, scaleY=0.8)],
        "ring": [kf(0, opacity=255, scaleX=0.3, scaleY=0.3, tween="easeOut"), kf(15, opacity=0, scaleX=1.2, scaleY=1.2)],
        "glow": [kf(0, opacity=255), kf(15, opacity=0)]})
    return arm


def word_picture(word, size=(220, 80)):
    cv = Canvas(*size)
    cv.text(size[0] / 2, size[1] / 2, word, size[1] * 0.62, (255, 236, 90, 255), (120, 40, 10, 255),
            size[1] * 0.08, shadow=(0, 3, 140))
    return cv.result()


def combo_armatures():
    """The combo texts (one movement per word, the number in bone "num") and
    the combo effects; nothing shows at rest."""
    out = []
    for rel, name, wanted in catalog.combo_armatures():
        arm = Armature(name)
        if name == catalog.COMBO_TEXT_ARMATURE:
            words = [(m, w) for _, m, w in catalog.COMBO_TEXTS]
            # "5x Great": the number (with its sign) on the left, the word on its right
            arm.bone("word", [("word_%s.png" % w.lower(), word_picture(w)) for _, w in words], opacity=0,
                     x=70)
            # The number label replaces this bone's display and is turned a quarter
            # clockwise by the game; the bone turns it back. Its picture sets the label's place.
            strip = catalog.STRIPS["combo"]
            arm.bone(catalog.COMBO_TEXT_BONE, [("num_slot.png", Canvas(strip.glyph[0] * 3, strip.glyph[1]).result())],
                     z=1, x=-110, rotation=-90, opacity=0)
            for i, (move, w) in enumerate(words):
                rise = [kf(0, y=0, opacity=0, scaleX=0.3, scaleY=0.3, tween="easeOut"),
                        kf(6, opacity=255, scaleX=1.15, scaleY=1.15, tween="easeInOut"),
                        kf(10, scaleX=1, scaleY=1), kf(28, opacity=255, y=8, tween="easeIn"),
                        kf(36, opacity=0, y=30)]
                word_keys = [dict(k) for k in rise]
                word_keys[0]["display"] = i
                arm.move(move, 36, keys={"word": word_keys, catalog.COMBO_TEXT_BONE: [dict(k) for k in rise]})
        else:
            look = {"zb_comboFX_glow": (255, 200, 90), "zb_comboFX_pop": (255, 250, 200),
                    "zb_comboFX_blaze": (255, 120, 40)}[name]
            arm.bone("glow", [("glow_%s.png" % name, faces.glow(look, 200, 0.6))], opacity=0, scaleX=2, scaleY=1)
            for i in range(8):
                arm.bone("s%d" % i, [("spark.png", faces.sparkle(look, 40))], z=1, opacity=0)
            for mname, wanted_move in wanted.items():
                if mname.endswith("_add"):
                    keys = {"glow": [kf(0, opacity=0)]}
                    keys.update({"s%d" % i: [kf(0, opacity=0)] for i in range(8)})
                    arm.move(mname, 6, keys=keys)
                    continue
                dur = 30 if not wanted_move.loop else 40
                keys = {"glow": [kf(0, opacity=0, tween="easeOut"), kf(dur // 2, opacity=200, tween="easeIn"),
                                 kf(dur, opacity=0 if not wanted_move.loop else 0)]}
                for i in range(8):
                    a = 2 * math.pi * i / 8
                    spread = 300 if name == "zb_comboFX_pop" else 120
                    keys["s%d" % i] = [kf(0, x=0, y=0, opacity=0, scaleX=0.5, scaleY=0.5, rotation=0, tween="easeOut"),
                                       kf(dur // 4, opacity=255, scaleX=1.2, scaleY=1.2, tween="easeOut"),
                                       kf(dur, x=math.cos(a) * spread, y=math.sin(a) * spread * 0.6, opacity=0,
                                          scaleX=0.6, scaleY=0.6, rotation=180)]
                arm.move(mname, dur, loop=wanted_move.loop, keys=keys)
        check_against(arm, wanted)
        out.append((rel, arm))
    return out


def generate(assets):
    strips(assets)
    for pic in catalog.PICTURES:
        if pic.path.startswith("photo/goal/"):
            key = pic.path.rsplit("goal_", 1)[1][:-4]
            ui.put(assets, pic.path, goal_picture(key))
    for skill in catalog.SKILL_SHOTS:
        for pack in catalog.SKILL_PACKS:
            ui.put(assets, catalog.skill_picture(skill, pack), skill_picture(skill, pack))
    p = hud_pictures(assets)
    game_layout(assets, p)
    write_file(assets, "zb_effect/zb_GoalStar/zb_GoalStar.ExportJson", [goal_star()])
    files = {}
    for rel, arm in combo_armatures():
        files.setdefault(rel, []).append(arm)
    for rel, arms in files.items():
        write_file(assets, rel, arms)
