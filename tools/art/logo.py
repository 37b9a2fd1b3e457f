#!/usr/bin/env python3
"""Writes assets/sheets/tobbin_logo.txt and .frames: the 320 by 48 title picture.

The name is drawn as thick rounded strokes (each letter a few line segments),
rasterised, outlined in ink, bevelled with light from the top left and given a
drop shadow; behind it stands a pale city skyline on a ground line, with a gem
at either end. Everything stays inside a margin so the picture sits cleanly on
the white title screen.

Run from anywhere: python3 tools/art/logo.py
"""
import math
import os

W, H = 320, 48
TITLE = "VELQUARRAN LAND"

# Letter skeletons in a box LW by LH (stroke centres, y downwards).
LW, LH = 12.0, 22.0
STROKE = 2.6     # stroke radius: letters are about 5 pixels thick
OUTLINE = 1.6    # ink around the strokes
PITCH = 19       # advance from one letter to the next
SPACE = 11       # advance of the space
TOP = 5          # top of the skeleton box


def arc(cx, cy, rx, ry, a0, a1, steps=10):
    """Points on an elliptic arc, angles in degrees, 0 = right, 90 = down."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def skeleton(ch):
    w, h = LW, LH
    if ch == "V":
        return [[(0, 0), (w / 2, h), (w, 0)]]
    if ch == "E":
        return [[(w, 0), (0, 0), (0, h), (w, h)], [(0, h / 2), (w * 0.75, h / 2)]]
    if ch == "L":
        return [[(0, 0), (0, h), (w, h)]]
    if ch == "Q":
        return [arc(w / 2, h / 2, w / 2, h / 2, 0, 360, 24), [(w * 0.55, h * 0.7), (w + 1.5, h + 1.5)]]
    if ch == "U":
        return [[(0, 0)] + arc(w / 2, h - w / 2, w / 2, w / 2, 180, 0, 10)[::-1][::-1] + [(w, 0)]]
    if ch == "A":
        return [[(0, h), (w * 0.3, 0), (w * 0.7, 0), (w, h)], [(w * 0.15, h * 0.58), (w * 0.85, h * 0.58)]]
    if ch == "R":
        return [[(0, h), (0, 0), (w * 0.55, 0)] + arc(w * 0.55, h * 0.25, w * 0.45, h * 0.25, -90, 90, 8)
                + [(0, h / 2)], [(w * 0.45, h / 2), (w, h)]]
    if ch == "N":
        return [[(0, h), (0, 0), (w, h), (w, 0)]]
    if ch == "D":
        return [[(0, 0), (w * 0.4, 0)] + arc(w * 0.4, h / 2, w * 0.6, h / 2, -90, 90, 12)
                + [(0, h), (0, 0)]]
    raise KeyError(ch)


def seg_dist(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    L = dx * dx + dy * dy
    t = 0 if L == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / L))
    cx, cy = ax + t * dx, ay + t * dy
    return math.hypot(px - cx, py - cy)


def letter_segments():
    segs = []
    x = (W - (PITCH * (len(TITLE) - 1 - TITLE.count(" ")) + SPACE * TITLE.count(" ") + LW)) / 2
    for ch in TITLE:
        if ch == " ":
            x += SPACE
            continue
        for line in skeleton(ch):
            for a, b in zip(line, line[1:]):
                segs.append(((x + a[0], TOP + a[1]), (x + b[0], TOP + b[1])))
        x += PITCH
    return segs


def distance_field(segs):
    field = [[99.0] * W for _ in range(H)]
    for y in range(H):
        for x in range(W):
            px, py = x + 0.5, y + 0.5
            best = 99.0
            for a, b in segs:
                if min(a[0], b[0]) - 6 < px < max(a[0], b[0]) + 6 and min(a[1], b[1]) - 6 < py < max(a[1], b[1]) + 6:
                    best = min(best, seg_dist(px, py, a, b))
            field[y][x] = best
    return field


def skyline(grid):
    """A pale skyline standing on a ground line along the bottom rows."""
    ground = H - 4
    # (left, width, height above the ground, roof)
    buildings = [
        (14, 12, 9, "flat"), (26, 10, 15, "antenna"), (36, 16, 7, "tank"), (52, 12, 12, "step"),
        (64, 14, 22, "flat"), (78, 10, 10, "flat"), (88, 18, 14, "tank"), (106, 10, 26, "antenna"),
        (116, 16, 11, "step"), (132, 12, 18, "flat"), (144, 18, 8, "tank"), (162, 12, 24, "flat"),
        (174, 14, 12, "step"), (188, 10, 16, "antenna"), (198, 18, 9, "flat"), (216, 12, 20, "flat"),
        (228, 14, 11, "tank"), (242, 16, 15, "step"), (258, 10, 25, "antenna"), (268, 16, 10, "flat"),
        (284, 12, 14, "step"), (296, 10, 8, "flat"),
    ]
    for left, width, height, roof in buildings:
        top = ground - height
        for y in range(top, ground):
            for x in range(left, left + width):
                grid[y][x] = "2"
        # lit windows in a regular grid, a few dark
        for wy in range(top + 3, ground - 2, 4):
            for wx in range(left + 2, left + width - 2, 4):
                if (wx * 7 + wy * 13) % 5 != 0:
                    grid[wy][wx] = "1"
                    grid[wy][wx + 1] = "1"
                else:
                    grid[wy][wx] = "3"
                    grid[wy][wx + 1] = "3"
        # shade the right side of each building: light from the top left
        for y in range(top, ground):
            grid[y][left + width - 1] = "3"
        for x in range(left, left + width):
            grid[top][x] = "3"
        if roof == "antenna":
            mid = left + width // 2
            for y in range(top - 6, top):
                grid[y][mid] = "3"
            grid[top - 7][mid] = "2"
        elif roof == "tank":
            for y in range(top - 4, top):
                for x in range(left + 2, left + 7):
                    grid[y][x] = "3" if x == left + 6 or y == top - 4 else "2"
        elif roof == "step":
            for y in range(top - 3, top):
                for x in range(left + 3, left + width - 3):
                    grid[y][x] = "3" if x == left + width - 4 else "2"
    for x in range(10, W - 10):
        grid[ground][x] = "3"
        grid[ground + 1][x] = "4"
    for x in range(12, W - 12):
        grid[ground + 2][x] = "3"


GEM = """
..66666..
.6112336.
661123366
666666666
.6123346.
..63346..
...646...
....6....
""".split()


def put(grid, art, x0, y0):
    for y, row in enumerate(art):
        for x, c in enumerate(row):
            if c != ".":
                grid[y0 + y][x0 + x] = c


def main():
    grid = [["."] * W for _ in range(H)]
    skyline(grid)
    field = distance_field(letter_segments())
    inside = [[field[y][x] <= STROKE for x in range(W)] for y in range(H)]
    edge = [[field[y][x] <= STROKE + OUTLINE for x in range(W)] for y in range(H)]
    # drop shadow: the outlined letters moved down and right, in a dark tone
    for y in range(H):
        for x in range(W):
            if y >= 2 and x >= 2 and edge[y - 2][x - 2] and not edge[y][x]:
                grid[y][x] = "5"
    for y in range(H):
        for x in range(W):
            if edge[y][x] and not inside[y][x]:
                grid[y][x] = "6"
            elif inside[y][x]:
                # bevel: light on the upper left rim, shadow on the lower right,
                # the face darkening a little from top to bottom
                lit = y > 0 and x > 0 and not inside[y - 1][x - 1]
                dark = y + 1 < H and x + 1 < W and not inside[y + 1][x + 1]
                if lit and not dark:
                    grid[y][x] = "1"
                elif dark and not lit:
                    grid[y][x] = "4"
                else:
                    grid[y][x] = "2" if y < TOP + LH * 0.55 else "3"
    put(grid, GEM, 4, 12)
    put(grid, GEM, W - 4 - len(GEM[0]), 12)
    sheets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sheets")
    with open(os.path.join(sheets, "tobbin_logo.txt"), "w") as out:
        out.write("# The title picture: the game's name over a skyline (written by tools/art/logo.py).\n")
        out.write(f"size {W} {H}\n")
        for row in grid:
            out.write("".join(row) + "\n")
    with open(os.path.join(sheets, "tobbin_logo.frames"), "w") as out:
        out.write("# Frames of tobbin_logo.png\n")
        out.write(f"0 0 {W} {H}  the title picture, drawn whole at the top of the title screen\n")


if __name__ == "__main__":
    main()
