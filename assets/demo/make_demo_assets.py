#!/usr/bin/env python3
"""Writes the desktop demo scene's pictures and sounds into this folder.

Run it again after changing it; the files it writes are committed, so the
host runs without it. Only the Python standard library is used.
"""
import math
import os
import struct
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), rows from the top."""
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(png)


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


# 5 x 7 dot glyphs for "0".."9" and ":", drawn 4 times larger in 24 x 32 cells.
GLYPHS = [
    ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    ["11111", "00010", "00100", "00010", "00001", "10001", "01110"],
    ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    ["00000", "01100", "01100", "00000", "01100", "01100", "00000"],
]
CELL_W, CELL_H, DOT = 24, 32, 4


def digits(x, y):
    glyph = GLYPHS[x // CELL_W]
    gx = (x % CELL_W - 2) // DOT
    gy = (y % CELL_H - 2) // DOT
    if 0 <= gx < 5 and 0 <= gy < 7 and glyph[gy][gx] == "1":
        return (255, 255, 255, 255)
    return (0, 0, 0, 0)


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
    write_png("digits.png", CELL_W * len(GLYPHS), CELL_H, digits)
    write_tone("pop.wav", 0.08, 880, 0.4)
    write_tone("loop.wav", 1.0, 220, 0.15)
