"""Board pieces: the seven fill tokens, overlays, bomb payloads and token backgrounds.

Tokens are drawn on a 100 x 100 frame and must read at 40 pixels, so every kind has its own outline
(steak on a bone, tall hydrant, ring with a tag, seamed ball, four toes and a pad, looped strap,
bristled brush) as well as its own colour, for players who cannot tell the colours apart.
"""

from registry import drawing
from svgkit import (OUTLINE, Svg, capsule_d, circle_d, dot, ell, ellipse_d, gleam, group, line, num, path,
                    polygon, rrect_d, shade, shaded, smooth_closed, star_points, tint, tube)

SW = 4.5  # outline at 40 px is just under 2 px
DEPTH = 5.0

COLORS = {
    "meat": "#e0483a",
    "fire-hydrant": "#3b78d8",
    "dog-collar": "#8b4cc9",
    "tennis-ball": "#e4e83c",
    "paw-print": "#f5902a",
    "leash": "#2fa85a",
    "dog-brush": "#f46fb0",
}
BONE = "#f6ead2"
GOLD = "#f4c232"
STEEL = "#b9c3cc"


def token_frame():
    return Svg(100, 100)


@drawing("match3/tokens/meat")
def meat(_):
    s = token_frame()
    c = COLORS["meat"]
    # The bone runs out of the steak towards the lower right; its knobs make the silhouette.
    s.add(shaded(s, capsule_d((56, 58), (76, 77), 8.5), BONE, SW, DEPTH * 0.6))
    s.add(shaded(s, circle_d(72, 86, 8.5), BONE, SW, DEPTH * 0.5))
    s.add(shaded(s, circle_d(86, 72, 8.5), BONE, SW, DEPTH * 0.5))
    s.add(path(capsule_d((62, 64), (76, 77), 5.5), BONE))
    meat_d = smooth_closed([(14, 40), (24, 16), (48, 8), (70, 18), (76, 40), (68, 60), (52, 70), (30, 70),
                            (16, 58)])
    fat = smooth_closed([(22, 40), (30, 22), (48, 16), (64, 24), (68, 40), (62, 55), (50, 62), (32, 62),
                         (22, 53)])
    s.add(shaded(s, meat_d, tint(c, 0.45), SW, DEPTH))
    s.add(shaded(s, fat, c, 0, DEPTH * 0.8, highlight=False))
    s.add(line([(34, 30), (44, 26)], "#ffffff", 3.5, opacity=0.65))
    s.add(line([(30, 46), (50, 40), (58, 30)], shade(c, 0.25), 2.5, opacity=0.8))
    return s


@drawing("match3/tokens/fire-hydrant")
def hydrant(_):
    s = token_frame()
    c = COLORS["fire-hydrant"]
    s.add(ell(50, 92, 28, 5, "#3a2410", opacity=0.2))
    # Side nozzles first, so the body covers their inner ends.
    s.add(shaded(s, rrect_d(12, 44, 24, 18, 5), c, SW, DEPTH * 0.6))
    s.add(shaded(s, rrect_d(64, 44, 24, 18, 5), c, SW, DEPTH * 0.6))
    s.add(shaded(s, rrect_d(7, 46, 9, 14, 3), STEEL, SW, 2))
    s.add(shaded(s, rrect_d(84, 46, 9, 14, 3), STEEL, SW, 2))
    s.add(shaded(s, rrect_d(28, 26, 44, 62, 8), c, SW, DEPTH))
    s.add(shaded(s, rrect_d(20, 80, 60, 12, 5), shade(c, 0.15), SW, DEPTH * 0.5))
    s.add(shaded(s, rrect_d(22, 22, 56, 10, 5), shade(c, 0.1), SW, DEPTH * 0.5))
    dome = "M26 24Q26 8 50 8Q74 8 74 24Z"
    s.add(shaded(s, dome, c, SW, DEPTH * 0.8))
    s.add(shaded(s, rrect_d(44, 4, 12, 7, 3), STEEL, SW, 1.5))
    s.add(shaded(s, circle_d(50, 52, 8), STEEL, SW, 2))
    s.add(dot(50, 52, 3, shade(STEEL, 0.4)))
    s.add(line([(36, 38), (36, 72)], "#ffffff", 4, opacity=0.5))
    return s


@drawing("match3/tokens/dog-collar")
def collar(_):
    s = token_frame()
    c = COLORS["dog-collar"]
    ring = ellipse_d(50, 42, 40, 30) + ellipse_d(50, 40, 26, 17)
    url, pid = s.clip(ring)
    s.add(f'<use xlink:href="#{pid}" fill="{shade(c, 0.25)}" fill-rule="evenodd"/>')
    s.add(group([f'<use xlink:href="#{pid}" fill="{c}" fill-rule="evenodd" transform="translate(-3 -4)"/>',
                 path(ellipse_d(50, 40, 40, 30), "none", tint(c, 0.4), 3, opacity=0.6)],
                clip_path=url))
    s.add(f'<use xlink:href="#{pid}" fill="none" fill-rule="evenodd" stroke="{OUTLINE}" '
          f'stroke-width="{SW}" stroke-linejoin="round"/>')
    for x, y in [(18, 34), (32, 62), (68, 62), (82, 34)]:
        s.add(shaded(s, circle_d(x, y, 4), "#f3f0f7", 2.5, 1.2, highlight=False))
    # Buckle at the top, tag hanging below: two more bumps in the outline.
    s.add(shaded(s, rrect_d(40, 6, 20, 14, 3), GOLD, SW, 2))
    s.add(path(rrect_d(45, 10, 10, 6, 1.5), shade(c, 0.3)))
    s.add(shaded(s, rrect_d(46, 66, 8, 10, 2), STEEL, 3.5, 1.5))
    s.add(shaded(s, circle_d(50, 84, 12), GOLD, SW, 3))
    s.add(path("M44 84Q50 77 56 84Q50 91 44 84Z", shade(GOLD, 0.35)))
    return s


@drawing("match3/tokens/tennis-ball")
def ball(_):
    s = token_frame()
    c = COLORS["tennis-ball"]
    body = circle_d(50, 50, 40)
    seams = [line([(22, 18), (36, 36), (38, 58), (24, 82)], "#ffffff", 6),
             line([(78, 18), (64, 40), (62, 62), (76, 84)], "#ffffff", 6)]
    s.add(shaded(s, body, c, SW, DEPTH * 1.3, shadow=0.28,
                 extra=[line([(22, 18), (36, 36), (38, 58), (24, 82)], shade(c, 0.3), 10),
                        line([(78, 18), (64, 40), (62, 62), (76, 84)], shade(c, 0.3), 10)] + seams
                 + [gleam(34, 26, 10, 6, -35, 0.55)]))
    s.add(path(body, "none", OUTLINE, SW))
    return s


@drawing("match3/tokens/paw-print")
def paw(_):
    s = token_frame()
    c = COLORS["paw-print"]
    pad = smooth_closed([(50, 46), (68, 54), (80, 72), (72, 90), (50, 86), (28, 90), (20, 72), (32, 54)])
    s.add(shaded(s, pad, c, SW, DEPTH))
    for cx, cy, rx, ry, rot in [(14, 42, 10, 13, -25), (35, 20, 11, 14, -8), (65, 20, 11, 14, 8),
                                (86, 42, 10, 13, 25)]:
        s.add(shaded(s, ellipse_d(cx, cy, rx, ry, rot), c, SW, DEPTH * 0.6))
    return s


@drawing("match3/tokens/leash")
def leash(_):
    s = token_frame()
    c = COLORS["leash"]
    # A big handle loop at the top left and a strap that swings down to the snap hook.
    s.add(tube("M40 42C62 42 62 11 36 11C12 11 10 38 30 42", c, 11, SW))
    s.add(tube("M36 42C48 56 70 50 68 70", c, 11, SW))
    s.add(shaded(s, rrect_d(24, 34, 20, 13, 4), shade(c, 0.25), SW, 2))
    s.add(shaded(s, rrect_d(61, 68, 15, 10, 3), STEEL, SW, 2))
    s.add(tube("M64 78C57 83 59 92 69 92C79 92 81 84 74 78", STEEL, 6, SW, highlight=False))
    return s


@drawing("match3/tokens/dog-brush")
def brush(_):
    s = token_frame()
    c = COLORS["dog-brush"]
    wood = "#c98a4b"
    s.add(group([shaded(s, capsule_d((56, 38), (86, 15), 7, 8), c, SW, DEPTH * 0.6),
                 dot(83, 17, 3, OUTLINE)]))
    teeth = []
    for i in range(8):
        x = 10 + i * 8.2
        teeth.append(f"M{num(x)} 66L{num(x + 1)} 88")
    s.add(path("".join(teeth), "none", OUTLINE, 7.5))
    s.add(path("".join(teeth), "none", "#f4f0ea", 3.5))
    head = smooth_closed([(6, 52), (12, 36), (40, 30), (66, 36), (72, 52), (66, 66, "c"), (10, 66, "c")])
    s.add(shaded(s, head, c, SW, DEPTH))
    s.add(shaded(s, rrect_d(10, 58, 60, 10, 4), wood, SW, 2, highlight=False))
    return s


# ---------------------------------------------------------------------------------------------------
# Overlays: clear over any token, drawn in white and gold with the outline.


@drawing("match3/tokens/overlays/selected")
def selected(_):
    s = token_frame()
    glow = s.radial([(0.55, "#fff6b0", 0), (0.85, "#fff6b0", 0.55), (1, "#fff6b0", 0)])
    s.add(path(rrect_d(0, 0, 100, 100, 22), glow))
    ring = rrect_d(8, 8, 84, 84, 20)
    s.add(path(ring, "none", OUTLINE, 11))
    s.add(path(ring, "none", "#ffd43a", 6.5))
    s.add(path(ring, "none", "#fffbe0", 2.2, opacity=0.9))
    for x, y in [(13, 13), (87, 13), (13, 87), (87, 87)]:
        s.add(path(polygon(star_points(x, y, 9, 3.5, 4, -90)), "#ffffff", OUTLINE, 2.2))
    return s


@drawing("match3/tokens/overlays/matched")
def matched(_):
    s = token_frame()
    burst = s.radial([(0, "#ffffff", 0.95), (0.35, "#fff3a0", 0.8), (0.75, "#ffc93a", 0.35),
                      (1, "#ffc93a", 0)])
    s.add(path(polygon(star_points(50, 50, 50, 22, 8, -90)), burst))
    s.add(path(polygon(star_points(50, 50, 30, 12, 4, -45)), "#ffffff", OUTLINE, 3, opacity=0.95))
    for x, y, r in [(16, 20, 7), (84, 24, 6), (82, 82, 8), (18, 78, 6), (50, 8, 5)]:
        s.add(path(polygon(star_points(x, y, r, r * 0.35, 4, -90)), "#fffbe6", OUTLINE, 1.6))
    return s


@drawing("match3/tokens/overlays/hint")
def hint(_):
    s = token_frame()
    glow = s.radial([(0.6, "#bff4ff", 0), (0.86, "#bff4ff", 0.65), (1, "#bff4ff", 0)])
    s.add(dot(50, 50, 50, glow))
    s.add(path(circle_d(50, 50, 44), "none", OUTLINE, 9))
    s.add(path(circle_d(50, 50, 44), "none", "#ffffff", 5, stroke_dasharray="16 9"))
    # Four arrowheads point in at the piece.
    for rot in (0, 90, 180, 270):
        s.add(group([path("M50 5L59 15L41 15Z", "#7fe3ff", OUTLINE, 3)], transform=f"rotate({rot} 50 50)"))
    return s


@drawing("match3/tokens/overlays/lock-1")
def lock(_):
    s = token_frame()
    links = []
    for i in range(5):
        t = i / 4
        links.append((26 + 48 * t, 26 + 48 * t))
    for (x, y) in links:
        s.add(group([path(rrect_d(-9, -5.5, 18, 11, 5.5), "none", OUTLINE, 7.5),
                     path(rrect_d(-9, -5.5, 18, 11, 5.5), "none", STEEL, 3.8)],
                    transform=f"translate({num(x)} {num(y)}) rotate(45)"))
        s.add(group([path(rrect_d(-9, -5.5, 18, 11, 5.5), "none", OUTLINE, 7.5),
                     path(rrect_d(-9, -5.5, 18, 11, 5.5), "none", STEEL, 3.8)],
                    transform=f"translate({num(100 - x)} {num(y)}) rotate(-45)"))
    s.add(tube("M38 52V42Q38 30 50 30Q62 30 62 42V52", STEEL, 6, 3.5, highlight=False))
    s.add(shaded(s, rrect_d(32, 48, 36, 30, 6), GOLD, SW, 3))
    s.add(path("M50 56A4 4 0 1 1 49.9 56ZM48 62H52L53 70H47Z", OUTLINE))
    return s


# ---------------------------------------------------------------------------------------------------
# Bomb payloads: shown at three quarters of a token in its lower left, over any kind of token.

BOMB = "#34364f"
ARROW = "#ffb72b"


def _arrow(rot):
    d = "M50 50L50 22L38 22L50 3L62 22L50 22"
    head = "M37 24L50 3L63 24Q50 19 37 24Z"
    return group([path("M50 46V20", "none", OUTLINE, 12), path(head, ARROW, OUTLINE, 3.5),
                  path("M50 46V22", "none", ARROW, 6)], transform=f"rotate({rot} 50 50)") if d else ""


def bomb(rots):
    s = token_frame()
    for r in rots:
        s.add(_arrow(r))
    s.add(tube("M60 34Q66 22 74 22", "#d9b48a", 5, 3, highlight=False))
    s.add(shaded(s, circle_d(50, 54, 24), BOMB, SW, 5, shadow=0.35, extra=[gleam(41, 44, 8, 5, -35, 0.6)]))
    s.add(shaded(s, rrect_d(52, 28, 14, 10, 2, ), "#7b7f99", 3.5, 1.5))
    s.add(path(polygon(star_points(76, 20, 11, 4.5, 6, -90)), "#fff27a", OUTLINE, 2.5))
    s.add(dot(76, 20, 3.5, "#ffffff"))
    return s


@drawing("match3/tokens/payloads/bomb-h")
def bomb_h(_):
    return bomb([90, 270])


@drawing("match3/tokens/payloads/bomb-v")
def bomb_v(_):
    return bomb([0, 180])


@drawing("match3/tokens/payloads/bomb-c")
def bomb_c(_):
    return bomb([0, 90, 180, 270])


# ---------------------------------------------------------------------------------------------------
# Token backgrounds


@drawing("match3/tokens/backgrounds/search-object")
def search_object(_):
    s = token_frame()
    disc = s.radial([(0, "#fffbe8"), (0.7, "#ffe9a6"), (1, "#f2c85a")])
    s.add(shaded(s, circle_d(50, 50, 45), "#f7d775", SW, 4, extra=[dot(50, 50, 38, disc)]))
    s.add(path(circle_d(50, 50, 39), "none", "#d9a53a", 2.5, stroke_dasharray="5 5"))
    return s


@drawing("match3/tokens/backgrounds/digger")
def digger_bg(_):
    s = token_frame()
    rim = "#b07a45"
    hole = s.radial([(0, "#2b1a0c"), (0.8, "#4a2f17"), (1, "#6b4524")], cy=0.6)
    s.add(shaded(s, ellipse_d(50, 54, 44, 40), rim, SW, 5))
    s.add(path(ellipse_d(50, 60, 36, 29), hole, OUTLINE, 3))
    for x, y, r in [(16, 30, 5), (84, 34, 4.5), (22, 84, 4), (78, 84, 5), (50, 18, 4)]:
        s.add(shaded(s, circle_d(x, y, r), "#8f6239", 2.5, 1, highlight=False))
    return s
