#!/usr/bin/env python3
"""Draws every skin picture of Tessorin into resources/skin/ as GIF.

Each picture is drawn twice: at its own size (name.gif) and at twice the size for screens
scaled past 100 % (name@2x.gif, name@2x.jpg). Every drawing below is written in the 1x
picture's pixels; the scale layer (Draw, new, crop, paste, font) puts each shape on the
pixels it covers at the scale being drawn, so a 2x edge is drawn at 2x, not doubled.

The drawing is deterministic: running it again gives the same pictures. Run it with the
system Python (python3-pil) after changing a picture, then commit the GIFs:

    /usr/bin/python3 tools/make_skin.py
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "skin")

DARK = (0, 128, 0)
MID = (19, 145, 19)
LIGHT = (62, 170, 63)
PALE = (204, 248, 201)
WHITE = (255, 255, 255)
DEEP = (0, 92, 0)
SHADOW = (0, 70, 0)

FONT_DIR = "/usr/share/fonts/truetype/dejavu"


SCALE = 1  # the scale being drawn: 1, then 2 for the @2x pictures


def font(size, bold=True):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    try:
        return ImageFont.truetype(os.path.join(FONT_DIR, name), size * SCALE)
    except OSError:
        return ImageFont.load_default()


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def new(mode, w, h, colour=0):
    """A picture w x h of the 1x picture's pixels."""
    return Image.new(mode, (w * SCALE, h * SCALE), colour)


def crop(im, box):
    return im.crop(tuple(v * SCALE for v in box))


def paste(im, piece, at=(0, 0), mask=None):
    im.paste(piece, (at[0] * SCALE, at[1] * SCALE), mask)


def high(im):
    """A picture's height in the 1x picture's pixels."""
    return im.height // SCALE


class Draw:
    """ImageDraw in the 1x picture's pixels. A box [x0, y0, x1, y1] covers the pixels
    x0..x1 and y0..y1 at 1x and the same area at any scale; widths and radii grow with
    the scale; a point of a line or polygon goes to the middle (line) or the outer side
    (polygon) of the pixels it names."""

    def __init__(self, im):
        self.d = ImageDraw.Draw(im)

    @staticmethod
    def _box(box):
        x0, y0, x1, y1 = box
        s = SCALE
        return [x0 * s, y0 * s, x1 * s + s - 1, y1 * s + s - 1]

    @staticmethod
    def _middle(p):
        return (p[0] * SCALE + (SCALE - 1) / 2, p[1] * SCALE + (SCALE - 1) / 2)

    def rectangle(self, box, fill=None, outline=None, width=1):
        self.d.rectangle(self._box(box), fill=fill, outline=outline, width=width * SCALE)

    def ellipse(self, box, fill=None, outline=None, width=1):
        self.d.ellipse(self._box(box), fill=fill, outline=outline, width=width * SCALE)

    def rounded_rectangle(self, box, radius=0, fill=None, outline=None, width=1):
        self.d.rounded_rectangle(self._box(box), radius=radius * SCALE, fill=fill, outline=outline,
                                 width=width * SCALE)

    def arc(self, box, start, end, fill=None, width=1):
        self.d.arc(self._box(box), start=start, end=end, fill=fill, width=width * SCALE)

    def polygon(self, points, fill=None, outline=None):
        if SCALE == 1:
            self.d.polygon(points, fill=fill, outline=outline)
            return
        # A vertex names a pixel; at 1x the polygon covers it, so at any scale it reaches
        # that pixel's far side where the polygon lies beyond the vertex's near one.
        cx = sum(p[0] for p in points) / len(points)
        cy = sum(p[1] for p in points) / len(points)
        s = SCALE
        out = [(x * s + (s - 1 if x > cx else 0), y * s + (s - 1 if y > cy else 0)) for x, y in points]
        self.d.polygon(out, fill=fill, outline=outline)

    def line(self, points, fill=None, width=1):
        if SCALE == 1:
            self.d.line(points, fill=fill, width=width)
            return
        if width == 1 and len(points) == 2 and (points[0][0] == points[1][0] or points[0][1] == points[1][1]):
            (x0, y0), (x1, y1) = points
            self.d.rectangle(self._box([min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)]), fill=fill)
            return
        self.d.line([self._middle(p) for p in points], fill=fill, width=width * SCALE)

    def text(self, at, text, font, fill):
        self.d.text((at[0] * SCALE, at[1] * SCALE), text, font=font, fill=fill)

    def text_center(self, box, text, fnt, fill):
        x0, y0, x1, y1 = (v * SCALE for v in box)
        l, t, r, b = self.d.textbbox((0, 0), text, font=fnt)
        self.d.text((x0 + (x1 - x0 - (r - l)) / 2 - l, y0 + (y1 - y0 - (b - t)) / 2 - t), text, font=fnt,
                    fill=fill)


def vgrad(w, h, top, bottom):
    im = new("RGB", w, h)
    d = ImageDraw.Draw(im)  # in the picture's own pixels: the steps are as fine as they are
    w, h = im.size
    for y in range(h):
        d.line([(0, y), (w - 1, y)], fill=mix(top, bottom, y / max(1, h - 1)))
    return im


def hgrad(w, h, left, right):
    im = new("RGB", w, h)
    d = ImageDraw.Draw(im)
    w, h = im.size
    for x in range(w):
        d.line([(x, 0), (x, h - 1)], fill=mix(left, right, x / max(1, w - 1)))
    return im


CLEAR = 127  # the palette index a GIF marks transparent


def scaled_name(name):
    """The file a picture is saved to at the scale being drawn: name@2x.gif at 2x."""
    if SCALE == 1:
        return name
    stem, ext = os.path.splitext(name)
    return "%s@%dx%s" % (stem, SCALE, ext)


def save(im, name):
    """Saves a picture as GIF. An RGBA picture keeps its shape: every pixel less than half
    opaque becomes the transparent colour, so what lies beneath shows around it."""
    name = scaled_name(name)
    if im.mode == "RGBA":
        alpha = im.getchannel("A")
        p = im.convert("RGB").convert("P", palette=Image.ADAPTIVE, colors=CLEAR, dither=Image.NONE)
        palette = p.getpalette()[: 3 * CLEAR]
        palette += [0, 0, 0] * (CLEAR - len(palette) // 3)
        p.putpalette(palette + [255, 0, 255])
        p.paste(CLEAR, mask=alpha.point(lambda a: 255 if a < 128 else 0))
        p.save(os.path.join(OUT, name), optimize=False, transparency=CLEAR)
        return
    im = im.convert("RGB").convert("P", palette=Image.ADAPTIVE, colors=128, dither=Image.NONE)
    im.save(os.path.join(OUT, name), optimize=False)


def shaped(im, draw_shape):
    """The picture cut to a shape: draw_shape(d) fills the shape on a mask."""
    mask = Image.new("L", im.size, 0)
    draw_shape(Draw(mask))
    im = im.convert("RGBA")
    im.putalpha(mask)
    return im


def clear(w, h):
    """An empty canvas for a picture drawn as a shape of its own."""
    return new("RGBA", w, h, (0, 0, 0, 0))


# --- frame bands -------------------------------------------------------------------
TOP = ((56, 176, 56), (0, 112, 0))          # top frame, 40 high
TOOL = ((12, 132, 12), (0, 112, 0))         # toolbar strip, 36 high; white captions read on it
NAV = (LIGHT, MID)                          # navigation bar, 50 high
BOTTOM = ((0, 112, 0), (0, 84, 0))          # status line, 39 high
EDGE_L = ((0, 84, 0), MID)                  # left and right edges, 8 wide
OUTER_LIGHT = (120, 210, 120)               # the frame's outer line, where the light falls
PAGE = (19, 136, 19)                        # the fixed dialogs' pages


def side_edge(h, left):
    """A side edge h high: dark outside to mid green inside, with the outer line."""
    im = hgrad(8, h, *EDGE_L)
    if not left:
        im = im.transpose(Image.FLIP_LEFT_RIGHT)
    Draw(im).line([(0 if left else 7, 0), (0 if left else 7, h - 1)], fill=OUTER_LIGHT if left else SHADOW)
    return im


def top_band(w):
    im = vgrad(w, 40, *TOP)
    d = Draw(im)
    d.line([(0, 0), (w - 1, 0)], fill=(120, 210, 120))
    return im


def caption_button(symbol, pressed=False):
    im = new("RGB", 20, 20)
    paste(im, crop(top_band(20), (0, 11, 20, 31)))
    d = Draw(im)
    off = 1 if pressed else 0
    face = DEEP if pressed else (236, 255, 236)
    edge = PALE if pressed else SHADOW
    d.ellipse([1 + off, 1 + off, 18, 18], fill=face, outline=edge)
    ink = WHITE if pressed else DARK
    c = 10 + off / 2
    if symbol == "close":
        d.line([(6 + off, 6 + off), (14 + off, 14 + off)], fill=ink, width=2)
        d.line([(14 + off, 6 + off), (6 + off, 14 + off)], fill=ink, width=2)
    elif symbol == "max":
        d.rectangle([6 + off, 6 + off, 14 + off, 14 + off], outline=ink, width=1)
        d.line([(6 + off, 7 + off), (14 + off, 7 + off)], fill=ink, width=1)
    elif symbol == "min":
        d.line([(6 + off, 13 + off), (14 + off, 13 + off)], fill=ink, width=2)
    return shaped(im, lambda m: m.ellipse([1 + off, 1 + off, 18, 18], fill=255))


def top_left_piece(band, w, buttons):
    """A window's top-left frame piece; the caption buttons lie on it drawn pressed."""
    im = band(w)
    Draw(im).line([(0, 0), (0, high(im) - 1)], fill=(120, 210, 120))
    for x, sym in buttons:
        button = caption_button(sym, pressed=True)
        paste(im, button, (x, 11), button)
    return im


def top_right_piece(band):
    im = band(90)
    Draw(im).line([(89, 0), (89, high(im) - 1)], fill=SHADOW)
    return im


def caption_plate(band, w, h):
    """The dark rounded plate a caption picture is drawn on; outside its rounded corners
    the picture is transparent."""
    im = crop(band(w), (0, 0, w, h))
    im = shaped(im, lambda m: m.rounded_rectangle([0, -8, w - 1, h - 1], radius=10, fill=255))
    d = Draw(im)
    d.rounded_rectangle([0, -8, w - 1, h - 1], radius=10, fill=(0, 100, 0), outline=(120, 210, 120))
    return im, d


def draw_frame():
    # Top-left corner: behind each caption button lies the same button, pressed.
    save(top_left_piece(top_band, 84, ((9, "close"), (34, "max"), (59, "min"))), "top_left.gif")
    save(top_band(1), "top.gif")
    save(top_right_piece(top_band), "top_right.gif")

    cap, d = caption_plate(top_band, 227, 32)
    d.text_center((0, 0, 227, 30), "Tessorin", font(17), WHITE)
    save(cap, "caption.gif")

    for sym in ("close", "max", "min"):
        save(caption_button(sym), "caption_%s.gif" % sym)

    opt = shaped(crop(top_band(74), (0, 12, 74, 29)), lambda m: m.rounded_rectangle([0, 0, 73, 16], radius=7, fill=255))
    d = Draw(opt)
    d.rounded_rectangle([0, 0, 73, 16], radius=7, fill=DEEP, outline=PALE)
    d.text_center((0, 0, 74, 16), "Options \u25be", font(10), WHITE)
    save(opt, "options.gif")

    # The outer line runs on all round: light down the left side, as on the top piece, and
    # dark down the right and along the bottom.
    save(side_edge(1, left=True), "left.gif")
    save(side_edge(1, left=False), "right.gif")

    def bottom_band(w):
        im = vgrad(w, 39, *BOTTOM)
        Draw(im).line([(0, 38), (w - 1, 38)], fill=SHADOW)
        return im

    bl = bottom_band(100)
    Draw(bl).line([(0, 0), (0, 37)], fill=OUTER_LIGHT)
    save(bl, "bottom_left.gif")
    save(bottom_band(1), "bottom.gif")
    br = bottom_band(70)
    d = Draw(br)
    d.line([(69, 0), (69, 38)], fill=SHADOW)
    # The same corner without the grip, for windows that cannot be resized (the fixed
    # dialogs, a maximized window).
    save(br.copy(), "bottom_right_plain.gif")
    for i in range(4):  # the grip's ridges in the corner
        o = 8 + i * 6
        d.line([(68 - o, 36), (68, 36 - o)], fill=PALE, width=1)
        d.line([(69 - o, 36), (68, 37 - o)], fill=SHADOW, width=1)
    save(br, "bottom_right.gif")

    # The fixed dialogs' bottom pieces, of the same sizes: their pages cover all but the
    # lowest 8 rows, so the side edges run on down to those rows, which are the bottom
    # edge.
    def dialog_bottom(w, left=False, right=False):
        im = new("RGB", w, 39, PAGE)
        paste(im, vgrad(w, 8, *reversed(EDGE_L)), (0, 31))
        d = Draw(im)
        if left:
            paste(im, side_edge(38, left=True), (0, 0))
        if right:
            paste(im, side_edge(38, left=False), (w - 8, 0))
        d.line([(0, 38), (w - 1, 38)], fill=SHADOW)
        return im

    save(dialog_bottom(100, left=True), "dialog_bottom_left.gif")
    save(dialog_bottom(1), "dialog_bottom.gif")
    save(dialog_bottom(70, right=True), "dialog_bottom_right.gif")

    sep = new("RGB", 3, 21, (0, 100, 0))
    d = Draw(sep)
    d.line([(0, 0), (0, 20)], fill=SHADOW)
    d.line([(1, 0), (1, 20)], fill=LIGHT)
    d.line([(2, 0), (2, 20)], fill=SHADOW)
    save(sep, "separator.gif")


def draw_progress():
    box = vgrad(141, 20, *BOTTOM)
    d = Draw(box)
    d.rounded_rectangle([1, 1, 139, 18], radius=6, fill=SHADOW, outline=LIGHT)
    save(box, "progress_box.gif")
    bar = vgrad(1, 13, PALE, LIGHT)
    save(bar, "progress.gif")
    cap = clear(6, 13)
    d = Draw(cap)
    d.rounded_rectangle([0, 0, 11, 12], radius=5, fill=LIGHT, outline=PALE)
    save(cap, "progress_left.gif")
    save(cap.transpose(Image.FLIP_LEFT_RIGHT), "progress_right.gif")


def nav_band(w):
    im = vgrad(w, 50, *NAV)
    Draw(im).line([(0, 49), (w - 1, 49)], fill=DEEP)
    return im


def arrow(d, cx, cy, direction, ink, size=7):
    s = size
    if direction == "left":
        d.polygon([(cx - s, cy), (cx + 1, cy - s + 1), (cx + 1, cy + s - 1)], fill=ink)
        d.rectangle([cx, cy - 2, cx + s, cy + 2], fill=ink)
    else:
        d.polygon([(cx + s, cy), (cx - 1, cy - s + 1), (cx - 1, cy + s - 1)], fill=ink)
        d.rectangle([cx - s, cy - 2, cx, cy + 2], fill=ink)


def nav_button(symbol):
    im = clear(30, 30)
    d = Draw(im)
    d.ellipse([1, 1, 28, 28], fill=DARK, outline=PALE)
    d.ellipse([4, 3, 25, 14], fill=(40, 160, 40))
    ink = WHITE
    if symbol == "back":
        arrow(d, 15, 15, "left", ink)
    elif symbol == "forward":
        arrow(d, 15, 15, "right", ink)
    elif symbol == "refresh":
        d.arc([8, 8, 22, 22], start=30, end=330, fill=ink, width=3)
        d.polygon([(20, 5), (24, 12), (16, 12)], fill=ink)
    elif symbol == "stop":
        d.line([(10, 10), (20, 20)], fill=ink, width=3)
        d.line([(20, 10), (10, 20)], fill=ink, width=3)
    elif symbol == "go":
        d.ellipse([8, 7, 18, 17], outline=ink, width=2)
        d.line([(17, 16), (22, 21)], fill=ink, width=3)
    elif symbol == "home":
        d.polygon([(15, 7), (23, 15), (7, 15)], fill=ink)
        d.rectangle([10, 15, 20, 22], fill=ink)
        d.rectangle([14, 18, 16, 22], fill=DARK)
    return im


def draw_navigation():
    nl = nav_band(10)
    Draw(nl).line([(0, 0), (0, 49)], fill=DEEP)
    save(nl, "navigate_left.gif")
    save(nav_band(1), "navigate.gif")
    nr = nav_band(60)
    Draw(nr).line([(59, 0), (59, 49)], fill=DEEP)
    save(nr, "navigate_right.gif")
    for sym in ("back", "forward", "refresh", "stop", "go", "home"):
        save(nav_button(sym), "nav_%s.gif" % sym)

    # Address field: a rounded light-green field 30 high; the text box sits on LIGHT.
    def field(w):
        im = crop(nav_band(w), (0, 10, w, 40))
        return im

    al = shaped(field(15), lambda m: m.rounded_rectangle([1, 2, 29, 27], radius=11, fill=255))
    d = Draw(al)
    d.rounded_rectangle([1, 2, 29, 27], radius=11, fill=LIGHT, outline=PALE)
    save(al, "address_left.gif")
    # The middle piece is stretched between the caps: clear above and below the field,
    # as they are, so that it shows what lies beneath on any band.
    am = clear(1, 30)
    d = Draw(am)
    d.line([(0, 2), (0, 2)], fill=PALE)
    d.line([(0, 3), (0, 26)], fill=LIGHT)
    d.line([(0, 27), (0, 27)], fill=PALE)
    save(am, "address.gif")
    save(al.transpose(Image.FLIP_LEFT_RIGHT), "address_right.gif")

    logo = clear(38, 38)
    d = Draw(logo)
    d.ellipse([1, 1, 36, 36], fill=WHITE, outline=DARK, width=2)
    d.ellipse([6, 6, 31, 31], fill=MID)
    d.text_center((6, 5, 32, 31), "T", font(20), WHITE)
    save(logo, "logo.gif")


TOOL_ICONS = ("home", "music", "forum", "ads", "channels", "mail", "fullscreen", "cut", "copy", "paste")


def tool_band(w):
    im = vgrad(w, 36, *TOOL)
    d = Draw(im)
    d.line([(0, 0), (w - 1, 0)], fill=LIGHT)
    d.line([(0, 35), (w - 1, 35)], fill=DEEP)
    return im


def tool_icon(kind):
    im = clear(24, 24)
    d = Draw(im)
    ink, pale = WHITE, PALE
    if kind == "home":
        d.polygon([(12, 3), (21, 11), (3, 11)], fill=ink)
        d.rectangle([6, 11, 18, 20], fill=ink)
        d.rectangle([10, 14, 13, 20], fill=DARK)
    elif kind == "music":
        d.ellipse([4, 15, 10, 20], fill=ink)
        d.ellipse([14, 13, 20, 18], fill=ink)
        d.line([(9, 17), (9, 5)], fill=ink, width=2)
        d.line([(19, 15), (19, 3)], fill=ink, width=2)
        d.line([(9, 5), (19, 3)], fill=ink, width=3)
    elif kind == "forum":
        d.rounded_rectangle([2, 3, 16, 13], radius=3, fill=ink)
        d.polygon([(5, 13), (9, 13), (4, 17)], fill=ink)
        d.rounded_rectangle([8, 10, 20, 19], radius=3, fill=pale, outline=DARK)
    elif kind == "ads":
        # A loudspeaker with one sound wave, all of it well inside the icon: a wave at
        # the icon's edge read as a bracket before the caption.
        d.polygon([(2, 9), (12, 4), (12, 19), (2, 14)], fill=ink)
        d.rectangle([4, 14, 7, 20], fill=ink)
        d.arc([11, 7, 18, 16], start=-60, end=60, fill=pale, width=2)
    elif kind == "channels":
        for r in range(3):
            for c in range(3):
                d.rectangle([3 + c * 6, 3 + r * 6, 7 + c * 6, 7 + r * 6], fill=ink if (r + c) % 2 == 0 else pale)
    elif kind == "mail":
        d.rectangle([2, 6, 21, 18], fill=ink, outline=DARK)
        d.line([(2, 6), (12, 13), (21, 6)], fill=DARK, width=1)
    elif kind in ("fullscreen", "fullscreen_exit"):
        d.rectangle([2, 4, 21, 19], outline=ink, width=2)
        d.rectangle([2, 4, 21, 7], fill=ink)
        if kind == "fullscreen":
            d.line([(8, 16), (16, 10)], fill=pale, width=2)
            d.polygon([(17, 9), (12, 9), (17, 14)], fill=pale)
        else:
            d.line([(16, 10), (9, 15)], fill=pale, width=2)
            d.polygon([(8, 16), (8, 11), (13, 16)], fill=pale)
    elif kind == "cut":
        d.ellipse([3, 14, 9, 20], outline=ink, width=2)
        d.ellipse([14, 14, 20, 20], outline=ink, width=2)
        d.line([(8, 15), (16, 3)], fill=ink, width=2)
        d.line([(15, 15), (7, 3)], fill=ink, width=2)
    elif kind == "copy":
        d.rectangle([3, 3, 14, 16], fill=pale, outline=DARK)
        d.rectangle([9, 8, 20, 21], fill=ink, outline=DARK)
    elif kind == "paste":
        # A pale clipboard with its white clip and a white sheet on it, as the other
        # icons are drawn.
        d.rectangle([4, 4, 19, 21], fill=pale, outline=DARK)
        d.rectangle([8, 2, 15, 6], fill=ink, outline=DARK)
        d.rectangle([8, 9, 19, 21], fill=ink, outline=DARK)
    return im


def draw_toolbar():
    tl = tool_band(10)
    Draw(tl).line([(0, 0), (0, 35)], fill=LIGHT)
    save(tl, "toolbar_left.gif")
    save(tool_band(1), "toolbar.gif")
    # The right end lies under the last buttons and captions of the narrower bands, so it
    # carries no decoration but the strip's closing edge.
    tr = tool_band(60)
    d = Draw(tr)
    d.line([(59, 0), (59, 35)], fill=DEEP)
    save(tr, "toolbar_right.gif")
    sep = new("RGB", 3, 21, DARK)
    d = Draw(sep)
    d.line([(0, 0), (0, 20)], fill=DEEP)
    d.line([(1, 0), (1, 20)], fill=LIGHT)
    d.line([(2, 0), (2, 20)], fill=DEEP)
    save(sep, "toolbar_separator.gif")
    for i, kind in enumerate(TOOL_ICONS):
        save(tool_icon(kind), "toolbar_%d.gif" % i)
    # Bitmaps 201 and 202: the Full Screen button outside and inside full-screen mode.
    save(tool_icon("fullscreen"), "bitmap_201.gif")
    save(tool_icon("fullscreen_exit"), "bitmap_202.gif")
    # Bitmap 203: the caption of a web-mail window.
    cap, d = caption_plate(top_band, 131, 32)
    d.rectangle([8, 9, 28, 23], fill=WHITE, outline=PALE)
    d.line([(8, 9), (18, 17), (28, 9)], fill=DARK)
    d.text((36, 8), "Send E-mail", font=font(12), fill=WHITE)
    save(cap, "bitmap_203.gif")


def draw_dropdowns():
    # Search list: the top 30 rows are the closed face; the rest is the open list.
    panel = clear(88, 100)
    d = Draw(panel)
    d.rounded_rectangle([0, 0, 87, 29], radius=8, fill=DARK, outline=PALE)
    d.rounded_rectangle([2, 32, 85, 98], radius=6, fill=SHADOW, outline=LIGHT)
    for y in (57, 76):
        d.line([(8, y), (80, y)], fill=(0, 100, 0))
    save(panel, "search_panel.gif")
    arrow_im = clear(13, 7)
    Draw(arrow_im).polygon([(0, 0), (12, 0), (6, 6)], fill=WHITE)
    save(arrow_im, "search_arrow.gif")

    menu = vgrad(135, 285, (0, 100, 0), SHADOW)
    d = Draw(menu)
    d.rectangle([0, 0, 134, 284], outline=PALE)
    for y in (80, 181):  # group separators above items 3 and 7
        d.line([(8, y), (126, y)], fill=LIGHT)
    save(menu, "menu_panel.gif")

    def icon(kind):
        im = clear(16, 16)
        d = Draw(im)
        if kind == "mark":
            d.line([(3, 8), (6, 12), (13, 3)], fill=WHITE, width=2)
        elif kind == "select":
            d.ellipse([4, 4, 11, 11], fill=WHITE)
        elif kind == "saveas":
            d.rectangle([2, 2, 13, 13], fill=PALE, outline=WHITE)
            d.rectangle([5, 2, 10, 6], fill=DARK)
        elif kind == "source":
            d.text((1, 1), "<>", font=font(9), fill=WHITE)
        elif kind == "open":
            d.polygon([(1, 5), (6, 5), (7, 3), (14, 3), (14, 13), (1, 13)], fill=(230, 200, 90))
        elif kind == "newwindow":
            d.rectangle([1, 3, 14, 13], outline=WHITE)
            d.rectangle([1, 3, 14, 5], fill=WHITE)
        elif kind == "settings":
            d.ellipse([3, 3, 12, 12], outline=WHITE, width=2)
            d.ellipse([6, 6, 9, 9], fill=WHITE)
        elif kind == "inetoptions":
            d.ellipse([2, 2, 13, 13], outline=WHITE)
            d.line([(2, 8), (13, 8)], fill=WHITE)
            d.arc([5, 2, 10, 13], 0, 360, fill=WHITE)
        elif kind == "visit":
            d.ellipse([2, 2, 13, 13], fill=MID, outline=WHITE)
            d.text((5, 2), "T", font=font(9), fill=WHITE)
        elif kind == "about":
            d.ellipse([2, 2, 13, 13], fill=WHITE)
            d.text((6, 2), "i", font=font(10), fill=DARK)
        return im

    save(icon("mark"), "menu_size_mark.gif")
    save(icon("select"), "search_mark.gif")
    for i, kind in enumerate(("saveas", "source", "open", "newwindow", "settings", "inetoptions", "visit", "about"), start=3):
        save(icon(kind), "menu_icon_%d.gif" % i)


def draw_splash():
    im = new("RGB", 320, 320)
    raw = ImageDraw.Draw(im)  # the glow in the picture's own pixels
    for y in range(im.height):
        for x in range(0, im.width, 4):
            t = math.hypot(x / SCALE - 160, y / SCALE - 120) / 260.0
            raw.line([(x, y), (x + 3, y)], fill=mix((62, 170, 63), (0, 70, 0), min(1.0, t)))
    d = Draw(im)
    d.ellipse([100, 40, 220, 160], fill=WHITE, outline=PALE, width=3)
    d.ellipse([112, 52, 208, 148], fill=MID)
    d.text_center((112, 50, 208, 148), "T", font(64), WHITE)
    d.text_center((0, 168, 320, 205), "Tessorin", font(30), WHITE)
    d.text_center((0, 205, 320, 225), "Loading your settings . . .", font(11, bold=False), PALE)
    d.rounded_rectangle([80, 233, 239, 250], radius=8, fill=SHADOW, outline=LIGHT)
    save(im, "splash.gif")
    bar = vgrad(1, 14, PALE, LIGHT)
    save(bar, "splash_progress.gif")
    cap = clear(10, 14)
    d = Draw(cap)
    d.rounded_rectangle([0, 0, 19, 13], radius=6, fill=LIGHT, outline=PALE)
    save(cap, "splash_progress_left.gif")
    save(cap.transpose(Image.FLIP_LEFT_RIGHT), "splash_progress_right.gif")


def draw_popup_and_ads():
    # The pop-up window's top-left piece has only the close button beneath it.
    save(top_left_piece(top_band, 84, ((9, "close"),)), "popup_top_left.gif")

    # Advertisement window: a 76-high top with room for the page title at y 50.
    def ad_band(w):
        im = vgrad(w, 76, (56, 176, 56), (0, 92, 0))
        d = Draw(im)
        d.line([(0, 0), (w - 1, 0)], fill=(120, 210, 120))
        d.line([(0, 45), (w - 1, 45)], fill=(0, 120, 0))
        d.line([(0, 75), (w - 1, 75)], fill=SHADOW)
        return im

    save(top_left_piece(ad_band, 35, ((9, "close"),)), "ads_top_left.gif")
    save(ad_band(1), "ads_top.gif")
    save(top_right_piece(ad_band), "ads_top_right.gif")
    cap, d = caption_plate(ad_band, 161, 30)
    d.text_center((0, 0, 161, 28), "Advertisements", font(13), WHITE)
    save(cap, "ads_caption.gif")


CHANNEL_COLOURS = [(19, 145, 19), (0, 110, 140), (180, 110, 0), (150, 30, 30), (90, 60, 150),
                   (0, 128, 90), (160, 60, 120), (60, 100, 30), (30, 80, 160)]


def draw_channels():
    bg = vgrad(220, 320, (0, 110, 0), (0, 64, 0))
    d = Draw(bg)
    d.rectangle([0, 0, 219, 319], outline=PALE)
    top = top_band(220)
    paste(bg, crop(top, (0, 0, 220, 40)))
    d = Draw(bg)
    d.rectangle([0, 0, 219, 319], outline=PALE)
    # the close button beneath BtnCaption, drawn pressed
    button = caption_button("close", pressed=True)
    paste(bg, button, (9, 11), button)
    d.text_center((40, 6, 210, 34), "Channel Picker", font(13), WHITE)
    d.rounded_rectangle([14, 46, 205, 108], radius=8, fill=(0, 80, 0), outline=LIGHT)
    for i in range(9):
        c, r = i % 3, i // 3
        x, y = 16 + 68 * c, 128 + 64 * r
        d.rounded_rectangle([x, y, x + 51, y + 47], radius=8, fill=(0, 56, 0), outline=(0, 90, 0))
    save(bg, "channels_background.gif")
    for i in range(9):
        im = clear(52, 48)
        d = Draw(im)
        col = CHANNEL_COLOURS[i]
        d.rounded_rectangle([0, 0, 51, 47], radius=8, fill=col, outline=PALE)
        d.rounded_rectangle([3, 3, 48, 20], radius=6, fill=mix(col, WHITE, 0.25))
        d.text_center((0, 4, 52, 46), str(i + 1), font(22), WHITE)
        save(im, "channel_%d.gif" % (i + 1))


def draw_mail():
    bg = vgrad(400, 480, (0, 120, 0), (0, 70, 0))
    d = Draw(bg)
    paste(bg, crop(top_band(400), (0, 0, 400, 40)))
    d = Draw(bg)
    d.rectangle([0, 0, 399, 479], outline=PALE)
    button = caption_button("close", pressed=True)
    paste(bg, button, (9, 11), button)
    d.rounded_rectangle([6, 168, 393, 394], radius=6, fill=(0, 84, 0), outline=LIGHT)
    d.line([(8, 400), (391, 400)], fill=LIGHT)
    save(bg, "mail_background.gif")

    def button(kind):
        im = clear(24, 24)
        d = Draw(im)
        d.rounded_rectangle([0, 0, 23, 23], radius=6, fill=MID, outline=PALE)
        if kind == "browse":
            d.polygon([(4, 8), (9, 8), (10, 6), (19, 6), (19, 18), (4, 18)], fill=(230, 200, 90))
            d.line([(4, 18), (19, 18)], fill=DEEP)
        else:
            d.polygon([(4, 11), (20, 4), (14, 20), (11, 13)], fill=WHITE)
            d.line([(11, 13), (20, 4)], fill=DARK)
        return im

    save(button("browse"), "mail_browse.gif")
    save(button("send"), "mail_send.gif")


def draw_dialogs():
    """The settings and about windows: their captions, the picture on their left half
    (JPEG), the settings toolbar's five buttons."""
    for w, text, name in ((158, "About Tessorin", "about_caption.gif"), (103, "Settings", "settings_caption.gif")):
        cap, d = caption_plate(top_band, w, 32)
        d.text_center((0, 0, w, 30), text, font(13), WHITE)
        save(cap, name)

    side = vgrad(242, 292, LIGHT, DEEP)
    d = Draw(side)
    for i in range(9):
        d.ellipse([121 - 20 - i * 14, 120 - 20 - i * 14, 121 + 20 + i * 14, 120 + 20 + i * 14],
                  outline=mix(LIGHT, DEEP, 0.2 + i * 0.06), width=2)
    d.ellipse([71, 70, 171, 170], fill=MID, outline=PALE, width=3)
    d.text_center((71, 70, 171, 170), "T", font(64), WHITE)
    d.text_center((0, 200, 242, 240), "Tessorin", font(26), WHITE)
    d.text_center((0, 240, 242, 262), "a skinned web browser", font(12, bold=False), PALE)
    side.convert("RGB").save(os.path.join(OUT, scaled_name("side_picture.jpg")), quality=90, optimize=False)

    def settings_icon(kind):
        if kind in ("channels", "mail"):
            return tool_icon(kind)
        im = clear(24, 24)
        d = Draw(im)
        if kind == "popup":
            d.rectangle([2, 6, 15, 19], outline=PALE, width=2)
            d.rectangle([8, 2, 21, 15], fill=WHITE, outline=DARK)
            d.rectangle([8, 2, 21, 5], fill=PALE)
        elif kind == "apply":
            d.line([(4, 12), (10, 18), (20, 5)], fill=WHITE, width=3)
        elif kind == "reset":
            d.arc([4, 4, 20, 20], start=30, end=330, fill=WHITE, width=3)
            d.polygon([(17, 2), (22, 9), (14, 9)], fill=WHITE)
        return im

    for i, kind in enumerate(("channels", "popup", "mail", "apply", "reset")):
        save(settings_icon(kind), "settings_%d.gif" % i)

    # Beside each choice of a settings page: a ring, which the chosen one's mark
    # (search_mark.gif, a disc of the same size) fills.
    ring = clear(16, 16)
    Draw(ring).ellipse([4, 4, 11, 11], outline=WHITE)
    save(ring, "choice_mark.gif")


ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def draw_icons():
    """The program's icon for the desktop's menus, in the hicolor theme's sizes: the
    skin's green disc with its white T, drawn large and scaled down smoothly."""
    big = 1024
    im = clear(big, big)
    d = Draw(im)
    d.ellipse([16, 16, big - 17, big - 17], fill=WHITE)
    d.ellipse([64, 64, big - 65, big - 65], fill=DARK)
    d.ellipse([112, 112, big - 113, big - 113], fill=MID)
    d.ellipse([176, 150, big - 177, 520], fill=mix(MID, WHITE, 0.18))
    d.text_center((112, 96, big - 112, big - 112), "T", font(620), WHITE)
    for size in ICON_SIZES:
        folder = os.path.join(ICONS, "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        im.resize((size, size), Image.LANCZOS).save(os.path.join(folder, "tessorin.png"), optimize=False)


def main():
    global SCALE
    os.makedirs(OUT, exist_ok=True)
    draw_icons()
    for SCALE in (1, 2):
        draw_splash()
        draw_frame()
        draw_progress()
        draw_navigation()
        draw_toolbar()
        draw_dropdowns()
        draw_popup_and_ads()
        draw_channels()
        draw_mail()
        draw_dialogs()
    SCALE = 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
