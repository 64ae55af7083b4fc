#!/usr/bin/env python3
"""Writes src/drawing/FontMetricTable.cpp from LibreCAD's standard font.

Run from the repository's top folder:

    python3 src/drawing/make_font_metric.py /usr/share/librecad/fonts/standard.lff \
        > src/drawing/FontMetricTable.cpp

The font is standard.lff ("ISO 3098-2", last modified 2013-04-09) from
Debian 12's package librecad-data 2.2.0-1 (`dpkg -L librecad-data`).

Each glyph's advance is taken as LibreCAD lays a text out: the rightmost
point of the glyph drawn from x = 0 (arcs included at their true extreme,
glyphs named by a `C0041` line drawn in as well), plus the font's letter
spacing; a glyph that draws nothing right of x = 0 advances by nothing.
Advances are rounded to a millionth of a font unit.
"""
import math
import re
import sys

HEADER = re.compile(r"^#\s*(LetterSpacing|WordSpacing):\s*([-+0-9.eE]+)")
GLYPH = re.compile(r"^\[([0-9A-Fa-f]{4,6})\]")


def read_font(path):
    spacing = {}
    glyphs = {}
    current = None
    with open(path, encoding="utf-8") as font:
        for raw in font:
            line = raw.strip()
            header = HEADER.match(line)
            if header:
                spacing[header.group(1)] = float(header.group(2))
                continue
            glyph = GLYPH.match(line)
            if glyph:
                current = glyphs.setdefault(int(glyph.group(1), 16), [])
                continue
            if not line:
                current = None
                continue
            if line.startswith("#"):
                continue
            if current is not None:
                current.append(line)
    return spacing["LetterSpacing"], spacing["WordSpacing"], glyphs


def arc_right(start, end, bulge):
    """The largest x of the arc from start to end with the given bulge
    (tan of a quarter of the included angle, positive counter-clockwise)."""
    (x1, y1), (x2, y2) = start, end
    dx, dy = x2 - x1, y2 - y1
    chord = math.hypot(dx, dy)
    if chord == 0.0:
        return max(x1, x2)
    sweep = 4.0 * math.atan(bulge)
    radius = chord / (2.0 * math.sin(abs(sweep) / 2.0))
    offset = (chord / 2.0) * (1.0 - bulge * bulge) / (2.0 * bulge)
    cx = (x1 + x2) / 2.0 - dy / chord * offset
    cy = (y1 + y2) / 2.0 + dx / chord * offset
    begin = math.atan2(y1 - cy, x1 - cx)
    # Angle 0 is the circle's rightmost point: is it on the arc?
    toZero = (-begin if sweep > 0 else begin) % (2.0 * math.pi)
    if toZero <= abs(sweep):
        return cx + radius
    return max(x1, x2)


def polyline_right(line):
    right = -math.inf
    previous = None
    for vertex in line.split(";"):
        fields = vertex.split(",")
        if len(fields) < 2:
            continue
        point = (float(fields[0]), float(fields[1]))
        right = max(right, point[0])
        # A bulge belongs to the segment that ends at its vertex.
        if previous is not None and len(fields) > 2 and fields[2].startswith("A"):
            bulge = float(fields[2][1:])
            if bulge != 0.0:
                right = max(right, arc_right(previous, point, bulge))
        previous = point
    return right


def glyph_right(code, glyphs, resolving=()):
    right = -math.inf
    for line in glyphs[code]:
        if line.startswith("C"):
            named = int(line[1:], 16)
            if named in glyphs and named not in resolving:
                right = max(right, glyph_right(named, glyphs, resolving + (code,)))
        else:
            right = max(right, polyline_right(line))
    return right


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_font_metric.py standard.lff > FontMetricTable.cpp")
    letterSpacing, wordSpacing, glyphs = read_font(sys.argv[1])
    advances = []
    for code in sorted(glyphs):
        right = glyph_right(code, glyphs)
        advances.append((code, round(right + letterSpacing, 6) if right >= 0.0 else 0.0))
    widest = max(advance for _, advance in advances)

    out = sys.stdout
    out.write("// Written by src/drawing/make_font_metric.py from LibreCAD's standard.lff\n")
    out.write("// (Debian 12, librecad-data 2.2.0-1); run that script again, do not edit.\n")
    out.write('#include "drawing/FontMetricTable.h"\n\n')
    out.write("namespace {\n\n")
    out.write("constexpr GlyphAdvance glyphAdvances[] = {\n")
    for start in range(0, len(advances), 4):
        row = advances[start:start + 4]
        out.write("    " + " ".join("{0x%04X, %r}," % (code, advance) for code, advance in row) + "\n")
    out.write("};\n\n}  // namespace\n\n")
    out.write("const FontMetricTable standardFontMetric{glyphAdvances, %r, %r, %r};\n"
              % (letterSpacing, wordSpacing, widest))


if __name__ == "__main__":
    main()
