#!/usr/bin/env python3
"""Writes assets/sheets/sprites_level_autumn.txt and .frames: the heroine.

Every pose faces left; the game mirrors her when she faces right. Poses are
drawn as fills from a few shared parts (head, coat, legs) and outlined in
ink by sprite_grid, so the head and coat stay the same from pose to pose.
Standing frames are 16 x 24 with her feet on row 22 (the floor is row 23);
the two ducking frames are 16 x 18 with her feet on row 16.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprite_grid import Sheet, check  # noqa: E402


def grid(parts, width, height):
    """parts: (row, column, text) runs; a space inside a run leaves the pixel alone."""
    g = [['.'] * width for _ in range(height)]
    for row, col, text in parts:
        for i, c in enumerate(text):
            if c != ' ':
                g[row][col + i] = c
    return check([''.join(r) for r in g], width, height, 'autumn')


def at(parts, dy=0, dx=0):
    return [(r + dy, c + dx, t) for r, c, t in parts]


def with_rows(parts, replace):
    """Swap whole runs of a part by their row (for the blink and the look up)."""
    rows = {r for r, _, _ in replace}
    return [p for p in parts if p[0] not in rows] + replace


# Hair 4 lit with 3 from the top left, face 1 shaded 2, eyes 6.
HEAD = [
    (0, 5, "444444"),
    (1, 4, "43333444"),
    (2, 3, "43334444444"),
    (3, 3, "444444444454"),
    (4, 3, "414411444654"),
    (5, 3, "1161161446 4"),
    (6, 3, "1161161445 5"),
    (7, 3, "2111112445"),
]
NECK = [(8, 6, "5554")]
EYES_SHUT = [
    (5, 3, "1111111446 4"),
    (6, 3, "1661661445 5"),
]
HEAD_UP = [
    (0, 5, "444444"),
    (1, 4, "43333444"),
    (2, 3, "43334444444"),
    (3, 3, "414411444454"),
    (4, 3, "1611611446 4"),
    (5, 3, "1611611445 5"),
    (6, 3, "1111111445"),
    (7, 3, "21151124"),
]

COAT = [
    (11, 4, "3222233"),
    (12, 3, "42333334"),
    (13, 3, "42333334"),
    (14, 3, "4233334"),
    (15, 3, "1233334"),
    (16, 4, "333334"),
    (17, 4, "5555555"),
    (18, 3, "555555555"),
]
LEGS_TOGETHER = [
    (19, 5, "21 21"),
    (20, 5, "21 21"),
    (21, 4, "444 44"),
]

STAND = HEAD + NECK + COAT + LEGS_TOGETHER

# Stride frames: the head dips a pixel into the collar, arms and legs swing
# apart. In the first the near (light) leg leads, in the second the far one.
STRIDE_COAT = [
    (11, 4, "3222233"),
    (12, 4, "2333333"),
    (13, 4, "2333333"),
    (14, 4, "2333333"),
    (15, 4, "333333"),
    (16, 4, "333334"),
    (17, 4, "5555555"),
    (18, 3, "555555555"),
]
STRIDE_NEAR_LEADS = STRIDE_COAT + [
    (12, 5, "24"), (13, 6, "24"), (14, 7, "24"), (15, 8, "1"),   # near arm back
    (13, 2, "4"), (14, 2, "2"),                               # far hand ahead
    (19, 3, "21"), (19, 9, "34"),
    (20, 2, "21"), (20, 10, "34"),
    (21, 1, "444"), (21, 10, "554"),
]
STRIDE_FAR_LEADS = STRIDE_COAT + [
    (12, 3, "4"), (13, 2, "4"), (14, 2, "1"),                 # near arm ahead
    (13, 11, "4"), (14, 11, "3"),                             # far hand behind
    (19, 3, "34"), (19, 9, "21"),
    (20, 2, "34"), (20, 10, "21"),
    (21, 1, "554"), (21, 10, "444"),
]

AIR = HEAD + NECK + [
    (9, 1, "1"), (10, 1, "14"),                               # near arm flung up
    (11, 2, "443222233"),
    (12, 3, "42333334"),
    (13, 4, "23333334"), (13, 12, "3"),
    (14, 4, "2333334"),
    (15, 4, "333334"),
    (16, 4, "5555555"),
    (17, 3, "55555555"),
    (18, 2, "1221"), (18, 9, "34"),                           # near knee raised
    (19, 3, "21"), (19, 9, "34"),
    (20, 2, "444"), (20, 10, "34"),
    (21, 10, "554"),
]

# Seen from behind and lopsided (one hand and one foot higher), so the
# mirrored copy reads as the next step up the ladder.
CLIMB = [
    (2, 5, "444444"),
    (3, 4, "43333444"),
    (4, 3, "4333444444"),
    (5, 3, "4344444444"),
    (6, 1, "11"), (6, 3, "4444444444"),
    (7, 1, "13"), (7, 3, "4444444445"),
    (8, 2, "3"), (8, 3, "4444444455"),
    (9, 2, "3"), (9, 3, "5444444455"),
    (10, 3, "355444455"),
    (11, 3, "33334433"), (11, 11, "34"),
    (12, 3, "23334433"), (12, 11, "34"), (12, 13, "1"),
    (13, 4, "2333433"), (13, 11, "3"),
    (14, 4, "2333333"),
    (15, 4, "3333333"),
    (16, 4, "3333334"),
    (17, 4, "5555555"),
    (18, 3, "555555555"),
    (19, 4, "21"), (19, 9, "34"),
    (20, 3, "444"), (20, 9, "34"),
    (21, 9, "554"),
]

# Ducking, 16 x 18: head two rows lower than its box top, knees bent.
def duck(head):
    return at(head, dy=1) + [
        (9, 5, "3222233"),
        (10, 3, "423333334"),
        (11, 3, "423333334"),
        (12, 2, "1155555555"),
        (13, 2, "2155555555"),
        (14, 3, "21 22 12"),
        (15, 2, "444 444"),
    ]


DEAD = [
    (2, 5, "444444"),
    (3, 4, "43333334"),
    (4, 3, "4333333344"),
    (5, 3, "4444444444"),
    (6, 1, "1"), (6, 3, "4414444144"), (6, 14, "1"),
    (7, 1, "4"), (7, 3, "4161111614"), (7, 14, "4"),
    (8, 1, "4"), (8, 3, "4116116114"), (8, 14, "4"),
    (9, 2, "4"), (9, 3, "4161111614"), (9, 13, "4"),
    (10, 2, "4"), (10, 4, "21166112"), (10, 13, "4"),
    (11, 3, "4"), (11, 5, "222222"), (11, 12, "4"),
    (12, 3, "433222334"),
    (13, 4, "23333334"),
    (14, 4, "23333334"),
    (15, 4, "33333334"),
    (16, 4, "55555555"),
    (17, 3, "5555555555"),
    (18, 3, "21"), (18, 11, "21"),
    (19, 3, "21"), (19, 11, "21"),
    (20, 2, "444"), (20, 11, "444"),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, '..', '..', 'assets', 'sheets')
    s = Sheet(128, 48)
    s.frame(0, 0, 16, 24, 'standing; also the passing pose of the walk (walk steps 1 and 3)',
            grid(at(STAND, 2), 16, 24))
    s.frame(16, 0, 16, 24, 'walk step 0: stride, near leg ahead',
            grid(at(HEAD, 3) + STRIDE_NEAR_LEADS, 16, 24))
    s.frame(32, 0, 16, 24, 'walk step 2: stride, far leg ahead',
            grid(at(HEAD, 3) + STRIDE_FAR_LEADS, 16, 24))
    s.frame(48, 0, 16, 24, 'in the air, rising or falling',
            grid(at(AIR, 2), 16, 24))
    s.frame(80, 0, 16, 24, 'standing, looking up',
            grid(at(HEAD_UP + NECK, 2) + COAT + LEGS_TOGETHER, 16, 24))
    s.frame(96, 0, 16, 24, 'on a ladder (mirrored on every other climb step)',
            grid(CLIMB, 16, 24))
    s.frame(112, 0, 16, 24, 'standing, blinking',
            grid(at(with_rows(HEAD, EYES_SHUT) + NECK, 2) + COAT + LEGS_TOGETHER, 16, 24))
    s.frame(64, 6, 16, 18, 'ducking', grid(duck(HEAD), 16, 18))
    s.frame(0, 30, 16, 18, 'ducking, blinking', grid(duck(with_rows(HEAD, EYES_SHUT)), 16, 18))
    s.frame(16, 24, 16, 24, 'dead', grid(DEAD, 16, 24))
    s.write(os.path.join(out, 'sprites_level_autumn.txt'),
            os.path.join(out, 'sprites_level_autumn.frames'),
            ['The heroine, facing left (mirrored when she faces right).',
             'Written by tools/art/autumn.py; edit that and run it again.'])


if __name__ == '__main__':
    main()
