#!/usr/bin/python3
"""Writes the physics shape file of the match (physics-editor Box2D plist, format 1).

Every vertex is in canvas units relative to its body's origin, y up; the game divides by the
ratio in the metadata (32 units per metre). Run on its own: make_plist.py OUT.plist
"""

import os
import plistlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import geometry as g  # noqa: E402

# Every body collides with every other; the game tells bodies apart by their sprites.
CATEGORY_BITS = 0x0001
MASK_BITS = 0xFFFF
GROUP_INDEX = 0


def number(value):
    """Shortest stable text for a coordinate: integers without a fraction."""
    value = round(float(value), 6)
    if value == int(value):
        return str(int(value))
    return repr(value)


def point(x, y):
    return "{%s,%s}" % (number(x), number(y))


def fixture(material, **shape):
    entry = {
        "density": float(material["density"]),
        "friction": float(material["friction"]),
        "restitution": float(material["restitution"]),
        "filter_categoryBits": CATEGORY_BITS,
        "filter_maskBits": MASK_BITS,
        "filter_groupIndex": GROUP_INDEX,
        "isSensor": False,
    }
    entry.update(shape)
    return entry


def polygons_fixture(material, polygons, origin):
    ox, oy = origin
    relative = [[point(x - ox, y - oy) for x, y in g.counter_clockwise(polygon)]
                for polygon in polygons]
    for polygon in relative:
        assert 3 <= len(polygon) <= 8, polygon
    return fixture(material, fixture_type="POLYGON", polygons=relative)


def circle_fixture(material, radius):
    return fixture(material, fixture_type="CIRCLE",
                   circle={"radius": float(radius), "position": point(0, 0)})


def body(anchor, fixtures):
    return {"anchorpoint": point(*anchor), "fixtures": fixtures}


def bodies():
    # The pitch picture covers the whole canvas, centred; the goal pictures hang off the goal
    # lines (left one anchored at its right edge, right one at its left edge).
    stadium_anchor = (g.STADIUM_ORIGIN[0] / g.CANVAS_W, g.STADIUM_ORIGIN[1] / g.CANVAS_H)
    return {
        "stadium": body(stadium_anchor,
                        [polygons_fixture(g.BOARDS, g.side_boards(), g.STADIUM_ORIGIN)]),
        "stadium2": body(stadium_anchor,
                         [polygons_fixture(g.BOARDS, g.end_boards(), g.STADIUM_ORIGIN)]),
        "goal_l": body((1, 0.5), [polygons_fixture(g.NET, g.goal_frame(-1), g.GOAL_L_ORIGIN)]),
        "goal_r": body((0, 0.5), [polygons_fixture(g.NET, g.goal_frame(+1), g.GOAL_R_ORIGIN)]),
        "ball": body((0.5, 0.5), [circle_fixture(g.BALL, g.BALL_RADIUS)]),
        "player": body((0.5, 0.5), [circle_fixture(g.DISC, g.DISC_RADIUS)]),
    }


def write_plist(path):
    """Writes the shape file to path; the same geometry always gives the same bytes."""
    document = {
        "metadata": {"format": 1, "ptm_ratio": float(g.PTM_RATIO)},
        "bodies": bodies(),
    }
    data = plistlib.dumps(document, fmt=plistlib.FMT_XML, sort_keys=True)
    with open(path, "wb") as out:
        out.write(data)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_plist.py OUT.plist\n")
        return 2
    write_plist(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
