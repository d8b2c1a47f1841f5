"""Every sound of the game and the sound table "voice/voice.json".

Effects are synthesised from a few tones and noise bursts (numpy) at 22050 Hz
mono, peaks at -3 dBFS, with short fades so no effect clicks, and stored as
Ogg Vorbis (16-bit WAV where that is smaller). "bgm" is a calm 40-second loop rendered on a circle (notes that ring
past the end continue at the start), so it loops without a seam; it is stored
as Ogg Vorbis. The burst chain sound is the one MP3, "voice/bubblebomb.mp3":
the game queues that file and plays it at most once per 69 ms, which spreads a
long chain of bursts into a rattle. Noise comes from a generator seeded per
sound, so every run writes the same samples.
"""
import io
import os
import subprocess
import tempfile
import wave

import numpy as np

from common import write_bytes, write_json

RATE = 22050
PEAK = 10 ** (-3 / 20)
BOMB_MP3 = "voice/bubblebomb.mp3"


def t_axis(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def env(n, attack=0.005, decay=None, total=None):
    """Attack then exponential decay (decay = seconds to fall to 1/e)."""
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    d = np.exp(-t / decay) if decay else np.ones(n)
    return a * d


def tone(freq, seconds, decay=None, attack=0.005, shape="sine", harmonics=()):
    t = t_axis(seconds)
    if callable(freq):
        phase = 2 * np.pi * np.cumsum(freq(t)) / RATE
    else:
        phase = 2 * np.pi * freq * t
    if shape == "sine":
        s = np.sin(phase)
    elif shape == "tri":
        s = 2 / np.pi * np.arcsin(np.sin(phase))
    else:  # soft saw
        s = sum(np.sin(k * phase) / k for k in range(1, 8)) * 0.6
    for k, amp in harmonics:
        s = s + amp * np.sin(k * phase)
    return s * env(len(t), attack, decay)


def noise(seconds, seed, decay=None, attack=0.002, smooth=1):
    rng = np.random.default_rng(seed)
    s = rng.uniform(-1, 1, int(RATE * seconds))
    if smooth > 1:  # a moving average is a gentle low-pass
        s = np.convolve(s, np.ones(smooth) / smooth, mode="same") * np.sqrt(smooth)
    return s * env(len(s), attack, decay)


def seq(*parts):
    """(start seconds, samples) pairs mixed into one buffer."""
    end = max(int(start * RATE) + len(p) for start, p in parts)
    out = np.zeros(end)
    for start, p in parts:
        i = int(start * RATE)
        out[i:i + len(p)] += p
    return out


def note(n):
    """Frequency of a MIDI note number."""
    return 440.0 * 2 ** ((n - 69) / 12)


def finish(s, fade=0.006):
    s = np.asarray(s, dtype=float)
    n = min(len(s) // 2, int(RATE * fade))
    if n:
        ramp = np.linspace(0, 1, n)
        s[:n] *= ramp
        s[-n:] *= ramp[::-1]
    peak = np.max(np.abs(s)) or 1.0
    return s / peak * PEAK


def chime(notes, step, length=0.35, decay=0.12):
    return seq(*[(i * step, tone(note(n), length, decay, harmonics=[(2, 0.3), (3, 0.12)]))
                 for i, n in enumerate(notes)])


def sweep(f0, f1, seconds, decay=None, shape="sine"):
    return tone(lambda t: f0 + (f1 - f0) * t / seconds, seconds, decay, shape=shape)


def thud(freq, seconds=0.22):
    return sweep(freq * 1.6, freq, seconds, decay=0.07) + 0.3 * noise(seconds, int(freq), 0.02, smooth=8)


def effects():
    """name -> samples (before levelling)."""
    e = {}
    e["btn"] = tone(2200, 0.05, 0.008) + 0.5 * noise(0.05, 1, 0.004, smooth=2)
    e["switch"] = seq((0, tone(900, 0.05, 0.02)), (0.06, tone(1300, 0.06, 0.02)))
    e["target"] = sweep(320, 640, 0.28, 0.2) * np.hanning(int(RATE * 0.28))
    e["buy"] = chime([88, 95], 0.09, 0.4, 0.13)
    e["shoot"] = sweep(950, 380, 0.12, 0.05) + 0.35 * noise(0.12, 2, 0.03, smooth=3)
    e["selectprop"] = chime([79, 83, 86, 91], 0.05, 0.25, 0.07)
    e["5combo"] = chime([72, 76, 79, 84], 0.08, 0.4, 0.15)
    e["collect"] = chime([91, 96], 0.06, 0.3, 0.09)
    e["catsave"] = tone(lambda t: 620 + 330 * np.sin(np.pi * t / 0.42) + 18 * np.sin(2 * np.pi * 7 * t),
                        0.42, 0.25, attack=0.03, harmonics=[(2, 0.25), (3, 0.1)])
    e["star_lighten"] = chime([93, 100], 0.07, 0.45, 0.16)
    e["starbegin"] = sweep(500, 1500, 0.3, 0.25) * np.hanning(int(RATE * 0.3)) + \
        0.15 * noise(0.3, 3, 0.12, smooth=2)
    e["complete"] = chime([72, 76, 79, 84, 88], 0.09, 0.45, 0.16)
    e["eliminate"] = sweep(720, 1250, 0.09, 0.025) + 0.4 * noise(0.09, 4, 0.012, smooth=2)
    e["noeliminate"] = thud(140, 0.16)
    e["b_drop_green"] = thud(110)
    e["b_drop_purple"] = thud(90)
    e["b_drop_yellow"] = thud(130)
    e["b_hit_maoqiu1"] = tone(lambda t: 260 + 90 * np.sin(2 * np.pi * 14 * t) * np.exp(-t / 0.1),
                              0.25, 0.1, shape="tri")
    e["canhit"] = tone(620, 0.08, 0.015, harmonics=[(2.7, 0.5)]) + 0.4 * noise(0.08, 5, 0.008, smooth=4)
    e["wallhit"] = tone(1600, 0.04, 0.006)
    e["rock"] = noise(0.26, 6, 0.07, smooth=12) + 0.5 * thud(80, 0.26)
    e["lightning"] = sweep(2400, 300, 0.4, 0.15, shape="saw") * 0.5 + noise(0.4, 7, 0.1, smooth=2) * \
        (0.5 + 0.5 * np.sign(np.sin(2 * np.pi * 31 * t_axis(0.4))))
    e["fire_end"] = noise(0.5, 8, 0.18, attack=0.04, smooth=6) + 0.3 * sweep(300, 900, 0.5, 0.2)
    e["blackhole"] = tone(lambda t: 800 * np.exp(-t / 0.18) + 70 + 25 * np.sin(2 * np.pi * 9 * t),
                          0.6, 0.3, shape="tri")
    e["bonus"] = chime([96], 0.0, 0.18, 0.06)
    e["gembreak"] = seq((0, noise(0.45, 9, 0.08) * 0.5),
                        *[(0.01 * i, tone(f, 0.4, 0.09))
                          for i, f in enumerate([2350, 3120, 3710, 4430, 5270])])
    e["bomb"] = noise(0.6, 10, 0.16, smooth=24) * 1.4 + sweep(120, 40, 0.6, 0.2)
    e["fire"] = noise(0.4, 11, 0.14, attack=0.03, smooth=5) + 0.25 * sweep(200, 600, 0.4, 0.15)
    e["lose"] = chime([67, 63, 60], 0.2, 0.5, 0.2)
    e["win"] = chime([72, 76, 79, 84, 79, 84], 0.1, 0.5, 0.2)
    e["star1"] = chime([84, 88], 0.05, 0.35, 0.12)
    e["star2"] = chime([86, 89], 0.05, 0.35, 0.12)
    e["star3"] = chime([88, 91, 96], 0.05, 0.4, 0.14)
    e["ui_open_chest"] = seq((0, sweep(180, 120, 0.2, 0.15, shape="saw") * 0.4),
                             (0.15, chime([84, 88, 91, 96], 0.06, 0.3, 0.1)))
    e["item_color"] = chime([86, 90, 93], 0.04, 0.25, 0.08)
    return e


def bgm():
    """A 40-second loop: 16 bars of 4 beats at 96 beats a minute; soft pad
    chords and a plucked arpeggio, mixed on a circle."""
    beat = 60 / 96
    bars = 16
    total = int(round(bars * 4 * beat * RATE))
    out = np.zeros(total)
    chords = [[57, 60, 64], [53, 57, 60], [48, 52, 55], [55, 59, 62]]  # Am F C G

    def add(start, samples):
        i = int(round(start * RATE)) % total
        n = len(samples)
        first = min(n, total - i)
        out[i:i + first] += samples[:first]
        if n > first:
            out[:n - first] += samples[first:]

    for bar in range(bars):
        chord = chords[bar % 4]
        start = bar * 4 * beat
        for n in chord:  # pad: slow attack, long release that rings into the next bar
            s = tone(note(n), 4 * beat + 1.5, attack=0.6, shape="tri") * 0.16
            s *= np.exp(-np.maximum(0, t_axis(4 * beat + 1.5) - 4 * beat) / 0.5)
            add(start, s)
        pattern = [0, 1, 2, 1, 0, 2, 1, 2]
        for k, idx in enumerate(pattern):
            n = chord[idx] + 12 + (12 if bar % 8 >= 4 and k % 4 == 3 else 0)
            add(start + k * beat / 2, tone(note(n), 0.9, 0.25, harmonics=[(2, 0.2)]) * 0.22)
        add(start, tone(note(chord[0] - 12), 1.6, 0.5, attack=0.01) * 0.3)  # soft bass
    return out


def wav_bytes(samples):
    pcm = (np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes()
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    return out.getvalue()


def encode(samples, suffix, command):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        dst = os.path.join(tmp, "out" + suffix)
        with open(src, "wb") as f:
            f.write(wav_bytes(samples))
        subprocess.run(command(src, dst), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with open(dst, "rb") as f:
            return f.read()


def ogg_bytes(samples):
    return encode(samples, ".ogg", lambda s, d: [
        "oggenc", "--quiet", "--serial", "1", "-q", "3", "-o", d, s])


def mp3_bytes(samples):
    return encode(samples, ".mp3", lambda s, d: [
        "lame", "--quiet", "-m", "m", "-b", "64", "--noreplaygain", "-t", s, d])


def sound_files():
    """(name, path, data) for every entry of the sound table. Effects are Ogg
    Vorbis, a few times smaller than WAV; an effect so short that Vorbis's
    headers outweigh its samples stays WAV. The table's names stay, so the
    game's cues never see the format."""
    out = []
    for name, samples in effects().items():
        samples = finish(samples)
        if name == "eliminate":
            out.append((name, BOMB_MP3, samples, mp3_bytes(samples)))
            continue
        wav, ogg = wav_bytes(samples), ogg_bytes(samples)
        if len(ogg) < len(wav):
            out.append((name, "voice/%s.ogg" % name, samples, ogg))
        else:
            out.append((name, "voice/%s.wav" % name, samples, wav))
    loop = bgm()
    loop = loop / np.max(np.abs(loop)) * PEAK
    out.append(("bgm", "voice/bgm.ogg", loop, ogg_bytes(loop)))
    return out


def generate(assets):
    table = []
    for name, path, samples, data in sound_files():
        write_bytes(assets, path, data)
        table.append({"open": True, "name": name, "path": path,
                      "timepiece": round(len(samples) / RATE, 3)})
    write_json(assets, "voice/voice.json", {"soundUrl": table})
