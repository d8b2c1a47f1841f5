"""Armature files: bones with pictures and the movements that pose them.

A file is written with its pictures beside it (picture paths in an armature
file are relative to its folder). Frame rate 30 everywhere, so 9 frames are
0.3 s.
"""
import io
import json
import os

FPS = 30


class Armature:
    def __init__(self, name):
        self.name = name
        self.bones = []
        self.movements = []
        self.pictures = {}  # file name in the armature's folder -> PIL image

    def bone(self, name, pictures=(), parent="", z=0, **rest):
        """pictures: list of (file name, image) or (file name, image, anchorX, anchorY)."""
        displays = []
        for p in pictures:
            fname, img = p[0], p[1]
            self.pictures[fname] = img
            d = {"picture": fname}
            if len(p) > 2:
                d["anchorX"], d["anchorY"] = p[2], p[3]
            displays.append(d)
        bone = {"name": name}
        if parent:
            bone["parent"] = parent
        if z:
            bone["z"] = z
        bone.update({k: v for k, v in rest.items()})
        if displays:
            bone["displays"] = displays
        self.bones.append(bone)
        return self

    def move(self, name, duration, loop=False, keys=None, events=()):
        m = {"name": name, "duration": int(duration), "loop": bool(loop)}
        if keys:
            m["keyframes"] = {b: [clean(k) for k in kfs] for b, kfs in keys.items()}
        if events:
            m["events"] = [{"frame": int(f), "name": n} for f, n in events]
        for other in self.movements:
            if other["name"] == name:
                raise ValueError("%s: movement %s twice" % (self.name, name))
        self.movements.append(m)
        return self

    def movement_names(self):
        return {m["name"]: m for m in self.movements}

    def data(self):
        return {"name": self.name, "bones": self.bones, "movements": self.movements}


def clean(k):
    out = {}
    for key, v in k.items():
        if isinstance(v, float):
            v = round(v, 3)
            if v == int(v):
                v = int(v)
        out[key] = v
    return out


def kf(frame, **values):
    values["frame"] = frame
    return values


def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, format="PNG", optimize=True)
    return buf.getvalue()


def write_if_changed(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def write_file(assets, rel, armatures):
    """Writes the armature file rel (asset path) holding these armatures, and
    every picture they name into its folder."""
    folder = os.path.dirname(rel)
    names = set()
    for a in armatures:
        if a.name in names:
            raise ValueError("%s: armature %s twice" % (rel, a.name))
        names.add(a.name)
        for fname, img in a.pictures.items():
            write_if_changed(os.path.join(assets, folder, fname), png_bytes(img))
    doc = {"frameRate": FPS, "armatures": [a.data() for a in armatures]}
    text = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    write_if_changed(os.path.join(assets, rel), text.encode("utf-8"))


def check_against(arm, wanted):
    """Every movement the catalog asks for is there, loops as it says and
    carries its frame events."""
    have = arm.movement_names()
    for name, wanted_move in wanted.items():
        if name not in have:
            raise ValueError("%s lacks movement %s" % (arm.name, name))
        m = have[name]
        if m["loop"] != wanted_move.loop:
            raise ValueError("%s.%s: loop should be %s" % (arm.name, name, wanted_move.loop))
        events = [e["name"] for e in m.get("events", [])]
        if list(wanted_move.frame_events) != events:
            raise ValueError("%s.%s: frame events %s, want %s" % (arm.name, name, events,
                                                                  list(wanted_move.frame_events)))
