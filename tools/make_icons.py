#!/usr/bin/env python3
"""Draws the window's toolbar pictures and the program icon into res/icons/.

Each toolbar picture is 16 x 16 RGBA ("<name>.png"), with a version at twice the size for
high-density screens ("<name>@2x.png"); Qt draws the disabled look from them. Their outlines and
key colours are mid-tones that stand out by 3:1 from a light and from a dark window alike. The
program icon is drawn for each size the desktop's icon theme asks for ("quillet_<size>.png",
16 to 256); the window takes them too. Only the standard library is used, so anyone
can run it again:

    python3 tools/make_icons.py [OUTPUT_DIR]     (default: res/icons beside this script's repo)

Pass --sheet FILE to also write an enlarged contact sheet for looking the pictures over.
"""

import math
import os
import struct
import sys
import zlib

# Outlines and key colours have a relative luminance between 0.205 and 0.253: 3:1 or more
# against a light (#efefef) and a dark (#353535) window background alike.
PALETTE = {
    "k": (122, 128, 138, 255),  # outline
    "w": (255, 255, 255, 255),
    "l": (200, 200, 200, 255),
    "g": (150, 150, 150, 255),
    "d": (96, 96, 96, 255),
    "y": (250, 214, 90, 255),  # folder
    "o": (220, 160, 40, 255),  # folder front
    "b": (50, 125, 240, 255),  # blue
    "B": (50, 124, 235, 255),
    "c": (150, 190, 240, 255),  # light blue
    "r": (232, 70, 70, 255),
    "n": (200, 150, 90, 255),  # brown
    "N": (170, 118, 64, 255),
    "G": (50, 150, 60, 255),  # green
    "s": (105, 135, 175, 255),  # steel
}


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = PALETTE[colour] if isinstance(colour, str) else colour

    def art(self, rows, x0=0, y0=0):
        """Pixels from text rows; '.' leaves the pixel as it is."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != ".":
                    self.put(x0 + dx, y0 + dy, ch)

    def rect(self, x, y, w, h, fill, outline="k"):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                edge = yy in (y, y + h - 1) or xx in (x, x + w - 1)
                self.put(xx, yy, outline if edge and outline else fill)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, fill, outline="k"):
        for y in range(self.size):
            for x in range(self.size):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if d <= r:
                    self.put(x, y, outline if d > r - 1.0 else fill)

    def page(self, x, y, w, h, lines=True):
        self.rect(x, y, w, h, "w")
        if lines:
            for yy in range(y + 2, y + h - 1, 2):
                self.line(x + 2, yy, x + w - 3, yy, "c")


def draw_open(c):
    c.art([
        "................",
        "................",
        "................",
        ".kkkk...........",
        "kyyyyk..........",
        "kyyyyykkkkkkk...",
        "kyyyyyyyyyyyk...",
        "kyyykkkkkkkkkkkk",
        "kyykoooooooooook",
        "kyykooooooooook.",
        "kykoooooooooook.",
        "kykooooooooook..",
        "kkooooooooooook..",
        "kkkkkkkkkkkkkk..",
        "................",
        "................",
    ])


def floppy(c, x, y, s):
    """A floppy disk s pixels wide and high with its top-left corner at x, y."""
    c.rect(x, y, s, s, "b")
    c.rect(x + 2, y, s - 4, s // 2, "w")
    for yy in range(y + 2, y + s // 2 - 1, 2):
        c.line(x + 3, yy, x + s - 4, yy, "c")
    c.rect(x + 3, y + s - s // 3 - 1, s - 6, s // 3 + 1, "s")
    c.rect(x + s - 6, y + s - s // 3, 2, s // 3 - 1, "d", None)


def draw_save(c):
    floppy(c, 1, 1, 14)


def draw_save_as(c):
    floppy(c, 0, 0, 12)
    # a pencil writing at the lower right
    for i in range(6):
        c.put(9 + i, 15 - i - 1, "y")
        c.put(10 + i, 15 - i - 1, "o")
        c.put(9 + i, 15 - i - 2, "k")
        c.put(11 + i, 15 - i - 1, "k")
    c.put(8, 15, "k")
    c.put(9, 15, "k")
    c.put(8, 14, "k")


def draw_undo(c):
    c.art([
        "................",
        "................",
        "................",
        "....k...........",
        "...kbk..........",
        "..kbbkkkkkkk....",
        ".kbbbbbbbbbbkk..",
        "..kbbkkkkkkbbbk.",
        "...kbk.....kkbbk",
        "....k.......kbbk",
        "............kbbk",
        "...........kbbk.",
        ".........kkbbk..",
        "........kbbbk...",
        "........kkkk....",
        "................",
    ])


def draw_cut(c):
    c.line(5, 9, 11, 1, "k")
    c.line(6, 9, 12, 1, "s")
    c.line(10, 9, 4, 1, "k")
    c.line(9, 9, 3, 1, "s")
    c.put(7, 6, "k")
    c.put(8, 6, "k")
    for x0 in (2, 9):
        c.art([
            ".rrr.",
            "r...r",
            "r...r",
            "r...r",
            ".rrr.",
        ], x0, 10)


def draw_copy(c):
    c.page(1, 1, 9, 11)
    c.page(6, 4, 9, 11)


def draw_paste(c):
    c.rect(1, 2, 12, 13, "n", "N")
    c.rect(4, 1, 6, 3, "g", "k")
    c.page(6, 5, 9, 10)


def draw_select_all(c):
    for i in range(1, 15, 2):  # marching ants
        for x, y in ((i, 1), (i, 14), (1, i), (14, i)):
            c.put(x, y, "k")
    for y in range(4, 12, 2):
        c.line(4, y, 11, y, "b")
        c.line(4, y + 1, 11, y + 1, "b")


def draw_template(c):
    c.page(1, 1, 11, 14)
    c.rect(9, 8, 7, 7, "G", "k")
    c.line(12, 9, 12, 13, "w")
    c.line(10, 11, 14, 11, "w")


def draw_help(c):
    c.disc(8, 8, 7.5, "b", "B")
    c.art([
        ".www.",
        "w...w",
        "....w",
        "...w.",
        "..w..",
        ".....",
        "..w..",
    ], 6, 4)


# The program icon in a 32-unit square, drawn for each size: a written page with a folded
# corner, and a quill whose nib rests on the last line. Outlines are one pixel wide at 32 px
# and below, and grow with the size above that.
PROGRAM_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)

PROGRAM_OUTLINE = (70, 70, 78, 255)


def quill_feather():
    """The feather's outline: along the shaft from near the nib to its top, widest a third of
    the way from the top."""
    nib, top = (9.5, 24.5), (28.5, 2.5)
    ax, ay = top[0] - nib[0], top[1] - nib[1]
    length = math.hypot(ax, ay)
    ux, uy = ax / length, ay / length
    px, py = -uy, ux
    left, right = [], []
    for i in range(21):
        t = 0.3 + 0.7 * i / 20
        width = 3.6 * math.sin(math.pi * (t - 0.3) / 0.7) ** 0.8
        cx, cy = nib[0] + ax * t, nib[1] + ay * t
        left.append((cx + px * width, cy + py * width))
        right.append((cx - px * width * 0.7, cy - py * width * 0.7))
    return left + right[::-1]


def program_shapes(outline):
    """(kind, points or segment, fill, width) in drawing order; units of 1/32 of the icon."""
    page = [(5, 2), (19, 2), (25, 8), (25, 29.5), (5, 29.5)]
    fold = [(19, 2), (25, 8), (19, 8)]
    shapes = [("polygon", page, PALETTE["w"], outline), ("polygon", fold, PALETTE["l"], outline)]
    for y, x1 in ((12, 21), (15.5, 21), (19, 17), (22.5, 13)):
        shapes.append(("line", ((8.5, y), (x1, y)), PALETTE["c"], 1.4))
    shapes.append(("polygon", quill_feather(), (245, 245, 250, 255), outline))
    shapes.append(("line", ((10.5, 23.5), (27.5, 3.5)), PALETTE["N"], 1.1))
    shapes.append(("polygon", [(10.2, 22.2), (12.0, 24.0), (8.6, 26.4)], PROGRAM_OUTLINE, 0))
    shapes.append(("line", ((7.5, 27), (16.5, 27)), PALETTE["b"], 1.4))
    return shapes


def inside(points, x, y):
    hit = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def segment_distance(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    if dx == 0 and dy == 0:
        return math.hypot(x - ax, y - ay)
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def shape_colour(shape, x, y):
    """The colour a shape gives the point x, y (in units), or None outside it."""
    kind, geometry, fill, width = shape
    if kind == "line":
        return fill if segment_distance(x, y, *geometry) <= width / 2 else None
    if not inside(geometry, x, y):
        return None
    if width:
        edges = zip(geometry, geometry[1:] + geometry[:1])
        if min(segment_distance(x, y, a, b) for a, b in edges) <= width:
            return PROGRAM_OUTLINE
    return fill


def draw_program(c):
    """Draws the icon at the canvas's size, each pixel the mean of a grid of samples."""
    unit = 32 / c.size
    outline = max(1.0, c.size / 32) * unit  # at least one pixel wide
    shapes = program_shapes(outline)
    grid = 4 if c.size <= 64 else 3
    for py in range(c.size):
        for px in range(c.size):
            sums = [0.0] * 4
            for sy in range(grid):
                for sx in range(grid):
                    x = (px + (sx + 0.5) / grid) * unit
                    y = (py + (sy + 0.5) / grid) * unit
                    colour = None
                    for shape in shapes:
                        colour = shape_colour(shape, x, y) or colour
                    if colour:
                        a = colour[3]
                        for i in range(3):
                            sums[i] += colour[i] * a
                        sums[3] += a
            if sums[3]:
                n = grid * grid
                c.px[py][px] = tuple(round(v / sums[3]) for v in sums[:3]) + (round(sums[3] / n),)


NEXT_ARROW = [
    "................",
    "................",
    "................",
    "........k.......",
    "........kk......",
    "........kbk.....",
    "..kkkkkkkbbk....",
    "..kbbbbbbbbbk...",
    "..kbbbbbbbbbbk..",
    "..kbbbbbbbbbk...",
    "..kkkkkkkbbk....",
    "........kbk.....",
    "........kk......",
    "........k.......",
    "................",
    "................",
]


def draw_next(c):
    c.art(NEXT_ARROW)


def draw_previous(c):
    c.art([row[::-1] for row in NEXT_ARROW])


ICONS = {
    "open": draw_open,
    "save": draw_save,
    "save_as": draw_save_as,
    "undo": draw_undo,
    "cut": draw_cut,
    "copy": draw_copy,
    "paste": draw_paste,
    "select_all": draw_select_all,
    "template": draw_template,
    "help": draw_help,
    "next": draw_next,
    "previous": draw_previous,
}


def doubled(canvas):
    """The picture at twice its size by Scale2x: each pixel becomes four, and where two
    neighbours of the same colour meet at a corner the corner takes their colour, so diagonals
    stay smooth and edges sharp."""
    n = canvas.size
    out = Canvas(2 * n)

    def at(x, y, default):
        return canvas.px[y][x] if 0 <= x < n and 0 <= y < n else default

    for y in range(n):
        for x in range(n):
            e = canvas.px[y][x]
            b, h = at(x, y - 1, e), at(x, y + 1, e)
            d, f = at(x - 1, y, e), at(x + 1, y, e)
            out.px[2 * y][2 * x] = d if d == b and b != f and d != h else e
            out.px[2 * y][2 * x + 1] = f if b == f and b != d and f != h else e
            out.px[2 * y + 1][2 * x] = d if d == h and d != b and h != f else e
            out.px[2 * y + 1][2 * x + 1] = f if h == f and d != h and b != f else e
    return out


def png_bytes(canvas, scale=1):
    size = canvas.size * scale
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw.extend(canvas.px[y // scale][x // scale])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def sheet(canvases, path, scale=8):
    """All pictures side by side, enlarged, on a light background."""
    size = 34
    big = Canvas(0)
    big.size = size * len(canvases)
    big.px = [[(236, 236, 236, 255)] * big.size for _ in range(size)]
    for i, cv in enumerate(canvases):
        for y in range(cv.size):
            for x in range(cv.size):
                if cv.px[y][x][3]:
                    big.px[y + 1][i * size + x + 1] = cv.px[y][x]
    raw = bytearray()
    for y in range(size * scale):
        raw.append(0)
        for x in range(big.size * scale):
            raw.extend(big.px[y // scale][x // scale])
    header = struct.pack(">IIBBBBB", big.size * scale, size * scale, 8, 6, 0, 0, 0)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    write(path, b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
          chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main(argv):
    args = [a for a in argv[1:] if a != "--sheet"]
    sheet_path = None
    if "--sheet" in argv:
        sheet_path = argv[argv.index("--sheet") + 1]
        args.remove(sheet_path)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = args[0] if args else os.path.join(root, "res", "icons")
    os.makedirs(out_dir, exist_ok=True)
    drawn = []
    for name, draw in ICONS.items():
        c = Canvas(16)
        draw(c)
        write(os.path.join(out_dir, name + ".png"), png_bytes(c))
        write(os.path.join(out_dir, name + "@2x.png"), png_bytes(doubled(c)))
        drawn.append(c)
    for size in PROGRAM_ICON_SIZES:
        program = Canvas(size)
        draw_program(program)
        write(os.path.join(out_dir, "quillet_%d.png" % size), png_bytes(program))
        if size == 32:
            drawn.append(program)
    if sheet_path:
        sheet(drawn, sheet_path)


if __name__ == "__main__":
    main(sys.argv)
