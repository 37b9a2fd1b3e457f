#!/usr/bin/env python3
"""Writes the picture layers drawn behind (and for smog and rain, over) the levels:

    bg_level_woods     256 x 256  far woods: sky, clouds, two distant tree lines sinking into mist
    bg_level_woods2    640 x 256  near woods: trunks, branches and leaf clumps
    bg_level_mountain   64 x 192  a mountain strip: a far and a near range with snow caps
    bg_level_smog       16 x  16  sparse drifting haze
    bg_level_rain       16 x   8  two 8 by 8 frames of falling rain

Every layer repeats in both directions, so every shape is drawn through a grid
that wraps its coordinates: what leaves on the right comes back on the left, and
the same top to bottom. The layers stay in the middle shades (index 0 is sky and
shows the map's background colour) so the blocks in front keep their contrast;
light comes from the top left.

Run from anywhere: python3 tools/art/backgrounds.py
"""
import math
import os
import random

SHEETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sheets")


class Grid:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [["."] * w for _ in range(h)]

    def get(self, x, y):
        return self.px[y % self.h][x % self.w]

    def set(self, x, y, c):
        self.px[y % self.h][x % self.w] = c

    def write(self, name, comment, frames):
        with open(os.path.join(SHEETS, name + ".txt"), "w") as out:
            out.write(f"# {comment} (written by tools/art/backgrounds.py).\n")
            out.write(f"size {self.w} {self.h}\n")
            for row in self.px:
                out.write("".join(row) + "\n")
        with open(os.path.join(SHEETS, name + ".frames"), "w") as out:
            out.write(f"# Frames of {name}.png\n")
            for line in frames:
                out.write(line + "\n")


def dither(x, y, level):
    """Ordered 4 by 4 dither: true for `level` sixteenths of the pixels."""
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    return bayer[y % 4][x % 4] < level


# --- far woods --------------------------------------------------------------

def cloud(g, cx, cy, rng):
    """A flat-bottomed cloud: a few overlapping puffs, white, a light underside."""
    puffs = [(cx, cy, 7)]
    for _ in range(4):
        puffs.append((cx + rng.randint(-14, 14), cy + rng.randint(-3, 1), rng.randint(4, 7)))
    bottom = cy + 4
    cells = set()
    for px, py, r in puffs:
        for y in range(py - r, py + r + 1):
            for x in range(px - r - 2, px + r + 3):
                # puffs are a little wider than tall
                if ((x - px) / (r + 2)) ** 2 + ((y - py) / r) ** 2 <= 1 and y <= bottom:
                    cells.add((x, y))
    for x, y in cells:
        under = (x, y + 1) not in cells or (x, y + 2) not in cells
        g.set(x, y, "2" if under and dither(x, y, 10) else "1")


def fir(g, cx, top, height, paint, floor):
    """A slim fir seen from afar: tiers of branches that flare out and step back
    in, then the mass of the forest down to `floor`. paint(x, y, u) colours each
    pixel; u runs from -1 at the left tip of a crown row to 1 at its right tip,
    and is None below the crown."""
    for y in range(top, floor):
        d = y - top
        if d < height:
            tier, row = divmod(d, 4)
            half = (tier * 2) // 3 + row
        else:
            half = (((height - 1) // 4) * 2) // 3 + 3
        for x in range(cx - half, cx + half + 1):
            paint(x, y, (x - cx) / half if d < height and half else None)


def woods_far():
    g = Grid(256, 256)
    rng = random.Random(7)
    for cx, cy in ((40, 28), (150, 18), (215, 50)):
        cloud(g, cx, cy, rng)

    # back tree line: hazy, the mid tone dithered into the sky colour
    def back(x, y, u):
        g.set(x, y, "3" if dither(x, y, 11 if u is None or u > 0 else 7) else "2")

    x = 0
    trees = []
    while x < 256:
        trees.append((rng.randint(66, 86), x, rng.randint(26, 40)))
        x += rng.randint(5, 9)
    for top, x, height in sorted(trees):
        fir(g, x, top, height, back, 240)

    # front tree line: solid mid tone, a light flank and a dark flank
    def front(x, y, u):
        g.set(x, y, "2" if u is not None and u < -0.6 else "4" if u is not None and u > 0.7 else "3")

    # (the lower a tree's top, the nearer it stands, so it is drawn later)
    x = 3
    trees = []
    while x < 256:
        trees.append((rng.randint(98, 120), x, rng.randint(32, 48)))
        x += rng.randint(8, 14)
    for top, x, height in sorted(trees):
        fir(g, x, top, height, front, 240)
    # the forest floor sinks into mist, which is also the sky of the tier below
    for y in range(160, 256):
        level = int(16 * (y - 160) / 76.0)
        for x in range(256):
            c = g.get(x, y)
            if c == ".":
                continue
            if dither(x, y, level):
                g.set(x, y, ".")
            elif c == "4" and dither(x + 2, y + 1, level + 3):
                g.set(x, y, "3")
    g.write("bg_level_woods", "Far woods: sky, clouds and two distant tree lines fading into mist",
            ["0 0 256 256  far woods, drawn behind the near woods (Wasabi Woods, Windy Woods)"])


# --- near woods -------------------------------------------------------------

def leaf_clump(g, cx, cy, r, rng):
    """A mass of leaves: overlapping round puffs inside an oval, drawn from the
    top down so each lower puff covers the one above it. Each puff has a lit cap
    on its upper left, which gives the scalloped look of leaves. The leaves stay
    in the mid tones and have no rim: a ragged, see-through edge and a soft
    shade on the lower right keep them well behind the tree crowns the heroine
    stands on, which are outlined in black, so no clump reads as a platform."""
    puffs = [(cy, cx, r // 2)]
    for _ in range(int(r * 2.2)):
        a = rng.uniform(0, 2 * math.pi)
        d = (r - 4) * math.sqrt(rng.random())
        puffs.append((cy + int(d * math.sin(a) * 0.7), cx + int(d * math.cos(a)), rng.randint(4, 6)))
    cells = {}
    for py, px, pr in sorted(puffs):
        for y in range(py - pr, py + pr + 1):
            for x in range(px - pr, px + pr + 1):
                dx, dy = x - px, y - py
                if dx * dx + dy * dy > pr * pr:
                    continue
                cells[(x, y)] = "lit" if dx + dy < -pr * 0.35 and dx * dx + dy * dy >= 2 else "leaf"
    for (x, y), c in cells.items():
        edge = (x + 1, y) not in cells or (x, y + 1) not in cells or (x - 1, y) not in cells or (x, y - 1) not in cells
        if edge and dither(x, y, 8):
            continue
        shade = (x - cx) + (y - cy) > r * 0.4
        if c == "lit":
            c = "2" if dither(x, y, 10) else "3"
        else:
            c = "4" if shade and dither(x, y, 6) else "3"
        g.set(x, y, c)


def trunk(g, left, width, rng):
    for y in range(g.h):
        for x in range(left, left + width):
            i = x - left
            if i == 0:
                c = "3"
            elif i == width - 1:
                c = "5"
            elif i < width // 3:
                c = "3" if dither(x, y, 8) else "4"
            else:
                c = "4"
            g.set(x, y, c)
    # bark: short dark furrows, more on the shadowed side
    for _ in range(width * 5):
        x = left + 1 + int(rng.triangular(0, width - 2, width - 2))
        y = rng.randrange(g.h)
        for k in range(rng.randint(3, 7)):
            g.set(x, y + k, "5" if x - left > width // 2 else "4")


def branch(g, x, y, dx, length):
    """A branch rising away from a trunk, lit on top, thinning towards its end."""
    for k in range(length):
        bx = x + dx * k
        by = y - k // 2
        thick = 3 if k < length // 2 else 2
        g.set(bx, by, "3")
        for t in range(1, thick):
            g.set(bx, by + t, "4" if t < thick - 1 else "5")


def woods_near():
    g = Grid(640, 256)
    rng = random.Random(11)
    trunks = [(20, 16), (118, 10), (196, 22), (300, 12), (372, 18), (470, 9), (540, 20), (610, 11)]
    for left, width in trunks:
        trunk(g, left, width, rng)
    clumps = []
    for left, width in trunks:
        # two or three branches per trunk, spread over the height, each with
        # its leaves; the picture repeats downwards, so the spacing wraps
        # one or two branches with their leaves between the canopy bands
        for k in range(rng.randint(1, 2)):
            side = 1 if (k + left) % 2 else -1
            start_x = left - 1 if side < 0 else left + width
            y = rng.randint(90, 200)
            length = rng.randint(10, 20)
            branch(g, start_x, y, side, length)
            clumps.append((start_x + side * length, y - length // 2 - 3, rng.randint(12, 16)))
    # the canopy: a band of big clumps across the top, which (as the picture
    # repeats downwards) is also the canopy of the tier below
    x = 0
    while x < 640:
        clumps.append((x, rng.randint(-16, 22), rng.randint(20, 28)))
        x += rng.randint(28, 44)
    for cx, cy, r in clumps:
        leaf_clump(g, cx, cy, r, rng)
    g.write("bg_level_woods2", "Near woods: trunks, branches and leaf clumps",
            ["0 0 640 256  near woods, drawn over the far woods (Wasabi Woods, Windy Woods)"])


# --- mountain ----------------------------------------------------------------

def peak(g, px, py, left_slope, right_slope, floor, lit, shade, snow, rng):
    """One mountain: flanks falling from the summit at the given slopes (pixels
    outwards per row down). A ridge line runs down from the summit, leaning a
    little to the right; the face left of it catches the light. The summit
    wears a cap of snow with a ragged lower edge."""
    snow_line = [py + snow + rng.randint(-2, 2) for _ in range(g.w)]
    for y in range(py, floor):
        d = y - py
        left = px - int(d * left_slope)
        right = px + int(d * right_slope)
        ridge = px + int(d * 0.3) + (1 if (d // 5) % 3 == 1 else 0)
        for x in range(left, right + 1):
            on_lit = x < ridge
            c = lit(x, y) if on_lit else shade(x, y)
            if y < snow_line[x % g.w] - abs(x - ridge) // 3:
                c = "1" if on_lit or dither(x, y, 5) else "2"
            g.set(x, y, c)
    # a few gullies: shadow lines running down the lit face
    for k in range(2):
        gx = px - 3 - k * 6
        gy = py + snow + 2 + k * 8
        for j in range(rng.randint(6, 12)):
            x, y = gx - j // 3, gy + j
            if y < floor and g.get(x, y) not in ".12":
                g.set(x, y, shade(x, y))


def mountain():
    g = Grid(64, 192)
    rng = random.Random(5)

    # the far range is hazy: its lit face mixes in the sky colour
    def far_lit(x, y):
        return "3" if dither(x, y, 9) else "2"

    def far_shade(x, y):
        return "3"

    def near_lit(x, y):
        return "3"

    def near_shade(x, y):
        return "4"

    peak(g, 42, 30, 0.9, 1.1, 170, far_lit, far_shade, 16, rng)
    peak(g, 12, 48, 1.0, 0.8, 170, far_lit, far_shade, 12, rng)
    peak(g, 26, 68, 0.8, 1.0, 192, near_lit, near_shade, 12, rng)
    peak(g, 58, 86, 1.2, 0.9, 192, near_lit, near_shade, 9, rng)
    # The strip lies on the map row for row, and below the ground line (map
    # row 9 and down) it shows only through the pits. There the foothills sink
    # into the shadow of a gorge and end in black, so a pit reads as a drop
    # with no floor, never as haze one could stand on.
    darker = {".": "4", "1": "3", "2": "3", "3": "4", "4": "5", "5": "6", "6": "6"}
    for y in range(112, 192):
        for x in range(64):
            c = g.get(x, y)
            if y >= 160:
                # no floor lies this low: only a pit shows it
                c = "6" if y >= 164 or dither(x, y, 4 * (y - 160) + 4) else darker[darker[c]]
            else:
                # the flanks darken a shade, then half of another, behind the low floors
                if dither(x, y, min(16, y - 111)):
                    c = darker[c]
                if y >= 144 and dither(x, y, min(8, (y - 143) // 2)):
                    c = darker[c]
            g.set(x, y, c)
    g.write("bg_level_mountain", "A mountain strip: far and near ranges with snow caps, over a dark gorge",
            ["0 0 64 192  mountain strip (Mustard Mountain)"])


# --- smog and rain -----------------------------------------------------------

def smog():
    g = Grid(16, 16)
    # drifting motes of haze, scattered so that no line or row lines up from
    # one tile to the next; a few are small smudges of two or three pixels.
    # Most pixels stay clear so play stays visible underneath.
    for x, y, c in ((1, 2, "3"), (2, 2, "2"), (9, 4, "3"), (5, 8, "3"), (6, 8, "3"), (6, 7, "2"),
                    (13, 10, "3"), (3, 13, "3"), (11, 15, "3"), (12, 15, "2"), (15, 6, "3")):
        g.set(x, y, c)
    g.write("bg_level_smog", "Haze drifting over the sewer, mostly clear",
            ["0 0 16 16  smog, drawn over everything (Soupy Sewers)"])


def rain():
    g = Grid(16, 8)
    # two streaks per frame, slanting down to the left; the second frame has
    # them 4 rows lower (and 2 columns on), so the pair reads as falling rain
    streaks = [(6, 0), (2, 4)]
    for frame, (sx, sy) in enumerate(((0, 0), (-2, 4))):
        for x0, y0 in streaks:
            for k, c in enumerate("123"):
                x = (x0 + sx - k // 2) % 8
                y = (y0 + sy + k) % 8
                g.set(frame * 8 + x, y, c if c != "3" else "2")
    g.write("bg_level_rain", "Two frames of falling rain, mostly clear",
            ["0 0 8 8  rain frame 0 (The Streets o' Storms)", "8 0 8 8  rain frame 1"])


if __name__ == "__main__":
    woods_far()
    woods_near()
    mountain()
    smog()
    rain()
