"""Team avatars: a simplified national flag on a round badge.

Flags are drawn in a unit square (the badge crops them to a circle), in their real colours and
stripes, simplified so they still read at 48 px on a disc.
"""

import math

import cairo

from art import BLACK, WHITE, circle, hexrgb, linear, new_surface, polygon, radial, set_rgba, soft_shadow, star

AVATAR = 160

R = hexrgb
RED, WHITE_, BLUE, GREEN, YELLOW = R("#d52b1e"), R("#ffffff"), R("#0039a6"), R("#009246"), R("#ffce00")
NAVY_, SKY = R("#012169"), R("#74acdf")


def _fill(ctx, c, *rect):
    set_rgba(ctx, c)
    ctx.rectangle(*rect)
    ctx.fill()


def hstripes(ctx, colours, weights=None):
    weights = weights or [1] * len(colours)
    total = float(sum(weights))
    y = 0.0
    for c, wgt in zip(colours, weights):
        _fill(ctx, R(c) if isinstance(c, str) else c, 0, y, 1, wgt / total + 0.002)
        y += wgt / total


def vstripes(ctx, colours, weights=None):
    weights = weights or [1] * len(colours)
    total = float(sum(weights))
    x = 0.0
    for c, wgt in zip(colours, weights):
        _fill(ctx, R(c) if isinstance(c, str) else c, x, 0, wgt / total + 0.002, 1)
        x += wgt / total


def nordic(ctx, bg, cross, fimb=None):
    _fill(ctx, R(bg), 0, 0, 1, 1)
    x, t = 0.40, 0.16
    if fimb:
        _fill(ctx, R(fimb), x - t / 2 - 0.05, 0, t + 0.1, 1)
        _fill(ctx, R(fimb), 0, 0.5 - t / 2 - 0.05, 1, t + 0.1)
    _fill(ctx, R(cross), x - t / 2, 0, t, 1)
    _fill(ctx, R(cross), 0, 0.5 - t / 2, 1, t)


def a_star(ctx, cx, cy, r, colour, rot=-math.pi / 2):
    star(ctx, cx, cy, r, rot=rot)
    set_rgba(ctx, R(colour) if isinstance(colour, str) else colour)
    ctx.fill()


def disc(ctx, cx, cy, r, colour):
    circle(ctx, cx, cy, r)
    set_rgba(ctx, R(colour) if isinstance(colour, str) else colour)
    ctx.fill()


def union_jack(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    _fill(ctx, NAVY_, x, y, w, h)
    ctx.set_line_width(h * 0.2)
    set_rgba(ctx, WHITE)
    ctx.move_to(x, y)
    ctx.line_to(x + w, y + h)
    ctx.move_to(x + w, y)
    ctx.line_to(x, y + h)
    ctx.stroke()
    ctx.set_line_width(h * 0.08)
    set_rgba(ctx, R("#c8102e"))
    ctx.move_to(x, y)
    ctx.line_to(x + w, y + h)
    ctx.move_to(x + w, y)
    ctx.line_to(x, y + h)
    ctx.stroke()
    _fill(ctx, WHITE, x + w * 0.4, y, w * 0.2, h)
    _fill(ctx, WHITE, x, y + h * 0.36, w, h * 0.28)
    _fill(ctx, R("#c8102e"), x + w * 0.44, y, w * 0.12, h)
    _fill(ctx, R("#c8102e"), x, y + h * 0.41, w, h * 0.18)
    ctx.restore()


def crescent(ctx, cx, cy, r, colour, offset=0.3, direction=1):
    """A disc with an offset disc cut out of it."""
    ctx.save()
    circle(ctx, cx, cy, r)
    ctx.clip()
    ctx.new_path()
    ctx.rectangle(cx - r, cy - r, 2 * r, 2 * r)
    circle(ctx, cx + direction * r * offset, cy, r * 0.82)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    set_rgba(ctx, R(colour))
    ctx.fill()
    ctx.restore()


def emblem(ctx, cx, cy, r, colour, ring=None):
    """A small coat of arms: a shield silhouette (for flags whose arms would be unreadable)."""
    if ring:
        set_rgba(ctx, R(ring))
        circle(ctx, cx, cy, r * 1.25)
        ctx.fill()
    ctx.move_to(cx - r, cy - r)
    ctx.line_to(cx + r, cy - r)
    ctx.curve_to(cx + r, cy + r * 0.4, cx + r * 0.4, cy + r * 0.9, cx, cy + r * 1.1)
    ctx.curve_to(cx - r * 0.4, cy + r * 0.9, cx - r, cy + r * 0.4, cx - r, cy - r)
    ctx.close_path()
    set_rgba(ctx, R(colour))
    ctx.fill()


def sun(ctx, cx, cy, r, colour, rays=16):
    for i in range(rays):
        a = i * 2 * math.pi / rays
        polygon(ctx, [(cx + r * 0.6 * math.cos(a - 0.15), cy + r * 0.6 * math.sin(a - 0.15)),
                      (cx + r * math.cos(a), cy + r * math.sin(a)),
                      (cx + r * 0.6 * math.cos(a + 0.15), cy + r * 0.6 * math.sin(a + 0.15))])
    set_rgba(ctx, R(colour))
    ctx.fill()
    disc(ctx, cx, cy, r * 0.58, colour)


def _stripes_n(ctx, n, a, b):
    for i in range(n):
        _fill(ctx, R(a if i % 2 == 0 else b), 0, i / float(n), 1, 1.0 / n + 0.002)


# ---------------------------------------------------------------- the flags

def f_algeria(c):
    vstripes(c, ["#006233", "#ffffff"])
    crescent(c, 0.52, 0.5, 0.2, "#d21034", 0.28)
    a_star(c, 0.6, 0.5, 0.09, "#d21034", rot=math.pi)


def f_argentina(c):
    hstripes(c, ["#74acdf", "#ffffff", "#74acdf"])
    sun(c, 0.5, 0.5, 0.13, "#f6b40e")


def f_australia(c):
    _fill(c, NAVY_, 0, 0, 1, 1)
    union_jack(c, 0.1, 0.12, 0.45, 0.36)
    a_star(c, 0.32, 0.74, 0.1, WHITE)
    for x, y, r in ((0.75, 0.3, 0.055), (0.64, 0.52, 0.055), (0.86, 0.48, 0.055), (0.75, 0.78, 0.06)):
        star(c, x, y, r, n=7, inner=0.45)
        set_rgba(c, WHITE)
        c.fill()


def f_belgium(c):
    vstripes(c, ["#000000", "#fae042", "#ed2939"])


def f_bosnia(c):
    _fill(c, R("#002395"), 0, 0, 1, 1)
    polygon(c, [(0.3, 0.0), (0.85, 0.0), (0.85, 1.0)])
    set_rgba(c, R("#fecb00"))
    c.fill()
    for k in range(7):
        a_star(c, 0.2 + k * 0.1, 0.02 + k * 0.15, 0.05, WHITE)


def f_brazil(c):
    _fill(c, R("#009c3b"), 0, 0, 1, 1)
    polygon(c, [(0.5, 0.12), (0.92, 0.5), (0.5, 0.88), (0.08, 0.5)])
    set_rgba(c, R("#ffdf00"))
    c.fill()
    disc(c, 0.5, 0.5, 0.2, "#002776")
    c.save()
    circle(c, 0.5, 0.5, 0.2)
    c.clip()
    c.new_path()
    c.arc(0.62, 0.85, 0.42, math.pi * 1.05, math.pi * 1.75)
    set_rgba(c, WHITE)
    c.set_line_width(0.04)
    c.stroke()
    for x, y in ((0.45, 0.55), (0.52, 0.62), (0.58, 0.57), (0.42, 0.63), (0.55, 0.66)):
        a_star(c, x, y, 0.018, WHITE)
    c.restore()


def f_cameroon(c):
    vstripes(c, ["#007a5e", "#ce1126", "#fcd116"])
    a_star(c, 0.5, 0.5, 0.12, "#fcd116")


def f_chile(c):
    _fill(c, WHITE, 0, 0, 1, 0.5)
    _fill(c, R("#d52b1e"), 0, 0.5, 1, 0.5)
    _fill(c, R("#0039a6"), 0, 0, 0.45, 0.5)
    a_star(c, 0.27, 0.28, 0.12, WHITE)


def f_colombia(c):
    hstripes(c, ["#fcd116", "#003893", "#ce1126"], [2, 1, 1])


def f_costarica(c):
    hstripes(c, ["#002b7f", "#ffffff", "#ce1126", "#ffffff", "#002b7f"], [1, 1, 2, 1, 1])


def f_cotedivoire(c):
    vstripes(c, ["#f77f00", "#ffffff", "#009e60"])


def f_croatia(c):
    hstripes(c, ["#ff0000", "#ffffff", "#171796"])
    c.save()
    c.move_to(0.37, 0.3)
    c.line_to(0.63, 0.3)
    c.line_to(0.63, 0.55)
    c.curve_to(0.63, 0.66, 0.55, 0.72, 0.5, 0.74)
    c.curve_to(0.45, 0.72, 0.37, 0.66, 0.37, 0.55)
    c.close_path()
    set_rgba(c, WHITE)
    c.fill_preserve()
    c.clip()
    s = 0.26 / 5
    for i in range(5):
        for j in range(9):
            if (i + j) % 2 == 0:
                _fill(c, R("#ff0000"), 0.37 + i * s, 0.3 + j * s, s, s)
    c.restore()


def f_ecuador(c):
    hstripes(c, ["#ffdd00", "#034ea2", "#ed1c24"], [2, 1, 1])
    emblem(c, 0.5, 0.48, 0.09, "#7b5b2e", ring="#ffdd00")


def f_england(c):
    _fill(c, WHITE, 0, 0, 1, 1)
    _fill(c, R("#ce1124"), 0.42, 0, 0.16, 1)
    _fill(c, R("#ce1124"), 0, 0.42, 1, 0.16)


def f_france(c):
    vstripes(c, ["#0055a4", "#ffffff", "#ef4135"])


def f_germany(c):
    hstripes(c, ["#000000", "#dd0000", "#ffce00"])


def f_ghana(c):
    hstripes(c, ["#ce1126", "#fcd116", "#006b3f"])
    a_star(c, 0.5, 0.5, 0.14, "#000000")


def f_greece(c):
    _stripes_n(c, 9, "#0d5eaf", "#ffffff")
    _fill(c, R("#0d5eaf"), 0, 0, 0.56, 5 / 9.0)
    _fill(c, WHITE, 0.22, 0, 0.11, 5 / 9.0)
    _fill(c, WHITE, 0, 2 / 9.0, 0.56, 1 / 9.0)


def f_honduras(c):
    hstripes(c, ["#0073cf", "#ffffff", "#0073cf"])
    for x, y in ((0.5, 0.5), (0.38, 0.43), (0.38, 0.57), (0.62, 0.43), (0.62, 0.57)):
        a_star(c, x, y, 0.045, "#0073cf")


def f_iran(c):
    hstripes(c, ["#239f40", "#ffffff", "#da0000"])
    c.save()
    set_rgba(c, R("#da0000"))
    c.set_line_width(0.025)
    for side in (-1, 1):
        c.new_path()
        mid = math.pi / 2 + side * math.pi / 2
        c.arc(0.5 + side * 0.03, 0.5, 0.09, mid - 1.2, mid + 1.2)
        c.stroke()
    c.rectangle(0.49, 0.4, 0.02, 0.2)
    c.fill()
    c.restore()


def f_italy(c):
    vstripes(c, ["#009246", "#ffffff", "#ce2b37"])


def f_japan(c):
    _fill(c, WHITE, 0, 0, 1, 1)
    disc(c, 0.5, 0.5, 0.24, "#bc002d")


def f_mexico(c):
    vstripes(c, ["#006847", "#ffffff", "#ce1126"])
    disc(c, 0.5, 0.5, 0.1, "#8c5a2b")
    c.save()
    set_rgba(c, R("#006847"))
    c.set_line_width(0.02)
    c.arc(0.5, 0.5, 0.13, math.pi * 0.15, math.pi * 0.85)
    c.stroke()
    c.restore()


def f_netherlands(c):
    hstripes(c, ["#ae1c28", "#ffffff", "#21468b"])


def f_nigeria(c):
    vstripes(c, ["#008751", "#ffffff", "#008751"])


def f_portugal(c):
    vstripes(c, ["#006600", "#ff0000"], [2, 3])
    c.save()
    set_rgba(c, R("#ffcc00"))
    c.set_line_width(0.035)
    circle(c, 0.4, 0.5, 0.15)
    c.stroke()
    c.restore()
    emblem(c, 0.4, 0.48, 0.08, "#ffffff")
    emblem(c, 0.4, 0.49, 0.06, "#ff0000")


def f_russia(c):
    hstripes(c, ["#ffffff", "#0039a6", "#d52b1e"])


def f_southkorea(c):
    _fill(c, WHITE, 0, 0, 1, 1)
    c.save()
    circle(c, 0.5, 0.5, 0.2)
    c.clip()
    c.translate(0.5, 0.5)
    c.rotate(math.radians(33.7))
    _fill(c, R("#cd2e3a"), -0.3, -0.3, 0.6, 0.3)
    _fill(c, R("#0047a0"), -0.3, 0.0, 0.6, 0.3)
    disc(c, -0.1, 0, 0.1, "#cd2e3a")
    disc(c, 0.1, 0, 0.1, "#0047a0")
    c.restore()
    for a in (math.radians(-33.7), math.radians(33.7), math.radians(180 - 33.7), math.radians(180 + 33.7)):
        c.save()
        c.translate(0.5 + 0.31 * math.cos(a), 0.5 + 0.31 * math.sin(a))
        c.rotate(a + math.pi / 2)
        for k in range(3):
            _fill(c, BLACK, -0.08, -0.06 + k * 0.045, 0.16, 0.028)
        c.restore()


def f_spain(c):
    hstripes(c, ["#aa151b", "#f1bf00", "#aa151b"], [1, 2, 1])
    emblem(c, 0.34, 0.5, 0.07, "#aa151b", ring="#c8a000")


def f_switzerland(c):
    _fill(c, R("#da291c"), 0, 0, 1, 1)
    _fill(c, WHITE, 0.41, 0.22, 0.18, 0.56)
    _fill(c, WHITE, 0.22, 0.41, 0.56, 0.18)


def f_uruguay(c):
    _stripes_n(c, 9, "#ffffff", "#0038a8")
    _fill(c, WHITE, 0, 0, 0.45, 5 / 9.0)
    sun(c, 0.25, 0.28, 0.13, "#fcd116")


def f_usa(c):
    _stripes_n(c, 13, "#b22234", "#ffffff")
    _fill(c, R("#3c3b6e"), 0, 0, 0.5, 7 / 13.0)
    for row in range(5):
        for col in range(5 if row % 2 == 0 else 4):
            x = 0.07 + col * 0.09 + (0.045 if row % 2 else 0)
            a_star(c, x + 0.02, 0.08 + row * 0.09, 0.028, WHITE)


def f_bulgaria(c):
    hstripes(c, ["#ffffff", "#00966e", "#d62612"])


def f_canada(c):
    vstripes(c, ["#d80621", "#ffffff", "#d80621"], [1, 2, 1])
    leaf = [(0.5, 0.2), (0.55, 0.3), (0.62, 0.27), (0.6, 0.42), (0.7, 0.35), (0.72, 0.41), (0.8, 0.4),
            (0.76, 0.5), (0.8, 0.53), (0.66, 0.63), (0.68, 0.69), (0.52, 0.67), (0.52, 0.8), (0.48, 0.8),
            (0.48, 0.67), (0.32, 0.69), (0.34, 0.63), (0.2, 0.53), (0.24, 0.5), (0.2, 0.4), (0.28, 0.41),
            (0.3, 0.35), (0.4, 0.42), (0.38, 0.27), (0.45, 0.3)]
    polygon(c, leaf)
    set_rgba(c, R("#d80621"))
    c.fill()


def f_china(c):
    _fill(c, R("#de2910"), 0, 0, 1, 1)
    a_star(c, 0.3, 0.34, 0.15, "#ffde00")
    for x, y in ((0.52, 0.2), (0.6, 0.3), (0.6, 0.43), (0.52, 0.53)):
        a_star(c, x, y, 0.05, "#ffde00", rot=math.atan2(0.34 - y, 0.3 - x))


def f_cuba(c):
    _stripes_n(c, 5, "#002a8f", "#ffffff")
    polygon(c, [(0, 0), (0.55, 0.5), (0, 1)])
    set_rgba(c, R("#cf142b"))
    c.fill()
    a_star(c, 0.2, 0.5, 0.11, WHITE)


def f_czech(c):
    hstripes(c, ["#ffffff", "#d7141a"])
    polygon(c, [(0, 0), (0.55, 0.5), (0, 1)])
    set_rgba(c, R("#11457e"))
    c.fill()


def f_denmark(c):
    nordic(c, "#c8102e", "#ffffff")


def f_egypt(c):
    hstripes(c, ["#ce1126", "#ffffff", "#000000"])
    emblem(c, 0.5, 0.48, 0.08, "#c09300")


def f_estonia(c):
    hstripes(c, ["#0072ce", "#000000", "#ffffff"])


def f_hungary(c):
    hstripes(c, ["#ce2939", "#ffffff", "#477050"])


def f_iceland(c):
    nordic(c, "#02529c", "#dc1e35", fimb="#ffffff")


def f_indonesia(c):
    hstripes(c, ["#ce1126", "#ffffff"])


def f_liberia(c):
    _stripes_n(c, 11, "#bf0a30", "#ffffff")
    _fill(c, R("#002868"), 0, 0, 0.45, 5 / 11.0)
    a_star(c, 0.24, 0.23, 0.12, WHITE)


def f_malaysia(c):
    _stripes_n(c, 14, "#cc0001", "#ffffff")
    _fill(c, R("#010066"), 0, 0, 0.5, 8 / 14.0)
    crescent(c, 0.22, 0.29, 0.14, "#ffcc00", 0.3)
    star(c, 0.36, 0.29, 0.08, n=14, inner=0.5)
    set_rgba(c, R("#ffcc00"))
    c.fill()


def f_namibia(c):
    polygon(c, [(0, 0), (1, 0), (0, 1)])
    set_rgba(c, R("#003580"))
    c.fill()
    polygon(c, [(1, 0), (1, 1), (0, 1)])
    set_rgba(c, R("#009543"))
    c.fill()
    c.save()
    c.move_to(0, 1)
    c.line_to(1, 0)
    set_rgba(c, WHITE)
    c.set_line_width(0.36)
    c.stroke()
    c.move_to(0, 1)
    c.line_to(1, 0)
    set_rgba(c, R("#d21034"))
    c.set_line_width(0.26)
    c.stroke()
    c.restore()
    sun(c, 0.24, 0.24, 0.12, "#ffce00", rays=12)


def f_newzealand(c):
    _fill(c, NAVY_, 0, 0, 1, 1)
    union_jack(c, 0.1, 0.12, 0.45, 0.36)
    for x, y, r in ((0.74, 0.3, 0.06), (0.64, 0.5, 0.06), (0.84, 0.47, 0.05), (0.74, 0.74, 0.07)):
        a_star(c, x, y, r + 0.015, WHITE)
        a_star(c, x, y, r, "#c8102e")


def f_norway(c):
    nordic(c, "#ba0c2f", "#00205b", fimb="#ffffff")


def f_thailand(c):
    hstripes(c, ["#a51931", "#f4f5f8", "#2d2a4a", "#f4f5f8", "#a51931"], [1, 1, 2, 1, 1])


def f_sweden(c):
    nordic(c, "#006aa7", "#fecc00")


def f_vietnam(c):
    _fill(c, R("#da251d"), 0, 0, 1, 1)
    a_star(c, 0.5, 0.52, 0.26, "#ffcd00")


FLAGS = {name[2:]: fn for name, fn in globals().items() if name.startswith("f_")}


def flag_for(team):
    """The flag function for a side's display name ("Newzealand" -> f_newzealand)."""
    return FLAGS[team.lower()]


# ---------------------------------------------------------------- the badge

BADGE_R = 64.0     # outer radius of the ring; with its shadow the badge keeps inside radius 70
FLAG_R = 55.0      # radius of the flag inside the ring


def draw_avatar(path):
    """160 x 160 avatar for an avatar path such as "W/Brazil.jpg": the side's flag in a ring,
    gold for the world sides (with three stars), silver for the others, on a transparent ground,
    so it sits round on a disc, a score board socket or a panel. The name is left to the screens,
    which all write it beside the badge. The tables keep the ".jpg" names; the file holds PNG
    data for the transparency (the picture loaders read the format from the content)."""
    name = path[2:-4]
    world = path.startswith("W/")
    s, ctx = new_surface(AVATAR, AVATAR)
    c = AVATAR / 2.0
    r_out, r_in = BADGE_R, FLAG_R
    soft_shadow(ctx, lambda cc: circle(cc, c, c + 2, r_out), 4, 0.55)
    ring = [R("#fff1a8"), R("#f5c542"), R("#9a6700")] if world else [R("#ffffff"), R("#c3ccd6"), R("#5f6b78")]
    ctx.set_source(linear(0, c - r_out, 0, c + r_out, [(0, ring[0]), (0.45, ring[1]), (1, ring[2])]))
    circle(ctx, c, c, r_out)
    ctx.fill()
    ctx.set_source(linear(0, c - r_out, 0, c + r_out, [(0, ring[2]), (1, ring[0])]))
    circle(ctx, c, c, r_in + 3)
    ctx.fill()
    # the flag
    ctx.save()
    circle(ctx, c, c, r_in)
    ctx.clip()
    ctx.translate(c - r_in, c - r_in)
    ctx.scale(2 * r_in, 2 * r_in)
    flag_for(name)(ctx)
    ctx.restore()
    # round shading and gloss over the flag
    ctx.set_source(radial(c, c, r_in * 0.5, r_in, [(0, BLACK, 0.0), (1, BLACK, 0.35)]))
    circle(ctx, c, c, r_in)
    ctx.fill()
    ctx.save()
    circle(ctx, c, c, r_in)
    ctx.clip()
    ctx.new_path()
    ctx.translate(c, c - r_in * 0.45)
    ctx.scale(1, 0.55)
    circle(ctx, 0, 0, r_in * 0.85)
    ctx.restore()
    ctx.set_source(linear(0, c - r_in, 0, c, [(0, WHITE, 0.5), (1, WHITE, 0.04)]))
    ctx.fill()
    # stars on the ring for the world sides
    if world:
        for a in (-math.pi / 2 - 0.3, -math.pi / 2, -math.pi / 2 + 0.3):
            star(ctx, c + (r_out - 4.5) * math.cos(a), c + (r_out - 4.5) * math.sin(a), 4.0)
            set_rgba(ctx, WHITE)
            ctx.fill()
    return s
