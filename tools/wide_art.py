"""The wide copies of the full-canvas backgrounds ("wide/NAME"): each background drawn on past the
canvas's edges, at the same scale and centred on it, so a window of another shape than 5 : 3 shows
the screen's own background in the bands beside the canvas instead of black bars.

The middle of a wide copy is the background itself, pixel for pixel: the surround is drawn with
the same drawing continued outwards (the same lattices, stands, gradients and vignettes in the
same coordinates), then the background is copied over the middle, so the seam does not show.
MARGIN_X reaches a 2.44 : 1 window (21 : 9 and 32 : 13.5 monitors), MARGIN_Y a 9 : 16 one.
"""

import math

import cairo

import geometry as G
import pitch_art
import ui_art
from art import BLACK, GOLD, WHITE, Rand, circle, darker, glow_stroke, hexrgb, linear, new_surface, polygon, radial, set_rgba

W, H = G.CANVAS_W, G.CANVAS_H
MARGIN_X = 280
MARGIN_Y = 710


def _wide(picture, surround):
    """A wide copy of `picture` (a cairo surface): `surround(ctx, area)` draws the continued
    background in the picture's coordinates, `area` = (x0, y0, x1, y1) the whole wide copy."""
    w, h = picture.get_width(), picture.get_height()
    s, ctx = new_surface(w + 2 * MARGIN_X, h + 2 * MARGIN_Y)
    ctx.translate(MARGIN_X, MARGIN_Y)
    surround(ctx, (-MARGIN_X, -MARGIN_Y, w + MARGIN_X, h + MARGIN_Y))
    ctx.set_operator(cairo.OPERATOR_SOURCE)
    ctx.rectangle(0, 0, w, h)
    ctx.clip()
    ctx.set_source_surface(picture, 0, 0)
    ctx.paint()
    return s


def _hex_grid(ctx, area, size, alpha):
    # the same lattice as the background's: whole periods (dx across, two rows down) further out
    dx, period = size * math.sqrt(3), size * 3.0
    kx = int(math.ceil(-area[0] / dx)) + 1
    ky = int(math.ceil(-area[1] / period)) + 1
    ctx.save()
    ctx.translate(-kx * dx, -ky * period)
    ui_art._hex_grid(ctx, area[2] + 2 * kx * dx, area[3] + 2 * ky * period, size, alpha)
    ctx.restore()


def _silhouette(ctx, area, top, colour, rng):
    """The stands' dark outline of the splash and the results stage, carried out to the sides and down."""
    x0, _, x1, y1 = area
    ctx.move_to(x0, y1)
    ctx.line_to(x0, top + 40)
    ctx.line_to(0, top + 40)
    ctx.curve_to(W * 0.25, top, W * 0.75, top, W, top + 40)
    ctx.line_to(x1, top + 40)
    ctx.line_to(x1, y1)
    ctx.close_path()
    set_rgba(ctx, colour)
    ctx.fill()
    for _ in range(420):
        x = rng.uniform(x0, x1)
        y = rng.uniform(top + 30, y1)
        if 0 <= x <= W and y <= H:
            continue  # the picture's own flashes are there
        set_rgba(ctx, WHITE, rng.uniform(0.05, 0.35))
        circle(ctx, x, y, rng.uniform(0.6, 1.6))
        ctx.fill()


def _vignette(ctx, r0, r1, alpha):
    ctx.set_source(radial(W / 2, H / 2, r0, r1, [(0, BLACK, 0.0), (1, BLACK, alpha)]))
    ctx.paint()


def splash_bg():
    def surround(ctx, area):
        ctx.set_source(radial(W / 2, H * 0.45, 30, 800, [(0, hexrgb("#2a6fd6")), (0.45, hexrgb("#123a7a")),
                                                         (1, hexrgb("#050c22"))]))
        ctx.paint()
        ui_art._light_beams(ctx, W, H, [(90, 80, 0.75, 0.16), (W - 90, 80, math.pi - 0.75, 0.16),
                                        (W / 2, -60, math.pi / 2, 0.22)], hexrgb("#bfe3ff"), 0.22)
        _silhouette(ctx, area, 470, hexrgb("#0a1530"), Rand(105))
        ui_art._perspective_pitch(ctx, W, H, 540, reach=area[3])
        _vignette(ctx, 350, 760, 0.55)
    return _wide(ui_art.draw_splash_bg(), surround)


def bg_game():
    def surround(ctx, area):
        ctx.set_source(linear(0, 0, W, H, [(0, hexrgb("#0e3a5c")), (0.5, hexrgb("#0b2447")),
                                           (1, hexrgb("#071330"))]))
        ctx.paint()
        ctx.set_source(radial(300, 300, 0, 700, [(0, hexrgb("#1f9bd1"), 0.35), (1, hexrgb("#1f9bd1"), 0.0)]))
        ctx.paint()
        _hex_grid(ctx, area, 34, 0.045)
        set_rgba(ctx, WHITE, 0.06)
        ctx.set_line_width(6)
        circle(ctx, 330, 380, 230)
        ctx.stroke()
        ctx.move_to(330, area[1])
        ctx.line_to(330, area[3])
        ctx.stroke()
        ui_art._light_beams(ctx, W, H, [(0, 0, 0.55, 0.12), (W, 0, math.pi - 0.55, 0.12)],
                            hexrgb("#c8ecff"), 0.12)
        _vignette(ctx, 300, 760, 0.5)
    return _wide(ui_art.draw_bg_game(), surround)


def bg_lost():
    def surround(ctx, area):
        ctx.set_source(radial(W / 2, H * 0.5, 20, 760, [(0, hexrgb("#4b2a7a")), (0.5, hexrgb("#1d1246")),
                                                        (1, hexrgb("#07051a"))]))
        ctx.paint()
        ui_art._light_beams(ctx, W, H, [(200, -40, 1.2, 0.1), (W - 200, -40, math.pi - 1.2, 0.1),
                                        (W / 2, -80, math.pi / 2, 0.15)], hexrgb("#ffe9b5"), 0.2)
        rng = Rand(109)
        _silhouette(ctx, area, 500, hexrgb("#0b0822"), rng)
        for _ in range(240):
            x, y = rng.uniform(area[0], area[2]), rng.uniform(area[1], H * 0.8)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(rng.uniform(0, math.pi))
            set_rgba(ctx, rng.choice([GOLD, ui_art.EDGE, ui_art.RED, WHITE, ui_art.GREEN]), rng.uniform(0.25, 0.7))
            ctx.rectangle(-4, -1.5, 8, 3)
            ctx.fill()
            ctx.restore()
        _vignette(ctx, 320, 760, 0.5)
    return _wide(ui_art.draw_bg_lost(), surround)


def menu_bg():
    """The menu's right-hand panel: on to the right, and its slanted edge on up and down."""
    w, h = 800, 720
    x0 = 20
    slope = 260.0 / h  # the edge moves this far left per unit down

    def edge_x(y):
        return x0 + 260 - y * slope

    def surround(ctx, area):
        top, bottom, right = area[1], area[3], area[2]
        edge = [(edge_x(top), top), (right, top), (right, bottom), (edge_x(bottom), bottom)]
        ctx.set_source(linear(0, 0, w, h, [(0, hexrgb("#1b2d55"), 0.0), (0.25, hexrgb("#1b2d55"), 0.88),
                                           (1, hexrgb("#0a1228"), 0.95)]))
        polygon(ctx, edge)
        ctx.fill()
        ctx.save()
        polygon(ctx, edge)
        ctx.clip()
        set_rgba(ctx, WHITE, 0.035)
        lean = h * 0.36
        for k in range(-2700, 2700, 90):
            # the same stripes, each carried on along its own slant
            def at(y, k=k):
                return k - y / h * lean
            polygon(ctx, [(at(top), top), (at(top) + 40, top), (at(bottom) + 40, bottom), (at(bottom), bottom)])
            ctx.fill()
        ctx.restore()

        def edge_line(c):
            c.move_to(edge_x(top), top)
            c.line_to(edge_x(bottom), bottom)
        glow_stroke(ctx, edge_line, ui_art.EDGE, 3, 6, 0.4)
        ctx.move_to(edge_x(top) + 15, top)
        ctx.line_to(edge_x(bottom) + 15, bottom)
        set_rgba(ctx, GOLD, 0.7)
        ctx.set_line_width(1.5)
        ctx.stroke()
    return _wide(ui_art.draw_menu_bg(), surround)


def stadium(name):
    """A stadium with its stands carried on all round: more tiers above and below the pitch and
    more columns beside it, the same floodlit or daylight look."""
    th = pitch_art.STADIUMS[name]

    def surround(ctx, area):
        x0, y0, x1, y1 = area
        a, b = hexrgb(th["stand"][0]), hexrgb(th["stand"][1])
        ctx.set_source(linear(0, 0, 0, H, [(0, a), (1, b)]))
        ctx.paint()
        crowd = [hexrgb(c) for c in th["crowd"]]
        rng = Rand(th["seed"] + 1000)
        step = 7
        top = pitch_art.F_T - G.WALL
        side = pitch_art.F_L - G.WALL
        below = max(pitch_art.F_B + G.WALL, H) + 6  # under the picture's track the stand starts again
        # tiers above and below, rows across the whole width
        y = top - 4
        while y > y0 - step:
            _tier_row(ctx, rng, crowd, a, x0, x1, y, True, y)
            y -= step
        y = below + 4
        while y < y1 + step:
            _tier_row(ctx, rng, crowd, a, x0, x1, y, True, y)
            y += step
        # side stands, columns outwards on both sides
        for k in range(int((side - x0) // step) + 2):
            for x in (side - 4 - k * step, W - side + 4 + k * step):
                _tier_row(ctx, rng, crowd, a, y0, y1, x, False, k)
        set_rgba(ctx, darker(a, 0.1))
        for x in range(60 - 150 * 3, int(x1), 150):
            ctx.rectangle(x, y0, 7, top - 2 - y0)
            ctx.rectangle(x, below, 7, y1 - below)
            ctx.fill()
        for y in range(40 - 130 * 6, int(y1), 130):
            ctx.rectangle(x0, y, side - 2 - x0, 7)
            ctx.rectangle(W - side + 2, y, x1 - (W - side + 2), 7)
            ctx.fill()
        # the track round the boards
        set_rgba(ctx, darker(b, 0.2))
        ctx.rectangle(x0, pitch_art.F_B + G.WALL, x1 - x0, below - (pitch_art.F_B + G.WALL))
        ctx.fill()
        _stadium_light(ctx, th, area)
    return _wide(pitch_art.draw_stadium(name), surround)


def _tier_row(ctx, rng, crowd, stand, start, end, pos, horizontal, index):
    set_rgba(ctx, darker(stand, 0.25 + 0.05 * (int(index) % 2)))
    if horizontal:
        ctx.rectangle(start, pos - 3.5, end - start, 1.2)
    else:
        ctx.rectangle(pos - 3.5, start, 1.2, end - start)
    ctx.fill()
    pitch_art._crowd_row(ctx, rng, crowd, start, end, pos, horizontal)


def _stadium_light(ctx, th, area):
    """The stadium's own lighting, over the surround: the same gradients and floodlight glows."""
    if th["night"]:
        set_rgba(ctx, hexrgb("#050a1e"), 0.42)
        ctx.paint()
        for cx, cy in ((30, 30), (W - 30, 30), (30, H - 30), (W - 30, H - 30)):
            ctx.set_source(radial(cx, cy, 0, 90, [(0, WHITE, 0.95), (0.25, hexrgb("#fff3c4"), 0.6),
                                                  (1, hexrgb("#fff3c4"), 0.0)]))
            ctx.paint()
        _vignette(ctx, 300, 760, 0.5)
    else:
        ctx.set_source(linear(0, 0, W, H, [(0, WHITE, 0.08), (0.5, WHITE, 0.0), (1, BLACK, 0.12)]))
        ctx.paint()
        _vignette(ctx, 300, 800, 0.3)


def makers():
    """Wide-copy file name -> function returning its cairo surface."""
    m = {"wide/splash_bg.jpg": splash_bg, "wide/bg_game.jpg": bg_game, "wide/bg_lost.jpg": bg_lost,
         "wide/menu_bg.png": menu_bg}
    for name in pitch_art.STADIUMS:
        m["wide/" + name] = lambda name=name: stadium(name)
    return m
