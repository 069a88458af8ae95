"""What each character wears: hats in head coordinates (the cranium's top is near y = -31), neckwear
at the neck, and things over the face. Each is the one detail that names its wearer at a glance."""

from svgkit import OUTLINE, circle_d, dot, ellipse_d, gleam, group, num, path, polygon, rrect_d, shade, \
    shaded, smooth_closed, star_points, tint

SW = 4.0


def _on_head(items, x=2, y=-27, angle=-8):
    return group(items, transform=f"translate({x} {y}) rotate({angle})")


def fedora(svg, L, F):
    felt = "#6d4c2e"
    brim = shaded(svg, ellipse_d(0, 4, 44, 9), shade(felt, 0.1), SW, 2.5)
    crown = shaded(svg, smooth_closed([(-27, 4), (-25, -16), (-12, -26), (0, -20), (14, -27), (26, -16), (28, 4)]),
                   felt, SW, 3.5)
    band = path("M-26 -3Q0 4 27 -3V3Q0 9 -26 3Z", "#3b2413", OUTLINE, SW * 0.7)
    feather = path("M14 -4Q22 -24 34 -30Q30 -14 18 -2Z", "#d94f3a", OUTLINE, SW * 0.7)
    return group([_on_head([brim, crown, band, feather], 0, -28, -14)], transform="translate(6 -14) scale(0.8)")


def cap(svg, L, F):
    green = "#3fa34d"
    visor = shaded(svg, smooth_closed([(-20, 0), (-46, 4), (-50, 10), (-26, 10), (-6, 6)]), shade(green, 0.2),
                   SW, 2)
    dome = shaded(svg, smooth_closed([(-24, 4), (-20, -16), (0, -24), (22, -16), (26, 4)]), green, SW, 3.5)
    button = shaded(svg, circle_d(0, -23, 4), tint(green, 0.3), SW * 0.7, 1, highlight=False)
    badge = path(circle_d(-6, -6, 6), "#ffffff", OUTLINE, SW * 0.6) + path("M-9 -6h6M-6 -9v6", "none", green, 2)
    return _on_head([dome, visor, button, badge], 0, -25, -6)


def beret(svg, L, F):
    purple = "#8d58c4"
    body = shaded(svg, smooth_closed([(-34, 0), (-26, -16), (0, -22), (28, -14), (34, 2), (10, 6), (-20, 6)]),
                  purple, SW, 3.5)
    stem = path("M2 -22l2 -8", "none", OUTLINE, 5) + path("M2 -22l2 -8", "none", purple, 2.5)
    return _on_head([stem, body], 6, -28, 12)


def tiara(svg, L, F):
    gold = "#f2c232"
    pts = [(-20, 4), (-22, -10), (-12, -2), (-6, -18), (0, -4), (8, -20), (12, -2), (22, -12), (22, 4)]
    crown = shaded(svg, polygon(pts), gold, SW * 0.9, 2.5)
    gems = dot(-6, -6, 3.2, "#ff6b9a", stroke=OUTLINE, stroke_width=1.6) + dot(8, -7, 3.2, "#5fc9ff", stroke=OUTLINE,
                                                                              stroke_width=1.6)
    return _on_head([crown, gems, gleam(-14, -2, 3, 1.5, -20, 0.8)], 2, -30, -6)


def police_cap(svg, L, F):
    navy = "#2f4a7a"
    visor = shaded(svg, smooth_closed([(-24, 2), (-44, 8), (-40, 13), (-18, 10)]), "#1f2b40", SW, 2)
    top = shaded(svg, smooth_closed([(-30, -12), (-4, -22), (30, -16), (26, 2), (-22, 4)]), navy, SW, 3.5)
    band = path("M-22 -2L26 -4L26 3L-22 5Z", "#1f2b40", OUTLINE, SW * 0.6)
    badge = path(polygon(star_points(-6, -8, 7, 3.2, 5)), "#f2c232", OUTLINE, SW * 0.55)
    return _on_head([top, band, visor, badge], 0, -27, -6)


def top_hat(svg, L, F):
    black = "#2e2a36"
    brim = shaded(svg, ellipse_d(0, 2, 24, 5), black, SW, 1.5)
    tube = shaded(svg, smooth_closed([(-14, 2, "c"), (-16, -30, "c"), (16, -32, "c"), (14, 2, "c")]), black, SW, 3)
    band = path("M-14 -6L14 -7L14 -1L-14 0Z", "#a0283a", OUTLINE, SW * 0.5)
    return _on_head([tube, band, brim], 8, -30, 8)


def flat_cap(svg, L, F):
    grey = "#7a7f86"
    body = shaded(svg, smooth_closed([(-40, 8), (-28, -10), (0, -18), (26, -12), (30, 2), (-8, 8)]), grey, SW, 3)
    line = path("M-36 6Q-10 -2 24 -4", "none", shade(grey, 0.3), 2)
    return _on_head([body, line, path("M-8 -10l4 -2M6 -12l4 0", "none", shade(grey, 0.3), 1.6)], 0, -25, -6)


def beanie(svg, L, F):
    orange = "#e0803a"
    dome = shaded(svg, smooth_closed([(-26, 4), (-24, -18), (0, -28), (24, -18), (28, 4)]), orange, SW, 3.5)
    cuff = shaded(svg, rrect_d(-29, -4, 58, 12, 5), shade(orange, 0.12), SW, 2)
    rib = path("".join(f"M{x} -2v8" for x in range(-22, 26, 7)), "none", shade(orange, 0.35), 1.6)
    pom = shaded(svg, circle_d(0, -30, 7), tint(orange, 0.35), SW, 2)
    return _on_head([pom, dome, cuff, rib], 0, -26, -4)


def bowler(svg, L, F):
    black = "#2b2622"
    brim = shaded(svg, ellipse_d(0, 4, 34, 6), black, SW, 1.5)
    dome = shaded(svg, smooth_closed([(-22, 4), (-20, -14), (0, -24), (20, -14), (22, 4)]), black, SW, 3)
    band = path("M-22 -2Q0 2 22 -2V3Q0 7 -22 3Z", "#5a4a3a", OUTLINE, SW * 0.5)
    return _on_head([dome, band, brim, gleam(-10, -12, 5, 2.5, -30, 0.45)], 0, -28, -4)


def monocle(svg, L, F):
    gold = "#e8b73a"
    ring = path(circle_d(-9, -9, 11), "none", OUTLINE, 5.5) + path(circle_d(-9, -9, 11), "none", gold, 2.8)
    glass = path(circle_d(-9, -9, 9.5), "#dff3ff", opacity=0.35)
    chain = path("M0 -3Q8 14 4 26", "none", gold, 1.6)
    return glass + ring + chain


def scar_patch(svg, L, F):
    return ""


# --- neckwear: drawn at the neck base, before the head, in figure coordinates


def _neck_group(items, neck, head, hs):
    x = (neck[0] * 0.4 + head[0] * 0.6) + 6 * hs
    y = (neck[1] * 0.4 + head[1] * 0.6) + 22 * hs
    return group(items, transform=f"translate({num(x)} {num(y)}) scale({num(hs)}) rotate(-18)")


def bandana(svg, L, neck, head, hs):
    red = "#d8433a"
    band = shaded(svg, smooth_closed([(-22, -4), (0, -8), (22, -4), (22, 4), (0, 2), (-22, 4)]), red, SW, 2)
    flap = shaded(svg, smooth_closed([(-18, 0), (4, 2), (-10, 24, "c")]), red, SW, 2.5)
    dots = "".join(dot(x, y, 1.8, "#ffffff") for x, y in [(-8, 6), (-12, 12), (-4, 12), (10, -2), (-14, -2)])
    return _neck_group([flap, band, dots], neck, head, hs)


def pearls(svg, L, neck, head, hs):
    beads = "".join(path(circle_d(x, y, 4.2), "#fbf4f7", OUTLINE, 1.8) for x, y in
                    [(-20, -2), (-12, 2), (-4, 4), (4, 4), (12, 2), (20, -2)])
    bow = shaded(svg, smooth_closed([(0, 6), (-12, 0), (-14, 14), (0, 8), (14, 14), (12, 0)]), "#f47aa9", SW * 0.8, 1.5)
    return _neck_group([beads, bow], neck, head, hs)


def spiked_collar(svg, L, neck, head, hs):
    red = "#b8323a"
    band = shaded(svg, rrect_d(-26, -6, 52, 12, 5), red, SW, 2)
    spikes = "".join(path(polygon([(x - 4, -5), (x, -15), (x + 4, -5)]), "#d9dee4", OUTLINE, SW * 0.6) +
                     path(polygon([(x - 4, 5), (x, 15), (x + 4, 5)]), "#d9dee4", OUTLINE, SW * 0.6)
                     for x in (-16, 0, 16))
    return _neck_group([spikes, band], neck, head, hs)


def gold_chain(svg, L, neck, head, hs):
    links = "".join(path(ellipse_d(x, y, 5, 3.4, 20 if i % 2 else -20), "none", OUTLINE, 4.5)
                    + path(ellipse_d(x, y, 5, 3.4, 20 if i % 2 else -20), "none", "#f2c232", 2.2)
                    for i, (x, y) in enumerate([(-22, -2), (-14, 2), (-6, 5), (2, 6), (10, 5), (18, 2), (25, -2)]))
    medal = shaded(svg, circle_d(2, 16, 8), "#f2c232", SW * 0.8, 2)
    return _neck_group([links, medal, path("M-2 16h8M2 12v8", "none", shade("#f2c232", 0.4), 2)], neck, head, hs)


def tie(svg, L, neck, head, hs):
    blue = "#3a5fa8"
    knot = shaded(svg, polygon([(-6, -6), (6, -6), (4, 4), (-4, 4)]), blue, SW * 0.8, 1)
    blade = shaded(svg, polygon([(-4, 4), (4, 4), (8, 26), (0, 34), (-8, 26)]), blue, SW * 0.8, 2)
    return _neck_group([blade, knot], neck, head, hs)


def cape(svg, L, neck, head, hs):
    return _neck_group([shaded(svg, smooth_closed([(-24, -6), (24, -6), (30, 8), (0, 4), (-30, 8)]), "#a0283a",
                                SW, 2)], neck, head, hs)


def scarf(svg, L, neck, head, hs):
    c = "#6fbf9c"
    band = shaded(svg, smooth_closed([(-24, -5), (0, -9), (24, -5), (24, 5), (0, 2), (-24, 5)]), c, SW, 2)
    tail = shaded(svg, smooth_closed([(8, 0), (18, 2), (16, 26), (6, 24)]), c, SW, 2)
    stripes = path("M-16 -4v8M-4 -6v8M10 -6v8M8 12h9M7 19h9", "none", tint(c, 0.5), 2.2)
    return _neck_group([tail, band, stripes], neck, head, hs)


def hard_hat(svg, L, F):
    yellow = "#f2c232"
    dome = shaded(svg, smooth_closed([(-26, 4), (-22, -16), (0, -26), (22, -16), (26, 4)]), yellow, SW, 3.5)
    brim = shaded(svg, rrect_d(-34, 0, 66, 8, 4), shade(yellow, 0.1), SW, 2)
    ridge = path("M0 -25V2", "none", shade(yellow, 0.3), 3)
    lamp = shaded(svg, rrect_d(-22, -14, 14, 12, 3), "#e8edf2", SW * 0.8, 1.5) + dot(-15, -8, 3.2, "#fff6a8")
    return _on_head([dome, brim, ridge, lamp], 0, -27, -6)
