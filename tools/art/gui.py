"""Interface pictures: title, loading logo, main menu, buttons, cutscene furniture, chapter menu, results
screen, the level sky, the help book and the reveal mode's board pictures."""

import math
import random

from cast import CAST
from dogrig import Face, head_parts
from lettering import letters, measure
from parts import badge, plate, round_button
from registry import button_pair, drawing
from svgkit import (OUTLINE, Svg, circle_d, dot, ell, ellipse_d, gleam, group, num, path, polygon, rrect_d, shade,
                    shaded, smooth_closed, star_points, tube)

SW = 5.0


def head(s, key, face, x, y, k):
    far, near = head_parts(s, CAST[key].look, face)
    return group([far, near], transform=f"translate({num(x)} {num(y)}) scale({num(k)})")


def magnifier(cx, cy, r, angle=45.0, handle="#7a4a2a"):
    a = math.radians(angle)
    x0, y0 = cx + math.cos(a) * r, cy + math.sin(a) * r
    x1, y1 = cx + math.cos(a) * r * 2.1, cy + math.sin(a) * r * 2.1
    out = tube(f"M{num(x0)} {num(y0)}L{num(x1)} {num(y1)}", handle, r * 0.42, 4)
    out += path(circle_d(cx, cy, r), "#dff4ff", fill_opacity=0.55)
    out += path(circle_d(cx, cy, r), "none", OUTLINE, r * 0.34)
    out += path(circle_d(cx, cy, r), "none", "#c9ced8", r * 0.2)
    out += gleam(cx - r * 0.35, cy - r * 0.35, r * 0.32, r * 0.16, -40, 0.9)
    return out


# ---------------------------------------------------------------------------------------------------
# placeholders


@drawing("__missing__")
def missing(_):
    s = Svg(64, 64)
    s.add(path(rrect_d(4, 4, 56, 56, 8), "#f2e6f0", "#b0488a", 3, stroke_dasharray="6 4"))
    m, _w = letters(s, "?", 32, 12, 40, fill="#e06ab0", fill_bottom="#b0488a", pen=24, border=8, shadow=False)
    s.add(m)
    return s


@drawing("etc/empty")
def empty(_):
    return Svg(64, 64)


# ---------------------------------------------------------------------------------------------------
# title, logo, main menu


def title_lettering(s, cx, y, h):
    m, w = letters(s, "SNOUTWICK", cx, y, h, fill="#ffd54a", fill_bottom="#f08a1c", jiggle=3.5, arc=0.1, tracking=4)
    return m, w


def ribbon(s, cx, cy, w, h, color):
    left = [(cx - w / 2 - h * 0.7, cy - h * 0.35), (cx - w / 2 + h * 0.2, cy - h * 0.35),
            (cx - w / 2 + h * 0.2, cy + h * 0.55), (cx - w / 2 - h * 0.7, cy + h * 0.55),
            (cx - w / 2 - h * 0.35, cy + h * 0.1)]
    right = [(cx + w / 2 + h * 0.7, cy - h * 0.35), (cx + w / 2 - h * 0.2, cy - h * 0.35),
             (cx + w / 2 - h * 0.2, cy + h * 0.55), (cx + w / 2 + h * 0.7, cy + h * 0.55),
             (cx + w / 2 + h * 0.35, cy + h * 0.1)]
    out = path(polygon(left), shade(color, 0.25), OUTLINE, SW) + path(polygon(right), shade(color, 0.25), OUTLINE, SW)
    band = f"M{num(cx - w / 2)} {num(cy - h / 2)}Q{num(cx)} {num(cy - h * 0.8)} {num(cx + w / 2)} {num(cy - h / 2)}" \
           f"V{num(cy + h / 2)}Q{num(cx)} {num(cy + h * 0.2)} {num(cx - w / 2)} {num(cy + h / 2)}Z"
    out += shaded(s, band, color, SW, 5)
    return out


@drawing("logos/title")
def logo_title(_):
    s = Svg(1600, 520)
    s.add(ribbon(s, 800, 400, 900, 110, "#d8433a"))
    m, _w = letters(s, "THE DOG DETECTIVES", 800, 366, 52, fill="#fff4d6", fill_bottom="#f2d49a", pen=22, border=9,
                    shadow=False, tracking=8, arc=-0.12)
    s.add(m)
    s.add(magnifier(1350, 150, 70, 40))
    s.add(title_lettering(s, 760, 90, 190)[0])
    for x, y in [(200, 90), (250, 40), (1480, 330)]:
        s.add(path(polygon(star_points(x, y, 22, 8, 4)), "#fff6a8", OUTLINE, 3))
    return s


@drawing("gui/loading/snoutwick")
def loading_logo(_):
    s = Svg(512, 512)
    s.add(path(circle_d(256, 262, 230), "#c98a3a", OUTLINE, 7))
    s.add(shaded(s, circle_d(256, 250, 226), "#fff1d0", 7, 10))
    s.add(path(circle_d(256, 250, 196), "none", "#f2c232", 10, stroke_dasharray="2 22"))
    s.add(head(s, "zevuv", Face(eyes="open", mouth="grin", look=(-0.3, 0), ears="perk"), 276, 226, 2.4))
    s.add(magnifier(150, 290, 48, 50))
    s.add(ribbon(s, 256, 408, 330, 86, "#d8433a"))
    m, _w = letters(s, "SNOUTWICK", 256, 378, 50, fill="#fff4d6", fill_bottom="#f2d49a", pen=22, border=9, shadow=False,
                    tracking=6, arc=-0.1)
    s.add(m)
    return s


@drawing("gui/mainmenu/title")
def menu_title(_):
    # The sign: lettering at the top, a signboard below on which the menu lays its ladder of buttons
    # (from 0.43 of the height down). Nearly square, so that on a wide screen the title leaves room
    # above it for the team to look over it.
    s = Svg(860, 800)
    wood = "#b07a45"
    for x in (220, 640):
        s.add(tube(f"M{x} 770V320", shade(wood, 0.15), 30, SW, highlight=False))
    s.add(shaded(s, rrect_d(70, 318, 720, 468, 40), wood, 7, 10))
    s.add(path(rrect_d(96, 344, 668, 416, 28), "none", shade(wood, 0.25), 5))
    s.add(path("".join(f"M110 {y}H750" for y in (486, 640)), "none", shade(wood, 0.15), 3))
    for x, y in [(104, 352), (756, 352), (104, 752), (756, 752)]:
        s.add(path(circle_d(x, y, 9), "#d9c6a0", OUTLINE, 3))
    s.add(ribbon(s, 430, 262, 560, 96, "#d8433a"))
    m, _w = letters(s, "DOG DETECTIVES", 430, 238, 44, fill="#fff4d6", fill_bottom="#f2d49a", pen=22, border=9,
                    shadow=False, tracking=8, arc=-0.1)
    s.add(m)
    s.add(title_lettering(s, 430, 60, 100)[0])
    return s


@drawing("gui/mainmenu/dog-group")
def dog_group(_):
    # The team looks over the sign: a wide strip whose lower half the sign covers.
    s = Svg(1000, 200)
    cast = [("misty", 190, 116, 1.3, Face(eyes="open", mouth="smile", look=(0.3, 0))),
            ("junior", 800, 122, 1.25, Face(eyes="open", mouth="grin", look=(0.4, 0))),
            ("mac", 610, 116, 1.45, Face(eyes="happy", mouth="laugh")),
            ("zevuv", 400, 112, 1.42, Face(eyes="open", mouth="grin", ears="perk"))]
    for key, x, y, k, face in cast:
        look = CAST[key].look
        # Shoulders behind the sign: a body in the coat colour, with the chest in the second colour.
        body = smooth_closed([(x - 34 * k, 188, "c"), (x - 26 * k, y + 52 * k), (x + 14 * k, y + 30 * k),
                              (x + 52 * k, y + 56 * k), (x + 58 * k, 188, "c")])
        s.add(shaded(s, body, look.coat, SW, 6))
        s.add(head(s, key, face, x, y, k))
    return s


@drawing("gui/mainmenu/bg")
def menu_bg(_):
    s = Svg(1600, 900)
    sky = s.linear([(0, "#5fb0ea"), (0.6, "#aadcff"), (1, "#e2f4ff")])
    s.add(path("M0 0H1600V900H0Z", sky))
    s.add(path(circle_d(1280, 200, 150), s.radial([(0, "#fff8c8"), (0.5, "#fff3a8", 0.6), (1, "#fff3a8", 0)])))
    s.add(path(circle_d(1280, 200, 70), "#fff2a0", OUTLINE, 4))
    # Distant town and near hills.
    rng = random.Random(9)
    d = "M0 900V700"
    x = 0
    while x < 1590:
        w = min(rng.uniform(50, 110), 1600 - x)
        h = rng.uniform(60, 170)
        d += f"H{num(x)}V{num(700 - h)}H{num(x + w)}V700"
        x += w
    d += "H1600V900Z"
    s.add(path(d, "#9ec3e0"))
    s.add(path("M0 760Q300 690 640 740Q980 790 1300 720Q1450 690 1600 740V900H0Z", "#8fca5e"))
    s.add(path("M6 758Q300 690 640 740Q980 790 1300 720Q1450 690 1594 738", "none", OUTLINE, 4))
    s.add(path("M0 830Q400 780 800 820Q1200 860 1600 810V900H0Z", "#6fb043"))
    return s


def cloud(w, h):
    s = Svg(w, h)
    bumps = [(0.2, 0.62, 0.17), (0.38, 0.42, 0.24), (0.6, 0.4, 0.22), (0.78, 0.58, 0.17), (0.5, 0.66, 0.2)]
    ds = [circle_d(w * x, h * y, h * r * 1.45) for x, y, r in bumps]
    ds.append(rrect_d(w * 0.12, h * 0.55, w * 0.76, h * 0.32, h * 0.16))
    from dogrig import merged
    s.add(merged(s, ds, "#ffffff", 4, 6, shadow=0.08))
    return s


@drawing("gui/mainmenu/cloud-01")
def cloud1(_):
    return cloud(600, 260)


@drawing("gui/mainmenu/cloud-02")
def cloud2(_):
    return cloud(500, 230)


MENU_BUTTONS = {"story": ("STORY", "#f08a2a"), "arcade": ("ARCADE", "#9b5ad6"), "endless": ("ENDLESS", "#3fae5a"),
                "more-games": ("MORE GAMES", "#3f8fd8")}


def menu_button(label, color, down):
    s = Svg(390, 150)
    dy = 8 if down else 0
    s.add(path(rrect_d(10, 22, 370, 118, 50), shade(color, 0.45), OUTLINE, 6))
    face = shade(color, 0.12) if down else color
    s.add(shaded(s, rrect_d(10, 10 + dy, 370, 112, 50), face, 6, 7,
                 extra=None if down else [gleam(120, 34, 80, 12, -4, 0.35)]))
    h = 56 if measure(label) * 0.56 < 300 else 300 / measure(label) * 100
    m, _w = letters(s, label, 195, 66 + dy - h / 2, h, fill="#ffffff", fill_bottom="#f2ead8", pen=22, border=10,
                    shadow=False, tracking=8)
    s.add(m)
    return s


for _key, (_label, _col) in MENU_BUTTONS.items():
    button_pair(f"gui/mainmenu/{_key}", (lambda l, c: (lambda down: menu_button(l, c, down)))(_label, _col))


@drawing("gui/mainmenu/about-us")
def about_us(_):
    s = Svg(100, 100)
    icon = (path(circle_d(50, 30, 7), "#ffffff", OUTLINE, 3) + path(rrect_d(43, 42, 14, 34, 6), "#ffffff", OUTLINE, 3))
    return round_button(s, "#3f8fd8", icon)


@drawing("gui/mainmenu/ad-bar")
def ad_bar(_):
    s = Svg(1000, 110)
    plate(s, 8, 8, 984, 88, 36, "#d9a263", 6, depth=5)
    s.add(path("M60 40H940M60 66H940", "none", shade("#d9a263", 0.15), 3))
    return s


def icon_badge(color, icon):
    s = Svg(100, 100)
    badge(s, color)
    s.add(icon)
    return s


@drawing("gui/mainmenu/facebook")
def social_friends(_):
    # Friends: two heads side by side, for the maker's page.
    icon = (path(circle_d(38, 40, 11), "#ffffff", OUTLINE, 3) + path("M18 74Q20 54 38 54Q56 54 58 74Z", "#ffffff",
                                                                      OUTLINE, 3)
            + path(circle_d(64, 36, 10), "#dbe7ff", OUTLINE, 3) + path("M50 66Q54 48 64 48Q80 48 82 70Z", "#dbe7ff",
                                                                       OUTLINE, 3))
    return icon_badge("#3b5ea8", icon)


@drawing("gui/mainmenu/twitter")
def social_bird(_):
    bird = smooth_closed([(24, 56), (34, 46), (52, 44), (62, 32), (74, 30), (80, 36), (72, 40), (70, 54), (58, 68),
                          (38, 70), (30, 66), (40, 62)])
    icon = path(bird, "#ffffff", OUTLINE, 3) + dot(68, 37, 2, OUTLINE) + path("M46 52Q52 62 60 54", "none",
                                                                             "#bfe6ff", 3)
    return icon_badge("#3aa8e8", icon)


@drawing("gui/mainmenu/star")
def star(_):
    s = Svg(100, 100)
    badge(s, "#e0583a")
    s.add(shaded(s, polygon(star_points(50, 50, 32, 14, 5)), "#ffd54a", 4, 3))
    return s


# ---------------------------------------------------------------------------------------------------
# buttons and symbols


def arrow(cx, cy, k, direction=-1, color="#ffffff"):
    d = polygon([(cx + direction * 22 * k, cy), (cx, cy - 20 * k), (cx, cy - 9 * k), (cx - direction * 20 * k, cy - 9 * k),
                 (cx - direction * 20 * k, cy + 9 * k), (cx, cy + 9 * k), (cx, cy + 20 * k)])
    return path(d, color, OUTLINE, 3.5)


@drawing("gui/buttons/back")
def back(_):
    s = Svg(100, 100)
    return round_button(s, "#3fae5a", arrow(50, 47, 1.2))


@drawing("gui/buttons/highlight-rounded")
def highlight(_):
    s = Svg(100, 100)
    glow = s.radial([(0.62, "#fff6a0", 0), (0.82, "#fff6a0", 0.8), (1, "#fff6a0", 0)])
    s.add(dot(50, 50, 48, glow))
    s.add(path(circle_d(50, 50, 42), "none", "#ffd43a", 5))
    for a in range(0, 360, 45):
        x, y = 50 + math.cos(math.radians(a)) * 42, 50 + math.sin(math.radians(a)) * 42
        s.add(path(polygon(star_points(x, y, 6, 2.4, 4)), "#ffffff", OUTLINE, 1.5))
    return s


@drawing("gui/buttons/settings-gears")
def settings(_):
    s = Svg(100, 100)
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 24 if i % 2 == 0 else 18
        teeth.append((50 + math.cos(a) * r, 47 + math.sin(a) * r))
    gear = path(smooth_closed([(x, y, "c") for x, y in teeth]), "#e8edf2", OUTLINE, 3.5) + path(
        circle_d(50, 47, 8), "#8e96a6", OUTLINE, 3)
    return round_button(s, "#8e96a6", gear)


def control(icon):
    s = Svg(100, 100)
    s.add(path(circle_d(50, 50, 42), "#2e2a3a", OUTLINE, SW, fill_opacity=0.75))
    s.add(path(circle_d(50, 50, 35), "none", "#ffffff", 3, stroke_opacity=0.35))
    s.add(icon)
    return s


@drawing("gui/cutscene/next")
def c_next(_):
    return control(path(polygon([(30, 32), (50, 50), (30, 68)]) + polygon([(50, 32), (70, 50), (50, 68)]), "#ffffff",
                        OUTLINE, 3) + path("M72 32V68", "none", "#ffffff", 6))


@drawing("gui/cutscene/pause")
def c_pause(_):
    return control(path(rrect_d(34, 30, 11, 40, 3) + rrect_d(55, 30, 11, 40, 3), "#ffffff", OUTLINE, 3))


@drawing("gui/cutscene/resume")
def c_resume(_):
    return control(path(polygon([(38, 28), (70, 50), (38, 72)]), "#ffffff", OUTLINE, 3))


@drawing("gui/cutscene/rewind")
def c_rewind(_):
    return control(path(polygon([(70, 32), (50, 50), (70, 68)]) + polygon([(50, 32), (30, 50), (50, 68)]), "#ffffff",
                        OUTLINE, 3))


def speaker(s):
    return path(polygon([(22, 40), (36, 40), (54, 24), (54, 76), (36, 60), (22, 60)]), "#ffffff", OUTLINE, 4)


@drawing("symbolic/sound")
def sound(_):
    s = Svg(100, 100)
    s.add(path(circle_d(50, 50, 44), "#3f8fd8", OUTLINE, SW))
    s.add(speaker(s))
    s.add(path("M62 38Q70 50 62 62M70 30Q82 50 70 70", "none", "#ffffff", 5))
    return s


@drawing("symbolic/sound-mute")
def sound_mute(_):
    s = Svg(100, 100)
    s.add(path(circle_d(50, 50, 44), "#8e96a6", OUTLINE, SW))
    s.add(speaker(s))
    s.add(path("M62 38L80 62M80 38L62 62", "none", OUTLINE, 9))
    s.add(path("M62 38L80 62M80 38L62 62", "none", "#ff6b5a", 5))
    return s


@drawing("symbolic/null")
def null(_):
    s = Svg(100, 100)
    s.add(path(circle_d(50, 50, 36), "none", OUTLINE, 18))
    s.add(path(circle_d(50, 50, 36), "none", "#e0483a", 11))
    s.add(path("M25 75L75 25", "none", OUTLINE, 18))
    s.add(path("M25 75L75 25", "none", "#e0483a", 11))
    return s


# ---------------------------------------------------------------------------------------------------
# cutscene furniture: stretched over their boxes, so nothing in them minds a change of proportions


@drawing("gui/cutscene/speech-bubble")
def speech_bubble(_):
    s = Svg(1600, 270)
    plate(s, 10, 10, 1580, 244, 44, "#fffaf0", 7, depth=8, back=0.3)
    s.add(path(rrect_d(30, 28, 1540, 208, 30), "none", "#f0dfc0", 4))
    return s


@drawing("gui/cutscene/speech-name-tag")
def name_tag(_):
    s = Svg(254, 100)
    plate(s, 6, 6, 242, 82, 22, "#ffe28a", 6, lift=6, depth=5, back=0.4)
    return s


@drawing("gui/cutscene/info-dialog")
def info_dialog(_):
    s = Svg(1350, 300)
    plate(s, 10, 10, 1330, 272, 30, "#fbf1dc", 7, lift=10, depth=8)
    s.add(path(rrect_d(34, 32, 1282, 228, 18), "none", "#e4cfa4", 4, stroke_dasharray="14 10"))
    # A paw clip at the top holds the note.
    s.add(shaded(s, rrect_d(615, 0 + 6, 120, 36, 12), "#d8433a", 5, 3))
    for dx in (-24, 0, 24):
        s.add(dot(675 + dx, 24, 6, "#ffb0a0"))
    return s


# ---------------------------------------------------------------------------------------------------
# chapter menu


@drawing("gui/chaptermenu/chapter-select-title")
def chapter_title(_):
    s = Svg(900, 150)
    s.add(ribbon(s, 450, 80, 620, 100, "#3f8fd8"))
    m, _w = letters(s, "CHAPTERS", 450, 46, 58, fill="#ffffff", fill_bottom="#dcecff", pen=22, border=10,
                    shadow=False, tracking=10, arc=-0.08)
    s.add(m)
    return s


def chapter_box(color, accent, lock=False, glow=False):
    s = Svg(1000, 160)
    if glow:
        s.add(path(rrect_d(6, 6, 988, 148, 40), "#fff3a0", "#ffd43a", 8))
    plate(s, 12, 12, 976, 130, 36, color, 6)
    # The square at the right end holds the mode icon.
    s.add(path(circle_d(916, 77, 54), shade(color, 0.15), OUTLINE, 4))
    s.add(path(circle_d(916, 77, 44), accent, fill_opacity=0.35))
    s.add(path("M40 78H820", "none", shade(color, 0.12), 3, stroke_dasharray="10 12"))
    if lock:
        s.add(path("".join(f"M{x} 20L{x - 60} 142" for x in range(120, 860, 110)), "none", shade(color, 0.08), 10))
    return s


@drawing("gui/chaptermenu/chapter-box01")
def box01(_):
    return chapter_box("#a8744a", "#f2c232")


@drawing("gui/chaptermenu/chapter-box02")
def box02(_):
    return chapter_box("#8a5e3a", "#f2c232")


@drawing("gui/chaptermenu/chapter-box-locked")
def box_locked(_):
    return chapter_box("#6e6a70", "#b9c3cc", lock=True)


@drawing("gui/chaptermenu/chapter-box-clicked")
def box_clicked(_):
    return chapter_box("#c48a52", "#fff27a", glow=True)


# ---------------------------------------------------------------------------------------------------
# results screen


@drawing("gui/results/bg")
def results_bg(_):
    s = Svg(1000, 320)
    plate(s, 10, 10, 980, 290, 40, "#6b4526", 7, lift=12, depth=8, back=0.45)
    s.add(path(rrect_d(36, 36, 928, 238, 26), "none", "#8a5e3a", 5))
    for x, y in [(40, 40), (960, 40), (40, 270), (960, 270)]:
        s.add(path(circle_d(x, y, 8), "#d9b07a", OUTLINE, 3))
    return s


@drawing("gui/results/sun")
def results_sun(_):
    s = Svg(800, 400)
    rays = []
    for i in range(8):
        a0 = math.radians(-180 + i * 22.5 + 5)
        a1 = math.radians(-180 + i * 22.5 + 16)
        rays.append(f"M400 290L{num(400 + math.cos(a0) * 380)} {num(290 + math.sin(a0) * 270)}"
                    f"L{num(400 + math.cos(a1) * 380)} {num(290 + math.sin(a1) * 270)}Z")
    sky = s.radial([(0, "#fff6c8"), (0.6, "#ffd86a"), (1, "#ffb43a")], cy=0.82, r=0.75)
    s.add(path("M10 390V200Q10 10 400 10Q790 10 790 200V390Z", sky, OUTLINE, 6))
    s.add(path("".join(rays), "#ffffff", fill_opacity=0.35))
    s.add(path(circle_d(400, 290, 90), "#fff2a0", OUTLINE, 6))
    return s


@drawing("gui/results/rain")
def results_rain(_):
    s = Svg(800, 400)
    sky = s.linear([(0, "#6f7c96"), (1, "#a9b4c8")])
    s.add(path("M10 390V200Q10 10 400 10Q790 10 790 200V390Z", sky, OUTLINE, 6))
    drops = "".join(f"M{x} {y}l-14 34" for x in range(60, 780, 56) for y in (150, 250) if (x // 56 + y // 100) % 2)
    s.add(path(drops, "none", "#dff1ff", 5))
    cl = [circle_d(260, 140, 70), circle_d(380, 115, 90), circle_d(520, 140, 70), rrect_d(200, 130, 380, 80, 40)]
    from dogrig import merged
    s.add(merged(s, cl, "#d9dee8", 5, 6))
    return s


RESULT_BUTTONS = {"home": "#3f8fd8", "rate": "#f2a83a", "replay": "#9b5ad6", "continue": "#3fae5a"}


def result_icon(kind):
    if kind == "home":
        return path(polygon([(50, 24), (76, 48), (68, 48), (68, 72), (32, 72), (32, 48), (24, 48)]), "#ffffff",
                    OUTLINE, 3.5) + path(rrect_d(44, 54, 12, 18, 2), "#3f8fd8", OUTLINE, 2.5)
    if kind == "rate":
        return path(polygon(star_points(50, 48, 26, 11, 5)), "#fff27a", OUTLINE, 3.5)
    if kind == "replay":
        return path("M70 48A20 20 0 1 1 62 32", "none", OUTLINE, 14) + path("M70 48A20 20 0 1 1 62 32", "none",
                                                                            "#ffffff", 7) + \
            path(polygon([(54, 20), (74, 26), (62, 42)]), "#ffffff", OUTLINE, 3)
    return arrow(52, 47, 1.1, direction=1)


for _key, _col in RESULT_BUTTONS.items():
    button_pair(f"gui/results/{_key}",
                (lambda k, c: (lambda down: round_button(Svg(100, 100), c, result_icon(k), down)))(_key, _col))


# ---------------------------------------------------------------------------------------------------
# level sky, help book, board pictures


@drawing("match3/backdrops/sky")
def sky(_):
    s = Svg(1600, 900)
    # Ends in the scene's own colour (134, 196, 244), so the picture has no seam at its lower edge.
    g = s.linear([(0, "#3f8fd8"), (0.7, "#7cbdf0"), (1, "#86c4f4")])
    s.add(path("M0 0H1600V900H0Z", g))
    for x, y, w in [(220, 160, 260), (900, 110, 340), (1380, 260, 240), (560, 420, 200)]:
        for dx, dy, r in [(0, 0, 0.3), (w * 0.25, -w * 0.1, 0.28), (w * 0.5, 0, 0.25)]:
            s.add(ell(x + dx, y + dy, w * r, w * r * 0.6, "#ffffff", fill_opacity=0.85))
    return s


@drawing("match3/help/book")
def book(_):
    s = Svg(1200, 800)
    s.add(path(rrect_d(20, 60, 1160, 700, 40), "#8a3a2a", OUTLINE, 7))
    for side in (-1, 1):
        x0 = 600
        x1 = 600 + side * 540
        d = (f"M{x0} 100Q{num((x0 + x1) / 2)} 60 {x1} 90V720Q{num((x0 + x1) / 2)} 690 {x0} 740Z")
        s.add(shaded(s, d, "#fbf4e2", 6, 8))
        lines = "".join(f"M{num(x0 + side * 60)} {y}Q{num((x0 + x1) / 2)} {y - 20} {num(x1 - side * 50)} {y - 6}"
                        for y in range(180, 680, 44))
        s.add(path(lines, "none", "#e2d6bc", 4))
    s.add(path("M600 100V740", "none", OUTLINE, 6))
    s.add(tube("M900 60V250L930 220L960 250V60", "#d8433a", 4, 3, highlight=False))
    return s


def board_picture(draw):
    s = Svg(512, 512)
    s.add(path("M0 0H512V512H0Z", s.radial([(0, "#fff6dc"), (1, "#e8d2a4")])))
    draw(s)
    return s


def pic_baranium(s):
    glow = s.radial([(0, "#d8ff8a"), (0.5, "#7ad04a", 0.5), (1, "#7ad04a", 0)])
    s.add(dot(256, 280, 230, glow))
    s.add(path(smooth_closed([(90, 430), (130, 330), (220, 290), (330, 300), (420, 360), (440, 440)]), "#8a7a6a",
               OUTLINE, 6))
    for x, y, h, w in [(256, 330, 230, 60), (180, 360, 150, 44), (340, 350, 170, 48), (300, 380, 110, 36)]:
        s.add(shaded(s, polygon([(x - w, y), (x - w * 0.5, y - h), (x, y - h * 1.12), (x + w * 0.6, y - h * 0.95),
                                 (x + w, y)]), "#8ae05a", 6, 10))
        s.add(path(f"M{x} {y}L{x} {y - h * 1.05}", "none", "#d8ff9a", 5))


def pic_vovizer(s):
    s.add(shaded(s, rrect_d(60, 40, 392, 432, 10), "#f3e2b8", 6, 6))
    m, _w = letters(s, "WANTED", 256, 60, 64, fill="#8a2f2a", fill_bottom="#5a1f1a", pen=24, border=0, shadow=False)
    s.add(m)
    s.add(head(s, "vovizer", Face(eyes="angry", mouth="smirk", brows=-0.5, brow_tilt=-0.8), 266, 300, 3.2))
    s.add(path("M110 440H402", "none", "#a08a60", 8))


def pic_jigsaw(s):
    blue = "#3f7fd0"
    s.add(path("M30 30H482V482H30Z", blue, OUTLINE, 6))
    grid = "".join(f"M{x} 30V482" for x in range(60, 482, 30)) + "".join(f"M30 {y}H482" for y in range(60, 482, 30))
    s.add(path(grid, "none", "#5f9ae0", 1.5))
    s.add(path("M120 380L200 180H320L400 380Z M180 380V430H340V380 M240 180V110H280V180 M260 110L260 70", "none",
               "#ffffff", 6))
    s.add(path(circle_d(260, 290, 40) + "M230 290H290M260 260V320", "none", "#ffffff", 5))
    pieces = "M30 256H200Q190 230 210 226Q230 230 220 256H482M256 30V200Q230 190 226 210Q230 230 256 220V482"
    s.add(path(pieces, "none", OUTLINE, 4))


def pic_map(s):
    s.add(shaded(s, smooth_closed([(40, 60, "c"), (470, 40, "c"), (480, 470, "c"), (30, 460, "c")]), "#f2dca0", 6, 6))
    s.add(path("M80 420Q160 300 260 330T420 120", "none", "#a0502a", 6, stroke_dasharray="18 14"))
    for x, y in [(130, 150), (330, 380), (200, 250)]:
        s.add(path(rrect_d(x - 30, y - 20, 60, 40, 6), "#c9b27a", OUTLINE, 3))
    s.add(path("M400 100L440 140M440 100L400 140", "none", "#d8433a", 14))
    s.add(path(smooth_closed([(60, 300), (100, 260), (140, 300), (100, 340)]), "#7fb8e8", OUTLINE, 3))


def pic_bottle(s):
    s.add(path("M0 380Q128 350 256 380T512 370V512H0Z", "#f2d49a"))
    s.add(path("M0 300Q128 280 256 300T512 290V380Q384 350 256 380T0 380Z", "#7fc3ef"))
    s.add(group([shaded(s, smooth_closed([(-60, -40, "c"), (100, -40, "c"), (130, -24), (160, -20, "c"), (160, 20, "c"),
                                          (130, 24), (100, 40, "c"), (-60, 40, "c")]), "#8fd8b0", 6, 8),
                 path(rrect_d(160, -16, 30, 32, 6), "#b9824a", OUTLINE, 4),
                 group([path(rrect_d(-40, -22, 120, 44, 4), "#fbf4e2", OUTLINE, 3),
                        path("M-28 -8H64M-28 6H50", "none", "#6a7ab8", 3)])],
                transform="translate(230 330) rotate(-18)"))


def pic_collar(s):
    ring = ellipse_d(256, 256, 200, 170) + ellipse_d(256, 246, 140, 110)
    s.add(path(ring, "#8b4cc9", OUTLINE, 8, fill_rule="evenodd"))
    for i in range(12):
        a = math.radians(i * 30)
        x, y = 256 + math.cos(a) * 170, 251 + math.sin(a) * 140
        s.add(shaded(s, polygon(star_points(x, y, 18, 9, 4, 45)), "#e8edf2", 4, 3))
    s.add(shaded(s, rrect_d(216, 60, 80, 50, 8), "#f4c232", 6, 4))


def pic_bowl(s):
    s.add(path(ellipse_d(256, 420, 200, 40), "#3a2410", fill_opacity=0.2))
    s.add(shaded(s, "M60 240Q80 430 256 430Q432 430 452 240Z", "#f4c232", 7, 12))
    s.add(shaded(s, ellipse_d(256, 240, 196, 56), "#ffe07a", 7, 6))
    s.add(path(ellipse_d(256, 244, 160, 38), "#c99a2a", OUTLINE, 4))
    for x in (130, 200, 256, 312, 382):
        s.add(path(ellipse_d(x, 340 + abs(x - 256) * -0.2, 18, 22), "#a8841a", OUTLINE, 4))


for _name, _fn in {"baranium": pic_baranium, "vovizer": pic_vovizer, "jigsaw-diagram": pic_jigsaw, "map": pic_map,
                   "note-in-bottle": pic_bottle, "studded-collar": pic_collar, "unjeweled-bowl": pic_bowl}.items():
    drawing(f"match3/backgrounds/{_name}")((lambda f: (lambda _n: board_picture(f)))(_fn))
