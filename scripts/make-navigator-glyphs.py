#!/usr/bin/env python3
"""Draws the record navigator's 16 x 16 button glyphs (PNG with alpha) into
src/unit/bitmaps. Shapes are distance functions sampled 4 x 4 per pixel, each
filled with a vertical gradient and framed by a one-pixel darker outline.
Run from the repository root; needs only the standard library."""
import math, os, struct, zlib

N, SS = 16, 4
OUT = os.path.join(os.path.dirname(__file__), '..', 'src', 'unit', 'bitmaps')

def seg(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)

def polyline(points, r):
    def d(x, y):
        return min(seg(x, y, *points[i], *points[i + 1]) for i in range(len(points) - 1)) - r
    return d

def box(cx, cy, hw, hh, rad=0.6):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + rad, abs(y - cy) - hh + rad
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - rad
    return d

def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)

def arc(cx, cy, rad, r, a0, a1):
    def d(x, y):
        a = math.atan2(y - cy, x - cx) % (2 * math.pi)
        if a0 <= a <= a1:
            return abs(math.hypot(x - cx, y - cy) - rad) - r
        ends = [(cx + rad * math.cos(t), cy + rad * math.sin(t)) for t in (a0, a1)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - r
    return d

def triangle(p):
    def d(x, y):
        inside = True
        best = 1e9
        for i in range(3):
            ax, ay = p[i]; bx, by = p[(i + 1) % 3]
            best = min(best, seg(x, y, ax, ay, bx, by))
            cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
            inside = inside and cross >= 0
        return -best if inside else best
    return d

def render(layers):
    """layers: list of (distance function, top colour, bottom colour, outline colour)."""
    img = [[(0, 0, 0, 0)] * N for _ in range(N)]
    for y in range(N):
        for x in range(N):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    px, py = x + (sx + 0.5) / SS, y + (sy + 0.5) / SS
                    col = None
                    for f, top, bot, line in layers:
                        d = f(px, py)
                        if d <= 0:
                            t = py / N
                            col = tuple(top[i] + (bot[i] - top[i]) * t for i in range(3))
                            if d > -0.9:
                                col = line
                    if col is not None:
                        for i in range(3):
                            acc[i] += col[i]
                        acc[3] += 1
            if acc[3]:
                img[y][x] = tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(255 * acc[3] / SS / SS)),)
    return img

def write_png(path, img):
    raw = b''.join(b'\x00' + bytes(c for px in row for c in px) for row in img)
    def chunk(t, data):
        return struct.pack('>I', len(data)) + t + data + struct.pack('>I', zlib.crc32(t + data) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', N, N, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)

GREEN = ((110, 205, 90), (40, 140, 40), (25, 95, 25))
RED = ((240, 110, 95), (190, 35, 30), (120, 20, 20))
BLUE = ((100, 160, 235), (35, 95, 185), (20, 60, 125))

GLYPHS = {
    'INSERT': [(union(box(8, 8, 6, 2), box(8, 8, 2, 6)), *GREEN)],
    'DELETE': [(box(8, 8, 6, 2), *RED)],
    'POST': [(polyline([(3, 8.5), (6.5, 12), (13, 4.5)], 1.6), *GREEN)],
    'CANCEL': [(union(polyline([(4, 4), (12, 12)], 1.6), polyline([(12, 4), (4, 12)], 1.6)), *RED)],
    'EDIT': [
        (polyline([(5, 11), (12, 4)], 2.2), (250, 205, 80), (225, 150, 30), (130, 85, 20)),
        (polyline([(11.4, 4.6), (12.6, 3.4)], 2.2), (240, 150, 150), (205, 95, 95), (130, 50, 50)),
        (triangle([(2, 14), (3.2, 9.6), (6.4, 12.8)]), (245, 225, 185), (215, 185, 140), (120, 95, 60)),
        (triangle([(1.6, 14.4), (2.6, 12.2), (3.8, 13.4)]), (60, 60, 60), (40, 40, 40), (40, 40, 40)),
    ],
}
# The refresh arrow: an open circle with an arrowhead at its upper end.
GLYPHS['REFRESH'] = [
    (union(arc(8, 8.5, 5, 1.15, math.radians(0), math.radians(290)),
           triangle([(8.5, 0.8), (13.2, 3.2), (9.2, 7.0)])), *BLUE),
]

if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    for name, layers in GLYPHS.items():
        write_png(os.path.join(OUT, 'dbn_%s_QX.png' % name), render(layers))
