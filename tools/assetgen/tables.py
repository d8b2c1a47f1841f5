"""The bubble, up (cover) and down (tile) type tables, from catalog.py."""
import catalog
from common import csv_text, write_text

BUBBLE_HEADER = ["key", "colorNumber", "animName", "name", "colour", "look", "spare6", "spare7",
                 "displayKind", "animFile", "animFileCount", "category", "spare12", "scoreTag"]
UP_DOWN_HEADER = ["key", "name", "animName", "spare3", "spare4", "spare5",
                  "animFile", "animFileCount", "spare8"]


def bubble_rows():
    rows = [BUBBLE_HEADER]
    for t in catalog.BUBBLE_TYPES:
        rows.append([t.key, t.colorNumber, t.animName, t.key, t.colour,
                     t.look.split(",")[0].split(";")[0], "", "",
                     t.displayKind, t.animFile, t.animFileCount, t.category, "", t.scoreTag])
    return rows


def up_down_rows(types):
    rows = [UP_DOWN_HEADER]
    for t in types:
        rows.append([t.key, t.key, t.animName, "", "", "", t.animFile, t.animFileCount, 0])
    return rows


def generate(assets):
    write_text(assets, "Doc_CSV/PopBub.csv", csv_text(bubble_rows()))
    write_text(assets, "Doc_CSV/PopBubUp.csv", csv_text(up_down_rows(catalog.UP_TYPES)))
    write_text(assets, "Doc_CSV/PopBubDown.csv", csv_text(up_down_rows(catalog.DOWN_TYPES)))
