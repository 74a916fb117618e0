"""Pictures of the menus and dialogs: backgrounds, panels, buttons, banners, logos, trophies and badges.

Sizes are chosen for the 1200 x 720 canvas and the positions the screens use (see README.md).
Buttons come in pairs: the pressed picture is darker, flatter and sits 2 px lower.
"""

import math

import cairo

import picture_words
import pitch_art
from art import (BLACK, GOLD, WHITE, Rand, circle, darker, draw_text, fit_font, gloss, glow_stroke, hexrgb,
                 lighter, linear, mix, new_surface, polygon, radial, rounded_rect, select_font, set_rgba,
                 soft_shadow, star, text_path_centred)

GREEN = hexrgb("#27ae4f")
RED = hexrgb("#e0413a")
BLUE = hexrgb("#2a7de1")
ORANGE = hexrgb("#f39c12")
PURPLE = hexrgb("#8e44ad")
TEAL = hexrgb("#1fb5c9")
PANEL_TOP = hexrgb("#22345c")
PANEL_BOTTOM = hexrgb("#0f1a33")
EDGE = hexrgb("#5fc8ff")


# ------------------------------------------------------------------ buttons

def button(w, h, colour, pressed, content=None, radius=None):
    """A glossy rounded button; content(ctx, cx, cy, bw, bh, pressed) draws its label or icon."""
    s, ctx = new_surface(w, h)
    x, y, bw, bh = 3.0, 2.0, w - 6.0, h - 7.0
    r = radius if radius is not None else min(bh * 0.32, 18)
    drop = 1.0 if pressed else 3.5
    soft_shadow(ctx, lambda c: rounded_rect(c, x, y + drop, bw, bh, r), 2.0, 0.45)
    if pressed:
        y += 2.0
        colour = darker(colour, 0.22)
    # dark base (the button's thickness) then the face
    set_rgba(ctx, darker(colour, 0.55))
    rounded_rect(ctx, x, y, bw, bh, r)
    ctx.fill()
    face_h = bh - (1.5 if pressed else 3.5)
    ctx.set_source(linear(0, y, 0, y + face_h, [(0, lighter(colour, 0.35)), (0.5, colour),
                                                (1, darker(colour, 0.25))]))
    rounded_rect(ctx, x + 1, y + 1, bw - 2, face_h - 1, r - 1)
    ctx.fill()
    gloss(ctx, x + 1, y + 1, bw - 2, face_h - 1, r - 1, 0.18 if pressed else 0.42)
    set_rgba(ctx, lighter(colour, 0.6), 0.7)
    ctx.set_line_width(1.2)
    rounded_rect(ctx, x + 1.6, y + 1.6, bw - 3.2, face_h - 2.2, r - 1.5)
    ctx.stroke()
    if content:
        content(ctx, x + bw / 2.0, y + face_h / 2.0, bw, face_h, pressed)
    return s


def label(text, size=28):
    def draw(ctx, cx, cy, bw, bh, pressed):
        draw_text(ctx, text, cx, cy, size, fill=WHITE if not pressed else hexrgb("#e8e8e8"),
                  outline=hexrgb("#10203a"), outline_w=1.6, shadow=2.0, max_w=bw - 24)
    return draw


def icon_label(icon, text, size=26):
    def draw(ctx, cx, cy, bw, bh, pressed):
        ix = cx - bw / 2.0 + bh * 0.6
        icon(ctx, ix, cy, bh * 0.32)
        draw_text(ctx, text, (ix + bh * 0.45 + cx + bw / 2.0 - 10) / 2.0, cy, size, fill=WHITE,
                  outline=hexrgb("#10203a"), outline_w=1.6, shadow=2.0, max_w=bw - bh - 20)
    return draw


def _icon_stroke(ctx, width):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    set_rgba(ctx, hexrgb("#10203a"), 0.8)
    ctx.set_line_width(width + 3)
    ctx.stroke_preserve()
    set_rgba(ctx, WHITE)
    ctx.set_line_width(width)
    ctx.stroke()


def _icon_fill(ctx):
    """Fills the current path white with the icons' dark outline."""
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    set_rgba(ctx, hexrgb("#10203a"), 0.8)
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    set_rgba(ctx, WHITE)
    ctx.fill()


def tick(ctx, cx, cy, s):
    ctx.move_to(cx - s, cy)
    ctx.line_to(cx - s * 0.3, cy + s * 0.7)
    ctx.line_to(cx + s, cy - s * 0.75)
    _icon_stroke(ctx, s * 0.38)


def chart_icon(ctx, cx, cy, s):
    """Three bars rising to the right, as a chart of figures."""
    w = s * 0.5
    for k, h in enumerate((0.9, 1.4, 2.0)):
        x = cx - s + k * (w + s * 0.25)
        ctx.rectangle(x, cy + s, w, -s * h)
    _icon_fill(ctx)


def cross(ctx, cx, cy, s):
    s *= 0.8
    ctx.move_to(cx - s, cy - s)
    ctx.line_to(cx + s, cy + s)
    ctx.move_to(cx + s, cy - s)
    ctx.line_to(cx - s, cy + s)
    _icon_stroke(ctx, s * 0.45)


def triangle_icon(direction):
    def draw(ctx, cx, cy, bw, bh, pressed):
        s = bh * 0.26
        d = 1 if direction > 0 else -1
        polygon(ctx, [(cx - d * s * 0.7, cy - s), (cx + d * s * 0.95, cy), (cx - d * s * 0.7, cy + s)])
        _icon_fill(ctx)
    return draw


def back_icon(ctx, cx, cy, bw, bh, pressed):
    s = bh * 0.28
    ctx.move_to(cx + s, cy)
    ctx.line_to(cx - s * 0.9, cy)
    ctx.move_to(cx - s * 0.1, cy - s * 0.85)
    ctx.line_to(cx - s * 0.95, cy)
    ctx.line_to(cx - s * 0.1, cy + s * 0.85)
    _icon_stroke(ctx, s * 0.42)


def gear_icon(ctx, cx, cy, bw, bh, pressed):
    """A cog of eight teeth with a hole, white on the button like the other icons."""
    r_out, r_in, hole = bh * 0.30, bh * 0.22, bh * 0.09
    teeth = 8
    ctx.new_sub_path()
    for k in range(teeth * 4):
        ang = 2 * math.pi * k / (teeth * 4)
        r = r_out if (k % 4) in (1, 2) else r_in
        ctx.line_to(cx + r * math.cos(ang), cy + r * math.sin(ang))
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, hole, 2 * math.pi, 0)
    ctx.close_path()
    _icon_fill(ctx)


def share_icon(ctx, cx, cy, s):
    pts = [(cx + s * 0.7, cy - s * 0.75), (cx - s * 0.75, cy), (cx + s * 0.7, cy + s * 0.75)]
    ctx.move_to(*pts[0])
    ctx.line_to(*pts[1])
    ctx.line_to(*pts[2])
    _icon_stroke(ctx, s * 0.2)
    for p in pts:
        set_rgba(ctx, hexrgb("#10203a"), 0.8)
        circle(ctx, p[0], p[1], s * 0.38 + 1.5)
        ctx.fill()
        set_rgba(ctx, WHITE)
        circle(ctx, p[0], p[1], s * 0.38)
        ctx.fill()


def person_icon(count):
    def draw(ctx, cx, cy, s):
        offsets = [0.0] if count == 1 else [-0.45, 0.45]
        for o in offsets:
            x = cx + o * s * 1.3
            set_rgba(ctx, hexrgb("#10203a"), 0.8)
            circle(ctx, x, cy - s * 0.45, s * 0.42 + 1.5)
            ctx.fill()
            set_rgba(ctx, WHITE)
            circle(ctx, x, cy - s * 0.45, s * 0.42)
            ctx.fill()
            ctx.save()
            ctx.translate(x, cy + s * 0.65)
            ctx.scale(1.0, 0.75)
            ctx.arc(0, 0, s * 0.75, math.pi, 2 * math.pi)
            ctx.restore()
            ctx.close_path()
            ctx.fill()
    return draw


WIDE_W, WIDE_H = 190, 66   # continue, share, accept, new: two of them side by side must not touch


def share_button(pressed):
    """Share icon on the left third; the game writes its "Share" caption on the right part."""
    def draw(ctx, cx, cy, bw, bh, pressed):
        share_icon(ctx, cx - bw / 2.0 + bw / 6.0 + 4, cy, bh * 0.3)
        set_rgba(ctx, WHITE, 0.35)
        ctx.rectangle(cx - bw / 2.0 + bw / 3.0, cy - bh * 0.3, 1.5, bh * 0.6)
        ctx.fill()
    return button(WIDE_W, WIDE_H, BLUE, pressed, draw)


def round_button(d, colour, pressed, content):
    return button(d, d, colour, pressed, content, radius=(d - 7) / 2.0)


# ------------------------------------------------------------------ panels

def panel(w, h, r=24, alpha=0.94, top=PANEL_TOP, bottom=PANEL_BOTTOM, edge=EDGE, margin=8, header=0):
    s, ctx = new_surface(w, h)
    x, y, pw, ph = margin, margin, w - 2 * margin, h - 2 * margin
    soft_shadow(ctx, lambda c: rounded_rect(c, x, y + 2, pw, ph, r), margin - 1, 0.5)
    ctx.set_source(linear(0, y, 0, y + ph, [(0, top, alpha), (1, bottom, alpha)]))
    rounded_rect(ctx, x, y, pw, ph, r)
    ctx.fill()
    # faint diagonal texture
    ctx.save()
    rounded_rect(ctx, x, y, pw, ph, r)
    ctx.clip()
    set_rgba(ctx, WHITE, 0.025)
    ctx.set_line_width(10)
    for k in range(-h, w, 28):
        ctx.move_to(k, 0)
        ctx.line_to(k + h, h)
    ctx.stroke()
    if header:
        ctx.set_source(linear(0, y, 0, y + header, [(0, lighter(top, 0.25), alpha), (1, top, alpha)]))
        ctx.rectangle(x, y, pw, header)
        ctx.fill()
        set_rgba(ctx, edge, 0.6)
        ctx.rectangle(x, y + header, pw, 2)
        ctx.fill()
    ctx.set_source(linear(0, y, 0, y + ph * 0.4, [(0, WHITE, 0.12), (1, WHITE, 0.0)]))
    ctx.rectangle(x, y, pw, ph * 0.4)
    ctx.fill()
    ctx.restore()
    set_rgba(ctx, edge, 0.85)
    ctx.set_line_width(2.5)
    rounded_rect(ctx, x + 1.25, y + 1.25, pw - 2.5, ph - 2.5, r - 1)
    ctx.stroke()
    set_rgba(ctx, WHITE, 0.15)
    ctx.set_line_width(1)
    rounded_rect(ctx, x + 5, y + 5, pw - 10, ph - 10, r - 4)
    ctx.stroke()
    return s, ctx


def draw_popup(height=320):
    # opaque: the screen under a question must not show through it
    s, ctx = panel(560, height, alpha=1.0, header=0)
    # a ball emblem at the top edge of the popup
    set_rgba(ctx, GOLD, 0.85)
    ctx.set_line_width(2)
    for side in (-1, 1):
        ctx.move_to(280 + side * 40, 34)
        ctx.line_to(280 + side * 200, 34)
    ctx.stroke()
    pitch_art.draw_ball(ctx, 280, 34, 16, 0.6)
    return s


def draw_endgame():
    s, ctx = panel(900, 500, r=30, alpha=0.82, header=0)
    # two glowing plinths under the avatars (at 350 and 850 of the canvas, i.e. 200 and 700 here)
    for cx in (200, 700):
        ctx.set_source(radial(cx, 170, 0, 170, [(0, EDGE, 0.35), (1, EDGE, 0.0)]))
        circle(ctx, cx, 170, 170)
        ctx.fill()
    set_rgba(ctx, EDGE, 0.5)
    ctx.set_line_width(2)
    ctx.move_to(450, 60)
    ctx.line_to(450, 300)
    ctx.stroke()
    return s


def draw_formation_panel():
    """The face-off panel, placed at (600, 315): tall enough (canvas y 13..617) that the team
    headings at y 585 and the avatars at y 545 stand inside it, clear of its top border, and the
    Play button at y 60 clear of its bottom one."""
    w, h = 1120, 620
    s, ctx = panel(w, h, r=28, header=0)
    # two team halves with a "VS" badge between them
    for x0 in (24, w / 2 + 14):
        ctx.set_source(linear(0, 16, 0, h - 16, [(0, WHITE, 0.08), (1, WHITE, 0.02)]))
        rounded_rect(ctx, x0, 16, w / 2 - 38, h - 32, 20)
        ctx.fill()
        set_rgba(ctx, EDGE, 0.25)
        ctx.set_line_width(1.5)
        rounded_rect(ctx, x0, 16, w / 2 - 38, h - 32, 20)
        ctx.stroke()
    cx, cy = w / 2, h / 2 - 5   # canvas y 320, level with the diagrams
    soft_shadow(ctx, lambda c: circle(c, cx, cy + 3, 40), 6, 0.6)
    ctx.set_source(radial(cx, cy, 0, 40, [(0, lighter(ORANGE, 0.3)), (1, darker(ORANGE, 0.35))],
                          fx=cx - 10, fy=cy - 12))
    circle(ctx, cx, cy, 40)
    ctx.fill()
    set_rgba(ctx, WHITE, 0.9)
    ctx.set_line_width(3)
    circle(ctx, cx, cy, 37)
    ctx.stroke()
    draw_text(ctx, "VS", cx, cy, 34, fill=WHITE, outline=hexrgb("#5a2d00"), outline_w=1.8, shadow=2, italic=True)
    return s


def draw_premier_bg():
    """Competition panel (placed at (600, 360)): a header band for the competition's logo and
    column headings, the table view below it."""
    s, ctx = panel(1000, 640, r=30, header=86)
    return s


def draw_menu_bg():
    """The right-hand menu panel (placed at (800, 360), so it reaches the right edge of the
    canvas); its slanted left edge follows the staircase of menu entries."""
    w, h = 800, 720
    x0 = 20  # the slant keeps its place on the canvas: 420 at the bottom, 680 at the top
    s, ctx = new_surface(w, h)
    edge = [(x0 + 260, 0), (w, 0), (w, h), (x0, h)]

    def shape(c):
        polygon(c, edge)
    ctx.set_source(linear(0, 0, w, h, [(0, hexrgb("#1b2d55"), 0.0), (0.25, hexrgb("#1b2d55"), 0.88),
                                       (1, hexrgb("#0a1228"), 0.95)]))
    shape(ctx)
    ctx.fill()
    ctx.save()
    shape(ctx)
    ctx.clip()
    # diagonal light stripes and a large ball watermark
    set_rgba(ctx, WHITE, 0.035)
    for k in range(0, 1600, 90):
        polygon(ctx, [(k, 0), (k + 40, 0), (k + 40 - 720 * 0.36, h), (k - 720 * 0.36, h)])
        ctx.fill()
    ctx.push_group()
    pitch_art.draw_ball(ctx, 600, 620, 220, 1.1)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.06)
    ctx.restore()
    # bright slanted edge

    def edge_line(c):
        c.move_to(x0 + 260, 0)
        c.line_to(x0, h)
    glow_stroke(ctx, edge_line, EDGE, 3, 6, 0.4)
    ctx.move_to(x0 + 275, 0)
    ctx.line_to(x0 + 15, h)
    set_rgba(ctx, GOLD, 0.7)
    ctx.set_line_width(1.5)
    ctx.stroke()
    return s


def draw_menu_card(selected):
    """A menu entry's card. The game writes the caption in its upper middle, at most 260 wide
    (40 from either end, as wide as the line under it), bottom on y 60 of the picture; the ball
    emblem keeps to the bottom-right corner outside that band, so no caption covers it."""
    w, h = 340, 100
    s, ctx = new_surface(w, h)
    x, y, cw, ch = 6, 6, w - 12, h - 14
    soft_shadow(ctx, lambda c: rounded_rect(c, x, y + 3, cw, ch, 18), 5, 0.5)
    if selected:
        top, bottom = hexrgb("#ffb347"), hexrgb("#e8590c")
    else:
        top, bottom = hexrgb("#3a5a94"), hexrgb("#1c2f57")
    ctx.set_source(linear(0, y, 0, y + ch, [(0, top), (1, bottom)]))
    rounded_rect(ctx, x, y, cw, ch, 18)
    ctx.fill()
    gloss(ctx, x, y, cw, ch, 18, 0.35)
    # a ball tucked into the bottom-right corner, under the caption's band
    ctx.save()
    rounded_rect(ctx, x, y, cw, ch, 18)
    ctx.clip()
    ctx.push_group()
    pitch_art.draw_ball(ctx, w - 10, h - 8, 34, 0.4)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.3)
    ctx.restore()
    set_rgba(ctx, WHITE, 0.55 if selected else 0.3)
    ctx.set_line_width(2)
    rounded_rect(ctx, x + 1, y + 1, cw - 2, ch - 2, 17)
    ctx.stroke()
    set_rgba(ctx, WHITE, 0.5)
    ctx.rectangle(40, h / 2 + 16, w - 80, 1.5)
    ctx.fill()
    return s


def draw_menu_line():
    w, h = 340, 4
    s, ctx = new_surface(w, h)
    ctx.set_source(linear(0, 0, w, 0, [(0, EDGE, 0.0), (0.3, EDGE, 0.9), (0.7, WHITE, 0.9), (1, WHITE, 0.0)]))
    ctx.rectangle(0, 1, w, 2)
    ctx.fill()
    ctx.set_source(linear(0, 0, w, 0, [(0, EDGE, 0.0), (0.5, EDGE, 0.35), (1, EDGE, 0.0)]))
    ctx.rectangle(0, 0, w, 4)
    ctx.fill()
    return s


def draw_line_group():
    w, h = 920, 6
    s, ctx = new_surface(w, h)
    ctx.set_source(linear(0, 0, w, 0, [(0, EDGE, 0.0), (0.15, EDGE, 0.8), (0.5, WHITE, 0.95), (0.85, EDGE, 0.8),
                                       (1, EDGE, 0.0)]))
    ctx.rectangle(0, 2, w, 2)
    ctx.fill()
    ctx.set_source(linear(0, 0, w, 0, [(0, EDGE, 0.0), (0.5, EDGE, 0.35), (1, EDGE, 0.0)]))
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    return s


def draw_black_round():
    """12 x 12 toast box; the game stretches its centre (5, 5, 2, 2), so that part stays flat."""
    s, ctx = new_surface(12, 12)
    set_rgba(ctx, hexrgb("#0b0f1a"), 0.78)
    rounded_rect(ctx, 0, 0, 12, 12, 5)
    ctx.fill()
    return s


def draw_select_club():
    """Frame around the picked side's picture (112 px at scale 0.7) in the set-up grid."""
    d = 136
    s, ctx = new_surface(d, d)

    def frame(c):
        rounded_rect(c, 8, 8, d - 16, d - 16, 18)
    glow_stroke(ctx, frame, GOLD, 4, 6, 0.5)
    set_rgba(ctx, WHITE, 0.8)
    ctx.set_line_width(1.2)
    rounded_rect(ctx, 11, 11, d - 22, d - 22, 15)
    ctx.stroke()
    # tick badge in the corner
    cx, cy = d - 20, 20
    soft_shadow(ctx, lambda c: circle(c, cx, cy + 1, 13), 3, 0.5)
    ctx.set_source(radial(cx, cy, 0, 13, [(0, lighter(GREEN, 0.3)), (1, darker(GREEN, 0.2))], fx=cx - 3, fy=cy - 4))
    circle(ctx, cx, cy, 13)
    ctx.fill()
    set_rgba(ctx, WHITE)
    ctx.set_line_width(2)
    circle(ctx, cx, cy, 12)
    ctx.stroke()
    tick(ctx, cx, cy, 6)
    return s


def draw_bg_logo_team():
    d = 180
    s, ctx = new_surface(d, d)
    c = d / 2.0
    ctx.set_source(radial(c, c, 50, c, [(0, EDGE, 0.5), (1, EDGE, 0.0)]))
    ctx.paint()
    set_rgba(ctx, darker(PANEL_TOP, 0.2))
    circle(ctx, c, c, 72)
    ctx.fill()
    ctx.set_source(linear(0, 10, 0, d - 10, [(0, lighter(GOLD, 0.4)), (0.5, GOLD), (1, darker(GOLD, 0.4))]))
    ctx.set_line_width(7)
    circle(ctx, c, c, 72)
    ctx.stroke()
    return s


def draw_play_contact():
    def draw(ctx, cx, cy, bw, bh, pressed):
        polygon(ctx, [(cx - bh * 0.16, cy - bh * 0.25), (cx + bh * 0.26, cy), (cx - bh * 0.16, cy + bh * 0.25)])
        set_rgba(ctx, WHITE)
        ctx.fill()
    return round_button(84, GREEN, False, draw)


def draw_menu_select_formation(language="en"):
    s, ctx = new_surface(360, 64)
    soft_shadow(ctx, lambda c: rounded_rect(c, 6, 6, 348, 50, 25), 4, 0.5)
    ctx.set_source(linear(0, 6, 0, 56, [(0, lighter(TEAL, 0.3)), (1, darker(TEAL, 0.35))]))
    rounded_rect(ctx, 6, 6, 348, 50, 25)
    ctx.fill()
    gloss(ctx, 6, 6, 348, 50, 25)
    draw_text(ctx, picture_words.word("formation", language), 180, 31, 28, max_w=320, fill=WHITE, outline=hexrgb("#0b3a40"), outline_w=1.5, shadow=2)
    return s


# ------------------------------------------------------------------ score board

def draw_score_board():
    """Top-of-pitch score board, 700 x 90: sockets for the two avatars at x 80 and w - 80 and a
    score box in the middle (the game writes names and digits on it)."""
    w, h = 700, 90
    s, ctx = new_surface(w, h)

    def body(c):
        rounded_rect(c, 40, 14, w - 80, h - 28, 22)
    soft_shadow(ctx, body, 6, 0.55, 0, 3)
    ctx.set_source(linear(0, 14, 0, h - 14, [(0, hexrgb("#2c3e66")), (0.5, hexrgb("#172545")),
                                             (1, hexrgb("#0c152b"))]))
    body(ctx)
    ctx.fill()
    gloss(ctx, 40, 14, w - 80, h - 28, 22, 0.3)
    # coloured team stripes next to the sockets
    for x0, x1, col in ((120, 250, pitch_art.TEAM_COLOURS["player1.png"]),
                        (w - 250, w - 120, pitch_art.TEAM_COLOURS["player2.png"])):
        c = hexrgb(col)
        ctx.set_source(linear(x0, 0, x1, 0, [(0, c, 0.0), (0.5, c, 0.55), (1, c, 0.0)] if x0 < w / 2
                              else [(0, c, 0.0), (0.5, c, 0.55), (1, c, 0.0)]))
        ctx.rectangle(x0, h - 20, x1 - x0, 4)
        ctx.fill()
    # centre score box
    soft_shadow(ctx, lambda c: rounded_rect(c, w / 2 - 60, 8, 120, h - 16, 14), 4, 0.5)
    ctx.set_source(linear(0, 8, 0, h - 8, [(0, hexrgb("#0b1224")), (1, hexrgb("#1d2b4d"))]))
    rounded_rect(ctx, w / 2 - 60, 8, 120, h - 16, 14)
    ctx.fill()
    set_rgba(ctx, GOLD, 0.9)
    ctx.set_line_width(2)
    rounded_rect(ctx, w / 2 - 59, 9, 118, h - 18, 13)
    ctx.stroke()
    # avatar sockets
    for cx in (80, w - 80):
        soft_shadow(ctx, lambda c, cx=cx: circle(c, cx, h / 2 + 2, 42), 4, 0.6)
        ctx.set_source(linear(0, 0, 0, h, [(0, lighter(GOLD, 0.5)), (0.5, GOLD), (1, darker(GOLD, 0.45))]))
        circle(ctx, cx, h / 2, 43)
        ctx.fill()
        set_rgba(ctx, hexrgb("#0b1224"))
        circle(ctx, cx, h / 2, 37)
        ctx.fill()
    set_rgba(ctx, EDGE, 0.7)
    ctx.set_line_width(1.5)
    rounded_rect(ctx, 41, 15, w - 82, h - 30, 21)
    ctx.stroke()
    return s


# ------------------------------------------------------------------ banners

BANNERS = {
    "gameplay_ready.png": ("ready", hexrgb("#2a7de1")),
    "gameplay_goal.png": ("goal", hexrgb("#f39c12")),
    "gameplay_endmatch.png": ("full_time", hexrgb("#27ae4f")),
    "gameplay_foul.png": ("foul", hexrgb("#d62828")),
}


def draw_banner(name, language="en"):
    key, colour = BANNERS[name]
    text = picture_words.word(key, language)
    w, h = 420, 110
    s, ctx = new_surface(w, h)
    # a ribbon with folded ends behind a slanted plate
    y0, y1 = 22, h - 22
    for side in (-1, 1):
        x_out = w / 2 + side * (w / 2 - 4)
        x_in = w / 2 + side * (w / 2 - 60)
        pts = [(x_in, y0 + 10), (x_out, y0 + 10), (x_out - side * 18, (y0 + y1) / 2 + 5), (x_out, y1 + 10),
               (x_in, y1 + 10)]
        polygon(ctx, pts)
        set_rgba(ctx, darker(colour, 0.45))
        ctx.fill()

    def plate(c):
        polygon(c, [(44, y0), (w - 30, y0), (w - 44, y1), (30, y1)])
    soft_shadow(ctx, plate, 6, 0.55, 0, 4)
    ctx.set_source(linear(0, y0, 0, y1, [(0, lighter(colour, 0.35)), (0.5, colour), (1, darker(colour, 0.3))]))
    plate(ctx)
    ctx.fill()
    ctx.save()
    plate(ctx)
    ctx.clip()
    ctx.set_source(linear(0, y0, 0, (y0 + y1) / 2, [(0, WHITE, 0.45), (1, WHITE, 0.05)]))
    ctx.rectangle(0, y0, w, (y1 - y0) / 2)
    ctx.fill()
    ctx.restore()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    plate(ctx)
    set_rgba(ctx, WHITE, 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    # stars either side of the word
    for sx in (62, w - 62):
        star(ctx, sx, h / 2, 11)
        set_rgba(ctx, GOLD)
        ctx.fill_preserve()
        set_rgba(ctx, darker(colour, 0.5))
        ctx.set_line_width(1.5)
        ctx.stroke()
    fill = linear(0, 30, 0, 80, [(0, WHITE), (0.55, hexrgb("#fff4c2")), (1, hexrgb("#ffc93c"))])
    draw_text(ctx, text, w / 2, h / 2, 50, outline=darker(colour, 0.65), outline_w=3, shadow=3, italic=True,
              max_w=w - 160, fill_source=fill)
    return s


# ------------------------------------------------------------------ logos

def draw_brimzel_logo():
    w, h = 440, 140
    s, ctx = new_surface(w, h)
    text = "Brimzel"
    # a swoosh under the word
    ctx.move_to(40, 112)
    ctx.curve_to(140, 132, 300, 130, 420, 92)
    ctx.curve_to(310, 118, 160, 120, 40, 112)
    ctx.set_source(linear(40, 0, 420, 0, [(0, EDGE, 0.0), (0.5, EDGE), (1, WHITE)]))
    ctx.fill()
    fill = linear(0, 25, 0, 110, [(0, hexrgb("#fff7d1")), (0.45, GOLD), (0.55, hexrgb("#e09b12")),
                                  (1, hexrgb("#ffd76a"))])
    cx, cy = 196, 64
    draw_text(ctx, text, cx, cy, 88, fill_source=fill, outline=hexrgb("#0d1b3d"), outline_w=5,
              shadow=5, italic=True, max_w=340)
    # inner white rim
    size = fit_font(ctx, text, 88, 340, italic=True)
    select_font(ctx, size, italic=True)
    text_path_centred(ctx, text, cx, cy)
    set_rgba(ctx, WHITE, 0.6)
    ctx.set_line_width(1.2)
    ctx.stroke()
    # the ball, kicked off the end of the word, with speed lines behind it
    bx, by, br = 400, 40, 25
    for k, (dx, a) in enumerate(((-36, 0.6), (-48, 0.4), (-60, 0.2))):
        set_rgba(ctx, WHITE, a)
        rounded_rect(ctx, bx + dx - 8, by - 12 + k * 10, 18, 3.5, 1.5)
        ctx.fill()
    soft_shadow(ctx, lambda c: circle(c, bx, by + 2, br), 4, 0.5, 2, 3)
    pitch_art.draw_ball(ctx, bx, by, br, 0.9)
    return s


def draw_tavrix_logo():
    w, h = 240, 80
    s, ctx = new_surface(w, h)
    cx, cy, r = 40, 40, 28
    angles = [math.pi / 6 + k * math.pi / 3 for k in range(6)]
    hexagon = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in angles]
    soft_shadow(ctx, lambda c: polygon(c, hexagon), 3, 0.5, 0, 2)
    polygon(ctx, hexagon)
    ctx.set_source(linear(0, 12, 0, 68, [(0, lighter(TEAL, 0.3)), (1, darker(BLUE, 0.3))]))
    ctx.fill()
    draw_text(ctx, "T", cx, cy, 36, fill=WHITE, outline=hexrgb("#0b2a4a"), outline_w=1.5)
    draw_text(ctx, "TAVRIX", 150, 36, 34, fill=WHITE, outline=hexrgb("#0b2a4a"), outline_w=2, shadow=2, max_w=150)
    draw_text(ctx, "GAMES", 150, 64, 13, fill=EDGE, bold=True)
    return s


def _wordmark(title, icon):
    w, h = 360, 70
    s, ctx = new_surface(w, h)

    def plate(c):
        rounded_rect(c, 6, 6, w - 12, h - 14, 26)
    soft_shadow(ctx, plate, 5, 0.5, 0, 3)
    ctx.set_source(linear(0, 6, 0, h - 8, [(0, hexrgb("#2b4a86")), (1, hexrgb("#101d3d"))]))
    plate(ctx)
    ctx.fill()
    gloss(ctx, 6, 6, w - 12, h - 14, 26, 0.3)
    set_rgba(ctx, GOLD)
    ctx.set_line_width(2)
    rounded_rect(ctx, 7, 7, w - 14, h - 16, 25)
    ctx.stroke()
    icon(ctx, 42, h / 2 - 3)
    fill = linear(0, 18, 0, 50, [(0, WHITE), (1, hexrgb("#ffd76a"))])
    draw_text(ctx, title, 200, h / 2 - 3, 30, fill_source=fill, outline=hexrgb("#0d1b3d"), outline_w=2,
              shadow=2, max_w=250)
    return s


def _cup_icon(ctx, cx, cy):
    ctx.save()
    ctx.translate(cx - 65 * 0.3, cy - 80 * 0.3)
    ctx.scale(0.3, 0.3)
    _cup(ctx, 0, 0, "gold")
    ctx.restore()


def _globe_icon(ctx, cx, cy):
    soft_shadow(ctx, lambda c: circle(c, cx, cy + 1, 20), 3, 0.5)
    ctx.set_source(radial(cx, cy, 0, 20, [(0, hexrgb("#7fd3ff")), (1, hexrgb("#1559a8"))], fx=cx - 6, fy=cy - 7))
    circle(ctx, cx, cy, 20)
    ctx.fill()
    set_rgba(ctx, WHITE, 0.75)
    ctx.set_line_width(1.4)
    circle(ctx, cx, cy, 20)
    ctx.stroke()
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(0.45, 1)
    circle(ctx, 0, 0, 20)
    ctx.restore()
    ctx.stroke()
    for dy in (-9, 0, 9):
        half = math.sqrt(max(0.0, 400 - dy * dy))
        ctx.move_to(cx - half, cy + dy)
        ctx.line_to(cx + half, cy + dy)
    ctx.stroke()
    star(ctx, cx + 16, cy - 16, 8)
    set_rgba(ctx, GOLD)
    ctx.fill()


def draw_premier_logo(language="en"):
    return _wordmark(picture_words.word("brimzel_cup", language), _cup_icon)


def draw_champions_logo(language="en"):
    return _wordmark(picture_words.word("world_championship", language), _globe_icon)


def draw_champions_round():
    """Stage badge; the game writes "1/16", "1/8", "1/4" or "final" on it."""
    w, h = 170, 60
    s, ctx = new_surface(w, h)

    def shape(c):
        polygon(c, [(20, 6), (w - 20, 6), (w - 4, h / 2 - 1), (w - 20, h - 8), (20, h - 8), (4, h / 2 - 1)])
    soft_shadow(ctx, shape, 4, 0.5, 0, 3)
    ctx.set_source(linear(0, 6, 0, h - 8, [(0, lighter(PURPLE, 0.35)), (1, darker(PURPLE, 0.35))]))
    shape(ctx)
    ctx.fill()
    ctx.save()
    shape(ctx)
    ctx.clip()
    ctx.set_source(linear(0, 6, 0, h / 2, [(0, WHITE, 0.4), (1, WHITE, 0.05)]))
    ctx.rectangle(0, 6, w, h / 2 - 8)
    ctx.fill()
    ctx.restore()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    shape(ctx)
    set_rgba(ctx, GOLD)
    ctx.set_line_width(2.5)
    ctx.stroke()
    return s


# ------------------------------------------------------------------ medals and trophies

METALS = {
    "gold": (hexrgb("#fff1a8"), hexrgb("#f5c542"), hexrgb("#a66f00")),
    "silver": (hexrgb("#ffffff"), hexrgb("#c9d1da"), hexrgb("#6d7784")),
    "bronze": (hexrgb("#ffd2a1"), hexrgb("#cd7f32"), hexrgb("#6e3b12")),
    "pewter": (hexrgb("#d6d9de"), hexrgb("#8a9099"), hexrgb("#3e434b")),
    "plain": (hexrgb("#8fb3e8"), hexrgb("#3a6db5"), hexrgb("#1a335e")),
}


def metal_h(metal, x0, x1):
    hi, mid, lo = METALS[metal]
    return linear(x0, 0, x1, 0, [(0, lo), (0.2, mid), (0.42, hi), (0.6, mid), (1, lo)])


def draw_rank(metal):
    """Place badge of the standings rows; the game writes the place number on its face."""
    d = 44
    s, ctx = new_surface(d, d)
    c = d / 2.0
    hi, mid, lo = METALS[metal]
    soft_shadow(ctx, lambda cx: circle(cx, c, c + 1.5, 19), 2, 0.5)
    ctx.set_source(linear(0, 2, 0, d - 2, [(0, hi), (0.5, mid), (1, lo)]))
    circle(ctx, c, c, 19)
    ctx.fill()
    if metal != "plain":
        # notched rim like a medal
        for i in range(24):
            a = i * math.pi / 12
            set_rgba(ctx, lo, 0.6)
            circle(ctx, c + 17.5 * math.cos(a), c + 17.5 * math.sin(a), 1.1)
            ctx.fill()
    ctx.set_source(radial(c, c, 0, 14, [(0, mid), (1, mix(mid, lo, 0.5))], fx=c - 4, fy=c - 5))
    circle(ctx, c, c, 14)
    ctx.fill()
    set_rgba(ctx, hi, 0.9)
    ctx.set_line_width(1.2)
    circle(ctx, c, c, 14)
    ctx.stroke()
    ctx.set_source(linear(0, 3, 0, c, [(0, WHITE, 0.5), (1, WHITE, 0.0)]))
    ctx.save()
    ctx.translate(c, c - 7)
    ctx.scale(1, 0.55)
    circle(ctx, 0, 0, 14)
    ctx.restore()
    ctx.fill()
    return s


def _cup(ctx, x, y, metal):
    """A cup in a 130 x 160 box at (x, y)."""
    hi, mid, lo = METALS[metal]
    ctx.save()
    ctx.translate(x, y)
    # handles
    ctx.set_line_width(9)
    ctx.set_source(metal_h(metal, 0, 130))
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(65 + side * 42, 22)
        ctx.curve_to(65 + side * 72, 22, 65 + side * 70, 70, 65 + side * 30, 82)
        ctx.stroke()
    # bowl
    ctx.move_to(18, 10)
    ctx.line_to(112, 10)
    ctx.curve_to(112, 62, 92, 90, 65, 94)
    ctx.curve_to(38, 90, 18, 62, 18, 10)
    ctx.close_path()
    ctx.set_source(metal_h(metal, 18, 112))
    ctx.fill()
    # rim
    ctx.save()
    ctx.translate(65, 10)
    ctx.scale(1, 0.18)
    circle(ctx, 0, 0, 47)
    ctx.restore()
    ctx.set_source(linear(0, 2, 0, 18, [(0, hi), (1, lo)]))
    ctx.fill()
    # stem and knot
    ctx.move_to(58, 92)
    ctx.line_to(72, 92)
    ctx.line_to(70, 122)
    ctx.line_to(60, 122)
    ctx.close_path()
    ctx.set_source(metal_h(metal, 56, 74))
    ctx.fill()
    ctx.save()
    ctx.translate(65, 108)
    ctx.scale(1, 0.5)
    circle(ctx, 0, 0, 13)
    ctx.restore()
    ctx.set_source(metal_h(metal, 52, 78))
    ctx.fill()
    # plinth
    ctx.set_source(linear(30, 0, 100, 0, [(0, hexrgb("#2a1a0e")), (0.4, hexrgb("#6b4423")),
                                          (1, hexrgb("#22150b"))]))
    rounded_rect(ctx, 30, 124, 70, 34, 4)
    ctx.fill()
    ctx.set_source(metal_h(metal, 38, 92))
    rounded_rect(ctx, 40, 134, 50, 12, 2)
    ctx.fill()
    ctx.set_source(metal_h(metal, 34, 96))
    rounded_rect(ctx, 34, 120, 62, 7, 2)
    ctx.fill()
    # star on the bowl
    star(ctx, 65, 45, 15)
    set_rgba(ctx, lighter(hi, 0.5), 0.9)
    ctx.fill_preserve()
    set_rgba(ctx, lo, 0.7)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.restore()


def draw_trophy(metal):
    w, h = 260, 320
    s, ctx = new_surface(w, h)
    hi, mid, lo = METALS[metal]
    ctx.set_source(radial(w / 2, h * 0.42, 10, 130, [(0, hi, 0.5), (1, hi, 0.0)]))
    ctx.paint()
    ctx.save()
    ctx.push_group()
    scale = 1.6   # the handles reach 76 units either side of the cup's 65-unit centre line
    ctx.translate(w / 2.0 - 65 * scale, (h - 160 * scale) / 2.0 - 6)
    ctx.scale(scale, scale)
    _cup(ctx, 0, 0, metal)
    shape = ctx.pop_group()
    ctx.restore()
    # shadow of the cup's silhouette under it
    ctx.save()
    ctx.translate(4, 8)
    set_rgba(ctx, BLACK, 0.35)
    ctx.mask(shape)
    ctx.restore()
    ctx.set_source(shape)
    ctx.paint()
    # sparkles
    rng = Rand(len(metal) * 97)
    for _ in range(7):
        x, y, r = rng.uniform(30, 230), rng.uniform(10, 200), rng.uniform(4, 9)
        star(ctx, x, y, r, 4, 0.25)
        set_rgba(ctx, WHITE, 0.85)
        ctx.fill()
    return s


def draw_champion_lose():
    """The consolation plaque: a pewter shield with a ball, no cup."""
    w, h = 260, 320
    s, ctx = new_surface(w, h)

    def shield(c):
        c.move_to(40, 40)
        c.line_to(220, 40)
        c.curve_to(222, 170, 190, 240, 130, 290)
        c.curve_to(70, 240, 38, 170, 40, 40)
        c.close_path()
    soft_shadow(ctx, shield, 8, 0.55, 4, 8)
    ctx.set_source(metal_h("pewter", 40, 220))
    shield(ctx)
    ctx.fill()
    ctx.save()
    ctx.translate(130, 160)
    ctx.scale(0.86, 0.86)
    ctx.translate(-130, -160)
    shield(ctx)
    ctx.restore()
    ctx.set_source(linear(0, 40, 0, 290, [(0, hexrgb("#3d4f73")), (1, hexrgb("#141d33"))]))
    ctx.fill()
    soft_shadow(ctx, lambda c: circle(c, 130, 150, 46), 5, 0.5, 2, 4)
    pitch_art.draw_ball(ctx, 130, 148, 46, 0.3)
    # laurel leaves
    for side in (-1, 1):
        for k in range(6):
            a = math.pi / 2 + side * (0.5 + k * 0.33)
            x, y = 130 + side * abs(70 * math.cos(a)), 150 + 70 * math.sin(a)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(a + side * 0.6)
            ctx.scale(1, 0.45)
            circle(ctx, 0, 0, 11)
            ctx.restore()
            ctx.set_source(linear(0, y - 10, 0, y + 10, [(0, hexrgb("#e3e6ea")), (1, hexrgb("#7d848e"))]))
            ctx.fill()
    return s


# ------------------------------------------------------------------ light and spinner

def draw_light():
    """Turning rays behind the trophy."""
    d = 600
    s, ctx = new_surface(d, d)
    c = d / 2.0
    rays = 18
    for i in range(rays):
        a0 = i * 2 * math.pi / rays
        a1 = a0 + math.pi / rays * 0.8
        ctx.move_to(c, c)
        ctx.arc(c, c, c, a0, a1)
        ctx.close_path()
    ctx.set_source(radial(c, c, 0, c, [(0, hexrgb("#fff6c8"), 0.8), (0.5, hexrgb("#ffd766"), 0.35),
                                       (1, hexrgb("#ffd766"), 0.0)]))
    ctx.fill()
    ctx.set_source(radial(c, c, 0, c * 0.6, [(0, WHITE, 0.7), (1, WHITE, 0.0)]))
    ctx.paint()
    return s


def draw_spinner():
    """3 x 3 sheet of 120 x 120 frames read row by row; each frame turns the spinner 10 degrees
    clockwise, and the game adds a quarter turn per nine frames, so the motion never jumps."""
    s, ctx = new_surface(360, 360)
    for i in range(9):
        ox, oy = (i % 3) * 120, (i // 3) * 120
        ctx.save()
        ctx.rectangle(ox, oy, 120, 120)
        ctx.clip()
        ctx.translate(ox + 60, oy + 60)
        ctx.rotate(math.radians(10 * i))
        # faint track
        set_rgba(ctx, WHITE, 0.15)
        ctx.set_line_width(9)
        circle(ctx, 0, 0, 44)
        ctx.stroke()
        # four comets, one per quarter, so a 90 degree turn maps the picture onto itself
        for q in range(4):
            base = q * math.pi / 2
            segs = 14
            for k in range(segs):
                a0 = base + k * (math.pi / 2 * 0.8) / segs
                a1 = a0 + (math.pi / 2 * 0.8) / segs + 0.01
                t = (k + 1) / float(segs)
                ctx.new_path()
                ctx.arc(0, 0, 44, a0, a1)
                set_rgba(ctx, mix(EDGE, WHITE, t), 0.15 + 0.85 * t)
                ctx.set_line_width(3 + 6 * t)
                ctx.stroke()
            a = base + math.pi / 2 * 0.8
            ctx.set_source(radial(44 * math.cos(a), 44 * math.sin(a), 0, 9, [(0, WHITE), (1, WHITE, 0.0)]))
            circle(ctx, 44 * math.cos(a), 44 * math.sin(a), 9)
            ctx.fill()
        # ball in the middle
        pitch_art.draw_ball(ctx, 0, 0, 24, 0.0)
        ctx.restore()
    return s


# ------------------------------------------------------------------ full-canvas backgrounds

def _hex_grid(ctx, w, h, size, alpha):
    set_rgba(ctx, WHITE, alpha)
    ctx.set_line_width(1.2)
    dx = size * math.sqrt(3)
    row = 0
    y = 0.0
    while y < h + size:
        x = (dx / 2 if row % 2 else 0.0) - dx
        while x < w + dx:
            angles = [math.pi / 6 + k * math.pi / 3 for k in range(6)]
            pts = [(x + size * math.cos(a), y + size * math.sin(a)) for a in angles]
            polygon(ctx, pts)
            x += dx
        y += size * 1.5
        row += 1
    ctx.stroke()


def _light_beams(ctx, w, h, origins, colour, alpha):
    for ox, oy, a, spread in origins:
        ctx.move_to(ox, oy)
        ctx.line_to(ox + 1600 * math.cos(a - spread), oy + 1600 * math.sin(a - spread))
        ctx.line_to(ox + 1600 * math.cos(a + spread), oy + 1600 * math.sin(a + spread))
        ctx.close_path()
        ctx.set_source(radial(ox, oy, 0, 1100, [(0, colour, alpha), (1, colour, 0.0)]))
        ctx.fill()


def _stadium_silhouette(ctx, w, h, top, colour, rng):
    ctx.move_to(0, h)
    ctx.line_to(0, top + 40)
    ctx.curve_to(w * 0.25, top, w * 0.75, top, w, top + 40)
    ctx.line_to(w, h)
    ctx.close_path()
    set_rgba(ctx, colour)
    ctx.fill()
    # floodlight masts
    for x in (90, w - 90):
        set_rgba(ctx, colour)
        ctx.rectangle(x - 4, top - 120, 8, 160)
        ctx.fill()
        rounded_rect(ctx, x - 34, top - 150, 68, 34, 4)
        ctx.fill()
        for i in range(4):
            for j in range(2):
                ctx.set_source(radial(x - 24 + i * 16, top - 141 + j * 16, 0, 9,
                                      [(0, WHITE), (0.4, hexrgb("#fff3c4")), (1, hexrgb("#fff3c4"), 0.0)]))
                circle(ctx, x - 24 + i * 16, top - 141 + j * 16, 9)
                ctx.fill()
    # crowd flashes
    for _ in range(260):
        x = rng.uniform(0, w)
        y = rng.uniform(top + 30, h)
        set_rgba(ctx, WHITE, rng.uniform(0.05, 0.35))
        circle(ctx, x, y, rng.uniform(0.6, 1.6))
        ctx.fill()


def _perspective_pitch(ctx, w, h, top, reach=None):
    """A pitch seen from the stands, fading into the dark: the bottom of the splash and results.
    `reach` carries it on past the picture's bottom edge towards the viewer (the wide copies)."""
    bottom = h
    reach = h if reach is None else reach

    def xs(t, y):
        far = w * 0.5 - 380 + t * 760          # the stripe's x on the far edge
        near = -260 + t * (w + 520)            # and on the near edge
        return far + (y - top) / (bottom - top) * (near - far)
    pts = [(xs(0, top), top), (xs(1, top), top), (xs(1, reach), reach), (xs(0, reach), reach)]
    polygon(ctx, pts)
    ctx.set_source(linear(0, top, 0, bottom, [(0, hexrgb("#1e5c2a")), (1, hexrgb("#3fa64a"))]))
    ctx.fill()
    ctx.save()
    polygon(ctx, pts)
    ctx.clip()
    for i in range(0, 12, 2):
        t0, t1 = i / 12.0, (i + 1) / 12.0
        polygon(ctx, [(xs(t0, top), top), (xs(t1, top), top), (xs(t1, reach), reach), (xs(t0, reach), reach)])
        set_rgba(ctx, WHITE, 0.05)
        ctx.fill()
    set_rgba(ctx, WHITE, 0.5)
    ctx.set_line_width(3)
    ctx.move_to(w * 0.5, top)
    ctx.line_to(w * 0.5, reach)
    ctx.stroke()
    ctx.save()
    ctx.translate(w * 0.5, top + (bottom - top) * 0.55)
    ctx.scale(1, 0.28)
    circle(ctx, 0, 0, 170)
    ctx.restore()
    ctx.stroke()
    ctx.restore()
    ctx.set_source(linear(0, top, 0, top + 120, [(0, BLACK, 0.6), (1, BLACK, 0.0)]))
    polygon(ctx, pts)
    ctx.fill()


def draw_splash_bg():
    w, h = 1200, 720
    s, ctx = new_surface(w, h)
    ctx.set_source(radial(w / 2, h * 0.45, 30, 800, [(0, hexrgb("#2a6fd6")), (0.45, hexrgb("#123a7a")),
                                                     (1, hexrgb("#050c22"))]))
    ctx.paint()
    _light_beams(ctx, w, h, [(90, 80, 0.75, 0.16), (w - 90, 80, math.pi - 0.75, 0.16),
                             (w / 2, -60, math.pi / 2, 0.22)], hexrgb("#bfe3ff"), 0.22)
    rng = Rand(5)
    _stadium_silhouette(ctx, w, h, 470, hexrgb("#0a1530"), rng)
    _perspective_pitch(ctx, w, h, 540)
    ctx.set_source(radial(w / 2, h / 2, 350, 760, [(0, BLACK, 0.0), (1, BLACK, 0.55)]))
    ctx.paint()
    return s


def draw_bg_game():
    w, h = 1200, 720
    s, ctx = new_surface(w, h)
    ctx.set_source(linear(0, 0, w, h, [(0, hexrgb("#0e3a5c")), (0.5, hexrgb("#0b2447")), (1, hexrgb("#071330"))]))
    ctx.paint()
    ctx.set_source(radial(300, 300, 0, 700, [(0, hexrgb("#1f9bd1"), 0.35), (1, hexrgb("#1f9bd1"), 0.0)]))
    ctx.paint()
    _hex_grid(ctx, w, h, 34, 0.045)
    # pitch-line motif: a huge faint centre circle and halfway line
    set_rgba(ctx, WHITE, 0.06)
    ctx.set_line_width(6)
    circle(ctx, 330, 380, 230)
    ctx.stroke()
    ctx.move_to(330, 0)
    ctx.line_to(330, h)
    ctx.stroke()
    _light_beams(ctx, w, h, [(0, 0, 0.55, 0.12), (w, 0, math.pi - 0.55, 0.12)], hexrgb("#c8ecff"), 0.12)
    ctx.push_group()
    pitch_art.draw_ball(ctx, 180, 560, 120, 2.2)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.12)
    ctx.set_source(radial(w / 2, h / 2, 300, 760, [(0, BLACK, 0.0), (1, BLACK, 0.5)]))
    ctx.paint()
    return s


def draw_bg_lost():
    """Background of the end-of-competition screen: a spotlit stage with the stadium behind."""
    w, h = 1200, 720
    s, ctx = new_surface(w, h)
    ctx.set_source(radial(w / 2, h * 0.5, 20, 760, [(0, hexrgb("#4b2a7a")), (0.5, hexrgb("#1d1246")),
                                                    (1, hexrgb("#07051a"))]))
    ctx.paint()
    _light_beams(ctx, w, h, [(200, -40, 1.2, 0.1), (w - 200, -40, math.pi - 1.2, 0.1),
                             (w / 2, -80, math.pi / 2, 0.15)], hexrgb("#ffe9b5"), 0.2)
    rng = Rand(9)
    _stadium_silhouette(ctx, w, h, 500, hexrgb("#0b0822"), rng)
    # a podium under the trophy
    ctx.set_source(linear(0, 560, 0, 720, [(0, hexrgb("#3a2f6b")), (1, hexrgb("#120d2b"))]))
    ctx.save()
    ctx.translate(w / 2, 600)
    ctx.scale(1, 0.22)
    circle(ctx, 0, 0, 360)
    ctx.restore()
    ctx.fill()
    set_rgba(ctx, GOLD, 0.6)
    ctx.set_line_width(3)
    ctx.save()
    ctx.translate(w / 2, 600)
    ctx.scale(1, 0.22)
    circle(ctx, 0, 0, 360)
    ctx.restore()
    ctx.stroke()
    # confetti
    for _ in range(140):
        x, y = rng.uniform(0, w), rng.uniform(0, h * 0.8)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rng.uniform(0, math.pi))
        set_rgba(ctx, rng.choice([GOLD, EDGE, RED, WHITE, GREEN]), rng.uniform(0.25, 0.7))
        ctx.rectangle(-4, -1.5, 8, 3)
        ctx.fill()
        ctx.restore()
    ctx.set_source(radial(w / 2, h / 2, 320, 760, [(0, BLACK, 0.0), (1, BLACK, 0.5)]))
    ctx.paint()
    return s
