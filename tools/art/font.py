#!/usr/bin/env python3
"""Writes assets/sheets/charset.txt and charset.frames: the 8 by 8 font.

Each glyph is drawn in a 7 by 7 cell (columns 0-6, rows 0-6); column 7 and
row 7 stay empty so that neighbouring letters and lines never touch. Stems are
two pixels wide so that the text still reads as white on the black cursor bar.
The sheet holds six copies of the font, one per shade band: band s (0 = black
at the top ... 5 = white at the bottom) is drawn in palette index 6 - s.

Run from anywhere: python3 tools/art/font.py
"""
import os

GLYPH = 8
COLUMNS = 32
BANDS = 6
BAND_NAMES = ["BLACK", "DARK_GRAY", "DARK_MID_GRAY", "LIGHT_MID_GRAY", "LIGHT_GRAY", "WHITE"]

# glyph number -> (what it shows, 7 rows of 7 pixels, '#' ink)
GLYPHS = {}


def glyph(number, name, rows):
    rows = rows.split()
    assert len(rows) == 7, (name, rows)
    assert all(len(r) == 7 for r in rows), (name, rows)
    assert number not in GLYPHS, number
    GLYPHS[number] = (name, rows)


glyph(0, "digit 0 (also any byte without a glyph)", """
.#####.
##...##
##..###
##.#.##
###..##
##...##
.#####.
""")
glyph(1, "digit 1", """
...##..
..###..
.####..
...##..
...##..
...##..
.######
""")
glyph(2, "digit 2", """
.#####.
##...##
.....##
..####.
.##....
##.....
#######
""")
glyph(3, "digit 3", """
.#####.
##...##
.....##
...###.
.....##
##...##
.#####.
""")
glyph(4, "digit 4", """
...###.
..####.
.##.##.
##..##.
#######
....##.
....##.
""")
glyph(5, "digit 5", """
#######
##.....
######.
.....##
.....##
##...##
.#####.
""")
glyph(6, "digit 6", """
..####.
.##....
##.....
######.
##...##
##...##
.#####.
""")
glyph(7, "digit 7", """
#######
##...##
....##.
...##..
..##...
..##...
..##...
""")
glyph(8, "digit 8", """
.#####.
##...##
##...##
.#####.
##...##
##...##
.#####.
""")
glyph(9, "digit 9", """
.#####.
##...##
##...##
.######
.....##
....##.
.####..
""")

LETTERS = {
    "A": """
..###..
.##.##.
##...##
##...##
#######
##...##
##...##
""",
    "B": """
######.
##...##
##...##
######.
##...##
##...##
######.
""",
    "C": """
.#####.
##...##
##.....
##.....
##.....
##...##
.#####.
""",
    "D": """
#####..
##..##.
##...##
##...##
##...##
##..##.
#####..
""",
    "E": """
#######
##.....
##.....
######.
##.....
##.....
#######
""",
    "F": """
#######
##.....
##.....
######.
##.....
##.....
##.....
""",
    "G": """
.#####.
##...##
##.....
##.####
##...##
##...##
.######
""",
    "H": """
##...##
##...##
##...##
#######
##...##
##...##
##...##
""",
    "I": """
.######
...##..
...##..
...##..
...##..
...##..
.######
""",
    "J": """
...####
.....##
.....##
.....##
##...##
##...##
.#####.
""",
    "K": """
##...##
##..##.
##.##..
####...
##.##..
##..##.
##...##
""",
    "L": """
##.....
##.....
##.....
##.....
##.....
##.....
#######
""",
    "M": """
##...##
###.###
#######
##.#.##
##...##
##...##
##...##
""",
    "N": """
##...##
###..##
####.##
##.####
##..###
##...##
##...##
""",
    "O": """
.#####.
##...##
##...##
##...##
##...##
##...##
.#####.
""",
    "P": """
######.
##...##
##...##
######.
##.....
##.....
##.....
""",
    "Q": """
.#####.
##...##
##...##
##...##
##.#.##
##..##.
.###.##
""",
    "R": """
######.
##...##
##...##
######.
##.##..
##..##.
##...##
""",
    "S": """
.#####.
##...##
##.....
.#####.
.....##
##...##
.#####.
""",
    "T": """
.######
...##..
...##..
...##..
...##..
...##..
...##..
""",
    "U": """
##...##
##...##
##...##
##...##
##...##
##...##
.#####.
""",
    "V": """
##...##
##...##
##...##
##...##
.##.##.
..###..
...#...
""",
    "W": """
##...##
##...##
##...##
##.#.##
#######
###.###
##...##
""",
    "X": """
##...##
##...##
.##.##.
..###..
.##.##.
##...##
##...##
""",
    "Y": """
##...##
##...##
.##.##.
..####.
...##..
...##..
...##..
""",
    "Z": """
#######
.....##
....##.
...##..
..##...
.##....
#######
""",
}
for i, letter in enumerate("ABCDEFGHIJKLMNOPQRSTUVWXYZ"):
    glyph(10 + i, "letter " + letter, LETTERS[letter])

glyph(36, "?", """
.#####.
##...##
....##.
...##..
...##..
.......
...##..
""")
glyph(37, "!", """
...##..
...##..
...##..
...##..
...##..
.......
...##..
""")
glyph(38, "inverted ! (the byte 0xA1 of the two-byte character)", """
...##..
.......
...##..
...##..
...##..
...##..
...##..
""")
glyph(39, "inverted ? (the byte 0xBF of the two-byte character)", """
...##..
.......
...##..
...##..
.##....
##...##
.#####.
""")
glyph(40, "at sign", """
.#####.
##...##
##.####
##.#.##
##.####
##.....
.#####.
""")
glyph(41, "#", """
.##.##.
.##.##.
#######
.##.##.
#######
.##.##.
.##.##.
""")
glyph(42, "$", """
...#...
.######
##.#...
.#####.
...#.##
######.
...#...
""")
glyph(43, "%", """
##...##
##..##.
....##.
...##..
..##...
.##..##
##...##
""")
glyph(44, "^", """
...#...
..###..
.##.##.
##...##
.......
.......
.......
""")
glyph(45, "&", """
.###...
##.##..
##.##..
.###...
##.##.#
##..##.
.###.##
""")
glyph(46, "*", """
.......
.##.##.
..###..
#######
..###..
.##.##.
.......
""")
glyph(47, "(", """
....##.
...##..
..##...
..##...
..##...
...##..
....##.
""")
glyph(48, ")", """
.##....
..##...
...##..
...##..
...##..
..##...
.##....
""")
glyph(49, "[", """
..####.
..##...
..##...
..##...
..##...
..##...
..####.
""")
glyph(50, "]", """
.####..
...##..
...##..
...##..
...##..
...##..
.####..
""")
glyph(51, "comma", """
.......
.......
.......
.......
...##..
...##..
..##...
""")
glyph(52, "full stop", """
.......
.......
.......
.......
.......
...##..
...##..
""")
glyph(53, "/", """
.....##
....##.
....##.
...##..
..##...
..##...
.##....
""")
glyph(54, "apostrophe (also the byte 0x99)", """
...##..
...##..
..##...
.......
.......
.......
.......
""")
glyph(55, ":", """
.......
...##..
...##..
.......
...##..
...##..
.......
""")
glyph(56, ";", """
.......
...##..
...##..
.......
...##..
...##..
..##...
""")
glyph(57, "{", """
....##.
...##..
...##..
.##....
...##..
...##..
....##.
""")
glyph(58, "}", """
.##....
..##...
..##...
....##.
..##...
..##...
.##....
""")
glyph(59, "hyphen", """
.......
.......
.......
.#####.
.#####.
.......
.......
""")
glyph(60, "_", """
.......
.......
.......
.......
.......
.......
#######
""")
glyph(61, "=", """
.......
.......
#######
.......
#######
.......
.......
""")
glyph(62, "double quote", """
.##.##.
.##.##.
.##.##.
.......
.......
.......
.......
""")
glyph(64, "backslash", """
.##....
..##...
..##...
...##..
....##.
....##.
.....##
""")
glyph(65, "~", """
.......
.......
.###.##
##.###.
.......
.......
.......
""")
glyph(66, "vertical bar", """
...##..
...##..
...##..
...##..
...##..
...##..
...##..
""")
glyph(67, "+", """
.......
...##..
...##..
.######
...##..
...##..
.......
""")
glyph(68, "gem (the tab character; band 0 is also the status bar gem icon)", """
.#####.
#.#####
.......
#######
.#####.
..###..
...#...
""")
glyph(69, "heart (byte 1)", """
.##.##.
#######
#######
#######
.#####.
..###..
...#...
""")
glyph(70, "star (byte 2)", """
...#...
..###..
#######
.#####.
..###..
.##.##.
##...##
""")
glyph(71, "arrow right (byte 3)", """
...#...
...##..
######.
#######
######.
...##..
...#...
""")
glyph(72, "arrow left (byte 4)", """
...#...
..##...
.######
#######
.######
..##...
...#...
""")
glyph(73, "note (byte 5)", """
...##..
...###.
...#.##
...#...
.###...
####...
.##....
""")
glyph(74, "key (byte 0xAD)", """
..###..
.##.##.
..###..
...##..
...###.
...##..
...###.
""")

# The status bar gem icon is glyph 68 of band 0; there it is drawn shaded
# (ink outline, light facets lit from the top left) so it reads as a jewel and
# not as a letter. The other bands keep the one-shade line drawing, which is
# what a tab inside a text should look like.
GEM_ICON = """
.66666.
6112336
6666666
6122346
.62346.
..636..
...6...
""".split()


def write(path_txt, path_frames):
    width = GLYPH * COLUMNS
    height = GLYPH * 4 * BANDS
    grid = [["."] * width for _ in range(height)]
    frames = []
    for band in range(BANDS):
        ink = str(6 - band)
        for number in sorted(GLYPHS):
            name, rows = GLYPHS[number]
            x0 = GLYPH * (number % COLUMNS)
            y0 = 32 * band + GLYPH * (number // COLUMNS)
            art = GEM_ICON if (number == 68 and band == 0) else rows
            for y, row in enumerate(art):
                for x, c in enumerate(row):
                    if c == "#":
                        grid[y0 + y][x0 + x] = ink
                    elif c in "123456":
                        grid[y0 + y][x0 + x] = c
            frames.append(f"{x0} {y0} {GLYPH} {GLYPH}  glyph {number}, {name}, band {band} {BAND_NAMES[band]}")
    with open(path_txt, "w") as out:
        out.write("# The 8 by 8 font in six shade bands (written by tools/art/font.py).\n")
        out.write("# Glyph n of band s at x = 8 * (n mod 32), y = 32 * s + 8 * (n div 32).\n")
        out.write(f"size {width} {height}\n")
        for row in grid:
            out.write("".join(row) + "\n")
    with open(path_frames, "w") as out:
        out.write("# Frames of charset.png (written by tools/art/font.py): every glyph a text can draw.\n")
        out.write("# Glyph 127 (space) is empty on purpose and glyph 63 is unused, so neither is listed.\n")
        for line in frames:
            out.write(line + "\n")


if __name__ == "__main__":
    sheets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sheets")
    write(os.path.join(sheets, "charset.txt"), os.path.join(sheets, "charset.frames"))
