#!/usr/bin/env python3
"""Writes Content/Maps/Meadow_Height.png, the height map of the default map's landscape.

121 x 121 16-bit grey samples of gentle hills, within about 100 units of the landscape's base (sample 32768) at the
map's vertical scale of 100 (128 steps a unit). Only the standard library is used."""
import math
import struct
import sys
import zlib

SIZE = 121
SPACING = 20.0  # units between samples, the map's horizontal scale
STEPS_PER_UNIT = 128.0 / 100.0


def height(column, row):
    x = column * SPACING - 1200.0
    y = row * SPACING - 1200.0
    return 60.0 * math.sin(x / 700.0) * math.cos(y / 900.0) + 35.0 * math.sin((x + 1.5 * y) / 450.0)


def png(width, height_, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"".join(struct.pack(">H", sample) for sample in row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height_, 16, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "Content/Maps/Meadow_Height.png"
    rows = [[int(round(32768 + height(c, r) * STEPS_PER_UNIT)) for c in range(SIZE)] for r in range(SIZE)]
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
