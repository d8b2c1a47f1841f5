#!/usr/bin/env python3
"""Writes the desktop demo scene's pictures and sounds into this folder.

Run it again after changing it; the files it writes are committed, so the
host runs without it. Only the Python standard library is used.
"""
import math
import os
import struct
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import pngwrite  # noqa: E402


def write_png(name, width, height, pixel):
    pngwrite.write_png(os.path.join(HERE, name), width, height, pixel)


def bubble(x, y, size=64):
    """A shaded bubble with a star on it, so its turning shows."""
    cx = cy = (size - 1) / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    if r > size / 2 - 1:
        return (0, 0, 0, 0)
    angle = math.atan2(dy, dx)
    star = r < (size / 4) * (0.55 + 0.45 * math.cos(5 * angle))
    if star:
        return (255, 236, 120, 255)
    shade = 1.0 - 0.45 * (r / (size / 2))
    highlight = max(0.0, 1.0 - math.hypot(x - size * 0.32, y - size * 0.3) / (size * 0.18))
    red = min(255, int(60 * shade + 195 * highlight))
    green = min(255, int(150 * shade + 105 * highlight))
    blue = min(255, int(235 * shade + 20 * highlight))
    return (red, green, blue, 255)


def write_tone(name, seconds, frequency, volume):
    rate = 22050
    frames = int(rate * seconds)
    samples = bytearray()
    for i in range(frames):
        fade = min(1.0, i / 200, (frames - i) / 200)
        value = volume * fade * math.sin(2 * math.pi * frequency * i / rate)
        samples += struct.pack("<h", int(value * 32767))
    with wave.open(os.path.join(HERE, name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(samples))


if __name__ == "__main__":
    write_png("bubble.png", 64, 64, bubble)
    write_png("digits.png", pngwrite.DIGIT_CELL_W * len(pngwrite.DIGIT_GLYPHS),
              pngwrite.DIGIT_CELL_H, pngwrite.digit_strip((255, 255, 255, 255)))
    write_tone("pop.wav", 0.08, 880, 0.4)
    write_tone("loop.wav", 1.0, 220, 0.15)
