"""The two fonts of "fonts/", cut to the characters the game's texts use.

The game draws its text with DejaVu Sans and DejaVu Sans Bold
(fonts-dejavu-core). Shipped whole they are 1.4 MB, nearly all of it scripts
the game never shows, so they are cut to a character set made from the
content: printable ASCII (numbers, and every text the code makes itself),
every character of every JSON string in the assets (layouts, the UI
configuration, levels), and any other character a string literal of the
game's code holds. The cut keeps the outlines, advances and kerning the
renderer reads and drops hinting, which it does not use. Then every
character of the set is checked against each cut font: a text the game
shows with a character the font lacks fails the generator, naming the file.

Runs after the modules that write texts.
"""
import glob
import io
import json
import os
import re

from fontTools import subset
from fontTools.ttLib import TTFont

from common import write_bytes

SOURCE = "/usr/share/fonts/truetype/dejavu"
FONTS = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
ASCII = {chr(c) for c in range(0x20, 0x7F)}
CODE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Classes")
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def _strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from _strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from _strings(item)


UNIVERSAL_NAME = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def _unescaped(literal):
    """A literal's characters, its universal character names ("\\u2605") as the
    characters they name."""
    return UNIVERSAL_NAME.sub(lambda m: chr(int(m.group(1) or m.group(2), 16)), literal)


def texts(assets):
    """(where, text) for every string the game may show."""
    found = []
    for path in sorted(glob.glob(os.path.join(assets, "**", "*"), recursive=True)):
        if not path.endswith((".json", ".ExportJson")):
            continue
        with open(path, encoding="utf-8") as f:
            try:
                value = json.load(f)
            except ValueError as error:
                raise SystemExit("fonts: %s is not JSON: %s" % (path, error))
        rel = os.path.relpath(path, assets)
        found += [(rel, text) for text in _strings(value)]
    for path in sorted(glob.glob(os.path.join(CODE, "**", "*.[ch]*"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            rel = os.path.relpath(path, os.path.join(CODE, ".."))
            found += [(rel, text) for text in map(_unescaped, STRING_LITERAL.findall(f.read()))
                      if any(ord(c) > 0x7E for c in text)]
    return found


def characters(found):
    chars = set(ASCII)
    for _, text in found:
        chars.update(c for c in text if c >= " ")
    return chars


def cut(source, chars):
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["kern"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # names, copyright, licence
    options.notdef_outline = True
    options.glyph_names = False
    options.drop_tables += ["FFTM"]  # a font editor's timestamps
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    return font


def check(font, name, found):
    """Every character of every text is in the font's character map."""
    mapped = set(font.getBestCmap())
    missing = []
    for where, text in found:
        lacking = sorted({c for c in text if c >= " " and ord(c) not in mapped})
        if lacking:
            missing.append("%s: %r needs %s" % (where, text, "".join(lacking)))
    if missing:
        raise SystemExit("fonts: %s lacks characters the game shows:\n  %s"
                         % (name, "\n  ".join(missing)))


def generate(assets):
    found = texts(assets)
    chars = characters(found)
    for name in FONTS:
        font = cut(os.path.join(SOURCE, name), chars)
        check(font, name, found + [("printable ASCII", "".join(sorted(ASCII)))])
        out = io.BytesIO()
        font.save(out)
        write_bytes(assets, "fonts/" + name, out.getvalue())
