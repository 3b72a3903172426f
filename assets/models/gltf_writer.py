"""Writes glTF 2.0 binaries (.glb) from plain Python lists: no third-party modules.

A Mesh is a list of flat-shaded triangles grouped by palette colour, every vertex bound
to one joint (rigid low-poly parts) or to two with weights. A Rig is a list of joints with
rest positions (rest rotations are identity, so each inverse bind matrix is a translation).
Clips are keyframes of joint rotations (and translations) in seconds.
"""

import json
import math
import struct

FLOAT, U8, U16, U32 = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


# --- small vector and quaternion helpers -------------------------------------------------

def add(a, b): return tuple(x + y for x, y in zip(a, b))
def sub(a, b): return tuple(x - y for x, y in zip(a, b))
def mul(a, s): return tuple(x * s for x in a)
def dot(a, b): return sum(x * y for x, y in zip(a, b))
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def length(a): return math.sqrt(dot(a, a))
def normalize(a):
    n = length(a)
    return tuple(x / n for x in a) if n > 0 else (0.0, 1.0, 0.0)


def quat(axis, degrees):
    """(x, y, z, w) for a turn of `degrees` about `axis`."""
    ax = normalize(axis)
    h = math.radians(degrees) * 0.5
    s = math.sin(h)
    return (ax[0] * s, ax[1] * s, ax[2] * s, math.cos(h))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def euler(x=0.0, y=0.0, z=0.0):
    """Degrees about x, then y, then z, applied in that order."""
    return qmul(quat((0, 0, 1), z), qmul(quat((0, 1, 0), y), quat((1, 0, 0), x)))


IDENTITY = (0.0, 0.0, 0.0, 1.0)


# --- meshes ------------------------------------------------------------------------------

class Mesh:
    def __init__(self, palette):
        self.palette = palette          # name -> (r, g, b)
        self.tris = {}                  # colour name -> list of (positions[3], normal, joints, weights)

    def triangle(self, colour, a, b, c, joint, second=None):
        """`second`: (joint, weight) the vertices share with `joint`, for a soft bend."""
        n = normalize(cross(sub(b, a), sub(c, a)))
        joints, weights = (joint, 0, 0, 0), (1.0, 0.0, 0.0, 0.0)
        if second:
            joints, weights = (joint, second[0], 0, 0), (1.0 - second[1], second[1], 0.0, 0.0)
        self.tris.setdefault(colour, []).append(((a, b, c), n, joints, weights))

    def quad(self, colour, a, b, c, d, joint, second=None):
        self.triangle(colour, a, b, c, joint, second)
        self.triangle(colour, a, c, d, joint, second)

    def triangle_count(self):
        return sum(len(t) for t in self.tris.values())

    # Shapes. `frame` is (origin, x axis, y axis, z axis) in model space.
    def prism(self, colour, frame, outline_bottom, outline_top, y0, y1, joint, second=None):
        """A solid between two convex outlines (counter-clockwise seen from +y) at heights y0 and y1."""
        o, ex, ey, ez = frame
        def at(p, y): return add(o, add(add(mul(ex, p[0]), mul(ey, y)), mul(ez, p[1])))
        n = len(outline_bottom)
        bottom = [at(p, y0) for p in outline_bottom]
        top = [at(p, y1) for p in outline_top]
        for i in range(n):
            j = (i + 1) % n
            self.quad(colour, bottom[i], bottom[j], top[j], top[i], joint, second)
        for i in range(1, n - 1):
            self.triangle(colour, top[0], top[i], top[i + 1], joint, second)
            self.triangle(colour, bottom[0], bottom[i + 1], bottom[i], joint, second)

    def box(self, colour, centre, size, joint, bevel=0.0, taper=1.0, turn=None):
        """An axis-aligned box (optionally turned about its centre by quaternion `turn`), its
        vertical edges cut by `bevel` metres, its top scaled by `taper`."""
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        ex, ey, ez = (1, 0, 0), (0, 1, 0), (0, 0, 1)
        if turn:
            ex, ey, ez = rotate(turn, ex), rotate(turn, ey), rotate(turn, ez)
        outline = rect_outline(hx, hz, bevel)
        top = [(p[0] * taper, p[1] * taper) for p in outline]
        self.prism(colour, (centre, ex, ey, ez), outline, top, -hy, hy, joint)

    def limb(self, colour, a, b, width, depth, joint, bevel=0.0, taper=1.0, second=None):
        """A box from point a to point b, `width` across x and `depth` across z where it can."""
        ey = normalize(sub(b, a))
        side = (1, 0, 0) if abs(ey[0]) < 0.9 else (0, 0, 1)
        ez = normalize(cross(side, ey))
        ex = normalize(cross(ey, ez))
        outline = rect_outline(width / 2, depth / 2, bevel)
        top = [(p[0] * taper, p[1] * taper) for p in outline]
        self.prism(colour, (a, ex, ey, ez), outline, top, 0.0, length(sub(b, a)), joint, second)

    def cylinder(self, colour, a, b, radius, joint, sides=8, radius_b=None):
        ey = normalize(sub(b, a))
        side = (1, 0, 0) if abs(ey[0]) < 0.9 else (0, 0, 1)
        ez = normalize(cross(side, ey))
        ex = normalize(cross(ey, ez))
        rb = radius if radius_b is None else radius_b
        ring = [(math.cos(2 * math.pi * i / sides), -math.sin(2 * math.pi * i / sides)) for i in range(sides)]
        self.prism(colour, (a, ex, ey, ez), [(c * radius, s * radius) for c, s in ring],
                   [(c * rb, s * rb) for c, s in ring], 0.0, length(sub(b, a)), joint)

    def dome(self, colour, centre, radius, height, joint, sides=10, rings=3, squash_z=1.0):
        """A rounded cap over `centre`, open at the bottom (a helmet's shell)."""
        def ring(k):
            a = (math.pi / 2) * k / rings
            return radius * math.cos(a), height * math.sin(a)
        for k in range(rings):
            (r0, y0), (r1, y1) = ring(k), ring(k + 1)
            for i in range(sides):
                t0, t1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
                def p(r, y, t): return add(centre, (r * math.cos(t), y, -r * math.sin(t) * squash_z))
                if k == rings - 1:
                    self.triangle(colour, p(r0, y0, t0), p(r0, y0, t1), p(r1, y1, t0), joint)
                else:
                    self.quad(colour, p(r0, y0, t0), p(r0, y0, t1), p(r1, y1, t1), p(r1, y1, t0), joint)


def rect_outline(hx, hz, bevel):
    """Counter-clockwise seen from +y (x right, z towards the viewer, so -z is 'up' on the page)."""
    if bevel <= 0:
        return [(-hx, hz), (hx, hz), (hx, -hz), (-hx, -hz)]
    b = min(bevel, hx * 0.9, hz * 0.9)
    return [(-hx + b, hz), (hx - b, hz), (hx, hz - b), (hx, -hz + b),
            (hx - b, -hz), (-hx + b, -hz), (-hx, -hz + b), (-hx, hz - b)]


def rotate(q, v):
    qv = (v[0], v[1], v[2], 0.0)
    conj = (-q[0], -q[1], -q[2], q[3])
    r = qmul(qmul(q, qv), conj)
    return (r[0], r[1], r[2])


# --- the file ----------------------------------------------------------------------------

class Glb:
    def __init__(self):
        self.bin = bytearray()
        self.views, self.accessors = [], []

    def data(self, raw, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(raw)}
        if target:
            view["target"] = target
        self.bin += raw
        self.views.append(view)
        return len(self.views) - 1

    def accessor(self, values, kind, component=FLOAT, target=None, bounds=False, normalized=False):
        width = {"SCALAR": 1, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        fmt = {FLOAT: "f", U8: "B", U16: "H", U32: "I"}[component]
        flat = [x for v in values for x in (v if isinstance(v, (tuple, list)) else (v,))]
        acc = {"bufferView": self.data(struct.pack("<%d%s" % (len(flat), fmt), *flat), target),
               "componentType": component, "count": len(values), "type": kind}
        if normalized:
            acc["normalized"] = True
        if bounds:
            acc["min"] = [min(flat[i::width]) for i in range(width)]
            acc["max"] = [max(flat[i::width]) for i in range(width)]
        self.accessors.append(acc)
        return len(self.accessors) - 1


def write_glb(path, mesh, joints, clips, points):
    """joints: list of (name, parent index or None, rest position in model space).
    clips: name -> {joint name: {"rotation": [(t, quat)], "translation": [(t, offset from rest)]}}.
    points: list of (name, joint name, position in model space)."""
    glb = Glb()
    names = [j[0] for j in joints]
    world = [j[2] for j in joints]
    nodes, materials, primitives = [], [], []
    for i, (name, parent, pos) in enumerate(joints):
        local = pos if parent is None else sub(pos, world[parent])
        nodes.append({"name": name, "translation": list(local), "children": []})
    for i, (name, parent, pos) in enumerate(joints):
        if parent is not None:
            nodes[parent]["children"].append(i)
    for name, joint, pos in points:
        j = names.index(joint)
        nodes.append({"name": name, "translation": list(sub(pos, world[j]))})
        nodes[j]["children"].append(len(nodes) - 1)
    for n in nodes:
        if not n.get("children"):
            n.pop("children", None)

    for colour in sorted(mesh.tris):
        rgb = mesh.palette[colour]
        materials.append({"name": colour, "pbrMetallicRoughness": {
            "baseColorFactor": [rgb[0], rgb[1], rgb[2], 1.0], "metallicFactor": 0.0, "roughnessFactor": 1.0}})
        pos, nor, jnt, wgt = [], [], [], []
        for corners, n, js, ws in mesh.tris[colour]:
            for c in corners:
                pos.append(c); nor.append(n); jnt.append(js); wgt.append(ws)
        primitives.append({"attributes": {
            "POSITION": glb.accessor(pos, "VEC3", target=ARRAY_BUFFER, bounds=True),
            "NORMAL": glb.accessor(nor, "VEC3", target=ARRAY_BUFFER),
            "JOINTS_0": glb.accessor(jnt, "VEC4", U8, target=ARRAY_BUFFER),
            "WEIGHTS_0": glb.accessor(wgt, "VEC4", target=ARRAY_BUFFER)},
            "indices": glb.accessor(list(range(len(pos))), "SCALAR", U16 if len(pos) < 65536 else U32,
                                    target=ELEMENT_ARRAY_BUFFER),
            "material": len(materials) - 1})

    inverse_binds = []
    for p in world:
        inverse_binds.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p[0], -p[1], -p[2], 1))
    skin = {"joints": list(range(len(joints))), "inverseBindMatrices": glb.accessor(inverse_binds, "MAT4"),
            "skeleton": 0}
    nodes.append({"name": "Body", "mesh": 0, "skin": 0})
    roots = [i for i, j in enumerate(joints) if j[1] is None] + [len(nodes) - 1]

    animations = []
    for clip_name, channels in clips.items():
        samplers, chans = [], []
        for joint_name, paths in channels.items():
            for prop, keys in paths.items():
                times = [k[0] for k in keys]
                values = [k[1] for k in keys]
                if prop == "translation":
                    # Keys are offsets from the joint's rest place.
                    j = names.index(joint_name)
                    rest = world[j] if joints[j][1] is None else sub(world[j], world[joints[j][1]])
                    values = [add(v, rest) for v in values]
                samplers.append({"input": glb.accessor(times, "SCALAR", bounds=True),
                                 "output": glb.accessor(values, "VEC4" if prop == "rotation" else "VEC3"),
                                 "interpolation": "LINEAR"})
                chans.append({"sampler": len(samplers) - 1, "target": {"node": names.index(joint_name), "path": prop}})
        animations.append({"name": clip_name, "samplers": samplers, "channels": chans})

    doc = {"asset": {"version": "2.0", "generator": "assets/models/build_models.py"},
           "scene": 0, "scenes": [{"nodes": roots}], "nodes": nodes,
           "meshes": [{"name": "Body", "primitives": primitives}], "materials": materials,
           "skins": [skin],
           "accessors": glb.accessors, "bufferViews": glb.views,
           "buffers": [{"byteLength": 0}]}
    if animations:  # a prop has none, and glTF wants no empty list
        doc["animations"] = animations
    while len(glb.bin) % 4:
        glb.bin.append(0)
    doc["buffers"][0]["byteLength"] = len(glb.bin)
    text = json.dumps(doc, separators=(",", ":"), sort_keys=True).encode()
    while len(text) % 4:
        text += b" "
    total = 12 + 8 + len(text) + 8 + len(glb.bin)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(text), 0x4E4F534A) + text)
        f.write(struct.pack("<II", len(glb.bin), 0x004E4942) + bytes(glb.bin))
