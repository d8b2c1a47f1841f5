"""The one list of the game's content names.

Every generator module reads its names from here: the type tables
(Doc_CSV/PopBub.csv, PopBubUp.csv, PopBubDown.csv), the art generator (which
draws one armature per type with the movements listed here), the UI
configuration (which names the pictures and atlas strips below) and the level
designer (which places the keys). A name changed here changes everywhere on the
next `tools/assetgen/make`.

Movement records: name -> Movement(loop, frame_events). A movement that the
game waits on (its movement event) must not loop.
"""
from collections import namedtuple

BUBBLE_SIZE = 65  # diameter in design units; the grid pitch

Movement = namedtuple("Movement", "loop frame_events what")


def _still(what):
    return Movement(True, (), what)


def _once(what, events=()):
    return Movement(False, tuple(events), what)


# Rules categories of the bubble table (column 11).
ORDINARY, AIR, LIGHTNING, ROCK, BLACK_HOLE, NO_RULE, GEM = 0, 1, 2, 3, 4, 5, 6

# Event name of the one frame event of every "%s_Remove" (starts the goal fly-in).
REMOVE_EVENT = "burst"
# Frame event of a goal object's arrival movement; the node is removed on it.
COLLECT_EVENT = "end"

# Okabe-Ito hues with the symbol each ordinary colour carries.
ORDINARY_COLOURS = [
    # key, colorNumber, animName, hex, colour name, symbol
    ("red", 1, "zb_hong", "#D55E00", "vermillion", "heart"),
    ("orange", 2, "zb_cheng", "#E69F00", "orange", "triangle"),
    ("yellow", 3, "zb_huang", "#F0E442", "yellow", "star"),
    ("green", 4, "zb_lv", "#009E73", "bluish green", "leaf"),
    ("blue", 5, "zb_lan", "#56B4E9", "sky blue", "drop"),
    ("purple", 6, "zb_zi", "#CC79A7", "reddish purple", "diamond"),
]

BubbleType = namedtuple(
    "BubbleType",
    "key colorNumber animName displayKind animFile animFileCount category scoreTag "
    "colour look shooter goal extra_movements")


def _anim_file(name):
    return "zb_effect/%s/%s.ExportJson" % (name, name)


def _ordinary(key, number, anim, hex_colour, colour_name, symbol):
    return BubbleType(key, number, anim, "0", _anim_file(anim), 0, ORDINARY, "5",
                      hex_colour, "%s bubble with a white %s" % (colour_name, symbol),
                      True, True, {})


BUBBLE_TYPES = [_ordinary(*row) for row in ORDINARY_COLOURS] + [
    BubbleType("air", 0, "zb_kongqi", "0", _anim_file("zb_kongqi"), 0, AIR, "20",
               "#DDF3FF", "thin clear soap film with a few inner sparkles, mostly see-through",
               False, False, {}),
    BubbleType("lightning", 0, "zb_shandian", "0", _anim_file("zb_shandian"), 0, LIGHTNING, "0",
               "#2B2F77", "deep indigo bubble with a bright yellow zig-zag bolt across",
               False, False, {}),
    BubbleType("rock", 0, "zb_shitou", "0", _anim_file("zb_shitou"), 0, ROCK, "0",
               "#7A7570", "grey stone ball with cracks and chipped facets, matt (no highlight)",
               False, False, {}),
    BubbleType("blackhole", 0, "zb_heidong", "0", _anim_file("zb_heidong"), 0, BLACK_HOLE, "300",
               "#1A1025", "black disc with a violet spiral swirl and a faint rim glow; "
               "cracks appear after the first hit (Static01) and more after the second (Static02)",
               False, False, {
                   "heidong_Hit": _once("first hit: shudder, cracks appear"),
                   "heidong_Static01": _still("idle with a few cracks"),
                   "heidong_Hit01": _once("second hit: shudder, more cracks"),
                   "heidong_Static02": _still("idle badly cracked"),
               }),
    # One armature per colour number: "zb_baoshi_%d" with %d = C (1 to 6), each
    # in its own file "zb_effect/zb_baoshi_%d/zb_baoshi_%d.ExportJson".
    BubbleType("gem", 0, "zb_baoshi_%d", "1", "zb_effect/zb_baoshi_%d/zb_baoshi_%d.ExportJson", 6,
               GEM, "0", "per colour", "faceted crystal in the hue and symbol of colour C, "
               "a small white kitten silhouette inside (breaking a gem frees a cat)",
               False, False, {}),
    BubbleType("cat", 0, "zb_cat", "0", _anim_file("zb_cat"), 0, NO_RULE, "0",
               "#FFF4E0", "cream bubble with a cat face (ears above the circle); "
               "never mistaken for a colour",
               False, True, {}),
]

# Colour numbers a gem can show (its "C"); a shot's colorNumber is one of them.
GEM_COLOURS = [row[1] for row in ORDINARY_COLOURS]

UpType = namedtuple("UpType", "key animName animFile animFileCount look movements")
DownType = namedtuple("DownType", "key animName animFile animFileCount look")

UP_TYPES = [
    UpType("cloud", "zb_yunduo", _anim_file("zb_yunduo"), 0,
           "soft white cloud puff covering the bubble (the bubble's colour shows faintly through)",
           {"zb_yunduo_Static": _still("drifts slightly"),
            "zb_yunduo_Remove": _once("puffs apart and fades, 0.3 s")}),
]

DOWN_TYPES = [
    DownType("star", "zb_star", _anim_file("zb_star"), 0,
             "golden hexagonal tile lying flat in the cell, under the bubble"),
    DownType("bigstar", "zb_star_big", _anim_file("zb_star_big"), 0,
             "rose-gold hexagonal tile with a ring, under the bubble"),
]

# Skill shots: the launcher bubble's animName becomes one of these.
SkillShot = namedtuple("SkillShot", "skillth name animName look")
SKILL_SHOTS = [
    SkillShot(0, "bomb", "zb_zhadan", "round black bomb with a lit fuse"),
    SkillShot(1, "fireball", "zb_fireball", "orange-red ball wrapped in flames"),
    SkillShot(2, "rainbow", "zb_caiqiu", "bubble with rainbow stripes"),
]


def goal_movements(anim):
    """Movements of a goal object that flies to the goal panel."""
    return {
        anim + "_Fly": _still("spins slowly while flying to the goal panel"),
        anim + "_Collect": _once("pops into the goal panel, 0.3 s", [COLLECT_EVENT]),
    }


def goal_fly(anim):
    return anim + "_Fly"


def goal_collect(anim):
    return anim + "_Collect"


def bubble_movements(t, anim=None):
    """Movements of the armature of bubble type t (anim: the armature name,
    for gems the pattern with C put in)."""
    anim = anim or t.animName
    moves = {
        anim + "_Static": _still("still or breathing slightly"),
        anim + "_Remove": _once("burst 0.3 s: grows, fades, ring of droplets", [REMOVE_EVENT]),
    }
    if t.shooter:
        moves.update({
            anim + "_Round": _still("slow shimmer at the launcher"),
            anim + "_Add": _once("scale-in from 0 to 1 in 0.2 s"),
            anim + "_Moving": _still("slight squash while flying"),
        })
    if t.goal:
        moves.update(goal_movements(anim))
    moves.update(t.extra_movements)
    return moves


def skill_shot_movements(s):
    a = s.animName
    return {
        a + "_Round": _still("at the launcher"),
        a + "_Static": _still("still"),
        a + "_Moving": _still("flying"),
        a + "_Remove": _once("explodes / bursts, 0.35 s"),
    }


def down_movements(d):
    moves = {
        d.animName + "_Static": _still("lies still, faint glint"),
        "zb_star_Static": _still("lies still (after a hit)"),
        "zb_star_Hit": _once("flash and bounce when the bubble above bursts"),
    }
    moves.update(goal_movements(d.animName))
    return moves


def armatures():
    """Every armature named by the type tables and skill shots:
    list of (file, armature name, {movement: Movement})."""
    out = []
    for t in BUBBLE_TYPES:
        if t.animFileCount > 0:
            for j in range(1, t.animFileCount + 1):
                name = t.animName % j
                out.append((t.animFile % (j, j), name, bubble_movements(t, name)))
        else:
            out.append((t.animFile, t.animName, bubble_movements(t)))
    for u in UP_TYPES:
        out.append((u.animFile, u.animName, dict(u.movements)))
    for d in DOWN_TYPES:
        out.append((d.animFile, d.animName, down_movements(d)))
    for s in SKILL_SHOTS:
        out.append((_anim_file(s.animName), s.animName, skill_shot_movements(s)))
    return out


def bubble(key):
    return next(t for t in BUBBLE_TYPES if t.key == key)


SHOOTER_KEYS = [t.key for t in BUBBLE_TYPES if t.shooter]

# Aim-guide dots: "dot/%s.png" with the animName of every shooter type, and
# "dot/zb_hong.png" (the first dots and special shots) among them.
DOT_SIZE = (18, 18)
DOT_PICTURES = ["dot/%s.png" % t.animName for t in BUBBLE_TYPES if t.shooter]

# ---------------------------------------------------------------------------
# Pictures and atlas strips that "UI/ui_cfg.json" names.

Strip = namedtuple("Strip", "path glyph glyphs look")
Picture = namedtuple("Picture", "path size look")

DIGITS = "0123456789"

# The combo strip holds ";" after ":" (character order of the strip); it is
# drawn as a multiplication sign, so the combo text "%d%s" with addstr ";"
# reads "5x".
COMBO_SUFFIX = ";"

STRIPS = {
    "shots": Strip("UI/UI/font/font_shots.png", (30, 42), DIGITS,
                   "white digits with a dark outline (tinted by the game when shots run low)"),
    "score": Strip("UI/UI/font/font_score.png", (24, 34), DIGITS,
                   "white digits with a dark outline (tinted by the game)"),
    "bigscore": Strip("UI/UI/font/font_bigscore.png", (34, 46), DIGITS,
                      "gold digits with a brown outline"),
    "combo": Strip("UI/UI/font/font_combo.png", (44, 60), DIGITS + ":" + COMBO_SUFFIX,
                   "bold orange-to-yellow digits with a dark outline; ':' a colon, "
                   "';' drawn as a multiplication sign"),
}

# Goal pictures of "goalmaps" (loaded into "main_goal_pic").
GOAL_PICTURE_SIZE = (90, 90)


def goal_picture(key):
    return "photo/goal/goal_%s.png" % key


# Goal keys: the down types (tile goal), the shooter colours and the cat
# (collect goal), and the cat for the gem goal (a broken gem frees a cat).
GOAL_KEYS = [d.key for d in DOWN_TYPES] + SHOOTER_KEYS + ["cat"]

# Skills: position in "skillitems" is the skill id; three purchase options each.
SKILL_PACKS = [1, 3, 9]
SKILL_PRICES = [30, 80, 200]
SKILL_ICON_SIZE = (110, 110)


def skill_picture(skill, pack):
    return "photo/skill/skill_%s_%d.png" % (skill.name, pack)


PICTURES = (
    [Picture(goal_picture(k), GOAL_PICTURE_SIZE,
             "the goal object (tile, bubble or cat) on a soft round badge") for k in GOAL_KEYS]
    + [Picture(skill_picture(s, n), SKILL_ICON_SIZE,
               "%s icon; pack of %d shows %d of them (or the number on a ribbon)" % (s.name, n, n))
       for s in SKILL_SHOTS for n in SKILL_PACKS]
)

# Fonts that the data names.
LEVEL_FONT = "fonts/DejaVuSans.ttf"

# Combo armatures (one file, named by "ComboArm").
COMBO_FILE = "zb_effect/zb_combo/zb_combo.ExportJson"
COMBO_TEXT_ARMATURE = "zb_comboText"
COMBO_TEXT_BONE = "num"
# (threshold, movement, word shown by the armature beside the number)
COMBO_TEXTS = [
    (2, "zb_comboText_good", "Good"),
    (5, "zb_comboText_great", "Great"),
    (9, "zb_comboText_super", "Super"),
]
# (threshold, current, armature, movement, look)
COMBO_EFFECTS = [
    (4, False, "zb_comboFX_glow", "zb_comboFX_glow_run", "warm glow around the launcher, loops"),
    (5, True, "zb_comboFX_pop", "zb_comboFX_pop_run", "one burst of stars across the screen"),
    (6, False, "zb_comboFX_blaze", "zb_comboFX_blaze_run", "flames along the screen edges, loops"),
]


def combo_armatures():
    """(file, armature, movements) of the combo texts and effects. At rest
    (before any movement and after "%s_add") they show nothing; the text
    movements pop the word and the number in and fade them out."""
    text_moves = {m: _once("'%s' with the number: pops in, holds, fades out, 1.2 s" % w)
                  for _, m, w in COMBO_TEXTS}
    out = [(COMBO_FILE, COMBO_TEXT_ARMATURE, text_moves)]
    for _, current, name, move, look in COMBO_EFFECTS:
        out.append((COMBO_FILE, name, {
            name + "_add": _once("rest: fades to nothing"),
            move: _once(look) if current else _still(look),
        }))
    return out


# Tutorial pages: one widget per picture name in "UI/guidUi_1.json" (the page
# picture, above the notice text); "guid_finger" is the animated-finger page.
GUIDE_FINGER = "guid_finger"
GUIDE_PICTURES = {
    "guid_pic_aim": "a finger dragging up from the launcher with a dotted aim line",
    "guid_pic_match": "three bubbles of one colour bursting",
    "guid_pic_drop": "a cluster falling after its support bursts, into the pots",
    "guid_pic_swap": "the launcher and the next bubble with a curved swap arrow",
    "guid_pic_goal": "the goal panel with its counter",
    "guid_pic_tiles": "a golden tile revealed under a burst bubble",
    "guid_pic_cloud": "a cloud puffing away when a bubble lands beside it",
    "guid_pic_air": "a shot flying through an air bubble",
    "guid_pic_rock": "a rock cracking beside a bursting group",
    "guid_pic_lightning": "a lightning bubble clearing its row",
    "guid_pic_gem": "a shot of the gem's colour shattering the gem; a cat jumps out",
    "guid_pic_blackhole": "a black hole swallowing shots, cracking, bursting",
    "guid_pic_skill": "the three skill buttons: bomb, fire ball, rainbow",
    "guid_pic_furball": "a falling bubble bouncing on a fur ball above the pots",
}

# Pot pictures and shapes (drawn by tools/assetgen/pots.py, which also writes
# the matching shape files).
POT_KINDS = ["purple", "gold", "green"]
