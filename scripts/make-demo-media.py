#!/usr/bin/env python3
"""Makes the demo course's media: a short chime, the recording scene's three model clips (a
clip is a phrase of hummed syllables, one tone each), the dictation's tune and a higher chime
that the word test plays when an item reaches its top level (8-bit mono WAV), a film of a few
solid-colour frames (uncompressed YUV4MPEG2) and the picture of the media control strip (six
buttons in their three states, up, down and disabled, as a run-length coded 8-bit BMP), for the
media scene and for the comment window. Run it again after changing them:
python3 scripts/make-demo-media.py"""

import importlib.util
import math
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PICTURES = importlib.util.spec_from_file_location("pictures", ROOT / "scripts" / "make-demo-pictures.py")
pictures = importlib.util.module_from_spec(PICTURES)
PICTURES.loader.exec_module(pictures)

RATE = 11025


def wav_file(samples):
    """8-bit mono PCM at RATE."""
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


def chime_wav(seconds=0.4, frequency=880):
    count = int(RATE * seconds)
    samples = bytes(128 + int(90 * math.sin(2 * math.pi * frequency * i / RATE) * (1 - i / count)) for i in range(count))
    return wav_file(samples)


# The model phrases of the recording scene: one pitch per syllable, a short pause after each.
MODEL_PHRASES = {"model_hello": [220, 180], "model_morning": [200, 240, 190], "model_thanks": [240, 200]}
SYLLABLE_SECONDS = 0.22
PAUSE_SECONDS = 0.06


def phrase_wav(pitches):
    samples = bytearray()
    count = int(RATE * SYLLABLE_SECONDS)
    for pitch in pitches:
        for i in range(count):
            envelope = math.sin(math.pi * i / count)
            samples.append(128 + int(80 * envelope * math.sin(2 * math.pi * pitch * i / RATE)))
        samples += bytes([128]) * int(RATE * PAUSE_SECONDS)
    return wav_file(bytes(samples))


def dictation_wav(notes=(523, 587, 659, 698, 784, 698, 659, 587), seconds=0.2):
    """The dictation's audio: a short tune of plain notes, each fading out."""
    count = int(RATE * seconds)
    samples = bytearray()
    for frequency in notes:
        samples += bytes(128 + int(70 * math.sin(2 * math.pi * frequency * i / RATE) * (1 - i / count)) for i in range(count))
    return wav_file(samples)


def yuv(r, g, b):
    y = round(0.257 * r + 0.504 * g + 0.098 * b + 16)
    u = round(-0.148 * r - 0.291 * g + 0.439 * b + 128)
    v = round(0.439 * r - 0.368 * g - 0.071 * b + 128)
    return y, u, v


def film_y4m(width=64, height=48, fps=3):
    colours = [(0xD0, 0x30, 0x30), (0x30, 0xA0, 0x30), (0x30, 0x50, 0xD0)] * 2
    data = bytearray(f"YUV4MPEG2 W{width} H{height} F{fps}:1 Ip A1:1 C420jpeg\n".encode())
    for colour in colours:
        y, u, v = yuv(*colour)
        data += b"FRAME\n" + bytes([y]) * (width * height)
        data += bytes([u]) * (width * height // 4) + bytes([v]) * (width * height // 4)
    return bytes(data)


CELL = 24
# Row colours of the states: up, down (pressed), disabled.
STATE_FILLS = [1, 2, 3]
STRIP_PALETTE = [(0x20, 0x20, 0x20), (0xC0, 0x80, 0x40), (0x80, 0x50, 0x20), (0x90, 0x90, 0x90), (0xFF, 0xFF, 0xFF)]
GLYPH = 4


def glyph_points(button):
    """The white marks of a button in a cell: play, text, stop, to start, back, forward."""
    if button == 0:
        return [(8 + x, 6 + y) for x in range(9) for y in range(12) if abs(y - 6) <= 6 - x * 2 // 3]
    if button == 1:
        return [(6 + x, 6) for x in range(12)] + [(11 + x, 6 + y) for x in range(2) for y in range(12)]
    if button == 2:
        return [(7 + x, 7 + y) for x in range(10) for y in range(10)]
    if button == 3:
        return [(6 + x, 6 + y) for x in range(2) for y in range(12)] + triangle_left(10)
    if button == 4:
        return triangle_left(4) + triangle_left(11)
    return [(23 - x, y) for x, y in triangle_left(4) + triangle_left(11)]


def triangle_left(left):
    return [(left + x, 6 + y) for x in range(8) for y in range(12) if abs(y - 6) <= x * 3 // 4]


def strip_picture():
    pixels = [[0] * (CELL * 6) for _ in range(CELL * 3)]
    for row, fill_colour in enumerate(STATE_FILLS):
        for button in range(6):
            pictures.fill(pixels, (button * CELL + 1, row * CELL + 1, CELL - 2, CELL - 2), fill_colour)
            for x, y in glyph_points(button):
                pixels[row * CELL + y][button * CELL + x] = GLYPH
    return pixels


if __name__ == "__main__":
    media = ROOT / "demo" / "media"
    (media / "chime.wav").write_bytes(chime_wav())
    for name, pitches in MODEL_PHRASES.items():
        (media / (name + ".wav")).write_bytes(phrase_wav(pitches))
    (media / "dictation.wav").write_bytes(dictation_wav())
    (media / "_zu1done.wav").write_bytes(chime_wav(0.3, 1320))
    (media / "colours.y4m").write_bytes(film_y4m())
    strip = pictures.bmp_file(strip_picture(), STRIP_PALETTE)
    (ROOT / "demo" / "kolt.vxa" / "media_strip.bmp").write_bytes(strip)
    # The comment window's strip, under the name it loads.
    (ROOT / "demo" / "kolt.vxa" / "_mbtns.bmp").write_bytes(strip)
