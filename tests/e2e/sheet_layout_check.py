#!/usr/bin/python3
# The sheet layout read back by ezdxf: the sample listing and a workbook made
# with openpyxl (a heading merged over three columns and centred, a price
# column in a number format aligned right, a long description, 300 rows by 70
# columns), each converted with --layout=sheet -s. Checked: every TEXT, by the
# font metric of standard.lff and its width factor, stands inside its box (no
# box line crosses it, its margins kept); no LINE crosses the merged heading;
# every cell of the workbook is drawn; doc.audit() finds nothing.
#
# usage: sheet_layout_check.py PROGRAM LISTING FONT_SCRIPT STANDARD_LFF
# Exit status 77 (skipped) where ezdxf or openpyxl is missing.
import importlib.util
import os
import re
import subprocess
import sys
import tempfile

try:
    import ezdxf
    import openpyxl
    from openpyxl.styles import Alignment
except ImportError as missing:
    print("skipped: %s (python3-ezdxf, python3-openpyxl)" % missing)
    sys.exit(77)

EPSILON = 1e-9
# The program's table holds each advance to 6 decimals of a font unit.
METRIC = 1e-6
program, listing, font_script, font_file = sys.argv[1:5]
if not os.path.exists(font_file):
    print("skipped: no %s (librecad-data)" % font_file)
    sys.exit(77)

spec = importlib.util.spec_from_file_location("make_font_metric", font_script)
font = importlib.util.module_from_spec(spec)
spec.loader.exec_module(font)
LETTER, WORD, GLYPHS = font.read_font(font_file)
ADVANCES = {code: font.glyph_right(code, GLYPHS) + LETTER for code in GLYPHS}
WIDEST = max(ADVANCES.values())

failures = []


def fail(message):
    failures.append(message)


def characters(text):
    # \U+XXXX is one character; the workbook and the listing here are ASCII otherwise.
    at = 0
    while at < len(text):
        escape = re.match(r"\\U\+([0-9A-F]{4})", text[at:])
        if escape:
            yield int(escape.group(1), 16)
            at += 7
        else:
            yield ord(text[at])
            at += 1


def text_width(text, height):
    # The advances less the letter spacing after the last glyph; blanks after it add nothing.
    units = 0.0
    inked = 0.0
    for code in characters(text):
        if code == 0x20:
            units += WORD
        else:
            units += ADVANCES.get(code, WIDEST)
            inked = units - LETTER
    return inked * height / 9


def workbook(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet["A1"] = "Price list of the warehouse"
    sheet.merge_cells("A1:C1")
    sheet["A1"].alignment = Alignment(horizontal="center")
    sheet["A2"], sheet["B2"], sheet["C2"] = "Item", "Description", "Price"
    for row in range(3, 301):
        sheet.cell(row, 1, "P%04d" % row)
        long = row % 7 == 0
        sheet.cell(row, 2, "A long description of the part that runs far past its column" if long else "Part %d" % row)
        price = sheet.cell(row, 3, row * 1.25)
        price.number_format = "0.00"
        price.alignment = Alignment(horizontal="right")
        for column in range(4, 71):
            sheet.cell(row, column, (row * column) % 97)
    sheet.column_dimensions["B"].width = 30
    book.save(path)
    shown = []
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            if isinstance(cell.value, str):
                shown.append(cell.value)
            elif cell.number_format == "0.00":
                # The prices, multiples of 1.25, in their format 0.00: two decimals, no tie to round.
                shown.append("%.2f" % cell.value)
            else:
                shown.append("%.15G" % cell.value)
    return sorted(shown)


def convert(source, drawing):
    run = subprocess.run([program, "--layout=sheet", "-s", "-q", "-o", drawing, source], capture_output=True, text=True)
    if run.returncode != 0:
        fail("%s: exit %d: %s" % (source, run.returncode, run.stderr))
        return None
    return ezdxf.readfile(drawing)


def check_drawing(name, doc):
    auditor = doc.audit()
    if auditor.has_errors or auditor.has_fixes:
        fail("%s: audit: %d errors, %d fixes" % (name, len(auditor.errors), len(auditor.fixes)))
    space = doc.modelspace()
    lines = [(l.dxf.start.x, l.dxf.start.y, l.dxf.end.x, l.dxf.end.y) for l in space.query("LINE")]
    verticals = [l for l in lines if abs(l[0] - l[2]) < EPSILON]
    horizontals = [l for l in lines if abs(l[1] - l[3]) < EPSILON]
    left = min(l[0] for l in lines)
    right = max(l[2] for l in lines)
    texts = list(space.query("TEXT"))
    for text in texts:
        height = text.dxf.height
        factor = text.dxf.width
        if factor > 1 + EPSILON:
            fail("%s: %r stretched by %g" % (name, text.dxf.text, factor))
        drawn = text_width(text.dxf.text, height) * factor
        x0 = text.dxf.insert.x
        x1 = x0 + drawn
        y0 = text.dxf.insert.y
        y1 = y0 + height
        justification = text.dxf.halign
        if justification in (1, 2):
            anchor = text.dxf.align_point.x if text.dxf.hasattr("align_point") else float("nan")
            expected = anchor - drawn / 2 if justification == 1 else anchor - drawn
            if abs(expected - x0) > METRIC:
                fail("%s: %r: insertion %r, its alignment point gives %r" % (name, text.dxf.text, x0, expected))
        margin = height / 2
        if x0 < left + margin - METRIC or x1 > right - margin + METRIC:
            fail("%s: %r (%g..%g) leaves the table %g..%g" % (name, text.dxf.text, x0, x1, left, right))
        for (vx, vy0, _, vy1) in verticals:
            low, high = min(vy0, vy1), max(vy0, vy1)
            if x0 - margin + METRIC < vx < x1 + margin - METRIC and low < y1 and high > y0:
                fail("%s: %r (%g..%g) crosses the box line at x %g" % (name, text.dxf.text, x0, x1, vx))
                break
        for (hx0, hy, hx1, _) in horizontals:
            if y0 - 1e-9 < hy < y1 + 1e-9 and min(hx0, hx1) < x1 and max(hx0, hx1) > x0:
                fail("%s: %r crosses the box line at y %g" % (name, text.dxf.text, hy))
                break
    return texts, verticals, horizontals


with tempfile.TemporaryDirectory() as folder:
    doc = convert(listing, os.path.join(folder, "parts.dxf"))
    if doc:
        texts, _, _ = check_drawing("listing", doc)
        if len(texts) != 40:
            fail("listing: %d texts, not the 40 labels and numbers" % len(texts))

    book = os.path.join(folder, "book.xlsx")
    shown = workbook(book)
    doc = convert(book, os.path.join(folder, "book.dxf"))
    if doc:
        texts, verticals, horizontals = check_drawing("workbook", doc)
        drawn = sorted(t.dxf.text for t in texts)
        if drawn != shown:
            fail("workbook: %d texts drawn of %d cells, or other texts" % (len(drawn), len(shown)))
        # The merged A1:C1: row 1 between the two highest horizontal lines, column
        # edges where row 2 (unmerged) has its vertical lines.
        rows = sorted({h[1] for h in horizontals}, reverse=True)
        top, bottom = rows[0], rows[1]
        edges = sorted({v[0] for v in verticals if min(v[1], v[3]) < rows[1] and max(v[1], v[3]) >= rows[2]})
        merged = (edges[0], bottom, edges[3], top)
        x0, y0, x1, y1 = merged
        for (ax, ay, bx, by) in verticals:
            if x0 < ax < x1 and min(ay, by) < y1 and max(ay, by) > y0:
                fail("workbook: the line %r crosses the merged A1:C1 %r" % ((ax, ay, bx, by), merged))
        for (ax, ay, bx, by) in horizontals:
            if y0 < ay < y1 and min(ax, bx) < x1 and max(ax, bx) > x0:
                fail("workbook: the line %r crosses the merged A1:C1 %r" % ((ax, ay, bx, by), merged))
        heading = [t for t in texts if t.dxf.text == "Price list of the warehouse"][0]
        centre = (merged[0] + merged[2]) / 2
        if heading.dxf.halign != 1 or abs(heading.dxf.align_point.x - centre) > EPSILON:
            fail("workbook: the heading is not centred at %r" % centre)
        price = [t for t in texts if t.dxf.text == "3.75"][0]
        if price.dxf.halign != 2:
            fail("workbook: the price is not right-aligned")
        print("workbook: %d texts, %d lines, merged heading %r" % (len(texts), len(verticals) + len(horizontals), merged))

for message in failures[:20]:
    print(message)
print("%d faults" % len(failures))
sys.exit(1 if failures else 0)
