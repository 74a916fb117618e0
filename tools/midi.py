"""A small Standard MIDI File writer for the generator's tunes, which fluidsynth plays on a General
MIDI sound font: one track per part, notes given in beats, the tempo fixed.

A Song collects parts; Song.write(path) writes a format-1 file whose bytes depend only on the notes,
so the rendered sound is repeatable.
"""

import struct

TICKS_PER_BEAT = 480
DRUMS = 9  # General MIDI's percussion channel (the tenth)

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb2' -> 46."""
    n = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + n


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Part:
    """One instrument on one channel: notes (start beat, length in beats, pitch, velocity)."""

    def __init__(self, program, channel, volume=100, pan=64, reverb=40):
        self.program, self.channel, self.volume, self.pan, self.reverb = program, channel, volume, pan, reverb
        self.notes = []

    def note(self, start, length, pitch, velocity=90):
        number = pitch if isinstance(pitch, int) else note_number(pitch)
        self.notes.append((start, length, number, velocity))
        return self

    def chord(self, start, length, pitches, velocity=80):
        for p in pitches:
            self.note(start, length, p, velocity)
        return self

    def events(self):
        ch = self.channel
        ev = [(0, 0, bytes([0xB0 | ch, 7, self.volume])), (0, 0, bytes([0xB0 | ch, 10, self.pan])),
              (0, 0, bytes([0xB0 | ch, 91, self.reverb])), (0, 0, bytes([0xB0 | ch, 93, 0]))]
        if ch != DRUMS:
            ev.append((0, 1, bytes([0xC0 | ch, self.program])))
        for start, length, number, velocity in self.notes:
            on = int(round(start * TICKS_PER_BEAT))
            off = int(round((start + length) * TICKS_PER_BEAT))
            # note-offs sort before note-ons at the same tick, so a repeated note is struck again
            ev.append((on, 3, bytes([0x90 | ch, number, velocity])))
            ev.append((off, 2, bytes([0x80 | ch, number, 0])))
        ev.sort(key=lambda e: (e[0], e[1], e[2]))
        return ev


class Song:
    def __init__(self, bpm):
        self.bpm = bpm
        self.parts = []

    def part(self, program, channel, **kw):
        p = Part(program, channel, **kw)
        self.parts.append(p)
        return p

    def seconds(self, beats):
        return beats * 60.0 / self.bpm

    def write(self, path):
        tempo = int(round(60_000_000 / self.bpm))
        tracks = [self._track([(0, 0, b"\xFF\x51\x03" + tempo.to_bytes(3, "big"))])]
        tracks += [self._track(p.events()) for p in self.parts]
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_BEAT))
            for t in tracks:
                f.write(b"MTrk" + struct.pack(">I", len(t)) + t)

    @staticmethod
    def _track(events):
        out = bytearray()
        now = 0
        for tick, _, data in events:
            out += _varlen(tick - now) + data
            now = tick
        out += _varlen(0) + b"\xFF\x2F\x00"
        return bytes(out)
