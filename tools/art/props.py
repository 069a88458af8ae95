"""Things to find and collect: the clues of the hunt, extract and search modes (shown over the round
clue backing) and the objects of the collect mode (shown as a payload in a token's lower left and
flown to the progress bar). Each reads as its own silhouette on a 100 x 100 frame."""

import math

from registry import drawing
from svgkit import (OUTLINE, Svg, capsule_d, circle_d, dot, ellipse_d, gleam, group, line, num, path, polygon,
                    rrect_d, shade, shaded, smooth_closed, star_points, tint, tube)
from lettering import letters

SW = 4.5
STEEL = "#b9c3cc"
GOLD = "#f4c232"
WOOD = "#b9824a"


def frame():
    return Svg(100, 100)


def clue(name):
    return drawing(f"match3/tokens/search/{name}")


def collect(name):
    return drawing(f"match3/tokens/collect/{name}")


# --- clues -------------------------------------------------------------------------------------------


@clue("blueprint")
def blueprint(_):
    s = frame()
    blue = "#3f7fd0"
    s.add(shaded(s, rrect_d(16, 22, 62, 56, 4), blue, SW, 4))
    s.add(path("M24 34H70M24 46H54M24 58H66M24 70H46M58 42V72M58 42H70V72", "none", "#dfeeff", 2.5))
    s.add(shaded(s, rrect_d(70, 16, 16, 68, 8), tint(blue, 0.2), SW, 3))
    return s


@clue("candle")
def candle(_):
    s = frame()
    s.add(shaded(s, ellipse_d(50, 80, 30, 9), GOLD, SW, 2))
    s.add(shaded(s, rrect_d(38, 36, 24, 44, 5), "#fff6e4", SW, 3))
    s.add(path("M42 36Q44 46 42 50Q40 46 42 36Z", "#fff6e4", OUTLINE, 2))
    s.add(line([(50, 36), (50, 28)], OUTLINE, 3))
    flame = smooth_closed([(50, 8), (58, 22), (56, 30), (50, 32), (44, 30), (42, 22)])
    s.add(path(flame, "#ffb52b", OUTLINE, 3))
    s.add(path(smooth_closed([(50, 16), (54, 24), (50, 29), (46, 24)]), "#fff27a"))
    return s


@clue("chew-toy")
def chew_toy(_):
    s = frame()
    pink = "#ff7aa2"
    ds = [capsule_d((30, 66), (70, 34), 10), circle_d(22, 66, 12), circle_d(32, 78, 12), circle_d(68, 22, 12),
          circle_d(78, 34, 12)]
    from dogrig import merged
    s.add(merged(s, ds, pink, SW, 4, highlight_box=(10, 10, 60, 60)))
    for x, y in [(40, 58), (50, 50), (60, 42)]:
        s.add(dot(x, y, 2.6, shade(pink, 0.35)))
    return s


@clue("coin")
def coin(_):
    return coin_picture(GOLD, "paw")


@clue("collar-stud")
def collar_stud(_):
    s = frame()
    s.add(shaded(s, ellipse_d(50, 70, 32, 12), "#8b4cc9", SW, 3))
    s.add(shaded(s, polygon([(30, 68), (50, 14), (70, 68)]), STEEL, SW, 4))
    s.add(path("M50 20L44 64", "none", "#ffffff", 3, opacity=0.7))
    return s


@clue("crowbar")
def crowbar(_):
    s = frame()
    red = "#d8433a"
    s.add(tube("M26 84L70 24Q74 14 84 18", red, 10, SW))
    s.add(tube("M26 84Q18 90 14 82", STEEL, 9, SW, highlight=False))
    s.add(path("M80 14L90 22", "none", OUTLINE, 4))
    return s


@clue("dirt")
def dirt(_):
    s = frame()
    s.add(shaded(s, smooth_closed([(10, 82), (22, 56), (40, 40), (58, 44), (72, 56), (90, 82)]), "#9b6a3c", SW, 4))
    for x, y, r in [(34, 62, 5), (56, 58, 4), (48, 72, 5.5), (70, 72, 4)]:
        s.add(path(ellipse_d(x, y, r * 1.3, r), "#7a4e2a"))
    s.add(path(smooth_closed([(40, 46), (48, 38), (56, 44), (50, 48)]), tint("#9b6a3c", 0.3)))
    return s


@clue("doghouse")
def doghouse(_):
    s = frame()
    red = "#d8433a"
    s.add(shaded(s, rrect_d(20, 44, 60, 44, 3), "#f1c27d", SW, 4))
    s.add(shaded(s, polygon([(12, 50), (50, 14), (88, 50)]), red, SW, 4))
    s.add(path("M40 88V68Q40 56 50 56Q60 56 60 68V88Z", "#3a2416", OUTLINE, 3))
    s.add(path(rrect_d(34, 36, 32, 10, 3), "#ffffff", OUTLINE, 2.5))
    return s


def door(color):
    s = frame()
    s.add(shaded(s, rrect_d(18, 8, 64, 86, 4), "#8a6a4a", SW, 3))
    s.add(shaded(s, rrect_d(26, 16, 48, 74, 3), color, SW, 4))
    s.add(path(rrect_d(33, 24, 34, 24, 3) + rrect_d(33, 56, 34, 26, 3), "none", shade(color, 0.3), 3))
    s.add(shaded(s, circle_d(64, 54, 5), GOLD, 3, 1))
    return s


@clue("door-blue")
def door_blue(_):
    return door("#3f7fd0")


@clue("door-red")
def door_red(_):
    return door("#d8433a")


@clue("fingerprint")
def fingerprint(_):
    s = frame()
    s.add(shaded(s, ellipse_d(50, 52, 32, 40), "#f3e7d3", SW, 3))
    rings = "".join(path(f"M{num(50 - r)} {num(64)}Q{num(50 - r)} {num(22 + (28 - r) * 0.9)} 50 {num(22 + (28 - r) * 0.9)}"
                         f"Q{num(50 + r)} {num(22 + (28 - r) * 0.9)} {num(50 + r)} {num(64)}", "none", "#5a4a8a", 3)
                    for r in (24, 18, 12, 6))
    s.add(rings)
    s.add(path("M30 72Q50 80 70 72M36 80Q50 86 64 80", "none", "#5a4a8a", 3))
    return s


@clue("junk")
def junk(_):
    s = frame()
    s.add(shaded(s, rrect_d(18, 40, 34, 46, 5), "#c9ced8", SW, 3))
    s.add(path("M18 50H52M18 76H52", "none", shade("#c9ced8", 0.3), 2.5))
    s.add(tube("M60 86C56 76 84 74 80 64C76 54 56 58 60 48C64 38 84 40 80 30", "#7fa0b8", 6, 3.5))
    s.add(shaded(s, ellipse_d(35, 40, 17, 5), "#e3e7ee", SW, 1.5))
    return s


@clue("keepsake-box")
def keepsake(_):
    s = frame()
    s.add(shaded(s, rrect_d(14, 44, 72, 42, 6), WOOD, SW, 4))
    s.add(shaded(s, "M14 44Q14 24 50 24Q86 24 86 44Z", tint(WOOD, 0.15), SW, 3))
    s.add(path("M50 52c-4 -6 -14 -3 -10 5l10 10l10 -10c4 -8 -6 -11 -10 -5z", "#ff6b8a", OUTLINE, 2.5))
    s.add(path(rrect_d(44, 38, 12, 10, 2), GOLD, OUTLINE, 2.5))
    return s


@clue("matches")
def matches(_):
    s = frame()
    for i, (x, r) in enumerate([(34, -12), (48, 0), (62, 12)]):
        s.add(group([path("M0 0V-44", "none", OUTLINE, 8), path("M0 0V-44", "none", "#f1d49a", 4),
                      path(ellipse_d(0, -46, 5.5, 7), "#d8433a", OUTLINE, 2.5)],
                     transform=f"translate({x} 64) rotate({r})"))
    s.add(shaded(s, rrect_d(20, 60, 60, 28, 4), "#3f7fd0", SW, 3))
    s.add(path(rrect_d(28, 66, 44, 16, 3), "#ffffff", OUTLINE, 2))
    s.add(path(polygon(star_points(50, 74, 6, 2.5, 5)), "#ffb52b", OUTLINE, 1.2))
    return s


def nail(bend, rust):
    s = frame()
    metal = "#9aa3ad" if not rust else "#b0703a"
    if bend == 0:
        body = "M50 26V86"
    elif bend == 1:
        body = "M50 26V58Q50 74 66 82"
    else:
        body = "M50 26V44Q50 58 36 62Q24 66 30 80"
    s.add(tube(body, metal, 8, SW))
    s.add(path(polygon([(44, 84), (50, 96), (56, 84)]) if bend == 0 else "", metal, OUTLINE, 2.5))
    s.add(shaded(s, rrect_d(30, 16, 40, 10, 4), metal, SW, 2))
    if rust:
        for x, y in [(46, 40), (54, 50), (44, 56)]:
            s.add(dot(x, y, 2.4, "#7a3e1a"))
    return s


@clue("nail-1")
def nail_1(_):
    return nail(0, False)


@clue("nail-2")
def nail_2(_):
    return nail(1, False)


@clue("nail-3")
def nail_3(_):
    return nail(2, True)


@clue("oil")
def oil(_):
    s = frame()
    s.add(tube("M62 40Q80 30 90 18", "#c9ced8", 6, SW, highlight=False))
    s.add(shaded(s, smooth_closed([(20, 84, "c"), (22, 50), (40, 38), (62, 40), (76, 52), (78, 84, "c")]), "#d8433a",
                 SW, 4))
    s.add(tube("M40 40Q50 22 60 40", OUTLINE, 3, 3, highlight=False))
    s.add(path(rrect_d(32, 58, 36, 16, 3), "#f2c232", OUTLINE, 2.5))
    s.add(path("M88 22Q92 30 88 34Q84 30 88 22Z", "#5a4a3a", OUTLINE, 2))
    return s


@clue("question-mark")
def question(_):
    s = frame()
    m, _w = letters(s, "?", 50, 18, 64, fill="#ffe07a", fill_bottom="#f2a83a", pen=22, border=10)
    s.add(m)
    return s


@clue("rope")
def rope_clue(_):
    s = frame()
    tan = "#d9b070"
    for rx, ry in [(34, 24), (26, 17), (17, 10)]:
        s.add(path(ellipse_d(48, 54, rx, ry), "none", OUTLINE, 12))
        s.add(path(ellipse_d(48, 54, rx, ry), "none", tan, 6))
    s.add(tube("M80 56Q88 72 76 84", tan, 6, SW, highlight=False))
    return s


@clue("slobber")
def slobber(_):
    s = frame()
    wet = "#aee3ff"
    s.add(path(smooth_closed([(14, 72), (26, 62), (50, 64), (72, 58), (88, 70), (76, 84), (44, 86), (20, 84)]), wet,
               OUTLINE, SW))
    for x, y, r in [(32, 28, 9), (58, 18, 7), (66, 40, 8)]:
        s.add(path(f"M{x} {y - r * 1.8}Q{x + r} {y - r * 0.2} {x + r * 0.8} {y + r * 0.4}A{r * 0.82} {r * 0.82} 0 1 1 "
                   f"{x - r * 0.8} {y + r * 0.4}Q{x - r} {y - r * 0.2} {x} {y - r * 1.8}Z", wet, OUTLINE, 3))
        s.add(gleam(x - r * 0.3, y, r * 0.22, r * 0.35, 0, 0.9))
    s.add(gleam(36, 70, 8, 2.5, -8, 0.8))
    return s


@clue("streetsign")
def streetsign(_):
    s = frame()
    s.add(tube("M50 40V92", STEEL, 7, SW, highlight=False))
    s.add(shaded(s, rrect_d(10, 14, 80, 28, 5), "#2f9a5a", SW, 3))
    s.add(path(rrect_d(15, 19, 70, 18, 3), "none", "#ffffff", 2.5))
    s.add(path("M24 28H46M52 28H76", "none", "#ffffff", 4))
    return s


@clue("yellow-ribbon")
def yellow_ribbon(_):
    s = frame()
    y = "#f2d03a"
    s.add(path(polygon([(46, 50), (30, 88), (38, 82), (44, 90), (54, 54)]), y, OUTLINE, SW))
    s.add(path(polygon([(54, 50), (72, 86), (62, 82), (58, 90), (46, 54)]), shade(y, 0.1), OUTLINE, SW))
    s.add(shaded(s, smooth_closed([(50, 46), (24, 22), (12, 34), (22, 54)]), y, SW, 3))
    s.add(shaded(s, smooth_closed([(50, 46), (76, 22), (88, 34), (78, 54)]), y, SW, 3))
    s.add(shaded(s, circle_d(50, 46, 9), shade(y, 0.1), SW, 2))
    return s


# --- collectables ------------------------------------------------------------------------------------


def coin_picture(color, emblem, size=40):
    s = frame()
    s.add(path(ellipse_d(52, 54, size, size), shade(color, 0.35), OUTLINE, SW))
    s.add(shaded(s, circle_d(48, 50, size), color, SW, 5, extra=[gleam(34, 32, 10, 5, -35, 0.7)]))
    s.add(path(circle_d(48, 50, size * 0.72), "none", shade(color, 0.25), 3))
    ink = shade(color, 0.4)
    if emblem == "paw":
        s.add(path(ellipse_d(48, 58, 10, 8), ink))
        for dx, dy in [(-11, -6), (-4, -13), (4, -13), (11, -6)]:
            s.add(path(ellipse_d(48 + dx, 50 + dy, 3.6, 4.6), ink))
    elif emblem == "bone":
        s.add(path(capsule_d((38, 50), (58, 50), 4) + circle_d(36, 46, 4.5) + circle_d(36, 54, 4.5) +
                   circle_d(60, 46, 4.5) + circle_d(60, 54, 4.5), ink))
    elif emblem == "star":
        s.add(path(polygon(star_points(48, 50, 14, 6, 5)), ink))
    return s


@collect("coin01")
def coin01(_):
    return coin_picture(GOLD, "paw")


@collect("coin02")
def coin02(_):
    return coin_picture("#cfd6de", "bone")


@collect("coin03")
def coin03(_):
    return coin_picture("#e0955a", "star")


FLOWERS = {1: ("#ff7aa2", 5, "#ffe07a"), 2: ("#fff4f0", 8, "#f2c232"), 3: ("#7fb8ff", 6, "#ffffff"),
           4: ("#b07ae0", 5, "#ffe07a"), 5: ("#ff9a3a", 10, "#8a4a2a")}


def flower(k):
    color, n, heart = FLOWERS[k]
    s = frame()
    s.add(tube("M50 58Q46 76 52 92", "#4fae4a", 5, 3.5, highlight=False))
    s.add(path(smooth_closed([(52, 80), (66, 70), (78, 74), (64, 84)]), "#5cbf4f", OUTLINE, 3))
    r_out = 30 if n < 8 else 32
    for i in range(n):
        a = math.radians(-90 + i * 360 / n)
        cx, cy = 50 + math.cos(a) * r_out * 0.55, 42 + math.sin(a) * r_out * 0.55
        pr = r_out * (0.5 if n <= 6 else 0.36)
        s.add(shaded(s, ellipse_d(cx, cy, pr, pr * 0.8, math.degrees(a)), color, 3.5, 2))
    s.add(shaded(s, circle_d(50, 42, 10), heart, 3.5, 2))
    return s


for _k in FLOWERS:
    collect(f"flower-{_k}")((lambda k: (lambda _n: flower(k)))(_k))


@collect("jerky01")
def jerky(_):
    s = frame()
    c = "#9a4a2a"
    d = smooth_closed([(16, 70), (24, 40), (44, 24), (70, 18), (86, 30), (78, 52), (56, 66), (30, 84)])
    s.add(shaded(s, d, c, SW, 5))
    s.add(path("M30 66Q50 48 74 32M28 56Q46 42 64 30", "none", tint(c, 0.3), 3))
    return s


@collect("junk01")
def junk01(_):
    s = frame()
    s.add(shaded(s, rrect_d(26, 22, 48, 64, 6), "#c9ced8", SW, 4))
    s.add(path("M26 34H74M26 74H74", "none", shade("#c9ced8", 0.3), 3))
    s.add(path(rrect_d(32, 44, 36, 20, 2), "#d8433a", OUTLINE, 2.5))
    s.add(shaded(s, ellipse_d(50, 22, 24, 6), "#e3e7ee", SW, 1.5))
    return s


@collect("junk02")
def junk02(_):
    s = frame()
    boot = smooth_closed([(30, 14, "c"), (56, 14, "c"), (58, 60), (86, 66), (88, 86, "c"), (26, 86, "c")])
    s.add(shaded(s, boot, "#7a5a3a", SW, 4))
    s.add(path("M26 78H88", "none", OUTLINE, SW))
    s.add(path("M34 30H52M34 40H52", "none", tint("#7a5a3a", 0.4), 3))
    s.add(path("M66 70l6 -6", "none", OUTLINE, 3))
    return s


@collect("junk03")
def junk03(_):
    s = frame()
    glass = "#7fc9a0"
    bottle = smooth_closed([(42, 12, "c"), (58, 12, "c"), (58, 30), (72, 44), (72, 88, "c"), (28, 88, "c"), (28, 44),
                            (42, 30)])
    s.add(shaded(s, bottle, glass, SW, 4, extra=[gleam(38, 56, 4, 14, 0, 0.6)]))
    s.add(path(rrect_d(40, 8, 20, 8, 2), WOOD, OUTLINE, 2.5))
    s.add(path(rrect_d(32, 56, 36, 18, 2), "#fff4d6", OUTLINE, 2.5))
    return s


@collect("junk04")
def junk04(_):
    s = frame()
    s.add(tube("M30 86C22 76 78 76 70 64C62 52 22 58 30 46C38 34 78 40 70 28C62 16 38 18 36 14", "#9aa3ad", 7, SW))
    return s


@collect("magnet01")
def magnet(_):
    s = frame()
    red = "#d8433a"
    s.add(tube("M28 20V52Q28 82 50 82Q72 82 72 52V20", red, 18, SW, cap="butt"))
    for x in (28, 72):
        s.add(path(rrect_d(x - 9, 10, 18, 14, 1), "#d9dee4", OUTLINE, SW))
    for x, y in [(16, 14), (84, 14)]:
        s.add(path(f"M{x - 6} {y}h12M{x} {y - 6}v12", "none", "#3a8ee0", 3))
    return s


def rock(color, facets, gem=None):
    s = frame()
    s.add(shaded(s, smooth_closed(facets), color, SW, 5))
    s.add(path("M34 52L46 40L62 48M46 40L48 30", "none", shade(color, 0.25), 2.5))
    if gem:
        s.add(path(polygon([(60, 58), (70, 52), (76, 62), (68, 70)]), gem, OUTLINE, 2.5))
        s.add(path(polygon([(64, 58), (69, 55), (70, 60)]), "#ffffff", opacity=0.7))
    return s


@collect("rock01")
def rock01(_):
    return rock("#9aa0a8", [(14, 76), (20, 48), (40, 28), (64, 30), (84, 52), (84, 76), (60, 86), (30, 86)])


@collect("rock02")
def rock02(_):
    return rock("#a87a52", [(12, 70), (26, 40), (52, 34), (80, 44), (88, 70), (66, 86), (30, 84)])


@collect("rock03")
def rock03(_):
    return rock("#7d7f96", [(18, 80), (22, 44), (46, 20), (70, 30), (86, 58), (78, 84), (44, 88)], gem="#5fd3ff")


@collect("torn-up-note-1")
def torn_note(_):
    s = frame()
    paper = smooth_closed([(18, 16, "c"), (70, 12, "c"), (76, 28, "c"), (68, 40, "c"), (80, 52, "c"), (72, 66, "c"),
                           (82, 84, "c"), (22, 88, "c")])
    s.add(shaded(s, paper, "#fbf4e2", SW, 3))
    s.add(path("M28 30Q40 26 56 30M28 42Q38 38 60 42M28 54Q44 50 62 54M28 66Q40 62 58 66M28 76Q36 74 48 76", "none",
               "#6a7ab8", 2.5))
    return s
