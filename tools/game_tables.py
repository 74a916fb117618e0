"""Reads the tables the game compiles straight from its C++ source, so the asset generator never keeps
a copy of them: the resource tables of Classes/resources/ResDefault.cpp, the row names beside them in
ResDefault.h, and the formation tables of Classes/menus/BaseFormationScreen.cpp.

The parser knows only the shapes those files use (a `constexpr` array of string literals, an enum of
`Name = number,` rows, a table of `{x, y}` points) and raises GameTableError naming the file and the
table when a table is missing or does not have the size its source declares.
"""

import os
import re

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RES_TABLES = os.path.join(SOURCE, "Classes", "resources", "ResDefault.cpp")
RES_NAMES = os.path.join(SOURCE, "Classes", "resources", "ResDefault.h")
FORMATION_TABLES = os.path.join(SOURCE, "Classes", "menus", "BaseFormationScreen.cpp")

# Every C++ source file this module reads; the build remakes the assets when one of them changes.
SOURCES = [RES_TABLES, RES_NAMES, FORMATION_TABLES]

FORMATION_COUNT = 8
DISCS_PER_SIDE = 5


class GameTableError(Exception):
    pass


def _read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


_ESCAPES = {"\\": "\\", '"': '"', "'": "'", "n": "\n", "t": "\t", "0": "\0"}


def _unescape(body):
    """A C string literal's body as bytes then text: \\xHH escapes are UTF-8 bytes, as in the source."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
        elif body[i + 1] == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            out.append(int(m.group(0), 16))
            i += 2 + len(m.group(0))
        else:
            out += _ESCAPES[body[i + 1]].encode("utf-8")
            i += 2
    return out.decode("utf-8")


_TOKEN = re.compile(r'\s+|//[^\n]*|"((?:[^"\\\n]|\\.)*)"|,')


def _rows_of(body):
    """The strings of a table body, one per row: adjacent literals join, // comments are skipped."""
    rows, current, at = [], None, 0
    while at < len(body):
        m = _TOKEN.match(body, at)
        if not m:
            raise GameTableError("unexpected %r" % body[at:at + 20])
        at = m.end()
        token = m.group(0)
        if token == ",":
            if current is None:
                raise GameTableError("a row without a string")
            rows.append(current)
            current = None
        elif token.startswith('"'):
            current = (current or "") + _unescape(m.group(1))
    if current is not None:
        rows.append(current)
    return rows


def row_names():
    """{"Img": {"BtBack": 29, ..., "Count": 81}, "Snd": {...}, ...} from ResDefault.h."""
    names = {}
    for space, body in re.findall(r"namespace (\w+) \{\s*enum Row : int \{(.*?)\};", _read(RES_NAMES), re.S):
        names[space] = {name: int(value) for name, value in re.findall(r"(\w+) = (\d+),", body)}
    if not names:
        raise GameTableError("%s: no row names found" % RES_NAMES)
    return names


def resource_tables():
    """{"R_Img": [...81 file names...], "R_Sound": [...], ...}, every table of ResDefault.cpp in row order.

    Each table must have exactly as many rows as the Count of the row names that size it."""
    names = row_names()
    text = _read(RES_TABLES)
    tables = {}
    for table, space, body in re.findall(
            r"constexpr const char\* (R_\w+)\[(\w+)::Count\] = \{(.*?)\n\};", text, re.S):
        try:
            rows = _rows_of(body)
        except (GameTableError, KeyError, AttributeError, UnicodeDecodeError) as e:
            raise GameTableError("%s: %s: cannot read a row (%s)" % (RES_TABLES, table, e))
        wanted = names.get(space, {}).get("Count")
        if wanted != len(rows):
            raise GameTableError("%s: %s has %d rows, %s::Count is %s" % (RES_TABLES, table, len(rows), space, wanted))
        tables[table] = rows
    declared = re.findall(r"extern const char\* const (R_\w+)\[", _read(RES_NAMES))
    missing = [t for t in declared if t not in tables]
    if not declared or missing:
        raise GameTableError("%s: tables declared in ResDefault.h not found: %s" % (RES_TABLES, ", ".join(missing)))
    return tables


def _number(text):
    value = float(text)
    return int(value) if value.is_integer() else value


def formations(side):
    """Side 1's or side 2's formation table: 8 formations of 5 (x, y) canvas points, disc order."""
    name = "kFormationsSide%d" % side
    m = re.search(r"\b%s = \{(.*?)\n\};" % name, _read(FORMATION_TABLES), re.S)
    if not m:
        raise GameTableError("%s: table %s not found" % (FORMATION_TABLES, name))
    rows = []
    for line in m.group(1).split("\n"):
        line = line.split("//")[0]
        points = [(_number(x), _number(y))
                  for x, y in re.findall(r"\{\s*(-?[\d.]+)f?\s*,\s*(-?[\d.]+)f?\s*\}", line)]
        if points:
            rows.append(points)
    if len(rows) != FORMATION_COUNT or any(len(r) != DISCS_PER_SIDE for r in rows):
        raise GameTableError("%s: %s is not %d formations of %d points" % (FORMATION_TABLES, name, FORMATION_COUNT,
                                                                           DISCS_PER_SIDE))
    return rows
