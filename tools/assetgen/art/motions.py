"""The movements every round thing shares, by what they show.

Bones of a bubble armature: "body" (the face; its displays are the face's
states), "shine" (sheen, hidden at rest), "ring" and "d0".."d7" (the burst,
hidden at rest).
"""
import math

from .rig import kf

DROPS = 8


def bubble_bones(arm, face, droplet_img, ring_img, shine_img, extra_faces=()):
    arm.bone("body", [("face.png", face)] + list(extra_faces))
    arm.bone("shine", [("shine.png", shine_img)], z=1, opacity=0)
    arm.bone("ring", [("ring.png", ring_img)], z=2, opacity=0, scaleX=0.6, scaleY=0.6)
    for i in range(DROPS):
        arm.bone("d%d" % i, [("drop.png", droplet_img)], z=3, opacity=0)


def static(arm, name, display=None):
    body = [kf(0, scaleX=1, scaleY=1, tween="easeInOut"), kf(30, scaleX=1.012, scaleY=0.988,
                                                             tween="easeInOut"),
            kf(60, scaleX=1, scaleY=1)]
    if display is not None:
        body[0]["display"] = display
    arm.move(name, 60, loop=True, keys={"body": body})


def round_(arm, name):
    arm.move(name, 45, loop=True, keys={
        "body": [kf(0, scaleX=1, scaleY=1, tween="easeInOut"),
                 kf(22, scaleX=1.04, scaleY=1.04, tween="easeInOut"), kf(45, scaleX=1, scaleY=1)],
        "shine": [kf(0, opacity=0, tween="easeInOut"), kf(22, opacity=190, tween="easeInOut"),
                  kf(45, opacity=0)],
    })


def add(arm, name):
    arm.move(name, 6, keys={"body": [kf(0, scaleX=0, scaleY=0, tween="easeOut"),
                                     kf(6, scaleX=1, scaleY=1)]})


def moving(arm, name):
    arm.move(name, 12, loop=True, keys={
        "body": [kf(0, scaleX=1.06, scaleY=0.94, tween="easeInOut"),
                 kf(6, scaleX=0.97, scaleY=1.03, tween="easeInOut"),
                 kf(12, scaleX=1.06, scaleY=0.94)]})


def burst_keys(duration=9, spread=44, grow=1.35):
    """The bubble grows and fades while a ring widens and droplets fly out."""
    keys = {
        "body": [kf(0, scaleX=1, scaleY=1, opacity=255, tween="easeOut"),
                 kf(duration, scaleX=grow, scaleY=grow, opacity=0)],
        "shine": [kf(0, opacity=0)],
        "ring": [kf(0, scaleX=0.6, scaleY=0.6, opacity=230, tween="easeOut"),
                 kf(duration, scaleX=1.25, scaleY=1.25, opacity=0)],
    }
    for i in range(DROPS):
        a = 2 * math.pi * i / DROPS + 0.3
        keys["d%d" % i] = [
            kf(0, x=0, y=0, opacity=0, scaleX=1, scaleY=1, tween="easeOut"),
            kf(2, x=math.cos(a) * spread * 0.3, y=math.sin(a) * spread * 0.3, opacity=255,
               tween="easeOut"),
            kf(duration, x=math.cos(a) * spread, y=math.sin(a) * spread, opacity=0,
               scaleX=0.5, scaleY=0.5)]
    return keys


def remove(arm, name, event=None, duration=9):
    """The burst; its one frame event, when given, sits near the middle."""
    arm.move(name, duration, keys=burst_keys(duration),
             events=[(duration // 2, event)] if event else ())


def fly(arm, name):
    arm.move(name, 30, loop=True, keys={
        "body": [kf(0, rotation=0, scaleX=0.9, scaleY=0.9), kf(30, rotation=360)]})


def collect(arm, name, event):
    arm.move(name, 9, keys={
        "body": [kf(0, scaleX=1, scaleY=1, opacity=255, rotation=0, tween="easeOut"),
                 kf(3, scaleX=1.3, scaleY=1.3, tween="easeIn"),
                 kf(9, scaleX=0.2, scaleY=0.2, opacity=0)],
        "ring": [kf(0, scaleX=0.5, scaleY=0.5, opacity=220, tween="easeOut"),
                 kf(9, scaleX=1.3, scaleY=1.3, opacity=0)]},
        events=[(8, event)])


def shudder(arm, name, to_display, duration=12):
    """A hit: the body jolts, flashes its sheen and shows its next face."""
    arm.move(name, duration, keys={
        "body": [kf(0, x=0, scaleX=1, scaleY=1, tween="easeOut"),
                 kf(2, x=-4, scaleX=1.12, scaleY=0.9, tween="easeOut"),
                 kf(4, x=4, scaleX=0.94, scaleY=1.06, display=to_display, tween="easeOut"),
                 kf(7, x=-2, scaleX=1.03, scaleY=0.98, tween="easeOut"),
                 kf(duration, x=0, scaleX=1, scaleY=1)],
        "shine": [kf(0, opacity=0), kf(3, opacity=220), kf(duration, opacity=0)]})


def by_suffix(arm, name, wanted_move, events):
    """Builds movement `name` from what its suffix says it is; false when the
    suffix is not one of the shared kinds."""
    suffix = name.rsplit("_", 1)[-1]
    if suffix == "Static":
        static(arm, name)
    elif suffix == "Round":
        round_(arm, name)
    elif suffix == "Add":
        add(arm, name)
    elif suffix == "Moving":
        moving(arm, name)
    elif suffix == "Remove":
        remove(arm, name, events[0] if events else None)
    elif suffix == "Fly":
        fly(arm, name)
    elif suffix == "Collect":
        collect(arm, name, events[0])
    else:
        return False
    return True
