"""The two fonts of "fonts/", cut to the characters the game's texts use.

The game draws its text with DejaVu Sans and DejaVu Sans Bold
(fonts-dejavu-core). Shipped whole they are 1.4 MB, nearly all of it scripts
the game never shows, so they are cut to a character set made from the
content: printable ASCII (numbers, and every text the code makes itself),
every character of every JSON string in the assets (layouts, the UI
configuration, levels), and any other character a string literal of the
game's code holds. The cut keeps the outlines, advances and kerning the
renderer reads and drops hinting, which it does not use. The renderer
(FreeType, without a shaping library) reads kerning from a "kern" table
only, so the pair kerning of the cut's GPOS table is written there too. Then every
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
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._k_e_r_n import KernTable_format_0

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
    add_kern_table(font)
    return font


# A format 0 subtable's length is 16 bits: 14 bytes of header and 6 a pair.
PAIRS_PER_KERN_SUBTABLE = (0xFFFF - 14) // 6


def _pair_lookups(font):
    """The pair adjustment subtables of the horizontal kerning feature, by lookup."""
    table = font["GPOS"].table if "GPOS" in font else None
    if table is None or table.FeatureList is None:
        return
    indices = sorted({index for record in table.FeatureList.FeatureRecord
                      if record.FeatureTag == "kern"
                      for index in record.Feature.LookupListIndex})
    for index in indices:
        lookup = table.LookupList.Lookup[index]
        subtables = [st.ExtSubTable if lookup.LookupType == 9 else st for st in lookup.SubTable]
        yield [st for st in subtables if getattr(st, "LookupType", lookup.LookupType) == 2]


def _pair_value(subtable, left, right, classes1, classes2):
    """The first glyph's advance change of the pair in one subtable, or None."""
    if left not in subtable.Coverage.glyphs:
        return None
    if subtable.Format == 1:
        pair_set = subtable.PairSet[subtable.Coverage.glyphs.index(left)]
        for record in pair_set.PairValueRecord:
            if record.SecondGlyph == right:
                value = record.Value1
                return getattr(value, "XAdvance", 0) if value else 0
        return None
    record = subtable.Class1Record[classes1.get(left, 0)].Class2Record[classes2.get(right, 0)]
    value = record.Value1
    return getattr(value, "XAdvance", 0) if value else 0


def kerning_pairs(font):
    """{(left, right): units} of the GPOS pair kerning, as a shaper applies it:
    in each lookup the first subtable that covers the pair, summed over lookups."""
    order = font.getGlyphOrder()
    pairs = {}
    for subtables in _pair_lookups(font):
        covered = set()  # a later subtable of the same lookup does not apply to these
        for subtable in subtables:
            classes1 = subtable.ClassDef1.classDefs if subtable.Format == 2 else {}
            classes2 = subtable.ClassDef2.classDefs if subtable.Format == 2 else {}
            for left in subtable.Coverage.glyphs:
                seconds = ([r.SecondGlyph for r in
                            subtable.PairSet[subtable.Coverage.glyphs.index(left)].PairValueRecord]
                           if subtable.Format == 1 else order)
                for right in seconds:
                    if (left, right) in covered:
                        continue
                    value = _pair_value(subtable, left, right, classes1, classes2)
                    if value is not None:
                        covered.add((left, right))
                        if value:
                            pairs[(left, right)] = pairs.get((left, right), 0) + value
    return {pair: value for pair, value in pairs.items() if value}


def add_kern_table(font):
    """A "kern" table with the GPOS pair kerning, split into subtables that fit."""
    pairs = sorted(kerning_pairs(font).items(), key=lambda item: (
        font.getGlyphID(item[0][0]), font.getGlyphID(item[0][1])))
    if not pairs:
        return
    kern = newTable("kern")
    kern.version = 0
    kern.kernTables = []
    for start in range(0, len(pairs), PAIRS_PER_KERN_SUBTABLE):
        subtable = KernTable_format_0()
        subtable.version = 0
        subtable.format = 0
        subtable.coverage = 1  # horizontal kerning values
        subtable.kernTable = dict(pairs[start:start + PAIRS_PER_KERN_SUBTABLE])
        kern.kernTables.append(subtable)
    font["kern"] = kern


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
