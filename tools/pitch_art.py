"""Pictures of the match itself: the three stadiums, the goals, discs, ball and the aiming aids,
plus the formation diagrams. Every measure of the pitch comes from geometry.py, so the boards and
goal frames seen on screen are where the physics walls are.
"""

import math

import cairo

import game_tables
import geometry as G
from art import (BLACK, WHITE, Rand, circle, darker, draw_text, glow_stroke, hexrgb, lighter, linear,
                 new_surface, polygon, radial, rounded_rect, set_rgba, soft_shadow, speckle)

W, H = G.CANVAS_W, G.CANVAS_H


def iy(y):
    """Canvas y (up) to image y (down)."""
    return H - y


# ------------------------------------------------------------------ stadiums

STADIUMS = {
    # name: grass shades, mowing pattern, board colours, stand colours, crowd palette, night lighting
    "stadium_default.jpg": dict(
        grass=("#3f9b3a", "#4aab43"), pattern="stripes_v", boards=("#1b4f9c", "#f2f2f2"),
        stand=("#39465a", "#2a3344"), crowd=["#e63946", "#f1faee", "#a8dadc", "#457b9d", "#ffd166",
                                             "#1d3557", "#f4a261", "#ffffff"], night=False, seed=11),
    "stadium2.jpg": dict(
        grass=("#2f8a3b", "#3a9a45"), pattern="checks", boards=("#b3202a", "#ffd34d"),
        stand=("#5a3b2e", "#402a21"), crowd=["#ffd34d", "#b3202a", "#ffffff", "#ff8c42", "#ffe8a3",
                                             "#7d1d22", "#f6f6f6"], night=False, seed=23),
    "stadium3.jpg": dict(
        grass=("#23753a", "#2b8442"), pattern="stripes_h", boards=("#2b2d6e", "#57e3ff"),
        stand=("#1c1f33", "#131527"), crowd=["#57e3ff", "#ffffff", "#9b5de5", "#f15bb5", "#fee440",
                                             "#00bbf9", "#c0c0d8"], night=True, seed=37),
}

F_L, F_R = G.FIELD_LEFT, G.FIELD_RIGHT
F_T, F_B = iy(G.FIELD_TOP), iy(G.FIELD_BOTTOM)          # image rows of the side walls: 110, 690
MOUTH_T = iy(G.GOAL_CENTRE_Y + G.GOAL_HALF_MOUTH)       # 290
MOUTH_B = iy(G.GOAL_CENTRE_Y - G.GOAL_HALF_MOUTH)       # 490
CENTRE = ((F_L + F_R) / 2.0, (F_T + F_B) / 2.0)         # (600, 400): where the ball starts


def draw_stadium(name):
    th = STADIUMS[name]
    s, ctx = new_surface(W, H)
    rng = Rand(th["seed"])
    _stands(ctx, th, rng)
    _goal_pockets(ctx, th)
    _grass(ctx, th, rng)
    _field_lines(ctx)
    _boards(ctx, th)
    _lighting(ctx, th)
    return s


def _stands(ctx, th, rng):
    a, b = hexrgb(th["stand"][0]), hexrgb(th["stand"][1])
    ctx.set_source(linear(0, 0, 0, H, [(0, a), (1, b)]))
    ctx.paint()
    crowd = [hexrgb(c) for c in th["crowd"]]
    # Tiers: concrete steps with rows of heads, seen from above.
    step = 7
    # top stand (rows run horizontally)
    top = F_T - G.WALL
    for row in range(int(top // step)):
        y = top - 4 - row * step
        set_rgba(ctx, darker(a, 0.25 + 0.05 * (row % 2)))
        ctx.rectangle(0, y - step / 2.0, W, 1.2)
        ctx.fill()
        _crowd_row(ctx, rng, crowd, 0, W, y, True)
    # side stands (rows run vertically)
    side = F_L - G.WALL
    for col in range(int(side // step)):
        for x in (side - 4 - col * step, W - side + 4 + col * step):
            set_rgba(ctx, darker(a, 0.25 + 0.05 * (col % 2)))
            ctx.rectangle(x - step / 2.0, 0, 1.2, H)
            ctx.fill()
            _crowd_row(ctx, rng, crowd, 0, H, x, False)
    # aisles (stairways) that break up the crowd
    set_rgba(ctx, darker(a, 0.1))
    for x in range(60, W, 150):
        ctx.rectangle(x, 0, 7, top - 2)
        ctx.fill()
    for y in range(40, H, 130):
        ctx.rectangle(0, y, side - 2, 7)
        ctx.rectangle(W - side + 2, y, side - 2, 7)
        ctx.fill()
    # the strip between the stands and the boards (the track)
    ctx.set_source(linear(0, top - 8, 0, top, [(0, darker(b, 0.4)), (1, darker(b, 0.1))]))
    ctx.rectangle(0, top - 8, W, 8)
    ctx.fill()
    set_rgba(ctx, darker(b, 0.2))
    ctx.rectangle(side - 6, 0, 6, H)
    ctx.rectangle(W - side, 0, 6, H)
    ctx.rectangle(0, F_B + G.WALL, W, H)
    ctx.fill()


def _crowd_row(ctx, rng, crowd, start, end, pos, horizontal):
    t = start + rng.uniform(0, 3)
    while t < end:
        c = rng.choice(crowd)
        r = rng.uniform(1.6, 2.5)
        jitter = rng.uniform(-1.2, 1.2)
        x, y = (t, pos + jitter) if horizontal else (pos + jitter, t)
        if rng.next() < 0.88:
            set_rgba(ctx, darker(c, rng.uniform(0.0, 0.35)))
            circle(ctx, x, y, r)
            ctx.fill()
            set_rgba(ctx, hexrgb("#e0b089") if rng.next() < 0.6 else hexrgb("#8d5a3b"), 0.9)
            circle(ctx, x + 0.4, y - 0.4, r * 0.55)
            ctx.fill()
        t += rng.uniform(4.2, 6.0)


def _goal_pockets(ctx, th):
    """The floor inside each goal, behind the goal line, where the net picture lies on top."""
    g = hexrgb(th["grass"][0])
    for x0, x1 in ((F_L - G.GOAL_DEPTH, F_L), (F_R, F_R + G.GOAL_DEPTH)):
        ctx.set_source(linear(x0, 0, x1, 0, [(0, darker(g, 0.45)), (1, darker(g, 0.15))] if x0 < F_L
                              else [(0, darker(g, 0.15)), (1, darker(g, 0.45))]))
        ctx.rectangle(x0, MOUTH_T - G.GOAL_FRAME, x1 - x0, MOUTH_B - MOUTH_T + 2 * G.GOAL_FRAME)
        ctx.fill()


def _grass(ctx, th, rng):
    c0, c1 = hexrgb(th["grass"][0]), hexrgb(th["grass"][1])
    fw, fh = F_R - F_L, F_B - F_T
    ctx.save()
    ctx.rectangle(F_L, F_T, fw, fh)
    ctx.clip()
    set_rgba(ctx, c0)
    ctx.paint()
    set_rgba(ctx, c1)
    if th["pattern"] == "stripes_v":
        n = 20
        for i in range(0, n, 2):
            ctx.rectangle(F_L + i * fw / n, F_T, fw / n, fh)
    elif th["pattern"] == "stripes_h":
        n = 12
        for i in range(0, n, 2):
            ctx.rectangle(F_L, F_T + i * fh / n, fw, fh / n)
    else:
        nx, ny = 20, 12
        for i in range(nx):
            for j in range(ny):
                if (i + j) % 2 == 0:
                    ctx.rectangle(F_L + i * fw / nx, F_T + j * fh / ny, fw / nx, fh / ny)
    ctx.fill()
    # blade-like grain, light and dark
    speckle(ctx, F_L, F_T, fw, fh, 9000, rng, darker(c0, 0.5), 0.25, 1.4)
    speckle(ctx, F_L, F_T, fw, fh, 6000, rng, lighter(c1, 0.5), 0.18, 1.2)
    # soft wear around the centre spot and in front of the goals
    for cx, cy, r in ((CENTRE[0], CENTRE[1], 140), (F_L + 40, iy(G.GOAL_CENTRE_Y), 110),
                      (F_R - 40, iy(G.GOAL_CENTRE_Y), 110)):
        ctx.set_source(radial(cx, cy, 0, r, [(0, hexrgb("#9c8f4a"), 0.16), (1, hexrgb("#9c8f4a"), 0.0)]))
        ctx.rectangle(cx - r, cy - r, 2 * r, 2 * r)
        ctx.fill()
    # shadow of the boards on the grass
    for x0, y0, x1, y1 in ((F_L, F_T, F_L, F_T + 14), (F_L, F_B, F_L, F_B - 14)):
        ctx.set_source(linear(x0, y0, x1, y1, [(0, BLACK, 0.35), (1, BLACK, 0.0)]))
        ctx.rectangle(F_L, min(y0, y1), fw, 14)
        ctx.fill()
    for x0, x1 in ((F_L, F_L + 14), (F_R, F_R - 14)):
        ctx.set_source(linear(x0, 0, x1, 0, [(0, BLACK, 0.35), (1, BLACK, 0.0)]))
        ctx.rectangle(min(x0, x1), F_T, 14, fh)
        ctx.fill()
    ctx.restore()


def _field_lines(ctx):
    lw = 4.0
    gy = iy(G.GOAL_CENTRE_Y)
    ctx.save()
    set_rgba(ctx, WHITE, 0.85)
    ctx.set_line_width(lw)
    # boundary, drawn just inside the boards: the goal line lies exactly on x = 130 / 1070
    ctx.rectangle(F_L + lw / 2, F_T + lw / 2, F_R - F_L - lw, F_B - F_T - lw)
    ctx.stroke()
    cx, cy = CENTRE
    ctx.move_to(cx, F_T)
    ctx.line_to(cx, F_B)
    ctx.stroke()
    circle(ctx, cx, cy, 95)
    ctx.stroke()
    circle(ctx, cx, cy, 5)
    ctx.fill()
    for side in (1, -1):
        x = F_L if side == 1 else F_R
        # penalty area, goal area, penalty spot and arc
        pa_d, pa_h = 150, 190
        ga_d, ga_h = 55, 125
        ctx.rectangle(x if side == 1 else x - pa_d, gy - pa_h, pa_d, 2 * pa_h)
        ctx.stroke()
        ctx.rectangle(x if side == 1 else x - ga_d, gy - ga_h, ga_d, 2 * ga_h)
        ctx.stroke()
        spot = x + side * 105
        circle(ctx, spot, gy, 4)
        ctx.fill()
        edge = x + side * pa_d
        r = 75
        half = math.acos((edge - spot) * side / r)
        if side == 1:
            ctx.arc(spot, gy, r, -half, half)
        else:
            ctx.arc(spot, gy, r, math.pi - half, math.pi + half)
        ctx.stroke()
    ctx.restore()


def _image_poly(poly):
    return [(x, iy(y)) for x, y in poly]


def _board_rects():
    """The boards as image rectangles, taken from the "stadium" and "stadium2" bodies' polygons."""
    rects = []
    for poly in G.side_boards() + G.end_boards():
        if len(poly) == 4:
            pts = _image_poly(poly)
            xs, ys = [p[0] for p in pts], [p[1] for p in pts]
            rects.append((min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)))
    return rects


def _fillets():
    """The triangular corner pieces of the "stadium" body, in image coordinates."""
    return [_image_poly(poly) for poly in G.side_boards() if len(poly) == 3]


def _boards(ctx, th):
    base, accent = hexrgb(th["boards"][0]), hexrgb(th["boards"][1])
    for (x, y, w, h) in _board_rects():
        soft_shadow(ctx, lambda c, x=x, y=y, w=w, h=h: c.rectangle(x, y, w, h), 4, 0.45, 1, 2)
    for (x, y, w, h) in _board_rects():
        horizontal = w > h
        if horizontal:
            g = linear(0, y, 0, y + h, [(0, lighter(base, 0.35)), (0.45, base), (1, darker(base, 0.4))])
        else:
            g = linear(x, 0, x + w, 0, [(0, lighter(base, 0.35)), (0.45, base), (1, darker(base, 0.4))])
        ctx.set_source(g)
        ctx.rectangle(x, y, w, h)
        ctx.fill()
        # advertising panels along the board
        ctx.save()
        ctx.rectangle(x, y, w, h)
        ctx.clip()
        length = w if horizontal else h
        n = max(1, int(length // 150))
        seg = length / n
        for i in range(n):
            if horizontal:
                px, py, pw, ph = x + i * seg + 3, y + 4, seg - 6, h - 8
            else:
                px, py, pw, ph = x + 4, y + i * seg + 3, w - 8, seg - 6
            set_rgba(ctx, darker(base, 0.35), 0.8)
            rounded_rect(ctx, px, py, pw, ph, 3)
            ctx.fill()
            label = "BRIMZEL" if i % 2 == 0 else "TAVRIX"
            ctx.save()
            ctx.translate(px + pw / 2, py + ph / 2)
            if not horizontal:
                ctx.rotate(-math.pi / 2 if x < W / 2 else math.pi / 2)
            draw_text(ctx, label, 0, 0, 12, fill=accent if i % 2 == 0 else WHITE,
                      max_w=(pw if horizontal else ph) - 10)
            ctx.restore()
        ctx.restore()
        set_rgba(ctx, lighter(base, 0.6), 0.7)
        ctx.set_line_width(1)
        ctx.rectangle(x + 0.5, y + 0.5, w - 1, h - 1)
        ctx.stroke()
    for tri in _fillets():
        soft_shadow(ctx, lambda c, tri=tri: polygon(c, tri), 3, 0.4, 1, 2)
        cx = sum(p[0] for p in tri) / 3.0
        cy = sum(p[1] for p in tri) / 3.0
        corner = min(tri, key=lambda p: (p[0] - cx) ** 2 + (p[1] - cy) ** 2)
        ctx.set_source(linear(corner[0], corner[1], cx, cy, [(0, darker(base, 0.3)), (1, lighter(base, 0.3))]))
        polygon(ctx, tri)
        ctx.fill()
        # the slanted face towards the field catches the light
        a, b = [p for p in tri if p is not corner]
        ctx.move_to(*a)
        ctx.line_to(*b)
        set_rgba(ctx, lighter(base, 0.7), 0.9)
        ctx.set_line_width(1.5)
        ctx.stroke()


def _lighting(ctx, th):
    if th["night"]:
        # a night match: everything darker, pools of floodlight on the grass, the masts glowing
        set_rgba(ctx, hexrgb("#050a1e"), 0.42)
        ctx.paint()
        for fx, fy in ((F_L + 200, F_T + 140), (F_R - 200, F_T + 140), (F_L + 200, F_B - 140),
                       (F_R - 200, F_B - 140), (CENTRE[0], CENTRE[1])):
            ctx.set_source(radial(fx, fy, 0, 330, [(0, hexrgb("#e8f4ff"), 0.2), (1, hexrgb("#e8f4ff"), 0.0)]))
            ctx.paint()
        for cx, cy in ((30, 30), (W - 30, 30), (30, H - 30), (W - 30, H - 30)):
            ctx.set_source(radial(cx, cy, 0, 90, [(0, WHITE, 0.95), (0.25, hexrgb("#fff3c4"), 0.6),
                                                  (1, hexrgb("#fff3c4"), 0.0)]))
            ctx.paint()
            set_rgba(ctx, hexrgb("#1a1d2e"))
            rounded_rect(ctx, cx - 18, cy - 9, 36, 18, 3)
            ctx.fill()
            for i in range(4):
                for j in range(2):
                    set_rgba(ctx, WHITE)
                    circle(ctx, cx - 12 + i * 8, cy - 4 + j * 8, 3)
                    ctx.fill()
        ctx.set_source(radial(W / 2, H / 2, 300, 760, [(0, BLACK, 0.0), (1, BLACK, 0.5)]))
        ctx.paint()
    else:
        ctx.set_source(linear(0, 0, W, H, [(0, WHITE, 0.08), (0.5, WHITE, 0.0), (1, BLACK, 0.12)]))
        ctx.paint()
        ctx.set_source(radial(W / 2, H / 2, 300, 800, [(0, BLACK, 0.0), (1, BLACK, 0.3)]))
        ctx.paint()


# ------------------------------------------------------------------ goals

GOAL_W, GOAL_H = G.GOAL_DEPTH, G.GOAL_PICTURE_H


def draw_goal(mouth_right):
    """The goal seen from above: net over the pocket, frame bars exactly where the goal body's bars
    are. goal_l has its mouth on the right edge (anchor (1, 0.5) at x 130), goal_r on the left."""
    s, ctx = new_surface(GOAL_W, GOAL_H)
    direction = -1 if mouth_right else 1
    line = G.FIELD_LEFT if mouth_right else G.FIELD_RIGHT
    left = line - GOAL_W if mouth_right else line            # canvas x of the picture's left edge
    top = G.GOAL_CENTRE_Y + GOAL_H / 2.0                     # canvas y of the picture's top edge

    def rect(poly):
        xs = [x - left for x, _ in poly]
        ys = [top - y for _, y in poly]
        return min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)
    bars = [rect(p) for p in G.goal_frame(direction)]
    back, side_a, side_b = bars
    fr = G.GOAL_FRAME
    mouth_x = GOAL_W if mouth_right else 0.0
    back_x = 0.0 if mouth_right else GOAL_W

    # net: a diamond mesh over a veil that darkens towards the back
    ctx.save()
    inner_top = min(side_a[1], side_b[1]) + fr
    inner_bottom = max(side_a[1], side_b[1])
    x0 = back[0] + back[2] if mouth_right else 0.0
    ctx.rectangle(x0, inner_top, GOAL_W - back[2], inner_bottom - inner_top)
    ctx.clip()
    ctx.set_source(linear(back_x, 0, mouth_x, 0, [(0, BLACK, 0.35), (1, BLACK, 0.05)]))
    ctx.paint()
    ctx.set_line_width(1.1)
    step = 9
    for k in range(-GOAL_H, GOAL_H + GOAL_W, step):
        for sign in (1, -1):
            ctx.move_to(0, k)
            ctx.line_to(GOAL_W, k + sign * GOAL_W)
    ctx.set_source(linear(back_x, 0, mouth_x, 0, [(0, WHITE, 0.85), (1, WHITE, 0.5)]))
    ctx.stroke()
    ctx.restore()

    # cast shadow of the frame (the frame stands above the turf)
    def frame_path(c):
        for (x, y, w, h) in bars:
            c.rectangle(x, y, w, h)
    soft_shadow(ctx, frame_path, 2.5, 0.45, 2, 3)

    # frame bars: white tubes with round shading
    for (x, y, w, h) in bars:
        stops = [(0, hexrgb("#9aa3ad")), (0.35, WHITE), (1, hexrgb("#6b737c"))]
        ctx.set_source(linear(0, y, 0, y + h, stops) if w > h else linear(x, 0, x + w, 0, stops))
        rounded_rect(ctx, x, y, w, h, min(w, h) / 2.0)
        ctx.fill()
    # post caps at the mouth
    px = mouth_x - fr / 2.0 if mouth_right else fr / 2.0
    for (x, y, w, h) in (side_a, side_b):
        cy = y + h / 2.0
        ctx.set_source(radial(px, cy, 0, fr / 2.0 + 0.5,
                              [(0, WHITE), (0.7, hexrgb("#d0d6dc")), (1, hexrgb("#7d858e"))],
                              fx=px - 1, fy=cy - 1))
        circle(ctx, px, cy, fr / 2.0 + 0.5)
        ctx.fill()
    return s


# ------------------------------------------------------------------ discs

TEAM_COLOURS = {"player1.png": "#d62828", "player2.png": "#1f6fd1"}

# The colour-safe sides (an option): dark blue and amber stay far apart in colour and lightness
# under protanopia, deuteranopia and tritanopia, and each side carries a shape of its own round
# its badge, a ring for side 1 and a square frame for side 2 (the match then draws the badge a
# little smaller, SidePictures::badgeScale, to leave them room).
SAFE_COLOURS = {"player1_safe.png": "#163c80", "player2_safe.png": "#ffc21a"}
SAFE_MARKS = {"player1_safe.png": "ring", "player2_safe.png": "square"}
SAFE_MARK_RADIUS = 21.5   # the ring's middle, and the square frame's half side less 2.5
SAFE_MARK_WIDTH = 3.0


# The match puts the side's badge 7 px (picture units) above the disc picture's centre, so the
# disc is drawn as a puck seen a little from the front: its top face is lifted by the same 7 px
# and the badge sits round in the middle of it; below the face the puck's side shows.
DISC_FACE_LIFT = 7.0


def draw_disc(name):
    d = G.DISC_PICTURE
    c = hexrgb(TEAM_COLOURS.get(name) or SAFE_COLOURS[name])
    s, ctx = new_surface(d, d)
    r = d / 2.0
    lift = DISC_FACE_LIFT
    cx = cy = r
    fy = cy - lift                 # the face's centre
    fr = r - 4 - lift              # the face's radius: 4 px of edge above it
    # the puck's side (the whole outline, as the physics sees it)
    ctx.set_source(linear(0, 0, 0, d, [(0, lighter(c, 0.1)), (0.5, darker(c, 0.35)), (1, darker(c, 0.65))]))
    circle(ctx, cx, cy, r)
    ctx.fill()
    # bevel groove between the side and the face
    ctx.set_source(linear(0, 0, d, d, [(0, darker(c, 0.55)), (1, lighter(c, 0.3))]))
    circle(ctx, cx, cy - lift / 2, r - 2 - lift / 2)
    ctx.fill()
    # face
    ctx.set_source(radial(cx, fy, 2, fr, [(0, lighter(c, 0.3)), (0.7, c), (1, darker(c, 0.2))],
                          fx=cx - 8, fy=fy - 9))
    circle(ctx, cx, fy, fr)
    ctx.fill()
    # thin white ring round the face and a stud pattern near the rim
    set_rgba(ctx, WHITE, 0.55)
    ctx.set_line_width(1.4)
    circle(ctx, cx, fy, fr - 2.5)
    ctx.stroke()
    for i in range(24):
        a = i * math.pi / 12
        set_rgba(ctx, WHITE if i % 2 else BLACK, 0.18)
        circle(ctx, cx + (r - 2.3) * math.cos(a), cy + (r - 2.3) * math.sin(a), 1.0)
        ctx.fill()
    # glossy highlight, top-left of the face
    ctx.save()
    circle(ctx, cx, fy, fr)
    ctx.clip()
    ctx.new_path()
    ctx.translate(cx - 6, fy - 10)
    ctx.scale(1.0, 0.62)
    circle(ctx, 0, 0, fr - 4)
    ctx.restore()
    ctx.set_source(linear(0, fy - fr, 0, fy, [(0, WHITE, 0.55), (1, WHITE, 0.0)]))
    ctx.fill()
    # crisp outer edge
    set_rgba(ctx, darker(c, 0.7), 0.9)
    ctx.set_line_width(1.0)
    circle(ctx, cx, cy, r - 0.5)
    ctx.stroke()
    if name in SAFE_MARKS:
        _safe_mark(ctx, cx, fy, SAFE_MARKS[name])
    return s


def _safe_mark(ctx, cx, cy, shape):
    """The side's shape round the badge: white with a dark edge, so it reads on any colour."""
    for colour, alpha, width in ((BLACK, 0.45, SAFE_MARK_WIDTH + 2.0), (WHITE, 1.0, SAFE_MARK_WIDTH)):
        set_rgba(ctx, colour, alpha)
        ctx.set_line_width(width)
        if shape == "ring":
            circle(ctx, cx, cy, SAFE_MARK_RADIUS)
        else:
            h = SAFE_MARK_RADIUS - 2.5
            ctx.rectangle(cx - h, cy - h, 2 * h, 2 * h)
        ctx.stroke()


# ------------------------------------------------------------------ ball

PHI = (1 + 5 ** 0.5) / 2


def _norm(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / n, v[1] / n, v[2] / n)


def _icosahedron():
    verts = []
    for a in (-1, 1):
        for b in (-PHI, PHI):
            verts += [(0, a, b), (a, b, 0), (b, 0, a)]
    verts = [_norm(v) for v in verts]
    edges = []
    for i in range(12):
        for j in range(i + 1, 12):
            dot = sum(p * q for p, q in zip(verts[i], verts[j]))
            if dot > 0.4:   # neighbours are 63.4 degrees apart (dot 0.447)
                edges.append((i, j))
    return verts, edges


ICO_VERTS, ICO_EDGES = _icosahedron()


def _rot_matrix(axis, angle):
    x, y, z = _norm(axis)
    c, s = math.cos(angle), math.sin(angle)
    t = 1 - c
    return ((t * x * x + c, t * x * y - s * z, t * x * z + s * y),
            (t * x * y + s * z, t * y * y + c, t * y * z - s * x),
            (t * x * z - s * y, t * y * z + s * x, t * z * z + c))


def _apply(m, v):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3))


def _matmul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def _lerp3(a, b, t):
    return _norm(tuple(p + (q - p) * t for p, q in zip(a, b)))


# a pentagon looking straight at the viewer, slightly turned so the pattern is not too symmetric
_BASE = _matmul(_rot_matrix((0.3, 1, 0), 0.35),
                _rot_matrix((1, 0, 0), math.atan2(ICO_VERTS[0][1], ICO_VERTS[0][2])))


def draw_ball(ctx, cx, cy, r, spin):
    """A truncated-icosahedron football of radius r, turned by `spin` radians about a tilted axis."""
    m = _matmul(_rot_matrix((1, 0.35, 0), spin), _BASE)
    verts = [_apply(m, v) for v in ICO_VERTS]

    def proj(p):
        x, y, z = p
        if z < 0:   # behind the limb: pin to the outline
            n = math.hypot(x, y) or 1.0
            x, y = x / n, y / n
        return (cx + r * x, cy - r * y)

    # white leather with a soft base shade
    ctx.set_source(radial(cx, cy, 0, r, [(0, WHITE), (0.75, hexrgb("#f0f0f0")), (1, hexrgb("#c9ccd2"))],
                          fx=cx - r * 0.3, fy=cy - r * 0.35))
    circle(ctx, cx, cy, r)
    ctx.fill()
    ctx.save()
    circle(ctx, cx, cy, r)
    ctx.clip()
    neighbours = {i: [] for i in range(12)}
    for i, j in ICO_EDGES:
        neighbours[i].append(j)
        neighbours[j].append(i)
    lw = max(0.6, r / 22.0)
    for i, v in enumerate(verts):
        if v[2] < -0.45:
            continue
        corners = [_lerp3(v, verts[j], 1 / 3.0) for j in neighbours[i]]
        # order the corners round the centre
        ref = _norm(tuple(corners[0][k] - v[k] for k in range(3)))
        other = _norm((v[1] * ref[2] - v[2] * ref[1], v[2] * ref[0] - v[0] * ref[2], v[0] * ref[1] - v[1] * ref[0]))

        def ang(p):
            d = tuple(p[k] - v[k] for k in range(3))
            return math.atan2(sum(d[k] * other[k] for k in range(3)), sum(d[k] * ref[k] for k in range(3)))
        corners.sort(key=ang)
        pts = []
        for k in range(5):
            a, b = corners[k], corners[(k + 1) % 5]
            for t in (0.0, 1 / 3.0, 2 / 3.0):
                pts.append(proj(_lerp3(a, b, t)))
        polygon(ctx, pts)
        ctx.set_source(radial(cx, cy, 0, r, [(0, hexrgb("#2b2d33")), (1, hexrgb("#0e0f12"))],
                              fx=cx - r * 0.3, fy=cy - r * 0.35))
        ctx.fill()
    # seams between the hexagons
    set_rgba(ctx, hexrgb("#7c8089"), 0.8)
    ctx.set_line_width(lw)
    for i, j in ICO_EDGES:
        a = _lerp3(verts[i], verts[j], 1 / 3.0)
        b = _lerp3(verts[i], verts[j], 2 / 3.0)
        if a[2] > 0 and b[2] > 0:
            ctx.move_to(*proj(a))
            ctx.line_to(*proj(_lerp3(a, b, 0.5)))
            ctx.line_to(*proj(b))
    ctx.stroke()
    ctx.restore()
    # round shading and a specular spot
    ctx.set_source(radial(cx, cy, 0, r, [(0, BLACK, 0.0), (0.7, BLACK, 0.05), (1, BLACK, 0.45)],
                          fx=cx - r * 0.25, fy=cy - r * 0.3))
    circle(ctx, cx, cy, r)
    ctx.fill()
    ctx.set_source(radial(cx - r * 0.35, cy - r * 0.4, 0, r * 0.45, [(0, WHITE, 0.85), (1, WHITE, 0.0)]))
    circle(ctx, cx, cy, r)
    ctx.fill()
    set_rgba(ctx, hexrgb("#4a4d55"), 0.6)
    ctx.set_line_width(0.8)
    circle(ctx, cx, cy, r - 0.4)
    ctx.stroke()


def draw_ball_picture():
    d = G.BALL_PICTURE
    s, ctx = new_surface(d, d)
    draw_ball(ctx, d / 2.0, d / 2.0, d / 2.0, 0.0)
    return s


BALL_FRAMES = 9
BALL_FRAME = 40


def draw_frame_ball():
    """Nine 40 x 40 frames of the rolling ball, each turned 40 degrees further, so the loop closes."""
    s, ctx = new_surface(BALL_FRAME * BALL_FRAMES, BALL_FRAME)
    for i in range(BALL_FRAMES):
        draw_ball(ctx, i * BALL_FRAME + BALL_FRAME / 2.0, BALL_FRAME / 2.0, G.BALL_PICTURE / 2.0,
                  2 * math.pi * i / BALL_FRAMES)
    return s


def draw_ball_shadow():
    d = 44
    s, ctx = new_surface(d, d)
    cx, cy = d / 2.0 + 3, d / 2.0 + 4   # the light comes from the top-left
    ctx.set_source(radial(cx, cy, 0, 19, [(0, BLACK, 0.55), (0.55, BLACK, 0.35), (1, BLACK, 0.0)]))
    ctx.paint()
    return s


def draw_ball_trail():
    d = 32
    s, ctx = new_surface(d, d)
    ctx.set_source(radial(d / 2.0, d / 2.0, 0, d / 2.0, [(0, WHITE, 0.9), (0.5, WHITE, 0.45), (1, WHITE, 0.0)]))
    ctx.paint()
    return s


# ------------------------------------------------------------------ aiming aids

def draw_select_marker():
    """Turning ring of twelve bright segments that sits under a disc that may be moved."""
    d = 100
    s, ctx = new_surface(d, d)
    c = d / 2.0
    ring = G.DISC_RADIUS + 8
    ctx.set_source(radial(c, c, ring - 10, c, [(0, hexrgb("#ffe066"), 0.0), (0.45, hexrgb("#ffe066"), 0.35),
                                               (1, hexrgb("#ffe066"), 0.0)]))
    circle(ctx, c, c, c)
    ctx.fill()
    n = 12
    for i in range(n):
        a0 = i * 2 * math.pi / n
        a1 = a0 + 2 * math.pi / n * 0.62

        def seg(ctx, a0=a0, a1=a1):
            ctx.arc(c, c, ring, a0, a1)
        glow_stroke(ctx, seg, hexrgb("#fff3b0"), 3.5, 2.5, 0.5)
    # small arrow heads on four segments hint at the turning
    for i in range(4):
        a = i * math.pi / 2 + 0.2
        ctx.save()
        ctx.translate(c + (ring) * math.cos(a), c + (ring) * math.sin(a))
        ctx.rotate(a + math.pi / 2)
        polygon(ctx, [(5, 0), (-3, -4.5), (-3, 4.5)])
        set_rgba(ctx, hexrgb("#ffb703"))
        ctx.fill()
        ctx.restore()
    return s


def draw_arrow():
    """40 x 26 aiming arrow pointing right; columns 0..4 are the shaft the nine-slice stretches."""
    w, h = 40, 26
    shaft = 5
    s, ctx = new_surface(w, h)
    sh_top, sh_bot = 8.0, 18.0
    # the shaft: the same in every one of its columns
    ctx.set_source(linear(0, sh_top, 0, sh_bot, [(0, hexrgb("#fff3b0")), (0.5, hexrgb("#ffd166")),
                                                 (1, hexrgb("#e07a00"))]))
    ctx.rectangle(0, sh_top, shaft + 1, sh_bot - sh_top)
    ctx.fill()
    set_rgba(ctx, WHITE, 0.9)
    ctx.rectangle(0, sh_top, shaft + 1, 1.2)
    ctx.fill()
    set_rgba(ctx, hexrgb("#8a3b00"), 0.9)
    ctx.rectangle(0, sh_bot - 1.2, shaft + 1, 1.2)
    ctx.fill()
    # the head: shaft widening into a triangle
    head = [(shaft, sh_top), (shaft + 8, sh_top), (shaft + 8, 1.0), (w - 1.0, h / 2.0),
            (shaft + 8, h - 1.0), (shaft + 8, sh_bot), (shaft, sh_bot)]
    polygon(ctx, head)
    ctx.set_source(linear(0, 0, 0, h, [(0, hexrgb("#fff3b0")), (0.5, hexrgb("#ffd166")), (1, hexrgb("#e07a00"))]))
    ctx.fill_preserve()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    set_rgba(ctx, hexrgb("#8a3b00"), 0.9)
    ctx.set_line_width(1.2)
    ctx.stroke()
    polygon(ctx, [(shaft + 10, 5), (w - 8, h / 2.0 - 1), (shaft + 10, h / 2.0 - 1)])
    set_rgba(ctx, WHITE, 0.45)
    ctx.fill()
    return s


# ------------------------------------------------------------------ formation diagrams

# Side 1's formation table, read from the game's source: the diagram shows the discs where the
# match will put them. Diagram row n shows formation n.
FORMATIONS = game_tables.formations(1)
DIAGRAM_W, DIAGRAM_H = 360, 240


def draw_diagram(index):
    """The left half of the field (x 130..600, y 30..610) drawn small, with the five discs of the
    line-up where the match will put them."""
    w, h = DIAGRAM_W, DIAGRAM_H
    s, ctx = new_surface(w, h)
    soft_shadow(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 12, 14), 5, 0.55, 0, 3)
    ctx.set_source(linear(0, 0, 0, h, [(0, hexrgb("#2d3e63")), (1, hexrgb("#15203a"))]))
    rounded_rect(ctx, 6, 6, w - 12, h - 12, 14)
    ctx.fill()
    px0, py0, px1, py1 = 26.0, 18.0, w - 18.0, h - 20.0     # the mini pitch in the picture
    sx = (px1 - px0) / (600 - G.FIELD_LEFT)
    sy = (py1 - py0) / (G.FIELD_TOP - G.FIELD_BOTTOM)

    def pt(x, y):
        return (px0 + (x - G.FIELD_LEFT) * sx, py0 + (G.FIELD_TOP - y) * sy)

    # grass with mowing stripes
    ctx.save()
    rounded_rect(ctx, px0, py0, px1 - px0, py1 - py0, 4)
    ctx.clip()
    set_rgba(ctx, hexrgb("#3c9a3f"))
    ctx.paint()
    set_rgba(ctx, hexrgb("#46a847"))
    n = 10
    for i in range(0, n, 2):
        ctx.rectangle(px0 + i * (px1 - px0) / n, py0, (px1 - px0) / n, py1 - py0)
    ctx.fill()
    ctx.set_source(radial((px0 + px1) / 2, (py0 + py1) / 2, 40, 230, [(0, WHITE, 0.08), (1, BLACK, 0.25)]))
    ctx.paint()
    ctx.restore()
    # lines
    set_rgba(ctx, WHITE, 0.8)
    ctx.set_line_width(2)
    ctx.rectangle(px0 + 1, py0 + 1, px1 - px0 - 2, py1 - py0 - 2)
    ctx.stroke()
    cx, cy = pt(600, 320)
    ctx.arc(cx, cy, 95 * sy, math.pi / 2, 3 * math.pi / 2)
    ctx.stroke()
    gx, gy = pt(G.FIELD_LEFT, G.GOAL_CENTRE_Y)
    ctx.rectangle(gx, gy - 190 * sy, 150 * sx, 380 * sy)
    ctx.stroke()
    ctx.rectangle(gx, gy - 125 * sy, 55 * sx, 250 * sy)
    ctx.stroke()
    # the goal
    mouth = G.GOAL_HALF_MOUTH * sy
    ctx.set_source(linear(gx - 12, 0, gx, 0, [(0, hexrgb("#cfd6de")), (1, WHITE)]))
    ctx.rectangle(gx - 12, gy - mouth - 2, 12, 2 * mouth + 4)
    ctx.fill()
    set_rgba(ctx, hexrgb("#1f2a44"), 0.55)
    ctx.rectangle(gx - 10, gy - mouth, 10, 2 * mouth)
    ctx.fill()
    # the discs
    for k, (x, y) in enumerate(FORMATIONS[index]):
        dx, dy = pt(x, y)
        set_rgba(ctx, BLACK, 0.4)
        circle(ctx, dx + 1.5, dy + 2.5, 13)
        ctx.fill()
        ctx.set_source(radial(dx, dy, 1, 13, [(0, hexrgb("#ffe08a")), (0.7, hexrgb("#f4b400")),
                                              (1, hexrgb("#b07800"))], fx=dx - 4, fy=dy - 5))
        circle(ctx, dx, dy, 13)
        ctx.fill()
        set_rgba(ctx, WHITE, 0.9)
        ctx.set_line_width(1.8)
        circle(ctx, dx, dy, 12)
        ctx.stroke()
        draw_text(ctx, str(k + 1), dx, dy, 13, fill=hexrgb("#3b2600"))
    # frame
    set_rgba(ctx, hexrgb("#7fb4ff"), 0.6)
    ctx.set_line_width(1.5)
    rounded_rect(ctx, 6.75, 6.75, w - 13.5, h - 13.5, 14)
    ctx.stroke()
    return s
