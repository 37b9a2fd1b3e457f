#!/usr/bin/env python3
"""Writes assets/sheets/sprites_level_hydrant.txt and .frames: the hydrant.

Columns: asleep, waking, awake (angry; it keeps that face while it chases).
Row 16 repeats each pose a pixel to the right with shake marks on its left,
for the one frame in four that the waking hydrant trembles. Outlined fills;
the hydrant stands on row 14 (the floor is row 15).
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprite_grid import Sheet, check  # noqa: E402

# Painted body 2 lit with 1 from the left and shaded 3 and 4; dark rim and
# foot; a side outlet each side.
BODY = check("""
................
................
.......23.......
.....112334.....
....12223344....
...4555555555...
....12222334....
..441222233444..
..331222233433..
..551222233455..
....12222334....
....12222334....
...2333333344...
...5555555555...
................
................
""".strip('\n').split('\n'), 16, 16, 'hydrant')

# Faces: (row, column, pixels) laid over the body.
ASLEEP = [(8, 5, "66"), (8, 9, "66"), (10, 7, "33")]
WAKING = [(7, 5, "66"), (7, 9, "66"), (8, 5, "16"), (8, 9, "61"), (10, 7, "66")]
AWAKE = [(6, 5, "6"), (6, 10, "6"), (7, 5, "66"), (7, 9, "66"), (8, 5, "16"), (8, 9, "61"),
         (10, 6, "6666"), (11, 6, "1616")]
SHAKE_MARKS = [(6, 0, "3"), (7, 0, "3"), (10, 0, "3"), (11, 0, "3")]


def with_face(face, shift=0):
    g = [['.'] * 16 for _ in range(16)]
    for y, line in enumerate(BODY):
        for x, c in enumerate(line):
            if c != '.':
                g[y][x + shift] = c
    for row, col, pixels in face:
        for i, c in enumerate(pixels):
            g[row][col + shift + i] = c
    return [''.join(r) for r in g]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, '..', '..', 'assets', 'sheets')
    s = Sheet(48, 32)
    # The waking count picks the column (above 8: 16, above 24: 32) and, one
    # count in four (those leaving 1 over a multiple of 4), the shaking row.
    poses = [('asleep (waking count 0 to 8)', 'waking counts 1 and 5', ASLEEP),
             ('waking, eyes opening (counts 9 to 24)', 'counts 9, 13, 17 and 21', WAKING),
             ('angry: waking counts above 24, then awake and chasing', 'counts 25 and 29', AWAKE)]
    for column, (what, _, face) in enumerate(poses):
        s.frame(16 * column, 0, 16, 16, what, with_face(face))
    for column, (_, when, face) in enumerate(poses):
        s.frame(16 * column, 16, 16, 16, 'the same, shaken a pixel right (%s)' % when, with_face(face, shift=1))
        for row, col, pixels in SHAKE_MARKS:
            s.paste([pixels], 16 * column + col, 16 + row)
    s.write(os.path.join(out, 'sprites_level_hydrant.txt'),
            os.path.join(out, 'sprites_level_hydrant.frames'),
            ['The hydrant enemy. Row 16 is the shaking copy of row 0.',
             'Written by tools/art/hydrant.py; edit that and run it again.'])


if __name__ == '__main__':
    main()
