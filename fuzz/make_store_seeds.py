#!/usr/bin/python3
"""Writes the seed inputs of the stored-values fuzz target: the keys and values the game's
season store holds after a league set-up, during a championship, and a few values of the other
SQLite types a damaged or hand-edited file may hold. Run: make_store_seeds.py OUT_FOLDER

Record format (see StoreValuesInput.h): kind (0 integer, 1 real, 2 text, 3 blob, 4 null), key
length, key, value length (2 bytes little-endian), value; integers and reals are 8 bytes
little-endian.
"""

import os
import struct
import sys

INTEGER, REAL, TEXT, BLOB, NULL = range(5)

LEAGUE = ["Bulgaria", "Canada", "China", "Cuba", "Czech", "Denmark", "Egypt", "Estonia",
          "Hungary", "Iceland", "Indonesia", "Liberia", "Malaysia", "Namibia", "Newzealand",
          "Nigeria", "Norway", "Thailand", "Sweden", "Vietnam"]
WORLD = ["Algeria", "Argentina", "Australia", "Belgium", "Bosnia", "Brazil", "Cameroon", "Chile"]


def record(kind, key, value=b""):
    if kind == INTEGER:
        value = struct.pack("<q", value)
    elif kind == REAL:
        value = struct.pack("<d", value)
    elif kind == TEXT:
        value = value.encode("utf-8")
    key = key.encode("utf-8")
    return bytes([kind, len(key)]) + key + struct.pack("<H", len(value)) + value


def league():
    out = [record(INTEGER, "MyIdPre", 4), record(INTEGER, "CountMatchPre", 0),
           record(INTEGER, "RoundTablePre", 1)]
    for slot, name in enumerate(LEAGUE, start=1):
        out += [record(INTEGER, "IdPre%d" % slot, slot - 1), record(TEXT, "NamePre%d" % slot, name),
                record(TEXT, "LogoPre%d" % slot, "L/%s.jpg" % name)]
        out += [record(INTEGER, word % slot, 0)
                for word in ("ScorePre%d", "WinPre%d", "DrawPre%d", "LostPre%d")]
    return out[:64]


def championship():
    out = [record(INTEGER, "MyId", 5), record(INTEGER, "RoundTable", 2),
           record(INTEGER, "CountMatch", 1), record(INTEGER, "Final", 0)]
    for slot, name in enumerate(WORLD, start=1):
        out += [record(INTEGER, "Id%d" % slot, slot - 1), record(TEXT, "Name%d" % slot, name),
                record(TEXT, "Logo%d" % slot, "W/%s.jpg" % name),
                record(INTEGER, "Goal1%d" % slot, 2), record(INTEGER, "Goal2%d" % slot, 1)]
    return out[:64]


def odd_values():
    return [record(INTEGER, "Score1", 2**40), record(INTEGER, "Score2", -2**63),
            record(REAL, "Score3", 2.5), record(REAL, "Score4", float("nan")),
            record(TEXT, "Name1", "Thoát game?"), record(TEXT, "Name2", "12 goals"),
            record(BLOB, "Logo1", b"\x00\xffL/Cuba.jpg"), record(NULL, "Final"),
            record(TEXT, "RoundTable", "")]


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, records in (("league", league()), ("championship", championship()),
                          ("odd_values", odd_values())):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(b"".join(records))


if __name__ == "__main__":
    main()
