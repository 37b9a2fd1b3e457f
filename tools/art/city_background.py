#!/usr/bin/env python3
"""Writes assets/sheets/bg_level_city.txt, the skyline behind the city streets.

264 by 144 pixels, repeating across its width: every building is drawn with its
columns taken modulo the width, so column 263 runs on into column 0.  The sky is
left transparent, so the map's background colour (and the storm's lightning
flash) shows through.

The layer stands still on the screen vertically, so its shapes sit at the same
heights as the roofs, girders and decks the heroine runs on.  Nothing in it may
read as something to stand on: no building has a flat top drawn as an edge (no
roof line, no lit rim along a top), every top is a spire, a stepped crown, a
slope or a ragged row of points, and the near blocks thin out into the sky
through a dither instead of ending in a line.  Edges are drawn upright only.
Towards the bottom the city fades into the dark, so that a gap between two
roofs reads as a drop and not as a street or ground far below.

Buildings keep to the middle shades and change by a step between neighbours,
far ones lighter than near ones, so that they read against light and dark skies
alike and never compete with the blocks in front, which are drawn with shade 1
highlights and shade 6 outlines.

The build never runs this script: the .txt it writes is the source.
"""
import os
import random

W, H = 264, 144
px = [['.'] * W for _ in range(H)]
rng = random.Random(7)

# Where the haze starts and where it is solid: the bottom rows of the screen.
HAZE_TOP, HAZE_FULL = H - 34, H - 10


def plot(x, y, c):
    if 0 <= y < H:
        px[y][x % W] = c


def fill(x0, y0, w, h, c):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            plot(x, y, c)


def row_of_buildings(widths, gap, make):
    """Lays buildings side by side from column 0 until the row closes on itself:
    the last one ends a gap before column 0, where the first one starts."""
    x = 0
    spans = []
    while True:
        g = rng.randint(*gap)
        left = W - x - g
        if left <= widths[1]:
            w = left
            if w < widths[0] and spans:        # too thin: the one before takes the room
                px0, pw = spans.pop()
                w, x = w + (x - px0), px0
            spans.append((x, w))
            break
        w = rng.randint(*widths)
        spans.append((x, w))
        x += w + rng.randint(*gap)
    for (x, w) in spans:
        make(x, w)


def crown(x, w, top, body, rim, shadow):
    """The top of a tower above `top`: never a flat edge.  Returns the row where
    the straight walls begin."""
    kind = rng.choice(('spire', 'steps', 'slope', 'steps', 'steps', 'slope', 'spire'))
    if kind == 'spire' or w < 7:
        # a pyramid to a point, then a mast
        cx = x + w // 2
        half = w // 2
        for k in range(half + 1):
            y = top - (half - k)
            left, right = cx - k, cx + k - (1 - w % 2)
            fill(left, y, right - left + 1, 1, body)
            plot(left, y, rim)
            plot(right, y, shadow)
        for y in range(top - half - rng.randint(4, 9), top - half):
            plot(cx, y, body)
        return top
    if kind == 'steps':
        # setbacks narrowing two pixels a side every two rows: a ziggurat crown
        y, left, right = top, x, x + w - 1
        while right - left >= 3:
            for yy in (y, y - 1):
                fill(left, yy, right - left + 1, 1, body)
                plot(left, yy, rim)
                plot(right, yy, shadow)
            y -= 2
            left += 2
            right -= 2
        cx = (left + right) // 2
        for yy in range(y - rng.randint(3, 8), y + 1):
            plot(cx, yy, body)
        return top
    # a slope down from one side to the other, one pixel a column
    rise = min(w, rng.randint(6, 12))
    to_left = rng.random() < 0.5
    for i in range(w):
        k = (w - 1 - i) if to_left else i
        h = max(0, rise - k * rise // max(1, w - 1))
        for y in range(top - h, top):
            plot(x + i, y, body)
        plot(x + i, top - h, rim if to_left else shadow)
    return top


# --- far towers: tall and thin, one light shade (2) with darker windows (3) ----
# No rim and no shadow side: an outlined front reads as a wall or a ledge in
# front of the sky, a flat one as something far off.

def far_tower(x, w):
    top = rng.randint(30, 78)
    body, lit = '2', '3'
    fill(x, top, w, H - top, body)
    crown(x, w, top, body, body, body)
    # windows: office columns, upright streaks rather than rows
    for wx in range(x + 2, x + w - 2, 3):
        if rng.random() < 0.45:
            continue
        start = rng.randint(top + 4, top + 30)
        for y in range(start, min(HAZE_FULL, start + rng.randint(10, 44))):
            if (y - start) % 3 != 2:
                plot(wx, y, lit)


# --- near blocks: lower and darker (4), lit windows (2), unlit (3) -------------

def near_block(x, w):
    body = '4'
    # two or three setbacks of different heights, so no top runs flat for long
    parts = []
    left = x
    while left < x + w:
        pw = min(x + w - left, rng.randint(6, 14))
        if x + w - left - pw < 5:
            pw = x + w - left
        parts.append((left, pw, rng.randint(92, 116)))
        left += pw
    for (px0, pw, top) in parts:
        fill(px0, top, pw, H - top, body)
        # the top thins out into the sky: a ragged dither two rows deep
        for i in range(pw):
            plot(px0 + i, top, body if i % 2 == 0 else '.')
            plot(px0 + i, top + 1, body if i % 2 == 1 or i % 4 == 0 else '.')
            if i % 4 == 2:
                plot(px0 + i, top - 1, body)
        # an upright rim on the lit side
        for y in range(top + 2, H):
            plot(px0, y, '3')
        # window grid: 2 by 2 panes, a few lit; none in the haze, where lights
        # would speckle the fade like stones
        for y in range(top + 5, HAZE_FULL - 2, 6):
            for wx in range(px0 + 3, px0 + pw - 3, 5):
                c = '2' if rng.random() < 0.3 else '3'
                if y + 1 < HAZE_TOP:
                    fill(wx, y, 2, 2, c)
    # roof furniture, upright only: masts and thin tank legs
    (px0, pw, top) = rng.choice(parts)
    kind = rng.choice(('mast', 'tank', 'none', 'mast'))
    if kind == 'mast':
        mx = px0 + rng.randint(2, max(2, pw - 3))
        for y in range(top - rng.randint(8, 16), top):
            plot(mx, y, '5')
    elif kind == 'tank' and pw >= 10:
        tx = px0 + rng.randint(2, pw - 8)
        # a round-topped tank on two legs
        for y, (a, b) in zip(range(top - 11, top - 5), ((2, 4), (1, 5), (0, 6), (0, 6), (0, 6), (1, 5))):
            fill(tx + a, y, b - a + 1, 1, '5')
        for y in range(top - 5, top):
            plot(tx + 1, y, '5')
            plot(tx + 5, y, '5')


row_of_buildings((9, 20), (1, 4), far_tower)
row_of_buildings((18, 40), (0, 0), near_block)

# --- the haze: the city sinks into the dark below the roofs -------------------
# Every drawn pixel darkens downwards by up to three shades; the sky between the
# buildings is left alone.  Each shade comes in through an even checkerboard,
# which reads as a tone between the two: a sparse dither of dots here read as a
# band of gravel, ground, where there is only a drop.
for y in range(HAZE_TOP, H):
    half_steps = (y - HAZE_TOP) * 6 // (H - HAZE_TOP)
    for x in range(W):
        c = px[y][x]
        if c == '.':
            continue
        steps = (half_steps + (x + y) % 2) // 2
        px[y][x] = str(min(6, int(c) + steps))

out_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..',
                        'assets', 'sheets', 'bg_level_city.txt')
with open(out_path, 'w') as out:
    out.write('# City skyline, 264 by 144, repeating across its width; sky transparent.\n')
    out.write('# Written by tools/art/city_background.py: change that script, then run it again.\n')
    out.write('size %d %d\n' % (W, H))
    for r in px:
        out.write(''.join(r) + '\n')
