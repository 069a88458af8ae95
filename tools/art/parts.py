"""Pieces shared by the interface and level pictures: raised plates, round buttons, square badges."""

from svgkit import OUTLINE, circle_d, gleam, group, num, path, rrect_d, shade, shaded


def plate(s, x, y, w, h, r, color, sw=5.0, lift=8.0, depth=6.0, back=0.35, extra=None):
    """A raised panel: a darker plate peeking out below the face, then the shaded face."""
    s.add(path(rrect_d(x, y + lift, w, h, r), shade(color, back), OUTLINE, sw))
    s.add(shaded(s, rrect_d(x, y, w, h, r), color, sw, depth, extra=extra))


def round_button(s, color, icon, down=False, size=100, sw=5.0):
    """A round button 'up' (raised, lit) or 'down' (pressed into its rim, the icon a little smaller)."""
    c = size / 2
    r = size * 0.42
    s.add(path(circle_d(c, c + 2, r), shade(color, 0.45 if down else 0.3), OUTLINE, sw))
    if down:
        s.add(shaded(s, circle_d(c, c + 4, r * 0.86), shade(color, 0.12), 0, 4, highlight=False))
        s.add(group([icon], transform=f"translate({num(c)} {num(c + 4)}) scale(0.9) translate({num(-c)} {num(-c)})"))
    else:
        s.add(shaded(s, circle_d(c, c - 3, r * 0.95), color, sw, 5,
                     extra=[gleam(c - r * 0.4, c - r * 0.6, r * 0.35, r * 0.17, -30, 0.35)]))
        s.add(icon)
    return s


def badge(s, color, sw=5.0):
    """A square badge with rounded corners, for icons."""
    plate(s, 8, 8, 84, 80, 22, color, sw, lift=4, depth=5, back=0.4, extra=[gleam(32, 22, 18, 7, -15, 0.3)])
