#!/usr/bin/env python3
"""Looks at a picture source the way the game will show it.

    python3 tools/art/preview.py SHEET.txt OUT.png [--palette NAME] [--bg N] [--scale K]
                                 [--tile COLS ROWS] [--crop X Y W H]

Writes an enlarged RGB PNG of the grid recoloured with one of the game's nine
palettes. Index 0 shows the palette colour --bg (the level's background colour;
default: a checker so transparency is visible). --tile repeats the picture to
judge seams. No image library is needed: the PNG is written with zlib.
"""
import argparse
import struct
import zlib

PALETTES = {
    "GRAYSCALE": [(161, 161, 161), (121, 121, 121), (81, 81, 81), (40, 40, 40)],
    "CLASSIC_GREEN": [(190, 241, 51), (139, 172, 15), (48, 98, 48), (15, 56, 15)],
    "MIDNIGHT_BLUE": [(234, 195, 255), (151, 120, 198), (105, 80, 130), (51, 36, 42)],
    "DUSTY_BROWN": [(234, 230, 153), (183, 162, 102), (141, 105, 61), (94, 43, 14)],
    "SUNNY_YELLOW": [(227, 213, 136), (160, 146, 95), (105, 90, 61), (49, 34, 28)],
    "ICY_BLUE": [(175, 188, 217), (133, 139, 159), (98, 94, 107), (51, 39, 43)],
    "MOUNTAIN_RED": [(255, 183, 185), (222, 123, 124), (171, 73, 72), (28, 26, 27)],
    "MUSTARD_ORANGE": [(248, 192, 136), (248, 128, 79), (170, 79, 43), (47, 29, 25)],
    "POISON_PURPLE": [(203, 165, 236), (160, 71, 236), (81, 42, 94), (43, 25, 32)],
}


def colours(name):
    return [None, (255, 255, 255)] + PALETTES[name] + [(0, 0, 0)]


def load(path):
    rows = []
    size = None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            if size is None:
                _, w, h = line.split()
                size = (int(w), int(h))
                continue
            rows.append(line)
    assert size and len(rows) == size[1] and all(len(r) == size[0] for r in rows), path
    return rows


def write_png(path, pixels):
    h = len(pixels)
    w = len(pixels[0])
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def render(rows, palette="GRAYSCALE", bg=None, scale=4, tile=(1, 1)):
    pal = colours(palette)
    h = len(rows)
    w = len(rows[0])
    out = []
    for ty in range(tile[1] * h):
        line = []
        for tx in range(tile[0] * w):
            c = rows[ty % h][tx % w]
            if c == ".":
                if bg is None:
                    p = (200, 200, 200) if ((tx // 4 + ty // 4) % 2) else (230, 230, 230)
                else:
                    p = pal[bg]
            else:
                p = pal[int(c)]
            line.extend([p] * scale)
        out.extend([line] * scale)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sheet")
    ap.add_argument("out")
    ap.add_argument("--palette", default="GRAYSCALE")
    ap.add_argument("--bg", type=int, default=None)
    ap.add_argument("--scale", type=int, default=4)
    ap.add_argument("--tile", type=int, nargs=2, default=(1, 1))
    ap.add_argument("--crop", type=int, nargs=4, default=None)
    a = ap.parse_args()
    rows = load(a.sheet)
    if a.crop:
        x, y, w, h = a.crop
        rows = [r[x:x + w] for r in rows[y:y + h]]
    write_png(a.out, render(rows, a.palette, a.bg, a.scale, tuple(a.tile)))


if __name__ == "__main__":
    main()
