#!/usr/bin/env python3
"""Draws the demonstration program's icon (app.ico) and row image strip (rows.bmp).

Run from anywhere: writes app.ico, rows.bmp, preview_rows.png and preview_icon.png next to this
script. The previews are decoded from the written .ico and .bmp files, not from the drawing, so
they show exactly what the program loads. Standard library only.

    python3 make_art.py            write the four files
    python3 make_art.py --check    fail if the committed files differ from a fresh drawing
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The standard 16-colour palette, in its usual order.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# One letter per palette colour for the pixel grids. '.' is magenta, the transparent colour.
LEGEND16 = {
    'k': 0,   # black
    'm': 1,   # maroon
    'g': 2,   # green
    'o': 3,   # olive
    'n': 4,   # navy
    'p': 5,   # purple
    't': 6,   # teal
    's': 7,   # silver
    'd': 8,   # grey (dark)
    'r': 9,   # red
    'l': 10,  # lime
    'y': 11,  # yellow
    'b': 12,  # blue
    '.': 13,  # magenta: transparent
    'a': 14,  # aqua
    'w': 15,  # white
}

# ---------------------------------------------------------------------------------------------
# The row image strip: eleven images of 16 x 19 pixels.

CELL_W, CELL_H = 16, 19


class Cell:
    """A 16 x 19 grid of colour letters, drawn on with a few primitives."""

    def __init__(self):
        self.px = [['.'] * CELL_W for _ in range(CELL_H)]

    def put(self, x, y, c):
        if 0 <= x < CELL_W and 0 <= y < CELL_H:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def hline(self, x0, x1, y, c):
        self.fill(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.fill(x, y0, x, y1, c)

    def blit(self, x0, y0, rows):
        """Copies a grid; spaces in it leave the cell as it is."""
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c != ' ':
                    self.put(x0 + dx, y0 + dy, c)

    def sunken(self, x0, y0, x1, y1, face='w'):
        """A field with the classic two-pixel sunken edge, as an edit box has."""
        self.fill(x0, y0, x1, y1, face)
        self.hline(x0, x1 - 1, y0, 'd')
        self.vline(x0, y0, y1 - 1, 'd')
        self.hline(x0, x1, y1, 'w')
        self.vline(x1, y0, y1, 'w')
        self.hline(x0 + 1, x1 - 2, y0 + 1, 'k')
        self.vline(x0 + 1, y0 + 1, y1 - 2, 'k')
        self.hline(x0 + 1, x1 - 1, y1 - 1, 's')
        self.vline(x1 - 1, y0 + 1, y1 - 1, 's')

    def raised(self, x0, y0, x1, y1):
        """A push button face with the classic raised edge."""
        self.fill(x0, y0, x1, y1, 's')
        self.hline(x0, x1 - 1, y0, 'w')
        self.vline(x0, y0, y1 - 1, 'w')
        self.hline(x0, x1, y1, 'k')
        self.vline(x1, y0, y1, 'k')
        self.hline(x0 + 1, x1 - 1, y1 - 1, 'd')
        self.vline(x1 - 1, y0 + 1, y1 - 1, 'd')

    def rows(self):
        return [''.join(r) for r in self.px]


CHECK = [
    '      k',
    '     kk',
    'k   kkk',
    'kk kkk ',
    'kkkkk  ',
    ' kkk   ',
    '  k    ',
]


def img_check_box():
    c = Cell()
    c.sunken(1, 3, 13, 15)
    c.blit(4, 6, CHECK)
    return c


def img_edit_box():
    c = Cell()
    c.sunken(0, 3, 15, 15)
    c.blit(3, 6, [
        '  k  ',
        ' kkk ',
        ' k k ',
        'kk kk',
        'kkkkk',
        'k   k',
        'k   k',
    ])
    # The caret after the letter.
    c.vline(10, 5, 13, 'k')
    return c


DOWN_ARROW = ['kkkkk', ' kkk ', '  k  ']


def img_combo_box():
    c = Cell()
    c.sunken(0, 3, 15, 15)
    c.raised(6, 5, 13, 13)
    c.blit(7, 8, DOWN_ARROW)
    # The current choice, a short word.
    c.blit(3, 7, [
        'kk ',
        '  k',
        'kkk',
        'k k',
        'kkk',
    ])
    return c


def img_open_folder():
    c = Cell()
    c.blit(0, 3, [
        '                ',
        ' kkkk           ',
        'kyyyyk          ',
        'kywwwykkkkkkk   ',
        'kyoooooooooook  ',
        'kyookkkkkkkkkkkk',
        'kyokyyyyyyyyyyyk',
        'kyokyyyyyyyyyyk ',
        'kykyyyyyyyyyyyk ',
        'kykyyyyyyyyyyk  ',
        'kkyyyyyyyyyyyk  ',
        'kkyyyyyyyyyyk   ',
        'kkkkkkkkkkkkk   ',
    ])
    return c


def img_script_f():
    c = Cell()
    c.blit(2, 1, [
        '         nnn ',
        '        n  nn',
        '       nn  nn',
        '       nn    ',
        '      nnn    ',
        '   nnnnnnnn  ',
        '      nn     ',
        '     nnn     ',
        '     nnn     ',
        '     nn      ',
        '    nnn      ',
        '    nnn      ',
        '    nn       ',
        '   nnn       ',
        '   nn        ',
        'nn nn        ',
        'nn n         ',
        ' nn          ',
    ])
    return c


def img_two_squares():
    c = Cell()
    c.fill(1, 3, 10, 12, 'k')
    c.fill(2, 4, 9, 11, 'y')
    c.fill(5, 7, 14, 16, 'k')
    c.fill(6, 8, 13, 15, 'r')
    return c


def img_spin_edit():
    c = Cell()
    c.sunken(0, 3, 15, 16)
    c.blit(3, 7, [
        'kkkk',
        '   k',
        '  k ',
        ' kkk',
        '   k',
        'k  k',
        ' kk ',
    ])
    c.raised(8, 5, 13, 9)
    c.raised(8, 10, 13, 14)
    c.blit(9, 6, [' k ', 'kkk'])
    c.blit(9, 11, ['kkk', ' k '])
    return c


def img_footprint():
    c = Cell()
    # A right foot: the big toe on the inside (left), the arch cut into the inner edge.
    c.blit(0, 0, [
        '  kk            ',
        ' kkkk kk        ',
        ' kkkk kk kk     ',
        '  kk     kk kk  ',
        '            kk  ',
        '   kkkkkkk      ',
        '  kkkkkkkkkk  kk',
        ' kkkkkkkkkkkk kk',
        ' kkkkkkkkkkkk   ',
        '  kkkkkkkkkkk   ',
        '   kkkkkkkkkk   ',
        '     kkkkkkkk   ',
        '      kkkkkkk   ',
        '      kkkkkkk   ',
        '     kkkkkkkk   ',
        '     kkkkkkkk   ',
        '     kkkkkkkk   ',
        '      kkkkkk    ',
        '       kkkk     ',
    ])
    return c


def img_two_ticks():
    c = Cell()
    tick = [
        '      gg',
        '     ggg',
        'g   ggg ',
        'gg ggg  ',
        'ggggg   ',
        ' ggg    ',
        '  g     ',
    ]
    c.blit(0, 4, tick)
    c.blit(7, 8, tick)
    return c


def img_screen_and_pen():
    c = Cell()
    # The monitor: a silver case around a teal screen, on a short stand.
    c.fill(0, 2, 13, 12, 'k')
    c.fill(1, 3, 12, 11, 's')
    c.fill(2, 4, 11, 10, 't')
    c.hline(3, 7, 5, 'a')
    c.hline(3, 9, 7, 'a')
    c.hline(3, 6, 9, 'a')
    c.fill(5, 13, 8, 13, 'd')
    c.fill(3, 14, 10, 15, 'k')
    c.fill(4, 14, 9, 14, 's')
    # The pen, lying across the case's lower right corner, point down to the left.
    c.blit(7, 5, [
        '       kk',
        '      kmmk',
        '     kyykk',
        '    kyyyk',
        '   kyyyk',
        '  kyyyk',
        ' kwyyk',
        ' kwwk',
        'kkkk',
        'kk',
    ])
    return c


def img_address_field():
    c = Cell()
    c.sunken(0, 3, 15, 15)
    for x in (3, 6, 9, 12):
        c.hline(x, x + 1, 9, 'k')
    return c


STRIP = [
    img_check_box,        # 0
    img_edit_box,         # 1
    img_combo_box,        # 2
    img_open_folder,      # 3
    img_script_f,         # 4
    img_two_squares,      # 5
    img_spin_edit,        # 6
    img_footprint,        # 7
    img_two_ticks,        # 8
    img_screen_and_pen,   # 9
    img_address_field,    # 10
]


def strip_indices():
    """The strip as rows of palette indices, top row first."""
    cells = [f().rows() for f in STRIP]
    out = []
    for y in range(CELL_H):
        row = []
        for cell in cells:
            assert len(cell) == CELL_H and all(len(r) == CELL_W for r in cell)
            row.extend(LEGEND16[ch] for ch in cell[y])
        out.append(row)
    return out


# ---------------------------------------------------------------------------------------------
# The icon: a small window holding a two-column list with a highlighted row, drawn per size as
# a grid of roles, then coloured per depth.

ROLE_COLOURS_4 = {
    'K': 'k', 'T': 'n', 'C': 'w', 'B': 's', 'X': 'k', 'F': 's', 'W': 'w', 'H': 's', 'h': 'w',
    'D': 'd', 'G': 's', 't': 'k', 'S': 'n', 's': 'w', 'E': 'd',
}


def lerp(a, b, f):
    return tuple(round(a[i] + (b[i] - a[i]) * f) for i in range(3))


TITLE_LEFT = (10, 36, 106)
TITLE_RIGHT = (96, 150, 220)
SELECT_TOP = (30, 80, 180)
SELECT_BOTTOM = (10, 40, 130)


def role_rgb(role, x, y, size, geometry):
    """True colour of a role at a pixel; gradients where a flat colour would look dull."""
    if role == 'T':
        x0, x1 = geometry['title_x']
        return lerp(TITLE_LEFT, TITLE_RIGHT, (x - x0) / max(1, x1 - x0))
    if role == 'S':
        y0, y1 = geometry['select_y']
        return lerp(SELECT_TOP, SELECT_BOTTOM, (y - y0) / max(1, y1 - y0))
    flat = {
        'K': (48, 48, 56), 'C': (255, 255, 255), 'B': (212, 208, 200), 'X': (0, 0, 0),
        'F': (212, 208, 200), 'W': (255, 255, 255), 'H': (212, 208, 200), 'h': (255, 255, 255),
        'D': (128, 128, 128), 'G': (220, 220, 220), 't': (40, 40, 40), 's': (255, 255, 255),
        'E': (128, 128, 128),
    }
    return flat[role]


class RoleGrid:
    def __init__(self, size):
        self.size = size
        self.px = [[None] * size for _ in range(size)]
        self.geometry = {}

    def fill(self, x0, y0, x1, y1, role):
        for y in range(max(0, y0), min(self.size - 1, y1) + 1):
            for x in range(max(0, x0), min(self.size - 1, x1) + 1):
                self.px[y][x] = role

    def hline(self, x0, x1, y, role):
        self.fill(x0, y, x1, y, role)

    def vline(self, x, y0, y1, role):
        self.fill(x, y0, x, y1, role)

    def put(self, x, y, role):
        self.fill(x, y, x, y, role)


# The title bar's close box per size, as roles (' ' leaves the title showing).
CLOSE_BOX_32 = [
    'hhhhhK',
    'hXBXDK',
    'hBXBDK',
    'hXBXDK',
    'KKKKKK',
]
CLOSE_BOX_48 = [
    'hhhhhhhK',
    'hBXBBXDK',
    'hBBXXBDK',
    'hBBXXBDK',
    'hBXBBXDK',
    'KKKKKKKK',
]

# Per size: the window rectangle, title height, close box, whether the title has a caption
# mark, the list's inset in the window and whether it has a sunken edge, header height, row
# height, the split between the two columns, whether the selected row shows an in-place
# editor in its value cell, the shadow's offset, and the lengths of the text marks in each row
# (label, value).
ICON_LAYOUTS = {
    16: dict(window=(0, 0, 14, 14), title=2, close=None, caption=False, inset=0, edge=False,
             header=2, row=3, split=7, editor=False, shadow=1,
             marks=[(4, 3), (5, 4), (3, 4)]),
    32: dict(window=(0, 2, 29, 29), title=7, close=CLOSE_BOX_32, caption=True, inset=0,
             edge=True, header=4, row=5, split=13, editor=True, shadow=2,
             marks=[(8, 9), (7, 6), (9, 8)]),
    48: dict(window=(1, 3, 44, 44), title=8, close=CLOSE_BOX_48, caption=True, inset=2,
             edge=True, header=6, row=7, split=19, editor=True, shadow=3,
             marks=[(12, 14), (10, 9), (13, 11), (9, 15)]),
}


def draw_title(g, L, x0, y0, x1):
    ty0, ty1 = y0 + 1, y0 + L['title']
    g.fill(x0 + 1, ty0, x1 - 1, ty1, 'T')
    g.geometry['title_x'] = (x0 + 1, x1 - 1)
    if L['caption']:
        cy = (ty0 + ty1) // 2
        g.fill(x0 + 3, cy, x0 + 3 + g.size // 4, cy + (1 if g.size >= 48 else 0), 'C')
    box = L['close']
    if box:
        bx0 = x1 - 1 - len(box[0])
        for dy, row in enumerate(box):
            for dx, role in enumerate(row):
                if role != ' ':
                    g.put(bx0 + dx, ty0 + 1 + dy, role)
    return ty1


def draw_list_frame(g, L, x0, y0, x1, y1):
    """The window face around the list and the list's sunken edge; answers the list's inside."""
    g.fill(x0, y0, x1, y1, 'F')
    i = L['inset']
    lx0, ly0, lx1, ly1 = x0 + i, y0 + i, x1 - i, y1 - i
    if L['edge']:
        g.hline(lx0, lx1, ly0, 'E')
        g.vline(lx0, ly0, ly1, 'E')
        g.hline(lx0, lx1, ly1, 'h')
        g.vline(lx1, ly0, ly1, 'h')
        lx0, ly0, lx1, ly1 = lx0 + 1, ly0 + 1, lx1 - 1, ly1 - 1
    g.fill(lx0, ly0, lx1, ly1, 'W')
    return lx0, ly0, lx1, ly1


def draw_header(g, L, lx0, ly0, lx1, split):
    """Two raised header sections with a short heading mark in each; answers the last row."""
    hy0, hy1 = ly0, ly0 + L['header'] - 1
    g.fill(lx0, hy0, lx1, hy1, 'H')
    if L['header'] >= 3:
        g.hline(lx0, lx1, hy0, 'h')
        g.vline(lx0, hy0, hy1, 'h')
        g.vline(split + 1, hy0, hy1, 'h')
        mark_y = (hy0 + hy1) // 2
        length = max(2, L['split'] // 3)
        g.hline(lx0 + 2, lx0 + 1 + length, mark_y, 't')
        g.hline(split + 3, split + 2 + length, mark_y, 't')
    g.hline(lx0, lx1, hy1, 'D')
    g.vline(split, hy0, hy1, 'D')
    return hy1


def draw_rows(g, L, lx0, y, lx1, ly1, split):
    """Rows with grid lines and a text mark in each cell; the second row is selected and,
    where there is room, shows an in-place editor over its value."""
    h = L['row']
    for i, (label, value) in enumerate(L['marks']):
        ry0, ry1 = y, min(y + h - 1, ly1)
        if ry0 > ly1:
            break
        y += h
        text_y = ry0 + (h - 2) // 2 if h >= 4 else ry0 + (h - 1) // 2
        label_x0 = lx0 + (2 if L['inset'] else 1)
        if i != 1:
            if h >= 4 and ry1 < ly1:
                g.hline(lx0, lx1, ry1, 'G')
            g.vline(split, ry0, ry1, 'G')
            if text_y < ly1:
                g.hline(label_x0, min(split - 2, lx0 + label), text_y, 't')
                g.hline(split + 2, min(lx1 - 1, split + 1 + value), text_y, 't')
            continue
        g.fill(lx0, ry0, lx1, ry1, 'S')
        g.geometry['select_y'] = (ry0, ry1)
        text_y = ry0 + (ry1 - ry0) // 2
        g.hline(label_x0, min(split - 2, lx0 + label), text_y, 's')
        if not L['editor']:
            g.hline(split + 2, min(lx1 - 1, split + 1 + value), text_y, 's')
            continue
        g.fill(split + 1, ry0, lx1, ry1, 'K')
        g.fill(split + 2, ry0 + 1, lx1 - 1, ry1 - 1, 'W')
        g.hline(split + 3, split + 2 + value, text_y, 't')
        g.vline(split + 4 + value, ry0 + 2 if h >= 7 else ry0 + 1,
                ry1 - 2 if h >= 7 else ry1 - 1, 't')


def icon_roles(size):
    L = ICON_LAYOUTS[size]
    g = RoleGrid(size)
    x0, y0, x1, y1 = L['window']
    g.fill(x0, y0, x1, y1, 'K')
    ty1 = draw_title(g, L, x0, y0, x1)
    lx0, ly0, lx1, ly1 = draw_list_frame(g, L, x0 + 1, ty1 + 1, x1 - 1, y1 - 1)
    split = lx0 + L['split']
    hy1 = draw_header(g, L, lx0, ly0, lx1, split)
    g.geometry['select_y'] = (0, 1)
    draw_rows(g, L, lx0, hy1 + 1, lx1, ly1, split)
    return g


def icon_shadow_alpha(size, g):
    """Alpha of the soft shadow the window casts down and to the right (true colour only)."""
    L = ICON_LAYOUTS[size]
    x0, y0, x1, y1 = L['window']
    d = L['shadow']
    alpha = [[0] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if g.px[y][x] is not None:
                continue
            # Distance outside the window rectangle moved by d.
            dx = max(x0 + d - x, 0, x - (x1 + d))
            dy = max(y0 + d - y, 0, y - (y1 + d))
            inside_offset = x0 + d <= x <= x1 + d and y0 + d <= y <= y1 + d
            if inside_offset:
                alpha[y][x] = 90
            elif max(dx, dy) == 1 and x > x0 and y > y0:
                alpha[y][x] = 35
    return alpha


_PALETTE256 = []


def palette256():
    """The standard 16 colours, then every colour the true-colour drawing uses (so that the
    256-colour images match it but for the shadow), then a colour cube as filler."""
    if _PALETTE256:
        return _PALETTE256
    pal = list(PALETTE16)
    for size in sorted(ICON_LAYOUTS):
        for row in icon_image(size, 32):
            for (r, g, b, a) in row:
                if a == 255 and (r, g, b) not in pal:
                    pal.append((r, g, b))
    steps = [0, 51, 102, 153, 204, 255]
    cube = [(r, g, b) for r in steps for g in steps for b in steps]
    pal.extend(c for c in cube if c not in pal)
    assert len(pal) >= 256, 'the drawing uses too many colours for 256'
    _PALETTE256.extend(pal[:256])
    return _PALETTE256


def nearest(pal, rgb):
    return min(range(len(pal)), key=lambda i: sum((pal[i][k] - rgb[k]) ** 2 for k in range(3)))


def icon_image(size, depth):
    """The image as rows of (r, g, b, a), top row first."""
    g = icon_roles(size)
    shadow = icon_shadow_alpha(size, g) if depth == 32 else None
    pal256 = palette256() if depth == 8 else None
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            role = g.px[y][x]
            if role is None:
                a = shadow[y][x] if shadow else 0
                row.append((0, 0, 0, a))
                continue
            if depth == 4:
                rgb = PALETTE16[LEGEND16[ROLE_COLOURS_4[role]]]
            else:
                rgb = role_rgb(role, x, y, size, g.geometry)
                if depth == 8:
                    rgb = pal256[nearest(pal256, rgb)]
            row.append(rgb + (255,))
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------------------------
# File formats, written by hand.

def bmp_row_stride(width, bpp):
    return (width * bpp + 31) // 32 * 4


def pack_indices(row, bpp):
    out = bytearray()
    if bpp == 8:
        out.extend(row)
    else:
        for i in range(0, len(row), 2):
            hi = row[i]
            lo = row[i + 1] if i + 1 < len(row) else 0
            out.append((hi << 4) | lo)
    return out


def pad_to(data, stride):
    return bytes(data) + b'\0' * (stride - len(data))


def info_header(width, height, bpp, image_size, colours):
    # BITMAPINFOHEADER: size, width, height, planes, bit count, compression (none), image
    # size, resolution (96 dots per inch), colours used, colours important.
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bpp, 0, image_size, 3780, 3780,
                       colours, 0)


def rgbquads(pal):
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in pal)


def make_bmp():
    rows = strip_indices()
    width, height = CELL_W * len(STRIP), CELL_H
    stride = bmp_row_stride(width, 4)
    pixels = b''.join(pad_to(pack_indices(r, 4), stride) for r in reversed(rows))
    header = info_header(width, height, 4, len(pixels), 16) + rgbquads(PALETTE16)
    offset = 14 + len(header)
    file_header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return file_header + header + pixels


def and_mask(rows, size):
    stride = bmp_row_stride(size, 1)
    out = bytearray()
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, px in enumerate(row):
            if px[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        out.extend(bits)
    return bytes(out)


def icon_entry_bytes(size, depth):
    rows = icon_image(size, depth)
    if depth == 32:
        stride = bmp_row_stride(size, 32)
        xor = b''.join(
            pad_to(b''.join(struct.pack('<BBBB', b, g, r, a) for (r, g, b, a) in row), stride)
            for row in reversed(rows))
        palette = b''
        colours = 0
    else:
        pal = PALETTE16 if depth == 4 else palette256()
        index = {rgb: i for i, rgb in reversed(list(enumerate(pal)))}
        stride = bmp_row_stride(size, depth)
        xor = b''.join(
            pad_to(pack_indices([index[px[:3]] if px[3] else 0 for px in row], depth), stride)
            for row in reversed(rows))
        palette = rgbquads(pal)
        colours = len(pal)
    mask = and_mask(rows, size)
    header = info_header(size, size * 2, depth, len(xor) + len(mask), colours)
    return header + palette + xor + mask


ICON_IMAGES = [(s, d) for s in (48, 32, 16) for d in (4, 8, 32)]


def make_ico():
    images = [icon_entry_bytes(s, d) for (s, d) in ICON_IMAGES]
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for (size, depth), data in zip(ICON_IMAGES, images):
        colour_count = 16 if depth == 4 else 0
        out += struct.pack('<BBBBHHII', size, size, colour_count, 0, 1, depth, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    return bytes(out)


# ---------------------------------------------------------------------------------------------
# Previews: the written files decoded again and drawn as PNG.

def decode_dib(data, palette_bytes_known=None):
    """Decodes a BITMAPINFOHEADER image (as in a .bmp after its file header, or an icon image)
    into rows of (r, g, b, a), top row first. Icons have a doubled height and an AND mask."""
    (hsize, width, height, _planes, bpp, _comp, _isize, _xr, _yr, used, _imp) = \
        struct.unpack_from('<IiiHHIIiiII', data, 0)
    is_icon = palette_bytes_known == 'icon'
    if is_icon:
        height //= 2
    colours = used or (1 << bpp if bpp <= 8 else 0)
    pal = [struct.unpack_from('<BBBB', data, hsize + 4 * i) for i in range(colours)]
    pal = [(r, g, b) for (b, g, r, _) in pal]
    pos = hsize + 4 * colours
    stride = bmp_row_stride(width, bpp)
    rows = []
    for y in range(height):
        line = data[pos + y * stride: pos + (y + 1) * stride]
        row = []
        for x in range(width):
            if bpp == 32:
                b, g, r, a = line[4 * x: 4 * x + 4]
                row.append((r, g, b, a))
            elif bpp == 8:
                row.append(pal[line[x]] + (255,))
            else:
                v = line[x // 2]
                row.append(pal[(v >> 4) if x % 2 == 0 else (v & 15)] + (255,))
        rows.append(row)
    if is_icon:
        mpos = pos + stride * height
        mstride = bmp_row_stride(width, 1)
        for y in range(height):
            for x in range(width):
                if data[mpos + y * mstride + x // 8] & (0x80 >> (x % 8)):
                    if bpp != 32:
                        rows[y][x] = (0, 0, 0, 0)
    rows.reverse()
    return rows


def png_bytes(rows):
    height, width = len(rows), len(rows[0])
    raw = b''.join(b'\0' + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, body):
        crc = struct.pack('>I', zlib.crc32(kind + body))
        return struct.pack('>I', len(body)) + kind + body + crc

    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def checker(x, y):
    return (236, 236, 236) if (x // 4 + y // 4) % 2 else (200, 200, 200)


def compose(canvas, rows, ox, oy, scale, transparent_rgb=None):
    for y, row in enumerate(rows):
        for x, (r, g, b, a) in enumerate(row):
            if transparent_rgb is not None and (r, g, b) == transparent_rgb:
                continue
            for sy in range(scale):
                for sx in range(scale):
                    cx, cy = ox + x * scale + sx, oy + y * scale + sy
                    base = canvas[cy][cx]
                    f = a / 255
                    canvas[cy][cx] = (round(r * f + base[0] * (1 - f)),
                                      round(g * f + base[1] * (1 - f)),
                                      round(b * f + base[2] * (1 - f)), 255)


def new_canvas(width, height):
    return [[checker(x, y) + (255,) for x in range(width)] for y in range(height)]


def preview_rows(bmp):
    rows = decode_dib(bmp[14:])
    scale, gap = 6, 6
    n = len(rows[0]) // CELL_W
    width = n * (CELL_W * scale + gap) + gap
    height = CELL_H * scale + 2 * gap + CELL_H * 2 + gap
    canvas = new_canvas(width, height)
    for i in range(n):
        cell = [row[i * CELL_W:(i + 1) * CELL_W] for row in rows]
        ox = gap + i * (CELL_W * scale + gap)
        compose(canvas, cell, ox, gap, scale, transparent_rgb=(255, 0, 255))
        # The same image at twice its size on white, as a list row would show it.
        oy = gap * 2 + CELL_H * scale
        for y in range(CELL_H * 2):
            for x in range(CELL_W * 2):
                canvas[oy + y][ox + x] = (255, 255, 255, 255)
        compose(canvas, cell, ox, oy, 2, transparent_rgb=(255, 0, 255))
    return png_bytes(canvas)


def icon_images_from_file(ico):
    _, _, count = struct.unpack_from('<HHH', ico, 0)
    images = []
    for i in range(count):
        w, _h, _cc, _r, _p, bpp, size, offset = struct.unpack_from('<BBBBHHII', ico, 6 + 16 * i)
        images.append((w or 256, bpp, decode_dib(ico[offset:offset + size], 'icon')))
    return images


def preview_icon(ico):
    images = icon_images_from_file(ico)
    scale, gap = 4, 8
    sizes = sorted({w for (w, _, _) in images}, reverse=True)
    depths = sorted({d for (_, d, _) in images})
    col_x, x = {}, gap
    for s in sizes:
        col_x[s] = x
        x += s * scale + gap
    width = x + 48 + 32 + 16 + 3 * gap
    height = len(depths) * (48 * scale + gap) + gap
    canvas = new_canvas(width, height)
    for (w, d, rows) in images:
        oy = gap + depths.index(d) * (48 * scale + gap)
        compose(canvas, rows, col_x[w], oy, scale)
        # And at its real size on the right.
        ox1 = x + sum(s + gap for s in sizes if s > w)
        compose(canvas, rows, ox1, oy, 1)
    return png_bytes(canvas)


def main():
    outputs = {
        'rows.bmp': make_bmp(),
        'app.ico': make_ico(),
    }
    outputs['preview_rows.png'] = preview_rows(outputs['rows.bmp'])
    outputs['preview_icon.png'] = preview_icon(outputs['app.ico'])
    if '--check' in sys.argv[1:]:
        stale = [name for name, data in outputs.items()
                 if not os.path.exists(os.path.join(HERE, name))
                 or open(os.path.join(HERE, name), 'rb').read() != data]
        if stale:
            print('out of date: ' + ', '.join(stale))
            return 1
        return 0
    for name, data in outputs.items():
        with open(os.path.join(HERE, name), 'wb') as f:
            f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main())
