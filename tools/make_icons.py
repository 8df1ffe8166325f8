#!/usr/bin/env python3
"""Draws the window's toolbar pictures and the program icon into res/icons/.

Each toolbar picture is 16 x 16 RGBA, with a disabled variant ("<name>_disabled.png") in greys;
the program icon is 32 x 32 ("quillet.png"), and the same picture at the sizes the desktop's icon
theme asks for ("quillet_48.png", "quillet_256.png"). Only the standard library is used, so anyone
can run it again:

    python3 tools/make_icons.py [OUTPUT_DIR]     (default: res/icons beside this script's repo)

Pass --sheet FILE to also write an enlarged contact sheet for looking the pictures over.
"""

import math
import os
import struct
import sys
import zlib

PALETTE = {
    "k": (40, 40, 40, 255),  # outline
    "w": (255, 255, 255, 255),
    "l": (200, 200, 200, 255),
    "g": (150, 150, 150, 255),
    "d": (96, 96, 96, 255),
    "y": (250, 214, 90, 255),  # folder
    "o": (220, 160, 40, 255),  # folder front
    "b": (52, 101, 196, 255),  # blue
    "B": (30, 60, 130, 255),
    "c": (150, 190, 240, 255),  # light blue
    "r": (200, 40, 40, 255),
    "n": (150, 100, 50, 255),  # brown
    "N": (110, 70, 30, 255),
    "G": (50, 150, 60, 255),  # green
    "s": (210, 210, 220, 255),  # steel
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
    c.line(5, 9, 11, 1, "d")
    c.line(6, 9, 12, 1, "s")
    c.line(10, 9, 4, 1, "d")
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
    for i in range(1, 15):
        colour = "k" if i % 2 else "w"
        for x, y in ((i, 1), (i, 14), (1, i), (14, i)):
            c.put(x, y, colour)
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


def draw_program(c):
    c.page(4, 2, 20, 27)
    # folded corner
    for i in range(6):
        c.line(23 - i, 2, 23, 2 + i, (0, 0, 0, 0) if i < 5 else "k")
    c.line(18, 2, 18, 7, "k")
    c.line(18, 7, 23, 7, "k")
    c.rect(18, 2, 1, 6, "k", None)
    # the quill
    for i in range(17):
        x, y = 27 - i, 3 + i
        c.put(x, y, "n")
        for w in range(1, 4 if i < 13 else 2):
            c.put(x - w, y - w + 1, "w" if w < 3 else "g")
            c.put(x + w - 1, y + w, "w" if w < 3 else "g")
    c.line(10, 20, 8, 24, "k")
    c.line(9, 20, 8, 24, "k")
    c.put(8, 25, "B")
    c.line(7, 26, 16, 26, "b")


# The program icon's sizes for the desktop's icon theme, beside the window's own 32 x 32.
PROGRAM_ICON_SIZES = (48, 256)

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
}


def disabled(canvas):
    """The greyed-out picture of a disabled button."""
    out = Canvas(canvas.size)
    for y, row in enumerate(canvas.px):
        for x, (r, g, b, a) in enumerate(row):
            if a:
                lum = int(0.3 * r + 0.59 * g + 0.11 * b)
                v = 128 + lum * 90 // 255
                out.px[y][x] = (v, v, v, a)
    return out


def resampled(canvas, size):
    """The picture at another size: each new pixel is the area-weighted mean of the pixels it
    covers (colours weighted by alpha), so whole multiples keep every pixel sharp and other sizes
    blend only along the pixel edges they cut."""
    out = Canvas(size)
    step = canvas.size / size
    for y in range(size):
        for x in range(size):
            out.px[y][x] = area_mean(canvas, x * step, y * step, step)
    return out


def area_mean(canvas, x0, y0, step):
    sums = [0.0] * 4
    for sy in range(int(y0), min(canvas.size, math.ceil(y0 + step))):
        wy = min(sy + 1, y0 + step) - max(sy, y0)
        for sx in range(int(x0), min(canvas.size, math.ceil(x0 + step))):
            w = wy * (min(sx + 1, x0 + step) - max(sx, x0))
            r, g, b, a = canvas.px[sy][sx]
            sums[0] += r * a * w
            sums[1] += g * a * w
            sums[2] += b * a * w
            sums[3] += a * w
    if sums[3] == 0:
        return (0, 0, 0, 0)
    return tuple(round(v / sums[3]) for v in sums[:3]) + (round(sums[3] / (step * step)),)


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
        grey = disabled(c)
        write(os.path.join(out_dir, name + "_disabled.png"), png_bytes(grey))
        drawn += [c, grey]
    program = Canvas(32)
    draw_program(program)
    write(os.path.join(out_dir, "quillet.png"), png_bytes(program))
    for size in PROGRAM_ICON_SIZES:
        write(os.path.join(out_dir, "quillet_%d.png" % size), png_bytes(resampled(program, size)))
    drawn.append(program)
    if sheet_path:
        sheet(drawn, sheet_path)


if __name__ == "__main__":
    main(sys.argv)
