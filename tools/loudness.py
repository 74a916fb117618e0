"""Loudness of the game's sounds as a broadcast loudness meter reads it, and the level each kind of
sound is made to, so music, effects and voices keep the same balance whatever their peaks.

The measure is the usual one (ITU-R BS.1770 / EBU R 128): the signal is K-weighted (a high shelf
for the head's effect and a high-pass below the range that matters), its mean square taken over
400 ms windows and expressed in LUFS. A music loop or a spoken line is measured by its gated
integrated loudness; a short effect by its loudest 400 ms window (momentary maximum), since a
click or a knock lasts less than one integration window.

sox does the filtering (its biquad effect, in floating point); the windows are summed here.
"""

import array
import math
import operator
import os
import shutil
import subprocess
import tempfile

RATE = 44100

MUSIC, EFFECT, VOICE = "music", "effect", "voice"

# Target loudness by kind, LUFS. Effects sit above the music so a click or a whistle is heard over
# the menu loop or the crowd; voices sit between, clear over the crowd without shouting.
TARGETS = {MUSIC: -23.0, EFFECT: -17.0, VOICE: -18.0}
TOLERANCE = 0.5        # LU: how far a finished file may lie from its target
PEAK_CEILING = -1.0    # dBFS: no sample may be made louder than this

# Kind of every sound the tables name; a sound with words in it is a voice.
KIND_OF = {
    "sound/bg_music.mp3": MUSIC,     # the crowd bed under the match
    "sound/menu_sound.mp3": MUSIC,
    "sound/finish_cup.mp3": MUSIC,
    "sound/splash.mp3": MUSIC,
    "sound/whistle.mp3": EFFECT,
    "sound/touch.mp3": EFFECT,
    "sound/boo.mp3": EFFECT,
    "sound/shot_ball.mp3": EFFECT,
    "sound/foul.mp3": VOICE,         # a whistle and the call "Foul!"
    "sound/in_goal.mp3": VOICE,
    "sound/goal1.mp3": VOICE,
}
COMMENTARY_KIND = VOICE            # every other sound is a commentary line

WINDOW = 0.4           # s, the integration window
STEP = 0.01            # s, how far windows move; finer than the usual 100 ms, so a short line
                       # measures the same wherever the encoder's delay puts its start
ABSOLUTE_GATE = -70.0  # LUFS
RELATIVE_GATE = -10.0  # LU below the ungated loudness


class MeasureError(RuntimeError):
    pass


def kind_of(name):
    return KIND_OF.get(name, COMMENTARY_KIND)


def _k_weighting(rate):
    """The two biquads of the K-weighting at `rate`, as sox biquad arguments (b0 b1 b2 a0 a1 a2).
    The analogue design is the standard's; it is mapped to the sample rate by the bilinear
    transform, which gives the published 48 kHz coefficients exactly."""
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10.0 ** (gain_db / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = [(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1.0 + k / q + k * k
    highpass = [1.0, -2.0, 1.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]
    return shelf, highpass


def _samples(path, weighted):
    """Mono float samples of a sound file at RATE, K-weighted or not."""
    if shutil.which("sox") is None:
        raise MeasureError("sox not found (install it: scripts/setup)")
    effects = []
    if weighted:
        for stage in _k_weighting(RATE):
            effects += ["biquad"] + ["%.17g" % c for c in stage]
    with tempfile.TemporaryDirectory(prefix="brimzel_loudness_") as work:
        raw = os.path.join(work, "samples.f32")
        cmd = ["sox", "-R", "-D", path, "-t", "f32", "-r", str(RATE), "-c", "1", raw] + effects
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if p.returncode != 0:
            raise MeasureError("sox cannot read %s: %s" % (path, p.stderr.decode("utf-8", "replace").strip()[:200]))
        data = array.array("f")
        with open(raw, "rb") as f:
            data.frombytes(f.read())
    if array.array("f", [1.0]).tobytes() != b"\x00\x00\x80\x3f":
        data.byteswap()   # sox writes little-endian floats
    return data


def _lufs(mean_square):
    return -0.691 + 10.0 * math.log10(mean_square) if mean_square > 0 else float("-inf")


def _slice_energies(data, step):
    """Sum of squares of each `step`-second slice (the last one padded with silence)."""
    n = max(1, int(round(step * RATE)))
    out = []
    for start in range(0, len(data), n):
        chunk = data[start:start + n]
        out.append(math.fsum(map(operator.mul, chunk, chunk)))
    return out or [0.0]


def _window_mean_squares(data, step):
    """Mean square of every WINDOW-long window starting at a multiple of `step`; a sound shorter
    than one window is measured as one window holding it and silence."""
    slices = _slice_energies(data, step)
    per = int(round(WINDOW / step))
    window_samples = per * int(round(step * RATE))
    count = max(1, len(slices) - per + 1)
    running = math.fsum(slices[:per])
    out = [running / window_samples]
    for i in range(1, count):
        running += slices[i + per - 1] - slices[i - 1]
        out.append(max(0.0, running) / window_samples)
    return out


def integrated(data):
    """Gated integrated loudness (LUFS) of K-weighted samples."""
    blocks = [m for m in _window_mean_squares(data, STEP) if _lufs(m) > ABSOLUTE_GATE]
    if not blocks:
        return float("-inf")
    gate = _lufs(math.fsum(blocks) / len(blocks)) + RELATIVE_GATE
    kept = [m for m in blocks if _lufs(m) > gate]
    return _lufs(math.fsum(kept) / len(kept))


def momentary_max(data):
    """Loudness (LUFS) of the loudest 400 ms window of K-weighted samples."""
    return _lufs(max(_window_mean_squares(data, STEP)))


def loudness(path, kind):
    """The loudness by which a sound of this kind is judged, LUFS."""
    data = _samples(path, weighted=True)
    return momentary_max(data) if kind == EFFECT else integrated(data)


def peak_db(path):
    """Highest sample magnitude, dBFS."""
    data = _samples(path, weighted=False)
    top = max(max(data, default=0.0), -min(data, default=0.0))
    return 20.0 * math.log10(top) if top > 0 else float("-inf")


def checked_gain(path, name, gain):
    """`gain` (dB) unless it would push a sample of the sound above the peak ceiling: then the
    sound cannot meet its target without clipping, or a limiter that changes how it sounds."""
    kind = kind_of(name)
    peak = peak_db(path) + gain
    if peak > PEAK_CEILING:
        raise MeasureError("reaching %.1f LUFS (%s) would put its peak at %.1f dBFS, above %.1f"
                           % (TARGETS[kind], kind, peak, PEAK_CEILING))
    return gain


def gain_to_target(path, name):
    """dB to add to the sound so it meets its kind's target."""
    level = loudness(path, kind_of(name))
    if level == float("-inf"):
        raise MeasureError("silent")
    return checked_gain(path, name, TARGETS[kind_of(name)] - level)


def level(path, name):
    """The sound's loudness by the measure of its kind, LUFS."""
    return loudness(path, kind_of(name))


def check(level_lufs, name):
    """Raises MeasureError unless a finished file's loudness lies within TOLERANCE of its target."""
    kind = kind_of(name)
    if abs(level_lufs - TARGETS[kind]) > TOLERANCE:
        raise MeasureError("loudness %.2f LUFS, the %s target is %.1f +- %.1f"
                           % (level_lufs, kind, TARGETS[kind], TOLERANCE))
