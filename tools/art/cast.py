"""The twelve characters: how each looks, the canvas its scene pictures share and its moods.

A character's canvas is its element's box on a 16:9 scene 1000 units high, and its foot point (where
the near hind paw stands) is the element's "default" mark in that box, so the dialogue layer puts the
paws on the top edge of the speech bubble and every mood stands in the same place.
"""

from dataclasses import dataclass, field

import accessories as acc
from dogrig import Face, Look, Pose

SCENE_W = 1000 * 16 / 9
SCENE_H = 1000


@dataclass
class Member:
    key: str
    look: Look
    box: tuple  # element box as fractions of the scene
    mark: tuple  # "default" mark as fractions of the box
    scale: float  # figure units to picture units
    moods: dict = field(default_factory=dict)
    foot_x: float = None  # where the paw stands when the mark lies outside the box
    foot_y: float = None  # ... or on the box's edge, which leaves no room for the ground shadow

    @property
    def canvas(self):
        return round(self.box[0] * SCENE_W), round(self.box[1] * SCENE_H)

    @property
    def foot(self):
        w, h = self.canvas
        x = self.foot_x if self.foot_x is not None else self.mark[0] * w
        y = self.foot_y if self.foot_y is not None else self.mark[1] * h
        return x, y


def M(face=None, pose=None, **kw):
    return (face or Face(), pose or Pose(**kw))


CAST = {}


def member(m):
    CAST[m.key] = m
    return m


# The hero: a tall, lean hound with long ears and a fedora.
member(Member("zevuv", Look(coat="#d99a52", coat2="#f8e6c4", ear_color="#9c5f2a", leg=44, leg_w=8.5, body_len=54,
                            body_h=31, neck=16, head=1.08, snout=1.25, ears="long", tail="whip",
                            hat=acc.fedora, neckwear=acc.tie),
              (0.575, 0.8), (0.65, 0.825), 4.7, {
                  "default": M(Face(mouth="smile", look=(-0.4, 0))),
                  "concerned": M(Face(eyes="sad", brow_tilt=1, mouth="frown", ears="down", look=(-0.3, 0.3)),
                                 Pose(tail="down", head_tilt=-6)),
                  "determined": M(Face(eyes="angry", brows=-0.4, brow_tilt=-0.4, mouth="smirk", ears="up"),
                                  Pose(head_tilt=6, tail="up")),
                  "dreamy": M(Face(eyes="dreamy", look=(-0.2, -0.8), mouth="smile", blush=True,
                                   extras=("hearts",)), Pose(kind="sit", head_tilt=14, tail="wag")),
                  "excited": M(Face(eyes="wide", look=(-0.4, -0.3), brows=1, mouth="laugh", ears="perk"),
                               Pose(kind="rear", tail="wag")),
                  "fourthwall": M(Face(eyes="half", look=(0.6, 0.1), brows=0.6, mouth="flat"), Pose(head_tilt=-2)),
                  "ready": M(Face(eyes="open", brows=-0.3, brow_tilt=-0.5, mouth="grin", ears="up"),
                             Pose(kind="crouch", tail="up", head_tilt=4)),
                  "scared": M(Face(eyes="wide", look=(0.2, 0), brow_tilt=1.2, brows=0.8, mouth="wavy", ears="back",
                                   extras=("sweat",)), Pose(kind="crouch", tail="tuck", head_tilt=-4)),
                  "sly": M(Face(eyes="half", look=(-1, 0.2), brows=-0.2, brow_tilt=-0.6, mouth="smirk"),
                           Pose(head_tilt=-6, head_dy=4)),
                  "smug": M(Face(eyes="half", look=(-0.3, -0.5), brows=0.5, mouth="smirk"), Pose(head_tilt=16)),
                  "thinking": M(Face(eyes="squint", look=(-0.2, -1), brow_tilt=0.5, mouth="flat", extras=("dots",)),
                                Pose(kind="sit", paw="chin", head_tilt=10)),
                  "whatever": M(Face(eyes="half", look=(0.9, 0.2), mouth="pout", ears="down"),
                                Pose(kind="sit", head_tilt=-10, tail="flat")),
                  "wonder": M(Face(eyes="wide", look=(-0.3, -0.9), brows=1.2, mouth="o", extras=("sparkle",)),
                              Pose(head_tilt=18)),
              }))

# Zud: a stocky, broad bulldog with bat ears and a red bandana.
member(Member("mac", Look(coat="#8f9bb3", coat2="#eef0f5", ear_color="#7a859c", nose="#2c2430", leg=28, leg_w=10.5,
                          body_len=50, body_h=40, neck=8, head=1.2, snout=0.55, muzzle_h=1.15, jowls=True,
                          ears="rose", ear_size=1.1, tail="stub", neckwear=acc.bandana),
              (0.575, 0.6), (0.675, 0.85), 4.4, {
                  "annoyed": M(Face(eyes="half", brows=-0.5, brow_tilt=-0.9, mouth="pout", look=(0.5, 0),
                                    extras=("anger",)), Pose(head_tilt=-4)),
                  "default": M(Face(mouth="smile")),
                  "excited": M(Face(eyes="wide", brows=1, mouth="laugh", ears="perk"), Pose(kind="rear", tail="wag")),
                  "joyful": M(Face(eyes="happy", mouth="laugh", ears="perk", blush=True),
                              Pose(kind="sit", head_tilt=12, tail="wag")),
                  "impressed": M(Face(eyes="wide", look=(-0.5, -0.3), brows=1.2, mouth="o"), Pose(head_tilt=8)),
                  "patient": M(Face(eyes="closed", brows=0.2, mouth="flat"), Pose(kind="sit", tail="flat")),
                  "pleased": M(Face(eyes="happy", mouth="smile", blush=True), Pose(head_tilt=6, tail="wag")),
                  "scared": M(Face(eyes="wide", look=(0.3, 0), brow_tilt=1.2, brows=0.8, mouth="wavy", ears="back",
                                   extras=("sweat",)), Pose(kind="crouch", tail="tuck")),
                  "thinking": M(Face(eyes="squint", look=(-0.3, -1), brow_tilt=0.6, mouth="flat",
                                     extras=("question",)), Pose(kind="sit", paw="chin", head_tilt=8)),
                  "upset": M(Face(eyes="sad", brow_tilt=1.2, mouth="frown", ears="down", extras=("tear",)),
                             Pose(tail="down", head_tilt=-8)),
              }))

# Junior: a small white puppy with a brown eye patch and a green cap.
member(Member("junior", Look(coat="#f8f4ea", coat2="#f8f4ea", ear_color="#c28550", spot_color="#c28550", leg=24,
                             leg_w=7.5, body_len=30, body_h=24, neck=6, head=1.2, snout=0.7, ears="floppy",
                             ear_size=0.8, tail="whip", tail_len=0.75, marks=("patch",), hat=acc.cap),
              (0.275, 0.3), (1.1, 0.85), 1.95, {
                  "default": M(Face(mouth="grin", look=(-0.3, 0)), Pose(tail="wag")),
                  "scared": M(Face(eyes="wide", look=(0.3, 0), brow_tilt=1.2, brows=0.8, mouth="wavy", ears="back",
                                   extras=("sweat",)), Pose(kind="crouch", tail="tuck")),
                  "thinking": M(Face(eyes="squint", look=(-0.2, -1), brow_tilt=0.6, mouth="flat",
                                     extras=("question",)), Pose(kind="sit", paw="chin", head_tilt=8)),
              }, foot_x=410))

# Duziz (misty): a slender silver terrier with a purple beret and lashes.
member(Member("misty", Look(coat="#dcdbe6", coat2="#f6f5fb", ear_color="#c3c1d4", nose="#4a3a4a", iris="#4a6aa0",
                            leg=38, leg_w=7.5, body_len=44, body_h=27, neck=14, head=1.05, snout=0.95,
                            ears="fold", tail="plume", tail_len=0.65, lashes=True, fluff=True, hat=acc.beret,
                            neckwear=acc.scarf),
              (0.4, 0.5), (0.85, 0.8), 2.8, {
                  "default": M(Face(mouth="smile", look=(-0.4, 0))),
                  "sad": M(Face(eyes="sad", look=(-0.2, 0.5), brow_tilt=1.2, mouth="frown", ears="down",
                                extras=("tear",)), Pose(kind="sit", head_tilt=-10, tail="down")),
                  "thinking": M(Face(eyes="squint", look=(-0.2, -1), brow_tilt=0.5, mouth="flat", extras=("dots",)),
                                Pose(kind="sit", paw="chin", head_tilt=10)),
              }))

# Princess IV: a fluffy pink-cream royal who sits upright, with a tiara and pearls.
member(Member("princess", Look(coat="#f7dbe1", coat2="#fff4f6", ear_color="#efbfca", nose="#5a3040", iris="#7a4a9a",
                               leg=30, leg_w=8, body_len=36, body_h=30, neck=10, head=1.1, snout=0.75,
                               ears="curly", tail="pom", lashes=True, fluff=True, cheek="#f5a3b5",
                               hat=acc.tiara, neckwear=acc.pearls),
              (0.4, 0.65), (0.85, 0.875), 3.2, {
                  "default": M(Face(eyes="half", look=(-0.5, -0.1), mouth="smile", brows=0.4),
                               Pose(kind="sit", head_tilt=12)),
                  "amused": M(Face(eyes="happy", mouth="smirk", brows=0.5), Pose(kind="sit", paw="chin",
                                                                                 head_tilt=8)),
                  "happy": M(Face(eyes="happy", mouth="laugh", ears="perk"), Pose(kind="sit", head_tilt=14,
                                                                                tail="wag")),
              }))

# Psycho: a huge black-and-tan brute with cropped ears, a scar and a spiked collar.
member(Member("psycho", Look(coat="#3d3838", coat2="#c88a4a", ear_color="#2f2b2b", nose="#151012", iris="#8a5a2a",
                             leg=38, leg_w=12, body_len=60, body_h=44, neck=8, head=1.2, snout=0.85, muzzle_h=1.2,
                             jowls=True, ears="pointy", ear_size=0.8, tail="stub", marks=("tan", "scar"),
                             neckwear=acc.spiked_collar),
              (0.625, 0.8), (0.7, 0.85), 4.1, {
                  "default": M(Face(eyes="angry", brows=-0.6, brow_tilt=-1, mouth="teeth", look=(-0.6, 0.1)),
                               Pose(head_dy=6)),
                  "happy": M(Face(eyes="happy", mouth="tongue", ears="perk", brows=0.6), Pose(kind="sit", tail="wag",
                                                                                          head_tilt=10)),
                  "submissive": M(Face(eyes="sad", look=(0.3, 0.5), brow_tilt=1.3, mouth="wavy", ears="back"),
                                  Pose(kind="lie", tail="tuck", head_dy=6)),
              }))

# Dized: a grizzled grey wolfhound with bushy brows, a beard and a police cap.
member(Member("dized", Look(coat="#9d9a8f", coat2="#d8d4c6", ear_color="#7f7b70", leg=42, leg_w=8.5, body_len=46,
                           body_h=30, neck=14, head=1.0, snout=1.15, ears="floppy", ear_size=0.85, tail="whip",
                           marks=("brows", "beard"), hat=acc.police_cap),
              (0.4, 0.5), (0.75, 0.85), 2.8, {
                  "default": M(Face(eyes="open", brows=-0.2, mouth="flat")),
                  "grim": M(Face(eyes="half", look=(-0.2, 0.4), brows=-0.6, brow_tilt=0.6, mouth="frown",
                                 ears="down"), Pose(head_tilt=-8, tail="down")),
                  "stern": M(Face(eyes="angry", brows=-0.7, brow_tilt=-0.9, mouth="flat"), Pose(head_tilt=6)),
              }))

# Vo Vizer: the mastermind, a small violet cat in a top hat with a monocle.
member(Member("vovizer", Look(coat="#7d6a9a", coat2="#c8bcd9", ear_color="#6c5a88", iris="#9ad04a", leg=22, leg_w=6,
                              body_len=34, body_h=22, neck=10, head=1.15, snout=0.35, ears="cat", tail="cat",
                              cat=True, hat=acc.top_hat, face_extra=acc.monocle),
              (0.3, 0.3), (0.5, 1.0), 1.85, {
                  "default": M(Face(eyes="half", look=(-0.6, 0), mouth="smirk", brows=0.3), Pose(head_tilt=8)),
                  "menace": M(Face(eyes="angry", brows=-0.8, brow_tilt=-1.2, mouth="teeth", ears="back"),
                              Pose(kind="crouch", tail="up", head_tilt=-4)),
                  "stern": M(Face(eyes="angry", brows=-0.5, brow_tilt=-0.6, mouth="flat"), Pose(tail="flat")),
              }, foot_x=330, foot_y=266))

# Slim: a hefty round bruiser in a bowler hat.
member(Member("slim", Look(coat="#e2a765", coat2="#f6dcb4", ear_color="#c98a48", leg=26, leg_w=11, body_len=46,
                          body_h=52, neck=4, head=1.05, snout=0.8, jowls=True, ears="floppy", ear_size=0.7,
                          tail="stub", hat=acc.bowler),
              (0.5, 0.65), (0.65, 0.825), 3.9, {
                  "default": M(Face(mouth="smile", look=(-0.4, 0.1))),
                  "dumbfounded": M(Face(eyes="wide", look=(0, 0), brows=1.2, mouth="open", extras=("question",)),
                                   Pose(head_tilt=4)),
                  "mean": M(Face(eyes="angry", brows=-0.6, brow_tilt=-1, mouth="teeth"), Pose(head_dy=4)),
              }))

# Voz (thug1): a bulky brown mutt in a flat cap, one ear torn, stubble on the jaw.
member(Member("thug1", Look(coat="#9b6a43", coat2="#d7b08a", ear_color="#80552f", leg=32, leg_w=10, body_len=52,
                           body_h=38, neck=6, head=1.1, snout=0.9, jowls=True, ears="torn", ear_size=0.8,
                           tail="stub", marks=("stubble",), hat=acc.flat_cap),
              (0.575, 0.525), (0.775, 0.85), 3.0, {
                  "default": M(Face(eyes="half", brows=-0.3, mouth="flat", look=(-0.6, 0))),
                  "mad": M(Face(eyes="angry", brows=-0.8, brow_tilt=-1.2, mouth="teeth", ears="back",
                                extras=("anger",)), Pose(head_dy=4, tail="up")),
                  "surprised": M(Face(eyes="wide", look=(0, -0.2), brows=1.3, mouth="o", ears="perk"),
                                 Pose(head_tilt=6)),
              }))

# Zeraz (thug2): a tall, thin sighthound in an orange beanie with droopy eyes.
member(Member("thug2", Look(coat="#7f8a70", coat2="#c9cfb8", ear_color="#67725a", leg=50, leg_w=7, body_len=50,
                           body_h=26, neck=20, head=0.95, snout=1.45, ears="fold", ear_size=0.9, tail="whip",
                           hat=acc.beanie),
              (0.65, 0.75), (0.65, 0.9), 4.2, {
                  "default": M(Face(eyes="half", look=(-0.5, 0.2), mouth="flat", brows=-0.1)),
                  "mean": M(Face(eyes="angry", brows=-0.5, brow_tilt=-0.8, mouth="smirk"), Pose(head_tilt=-4)),
                  "sad": M(Face(eyes="sad", brow_tilt=1.2, look=(0, 0.6), mouth="frown", ears="down"),
                           Pose(head_tilt=-10, tail="down")),
              }))

# Tiny: a giant harlequin dane, white with black patches, cropped ears and a gold chain.
member(Member("tiny", Look(coat="#f3f2ef", coat2="#f3f2ef", ear_color="#2d2b30", spot_color="#2d2b30", leg=54,
                          leg_w=9.5, body_len=56, body_h=34, neck=18, head=1.0, snout=1.15, jowls=True,
                          ears="pointy", ear_size=0.9, tail="whip", marks=("spots",), neckwear=acc.gold_chain),
              (0.5, 0.7), (0.65, 0.825), 3.3, {
                  "default": M(Face(eyes="open", brows=-0.2, mouth="flat", look=(-0.5, 0.1))),
                  "dumbfounded": M(Face(eyes="wide", look=(0.1, -0.1), brows=1.2, mouth="open",
                                        extras=("question",)), Pose(head_tilt=6)),
                  "mean": M(Face(eyes="angry", brows=-0.7, brow_tilt=-1, mouth="teeth"), Pose(head_dy=6)),
              }))
