#!/usr/bin/env python3
"""Reads a strip of the X screen, for the window test.

  screen_strip.py grab X0 Y0 X1 Y1 OUT      the strip's pixels (screen pixels, y down) into OUT
  screen_strip.py diff A B                   how many pixels differ clearly between two grabs

Uses libX11 through ctypes (the X server is Xvfb); exits 77 when libX11 or the
display cannot be opened, which the test reports as skipped.
"""

import ctypes
import ctypes.util
import sys

Z_PIXMAP = 2
CLEAR_DIFFERENCE = 60  # summed over the three channels: more than antialiasing or a shimmer


def open_display():
    name = ctypes.util.find_library("X11")
    if not name:
        sys.exit(77)
    x11 = ctypes.cdll.LoadLibrary(name)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit(77)
    return x11, display


def grab(x0, y0, x1, y1, out):
    x11, display = open_display()
    root = x11.XDefaultRootWindow(display)
    width, height = x1 - x0, y1 - y0
    image = x11.XGetImage(display, root, x0, y0, width, height, 0xFFFFFFFF, Z_PIXMAP)
    if not image:
        sys.exit("XGetImage failed")
    with open(out, "w") as target:
        target.write("%d %d\n" % (width, height))
        for y in range(height):
            target.write(" ".join("%06x" % (x11.XGetPixel(image, x, y) & 0xFFFFFF)
                                  for x in range(width)) + "\n")


def read(path):
    with open(path) as source:
        source.readline()
        return [int(value, 16) for line in source for value in line.split()]


def diff(a, b):
    first, second = read(a), read(b)
    changed = 0
    for p, q in zip(first, second):
        distance = sum(abs(((p >> shift) & 0xFF) - ((q >> shift) & 0xFF)) for shift in (0, 8, 16))
        changed += distance > CLEAR_DIFFERENCE
    print(changed)


if __name__ == "__main__":
    if sys.argv[1] == "grab":
        grab(*[int(v) for v in sys.argv[2:6]], sys.argv[6])
    else:
        diff(sys.argv[2], sys.argv[3])
