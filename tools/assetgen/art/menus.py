"""The menu screens: welcome screen, level map (top bar and level bars),
gift box, coins reward board and the loading pictures."""
import math

import numpy as np

import catalog

from . import faces
from . import uikit as ui
from .gameui import HUD_GLYPH, HUD_STRIP
from .paint import SS, Canvas, darker, hex_rgb, lighter, smoothstep
from .rig import Armature, kf, write_file

M = "UI/menu/"
BOLD = "fonts/DejaVuSans-Bold.ttf"


def logo(w=600, h=260):
    """The game's name in bubble letters, one ordinary colour per letter."""
    cv = Canvas(w, h)
    word = "BUBBLES"
    colours = [hex_rgb(row[3]) for row in catalog.ORDINARY_COLOURS]
    step = w / (len(word) + 0.6)
    for i, ch in enumerate(word):
        x = step * (i + 0.8)
        y = h * 0.45 + (10 if i % 2 else -6)
        c = colours[i % len(colours)]
        faces.shade_ball(cv, x, y, step * 0.56, c, light_t=0.4, dark_t=0.15)
        faces.gloss(cv, x, y, step * 0.56, 0.6)
        cv.text(x, y + 2, ch, step * 0.62, (255, 255, 255, 255), darker(c, 0.5) + (255,), 2.5)
    cv.text(w / 2, h * 0.88, "pop  \u2022  match  \u2022  drop", 30, (255, 240, 200, 255), (60, 30, 90, 255), 3)
    return cv.result()


def check_pictures(assets, kind):
    box = ui.put(assets, M + "check_%s.png" % kind, ui.icon_button(96, ui.VIOLET, "note" if kind == "music" else "speaker"))
    box_p = ui.put(assets, M + "check_%s_p.png" % kind,
                   ui.icon_button(96, ui.VIOLET, "note" if kind == "music" else "speaker", pressed=True))
    cv = Canvas(96, 96)
    ui.icon(cv, "slash", 48, 48, 34)
    cross = ui.put(assets, M + "check_off.png", cv.result())
    return box, box_p, cross


def main_ui(assets):
    play = ui.put(assets, M + "btn_play.png", ui.icon_button(200, ui.GREEN, "play"))
    play_p = ui.put(assets, M + "btn_play_p.png", ui.icon_button(200, ui.GREEN, "play", pressed=True))
    like = ui.put(assets, M + "btn_like.png", ui.icon_button(110, ui.RED, "heart"))
    like_p = ui.put(assets, M + "btn_like_p.png", ui.icon_button(110, ui.RED, "heart", pressed=True))
    share = ui.put(assets, M + "btn_share.png", ui.icon_button(110, ui.BLUE, "share"))
    share_p = ui.put(assets, M + "btn_share_p.png", ui.icon_button(110, ui.BLUE, "share", pressed=True))
    mbox, mbox_p, cross = check_pictures(assets, "music")
    sbox, sbox_p, _ = check_pictures(assets, "sound")
    lg = ui.put(assets, M + "logo.png", logo())
    # a few bubbles drifting around the logo
    deco = []
    for i, (x, y, s) in enumerate(((90, 1010, 0.8), (640, 1060, 0.7), (120, 330, 0.9), (610, 300, 1.0),
                                   (560, 760, 0.6), (150, 720, 0.55))):
        row = catalog.ORDINARY_COLOURS[i % 6]
        deco.append(ui.image("", (x, y), "zb_effect/%s/face.png" % row[2], scale=s, opacity=200))
    root = ui.screen_root("main_root", deco + [
        ui.image("logo", (360, 900), lg),
        ui.button("btn_play", 19991, (360, 560), play, play_p),
        ui.button("btn_like", 19993, (250, 300), like, like_p),
        ui.button("btn_share", 19995, (470, 300), share, share_p),
        # the switches hang from the top edge (the game moves this to the top of a taller screen)
        ui.W("Widget", "top_corners", position=[0, 1280], children=[
            ui.W("CheckBox", "CheckBox_music", tag=19997, position=[80, -80],
                 pictures={"box": mbox, "boxPressed": mbox_p, "cross": cross}),
            ui.W("CheckBox", "CheckBox_sound", tag=19998, position=[640, -80],
                 pictures={"box": sbox, "boxPressed": sbox_p, "cross": cross}),
        ]),
    ])
    ui.write_layout(assets, "UI/Main_UI.ExportJson", root)


def level_ui(assets, dialog_pics):
    bar = Canvas(720, 130)
    xs, ys = bar.grid()
    t = ys / 130
    bar.field(np.stack([44 + 20 * t, 32 + 14 * t, 104 + 30 * t], -1), (1 - smoothstep(112, 130, ys)) * 0.92)
    bar.field((200, 180, 255), np.clip(1 - np.abs(ys - 114) / 2.0, 0, 1) * 0.7)
    top = ui.put(assets, M + "level_top.png", bar.result())
    free = ui.put(assets, M + "btn_freecoins.png", ui.pill(200, 80, ui.ORANGE))
    free_p = ui.put(assets, M + "btn_freecoins_p.png", ui.pill(200, 80, ui.ORANGE, pressed=True))
    free_off = ui.put(assets, M + "btn_freecoins_off.png", ui.pill(200, 80, ui.ORANGE, disabled=True))
    p = dialog_pics
    # One group hanging from the top edge; on a taller screen the map can
    # move "top_bar" to the top of the visible area.
    root = ui.screen_root("level_root", [ui.W("Widget", "top_bar", position=[0, 1280], children=[
        ui.image("level_top", (360, -65), top),
        ui.button("btn_back", 1981, (70, -60), p["ic_back"], p["ic_back_p"]),
        ui.image("coins_plate", (330, -60), p["coin_plate"], children=[
            ui.image("", (34, 32), p["coin"]),
            ui.atlas("AtlasLabel_coins", (120, 32), HUD_STRIP, HUD_GLYPH, "0", scale=0.9),
        ]),
        ui.button("btn_coins", 199982, (468, -60), p["ic_video"], p["ic_video_p"], p["ic_video_off"], scale=0.8),
        ui.image("btn_add", (496, -32), p["plus_small"], scale=0.9),
        ui.button("btn_FreeCoins", 199982, (620, -60), free, free_p, free_off, scale=0.8,
                  text="Free", fontSize=34, font=BOLD),
    ])])
    ui.write_layout(assets, "UI/Level_UI.ExportJson", root)


def level_bar(locked, w=680, h=150):
    """A level bar: a badge for the number (0.15 w), a plate for the best
    score (0.415 w) and room for three stars from 0.62 w."""
    fill = (200, 196, 214) if locked else ui.CREAM
    edge = (130, 124, 150) if locked else ui.CREAM_EDGE
    img = ui.panel(w, h, fill=fill, edge=edge, radius=40)
    cv = Canvas(w, h)
    cv.paste_layer(img.resize((w * SS, h * SS), 3))
    bx, by = w * 0.15, h * (1 - 0.53)
    badge = (120, 110, 140) if locked else ui.VIOLET
    faces.shade_ball(cv, bx, by, 50, badge, light_t=0.3, dark_t=0.25)
    faces.gloss(cv, bx, by, 50, 0.5)
    if locked:
        # a padlock on the badge
        d = cv.draw()
        d.arc(((bx - 17) * SS, (by - 34) * SS, (bx + 17) * SS, (by + 2) * SS), 180, 360,
              fill=(235, 230, 245, 255), width=int(7 * SS))
        d.rounded_rectangle(((bx - 25) * SS, (by - 14) * SS, (bx + 25) * SS, (by + 26) * SS), radius=7 * SS,
                            fill=(235, 230, 245, 255))
        d.ellipse(((bx - 5) * SS, (by - 1) * SS, (bx + 5) * SS, (by + 9) * SS), fill=(120, 110, 140, 255))
    else:
        px, py = w * 0.415, h * (1 - 0.45)
        cv.shape(lambda d, s: d.rounded_rectangle(((px - 85) * s, (py - 26) * s, (px + 85) * s, (py + 26) * s),
                                                  radius=26 * s, fill=255), (236, 214, 180))
    return cv.result()


def level_pictures(assets):
    ui.put(assets, "photo/level_lock.png", level_bar(True))
    ui.put(assets, "photo/level_unlock.png", level_bar(False))
    ui.put(assets, "photo/level_star1.png", ui.star(64, True))
    ui.put(assets, "photo/level_star2.png", ui.star(60, False))
    ui.put(assets, "UI/UI/font/font_game&leve.png",
           ui.digit_strip((52, 69), "0123456789", (255, 255, 255), (70, 40, 110)))


def plus_sign(cv, cx, cy, gw, gh, fill, outline):
    r = min(gw, gh) * 0.3
    for colour, wd in ((outline, 0.5), (fill, 0.26)):
        d = cv.draw()
        d.line([((cx - r) * SS, cy * SS), ((cx + r) * SS, cy * SS)], fill=colour + (255,), width=int(wd * r * 2 * SS))
        d.line([(cx * SS, (cy - r) * SS), (cx * SS, (cy + r) * SS)], fill=colour + (255,), width=int(wd * r * 2 * SS))


def coins_reward(assets):
    ui.put(assets, "photo/coins_reward/coins_reward_bottom.png", ui.panel(420, 170, radius=30))
    ui.put(assets, "photo/coins_reward/coins.png", faces.coin(96))
    # ":" is shown before the amount; it is drawn as a plus, so the board reads "+250"
    ui.put(assets, "photo/coins_reward/coins_font.png",
           ui.digit_strip((52, 69), "0123456789:", (255, 226, 90), (120, 60, 10), fill2=(250, 160, 30),
                          draw={":": plus_sign}))


def gift_picture(n, w=220, h=170):
    """n extra shots: a little pile of colourless shot bubbles and "+n"."""
    cv = Canvas(w, h)
    cv.shape(lambda d, s: d.ellipse((20 * s, 110 * s, (w - 20) * s, 160 * s), fill=255), (0, 0, 0, 60))
    img = cv.result()
    spots = {1: [(110, 85)], 3: [(80, 100), (140, 100), (110, 55)],
             5: [(55, 110), (110, 110), (165, 110), (82, 65), (138, 65)]}[n]
    shot = faces.extra_shot()
    for x, y in spots:
        img.alpha_composite(shot, (x - 34, y - 34))
    lab = Canvas(w, h)
    lab.text(w - 38, 36, "+%d" % n, 44, (255, 255, 255, 255), ui.VIOLET + (255,), 4, shadow=(0, 2, 140))
    img.alpha_composite(lab.result())
    return img


def chest(open_=False, w=220, h=190):
    cv = Canvas(w, h)
    wood, dark, gold = (190, 110, 50), (110, 60, 25), (250, 200, 60)
    body = (20, 80, w - 20, h - 12)
    cv.shape(lambda d, s: d.rounded_rectangle(tuple(v * s for v in body), radius=16 * s, fill=255), dark,
             shadow=(0, 4, 4, 0.45))
    cv.shape(lambda d, s: d.rounded_rectangle(((body[0] + 5) * s, (body[1] + 5) * s, (body[2] - 5) * s,
                                               (body[3] - 5) * s), radius=12 * s, fill=255), wood)
    if open_:
        cv.shape(lambda d, s: d.rounded_rectangle((30 * s, 10 * s, (w - 30) * s, 70 * s), radius=20 * s, fill=255),
                 darker(wood, 0.25))
    else:
        lid = (14, 24, w - 14, 96)
        cv.shape(lambda d, s: d.rounded_rectangle(tuple(v * s for v in lid), radius=30 * s, fill=255), dark)
        cv.shape(lambda d, s: d.rounded_rectangle(((lid[0] + 5) * s, (lid[1] + 5) * s, (lid[2] - 5) * s,
                                                   (lid[3] - 5) * s), radius=26 * s, fill=255), lighter(wood, 0.1))
    for x in (48, w - 48):
        cv.shape(lambda d, s, x=x: d.rectangle(((x - 9) * s, (24 if not open_ else 80) * s, (x + 9) * s,
                                               (h - 17) * s), fill=255), gold)
    cv.shape(lambda d, s: d.rounded_rectangle(((w / 2 - 20) * s, 78 * s, (w / 2 + 20) * s, 124 * s),
                                              radius=8 * s, fill=255), gold, shadow=(0, 2, 2, 0.4))
    cv.shape(lambda d, s: d.ellipse(((w / 2 - 6) * s, 92 * s, (w / 2 + 6) * s, 104 * s), fill=255), dark)
    xs, ys = cv.grid()
    cv.field((255, 255, 255), (1 - smoothstep(20, 80, ys)) * 0.12 * (ys > 20))
    return cv.result()


def gift_box_armature():
    """"zb_libaohe1": the chest idling, the burst when it opens, and the
    shine over the gift picture."""
    arm = Armature("zb_libaohe1")
    arm.bone("glow", [("glow.png", faces.glow((255, 230, 140), 260, 0.8))], opacity=0)
    arm.bone("chest", [("chest.png", chest(False)), ("chest_open.png", chest(True))], z=1)
    for i in range(12):
        arm.bone("s%d" % i, [("spark.png", faces.sparkle((255, 245, 190), 40))], z=2, opacity=0)
    arm.move("zb_libaohe_Static", 60, loop=True, keys={
        "chest": [kf(0, rotation=0, scaleX=1, scaleY=1, tween="easeInOut"), kf(10, rotation=-4, scaleX=1.03, scaleY=0.97, tween="easeInOut"),
                  kf(20, rotation=4, tween="easeInOut"), kf(30, rotation=0, scaleX=1, scaleY=1), kf(60, rotation=0)],
        "glow": [kf(0, opacity=60, tween="easeInOut"), kf(30, opacity=160, tween="easeInOut"), kf(60, opacity=60)]})
    keys = {"chest": [kf(0, opacity=0)],
            "glow": [kf(0, opacity=0, scaleX=0.3, scaleY=0.3, tween="easeOut"), kf(8, opacity=255, scaleX=1.2, scaleY=1.2),
                     kf(30, opacity=0, scaleX=1.5, scaleY=1.5)]}
    for i in range(12):
        a = 2 * math.pi * i / 12
        keys["s%d" % i] = [kf(0, x=0, y=0, opacity=0, rotation=0, tween="easeOut"), kf(4, opacity=255),
                           kf(30, x=math.cos(a) * 220, y=math.sin(a) * 220, opacity=0, rotation=180)]
    arm.move("zb_libaohe_Lizi", 30, keys=keys)
    shine = {"chest": [kf(0, opacity=0)]}
    for i in range(3):
        t0 = i * 10
        shine["s%d" % i] = [kf(0, x=-30 + 30 * i, y=10 * (i % 2), opacity=0, scaleX=0.3, scaleY=0.3, rotation=0),
                            kf(t0 + 1, opacity=0, scaleX=0.3, scaleY=0.3, tween="easeOut"),
                            kf(t0 + 8, opacity=255, scaleX=1, scaleY=1, rotation=45, tween="easeIn"),
                            kf(t0 + 16, opacity=0, scaleX=0.3, scaleY=0.3, rotation=90), kf(40, opacity=0)]
    arm.move("zb_libaohe_Shuaxin", 40, loop=True, keys=shine)
    return arm


def gift_ui(assets, p):
    W, H = 620, 820
    panel_pic = ui.put(assets, M + "panel_gift.png", ui.panel(W, H, header=(ui.ORANGE, 76)))
    root = ui.screen_root("gift_root", [
        ui.image("play_panel", (360, 660), panel_pic, children=[
            ui.text("", (W / 2 - 40, H - 62), "Level", 40, (255, 255, 255)),
            ui.atlas("AtlasLabel_level", (W / 2 + 72, H - 60), HUD_STRIP, HUD_GLYPH, "6", scale=1.15),
            # the game writes the drawn gift here once the chest is open
            ui.text("gift_notice", (W / 2, H - 150), "Tap the chest for a gift!", 30, ui.TEXT_DARK),
            ui.button("btn_ADplay", 100, (W / 2, 90), p["pill_green"], p["pill_green_p"], text="Play",
                      fontSize=40, font=BOLD),
            ui.button("btn_close", 99, (W - 40, H - 40), p["ic_close"], p["ic_close_p"], scale=0.8),
        ]),
    ], dialog=True)
    ui.write_layout(assets, "UI/Gift_UI.ExportJson", root)


def loading(assets):
    cv = Canvas(360, 80)
    cv.text(180, 40, "Loading...", 46, (255, 248, 225, 255), (60, 30, 100, 255), 4, shadow=(0, 3, 140))
    ui.put(assets, "photo/loading.png", cv.result())
    cv = Canvas(84, 84)
    # a ring of dots fading round, so its turning shows
    for i in range(10):
        a = 2 * math.pi * i / 10
        x, y = 42 + 30 * math.cos(a), 42 + 30 * math.sin(a)
        r = 4 + 4 * i / 9
        alpha = int(70 + 185 * i / 9)
        cv.shape(lambda d, s, x=x, y=y, r=r: d.ellipse(((x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s),
                                                       fill=255), (255, 230, 150, alpha))
    ui.put(assets, "photo/load_imge.png", cv.result())


def generate(assets, dialog_pics):
    main_ui(assets)
    level_ui(assets, dialog_pics)
    level_pictures(assets)
    coins_reward(assets)
    for n in (1, 3, 5):
        ui.put(assets, "photo/%d.png" % n, gift_picture(n))
    write_file(assets, "zb_effect/zb_libaohe1/zb_libaohe1.ExportJson", [gift_box_armature()])
    gift_ui(assets, dialog_pics)
    loading(assets)
