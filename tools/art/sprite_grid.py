"""Small helpers for drawing sprite sheets as text pixel grids.

A grid is a list of equal-length strings: '.' is transparent, '1' to '6' the
shades (1 lightest, 6 ink). Frames are drawn as fills and outlined
automatically, so every pose keeps the same one-pixel ink edge.
"""


class Sheet:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.rows = [['.'] * width for _ in range(height)]
        self.frames = []

    def paste(self, grid, x, y, mirror=False):
        for dy, row in enumerate(grid):
            if mirror:
                row = row[::-1]
            for dx, c in enumerate(row):
                if c != '.':
                    self.rows[y + dy][x + dx] = c

    def outline(self, x, y, w, h, ink='6'):
        """Ink every empty pixel of the rectangle that touches a drawn one
        side-on; diagonals stay open so corners come out round."""
        inside = lambda px, py: x <= px < x + w and y <= py < y + h
        marks = []
        for py in range(y, y + h):
            for px in range(x, x + w):
                if self.rows[py][px] != '.':
                    continue
                for nx, ny in ((px - 1, py), (px + 1, py), (px, py - 1), (px, py + 1)):
                    if inside(nx, ny) and self.rows[ny][nx] != '.':
                        marks.append((px, py))
                        break
        for px, py in marks:
            self.rows[py][px] = ink

    def frame(self, x, y, w, h, what, grid=None, mirror=False, outline=True):
        """Draw a fill grid as a frame (outlined inside its own rectangle)
        and record it for the frame map."""
        if grid is not None:
            self.paste(grid, x, y, mirror)
        if outline:
            self.outline(x, y, w, h)
        self.frames.append((x, y, w, h, what))

    def crop(self, x, y, w, h):
        return [''.join(r[x:x + w]) for r in self.rows[y:y + h]]

    def write(self, txt_path, frames_path, comments):
        with open(txt_path, 'w') as out:
            for line in comments:
                out.write('# ' + line + '\n' if line else '#\n')
            out.write('size %d %d\n' % (self.width, self.height))
            for row in self.rows:
                out.write(''.join(row) + '\n')
        with open(frames_path, 'w') as out:
            out.write('# x y w h  what it shows\n')
            for x, y, w, h, what in self.frames:
                out.write('%d %d %d %d  %s\n' % (x, y, w, h, what))


def check(grid, width, height, name):
    assert len(grid) == height, '%s: %d rows, not %d' % (name, len(grid), height)
    for i, row in enumerate(grid):
        assert len(row) == width, '%s row %d: %d wide, not %d' % (name, i, len(row), width)
        assert all(c in '.123456' for c in row), '%s row %d: bad pixel' % (name, i)
    return grid
