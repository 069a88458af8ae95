"""Level furniture: progress bars and their non-dog marks, the tug rope, the trick bar and its buttons,
the status frame, level and mode icons."""

import math

from lettering import letters
from parts import badge, round_button
from registry import button_pair, drawing
from svgkit import (OUTLINE, Svg, capsule_d, circle_d, dot, ell, ellipse_d, gleam, group, line, num, path, polygon,
                    rrect_d, shade, shaded, smooth_closed, star_points, tube)

SW = 4.0
BAR_W, BAR_H = 640, 100


# ---------------------------------------------------------------------------------------------------
# progress bars: background and foreground share one 640 x 100 frame; marks stand on the bottom edge


BAR_BODY = rrect_d(7, 7, BAR_W - 14, BAR_H - 14, 16)


def bar_frame(s):
    return path(BAR_BODY, "none", OUTLINE, 6)


@drawing("match3/progressbar/grass-bg")
def grass_bg(_):
    s = Svg(BAR_W, BAR_H)
    sky = s.linear([(0, "#8fd0f7"), (1, "#d9f1ff")])
    body = BAR_BODY
    url, pid = s.clip(body)
    inner = [path(f"M0 0H{BAR_W}V{BAR_H}H0Z", sky)]
    for x, w in [(60, 90), (300, 120), (520, 80)]:
        inner.append(ell(x, 30, w * 0.4, 9, "#ffffff", opacity=0.8))
        inner.append(ell(x + w * 0.2, 24, w * 0.25, 9, "#ffffff", opacity=0.8))
    inner.append(path("M0 80Q80 56 180 72T380 66T640 70V100H0Z", "#a9d77a"))
    inner.append(path("M0 90Q120 78 260 86T640 84V100H0Z", "#86c25a"))
    s.add(group(inner, clip_path=url))
    s.add(bar_frame(s))
    return s


def tufts(s, y=100, step=34, seed=0):
    out = []
    for i, x in enumerate(range(14, BAR_W - 10, step)):
        h = 14 + (i * 7 + seed) % 9
        d = (f"M{x - 12} {y - 4}Q{x - 10} {y - h} {x - 6} {y - h - 4}Q{x - 4} {y - h * 0.6} {x} {y - h - 8}"
             f"Q{x + 3} {y - h * 0.5} {x + 7} {y - h - 2}Q{x + 9} {y - h * 0.5} {x + 12} {y - 4}Z")
        out.append(path(d, "#6fb043" if i % 2 else "#7cbd4d", OUTLINE, 2.5))
    return "".join(out)


def goal_flag(s, x=604):
    pole = tube(f"M{x} 88V20", "#d9d9d9", 4, 2.5, highlight=False)
    cloth = smooth_closed([(x, 20, "c"), (x - 30, 24), (x - 40, 34), (x - 28, 42), (x, 44, "c")])
    url, pid = s.clip(cloth)
    checks = []
    for i in range(5):
        for j in range(3):
            if (i + j) % 2 == 0:
                checks.append(f"M{x - i * 9} {20 + j * 8}h-9v8h9Z")
    flag = (path(cloth, "#ffffff") + group([path("".join(checks), "#3b3b46")], clip_path=url)
            + path(cloth, "none", OUTLINE, 3))
    return pole + flag + path(circle_d(x, 18, 4), "#f2c232", OUTLINE, 2)


def grass_foreground(goal):
    """Tufts in front of the marks' paws and the frame over everything; the goal flag on the right."""
    s = Svg(BAR_W, BAR_H)
    if goal:
        s.add(goal_flag(s))
    s.add(group([tufts(s, seed=3 if goal else 0)], clip_path=s.clip(BAR_BODY)[0]))
    s.add(bar_frame(s))
    return s


drawing("match3/progressbar/grass-fg")(lambda _n: grass_foreground(False))
drawing("match3/progressbar/grass-goal-fg")(lambda _n: grass_foreground(True))


@drawing("match3/progressbar/tunnel-bg")
def tunnel_bg(_):
    s = Svg(BAR_W, BAR_H)
    body = BAR_BODY
    url, _pid = s.clip(body)
    earth = s.linear([(0, "#8a5a33"), (1, "#5e3a1f")])
    inner = [path(f"M0 0H{BAR_W}V{BAR_H}H0Z", earth),
             path("M0 30Q160 20 320 30T640 28V100H0Z", "#c48f5c"),
             path("M0 40Q160 32 320 40T640 38V100H0Z", "#d9a873", opacity=0.9)]
    for x, y, r in [(40, 14, 6), (150, 12, 4), (260, 16, 7), (380, 10, 5), (470, 15, 6), (580, 12, 4)]:
        inner.append(path(ellipse_d(x, y, r * 1.4, r), "#a7744a", OUTLINE, 2))
    inner.append(path("M90 4Q96 14 88 22M340 4Q346 16 352 20", "none", "#4a2e18", 2.5))
    s.add(group(inner, clip_path=url))
    s.add(bar_frame(s))
    return s


@drawing("match3/progressbar/tunnel-fg")
def tunnel_fg(_):
    s = Svg(BAR_W, BAR_H)
    body = BAR_BODY
    url, _pid = s.clip(body)
    rocks = []
    for x, w, h in [(30, 40, 14), (120, 30, 10), (230, 46, 16), (350, 34, 12), (450, 44, 14), (540, 30, 10)]:
        rocks.append(path(smooth_closed([(x - w / 2, 93), (x - w * 0.4, 93 - h), (x, 93 - h * 1.3),
                                         (x + w * 0.45, 93 - h * 0.9), (x + w / 2, 93)]), "#8d8f99", OUTLINE, 2.5))
    # The goal: a bone-shaped treasure at the far end of the tunnel.
    bone = [capsule_d((586, 70), (620, 70), 6), circle_d(584, 64, 7), circle_d(584, 76, 7), circle_d(622, 64, 7),
            circle_d(622, 76, 7)]
    s.add(group(rocks, clip_path=url))
    s.add(path("".join(bone), "#fff3d6", OUTLINE, 3))
    s.add(path(capsule_d((586, 70), (620, 70), 4), "#fff3d6"))
    for x, y in [(574, 48), (628, 46), (604, 40)]:
        s.add(path(polygon(star_points(x, y, 7, 2.8, 4)), "#fff6a8", OUTLINE, 1.6))
    s.add(bar_frame(s))
    return s


@drawing("match3/progressbar/progress-bg")
def progress_bg(_):
    s = Svg(BAR_W, BAR_H)
    track = s.linear([(0, "#f6e7c7"), (1, "#e0c795")])
    s.add(shaded(s, BAR_BODY, "#e9d3a6", 6, 5))
    s.add(path(rrect_d(20, 38, BAR_W - 40, 24, 12), track, OUTLINE, 3))
    return s


@drawing("match3/statusbar/bg")
def status_bg(_):
    s = Svg(BAR_W, 60)
    s.add(shaded(s, rrect_d(4, 4, BAR_W - 8, 52, 14), "#7c551d", 5, 4))
    s.add(path(rrect_d(16, 14, BAR_W - 32, 32, 10), "#4a3212", OUTLINE, 2.5))
    return s


# ---------------------------------------------------------------------------------------------------
# marks that are no dog: a broom that sweeps along, a mansion, a police car


@drawing("match3/progressbar/actors/run/broom")
def broom(_):
    s = Svg(150, 100)
    s.add(ell(80, 93, 50, 4, "#3a2410", opacity=0.18))
    s.add(tube("M50 80L132 18", "#b07a45", 7, SW))
    straw = smooth_closed([(56, 70), (30, 64), (12, 78), (8, 90, "c"), (40, 92, "c"), (62, 84)])
    s.add(shaded(s, straw, "#f2c65a", SW, 3))
    s.add(line([(14, 88), (40, 74)], shade("#f2c65a", 0.35), 2))
    s.add(line([(24, 92), (48, 78)], shade("#f2c65a", 0.35), 2))
    s.add(shaded(s, rrect_d(46, 66, 20, 12, 4), "#d8433a", SW, 2))
    for y in (40, 56):
        s.add(line([(10, y), (30, y - 2)], "#ffffff", 4, opacity=0.8))
    return s


@drawing("match3/progressbar/actors/run/mansion")
def mansion(_):
    s = Svg(140, 100)
    wall = "#e8dcc8"
    roof = "#6b4a8a"
    s.add(ell(70, 95, 64, 4, "#3a2410", opacity=0.18))
    s.add(shaded(s, rrect_d(14, 44, 112, 50, 3), wall, SW, 3))
    s.add(shaded(s, polygon([(8, 48), (40, 16), (100, 16), (132, 48)]), roof, SW, 3))
    s.add(shaded(s, rrect_d(58, 6, 24, 44, 3), wall, SW, 2))
    s.add(shaded(s, polygon([(54, 10), (70, 0 + 2), (86, 10)]), roof, SW, 2))
    for x in (24, 46, 86, 108):
        s.add(path(rrect_d(x - 7, 56, 14, 14, 2), "#ffe27a", OUTLINE, 2.5))
    s.add(path(rrect_d(63, 70, 14, 24, 6), "#7a4a2a", OUTLINE, 2.5))
    s.add(path(circle_d(70, 26, 5), "#ffe27a", OUTLINE, 2))
    return s


@drawing("match3/progressbar/actors/run/police")
def police(_):
    s = Svg(180, 100)
    s.add(ell(90, 94, 80, 4, "#3a2410", opacity=0.18))
    body = smooth_closed([(10, 78, "c"), (10, 56), (30, 52), (52, 30), (112, 30), (140, 52), (170, 58), (172, 78, "c")])
    s.add(shaded(s, body, "#f4f6fb", SW, 4))
    s.add(path("M14 62H168V72H14Z", "#3a64c8"))
    s.add(path(body, "none", OUTLINE, SW))
    s.add(path(polygon([(58, 36), (82, 36), (82, 52), (46, 52)]), "#bfe6ff", OUTLINE, 3))
    s.add(path(polygon([(88, 36), (110, 36), (130, 52), (88, 52)]), "#bfe6ff", OUTLINE, 3))
    s.add(path(rrect_d(72, 18, 14, 12, 3), "#e0483a", OUTLINE, 2.5))
    s.add(path(rrect_d(86, 18, 14, 12, 3), "#3a8ee0", OUTLINE, 2.5))
    for x in (44, 140):
        s.add(path(circle_d(x, 80, 13), "#3a3a44", OUTLINE, SW))
        s.add(path(circle_d(x, 80, 5.5), "#c9ced8", OUTLINE, 2))
    s.add(path(polygon(star_points(120, 66, 5, 2.2, 5)), "#f2c232", OUTLINE, 1.2))
    return s


@drawing("match3/progressbar/actors/zzz")
def zzz(_):
    s = Svg(100, 100)
    for x, y, h in [(8, 58, 30), (44, 32, 22), (70, 10, 16)]:
        m, _w = letters(s, "Z", x, y, h, fill="#bfe6ff", fill_bottom="#7fb8e8", pen=26, border=12, center=False,
                        shadow=False)
        s.add(m)
    return s


@drawing("match3/progressbar/actors/tug/rope")
def rope(_):
    s = Svg(300, 100)
    y = 52.0
    twist = "".join(f"M{x} {y - 5}l8 10" for x in range(8, 292, 10))
    s.add(path(f"M2 {y}H298", "none", OUTLINE, 15, stroke_linecap="butt"))
    s.add(path(f"M2 {y}H298", "none", "#d9b070", 9, stroke_linecap="butt"))
    s.add(path(twist, "none", shade("#d9b070", 0.3), 2))
    # The marker in the middle shows who is winning.
    s.add(path(rrect_d(142, 40, 16, 24, 4), "#d8433a", OUTLINE, 3))
    s.add(path(f"M150 {y + 10}L140 92L160 92Z", "#d8433a", OUTLINE, 3))
    return s


# ---------------------------------------------------------------------------------------------------
# trick bar: a wooden shelf 1.175 times as tall as the bar, with a treat plate on the left, room for
# three buttons in the middle and, in the moves variant, a plate for the moves counter on the right

TB_W, TB_H = 900, 200
WOOD = "#b07a45"


def shelf(s, moves):
    s.add(shaded(s, rrect_d(8, 36, TB_W - 16, TB_H - 44, 28), WOOD, 6, 7))
    s.add(path(f"M30 60H{TB_W - 30}M30 172H{TB_W - 30}", "none", shade(WOOD, 0.18), 3, opacity=0.8))
    # Treat plate: the counter's digits sit over its right part.
    s.add(shaded(s, rrect_d(26, 70, 280, 100, 22), "#5a3a1f", 5, 4))
    s.add(treat_shape(s, 82, 120, 0.9))
    # Button well.
    s.add(path(rrect_d(318, 52, 268, 136, 24), shade(WOOD, 0.25), OUTLINE, 4, opacity=0.9))
    if moves:
        s.add(shaded(s, rrect_d(600, 62, 276, 114, 22), "#5a3a1f", 5, 4))
        m, _w = letters(s, "MOVES", 738, 14, 36, fill="#fff4c2", fill_bottom="#f2c65a", pen=22, border=12)
        s.add(m)
    else:
        s.add(paw_emblem(s, 738, 120, 1.0))
    for x in (20, TB_W - 20):
        s.add(path(circle_d(x, 54, 5), "#d9c6a0", OUTLINE, 2))


def treat_shape(s, cx, cy, k):
    """The treat: a bone-shaped biscuit."""
    g = [capsule_d((cx - 30 * k, cy), (cx + 30 * k, cy), 13 * k)]
    for dx in (-32, 32):
        for dy in (-11, 11):
            g.append(circle_d(cx + dx * k, cy + dy * k, 12 * k))
    from dogrig import merged
    out = merged(s, g, "#e7a64d", 4 * k + 1, 4 * k, highlight_box=(cx - 40 * k, cy - 24 * k, cx + 20 * k, cy + 24 * k))
    for dx, dy in [(-12, -3), (2, 4), (16, -4)]:
        out += dot(cx + dx * k, cy + dy * k, 2.4 * k, "#b06a2a")
    return out


def paw_emblem(s, cx, cy, k):
    out = [path(ellipse_d(cx, cy + 14 * k, 26 * k, 20 * k), "#8a5a33", opacity=0.7)]
    for dx, dy in [(-26, -8), (-10, -24), (10, -24), (26, -8)]:
        out.append(path(ellipse_d(cx + dx * k, cy + dy * k, 9 * k, 11 * k), "#8a5a33", opacity=0.7))
    return "".join(out)


@drawing("match3/trickbar/bg")
def tb_bg(_):
    s = Svg(TB_W, TB_H)
    shelf(s, False)
    return s


@drawing("match3/trickbar/bg-moves")
def tb_bg_moves(_):
    s = Svg(TB_W, TB_H)
    shelf(s, True)
    return s


def trick_button(icon, down, color):
    s = Svg(100, 100)
    return round_button(s, color, icon(s), down)


def icon_sniff(s):
    nose = shaded(s, ellipse_d(56, 54, 20, 15), "#3a2416", 4, 3, extra=[gleam(50, 46, 6, 3, -20, 0.8)])
    waves = "".join(path(f"M{x} 30Q{x - 8} 40 {x} 50T{x} 70", "none", "#ffffff", 4.5) for x in (22, 32))
    return path("M62 58l-4 6M50 58l4 6", "none", "#ffffff", 2.5) + nose + waves


def icon_fetch(s):
    arc = path("M22 70Q40 18 76 40", "none", "#ffffff", 5, stroke_dasharray="2 9")
    ball = shaded(s, circle_d(70, 64, 15), "#e4e83c", 4, 3)
    seam = path("M58 58Q66 64 60 76M80 54Q74 64 82 74", "none", "#ffffff", 2.5)
    head = path("M76 40l-2 -10M76 40l-10 -2", "none", "#ffffff", 5)
    return arc + head + ball + seam


def icon_playdead(s):
    head = shaded(s, circle_d(50, 52, 26), "#d99a52", 4, 3)
    xs = path("M36 40l10 10M46 40l-10 10M56 40l10 10M66 40l-10 10", "none", OUTLINE, 4)
    tongue = path("M52 66q4 12 10 4q2 -4 -2 -6z", "#f27b8a", OUTLINE, 2.5)
    return head + xs + tongue + path("M44 64q8 4 16 0", "none", OUTLINE, 3)


def icon_sit(s):
    return "".join(path(polygon([(x, 40), (x + 12, 50), (x, 60)]), "#ffffff", OUTLINE, 3) for x in (20, 44, 68)) + \
        path("M16 50H84", "none", "#ffffff", 4)


def icon_down(s):
    return "".join(path(polygon([(40, y), (50, y + 12), (60, y)]), "#ffffff", OUTLINE, 3) for y in (18, 42, 66)) + \
        path("M50 16V84", "none", "#ffffff", 4)


TRICKS = {"sniff": (icon_sniff, "#4aa3df"), "fetch": (icon_fetch, "#5cbf4f"), "playdead": (icon_playdead, "#9b6ad6"),
          "sit": (icon_sit, "#e0903a"), "down": (icon_down, "#d95d7a")}

for _name, (_icon, _col) in TRICKS.items():
    button_pair(f"match3/trickbar/{_name}", (lambda i, c: (lambda down: trick_button(i, down, c)))(_icon, _col))


# ---------------------------------------------------------------------------------------------------
# icons


@drawing("match3/icons/treat")
def treat_icon(_):
    s = Svg(100, 100)
    s.add(treat_shape(s, 50, 50, 0.95))
    return s


@drawing("match3/icons/help")
def help_icon(_):
    s = Svg(100, 100)
    m, _w = letters(s, "?", 50, 22, 48, fill="#ffffff", fill_bottom="#d9ecff", pen=24, border=10, shadow=False)
    return round_button(s, "#3fa0d8", m)


def magnifier(s, cx, cy, r, angle=45):
    hx, hy = cx + math.cos(math.radians(angle)) * r * 1.9, cy + math.sin(math.radians(angle)) * r * 1.9
    out = tube(f"M{num(cx + math.cos(math.radians(angle)) * r)} {num(cy + math.sin(math.radians(angle)) * r)}"
               f"L{num(hx)} {num(hy)}", "#7a4a2a", r * 0.42, 3.5)
    out += path(circle_d(cx, cy, r), "#dff4ff", OUTLINE, 4, opacity=1)
    out += path(circle_d(cx, cy, r), "none", "#c9ced8", r * 0.25)
    out += path(circle_d(cx, cy, r * 1.12), "none", OUTLINE, 3)
    out += gleam(cx - r * 0.35, cy - r * 0.35, r * 0.35, r * 0.18, -40, 0.9)
    return out


def mode_icon(kind):
    colors = {"collect": "#f2a03a", "dig": "#a8743e", "fight": "#e0483a", "investigate": "#3f8fd8",
              "locked": "#8e96a6", "matching": "#8b4cc9", "newspaper": "#c9c1ae", "race": "#3fae5a",
              "reveal": "#e05f9a", "search": "#2fa8a0"}
    s = Svg(100, 100)
    badge(s, colors[kind])
    if kind == "collect":
        s.add(shaded(s, "M22 50H78L70 86H30Z", "#c98a4b", SW, 3))
        s.add(path("M28 58H72M30 68H70M32 78H68", "none", shade("#c98a4b", 0.35), 2))
        s.add(tube("M28 50Q50 14 72 50", "#c98a4b", 5, 3, highlight=False))
        for x, c in [(38, "#ff7aa2"), (54, "#fff27a"), (66, "#9fd8ff")]:
            s.add(path(polygon(star_points(x, 44, 9, 5, 5)), c, OUTLINE, 2.5))
    elif kind == "dig":
        s.add(path("M18 78Q50 62 82 78V86H18Z", "#7a4a2a", OUTLINE, 3))
        s.add(tube("M64 18L46 60", "#b07a45", 7, 3))
        s.add(shaded(s, "M36 56L56 64L46 84Q34 82 30 70Z", "#c9ced8", SW, 3))
    elif kind == "fight":
        s.add(tube("M14 50H86", "#d9b070", 8, 3.5))
        s.add(shaded(s, rrect_d(42, 36, 16, 28, 4), "#ffffff", 3, 2))
        for x in (20, 80):
            s.add(path(circle_d(x, 50, 9), "#ffe27a", OUTLINE, 3))
    elif kind == "investigate":
        s.add(path(ellipse_d(40, 56, 11, 9), shade("#3f8fd8", 0.45)))
        for dx, dy in [(-12, -8), (-4, -16), (6, -16), (14, -8)]:
            s.add(path(ellipse_d(40 + dx * 0.8, 52 + dy * 0.9, 4, 5), shade("#3f8fd8", 0.45)))
        s.add(magnifier(s, 44, 44, 20))
    elif kind == "locked":
        s.add(tube("M36 50V38Q36 22 50 22Q64 22 64 38V50", "#c9ced8", 8, 3.5, highlight=False))
        s.add(shaded(s, rrect_d(26, 46, 48, 38, 8), "#f2c232", SW, 3))
        s.add(path("M50 56A5 5 0 1 1 49.9 56ZM47 62H53L54 74H46Z", OUTLINE))
    elif kind == "matching":
        for i, c in enumerate(["#e0483a", "#e0483a", "#e0483a"]):
            s.add(shaded(s, circle_d(24 + i * 26, 50, 11), c, 3.5, 2))
        s.add(path("M14 70H86", "none", "#ffffff", 4, stroke_dasharray="6 6"))
    elif kind == "newspaper":
        s.add(shaded(s, polygon([(20, 24), (80, 20), (82, 80), (22, 84)]), "#fbf8ef", SW, 3))
        s.add(path("M28 32L74 29", "none", OUTLINE, 5))
        s.add(path("M28 44H50M28 52H50M28 60H50M28 68H74M28 76H74", "none", "#9a9486", 3))
        s.add(path(rrect_d(54, 40, 20, 22, 2), "#c9c1ae", OUTLINE, 2))
    elif kind == "race":
        s.add(tube("M30 88V18", "#d9d9d9", 5, 3, highlight=False))
        cloth = "M30 18H78V52H30Z"
        url, _pid = s.clip(cloth)
        checks = "".join(f"M{30 + i * 12} {18 + j * 11}h12v11h-12Z" for i in range(4) for j in range(3)
                         if (i + j) % 2 == 0)
        s.add(path(cloth, "#ffffff"))
        s.add(group([path(checks, "#3b3b46")], clip_path=url))
        s.add(path(cloth, "none", OUTLINE, 3.5))
    elif kind == "reveal":
        s.add(shaded(s, rrect_d(18, 22, 64, 58, 4), "#f2c232", SW, 3))
        s.add(path(rrect_d(26, 30, 48, 42, 2), "#9fd8ff", OUTLINE, 2.5))
        s.add(path("M26 72L42 52L54 64L62 56L74 72Z", "#5cbf4f", OUTLINE, 2))
        s.add(path("M26 30H60L48 52L26 60Z", "#b9c3cc", OUTLINE, 2.5))
    elif kind == "search":
        for cx in (36, 64):
            s.add(shaded(s, rrect_d(cx - 12, 30, 24, 26, 6), "#3b3b46", SW, 2))
            s.add(path(circle_d(cx, 62, 13), "#9fd8ff", OUTLINE, SW))
            s.add(gleam(cx - 4, 58, 4, 2, -30, 0.8))
        s.add(path(rrect_d(44, 36, 12, 12, 3), "#3b3b46", OUTLINE, 3))
    return s


for _kind in ("collect", "dig", "fight", "investigate", "locked", "matching", "newspaper", "race", "reveal", "search"):
    drawing(f"match3/icons/modes/{_kind}")((lambda k: (lambda _n: mode_icon(k)))(_kind))
