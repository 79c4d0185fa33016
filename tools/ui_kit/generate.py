#!/usr/bin/env python3
"""Writes the UI sprite kit (SVG sprites plus their .sprite.json settings) from the palette table.

usage: generate.py PALETTE_JSON OUT_DIR [--atlas]

Every colour comes from the palette (assets/ui/palette.json) or is mixed from it, so a palette change
restyles the whole kit. Sizes are canvas units at the 1080 x 1920 reference. Sliced sprites are drawn at
1x; icons at 1.5x so that popped-up rewards stay sharp. OUT_DIR/ui/kit.json lists every sprite by group.

--atlas also packs the sprites into one sheet (ui/atlas.svg) and points each sprite's settings at its
rectangle there ("atlas", "rect"): fewer textures and draw calls, for a sprite loader that reads those keys
(the build does not pass it yet).
"""
import json
import math
import os
import re
import sys

ICON = 128          # icon canvas (canvas units)
ICON_SCALE = 1.5    # icon raster scale
OUTLINE = 8         # icon outline width
BASE = 10           # button and panel base under the face
STRETCHED = {"dim", "backdrop-sky", "backdrop-warm"}


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(v))):02X}" for v in rgb)


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighter(c, t=0.18):
    return mix(c, "#FFFFFF", t)


def desaturate(c, keep=0.4):
    """The colour at `keep` of its saturation, lightness kept (disabled controls)."""
    r, g, b = (v / 255 for v in hex_rgb(c))
    mx, mn = max(r, g, b), min(r, g, b)
    l = (mx + mn) / 2
    return rgb_hex(tuple((l + (v - l) * keep) * 255 for v in (r, g, b)))


class Kit:
    def __init__(self, palette):
        self.p = palette
        self.sprites = {}  # name -> (svg text, meta)
        self.sizes = {}    # name -> (width, height) in canvas units
        self.parts = {}    # name -> (defs, body)
        self.groups = {}

    def add(self, group, name, width, height, body, defs="", meta=None):
        self.sizes[name] = (width, height)
        self.parts[name] = (defs, body)
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
               f'viewBox="0 0 {width} {height}">\n')
        if defs:
            svg += f"<defs>{defs}</defs>\n"
        svg += body + "\n</svg>\n"
        self.sprites[name] = (svg, meta or {})
        self.groups.setdefault(group, []).append("ui/" + name)

    def pack_atlas(self):
        """Places every sprite, at its raster scale and padded, on one sheet (skyline, tallest first: each on the
        lowest free spot it fits, so short sprites fill the gaps beside tall ones); each sprite's settings then name
        its rectangle of the sheet ("atlas", "rect", lower-left origin). The sheet is as tall as its content."""
        pad, width = 4, 2048
        # Pictures stretched far past their pixels (the dim, the backdrops) keep their own texture: in a sheet
        # their edge texels would blend with the padding across the whole screen.
        order = sorted((n for n in self.sprites if n not in STRETCHED),
                       key=lambda n: (-self.sizes[n][1] * self.sprites[n][1].get("scale", 1),
                                      -self.sizes[n][0] * self.sprites[n][1].get("scale", 1), n))
        places = {}
        for name in order:
            k = self.sprites[name][1].get("scale", 1)
            w, h = (math.ceil(v * k) for v in self.sizes[name])
            places[name] = (w, h, k)
        cells = skyline_pack([(places[n][0] + pad, places[n][1] + pad) for n in order], width - pad)
        height = pad
        for name, (x, y) in zip(order, cells):
            w, h, k = places[name]
            places[name] = (x + pad, y + pad, w, h, k)
            height = max(height, y + h + 2 * pad)
        groups = []
        defs = []
        for i, (name, (px, py, w, h, k)) in enumerate(places.items()):
            d, body = self.parts[name]
            vw, vh = self.sizes[name]
            prefix = f"a{i}_"
            d = re.sub(r'id="(\w+)"', lambda m: f'id="{prefix}{m.group(1)}"', d)
            body = re.sub(r'url\(#(\w+)\)', lambda m: f'url(#{prefix}{m.group(1)})', body)
            defs.append(d)
            groups.append(f'<svg x="{px}" y="{py}" width="{w}" height="{h}" viewBox="0 0 {vw} {vh}">{body}</svg>')
            svg, meta = self.sprites[name]
            meta = dict(meta)
            meta.pop("scale", None)
            meta["pixelsPerUnit"] = 100 * k
            if "border" in meta:
                meta["border"] = [b * k for b in meta["border"]]
            meta["atlas"] = "ui/atlas"
            meta["rect"] = [px, height - py - h, w, h]
            self.sprites[name] = (svg, meta)
        atlas = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                 f'viewBox="0 0 {width} {height}">\n<defs>{"".join(defs)}</defs>\n' + "\n".join(groups) + "\n</svg>\n")
        return atlas

    def write(self, out, atlas=False):
        folder = os.path.join(out, "ui")
        os.makedirs(folder, exist_ok=True)
        if atlas:
            write_if_changed(os.path.join(folder, "atlas.svg"), self.pack_atlas())
        for name, (svg, meta) in self.sprites.items():
            write_if_changed(os.path.join(folder, name + ".svg"), svg)
            meta_file = os.path.join(folder, name + ".sprite.json")
            if meta:
                write_if_changed(meta_file, json.dumps(meta) + "\n")
            elif os.path.exists(meta_file):
                os.remove(meta_file)
        # Written every run: it is the build's marker that the kit is up to date.
        with open(os.path.join(folder, "kit.json"), "w", encoding="utf-8") as f:
            f.write(json.dumps(self.groups, indent=1) + "\n")


def skyline_pack(sizes, width):
    """Top-left corners for boxes (w, h), in the given order, on a strip `width` wide: each box goes where its
    top edge ends lowest (then leftmost) on the skyline of the boxes placed before it."""
    sky = [(0, 0, width)]  # (x, y, w) segments of the skyline, left to right
    out = []
    for w, h in sizes:
        best = None
        for i, (x, _, _) in enumerate(sky):
            if x + w > width:
                break
            y, left, j = 0, w, i
            while left > 0 and j < len(sky):
                y = max(y, sky[j][1])
                left -= sky[j][2]
                j += 1
            if left > 0:
                continue
            if best is None or y + h < best[1] + h:
                best = (x, y)
        if best is None:
            raise ValueError(f"a {w} x {h} box does not fit a strip {width} wide")
        x, y = best
        out.append(best)
        cut = []
        for sx, sy, sw in sky:
            if sx + sw <= x or sx >= x + w:
                cut.append((sx, sy, sw))
                continue
            if sx < x:
                cut.append((sx, sy, x - sx))
            if sx + sw > x + w:
                cut.append((x + w, sy, sx + sw - x - w))
        cut.append((x, y + h, w))
        cut.sort()
        sky = []
        for seg in cut:
            if sky and sky[-1][1] == seg[1] and sky[-1][0] + sky[-1][2] == seg[0]:
                sky[-1] = (sky[-1][0], seg[1], sky[-1][2] + seg[2])
            else:
                sky.append(seg)
    return out


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rgrad(gid, inner, mid, outer, cx=0.38, cy=0.32, r=0.75):
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="0.45" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{outer}"/></radialGradient>')


def fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


# ---- sliced pieces ---------------------------------------------------------------------------------

def buttons(kit):
    p = kit.p
    colours = {"green": p["primary"], "purple": p["video"], "blue": p["paid"], "gold": p["gold"],
               "red": p["danger"]}
    w, h, r = 200, 140, 60  # face 130 tall over a 10 unit base; pill ends down to 120 tall
    for name, c in colours.items():
        for disabled in (False, True):
            face = desaturate(c["face"]) if disabled else c["face"]
            rim = desaturate(c["rim"]) if disabled else c["rim"]
            defs = vgrad("f", lighter(face, 0.16), face)
            body = (f'<rect x="0" y="{BASE}" width="{w}" height="{h - BASE}" rx="{r}" fill="{rim}"/>\n'
                    f'<rect x="0" y="0" width="{w}" height="{h - BASE}" rx="{r}" fill="url(#f)"/>\n'
                    f'<rect x="{r * 0.5}" y="10" width="{w - r}" height="14" rx="7" fill="#FFFFFF" opacity="0.22"/>')
            suffix = "-disabled" if disabled else ""
            kit.add("buttons", f"button-{name}{suffix}", w, h, body, defs,
                    {"border": [r + 4, r + BASE, r + 4, r]})
    # Round buttons (icon buttons), 160 across with their base.
    d = 150
    for name, c in list(colours.items()) + [("white", {"face": "#FFFFFF", "rim": p["panel"]["rim"]})]:
        defs = vgrad("f", lighter(c["face"], 0.16), c["face"])
        body = (f'<circle cx="{d / 2}" cy="{d / 2 + BASE}" r="{d / 2}" fill="{c["rim"]}"/>\n'
                f'<circle cx="{d / 2}" cy="{d / 2}" r="{d / 2}" fill="url(#f)"/>\n'
                f'<ellipse cx="{d / 2}" cy="{d * 0.2}" rx="{d * 0.26}" ry="{d * 0.07}" fill="#FFFFFF" opacity="0.25"/>')
        kit.add("buttons", f"button-round-{name}", d, d + BASE, body, defs)
    # The close button: round red with a white cross, 116 across.
    c = p["danger"]
    d = 116
    defs = vgrad("f", lighter(c["face"], 0.12), c["face"])
    m, k = d / 2, 25
    body = (f'<circle cx="{m}" cy="{m + 8}" r="{m}" fill="{c["rim"]}"/>\n'
            f'<circle cx="{m}" cy="{m}" r="{m}" fill="url(#f)"/>\n'
            f'<circle cx="{m}" cy="{m}" r="{m - 6}" fill="none" stroke="#FFFFFF" stroke-width="6" opacity="0.9"/>\n'
            f'<path d="M{m - k} {m - k} L{m + k} {m + k} M{m + k} {m - k} L{m - k} {m + k}" stroke="#FFFFFF" '
            f'stroke-width="16" stroke-linecap="round"/>')
    kit.add("buttons", "button-close", d, d + 8, body, defs)


def panels(kit):
    p = kit.p
    pan = p["panel"]
    r = pan["radius"]
    w = h = 2 * r + 40
    body = (f'<rect x="0" y="{BASE}" width="{w}" height="{h - BASE}" rx="{r}" fill="{pan["rim"]}"/>\n'
            f'<rect x="0" y="0" width="{w}" height="{h - BASE}" rx="{r}" fill="{pan["face"]}" '
            f'fill-opacity="{pan["alpha"]}"/>')
    kit.add("panels", "panel", w, h, body, meta={"border": [r + 4, r + BASE + 4, r + 4, r + 4]})

    # Cards: a white card with its base for rows and store items, and an inset well inside panels.
    rc = 28
    w = h = 2 * rc + 24
    body = (f'<rect x="0" y="8" width="{w}" height="{h - 8}" rx="{rc}" fill="{pan["rim"]}"/>\n'
            f'<rect x="0" y="0" width="{w}" height="{h - 8}" rx="{rc}" fill="#FFFFFF"/>')
    kit.add("panels", "card", w, h, body, meta={"border": [rc + 2, rc + 10, rc + 2, rc + 2]})
    well = mix(pan["rim"], "#FFFFFF", 0.45)
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" rx="{rc}" fill="{well}"/>\n'
            f'<path d="M{rc} 4 H{w - rc}" stroke="{pan["rim"]}" stroke-width="6" stroke-linecap="round"/>')
    kit.add("panels", "card-inset", w, h, body, meta={"border": [rc + 2, rc + 2, rc + 2, rc + 2]})

    # Dim behind popups (stretched, no border).
    d = p["dim"]
    kit.add("panels", "dim", 8, 8, f'<rect width="8" height="8" fill="{d["face"]}" fill-opacity="{d["alpha"]}"/>')

    # Title ribbons with notched tails, one per colour; sliced across the middle.
    for name, c in {"gold": p["gold"], "green": p["primary"], "purple": p["video"], "blue": p["paid"],
                    "red": p["danger"]}.items():
        w, h, tail, notch = 320, 130, 40, 28
        face = h - BASE
        defs = vgrad("f", lighter(c["face"], 0.22), c["face"])
        def shape(y):
            return (f'M0 {y} H{w} L{w - notch} {y + face / 2} L{w} {y + face} H0 L{notch} {y + face / 2} Z')
        body = (f'<path d="{shape(BASE)}" fill="{c["rim"]}"/>\n'
                f'<path d="{shape(0)}" fill="url(#f)"/>\n'
                f'<path d="M{tail + 10} 12 H{w - tail - 10}" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.3"/>')
        kit.add("panels", f"ribbon-{name}", w, h, body, defs, {"border": [tail + 30, 0, tail + 30, 0]})

    # Counter pills: dark over the scene, white on panels.
    r = 48
    w, h = 2 * r + 20, 2 * r
    kit.add("pills", "pill-dark", w, h,
            f'<rect width="{w}" height="{h}" rx="{r}" fill="{p["text"]["dark"]}" fill-opacity="0.55"/>',
            meta={"border": [r, r - 1, r, r - 1]})
    kit.add("pills", "pill-white", w, h + 6,
            f'<rect y="6" width="{w}" height="{h}" rx="{r}" fill="{pan["rim"]}"/>\n'
            f'<rect width="{w}" height="{h}" rx="{r}" fill="#FFFFFF"/>',
            meta={"border": [r, r + 5, r, r - 1]})
    # Progress bar: a dark track and a white fill the screen tints.
    r = 22
    w, h = 2 * r + 20, 2 * r
    kit.add("pills", "bar-track", w, h,
            f'<rect width="{w}" height="{h}" rx="{r}" fill="{p["text"]["dark"]}" fill-opacity="0.25"/>',
            meta={"border": [r, r - 1, r, r - 1]})
    kit.add("pills", "bar-fill", w, h,
            f'<rect width="{w}" height="{h}" rx="{r}" fill="#FFFFFF"/>\n'
            f'<rect x="{r / 2}" y="5" width="{w - r}" height="8" rx="4" fill="#FFFFFF" opacity="0.5"/>',
            meta={"border": [r, r - 1, r, r - 1]})
    # Badges: a red notice dot and a dark level badge, 60 across.
    for name, fill in {"badge-red": p["danger"]["face"], "badge-dark": p["text"]["dark"]}.items():
        kit.add("pills", name, 60, 60,
                f'<circle cx="30" cy="30" r="27" fill="{fill}" stroke="#FFFFFF" stroke-width="6"/>')
    # A switch: track and knob in one picture for each state, and the bare tracks for a knob that moves.
    on, off = p["primary"], p["neutral"]
    for name, c, knob in (("toggle-on", on, 112), ("toggle-off", off, 48)):
        track = (f'<rect y="6" width="160" height="88" rx="44" fill="{c["rim"]}"/>\n'
                 f'<rect width="160" height="88" rx="44" fill="{c["face"]}"/>')
        kit.add("pills", name, 160, 94, track + f'\n<circle cx="{knob}" cy="44" r="34" fill="#FFFFFF"/>')
        kit.add("pills", name.replace("toggle-", "toggle-track-"), 160, 94, track)


# ---- icons -----------------------------------------------------------------------------------------

def icon(kit, name, body, defs=""):
    kit.add("icons", "icon-" + name, ICON, ICON, body, defs,
            {"scale": ICON_SCALE, "pixelsPerUnit": 100 * ICON_SCALE})


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rr = ro if i % 2 == 0 else ri
        pts.append(f"{fmt(cx + rr * math.cos(a))},{fmt(cy + rr * math.sin(a))}")
    return " ".join(pts)


def outlined(d, width, colour, outline, extra=""):
    """A stroked path with a dark outline around the stroke."""
    return (f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="{width + 2 * OUTLINE}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>\n'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round" {extra}/>')


def shine(x, y, w, h, rot=-30):
    return (f'<ellipse cx="{x}" cy="{y}" rx="{w}" ry="{h}" fill="#FFFFFF" opacity="0.75" '
            f'transform="rotate({rot} {x} {y})"/>')


def icons(kit):
    p = kit.p
    dark = p["text"]["dark"]
    gold, paid, video, primary, danger = p["gold"], p["paid"], p["video"], p["primary"], p["danger"]
    lemon, coral, violet, sky = p["themes"]["lemon"], p["themes"]["coral"], p["themes"]["violet"], p["themes"]["sky"]
    neutral = p["neutral"]
    W = "#FFFFFF"
    S = f'stroke-width="{OUTLINE}" stroke-linejoin="round" stroke-linecap="round"'

    def coin_defs(gid="c"):
        return rgrad(gid, lighter(gold["face"], 0.7), gold["face"], gold["rim"])

    def coin(cx, cy, r, gid="c"):
        k = r / 52
        return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{gid})" stroke="{gold["rim"]}" {S}/>\n'
                f'<circle cx="{cx}" cy="{cy}" r="{fmt(r - 13 * k)}" fill="none" stroke="{gold["rim"]}" stroke-width="{fmt(4 * k)}" opacity="0.55"/>\n'
                f'<path d="M{fmt(cx + 12 * k)} {fmt(cy - 15 * k)} A{fmt(12 * k)} {fmt(11 * k)} 0 1 0 {fmt(cx)} {fmt(cy)} '
                f'A{fmt(12 * k)} {fmt(11 * k)} 0 1 1 {fmt(cx - 12 * k)} {fmt(cy + 15 * k)} M{fmt(cx)} {fmt(cy - 30 * k)} V{fmt(cy + 30 * k)}" '
                f'fill="none" stroke="{gold["rim"]}" stroke-width="{fmt(9 * k)}" stroke-linecap="round"/>\n'
                + shine(fmt(cx - 22 * k), fmt(cy - 24 * k), fmt(10 * k), fmt(5 * k)))

    icon(kit, "coin", coin(64, 64, 52), coin_defs())

    def diamond(cx, cy, s, gid="d"):
        def pt(x, y):
            return f"{fmt(cx + x * s)},{fmt(cy + y * s)}"
        outline = " ".join(pt(*q) for q in ((-34, -16), (-18, -36), (18, -36), (34, -16), (0, 40)))
        return (f'<polygon points="{outline}" fill="url(#{gid})" stroke="{paid["rim"]}" stroke-width="{fmt(min(OUTLINE, OUTLINE * 1.3 * s))}" stroke-linejoin="round"/>\n'
                f'<polygon points="{pt(-34, -16)} {pt(34, -16)} {pt(0, 40)}" fill="{paid["face"]}" opacity="0.55"/>\n'
                f'<polygon points="{pt(-10, -16)} {pt(10, -16)} {pt(0, 40)}" fill="{lighter(paid["face"], 0.45)}" opacity="0.8"/>\n'
                f'<polygon points="{pt(-18, -36)} {pt(-10, -16)} {pt(-30, -16)}" fill="#FFFFFF" opacity="0.8"/>\n'
                f'<path d="M{pt(-34, -16)} L{pt(34, -16)}" stroke="{paid["rim"]}" stroke-width="{fmt(4 * s)}" opacity="0.6"/>')

    ddefs = vgrad("d", lighter(paid["face"], 0.55), paid["face"])
    icon(kit, "diamond", diamond(64, 66, 1.45), ddefs)

    # Ticket: a coral stub with side notches, tilted.
    t = coral
    body = (f'<g transform="rotate(-14 64 64)">'
            f'<path d="M14 36 H114 V54 A10 10 0 0 0 114 74 V92 H14 V74 A10 10 0 0 0 14 54 Z" fill="url(#t)" '
            f'stroke="{t["rim"]}" {S}/>\n'
            f'<path d="M84 42 V86" stroke="{t["rim"]}" stroke-width="5" stroke-dasharray="7 7" stroke-linecap="round"/>\n'
            f'<polygon points="{star_points(48, 64, 16, 7)}" fill="#FFFFFF" stroke="{t["rim"]}" stroke-width="3" stroke-linejoin="round"/>\n'
            f'<rect x="22" y="42" width="50" height="6" rx="3" fill="#FFFFFF" opacity="0.6"/></g>')
    icon(kit, "ticket", body, vgrad("t", lighter(t["face"], 0.1), t["rim"]))

    # VIP crown: gold with three jewels.
    body = (f'<path d="M22 96 L14 40 L42 62 L64 28 L86 62 L114 40 L106 96 Z" fill="url(#g)" stroke="{gold["rim"]}" {S}/>\n'
            f'<rect x="20" y="88" width="88" height="20" rx="6" fill="{gold["rim"]}" stroke="{gold["rim"]}" {S}/>\n'
            f'<circle cx="14" cy="38" r="8" fill="{gold["face"]}" stroke="{gold["rim"]}" stroke-width="5"/>\n'
            f'<circle cx="64" cy="24" r="8" fill="{gold["face"]}" stroke="{gold["rim"]}" stroke-width="5"/>\n'
            f'<circle cx="114" cy="38" r="8" fill="{gold["face"]}" stroke="{gold["rim"]}" stroke-width="5"/>\n'
            f'<circle cx="64" cy="72" r="9" fill="{danger["face"]}" stroke="#FFFFFF" stroke-width="3"/>\n'
            f'<circle cx="38" cy="78" r="6" fill="{paid["face"]}" stroke="#FFFFFF" stroke-width="3"/>\n'
            f'<circle cx="90" cy="78" r="6" fill="{primary["face"]}" stroke="#FFFFFF" stroke-width="3"/>\n'
            + shine(40, 56, 8, 4, -50))
    icon(kit, "vip", body, vgrad("g", lighter(gold["face"], 0.5), gold["face"]))

    # Gift: red box, gold ribbon and bow.
    body = (f'<rect x="24" y="56" width="80" height="56" rx="8" fill="url(#r)" stroke="{danger["rim"]}" {S}/>\n'
            f'<rect x="16" y="40" width="96" height="24" rx="8" fill="{lighter(danger["face"], 0.15)}" stroke="{danger["rim"]}" {S}/>\n'
            f'<rect x="56" y="40" width="16" height="72" fill="{gold["face"]}" stroke="{gold["rim"]}" stroke-width="4"/>\n'
            f'<ellipse cx="46" cy="28" rx="18" ry="11" transform="rotate(20 46 28)" fill="{gold["face"]}" stroke="{gold["rim"]}" stroke-width="6"/>\n'
            f'<ellipse cx="82" cy="28" rx="18" ry="11" transform="rotate(-20 82 28)" fill="{gold["face"]}" stroke="{gold["rim"]}" stroke-width="6"/>\n'
            f'<circle cx="64" cy="36" r="9" fill="{gold["face"]}" stroke="{gold["rim"]}" stroke-width="6"/>\n'
            f'<rect x="26" y="45" width="22" height="6" rx="3" fill="#FFFFFF" opacity="0.7"/>')
    icon(kit, "gift", body, vgrad("r", danger["face"], danger["rim"]))

    # Video: a white screen with the purple play triangle.
    body = (f'<rect x="14" y="26" width="100" height="76" rx="20" fill="#FFFFFF" stroke="{video["rim"]}" {S}/>\n'
            f'<path d="M52 46 L52 82 L84 64 Z" fill="{video["face"]}" stroke="{video["face"]}" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<rect x="24" y="34" width="26" height="6" rx="3" fill="{video["face"]}" opacity="0.25"/>')
    icon(kit, "video", body)

    # Speed: a lemon lightning bolt.
    body = (f'<path d="M74 10 L28 72 H60 L50 118 L100 52 H68 Z" fill="url(#y)" stroke="{dark}" {S}/>\n'
            f'<path d="M66 26 L44 60" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.7"/>')
    icon(kit, "speed", body, vgrad("y", lighter(lemon["face"], 0.4), lemon["face"]))

    # Double gold: a coin with a big x2.
    x2 = "M50 70 L70 96 M70 70 L50 96 M80 74 A10 10 0 1 1 98 80 L80 98 H104"
    body = (coin(48, 50, 38) + "\n"
            + outlined(x2, 10, "#FFFFFF", dark))
    icon(kit, "x2-gold", body, coin_defs())

    # Wheel: eight coloured segments, a hub and the pointer.
    seg_colours = [danger["face"], gold["face"], paid["face"], primary["face"], video["face"], coral["face"],
                   sky["face"], lemon["face"]]
    cx, cy, r = 64, 68, 50
    segs = []
    for i, colour in enumerate(seg_colours):
        a0 = math.radians(-90 + i * 45 - 22.5)
        a1 = math.radians(-90 + (i + 1) * 45 - 22.5)
        segs.append(f'<path d="M{cx} {cy} L{fmt(cx + r * math.cos(a0))} {fmt(cy + r * math.sin(a0))} '
                    f'A{r} {r} 0 0 1 {fmt(cx + r * math.cos(a1))} {fmt(cy + r * math.sin(a1))} Z" fill="{colour}"/>')
    body = (f'<circle cx="{cx}" cy="{cy}" r="{r + 4}" fill="{dark}"/>\n' + "\n".join(segs) + "\n"
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{dark}" stroke-width="{OUTLINE}"/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="12" fill="#FFFFFF" stroke="{dark}" stroke-width="6"/>\n'
            f'<path d="M52 8 H76 L64 28 Z" fill="{danger["face"]}" stroke="{dark}" stroke-width="6" stroke-linejoin="round"/>')
    icon(kit, "wheel", body)

    # Store: a blue shopping bag with a diamond tag.
    body = (outlined("M46 46 V36 A18 18 0 0 1 82 36 V46", 6, "#FFFFFF", dark) + "\n"
            f'<path d="M24 44 H104 L110 108 A8 8 0 0 1 102 116 H26 A8 8 0 0 1 18 108 Z" fill="url(#b)" stroke="{paid["rim"]}" {S}/>\n'
            f'<rect x="28" y="52" width="8" height="40" rx="4" fill="#FFFFFF" opacity="0.6"/>\n'
            + diamond(66, 82, 0.62, "d"))
    icon(kit, "store", body, vgrad("b", lighter(paid["face"], 0.3), paid["face"])
         + vgrad("d", lighter(paid["face"], 0.7), lighter(paid["face"], 0.2)))

    # Skin: a violet ball with a swirl stripe.
    body = (f'<circle cx="64" cy="64" r="50" fill="url(#v)" stroke="{violet["rim"]}" {S}/>\n'
            f'<path d="M18 72 C40 48 88 96 110 62" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" opacity="0.9"/>\n'
            f'<path d="M26 92 C48 74 84 108 104 86" fill="none" stroke="{gold["face"]}" stroke-width="8" stroke-linecap="round"/>\n'
            + shine(44, 40, 12, 6))
    icon(kit, "skin", body, rgrad("v", lighter(violet["face"], 0.6), violet["face"], violet["rim"]))

    # Task: a clipboard with ticked lines.
    tick = primary["face"]
    body = (f'<rect x="22" y="20" width="84" height="98" rx="14" fill="#FFFFFF" stroke="{dark}" {S}/>\n'
            f'<rect x="44" y="10" width="40" height="22" rx="8" fill="{gold["face"]}" stroke="{dark}" stroke-width="6"/>\n'
            f'<path d="M36 54 l7 7 l12 -14 M36 86 l7 7 l12 -14" fill="none" stroke="{tick}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'<path d="M66 56 H92 M66 88 H92" stroke="{neutral["face"]}" stroke-width="8" stroke-linecap="round"/>')
    icon(kit, "task", body)

    # Check-in: a calendar page with a tick.
    body = (f'<rect x="16" y="24" width="96" height="92" rx="16" fill="#FFFFFF" stroke="{dark}" {S}/>\n'
            f'<path d="M16 52 V40 A16 16 0 0 1 32 24 H96 A16 16 0 0 1 112 40 V52 Z" fill="{danger["face"]}" stroke="{dark}" {S}/>\n'
            f'<path d="M42 14 V32 M86 14 V32" stroke="{dark}" stroke-width="10" stroke-linecap="round"/>\n'
            f'<path d="M40 82 L56 98 L90 66" fill="none" stroke="{primary["face"]}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>')
    icon(kit, "checkin", body)

    # Neutral glyphs: white with a dark outline, so they read on colour buttons and on panels.
    def gear():
        teeth, ro, ri = 8, 50, 38
        pts = []
        for i in range(teeth * 4):
            a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
            rr = ro if (i % 4) in (1, 2) else ri
            pts.append(f"{fmt(64 + rr * math.cos(a))},{fmt(64 + rr * math.sin(a))}")
        return "M" + " L".join(pts) + " Z M64 48 A16 16 0 1 0 64 80 A16 16 0 1 0 64 48 Z"

    icon(kit, "settings", f'<path d="{gear()}" fill="#FFFFFF" fill-rule="evenodd" stroke="{dark}" {S}/>')

    speaker = f'<path d="M16 50 H36 L62 26 V102 L36 78 H16 Z" fill="#FFFFFF" stroke="{dark}" {S}/>'
    waves = outlined("M78 46 A24 24 0 0 1 78 82 M90 32 A42 42 0 0 1 90 96", 8, "#FFFFFF", dark)
    slash = outlined("M22 22 L106 106", 10, danger["face"], dark)
    icon(kit, "sound", speaker + "\n" + waves)
    icon(kit, "sound-off", speaker + "\n" + outlined("M80 50 L104 78 M104 50 L80 78", 8, "#FFFFFF", dark))

    # A double note: one silhouette (every part outlined together, then filled).
    parts = ['<rect x="40" y="34" width="12" height="62" rx="4" {a}/>',
             '<rect x="96" y="22" width="12" height="62" rx="4" {a}/>',
             '<path d="M40 30 L108 16 V36 L40 50 Z" {a}/>',
             '<ellipse cx="34" cy="94" rx="19" ry="14" transform="rotate(-20 34 94)" {a}/>',
             '<ellipse cx="90" cy="82" rx="19" ry="14" transform="rotate(-20 90 82)" {a}/>']
    note = "\n".join(q.format(a=f'fill="{dark}" stroke="{dark}" stroke-width="{2 * OUTLINE}" stroke-linejoin="round"')
                     for q in parts) + "\n" + "\n".join(q.format(a='fill="#FFFFFF"') for q in parts)
    icon(kit, "music", note)
    icon(kit, "music-off", note + "\n" + slash)

    phone = (f'<rect x="40" y="14" width="48" height="100" rx="12" fill="#FFFFFF" stroke="{dark}" {S}/>\n'
             f'<rect x="48" y="26" width="32" height="68" rx="4" fill="{sky["face"]}"/>\n'
             f'<circle cx="64" cy="104" r="4" fill="{dark}"/>')
    buzz = outlined("M24 40 L16 52 L24 64 L16 76 L24 88 M104 40 L112 52 L104 64 L112 76 L104 88", 6, "#FFFFFF", dark)
    icon(kit, "vibration", phone + "\n" + buzz)
    icon(kit, "vibration-off", phone + "\n" + slash)

    # Rank: a podium with a star over the winner.
    body = (f'<rect x="10" y="64" width="38" height="50" rx="6" fill="{sky["face"]}" stroke="{dark}" {S}/>\n'
            f'<rect x="80" y="76" width="38" height="38" rx="6" fill="{coral["face"]}" stroke="{dark}" {S}/>\n'
            f'<rect x="44" y="48" width="40" height="66" rx="6" fill="{gold["face"]}" stroke="{dark}" {S}/>\n'
            f'<polygon points="{star_points(64, 24, 18, 8)}" fill="{gold["face"]}" stroke="{dark}" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<rect x="50" y="56" width="6" height="30" rx="3" fill="#FFFFFF" opacity="0.6"/>')
    icon(kit, "rank", body)

    # Lock: a grey padlock (locked places and features).
    body = (f'<path d="M40 58 V42 A24 24 0 0 1 88 42 V58" fill="none" stroke="{dark}" stroke-width="{12 + 2 * OUTLINE}"/>\n'
            f'<path d="M40 58 V42 A24 24 0 0 1 88 42 V58" fill="none" stroke="{neutral["face"]}" stroke-width="12"/>\n'
            f'<rect x="24" y="56" width="80" height="60" rx="14" fill="url(#n)" stroke="{dark}" {S}/>\n'
            f'<path d="M64 78 V94" stroke="{dark}" stroke-width="10" stroke-linecap="round"/>\n'
            f'<rect x="32" y="64" width="20" height="6" rx="3" fill="#FFFFFF" opacity="0.7"/>')
    icon(kit, "lock", body, vgrad("n", lighter(neutral["face"], 0.4), neutral["face"]))

    icon(kit, "back", outlined("M84 22 L40 64 L84 106", 18, "#FFFFFF", dark))
    icon(kit, "pause", outlined("M44 28 V100 M84 28 V100", 22, "#FFFFFF", dark))
    icon(kit, "check", outlined("M24 66 L52 94 L104 36", 18, "#FFFFFF", dark))
    icon(kit, "close", outlined("M30 30 L98 98 M98 30 L30 98", 18, "#FFFFFF", dark))
    icon(kit, "plus", outlined("M64 24 V104 M24 64 H104", 20, "#FFFFFF", dark))

    # Clock (timers): a white face with hands and a red bell cap.
    body = (f'<rect x="54" y="6" width="20" height="14" rx="4" fill="{danger["face"]}" stroke="{dark}" stroke-width="6"/>\n'
            f'<circle cx="64" cy="70" r="50" fill="#FFFFFF" stroke="{dark}" {S}/>\n'
            f'<circle cx="64" cy="70" r="38" fill="none" stroke="{sky["face"]}" stroke-width="6" stroke-dasharray="4 16"/>\n'
            f'<path d="M64 70 V42 M64 70 L84 80" stroke="{dark}" stroke-width="9" stroke-linecap="round"/>\n'
            f'<circle cx="64" cy="70" r="7" fill="{danger["face"]}"/>')
    icon(kit, "clock", body)
    # Hand: a pointing finger for guides, tip at the top left.
    hand = ('M36 22 A13 13 0 0 1 62 22 V56 A11 11 0 0 1 82 58 A11 11 0 0 1 98 64 A11 11 0 0 1 114 72 '
            'V94 C114 110 102 120 86 120 H68 C56 120 46 114 40 104 L18 76 A11 11 0 0 1 34 64 L36 67 Z')
    icon(kit, "hand", f'<path d="{hand}" fill="#FFFFFF" stroke="{dark}" {S}/>\n'
                      f'<path d="M62 62 V78 M82 64 V80 M98 70 V84" stroke="{neutral["face"]}" stroke-width="5" stroke-linecap="round"/>')
    # Trash (recycle a ball): a red bin with its lid.
    body = (f'<path d="M28 42 H100 L94 112 A8 8 0 0 1 86 118 H42 A8 8 0 0 1 34 112 Z" fill="url(#r)" stroke="{dark}" {S}/>\n'
            f'<rect x="18" y="26" width="92" height="16" rx="8" fill="{lighter(danger["face"], 0.15)}" stroke="{dark}" {S}/>\n'
            f'<path d="M50 26 V18 H78 V26" fill="none" stroke="{dark}" stroke-width="8" stroke-linejoin="round"/>\n'
            f'<path d="M50 58 V100 M64 58 V100 M78 58 V100" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.85"/>')
    icon(kit, "trash", body, vgrad("r", danger["face"], danger["rim"]))
    # Arrow up (upgrade, level up): green with a dark outline.
    arrow = "M64 12 L112 62 H84 V114 H44 V62 H16 Z"
    icon(kit, "arrow-up", f'<path d="{arrow}" fill="url(#p)" stroke="{dark}" {S}/>\n'
                          f'<path d="M60 26 L34 54" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.7"/>',
         vgrad("p", lighter(primary["face"], 0.3), primary["face"]))
    # Question (an unknown prize): a white mark on a violet disc.
    body = (f'<circle cx="64" cy="64" r="52" fill="url(#q)" stroke="{violet["rim"]}" {S}/>\n'
            + outlined("M46 50 A18 18 0 1 1 70 66 C64 69 64 72 64 80", 12, "#FFFFFF", dark) + "\n"
            f'<circle cx="64" cy="100" r="9" fill="#FFFFFF" stroke="{dark}" stroke-width="6"/>')
    icon(kit, "question", body, vgrad("q", lighter(violet["face"], 0.2), violet["rim"]))

    body = (f'<polygon points="{star_points(64, 68, 58, 26)}" fill="url(#s)" stroke="{gold["rim"]}" {S}/>\n'
            + shine(48, 48, 9, 5, -40))
    icon(kit, "star", body, vgrad("s", lighter(gold["face"], 0.45), gold["face"]))
    body = f'<polygon points="{star_points(64, 68, 58, 26)}" fill="{lighter(neutral["face"], 0.3)}" stroke="{neutral["rim"]}" {S}/>'
    icon(kit, "star-empty", body)

    # Mission kinds.
    body = (f'<circle cx="64" cy="64" r="52" fill="url(#p)" stroke="{primary["rim"]}" {S}/>\n'
            f'<path d="M52 40 L52 88 L92 64 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>\n'
            + shine(40, 36, 10, 5))
    icon(kit, "mission-play", body, vgrad("p", lighter(primary["face"], 0.3), primary["face"]))
    icon(kit, "mission-gems", diamond(42, 78, 0.8, "d") + "\n" + diamond(86, 78, 0.8, "d") + "\n" + diamond(64, 46, 0.95, "d"),
         vgrad("d", lighter(paid["face"], 0.55), paid["face"]))
    body = (f'<circle cx="64" cy="64" r="52" fill="#FFFFFF" stroke="{dark}" {S}/>\n'
            f'<circle cx="64" cy="64" r="36" fill="{danger["face"]}"/>\n'
            f'<circle cx="64" cy="64" r="22" fill="#FFFFFF"/>\n'
            f'<circle cx="64" cy="64" r="10" fill="{danger["face"]}"/>\n'
            f'<polygon points="{star_points(100, 28, 20, 9)}" fill="{gold["face"]}" stroke="{gold["rim"]}" stroke-width="5" stroke-linejoin="round"/>')
    icon(kit, "mission-points", body)
    body = (f'<rect x="14" y="96" width="100" height="20" rx="10" fill="{primary["face"]}" stroke="{dark}" {S}/>\n'
            f'<path d="M36 96 L46 84 L56 96 L66 84 L76 96 L86 84 L92 96" fill="none" stroke="{dark}" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<circle cx="64" cy="46" r="26" fill="url(#k)" stroke="{coral["rim"]}" {S}/>\n'
            + shine(54, 36, 7, 4) + "\n"
            + outlined("M100 60 V20 M88 32 L100 20 L112 32", 8, "#FFFFFF", dark))
    icon(kit, "mission-jump", body, rgrad("k", lighter(coral["face"], 0.6), coral["face"], coral["rim"]))
    chev = "M28 {y} L64 {t} L100 {y}"
    body = "\n".join(outlined(chev.format(y=y, t=y - 28), 16, gold["face"], dark) for y in (60, 88, 116))
    icon(kit, "mission-boost", body)


def effects(kit):
    p = kit.p
    size = 512
    c = size / 2
    rays = []
    for i in range(12):
        a0 = math.radians(i * 30 - 6)
        a1 = math.radians(i * 30 + 6)
        rays.append(f'M{c} {c} L{fmt(c + c * math.cos(a0))} {fmt(c + c * math.sin(a0))} '
                    f'L{fmt(c + c * math.cos(a1))} {fmt(c + c * math.sin(a1))} Z')
    glow = lighter(p["gold"]["face"], 0.7)
    defs = (f'<radialGradient id="r" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{glow}" stop-opacity="0.95"/>'
            f'<stop offset="0.6" stop-color="{glow}" stop-opacity="0.35"/><stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient>')
    kit.add("effects", "rays", size, size, f'<path d="{" ".join(rays)}" fill="url(#r)"/>', defs)
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
            '<stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0.45"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    kit.add("effects", "glow", 256, 256, '<circle cx="128" cy="128" r="128" fill="url(#g)"/>', defs)
    # Backdrops: the run's sky and the board's warm light, stretched over the screen.
    sky = p["sky"]
    kit.add("effects", "backdrop-sky", 8, 256, '<rect width="8" height="256" fill="url(#s)"/>',
            vgrad("s", sky["top"], sky["bottom"]))
    kit.add("effects", "backdrop-warm", 8, 256, '<rect width="8" height="256" fill="url(#s)"/>',
            vgrad("s", p["warm"]["top"], p["warm"]["bottom"]))
    # A plain rounded rectangle and a disc, white, for tinted shapes.
    kit.add("effects", "rounded", 64, 64, '<rect width="64" height="64" rx="24" fill="#FFFFFF"/>',
            meta={"border": [26, 26, 26, 26]})
    kit.add("effects", "disc", 128, 128, '<circle cx="64" cy="64" r="64" fill="#FFFFFF"/>')


def main():
    args = [a for a in sys.argv[1:] if a != "--atlas"]
    if len(args) != 2:
        print("usage: generate.py PALETTE_JSON OUT_DIR [--atlas]", file=sys.stderr)
        return 2
    with open(args[0], encoding="utf-8") as f:
        palette = json.load(f)
    kit = Kit(palette)
    panels(kit)
    buttons(kit)
    icons(kit)
    effects(kit)
    kit.write(args[1], atlas="--atlas" in sys.argv[1:])
    return 0


if __name__ == "__main__":
    sys.exit(main())
