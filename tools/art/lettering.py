"""Hand lettering as paths: a chunky single-stroke alphabet drawn with round pens.

Pictures carry no text elements (they would need fonts at draw time), so the few words that belong to
a picture (the title, button labels, a newspaper masthead) are built from these strokes. Glyphs are
centre lines in a box 100 units high; the pen is about a fifth of that wide.
"""

from svgkit import OUTLINE, group, num, tint, use

# advance width of the centre lines, path
GLYPHS = {
    "A": (60, "M0 100L30 0L60 100M13 64H47"),
    "B": (54, "M0 100V0H26Q50 0 50 24Q50 48 26 48H0M26 48H30Q54 48 54 74Q54 100 30 100H0"),
    "C": (56, "M56 16Q44 0 28 0Q0 0 0 50Q0 100 28 100Q44 100 56 84"),
    "D": (54, "M0 0V100H18Q54 100 54 50Q54 0 18 0Z"),
    "E": (46, "M46 0H0V100H46M0 50H36"),
    "F": (46, "M46 0H0V100M0 50H36"),
    "G": (58, "M56 16Q44 0 28 0Q0 0 0 50Q0 100 30 100Q58 100 58 58H32"),
    "H": (54, "M0 0V100M54 0V100M0 50H54"),
    "I": (0, "M0 0V100"),
    "J": (40, "M40 0V68Q40 100 20 100Q0 100 0 80"),
    "K": (52, "M0 0V100M52 0L4 58M20 40L52 100"),
    "L": (44, "M0 0V100H44"),
    "M": (70, "M0 100V0L35 62L70 0V100"),
    "N": (56, "M0 100V0L56 100V0"),
    "O": (60, "M30 0A30 50 0 1 0 30 100A30 50 0 1 0 30 0Z"),
    "P": (50, "M0 100V0H24Q50 0 50 27Q50 54 24 54H0"),
    "Q": (62, "M30 0A30 50 0 1 0 30 100A30 50 0 1 0 30 0ZM36 70L62 102"),
    "R": (52, "M0 100V0H24Q50 0 50 27Q50 54 24 54H0M22 54L52 100"),
    "S": (50, "M48 14Q40 0 24 0Q2 0 2 25Q2 44 25 50Q50 56 50 76Q50 100 25 100Q6 100 0 84"),
    "T": (56, "M0 0H56M28 0V100"),
    "U": (54, "M0 0V64Q0 100 27 100Q54 100 54 64V0"),
    "V": (60, "M0 0L30 100L60 0"),
    "W": (84, "M0 0L20 100L42 32L64 100L84 0"),
    "X": (56, "M0 0L56 100M56 0L0 100"),
    "Y": (56, "M0 0L28 48L56 0M28 48V100"),
    "Z": (50, "M0 0H50L0 100H50"),
    "!": (0, "M0 0V62M0 99V100"),
    "?": (44, "M0 18Q4 0 22 0Q44 0 44 24Q44 40 22 52V64M22 99V100"),
    "'": (0, "M0 0V26"),
    ".": (0, "M0 99V100"),
    "0": (56, "M28 0A28 50 0 1 0 28 100A28 50 0 1 0 28 0Z"),
    "1": (30, "M0 20L26 0V100M0 100H50"),
    "2": (50, "M2 20Q8 0 26 0Q50 0 50 26Q50 48 0 100H50"),
    "3": (50, "M2 14Q10 0 26 0Q50 0 50 24Q50 48 22 48Q52 48 52 74Q52 100 26 100Q8 100 0 86"),
    "4": (54, "M38 100V0L0 70H54"),
    "5": (50, "M48 0H6L2 46Q12 38 26 38Q52 38 52 68Q52 100 24 100Q8 100 0 88"),
}
SPACE = 34
PEN = 22.0


def measure(text, tracking=10.0):
    """Width of a line of lettering at cap height 100, pen included."""
    w = 0.0
    for i, ch in enumerate(text):
        if ch == " ":
            w += SPACE
            continue
        adv = GLYPHS[ch][0]
        w += adv + PEN
        if i < len(text) - 1:
            w += tracking
    return w


def letters(svg, text, x, y, height, fill="#ffd54a", fill_bottom=None, outline=OUTLINE, pen=PEN,
            border=11.0, tracking=10.0, jiggle=0.0, shadow=True, center=True, arc=0.0):
    """A line of lettering with its top-left (or top-centre) at x, y and cap height height.

    The letters get a bold outline, a gradient fill from fill to fill_bottom, a thin highlight and
    a drop shadow; jiggle tilts alternate letters by that many degrees for a hand-made bounce, arc
    lifts the middle letters by that fraction of the height.
    """
    s = height / 100.0
    width = measure(text, tracking) * s
    x0 = x - width / 2 if center else x
    fill_bottom = fill_bottom or fill
    # Glyph units: every letter shares one light from its top to its baseline.
    grad = svg.linear([(0, tint(fill, 0.3)), (0.45, fill), (1, fill_bottom)], 0, -10, 0, 110,
                      units="userSpaceOnUse")
    ids = {}
    placed = []
    cx = 0.0
    n = max(1, len([c for c in text if c != " "]))
    k = 0
    for ch in text:
        if ch == " ":
            cx += SPACE
            continue
        adv, d = GLYPHS[ch]
        if ch not in ids:
            ids[ch] = svg.shape_def(d)
        gx = x0 + (cx + PEN / 2) * s
        t = (k + 0.5) / n - 0.5
        gy = y - arc * height * (1 - 4 * t * t) if arc else y
        rot = jiggle * (1 if k % 2 == 0 else -1)
        cxr = adv / 2
        tr = f"translate({num(gx)} {num(gy)}) scale({num(s)}) rotate({num(rot)} {num(cxr)} 50)"
        placed.append((ids[ch], tr))
        cx += adv + PEN + tracking
        k += 1

    def layer(**kw):
        return "".join(use(pid, transform=tr, **kw) for pid, tr in placed)

    common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    out = []
    if shadow:
        out.append(group([layer(stroke=outline, stroke_width=pen + 2 * border, **common)],
                         transform=f"translate({num(border * 0.35 * s)} {num(border * 0.6 * s)})",
                         opacity=0.45))
    out.append(layer(stroke=outline, stroke_width=pen + 2 * border, **common))
    out.append(group([layer(stroke_width=pen, **common)], stroke=grad))
    out.append(group([layer(stroke="#ffffff", stroke_width=pen * 0.22, **common)], opacity=0.55,
                     transform=f"translate({num(-pen * 0.18 * s)} {num(-pen * 0.2 * s)})"))
    return "".join(out), width
