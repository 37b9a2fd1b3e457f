#!/usr/bin/env python3
"""Writes assets/sheets/bg_level_city.txt, the skyline behind the city streets.

264 by 144 pixels, repeating across its width: every building is drawn with its
columns taken modulo the width, so column 263 runs on into column 0.  The sky is
left transparent, so the map's background colour (and the storm's lightning
flash) shows through.  Buildings stay in the middle shades, far ones lighter
than near ones, with a rim of another shade so that they read against light and
dark skies alike and never compete with the blocks in front.

The build never runs this script: the .txt it writes is the source.
"""
import os
import random

W, H = 264, 144
px = [['.'] * W for _ in range(H)]
rng = random.Random(7)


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


# --- far towers: tall, thin, light (3) with a lit left rim (2) --------------

def far_tower(x, w):
    top = rng.randint(30, 80)
    body, rim, shadow, lit = '3', '2', '4', '2'
    fill(x, top, w, H - top, body)
    for y in range(top, H):
        plot(x, y, rim)
        plot(x + w - 1, y, shadow)
    fill(x, top, w - 1, 1, rim)
    # stepped crown, spire or mast
    kind = rng.choice(('flat', 'step', 'spire', 'antenna', 'flat'))
    if kind == 'step' and w >= 10:
        fill(x + 2, top - 4, w - 4, 4, body)
        fill(x + 2, top - 4, w - 5, 1, rim)
        for y in range(top - 4, top):
            plot(x + 2, y, rim)
            plot(x + w - 3, y, shadow)
    elif kind == 'spire' and w >= 7:
        cx = x + w // 2
        for k in range(1, w // 2 + 1):
            half = w // 2 - k
            fill(cx - half, top - k, 2 * half + 1, 1, body)
            plot(cx - half, top - k, rim)
            plot(cx + half, top - k, shadow)
        for y in range(top - w // 2 - 7, top - w // 2):
            plot(cx, y, body)
    elif kind == 'antenna':
        cx = x + rng.randint(2, max(2, w - 3))
        for y in range(top - rng.randint(6, 12), top):
            plot(cx, y, body)
    # windows: a few lit columns of points, as offices are at night
    cols = list(range(x + 2, x + w - 2, 3))
    for wx in cols:
        if rng.random() < 0.5:
            continue
        start = rng.randint(top + 3, top + 30)
        for y in range(start, min(H - 24, start + rng.randint(8, 40)), 4):
            if rng.random() < 0.7:
                plot(wx, y, lit)


# --- near blocks: lower, wider, darker (4), lit windows (2), unlit (3) ---------

def near_block(x, w):
    top = rng.randint(78, 108)
    body, rim, roof = '4', '3', '5'
    fill(x, top, w, H - top, body)
    for y in range(top, H):
        plot(x, y, rim)
    fill(x, top, w, 1, roof)
    fill(x, top + 1, w, 1, rim)
    # roof furniture
    kind = rng.choice(('tank', 'box', 'none', 'mast', 'box'))
    if kind == 'tank' and w >= 16:
        tx = x + rng.randint(3, w - 10)
        fill(tx, top - 9, 7, 5, body)
        fill(tx, top - 10, 7, 1, roof)
        for k in range(7):
            plot(tx + k, top - 11, roof) if 1 <= k <= 5 else None
        for y in range(top - 4, top):
            plot(tx + 1, y, roof)
            plot(tx + 5, y, roof)
    elif kind == 'box':
        bx = x + rng.randint(2, max(2, w - 8))
        fill(bx, top - 3, 5, 3, body)
        fill(bx, top - 3, 5, 1, rim)
    elif kind == 'mast':
        mx = x + rng.randint(3, max(3, w - 4))
        for y in range(top - 14, top):
            plot(mx, y, roof)
        plot(mx - 1, top - 10, roof)
        plot(mx + 1, top - 10, roof)
    # window grid: 2 by 2 panes, a few lit
    for y in range(top + 5, H - 4, 6):
        for wx in range(x + 3, x + w - 3, 5):
            c = '2' if rng.random() < 0.3 else '3'
            fill(wx, y, 2, 2, c)


row_of_buildings((9, 20), (1, 4), far_tower)
row_of_buildings((18, 40), (0, 2), near_block)

# --- a row of street trees along the bottom ---------------------------------
for x in range(0, W, 11):
    r = 4 + (x // 11) % 3
    cx, cy = x + 5, H - 9
    for y in range(cy - r, H):
        for dx in range(-r - 1, r + 2):
            inside = (dx * dx + (y - cy) * (y - cy) <= r * r) or y >= H - 6
            if inside:
                plot(cx + dx, y, '4')
    for dx in range(-r, r + 1):
        for y in range(cy - r, cy + r + 1):
            if dx * dx + (y - cy) * (y - cy) <= r * r and (dx * dx + (y - cy - 1) ** 2 > r * r
                                                            or dx < -r + 2 and y < cy):
                plot(cx + dx, y, '3')
fill(0, H - 6, W, 1, '5')
fill(0, H - 5, W, 5, '4')
for x in range(0, W, 4):
    plot(x, H - 3, '5')

out_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..',
                        'assets', 'sheets', 'bg_level_city.txt')
with open(out_path, 'w') as out:
    out.write('# City skyline, 264 by 144, repeating across its width; sky transparent.\n')
    out.write('# Written by tools/art/city_background.py: change that script, then run it again.\n')
    out.write('size %d %d\n' % (W, H))
    for r in px:
        out.write(''.join(r) + '\n')
