#!/usr/bin/env python3
"""Writes assets/desktop/icon.txt and .frames: the game's icon.

Two frames of the heroine's portrait, facing left as she does in her sheet:
32 x 32 for the window and the larger theme sizes (each a whole multiple of
it), and 16 x 16 for the smallest, where a shrunk portrait would lose her
eyes. The small one is her sprite's own head and collar. Fills are outlined
in ink by sprite_grid. The build recolours the grid with the orange palette.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprite_grid import Sheet, check  # noqa: E402
from autumn import HEAD, STAND  # noqa: E402


def rows(text, width):
    lines = text.strip('\n').split('\n')
    return check(lines, width, len(lines), 'icon part')


# Hair 4 lit with 3 from the upper left, the tie 6 on 2 at the back of her
# head, face 1 shaded 2 with cheeks 3, eyes 6, coat 2 lit with 1
# and shaded 3 under a white collar.
PORTRAIT = rows("""
................................
................................
..........44444444..............
........4433333344444...........
.......433333344444444..........
......43333344444444444...22....
.....4333344444444444444.2662...
.....4334444444444444444.26662..
....444444444444444444444.2662..
....4444444444444444444444.44...
....44144444114444444444444444..
....41114444111444444444444444..
....11111441111144444444445444..
....11111111111114444444445444..
....1166111116612444444444554...
....1166111116612444444445.544..
....1166111116612444444445.544..
....1166111116612444444455.544..
....1111111111112444444455.544..
....1111111111112444444455.544..
....1311111111132444444555.544..
....2111111511112444444555..44..
.....21111111112244444555...4...
......222222222.555555555.......
.........1222255555.............
......22111111122222............
.....3122222222222223...........
....312222222222222223..........
....312222222222222223..........
...3122222222222222222..........
................................
................................
""", 32)


def small():
    """Her sprite's head over its collar, a column left of where the sprite
    has it, so the outline keeps clear of the frame's edge."""
    g = [['.'] * 16 for _ in range(16)]
    for top, part in ((2, HEAD), (11, STAND[:3])):
        for dy, line in enumerate(part):
            for x, c in enumerate(line):
                if c != '.':
                    g[top + dy][x - 1] = c
    return check([''.join(r) for r in g], 16, 16, 'small icon')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, '..', '..', 'assets', 'desktop')
    s = Sheet(48, 32)
    s.frame(0, 0, 32, 32, 'the portrait: the window icon (magnified twice) and every theme size that is a multiple of 32',
            PORTRAIT)
    s.frame(32, 0, 16, 16, 'the small portrait: theme sizes 16 and 48', small())
    s.write(os.path.join(out, 'icon.txt'), os.path.join(out, 'icon.frames'),
            ['The game\'s icon: the heroine\'s portrait, large and small.',
             'Written by tools/art/icon.py; edit that and run it again.'])


if __name__ == '__main__':
    main()
