#!/usr/bin/env python3
"""Writes assets/sheets/tileset_level_city.txt, the block tileset of every level.

Objects (gems, crate, key, lamp ...) are drawn by hand below as grids of shades
('.' transparent, 1 highlight ... 6 ink).  Organic edges (grass, hedges, tree
crowns, rock slopes) are drawn from masks by a small shader, so that pieces which
stand side by side in a map meet without seams.  The slope surfaces are computed
from the heights the slope behaviour uses.

The build never runs this script: the .txt it writes is the source.
"""
import os
import re

W, H = 256, 48
sheet = [['.'] * W for _ in range(H)]
placed = {}


def grid(text):
    return [r.strip() for r in text.strip().splitlines()]


def put(x, y, rows, what=''):
    """Copies an 8 by 8 frame (8 strings of 8 shades) to (x, y)."""
    rows = list(rows)
    assert len(rows) == 8 and all(len(r) == 8 for r in rows), ((x, y), what, rows)
    assert (x, y) not in placed, ((x, y), what, placed.get((x, y)))
    placed[(x, y)] = what
    for j, r in enumerate(rows):
        for i, c in enumerate(r):
            assert c in '.123456', ((x, y), c)
            sheet[y + j][x + i] = c


def cut(art, cx, cy):
    """The 8 by 8 frame at column cx, row cy (in frames) of a larger picture."""
    return [r[8 * cx:8 * cx + 8] for r in art[8 * cy:8 * cy + 8]]


def check(art, w, h, what):
    assert len(art) == h and all(len(r) == w for r in art), (what, [len(r) for r in art], len(art))
    return art


def put16(x, y, art, what):
    """A 16 by 16 picture kept as a 2 by 2 square of frames."""
    a = check(grid(art) if isinstance(art, str) else art, 16, 16, what)
    for cy in range(2):
        for cx in range(2):
            put(x + 8 * cx, y + 8 * cy, cut(a, cx, cy), what)


def put16row(x, y, art, what):
    """A 16 by 16 picture kept as four frames side by side: TL, TR, BL, BR."""
    a = check(grid(art) if isinstance(art, str) else art, 16, 16, what)
    for k, (cx, cy) in enumerate(((0, 0), (1, 0), (0, 1), (1, 1))):
        put(x + 8 * k, y, cut(a, cx, cy), what)


def put16x8(x, y, art, what):
    a = check(grid(art) if isinstance(art, str) else art, 16, 8, what)
    put(x, y, cut(a, 0, 0), what)
    put(x + 8, y, cut(a, 1, 0), what)


def f8(art):
    return check(grid(art), 8, 8, art)


def mirror(rows):
    return [r[::-1] for r in rows]


# ---------------------------------------------------------------------------
# Mask shader: outline in 6, lit from the top left, texture inside.
# ---------------------------------------------------------------------------

def shade_mask(inside, w, h, texture, open_sides='', top_light=('1', '2'), low_shadow='5'):
    """inside(x, y) -> bool.  Pixels outside become '.', border pixels '6',
    the one or two pixels under a top border take the highlight shades, pixels
    just inside a right or bottom border take low_shadow, the rest texture(x, y).
    open_sides lists the canvas sides ('l', 'r', 't', 'b') past which the shape
    goes on into the neighbouring block, so no border is drawn there."""
    def inn(x, y):
        if x < 0:
            return 'l' in open_sides and inside(0, y)
        if x >= w:
            return 'r' in open_sides and inside(w - 1, y)
        if y < 0:
            return 't' in open_sides and inside(x, 0)
        if y >= h:
            return 'b' in open_sides and inside(x, h - 1)
        return inside(x, y)

    out = []
    for y in range(h):
        row = ''
        for x in range(w):
            if not inn(x, y):
                row += '.'
            elif not (inn(x - 1, y) and inn(x + 1, y) and inn(x, y - 1) and inn(x, y + 1)):
                row += '6'
            elif not inn(x, y - 2):
                row += top_light[0]
            elif not inn(x - 2, y):
                row += top_light[-1]
            elif top_light[1:] and (not inn(x, y - 3) or not inn(x - 3, y)):
                row += top_light[1]
            elif not inn(x + 2, y) or not inn(x, y + 2):
                row += low_shadow
            else:
                row += texture(x, y)
        out.append(row)
    return out


# leaf clusters: a light leaf with its shadow below and to the right
LEAF = ['22332233',
        '23342334',
        '33443344',
        '33223322',
        '33233423',
        '43344334',
        '22333322',
        '23423342']


def leaves(x, y, dark=False):
    c = LEAF[y % 8][x % 8]
    if dark:
        return {'2': '3', '3': '4', '4': '5'}[c]
    return c


# ---------------------------------------------------------------------------
# City street: pavement, kerb, soil
# ---------------------------------------------------------------------------

PAVEMENT = grid("""
6666666666666666
1111111111111115
2212222222222125
2222222222222225
2222322222232225
3333333333333335
5555555555555555
3333333333333333
""")
put16x8(0, 0, PAVEMENT, 'pavement')

put(16, 0, f8("""
23333233
33333333
33233333
44444444
55555555
54555455
55455545
45555555
"""), 'kerb and ground under the pavement')

put(16, 8, f8("""
55555555
55345555
55466555
55555555
55555534
35555546
65555555
55555555
"""), 'soil')

# the same pavement with a hairline crack: it hides a way down
put16x8(184, 8, """
6666666666666666
1111111111161115
2212222222622125
2222222222622225
2222322226522225
3333333336333335
5555555555555555
3333333333333333
""", 'cracked pavement')

# an open manhole: the pavement cut away, and the ladder of the block above
# going on down into the dark, rails and rungs where the ladder frame has them
put16x8(200, 8, """
6616246666246166
1156246666246511
2256246666246522
2256244444246522
2256246666246522
3356246666246533
5556244444246555
3356246666246533
""", 'open manhole, its ladder going down')

put16x8(216, 0, """
.6...6......6...
616.616.6..6166.
6126126161612616
2222222222222225
2232222222232225
3333333333333335
5555555555555555
3333333333333333
""", 'grass verge')

put16x8(232, 0, """
6666666666666666
1112611126111265
2223622236222365
5556555565556555
1261112611126111
2362223622236225
5655556555565555
3333333333333333
""", 'cobbles')

# ---------------------------------------------------------------------------
# Brick facades
# ---------------------------------------------------------------------------

put(176, 0, f8("""
22222225
23333335
33333335
55555555
22252222
33353333
33353333
55555555
"""), 'facade bricks A')
put(184, 0, f8("""
22222225
23343335
33333335
55555555
22252222
33354333
34353343
55555555
"""), 'facade bricks B')

put16x8(48, 0, """
6666666666666666
1111111111111111
2222222222222222
5555555555555555
3533533533533533
5555555555555555
4444444444444444
5555555555555555
""", 'cornice')

put16x8(192, 0, """
5555555555555555
1111111111111111
2222222222222225
5555555555555555
3333333533333335
3333333533333335
4444444544444445
5555555555555555
""", 'facade plinth')

# dark brick wall far behind the street
put(144, 8, f8("""
44444445
43444445
44444445
55555555
44454444
44454434
44454444
55555555
"""), 'back wall bricks')
put(152, 8, f8("""
66666666
11111111
22222222
66666666
55555555
44454434
44454444
55555555
"""), 'back wall ledge')
put(160, 8, f8("""
44444445
43444445
44444445
55555555
33333333
44444444
55555555
55555555
"""), 'back wall base')

# ---------------------------------------------------------------------------
# Scaffolding far behind (building site)
# ---------------------------------------------------------------------------

# glass curtain wall of a tower, far behind: mullions in 3, panes that
# mirror the sky in 4, shadowed under each transom
GLASS = f8("""
33333333
35555555
35443344
35434444
35344444
35444444
35444444
35444444
""")
put(24, 0, GLASS, 'glass wall')
put(72, 0, f8("""
66666666
11111111
22222222
33333333
66666666
35555555
35444444
35444444
"""), 'steel ledge on the glass wall')
put(64, 0, GLASS[:4] + f8("""
........
........
........
........
44444444
33333333
55555555
55555555
""")[4:], 'foot of the glass wall')

# ---------------------------------------------------------------------------
# Ladder
# ---------------------------------------------------------------------------

put16x8(64, 8, """
..6246....6246..
..6246....6246..
..624666666246..
..624222222246..
..624444444246..
..624666666246..
..6246....6246..
..6246....6246..
""", 'ladder')

# ---------------------------------------------------------------------------
# Crate, air conditioner
# ---------------------------------------------------------------------------

put16(32, 0, """
6666666666666666
6111111111111136
6126666666666346
6162223333335546
6162233333355446
6162333333554346
6163333335543346
6163333355433346
6163333554333346
6163335543333346
6163355433333346
6163554333333346
6165543333333446
6136666666666646
6344444444444456
6666666666666666
""", 'crate')

put16(80, 16, """
6666666666666666
6111111111111146
6126666666662346
6162222222226346
6166666666666346
6162222222226346
6166666666666346
6162222222226346
6166666666666346
6133333333333346
6132666333333346
6136116355355346
6136116333333346
6133666333333346
6444444444444456
6666666666666666
""", 'air conditioner')

# ---------------------------------------------------------------------------
# Street scenery
# ---------------------------------------------------------------------------

put16(80, 0, """
5555555555555555
5222222252222225
5211111252111125
5212222252122225
5212222252122225
5222222252222225
5555555555555555
5222222252222225
5211112252111125
5212222252122225
5222222252222225
5555555555555555
3333333333333333
1111111111111111
5555555555555555
................
""", 'window')

put16row(112, 0, """
...6.......6....
..616.....616...
..626.....626...
6666666666666666
2222222222222222
6666666666666666
..626..6..626..6
..626..6..626..6
..626..6..626..6
..626..6..626..6
..626..6..626..6
6666666666666666
2222222222222222
6666666666666666
..626.....626...
..656.....656...
""", 'iron railing')

BUSH_TOP = [7, 5, 3, 2, 2, 1, 2, 2, 1, 1, 2, 1, 2, 3, 5, 7]


def bush_inside(x, y):
    if y < BUSH_TOP[x]:
        return False
    # round off the lower corners above the planter
    return not (y >= 10 and (x < 2 or x > 13))


def planted_bush():
    bush = shade_mask(bush_inside, 16, 12, lambda x, y: leaves(x, y, dark=y >= 9), top_light=('1', '2'),
                      low_shadow='4')
    planter = grid("""
..666666666666..
..611111111136..
..622222222346..
..644444444456..
..666666666666..
""")
    return bush[:11] + planter


put16(168, 8, planted_bush(), 'shrub in a planter')

put16row(144, 0, """
................
................
................
................
6666666666666666
6111111111111116
6666666666666666
.626........626.
.626........626.
6666666666666666
6222222222222226
6666666666666666
.626........626.
.626........626.
.626........626.
.666........666.
""", 'bench')

put(248, 0, f8("""
......66
.....612
....6122
..666666
...61111
...61111
...61111
...61111
"""), 'lamp head top (left half; the right half mirrors it)')
put(248, 8, f8("""
...62111
..666666
...63333
....6666
......62
......62
......62
......62
"""), 'lamp head bottom (left half; the right half mirrors it)')
put(248, 16, f8("""
......62
......62
......62
......62
......62
......62
......62
......62
"""), 'lamp post (left half; the right half mirrors it)')

# ---------------------------------------------------------------------------
# Steel girder: left end, middle, right end; turned upright by the blocks
# ---------------------------------------------------------------------------

GIRDER = grid("""
666666666666666666666666
611111111111111111111116
633333333333333333333336
666666666666666666666666
636....66......66....636
636...6..6....6..6...636
636..6....6..6....6..636
6366.......66.......6636
6366.......66.......6636
636..6....6..6....6..636
636...6..6....6..6...636
636....66......66....636
666666666666666666666666
611111111111111111111116
633333333333333333333336
666666666666666666666666
""")
check(GIRDER, 24, 16, 'girder')
for k, (fx, part) in enumerate(((56, 'left end'), (64, 'middle'), (72, 'right end'))):
    put(fx, 16, cut(GIRDER, k, 0), 'girder top, ' + part)
    put(fx, 24, cut(GIRDER, k, 1), 'girder bottom, ' + part)

# ---------------------------------------------------------------------------
# Gems, heart, message box, key
# ---------------------------------------------------------------------------

GEM = """
................
................
................
....OOOOOOOO....
...OHHLOLLMMO...
..OHHLLOLMMMDO..
.OOOOOOOOOOOOOO.
.OLLLLMMMMMDDDO.
..OLLMMMMMDDDO..
...OLLMMMMDDO...
....OLMMMDDO....
.....OLMMDO.....
......OLDO......
.......OO.......
................
................
"""


def gem(h, l, m, d, sparkle=None):
    rows = grid(GEM.replace('H', h).replace('L', l).replace('M', m).replace('D', d).replace('O', '6'))
    rows = [list(r) for r in rows]
    for (x, y, c) in sparkle or ():
        rows[y][x] = c
    return [''.join(r) for r in rows]


put16(96, 0, gem('1', '2', '3', '4'), 'gem worth 100')
put16row(120, 32, gem('1', '1', '2', '3', [(2, 1, '1'), (1, 2, '1'), (2, 2, '2'), (3, 2, '1'), (2, 3, '1'),
                                           (13, 12, '1'), (14, 13, '1'), (12, 13, '1'), (13, 14, '1'), (13, 13, '2')]),
         'gem worth 250')
put16row(152, 32, gem('2', '4', '5', '5', [(5, 4, '1'), (4, 5, '1'), (2, 1, '2'), (1, 2, '2'), (2, 2, '1'),
                                           (3, 2, '2'), (2, 3, '2'), (13, 13, '1'), (14, 13, '2'), (12, 13, '2'),
                                           (13, 12, '2'), (13, 14, '2')]), 'gem worth 500')

put16row(216, 32, """
................
..6666....6666..
.611226..622226.
6112222662222246
6122222222222246
6122222222222446
6222222222224446
.62222222222446.
..622222222446..
...6222222446...
....62222446....
.....622446.....
......6446......
.......66.......
................
................
""", 'heart')

put16row(184, 32, """
6666666666666666
6111111111111136
6141111111114356
6112222666222356
6112226222622356
6112222222622356
6112222226222356
6112222262222356
6112222262222356
6112222222222356
6112222262222356
6112222222222356
6145222222222456
6133333333333356
6355555555555556
6666666666666666
""", 'message box')

put16(0, 16, """
................
................
................
................
..6666..........
.611226.........
61122226........
6126622666666666
616..62211111116
626..63333333336
6236633666636636
63333346..646646
.644446...666646
..6666.......666
................
................
""", 'key')

# ---------------------------------------------------------------------------
# Hazard: spikes on a steel base
# ---------------------------------------------------------------------------

put16(232, 8, """
...6...6...6...6
..616.616.616.61
..614.614.614.61
.6114611461146114
.6124612461246124
6124461244612446
6124461244612446
6666666666666666
6111111111111116
6233333333333356
6236333333336356
6233333333333356
6233333333333356
6236333333336356
6355555555555556
6666666666666666
""".replace('.6114611461146114', '.611461146114611')
   .replace('.6124612461246124', '.612461246124612'), 'spikes')

# ---------------------------------------------------------------------------
# Steel panel of indoor walls; basement blocks
# ---------------------------------------------------------------------------

put16(216, 8, """
2222222222222224
2333333333333346
2315333333331546
2355333333335546
2333333333333346
2333333333333346
2333333333333346
2444444444444446
2222222222222246
2333333333333346
2333333333333346
2315333333331546
2355333333335546
2333333333333346
4444444444444446
6666666666666666
""", 'steel panel')

put(40, 24, f8("""
22222225
23333335
33333345
66666666
22252222
33353333
33453334
66666666
"""), 'basement blocks')

# ---------------------------------------------------------------------------
# Hewn stone (sewers, old walls) and its edges
# ---------------------------------------------------------------------------

put(16, 16, f8("""
22222223
23333334
23333334
23343334
23333334
23333434
23333334
34444445
"""), 'hewn stone')
put(24, 8, f8("""
66666666
11111112
23333334
23343334
23333334
23333434
23333334
34444445
"""), 'hewn stone, top edge')
put(32, 16, f8("""
61222223
61333334
61333334
61343334
61333334
61333434
61333334
63444445
"""), 'hewn stone, left edge')
put(24, 16, f8("""
61222223
61333334
61334334
61343334
61433334
61333434
61333334
63444445
"""), 'hewn stone, left edge (cracked)')
put(40, 16, f8("""
22222256
23333356
23333356
23343356
23333356
23333456
23333356
34444456
"""), 'hewn stone, right edge')
put(48, 16, f8("""
22222256
23333356
23343356
23334356
23333456
23334356
23333356
34444456
"""), 'hewn stone, right edge (cracked)')
put(16, 24, f8("""
22222223
23333334
23333334
23343334
23333434
23333334
55555555
66666666
"""), 'hewn stone, bottom edge')
put(32, 24, f8("""
22222223
23333334
23433334
23343334
23333334
23333434
55555555
66666666
"""), 'hewn stone, bottom edge (cracked)')
put(24, 24, f8("""
61222223
61333334
61333334
61343334
61333434
61333334
65555555
.6666666
"""), 'hewn stone, bottom-left corner')
put(48, 24, f8("""
22222256
23333356
23343356
23333356
23333456
23333356
55555556
6666666.
"""), 'hewn stone, bottom-right corner')

# ---------------------------------------------------------------------------
# Woods: grass and earth
# ---------------------------------------------------------------------------

EARTH = f8("""
44444444
44435444
44444444
44444444
44444445
44444444
43444444
44444444
""")
put(136, 24, EARTH, 'earth')
put(144, 24, [('63' + r[2:]) for r in EARTH], 'earth, left edge')
put(152, 24, [(r[:6] + '56') for r in EARTH], 'earth, right edge')

GRASS_H = [1, 0, 1, 2, 1, 1, 0, 1, 2, 1, 0, 1, 1, 2, 1, 1]


SOD_LOW = [5, 5, 4, 5, 6, 5, 5, 4, 5, 6, 5, 5, 4, 5, 5, 6]


def grass_top(x, y, right_end=False):
    """Grass over earth; x across 16 columns (8 for the end piece, whose right
    side goes down into the outlined right edge of the earth below)."""
    h, low = GRASS_H[x % 16], SOD_LOW[x % 16]
    if right_end:
        h = max(h, [0, 0, 0, 0, 1, 2, 3, 4][x])
        if x == 7:
            return '.' if y < h else '6'
    if y < h:
        return '.'
    if y == h:
        return '6'
    if right_end and x == 6:
        return '3' if y < low else '5'
    if y < low:
        return '1' if y == h + 1 and x % 3 == 0 else ('2' if y < low - 1 else '3')
    if y == low:
        return '5'
    e = EARTH[y][x % 8]
    return '5' if right_end and x == 6 else e


put16x8(112, 24, [''.join(grass_top(x, y) for x in range(16)) for y in range(8)], 'grass top')
put(160, 24, [''.join(grass_top(x, y, True) for x in range(8)) for y in range(8)], 'grass top, right end')

TUFT_TOP = [4, 2, 0, 3, 5, 2, 1, 3]              # top row of each column of the fringe
TUFT_END = [4, 2, 0, 3, 5, 4, 8, 8]


def tuft(tops, wrap):
    """A fringe of grass standing on the ground: pointed blades from a heightmap,
    outlined in 6 and lit from above.  With wrap the frame repeats seamlessly."""
    def inside(x, y):
        if not wrap and not 8 <= x < 16:
            return False
        return y >= tops[x % 8]
    wide = shade_mask(inside, 24, 8, lambda x, y: '3', open_sides='b', top_light=('2', '3'), low_shadow='3')
    return [r[8:16] for r in wide]


put(128, 24, tuft(TUFT_TOP, True), 'grass tufts')
put(168, 24, tuft(TUFT_END, False), 'grass tufts, right end')

# ---------------------------------------------------------------------------
# Woods: hedge (20 to 22) and tree crown (36 to 38)
# ---------------------------------------------------------------------------

HEDGE_BUMP = [2, 1, 1, 1, 2, 2, 1, 1]


def hedge_inside(x, y, w=48):
    top = HEDGE_BUMP[x % 8]
    ends = [5, 3, 2, 1, 1]
    if x < len(ends):
        top = max(top, ends[x])
    if w - 1 - x < len(ends):
        top = max(top, ends[w - 1 - x])
    return y >= top


HEDGE = shade_mask(hedge_inside, 48, 16, lambda x, y: leaves(x, y, dark=y >= 11), open_sides='b',
                   top_light=('1', '2'), low_shadow='4')
# frames: 20 = cols 0-15, 21 = cols 16-31, 22 = cols 32-47; the top middles repeat every 8
put(200, 24, cut(HEDGE, 0, 0), 'hedge top, left end')
put(208, 24, cut(HEDGE, 1, 0), 'hedge top')
put(216, 24, cut(HEDGE, 2, 0), 'hedge top')
put(232, 24, cut(HEDGE, 3, 0), 'hedge top')
put(240, 24, cut(HEDGE, 5, 0), 'hedge top, right end')
assert cut(HEDGE, 3, 0) == cut(HEDGE, 4, 0)
put(200, 16, cut(HEDGE, 0, 1), 'hedge, left end')
put(208, 16, cut(HEDGE, 1, 1), 'hedge')
put(248, 24, cut(HEDGE, 2, 1), 'hedge')
put(0, 32, cut(HEDGE, 3, 1), 'hedge')
put(8, 32, cut(HEDGE, 4, 1), 'hedge')
put(16, 32, cut(HEDGE, 5, 1), 'hedge, right end')

CROWN_TOP = [2, 1, 0, 1, 1, 0, 1, 2]
CROWN_LOW = [14, 15, 15, 13, 14, 15, 14, 13]


def crown_inside(x, y, w=48):
    top, low = CROWN_TOP[x % 8], CROWN_LOW[x % 8]
    ends = [5, 3, 2, 1, 1]
    if x < len(ends):
        top, low = max(top, ends[x]), min(low, 15 - ends[x])
    if w - 1 - x < len(ends):
        top, low = max(top, ends[w - 1 - x]), min(low, 15 - ends[w - 1 - x])
    return top <= y <= low


CROWN = shade_mask(crown_inside, 48, 16, lambda x, y: leaves(x + 1, y, dark=y >= 9), top_light=('1', '2'),
                   low_shadow='5')
for k, (tx, bx) in enumerate(((24, 72), (40, 88), (56, 104))):
    part = ('left end', 'middle', 'right end')[k]
    put(tx, 32, cut(CROWN, 2 * k, 0), 'tree crown top, ' + part)
    put(tx + 8, 32, cut(CROWN, 2 * k + 1, 0), 'tree crown top, ' + part)
    put(bx, 32, cut(CROWN, 2 * k, 1), 'tree crown underside, ' + part)
    put(bx + 8, 32, cut(CROWN, 2 * k + 1, 1), 'tree crown underside, ' + part)

put16(184, 16, """
................
................
...6666666666...
..612222222236..
.61223333332236.
.61232222223236.
.62223333332336.
.66666666666666.
.64354435443546.
.64354435443546.
.63544354435446.
.63544354435446.
6645443544354466
6245443544354526
6224456666544226
6666666666666666
""", 'tree stump')

# ---------------------------------------------------------------------------
# Mountain rock and its slopes
# ---------------------------------------------------------------------------

# rock in broken layers: each crack in 5 with its lit lip in 3 above it
ROCKS = {
    72: f8("""
44444444
44444444
33444444
55534444
44444433
44444555
44444444
44444444
"""),
    64: f8("""
44444444
44443344
44435554
33444444
55444444
44444444
44444433
44444455
"""),
    16: f8("""
44444444
44444444
43344444
45553444
44444444
44444444
44443344
44445554
"""),
    24: f8("""
44444444
33444444
55444444
44444444
44443344
44435554
44444444
44444444
"""),
    48: f8("""
44444444
44444444
44444433
44443555
44444444
33344444
55544444
44444444
"""),
}
put(72, 40, ROCKS[72], 'rock')
put(64, 40, ROCKS[64], 'rock')
put(16, 40, ROCKS[16], 'rock (also under the high slope)')
put(24, 40, ROCKS[24], 'rock (under the high slope)')
put(48, 40, ROCKS[48], 'rock under its top')
put(0, 40, f8("""
66666666
11111211
22222222
44444444
44444433
33444555
55544444
44444444
"""), 'rock top')


def slope_frame(x0, stones):
    """One 8 by 8 frame of the slope that rises to the right: x0 = 0 for the low
    frame, 8 for the high one (block 40's bottom half, block 41's top half).  The
    surface is 1 + x/2 pixels above the bottom of the low block, as the slope
    behaviour computes it; below it lies rock, on it a few loose stones."""
    rows = [[' '] * 8 for _ in range(8)]
    depth_shade = '612'                          # outline, then the lit top of the rock
    for c in range(8):
        surface = 1 + (x0 + c + 0.5) / 2.0
        for r in range(8):
            height = 7.5 - r                     # pixel centre above the frame bottom
            depth = surface - height             # how far below the surface
            if depth <= 0:
                rows[r][c] = '.'
            elif depth <= len(depth_shade):
                rows[r][c] = depth_shade[int(depth - 1e-9)]
            else:
                rows[r][c] = ROCKS[72][r][c]
    for (c, w, h) in stones:                     # a stone w wide, h tall, resting on the surface
        for k in range(w):
            base = next(r for r in range(8) if rows[r][c + k] != '.')
            for j in range(1, h + 1):
                inner = j < h and 0 < k < w - 1
                rows[base - j][c + k] = '2' if inner else '6'
    return [''.join(r) for r in rows]


put(32, 40, slope_frame(0, [(1, 2, 1), (4, 3, 2)]), 'slope, low part')
put(40, 40, slope_frame(8, [(2, 2, 1)]), 'slope, high part')

put16row(80, 40, """
.666666666666666
6111111116111136
6122222261222346
6122222612223346
6122226122233346
6122261222333346
6666612666666666
6112226111112236
6122222612223346
6122222261233346
6122222226133346
6122222226333346
6122222261333346
6123333613334446
6344446444444456
.66666.666666666
""", 'crumbling block')

# ---------------------------------------------------------------------------
# Which blocks use which frames: the block table, quarter by quarter (top-left,
# top-right, bottom-left, bottom-right; m mirrored, r90 turned a quarter clockwise,
# p drawn in front of the sprites).  Used to check that every frame is drawn and
# to write the frame map.
# ---------------------------------------------------------------------------

BLOCKS = {
    1: ('96,0 104,0 96,8 104,8', 'gem worth 100'),
    2: ('120,32 128,32 136,32 144,32', 'gem worth 250'),
    3: ('152,32 160,32 168,32 176,32', 'gem worth 500'),
    4: ('184,32 192,32 200,32 208,32', 'message box'),
    5: ('216,32 224,32 232,32 240,32', 'healing heart'),
    17: ('- - 128,24p 128,24p', 'grass tufts'),
    18: ('- - 128,24p 168,24p', 'grass tufts, right end'),
    19: ('- - 168,24mp 128,24p', 'grass tufts, left end'),
    20: ('200,24 208,24 200,16 208,16', 'hedge, left end'),
    21: ('216,24 232,24 248,24 0,32', 'hedge'),
    22: ('232,24 240,24 8,32 16,32', 'hedge, right end'),
    33: ('112,24 120,24 136,24 136,24', 'grass over earth'),
    34: ('112,24 160,24 136,24 152,24', 'grass over earth, right end'),
    35: ('160,24m 120,24 144,24 136,24', 'grass over earth, left end'),
    36: ('24,32 32,32 72,32 80,32', 'tree crown, left end'),
    37: ('40,32 48,32 88,32 96,32', 'tree crown'),
    38: ('56,32 64,32 104,32 112,32', 'tree crown, right end'),
    39: ('80,40 88,40 96,40 104,40', 'crumbling block'),
    40: ('- - 32,40 40,40', 'slope up to the right, low half'),
    41: ('32,40 40,40 16,40 24,40', 'slope up to the right, high half'),
    42: ('40,40m 32,40m 24,40m 16,40m', 'slope up to the left, high half'),
    43: ('- - 40,40m 32,40m', 'slope up to the left, low half'),
    49: ('136,24 136,24 136,24 136,24', 'earth'),
    50: ('136,24 152,24 136,24 152,24', 'earth, right edge'),
    51: ('144,24 136,24 144,24 136,24', 'earth, left edge'),
    52: ('184,16 192,16 184,24p 192,24p', 'tree stump'),
    53: ('200,24 208,24 72,32p 80,32p', 'hedge over hanging leaves, left end'),
    54: ('232,24 240,24 104,32p 112,32p', 'hedge over hanging leaves, right end'),
    55: ('0,40 0,40 48,40 48,40', 'rock top'),
    56: ('16,40 16,40 64,40 72,40', 'rock'),
    57: ('64,40 72,40 72,40 72,40', 'rock'),
    58: ('72,40m 64,40m 72,40m 72,40m', 'rock'),
    59: ('16,40m 16,40m 72,40m 64,40m', 'rock'),
    60: ('72,40 72,40 72,40 72,40', 'rock'),
    65: ('0,0 8,0 16,0 16,0', 'pavement over the ground'),
    66: ('16,8 16,8 16,8 16,8', 'soil'),
    67: ('24,0 24,0 24,0 24,0', 'scaffold lattice'),
    68: ('32,0 40,0 32,8 40,8', 'crate'),
    69: ('64,8 72,8 64,8 72,8', 'ladder'),
    70: ('80,0 88,0 80,8 88,8', 'window'),
    71: ('112,0 120,0 128,0 136,0', 'iron railing'),
    72: ('176,0 184,0 184,0 176,0', 'brick facade'),
    73: ('184,8p 192,8p 16,0p 16,0p', 'cracked pavement that is not there'),
    74: ('200,8p 208,8p 16,0p 16,0p', 'open manhole with its ladder (climbable)'),
    75: ('176,0 184,0 192,0 200,0', 'brick facade over its plinth'),
    76: ('232,8 240,8 232,16 240,16', 'spikes'),
    77: ('248,0 248,0m 248,8 248,8m', 'lamp head'),
    78: ('80,16 88,16 80,24 88,24', 'air conditioner'),
    79: ('56,24r90 56,16r90 64,24r90 64,16r90', 'upright girder, top end'),
    80: ('24,8 24,8 16,16 16,16', 'hewn stone, top edge'),
    81: ('72,0 72,0 24,0 24,0', 'scaffold plank, one way'),
    82: ('24,0 24,0 64,0 64,0', 'scaffold foot'),
    83: ('144,8 144,8 144,8 144,8', 'back wall'),
    84: ('152,8 152,8 144,8 144,8', 'back wall ledge, one way'),
    85: ('144,8 144,8 160,8 160,8', 'back wall base'),
    86: ('168,8 176,8 168,16 176,16', 'shrub in a planter'),
    87: ('144,0 152,0 160,0 168,0', 'bench'),
    88: ('48,0 56,0 176,0 184,0', 'cornice over the brick facade'),
    89: ('216,0 224,0 16,0 16,0', 'grass verge over the ground'),
    90: ('232,0 240,0 16,0 16,0', 'cobbles over the ground'),
    91: ('216,8 224,8 216,16 224,16', 'steel panel'),
    92: ('0,16 8,16 0,24 8,24', 'key (the goal)'),
    93: ('248,16 248,16m 248,16 248,16m', 'lamp post'),
    94: ('40,24 40,24 40,24 40,24', 'basement blocks'),
    95: ('64,24r90 64,16r90 64,24r90 64,16r90', 'upright girder'),
    96: ('16,16 16,16 16,16 16,16', 'hewn stone'),
    97: ('16,8p 16,8p 16,8p 16,8p', 'soil that hides a way through (warp, in front)'),
    98: ('16,8 16,8 16,8 16,8', 'soil'),
    99: ('16,8 16,8 16,8 16,8', 'soil'),
    100: ('16,8 16,8 16,8 16,8', 'soil'),
    101: ('16,8 16,8 16,8 16,8', 'soil'),
    102: ('24,16 16,16 24,24 32,24', 'hewn stone, bottom-left corner'),
    103: ('16,16 48,16 16,24 48,24', 'hewn stone, bottom-right corner'),
    104: ('32,16 16,16 32,16 16,16', 'hewn stone, left edge'),
    105: ('16,16 40,16 16,16 40,16', 'hewn stone, right edge'),
    108: ('56,16 64,16 56,24 64,24', 'girder, left end'),
    109: ('64,16 64,16 64,24 64,24', 'girder'),
    110: ('64,16 72,16 64,24 72,24', 'girder, right end'),
    111: ('64,24r90 64,16r90 72,24r90 72,16r90', 'upright girder, bottom end'),
    112: ('16,16 16,16 16,24 32,24', 'hewn stone, bottom edge'),
    113: ('64,8 72,8 64,8 72,8', 'ladder through a door (warp)'),
    114: ('64,8 72,8 64,8 72,8', 'ladder, not climbable'),
    115: ('64,8 72,8 64,8 72,8', 'ladder, not climbable'),
    116: ('64,8 72,8 64,8 72,8', 'ladder, not climbable'),
    117: ('64,8 72,8 64,8 72,8', 'ladder, not climbable'),
}

QUARTER = ('top-left', 'top-right', 'bottom-left', 'bottom-right')
SIDES = {frozenset(QUARTER): 'all four quarters', frozenset(QUARTER[:2]): 'top half',
         frozenset(QUARTER[2:]): 'bottom half', frozenset(QUARTER[0::2]): 'left half',
         frozenset(QUARTER[1::2]): 'right half'}
uses = {}
for block_id, (quads, name) in BLOCKS.items():
    per_frame = {}
    for q, entry in zip(QUARTER, quads.split()):
        if entry == '-':
            continue
        m = re.fullmatch(r'(\d+),(\d+)(m?)(r90)?(p?)', entry)
        assert m, entry
        x, y = int(m.group(1)), int(m.group(2))
        how = ', '.join(w for w, on in (('mirrored', m.group(3)), ('turned', m.group(4)),
                                         ('in front', m.group(5))) if on)
        per_frame.setdefault((x, y, how), []).append(q)
    for (x, y, how), qs in per_frame.items():
        where = SIDES.get(frozenset(qs), ' and '.join(qs))
        uses.setdefault((x, y), []).append('%d %s (%s%s)' % (block_id, name, where, ', ' + how if how else ''))

missing = sorted(set(uses) - set(placed), key=lambda p: (p[1], p[0]))
unused = sorted(set(placed) - set(uses), key=lambda p: (p[1], p[0]))
assert not missing, 'frames the blocks use but nobody drew: %s' % missing
assert not unused, 'frames drawn that no block uses: %s' % unused

out_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..',
                        'assets', 'sheets', 'tileset_level_city.txt')
with open(out_path, 'w') as out:
    out.write('# Block tileset of every level, 8 by 8 frames; the frame map is tileset_level_city.frames.\n')
    out.write('# Written by tools/art/city_tiles.py: change that script, then run it again.\n')
    out.write('size %d %d\n' % (W, H))
    for r in sheet:
        out.write(''.join(r) + '\n')
print('%d frames placed' % len(placed))

FRAME_MAP_HEADER = """\
# Frame map of tileset_level_city.png (256 by 48): every 8 by 8 frame the blocks draw.
# x y w h  what it shows -- blocks that use it: id and quarter (mirrored, turned a quarter
# clockwise, drawn in front of the sprites).  Written by tools/art/city_tiles.py.
#
# Shading: light from the top left; 6 outlines the solid blocks and things to pick up;
# scenery that stands behind the sprites (back walls, scaffolds, windows) stays in 3 to 5
# and has no black outline, so it never reads as something to stand on.
#
# Slopes.  The frames (32,40) and (40,40) draw the surface of the slope that rises to the
# right exactly where it carries sprites: a black line 1 + x/2 px above the bottom of
# block 40 (1 px at its left edge, 9 at its right) that runs on through the top half of
# block 41 (9 to 17), lit rock below it and a few loose stones, 1 or 2 px tall, on it.
# Blocks 42 and 43 draw the same frames mirrored but carry sprites 4 px higher than the
# mirrored line (42: 21 down to 13, 43: 13 down to 5), so there a sprite walks up to 4 px
# above the drawn surface, its feet just over the stones.  We keep the line exact for 40
# and 41: a lighter band 4 px over the line (the ground of 42 and 43) has to stop where
# the empty top half of block 40 begins, so it broke off at every seam between 40 and 41
# and scalloped the slope; nothing drawn inside these frames can run on unbroken across
# that seam and also lie 4 px higher.
"""


def frame_map():
    lines = [FRAME_MAP_HEADER]
    for (x, y) in sorted(placed, key=lambda p: (p[1], p[0])):
        lines.append('%3d %2d 8 8  %s -- %s\n' % (x, y, placed[(x, y)], '; '.join(uses[(x, y)])))
    return ''.join(lines)


with open(os.path.splitext(out_path)[0] + '.frames', 'w') as out:
    out.write(frame_map())
