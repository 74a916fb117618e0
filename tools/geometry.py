"""The pitch geometry, in design-canvas units (1200 x 720, origin bottom-left, y up).

This one module feeds both the physics shape file and the pictures of the pitch and the
goals, so what the player sees and what the bodies collide with can never disagree.
"""

CANVAS_W, CANVAS_H = 1200, 720
PTM_RATIO = 32  # canvas units per metre

# Body origins, where the match puts each body (the shape file's vertices are relative to these).
STADIUM_ORIGIN = (600, 320)
GOAL_L_ORIGIN = (130, 330)
GOAL_R_ORIGIN = (1070, 330)

# The playing field: goal lines at x 130 / 1070, side walls at y 30 / 610.
FIELD_LEFT, FIELD_RIGHT = 130, 1070
FIELD_BOTTOM, FIELD_TOP = 30, 610
WALL = 24  # thickness of the boards around the field
CORNER = 32  # legs of the triangular fillets in the four corners, so a ball cannot wedge there

# Goals: posts at GOAL_CENTRE_Y +- GOAL_HALF_MOUTH, net GOAL_DEPTH deep behind the line.
GOAL_CENTRE_Y = 330
GOAL_HALF_MOUTH = 100
GOAL_DEPTH = 64  # also the goal picture's width
GOAL_FRAME = 8  # thickness of the goal frame bars
GOAL_PICTURE_H = 2 * GOAL_HALF_MOUTH + 2 * GOAL_FRAME + 8

# Ball and discs (picture sizes; the physical circle fills the picture).
BALL_RADIUS = 18
BALL_PICTURE = 36
DISC_RADIUS = 36
DISC_PICTURE = 76

# Material. Box2D keeps the larger restitution of a pair, so the ball itself is dead (0.1) and
# whatever it meets decides the bounce: lively boards and discs, a net that swallows it.
# A full-power flick (46.875 m/s) runs 1500 units against disc damping 1.0; a disc hitting the
# ball square gives it about 65 m/s, which carries it the length of the pitch and back off the
# boards; a 20-unit drag (6.25 m/s) coasts 200 units, under three disc widths.
BALL = dict(density=0.6, friction=0.2, restitution=0.1)
DISC = dict(density=1.0, friction=0.3, restitution=0.6)
BOARDS = dict(density=1.0, friction=0.2, restitution=0.7)
NET = dict(density=1.0, friction=0.4, restitution=0.1)


def box(x0, y0, x1, y1):
    """Axis-aligned rectangle as a counter-clockwise vertex list."""
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def counter_clockwise(polygon):
    """The polygon with its vertices in counter-clockwise order (y up)."""
    area2 = sum(ax * by - bx * ay
                for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]))
    return list(polygon) if area2 > 0 else list(reversed(polygon))


def side_boards():
    """The long boards along y 30 and 610, running past the end boards, and the corner fillets."""
    x0, x1 = FIELD_LEFT - WALL, FIELD_RIGHT + WALL
    boards = [box(x0, FIELD_BOTTOM - WALL, x1, FIELD_BOTTOM),
              box(x0, FIELD_TOP, x1, FIELD_TOP + WALL)]
    for cx, dx in ((FIELD_LEFT, 1), (FIELD_RIGHT, -1)):
        for cy, dy in ((FIELD_BOTTOM, 1), (FIELD_TOP, -1)):
            boards.append(counter_clockwise([(cx, cy), (cx + dx * CORNER, cy), (cx, cy + dy * CORNER)]))
    return boards


def end_boards():
    """The boards on the goal lines beside the goal mouths (outside the posts)."""
    low, high = GOAL_CENTRE_Y - GOAL_HALF_MOUTH, GOAL_CENTRE_Y + GOAL_HALF_MOUTH
    boards = []
    for x0, x1 in ((FIELD_LEFT - WALL, FIELD_LEFT), (FIELD_RIGHT, FIELD_RIGHT + WALL)):
        boards.append(box(x0, FIELD_BOTTOM, x1, low))
        boards.append(box(x0, high, x1, FIELD_TOP))
    return boards


def goal_frame(direction):
    """The frame of one goal on the canvas: back bar, then the two side bars ending at the posts.

    direction is -1 for the left goal (the net lies at x < 130) and +1 for the right goal.
    """
    line = FIELD_LEFT if direction < 0 else FIELD_RIGHT
    back = line + direction * GOAL_DEPTH
    inner_back = back - direction * GOAL_FRAME
    low, high = GOAL_CENTRE_Y - GOAL_HALF_MOUTH, GOAL_CENTRE_Y + GOAL_HALF_MOUTH
    xs = sorted((back, inner_back))
    bars = [box(xs[0], low - GOAL_FRAME, xs[1], high + GOAL_FRAME)]
    x0, x1 = sorted((back, line))
    bars.append(box(x0, low - GOAL_FRAME, x1, low))
    bars.append(box(x0, high, x1, high + GOAL_FRAME))
    return bars
