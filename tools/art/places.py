"""The story's places, the front pages and the full-scene pictures behind menus and levels.

Places are 1600 x 900 and fill the scene: the middle keeps what matters, the floor meets the wall a
little above 0.65 of the height, where the characters' paws stand on the speech bubble's top edge,
and the bubble covers the lower part, so little detail goes there.
"""

import math
import random

from lettering import letters
from registry import drawing
from svgkit import (OUTLINE, Svg, capsule_d, circle_d, dot, ell, ellipse_d, group, line, num, path, polygon, rrect_d,
                    shade, shaded, smooth_closed, tint, tube)

W, H = 1600, 900
FLOOR = 560
SW = 5.0


def canvas():
    return Svg(W, H)


def rect(x, y, w, h, fill, stroke=OUTLINE, sw=SW, r=0, **kw):
    return path(rrect_d(x, y, w, h, r) if r else f"M{num(x)} {num(y)}h{num(w)}v{num(h)}h{num(-w)}Z", fill,
                stroke if sw else None, sw, **kw)


def wall(s, top, bottom, stripes=None, y0=0, y1=FLOOR):
    g = s.linear([(0, top), (1, bottom)])
    s.add(path(f"M0 {y0}H{W}V{y1}H0Z", g))
    if stripes:
        d = "".join(f"M{x} {y0}h{stripes[0] / 2}V{y1}h-{stripes[0] / 2}Z" for x in range(0, W, stripes[0]))
        s.add(path(d, stripes[1], fill_opacity=stripes[2]))


def floor(s, top, bottom, planks=0, y0=FLOOR):
    g = s.linear([(0, top), (1, bottom)])
    s.add(path(f"M0 {y0}H{W}V{H}H0Z", g))
    if planks:
        ys = [y0 + 18, y0 + 48, y0 + 90, y0 + 150, y0 + 230]
        d = "".join(f"M0 {y}H{W}" for y in ys if y < H)
        s.add(path(d, "none", shade(bottom, 0.2), 3))
        rng = random.Random(planks)
        joints = []
        for a, b in zip([y0] + ys, ys + [H]):
            for _ in range(5):
                x = rng.uniform(40, W - 40)
                joints.append(f"M{num(x)} {a}V{b}")
        s.add(path("".join(joints), "none", shade(bottom, 0.2), 2.5))
    s.add(path(f"M0 {y0}H{W}", "none", OUTLINE, SW))


def baseboard(s, color, y=FLOOR):
    s.add(rect(-10, y - 22, W + 20, 22, color, sw=0))
    s.add(path(f"M0 {y - 22}H{W}", "none", OUTLINE, 3.5))


def window(s, x, y, w, h, view="city", frame="#f2ead8", blinds=False, cracked=False):
    out = []
    sky = s.linear([(0, "#7fc3ef"), (1, "#cdeaff")]) if view != "night" else s.linear([(0, "#1c2148"), (1, "#3a3f7a")])
    out.append(rect(x, y, w, h, sky, sw=0))
    if view in ("city", "night"):
        rng = random.Random(x + y)
        bx = x
        while bx < x + w:
            bw = rng.uniform(40, 90)
            bh = rng.uniform(h * 0.25, h * 0.7)
            col = "#9ab4cf" if view == "city" else "#2a2f5a"
            out.append(rect(bx, y + h - bh, bw, bh + 2, col, sw=0))
            for wy in range(int(y + h - bh + 12), int(y + h - 10), 22):
                for wx in range(int(bx + 8), int(bx + bw - 10), 18):
                    if rng.random() < 0.55:
                        out.append(rect(wx, wy, 8, 10, "#e8f2ff" if view == "city" else "#ffe27a", sw=0))
            bx += bw + rng.uniform(2, 10)
        if view == "night":
            out.append(dot(x + w * 0.78, y + h * 0.22, 18, "#fff6c2"))
    elif view == "garden":
        out.append(path(f"M{x} {y + h * 0.7}Q{x + w / 2} {y + h * 0.55} {x + w} {y + h * 0.7}V{y + h}H{x}Z", "#8fca5e"))
        out.append(dot(x + w * 0.3, y + h * 0.5, w * 0.14, "#5fae4a"))
    if blinds:
        d = "".join(f"M{x} {num(y + k)}H{x + w}" for k in range(14, int(h * 0.55), 14))
        out.append(path(d, "none", "#e8dcc0", 7))
        out.append(path(d, "none", shade("#e8dcc0", 0.25), 1.5))
    if cracked:
        cx, cy = x + w * 0.62, y + h * 0.4
        out.append(path(f"M{cx} {cy}l-40 -30M{cx} {cy}l30 -44M{cx} {cy}l52 10M{cx} {cy}l10 46M{cx} {cy}l-36 30",
                        "none", "#ffffff", 3))
    out.append(path(f"M{x} {y}h{w}v{h}h{-w}Z", "none", frame, 16))
    out.append(path(f"M{x + w / 2} {y}V{y + h}M{x} {y + h / 2}H{x + w}", "none", frame, 9))
    out.append(path(f"M{x - 8} {y - 8}h{w + 16}v{h + 16}h{-w - 16}Z", "none", OUTLINE, SW))
    out.append(path(f"M{x + 8} {y + 8}h{w - 16}v{h - 16}h{-w + 16}Z", "none", OUTLINE, 3))
    out.append(rect(x - 22, y + h + 6, w + 44, 18, frame, r=4))
    s.add("".join(out))


def door(s, x, y, w, h, color, glass=True, knob="#f2c232"):
    s.add(rect(x - 12, y - 12, w + 24, h + 12, "#8a6a4a"))
    s.add(shaded(s, rrect_d(x, y, w, h, 3), color, SW, 8))
    if glass:
        s.add(rect(x + w * 0.15, y + h * 0.1, w * 0.7, h * 0.35, "#cfe6f2", r=4))
    s.add(rect(x + w * 0.15, y + h * 0.55, w * 0.7, h * 0.35, "none", stroke=shade(color, 0.35), sw=4, r=4))
    s.add(shaded(s, circle_d(x + w * 0.82, y + h * 0.52, 9), knob, 3.5, 2))


def frame_picture(s, x, y, w, h, inner, tilt=0):
    items = [rect(-w / 2, -h / 2, w, h, "#c98a4b", r=3), rect(-w / 2 + 10, -h / 2 + 10, w - 20, h - 20, inner)]
    s.add(group(items, transform=f"translate({num(x)} {num(y)}) rotate({tilt})"))


def plant(s, x, y, k=1.0):
    s.add(shaded(s, polygon([(x - 30 * k, y - 50 * k), (x + 30 * k, y - 50 * k), (x + 22 * k, y), (x - 22 * k, y)]),
                 "#d9784a", SW, 5))
    for a in (-60, -30, 0, 30, 60):
        tip = (x + math.sin(math.radians(a)) * 80 * k, y - 50 * k - math.cos(math.radians(a)) * 90 * k)
        s.add(path(smooth_closed([(x, y - 50 * k), (tip[0] - 14 * k, (tip[1] + y - 50 * k) / 2), tip,
                                  (tip[0] + 14 * k, (tip[1] + y - 50 * k) / 2)]), "#5fae4a", OUTLINE, 4))


def lamp(s, x, y, color="#f2c232"):
    s.add(shaded(s, ellipse_d(x, y, 40, 10), "#5a4a3a", SW, 3))
    s.add(tube(f"M{x} {y - 6}V{y - 90}", "#7a6a5a", 8, 4, highlight=False))
    s.add(shaded(s, polygon([(x - 50, y - 90), (x + 50, y - 90), (x + 30, y - 150), (x - 30, y - 150)]), color, SW, 5))


def table_top(s, x, y, w, h, color, legs=True):
    if legs:
        for lx in (x + 24, x + w - 24):
            s.add(rect(lx - 10, y, 20, FLOOR + 40 - y, shade(color, 0.25)))
    s.add(shaded(s, rrect_d(x, y - h, w, h, 6), color, SW, 6))


# ---------------------------------------------------------------------------------------------------


def office_base(s, wreck=False):
    wall(s, "#e9d3a4", "#d9b982", stripes=(60, "#ffffff", 0.12))
    window(s, 200, 110, 360, 300, "city", blinds=True, cracked=wreck)
    door(s, 1330, 190, 180, 370, "#a8744a")
    s.add(letters(s, "DETECTIVE", 1420, 246, 22, fill="#5a3a1f", fill_bottom="#3a2410", pen=18, border=0,
                  shadow=False)[0])
    baseboard(s, "#8a5a33")
    floor(s, "#b98454", "#8f5f37", planks=3)
    # The corkboard of the case: notes tied together with red string.
    tilt = 8 if wreck else 0
    board = [rect(-150, -100, 300, 200, "#c89b62", r=6), rect(-136, -86, 272, 172, "#d9b07a", sw=0)]
    notes = [(-100, -50, "#fff6c2", -6), (20, -60, "#ffffff", 5), (-40, 30, "#cfe9ff", 3), (80, 20, "#ffd9e2", -8)]
    for nx, ny, c, r in notes:
        board.append(group([rect(-30, -26, 60, 52, c, sw=3), path("M-20 -10H20M-20 2H14M-20 14H10", "none",
                                                                   "#7a7a8a", 2.5)],
                           transform=f"translate({nx} {ny}) rotate({r})"))
    board.append(path("M-100 -50L20 -60L80 20L-40 30Z", "none", "#d8433a", 3))
    for nx, ny, _c, _r in notes:
        board.append(dot(nx, ny - 22, 6, "#d8433a", stroke=OUTLINE, stroke_width=2))
    s.add(group(board, transform=f"translate(820 250) rotate({tilt})"))
    # Desk, lamp and filing cabinet.
    s.add(shaded(s, rrect_d(1060, 330, 150, 230, 6), "#8e96a6", SW, 6))
    for k in range(3):
        dy = 350 + k * 70
        if wreck and k == 1:
            s.add(rect(1040, dy, 150, 56, shade("#8e96a6", 0.2), r=4))
            s.add(path("M1050 " + str(dy + 10) + "l30 -20l40 14l30 -18", "none", "#ffffff", 6))
        else:
            s.add(rect(1074, dy, 122, 56, tint("#8e96a6", 0.15), r=4))
        s.add(rect(1115, dy + 20, 40, 12, "#d9dee4", sw=3, r=4))


@drawing("backdrops/office")
def office(_):
    s = canvas()
    office_base(s)
    table_top(s, 380, 470, 440, 40, "#9a6a3e")
    s.add(rect(400, 470, 150, 120, shade("#9a6a3e", 0.15)))
    lamp(s, 700, 430)
    s.add(shaded(s, rrect_d(480, 400, 110, 30, 4), "#f3eee2", 4, 3))
    s.add(shaded(s, ellipse_d(620, 420, 22, 12), "#ffffff", 4, 2))
    plant(s, 1260, 560)
    frame_picture(s, 1240, 160, 110, 90, "#9fd8ff")
    return s


@drawing("backdrops/office-destroy")
def office_destroy(_):
    s = canvas()
    office_base(s, wreck=True)
    # The desk tipped over, papers everywhere, the lamp on its side.
    s.add(group([shaded(s, rrect_d(-220, -30, 440, 40, 6), "#9a6a3e", SW, 6),
                 rect(-200, 10, 150, 110, shade("#9a6a3e", 0.15))], transform="translate(600 520) rotate(-14)"))
    s.add(group([shaded(s, polygon([(-50, 0), (50, 0), (30, -60), (-30, -60)]), "#f2c232", SW, 5)],
                transform="translate(900 560) rotate(70)"))
    rng = random.Random(7)
    for _ in range(14):
        x, y, r = rng.uniform(120, 1500), rng.uniform(540, 640), rng.uniform(-40, 40)
        s.add(group([rect(-26, -18, 52, 36, "#fbf8ef", sw=3), path("M-16 -6H16M-16 4H10", "none", "#9a9486", 2)],
                    transform=f"translate({num(x)} {num(y)}) rotate({num(r)})"))
    frame_picture(s, 1240, 180, 110, 90, "#9fd8ff", tilt=-22)
    s.add(path("M180 600Q300 560 420 620", "none", "#5a4a3a", 6))
    return s


@drawing("backdrops/neighborhood")
def neighborhood(_):
    s = canvas()
    wall(s, "#7fc3ef", "#d6efff", y1=FLOOR + 40)
    for x, w in [(200, 180), (800, 240), (1350, 200)]:
        s.add(ell(x, 130, w * 0.5, 34, "#ffffff", opacity=0.9))
        s.add(ell(x + w * 0.2, 108, w * 0.3, 34, "#ffffff", opacity=0.9))
    houses = [(40, 300, "#f2b36a", "#b84a3a"), (420, 260, "#9fc9e8", "#5a6a9a"), (840, 320, "#f6d97a", "#8a5a3a"),
              (1240, 280, "#c9b2e0", "#6a4a8a")]
    for hx, hw, c, roof in houses:
        top = 260
        s.add(shaded(s, rrect_d(hx, top, hw, FLOOR - top, 2), c, SW, 8))
        s.add(shaded(s, polygon([(hx - 24, top + 6), (hx + hw / 2, top - 120), (hx + hw + 24, top + 6)]), roof, SW, 8))
        for wx in (hx + 36, hx + hw - 96):
            s.add(rect(wx, top + 50, 60, 60, "#dff1ff", r=4))
            s.add(path(f"M{wx + 30} {top + 50}v60M{wx} {top + 80}h60", "none", OUTLINE, 3))
        s.add(rect(hx + hw / 2 - 32, FLOOR - 120, 64, 120, shade(c, 0.35), r=6))
    # Pavement, street and a picket fence.
    s.add(rect(-10, FLOOR, W + 20, 60, "#d9d4c8"))
    s.add(rect(-10, FLOOR + 60, W + 20, H - FLOOR - 50, "#6a6e7a"))
    s.add(path("".join(f"M{x} {FLOOR + 170}h70" for x in range(20, W, 160)), "none", "#f2f2e8", 10))
    fence = "".join(f"M{x} {FLOOR - 6}V{FLOOR - 70}l12 -14l12 14V{FLOOR - 6}Z" for x in range(0, W, 48))
    s.add(path(fence, "#fbfbf4", OUTLINE, 3.5))
    s.add(rect(-10, FLOOR - 52, W + 20, 12, "#fbfbf4", sw=3.5))
    for tx in (330, 1160):
        s.add(tube(f"M{tx} {FLOOR}V{FLOOR - 170}", "#8a5a33", 26, SW, highlight=False))
        s.add(shaded(s, smooth_closed([(tx - 110, FLOOR - 180), (tx - 80, FLOOR - 290), (tx, FLOOR - 330),
                                       (tx + 90, FLOOR - 280), (tx + 110, FLOOR - 180), (tx, FLOOR - 150)]),
                     "#5fae4a", SW, 10))
    s.add(tube(f"M760 {FLOOR}V{FLOOR - 300}", "#3a3f4a", 12, SW, highlight=False))
    s.add(shaded(s, rrect_d(736, FLOOR - 330, 48, 40, 10), "#ffe27a", SW, 4))
    return s


@drawing("backdrops/lair")
def lair(_):
    s = canvas()
    wall(s, "#2f2946", "#4a3f6a")
    s.add(path("".join(f"M{x} 0V{FLOOR}" for x in range(100, W, 200)), "none", "#3d3559", 24))
    # The big screen with the villain's emblem: a cat's head.
    s.add(shaded(s, rrect_d(520, 80, 560, 330, 18), "#1d1a2e", SW, 8))
    s.add(rect(548, 108, 504, 274, s.radial([(0, "#7d4ad8"), (1, "#2a1a4a")]), r=10))
    s.add(path("M720 320Q720 200 800 200Q880 200 880 320Z M730 230L760 160L790 210Z M870 230L840 160L810 210Z",
               "#1d1a2e", OUTLINE, 4))
    s.add(path("M770 270l14 6M830 270l-14 6", "none", "#9ad04a", 8))
    for px in (110, 1380):
        s.add(shaded(s, rrect_d(px, 220, 150, 340, 10), "#5a5a78", SW, 8))
        for k in range(5):
            s.add(dot(px + 40 + (k % 2) * 70, 270 + k * 50, 10, ["#e0483a", "#9ad04a", "#ffe27a"][k % 3],
                      stroke=OUTLINE, stroke_width=3))
    s.add(tube("M0 60Q300 100 520 120", "#6a6a8a", 22, SW))
    s.add(tube("M1080 120Q1300 100 1600 70", "#6a6a8a", 22, SW))
    floor(s, "#3b3552", "#221e33")
    s.add(path("".join(f"M{x} {FLOOR}L{x - 120} {H}" for x in range(0, W + 200, 160)), "none", "#4a4466", 3))
    # A drill on its stand: the gang's machine.
    s.add(shaded(s, polygon([(300, 560), (360, 440), (420, 560)]), "#8e96a6", SW, 6))
    s.add(shaded(s, polygon([(1230, 560), (1290, 470), (1350, 560)]), "#8e96a6", SW, 6))
    return s


@drawing("backdrops/bar")
def bar(_):
    s = canvas()
    wall(s, "#5a2f2a", "#7a3f32", stripes=(80, "#000000", 0.08))
    for y in (150, 290):
        s.add(rect(120, y, 860, 18, "#8a5a33"))
        rng = random.Random(y)
        x = 150
        while x < 940:
            c = rng.choice(["#3fae5a", "#d8433a", "#f2c232", "#7fc9ff", "#b07ae0"])
            h = rng.uniform(60, 100)
            s.add(shaded(s, rrect_d(x, y - h, 30, h, 8), c, 4, 4))
            s.add(rect(x + 9, y - h - 18, 12, 20, c, sw=3))
            x += rng.uniform(40, 70)
    # A neon paw over the counter.
    neon = "#ff7ad0"
    s.add(path(ellipse_d(1250, 220, 70, 56), "none", neon, 14, stroke_opacity=0.35))
    s.add(path(ellipse_d(1250, 220, 70, 56), "none", neon, 6))
    for dx, dy in [(-70, -90), (-25, -120), (25, -120), (70, -90)]:
        s.add(path(ellipse_d(1250 + dx, 220 + dy, 20, 26), "none", neon, 6))
    floor(s, "#6a3a2a", "#3a2018")
    # The counter with stools.
    s.add(shaded(s, rrect_d(-20, 420, 1080, 60, 8), "#a8683a", SW, 8))
    s.add(rect(-20, 480, 1060, 120, "#7a4528"))
    for x in (160, 420, 680, 940):
        s.add(tube(f"M{x} 520V{FLOOR + 60}", "#b9c3cc", 10, SW, highlight=False))
        s.add(shaded(s, ellipse_d(x, 520, 60, 20), "#d8433a", SW, 4))
    s.add(shaded(s, rrect_d(1140, 400, 300, 200, 10), "#3a2a3a", SW, 6))
    s.add(rect(1170, 430, 240, 130, "#2fd0a0", r=8))
    return s


@drawing("backdrops/junkyard")
def junkyard(_):
    s = canvas()
    wall(s, "#f2c68a", "#fbe6c4", y1=FLOOR)
    s.add(dot(1300, 170, 80, "#fff2b0"))
    fence = "".join(f"M{x} 300L{x + 40} 340M{x + 40} 300L{x} 340" for x in range(0, W, 40))
    s.add(rect(-10, 300, W + 20, 240, "#b9c3cc", sw=0, fill_opacity=0.4))
    s.add(path(fence + "".join(f"M{x} 300V{FLOOR}L{x + 40} 300" for x in range(0, W, 80)), "none", "#8e96a6", 3))
    s.add(path(f"M0 300H{W}", "none", OUTLINE, 4))
    rng = random.Random(5)
    for px, pw, ph in [(-40, 520, 260), (520, 420, 200), (1060, 600, 300)]:
        s.add(path(smooth_closed([(px, FLOOR), (px + pw * 0.2, FLOOR - ph * 0.7), (px + pw * 0.5, FLOOR - ph),
                                  (px + pw * 0.8, FLOOR - ph * 0.6), (px + pw, FLOOR)]), "#8a7a6a", OUTLINE, SW))
        for _ in range(9):
            x = px + rng.uniform(0.15, 0.85) * pw
            y = FLOOR - rng.uniform(0.1, 0.6) * ph
            kind = rng.randrange(3)
            if kind == 0:
                s.add(path(circle_d(x, y, 26), "#3a3a44", OUTLINE, 4) + path(circle_d(x, y, 11), "#8a7a6a", OUTLINE, 3))
            elif kind == 1:
                s.add(rect(x - 30, y - 20, 60, 40, rng.choice(["#c9ced8", "#d8433a", "#3f7fd0"]), r=4))
            else:
                s.add(tube(f"M{num(x - 40)} {num(y)}L{num(x + 40)} {num(y - 20)}", "#b0703a", 8, 3.5))
    # A crane with its magnet.
    s.add(tube("M760 540V140L1000 100", "#f2a83a", 20, SW))
    s.add(tube("M1000 100V200", "#5a5a6a", 4, 3, highlight=False))
    s.add(shaded(s, "M960 200H1040L1030 240H970Z", "#d8433a", SW, 4))
    floor(s, "#b89a70", "#8a7050")
    return s


@drawing("backdrops/mansion")
def mansion(_):
    s = canvas()
    wall(s, "#8a2f3a", "#6a2230", stripes=(100, "#f2c232", 0.08))
    for x in (140, 1460):
        s.add(shaded(s, rrect_d(x - 40, 60, 80, FLOOR - 60, 6), "#e8dcc8", SW, 8))
    frame_picture(s, 400, 230, 180, 220, "#5a6a9a")
    frame_picture(s, 1200, 230, 180, 220, "#7a5a3a")
    s.add(path(ellipse_d(400, 210, 40, 50) + ellipse_d(1200, 210, 40, 50), "#f0d6b0", OUTLINE, 4))
    # The staircase and the chandelier.
    steps = "".join(f"M{560 + k * 30} {FLOOR - k * 40}H{1040 - k * 30}V{FLOOR - (k - 1) * 40}H{560 + k * 30}Z"
                    for k in range(1, 8))
    s.add(path(steps, "#c9a074", OUTLINE, 4))
    s.add(path("M760 " + str(FLOOR - 280) + "H840V" + str(FLOOR) + "H760Z", "#b8323a"))
    s.add(line([(800, 0), (800, 90)], OUTLINE, 5))
    s.add(shaded(s, ellipse_d(800, 110, 110, 30), "#f2c232", SW, 5))
    for dx in (-90, -45, 0, 45, 90):
        s.add(path(polygon([(800 + dx - 8, 118), (800 + dx, 150), (800 + dx + 8, 118)]), "#dff4ff", OUTLINE, 3))
    floor(s, "#d9c0a0", "#a8865e")
    s.add(path(f"M500 {FLOOR}H1100L1260 {H}H340Z", "#b8323a"))
    s.add(path(f"M530 {FLOOR + 10}H1070L1220 {H}H380Z", "none", "#f2c232", 5))
    return s


@drawing("backdrops/arcade")
def arcade(_):
    s = canvas()
    wall(s, "#1e1a3a", "#3a2a5a")
    rng = random.Random(3)
    for _ in range(40):
        s.add(dot(rng.uniform(0, W), rng.uniform(0, 300), rng.uniform(2, 4), rng.choice(["#ff7ad0", "#7fe3ff", "#fff27a"])))
    colors = ["#d8433a", "#3f7fd0", "#3fae5a", "#b07ae0", "#f2a83a"]
    for i, x in enumerate(range(80, W, 300)):
        c = colors[i % len(colors)]
        s.add(shaded(s, polygon([(x, FLOOR), (x, 200), (x + 30, 160), (x + 200, 160), (x + 220, 200),
                                 (x + 220, FLOOR)]), c, SW, 8))
        s.add(rect(x + 30, 210, 160, 130, "#141428", r=10))
        s.add(rect(x + 44, 224, 132, 102, rng.choice(["#2fd0a0", "#ff7ad0", "#7fe3ff"]), sw=0, r=6))
        s.add(path(f"M{x + 70} 300l20 -30l20 20l20 -40l20 50", "none", "#141428", 5))
        s.add(rect(x + 20, 360, 180, 50, shade(c, 0.25), r=6))
        s.add(dot(x + 70, 385, 12, "#fff27a", stroke=OUTLINE, stroke_width=3))
        s.add(dot(x + 130, 385, 12, "#ff7ad0", stroke=OUTLINE, stroke_width=3))
        s.add(rect(x + 60, 170, 100, 30, "#fff27a", sw=3, r=6))
    floor(s, "#3a2a6a", "#1e1a3a")
    confetti = "".join(f"M{num(rng.uniform(0, W))} {num(rng.uniform(FLOOR + 20, H))}l8 4" for _ in range(60))
    s.add(path(confetti, "none", "#7fe3ff", 4))
    return s


@drawing("backdrops/bakery")
def bakery(_):
    s = canvas()
    wall(s, "#f6e2c2", "#e8c898", stripes=(70, "#ffffff", 0.18))
    s.add(path(f"M0 0H{W}V60Q{W * 0.75} 110 {W / 2} 60T0 60Z", "#e58a9a", OUTLINE, SW))
    for y in (200, 330):
        s.add(rect(100, y, 620, 16, "#a8744a"))
        for k in range(6):
            x = 140 + k * 98
            if (k + y) % 3 == 0:
                s.add(shaded(s, ellipse_d(x + 30, y - 26, 42, 26), "#e0a050", SW, 5))
                s.add(path(f"M{x + 10} {y - 40}l10 16M{x + 28} {y - 44}l10 16M{x + 46} {y - 40}l10 16", "none",
                           shade("#e0a050", 0.3), 3))
            else:
                s.add(shaded(s, capsule_d((x, y - 24), (x + 70, y - 30), 20), "#d99a52", SW, 5))
    # The oven.
    s.add(shaded(s, rrect_d(960, 140, 460, 420, 30), "#b9a08a", SW, 10))
    s.add(path("M1040 380Q1040 250 1190 250Q1340 250 1340 380Z", "#3a2018", OUTLINE, SW))
    s.add(path("M1080 380Q1120 330 1190 340Q1260 330 1300 380Z", "#ff9a3a"))
    s.add(rect(1030, 380, 320, 20, "#8a7a6a"))
    floor(s, "#e0c8a8", "#b89a78")
    s.add(path("".join(f"M{x} {FLOOR}L{x - 40} {H}" for x in range(0, W + 100, 100)) +
               "".join(f"M0 {y}H{W}" for y in (620, 700, 800)), "none", shade("#b89a78", 0.15), 3))
    s.add(shaded(s, rrect_d(60, 430, 760, 60, 8), "#c98a4b", SW, 6))
    s.add(rect(80, 490, 720, 110, "#a8683a"))
    s.add(rect(110, 440, 660, 40, "#dff4ff", sw=3, r=6, fill_opacity=0.8))
    return s


@drawing("backdrops/backyard")
def backyard(_):
    s = canvas()
    wall(s, "#86c4f4", "#d6efff", y1=FLOOR)
    s.add(dot(1380, 130, 70, "#fff2a0"))
    # A wooden fence across the yard.
    planks = "".join(f"M{x} {FLOOR}V250Q{x + 25} 230 {x + 50} 250V{FLOOR}Z" for x in range(0, W, 54))
    s.add(path(planks, "#d9b07a", OUTLINE, 3.5))
    s.add(rect(-10, 320, W + 20, 18, "#b9905a", sw=3.5))
    s.add(rect(-10, 470, W + 20, 18, "#b9905a", sw=3.5))
    s.add(tube(f"M200 {FLOOR}V120", "#8a5a33", 30, SW, highlight=False))
    s.add(shaded(s, smooth_closed([(40, 200), (80, 60), (220, 20), (360, 80), (380, 220), (220, 260)]), "#5fae4a",
                 SW, 12))
    s.add(line([(200, 230), (1040, 190)], OUTLINE, 3))
    for x, c in [(420, "#ff7aa2"), (560, "#7fb8ff"), (700, "#fff27a"), (860, "#b07ae0")]:
        y = 230 - (x - 200) * 0.048
        s.add(shaded(s, polygon([(x - 40, y), (x + 40, y), (x + 30, y + 90), (x - 30, y + 90)]), c, 4, 4))
    # The doghouse.
    s.add(shaded(s, rrect_d(1120, 380, 260, 180, 4), "#d8433a", SW, 8))
    s.add(shaded(s, polygon([(1090, 392), (1250, 260), (1410, 392)]), "#8a5a33", SW, 8))
    s.add(path("M1200 560V480Q1200 430 1250 430Q1300 430 1300 480V560Z", "#3a2416", OUTLINE, SW))
    floor(s, "#9ed06a", "#6fae45", y0=FLOOR)
    s.add(shaded(s, ellipse_d(900, 600, 50, 20), "#e4e83c", 4, 3))
    return s


@drawing("backdrops/jail")
def jail(_):
    s = canvas()
    wall(s, "#7a7f8c", "#5e626e")
    rng = random.Random(2)
    bricks = []
    for row, y in enumerate(range(10, FLOOR, 50)):
        off = (row % 2) * 60
        for x in range(-60 + off, W, 120):
            if rng.random() < 0.5:
                bricks.append(rrect_d(x + 4, y + 4, 112, 42, 6))
    s.add(path("".join(bricks), "#8a8f9c", OUTLINE, 2.5, fill_opacity=0.9))
    # A small barred window, high up.
    s.add(rect(700, 80, 200, 140, "#2a2f5a"))
    s.add(dot(850, 120, 16, "#fff6c2"))
    s.add(path("M740 80V220M780 80V220M820 80V220M860 80V220", "none", "#3a3f4a", 10))
    s.add(path("M700 80h200v140h-200Z", "none", OUTLINE, SW))
    s.add(shaded(s, rrect_d(160, 420, 420, 40, 6), "#8a6a4a", SW, 5))
    for lx in (190, 550):
        s.add(rect(lx - 8, 460, 16, 100, shade("#8a6a4a", 0.25)))
    floor(s, "#6a6e78", "#4a4e58")
    # The bars across the whole cell front.
    bars = "".join(f"M{x} 0V{H}" for x in range(60, W, 130))
    s.add(path(bars, "none", OUTLINE, 30))
    s.add(path(bars, "none", "#9aa3ad", 20))
    s.add(path("".join(f"M{x - 5} 0V{H}" for x in range(60, W, 130)), "none", "#d9dee4", 4))
    s.add(path(f"M0 60H{W}M0 {FLOOR - 60}H{W}", "none", OUTLINE, 26))
    s.add(path(f"M0 60H{W}M0 {FLOOR - 60}H{W}", "none", "#9aa3ad", 16))
    return s


# ---------------------------------------------------------------------------------------------------
# front pages: stretched over the whole scene, with the article bubble over their middle


def newspaper(s, headline, photo):
    paper = "#f4efe2"
    s.add(path(f"M0 0H{W}V{H}H0Z", paper))
    s.add(path(f"M40 40H{W - 40}V{H - 40}H40Z", "none", "#d9d0bc", 4))
    m, _w = letters(s, "THE DAILY BARK", W / 2, 70, 96, fill="#3a3a44", fill_bottom="#1e1e24", pen=26, border=0,
                    shadow=False, tracking=14)
    s.add(m)
    s.add(path(f"M80 196H{W - 80}M80 210H{W - 80}", "none", "#3a3a44", 5))
    m, _w = letters(s, headline, W / 2, 236, 70, fill="#d8433a", fill_bottom="#a82a22", pen=24, border=8,
                    shadow=False, tracking=10)
    s.add(m)
    # Columns of print around the picture.
    cols = []
    for cx in (80, 580, 1080):
        for y in range(360, H - 70, 26):
            cols.append(f"M{cx} {y}H{cx + 440 - (y * 7) % 60}")
    s.add(path("".join(cols), "none", "#a8a090", 8))
    s.add(rect(560, 330, 480, 330, "#e2dccd", sw=4))
    s.add(photo)


def _photo_head(s, key, face, x, y, scale):
    from cast import CAST
    from dogrig import head_parts
    far, near = head_parts(s, CAST[key].look, face)
    return group([far, near], transform=f"translate({num(x)} {num(y)}) scale({num(scale)})")


@drawing("backdrops/prologue")
def prologue(_):
    s = canvas()
    from dogrig import Face
    newspaper(s, "A HERO IS BORN", _photo_head(s, "zevuv", Face(eyes="happy", mouth="grin", ears="perk"), 800, 520,
                                               2.6))
    return s


@drawing("backdrops/epilogue")
def epilogue(_):
    s = canvas()
    from dogrig import Face
    photo = (_photo_head(s, "mac", Face(eyes="happy", mouth="laugh"), 920, 540, 2.0)
             + _photo_head(s, "zevuv", Face(eyes="happy", mouth="grin", ears="perk"), 720, 520, 2.2))
    newspaper(s, "THE HERO STRIKES AGAIN", photo)
    return s
