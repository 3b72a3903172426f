#!/usr/bin/env python3
"""Builds the game's models and writes them to data/models/*.glb.

    python3 assets/models/build_models.py            # all models
    python3 assets/models/build_models.py soldier    # the named ones

One low-poly style: flat-shaded boxes, bevelled boxes and few-sided cylinders, coloured
from the one palette below. Characters face -z with +y up, feet at y = 0, one metre a unit.
First-person models are in the view's space: the eye at the origin, looking down -z.
Rest rotations are identity; clips turn joints (and move the root) from there.
"""

import math
import os
import sys

from gltf_writer import IDENTITY, Mesh, add, euler, write_glb

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "data", "models"))

# Triangles a model may have: soldiers are on screen by the dozen on a phone.
BUDGET = {"soldier": 1500, "marked_man": 1500, "raider": 1500, "arms_ak47": 1500, "arms_pistol": 1200,
          "arms_m416": 1500, "arms_mp5": 1200, "arms_sniper": 1500, "arms_machine_gun": 1500,
          "car": 800, "bomb": 600, "health_kit": 300, "ammo_box": 300, "grenade": 400,
          "weapon_ak47": 1500, "weapon_pistol": 1200, "weapon_m416": 1500, "weapon_mp5": 1200,
          "weapon_sniper": 1500, "weapon_machine_gun": 1500, "soldier_desert": 1500, "soldier_night": 1500,
          "companion": 1500, "machine_gun": 400, "crate": 200, "barrel": 200, "sandbags": 400,
          "concrete_block": 100, "barricade": 300, "truck_cab": 500, "truck_bed": 500, "fan": 200,
          "window": 80, "door_frame": 60, "door": 100}

PALETTE = {
    "olive": (0.30, 0.35, 0.20),
    "olive_dark": (0.22, 0.26, 0.15),
    "khaki": (0.50, 0.44, 0.30),
    "navy": (0.14, 0.18, 0.30),
    "navy_dark": (0.09, 0.11, 0.19),
    "maroon": (0.45, 0.12, 0.12),
    "rag": (0.36, 0.30, 0.26),
    "skin": (0.80, 0.60, 0.46),
    "skin_dark": (0.55, 0.38, 0.27),
    "leather": (0.24, 0.16, 0.10),
    "gunmetal": (0.13, 0.13, 0.14),
    "steel": (0.55, 0.56, 0.58),
    "wood": (0.48, 0.28, 0.13),
    "glove": (0.10, 0.10, 0.10),
    "beret": (0.75, 0.10, 0.08),
    "brass": (0.85, 0.65, 0.25),
    "white": (0.92, 0.92, 0.92),
    "red": (0.82, 0.10, 0.10),
    "car_green": (0.25, 0.35, 0.20),
    "tyre": (0.07, 0.07, 0.08),
    "glass": (0.30, 0.40, 0.48),
    "lamp": (0.95, 0.90, 0.65),
    "grenade": (0.20, 0.36, 0.14),
    "display": (0.20, 0.85, 0.30),
    "wire_yellow": (0.90, 0.80, 0.15),
    "desert": (0.58, 0.50, 0.36),
    "desert_dark": (0.44, 0.38, 0.27),
    "friend_blue": (0.15, 0.45, 0.90),
    "sand_helmet": (0.66, 0.58, 0.40),
    "crate_wood": (0.55, 0.40, 0.24),
    "crate_dark": (0.38, 0.26, 0.14),
    "drum_blue": (0.16, 0.30, 0.52),
    "drum_red": (0.62, 0.16, 0.12),
    "sack": (0.62, 0.55, 0.40),
    "sack_dark": (0.50, 0.44, 0.31),
    "concrete": (0.62, 0.61, 0.58),
    "concrete_dark": (0.48, 0.47, 0.45),
    "stripe_white": (0.88, 0.88, 0.86),
    "stripe_red": (0.72, 0.12, 0.10),
    "paint": (0.95, 0.95, 0.95),
    "frame": (0.80, 0.78, 0.72),
    "dark_glass": (0.07, 0.09, 0.12),
    "door_wood": (0.34, 0.22, 0.13),
}


# --- characters --------------------------------------------------------------------------

def humanoid_joints(armed_with):
    """Rest positions. A rifle is held at low ready (hands in front of the chest);
    a blade hangs in the right hand."""
    j = [
        ("Hips", None, (0.0, 0.95, 0.0)),
        ("Spine", 0, (0.0, 1.10, 0.0)),
        ("Chest", 1, (0.0, 1.30, 0.0)),
        ("Head", 2, (0.0, 1.52, 0.0)),
        ("UpperArm.R", 2, (0.21, 1.44, 0.0)),
        ("UpperArm.L", 2, (-0.21, 1.44, 0.0)),
    ]
    if armed_with == "rifle":
        j += [("LowerArm.R", 4, (0.25, 1.18, 0.02)), ("Hand.R", 6, (0.12, 1.12, -0.24)),
              ("LowerArm.L", 5, (-0.25, 1.20, -0.02)), ("Hand.L", 8, (-0.03, 1.17, -0.44))]
    else:
        j += [("LowerArm.R", 4, (0.25, 1.16, 0.0)), ("Hand.R", 6, (0.26, 0.92, -0.04)),
              ("LowerArm.L", 5, (-0.25, 1.16, 0.0)), ("Hand.L", 8, (-0.26, 0.92, -0.02))]
    j += [
        ("UpperLeg.R", 0, (0.11, 0.93, 0.0)), ("LowerLeg.R", 10, (0.11, 0.50, 0.0)), ("Foot.R", 11, (0.11, 0.08, 0.0)),
        ("UpperLeg.L", 0, (-0.11, 0.93, 0.0)), ("LowerLeg.L", 13, (-0.11, 0.50, 0.0)), ("Foot.L", 14, (-0.11, 0.08, 0.0)),
    ]
    return j


def humanoid(kind):
    """kind: soldier (helmet, vest, rifle), companion (the soldier on our side: desert colours, a sand helmet,
    a blue armband), marked_man (beret, coat, rifle), raider (hood, rags, machete)."""
    friend = kind == "companion"
    if friend:
        kind = "soldier"
    armed_with = "blade" if kind == "raider" else "rifle"
    joints = humanoid_joints(armed_with)
    J = {name: i for i, (name, _, _) in enumerate(joints)}
    P = {name: pos for name, _, pos in joints}
    m = Mesh(PALETTE)
    cloth, cloth_dark = {"soldier": ("olive", "olive_dark"), "marked_man": ("navy", "navy_dark"),
                         "raider": ("rag", "maroon")}[kind]
    if friend:
        cloth, cloth_dark = "desert", "desert_dark"

    # Legs and boots.
    for side in "RL":
        hip, knee, ankle = P["UpperLeg." + side], P["LowerLeg." + side], P["Foot." + side]
        m.limb(cloth_dark, hip, knee, 0.17, 0.19, J["UpperLeg." + side], bevel=0.04, taper=0.85)
        m.limb(cloth_dark, knee, add(ankle, (0, 0.06, 0)), 0.14, 0.15, J["LowerLeg." + side], bevel=0.03, taper=0.85)
        m.box("leather", add(ankle, (0, -0.02, -0.05)), (0.13, 0.13, 0.27), J["Foot." + side], bevel=0.03)
    # Pelvis, belly, chest.
    m.box(cloth_dark, (0, 0.96, 0), (0.36, 0.16, 0.22), J["Hips"], bevel=0.05)
    m.box(cloth, (0, 1.13, 0), (0.33, 0.2, 0.2), J["Spine"], bevel=0.05)
    m.box(cloth, (0, 1.36, 0), (0.42, 0.24, 0.24), J["Chest"], bevel=0.06, taper=0.92)
    if kind == "soldier":
        m.box("olive" if friend else "khaki", (0, 1.28, 0), (0.4, 0.34, 0.28), J["Chest"], bevel=0.07)  # the vest
        for x in (-0.1, 0.0, 0.1):                                                  # its magazine pouches
            m.box("olive_dark", (x, 1.18, -0.15), (0.08, 0.11, 0.05), J["Spine"], bevel=0.015)
        m.box("leather", (0, 1.02, 0), (0.37, 0.05, 0.23), J["Hips"])              # belt
    elif kind == "marked_man":
        m.box("navy_dark", (0, 1.05, 0), (0.38, 0.22, 0.25), J["Hips"], bevel=0.06)   # coat skirt
        m.box("brass", (0.09, 1.38, -0.125), (0.06, 0.04, 0.02), J["Chest"])           # a medal
        m.box("brass", (-0.09, 1.38, -0.125), (0.06, 0.04, 0.02), J["Chest"])
        m.box("leather", (0, 1.02, 0), (0.39, 0.05, 0.26), J["Hips"])
    else:
        m.box("maroon", (0, 1.44, 0.02), (0.46, 0.1, 0.28), J["Chest"], bevel=0.04)   # scarf round the shoulders
        m.box("leather", (0.0, 1.25, 0.0), (0.06, 0.5, 0.27), J["Chest"], turn=euler(z=35))  # strap across
    # Arms.
    for side in "RL":
        shoulder, elbow, wrist = P["UpperArm." + side], P["LowerArm." + side], P["Hand." + side]
        m.limb(cloth, shoulder, elbow, 0.12, 0.12, J["UpperArm." + side], bevel=0.03, taper=0.9)
        m.limb(cloth if kind != "raider" else "skin_dark", elbow, wrist, 0.1, 0.1, J["LowerArm." + side],
               bevel=0.025, taper=0.85)
        m.box("glove" if kind == "soldier" else "skin", wrist, (0.08, 0.09, 0.1), J["Hand." + side], bevel=0.02)
    if friend:
        # An armband on each upper arm: read at a glance as one of ours.
        for side in "RL":
            shoulder, elbow = P["UpperArm." + side], P["LowerArm." + side]
            band = add(shoulder, mul_towards(shoulder, elbow, 0.45))
            m.limb("friend_blue", add(band, (0, 0.04, 0)), add(band, (0, -0.04, 0)), 0.135, 0.135,
                   J["UpperArm." + side])
    # Head and headgear.
    head = J["Head"]
    m.limb("olive_dark" if kind == "soldier" else "skin", (0, 1.48, 0), (0, 1.56, 0), 0.09, 0.09, head)  # neck
    m.box("skin", (0, 1.65, -0.01), (0.19, 0.22, 0.21), head, bevel=0.05, taper=0.9)
    m.box("glove", (0, 1.68, -0.115), (0.14, 0.03, 0.01), head)                   # eyes
    if kind == "soldier":
        m.dome("sand_helmet" if friend else "olive", (0, 1.70, -0.01), 0.145, 0.12, head, squash_z=1.1)
        m.cylinder("desert_dark" if friend else "olive_dark", (0, 1.69, -0.01), (0, 1.71, -0.01), 0.155, head,
                   sides=10)                                                                   # helmet rim
        if friend:
            m.box("friend_blue", (0, 1.76, -0.135), (0.07, 0.04, 0.02), head)         # helmet flash
        m.box("leather", (0, 1.58, -0.1), (0.16, 0.02, 0.02), head)               # chin strap
    elif kind == "marked_man":
        m.cylinder("beret", (0.0, 1.73, -0.01), (0.02, 1.79, -0.01), 0.12, head, sides=10, radius_b=0.11)
        m.box("brass", (0.05, 1.76, -0.11), (0.03, 0.03, 0.01), head)
        m.box("skin_dark", (0, 1.6, -0.115), (0.12, 0.03, 0.01), head)            # moustache
    else:
        m.dome("maroon", (0, 1.66, 0.0), 0.14, 0.16, head, squash_z=1.15)          # hood
        m.box("maroon", (0, 1.6, -0.1), (0.17, 0.07, 0.03), head)                 # face cloth
    # The weapon, in the right hand.
    hand = J["Hand.R"]
    points = []
    if armed_with == "rifle":
        h = P["Hand.R"]
        # Along -z from the grip: stock behind the hand, receiver, magazine, barrel.
        m.box("wood", add(h, (0, 0.02, 0.2)), (0.05, 0.09, 0.22), hand, bevel=0.015)
        m.box("gunmetal", add(h, (0, 0.05, -0.08)), (0.06, 0.07, 0.34), hand, bevel=0.015)
        m.box("gunmetal", add(h, (0, -0.03, -0.12)), (0.04, 0.13, 0.06), hand, turn=euler(x=-15))
        m.box("wood", add(h, (0, 0.04, -0.3)), (0.055, 0.05, 0.14), hand, bevel=0.012)
        muzzle = add(h, (0, 0.06, -0.62))
        m.cylinder("gunmetal", add(h, (0, 0.06, -0.24)), muzzle, 0.012, hand, sides=6)
        points.append(("Muzzle", "Hand.R", muzzle))
    else:
        h = P["Hand.R"]
        m.box("leather", add(h, (0, 0, -0.06)), (0.035, 0.035, 0.12), hand)                # grip
        m.box("steel", add(h, (0, 0.02, -0.36)), (0.012, 0.08, 0.5), hand, bevel=0.004)    # blade
        m.box("gunmetal", add(h, (0, 0, -0.12)), (0.04, 0.1, 0.02), hand)                 # guard
        points.append(("BladeTip", "Hand.R", add(h, (0, 0.02, -0.61))))
    return m, joints, humanoid_clips(armed_with), points


def clip(keys, loop=False):
    """keys: [(time, {joint: euler (x, y, z) degrees, or ("move", offset)})]. Every joint named in any
    key gets a key at every time: unnamed means at rest. A loop repeats its first key at the end."""
    names = sorted({j for _, pose in keys for j in pose})
    channels = {}
    for name in names:
        for t, pose in keys:
            v = pose.get(name)
            if isinstance(v, dict):
                if "move" in v:
                    channels.setdefault(name, {}).setdefault("translation", []).append((t, v["move"]))
                v = v.get("turn", (0, 0, 0))
            q = euler(*v) if v else IDENTITY
            channels.setdefault(name, {}).setdefault("rotation", []).append((t, q))
        if "translation" in channels.get(name, {}) and len(channels[name]["translation"]) != len(keys):
            raise ValueError("move %s in every key or none" % name)
    return channels


def merged(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


def humanoid_clips(armed_with):
    rifle = armed_with == "rifle"
    # Arms at rest for a rifle are at low ready; aiming raises both together and levels the gun.
    aim = {"UpperArm.R": (38, 0, 0), "UpperArm.L": (38, 0, 0), "Hand.R": (-38, 0, 0), "Hand.L": (-38, 0, 0),
           "Head": (8, 0, 0), "Chest": (0, -6, 0)} if rifle else {}

    def arms(swing):
        if rifle:
            return {"UpperArm.R": (swing * 0.15, 0, 0), "UpperArm.L": (swing * 0.15, 0, 0)}
        return {"UpperArm.R": (swing, 0, 0), "UpperArm.L": (-swing, 0, 0), "LowerArm.R": (20, 0, 0),
                "LowerArm.L": (20, 0, 0)}

    def stride(t, swing, knee, bob, lean):
        return (t, merged({"Hips": {"move": (0, bob, 0)}, "Spine": (-lean, 0, 0),
                           "UpperLeg.R": (swing, 0, 0), "UpperLeg.L": (-swing, 0, 0),
                           "LowerLeg.R": (-knee if swing < 0 else -knee * 0.3, 0, 0),
                           "LowerLeg.L": (-knee if swing > 0 else -knee * 0.3, 0, 0)}, arms(-swing)))

    def gait(period, swing, knee, bob, lean):
        q = period / 4
        return clip([stride(0, swing, knee, 0, lean), stride(q, 0, knee * 0.5, bob, lean),
                     stride(2 * q, -swing, knee, 0, lean), stride(3 * q, 0, knee * 0.5, bob, lean),
                     stride(period, swing, knee, 0, lean)], loop=True)

    clips = {
        "Idle": clip([(0, {"Chest": (0, 0, 0), "Head": (0, 0, 0)}), (1.0, {"Chest": (-2, 0, 0), "Head": (2, 4, 0)}),
                      (2.0, {"Chest": (0, 0, 0), "Head": (0, 0, 0)})], loop=True),
        "Walk": gait(1.0, 24, 30, -0.03, 3),
        "Run": gait(0.64, 42, 65, -0.06, 14),
        "Hit": clip([(0, merged(aim, {"Chest": (0, 0, 0), "Head": (0, 0, 0)})),
                     (0.1, merged(aim, {"Chest": (-18, 10, 0), "Head": (-20, 0, 0)})),
                     (0.4, merged(aim, {"Chest": (0, 0, 0), "Head": (0, 0, 0)}))]),
        # Falls on its back: knees give, then the body goes over and lies still.
        "Death": clip([(0, {"Hips": {"move": (0, 0, 0), "turn": (0, 0, 0)}, "UpperLeg.R": (0, 0, 0),
                            "UpperLeg.L": (0, 0, 0), "LowerLeg.R": (0, 0, 0), "LowerLeg.L": (0, 0, 0),
                            "Chest": (0, 0, 0), "Head": (0, 0, 0), "UpperArm.R": (0, 0, 0), "UpperArm.L": (0, 0, 0)}),
                       (0.35, {"Hips": {"move": (0, -0.3, 0.1), "turn": (20, 0, 0)}, "UpperLeg.R": (50, 0, 0),
                               "UpperLeg.L": (40, 0, 0), "LowerLeg.R": (-80, 0, 0), "LowerLeg.L": (-70, 0, 0),
                               "Chest": (10, 0, 0), "Head": (-10, 0, 0), "UpperArm.R": (-30, 0, -20),
                               "UpperArm.L": (-30, 0, 20)}),
                       (0.8, {"Hips": {"move": (0, -0.78, 0.55), "turn": (88, 0, 4)}, "UpperLeg.R": (-8, 0, 6),
                              "UpperLeg.L": (-12, 0, -4), "LowerLeg.R": (-10, 0, 0), "LowerLeg.L": (-25, 0, 0),
                              "Chest": (-6, 0, 0), "Head": (-12, 20, 0), "UpperArm.R": (-60, 0, -60),
                              "UpperArm.L": (-40, 0, 70)}),
                       (1.0, {"Hips": {"move": (0, -0.8, 0.58), "turn": (90, 0, 4)}, "UpperLeg.R": (-8, 0, 6),
                              "UpperLeg.L": (-12, 0, -4), "LowerLeg.R": (-6, 0, 0), "LowerLeg.L": (-20, 0, 0),
                              "Chest": (-4, 0, 0), "Head": (-10, 22, 0), "UpperArm.R": (-62, 0, -62),
                              "UpperArm.L": (-42, 0, 72)})]),
    }
    if rifle:
        clips["Aim"] = clip([(0, aim), (1.0, merged(aim, {"Chest": (1, -6, 0)})), (2.0, aim)], loop=True)
        kick = merged(aim, {"Chest": (-6, -6, 0), "Hand.R": (-44, 0, 0), "Hand.L": (-44, 0, 0)})
        clips["Fire"] = clip([(0, aim), (0.04, kick), (0.15, aim)])
    else:
        wind_up = {"UpperArm.R": (150, 0, -20), "LowerArm.R": (40, 0, 0), "Chest": (-10, 25, 0), "Hand.R": (20, 0, 0)}
        chop = {"UpperArm.R": (40, 0, 10), "LowerArm.R": (10, 0, 0), "Chest": (12, -20, 0), "Hand.R": (-10, 0, 0)}
        rest = {"UpperArm.R": (0, 0, 0), "LowerArm.R": (0, 0, 0), "Chest": (0, 0, 0), "Hand.R": (0, 0, 0)}
        clips["Strike"] = clip([(0, rest), (0.22, wind_up), (0.34, chop), (0.6, rest)])
    return clips


# --- first-person arms with a weapon -------------------------------------------------------

# Where the right hand holds each weapon, in the view's space: low on the right and far enough
# ahead that the weapon reads as held in front of the chest, its barrel running in towards the
# crosshair, and the near end clear of the bottom corner (a mobile screen is short: what sits
# close fills it). `fore`: the left hand's place along the weapon from the grip; `mag`: the
# magazine joint from the grip; `kick`: (metres back, degrees up, seconds to settle) per shot.
FP_WEAPONS = {
    "ak47": {"grip": (0.2, -0.25, -0.56), "fore": (-0.04, 0.0, -0.24), "mag": (0, -0.02, -0.12),
             "elbow_l": (-0.02, -0.52, -0.36), "kick": (0.05, 5, 0.12)},
    "m416": {"grip": (0.2, -0.25, -0.56), "fore": (-0.04, -0.01, -0.24), "mag": (0, -0.02, -0.11),
             "elbow_l": (-0.02, -0.52, -0.36), "kick": (0.04, 4, 0.10)},
    "mp5": {"grip": (0.19, -0.24, -0.52), "fore": (-0.035, 0.0, -0.19), "mag": (0, -0.02, -0.09),
            "elbow_l": (-0.0, -0.51, -0.34), "kick": (0.03, 3, 0.08)},
    "sniper": {"grip": (0.2, -0.25, -0.56), "fore": (-0.04, 0.0, -0.28), "mag": (0, -0.02, -0.08),
               "elbow_l": (-0.02, -0.52, -0.38), "kick": (0.09, 11, 0.45)},
    "machine_gun": {"grip": (0.21, -0.27, -0.56), "fore": (-0.05, -0.02, -0.26), "mag": (-0.05, -0.03, -0.10),
                    "elbow_l": (-0.02, -0.54, -0.36), "kick": (0.03, 2.5, 0.07)},
    "pistol": {"grip": (0.12, -0.17, -0.42), "fore": (-0.03, -0.03, 0.01), "mag": (0, -0.02, 0.01),
               "elbow_l": (-0.05, -0.45, -0.1), "elbow_r": (0.3, -0.45, -0.05), "kick": (0.035, 12, 0.16)},
}


def fp_weapon_parts(weapon, m, g, w, mag, mg):
    """The weapon's parts about the grip g (the right hand) on joint w, its magazine about mg on
    joint mag. Returns the muzzle."""
    if weapon == "ak47":
        m.box("wood", add(g, (0, 0.01, 0.17)), (0.045, 0.08, 0.2), w, bevel=0.012, taper=0.9)  # stock
        m.box("gunmetal", add(g, (0, 0.045, -0.08)), (0.055, 0.065, 0.3), w, bevel=0.012)      # receiver
        m.box("gunmetal", add(g, (0, 0.085, -0.06)), (0.04, 0.02, 0.22), w, bevel=0.006)       # dust cover
        m.box("wood", add(g, (0, 0.04, -0.3)), (0.05, 0.05, 0.16), w, bevel=0.012)             # handguard
        m.box("wood", add(g, (0, -0.03, 0.0)), (0.035, 0.08, 0.04), w, turn=euler(x=20))       # pistol grip
        m.cylinder("gunmetal", add(g, (0, 0.055, -0.38)), add(g, (0, 0.055, -0.6)), 0.011, w, sides=6)
        m.box("gunmetal", add(g, (0, 0.09, -0.55)), (0.01, 0.03, 0.01), w)                    # front sight
        m.box("gunmetal", add(mg, (0, -0.06, -0.01)), (0.035, 0.13, 0.06), mag, turn=euler(x=-18))
        m.box("gunmetal", add(mg, (0, -0.13, -0.04)), (0.035, 0.06, 0.055), mag, turn=euler(x=-30))
        return add(g, (0, 0.055, -0.6))
    if weapon == "m416":
        # Black and tan: a sliding stock on its tube, a railed receiver with a red-dot sight.
        m.box("gunmetal", add(g, (0, 0.05, 0.1)), (0.025, 0.025, 0.14), w)                    # stock tube
        m.box("khaki", add(g, (0, 0.025, 0.19)), (0.045, 0.09, 0.07), w, bevel=0.012)          # stock
        m.box("gunmetal", add(g, (0, 0.045, -0.07)), (0.055, 0.07, 0.28), w, bevel=0.01)       # receiver
        m.box("steel", add(g, (0, 0.085, -0.12)), (0.03, 0.012, 0.36), w)                      # top rail
        m.box("gunmetal", add(g, (0, 0.11, -0.04)), (0.035, 0.04, 0.06), w, bevel=0.008)       # sight
        m.box("maroon", add(g, (0, 0.115, -0.071)), (0.016, 0.016, 0.002), w)                  # its dot
        m.box("khaki", add(g, (0, 0.04, -0.3)), (0.058, 0.06, 0.2), w, bevel=0.014)            # handguard
        m.box("khaki", add(g, (0, -0.03, 0.0)), (0.035, 0.08, 0.04), w, turn=euler(x=18))      # pistol grip
        m.box("gunmetal", add(g, (0, -0.015, -0.28)), (0.025, 0.06, 0.03), w)                  # foregrip
        m.cylinder("gunmetal", add(g, (0, 0.05, -0.4)), add(g, (0, 0.05, -0.56)), 0.01, w, sides=6)
        m.cylinder("gunmetal", add(g, (0, 0.05, -0.53)), add(g, (0, 0.05, -0.6)), 0.016, w, sides=6)  # flash hider
        m.box("gunmetal", add(mg, (0, -0.07, 0.0)), (0.032, 0.15, 0.06), mag, turn=euler(x=-8))
        return add(g, (0, 0.05, -0.6))
    if weapon == "mp5":
        # Short and round-bodied: a thin folding stock, a curved magazine ahead of the grip.
        m.box("gunmetal", add(g, (0, 0.03, 0.12)), (0.04, 0.015, 0.16), w)                     # stock arms
        m.box("gunmetal", add(g, (0, 0.0, 0.2)), (0.045, 0.08, 0.02), w)                       # butt plate
        m.cylinder("gunmetal", add(g, (0, 0.05, 0.04)), add(g, (0, 0.05, -0.2)), 0.03, w, sides=8)  # receiver
        m.box("glove", add(g, (0, 0.035, -0.24)), (0.055, 0.055, 0.1), w, bevel=0.015)         # handguard
        m.box("glove", add(g, (0, -0.03, 0.0)), (0.035, 0.08, 0.04), w, turn=euler(x=15))      # pistol grip
        m.cylinder("gunmetal", add(g, (0, 0.05, -0.29)), add(g, (0, 0.05, -0.36)), 0.011, w, sides=6)
        m.cylinder("gunmetal", add(g, (0, 0.09, -0.27)), add(g, (0, 0.09, -0.29)), 0.014, w, sides=6)  # front sight
        m.box("gunmetal", add(g, (0, 0.085, 0.0)), (0.03, 0.02, 0.03), w)                      # rear sight
        m.box("gunmetal", add(mg, (0, -0.05, 0.0)), (0.028, 0.1, 0.04), mag, turn=euler(x=-10))
        m.box("gunmetal", add(mg, (0, -0.12, -0.025)), (0.028, 0.07, 0.04), mag, turn=euler(x=-28))
        return add(g, (0, 0.05, -0.36))
    if weapon == "sniper":
        # A long barrel, a scope on top, the bolt's handle on the right.
        m.box("olive_dark", add(g, (0, 0.01, 0.18)), (0.05, 0.1, 0.22), w, bevel=0.015, taper=0.9)  # stock
        m.box("olive_dark", add(g, (0, 0.0, 0.04)), (0.04, 0.1, 0.06), w, turn=euler(x=20))         # grip
        m.box("olive_dark", add(g, (0, 0.03, -0.3)), (0.055, 0.05, 0.34), w, bevel=0.012)           # forestock
        m.box("gunmetal", add(g, (0, 0.05, -0.06)), (0.05, 0.05, 0.24), w, bevel=0.01)             # receiver
        m.cylinder("gunmetal", add(g, (0, 0.11, 0.04)), add(g, (0, 0.11, -0.22)), 0.02, w, sides=8)  # scope
        m.cylinder("gunmetal", add(g, (0, 0.11, -0.22)), add(g, (0, 0.11, -0.28)), 0.02, w, sides=8,
                   radius_b=0.03)                                                                    # objective
        m.cylinder("glove", add(g, (0, 0.11, 0.04)), add(g, (0, 0.11, 0.06)), 0.024, w, sides=8)      # eyepiece
        m.box("gunmetal", add(g, (0, 0.085, -0.02)), (0.02, 0.03, 0.02), w)                         # mounts
        m.box("gunmetal", add(g, (0, 0.085, -0.16)), (0.02, 0.03, 0.02), w)
        m.box("steel", add(g, (0.045, 0.05, -0.02)), (0.05, 0.012, 0.012), w)                       # bolt handle
        m.cylinder("gunmetal", add(g, (0, 0.05, -0.46)), add(g, (0, 0.05, -0.85)), 0.01, w, sides=6)
        m.cylinder("gunmetal", add(g, (0, 0.05, -0.8)), add(g, (0, 0.05, -0.86)), 0.016, w, sides=6)  # brake
        m.box("gunmetal", add(mg, (0, -0.03, 0.0)), (0.034, 0.06, 0.08), mag)
        return add(g, (0, 0.05, -0.86))
    if weapon == "machine_gun":
        # Heavy: a boxy receiver with a carry handle, a shrouded barrel, a box of belted rounds.
        m.box("gunmetal", add(g, (0, 0.02, 0.18)), (0.05, 0.09, 0.2), w, bevel=0.015, taper=0.9)    # stock
        m.box("gunmetal", add(g, (0, 0.05, -0.08)), (0.075, 0.09, 0.34), w, bevel=0.014)           # receiver
        m.box("gunmetal", add(g, (0, 0.13, -0.1)), (0.02, 0.02, 0.14), w)                          # carry handle
        m.box("gunmetal", add(g, (0, 0.11, -0.04)), (0.02, 0.04, 0.02), w)
        m.box("gunmetal", add(g, (0, 0.11, -0.16)), (0.02, 0.04, 0.02), w)
        m.box("wood", add(g, (0, -0.03, 0.0)), (0.04, 0.08, 0.045), w, turn=euler(x=20))           # pistol grip
        m.cylinder("olive_dark", add(g, (0, 0.05, -0.25)), add(g, (0, 0.05, -0.55)), 0.03, w, sides=8)  # shroud
        m.cylinder("gunmetal", add(g, (0, 0.05, -0.55)), add(g, (0, 0.05, -0.72)), 0.015, w, sides=6)
        m.box("gunmetal", add(g, (0.0, 0.0, -0.5)), (0.05, 0.02, 0.02), w)                         # bipod, folded
        m.box("gunmetal", add(g, (0.018, -0.01, -0.4)), (0.01, 0.01, 0.2), w)
        m.box("gunmetal", add(g, (-0.018, -0.01, -0.4)), (0.01, 0.01, 0.2), w)
        m.box("olive", add(mg, (0, -0.03, 0.0)), (0.09, 0.1, 0.11), mag, bevel=0.01)              # ammunition box
        m.box("brass", add(mg, (0.045, 0.04, 0.0)), (0.03, 0.02, 0.05), mag)                       # the belt's start
        return add(g, (0, 0.05, -0.72))
    # The pistol.
    m.box("gunmetal", add(g, (0, 0.06, -0.06)), (0.035, 0.04, 0.2), w, bevel=0.008)       # slide
    m.box("gunmetal", add(g, (0, 0.02, -0.04)), (0.032, 0.04, 0.15), w, bevel=0.006)      # frame
    m.box("steel", add(g, (0, 0.075, -0.15)), (0.01, 0.012, 0.01), w)                     # sight
    m.box("leather", add(mg, (0, -0.03, 0.0)), (0.03, 0.1, 0.045), mag, turn=euler(x=15))  # grip
    return add(g, (0, 0.06, -0.165))


def fp_arms(weapon):
    """The player's forearms and held weapon, seen from the eye at the origin."""
    spec = FP_WEAPONS[weapon]
    grip = spec["grip"]
    joints = [
        ("View", None, (0.0, 0.0, 0.0)),
        ("Weapon", 0, grip),
        ("Magazine", 1, add(grip, spec["mag"])),
        ("Elbow.R", 0, spec.get("elbow_r", add(grip, (0.14, -0.25, 0.33)))),
        ("Hand.R", 3, grip),
        ("Elbow.L", 0, spec["elbow_l"]),
        ("Hand.L", 5, add(grip, spec["fore"])),
    ]
    J = {name: i for i, (name, _, _) in enumerate(joints)}
    P = {name: pos for name, _, pos in joints}
    m = Mesh(PALETTE)
    muzzle = fp_weapon_parts(weapon, m, grip, J["Weapon"], J["Magazine"], P["Magazine"])
    # Sleeves, forearms, gloved hands.
    for side in "RL":
        elbow, hand = P["Elbow." + side], P["Hand." + side]
        m.limb("olive", elbow, add(elbow, mul_towards(elbow, hand, 0.45)), 0.085, 0.085, J["Elbow." + side],
               bevel=0.02)
        m.limb("skin", add(elbow, mul_towards(elbow, hand, 0.45)), hand, 0.07, 0.07, J["Elbow." + side],
               bevel=0.018, taper=0.85)
        m.box("glove", hand, (0.07, 0.06, 0.09), J["Hand." + side], bevel=0.015)
    points = [("Muzzle", "Weapon", muzzle)]
    return m, joints, fp_clips(weapon), points


def mul_towards(a, b, f):
    return tuple((y - x) * f for x, y in zip(a, b))


def fp_clips(weapon):
    pistol = weapon == "pistol"
    still = {"Weapon": {"move": (0, 0, 0), "turn": (0, 0, 0)}}
    back, up, settle = FP_WEAPONS[weapon]["kick"]
    fire = clip([(0, still), (0.03, {"Weapon": {"move": (0, 0.01, back), "turn": (up, 0, 0)}}), (settle, still)])
    down = {"Weapon": {"move": (-0.04, -0.06, 0.02), "turn": (-10, 0, 35)}}
    mag_in = {"Magazine": {"move": (0, 0, 0), "turn": (0, 0, 0)}}
    if pistol:
        mag_out = {"Magazine": {"move": (0, -0.2, 0.02), "turn": (0, 0, 0)}}
    elif weapon == "machine_gun":
        mag_out = {"Magazine": {"move": (-0.1, -0.22, 0.0), "turn": (0, 0, -25)}}  # the box comes off sideways
    else:
        mag_out = {"Magazine": {"move": (0, -0.25, 0.05), "turn": (-30, 0, 0)}}
    hand_low = {"Elbow.L": (-30 if pistol else -35, 0, 0)}
    hand_up = {"Elbow.L": (0, 0, 0)}
    reload = clip([(0, merged(still, mag_in, hand_up)), (0.3, merged(down, mag_in, hand_up)),
                   (0.6, merged(down, mag_out, hand_low)), (1.0, merged(down, mag_in, hand_low)),
                   (1.3, merged(down, mag_in, hand_up)), (1.6, merged(still, mag_in, hand_up))])
    idle = clip([(0, still), (1.5, {"Weapon": {"move": (0, -0.006, 0), "turn": (-1, 0, 0)}}), (3.0, still)], loop=True)
    return {"Idle": idle, "Fire": fire, "Reload": reload}


def recoloured(built, swaps):
    """A variant of a built model in other colours of the palette: `swaps` maps a colour's name
    to the name that replaces it, all at once (so two colours may trade places)."""
    m, joints, clips, points = built
    tris = {}
    for colour, faces in m.tris.items():
        tris.setdefault(swaps.get(colour, colour), []).extend(faces)
    m.tris = tris
    return m, joints, clips, points


def weapon_alone(weapon):
    """The gun of the first-person arms without the arms, for the menu's cards: seen side-on,
    the barrel towards +x, the middle of its bounds at the origin, so a card can turn it about
    itself."""
    def side_on(p): return (-p[2], p[1], p[0])  # a quarter turn about y: -z comes to +x
    def build(grip):
        m = Mesh(PALETTE)
        muzzle = fp_weapon_parts(weapon, m, grip, 0, 1, add(grip, FP_WEAPONS[weapon]["mag"]))
        return m, muzzle
    first, _ = build((0.0, 0.0, 0.0))
    corners = [p for tris in first.tris.values() for t in tris for p in t[0]]
    middle = tuple((min(c[i] for c in corners) + max(c[i] for c in corners)) / 2 for i in range(3))
    grip = tuple(-c for c in middle)
    m, muzzle = build(grip)
    for colour, faces in m.tris.items():
        m.tris[colour] = [(tuple(side_on(p) for p in ps), side_on(n), j, w) for ps, n, j, w in faces]
    mag = add(grip, FP_WEAPONS[weapon]["mag"])
    joints = [("Weapon", None, side_on(grip)), ("Magazine", 0, side_on(mag))]
    return m, joints, {}, [("Muzzle", "Weapon", side_on(muzzle))]


# --- props: still models on one joint, the origin at the middle of their underside ------------

def prop(build):
    """`build` may give back points: (name, position) on the one joint."""
    m = Mesh(PALETTE)
    points = [(name, "Root", at) for name, at in build(m, 0) or []]
    return m, [("Root", None, (0.0, 0.0, 0.0))], {}, points


def car(m, r):
    """The car mission's car: 2.0 wide, 1.6 high, 4.2 long, its front towards -z."""
    wheel, sides = 0.36, 10
    axle = wheel * math.cos(math.pi / sides)  # a flat of the ten-sided tyre on the ground
    for x in (-0.86, 0.86):
        for z in (-1.35, 1.35):
            m.cylinder("tyre", (x - 0.12, axle, z), (x + 0.12, axle, z), wheel, r, sides=sides)
            hub = 0.125 if x > 0 else -0.125
            m.cylinder("steel", (x + hub - 0.005, axle, z), (x + hub + 0.005, axle, z), 0.16, r, sides=6)
    m.box("car_green", (0, 0.66, 0), (1.9, 0.5, 4.0), r, bevel=0.12)                    # body
    m.box("olive_dark", (0, 0.45, 0), (1.92, 0.1, 2.0), r)                              # sill between the wheels
    m.box("glass", (0, 1.14, 0.3), (1.66, 0.46, 2.0), r, bevel=0.1, taper=0.9)          # cabin
    m.box("car_green", (0, 1.42, 0.3), (1.52, 0.1, 1.84), r, bevel=0.08)                # roof
    for x in (-0.78, 0.78):                                                             # door pillars
        m.box("car_green", (x, 1.14, 0.3), (0.08, 0.46, 0.1), r)
    m.box("gunmetal", (0, 0.45, -2.04), (1.9, 0.18, 0.12), r)                           # bumpers
    m.box("gunmetal", (0, 0.45, 2.04), (1.9, 0.18, 0.12), r)
    m.box("gunmetal", (0, 0.72, -2.005), (0.7, 0.2, 0.02), r)                           # grille
    for x in (-0.66, 0.66):
        m.box("lamp", (x, 0.74, -2.005), (0.3, 0.14, 0.02), r)                           # headlights
        m.box("red", (x, 0.74, 2.005), (0.26, 0.12, 0.02), r)                            # tail lights
    m.cylinder("tyre", (0, 0.98, 2.0), (0, 0.98, 2.1), 0.28, r, sides=10)              # the spare wheel
    m.box("olive_dark", (0, 1.5, 0.3), (1.3, 0.04, 1.4), r)                             # roof rack


def bomb(m, r):
    """The mission's bomb: 0.6 wide, 0.5 high, 0.4 deep. Charges taped on a case, the timer on top."""
    m.box("gunmetal", (0, 0.13, 0), (0.6, 0.26, 0.4), r, bevel=0.03)
    for x in (-0.2, -0.07, 0.07, 0.2):
        m.cylinder("red", (x, 0.32, -0.17), (x, 0.32, 0.17), 0.06, r, sides=8)
    for z in (-0.1, 0.1):
        m.box("leather", (0, 0.32, z), (0.54, 0.13, 0.04), r)                           # tape
    m.box("glove", (0, 0.42, 0), (0.2, 0.08, 0.14), r, bevel=0.015)                     # timer
    m.box("display", (0, 0.43, -0.071), (0.12, 0.04, 0.002), r)                         # its digits
    m.box("display", (0, 0.461, 0), (0.12, 0.002, 0.08), r)
    m.box("red", (0.12, 0.4, -0.04), (0.06, 0.012, 0.012), r, turn=euler(z=-30))        # wires
    m.box("wire_yellow", (-0.12, 0.4, 0.03), (0.06, 0.012, 0.012), r, turn=euler(z=30))


def health_kit(m, r):
    """0.5 wide, 0.3 high, 0.4 deep: a white case with a red cross on its lid and its front."""
    m.box("white", (0, 0.13, 0), (0.5, 0.26, 0.4), r, bevel=0.04)
    m.box("steel", (0, 0.2, 0), (0.504, 0.012, 0.404), r, bevel=0.04)                  # the lid's seam
    m.box("red", (0, 0.265, -0.02), (0.24, 0.01, 0.07), r)
    m.box("red", (0, 0.265, -0.02), (0.07, 0.01, 0.24), r)
    m.box("red", (0, 0.11, -0.2), (0.16, 0.05, 0.004), r)
    m.box("red", (0, 0.11, -0.2), (0.05, 0.16, 0.004), r)
    for x in (-0.07, 0.07):                                                            # the handle's posts
        m.box("gunmetal", (x, 0.275, 0.15), (0.02, 0.03, 0.02), r)
    m.box("gunmetal", (0, 0.29, 0.15), (0.18, 0.02, 0.03), r)


def ammo_box(m, r):
    """0.6 wide, 0.35 high, 0.4 deep: an olive crate, its lid, a brass label and end handles."""
    m.box("olive", (0, 0.14, 0), (0.6, 0.28, 0.4), r, bevel=0.02)
    m.box("olive_dark", (0, 0.31, 0), (0.62, 0.06, 0.42), r, bevel=0.02)               # lid
    m.box("brass", (0, 0.16, -0.201), (0.3, 0.08, 0.004), r)                           # label
    m.box("brass", (0, 0.16, 0.201), (0.3, 0.08, 0.004), r)
    for x in (-0.295, 0.295):
        m.box("gunmetal", (x, 0.2, 0), (0.03, 0.03, 0.16), r)                          # handles
    m.box("gunmetal", (0.2, 0.3, -0.205), (0.06, 0.08, 0.02), r)                       # the latch


def grenade(m, r):
    """A hand grenade 0.32 across and high: a ridged olive body, the fuse, its lever and pin."""
    m.cylinder("grenade", (0, 0.02, 0), (0, 0.13, 0), 0.1, r, sides=10, radius_b=0.15)
    m.dome("grenade", (0, 0.13, 0), 0.15, 0.13, r, sides=10, rings=3)
    for y in (0.08, 0.15):
        m.cylinder("olive_dark", (0, y, 0), (0, y + 0.012, 0), 0.152 if y > 0.1 else 0.135, r, sides=10)
    m.cylinder("steel", (0, 0.25, 0), (0, 0.3, 0), 0.045, r, sides=8)                  # fuse
    m.box("steel", (0.07, 0.22, 0), (0.02, 0.16, 0.04), r, turn=euler(z=-25))          # lever
    m.cylinder("steel", (-0.05, 0.28, -0.02), (-0.05, 0.28, 0.02), 0.035, r, sides=8)  # pin ring
    m.cylinder("steel", (0, 0.0, 0), (0, 0.02, 0), 0.1, r, sides=10)                   # base


def machine_gun(m, r):
    """The machine gun lying on its left side by the spawn: 0.22 wide, 0.09 high, 0.86 long, muzzle to -z.
    Parts are placed as if the gun stood upright (side, up, along) and laid down: up becomes +x."""
    def part(colour, at, size):
        side, up, along = at
        m.box(colour, (up, 0.045 + side, along), (size[1], size[0], size[2]), r)

    def rod(colour, up, z0, z1, radius, sides):
        m.cylinder(colour, (up, 0.045, z0), (up, 0.045, z1), radius, r, sides=sides)

    part("gunmetal", (0, 0.0, 0.33), (0.05, 0.09, 0.2))        # stock
    part("gunmetal", (0, 0.02, 0.06), (0.075, 0.09, 0.34))     # receiver
    part("gunmetal", (0, 0.095, 0.04), (0.02, 0.02, 0.14))     # carry handle
    part("gunmetal", (0, 0.075, 0.1), (0.02, 0.03, 0.02))
    part("gunmetal", (0, 0.075, -0.02), (0.02, 0.03, 0.02))
    part("wood", (0, -0.065, 0.2), (0.04, 0.08, 0.045))        # pistol grip
    part("olive", (0, -0.06, 0.0), (0.09, 0.1, 0.11))          # box of rounds
    part("brass", (0.04, -0.02, -0.02), (0.01, 0.02, 0.05))    # the belt going in
    rod("olive_dark", 0.02, -0.11, -0.33, 0.03, 8)             # barrel shroud
    rod("gunmetal", 0.02, -0.33, -0.43, 0.015, 6)              # barrel
    part("gunmetal", (0.018, -0.03, -0.24), (0.01, 0.01, 0.2))  # bipod, folded
    part("gunmetal", (-0.018, -0.03, -0.24), (0.01, 0.01, 0.2))
    return [("Muzzle", (0.02, 0.045, -0.43))]


# Level pieces' props. The game stretches each to the cell of the piece's box it fills, so they are
# modelled at a typical size; the ones a long box repeats (crates, barrels, sandbags, blocks) are one unit.

def crate(m, r):
    """A wooden crate, 1 m each way: boards, a dark frame round every edge, a brace on two faces."""
    m.box("crate_wood", (0, 0.5, 0), (0.94, 0.94, 0.94), r)
    t, h = 0.08, 0.5
    for y in (t / 2, 1 - t / 2):
        for z in (-h + t / 2, h - t / 2):
            m.box("crate_dark", (0, y, z), (1.0, t, t), r)
        for x in (-h + t / 2, h - t / 2):
            m.box("crate_dark", (x, y, 0), (t, t, 1.0 - 2 * t), r)
    for x in (-h + t / 2, h - t / 2):
        for z in (-h + t / 2, h - t / 2):
            m.box("crate_dark", (x, 0.5, z), (t, 1.0 - 2 * t, t), r)
    for z in (-0.475, 0.475):
        m.box("crate_dark", (0, 0.5, z), (0.07, 1.12, 0.05), r, turn=euler(z=45))


def barrel(m, r):
    """An oil drum 0.6 across and 0.9 high: rolling hoops, a rim, the bung on its lid."""
    m.cylinder("drum_blue", (0, 0, 0), (0, 0.88, 0), 0.285, r, sides=12)
    for y in (0.29, 0.59):
        m.cylinder("gunmetal", (0, y, 0), (0, y + 0.03, 0), 0.3, r, sides=12)
    m.cylinder("gunmetal", (0, 0.87, 0), (0, 0.9, 0), 0.3, r, sides=12)              # rim
    m.box("steel", (0.15, 0.895, 0.05), (0.06, 0.01, 0.06), r)                        # bung


def sandbags(m, r):
    """A wall of sandbags 2 m long, 1 m high, 0.6 m deep: three courses, the middle one laid half a bag over."""
    course, bag = 1.0 / 3, 2.0 / 3
    for k in range(3):
        y = course * (k + 0.5)
        ends = [(-1.0 + i * bag, -1.0 + (i + 1) * bag) for i in range(3)]
        if k == 1:
            ends = [(-1.0, -1.0 + bag / 2)] + [(-1.0 + bag / 2 + i * bag, -1.0 + bag / 2 + (i + 1) * bag)
                                              for i in range(2)] + [(1.0 - bag / 2, 1.0)]
        for i, (x0, x1) in enumerate(ends):
            m.box("sack" if (i + k) % 2 == 0 else "sack_dark", ((x0 + x1) / 2, y, 0),
                  (x1 - x0 - 0.02, course - 0.01, 0.6 - 0.04 * k), r, bevel=0.06, taper=0.92)


def profile_prism(m, colour, x0, x1, profile, r):
    """A solid along x from x0 to x1 whose cross-section is `profile`: (z, y) points of a convex outline."""
    # Extruded along +x: the outline's first axis is y, its second -z (a right-handed frame).
    outline = [(y, -z) for z, y in profile]
    area = sum(outline[i][0] * outline[(i + 1) % len(outline)][1] - outline[(i + 1) % len(outline)][0] *
               outline[i][1] for i in range(len(outline)))
    if area > 0:
        outline.reverse()  # the prism wants the winding rect_outline gives
    m.prism(colour, ((x0, 0, 0), (0, 1, 0), (1, 0, 0), (0, 0, -1)), outline, outline, 0.0, x1 - x0, r)


def concrete_block(m, r):
    """A concrete road block 2 m long, 1 m high, 0.6 m deep: a wide foot, sloped faces, a narrow top."""
    profile = [(-0.3, 0.0), (0.3, 0.0), (0.3, 0.08), (0.16, 0.32), (0.09, 1.0), (-0.09, 1.0), (-0.16, 0.32),
               (-0.3, 0.08)]
    profile_prism(m, "concrete", -1.0, 1.0, profile, r)
    for x in (-0.5, 0.5):
        m.box("concrete_dark", (x, 0.04, 0), (0.16, 0.08, 0.61), r)                  # the slots a fork lifts it by


def barricade(m, r):
    """A road barricade 2 m long, 1 m high, 0.5 m deep: two trestles, two boards striped red and white."""
    for x in (-0.75, 0.75):
        for lean in (-24, 24):
            m.box("wood", (x, 0.47, 0), (0.06, 0.98, 0.06), r, turn=euler(x=lean))
        m.box("wood", (x, 0.3, 0), (0.08, 0.06, 0.3), r)
    stripes = 6
    for y in (0.48, 0.86):
        for i in range(stripes):
            w = 2.0 / stripes
            m.box("stripe_red" if i % 2 == 0 else "stripe_white", (-1.0 + w * (i + 0.5), y, -0.1),
                  (w, 0.2, 0.04), r)


def truck_wheel(m, r, x, z, radius, inner):
    sides = 12
    axle = radius  # a corner of the twelve-sided tyre on the ground
    out = 1 if x > 0 else -1
    m.cylinder("tyre", (x - 0.15, axle, z), (x + 0.15, axle, z), radius, r, sides=sides)
    m.cylinder("steel", (x + out * 0.15, axle, z), (x + out * 0.16, axle, z), radius * 0.55, r, sides=6)
    m.box("gunmetal", (inner * out, axle + radius * 0.5, z), (0.4, 0.1, radius * 2.3), r)  # mudguard


def truck_cab(m, r):
    """The truck's cab, 2.4 wide, 2.8 high, 2.1 long, its front towards -z: tinted by the piece's colour."""
    truck_wheel(m, r, -1.05, 0.0, 0.5, 1.0)
    truck_wheel(m, r, 1.05, 0.0, 0.5, 1.0)
    m.box("gunmetal", (0, 0.6, 0.0), (1.2, 0.3, 2.1), r)                              # chassis
    m.box("paint", (0, 1.0, -0.05), (2.3, 0.7, 1.9), r, bevel=0.08)                   # bonnet and floor
    m.box("paint", (0, 2.0, 0.15), (2.3, 1.4, 1.5), r, bevel=0.1, taper=0.96)         # cab
    m.box("glass", (0, 2.15, -0.61), (2.0, 0.8, 0.02), r)                             # windscreen
    for x in (-1.15, 1.15):
        m.box("glass", (x, 2.2, 0.05), (0.02, 0.7, 0.9), r)                           # side windows
    m.box("gunmetal", (0, 1.1, -1.01), (1.4, 0.5, 0.02), r)                           # grille
    for x in (-0.9, 0.9):
        m.box("lamp", (x, 1.1, -1.01), (0.3, 0.2, 0.02), r)                           # headlights
    m.box("gunmetal", (0, 0.6, -1.0), (2.4, 0.25, 0.1), r)                            # bumper
    m.box("gunmetal", (0, 2.75, 0.2), (1.6, 0.1, 0.5), r)                             # roof light bar
    return [("Front", (0.0, 0.6, -1.05))]


def truck_bed(m, r):
    """The truck's load bed, 2.4 wide, 1.54 high, 4.9 long, behind the cab (+z): two rear axles."""
    for z in (0.9, 1.9):
        truck_wheel(m, r, -1.05, z, 0.5, 1.0)
        truck_wheel(m, r, 1.05, z, 0.5, 1.0)
    for x in (-0.45, 0.45):
        m.box("gunmetal", (x, 0.65, 0.0), (0.2, 0.3, 4.9), r)                         # chassis rails
    m.box("paint", (0, 0.9, 0), (2.4, 0.2, 4.9), r)                                   # floor
    for x in (-1.15, 1.15):
        m.box("paint", (x, 1.27, 0), (0.1, 0.54, 4.9), r)                             # side boards
        for z in (-1.2, 0.0, 1.2):
            m.box("gunmetal", (x * 1.005, 1.27, z), (0.1, 0.54, 0.08), r)              # their posts
    m.box("paint", (0, 1.27, 2.4), (2.2, 0.54, 0.1), r)                               # tailgate
    m.box("gunmetal", (0, 1.27, -2.4), (2.2, 0.54, 0.1), r)                           # headboard
    for x in (-0.9, 0.9):
        m.box("red", (x, 0.7, 2.45), (0.3, 0.12, 0.02), r)                            # tail lights


def fan(m, r):
    """A two-bladed fan 3 m across, 0.2 m high, 0.4 m deep, turning about z: a hub, pitched blades."""
    m.cylinder("gunmetal", (0, 0.1, -0.2), (0, 0.1, 0.2), 0.1, r, sides=10)
    for side in (-1, 1):
        m.box("steel", (side * 0.78, 0.1, 0), (1.44, 0.18, 0.05), r, turn=euler(x=side * 20))
        m.box("gunmetal", (side * 0.2, 0.1, 0), (0.2, 0.08, 0.08), r)                 # the blade's root



# On the walls: modelled with the wall's face at z = 0 and the street towards +z, one metre a unit.

def window(m, r):
    """A window 1.2 wide, 1.4 high: dark glass set back in a light frame with a sill. Many per
    building, so only boxes that show."""
    m.box("dark_glass", (0, 0.7, 0.01), (1.04, 1.24, 0.02), r)
    for x in (-0.56, 0.56):
        m.box("frame", (x, 0.7, 0.05), (0.08, 1.4, 0.1), r)
    m.box("frame", (0, 1.36, 0.05), (1.04, 0.08, 0.1), r)
    m.box("frame", (0, 0.03, 0.07), (1.3, 0.06, 0.14), r)                             # sill


def door_frame(m, r):
    """The frame round a house's door gap, 1.8 wide and 2.4 high inside: posts and a head."""
    for x in (-0.97, 0.97):
        m.box("frame", (x, 1.24, 0.04), (0.14, 2.48, 0.08), r)
    m.box("frame", (0, 2.45, 0.04), (2.08, 0.1, 0.08), r)


def door(m, r):
    """A shut door 1.2 wide and 2.2 high in its frame, its handle on the right."""
    m.box("door_wood", (0, 1.1, 0.01), (1.04, 2.16, 0.02), r)
    for x in (-0.56, 0.56):
        m.box("frame", (x, 1.1, 0.04), (0.08, 2.2, 0.08), r)
    m.box("frame", (0, 2.16, 0.04), (1.2, 0.08, 0.08), r)
    m.box("brass", (0.4, 1.05, 0.035), (0.1, 0.03, 0.03), r)                          # handle


# -----------------------------------------------------------------------------------------------

MODELS = {
    "soldier": lambda: humanoid("soldier"),
    "marked_man": lambda: humanoid("marked_man"),
    "raider": lambda: humanoid("raider"),
    "arms_ak47": lambda: fp_arms("ak47"),
    "arms_pistol": lambda: fp_arms("pistol"),
    "arms_m416": lambda: fp_arms("m416"),
    "arms_mp5": lambda: fp_arms("mp5"),
    "arms_sniper": lambda: fp_arms("sniper"),
    "arms_machine_gun": lambda: fp_arms("machine_gun"),
    "car": lambda: prop(car),
    "bomb": lambda: prop(bomb),
    "health_kit": lambda: prop(health_kit),
    "ammo_box": lambda: prop(ammo_box),
    "grenade": lambda: prop(grenade),
    "soldier_desert": lambda: recoloured(humanoid("soldier"), {"olive": "khaki", "olive_dark": "rag", "khaki": "olive_dark"}),
    "soldier_night": lambda: recoloured(humanoid("soldier"), {"olive": "navy", "olive_dark": "navy_dark", "khaki": "gunmetal"}),
    "weapon_ak47": lambda: weapon_alone("ak47"),
    "weapon_pistol": lambda: weapon_alone("pistol"),
    "weapon_m416": lambda: weapon_alone("m416"),
    "weapon_mp5": lambda: weapon_alone("mp5"),
    "weapon_sniper": lambda: weapon_alone("sniper"),
    "weapon_machine_gun": lambda: weapon_alone("machine_gun"),
    "companion": lambda: humanoid("companion"),
    "machine_gun": lambda: prop(machine_gun),
    "crate": lambda: prop(crate),
    "barrel": lambda: prop(barrel),
    "sandbags": lambda: prop(sandbags),
    "concrete_block": lambda: prop(concrete_block),
    "barricade": lambda: prop(barricade),
    "truck_cab": lambda: prop(truck_cab),
    "truck_bed": lambda: prop(truck_bed),
    "fan": lambda: prop(fan),
    "window": lambda: prop(window),
    "door_frame": lambda: prop(door_frame),
    "door": lambda: prop(door),
}


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for name in names or sorted(MODELS):
        mesh, joints, clips, points = MODELS[name]()
        tris = mesh.triangle_count()
        if tris > BUDGET[name]:
            sys.exit("%s: %d triangles, over its budget of %d" % (name, tris, BUDGET[name]))
        path = os.path.join(OUT, name + ".glb")
        write_glb(path, mesh, joints, clips, points)
        print("%s: %d triangles, %d joints, clips %s -> %s" % (name, tris, len(joints), ", ".join(clips),
                                                               os.path.relpath(path)))


if __name__ == "__main__":
    main(sys.argv[1:])
