"""The dialogs over the game: shop, pause, result, revive, rate, free-coins
offer and the tutorial overlay, with the armatures they create."""
import math

import catalog

from . import faces
from . import uikit as ui
from .gameui import HUD_GLYPH, HUD_STRIP
from .paint import Canvas, darker
from .rig import Armature, kf, write_file

D = "UI/dialog/"
SCORE = catalog.STRIPS["bigscore"]
BOLD = "fonts/DejaVuSans-Bold.ttf"


def pictures(assets):
    p = {}
    for key, colour in (("green", ui.GREEN), ("orange", ui.ORANGE), ("blue", ui.BLUE), ("red", ui.RED),
                        ("violet", ui.VIOLET)):
        p["pill_" + key] = ui.put(assets, D + "pill_%s.png" % key, ui.pill(260, 84, colour))
        p["pill_%s_p" % key] = ui.put(assets, D + "pill_%s_p.png" % key, ui.pill(260, 84, colour, pressed=True))
        p["pill_off"] = ui.put(assets, D + "pill_off.png", ui.pill(260, 84, colour, disabled=True))
        p["small_" + key] = ui.put(assets, D + "small_%s.png" % key, ui.pill(180, 72, colour))
        p["small_%s_p" % key] = ui.put(assets, D + "small_%s_p.png" % key, ui.pill(180, 72, colour, pressed=True))
        p["small_off"] = ui.put(assets, D + "small_off.png", ui.pill(180, 72, colour, disabled=True))
    for kind, colour in (("close", ui.RED), ("menu", ui.VIOLET), ("restart", ui.BLUE), ("play", ui.GREEN),
                         ("plus", ui.GREEN), ("video", ui.ORANGE), ("back", ui.VIOLET)):
        p["ic_" + kind] = ui.put(assets, D + "btn_%s.png" % kind, ui.icon_button(96, colour, kind))
        p["ic_%s_p" % kind] = ui.put(assets, D + "btn_%s_p.png" % kind, ui.icon_button(96, colour, kind, pressed=True))
        p["ic_%s_off" % kind] = ui.put(assets, D + "btn_%s_off.png" % kind, ui.icon_button(96, colour, kind, disabled=True))
    p["plus_small"] = ui.put(assets, D + "plus_small.png", ui.icon_button(44, ui.GREEN, "plus"))
    shots = Canvas(220, 90)
    img = shots.result()
    # colourless: the three shots are drawn from whatever the board holds then
    shot = faces.extra_shot()
    for i in range(3):
        img.alpha_composite(shot, (8 + i * 70, 11))
    p["three_shots"] = ui.put(assets, D + "three_shots.png", img)
    p["coin"] = ui.put(assets, D + "coin.png", faces.coin(48))
    p["coin_big"] = ui.put(assets, D + "coin_big.png", faces.coin(80))
    p["star_big"] = ui.put(assets, D + "star_big.png", ui.star(120, True))
    p["star_big_off"] = ui.put(assets, D + "star_big_off.png", ui.star(110, False))
    p["coin_plate"] = ui.put(assets, D + "coin_plate.png", ui.pill(220, 64, (90, 60, 40)))
    p["row"] = ui.put(assets, D + "row.png", ui.panel(540, 150, fill=(255, 234, 200), edge=(220, 180, 130),
                                                      radius=20, shadow=False))
    for name, w, h, header in (("panel_shop", 640, 900, ui.ORANGE), ("panel_pause", 580, 700, ui.VIOLET),
                               ("panel_win", 620, 680, ui.GREEN), ("panel_lose", 600, 640, ui.RED),
                               ("panel_revive", 600, 700, ui.BLUE), ("panel_rate", 580, 560, ui.ORANGE),
                               ("panel_offer", 580, 620, ui.BLUE), ("panel_guide", 600, 560, None)):
        p[name] = ui.put(assets, D + name + ".png", ui.panel(w, h, header=(header, 76) if header else None))
    # The pause dialog's switches are sliders snapped to 15 (off) and 84 (on):
    # a short pill whose knob hides all of the fill at 15, so off shows only the
    # dark track and on the green fill, with the knob at the end.
    for key, colour in (("track", (120, 90, 70)), ("fill", (110, 200, 90))):
        cv = Canvas(SWITCH_W, SWITCH_H)
        cv.shape(lambda d, s: d.rounded_rectangle((0, 0, SWITCH_W * s, SWITCH_H * s), radius=SWITCH_H / 2 * s,
                                                  fill=255), darker(colour, 0.2))
        cv.shape(lambda d, s: d.rounded_rectangle((3 * s, 3 * s, (SWITCH_W - 3) * s, (SWITCH_H - 3) * s),
                                                  radius=(SWITCH_H / 2 - 3) * s, fill=255), colour)
        p["slider_" + key] = ui.put(assets, D + "slider_%s.png" % key, cv.result())
    p["thumb"] = ui.put(assets, D + "slider_thumb.png", ui.round_button(SWITCH_KNOB, (255, 250, 240)).result())
    p["thumb_p"] = ui.put(assets, D + "slider_thumb_p.png",
                          ui.round_button(SWITCH_KNOB, (230, 220, 200), pressed=True).result())
    for kind in ("note", "speaker"):
        cv = Canvas(64, 64)
        ui.icon(cv, kind, 32, 32, 26, fill=ui.TEXT_DARK)
        p["icon_" + kind] = ui.put(assets, D + "icon_%s.png" % kind, cv.result())
    # struck through over an icon while its switch is off, as on the welcome screen
    cv = Canvas(64, 64)
    ui.icon(cv, "slash", 32, 32, 30)
    p["icon_off"] = ui.put(assets, D + "icon_off.png", cv.result())
    return p


def title(text_, w, y, size=40):
    """The white title on a panel's coloured header."""
    return ui.text("", (w / 2, y), text_, size, (255, 255, 255))


def centred(name, y, picture, children, **keys):
    """A dialog panel: a picture centred at (360, y); children are placed
    around its centre (its own space has the origin at its bottom left)."""
    return ui.image(name, (360, y), picture, children=children, **keys)


def coins_row(p, x, y, tag):
    """Coin picture, the coins, the free-coins button and its plus sign."""
    return [
        ui.image("", (x, y), p["coin_plate"], children=[
            ui.image("", (34, 32), p["coin"]),
            ui.atlas("AtlasLabel_coins", (120, 32), HUD_STRIP, HUD_GLYPH, "0", scale=0.9),
        ]),
        ui.button("btn_coins", tag, (x + 170, y), p["ic_video"], p["ic_video_p"], p["ic_video_off"], scale=0.8),
        ui.image("btn_add", (x + 198, y + 28), p["plus_small"]),
    ]


def shop(assets, p):
    W, H = 640, 900
    rows = []
    names = [("item_a", "btn_buy_1", 20012, "AtlasLabel_1"), ("item_b", "btn_buy_3", 20013, "AtlasLabel_3"),
             ("item_c", "btn_buy_9", 20014, "AtlasLabel_9")]
    skill = catalog.SKILL_SHOTS[0]
    for i, (item, btn, tag, label) in enumerate(names):
        y = 560 - i * 165
        pack = catalog.SKILL_PACKS[i]
        rows.append(ui.image("", (W / 2, y), p["row"], children=[
            ui.image(item, (90, 75), catalog.skill_picture(skill, pack)),
            ui.text("", (250, 75), "x%d" % pack, 40, ui.TEXT_DARK),
            ui.button(btn, tag, (420, 75), p["small_green"], p["small_green_p"], p["small_off"], children=[
                ui.image("", (38, 36), p["coin"], scale=0.75),
                ui.atlas(label, (110, 36), HUD_STRIP, HUD_GLYPH, str(catalog.SKILL_PRICES[i]), scale=0.85)]),
        ]))
    panel = centred("prop_panel", 640, p["panel_shop"], [
        title("Power-ups", W, H - 62),
        ui.text("item_text", (W / 2, H - 150), "Blast through the bubbles!", 26, ui.TEXT_DARK,
                areaSize=[520, 70], hAlign="center", vAlign="center"),
        ui.button("item_btn_close", 20011, (W - 40, H - 40), p["ic_close"], p["ic_close_p"], scale=0.8),
    ] + rows + coins_row(p, 230, 80, 1982))
    root = ui.screen_root("prop_root", [panel], dialog=True)
    ui.write_layout(assets, "UI/Prop_UI.ExportJson", root, [ui.pop_in("prop_panel"), ui.pop_out("prop_panel")])


SWITCH_W, SWITCH_H, SWITCH_KNOB = 150, 44, 54


def slider_row(name, tag, y, icon, label, p):
    """Icon, its name and the switch; "<name>_off" strikes the icon through while off."""
    return [
        ui.image("", (110, y), icon),
        ui.image(name + "_off", (110, y), p["icon_off"], visible=False),
        ui.text("", (250, y), label, 30, ui.TEXT_DARK),
        ui.W("Slider", name, tag=tag, position=[420, y], percent=84,
             pictures={"bar": p["slider_track"], "progress": p["slider_fill"], "thumb": p["thumb"],
                       "thumbPressed": p["thumb_p"]}),
    ]


def paused(assets, p):
    W, H = 580, 700
    panel = centred("paused_panel", 670, p["panel_pause"], [
        title("Paused", W, H - 62),
        ui.text("", (W / 2, H - 150), "Music and sounds", 26, ui.TEXT_DARK),
    ] + slider_row("Slider_music", 2024, 450, p["icon_note"], "Music", p)
      + slider_row("Slider_sound", 2025, 360, p["icon_speaker"], "Sounds", p) + [
        ui.button("btn_menu", 2021, (150, 230), p["ic_menu"], p["ic_menu_p"]),
        ui.button("btn_restart", 2022, (W - 150, 230), p["ic_restart"], p["ic_restart_p"]),
        ui.button("btn_resume", 2023, (W / 2, 100), p["pill_green"], p["pill_green_p"], text="Resume",
                  fontSize=36, font=BOLD),
    ])
    root = ui.screen_root("paused_root", [panel], dialog=True)
    ui.write_layout(assets, "UI/Paused_UI.ExportJson", root, [ui.pop_in("paused_panel"), ui.pop_out("paused_panel")])


def victory(assets, p):
    H = 680
    stars = [ui.image("", (x, y), p["star_big_off"]) for x, y in ((-160, 0), (0, 30), (160, 0))]
    for i, (x, y) in enumerate(((-160, 0), (0, 30), (160, 0))):
        stars.append(ui.image("win_%dstar" % (i + 1), (x, y), p["star_big"], visible=False))
        stars.append(ui.W("Widget", "win_%dstar_2" % (i + 1), position=[x, y]))
    panel = ui.W("Widget", "win_panel", position=[360, 660], children=[
        ui.image("win_bg", (0, 0), p["panel_win"]),
        ui.text("", (0, H / 2 - 62), "Level complete!", 40, (255, 255, 255)),
        # stars, score and buttons evenly spaced down the panel, no empty band
        ui.W("Panel", "Panel_star", position=[0, 110], children=stars),
        ui.text("", (0, -20), "Score", 30, ui.TEXT_DARK),
        ui.atlas("AtlasLabel_score", (0, -75), SCORE.path, SCORE.glyph, "0", scale=1.3),
        ui.button("btn_menu", 20001, (-190, -215), p["ic_menu"], p["ic_menu_p"]),
        ui.button("btn_restart", 20002, (190, -215), p["ic_restart"], p["ic_restart_p"], p["ic_restart_off"]),
        ui.button("btn_continue", 20003, (0, -215), p["pill_green"], p["pill_green_p"], text="Next",
                  fontSize=38, font=BOLD),
    ])
    root = ui.screen_root("win_root", [panel], dialog=True)
    star_anim = {"name": "star", "duration": 1.5, "tracks": []}
    for i in range(3):
        t0 = 0.2 + 0.5 * i
        star_anim["tracks"].append({"widget": "win_%dstar" % (i + 1), "keyframes": [
            {"time": 0, "scale": 0.0},
            {"time": t0, "scale": 0.0, "easing": "sineOut"},
            {"time": t0 + 0.2, "scale": 1.25, "easing": "sineInOut"},
            {"time": t0 + 0.3, "scale": 1.0}]})
    on_anim = {"name": "on", "duration": 0.6, "tracks": [{"widget": "btn_continue", "keyframes": [
        {"time": 0, "scale": 1.0, "easing": "sineInOut"}, {"time": 0.3, "scale": 1.12, "easing": "sineInOut"},
        {"time": 0.6, "scale": 1.0}]}]}
    ui.write_layout(assets, "UI/Victory_UI.ExportJson", root,
                    [ui.pop_in("win_panel"), star_anim, on_anim, ui.pop_out("win_panel")])


def fail(assets, p):
    W, H = 600, 640
    panel = centred("lose_panel", 660, p["panel_lose"], [
        title("Level failed", W, H - 62),
        ui.text("", (W / 2, H - 170), "Not this time. Try again?", 30, ui.TEXT_DARK),
        ui.text("", (W / 2, 350), "Score", 30, ui.TEXT_DARK),
        ui.atlas("AtlasLabel_score", (W / 2, 290), SCORE.path, SCORE.glyph, "0", scale=1.3),
        ui.button("btn_menu", 20001, (150, 120), p["ic_menu"], p["ic_menu_p"]),
        ui.button("btn_restart", 20002, (W - 190, 120), p["pill_orange"], p["pill_orange_p"], text="Retry",
                  fontSize=38, font=BOLD),
    ])
    root = ui.screen_root("lose_root", [panel], dialog=True)
    ui.write_layout(assets, "UI/Fail_UI.ExportJson", root, [ui.pop_in("lose_panel"), ui.pop_out("lose_panel")])


def revive(assets, p):
    W, H = 600, 700
    panel = centred("revive_panel", 660, p["panel_revive"], [
        title("Out of shots!", W, H - 62),
        ui.text("", (W / 2, H - 180), "Keep playing with 3 more shots?", 28, ui.TEXT_DARK,
                areaSize=[520, 80], hAlign="center", vAlign="center"),
        ui.image("", (W / 2, 400), p["three_shots"]),
        ui.button("reborn_btn_buy", 3008, (W / 2, 260), p["pill_green"], p["pill_green_p"], p["pill_off"], children=[
            ui.text("", (95, 44), "+3", 38, (255, 255, 255)),
            ui.image("", (165, 44), p["coin"], scale=0.8),
            ui.text("", (210, 44), "10", 32, (255, 255, 255))]),
        ui.button("btn_free", 3001, (W / 2, 150), p["pill_orange"], p["pill_orange_p"], p["pill_off"],
                  text="Free", fontSize=32, font=BOLD, scale=0.75),
        ui.button("btn_close", 3007, (W - 40, H - 40), p["ic_close"], p["ic_close_p"], scale=0.8),
    ] + coins_row(p, 200, 60, 3010))
    root = ui.screen_root("revive_root", [panel], dialog=True)
    ui.write_layout(assets, "UI/Revive_UI.ExportJson", root)


def five_star(assets, p):
    W, H = 580, 560
    stars = [ui.image("", (W / 2 + dx, 330), p["star_big"], scale=0.6) for dx in (-180, -90, 0, 90, 180)]
    panel = centred("rate_panel", 660, p["panel_rate"], [
        title("Enjoying it?", W, H - 62),
        ui.text("rate", (W / 2, H - 170), "Rate us five stars!", 30, ui.TEXT_DARK,
                areaSize=[520, 80], hAlign="center", vAlign="center"),
        ui.text("reborn", (W / 2, H - 170), "Rate us and keep playing for free!", 28, ui.TEXT_DARK,
                areaSize=[520, 80], hAlign="center", vAlign="center", visible=False),
    ] + stars + [
        ui.button("btn_rate", 55, (W / 2, 120), p["pill_orange"], p["pill_orange_p"], text="Rate",
                  fontSize=38, font=BOLD),
        ui.button("btn_close", 56, (W - 40, H - 40), p["ic_close"], p["ic_close_p"], scale=0.8),
    ])
    root = ui.screen_root("rate_root", [panel])
    ui.write_layout(assets, "UI/FiveStar_UI.ExportJson", root)


def video_offer(assets, p):
    W, H = 580, 620
    panel = centred("offer_panel", 660, p["panel_offer"], [
        title("Free coins", W, H - 62),
        ui.image("", (W / 2, 400), p["coin_big"], scale=1.3),
        ui.text("", (W / 2, 300), "Watch a video or try an offer to earn coins.", 26, ui.TEXT_DARK,
                areaSize=[500, 80], hAlign="center", vAlign="center"),
        ui.button("btn_free", 3001, (W / 2, 190), p["pill_orange"], p["pill_orange_p"], p["pill_off"],
                  text="Watch video", fontSize=32, font=BOLD),
        ui.button("btn_offer", 3002, (W / 2, 90), p["pill_blue"], p["pill_blue_p"], p["pill_off"],
                  text="Offers", fontSize=32, font=BOLD),
        ui.button("btn_close", 3003, (W - 40, H - 40), p["ic_close"], p["ic_close_p"], scale=0.8),
    ])
    root = ui.screen_root("offer_root", [panel])
    ui.write_layout(assets, "UI/VideoOffer_UI.ExportJson", root,
                    [ui.pop_in("offer_panel"), ui.pop_out("offer_panel")])


# ---------------- tutorial ----------------

ORD = {row[2]: (row[3], row[5]) for row in catalog.ORDINARY_COLOURS}


def _bubble(anim, r=26):
    hexc, sym = ORD[anim]
    return faces.ordinary(hexc, sym).resize((2 * r, 2 * r), resample=3)


def guide_picture(name):
    """A small scene for a tutorial page: a few of the real pictures arranged
    to show the idea, with arrows where something moves."""
    w, h = 360, 220
    cv = Canvas(w, h)
    cv.shape(lambda d, s: d.rounded_rectangle((0, 0, w * s, h * s), radius=18 * s, fill=255), (44, 32, 104))
    img = cv.result()
    red, blue, green, yellow = "zb_hong", "zb_lan", "zb_lv", "zb_huang"
    items = []  # (picture, x, y)
    arrows = []  # ((x0, y0), (x1, y1))
    row = lambda anims, y, x0=70: [(_bubble(a), x0 + 56 * i, y) for i, a in enumerate(anims)]
    if name == "guid_pic_aim":
        items = row([red, blue, green, yellow, blue], 50) + [(_bubble(blue), 180, 180)]
        arrows = [((180, 150), (262, 88))]  # into the gap beside the blue
    elif name == "guid_pic_match":
        items = row([red, red, blue, green], 60) + [(_bubble(red), 180, 180)]
        arrows = [((180, 150), (158, 100))]  # under the second red
    elif name == "guid_pic_drop":
        items = row([blue, blue, red], 50, 100) + [(_bubble(green), 130, 120), (_bubble(green), 190, 160)]
        arrows = [((250, 120), (250, 200))]
    elif name == "guid_pic_swap":
        items = [(_bubble(red, 34), 140, 130), (_bubble(blue, 24), 230, 150)]
        arrows = [((200, 110), (160, 95))]
    elif name == "guid_pic_goal":
        items = [(faces.star_tile((250, 200, 60), (150, 90, 10)), 180, 110)]
    elif name == "guid_pic_tiles":
        items = [(faces.star_tile((250, 200, 60), (150, 90, 10)), 120, 110), (_bubble(blue), 240, 110)]
    elif name == "guid_pic_cloud":
        items = [(_bubble(red), 140, 100), (faces.cloud(80), 140, 100), (_bubble(red), 230, 100)]
    elif name == "guid_pic_air":
        items = [(faces.air(), 180, 80), (_bubble(green), 180, 180)]
        arrows = [((180, 150), (180, 40))]
    elif name == "guid_pic_rock":
        items = row([yellow, yellow, yellow], 100, 90) + [(faces.rock(), 270, 100)]
    elif name == "guid_pic_lightning":
        items = row([red, blue], 100, 70) + [(faces.lightning(), 200, 100)] + row([green, yellow], 100, 256)
    elif name == "guid_pic_gem":
        items = [(faces.gem(*ORD[blue]), 150, 90), (_bubble(blue), 150, 180), (faces.cat(), 260, 100)]
        arrows = [((150, 150), (150, 125))]
    elif name == "guid_pic_blackhole":
        items = [(faces.black_hole(0), 180, 80), (_bubble(red), 180, 180)]
        arrows = [((180, 150), (180, 115))]
    elif name == "guid_pic_skill":
        items = [(faces.bomb(), 90, 110), (faces.fireball(), 180, 110), (faces.rainbow(), 270, 110)]
    elif name == "guid_pic_furball":
        items = [(faces.fur_ball((70, 120, 235)), 180, 140), (_bubble(red), 150, 60)]
        arrows = [((165, 95), (200, 60))]
    for pic, x, y in items:
        img.alpha_composite(pic, (int(x - pic.width / 2), int(y - pic.height / 2)))
    if arrows:
        cv = Canvas(w, h)
        for (x0, y0), (x1, y1) in arrows:
            d = cv.draw()
            s = 4
            d.line([(x0 * s, y0 * s), (x1 * s, y1 * s)], fill=(255, 255, 255, 255), width=6 * s)
            a = math.atan2(y1 - y0, x1 - x0)
            tip = [(x1 + 14 * math.cos(a), y1 + 14 * math.sin(a)),
                   (x1 + 12 * math.cos(a + 2.3), y1 + 12 * math.sin(a + 2.3)),
                   (x1 + 12 * math.cos(a - 2.3), y1 + 12 * math.sin(a - 2.3))]
            d.polygon([(x * s, y * s) for x, y in tip], fill=(255, 255, 255, 255))
        img.alpha_composite(cv.result())
    return img


def finger_picture(size=110):
    """A pointing hand leaning right: the index finger up on the left side of
    the fist, the thumb folded across it, the other fingers curled to the
    right (never a lone finger in the middle of a fist)."""
    from PIL import Image, ImageFilter
    cv = Canvas(size, size)
    skin, edge = (255, 222, 190), (150, 100, 70)
    c = size / 2

    def hand(d, s):
        # index finger, up from the left of the fist
        d.rounded_rectangle(((c - 26) * s, 4 * s, (c - 8) * s, 66 * s), radius=9 * s, fill=255)
        # fist
        d.rounded_rectangle(((c - 30) * s, 46 * s, (c + 30) * s, 104 * s), radius=18 * s, fill=255)
        # curled fingers as knuckles along the top right of the fist
        for i in range(3):
            x = c - 4 + i * 13
            d.ellipse(((x - 8) * s, (42 + i * 2) * s, (x + 8) * s, (60 + i * 2) * s), fill=255)
        # thumb folded across the front
        d.rounded_rectangle(((c - 40) * s, 66 * s, (c + 4) * s, 84 * s), radius=9 * s, fill=255)

    mask = cv.shape(hand, edge, shadow=(2, 3, 3, 0.4))
    inner = mask.filter(ImageFilter.MinFilter(9))
    layer = Image.new("RGBA", cv.img.size, skin + (0,))
    layer.putalpha(inner)
    cv.paste_layer(layer)
    # the creases of the thumb and the curled fingers
    d = cv.draw()
    for x0, y0, x1, y1 in ((c - 36, 75, c + 2, 75), (c + 2, 58, c + 2, 66), (c + 15, 60, c + 15, 68)):
        d.line([(x0 * 4, y0 * 4), (x1 * 4, y1 * 4)], fill=edge + (255,), width=5)
    img = cv.result()
    return img.rotate(-18, resample=Image.BICUBIC, center=(c, c))


def guide(assets, p):
    W = 600
    pages = [ui.image(name, (W / 2, 330), ui.put(assets, D + "guide/%s.png" % name, guide_picture(name)),
                      visible=(i == 0)) for i, name in enumerate(sorted(catalog.GUIDE_PICTURES))]
    flag = ui.put(assets, D + "guide/finger_flag.png", finger_picture(80))
    skip = ui.put(assets, D + "guide/tap_next.png", ui.pill(220, 64, ui.GREEN))
    # The dim panel reaches one design screen beyond the column on every side, so it
    # covers a tall or a wide screen too; the card stands where a 720 x 1280 one put it.
    reach = (720, 1280)
    card = ui.image("guid_main_pannel_pic", (360 + reach[0], 700 + reach[1]), p["panel_guide"], children=pages + [
        ui.text("guid_notice", (W / 2, 150), "Drag above the launcher to aim, let go to shoot.", 28,
                (160, 82, 45), areaSize=[520, 90], hAlign="center", vAlign="center"),
        ui.image("guid_skip_pic", (W - 140, 50), skip, touchEnabled=True, children=[
            ui.text("", (110, 34), "Next", 30, (255, 255, 255))]),
        ui.image("guid_finger_flag", (90, 60), flag, rotation=-20),
    ])
    main = ui.W("Panel", "guid_main_pannel", position=[-reach[0], -reach[1]],
                size=[720 + 2 * reach[0], 1280 + 2 * reach[1]], backgroundColorType="solid",
                backgroundColor=[10, 6, 30], backgroundOpacity=150, touchEnabled=True, children=[card])
    root = ui.W("Panel", "guid_pannal_root", size=[720, 1280], touchEnabled=True, children=[main])
    add = ui.pop_in("guid_main_pannel_pic", 0.35)
    add["duration"] = 3.0
    add["tracks"].append({"widget": "guid_finger_flag", "keyframes": [
        {"time": 0, "position": [90, 60], "easing": "sineInOut"}, {"time": 0.75, "position": [100, 76], "easing": "sineInOut"},
        {"time": 1.5, "position": [90, 60], "easing": "sineInOut"}, {"time": 2.25, "position": [100, 76], "easing": "sineInOut"},
        {"time": 3.0, "position": [90, 60]}]})
    remove = {"name": "Remove", "duration": 0.25, "tracks": [
        {"widget": "guid_main_pannel_pic", "keyframes": [{"time": 0, "scale": 1, "opacity": 255, "easing": "sineIn"},
                                                          {"time": 0.25, "scale": 0.4, "opacity": 0}]},
        {"widget": "guid_main_pannel", "keyframes": [{"time": 0, "opacity": 255}, {"time": 0.25, "opacity": 0}]}]}
    ui.write_layout(assets, "UI/guidUi_1.json", root, [add, remove])


def tutorial_finger():
    arm = Armature("zb_tutorialFinger")
    arm.bone("ring", [("ring.png", faces.ring((255, 255, 255), 80, 4))], opacity=0, y=-150)
    arm.bone("finger", [("finger.png", finger_picture(110), 0.5, 0.95)], z=1, y=-150)
    arm.move("zb_tutorialFinger_add", 60, loop=True, keys={
        "finger": [kf(0, x=0, y=-150, opacity=0, tween="easeOut"), kf(8, opacity=255, scaleX=0.9, scaleY=0.9),
                   kf(12, scaleX=1, scaleY=1, tween="easeInOut"), kf(42, x=120, y=60, opacity=255),
                   kf(52, opacity=0), kf(60, x=0, y=-150, opacity=0)],
        "ring": [kf(0, opacity=0, scaleX=0.3, scaleY=0.3), kf(8, opacity=220, scaleX=0.3, scaleY=0.3, tween="easeOut"),
                 kf(20, opacity=0, scaleX=1.0, scaleY=1.0)]})
    return arm


def win_star():
    arm = Armature("zb_win_star")
    arm.bone("glow", [("glow.png", faces.glow((255, 230, 120), 200, 0.9))], opacity=0)
    arm.bone("ring", [("ring.png", faces.ring((255, 240, 170), 180, 6))], z=1, opacity=0)
    for i in range(10):
        arm.bone("s%d" % i, [("spark.png", faces.sparkle((255, 245, 190), 36))], z=2, opacity=0)
    keys = {"glow": [kf(0, opacity=0, scaleX=0.4, scaleY=0.4, tween="easeOut"), kf(6, opacity=255, scaleX=1, scaleY=1),
                     kf(24, opacity=0, scaleX=1.2, scaleY=1.2)],
            "ring": [kf(0, opacity=255, scaleX=0.3, scaleY=0.3, tween="easeOut"), kf(18, opacity=0, scaleX=1.3, scaleY=1.3)]}
    for i in range(10):
        a = 2 * math.pi * i / 10
        keys["s%d" % i] = [kf(0, x=0, y=0, opacity=0, rotation=0, tween="easeOut"), kf(4, opacity=255),
                           kf(24, x=math.cos(a) * 130, y=math.sin(a) * 130, opacity=0, rotation=120,
                              scaleX=0.5, scaleY=0.5)]
    arm.move("zb_win_star_Light", 24, keys=keys)
    return arm


def coin_shower():
    """"zb_coin": coins tumbling down from the top centre."""
    arm = Armature("zb_coin")
    coin = faces.coin(48)
    for i in range(9):
        arm.bone("c%d" % i, [("coin.png", coin)], z=i, opacity=0)
    keys = {}
    for i in range(9):
        x = (i - 4) * 42
        t0 = (i * 3) % 10
        t0 = max(1, t0)
        keys["c%d" % i] = [kf(0, x=x * 0.2, y=20, opacity=0, rotation=0),
                           kf(t0, x=x * 0.2, y=20, opacity=0, tween="easeIn"),
                           kf(t0 + 4, opacity=255),
                           kf(t0 + 30, x=x, y=-420 - (i % 3) * 60, opacity=255, rotation=360 * (1 if i % 2 else -1)),
                           kf(t0 + 40, x=x * 1.1, y=-520 - (i % 3) * 60, opacity=0)]
    arm.move("zb_coin_add", 52, keys=keys)
    return arm


def generate(assets):
    p = pictures(assets)
    shop(assets, p)
    paused(assets, p)
    victory(assets, p)
    fail(assets, p)
    revive(assets, p)
    five_star(assets, p)
    video_offer(assets, p)
    guide(assets, p)
    write_file(assets, "UI/UI/Guid/tutorialFinger/zb_tutorialFinger.ExportJson", [tutorial_finger()])
    write_file(assets, "zb_effect/zb_win_star/zb_win_star.ExportJson", [win_star()])
    write_file(assets, "zb_effect/zb_coin/zb_coin.ExportJson", [coin_shower()])
    return p
