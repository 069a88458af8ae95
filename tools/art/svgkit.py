"""Small SVG writer for the game's pictures.

Every picture is plain SVG 1.1 that librsvg draws: paths, basic shapes, groups, transforms, gradients
and clip paths, nothing external. Each document starts with an unpainted rectangle over its whole
authored frame, so that measured bounds are the frame and not whatever happens to be drawn (moods of
one character, tokens with padding and bar layers all line up that way).
"""

import math
import re

OUTLINE = "#472c14"


def num(v):
    """Short decimal form: keeps files small and diffs readable."""
    s = f"{v:.2f}" if abs(v) < 10 else f"{v:.1f}"
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s == "-0":
        s = "0"
    return s


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def attrs(**kw):
    # Opacity is written as fill and stroke opacity, which children inherit: librsvg draws a shape or
    # group with "opacity" through an offscreen layer, and cannot make such layers through a mirroring
    # transform, so a picture with "opacity" would vanish when a view shows it mirrored.
    if "opacity" in kw:
        value = kw.pop("opacity")
        if value is not None:
            kw.setdefault("fill_opacity", value)
            kw.setdefault("stroke_opacity", value)
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        out.append(f'{name}="{value}"')
    return (" " + " ".join(out)) if out else ""


# ---------------------------------------------------------------------------------------------------
# Path construction


def smooth_closed(points, tension=1.0):
    """Closed path through the points (Catmull-Rom as cubic Bezier). A point (x, y, 'c') is a corner."""
    n = len(points)
    p = [(q[0], q[1]) for q in points]
    corner = [len(q) > 2 and q[2] == "c" for q in points]
    d = [f"M{num(p[0][0])} {num(p[0][1])}"]
    for i in range(n):
        p0, p1, p2, p3 = p[i - 1], p[i], p[(i + 1) % n], p[(i + 2) % n]
        t = tension / 6.0
        c1 = p1 if corner[i] else (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        j = (i + 1) % n
        c2 = p2 if corner[j] else (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d.append(f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}")
    d.append("Z")
    return "".join(d)


def smooth_open(points, tension=1.0):
    """Open path through the points; the end tangents point at their neighbours."""
    n = len(points)
    p = [(q[0], q[1]) for q in points]
    d = [f"M{num(p[0][0])} {num(p[0][1])}"]
    if n == 2:
        d.append(f"L{num(p[1][0])} {num(p[1][1])}")
        return "".join(d)
    for i in range(n - 1):
        p0 = p[i - 1] if i > 0 else p[i]
        p1, p2 = p[i], p[i + 1]
        p3 = p[i + 2] if i + 2 < n else p[i + 1]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d.append(f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}")
    return "".join(d)


def polygon(points):
    return "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points) + "Z"


def ellipse_d(cx, cy, rx, ry, rot=0.0):
    """An ellipse as a path, so that it can be shaded like any other shape."""
    k = 0.5523
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def tr(x, y):
        return (cx + x * c - y * s, cy + x * s + y * c)

    q = [
        tr(rx, 0), tr(rx, k * ry), tr(k * rx, ry), tr(0, ry), tr(-k * rx, ry), tr(-rx, k * ry), tr(-rx, 0),
        tr(-rx, -k * ry), tr(-k * rx, -ry), tr(0, -ry), tr(k * rx, -ry), tr(rx, -k * ry), tr(rx, 0),
    ]
    d = f"M{num(q[0][0])} {num(q[0][1])}"
    for i in range(1, 13, 3):
        d += "C" + " ".join(f"{num(q[i + j][0])} {num(q[i + j][1])}" for j in range(3))
    return d + "Z"


def circle_d(cx, cy, r):
    return ellipse_d(cx, cy, r, r)


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)} {num(y)}H{num(x + w - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w)} {num(y + r)}"
            f"V{num(y + h - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w - r)} {num(y + h)}H{num(x + r)}"
            f"A{num(r)} {num(r)} 0 0 1 {num(x)} {num(y + h - r)}V{num(y + r)}A{num(r)} {num(r)} 0 0 1 "
            f"{num(x + r)} {num(y)}Z")


def capsule_d(a, b, ra, rb=None):
    """A limb from a to b, ra wide at a and rb at b, with round ends."""
    rb = ra if rb is None else rb
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    ln = math.hypot(dx, dy) or 1e-6
    ux, uy = dx / ln, dy / ln
    nx, ny = -uy, ux
    p1 = (ax + nx * ra, ay + ny * ra)
    p2 = (bx + nx * rb, by + ny * rb)
    p3 = (bx - nx * rb, by - ny * rb)
    p4 = (ax - nx * ra, ay - ny * ra)
    return (f"M{num(p1[0])} {num(p1[1])}L{num(p2[0])} {num(p2[1])}"
            f"A{num(rb)} {num(rb)} 0 0 0 {num(p3[0])} {num(p3[1])}"
            f"L{num(p4[0])} {num(p4[1])}A{num(ra)} {num(ra)} 0 0 0 {num(p1[0])} {num(p1[1])}Z")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def arc_points(cx, cy, rx, ry, a0, a1, steps=8):
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


# ---------------------------------------------------------------------------------------------------
# Colours


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, int(round(v)))):02x}" for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def shade(c, t):
    """Darker (t > 0) towards the outline brown, which keeps shadows warm instead of grey."""
    return mix(c, "#3a2410", t)


def tint(c, t):
    return mix(c, "#ffffff", t)


# ---------------------------------------------------------------------------------------------------
# Documents


class Svg:
    """One picture: an authored frame, definitions and a body of drawing."""

    def __init__(self, width, height, frame=True):
        self.w = width
        self.h = height
        self.defs = []
        self.body = []
        self._next = 0
        self.frame = frame

    def uid(self, prefix):
        self._next += 1
        return f"{prefix}{self._next}"

    def add(self, *items):
        for item in items:
            if item:
                self.body.append(item)
        return self

    # -- definitions --------------------------------------------------------------------------------

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        gid = self.uid("g")
        s = "".join(self._stop(st) for st in stops)
        self.defs.append(f'<linearGradient id="{gid}"{attrs(x1=x1, y1=y1, x2=x2, y2=y2)}'
                         f'{self._units(units)}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
        gid = self.uid("g")
        s = "".join(self._stop(st) for st in stops)
        self.defs.append(f'<radialGradient id="{gid}"{attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy)}'
                         f'{self._units(units)}>{s}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _units(units):
        return "" if units == "objectBoundingBox" else ' gradientUnits="userSpaceOnUse"'

    @staticmethod
    def _stop(st):
        off, col = st[0], st[1]
        op = st[2] if len(st) > 2 else None
        return f'<stop offset="{num(off)}" stop-color="{col}"' + (
            f' stop-opacity="{num(op)}"' if op is not None else "") + "/>"

    def highlight(self):
        """The shared soft highlight: white fading out from the top-left of a shape's box."""
        if not hasattr(self, "_hl"):
            self._hl = self.linear([(0, "#ffffff", 0.5), (0.55, "#ffffff", 0)], 0.1, 0, 0.6, 1)
        return self._hl

    def shape_def(self, d):
        pid = self.uid("p")
        self.defs.append(f'<path id="{pid}" d="{d}"/>')
        return pid

    def clip(self, d):
        """A clip path of one shape; returns (clip url, path id) so the shape can be reused."""
        pid = self.shape_def(d)
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}"><use xlink:href="#{pid}"/></clipPath>')
        return f"url(#{cid})", pid

    # -- output -------------------------------------------------------------------------------------

    def render(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'version="1.1" width="{num(self.w)}" height="{num(self.h)}" '
                f'viewBox="0 0 {num(self.w)} {num(self.h)}">\n')
        parts = [head]
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>\n")
        if self.frame:
            parts.append(f'<rect width="{num(self.w)}" height="{num(self.h)}" fill="none"/>\n')
        for item in self.body:
            parts.append(item + "\n")
        parts.append("</svg>\n")
        return "".join(parts)


# ---------------------------------------------------------------------------------------------------
# Drawing helpers that return markup


def path(d, fill="none", stroke=None, sw=None, **kw):
    st = ""
    if stroke:
        kw.setdefault("stroke_linejoin", "round")
        kw.setdefault("stroke_linecap", "round")
        st = f' stroke="{stroke}" stroke-width="{num(sw or 1)}"'
    return f'<path d="{d}" fill="{fill}"{st}{attrs(**kw)}/>'


def group(items, transform=None, **kw):
    inner = "".join(i for i in items if i)
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{attrs(**kw)}>{inner}</g>"


def use(pid, **kw):
    return f'<use xlink:href="#{pid}"{attrs(**kw)}/>'


def line(points, stroke=OUTLINE, sw=3.0, smooth=True, **kw):
    d = smooth_open(points) if smooth and len(points) > 2 else "M" + " L".join(
        f"{num(x)} {num(y)}" for x, y in points)
    return path(d, "none", stroke, sw, **kw)


def shaded(svg, d, fill, sw=3.0, depth=4.0, shadow=0.22, highlight=True, outline=OUTLINE, extra=None,
           light=(-1.0, -1.0)):
    """A flat cartoon shape: the base colour, a soft shadow crescent on the side away from the light
    (the shape less a copy shifted towards the light), a soft highlight fading from the lit side,
    anything in extra clipped to the shape, and the bold outline on top."""
    if shadow <= 0 and not highlight and not extra:
        return path(d, fill, outline, sw) if sw else path(d, fill)
    url, pid = svg.clip(d)
    lx, ly = light
    out = []
    if shadow > 0:
        out.append(use(pid, fill=shade(fill, shadow)))
        inner = [use(pid, fill=fill, transform=f"translate({num(lx * depth)} {num(ly * depth)})")]
    else:
        out.append(use(pid, fill=fill))
        inner = []
    if extra:
        inner.extend(extra)
    if inner:
        out.append(group(inner, clip_path=url))
    top = {"fill": svg.highlight() if highlight else "none"}
    if sw:
        top.update(stroke=outline, stroke_width=sw, stroke_linejoin="round")
    if highlight or sw:
        out.append(use(pid, **top))
    return "".join(out)


_PATH_TOKEN = re.compile(r"[MmLlHhVvCcSsQqTtAaZz]|-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_ARITY = {"M": 2, "L": 2, "T": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "A": 7, "Z": 0}


def offset_d(d, dx, dy):
    """The same path moved by (dx, dy), written out again: a moved copy without a transform.

    librsvg counts the origin of a stroked shape's user space in the shape's measured bounds, so a
    shifted stroke keeps its own coordinates instead of being translated.
    """
    tokens = _PATH_TOKEN.findall(d)
    out = []
    cmd = None
    i = 0
    first = True
    while i < len(tokens):
        t = tokens[i]
        if t.isalpha():
            cmd = t
            out.append(t)
            i += 1
            if cmd in "Zz":
                continue
        absolute = cmd.isupper() or (first and cmd == "m")
        up = cmd.upper()
        n = _ARITY[up]
        vals = [float(v) for v in tokens[i:i + n]]
        i += n
        if absolute:
            if up in "MLT":
                vals = [vals[0] + dx, vals[1] + dy]
            elif up == "H":
                vals = [vals[0] + dx]
            elif up == "V":
                vals = [vals[0] + dy]
            elif up in "CSQ":
                vals = [v + (dx if j % 2 == 0 else dy) for j, v in enumerate(vals)]
            elif up == "A":
                vals[5] += dx
                vals[6] += dy
        first = False
        out.append(" ".join(num(v) for v in vals))
    return "".join(out)


def tube(d, color, width, sw=3.0, outline=OUTLINE, highlight=True, shadow=True, cap="round"):
    """A stroked band (strap, rope, stem) with an outline: the outline pen under a colour pen, a darker
    lower edge and a thin lit line."""
    common = f' fill="none" stroke-linecap="{cap}" stroke-linejoin="round"'
    out = [f'<path d="{d}" stroke="{outline}" stroke-width="{num(width + 2 * sw)}"{common}/>',
           f'<path d="{d}" stroke="{shade(color, 0.2) if shadow else color}" stroke-width="{num(width)}"{common}/>']
    if shadow:
        out.append(f'<path d="{offset_d(d, -width * 0.12, -width * 0.14)}" stroke="{color}" '
                   f'stroke-width="{num(width * 0.62)}"{common}/>')
    if highlight:
        out.append(f'<path d="{offset_d(d, -width * 0.2, -width * 0.24)}" stroke="#ffffff" stroke-opacity="0.45" '
                   f'stroke-width="{num(width * 0.16)}"{common}/>')
    return "".join(out)


def dot(cx, cy, r, fill, **kw):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{fill}"{attrs(**kw)}/>'


def ell(cx, cy, rx, ry, fill, **kw):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" fill="{fill}"{attrs(**kw)}/>'


def gleam(cx, cy, rx, ry, rot=-30.0, opacity=0.7):
    """A small white shine on a glossy surface."""
    return (f'<ellipse cx="0" cy="0" rx="{num(rx)}" ry="{num(ry)}" fill="#ffffff" fill-opacity="{num(opacity)}" '
            f'transform="translate({num(cx)} {num(cy)}) rotate({num(rot)})"/>')


def ground_shadow(cx, cy, rx, ry, opacity=0.22):
    return ell(cx, cy, rx, ry, "#3a2410", opacity=opacity)
