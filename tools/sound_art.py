"""The game's sounds: crowd, whistles, knocks, jingles and the commentary, made with sox, the
English voice of festival (the slt HTS voice), espeak-ng for Vietnamese, and tunes written as MIDI
(midi.py) and played by fluidsynth on the General MIDI sound font FluidR3; encoded to mono MP3
with lame.

Everything is repeatable: sox runs with -R (fixed seeds for its noise and dither), our own
tones use a seeded generator, festival's HTS voice and fluidsynth give the same samples for the
same input, and lame writes no tags that hold a time.

Each maker leaves its sound peak-normalised; make_sound then sets its loudness to the target of
its kind (music, effect or voice, see loudness.py and README.md), so the balance between sounds
does not depend on how dense each one is.
"""

import array
import math
import os
import random
import shutil
import subprocess
import wave

import loudness
import midi

RATE = 44100
BITRATE = "96"
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


class ToolError(RuntimeError):
    pass


def _run(cmd):
    if shutil.which(cmd[0]) is None:
        raise ToolError("%s not found (install it: scripts/setup)" % cmd[0])
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        raise ToolError("%s failed: %s" % (" ".join(cmd[:3]), p.stderr.decode("utf-8", "replace").strip()[:300]))


class Studio:
    """A scratch folder and the few operations every sound is built from."""

    def __init__(self, workdir):
        self.dir = workdir
        self.count = 0
        os.makedirs(workdir, exist_ok=True)

    def tmp(self, tag="t"):
        self.count += 1
        return os.path.join(self.dir, "%s_%04d.wav" % (tag, self.count))

    def sox(self, *args):
        _run(["sox", "-R", "-D"] + [str(a) for a in args])

    def synth(self, dur, tones, effects=(), out=None):
        out = out or self.tmp("syn")
        self.sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", dur, *tones.split(), *effects)
        return out

    def fx(self, src, effects, out=None):
        out = out or self.tmp("fx")
        self.sox(src, "-r", RATE, "-c", 1, "-b", 16, out, *effects)
        return out

    def mix(self, inputs, effects=(), out=None):
        """inputs: list of (file, volume)."""
        out = out or self.tmp("mix")
        if len(inputs) == 1:
            return self.fx(inputs[0][0], ["vol", inputs[0][1]] + list(effects), out)
        args = ["-m"]
        for f, v in inputs:
            args += ["-v", v, f]
        self.sox(*args, "-r", RATE, "-c", 1, "-b", 16, out, *effects)
        return out

    def concat(self, inputs, effects=(), out=None):
        out = out or self.tmp("cat")
        self.sox(*inputs, "-r", RATE, "-c", 1, "-b", 16, out, *effects)
        return out

    def delayed(self, src, seconds, effects=()):
        return self.fx(src, ["pad", "%.3f" % seconds, "0"] + list(effects))

    def speak(self, text, voice="vi", speed=165, pitch=50, amplitude=160, effects=()):
        raw = self.tmp("say")
        _run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-a", str(amplitude), "-w", raw, text])
        return self.fx(raw, ["rate", "-v", RATE] + list(effects))

    def say_english(self, text, stretch=1.0, effects=()):
        """An English line in festival's slt voice (a natural American woman's voice), its
        silences trimmed so it starts and ends with the words."""
        raw, script = self.tmp("festival"), os.path.join(self.dir, "line%04d.txt" % self.count)
        with open(script, "w", encoding="utf-8") as f:
            f.write(text)
        _run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)",
              "-eval", "(Parameter.set 'Duration_Stretch %.2f)" % stretch, script, "-o", raw])
        return self.trim(self.fx(raw, ["rate", "-v", RATE]), effects)

    def play(self, song, seconds):
        """Plays a midi.Song on the sound font; `seconds` of it, mono."""
        mid = os.path.join(self.dir, "song%04d.mid" % self.count)
        self.count += 1
        song.write(mid)
        raw = self.tmp("fluid")
        if not os.path.exists(SOUND_FONT):
            raise ToolError("%s not found (install fluid-soundfont-gm: scripts/setup)" % SOUND_FONT)
        _run(["fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", "-g", "0.5", "-r", str(RATE), "-O", "s16",
              "-T", "wav", "-F", raw, SOUND_FONT, mid])
        return self.fx(raw, ["remix", "-", "trim", 0, seconds, "pad", 0, seconds, "trim", 0, seconds])

    def trim(self, src, effects=()):
        """A line that starts with its first word and ends shortly after its last: silence under
        -48 dB is cut from both ends, then 5 ms in and 40 ms out are faded so no cut clicks."""
        cut = self.fx(src, ["silence", "1", "0.005", "-48d", "reverse", "silence", "1", "0.005", "-48d", "reverse"])
        return self.fx(cut, ["fade", "q", "0.005", "-0", "0.04"] + list(effects))

    def tone(self, samples):
        """Writes float samples (-1..1) as a 16-bit mono WAV."""
        out = self.tmp("tone")
        data = array.array("h", (int(max(-1.0, min(1.0, s)) * 32000) for s in samples))
        with wave.open(out, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(data.tobytes())
        return out

    def loop(self, src, length, fold, effects=()):
        """Makes `src` (at least length + fold long) loop: its tail past `length` is cross-faded into
        its start, so the end runs into the beginning without a seam."""
        head = self.fx(src, ["trim", 0, fold, "fade", "q", fold])
        tail = self.fx(src, ["trim", length, fold, "fade", "q", 0, fold, fold])
        joint = self.mix([(head, 1), (tail, 1)])
        body = self.fx(src, ["trim", fold, length - fold])
        return self.concat([joint, body], effects)

    def encode(self, src, mp3):
        os.makedirs(os.path.dirname(mp3), exist_ok=True)
        _run(["lame", "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b", BITRATE, src, mp3])


# ------------------------------------------------------------------ crowd

SYLLABLES = ["ba", "la", "ô", "ê", "a", "hô", "vào", "đi", "nào", "hê", "ma", "ya", "ơi", "dô", "lên", "ha",
             "oa", "yê", "hu", "bo", "tà", "rê"]


def babble(st, seconds, voices, seed, pitch=(25, 75), vowels=None):
    """Many voices talking over each other, blurred by the stands' echo: a crowd's murmur."""
    rng = random.Random(seed)
    parts = []
    for k in range(voices):
        words = vowels or SYLLABLES
        text = " ".join(rng.choice(words) for _ in range(int(seconds * 4) + 8))
        v = st.speak(text, voice=rng.choice(["vi", "en", "es", "it", "pt"]), speed=rng.randint(150, 230),
                     pitch=rng.randint(*pitch), amplitude=120)
        parts.append((st.fx(v, ["pad", "%.2f" % rng.uniform(0, 1.5), "0", "trim", 0, seconds,
                                "pad", 0, seconds]), 0.3))
    mixed = st.mix(parts, ["trim", 0, seconds])
    return st.fx(mixed, ["highpass", 180, "lowpass", 2200, "reverb", 80, 50, 100, "trim", 0, seconds])


def crowd(st, seconds, seed, level=1.0):
    noise = st.synth(seconds, "pinknoise", ["highpass", 150, "lowpass", 1800, "tremolo", 0.37, 30,
                                            "tremolo", 0.11, 40])
    voices = babble(st, seconds, 10, seed)
    return st.mix([(noise, 0.35 * level), (voices, 0.9 * level)])


def read_samples(path):
    with wave.open(path, "rb") as w:
        data = array.array("h", w.readframes(w.getnframes()))
    return [v / 32768.0 for v in data]


def applause_samples(seconds, seed, density=45):
    """Hands clapping all over the stands: many short bright slaps, each with its own pitch."""
    rng = random.Random(seed)
    out = [0.0] * int(seconds * RATE)
    for _ in range(int(seconds * density)):
        start = int(rng.uniform(0, seconds - 0.05) * RATE)
        band = _BandPass(rng.uniform(900, 2600), 1.6)
        gain = rng.uniform(0.3, 1.0)
        for i in range(int(0.03 * RATE)):
            out[start + i] += gain * band.run(rng.random() * 2 - 1) * math.exp(-i / (0.006 * RATE))
    return out


def match_crowd(st, seconds, period, seed):
    """The crowd of a match: a murmur that swells and settles (twice a loop), an "ooh" at a near
    miss, a burst of applause and a few shouts, all inside one loop `period` so it repeats without
    a seam."""
    rng = random.Random(seed)
    bed = read_samples(crowd(st, seconds, seed))
    swell = [0.72 + 0.28 * math.sin(2 * math.pi * (i / float(RATE)) * 2 / period - 1.2) ** 2
             for i in range(len(bed))]
    parts = [(st.tone([b * g for b, g in zip(bed, swell)]), 1.0)]
    ooh = babble(st, 1.8, 12, seed + 1, pitch=(60, 99), vowels=["ôôô", "ô", "uuu", "ồ"])
    parts.append((st.delayed(st.fx(ooh, ["fade", "q", 0.45, 1.8, 1.0]), 2.6), 0.8))
    clap = st.tone(applause_samples(2.2, seed + 2))
    parts.append((st.delayed(st.fx(clap, ["fade", "q", 0.3, 2.2, 1.2, "reverb", 60]), 6.3), 0.5))
    for k in range(3):
        shout = babble(st, 0.8, 2, seed + 10 + k, pitch=(40, 80), vowels=["hê", "vào", "ê", "lên", "ô la"])
        parts.append((st.delayed(st.fx(shout, ["fade", "q", 0.1, 0.8, 0.4]), rng.uniform(0.6, period - 1.5)), 0.5))
    return st.mix(parts, ["trim", 0, seconds])


def cheer(st, seconds, seed):
    """A roar that swells up and dies away."""
    roar = st.synth(seconds, "pinknoise", ["highpass", 300, "lowpass", 3500, "fade", "q", 0.25, seconds, 1.6])
    shouts = babble(st, seconds, 12, seed, pitch=(55, 99),
                    vowels=["aaa", "ê", "ôôô", "a", "hê", "ya", "vào", "ô la"])
    shouts = st.fx(shouts, ["fade", "q", 0.3, seconds, 1.4])
    return st.mix([(roar, 0.5), (shouts, 1.0)])


# ------------------------------------------------------------------ tones written sample by sample

class _BandPass:
    """A two-pole resonator (the cookbook band-pass, constant peak gain) for noise and breath."""

    def __init__(self, f, q):
        w = 2 * math.pi * f / RATE
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        self.b0, self.b2 = alpha / a0, -alpha / a0
        self.a1, self.a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def run(self, x):
        y = self.b0 * x + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1, self.y2, self.y1 = self.x1, x, self.y1, y
        return y


def whistle_samples(blasts, seed=3):
    """A referee's pea whistle: a tone near 3 kHz chopped by the cork pea spinning in its chamber
    (a trill of about 40 a second, a little unsteady, the pitch wobbling with it), breath noise
    through the same chamber, a pitch that rises as the blast starts and sags as it stops."""
    rng = random.Random(seed)
    breath = _BandPass(3000, 6)
    out = []
    phase = trill = 0.0
    for length, gap in blasts:
        n = int(length * RATE)
        wobble = rng.uniform(0, 2 * math.pi)
        for i in range(n):
            t = i / float(RATE)
            rate = 39 + 4 * math.sin(2 * math.pi * 1.7 * t + wobble) + rng.uniform(-3, 3)
            trill += 2 * math.pi * rate / RATE
            spin = 0.5 + 0.5 * math.sin(trill)
            onset = min(1.0, t / 0.035)
            release = min(1.0, (length - t) / 0.06)
            f = 2650 + 350 * onset - 180 * (1 - release) + 140 * (spin - 0.5)
            phase += 2 * math.pi * f / RATE
            env = min(1.0, t / 0.008) * release
            am = 0.12 + 0.88 * spin ** 1.6
            tone = math.sin(phase) + 0.22 * math.sin(2 * phase + 0.4) + 0.06 * math.sin(3 * phase)
            air = breath.run(rng.random() * 2 - 1) * (0.5 + 0.5 * spin)
            out.append(0.5 * env * (am * tone + 0.9 * air))
        out.extend([0.0] * int(gap * RATE))
    return out


def click_samples():
    """The button click: a short bright tock. It rings for a few tens of milliseconds rather than
    a bare tick, so it can reach the effects' loudness without its peak clipping."""
    out = []
    rng = random.Random(5)
    for i in range(int(0.2 * RATE)):
        t = i / float(RATE)
        env = min(1.0, t / 0.002) * math.exp(-t / 0.035)
        s = math.sin(2 * math.pi * 2400 * t) + 0.25 * math.sin(2 * math.pi * 1200 * t)
        if t < 0.002:
            s += 0.15 * (rng.random() * 2 - 1)
        out.append(0.8 * env * s)
    return out


def thud_samples():
    """A disc knocking the ball: a falling low body under a soft slap, long enough to carry the
    effects' loudness without clipping."""
    out = []
    rng = random.Random(7)
    phase = 0.0
    lp = 0.0
    for i in range(int(0.45 * RATE)):
        t = i / float(RATE)
        f = 75 + 150 * math.exp(-t / 0.03)
        phase += 2 * math.pi * f / RATE
        body = math.sin(phase) * math.exp(-t / 0.12)
        lp += 0.08 * ((rng.random() * 2 - 1) - lp)        # a soft one-pole low-passed slap
        slap = lp * 3.5 * math.exp(-t / 0.012)
        out.append(0.9 * (0.85 * body + slap))
    return out


# ------------------------------------------------------------------ music

NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(name):
    """'C5' -> Hz (A4 = 440)."""
    return 440.0 * 2 ** ((NOTE[name[0]] + 12 * (int(name[-1]) - 4)) / 12.0)


class Notes:
    """Caches one WAV per distinct note so a tune is a single concatenation."""

    def __init__(self, st):
        self.st = st
        self.cache = {}

    def get(self, kind, pitch, dur, gain=-6):
        key = (kind, pitch, dur, gain)
        if key not in self.cache:
            st = self.st
            if pitch is None:
                self.cache[key] = st.synth(dur, "sine 100", ["vol", 0])
            elif kind == "pluck":
                self.cache[key] = st.synth(dur, "pluck %.2f" % freq(pitch), ["fade", "q", 0.005, dur, 0.03,
                                                                           "gain", gain])
            elif kind == "bass":
                self.cache[key] = st.synth(dur, "triangle %.2f" % freq(pitch), ["fade", "q", 0.01, dur, 0.15,
                                                                              "lowpass", 600, "gain", gain])
            elif kind == "pad":
                tones = " ".join(("sine %.2f" if i == 0 else "sine mix %.2f") % freq(p)
                                for i, p in enumerate(pitch.split("+")))
                self.cache[key] = st.synth(dur, tones, ["tremolo", 4, 15, "fade", "q", 0.25, dur, 0.3,
                                                       "gain", gain])
            elif kind == "brass":
                f = freq(pitch)
                tones = "sawtooth %.2f square mix %.2f sine mix %.2f" % (f, f * 1.003, f * 2)
                self.cache[key] = st.synth(dur, tones, ["lowpass", 2200, "fade", "q", 0.03, dur, 0.08,
                                                       "gain", gain])
            elif kind == "kick":
                self.cache[key] = st.synth(dur, "sine 150-45", ["fade", "q", 0.002, dur, dur - 0.01, "gain", gain])
            elif kind == "hat":
                self.cache[key] = st.synth(dur, "whitenoise", ["highpass", 7000, "fade", "q", 0.001, dur,
                                                               dur - 0.005, "gain", gain])
            else:
                raise ValueError(kind)
        return self.cache[key]

    def line(self, kind, seq, gain=-6):
        """seq: list of (pitch or None for a rest, duration)."""
        return self.st.concat([self.get(kind, p, d, gain) for p, d in seq])


# ------------------------------------------------------------------ the sounds

def s_bg_music(st):
    x = match_crowd(st, 12.0, 10.0, seed=101)
    return st.loop(x, 10.0, 2.0, ["gain", "-n", "-4"])


def s_whistle(st):
    w = st.tone(whistle_samples([(0.22, 0.09), (0.75, 0.1)]))
    return st.fx(w, ["highpass", 900, "reverb", 25, 50, 60, "gain", "-n", "-1"])


def s_touch(st):
    return st.fx(st.tone(click_samples()), ["gain", "-n", "-2"])


def s_boo(st):
    voices = []
    rng = random.Random(11)
    for k in range(12):
        f = rng.uniform(105, 185)
        v = st.synth(2.6, "sawtooth %.1f-%.1f" % (f, f * rng.uniform(0.82, 0.95)),
                     ["tremolo", "%.2f" % rng.uniform(4, 7), 25, "lowpass", 520, "lowpass", 700,
                      "pad", "%.2f" % rng.uniform(0, 0.35), "0", "trim", 0, 2.6])
        voices.append((v, 0.22))
    bed = st.synth(2.6, "brownnoise", ["lowpass", 500])
    voices.append((bed, 0.3))
    return st.mix(voices, ["reverb", 70, 40, 100, "fade", "q", 0.35, 2.6, 0.9, "gain", "-n", "-2"])


def s_foul(st):
    w = st.fx(st.tone(whistle_samples([(0.5, 0.05)])), ["highpass", 900])
    voice = st.say_english("Foul!", stretch=0.9, effects=["highpass", 100] + VOICE_LIMITER)
    voice = st.delayed(st.trim(st.fx(voice, ["reverb", 15, 50, 30])), 0.55)
    return st.mix([(w, 0.8), (voice, 1.0)], ["pad", 0, 0.03, "gain", "-n", "-1"])


def s_shot_ball(st):
    return st.fx(st.tone(thud_samples()), ["lowpass", 1800, "gain", "-n", "-1"])


def s_in_goal(st):
    voice = st.trim(st.speak("Vào! Vàooo! Vào rồi!", voice=VI_VOICE, speed=145, pitch=62, amplitude=200,
                             effects=["highpass", 110]))
    voice = st.delayed(voice, 0.25, ["reverb", 20, 50, 40])
    return st.mix([(cheer(st, 3.6, 202), 0.7), (voice, 1.0)], ["gain", "-n", "-1"])


def s_goal1(st):
    voice = st.say_english("Goal! Goal!", stretch=1.25, effects=["highpass", 100] + VOICE_LIMITER)
    voice = st.delayed(voice, 0.25, ["reverb", 20, 50, 40])
    return st.mix([(cheer(st, 3.6, 303), 0.7), (voice, 1.0)], ["gain", "-n", "-1"])


# General MIDI programs (0-based) and drum notes the tunes use.
EPIANO, VIBES, STRINGS, BASS, FLUTE = 4, 11, 48, 33, 73
TRUMPET, BRASS, HORN, TIMPANI, HARP, GLOCKEN = 56, 61, 60, 47, 46, 9
KICK, SNARE, SIDE_STICK, CLOSED_HAT, OPEN_HAT, CRASH, RIDE = 36, 38, 37, 42, 46, 49, 51


def _looped(st, song, cycle_beats, cut_beat, fold=0.5, effects=()):
    """A tune that repeats every `cycle_beats`, written twice and a little more: the second pass,
    which starts over the first pass's ringing notes and reverb exactly as every later pass will,
    is cut out and its end cross-faded into the ringing past it, so the loop has no restart. The
    cut falls `cut_beat` into the first bar, inside held notes rather than on a downbeat, so the
    sound is as loud on both sides of the join as anywhere else in the tune."""
    cycle, cut = song.seconds(cycle_beats), song.seconds(cut_beat)
    whole = st.play(song, 2 * cycle + cut + fold + 0.1)
    second = st.fx(whole, ["trim", cycle + cut, cycle + fold])
    return st.loop(second, cycle, fold, effects)


def s_splash(st):
    """The title card's sting, 3 s: a harp sweeping up into a brass and string chord over a
    timpani roll and a cymbal."""
    song = midi.Song(120)
    harp = song.part(HARP, 0, volume=110, reverb=70)
    for k, p in enumerate(["C4", "E4", "G4", "C5", "E5", "G5", "C6", "E6"]):
        harp.note(k * 0.125, 2.5, p, 70 + 5 * k)
    song.part(BRASS, 1, volume=105, reverb=60).chord(1.0, 3.2, ["C4", "G4", "C5", "E5"], 100)
    song.part(STRINGS, 2, volume=90, reverb=70).chord(1.0, 4.0, ["C3", "G3", "E4", "G4", "C5"], 85)
    song.part(TIMPANI, 3, volume=110).note(1.0, 1.5, "C3", 115).note(2.5, 1.0, "G2", 80)
    drums = song.part(0, midi.DRUMS, volume=100, reverb=60)
    for k in range(8):
        drums.note(k * 0.125, 0.1, SNARE, 30 + 8 * k)
    drums.note(1.0, 1.0, CRASH, 110)
    x = st.play(song, 3.4)
    return st.fx(x, ["trim", 0, 3.0, "fade", "q", 0.005, 3.0, 0.9, "gain", "-n", "-1"])


# The menu's six bars: chord, its arpeggio over two beats twice, bass root, melody notes (beat, length, pitch).
MENU_BARS = [
    (["C4", "E4", "G4", "C5"], "C2", [(0, 1.5, "E5"), (1.5, 0.5, "D5"), (2, 1, "C5"), (3, 1, "G4")]),
    (["B3", "D4", "G4", "B4"], "G1", [(0, 1.5, "D5"), (1.5, 0.5, "C5"), (2, 2, "B4")]),
    (["A3", "C4", "E4", "A4"], "A1", [(0, 1, "C5"), (1, 1, "E5"), (2, 1.5, "A5"), (3.5, 0.5, "G5")]),
    (["A3", "C4", "F4", "A4"], "F1", [(0, 1.5, "F5"), (1.5, 0.5, "E5"), (2, 2, "C5")]),
    (["A3", "D4", "F4", "A4"], "D2", [(0, 1, "D5"), (1, 1, "F5"), (2, 1, "A5"), (3, 1, "F5")]),
    (["B3", "D4", "G4", "B4"], "G1", [(0, 2, "G5"), (2, 1, "F5"), (3, 1, "D5")]),
]


MENU_CUT = 0.25


def _menu_song(passes):
    song = midi.Song(120)
    keys = song.part(EPIANO, 0, volume=92, pan=52, reverb=50)
    lead = song.part(VIBES, 1, volume=88, pan=76, reverb=60)
    pad = song.part(STRINGS, 2, volume=62, reverb=70)
    bass = song.part(BASS, 3, volume=100)
    drums = song.part(0, midi.DRUMS, volume=80, reverb=30)
    bars = MENU_BARS * passes + MENU_BARS[:1]
    for b, (chord, root, melody) in enumerate(bars):
        t = 4.0 * b
        for k in range(8):
            keys.note(t + 0.5 * k, 0.5, chord[[0, 1, 2, 3, 2, 1, 2, 3][k]], 62 + (8 if k % 4 == 0 else 0))
        pad.chord(t, 4.0, chord[1:], 55)
        for beat, length, pitch in ((0, 1.5, root), (1.5, 0.5, root), (2, 1, root), (3, 0.5, root),
                                    (3.5, 0.5, midi.note_number(root) + 12)):
            bass.note(t + beat, length * 0.95, pitch, 88)
        for beat, length, pitch in melody:
            lead.note(t + beat, length, pitch, 76)
        for k in range(8):
            drums.note(t + 0.5 * k, 0.25, CLOSED_HAT, 44 if k % 2 else 58)
        for beat in (0, 2.5):
            drums.note(t + beat, 0.25, KICK, 84)
        for beat in (1, 3):
            drums.note(t + beat, 0.25, SIDE_STICK, 60)
    return song


def s_menu_sound(st):
    """Six bars at 120 beats a minute (12 s), looping: electric piano arpeggios, a vibraphone
    tune, strings, a finger bass and a light kit."""
    return _looped(st, _menu_song(2), 24, MENU_CUT, 0.5, ["gain", "-n", "-2"])


# The fanfare's four bars: the harmony (brass chord, timpani root) and the trumpets' tune, whose
# last beat is the triplet that leads back into its first note.
FANFARE_BARS = [
    (["C4", "E4", "G4", "C5"], "C3", [(0, 2, "C5"), (2, 1, "G4"), (3, 0.5, "C5"), (3.5, 0.5, "E5")]),
    (["C4", "E4", "G4", "C5"], "C3", [(0, 2, "G5"), (2, 1, "E5"), (3, 1 / 3.0, "F5"), (10 / 3.0, 1 / 3.0, "F5"),
                                      (11 / 3.0, 1 / 3.0, "F5")]),
    (["C4", "F4", "A4", "C5"], "F2", [(0, 2, "A5"), (2, 1, "G5"), (3, 0.5, "E5"), (3.5, 0.5, "C5")]),
    (["B3", "D4", "F4", "G4"], "G2", [(0, 1.5, "D5"), (1.5, 0.5, "E5"), (2, 1, "D5"), (3, 1 / 3.0, "G4"),
                                      (10 / 3.0, 1 / 3.0, "G4"), (11 / 3.0, 1 / 3.0, "G4")]),
]


FANFARE_CUT = 0.25


def _fanfare_song(passes):
    song = midi.Song(120)
    trumpets = song.part(TRUMPET, 0, volume=112, pan=58, reverb=70)
    brass = song.part(BRASS, 1, volume=92, pan=70, reverb=70)
    horns = song.part(HORN, 2, volume=84, pan=46, reverb=70)
    strings = song.part(STRINGS, 3, volume=78, reverb=80)
    timpani = song.part(TIMPANI, 4, volume=110, reverb=60)
    drums = song.part(0, midi.DRUMS, volume=90, reverb=70)
    bars = FANFARE_BARS * passes + FANFARE_BARS[:1]
    for b, (chord, root, tune) in enumerate(bars):
        t = 4.0 * b
        for beat, length, pitch in tune:
            trumpets.note(t + beat, length * 0.92, pitch, 104 if beat == 0 else 92)
        for beat in (0, 2):
            brass.chord(t + beat, 1.8, chord[1:], 84)
        horns.chord(t, 3.9, chord[:2], 70)
        strings.chord(t, 4.0, [midi.note_number(p) + 12 for p in chord], 60)
        timpani.note(t, 0.9, root, 112).note(t + 2, 0.9, root, 96)
        drums.note(t + 2, 0.25, SNARE, 70)
        if b % 4 == 0:
            drums.note(t, 2.0, CRASH, 104)
        else:
            drums.note(t, 1.0, RIDE, 70)
        if b % 4 == 3:
            for k in range(6):
                drums.note(t + 3 + k / 6.0, 0.15, SNARE, 50 + 8 * k)
    return song


def s_finish_cup(st):
    """A brass fanfare over strings, timpani and cymbals, 8 s (four bars at 120), looping."""
    return _looped(st, _fanfare_song(2), 16, FANFARE_CUT, 0.5, ["gain", "-n", "-2"])


# A fast limiter taking the top 4 dB off the speech's peaks (as a broadcast chain would), so
# every line can reach the voices' loudness without clipping: peak to full scale, then an
# instant attack above -4 dB with a 50 ms release.
VOICE_LIMITER = ["gain", "-n", "0", "compand", "0,0.05", "-90,-90,-4,-4,0,-4", "0", "-90", "0"]

# Vietnamese commentary lines: short calls a football commentator makes for each event.
COMMENTARY = {
    "start_match": "Trận đấu bắt đầu!",
    "danger": "Nguy hiểm!",
    "danger 2": "Rất nguy hiểm! Bóng đang ở trước khung thành!",
    "not_goal": "Không vào!",
    "mentality": "Một tinh thần thi đấu tuyệt vời!",
    "shot_sleazy2": "Cú sút quá nhẹ!",
    "shot_sleazy3": "Sút yếu quá, thật đáng tiếc!",
    "swith_false": "Chuyền hỏng rồi!",
    "not_succes": "Không thành công!",
    "shot_many": "Sút liên tục! Dồn dập quá!",
}


# espeak-ng's Vietnamese voice, lower and a little slower than its default (175 words a minute,
# pitch 50), as a commentator speaks on air.
VI_VOICE = "vi"


def commentary(key):
    def make(st):
        v = st.trim(st.speak(COMMENTARY[key], voice=VI_VOICE, speed=150, pitch=40, amplitude=190,
                             effects=["highpass", 120]))
        # a touch of the commentary box's room, then the tail cut where it falls under hearing
        v = st.trim(st.fx(v, ["reverb", 12, 50, 25] + VOICE_LIMITER))
        return st.fx(v, ["pad", 0.02, 0.06, "gain", "-n", "-1"])
    return make


SOUNDS = {
    "sound/bg_music.mp3": s_bg_music,
    "sound/whistle.mp3": s_whistle,
    "sound/touch.mp3": s_touch,
    "sound/boo.mp3": s_boo,
    "sound/foul.mp3": s_foul,
    "sound/shot_ball.mp3": s_shot_ball,
    "sound/in_goal.mp3": s_in_goal,
    "sound/goal1.mp3": s_goal1,
    "sound/splash.mp3": s_splash,
    "sound/menu_sound.mp3": s_menu_sound,
    "sound/finish_cup.mp3": s_finish_cup,
}
for _key in COMMENTARY:
    SOUNDS["sound/%s.mp3" % _key] = commentary(_key)


def make_sound(name, out_dir, workdir):
    """Makes the sound, brings it to its kind's loudness target and checks the encoded file
    against it (a file off its target fails like any broken asset). The encoder takes a little
    off some sounds (up to about 0.6 LU of reverberant speech at this bit rate), so the gain is
    measured again on the encoded file and corrected once."""
    st = Studio(os.path.join(workdir, name.replace("/", "_").replace(" ", "_")))
    wav = SOUNDS[name](st)
    mp3 = os.path.join(out_dir, name)
    try:
        target = loudness.TARGETS[loudness.kind_of(name)]
        gain = loudness.gain_to_target(wav, name)
        st.encode(st.fx(wav, ["gain", "%.2f" % gain]), mp3)
        level = loudness.level(mp3, name)
        if abs(level - target) > loudness.TOLERANCE / 2:
            gain = loudness.checked_gain(wav, name, gain + target - level)
            st.encode(st.fx(wav, ["gain", "%.2f" % gain]), mp3)
            level = loudness.level(mp3, name)
        loudness.check(level, name)
    except loudness.MeasureError as e:
        raise ToolError(str(e))
