"""Board squares. Each mode has a pair of tiles, "a" and "b", that differ a little in lightness so
that the board reads as a quiet checkerboard under the tokens; textures stay faint and low in contrast
so that no token loses its outline against them."""

import random
import zlib

from registry import drawing
from svgkit import OUTLINE, Svg, dot, ell, num, path, polygon, rrect_d, shade, star_points, tint

PAIRS = {
    "match": ("#cddbe8", "#bccddd"),
    "endless": ("#ddd3ea", "#cec2e0"),
    "chase": ("#c0df95", "#b0d383"),
    "follow": ("#efdcb6", "#e4cd9f"),
    "collect": ("#d2eac7", "#c1dfb6"),
    "extract": ("#e6cba2", "#dabb8f"),
    "fight": ("#f2cfbf", "#e8bead"),
}


def base_tile(color, seed, texture=None):
    s = Svg(100, 100)
    s.add(path("M0 0H100V100H0Z", color))
    # Soft bevel: lit top and left, shaded bottom and right, so squares separate without lines.
    s.add(path("M0 0H100L94 6H6V94L0 100Z", tint(color, 0.35), opacity=0.7))
    s.add(path("M100 100H0L6 94H94V6L100 0Z", shade(color, 0.12), opacity=0.7))
    if texture:
        s.add(texture(random.Random(seed), color))
    return s


def blades(rng, color):
    out = []
    for _ in range(5):
        x, y = rng.uniform(14, 86), rng.uniform(20, 86)
        out.append(f"M{num(x - 4)} {num(y)}Q{num(x - 3)} {num(y - 7)} {num(x - 5)} {num(y - 11)}"
                   f"M{num(x)} {num(y)}Q{num(x + 1)} {num(y - 8)} {num(x + 3)} {num(y - 12)}")
    return path("".join(out), "none", shade(color, 0.2), 2.2, opacity=0.55)


def pebbles(rng, color):
    out = []
    for _ in range(5):
        out.append(ell(rng.uniform(14, 86), rng.uniform(14, 86), rng.uniform(2.5, 4.5), rng.uniform(1.8, 3),
                       shade(color, 0.14), opacity=0.7))
    return "".join(out)


def petals(rng, color):
    out = []
    for _ in range(3):
        x, y = rng.uniform(18, 82), rng.uniform(18, 82)
        for k in range(4):
            dx, dy = [(0, -3), (3, 0), (0, 3), (-3, 0)][k]
            out.append(dot(x + dx, y + dy, 2.2, "#ffffff", opacity=0.5))
        out.append(dot(x, y, 1.6, "#f7d35a", opacity=0.7))
    return "".join(out)


def planks(rng, color):
    g = shade(color, 0.16)
    out = [path("M3 50H97", "none", g, 2, opacity=0.6)]
    for y in (24, 74):
        x = rng.uniform(20, 80)
        out.append(path(f"M6 {y}Q{num(x)} {y - 3} 94 {y}", "none", g, 1.4, opacity=0.45))
    return "".join(out)


def mat(rng, color):
    return path(rrect_d(14, 14, 72, 72, 10), "none", tint(color, 0.3), 2.5, stroke_dasharray="6 5", opacity=0.6)


def dots(rng, color):
    return "".join(dot(x, y, 2.2, tint(color, 0.45), opacity=0.7) for x, y in [(30, 30), (70, 30), (30, 70),
                                                                              (70, 70), (50, 50)])


def mesh(rng, color):
    return path("M25 2V98M50 2V98M75 2V98M2 25H98M2 50H98M2 75H98", "none", tint(color, 0.2), 1.2,
                opacity=0.5)


TEXTURES = {"match": dots, "endless": mesh, "chase": blades, "follow": pebbles, "collect": petals,
            "extract": planks, "fight": mat}

for mode, (a, b) in PAIRS.items():
    for variant, color in (("a", a), ("b", b)):
        drawing(f"match3/tiles/{mode}/base-{variant}")(
            (lambda c, m, v: (lambda _n: base_tile(c, zlib.crc32(f"{m}/{v}".encode()), TEXTURES[m])))(color, mode, variant))

# --- hunt: a lawn; hidden squares lie under tall grass, searched ones are cleared soil.

LAWN = ("#c9e0a3", "#bad592")
SOIL = "#ddc497"


# Hunt base tiles (lock level -1) are lawn; dig base tiles are soil. The plain "base" is a shade lighter.
for _mode, (_a, _b), _texture, _seed in (("hunt", LAWN, blades, 11), ("dig", ("#b3855a", "#a47750"), pebbles, 21)):
    for _variant, _color, _k in (("base", tint(_a, 0.05), 0), ("base-a", _a, 1), ("base-b", _b, 2)):
        drawing(f"match3/tiles/{_mode}/{_variant}")(
            (lambda c, sd, tx: (lambda _n: base_tile(c, sd, tx)))(_color, _seed + _k, _texture))


@drawing("match3/tiles/hunt/grass")
def hunt_grass(_):
    s = base_tile("#8fc25c", 14)
    rng = random.Random(15)
    for row in range(4):
        y = 30 + row * 22
        for k in range(5):
            x = 12 + k * 17 + (row % 2) * 8 + rng.uniform(-2, 2)
            h = min(rng.uniform(22, 30), y - 4)
            d = (f"M{num(x - 7)} {num(y)}Q{num(x - 4)} {num(y - h * 0.6)} {num(x - 2 + rng.uniform(-4, 4))} "
                 f"{num(y - h)}Q{num(x + 1)} {num(y - h * 0.5)} {num(x + 7)} {num(y)}Z")
            col = ["#6fae45", "#7dba4f", "#9ccc66"][rng.randrange(3)]
            s.add(path(d, col, shade("#6fae45", 0.35), 1.6))
    return s


@drawing("match3/tiles/hunt/searched")
def hunt_searched(_):
    return base_tile(SOIL, 16, pebbles)


@drawing("match3/tiles/hunt/found")
def hunt_found(_):
    s = base_tile(SOIL, 17, pebbles)
    s.add(ell(50, 56, 30, 20, "#7a5532", stroke=OUTLINE, stroke_width=3))
    s.add(ell(50, 60, 22, 13, "#4f3219"))
    for x, y, r in [(18, 22, 9), (84, 28, 7), (78, 84, 8)]:
        s.add(path(polygon(star_points(x, y, r, r * 0.38, 4)), "#fff6c2", OUTLINE, 2))
    return s


# --- dig: a band of rock with gems at the goal depth.


@drawing("match3/tiles/dig/goal")
def dig_goal(_):
    s = base_tile("#9aa3b4", 24)
    s.add(path("M3 30L30 22L60 34L97 24M3 70L40 62L70 76L97 66", "none", shade("#9aa3b4", 0.2), 2.5,
               opacity=0.7))
    for x, y, col in [(26, 46, "#ff6b8a"), (72, 48, "#5fd3ff"), (50, 84, "#ffd84a")]:
        s.add(path(polygon([(x, y - 9), (x + 8, y - 2), (x + 5, y + 8), (x - 5, y + 8), (x - 8, y - 2)]), col,
                   OUTLINE, 2.5))
        s.add(path(polygon([(x - 3, y - 4), (x, y - 7), (x + 2, y - 2)]), "#ffffff", opacity=0.7))
    return s


# --- reveal: opaque covers that lift to show the board's picture.


@drawing("match3/tiles/reveal/lock-1")
def reveal_lock(_):
    s = base_tile("#a9bdd6", 31)
    s.add(path(rrect_d(14, 14, 72, 72, 14), "none", tint("#a9bdd6", 0.4), 3, opacity=0.8))
    s.add(path("M38 38Q38 26 50 26Q62 26 62 38Q62 46 50 52V60M50 72V73", "none", tint("#a9bdd6", 0.45), 9,
               opacity=0.9))
    return s


@drawing("match3/tiles/reveal/revealed")
def reveal_open(_):
    s = Svg(100, 100)
    # Only a thin frame: the picture underneath must show through.
    s.add(path("M0 0H100V100H0ZM3 3V97H97V3Z", "#ffffff", opacity=0.35, fill_rule="evenodd"))
    return s
