"""A cartoon dog (or cat) built from parameters: what the character looks like, the pose of its body
and the expression of its face.

The figure faces left. Its own coordinates have the ground at y = 0 and the near hind paw at x = 0,
so callers place it by its foot point; one unit is one unit of the picture it is drawn into, times
the scale the caller gives.
"""

import math
from dataclasses import dataclass
from typing import Callable, Optional

from svgkit import (OUTLINE, capsule_d, circle_d, dot, ell, ellipse_d, gleam, group, mix, num, path, polygon, shade,
                    shaded, smooth_closed, smooth_open, tint)

SW = 4.0


@dataclass
class Look:
    coat: str
    coat2: str  # muzzle, chest, paws
    ear_color: Optional[str] = None
    nose: str = "#3a2416"
    iris: str = "#5a3a1e"
    leg: float = 40.0  # shoulder height
    leg_w: float = 9.0
    body_len: float = 50.0
    body_h: float = 32.0
    neck: float = 14.0
    head: float = 1.0  # head scale
    snout: float = 1.0  # muzzle length
    muzzle_h: float = 1.0
    ears: str = "floppy"  # floppy, long, pointy, bat, fold, curly, cat, torn, rose
    ear_size: float = 1.0
    tail: str = "whip"  # whip, curl, stub, plume, cat, pom
    tail_len: float = 1.0
    jowls: bool = False
    lashes: bool = False
    cat: bool = False
    fluff: bool = False  # tufts on head and chest
    marks: tuple = ()  # "patch", "tan", "spots", "brows", "beard", "scar", "stubble", "mask"
    spot_color: str = "#2d2b30"
    hat: Optional[Callable] = None  # hat(svg, look, face) -> markup in head coordinates
    neckwear: Optional[Callable] = None  # neckwear(svg, look, neck_point, angle) -> markup
    face_extra: Optional[Callable] = None  # glasses, monocle: drawn over the face, head coordinates
    cheek: Optional[str] = None


@dataclass
class Face:
    eyes: str = "open"  # open, wide, half, happy, closed, angry, sad, squint, dreamy, wink, cat
    look: tuple = (-0.3, 0.0)  # pupil direction, -1..1
    brows: float = 0.0  # + raised, - lowered
    brow_tilt: float = 0.0  # + worried (inner ends up), - angry (inner ends down)
    mouth: str = "smile"  # smile, grin, open, laugh, frown, flat, o, wavy, smirk, teeth, pout, tongue
    ears: str = "rest"  # rest, up, down, back, perk
    blush: bool = False
    extras: tuple = ()  # sweat, tear, sparkle, hearts, anger, question, dots


@dataclass
class Pose:
    kind: str = "stand"  # stand, sit, rear, crouch, run, sniff, dig, tug, lie
    head_tilt: float = 0.0  # degrees, + chin up
    head_dx: float = 0.0
    head_dy: float = 0.0
    tail: str = "up"  # up, wag, down, tuck, flat
    paw: str = "down"  # down, raised (near front paw lifted), chin (paw up at the chin)
    body_tilt: float = 0.0
    phase: float = 0.0  # gait phase for runs


# ---------------------------------------------------------------------------------------------------
# geometry helpers


def rot(p, deg, c=(0.0, 0.0)):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def merged(svg, ds, fill, sw=SW, depth=5.0, shadow=0.22, highlight_box=None):
    """Several shapes of one colour drawn as one: a shared outline around their union, one shadow
    crescent and one highlight."""
    outline = "".join(path(d, OUTLINE, OUTLINE, sw * 2) for d in ds)
    url = svg.uid("c")
    svg.defs.append(f'<clipPath id="{url}">' + "".join(f'<path d="{d}"/>' for d in ds) + "</clipPath>")
    base = "".join(path(d, shade(fill, shadow)) for d in ds)
    lit = "".join(path(d, fill, transform=f"translate({num(-depth)} {num(-depth)})") for d in ds)
    out = [outline, base, group([lit], clip_path=f"url(#{url})")]
    if highlight_box:
        x0, y0, x1, y1 = highlight_box
        g = svg.linear([(0, "#ffffff", 0.4), (0.5, "#ffffff", 0)], x0, y0, x1, y1, units="userSpaceOnUse")
        out.append(group(["".join(path(d, g) for d in ds)]))
    return "".join(out)


# ---------------------------------------------------------------------------------------------------
# the head, in head coordinates: cranium centred on the origin, about 60 wide, facing left


def head_parts(svg, L, F, sw=SW):
    sn = L.snout
    mh = L.muzzle_h
    far = []
    out = []
    ear_c = L.ear_color or L.coat
    # Ears behind the head (far ear), then in front (near ear) for the hanging kinds.
    far.append(ear(svg, L, F, near=False, color=shade(ear_c, 0.18)))
    cran = smooth_closed([(-26, -6), (-21, -23), (-2, -31), (20, -26), (30, -8), (28, 12), (14, 25), (-8, 26),
                          (-22, 16)])
    if L.cat:
        cran = smooth_closed([(-26, -4), (-20, -22), (-2, -28), (20, -24), (30, -6), (30, 12), (16, 24),
                              (-8, 25), (-22, 16)])
    mz_back = -12
    mz = smooth_closed([(mz_back, -8), (-30 - 16 * sn, -7 - 2 * sn), (-36 - 18 * sn, 2), (-34 - 17 * sn, 14 * mh),
                        (-20 - 10 * sn, 20 * mh), (mz_back + 2, 22 * mh)])
    if L.jowls:
        mz = smooth_closed([(mz_back, -8), (-30 - 14 * sn, -8), (-38 - 16 * sn, 2), (-38 - 16 * sn, 18 * mh),
                            (-26 - 10 * sn, 28 * mh), (-8, 28 * mh), (mz_back + 6, 18)])
    out.append(merged(svg, [cran, mz], L.coat, sw, 4.5, highlight_box=(-40, -30, 0, 10)))
    # Muzzle in the second colour, clipped by drawing it inside the muzzle outline.
    mz2 = smooth_closed([(mz_back + 2, 2), (-28 - 15 * sn, -1), (-35 - 17 * sn, 5), (-33 - 16 * sn, 14 * mh),
                         (-20 - 10 * sn, 19 * mh), (mz_back + 3, 20 * mh)])
    if L.jowls:
        mz2 = smooth_closed([(mz_back + 2, 2), (-30 - 14 * sn, 0), (-36 - 16 * sn, 6), (-36 - 16 * sn, 17 * mh),
                             (-25 - 10 * sn, 26 * mh), (-8, 26 * mh), (mz_back + 6, 16)])
    if L.coat2 != L.coat:
        out.append(path(mz2, L.coat2))
    for m in L.marks:
        out.append(marking(L, m, "head"))
    if L.fluff:
        out.append(path(smooth_closed([(-12, -26), (-6, -38), (0, -30), (6, -40), (10, -29), (18, -34),
                                       (18, -22), (-2, -22)]), L.coat, OUTLINE, sw))
    out.append(mouth(L, F, sw))
    # Nose at the tip of the muzzle.
    nx, ny = -36 - 17 * sn, -3 - 1 * sn
    if L.cat:
        out.append(path(f"M{num(nx - 2)} {num(ny + 1)}L{num(nx + 8)} {num(ny + 1)}L{num(nx + 3)} {num(ny + 7)}Z",
                        "#e58aa0", OUTLINE, sw * 0.7))
    else:
        out.append(path(ellipse_d(nx + 2, ny + 1, 8.5, 6.5, -8), L.nose, OUTLINE, sw * 0.8))
        out.append(gleam(nx, ny - 1.5, 3, 1.8, -15, 0.8))
    if L.cat:
        out.append(path(f"M{num(nx + 2)} {num(ny + 10)}l-18 -3M{num(nx + 2)} {num(ny + 13)}l-17 3", "none",
                        OUTLINE, 1.6))
    out.append(eyes(svg, L, F, sw))
    out.append(brows(L, F, sw))
    if L.cheek or F.blush:
        out.append(ell(-14, 12, 6, 3.5, L.cheek or "#f48aa0", opacity=0.55))
    if L.face_extra:
        out.append(L.face_extra(svg, L, F))
    out.append(ear(svg, L, F, near=True, color=ear_c))
    if L.hat:
        out.append(L.hat(svg, L, F))
    for x in F.extras:
        out.append(extra(x))
    return "".join(far), "".join(out)


def ear(svg, L, F, near, color):
    k = L.ear_size
    kind = L.ears
    # Base point and resting angle; moods turn the ear around its base.
    if near:
        base = (15, -19)
    else:
        base = (-6, -27)
    mood = {"rest": 0, "up": -18, "down": 22, "back": 35, "perk": -30}[F.ears]
    if kind in ("floppy", "long", "curly"):
        length = {"floppy": 40, "long": 56, "curly": 40}[kind] * k
        width = 17 * k if kind != "curly" else 20 * k
        # Hanging ears swing back (the tip to the right) when perked or pinned back, and hang close
        # when sad.
        a = {"rest": 8, "up": -8, "perk": -26, "down": 2, "back": -48}[F.ears]
        if not near:
            a -= 14
        tip = add(base, rot((0, length), a))
        side = rot((width, 0), a)
        pts = [add(base, (-width * 0.3, -4)), add(base, (width * 0.7, -2)),
               add(lerp(base, tip, 0.6), (side[0] * 0.6, side[1] * 0.6)),
               add(tip, (side[0] * 0.15, side[1] * 0.15)), add(tip, (-side[0] * 0.35, -side[1] * 0.35)),
               add(lerp(base, tip, 0.55), (-side[0] * 0.45, -side[1] * 0.45))]
        d = smooth_closed(pts)
        if kind == "curly":
            bumps = [add(lerp(base, tip, t), (side[0] * s * 0.5, side[1] * s * 0.5)) for t, s in
                     [(0.35, 1.1), (0.6, -1.0), (0.85, 1.0)]]
            extra_ds = [circle_d(x, y, width * 0.42) for x, y in bumps]
            return merged(svg, [d] + extra_ds, color, SW, 3)
        return shaded(svg, d, color, SW, 3)
    if kind == "rose":
        # Small flaps folded back, as on a bulldog.
        a = 55 + mood * 0.6 + (0 if near else -12)
        w, h = 19 * k, 15 * k
        p0 = add(base, rot((-w * 0.5, 0), a - 55))
        p1 = add(base, rot((w * 0.55, -h * 0.1), a - 55))
        tip = add(base, rot((w * 0.9, h * 0.55), a - 55))
        top = add(base, rot((0, -h * 0.7), a - 55))
        d = smooth_closed([p0, top, add(base, rot((w * 0.7, -h * 0.45), a - 55)), tip, p1])
        out = shaded(svg, d, color, SW, 2.5)
        out += path(smooth_open([lerp(p0, top, 0.5), lerp(top, tip, 0.45), lerp(p1, tip, 0.6)]), "none",
                    shade(color, 0.35), SW * 0.6)
        return out
    if kind in ("pointy", "cat", "bat", "fold", "torn"):
        h = {"pointy": 36, "cat": 30, "bat": 28, "fold": 30, "torn": 34}[kind] * k
        w = {"pointy": 22, "cat": 24, "bat": 28, "fold": 22, "torn": 22}[kind] * k
        a = -12 + mood * 0.8 + (0 if near else -10)
        if kind == "fold":
            a += 6
        p_l = add(base, rot((-w / 2, 4), a))
        p_r = add(base, rot((w / 2, 4), a))
        tip = add(base, rot((2, -h), a))
        if kind == "bat":
            d = smooth_closed([p_l, add(base, rot((-w * 0.55, -h * 0.7), a)), tip,
                               add(base, rot((w * 0.6, -h * 0.6), a)), p_r])
        elif kind == "fold":
            d = smooth_closed([p_l, add(base, rot((-w * 0.3, -h * 0.7), a)), add(base, rot((w * 0.2, -h), a)),
                               add(base, rot((w * 0.5, -h * 0.7), a)), p_r])
        elif kind == "torn":
            d = smooth_closed([p_l, add(base, rot((-w * 0.25, -h * 0.55), a)), (tip[0], tip[1], "c"),
                               add(base, rot((w * 0.3, -h * 0.72), a)), add(base, rot((w * 0.05, -h * 0.55), a)) + ("c",),
                               add(base, rot((w * 0.45, -h * 0.4), a)), p_r])
        else:
            d = smooth_closed([p_l, add(base, rot((-w * 0.25, -h * 0.55), a)), (tip[0], tip[1], "c"),
                               add(base, rot((w * 0.4, -h * 0.5), a)), p_r])
        out = shaded(svg, d, color, SW, 3)
        inner = mix(L.coat, "#e89aa8", 0.55)
        if kind in ("pointy", "cat", "bat", "torn"):
            i_l = add(base, rot((-w * 0.2, 0), a))
            i_r = add(base, rot((w * 0.2, 0), a))
            i_t = add(base, rot((1, -h * 0.62), a))
            i_m1 = add(base, rot((-w * 0.18, -h * 0.35), a))
            i_m2 = add(base, rot((w * 0.2, -h * 0.32), a))
            out += path(smooth_closed([i_l, i_m1, i_t, i_m2, i_r]), inner, opacity=0.85)
        if kind == "fold":
            f1 = add(base, rot((-w * 0.35, -h * 0.62), a))
            f2 = add(base, rot((w * 0.45, -h * 0.68), a))
            tipd = add(base, rot((-w * 0.1, -h * 0.25), a))
            out += path(smooth_closed([f1, add(base, rot((w * 0.2, -h), a)), f2, (tipd[0], tipd[1], "c")]),
                        shade(color, 0.12), OUTLINE, SW * 0.8)
        return out
    return ""


def eyes(svg, L, F, sw):
    out = []
    for near, (cx, cy), s in ((False, (-30, -9), 0.74), (True, (-9, -9), 1.0)):
        out.append(eye(svg, L, F, cx, cy, s, near, sw))
    return "".join(out)


def eye(svg, L, F, cx, cy, s, near, sw):
    kind = F.eyes
    if kind == "wink" and near:
        kind = "happy"
    elif kind == "wink":
        kind = "open"
    rx, ry = 7.2 * s, 9.0 * (0.9 + 0.1 * s)
    if kind == "wide":
        rx, ry = 8.4 * s, 10.6 * (0.9 + 0.1 * s)
    lx, ly = F.look
    lid_col = L.coat
    if kind in ("happy",):
        return path(f"M{num(cx - rx)} {num(cy + 2)}Q{num(cx)} {num(cy - ry * 1.1)} {num(cx + rx)} {num(cy + 2)}",
                    "none", OUTLINE, sw * 0.95)
    if kind == "closed":
        return path(f"M{num(cx - rx)} {num(cy)}Q{num(cx)} {num(cy + ry * 0.8)} {num(cx + rx)} {num(cy)}",
                    "none", OUTLINE, sw * 0.95)
    white = ellipse_d(cx, cy, rx, ry)
    parts = [path(white, "#ffffff", OUTLINE, sw * 0.8)]
    pr = {"wide": 3.0, "cat": 4.2}.get(kind, 4.3) * (0.85 + 0.15 * s)
    px = cx + lx * (rx - pr - 0.6)
    py = cy + ly * (ry - pr - 0.6) + (1.0 if kind in ("half", "dreamy", "angry", "sad") else 0)
    if L.cat or kind == "cat":
        parts.append(path(ellipse_d(px, py, pr * 1.05, pr * 1.5), L.iris))
        parts.append(path(ellipse_d(px, py, pr * 0.35, pr * 1.3), "#1b120a"))
    else:
        parts.append(dot(px, py, pr, "#2a1a0e"))
    parts.append(dot(px - pr * 0.35, py - pr * 0.4, pr * 0.38, "#ffffff"))
    if kind in ("dreamy", "wide") and near:
        parts.append(dot(px + pr * 0.4, py + pr * 0.35, pr * 0.18, "#ffffff"))
    # Lids: a band of coat colour over the top of the eye, its edge sloped by the mood.
    lid = None
    if kind in ("half", "dreamy"):
        cut = cy - ry * 0.05
        lid = (f"M{num(cx - rx - 2)} {num(cy - ry - 3)}H{num(cx + rx + 2)}V{num(cut)}"
               f"Q{num(cx)} {num(cut + 1.5)} {num(cx - rx - 2)} {num(cut)}Z")
    elif kind == "squint":
        cut = cy + ry * 0.2
        lid = (f"M{num(cx - rx - 2)} {num(cy - ry - 3)}H{num(cx + rx + 2)}V{num(cut)}"
               f"Q{num(cx)} {num(cut + 1)} {num(cx - rx - 2)} {num(cut)}Z")
    elif kind == "angry":
        # Inner corner (towards the muzzle, left) pulled down.
        # The lids slope down towards the point between the eyes.
        lo, hi = cy - ry * 0.05, cy - ry * 0.75
        left, right = (lo, hi) if near else (hi, lo)
        lid = (f"M{num(cx - rx - 2)} {num(cy - ry - 3)}H{num(cx + rx + 2)}V{num(right)}"
               f"L{num(cx - rx - 2)} {num(left)}Z")
    elif kind == "sad":
        # The lids slope down away from the point between the eyes.
        lo, hi = cy - ry * 0.05, cy - ry * 0.8
        left, right = (hi, lo) if near else (lo, hi)
        lid = (f"M{num(cx - rx - 2)} {num(cy - ry - 3)}H{num(cx + rx + 2)}V{num(right)}"
               f"L{num(cx - rx - 2)} {num(left)}Z")
    if lid:
        parts.append(path(lid, lid_col))
        parts.append(path(white, "none", OUTLINE, sw * 0.8))
    if L.lashes:
        parts.append(path(f"M{num(cx + rx * 0.7)} {num(cy - ry * 0.7)}l5 -4M{num(cx + rx * 0.95)} {num(cy - ry * 0.2)}l6 -2",
                          "none", OUTLINE, sw * 0.6))
    # Clip the lid to the eye: draw the eye group clipped by its white.
    return _clip_to(svg, white, parts[0], parts[1:])


def _clip_to(svg, white_d, base, layers):
    # The lid band is drawn over a copy clipped to the eye white; a small local clip path keeps the
    # coat from spilling over the face.
    cid = svg.uid("e")
    return (f'<clipPath id="{cid}"><path d="{white_d}"/></clipPath>' + base
            + f'<g clip-path="url(#{cid})">' + "".join(l for l in layers if l) + "</g>"
            + path(white_d, "none", OUTLINE, SW * 0.8))


def brows(L, F, sw):
    out = []
    col = shade(L.coat, 0.68) if "tan" not in L.marks else "#c58947"
    if "brows" in L.marks:
        col = tint(L.coat2, 0.1)
    w = 9.0 if "brows" not in L.marks else 11
    for (cx, cy), s, near in (((-29, -21), 0.75, False), ((-8, -24), 1.0, True)):
        lift = -F.brows * 3.5
        t = F.brow_tilt * 9 * s
        # The inner end of a brow is the end towards the other eye.
        if near:
            a = (cx - 7 * s, cy + lift - t)
            b = (cx + 7 * s, cy + lift + t * 0.2)
        else:
            a = (cx - 6 * s, cy + lift + t * 0.2)
            b = (cx + 6 * s, cy + lift - t)
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 - 1.8)
        out.append(path(smooth_open([a, mid, b]), "none", OUTLINE, w * s + 2.4))
        out.append(path(smooth_open([a, mid, b]), "none", col, w * s - 1.2))
    return "".join(out)


def mouth(L, F, sw):
    sn = L.snout
    mh = L.muzzle_h
    x0 = -30 - 14 * sn  # under the nose
    y0 = 8 * mh
    cx = -16  # mouth corner
    cy = 14 * mh
    k = F.mouth
    dark = "#5b1f1a"
    tongue = "#f27b8a"
    if k == "smile":
        return path(f"M{num(x0)} {num(y0 - 3)}V{num(y0)}Q{num(x0 + 2)} {num(cy + 3)} {num(cx)} {num(cy - 3)}",
                    "none", OUTLINE, sw * 0.9)
    if k == "smirk":
        return path(f"M{num(x0)} {num(y0 - 3)}V{num(y0 + 1)}Q{num(x0 + 8)} {num(y0 + 5)} {num(cx - 2)} {num(cy - 2)}"
                    f"L{num(cx + 3)} {num(cy - 7)}", "none", OUTLINE, sw * 0.9)
    if k == "flat":
        return path(f"M{num(x0)} {num(y0 - 3)}V{num(y0 + 1)}M{num(x0 - 2)} {num(y0 + 5)}L{num(cx)} {num(cy)}",
                    "none", OUTLINE, sw * 0.9)
    if k == "frown":
        return path(f"M{num(x0)} {num(y0 - 3)}V{num(y0 + 1)}M{num(x0 - 2)} {num(y0 + 8)}Q{num((x0 + cx) / 2)} {num(y0 + 1)} {num(cx)} {num(cy + 6)}",
                    "none", OUTLINE, sw * 0.9)
    if k == "pout":
        return path(f"M{num(x0)} {num(y0 - 3)}V{num(y0 + 1)}M{num(x0 - 1)} {num(y0 + 6)}Q{num(x0 + 8)} {num(y0 + 2)} {num(cx + 2)} {num(cy + 4)}",
                    "none", OUTLINE, sw * 0.9)
    if k == "wavy":
        return path(f"M{num(x0)} {num(y0 - 3)}V{num(y0 + 1)}M{num(x0 - 3)} {num(y0 + 7)}q4 -4 8 0t8 0t8 0",
                    "none", OUTLINE, sw * 0.8)
    if k in ("grin", "open", "laugh", "o", "teeth", "tongue"):
        if k == "o":
            return (path(f"M{num(x0)} {num(y0 - 3)}V{num(y0 + 1)}", "none", OUTLINE, sw * 0.9)
                    + path(ellipse_d(x0 + 6, y0 + 8, 5, 6.5), dark, OUTLINE, sw * 0.8))
        drop = {"grin": 9, "open": 13, "laugh": 17, "teeth": 8, "tongue": 12}[k]
        d = (f"M{num(x0 - 1)} {num(y0)}Q{num(x0 + 2)} {num(y0 + drop * 1.5)} {num((x0 + cx) / 2)} {num(y0 + drop)}"
             f"Q{num(cx)} {num(cy + drop * 0.4)} {num(cx + 2)} {num(cy - 4)}Q{num((x0 + cx) / 2)} {num(y0 + 4)} {num(x0 - 1)} {num(y0)}Z")
        parts = [path(d, dark, OUTLINE, sw * 0.85)]
        if k in ("open", "laugh", "grin", "tongue"):
            tx = (x0 + cx) / 2 - 1
            parts.append(path(ellipse_d(tx, y0 + drop * 0.85, 6.5, drop * 0.4), tongue))
        if k == "teeth":
            parts.append(path(f"M{num(x0 + 1)} {num(y0 + 2)}L{num(x0 + 4)} {num(y0 + 7)}L{num(x0 + 7)} {num(y0 + 3)}"
                              f"L{num(x0 + 10)} {num(y0 + 8)}L{num(x0 + 13)} {num(y0 + 4)}Z", "#ffffff", OUTLINE, 1.2))
        if k == "tongue":
            tx = (x0 + cx) / 2 - 3
            parts.append(path(capsule_d((tx, y0 + drop * 0.6), (tx - 1, y0 + drop + 8), 5.5), tongue, OUTLINE, sw * 0.7))
            parts.append(path(f"M{num(tx - 0.5)} {num(y0 + drop * 0.8)}V{num(y0 + drop + 6)}", "none",
                              shade(tongue, 0.3), 1.3))
        parts.append(path(f"M{num(x0)} {num(y0 - 3)}V{num(y0 + 1)}", "none", OUTLINE, sw * 0.9))
        return "".join(parts)
    return ""


def marking(L, m, where):
    if where != "head":
        return ""
    if m == "patch":
        return path(smooth_closed([(-14, -20), (2, -20), (4, -2), (-4, 4), (-15, 0)]), L.spot_color, opacity=0.95)
    if m == "mask":
        return path(smooth_closed([(-34, -16), (-18, -22), (4, -20), (6, -2), (-10, 2), (-30, -2)]), L.spot_color,
                    opacity=0.9)
    if m == "tan":
        return (ell(-6, -20, 5, 3.2, "#c58947") + ell(-26, -19, 4, 2.6, "#c58947"))
    if m == "stubble":
        return "".join(dot(x, y, 1.3, shade(L.coat, 0.45)) for x, y in
                       [(-40, 12), (-34, 15), (-28, 14), (-36, 9), (-30, 10), (-24, 16)])
    if m == "scar":
        return path("M-2 -30L4 -2M-4 -22l8 -2M-3 -14l8 -2", "none", "#e9b7a0", 2.2)
    if m == "beard":
        return path(smooth_closed([(-44, 8), (-30, 10), (-14, 12), (-10, 22), (-24, 34), (-36, 30), (-46, 18)]),
                    tint(L.coat, 0.35), OUTLINE, SW)
    if m == "spots":
        return (ell(14, 2, 7, 5, L.spot_color) + ell(-16, -24, 5, 3.5, L.spot_color))
    return ""


def extra(x):
    if x == "sweat":
        return path("M30 -30Q36 -20 33 -15Q30 -10 26 -15Q24 -20 30 -30Z", "#9fdcff", OUTLINE, 2.2)
    if x == "tear":
        return path("M-4 0Q0 8 -2 12Q-5 16 -8 12Q-10 8 -4 0Z", "#9fdcff", OUTLINE, 2)
    if x == "sparkle":
        return "".join(path(polygon(_star(x0, y0, r)), "#fff6a8", OUTLINE, 1.8) for x0, y0, r in
                       [(-52, -40, 7), (-38, -52, 4.5)])
    if x == "anger":
        return path("M24 -42l4 6l6 -4M26 -32l6 2l2 -6M36 -40l-3 5", "none", "#e0483a", 3)
    if x == "question":
        return path("M-50 -52Q-50 -62 -42 -62Q-34 -62 -34 -55Q-34 -50 -41 -47V-43M-41 -37V-36", "none",
                    OUTLINE, 4.5) + path("M-50 -52Q-50 -62 -42 -62Q-34 -62 -34 -55Q-34 -50 -41 -47V-43M-41 -37V-36",
                                         "none", "#ffffff", 2)
    if x == "dots":
        return "".join(dot(-48 + i * 8, -44 - i * 6, 2.4 + i * 0.8, "#ffffff", stroke=OUTLINE, stroke_width=1.5)
                       for i in range(3))
    if x == "hearts":
        return "".join(path(f"M{num(x0)} {num(y0)}c-3 -4 -9 -1 -6 4l6 6l6 -6c3 -5 -3 -8 -6 -4z", "#ff7aa2", OUTLINE, 1.6)
                       for x0, y0 in [(-50, -44), (-36, -56)])
    return ""


def _star(cx, cy, r):
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.38
        a = math.radians(-90 + i * 45)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


# ---------------------------------------------------------------------------------------------------
# the body


def leg_shape(points, r0, r1):
    """A limb through its joints, tapering from r0 to r1, as overlapping capsules."""
    ds = []
    n = len(points) - 1
    for i in range(n):
        ra = r0 + (r1 - r0) * i / n
        rb = r0 + (r1 - r0) * (i + 1) / n
        ds.append(capsule_d(points[i], points[i + 1], ra, rb))
    return ds


def paw_d(p, w, lift=0.0, angle=0.0):
    return ellipse_d(p[0] - w * 0.35, p[1] - w * 0.5 - lift, w * 1.2, w * 0.62, angle)


def tail_path(L, P, base, tilt):
    k = L.body_h / 32.0 * L.tail_len
    kind = L.tail
    mood = P.tail
    if kind == "stub":
        a = {"up": -60, "wag": -70, "down": 10, "tuck": 40, "flat": -20}[mood] - tilt
        tip = add(base, rot((12 * k, 0), a))
        return [capsule_d(base, tip, 6 * k, 6 * k)], None
    if kind == "pom":
        a = {"up": -70, "wag": -80, "down": 20, "tuck": 50, "flat": -20}[mood] - tilt
        tip = add(base, rot((22 * k, 0), a))
        return [capsule_d(base, tip, 4 * k, 3 * k)], (tip, 10 * k)
    length = {"whip": 44, "curl": 34, "plume": 40, "cat": 58}[kind] * k
    a0 = {"up": -55, "wag": -75, "down": 35, "tuck": 70, "flat": -10}[mood] - tilt
    bend = {"whip": -25, "curl": -70, "plume": -35, "cat": 40}[kind]
    if mood in ("down", "tuck"):
        bend = -bend * 0.4
    p1 = add(base, rot((length * 0.5, 0), a0))
    p2 = add(p1, rot((length * 0.5, 0), a0 + bend))
    w0 = {"whip": 6, "curl": 7, "plume": 9, "cat": 5}[kind] * k
    w1 = {"whip": 2.5, "curl": 4, "plume": 4, "cat": 5}[kind] * k
    ds = leg_shape([base, p1, p2], w0, w1)
    if kind == "plume":
        ds.append(ellipse_d((p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2, 12 * k, 8 * k,
                            math.degrees(math.atan2(p2[1] - p1[1], p2[0] - p1[0]))))
    return ds, None


def head_box(L, F):
    """A generous box around the head, hat, ears and mood marks, in head coordinates."""
    sn = L.snout
    top = -44
    if L.ears in ("pointy", "cat", "bat", "fold", "torn"):
        top = min(top, -27 - 36 * L.ear_size)
    if L.hat:
        top = -66
    if any(x in F.extras for x in ("hearts", "sparkle", "question", "dots", "anger", "sweat")):
        top = min(top, -66)
    bottom = 30 * L.muzzle_h + (10 if L.jowls else 4)
    if "beard" in L.marks:
        bottom = max(bottom, 40)
    if F.mouth in ("open", "laugh", "tongue"):
        bottom = max(bottom, 36 * L.muzzle_h)
    if L.ears in ("floppy", "long", "curly"):
        bottom = max(bottom, -19 + {"floppy": 46, "long": 62, "curly": 50}[L.ears] * L.ear_size)
    left = -(40 + 18 * sn) - (12 if L.hat else 0)
    if any(x in F.extras for x in ("hearts", "sparkle", "question", "dots")):
        left = min(left, -58)
    right = 40 if L.ears in ("floppy", "long", "curly", "rose", "bat") else 36
    if L.hat:
        right = 46
    return left, top, right, bottom


def dog(svg, L, F, P, bbox=None, points=None):
    """The whole figure in its own coordinates; returns markup. When bbox is a list, the figure's
    approximate extent (x0, y0, x1, y1) is put into it."""
    BL, BH, LG, LW = L.body_len, L.body_h, L.leg, L.leg_w
    kind = P.kind
    tilt = P.body_tilt
    hip = (2.0, -LG)
    thigh_r = BH * 0.5
    paws = {}
    lifts = {}
    if kind == "stand":
        paws = {"hn": (0, 0), "hf": (-10, -1), "fn": (-BL - 6, 0), "ff": (-BL + 6, -1)}
    elif kind == "crouch":
        hip = (2.0, -LG * 0.72)
        tilt = tilt or 8
        paws = {"hn": (4, 0), "hf": (-6, -1), "fn": (-BL - 14, 0), "ff": (-BL - 2, -1)}
    elif kind == "sit":
        hip = (-BH * 0.1, -BH * 0.5)
        tilt = tilt or 40
        thigh_r = BH * 0.62
    elif kind == "rear":
        hip = (0.0, -LG * 0.95)
        tilt = tilt or 42
        paws = {"hn": (2, 0), "hf": (-10, -1)}
    elif kind == "run":
        hip = (0.0, -LG * 1.0)
        tilt = tilt or 4
        paws = {"hn": (BL * 0.45, -LG * 0.35), "hf": (BL * 0.3, -LG * 0.2), "fn": (-BL - LG * 0.75, -LG * 0.3),
                "ff": (-BL - LG * 0.5, -LG * 0.1)}
    elif kind == "sniff":
        tilt = tilt or -6
        paws = {"hn": (0, 0), "hf": (-10, -1), "fn": (-BL - 8, 0), "ff": (-BL + 4, -1)}
    elif kind == "dig":
        tilt = tilt or -14
        hip = (2.0, -LG * 1.02)
        paws = {"hn": (0, 0), "hf": (-10, -1), "fn": (-BL - LG * 0.45, -LG * 0.25), "ff": (-BL - 2, 0)}
    elif kind == "tug":
        hip = (6.0, -LG * 0.78)
        tilt = tilt or -4
        paws = {"hn": (10, 0), "hf": (0, -1), "fn": (-BL - 22, 0), "ff": (-BL - 10, -1)}
    elif kind == "lie":
        hip = (0.0, -BH * 0.5)
        tilt = 0
        paws = {"hn": (-BH * 0.4, 0), "hf": (-BH * 0.5, -1), "fn": (-BL - BH * 0.9, 0), "ff": (-BL - BH * 0.6, -1)}

    def T(p):
        return add(hip, rot(p, tilt))

    # torso in its own frame: the spine along -x from the hip
    torso = [(-BL - BH * 0.42, -BH * 0.05), (-BL - BH * 0.12, -BH * 0.5), (-BL * 0.5, -BH * 0.44),
             (BH * 0.12, -BH * 0.47), (BH * 0.5, -BH * 0.05), (BH * 0.3, BH * 0.4), (-BL * 0.5, BH * 0.4),
             (-BL - BH * 0.18, BH * 0.45)]
    torso_d = smooth_closed([T(p) for p in torso])
    shoulder = T((-BL, BH * 0.1))
    hipj = T((0, BH * 0.05))
    chest_top = T((-BL - BH * 0.15, -BH * 0.25))

    if kind == "sit":
        paws = {"hn": (hip[0] - BH * 0.55, 0), "hf": (hip[0] - BH * 0.75, -1),
                "fn": (shoulder[0] - 4, 0), "ff": (shoulder[0] + 8, -1)}
    if kind == "rear":
        # Front paws thrown up in the air.
        paws["fn"] = add(shoulder, (-LG * 0.55, -LG * 0.45))
        paws["ff"] = add(shoulder, (-LG * 0.1, -LG * 0.75))
    if P.paw == "raised" and kind in ("stand", "crouch", "sniff"):
        paws["fn"] = add(shoulder, (-LG * 0.55, LG * 0.35))
    if P.paw == "chin" and kind in ("stand", "sit"):
        paws["fn"] = None

    # head placement
    hs = L.head
    neck_base = chest_top
    neck_len = L.neck * (0.45 if kind in ("sit", "rear") else 1.0)
    head_c = add(neck_base, (-BH * 0.25 + P.head_dx, -(neck_len + BH * 0.3 + 16 * hs) + P.head_dy))
    if kind == "sniff":
        head_c = (shoulder[0] - BH * 0.9 - 14 * hs + P.head_dx, -max(LG * 0.55, 30 * hs) + P.head_dy)
    if kind == "dig":
        head_c = (shoulder[0] - BH * 0.6 - 12 * hs + P.head_dx, min(shoulder[1] - BH * 0.15, -30 * hs) + P.head_dy)
    if kind == "tug":
        head_c = add(shoulder, (-BH * 0.7 - 16 * hs + P.head_dx, -BH * 0.55 + P.head_dy))
    if kind == "run":
        head_c = add(shoulder, (-BH * 0.55 - 12 * hs + P.head_dx, -BH * 0.75 - 8 * hs + P.head_dy))
    if kind == "lie":
        head_c = add(shoulder, (-BH * 0.6 - 16 * hs + P.head_dx, -BH * 0.5 + P.head_dy))
    htilt = P.head_tilt + {"sniff": -28, "dig": -18, "tug": -6, "run": 6}.get(kind, 0)

    out = []
    # ground shadow
    xs = [p[0] for p in paws.values() if p] + [hip[0] + BH * 0.5, head_c[0] - 30 * hs]
    out.append(ell((min(xs) + max(xs)) / 2, 0, (max(xs) - min(xs)) / 2 + 4, 5 + BH * 0.08, "#3a2410",
                   opacity=0.18))

    tail_base = T((BH * 0.38, -BH * 0.3))
    tds, pom = tail_path(L, P, tail_base, tilt)
    tail_col = L.coat if L.tail != "pom" else L.coat
    out.append(merged(svg, tds, tail_col, SW, 3))
    if pom:
        out.append(shaded(svg, circle_d(pom[0][0], pom[0][1], pom[1]), L.coat2 if L.fluff else L.coat, SW, 3))

    far_col = shade(L.coat, 0.16)
    # far legs
    hf_hock = (paws["hf"][0] + LG * 0.16, paws["hf"][1] - LG * 0.4) if kind not in ("run", "sit", "lie") else None
    far = []
    if kind == "sit":
        far += leg_shape([T((-BH * 0.1, 0)), paws["hf"]], LW * 1.1, LW * 0.8)
    elif hf_hock:
        far += leg_shape([T((-6, 0)), hf_hock, paws["hf"]], LW * 1.15, LW * 0.8)
    else:
        far += leg_shape([T((-6, 0)), lerp(T((-6, 0)), paws["hf"], 0.5), paws["hf"]], LW * 1.1, LW * 0.8)
    far.append(paw_d(paws["hf"], LW))
    ff_from = T((-BL + 8, BH * 0.1))
    if paws.get("ff"):
        far += leg_shape([ff_from, paws["ff"]], LW * 1.05, LW * 0.8)
        far.append(paw_d(paws["ff"], LW))
    out.append(merged(svg, far, far_col, SW, 3))

    # head behind parts (far ear) come before the body
    far_head, near_head = head_parts(svg, L, F)
    head_tr = f"translate({num(head_c[0])} {num(head_c[1])}) rotate({num(-htilt)}) scale({num(hs)})"
    out.append(group([far_head], transform=head_tr))

    # torso, neck and near thigh as one shape
    neck_d = capsule_d(neck_base, add(head_c, (6 * hs, 10 * hs)), BH * 0.34, BH * 0.3)
    thigh = ellipse_d(hipj[0] - 2, hipj[1] + BH * 0.02, thigh_r * 0.95, thigh_r, tilt + 20)
    body_ds = [torso_d, neck_d, thigh]
    bx0 = shoulder[0] - BH
    out.append(merged(svg, body_ds, L.coat, SW, 4.5, highlight_box=(bx0, hip[1] - BH, hip[0], hip[1] + BH)))
    # chest in the second colour, inside the body outline
    if L.coat2 != L.coat:
        cid = svg.uid("c")
        svg.defs.append(f'<clipPath id="{cid}"><path d="{torso_d}"/><path d="{neck_d}"/></clipPath>')
        chest = ellipse_d(*T((-BL - BH * 0.25, BH * 0.12)), BH * 0.32, BH * 0.42, tilt)
        out.append(group([path(chest, L.coat2)], clip_path=f"url(#{cid})"))
    if "spots" in L.marks:
        for p, r in [((-BL * 0.4, -BH * 0.15), 0.22), ((-BL * 0.8, 0.1 * BH), 0.16), ((BH * 0.05, -BH * 0.2), 0.18)]:
            out.append(path(ellipse_d(*T(p), BH * r * 1.3, BH * r), L.spot_color))
    out.append(path(smooth_open([add(hipj, rot((-thigh_r * 0.7, -thigh_r * 0.5), tilt)),
                                 add(hipj, rot((-thigh_r * 0.95, 0), tilt)),
                                 add(hipj, rot((-thigh_r * 0.6, thigh_r * 0.65), tilt))]), "none", OUTLINE,
                    SW * 0.8))

    # near legs
    near = []
    if kind == "sit":
        near.append(paw_d(paws["hn"], LW * 1.1))
        near += leg_shape([add(hipj, (-thigh_r * 0.3, thigh_r * 0.4)), paws["hn"]], LW * 1.1, LW * 0.9)
    else:
        hock = (paws["hn"][0] + LG * 0.16, paws["hn"][1] - LG * 0.42) if kind not in ("run", "lie") else \
            lerp(hipj, paws["hn"], 0.5)
        near += leg_shape([hipj, hock, paws["hn"]], LW * 1.2, LW * 0.85)
        near.append(paw_d(paws["hn"], LW))
    if paws.get("fn"):
        fn = paws["fn"]
        if P.paw == "raised" or kind == "rear":
            elbow = add(lerp(shoulder, fn, 0.5), (LG * 0.12, LG * 0.05))
            near += leg_shape([shoulder, elbow, fn], LW * 1.15, LW * 0.85)
            near.append(ellipse_d(fn[0] - 1, fn[1], LW * 1.0, LW * 0.85))
        else:
            near += leg_shape([shoulder, fn], LW * 1.15, LW * 0.85)
            near.append(paw_d(fn, LW))
    out.append(merged(svg, near, L.coat, SW, 3.5))
    # toes
    toes = []
    for key in ("hn", "fn"):
        p = paws.get(key)
        if p and p[1] > -2 and not (key == "fn" and (P.paw == "raised" or kind == "rear")):
            toes.append(f"M{num(p[0] - LW * 0.9)} {num(p[1] - LW * 0.25)}v{num(-LW * 0.45)}"
                        f"M{num(p[0] - LW * 0.35)} {num(p[1] - LW * 0.2)}v{num(-LW * 0.5)}")
    if toes:
        out.append(path("".join(toes), "none", OUTLINE, SW * 0.6))

    if L.neckwear:
        out.append(L.neckwear(svg, L, neck_base, head_c, hs))
    out.append(group([near_head], transform=head_tr))
    if points is not None:
        sn = L.snout
        points["mouth"] = add(head_c, rot(((-30 - 14 * sn) * hs, 10 * hs), -htilt))
        points["nose"] = add(head_c, rot(((-44 - 18 * sn) * hs, -2 * hs), -htilt))
        points["head"] = head_c
    if bbox is not None:
        pts = [p for p in paws.values() if p]
        pad = LW * 1.6 + SW
        xs = [p[0] - pad for p in pts] + [p[0] + pad for p in pts] + [tail_base[0] + BH * 0.2]
        ys = [p[1] - pad for p in pts] + [p[1] + LW * 0.2 + SW * 1.3 for p in pts] + [6.0]
        for (tx, ty) in _tail_tip(L, P, tail_base, tilt):
            xs.append(tx)
            ys.append(ty)
        for p in [T(q) for q in torso]:
            xs.append(p[0])
            ys.append(p[1])
        hx0, hy0, hx1, hy1 = head_box(L, F)
        for corner in ((hx0, hy0), (hx1, hy0), (hx0, hy1), (hx1, hy1)):
            c = add(head_c, rot((corner[0] * hs, corner[1] * hs), -htilt))
            xs.append(c[0])
            ys.append(c[1])
        bbox[:] = [min(xs), min(ys), max(xs), max(ys)]
    if P.paw == "chin":
        # A paw raised to the chin: thinking.
        chin = add(head_c, rot((-22 * hs, 26 * hs), -htilt))
        arm = leg_shape([shoulder, add(shoulder, (-LG * 0.15, LG * 0.1)), chin], LW * 1.15, LW * 0.9)
        arm.append(ellipse_d(chin[0], chin[1], LW * 1.05, LW * 0.85))
        out.append(merged(svg, arm, L.coat, SW, 3))
    return "".join(out)


def _tail_tip(L, P, base, tilt):
    ds_points = []
    k = L.body_h / 32.0 * L.tail_len
    reach = {"stub": 18, "pom": 36, "whip": 50, "curl": 42, "plume": 52, "cat": 64}[L.tail] * k
    a0 = {"up": -55, "wag": -75, "down": 35, "tuck": 70, "flat": -10}[P.tail] - tilt
    ds_points.append(add(base, rot((reach, 0), a0)))
    ds_points.append(add(base, rot((reach * 0.8, 0), a0 - 40)))
    return ds_points


def extent(L, F, P, points=None):
    from svgkit import Svg
    box = []
    dog(Svg(1, 1), L, F, P, box, points)
    # Measured bounds count a stroke's full width on every side of a shape.
    pad = SW * 2
    return [box[0] - pad, box[1] - pad, box[2] + pad, box[3] + pad]


def figure(svg, L, F, P, x, y, scale, mirror=False):
    """The figure with its foot point at (x, y) of the picture."""
    m = -scale if mirror else scale
    return group([dog(svg, L, F, P)], transform=f"translate({num(x)} {num(y)}) scale({num(m)} {num(scale)})")
