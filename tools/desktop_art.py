#!/usr/bin/python3
"""Writes the files that make the game at home on a desktop: the launcher icon at the usual
hicolor sizes (PNG) and as a scalable SVG, drawn by one function so every size is the same art.

Usage: desktop_art.py OUT_DIR APP_ID

Writes OUT_DIR/icons/hicolor/{48x48,128x128,256x256}/apps/APP_ID.png and
OUT_DIR/icons/hicolor/scalable/apps/APP_ID.svg. The output is byte-for-byte repeatable.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cairo  # noqa: E402

from art import circle, hexrgb, lighter, darker, linear, radial, rounded_rect, set_rgba, WHITE  # noqa: E402

PNG_SIZES = (48, 128, 256)
GRASS = hexrgb("#2f9e44")
DISC = hexrgb("#d62839")
RIM = hexrgb("#f1f1f1")


def pentagon(ctx, cx, cy, r, rot):
    ctx.new_sub_path()
    for k in range(5):
        ang = rot + k * 2 * math.pi / 5
        ctx.line_to(cx + r * math.cos(ang), cy + r * math.sin(ang))
    ctx.close_path()


def draw_icon(ctx, size):
    """The icon on a square of `size` units: a rounded pitch, its halfway line and centre circle,
    a red disc about to strike the ball."""
    s = size / 256.0
    ctx.save()
    ctx.scale(s, s)
    # the pitch, in stripes
    rounded_rect(ctx, 8, 8, 240, 240, 52)
    ctx.save()
    ctx.clip()
    for i in range(6):
        set_rgba(ctx, lighter(GRASS, 0.08) if i % 2 == 0 else GRASS)
        ctx.rectangle(8 + i * 40, 8, 40, 240)
        ctx.fill()
    ctx.set_source(radial(128, 128, 20, 200, [(0, (1, 1, 1), 0.10), (1, (0, 0, 0), 0.28)]))
    ctx.paint()
    ctx.restore()
    set_rgba(ctx, WHITE, 0.85)
    ctx.set_line_width(7)
    ctx.move_to(128, 14)
    ctx.line_to(128, 242)
    ctx.stroke()
    circle(ctx, 128, 128, 44)
    ctx.stroke()
    rounded_rect(ctx, 8, 8, 240, 240, 52)
    set_rgba(ctx, darker(GRASS, 0.45))
    ctx.set_line_width(8)
    ctx.stroke()
    # the disc: shadow, red body with a light rim, a shine
    circle(ctx, 104, 150, 56)
    set_rgba(ctx, (0, 0, 0), 0.30)
    ctx.fill()
    circle(ctx, 98, 142, 56)
    set_rgba(ctx, RIM)
    ctx.fill()
    circle(ctx, 98, 142, 46)
    ctx.set_source(linear(52, 96, 144, 188, [(0, lighter(DISC, 0.25), 1.0), (1, darker(DISC, 0.30), 1.0)]))
    ctx.fill()
    circle(ctx, 84, 124, 14)
    set_rgba(ctx, WHITE, 0.35)
    ctx.fill()
    # the ball, up and to the right of the disc, with a motion streak
    set_rgba(ctx, WHITE, 0.55)
    ctx.set_line_width(6)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in range(3):
        ctx.move_to(150 + k * 6, 112 - k * 14)
        ctx.line_to(168 + k * 6, 98 - k * 14)
        ctx.stroke()
    circle(ctx, 190, 74, 30)
    set_rgba(ctx, WHITE)
    ctx.fill()
    set_rgba(ctx, (0.12, 0.12, 0.12))
    pentagon(ctx, 190, 74, 10, -math.pi / 2)
    ctx.fill()
    for a in range(5):
        ang = -math.pi / 2 + a * 2 * math.pi / 5
        pentagon(ctx, 190 + 25 * math.cos(ang), 74 + 25 * math.sin(ang), 7, ang + math.pi)
        ctx.fill()
    circle(ctx, 190, 74, 30)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.restore()


def write_png(path, size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    draw_icon(ctx, size)
    surface.write_to_png(path)


def write_svg(path):
    surface = cairo.SVGSurface(path, 256, 256)
    surface.restrict_to_version(cairo.SVG_VERSION_1_1)
    draw_icon(cairo.Context(surface), 256)
    surface.finish()


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    out, app_id = argv[1], argv[2]
    for size in PNG_SIZES:
        folder = os.path.join(out, "icons", "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, app_id + ".png"), size)
    folder = os.path.join(out, "icons", "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    write_svg(os.path.join(folder, app_id + ".svg"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
