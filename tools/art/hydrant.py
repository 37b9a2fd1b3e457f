#!/usr/bin/env python3
"""Writes assets/sheets/sprites_level_hydrant.txt and .frames: the hydrant.

Columns: asleep, waking, awake (angry; also the chasing frame). Row 16
repeats each pose a pixel to the right with shake marks on its left, for
the one frame in four that the waking hydrant trembles. Outlined fills;
the hydrant stands on row 14 (the floor is row 15).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprite_grid import Sheet, check  # noqa: E402


def grid(parts, width=16, height=16):
    g = [['.'] * width for _ in range(height)]
    for row, col, text in parts:
        for i, c in enumerate(text):
            if c != ' ':
                g[row][col + i] = c
    return check([''.join(r) for r in g], width, height, 'hydrant')


# Painted body 3, lit 2 and 1 from the top left, shaded 4 and 5.
BODY = [
    (2, 7, "23"),                     # the nut on top
    (3, 5, "122334"),
    (4, 4, "12333344"),
    (5, 3, "5555555555"),             # the rim under the cap
    (6, 4, "23333334"),
    (7, 2, "5523333334 5"),           # side outlets
    (7, 12, "55"),
    (8, 2, "4423333334"), (8, 12, "44"),
    (9, 2, "5523333334"), (9, 12, "55"),
    (10, 4, "23333334"),
    (11, 4, "23333334"),
    (12, 3, "4444444455"),            # foot flange
    (13, 3, "5555555555"),
]

ASLEEP = BODY + [
    (8, 5, "66"), (8, 9, "66"),       # eyes shut
    (10, 7, "44"),
]
WAKING = BODY + [
    (7, 5, "66"), (7, 9, "66"),       # heavy lids
    (8, 5, "16"), (8, 9, "61"),
    (10, 7, "66"),
]
AWAKE = BODY + [
    (6, 5, "6"), (6, 10, "6"),        # brows down toward the middle
    (7, 6, "6"), (7, 9, "6"),
    (8, 5, "16"), (8, 9, "61"),
    (9, 5, "11"), (9, 9, "11"),
    (10, 6, "6666"),
    (11, 6, "1616"),                  # gritted teeth
]

SHAKE_MARKS = [(6, 0, "3"), (7, 0, "3"), (10, 0, "3"), (11, 0, "3")]


def shifted(parts):
    return [(r, c + 1, t) for r, c, t in parts]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, '..', '..', 'assets', 'sheets')
    s = Sheet(48, 32)
    poses = [('asleep', ASLEEP), ('waking, eyes opening', WAKING),
             ('awake and angry (waking, then chasing)', AWAKE)]
    for column, (what, pose) in enumerate(poses):
        s.frame(16 * column, 0, 16, 16, what, grid(pose))
    for column, (what, pose) in enumerate(poses):
        s.frame(16 * column, 16, 16, 16, what + ', shaking', grid(shifted(pose)))
        s.paste(grid(SHAKE_MARKS), 16 * column, 16)
    s.write(os.path.join(out, 'sprites_level_hydrant.txt'),
            os.path.join(out, 'sprites_level_hydrant.frames'),
            ['The hydrant enemy. Row 16 is the shaking copy of row 0.',
             'Written by tools/art/hydrant.py; edit that and run it again.'])


if __name__ == '__main__':
    main()
