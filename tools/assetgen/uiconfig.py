"""UI/ui_cfg.json: economy, skills, goals, score and combo styles, tutorials.

Pictures and armatures are named through catalog.py; the level count and the
tutorial pages come from the level designs (levels.py)."""
import catalog
import levels
from common import write_json

BG = "photo/bg_game&level&main.jpg"
START_GOLD = 200
REVIVE_PRICE = 10  # fixed by the revive dialog; shop prices are set against it
ADD5_PRICE = 30

# Coin packs of the store: (price, coins, discount text).
COIN_PACKS = [(0.99, 100, ""), (1.99, 250, "+25%"), (4.99, 700, "+40%"),
              (9.99, 1600, "+60%"), (19.99, 3500, "+75%")]

SKILL_NOTICES = {
    "bomb": "Bomb: blasts every bubble around the place it lands. Gems survive.",
    "fireball": "Fire ball: burns straight through every bubble it touches until it meets a gem.",
    "rainbow": "Rainbow: bursts every bubble of the colour it hits in the lower part of the field.",
}

GOAL_NOTICES = [(0, "Uncover every golden tile"), (1, "Collect the bubbles shown"),
                (2, "Break the gems to free the cats")]


def _skill_item(skill):
    params = []
    for pack, price in zip(catalog.SKILL_PACKS, catalog.SKILL_PRICES):
        params.append({"beishustr": str(pack), "beishunumber": pack,
                       "goldstr": str(price), "goldnumber": price,
                       "picpath": catalog.skill_picture(skill, pack), "scal": 1.0})
    return {"skillth": skill.skillth, "param": params}


def _goal_map(key):
    down = [d for d in catalog.DOWN_TYPES if d.key == key]
    if down:
        anim, path = down[0].animName, down[0].animFile
    else:
        t = catalog.bubble(key)
        anim, path = t.animName, t.animFile
    return {"key": key, "name": anim, "picpath": catalog.goal_picture(key),
            "scal": 1.0, "armscal": 0.8, "delay": 0.5,
            "static": anim + "_Static", "fly": catalog.goal_fly(anim),
            "collect": catalog.goal_collect(anim), "remove": anim + "_Remove",
            "armpath": path}


def _score_style(bound, rgb, strip, time, rise, scale):
    return {"socre": bound, "setcolor": True, "colorr": rgb[0], "colorg": rgb[1],
            "colorb": rgb[2], "displaytime": time, "ydistance": rise,
            "scalx": scale, "scaly": scale, "atlaspng": strip.path,
            "width": strip.glyph[0], "height": strip.glyph[1]}


def config():
    skills = {"first": 0, "fscal": 0.8, "second": 1, "sscal": 0.8, "three": 2, "tscal": 0.8}
    score = catalog.STRIPS["score"]
    big = catalog.STRIPS["bigscore"]
    shots = catalog.STRIPS["shots"]
    combo = catalog.STRIPS["combo"]
    return {
        "debug": False,
        "initgold": START_GOLD,
        "levelCount": levels.level_count(),
        "initskill": [{"skillth": s.skillth, "num": 1} for s in catalog.SKILL_SHOTS],
        "guid_param": [{"level": n, "picarray": [{"picname": p, "fontsize": 28, "noticestr": text}
                                                 for p, text in pages]}
                       for n, pages in levels.guides()],
        "shop": [{"pricestr": "$%.2f" % price, "price": price, "goldstr": str(coins),
                  "goldnumber": coins, "discountstr": discount}
                 for price, coins, discount in COIN_PACKS],
        "skillitems": [_skill_item(s) for s in catalog.SKILL_SHOTS],
        "selectedskill": dict(skills),
        "mainskill": dict(skills),
        "goalmaps": [_goal_map(k) for k in catalog.GOAL_KEYS],
        "mainadd5": {"goldnumber": ADD5_PRICE, "addbubblenum": 5},
        "scrollviewbg": [{"page": p, "bgpath": BG} for p in range(1, levels.page_count() + 1)],
        "scrollmenupic": [{"starnumber": n, "picpath": "photo/level_star1.png" if n else
                           "photo/level_star2.png"} for n in range(4)],
        "scoreparam": [
            _score_style(10, (255, 255, 255), score, 1.0, 60, 0.9),
            _score_style(50, (255, 236, 140), score, 1.1, 70, 1.0),
            _score_style(200, (255, 180, 70), score, 1.2, 80, 1.1),
            _score_style(1000000, (255, 110, 80), score, 1.3, 90, 1.25),
        ],
        "bigscoreparam": [
            # small enough that the labels of neighbouring pots never run together
            _score_style(200, (160, 240, 170), big, 1.2, 80, 0.7),
            _score_style(500, (255, 220, 110), big, 1.3, 90, 0.75),
            _score_style(1000, (235, 170, 255), big, 1.4, 100, 0.8),
            _score_style(1000000, (255, 255, 255), big, 1.5, 110, 0.9),
        ],
        "encourage": [{"colorr": r, "colorg": g, "colorb": b, "displaytime": 1.2,
                       "ydistance": 80, "num": n, "str": s, "size": size, "scalx": 1.0,
                       "scaly": 1.0, "fonttype": catalog.LEVEL_FONT}
                      for n, s, size, (r, g, b) in [
                          (3, "Good!", 40, (255, 240, 160)), (5, "Great!", 46, (255, 200, 90)),
                          (8, "Amazing!", 52, (255, 150, 80)),
                          (12, "Unbelievable!", 56, (255, 110, 160))]],
        "lavebubbleparam": {"atlaspng": shots.path, "width": shots.glyph[0],
                            "height": shots.glyph[1], "scal": 1.0},
        "lavebubblecolor": [
            {"num": 4, "colorr": 255, "colorg": 90, "colorb": 70, "scalx": 1.2, "scaly": 1.2},
            {"num": 8, "colorr": 255, "colorg": 190, "colorb": 80, "scalx": 1.1, "scaly": 1.1},
            {"num": 100000, "colorr": 255, "colorg": 255, "colorb": 255, "scalx": 1.0,
             "scaly": 1.0},
        ],
        "buy_notice": [{"skillth": s.skillth, "fontsize": 26, "noticestr": SKILL_NOTICES[s.name]}
                       for s in catalog.SKILL_SHOTS],
        "selected_notice": [{"leveltype": t, "fontsize": 28, "noticestr": s}
                            for t, s in GOAL_NOTICES],
        "mainlvparam": {"fontsize": 30, "colorr": 255, "colorg": 248, "colorb": 225,
                        "fonttype": catalog.LEVEL_FONT},
        "ComboFont": [{"th": 1, "width": combo.glyph[0], "heigh": combo.glyph[1],
                       "picpath": combo.path}],
        "ComboFontParam": [{"num": n, "armname": catalog.COMBO_TEXT_ARMATURE,
                            "exchangebone": catalog.COMBO_TEXT_BONE, "scalx": 1.0, "scaly": 1.0,
                            "addstr": catalog.COMBO_SUFFIX, "th": 1, "displayname": move,
                            "persetx": 0.5, "persety": 0.6}
                           for n, move, _ in catalog.COMBO_TEXTS],
        "ComboArm": [{"th": 1, "armpath": catalog.COMBO_FILE}],
        "ComboArmParam": [{"num": n, "current": current, "armname": name, "displayname": move,
                           "persetx": 0.5, "persety": 0.3 if name.endswith("glow") else 0.5}
                          for n, current, name, move, _ in catalog.COMBO_EFFECTS],
    }


def generate(assets):
    write_json(assets, "UI/ui_cfg.json", config())
