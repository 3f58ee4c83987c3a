#!/usr/bin/env python3
"""Writes the seeds of truetype_font_fuzz: a TrueType font of our own (a space and the letters A and V
drawn as outlines, a kerning pair A-V), after the target's two option bytes, and a copy cut short.

Usage: truetype_font_seeds.py <corpus folder>"""
import os
import struct
import sys

UNITS = 1000


def glyph(points):
    """One closed contour of on-curve points, coordinates as 16-bit deltas."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    data = struct.pack(">hhhhh", 1, min(xs), min(ys), max(xs), max(ys))
    data += struct.pack(">HH", len(points) - 1, 0)
    data += bytes([0x01] * len(points))
    previous = 0
    for x in xs:
        data += struct.pack(">h", x - previous)
        previous = x
    previous = 0
    for y in ys:
        data += struct.pack(">h", y - previous)
        previous = y
    return data + b"\0" * (-len(data) % 2)


def cmap(mapping):
    codes = sorted(mapping)
    segments = [(c, c, (mapping[c] - c) & 0xFFFF) for c in codes] + [(0xFFFF, 0xFFFF, 1)]
    count = len(segments)
    body = struct.pack(">HHHH", count * 2, 2, 0, count * 2 - 2)
    body += b"".join(struct.pack(">H", s[1]) for s in segments) + b"\0\0"
    body += b"".join(struct.pack(">H", s[0]) for s in segments)
    body += b"".join(struct.pack(">H", s[2]) for s in segments)
    body += b"\0\0" * count
    table = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + table


def font():
    outlines = [
        b"",  # .notdef
        b"",  # space
        glyph([(20, 0), (300, 700), (580, 0)]),  # A
        glyph([(20, 700), (300, 0), (580, 700)]),  # V
    ]
    advances = [500, 300, 600, 600]
    glyf = b"".join(outlines)
    offsets = [0]
    for outline in outlines:
        offsets.append(offsets[-1] + len(outline))
    tables = {
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0, UNITS, 0, 0,
                             0, 0, 600, 700, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">Ihhh" + "H" + "hhh" + "hhh" + "hhhh" + "hH", 0x10000, 800, -200, 0, 600,
                             0, 0, 580, 1, 0, 0, 0, 0, 0, 0, 0, len(advances)),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, len(outlines), 3, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"cmap": cmap({0x20: 1, 0x41: 2, 0x56: 3}),
        b"loca": b"".join(struct.pack(">H", o // 2) for o in offsets),
        b"glyf": glyf,
        b"hmtx": b"".join(struct.pack(">Hh", a, 20) for a in advances),
        b"kern": struct.pack(">HHHHHHHHHHHh", 0, 1, 0, 20, 1, 1, 6, 0, 0, 2, 3, -80),
        b"name": struct.pack(">HHH", 0, 0, 6),
        b"post": struct.pack(">IIhhIIIII", 0x30000, 0, -100, 50, 1, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    out = struct.pack(">IHHHH", 0x10000, len(tags), 128, 3, len(tags) * 16 - 128)
    offset = 12 + 16 * len(tags)
    directory, data = b"", b""
    for tag in tags:
        table = tables[tag]
        directory += struct.pack(">4sIII", tag, 0, offset + len(data), len(table))
        data += table + b"\0" * (-len(table) % 4)
    return out + directory + data


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    made = font()
    seeds = {
        "plain_12pt": bytes([12, 0x02 | 6 << 2]) + made,
        "sdf_small_page": bytes([30, 0x01 | 0x02 | 0 << 2 | 1 << 5]) + made,
        "mono_tiny_page": bytes([40, 0 << 2]) + made,
        "cut_short": bytes([12, 0x02 | 6 << 2]) + made[:200],
    }
    for name, seed in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(seed)


if __name__ == "__main__":
    main()
