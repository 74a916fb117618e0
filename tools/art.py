"""Drawing helpers shared by every picture of the game: colours, shapes, gradients, soft shadows, text.

Everything is drawn with cairo in image coordinates (origin top-left, y down). Cairo has no blur, so
soft shadows and glows are built from stacked translucent strokes, which is fast and deterministic.
"""

import math
import sys

import cairo

FONT = "DejaVu Sans"
FONT_CONDENSED = "DejaVu Sans Condensed"


# ---------------------------------------------------------------- colours

def hexrgb(value):
    """'#rrggbb' -> (r, g, b) fractions."""
    value = value.lstrip("#")
    return tuple(int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    """Linear blend of two colours, t = 0 gives a."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def darker(c, f):
    return tuple(max(0.0, x * (1.0 - f)) for x in c)


def lighter(c, f):
    return tuple(min(1.0, x + (1.0 - x) * f) for x in c)


WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)
GOLD = hexrgb("#f5c542")
NAVY = hexrgb("#14213d")


# ---------------------------------------------------------------- surfaces

def new_surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return s, ctx


def has_transparency(surface):
    """True when any pixel is not fully opaque."""
    surface.flush()
    data = bytes(surface.get_data())
    alpha = 3 if sys.byteorder == "little" else 0   # cairo's ARGB32 is native-endian
    return any(a != 255 for a in data[alpha::4])


def save_surface(surface, path):
    """PNG straight from cairo; JPEG through PIL (cairo cannot write JPEG). JPEG has no alpha, so
    a picture with transparent pixels is written as PNG data whatever its name (the avatars, which
    the tables name ".jpg"); the picture loaders tell the format from the content."""
    if path.lower().endswith(".png") or has_transparency(surface):
        surface.write_to_png(path)
        return
    from PIL import Image
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    img = Image.frombuffer("RGBA", (w, h), bytes(surface.get_data()), "raw", "BGRA",
                           surface.get_stride(), 1)
    img.convert("RGB").save(path, "JPEG", quality=90, optimize=True)


# ---------------------------------------------------------------- paths

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(ctx, cx, cy, r, n=5, inner=0.382, rot=-math.pi / 2):
    polygon(ctx, star_points(cx, cy, r, r * inner, n, rot))


# ---------------------------------------------------------------- gradients

def linear(x0, y0, x1, y1, stops):
    """stops: list of (offset, colour) or (offset, colour, alpha)."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    _add_stops(g, stops)
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    _add_stops(g, stops)
    return g


def _add_stops(g, stops):
    for s in stops:
        if len(s) == 2:
            g.add_color_stop_rgb(s[0], *s[1])
        else:
            g.add_color_stop_rgba(s[0], *s[1], s[2])


def set_rgba(ctx, c, a=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], a)


# ---------------------------------------------------------------- shadows and glows

def soft_shadow(ctx, path, radius, alpha=0.5, dx=0.0, dy=0.0, colour=BLACK, steps=8):
    """A blurred shadow of `path` (a function drawing the shape on ctx), spread over `radius` pixels.

    The shape is filled once and then stroked with shrinking widths: the outermost ring is covered by
    one stroke, the edge of the shape by all of them, which gives a smooth falloff.
    """
    a = 1.0 - (1.0 - alpha) ** (1.0 / (steps + 1))
    ctx.save()
    ctx.translate(dx, dy)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for i in range(steps):
        width = 2.0 * radius * (steps - i) / steps
        ctx.new_path()
        path(ctx)
        set_rgba(ctx, colour, a)
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.new_path()
    path(ctx)
    set_rgba(ctx, colour, a)
    ctx.fill()
    ctx.restore()


def glow_stroke(ctx, path, colour, width, spread, alpha=0.6, steps=6):
    """A line with a soft halo: widest faint strokes first, then the line itself."""
    a = 1.0 - (1.0 - alpha) ** (1.0 / steps)
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for i in range(steps):
        ctx.new_path()
        path(ctx)
        set_rgba(ctx, colour, a)
        ctx.set_line_width(width + 2.0 * spread * (steps - i) / steps)
        ctx.stroke()
    ctx.new_path()
    path(ctx)
    set_rgba(ctx, colour, 1.0)
    ctx.set_line_width(width)
    ctx.stroke()
    ctx.restore()


def gloss(ctx, x, y, w, h, r, strength=0.45):
    """The glassy highlight on the upper half of a rounded shape."""
    ctx.save()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.clip()
    ctx.new_path()
    rounded_rect(ctx, x + 2, y + 1.5, w - 4, h * 0.5, max(0.0, r - 2))
    ctx.set_source(linear(0, y, 0, y + h * 0.5, [(0, WHITE, strength), (1, WHITE, strength * 0.12)]))
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------- text

def select_font(ctx, size, bold=True, condensed=False, italic=False):
    ctx.select_font_face(FONT_CONDENSED if condensed else FONT,
                         cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    opts = cairo.FontOptions()
    opts.set_antialias(cairo.ANTIALIAS_GRAY)
    opts.set_hint_style(cairo.HINT_STYLE_NONE)
    opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(opts)


def fit_font(ctx, text, size, max_w, bold=True, condensed=False, italic=False, min_size=6):
    """Largest font size not above `size` at which `text` is at most max_w wide; returns the size."""
    while True:
        select_font(ctx, size, bold, condensed, italic)
        if ctx.text_extents(text).x_advance <= max_w or size <= min_size:
            return size
        size -= 0.5


def text_path_centred(ctx, text, cx, cy):
    """Adds the text outline centred on (cx, cy); caps are centred vertically, so a row of
    labels lines up whatever letters they have."""
    ext = ctx.text_extents(text)
    cap = ctx.text_extents("H")
    x = cx - ext.x_advance / 2.0
    y = cy - cap.y_bearing / 2.0
    ctx.move_to(x, y)
    ctx.text_path(text)


def draw_text(ctx, text, cx, cy, size, fill=WHITE, outline=None, outline_w=0.0, shadow=0.0,
              bold=True, condensed=False, italic=False, max_w=None, fill_source=None, shadow_alpha=0.55):
    """Centred label with an optional outline and drop shadow; returns the font size used."""
    if max_w:
        size = fit_font(ctx, text, size, max_w, bold, condensed, italic)
    else:
        select_font(ctx, size, bold, condensed, italic)
    ctx.save()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if shadow:
        ctx.new_path()
        text_path_centred(ctx, text, cx + shadow * 0.5, cy + shadow)
        set_rgba(ctx, BLACK, shadow_alpha)
        if outline:
            ctx.set_line_width(outline_w * 2)
            ctx.stroke_preserve()
        ctx.fill()
    if outline:
        ctx.new_path()
        text_path_centred(ctx, text, cx, cy)
        set_rgba(ctx, outline)
        ctx.set_line_width(outline_w * 2)
        ctx.stroke()
    ctx.new_path()
    text_path_centred(ctx, text, cx, cy)
    if fill_source is not None:
        ctx.set_source(fill_source)
    else:
        set_rgba(ctx, fill)
    ctx.fill()
    ctx.restore()
    return size


# ---------------------------------------------------------------- noise

class Rand:
    """A small fixed-seed generator (LCG), so the pictures never depend on Python's random module."""

    def __init__(self, seed):
        self.state = (seed * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return (self.state >> 33) / float(1 << 31)

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def choice(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


def speckle(ctx, x, y, w, h, count, rng, colour, alpha_max, size=1.0):
    """Fine grain over a region (grass, panels) so large fills never look flat."""
    for _ in range(count):
        set_rgba(ctx, colour, rng.uniform(0.0, alpha_max))
        ctx.rectangle(x + rng.uniform(0, w), y + rng.uniform(0, h), size, size)
        ctx.fill()
