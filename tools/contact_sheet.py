"""One PNG showing every generated picture, each scaled into a grid cell over a checkerboard (so
transparency shows) with its file name and size under it."""

import math
import os

import cairo

from art import draw_text, hexrgb, new_surface, set_rgba

CELL_W, CELL_H = 200, 178
IMAGE_H = 140
COLUMNS = 10


def _checker(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    set_rgba(ctx, hexrgb("#9a9a9a"))
    ctx.paint()
    set_rgba(ctx, hexrgb("#c8c8c8"))
    for j in range(int(h // 10) + 1):
        for i in range(int(w // 10) + 1):
            if (i + j) % 2 == 0:
                ctx.rectangle(x + i * 10, y + j * 10, 10, 10)
    ctx.fill()
    ctx.restore()


def write(path, pictures):
    """pictures: list of (file name, cairo surface) in the order they were made."""
    rows = int(math.ceil(len(pictures) / float(COLUMNS)))
    sheet, ctx = new_surface(COLUMNS * CELL_W, rows * CELL_H + 40)
    set_rgba(ctx, hexrgb("#20242c"))
    ctx.paint()
    draw_text(ctx, "Brimzel assets: %d pictures" % len(pictures), COLUMNS * CELL_W / 2, 20, 18)
    for k, (name, surface) in enumerate(pictures):
        x = (k % COLUMNS) * CELL_W + 5
        y = (k // COLUMNS) * CELL_H + 40
        w, h = surface.get_width(), surface.get_height()
        box_w, box_h = CELL_W - 10, IMAGE_H
        scale = min(box_w / float(w), box_h / float(h), 4.0)
        dw, dh = w * scale, h * scale
        ox, oy = x + (box_w - dw) / 2, y + (box_h - dh) / 2
        _checker(ctx, ox, oy, dw, dh)
        ctx.save()
        ctx.translate(ox, oy)
        ctx.scale(scale, scale)
        ctx.set_source_surface(surface, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD if scale < 1 else cairo.FILTER_NEAREST)
        ctx.paint()
        ctx.restore()
        draw_text(ctx, name, x + box_w / 2, y + IMAGE_H + 12, 11, bold=False, condensed=True, max_w=box_w)
        draw_text(ctx, "%d x %d" % (w, h), x + box_w / 2, y + IMAGE_H + 27, 10, fill=hexrgb("#9fb3c8"),
                  bold=False)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    sheet.write_to_png(path)
