#!/usr/bin/env python3
"""Writes assets/sheets/sprites_level_saw.txt and .frames: the saw.

80 x 256: a tall machine housing on the left, a steel blade in the middle
and hooked teeth on the right edge (the saw advances to the right). The
saw's hit box is the left 64 pixels; the teeth hang over the right 16.
The saw bobs 16 pixels up and down, which makes the teeth look as if they
were cutting, so the pattern repeats every 16 rows.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprite_grid import Sheet  # noqa: E402

W, H = 80, 256
HOUSING = 30          # columns 0 .. HOUSING-1
BLADE_END = 64        # blade runs HOUSING .. BLADE_END-1
TOOTH = 16            # pitch of the teeth
TOOTH_REACH = 14      # teeth stick out this far past the blade


def housing(x, y):
    """Dark riveted column with hazard stripes down its middle."""
    if x < 2:
        return '4'
    if x in (2, HOUSING - 3):
        return '6'
    if x > HOUSING - 3:
        return '5' if x == HOUSING - 1 else '4'
    if 8 <= x <= 21:
        if x in (8, 21):
            return '6'
        return '2' if ((x + y) // 6) % 2 == 0 else '5'
    cell_y = y % 32
    if x in (4, 25) and cell_y in (4, 20):
        return '1'
    if x in (5, 26) and cell_y in (5, 21):
        return '6'
    return '4' if x < 8 else '5'


def blade(x, y):
    """Bright steel lit from the left, with a groove and a row of holes."""
    u = x - HOUSING
    if u == 0:
        return '6'
    if u == 1:
        return '3'
    if u in (10, 11):
        return '4' if u == 10 else '2'
    hole = (y % 32) in (12, 13, 14, 15) and 17 <= u <= 20
    if hole:
        return '6' if u in (17, 20) or (y % 32) in (12, 15) else '5'
    if u < 6:
        return '1'
    if u < 10:
        return '2'
    if u < 26:
        return '2' if u < 18 else '3'
    return '4'


def tooth(x, y):
    """Hooked teeth: a straight back at the top of each pitch, a long slope
    below it, so they point up and forward."""
    t = y % TOOTH
    reach = TOOTH_REACH - t * TOOTH_REACH // (TOOTH - 2) if t < TOOTH - 2 else 0
    d = x - BLADE_END
    if d >= reach:
        return '.'
    if d >= reach - 1:
        return '6'
    if t == 0:
        return '6'
    return '1' if d < reach - 4 and t < 3 else ('2' if d < reach - 3 else '3')


def pixel(x, y):
    if x < HOUSING:
        return housing(x, y)
    if x < BLADE_END:
        return blade(x, y)
    return tooth(x, y)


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
            ['The saw enemy: housing, blade and teeth; the right 16 columns hang',
             'past its hit box. Written by tools/art/saw.py; edit that and run it again.'])


if __name__ == '__main__':
    main()
