/*
 * Writes the opening sections of a DXF drawing as pairs of a group code and its value. The header
 * names a current layer and text style, and the tables after it define both, so the two halves
 * must use the same names: the layer is read from the writer each time, and the style name is
 * passed to both. The small helpers at the top put out the pairs from which the sections are
 * built.
 */
#include "drawing/StandaloneSections.h"

namespace {

// The release whose entities the drawing holds.
constexpr std::string_view release = "AC1009";
// Shared by the line type table and the layers, so that the name a layer refers to is the one
// defined.
constexpr std::string_view lineType = "CONTINUOUS";
constexpr std::string_view baseLayerName = "0";
constexpr std::string_view standardStyleName = "STANDARD";
constexpr std::string_view fontFile = "txt";
constexpr std::int16_t white = 7;  // white on a dark screen, black on paper

// What a reader takes for extents of nothing: the minimum above the maximum.
constexpr Extended noExtentsMin = 1E20;
constexpr Extended noExtentsMax = -1E20;

// The code must go out before its value: a DXF reader takes the two as a pair and interprets the
// value by the code.
void writeNumberPair(DxfWriter& writer, std::int16_t code, Extended value) {
    writer.writeGroupCode(code);
    writer.writeNumberLine(value);
}

void writeTextPair(DxfWriter& writer, std::int16_t code, std::string_view text) {
    writer.writeGroupCode(code);
    writer.writeTextLine(text);
}

// A header variable holding a point: its name under group 9, then the coordinates, with z as 0.
void writePoint(DxfWriter& writer, std::string_view variable, Extended x, Extended y) {
    writeTextPair(writer, 9, variable);
    writeNumberPair(writer, 10, x);
    writeNumberPair(writer, 20, y);
    writeNumberPair(writer, 30, 0);
}

void writeHeader(DxfWriter& writer, const DrawingExtents& extents, std::string_view textStyleName,
                 std::optional<std::int16_t> insertionUnits) {
    writeTextPair(writer, 0, "SECTION");
    writeTextPair(writer, 2, "HEADER");
    writeTextPair(writer, 9, "$ACADVER");
    writeTextPair(writer, 1, release);
    writePoint(writer, "$INSBASE", 0, 0);
    if (extents.empty) {
        writePoint(writer, "$EXTMIN", noExtentsMin, noExtentsMin);
        writePoint(writer, "$EXTMAX", noExtentsMax, noExtentsMax);
    } else {
        writePoint(writer, "$EXTMIN", extents.minX, extents.minY);
        writePoint(writer, "$EXTMAX", extents.maxX, extents.maxY);
    }
    writeTextPair(writer, 9, "$CLAYER");
    writeTextPair(writer, 8, writer.layerName());
    writeTextPair(writer, 9, "$TEXTSTYLE");
    writeTextPair(writer, 7, textStyleName);
    // Without a value the variable is left out entirely, so the header makes no statement about
    // units.
    if (insertionUnits) {
        writeTextPair(writer, 9, "$INSUNITS");
        writeNumberPair(writer, 70, *insertionUnits);
    }
    writeTextPair(writer, 0, "ENDSEC");
}

// entries is announced before the entries themselves, so it has to be changed along with the calls
// that write them.
void beginTable(DxfWriter& writer, std::string_view table, std::int16_t entries) {
    writeTextPair(writer, 0, "TABLE");
    writeTextPair(writer, 2, table);
    writeNumberPair(writer, 70, entries);
}

void endTable(DxfWriter& writer) { writeTextPair(writer, 0, "ENDTAB"); }

void writeLineTypes(DxfWriter& writer) {
    beginTable(writer, "LTYPE", 1);
    writeTextPair(writer, 0, "LTYPE");
    writeTextPair(writer, 2, lineType);
    writeNumberPair(writer, 70, 0);
    writeTextPair(writer, 3, "Solid line");
    // Written as a number, the character's code: 65 in ASCII.
    writeNumberPair(writer, 72, 'A');  // the alignment every line type has
    writeNumberPair(writer, 73, 0);    // no dashes
    writeNumberPair(writer, 40, 0);    // pattern length
    endTable(writer);
}

void writeLayer(DxfWriter& writer, std::string_view name) {
    writeTextPair(writer, 0, "LAYER");
    writeTextPair(writer, 2, name);
    writeNumberPair(writer, 70, 0);
    // The sign matters here: a negative colour number would mean a layer that is switched off.
    writeNumberPair(writer, 62, white);
    writeTextPair(writer, 6, lineType);
}

void writeLayers(DxfWriter& writer) {
    // When the writer's layer is itself "0", a second entry would define the same name twice. So
    // layer "0" gives one entry, and any other name gives two.
    const bool baseLayerOnly = writer.layerName() == baseLayerName;
    beginTable(writer, "LAYER", baseLayerOnly ? 1 : 2);
    writeLayer(writer, baseLayerName);
    if (!baseLayerOnly) writeLayer(writer, writer.layerName());
    endTable(writer);
}

// No fixed height (each TEXT gives its own), width factor 1, upright.
void writeStyle(DxfWriter& writer, std::string_view name) {
    writeTextPair(writer, 0, "STYLE");
    writeTextPair(writer, 2, name);
    writeNumberPair(writer, 70, 0);
    writeNumberPair(writer, 40, 0);
    writeNumberPair(writer, 41, 1);
    writeNumberPair(writer, 50, 0);
    writeNumberPair(writer, 71, 0);
    writeNumberPair(writer, 42, 0.2);  // the height a CAD program offers for a new text
    writeTextPair(writer, 3, fontFile);
    // Group 4 names a big-font file; left empty, the style has none.
    writeTextPair(writer, 4, "");
}

void writeStyles(DxfWriter& writer, std::string_view textStyleName) {
    beginTable(writer, "STYLE", 2);
    writeStyle(writer, standardStyleName);
    writeStyle(writer, textStyleName);
    endTable(writer);
}

// Line types go first because each layer entry names one.
void writeTables(DxfWriter& writer, std::string_view textStyleName) {
    writeTextPair(writer, 0, "SECTION");
    writeTextPair(writer, 2, "TABLES");
    writeLineTypes(writer);
    writeLayers(writer);
    writeStyles(writer, textStyleName);
    writeTextPair(writer, 0, "ENDSEC");
}

}  // namespace

void writeStandaloneSections(DxfWriter& writer, const DrawingExtents& extents, std::string_view textStyleName,
                             std::optional<std::int16_t> insertionUnits) {
    writeHeader(writer, extents, textStyleName, insertionUnits);
    writeTables(writer, textStyleName);
}
