"""PNG writing and a small dot font for the scripts that draw our pictures.

Only the standard library: every row is stored unfiltered (filter type 0) and
deflated with zlib at level 9, so the same pixels always give the same bytes
and the committed pictures can be remade anywhere. A script outside this
folder puts it on its import path first:

    sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
    import pngwrite
"""
import struct
import zlib


def png_bytes(width, height, pixel):
    """The PNG file of an 8-bit RGBA picture; pixel(x, y) -> (r, g, b, a), y = 0 at the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def write_png(path, width, height, pixel):
    with open(path, "wb") as out:
        out.write(png_bytes(width, height, pixel))


# 5 x 7 dot glyphs for "0".."9" and ":" (in that order), one string per row.
DIGIT_GLYPHS = [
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
DIGIT_CELL_W, DIGIT_CELL_H, DIGIT_DOT = 24, 32, 4  # dots of 4 px, 2 px in from the cell's corner


def digit_strip(color):
    """The pixel function of a strip of DIGIT_GLYPHS in cells of 24 x 32, for an atlas label.

    Its size is DIGIT_CELL_W * len(DIGIT_GLYPHS) by DIGIT_CELL_H; color is (r, g, b, a).
    """
    def pixel(x, y):
        glyph = DIGIT_GLYPHS[x // DIGIT_CELL_W]
        gx = (x % DIGIT_CELL_W - 2) // DIGIT_DOT
        gy = (y % DIGIT_CELL_H - 2) // DIGIT_DOT
        if 0 <= gx < 5 and 0 <= gy < 7 and glyph[gy][gx] == "1":
            return color
        return (0, 0, 0, 0)

    return pixel
