#!/usr/bin/env python3
"""Draws the shipped "Steel" skin: the deck panels, slider thumbs and button pictures as PNG
files, and its skin.ini. Only the standard library is used. Run from anywhere:

    python3 scripts/make-skin.py            # writes assets/shipped/skins/Steel/
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "shipped", "skins", "Steel")


class Picture:
    def __init__(self, w, h, rgba=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(rgba) for _ in range(w * h)]

    def set(self, x, y, rgba):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(rgba)

    def fill(self, x0, y0, x1, y1, rgba):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.set(x, y, rgba)

    def gradient(self, top, bottom):
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            c = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
            self.fill(0, y, self.w, y + 1, c)

    def polygon(self, points, rgba):
        # Even-odd rule at pixel centres.
        for y in range(self.h):
            for x in range(self.w):
                px, py = x + 0.5, y + 0.5
                inside = False
                for i in range(len(points)):
                    (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
                    if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
                        inside = not inside
                if inside:
                    self.set(x, y, rgba)

    def save(self, name):
        raw = b"".join(b"\x00" + bytes(sum((self.px[y * self.w + x] for x in range(self.w)), []))
                       for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)


PANEL_TOP = (52, 62, 78)
PANEL_BOTTOM = (22, 27, 36)
ACCENT = (0, 170, 190, 255)


def panel(name, w, h, groove_x=None):
    p = Picture(w, h)
    p.gradient(PANEL_TOP, PANEL_BOTTOM)
    p.fill(0, 0, w, 1, (120, 135, 155, 255))
    p.fill(0, h - 1, w, h, (8, 10, 14, 255))
    if groove_x is not None:
        p.fill(groove_x - 1, 8, groove_x + 1, h - 24, (10, 12, 16, 255))
    else:
        p.fill(4, 64, w - 4, 65, ACCENT)
    p.save(name)


def thumb(name, w, h):
    p = Picture(w, h)
    p.gradient((225, 230, 236), (120, 128, 140))
    p.fill(0, 0, w, 1, (250, 250, 252, 255))
    if w < h:
        p.fill(w // 2 - 1, 2, w // 2 + 1, h - 2, (30, 30, 34, 255))
    else:
        p.fill(2, h // 2 - 1, w - 2, h // 2 + 1, (30, 30, 34, 255))
    p.save(name)


def glyph(name, w, h, shapes, colour):
    p = Picture(w, h)
    for shape in shapes:
        p.polygon([(x + w / 2, y + h / 2) for x, y in shape], colour)
    p.save(name)


def main():
    os.makedirs(OUT, exist_ok=True)
    panel("player.png", 214, 141)
    panel("volume.png", 38, 141, groove_x=19)
    panel("pitch.png", 38, 141, groove_x=19)
    thumb("thumb_position.png", 12, 22)
    thumb("thumb_volume.png", 22, 12)
    thumb("thumb_pitch.png", 22, 12)

    tri_right = [(-4, -5), (5, 0), (-4, 5)]
    tri_left = [(4, -5), (-5, 0), (4, 5)]
    square = [(-4, -4), (4, -4), (4, 4), (-4, 4)]
    bar = lambda x: [(x - 1, -5), (x + 1, -5), (x + 1, 5), (x - 1, 5)]
    lit, dim, grey = (90, 240, 120, 255), (50, 110, 70, 255), (200, 210, 220, 255)
    glyph("play_on.png", 48, 20, [tri_right], lit)
    glyph("play_off.png", 48, 20, [tri_right], dim)
    glyph("stop_on.png", 48, 20, [square], (250, 90, 90, 255))
    glyph("stop_off.png", 48, 20, [square], (120, 60, 60, 255))
    glyph("track_back.png", 48, 20, [bar(-6), [(x + 1, y) for x, y in tri_left]], grey)
    glyph("track_forw.png", 48, 20, [bar(6), [(x - 1, y) for x, y in tri_right]], grey)
    glyph("set_cue.png", 48, 20, [[(-6, -5), (6, -5), (6, -3), (-6, -3)], bar(0)], grey)
    glyph("to_cue.png", 48, 20, [bar(-6), tri_right], grey)
    glyph("search_back.png", 48, 20, [[(x - 4, y) for x, y in tri_left], [(x + 4, y) for x, y in tri_left]], grey)
    glyph("search_forw.png", 48, 20, [[(x - 4, y) for x, y in tri_right], [(x + 4, y) for x, y in tri_right]], grey)
    glyph("fade.png", 20, 14, [[(-7, 4), (7, -4), (7, 4)]], grey)
    glyph("pitch_up.png", 32, 16, [[(-5, 3), (0, -4), (5, 3)]], grey)
    glyph("pitch_down.png", 32, 16, [[(-5, -3), (0, 4), (5, -3)]], grey)

    ini = """[Images]
PlayerPanel=player.png
PositionThumbImage=thumb_position.png
VolumePanel=volume.png
VolumeThumbImage=thumb_volume.png
PitchPanel=pitch.png
PitchThumbImage=thumb_pitch.png
StopButtonOn=stop_on.png
StopButtonOff=stop_off.png
PlayButtonOn=play_on.png
PlayButtonOff=play_off.png
TrackBButton=track_back.png
TrackFButton=track_forw.png
SetButton=set_cue.png
CueButton=to_cue.png
CuePosBButton=search_back.png
CuePosFButton=search_forw.png
FadeButton=fade.png
PitchDownButton=pitch_down.png
PitchUpButton=pitch_up.png

[Colors]
StopBtnLightColor=A04848
StopBtnShadeColor=3A1818
PlayBtnLightColor=3C8C5A
PlayBtnShadeColor=16301F
TrackBBtnLightClr=5A6A80
TrackBBtnShadeClr=1A2230
TrackFBtnLightClr=5A6A80
TrackFBtnShadeClr=1A2230
SetCueBtnLightClr=5A6A80
SetCueBtnShadeClr=1A2230
ToCueBtnLightClr=5A6A80
ToCueBtnShadeClr=1A2230
CuePosBBtnLightClr=5A6A80
CuePosBBtnShadeClr=1A2230
CuePosFBtnLightClr=5A6A80
CuePosFBtnShadeClr=1A2230
FadeBtnLightClr=5A6A80
FadeBtnShadeClr=1A2230
PitchDownBtnLightClr=5A6A80
PitchDownBtnShadeClr=1A2230
PitchUpBtnLightClr=5A6A80
PitchUpBtnShadeClr=1A2230
"""
    with open(os.path.join(OUT, "skin.ini"), "w", newline="\r\n") as f:
        f.write(ini)


if __name__ == "__main__":
    main()
