"""The game's sounds: crowd, whistles, knocks, jingles and the commentary, made with sox and
espeak-ng and encoded to mono MP3 with lame.

Everything is repeatable: sox runs with -R (fixed seeds for its noise and dither), our own
tones use a seeded generator, and lame writes no tags that hold a time.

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

RATE = 44100
BITRATE = "96"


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


def cheer(st, seconds, seed):
    """A roar that swells up and dies away."""
    roar = st.synth(seconds, "pinknoise", ["highpass", 300, "lowpass", 3500, "fade", "q", 0.25, seconds, 1.6])
    shouts = babble(st, seconds, 12, seed, pitch=(55, 99),
                    vowels=["aaa", "ê", "ôôô", "a", "hê", "ya", "vào", "ô la"])
    shouts = st.fx(shouts, ["fade", "q", 0.3, seconds, 1.4])
    return st.mix([(roar, 0.5), (shouts, 1.0)])


# ------------------------------------------------------------------ tones written sample by sample

def whistle_samples(blasts, seed=3):
    """A pea whistle: a high tone trilled by the pea about 27 times a second, with breath noise."""
    rng = random.Random(seed)
    out = []
    phase = 0.0
    for length, gap in blasts:
        n = int(length * RATE)
        for i in range(n):
            t = i / float(RATE)
            trill = math.sin(2 * math.pi * 27 * t)
            f = 2850 + 90 * trill
            phase += 2 * math.pi * f / RATE
            env = min(1.0, t / 0.015) * min(1.0, (length - t) / 0.05)
            am = 0.72 + 0.28 * trill
            s = math.sin(phase) + 0.18 * math.sin(2 * phase) + 0.12 * (rng.random() * 2 - 1)
            out.append(0.55 * env * am * s)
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
    x = crowd(st, 12.0, seed=101)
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
    voice = st.speak("Foul!", voice="en", speed=150, pitch=40, amplitude=180)
    voice = st.delayed(voice, 0.55, ["reverb", 20])
    return st.mix([(w, 0.8), (voice, 1.0)], ["gain", "-n", "-1"])


def s_shot_ball(st):
    return st.fx(st.tone(thud_samples()), ["lowpass", 1800, "gain", "-n", "-1"])


def s_in_goal(st):
    voice = st.speak("Vào! Vàooo! Vào rồi!", voice="vi", speed=150, pitch=75, amplitude=200)
    voice = st.delayed(voice, 0.25, ["reverb", 30])
    return st.mix([(cheer(st, 3.6, 202), 0.7), (voice, 1.0)], ["gain", "-n", "-1"])


def s_goal1(st):
    voice = st.speak("Goal! Goooal!", voice="en", speed=120, pitch=75, amplitude=200)
    voice = st.delayed(voice, 0.25, ["reverb", 30])
    return st.mix([(cheer(st, 3.6, 303), 0.7), (voice, 1.0)], ["gain", "-n", "-1"])


def s_splash(st):
    n = Notes(st)
    arp = n.line("pluck", [("C5", 0.12), ("E5", 0.12), ("G5", 0.12), ("C6", 0.12), ("E6", 0.12), ("G6", 0.4),
                           (None, 2.0)], gain=-4)
    chord = st.delayed(n.get("pad", "C4+E4+G4+C5", 2.2, gain=-10), 0.6)
    hit = st.delayed(n.get("brass", "C5", 1.6, gain=-14), 0.6)
    low = st.delayed(n.get("bass", "C3", 1.8, gain=-6), 0.6)
    whoosh = st.synth(0.9, "pinknoise", ["highpass", 1500, "fade", "h", 0.6, 0.9, 0.3, "gain", -16])
    return st.mix([(arp, 1), (chord, 1), (hit, 1), (low, 1), (whoosh, 1)],
                  ["trim", 0, 3.0, "reverb", 40, "fade", "q", 0, 3.0, 0.6, "gain", "-n", "-1"])


CHORDS = [("C", ["C4", "G4", "C5", "E5", "G5", "E5", "C5", "G4"], "C4+E4+G4", "C3"),
          ("G", ["B3", "G4", "B4", "D5", "G5", "D5", "B4", "G4"], "B3+D4+G4", "G2"),
          ("Am", ["A3", "E4", "A4", "C5", "E5", "C5", "A4", "E4"], "A3+C4+E4", "A2"),
          ("F", ["A3", "F4", "A4", "C5", "F5", "C5", "A4", "F4"], "A3+C4+F4", "F2"),
          ("Dm", ["A3", "D4", "F4", "A4", "D5", "A4", "F4", "D4"], "A3+D4+F4", "D3"),
          ("G", ["B3", "D4", "G4", "B4", "D5", "B4", "G4", "D4"], "B3+D4+G4", "G2")]


def s_menu_sound(st):
    """Six bars at 120 beats a minute (12 s), looping: plucked arpeggios, a pad, bass and a light beat."""
    n = Notes(st)
    eighth = 0.25
    arp, pad, bass, beat = [], [], [], []
    for _, notes, chord, root in CHORDS + CHORDS[:1]:
        arp += [(p, eighth) for p in notes]
        pad.append((chord, 2.0))
        bass += [(root, 1.0), (root, 0.5), (root, 0.5)]
    for _ in range(len(CHORDS) + 1):
        for b in range(4):
            beat.append(("kick", 0.25) if b % 2 == 0 else ("hat", 0.25))
            beat.append(("hat", 0.25))
    tracks = [(n.line("pluck", arp, gain=-6), 1.0), (n.line("pad", pad, gain=-14), 1.0),
              (n.line("bass", bass, gain=-8), 1.0),
              (st.concat([n.get("kick" if k == "kick" else "hat", 0, d, gain=-6 if k == "kick" else -22)
                          for k, d in beat]), 1.0)]
    x = st.mix(tracks, ["reverb", 35, 50, 70])
    return st.loop(x, 12.0, 1.0, ["gain", "-n", "-2"])


def s_finish_cup(st):
    """A brass fanfare over timpani and cymbals, 8 s, looping."""
    n = Notes(st)
    trip = 1 / 6.0
    melody = [("G4", trip), ("G4", trip), ("G4", trip), ("C5", 1.0), ("G4", 0.5), ("C5", 0.25), ("E5", 0.25),
              ("G5", 1.0), ("E5", 0.5), ("F5", trip), ("F5", trip), ("F5", trip), ("A5", 1.0), ("G5", 0.5),
              ("E5", 0.5), ("C5", 0.25), ("E5", 0.25), ("G5", 1.0), (None, 1.0)]
    harmony = [("E4", 1.5), ("E4", 1.5), ("E4", 1.5), ("A4", 1.5), ("C5", 1.0), ("E5", 2.0)]
    drums = [("kick", 0.5)] * 18
    tracks = [(n.line("brass", melody, gain=-8), 1.0), (n.line("brass", harmony, gain=-16), 1.0),
              (n.line("pad", [("C4+E4+G4", 3.0), ("F4+A4+C5", 3.0), ("C4+E4+G4", 3.0)], gain=-16), 1.0),
              (st.concat([n.get("kick", 0, d, gain=-4) for _, d in drums]), 0.8)]
    crash = st.synth(2.0, "whitenoise", ["highpass", 4000, "fade", "q", 0.005, 2.0, 1.9, "gain", -14])
    tracks.append((crash, 1.0))
    x = st.mix(tracks, ["reverb", 55, 40, 90])
    return st.loop(x, 8.0, 1.0, ["gain", "-n", "-2"])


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


def commentary(key):
    def make(st):
        v = st.speak(COMMENTARY[key], voice="vi", speed=160, pitch=45, amplitude=190)
        return st.fx(v, ["highpass", 120, "reverb", 15, 50, 30] + VOICE_LIMITER + ["pad", 0.05, 0.15,
                                                                               "gain", "-n", "-1"])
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
