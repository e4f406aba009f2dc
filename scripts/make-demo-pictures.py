#!/usr/bin/env python3
"""Draws the demo course's pictures as run-length coded 8-bit BMP files (small enough to keep in
the tree): the login background with its name panel, a green OK button with a tick and a red
Cancel button with a cross, the coloured cards of the drag-and-drop exercise, the village
picture with the matrix of its click regions (a byte per pixel, drawn in the grey palette that
matrices are read with), the recording scene's room, buttons, meter, sign and clip toggles, the
dictation's header with its done button at the right end, the backgrounds, buttons, bars and
signs of the test scenes, the help box's panel with its print and close buttons, the
check-status pictures with their button, the question card with its yes and no buttons, and
the backgrounds of the glossary and comment windows with a cross where their close buttons
lie. Run it again after changing the drawing:
python3 scripts/make-demo-pictures.py"""

import struct
from pathlib import Path

WIDTH, HEIGHT = 640, 480
PALETTE = [(0x3C, 0x5A, 0x78), (0xF0, 0xF0, 0xE8), (0x40, 0xA0, 0x40), (0xC0, 0x40, 0x40), (0xFF, 0xFF, 0xFF)]
BACKGROUND, PANEL, GREEN, RED, WHITE = range(5)

# The areas that the course's configuration names as the OK and Cancel click areas.
OK_AREA = (220, 260, 90, 40)
CANCEL_AREA = (330, 260, 90, 40)
PANEL_AREA = (180, 150, 280, 180)


def login_picture():
    pixels = [[BACKGROUND] * WIDTH for _ in range(HEIGHT)]
    fill(pixels, PANEL_AREA, PANEL)
    fill(pixels, OK_AREA, GREEN)
    fill(pixels, CANCEL_AREA, RED)
    left, top, width, height = OK_AREA
    for step in range(10):  # the tick
        thick_dot(pixels, left + 30 + step, top + 18 + step)
    for step in range(20):
        thick_dot(pixels, left + 40 + step, top + 27 - step)
    left, top, width, height = CANCEL_AREA
    for step in range(20):  # the cross
        thick_dot(pixels, left + 35 + step, top + 10 + step)
        thick_dot(pixels, left + 54 - step, top + 10 + step)
    return pixels


CARD_SIZE = 60
CARDS = {"card_red": (0xD0, 0x30, 0x30), "card_green": (0x30, 0xA0, 0x30), "card_blue": (0x30, 0x50, 0xD0)}


def card_picture():
    pixels = [[1] * CARD_SIZE for _ in range(CARD_SIZE)]
    fill(pixels, (0, 0, CARD_SIZE, 3), 0)
    fill(pixels, (0, CARD_SIZE - 3, CARD_SIZE, 3), 0)
    fill(pixels, (0, 0, 3, CARD_SIZE), 0)
    fill(pixels, (CARD_SIZE - 3, 0, 3, CARD_SIZE), 0)
    return pixels


# The village: a house and a tree on a meadow under the sky; the matrix gives the house region 1,
# the tree region 2 and the rest 0.
VILLAGE_WIDTH, VILLAGE_HEIGHT = 300, 200
VILLAGE_PALETTE = [(0x80, 0xC0, 0xF0), (0x50, 0xB0, 0x50), (0xC0, 0x50, 0x40), (0x30, 0x80, 0x30), (0x70, 0x48, 0x20)]
SKY, MEADOW, HOUSE, CROWN, TRUNK = range(5)
HOUSE_AREA = (40, 80, 100, 90)
CROWN_AREA = (190, 40, 80, 80)
TRUNK_AREA = (220, 120, 20, 50)
MATRIX_PALETTE = [(i, i, i) for i in range(256)]


def village_picture():
    pixels = [[SKY] * VILLAGE_WIDTH for _ in range(VILLAGE_HEIGHT)]
    fill(pixels, (0, 150, VILLAGE_WIDTH, VILLAGE_HEIGHT - 150), MEADOW)
    fill(pixels, HOUSE_AREA, HOUSE)
    fill(pixels, CROWN_AREA, CROWN)
    fill(pixels, TRUNK_AREA, TRUNK)
    return pixels


def village_regions():
    pixels = [[0] * VILLAGE_WIDTH for _ in range(VILLAGE_HEIGHT)]
    fill(pixels, HOUSE_AREA, 1)
    fill(pixels, CROWN_AREA, 2)
    fill(pixels, TRUNK_AREA, 2)
    return pixels


# The recording scene: a room whose marks show the invisible click areas of the scene (the
# return and clip areas, the play areas under the meters and the play-all bar), with a light band
# behind the hint captions.
RECORDING_PALETTE = [(0x28, 0x38, 0x58), (0xE8, 0xE4, 0xD8), (0xC0, 0x80, 0x40), (0xFF, 0xFF, 0xFF),
                     (0xD0, 0x30, 0x30), (0x70, 0x70, 0x70), (0x40, 0xB0, 0x40), (0x00, 0x00, 0x00)]
ROOM, BAND, MARK, GLYPH, REC, DIM, LEVEL, MASK = range(8)
RETURN_AREA = (547, 26, 65, 60)
CLIP_AREA = (30, 26, 65, 60)
PLAY_AREA_LEFTS = [225, 263, 303, 341, 382]
PLAY_ALL_AREA = (223, 340, 191, 21)
TAKE_BUTTON = (30, 25)
METER = (30, 15)
TOGGLE = 24


def play_glyph(pixels, left, top, size):
    """A white triangle pointing right, size pixels high."""
    for x in range(size // 2 + 1):
        for y in range(size):
            if abs(y - size // 2) <= size // 2 - x:
                pixels[top + y][left + x] = GLYPH


def recording_room():
    pixels = [[ROOM] * WIDTH for _ in range(HEIGHT)]
    fill(pixels, (0, 135, WIDTH, 45), BAND)
    fill(pixels, RETURN_AREA, MARK)
    left, top, width, height = RETURN_AREA
    for x in range(20):  # an arrow pointing back
        for y in range(21):
            if abs(y - 10) <= x // 2 + 1:
                pixels[top + 20 + y][left + 12 + x] = GLYPH
    fill(pixels, (left + 32, top + 27, 22, 7), GLYPH)
    fill(pixels, CLIP_AREA, MARK)
    play_glyph(pixels, CLIP_AREA[0] + 22, CLIP_AREA[1] + 16, 28)
    for left in PLAY_AREA_LEFTS:
        fill(pixels, (left, 319, 31, 18), MARK)
        play_glyph(pixels, left + 11, 322, 12)
    fill(pixels, PLAY_ALL_AREA, MARK)
    for step in range(3):
        play_glyph(pixels, PLAY_ALL_AREA[0] + 76 + step * 14, PLAY_ALL_AREA[1] + 3, 15)
    return pixels


def recording_sign():
    pixels = [[REC] * 60 for _ in range(20)]
    fill(pixels, (6, 5, 10, 10), GLYPH)
    fill(pixels, (22, 8, 32, 4), GLYPH)
    return pixels


def take_button(number):
    """Two frames: ready (a red dot) and recording (a white square on red); dots below count the
    take's number."""
    width, height = TAKE_BUTTON
    pixels = [[DIM] * (2 * width) for _ in range(height)]
    fill(pixels, (11, 5, 9, 9), REC)
    fill(pixels, (width, 0, width, height), REC)
    fill(pixels, (width + 11, 5, 9, 9), GLYPH)
    for frame in range(2):
        for mark in range(number):
            fill(pixels, (frame * width + 4 + mark * 5, 18, 3, 3), GLYPH)
    return pixels


def meter_strip():
    """Nine frames: frame f lights f of eight bars."""
    width, height = METER
    pixels = [[DIM] * (9 * width) for _ in range(height)]
    for frame in range(9):
        for bar in range(frame):
            fill(pixels, (frame * width + 2 + bar * 3, 3, 2, height - 6), LEVEL)
    return pixels


def clip_toggle():
    """Two frames of a round toggle, dark (not ticked) and light (ticked), above the mask half that
    is black where the toggle shows."""
    pixels = [[MASK if y >= TOGGLE else ROOM] * (2 * TOGGLE) for y in range(2 * TOGGLE)]
    radius = TOGGLE // 2
    for frame, colour in enumerate((DIM, BAND)):
        for y in range(TOGGLE):
            for x in range(TOGGLE):
                inside = (x - radius + 0.5) ** 2 + (y - radius + 0.5) ** 2 <= radius * radius
                pixels[y][frame * TOGGLE + x] = colour if inside else ROOM
                pixels[TOGGLE + y][frame * TOGGLE + x] = MASK if inside else GLYPH
    return pixels


# The test scenes: light panels where their black captions stand, a red exit box with a cross,
# a yellow skip box with an arrow, and the buttons, bars, signs and indicators they load.
TEST_PALETTE = [(0x30, 0x40, 0x60), (0xF0, 0xF0, 0xE8), (0x40, 0xA0, 0x40), (0xC0, 0x40, 0x40), (0xFF, 0xFF, 0xFF),
                (0x00, 0x00, 0x00), (0xE0, 0xB0, 0x40), (0x90, 0x90, 0x90)]
T_BACKGROUND, T_PANEL, T_GREEN, T_RED, T_WHITE, T_BLACK, T_YELLOW, T_GREY = range(8)


def test_background(panels, exit_area, skip_area):
    pixels = [[T_BACKGROUND] * WIDTH for _ in range(HEIGHT)]
    for panel in panels:
        fill(pixels, panel, T_PANEL)
    fill(pixels, exit_area, T_RED)
    left, top, width, height = exit_area
    size = min(width, height) - 8
    for step in range(size):
        dot(pixels, left + (width - size) // 2 + step, top + 4 + step, T_WHITE)
        dot(pixels, left + (width + size) // 2 - step, top + 4 + step, T_WHITE)
    fill(pixels, skip_area, T_YELLOW)
    left, top, width, height = skip_area
    fill(pixels, (left + width // 2 - 25, top + height // 2 - 1, 40, 3), T_WHITE)
    for step in range(8):
        fill(pixels, (left + width // 2 + 7 + step, top + height // 2 - 8 + step, 3, 3), T_WHITE)
        fill(pixels, (left + width // 2 + 7 + step, top + height // 2 + 6 - step, 3, 3), T_WHITE)
    return pixels


def zu1_background():
    panels = [(240, 88, 390, 125), (45, 110, 90, 62), (15, 362, 620, 22), (180, 398, 450, 30)]
    return test_background(panels, (553, 32, 65, 20), (178, 437, 132, 25))


def sp3_background():
    panels = [(46, 96, 89, 43), (176, 105, 450, 135), (180, 398, 450, 30)]
    return test_background(panels, (584, 23, 38, 38), (179, 437, 131, 25))


def frames(colours, width, height):
    pixels = [[0] * (width * len(colours)) for _ in range(height)]
    for index, colour in enumerate(colours):
        fill(pixels, (index * width, 0, width, height), colour)
    return pixels


def framed(width, height, colour):
    pixels = frames([T_BLACK], width, height)
    fill(pixels, (1, 1, width - 2, height - 2), colour)
    return pixels


def play_button():
    pixels = framed(30, 30, T_GREEN)
    for step in range(10):
        fill(pixels, (10 + step, 5 + step, 1, 20 - 2 * step), T_WHITE)
    return pixels


def tick(pixels, left, top, colour):
    for step in range(6):
        dot(pixels, left + step, top + 6 + step, colour)
    for step in range(12):
        dot(pixels, left + 6 + step, top + 11 - step, colour)


def enter_button():
    pixels = framed(60, 22, T_GREEN)
    tick(pixels, 20, 3, T_WHITE)
    return pixels


# The sign above its mask: the tick in green on black, then the mask, black where the tick is.
def ok_sign():
    width, height = 40, 30
    pixels = [[T_BLACK] * width for _ in range(height)] + [[T_WHITE] * width for _ in range(height)]
    tick(pixels, 10, 6, T_GREEN)
    tick(pixels, 10, 6 + height, T_BLACK)
    return pixels


def dot(pixels, x, y, colour):
    fill(pixels, (x, y, 3, 3), colour)


TEST_PICTURES = {
    "_zu1bg": zu1_background, "_sp3bg": sp3_background,
    "_zu1playbtn": play_button, "_sp3playbtn": play_button,
    "_zu1enterbtn": enter_button, "_sp3enterbtn": enter_button,
    "_zu1oksign": ok_sign, "_sp3oksign": ok_sign,
    "_zu1choicebar": lambda: framed(300, 22, T_PANEL), "_sp3choicebar": lambda: framed(300, 22, T_PANEL),
    # Frame 0 off, 1 right, 2 wrong; the level indicators off and lit.
    "_zu1blink3": lambda: frames([T_GREY, T_GREEN, T_RED], 20, 20),
    "_zu1blink1": lambda: frames([T_GREY, T_YELLOW], 20, 14),
    "_zu1blink2": lambda: frames([T_GREY, T_YELLOW], 20, 14),
}


# The help box: a panel over the scene with a frame round the page, and its two buttons.
HELP_WIDTH, HELP_HEIGHT = 640, 460
HELP_PALETTE = [(0xE8, 0xE0, 0xC8), (0x80, 0x60, 0x30), (0x40, 0xA0, 0x40), (0xC0, 0x40, 0x40), (0xFF, 0xFF, 0xFF)]
HELP_BUTTON = (60, 30)


def help_panel():
    pixels = [[0] * HELP_WIDTH for _ in range(HELP_HEIGHT)]
    fill(pixels, (4, 4, 632, 418), 1)
    return pixels


def help_button(colour):
    width, height = HELP_BUTTON
    pixels = [[colour] * width for _ in range(height)]
    fill(pixels, (20, 13, 20, 4), 4)
    return pixels


# The check-status pictures: a card with a tick or a cross and the button at (75, 155), 68 x 32,
# that closes it.
STATUS_WIDTH, STATUS_HEIGHT = 220, 200
STATUS_BUTTON = (75, 155, 68, 32)


def status_picture(correct):
    pixels = [[1] * STATUS_WIDTH for _ in range(STATUS_HEIGHT)]
    fill(pixels, STATUS_BUTTON, 0)
    mark = 2 if correct else 3
    if correct:
        for step in range(20):
            fill(pixels, (80 + step, 80 + step // 2, 4, 4), mark)
        for step in range(40):
            fill(pixels, (100 + step, 90 - step, 4, 4), mark)
    else:
        for step in range(50):
            fill(pixels, (85 + step, 40 + step, 4, 4), mark)
            fill(pixels, (135 - step, 40 + step, 4, 4), mark)
    return pixels


# The question card: the yes button at (20, 100) and the no button at (160, 100), 120 x 40 each.
QUESTION_WIDTH, QUESTION_HEIGHT = 300, 160
YES_AREA = (20, 100, 120, 40)
NO_AREA = (160, 100, 120, 40)


def question_picture():
    pixels = [[1] * QUESTION_WIDTH for _ in range(QUESTION_HEIGHT)]
    fill(pixels, (0, 0, QUESTION_WIDTH, 60), 0)
    fill(pixels, YES_AREA, 2)
    fill(pixels, NO_AREA, 3)
    return pixels


# The floating windows: a dark frame with a lighter title band and a cross over the close button.
FLOATING_PALETTE = [(0x20, 0x30, 0x50), (0x50, 0x70, 0xA0), (0xFF, 0xFF, 0xFF)]
FLOATING_FRAME, FLOATING_BAND, FLOATING_CROSS = range(3)
GLOSSARY_WINDOW = (236, 226, 40, (189, 7, 42, 25))
COMMENT_WINDOW = (236, 248, 66, (210, 7, 23, 53))


def floating_window_picture(window):
    width, height, band_height, close_area = window
    pixels = [[FLOATING_FRAME] * width for _ in range(height)]
    fill(pixels, (4, 4, width - 8, band_height), FLOATING_BAND)
    left, top, close_width, close_height = close_area
    size = min(close_width, close_height) - 8
    cross_left, cross_top = left + (close_width - size) // 2, top + (close_height - size) // 2
    for step in range(size - 2):
        fill(pixels, (cross_left + step, cross_top + step, 3, 3), FLOATING_CROSS)
        fill(pixels, (cross_left + size - 3 - step, cross_top + step, 3, 3), FLOATING_CROSS)
    return pixels


def fill(pixels, area, colour):
    left, top, width, height = area
    for y in range(top, top + height):
        for x in range(left, left + width):
            pixels[y][x] = colour


def thick_dot(pixels, x, y):
    dot(pixels, x, y, WHITE)


def rle8_rows(pixels, matrix=False):
    """A matrix has no end-of-line code after its top row: its end-of-bitmap code follows at once."""
    data = bytearray()
    for index, row in enumerate(reversed(pixels)):  # bottom-up
        x = 0
        while x < len(row):
            run = 1
            while x + run < len(row) and run < 255 and row[x + run] == row[x]:
                run += 1
            data += bytes((run, row[x]))
            x += run
        if not (matrix and index == len(pixels) - 1):
            data += b"\x00\x00"
    data += b"\x00\x01"
    return bytes(data)


def bmp_file(pixels, palette_colours=PALETTE, matrix=False):
    bits = rle8_rows(pixels, matrix)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in palette_colours)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    width, height = len(pixels[0]), len(pixels)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(bits), 2835, 2835, len(palette_colours), 0)
    return header + info + palette + bits


# The dictation's header: a band across the scene; its right end, where the dictation control
# has its done area, shows a green button with a tick.
HEADER_WIDTH, HEADER_HEIGHT = 640, 62
HEADER_PALETTE = [(0x10, 0x20, 0x40), (0x40, 0x80, 0xC0), (0x40, 0xA0, 0x40), (0x20, 0x40, 0x80), (0xFF, 0xFF, 0xFF)]
DONE_BUTTON = (572, 10, 56, 40)


def dictation_header():
    pixels = [[0] * HEADER_WIDTH for _ in range(HEADER_HEIGHT)]
    fill(pixels, (0, 0, HEADER_WIDTH, 6), 3)
    fill(pixels, (0, HEADER_HEIGHT - 6, HEADER_WIDTH, 6), 1)
    fill(pixels, DONE_BUTTON, 2)
    left, top, width, height = DONE_BUTTON
    for step in range(8):
        thick_dot(pixels, left + 16 + step, top + 18 + step)
    for step in range(16):
        thick_dot(pixels, left + 24 + step, top + 25 - step)
    return pixels


if __name__ == "__main__":
    course = Path(__file__).resolve().parent.parent / "demo" / "kolt.vxa"
    (course / "login.bmp").write_bytes(bmp_file(login_picture()))
    for name, colour in CARDS.items():
        (course / (name + ".bmp")).write_bytes(bmp_file(card_picture(), [(0x20, 0x20, 0x20), colour]))
    (course / "village.bmp").write_bytes(bmp_file(village_picture(), VILLAGE_PALETTE))
    (course / "village_regions.bmp").write_bytes(bmp_file(village_regions(), MATRIX_PALETTE, matrix=True))
    (course / "recording_room.bmp").write_bytes(bmp_file(recording_room(), RECORDING_PALETTE))
    (course / "_rec1recsign.bmp").write_bytes(bmp_file(recording_sign(), RECORDING_PALETTE))
    for number in range(1, 6):
        (course / f"_rec1recbtn{number}.bmp").write_bytes(bmp_file(take_button(number), RECORDING_PALETTE))
    (course / "_rec1recmeter.bmp").write_bytes(bmp_file(meter_strip(), RECORDING_PALETTE))
    (course / "_rec1radiobtn.bmp").write_bytes(bmp_file(clip_toggle(), RECORDING_PALETTE))
    (course / "dictation_header.bmp").write_bytes(bmp_file(dictation_header(), HEADER_PALETTE))
    for name, picture in TEST_PICTURES.items():
        (course / (name + ".bmp")).write_bytes(bmp_file(picture(), TEST_PALETTE))
    (course / "_hbbg.bmp").write_bytes(bmp_file(help_panel(), HELP_PALETTE))
    (course / "_hbprint.bmp").write_bytes(bmp_file(help_button(2), HELP_PALETTE))
    (course / "_hbclose.bmp").write_bytes(bmp_file(help_button(3), HELP_PALETTE))
    (course / "_dg1correct.bmp").write_bytes(bmp_file(status_picture(True)))
    (course / "_dg1wrong.bmp").write_bytes(bmp_file(status_picture(False)))
    (course / "question.bmp").write_bytes(bmp_file(question_picture()))
    (course / "_glosbg.bmp").write_bytes(bmp_file(floating_window_picture(GLOSSARY_WINDOW), FLOATING_PALETTE))
    (course / "_commbg.bmp").write_bytes(bmp_file(floating_window_picture(COMMENT_WINDOW), FLOATING_PALETTE))
