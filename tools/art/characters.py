"""Every picture of a character: scene moods, results poses, board tokens and progress-bar marks."""

import math
from dataclasses import replace

import accessories as acc
from cast import CAST
from dogrig import Face, Pose, extent, figure, head_box, head_parts, merged
from registry import drawing
from svgkit import OUTLINE, Svg, capsule_d, circle_d, ellipse_d, group, num, path, shaded, smooth_closed


MARGIN = 0.03
_scales = {}


def fitted_scale(key):
    """The largest scale at which every mood stands on the foot point inside the canvas."""
    if key in _scales:
        return _scales[key]
    m = CAST[key]
    w, h = m.canvas
    fx, fy = m.foot
    mx, my = w * MARGIN, h * MARGIN
    best = m.scale
    for face, pose in m.moods.values():
        x0, y0, x1, y1 = extent(m.look, face, pose)
        limits = [(fy - my) / -y0]
        if x0 < 0:
            limits.append((fx - mx) / -x0)
        if x1 > 0:
            limits.append((w - mx - fx) / x1)
        if y1 > 0:
            limits.append((h - fy) / y1)
        best = min(best, *limits)
    _scales[key] = best
    return best


def mood_picture(key, mood):
    m = CAST[key]
    w, h = m.canvas
    face, pose = m.moods[mood]
    s = Svg(w, h)
    fx, fy = m.foot
    s.add(figure(s, m.look, face, pose, fx, fy, fitted_scale(key)))
    return s


for _key, _member in CAST.items():
    for _mood in _member.moods:
        drawing(f"actors/{_key}/{_mood}")((lambda k, md: (lambda _n: mood_picture(k, md)))(_key, _mood))


# ---------------------------------------------------------------------------------------------------
# results screen: a cheer and a slump, each on a portrait canvas

RESULT_W, RESULT_H = 400, 500

WIN = (Face(eyes="happy", mouth="laugh", ears="perk", brows=0.8, extras=("sparkle",)), Pose(kind="rear", tail="wag",
                                                                                            head_tilt=14))
LOSE = (Face(eyes="sad", look=(0, 0.6), brow_tilt=1.3, mouth="frown", ears="down", extras=("tear",)),
        Pose(kind="sit", tail="flat", head_tilt=-16, head_dy=6))


def result_picture(key, which):
    """A close shot: the panel hides the lower half of the picture, so the head and the paws (thrown
    up in a cheer, or hanging) fill the upper half and the chest runs down behind the panel."""
    s = Svg(RESULT_W, RESULT_H)
    face, _pose = WIN if which == "win" else LOSE
    look = CAST[key].look
    win = which == "win"
    x0, y0, x1, y1 = head_box(look, face)
    k = min(280 / (x1 - x0), 230 / (y1 - y0))
    hx = RESULT_W / 2 - (x0 + x1) / 2 * k + 10
    tilt = 12 if win else -14
    # The head turns about its centre; its highest turned corner stays below the top edge.
    a = math.radians(-tilt)
    top = min(x * math.sin(a) + y * math.cos(a) for x in (x0, x1) for y in (y0, y1))
    hy = 40 - top * k + (0 if win else 30)
    body = smooth_closed([(96, 488, "c"), (110, 330), (170, hy + 40 * k), (260, hy + 30 * k), (306, 330),
                          (312, 488, "c")])
    s.add(shaded(s, body, look.coat, 5, 8))
    s.add(path(ellipse_d(200, 400, 62, 80), look.coat2, fill_opacity=0.9))
    lw = look.leg_w * k * 0.55
    if win:
        arms = [capsule_d((130, 340), (70, 170), lw * 1.1, lw), circle_d(68, 160, lw * 1.25),
                capsule_d((280, 340), (336, 176), lw * 1.1, lw), circle_d(338, 166, lw * 1.25)]
    else:
        arms = [capsule_d((140, 330), (150, 470), lw * 1.1, lw), capsule_d((262, 330), (258, 470), lw * 1.1, lw)]
    s.add(merged(s, arms, look.coat, 5, 4))
    if look.neckwear:
        s.add(look.neckwear(s, look, (200, hy + 70 * k), (200, hy + 20 * k), k))
    far, near = head_parts(s, look, face)
    s.add(group([far, near], transform=f"translate({num(hx)} {num(hy)}) rotate({num(-tilt)}) scale({num(k)})"))
    return s


for _key in ("zevuv", "junior", "mac", "misty", "princess", "psycho"):
    for _which in ("win", "lose"):
        drawing(f"actors/{_key}/{_which}")((lambda k, w: (lambda _n: result_picture(k, w)))(_key, _which))


# ---------------------------------------------------------------------------------------------------
# board tokens: the head alone, as large as the square allows


def head_token(look, face, hat=None, margin=7.0, size=100.0):
    s = Svg(size, size)
    if hat is not None:
        look = replace(look, hat=hat)
    x0, y0, x1, y1 = head_box(look, face)
    k = min((size - 2 * margin) / (x1 - x0), (size - 2 * margin) / (y1 - y0))
    cx = size / 2 - (x0 + x1) / 2 * k
    cy = size / 2 - (y0 + y1) / 2 * k
    far, near = head_parts(s, look, face)
    s.add(group([far, near], transform=f"translate({num(cx)} {num(cy)}) scale({num(k)})"))
    return s


TOKEN_FACE = Face(mouth="smile", look=(-0.3, 0.1))

for _key, _member in CAST.items():
    drawing(f"match3/tokens/actors/{_key}-head")((lambda m: (lambda _n: head_token(m.look, TOKEN_FACE)))(_member))


# ---------------------------------------------------------------------------------------------------
# progress-bar marks: small whole figures that stand on the bar's bottom edge and face the goal on
# the right; the bar fits them to its height, so each canvas is 100 high and as wide as the figure.

MARK_H = 100.0
MARK_FOOT = 94.0


def mark_picture(look, face, pose, extra=None):
    x0, y0, x1, y1 = extent(look, face, pose)
    pad = 0.04 * (x1 - x0)
    x0, x1 = x0 - pad, x1 + pad
    # As tall as the bar: the lowest point (a paw, or ears that hang to the ground) on its bottom edge.
    y1 = max(y1, MARK_H - MARK_FOOT)
    scale = (MARK_H - 6) / (y1 - y0) * 0.92
    foot = MARK_H - 3 - y1 * scale
    w = (x1 - x0) * scale + 4
    s = Svg(round(w), MARK_H)
    # Mirrored: the figure's front (its left) turns to the right.
    fx = 2 + x1 * scale
    s.add(figure(s, look, face, pose, fx, foot, scale, mirror=True))
    if extra:
        s.add(extra(s, fx, scale))
    return s


RUN = (Face(eyes="open", look=(-0.6, 0), brows=-0.2, mouth="grin", ears="back"), Pose(kind="run", tail="flat"))
SNIFF = (Face(eyes="half", look=(-0.5, 0.6), mouth="flat", ears="down"), Pose(kind="sniff", tail="up"))
DIG = (Face(eyes="squint", look=(-0.4, 0.6), mouth="grin", brows=-0.3), Pose(kind="dig", tail="wag"))
TUG = (Face(eyes="angry", brows=-0.6, brow_tilt=-0.8, mouth="teeth", ears="back"), Pose(kind="tug", tail="up"))


def dirt_spray(s, fx, scale):
    # Clods flung out in front, where the paws dig (on the right once mirrored).
    out = []
    w = s.w
    for x, y, r in [(0.88, 0.52, 5), (0.82, 0.4, 4), (0.9, 0.3, 3.5), (0.76, 0.28, 3), (0.86, 0.7, 4.5)]:
        out.append(path(circle_d(w * x, MARK_H * y, r), "#9b6a3c", OUTLINE, 2))
    return "".join(out)


for _key in ("dized", "zevuv", "junior", "mac", "misty", "princess", "psycho", "slim", "tiny"):
    drawing(f"match3/progressbar/actors/run/{_key}")(
        (lambda m: (lambda _n: mark_picture(m.look, *RUN)))(CAST[_key]))
for _key in ("zevuv", "junior", "mac", "misty"):
    drawing(f"match3/progressbar/actors/sniff/{_key}")(
        (lambda m: (lambda _n: mark_picture(m.look, *SNIFF)))(CAST[_key]))
for _key in ("zevuv", "mac", "psycho"):
    drawing(f"match3/progressbar/actors/dig/{_key}")(
        (lambda m: (lambda _n: mark_picture(m.look, *DIG, extra=dirt_spray)))(CAST[_key]))

ROPE_Y = 52.0


def tug_picture(look):
    """A fighter facing right with the rope's end in its jaws at ROPE_Y, its nose on the right edge."""
    face, pose = TUG
    pts = {}
    x0, y0, x1, y1 = extent(look, face, pose, pts)
    mouth = pts["mouth"]
    nose = pts["nose"]
    scale = (MARK_FOOT - ROPE_Y) / -mouth[1]
    scale = min(scale, (ROPE_Y - 4) / (mouth[1] - y0))
    right = x1 * scale
    left = min(x0, nose[0]) * scale
    w = right - left + 10
    s = Svg(round(w), MARK_H)
    fx = 5 + right
    foot = ROPE_Y - mouth[1] * scale
    s.add(figure(s, look, face, pose, fx, foot, scale, mirror=True))
    return s


for _key in ("dized", "zevuv", "mac", "psycho", "slim", "thug1", "thug2", "tiny"):
    drawing(f"match3/progressbar/actors/tug/{_key}")((lambda m: (lambda _n: tug_picture(m.look)))(CAST[_key]))


# The digger on the board: the protagonist's head under a miner's hat.
DIG_FACE = Face(eyes="open", look=(-0.4, 0.3), mouth="grin", brows=-0.2)

for _key in ("mac", "zevuv", "psycho"):
    drawing(f"match3/tokens/dig/{_key}")((lambda m: (lambda _n: head_token(m.look, DIG_FACE, acc.hard_hat)))(CAST[_key]))
