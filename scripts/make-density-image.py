#!/usr/bin/env python3
"""Writes Content/Textures/snow_tigerG.png, the project's own grey density image.

Dark pixels ask for close turfs, bright ones for distant turfs, white for none: a tiger-stripe field of bands
bent by slow waves, with a few clearings of white snow. Only the standard library is used."""
import math
import struct
import sys
import zlib

SIZE = 1024


def pixel(x, y):
    u, v = x / SIZE, y / SIZE
    bend = 0.08 * math.sin(2 * math.pi * (v * 1.5 + 0.1)) + 0.04 * math.sin(2 * math.pi * u * 3.0)
    stripe = 0.5 + 0.5 * math.sin(2 * math.pi * (u * 7.0 + bend * 6.0))
    grey = 25 + stripe * 170
    for cx, cy, r in ((0.22, 0.30, 0.07), (0.71, 0.64, 0.09), (0.45, 0.86, 0.05)):
        d = math.hypot(u - cx, v - cy) / r
        if d < 1.0:
            grey = 255 if d < 0.6 else max(grey, 255 - (d - 0.6) / 0.4 * (255 - grey))
    return int(round(min(255.0, grey)))


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "Content/Textures/snow_tigerG.png"
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
