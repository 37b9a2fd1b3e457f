#!/usr/bin/env python3
"""Writes docs/pictures_ui.png: the font, the logo, the icons and the picture
layers, enlarged and shown on the palettes of the screens and levels that use
them.

Run from anywhere: python3 tools/art/contact_sheet_ui.py
"""
import os

import preview

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SHEETS = os.path.join(ROOT, "assets", "sheets")
SCALE = 2
GAP = 8


def sheet(name):
    return preview.load(os.path.join(SHEETS, name + ".txt"))


def panel(width, height, palette, bg, layers):
    """A width by height view in palette indices: the background colour, then
    each (rows, x offset, y offset) layer repeated over it."""
    view = [[str(bg)] * width for _ in range(height)]
    for rows, ox, oy, frame_width in layers:
        h = len(rows)
        w = frame_width or len(rows[0])
        for y in range(height):
            for x in range(width):
                c = rows[(y + oy) % h][(x + ox) % w]
                if c != ".":
                    view[y][x] = c
    colours = preview.colours(palette)
    return [[colours[int(c)] for c in row] for row in view]


def crop(rows, x, y, w, h):
    return [r[x:x + w] for r in rows[y:y + h]]


def enlarge(pixels, k):
    out = []
    for row in pixels:
        line = [p for p in row for _ in range(k)]
        out.extend([line] * k)
    return out


def main():
    font = sheet("charset")
    panels = [
        panel(320, 48, "GRAYSCALE", 1, [(sheet("tobbin_logo"), 0, 0, None)]),
        panel(256, 32, "GRAYSCALE", 1, [(crop(font, 0, 0, 256, 32), 0, 0, None)]),
        # white on black, with a black margin so the top row is not lost on the page
        panel(260, 36, "GRAYSCALE", 6, [([r + "...." for r in crop(font, 0, 160, 256, 32)] + ["." * 260] * 4, -2, -2, None)]),
        (panel(16, 16, "MIDNIGHT_BLUE", 1, [(crop(sheet("tileset_level_universal"), 32, 0, 16, 16), 0, 0, None)]), 6),
        panel(320, 144, "CLASSIC_GREEN", 2, [(sheet("bg_level_woods"), 0, 0, None),
                                             (sheet("bg_level_woods2"), 0, 0, None)]),
        panel(320, 144, "SUNNY_YELLOW", 2, [(sheet("bg_level_woods"), 60, 200, None),
                                            (sheet("bg_level_woods2"), 120, 200, None)]),
        panel(320, 144, "DUSTY_BROWN", 2, [(sheet("bg_level_mountain"), 0, 30, None)]),
        panel(320, 48, "MOUNTAIN_RED", 4, [(sheet("bg_level_smog"), 0, 0, None)]),
        panel(320, 48, "GRAYSCALE", 3, [(sheet("bg_level_rain"), 0, 0, 8)]),
    ]
    panels = [p if isinstance(p, tuple) else (p, SCALE) for p in panels]
    width = max(len(p[0]) * k for p, k in panels) + 2 * GAP
    out = []
    white = (255, 255, 255)
    for p, k in panels:
        out.extend([[white] * width for _ in range(GAP)])
        big = enlarge(p, k)
        for row in big:
            out.append([white] * GAP + row + [white] * (width - GAP - len(row)))
    out.extend([[white] * width for _ in range(GAP)])
    os.makedirs(os.path.join(ROOT, "docs"), exist_ok=True)
    preview.write_png(os.path.join(ROOT, "docs", "pictures_ui.png"), out)


if __name__ == "__main__":
    main()
