#!/usr/bin/env python3
"""Writes the downhill run's assets: track meshes (assets/meshes/run), theme pictures (assets/Plates),
materials (assets/materials/run) and piece prefabs (assets/prefabs/Run). Run from the repository root:

    python3 tools/track/make_run_assets.py
    build-<you>/format_json assets/prefabs/Run      # the scene files' one written form

Every number that places a piece's surface lives here once, so meshes, colliders, coin spots and the
cursor steps of the plate generator (its `leng` values) stay in agreement."""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
A = os.path.join(ROOT, "assets")

# ---------------------------------------------------------------- palette (look.md)
THEMES = [  # light, dark: mint, coral, sky, lemon, violet
    ("#6EE7B7", "#34B37E"), ("#FF9A8B", "#E0605A"), ("#8EC5FF", "#4A8FE0"),
    ("#FFE27A", "#E0B43A"), ("#C7A6FF", "#8A64E0")]
DANGER, DANGER_RIM = "#FF5A5F", "#C9353A"
GOLD, GOLD_RIM = "#FFC83D", "#E08E00"


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def mix(h, other, t):
    a, b = hexrgb(h), hexrgb(other)
    return "#%02X%02X%02X" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def rgba(h, a=1.0):
    r, g, b = hexrgb(h)
    return [round(r / 255, 3), round(g / 255, 3), round(b / 255, 3), a]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# ---------------------------------------------------------------- meshes
class MeshBuilder:
    def __init__(self):
        self.v, self.n, self.uv, self.i = [], [], [], []

    def vert(self, p, n, uv):
        self.v.append(p)
        self.n.append(n)
        self.uv.append(uv)
        return len(self.v) - 1

    def tri(self, a, b, c):
        # Wound so that the face normal points along the vertex normals (the engine's convention).
        pa, pb, pc = self.v[a], self.v[b], self.v[c]
        e1 = [pb[k] - pa[k] for k in range(3)]
        e2 = [pc[k] - pa[k] for k in range(3)]
        f = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]]
        nn = [self.n[a][k] + self.n[b][k] + self.n[c][k] for k in range(3)]
        if sum(f[k] * nn[k] for k in range(3)) < 0:
            b, c = c, b
        self.i += [a, b, c]

    def quad(self, ps, n, uvs):
        ids = [self.vert(p, n, uv) for p, uv in zip(ps, uvs)]
        self.tri(ids[0], ids[1], ids[2])
        self.tri(ids[0], ids[2], ids[3])

    def box(self, lo, hi, top_u=(0.02, 0.73), side_u=0.88, top_v=(0.0, 1.0)):
        """An axis-aligned box; the top face takes the picture's top region across its width (edge bands on
        both sides), every other face the darker side column."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        su = (side_u, 0.5)
        self.quad([(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)], (0, 1, 0),
                  [(top_u[0], top_v[0]), (top_u[1], top_v[0]), (top_u[1], top_v[1]), (top_u[0], top_v[1])])
        self.quad([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0), [su] * 4)
        self.quad([(x0, y0, z0), (x0, y1, z0), (x0, y1, z1), (x0, y0, z1)], (-1, 0, 0),
                  [(side_u, 0.1), (side_u + 0.1, 0.1), (side_u + 0.1, 0.9), (side_u, 0.9)])
        self.quad([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], (1, 0, 0),
                  [(side_u, 0.1), (side_u + 0.1, 0.1), (side_u + 0.1, 0.9), (side_u, 0.9)])
        self.quad([(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0)], (0, 0, -1), [su] * 4)
        self.quad([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1), [su] * 4)

    def json(self):
        r = lambda x: round(x, 4)
        return json.dumps({
            "vertices": [r(c) for p in self.v for c in p],
            "normals": [r(c) for p in self.n for c in p],
            "uv": [r(c) for p in self.uv for c in p],
            "indices": self.i}, separators=(",", ":"))


def mesh_file(name, builder):
    write(os.path.join(A, "meshes", "run", name + ".json"), builder.json() + "\n")
    return "meshes/run/" + name


def slab_mesh():
    m = MeshBuilder()
    m.box((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5))
    return mesh_file("slab", m)


def sized_box_mesh(name, lo, hi, top_v=(0.0, 1.0)):
    m = MeshBuilder()
    m.box(lo, hi, top_v=top_v)
    return mesh_file(name, m)


def prism_mesh():
    """A triangular disk: unit circumradius, thickness 1 (y from -0.5 to 0.5), pointing forward (+z)."""
    m = MeshBuilder()
    pts = [(math.sin(a) * 0.5, math.cos(a) * 0.5) for a in (0, 2 * math.pi / 3, 4 * math.pi / 3)]
    top = [m.vert((x, 0.5, z), (0, 1, 0), (0.5 + x, 0.5 + z)) for x, z in pts]
    m.tri(*top)
    bot = [m.vert((x, -0.5, z), (0, -1, 0), (0.88, 0.5)) for x, z in pts]
    m.tri(*bot)
    for k in range(3):
        (xa, za), (xb, zb) = pts[k], pts[(k + 1) % 3]
        nx, nz = (xa + xb), (za + zb)
        ln = math.hypot(nx, nz)
        m.quad([(xa, -0.5, za), (xb, -0.5, zb), (xb, 0.5, zb), (xa, 0.5, za)], (nx / ln, 0, nz / ln),
               [(0.88, 0.1), (0.98, 0.1), (0.98, 0.9), (0.88, 0.9)])
    return mesh_file("prism", m)


def disk_mesh(segments=40):
    """A round disk of diameter 1 and thickness 1, the top face mapped as a whole picture."""
    m = MeshBuilder()
    c = m.vert((0, 0.5, 0), (0, 1, 0), (0.5, 0.5))
    ring = []
    for j in range(segments + 1):
        a = 2 * math.pi * j / segments
        x, z = math.cos(a) * 0.5, math.sin(a) * 0.5
        ring.append(m.vert((x, 0.5, z), (0, 1, 0), (0.5 + x, 0.5 + z)))
    for j in range(segments):
        m.tri(c, ring[j], ring[j + 1])
    for j in range(segments):
        a0, a1 = 2 * math.pi * j / segments, 2 * math.pi * (j + 1) / segments
        p0, p1 = (math.cos(a0) * 0.5, math.sin(a0) * 0.5), (math.cos(a1) * 0.5, math.sin(a1) * 0.5)
        am = (a0 + a1) / 2
        m.quad([(p0[0], -0.5, p0[1]), (p1[0], -0.5, p1[1]), (p1[0], 0.5, p1[1]), (p0[0], 0.5, p0[1])],
               (math.cos(am), 0, math.sin(am)), [(0.02, 0.02), (0.06, 0.02), (0.06, 0.06), (0.02, 0.06)])
    return mesh_file("disk", m)


def torus_mesh(R=1.0, r=0.12, seg=36, side=10):
    """A ring in the xy plane (a hoop the ball passes through), radius R."""
    m = MeshBuilder()
    grid = []
    for i in range(seg + 1):
        a = 2 * math.pi * i / seg
        row = []
        for j in range(side + 1):
            b = 2 * math.pi * j / side
            cx, cy = math.cos(a), math.sin(a)
            n = (math.cos(b) * cx, math.cos(b) * cy, math.sin(b))
            p = ((R + r * math.cos(b)) * cx, (R + r * math.cos(b)) * cy, r * math.sin(b))
            row.append(m.vert(p, n, (0.4, 0.5)))
        grid.append(row)
    for i in range(seg):
        for j in range(side):
            a, b, c, d = grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]
            m.tri(a, b, c)
            m.tri(a, c, d)
    return mesh_file("ring", m)


# ---------------------------------------------------------------- pictures
def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def track_picture(light, dark, stripes=True):
    """128 x 128: columns 0..96 the top face (a lighter band at each edge, faint cross stripes), 96..128 the
    darker sides."""
    band = mix(light, "#FFFFFF", 0.55)
    body = [
        '<rect x="0" y="0" width="96" height="128" fill="%s"/>' % light,
        '<rect x="0" y="0" width="96" height="128" fill="url(#g)"/>',
        '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.0"/>'
        '<stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0.18"/>'
        '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0.0"/></linearGradient></defs>',
        '<rect x="0" y="0" width="8" height="128" fill="%s"/>' % band,
        '<rect x="88" y="0" width="8" height="128" fill="%s"/>' % band,
        '<rect x="96" y="0" width="32" height="128" fill="%s"/>' % dark,
        '<rect x="96" y="0" width="3" height="128" fill="%s"/>' % mix(dark, "#000000", 0.2),
    ]
    if stripes:
        for y in (30, 94):
            body.append('<rect x="8" y="%d" width="80" height="4" fill="%s" opacity="0.35"/>' % (y, band))
    return svg(128, 128, "\n".join(body))


def disk_picture(light, dark, kind):
    band = mix(light, "#FFFFFF", 0.55)
    rim = mix(dark, "#000000", 0.15)
    if kind == "c":
        body = ('<rect width="128" height="128" fill="%s"/>'
                '<circle cx="64" cy="64" r="62" fill="%s"/><circle cx="64" cy="64" r="54" fill="%s"/>'
                '<circle cx="64" cy="64" r="34" fill="%s"/><circle cx="64" cy="64" r="26" fill="%s"/>'
                '<rect x="0" y="0" width="10" height="10" fill="%s"/>' % (dark, band, light, band, light, rim))
    elif kind == "d":
        body = ('<rect width="96" height="128" fill="%s"/><rect x="96" width="32" height="128" fill="%s"/>'
                '<rect x="8" y="8" width="80" height="112" fill="none" stroke="%s" stroke-width="8"/>'
                '<polygon points="48,34 70,64 48,94 26,64" fill="%s"/>' % (light, dark, band, band))
    else:
        body = ('<rect width="128" height="128" fill="%s"/>'
                '<polygon points="64,6 122,110 6,110" fill="%s"/>'
                '<polygon points="64,30 100,96 28,96" fill="%s"/>'
                '<rect x="96" y="0" width="32" height="128" fill="%s" opacity="0"/>' % (dark, band, light, dark))
    return svg(128, 128, body)


def decoration_picture(light, dark):
    band = mix(light, "#FFFFFF", 0.45)
    body = ('<rect width="96" height="128" fill="%s"/>'
            '<rect x="0" width="12" height="128" fill="%s"/><rect x="84" width="12" height="128" fill="%s"/>'
            '<rect x="96" width="32" height="128" fill="%s"/>' % (mix(light, dark, 0.35), band, band, dark))
    return svg(128, 128, body)


def tunnel_picture(light, dark):
    band = mix(light, "#FFFFFF", 0.35)
    light = mix(dark, "#FFFFFF", 0.1)
    deep = mix(dark, "#23344D", 0.3)
    body = ('<rect width="96" height="128" fill="%s"/>'
            '<rect x="0" y="0" width="96" height="14" fill="%s"/><rect x="0" y="64" width="96" height="14" fill="%s"/>'
            '<rect x="96" width="32" height="128" fill="%s"/>' % (light, band, band, deep))
    return svg(128, 128, body)


def pictures():
    d = os.path.join(A, "Plates")
    for t, (light, dark) in enumerate(THEMES):
        write(os.path.join(d, "%d.svg" % (2002 + t)), track_picture(light, dark))
        write(os.path.join(d, "%d.svg" % (4001 + t)), decoration_picture(light, dark))
        write(os.path.join(d, "%d.svg" % (8002 + t)), tunnel_picture(light, dark))
        for k in "cdt":
            write(os.path.join(d, "%s%d.svg" % (k, 2002 + t)), disk_picture(light, dark, k))
    # Danger blocks: red with a white stripe; dark red sides.
    write(os.path.join(d, "danger.svg"), svg(128, 128,
          '<rect width="96" height="128" fill="%s"/><rect x="0" y="52" width="96" height="24" fill="#FFFFFF"/>'
          '<rect x="96" width="32" height="128" fill="%s"/><rect x="96" y="52" width="32" height="24" fill="#FFFFFF"/>'
          % (DANGER, DANGER_RIM)))
    # Boost: yellow chevrons pointing forward on a transparent pad.
    chev = "".join('<polygon points="10,%d 64,%d 118,%d 118,%d 64,%d 10,%d" fill="#FFE27A" stroke="#E0B43A" '
                   'stroke-width="4"/>' % (y + 40, y, y + 40, y + 62, y + 22, y + 62) for y in (8, 70, 132))
    write(os.path.join(d, "boost.svg"), svg(128, 200, chev))
    # Trampoline: a springy pad, coral with white rings, dark rim.
    write(os.path.join(d, "trampoline.svg"), svg(128, 128,
          '<rect width="96" height="128" fill="#FF9A8B"/>'
          '<rect x="6" y="10" width="84" height="108" rx="30" fill="none" stroke="#FFFFFF" stroke-width="10"/>'
          '<rect x="28" y="40" width="40" height="48" rx="16" fill="#FFFFFF"/>'
          '<rect x="96" width="32" height="128" fill="#23344D"/>'))
    # The finish banner: a chequer.
    cells = "".join('<rect x="%d" y="%d" width="16" height="16" fill="#23344D"/>' % (x * 16, y * 16)
                    for y in range(8) for x in range(8) if (x + y) % 2 == 0)
    write(os.path.join(d, "finish.svg"), svg(128, 128, '<rect width="128" height="128" fill="#FFFFFF"/>' + cells))
    # A soft ring (landing puff, coin pickup) and a streak.
    write(os.path.join(d, "puff.svg"), svg(64, 64,
          '<defs><radialGradient id="r"><stop offset="0.55" stop-color="#FFFFFF" stop-opacity="0"/>'
          '<stop offset="0.8" stop-color="#FFFFFF" stop-opacity="0.9"/>'
          '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>'
          '<circle cx="32" cy="32" r="32" fill="url(#r)"/>'))
    write(os.path.join(d, "streak.svg"), svg(16, 64,
          '<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" '
          'stop-opacity="0"/><stop offset="0.5" stop-color="#FFFFFF" stop-opacity="1"/><stop offset="1" '
          'stop-color="#FFFFFF" stop-opacity="0"/></linearGradient></defs><rect x="6.5" width="3" height="64" '
          'rx="1.5" fill="url(#s)"/>'))


# ---------------------------------------------------------------- materials
def material(name, **fields):
    write(os.path.join(A, "materials", "run", name + ".json"), json.dumps(fields) + "\n")
    return "materials/run/" + name


def materials():
    m = {}
    m["plate"] = material("plate", shader="Unlit", texture="Plates/2002", fog=True)
    m["finish"] = material("finish", shader="Unlit", texture="Plates/2002", fog=True)
    m["decoration"] = material("decoration", shader="Lit", texture="Plates/4001", fog=True)
    m["tunnel"] = material("tunnel", shader="Unlit", texture="Plates/8002", fog=True)
    m["diskCircle"] = material("disk_circle", shader="Unlit", texture="Plates/c2002", fog=True)
    m["diskDiamond"] = material("disk_diamond", shader="Unlit", texture="Plates/d2002", fog=True)
    m["diskTriangle"] = material("disk_triangle", shader="Unlit", texture="Plates/t2002", fog=True)
    m["danger"] = material("danger", shader="Unlit", texture="Plates/danger", fog=True)
    m["boost"] = material("boost", shader="Unlit", texture="Plates/boost", fog=True, transparent=True)
    m["trampoline"] = material("trampoline", shader="Unlit", texture="Plates/trampoline", fog=True)
    m["flag"] = material("finish_flag", shader="Lit", texture="Plates/finish", fog=True, doubleSided=True)
    m["post"] = material("post", shader="Lit", color=rgba("#FFFFFF"), fog=True)
    m["coin"] = material("coin", shader="Lit", color=rgba(GOLD), fog=True)
    m["coinRim"] = material("coin_rim", shader="Lit", color=rgba(GOLD_RIM), fog=True)
    m["card"] = material("card", shader="Lit", color=rgba("#A25BFF"), fog=True)
    m["ball"] = material("ball", shader="Lit", color=rgba("#FFFFFF"), fog=True, specular=0.75, shininess=48, rim=0.35)
    m["contactShadow"] = material("contact_shadow", shader="Unlit", color=[0.04, 0.1, 0.16, 0.7], texture="ui/glow",
                                  decal=True, doubleSided=True, fog=True)
    m["ring"] = material("ring", shader="Lit", color=rgba(GOLD), fog=True)
    m["streak"] = material("streak", shader="Unlit", texture="Plates/streak", fog=False, transparent=True,
                           blend="ADDITIVE", doubleSided=True)
    m["puff"] = material("puff", shader="Unlit", texture="Plates/puff", fog=False, transparent=True,
                         doubleSided=True)
    m["spark"] = material("spark", shader="Unlit", texture="Plates/puff", fog=False, transparent=True,
                          blend="ADDITIVE")
    return m


# ---------------------------------------------------------------- prefab helpers
def obj(name, components=None, children=None, tag=None, active=None, **transform):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    comps = []
    if transform:
        t = {}
        for k in ("position", "rotation", "scale"):
            if k in transform:
                t[k] = [round(c, 4) for c in transform[k]]
        comps.append({"Transform": t})
    comps += components or []
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(path, mat):
    return [{"MeshFilter": {"mesh": path}}, {"MeshRenderer": {"material": mat}}]


def box(center, size, trigger=False, enabled=True):
    c = {"center": [round(v, 4) for v in center], "size": [round(v, 4) for v in size], "friction": 0.0}
    if trigger:
        c["isTrigger"] = True
    if not enabled:
        c["enabled"] = False
    return {"BoxCollider": c}


def prefab(name, top):
    write(os.path.join(A, "prefabs", "Run", name + ".json"), json.dumps({"objects": [top]}, indent=1) + "\n")


def incline(name, start, ratio, length, width, thickness, components_fn, tag=None, extra=None):
    """A slab whose top face runs from `start` (y, z of the top line at the near end) down `ratio` units per
    unit of z over `length` units of z. Returns an object rotated about x."""
    y0, z0 = start
    ang = math.degrees(math.atan(ratio))
    hyp = length * math.sqrt(1 + ratio * ratio)
    c, s = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    # Centre of the slab: the middle of the top line, moved half the thickness along the face's normal.
    mid = (y0 - ratio * length / 2, z0 + length / 2)
    n = (c, s)  # the top face's normal in (y, z) after the rotation
    centre = (mid[0] - n[0] * thickness / 2, mid[1] - n[1] * thickness / 2)
    comps = components_fn(width, thickness, hyp)
    return obj(name, comps, extra, tag=tag, position=(0, centre[0], centre[1]), rotation=(ang, 0, 0),
               scale=(width, thickness, hyp))


def point_on(start, ratio, z, above):
    """A point `above` units over the top line (along its normal) at z, with the line's rotation."""
    y0, z0 = start
    ang = math.atan(ratio)
    y = y0 - ratio * (z - z0)
    return (y + math.cos(ang) * above, z + math.sin(ang) * above), math.degrees(ang)


# ---------------------------------------------------------------- the pieces
# Plates: every plate of a chain is one incline of 12 forward and 10 down (the generator's size (6, 1, 1)
# steps), 15.63 long along the slope, so consecutive plates meet edge to edge; the chain's colliders live on
# its first plate. The top face is at y = +0.2 in the plate's own (rotated) space.
PLATE_ANGLE = math.degrees(math.atan(10 / 12))
PLATE_LEN = 15.63
SLOPE_RATIO, SLOPE_LENG = 1.2, 100
SLOPES_RATIO, SLOPES_LENG = 0.8, 120
CIRCLE_LENG = 60
ROLLER_LENG = 170
DISK_LENG = 60
TUNNEL_LENG, LONG_LENG = 75, 300
TUNNEL_APRON = 20
ROLLER_APRON = 10
# The roller's top lines (y, z): the kicker's foot, the landing ramp's start and its end, 1 over and 2 short
# of the cursor step (-100, 170) that follows a roller.
ROLLER_KICK, ROLLER_LAND, ROLLER_END = (-44.0, 62.0), (-43.0, 78.0), (-99.0, 168.0)
BEGIN_LENG = 70


def plate_prefab(M, slab):
    trampoline = obj("Trampoline", [
        {"Quarno::Application::Entities::Trampoline": {"element": "Plate/Trampoline/Pad"}},
        box((0, 1.2, -1.6), (4.5, 2.0, 3.0), trigger=True)], [
        obj("Pad", [{"Quarno::Node": {"autocreate": True}}], [
            obj("Mesh", mesh(slab, M["trampoline"]), position=(0, 0.45, -1.6), scale=(12, 0.5, 2.8))],
            scale=(1 / 3, 1, 1))], tag="TRAMPOLINE", active=False, position=(0, 0, 15.62))
    boost = obj("Boost", [{"Quarno::Application::Entities::Boost": {}}, box((0, 1.2, 8), (5, 2.0, 6), trigger=True)],
                [obj("Chevrons", [{"MeshFilter": {"mesh": "builtin/quad"}}, {"MeshRenderer": {"material": M["boost"]}}],
                     position=(0, 0.26, 8), rotation=(90, 0, 0), scale=(4.2, 6.5, 1)),
                 obj("Sparks", [particles("#FFE27A", rate=18, speed=(4, 9), size=(0.3, 0.6), life=(0.3, 0.6),
                                          mat=M["spark"], extra={"playOnAwake": True, "shape": "BOX",
                                                                 "shapeBoxSize": [4, 0.2, 6]})],
                     position=(0, 0.5, 8), rotation=(-90, 0, 0))],
                tag="BOOST", active=False)
    top = obj("Plate", [
        {"Quarno::Application::Entities::Plate": {
            "trampoline": "Plate/Trampoline", "boost": "Plate/Boost",
            "collider1": "Plate/Solid", "collider2": "Plate/Trigger", "lengthOfDeath": 100}}], [
        obj("Solid", [box((0, -0.8, PLATE_LEN / 2), (6, 2, PLATE_LEN))]),
        obj("Trigger", [box((0, 0, PLATE_LEN / 2), (6, 2, PLATE_LEN), trigger=True)], tag="PLATE"),
        obj("Mesh", mesh(slab, M["plate"]), position=(0, -0.8, PLATE_LEN / 2 + 0.005), scale=(6, 2, PLATE_LEN + 0.01)),
        trampoline, boost], rotation=(PLATE_ANGLE, 0, 0))
    prefab("Plate", top)


def coin_prefab(M):
    coin = obj("Coin", [
        {"Quarno::Application::Entities::Coin": {"audioSources": {"coin": "Coin/Sound"}, "spin": "Coin/Face",
                                                 "spinTime": 1.2, "lengthOfDeath": 100}},
        box((0, 0.5, 0), (1.0, 1.0, 1.0), trigger=True)], [
        obj("Face", [{"Quarno::Node": {"autocreate": True}}], [
            obj("Mesh", mesh("builtin/cylinder", M["coin"]), rotation=(90, 0, 0), scale=(0.8, 0.07, 0.8)),
            obj("Rim", mesh("builtin/cylinder", M["coinRim"]), position=(0, 0, 0.01), rotation=(90, 0, 0),
                scale=(0.9, 0.05, 0.9))], position=(0, 0.5, 0)),
        obj("Sound", [{"AudioSource": {"clip": "sounds/coin", "volume": 0.7}}])], tag="COIN", scale=(2, 2, 2))
    prefab("Coin", coin)
    card = obj("ItemCard", [
        {"Quarno::Application::Entities::ItemCard": {"audioSources": {"coin": "ItemCard/Sound"}}},
        box((0, 0.6, 0), (1.0, 1.2, 0.4), trigger=True)], [
        obj("Mesh", mesh("builtin/box", M["card"]), position=(0, 0.6, 0), scale=(0.8, 1.1, 0.1)),
        obj("Sound", [{"AudioSource": {"clip": "sounds/card", "volume": 0.7}}])], tag="ItemCard", scale=(2, 2, 2))
    prefab("ItemCard", card)


def danger_prefab(M, slab):
    # Placed by the long tunnel at 3 units above its ball line, scale 2, rotated with the floor: reaches down
    # through the floor and up 4 units over it.
    top = obj("DangerBlock", [{"Quarno::Application::Entities::DangerBlock": {}}], [
        obj("Block", [box((0, 0, 0), (1, 1, 1))] + mesh(slab, M["danger"]), tag="DANGER",
            position=(0, -0.8, 0), scale=(1, 2.6, 1))])
    prefab("DangerBlock", top)


def tube(prefix, start, ratio, z0, z1, tunnel_mat, road_mat, slab, floor_tag, floor_comps, roof_from=None,
         width=12.0, height=11.0, apron=0.0):
    """The floor, walls and roof of a straight stretch of tunnel whose ball line is `start` (y at z = 0). With
    an `apron`, a flat lip that long runs back from the floor's near edge at its height: a ball that drops in
    front of the mouth lands on it and rolls in, instead of meeting the floor's end face."""
    floor_top = (start[0] - 1.5, 0)  # the floor's top runs 1.5 below the ball line
    line_y0 = floor_top[0] - ratio * z0
    parts = []
    parts.append(incline(prefix + "Floor", (line_y0, z0), ratio, z1 - z0, width, 2.0,
                         lambda w, t, h: floor_comps + [box((0, 0, 0), (1, 1, 1))] + mesh(slab, road_mat),
                         tag=floor_tag))
    if apron > 0:
        parts.append(obj(prefix + "Apron", [box((0, 0, 0), (1, 1, 1))] + mesh(slab, road_mat),
                         position=(0, round(line_y0 - 1.0, 4), z0 - apron / 2), scale=(width, 2.0, apron)))
    ang = math.atan(ratio)
    cy, sz = math.cos(ang), math.sin(ang)

    def along(name, off_x, up, w, t, za, zb, tag=None, mat=tunnel_mat):
        o = incline(name, (line_y0 - ratio * (za - z0) + cy * up, za + sz * up), ratio, zb - za, w, t,
                    lambda w_, t_, h_: [box((0, 0, 0), (1, 1, 1))] + mesh(slab, mat), tag=tag)
        o["components"][0]["Transform"]["position"][0] = off_x
        return o

    parts.append(along(prefix + "WallL", -(width / 2 + 1), height, 2.0, height + 2, z0, z1))
    parts.append(along(prefix + "WallR", width / 2 + 1, height, 2.0, height + 2, z0, z1))
    rz = roof_from if roof_from is not None else z0
    if rz < z1:
        parts.append(along(prefix + "Roof", 0, height + 2, width + 4, 2.0, rz, z1, tag="TUNNELTOP"))
    return parts


def tunnel_prefab(M, slab):
    # Ball line y = -15 - z (the coins' line); the floor 1.5 below it; the cursor leaves at (75, -120), 30
    # under the floor's end, so the ball drops onto the next piece.
    # Open at the top but for its last stretch, so a ball dropping in from high above lands inside.
    parts = tube("", (-15, 0), 1.0, -12, TUNNEL_LENG, M["tunnel"], M["plate"], slab, "TUNNEL",
                 [{"Quarno::Application::Entities::TunnelPlate": {}}], roof_from=55, apron=TUNNEL_APRON)
    for p in parts:
        p["name"] = {"Floor": "Road", "Roof": "Top"}.get(p["name"], p["name"])
    # The side blocks' mesh is the unit slab scaled by a child, so the block's own placement stays (x, y, z).
    def side_block(name, x):
        return obj(name, [box((0, 0.47, 0), (3, 3.1, 3))], [
            obj("Mesh", mesh(slab, M["danger"]), position=(0, 0.47, 0), scale=(3, 3.1, 3))],
            tag="DANGER", active=False, position=(x, -25, 10), rotation=(45, 0, 0))
    stripes = obj("Danger", [], [
        obj("StripeL", mesh(slab, M["danger"]), position=(-5.85, -44, 30), rotation=(45, 0, 0), scale=(0.3, 1.2, 60)),
        obj("StripeR", mesh(slab, M["danger"]), position=(5.85, -44, 30), rotation=(45, 0, 0), scale=(0.3, 1.2, 60))])
    stripes["components"] = [{"MeshRenderer": {"material": M["danger"]}}]
    top = obj("Tunnel", [{"Quarno::Application::Entities::Tunnel": {
        "topRender": "Tunnel/Top", "dangerRender": "Tunnel/Danger", "roadRender": "Tunnel/Road", "lengthOfDeath": 120,
        "left": "Tunnel/Left", "right": "Tunnel/Right", "leng": TUNNEL_LENG}}],
        parts + [side_block("Left", -3.0), side_block("Right", 3.0), stripes])
    prefab("Tunnel", top)


def long_tunnel_prefab(M, slab):
    # 45 degrees down to z = 250, then a gentler floor that ends 2 over the next piece at (300, -300).
    a = tube("A", (-15, 0), 1.0, -12, 250, M["tunnel"], M["plate"], slab, "TUNNEL",
             [{"Quarno::Application::Entities::TunnelPlate": {}}], roof_from=150, apron=TUNNEL_APRON)
    y250 = -15 - 250
    ratio_b = ((y250) - (-298.5)) / 50.0
    b = tube("B", (y250 + ratio_b * 250, 0), ratio_b, 250, LONG_LENG, M["tunnel"], M["plate"], slab, "SLOP", [],
             roof_from=LONG_LENG)
    top = obj("TunnelLongLong", [{"Quarno::Application::Entities::TunnelLongLong": {
        "landRenders": ["TunnelLongLong/AFloor", "TunnelLongLong/BFloor"], "leng": LONG_LENG,
        "lengthOfDeath": LONG_LENG + 40}}], a + b)
    prefab("TunnelLongLong", top)


def begin_prefab(M, slab):
    pad = obj("Pad", [box((0, 0, 0), (1, 1, 1))] + mesh(slab, M["plate"]), tag="BEGIN",
              position=(0, -2, -2), scale=(10, 2, 12))
    ramp = incline("Ramp", (-2.2, 4), 98 / 66, BEGIN_LENG - 4, 10, 2.0,
                   lambda w, t, h: [box((0, 0, 0), (1, 1, 1))] + mesh(slab, M["plate"]), tag="SLOP")
    walls = []
    for x in (-6, 6):
        walls.append(obj("Wall%s" % ("L" if x < 0 else "R"), [box((0, 0, 0), (1, 1, 1))] + mesh(slab, M["tunnel"]),
                         position=(x, 2, -2), scale=(2, 10, 12)))
    roof = obj("Top", mesh(slab, M["tunnel"]), position=(0, 8, -4), scale=(14, 2, 8))
    top = obj("BeginTunnel", [{"Quarno::Application::Entities::BeginTunnel": {
        "meshRender": "BeginTunnel/Pad", "topRender": "BeginTunnel/Top", "roadRender": "BeginTunnel/Ramp",
        "leng": BEGIN_LENG, "lengthOfDeath": BEGIN_LENG + 40}}], [pad, ramp, roof] + walls)
    prefab("BeginTunnel", top)


def slope_spots(start, ratio, zs, root):
    spots = []
    for k, z in enumerate(zs):
        (y, zz), ang = point_on(start, ratio, z, 0.3)
        spots.append(obj("Spot%d" % k, position=(0, y, zz), rotation=(ang, 0, 0)))
    return spots, ["%s/Spots/Spot%d" % (root, k) for k in range(len(zs))]


def slope_prefab(M):
    # The surface mesh carries its collider, so the generator's x scale of the mesh narrows both.
    start = (-0.5, 0)
    length = SLOPE_LENG
    ang = math.atan(SLOPE_RATIO)
    hyp = length * math.sqrt(1 + SLOPE_RATIO ** 2)
    surface_mesh = sized_box_mesh("slope_surface", (-3, -2, 0), (3, 0, hyp), top_v=(0, 6))
    (y0, z0) = start
    surface = obj("Surface", [box((0, -1, hyp / 2), (6, 2, hyp))] + mesh(surface_mesh, M["plate"]), tag="SLOP",
                  position=(0, y0, z0), rotation=(math.degrees(ang), 0, 0))
    spots, paths = slope_spots(start, SLOPE_RATIO, [14, 30, 46, 62, 78], "ThinSlope")
    top = obj("ThinSlope", [{"Quarno::Application::Entities::Slope": {
        "meshRender": "ThinSlope/Surface", "leng": SLOPE_LENG, "poss": paths,
        "lengthOfDeath": SLOPE_LENG + 40}}],
        [surface, obj("Spots", children=spots)])
    prefab("ThinSlope", top)


def slope_s_prefab(M, slab):
    # A chicane: three straight stretches, each set a little to the side of the one before and overlapping it,
    # 0.8 down per unit forward. Straight stretches keep every contact in the track's up-forward plane.
    stretches = [(0.0, 0.0, 44.0), (2.6, 40.0, 84.0), (-2.6, 80.0, SLOPES_LENG)]
    segs, spots = [], []
    for k, (x, za, zb) in enumerate(stretches):
        seg = incline("Turn%d" % k, (-0.5 - SLOPES_RATIO * za, za), SLOPES_RATIO, zb - za, 6.0, 2.0,
                      lambda w, t, h: [box((0, 0, 0), (1, 1, 1))] + mesh(slab, M["plate"]), tag="SLOP")
        seg["components"][0]["Transform"]["position"][0] = x
        segs.append(seg)
        (y, zz), a2 = point_on((-0.5, 0), SLOPES_RATIO, (za + zb) / 2, 0.3)
        spots.append(obj("Spot%d" % k, position=(x, y, zz), rotation=(a2, 0, 0)))
    top = obj("ThinSlopeS", [{"Quarno::Application::Entities::Slope": {
        "meshRender": "ThinSlopeS/Turn0", "leng": SLOPES_LENG, "lengthOfDeath": SLOPES_LENG + 40,
        "poss": ["ThinSlopeS/Spots/Spot%d" % k for k in range(3)]}}], segs + [obj("Spots", children=spots)])
    prefab("ThinSlopeS", top)


def plate_circle_prefab(M, slab, ring):
    start = (-0.5, 0)
    surf = incline("Surface", start, SLOPE_RATIO, CIRCLE_LENG, 8, 2.0,
                   lambda w, t, h: [box((0, 0, 0), (1, 1, 1))] + mesh(slab, M["plate"]), tag="SLOP")
    (y, z), ang = point_on(start, SLOPE_RATIO, 28, 5.0)
    hoop = obj("Ring", mesh(ring, M["ring"]), position=(0, y, z), rotation=(ang - 90 + 90, 0, 0), scale=(5.5, 5.5, 5.5))
    hoop["components"][0]["Transform"]["rotation"] = [round(ang, 4), 0, 0]
    trig = obj("Circle", [box((0, 0, 0), (7, 9, 5), trigger=True)], tag="CIRCLE", position=(0, y, z),
               rotation=(ang, 0, 0))
    top = obj("PlateCircle", [{"Quarno::Application::Entities::PlateCircle": {
        "meshRenders": ["PlateCircle/Surface", "PlateCircle/Ring"], "leng": CIRCLE_LENG,
        "lengthOfDeath": CIRCLE_LENG + 40}}], [surf, hoop, trig])
    prefab("PlateCircle", top)


def roller_prefab(M, slab):
    # The upper ramp runs down to a kicker whose JUMP volume throws the ball high up (3 x its forward speed)
    # while its forward speed falls to the air minimum; it comes down 44 to 69 further on the lower ramp,
    # which carries it on to the piece's end just over the cursor, so whatever follows a roller is met as
    # after any other piece.
    start = (-1.0, -6)
    ratio = (ROLLER_KICK[0] - start[0]) / (start[1] - ROLLER_KICK[1])
    ramp = incline("Ramp", start, ratio, ROLLER_KICK[1] - start[1], 8, 2.0,
                   lambda w, t, h: [box((0, 0, 0), (1, 1, 1))] + mesh(slab, M["plate"]), tag="ROLLER")
    kick_len = 13
    lip = incline("Lip", ROLLER_KICK, -0.25, kick_len, 8, 2.0,
                  lambda w, t, h: [box((0, 0, 0), (1, 1, 1))] + mesh(slab, M["plate"]))
    kick_top = (ROLLER_KICK[0] + 0.25 * kick_len, ROLLER_KICK[1] + kick_len)
    jump = obj("Jump", [box((0, 0, 0), (9, 6, 5), trigger=True)], tag="JUMP",
               position=(0, kick_top[0] + 1.25, kick_top[1] - 2))
    land_ratio = (ROLLER_LAND[0] - ROLLER_END[0]) / (ROLLER_END[1] - ROLLER_LAND[1])
    land = incline("Landing", ROLLER_LAND, land_ratio, ROLLER_END[1] - ROLLER_LAND[1], 8, 2.0,
                   lambda w, t, h: [box((0, 0, 0), (1, 1, 1))] + mesh(slab, M["plate"]), tag="ROLLER")
    # A flat lip before the ramp's top edge: a ball dropping just in front lands on it and rolls onto the
    # ramp, instead of meeting the edge and being thrown back.
    apron = obj("Apron", [box((0, 0, 0), (1, 1, 1))] + mesh(slab, M["plate"]),
                position=(0, start[0] - 1.0, start[1] - ROLLER_APRON / 2), scale=(8, 2.0, ROLLER_APRON))
    rollers = []
    for line_start, line_ratio, z0, z1 in ((start, ratio, start[1], ROLLER_KICK[1]),
                                           (ROLLER_LAND, land_ratio, ROLLER_LAND[1], ROLLER_END[1])):
        z = z0 + 10
        while z < z1 - 4:
            (y, zz), ang = point_on(line_start, line_ratio, z, 0.15)
            rollers.append(obj("Roll%d" % len(rollers), mesh("builtin/cylinder", M["tunnel"]), position=(0, y, zz),
                               rotation=(0, 0, 90), scale=(0.7, 4.2, 0.7)))
            z += 12.5
    rails = []
    for x in (-4.6, 4.6):
        for part, (line_start, line_ratio, length) in (
                ("", (start, ratio, ROLLER_KICK[1] - start[1])),
                ("Landing", (ROLLER_LAND, land_ratio, ROLLER_END[1] - ROLLER_LAND[1]))):
            rails.append(incline("Rail%s%s" % (part, "L" if x < 0 else "R"), (line_start[0] + 1.6, line_start[1]),
                                 line_ratio, length, 1.0, 1.2, lambda w, t, h: mesh(slab, M["tunnel"])))
            rails[-1]["components"][0]["Transform"]["position"][0] = x
    top = obj("RollerEnd", [{"Quarno::Application::Entities::Roller": {
        "meshRender": "RollerEnd/Ramp", "leng": ROLLER_LENG, "lengthOfDeath": ROLLER_LENG + 40}}],
        [ramp, apron, lip, jump, land, obj("Rolls", children=rollers)] + rails)
    prefab("RollerEnd", top)


def disk_prefabs(M, disk, prism, slab):
    # A disk spans z 0..leng from its origin (scaled by the generator's s, so consecutive disks meet); its
    # top face is at y = 0. The ball bounces off with half its forward speed upward.
    L = DISK_LENG
    shapes = {
        "DiskCircle": ([box((0, 0, 0), (0.92, 1, 0.92))], disk, M["diskCircle"], (0, 0, 0), 0),
        "DiskDiamond": ([box((0, 0, 0), (1, 1, 1))], slab, M["diskDiamond"], (0, 45, 0), 1),
        "DiskTriangle": ([box((0, 0, -0.05), (0.62, 1, 0.6))], prism, M["diskTriangle"], (0, 0, 0), 2),
    }
    for name, (col, mpath, mat, rot, kind) in shapes.items():
        scale = (L / math.sqrt(2), 1.5, L / math.sqrt(2)) if kind == 1 else (L, 1.5, L)
        top_obj = obj("Top", col + mesh(mpath, mat), tag="DISK", position=(0, -0.75, L / 2), rotation=rot, scale=scale)
        top = obj(name, [{"Quarno::Application::Entities::Disk": {
            "diskType": kind, "meshRender": name + "/Top", "leng": L, "jumpRate": 0.5}}], [top_obj])
        prefab(name, top)


def finish_prefab(M, slab):
    # Long and wide, so a ball flying in from a jump still comes down on it.
    surf = obj("Surface", [box((0, 0, 0), (1, 1, 1))] + mesh(slab, M["finish"]), position=(0, -2, 66), scale=(28, 2, 140))
    trig = obj("Trigger", [box((0, 0, 0), (1, 1, 1), trigger=True)], tag="FINISH", position=(0, 2, 66), scale=(28, 6, 140))
    posts = [obj("Post%s" % s, mesh("builtin/cylinder", M["post"]), position=(x, 5, 22), scale=(1.2, 6, 1.2))
             for s, x in (("L", -13), ("R", 13))]
    banner = obj("Banner", mesh("builtin/box", M["flag"]), position=(0, 11.5, 22), scale=(27, 3, 0.6))
    confetti = obj("Confetti", [{"ParticleSystem": {
        "playOnAwake": False, "looping": False, "duration": 1.5, "startLifetime": {"min": 1.2, "max": 2.2},
        "startSpeed": {"min": 18, "max": 34}, "startSize": {"min": 0.6, "max": 1.1}, "gravityModifier": 2.5,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": 60}, {"time": 0.4, "count": 40}],
        "shape": "CONE", "shapeAngle": 40, "shapeRadius": 3, "simulationSpace": "WORLD",
        "startColor": rgba("#FFE27A"), "endAlphaMultiplier": 0.2, "material": M["spark"]}}],
        position=(0, 4, 24), rotation=(-90, 0, 0))
    top = obj("FinishPlate", [{"Quarno::Application::Entities::FinishPlate": {
        "psGameWin": "FinishPlate/Confetti", "meshRender": "FinishPlate/Surface", "lengthOfDeath": 180}}],
        [surf, trig, banner, confetti] + posts)
    prefab("FinishPlate", top)


def decoration_prefabs(M, slab):
    pillar = obj("Decoration1", [{"Quarno::Application::Entities::Decoration": {
        "element": "Decoration1/Element", "meshRender": "Decoration1/Element/Column", "lengthOfDeath": 120}}], [
        obj("Element", [{"Quarno::Node": {}}], [
            obj("Column", mesh(slab, M["decoration"]), position=(0, -138.5, 0), scale=(6, 80, 6)),
            obj("Cap", mesh("builtin/sphere", M["decoration"]), position=(0, -98.5, 0), scale=(7, 7, 7))])])
    prefab("Decoration1", pillar)
    shapes = {"Decoration2": "builtin/box", "Decoration3": "builtin/sphere", "Decoration4": "builtin/cylinder",
              "Decoration5": "builtin/capsule"}
    for name, shape in shapes.items():
        d = obj(name, [{"Quarno::Application::Entities::Decoration": {
            "element": name + "/Element", "meshRender": name + "/Element/Shape", "lengthOfDeath": 150}}], [
            obj("Element", [{"Quarno::Node": {}}], [
                obj("Shape", mesh(shape, M["decoration"]), rotation=(20, 35, 10), scale=(9, 9, 9))])])
        prefab(name, d)


def streak_prefabs(M):
    speed = obj("SpeedStreak", [{"Quarno::Application::Entities::CharacterDecoration2": {}},
                                {"MeshFilter": {"mesh": "builtin/quad"}}, {"MeshRenderer": {"material": M["streak"]}}],
                scale=(2, 30, 2))
    prefab("SpeedStreak", speed)
    ground = obj("GroundStreak", [{"Quarno::Application::Entities::CharacterDecoration3": {
        "element": "GroundStreak/Element"}}], [
        obj("Element", [{"Quarno::Node": {"autocreate": True}}, {"MeshFilter": {"mesh": "builtin/quad"}},
                        {"MeshRenderer": {"material": M["streak"]}}], scale=(0.5, 2, 1))])
    prefab("GroundStreak", ground)
    prefab("Decoration0", obj("CharacterDecoration1", [{"Quarno::Application::Entities::CharacterDecoration1": {}}]))


def particles(color, rate=40, speed=(2, 5), size=(0.4, 0.9), life=(0.4, 0.8), mat=None, extra=None):
    ps = {"playOnAwake": False, "looping": True, "startLifetime": {"min": life[0], "max": life[1]},
          "startSpeed": {"min": speed[0], "max": speed[1]}, "startSize": {"min": size[0], "max": size[1]},
          "rateOverTime": rate, "shape": "SPHERE", "shapeRadius": 0.9, "simulationSpace": "WORLD",
          "startColor": rgba(color), "endSizeMultiplier": 0.2, "endAlphaMultiplier": 0.0, "material": mat}
    ps.update(extra or {})
    return {"ParticleSystem": ps}


def ball_prefab(M):
    fx = {"Fire": "#FF9A3D", "Lightning": "#8EE9FF", "Teleport": "#C7A6FF", "Water": "#4AB8FF", "Snow": "#FFFFFF",
          "Music": "#FF8BD1", "TeleportFollow": "#A25BFF", "TeleportHit": "#E6D8FF", "Bats": "#8A64E0"}
    fx_objs = [obj(name, [particles(c, mat=M["spark"])], active=False) for name, c in fx.items()]
    lights = [obj("Light%d" % k, [{"LineRenderer": {"useWorldSpace": True, "startWidth": 0.5, "endWidth": 0.2,
                                                    "startColor": rgba("#E6F7FF"), "endColor": rgba("#8EC5FF", 0.6),
                                                    "material": M["streak"]}},
                                  {"Quarno::Application::Misc::UVChainLightning": {"start": "Ball"}}], active=False)
              for k in (1, 2, 3)]
    trails = [obj("Trail%d" % k, [{"TrailRenderer": {"time": 0.25, "startWidth": 1.4 - 0.5 * k, "endWidth": 0.0,
                                                     "startColor": [1, 1, 1, 0.55], "endColor": [1, 1, 1, 0],
                                                     "minVertexDistance": 0.4, "material": M["streak"]}}],
                  position=(0, 0, 0)) for k in (1, 2)]
    sounds = obj("Sounds", [], [obj(n, [{"AudioSource": {"clip": c, "volume": 0.8}}])
                                for n, c in (("Boost", "sounds/boost"), ("Plate", "sounds/plate"),
                                             ("Trampoline", "sounds/trampoline"))])
    ball = obj("Ball", [
        {"Rigidbody": {"mass": 1, "drag": 0, "angularDrag": 0, "useGravity": True, "isKinematic": True,
                       "constraints": 114, "collisionDetectionMode": "CONTINUOUS"}},
        {"SphereCollider": {"radius": 1.0, "friction": 0.0, "bounciness": 0.0}},
        {"Quarno::Application::Entities::Character": {
            "audioSources": {"boost": "Ball/Sounds/Boost", "plate": "Ball/Sounds/Plate",
                             "trampoline": "Ball/Sounds/Trampoline"},
            "audioSourcesStates": {"coin": {"pause": 1.0, "value": 1.0}},
            "ballMeshFilter": "Ball/Mesh", "decMeshFilter": "Ball/Dec", "decRenderer": "Ball/Dec",
            "fireParticles": "Ball/Fire", "linghtParticles": "Ball/Lightning", "teleParticles": "Ball/Teleport",
            "shuiParticles": "Ball/Water", "snowParticles": "Ball/Snow", "musicParticles": "Ball/Music",
            "teleFollowParticles": "Ball/TeleportFollow", "teleHitParticles": "Ball/TeleportHit",
            "psBianfu": "Ball/Bats", "trail1": "Ball/Trail1", "trail2": "Ball/Trail2",
            "uvLight1": "Ball/Light1", "uvLight2": "Ball/Light2", "uvLight3": "Ball/Light3", "psCoin": "Ball/CoinRing",
            "rotationDecreaseFactor": 0.3, "speedDecreaseFactor": 0.08, "speedStart": 40, "speedMin": 30,
            "gravity": [0, -220, 0], "lengthOfDeath": 100}}], [
        obj("Mesh", [{"MeshFilter": {"mesh": "builtin/sphere"}}, {"MeshRenderer": {"material": M["ball"]}}],
            scale=(2, 2, 2)),
        obj("Dec", [{"MeshFilter": {}}, {"MeshRenderer": {"material": M["ball"]}}], active=False, scale=(2, 2, 2)),
        sounds,
        obj("CoinRing", [particles("#FFC83D", rate=0, speed=(6, 9), size=(0.5, 0.8), life=(0.25, 0.4),
                                   mat=M["spark"], extra={"looping": False, "duration": 0.3,
                                                          "bursts": [{"time": 0, "count": 14}], "shapeRadius": 1.2})])]
        + trails + fx_objs + lights, tag="CHARACTER")
    prefab("Ball", ball)
    # The contact shadow lies along the 39.8-degree plates under the ball; the ball shows it while it is
    # created (the content itself stays up in the menu) and fades it in the air.
    content = obj("BallContent", [{"Quarno::Node": {"autocreate": True}}], [
        obj("Puff", [{"Quarno::Node": {}}, {"MeshFilter": {"mesh": "builtin/quad"}},
                     {"MeshRenderer": {"material": M["puff"]}}], position=(0, -0.9, 0), rotation=(90, 0, 0)),
        obj("Shadow", [{"Quarno::Node": {}}, {"MeshFilter": {"mesh": "builtin/quad"}},
                       {"MeshRenderer": {"material": M["contactShadow"]}}], position=(0, -0.69, -0.58),
            rotation=(129.8, 0, 0), scale=(2.8, 2.8, 2.8))])
    prefab("BallContent", content)


def currency_icon_prefab():
    # The mission reward popup's burst takes its diamond icons from the run's "currency" pool.
    top = {"name": "CurrencyIcon", "components": [
        {"RectTransform": {"sizeDelta": [110, 110]}},
        {"Image": {"sprite": "ui/icon-diamond", "raycastTarget": False}},
        {"Quarno::Node": {}}]}
    write(os.path.join(A, "prefabs", "Run", "CurrencyIcon.json"), json.dumps({"objects": [top]}, indent=1) + "\n")


def touch_prefab():
    top = {"name": "TouchArea", "components": [
        {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"Image": {"color": [1, 1, 1, 0], "raycastTarget": True}},
        {"Quarno::Application::Entities::Control": {
            "autocreate": True, "scale": 18, "factor": 6, "cameraPositionRangeMin": -15,
            "cameraPositionRangeMax": 15, "cameraPositionFactor": 0.7, "elementPositionRangeMin": -15,
            "elementPositionRangeMax": 15}}]}
    write(os.path.join(A, "prefabs", "Run", "TouchArea.json"), json.dumps({"objects": [top]}, indent=1) + "\n")


POOLS = [  # pool field, template prefab
    ("decoration1", "Decoration1"), ("decoration2", "Decoration2"), ("decoration3", "Decoration3"),
    ("decoration4", "Decoration4"), ("decoration5", "Decoration5"), ("plate", "Plate"),
    ("coin", "Coin"), ("itemCard", "ItemCard"), ("characterDecoration1", "Decoration0"),
    ("characterDecoration2", "SpeedStreak"), ("characterDecoration3", "GroundStreak"),
    ("finishPlate", "FinishPlate"), ("tunnels", "Tunnel"), ("tunnelLongLong", "TunnelLongLong"),
    ("dangerBlock", "DangerBlock"), ("thinSlope", "ThinSlope"), ("thinSlopeS", "ThinSlopeS"),
    ("begin", "BeginTunnel"), ("diskCircle", "DiskCircle"), ("diskDiamond", "DiskDiamond"),
    ("diskTriangle", "DiskTriangle"), ("rollerEnd", "RollerEnd"), ("plateCircle", "PlateCircle"),
    ("currency", "CurrencyIcon")]


def track_prefab(M):
    templates = [{"prefab": "prefabs/Run/" + p, "name": p} for p in sorted(set(p for _, p in POOLS))]
    pools = [obj(field, [{"Quarno::Pool": {"reference": "Track/Templates/" + tpl}}]) for field, tpl in POOLS]
    elements = obj("Elements", [{"Quarno::Application::Entities::Elements": {
        field: "Track/Elements/" + field for field, _ in POOLS}}], pools)
    generator = obj("Generator", [{"Quarno::Application::Entities::Generator": {
        "autocreate": True, "components": {"plate": "Track/Generator/Plate"}, "distance": 420, "maxPasses": 256}}], [
        obj("Plate", [{"Quarno::Application::Generators::Plate": {
            "active": True,
            "settings": {"plate": {"active": True, "minSize": 1, "maxSize": 4, "size": [6, 1, 1],
                                   "space": [8, 24, 8]},
                         "decoration": {"active": True, "minCount": 1, "maxCount": 2, "space1": 52,
                                        "space2": 30}}}}])])
    theme = obj("Theme", [{"Quarno::Application::Misc::UICorlorController": {
        "colors": [rgba(l) for l, _ in THEMES],
        "matPlate": M["plate"], "matDecoration": M["decoration"], "matFinish": M["finish"],
        "matShapeTunnel": M["tunnel"], "matDiskCircle": M["diskCircle"], "matDiskDiamond": M["diskDiamond"],
        "matDiskTran": M["diskTriangle"]}}])
    top = obj("Track", [], [generator, elements, theme, obj("Templates", children=templates, active=False)])
    write(os.path.join(A, "prefabs", "Run", "Track.json"), json.dumps({"objects": [top]}, indent=1) + "\n")


def main():
    pictures()
    M = materials()
    slab = slab_mesh()
    disk = disk_mesh()
    prism = prism_mesh()
    ring = torus_mesh()
    plate_prefab(M, slab)
    coin_prefab(M)
    danger_prefab(M, slab)
    tunnel_prefab(M, slab)
    long_tunnel_prefab(M, slab)
    begin_prefab(M, slab)
    slope_prefab(M)
    slope_s_prefab(M, slab)
    plate_circle_prefab(M, slab, ring)
    roller_prefab(M, slab)
    disk_prefabs(M, disk, prism, slab)
    finish_prefab(M, slab)
    decoration_prefabs(M, slab)
    streak_prefabs(M)
    ball_prefab(M)
    touch_prefab()
    currency_icon_prefab()
    track_prefab(M)


if __name__ == "__main__":
    main()
