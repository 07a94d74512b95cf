#!/usr/bin/env python3
"""Draws the game's icon (a golden die showing five on a night-blue tile) as PNG files
and as one scalable SVG of the same shapes.

Run from anywhere; it rewrites assets/icons/hicolor/*/apps/herodice.png,
assets/icons/hicolor/scalable/apps/herodice.svg, the browser build's icons in
assets/icons/web/ (192 and 512 pixels, and a maskable 512 whose tile fills the square) and
the loading screen's picture assets/pictures/herodice_icon.png. Only the standard library
is needed: every pixel is the average of 4 x 4 samples, which smooths the edges.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (16, 32, 48, 64, 128, 256)
SAMPLES = 4

TILE = (28, 34, 62)
TILE_EDGE = (250, 220, 130)
DIE = (250, 222, 140)
DIE_SHADE = (214, 168, 72)
PIP = (120, 40, 48)
PIPS = ((0.33, 0.31), (0.65, 0.31), (0.49, 0.47), (0.33, 0.63), (0.65, 0.63))
PIP_RADIUS = 0.058


def inside_rounded(x, y, left, top, right, bottom, radius):
    """Whether (x, y) lies in the rounded rectangle, all in units of the icon's width."""
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour_at(x, y):
    """The icon as a function of a point in 0..1 on both axes; None is transparent."""
    if not inside_rounded(x, y, 0.02, 0.02, 0.98, 0.98, 0.18):
        return None
    if not inside_rounded(x, y, 0.05, 0.05, 0.95, 0.95, 0.15):
        return TILE_EDGE
    # The die's shadow side, offset down and right, gives it some depth.
    on_face = inside_rounded(x, y, 0.2, 0.18, 0.78, 0.76, 0.1)
    on_body = inside_rounded(x, y, 0.2, 0.18, 0.82, 0.8, 0.11)
    if on_face:
        for px, py in PIPS:
            if (x - px) ** 2 + (y - py) ** 2 <= PIP_RADIUS ** 2:
                return PIP
        return DIE
    if on_body:
        return DIE_SHADE
    # A faint glow on the tile behind the die.
    glow = max(0.0, 1.0 - ((x - 0.5) ** 2 + (y - 0.48) ** 2) / 0.25)
    return tuple(int(c + (70 - c) * glow * 0.35) for c in TILE)


def maskable_colour_at(x, y):
    """The icon for a home screen that cuts its own shape: the tile fills the square and the
    die sits inside the middle 80 %, the part every launcher's mask keeps."""
    inner = colour_at((x - 0.1) / 0.8, (y - 0.1) / 0.8)
    if inner is None or inner == TILE_EDGE:
        return TILE
    return inner


def render(size, colour_at=colour_at):
    rows = []
    for row in range(size):
        line = bytearray([0])  # PNG filter type: none
        for column in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) / size
                    y = (row + (sy + 0.5) / SAMPLES) / size
                    colour = colour_at(x, y)
                    if colour is not None:
                        total[0] += colour[0]
                        total[1] += colour[1]
                        total[2] += colour[2]
                        total[3] += 255
            count = SAMPLES * SAMPLES
            alpha = total[3] / count
            if alpha == 0:
                line += bytes(4)
            else:
                covered = total[3] / 255
                line += bytes([round(total[0] / covered), round(total[1] / covered),
                               round(total[2] / covered), round(alpha)])
        rows.append(bytes(line))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def svg():
    """The same shapes as colour_at, in a 256-unit square; the glow, which falls off with
    the squared distance, becomes a radial gradient sampled at a few radii."""
    def rounded(left, top, right, bottom, radius, fill):
        return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>' %
                (left * 256, top * 256, (right - left) * 256, (bottom - top) * 256,
                 radius * 256, fill))
    stops = []
    for step in range(5):
        distance = step / 4
        glow = max(0.0, 1.0 - (distance * 0.5) ** 2 / 0.25)
        colour = tuple(int(c + (70 - c) * glow * 0.35) for c in TILE)
        stops.append('<stop offset="%g" stop-color="%s"/>' % (distance, hex_colour(colour)))
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
        'viewBox="0 0 256 256">',
        '<defs><radialGradient id="glow" cx="128" cy="122.88" r="128" '
        'gradientUnits="userSpaceOnUse">' + "".join(stops) + '</radialGradient></defs>',
        rounded(0.02, 0.02, 0.98, 0.98, 0.18, hex_colour(TILE_EDGE)),
        rounded(0.05, 0.05, 0.95, 0.95, 0.15, "url(#glow)"),
        rounded(0.2, 0.18, 0.82, 0.8, 0.11, hex_colour(DIE_SHADE)),
        rounded(0.2, 0.18, 0.78, 0.76, 0.1, hex_colour(DIE)),
    ]
    for px, py in PIPS:
        parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' %
                     (px * 256, py * 256, PIP_RADIUS * 256, hex_colour(PIP)))
    parts.append("</svg>")
    return ("\n".join(parts) + "\n").encode()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main():
    for size in SIZES:
        image = render(size)
        write(os.path.join(HERE, "hicolor", f"{size}x{size}", "apps", "herodice.png"), image)
        if size == 256:
            write(os.path.join(HERE, "..", "pictures", "herodice_icon.png"), image)
    write(os.path.join(HERE, "hicolor", "scalable", "apps", "herodice.svg"), svg())
    for size in (192, 512):
        write(os.path.join(HERE, "web", f"herodice-{size}.png"), render(size))
    write(os.path.join(HERE, "web", "herodice-maskable-512.png"), render(512, maskable_colour_at))


if __name__ == "__main__":
    main()
