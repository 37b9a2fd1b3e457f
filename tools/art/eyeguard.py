#!/usr/bin/env python3
"""Writes assets/sheets/sprites_level_eyeguard.txt and .frames: the guard.

A one-eyed guard facing left (mirrored when it faces right): one big eye
under the cap, its pupil at the front, staring ahead. It fills its whole
16 x 24 box and stands on row 23.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprite_grid import Sheet, check  # noqa: E402


def grid(parts, width=16, height=24):
    g = [['.'] * width for _ in range(height)]
    for row, col, text in parts:
        for i, c in enumerate(text):
            if c != ' ':
                g[row][col + i] = c
    return check([''.join(r) for r in g], width, height, 'eyeguard')


GUARD = [
    (1, 5, "444445"),
    (2, 4, "43144455"),               # cap with its badge
    (3, 3, "4444444455"),
    (4, 1, "55555555555555"),         # peak forward, band behind
    (5, 2, "2111111223"),
    (6, 2, "1111111223"),
    (7, 2, "6611111223"),             # the eye: pupil at the front
    (8, 2, "6661111223"),
    (9, 2, "6611111223"),
    (10, 2, "1111111223"),
    (11, 3, "22222223"),
    (12, 4, "445544"),
    (13, 3, "4332333445"),
    (14, 2, "43332333445"),
    (15, 2, "43332333445"),
    (16, 2, "23332333415"),
    (17, 3, "6661666"),               # belt and buckle
    (17, 10, "64"),
    (18, 4, "4444445"),
    (19, 4, "444 445"),
    (20, 4, "444 445"),
    (21, 4, "444 445"),
    (22, 2, "35555 55555"),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, '..', '..', 'assets', 'sheets')
    s = Sheet(16, 24)
    s.frame(0, 0, 16, 24, 'the guard, facing left', grid(GUARD))
    s.write(os.path.join(out, 'sprites_level_eyeguard.txt'),
            os.path.join(out, 'sprites_level_eyeguard.frames'),
            ['The guard enemy, facing left (mirrored when it faces right).',
             'Written by tools/art/eyeguard.py; edit that and run it again.'])


if __name__ == '__main__':
    main()
