#!/usr/bin/env python3
"""Writes assets/sheets/sprites_level_saw.txt and .frames: the saw.

80 x 256: a riveted housing with hazard stripes on the left, a steel bar,
a cutting chain along its right edge and hooked teeth sticking out past it
(the saw advances to the right). The saw's hit box is the left 64 pixels;
the teeth hang over the right 16. The saw bobs 16 pixels up and down, so
the teeth and chain repeat every 16 rows and seem to run as it bobs.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprite_grid import Sheet  # noqa: E402

W, H = 80, 256
HOUSING_END = 30      # housing: columns 0 .. 29
CHAIN = 55            # bar: 30 .. 54, chain: 55 .. 63
BLADE_END = 64        # teeth: 64 .. 79
TOOTH = 16            # pitch of the teeth
TOOTH_REACH = 15      # how far a tooth sticks out past the chain
CAP = 8               # rows of the end caps; 240 rows between them hold 15 teeth


def housing(x, y):
    """Dark riveted column with hazard stripes down its middle."""
    if x == 0 or x in (3, HOUSING_END - 4):
        return '6'
    if x < 3:
        return '3' if x == 1 else '4'
    if x >= HOUSING_END - 3:
        return '5' if x == HOUSING_END - 1 else '4'
    if 9 <= x <= 20:
        if x in (9, 20):
            return '6'
        return '2' if ((x + y) // 6) % 2 == 0 else '5'
    cell_y = y % 32
    if x in (5, 24) and cell_y in (6, 22):
        return '1'
    if x in (6, 25) and cell_y in (7, 23):
        return '6'
    return '4' if x < 9 else '5'


def bar(x, y):
    """Bright steel lit from the left, with a groove and a row of holes."""
    u = x - HOUSING_END
    if u == 0:
        return '6'
    if u == 1:
        return '3'
    if u in (10, 11):
        return '4' if u == 10 else '2'
    hy = y % 32
    if 15 <= u <= 18 and 12 <= hy <= 15:
        return '6' if u in (15, 18) or hy in (12, 15) else '5'
    if u < 6:
        return '1'
    if u < 16:
        return '2'
    if u < 21:
        return '3'
    return '4'


def chain(x, y):
    """Links of the cutting chain: plates with a highlight, dark pins between."""
    u = x - CHAIN
    if u == 0:
        return '6'
    t = y % 8
    if t in (6, 7):
        return '5' if 2 <= u <= 6 else '6'
    if u == 1:
        return '6'
    if u == 2:
        return '2' if t == 0 else '3'
    if u == 8:
        return '5'
    return '1' if t == 0 and u < 5 else '3'


def tooth(x, y):
    """Hooked teeth: a flat top at each pitch, a long slope below, so they
    point up and forward."""
    t = y % TOOTH
    reach = 0 if t >= TOOTH - 2 else TOOTH_REACH - t * TOOTH_REACH // (TOOTH - 2)
    d = x - BLADE_END
    if d >= reach:
        return '6' if d == 0 else '.'
    if d == reach - 1 or t == 0:
        return '6'
    if t == 1 and d < reach - 2:
        return '1'
    return '2' if d < reach - 3 else '3'


def cap(x, r):
    """End plate over housing, bar and chain (r counts rows in from the end);
    the teeth stop short of it."""
    if x >= BLADE_END:
        return '.'
    if r == 0 or x in (0, BLADE_END - 1) or r == CAP - 1:
        return '6'
    if r == 1:
        return '2'
    if r == CAP - 2:
        return '5'
    if x % 16 == 8 and r in (3, 4):
        return '1' if r == 3 else '6'
    return '3' if x < HOUSING_END + 6 and x > HOUSING_END else '4'


def pixel(x, y):
    if y < CAP or y >= H - CAP:
        return cap(x, y if y < CAP else H - 1 - y)
    if x < HOUSING_END:
        return housing(x, y)
    if x < CHAIN:
        return bar(x, y)
    if x < BLADE_END:
        return chain(x, y)
    return tooth(x, y - CAP)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, '..', '..', 'assets', 'sheets')
    s = Sheet(W, H)
    for y in range(H):
        for x in range(W):
            s.rows[y][x] = pixel(x, y)
    s.frame(0, 0, W, H, 'the saw (its only frame)', outline=False)
    s.write(os.path.join(out, 'sprites_level_saw.txt'),
            os.path.join(out, 'sprites_level_saw.frames'),
            ['The saw enemy: housing, bar, chain and teeth; the right 16 columns',
             'hang past its hit box. Written by tools/art/saw.py; edit that and run it again.'])


if __name__ == '__main__':
    main()
