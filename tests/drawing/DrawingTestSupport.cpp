/*
 * Builds settings, cell grids and drawing files for the drawing tests, then takes the written
 * bytes apart into entities to compare. Cells or listing bytes become a grid, the grid goes
 * through a DxfWriter into a file in the test's folder, and the file comes back as one string.
 * entitiesOf cuts that string into lines, the lines into pairs of group code and value, and the
 * pairs into TEXT and LINE entities. Malformed bytes are reported with ADD_FAILURE, which marks
 * the running test failed but does not stop it, so the parsers still return what they have.
 */
#include "drawing/DrawingTestSupport.h"

#include "drawing/CellBoxes.h"
#include "drawing/StandaloneSections.h"
#include "listing/CellListingParser.h"
#include "listing/ListedCell.h"
#include "services/NumberText.h"
#include "services/TextFile.h"

namespace drawingTest {

ConversionSettings builtInSettings() {
    ConversionSettings settings;
    settings.scaleFactor = 24;
    // The 24 here repeats scaleFactor, so the two have to change together: 100 / (81 * 24) is 100
    // / 1944, about 0.05144 per character, rounded to single when stored.
    settings.columnWidthFactor = storeSingle(quotient(100, 81 * 24, Location::columnWidthFactor),
                                             Location::columnWidthFactor);
    settings.boxed = true;
    settings.upperLeftX = 0.75f;
    settings.upperLeftY = 12.75f;
    // The height is held twice, as text and as number, and both must name the same value.
    // textLayout below expects exactly .125 and style 1, so other settings make entitiesOf report
    // failures.
    settings.textHeightText = ".125";
    settings.textHeight = 0.125f;
    // Reads textHeight, so it has to come after that assignment: 1.7143 * 0.125 * 1.5 gives
    // 0.32143125. The product is formed in Extended and rounded once, on storing.
    settings.rowPitch = storeSingle(static_cast<Extended>(1.7143) * static_cast<Extended>(settings.textHeight) *
                                        static_cast<Extended>(1.5),
                                    Location::rowPitch);
    settings.textStyleName = "1";
    return settings;
}

void enterCells(CellGrid& grid, const std::vector<Cell>& cells, const ConversionSettings& settings) {
    for (const Cell& cell : cells) {
        // The product is rounded to single before it reaches the grid; with the built-in factor, 9
        // characters give about 0.463.
        const float width = storeSingle(static_cast<Extended>(settings.columnWidthFactor) * cell.widthChars,
                                        Location::listingWidth);
        grid.storeCell(ListedCell{cell.row, cell.column, width, cell.text});
    }
}

std::string DrawingFolder::writeDrawing(const std::function<void(DxfWriter&)>& steps) {
    {
        const auto drawing = TextFile::openForWriting(drawingPath().string());
        DxfWriter writer(*drawing);
        steps(writer);
        // Closing comes before the read below, so that the string holds all that the steps wrote.
        // The file stays in the folder afterwards, which lets a test open drawingPath() with
        // another reader.
        drawing->close();
    }
    return folder_.read(drawingPath().filename().string());
}

std::string DrawingFolder::convert(const std::vector<Cell>& cells, const ConversionSettings& settings,
                                   LowerRightPosition* lowerRight) {
    const auto grid = std::make_unique<CellGrid>();
    enterCells(*grid, cells, settings);
    return writeDrawing([&](DxfWriter& writer) {
        writer.writeSectionHeader();
        const LowerRightPosition reached = writeCellTexts(writer, *grid, drawingSettings(settings));
        // The position comes from the text pass alone; the boxes do not change it. Callers that do
        // not need it leave the pointer null.
        if (lowerRight) *lowerRight = reached;
        if (settings.boxed) writeCellBoxes(writer, *grid, drawingSettings(settings));
        writer.writeTrailer();
    });
}

std::string DrawingFolder::drawGrid(const CellGrid& grid, const ConversionSettings& settings, bool standalone) {
    // The extents must be known before the first byte is written, since the standalone sections
    // precede the entities. The pass also runs for a plain drawing, where its result is not used.
    const DrawingRecord record = measure(grid, settings);
    return writeDrawing([&](DxfWriter& writer) {
        if (standalone) writeStandaloneSections(writer, record.extents(), settings.textStyleName);
        writer.writeSectionHeader();
        writeCellTexts(writer, grid, drawingSettings(settings));
        if (settings.boxed) writeCellBoxes(writer, grid, drawingSettings(settings));
        writer.writeTrailer();
    });
}

std::unique_ptr<CellGrid> DrawingFolder::gridOfListing(std::string_view bytes, const ConversionSettings& settings) {
    folder_.write("LISTING.PRN", bytes);
    auto grid = std::make_unique<CellGrid>();
    const auto listing = TextFile::openForReading(folder_.file("LISTING.PRN"));
    readCellListing(*listing, settings.columnWidthFactor, *grid);
    listing->close();
    return grid;
}

// Runs the same two calls as a real drawing but with the record as the writer's target, so no file
// is touched. Section header and trailer are left out, as they add no entities.
DrawingRecord measure(const CellGrid& grid, const ConversionSettings& settings) {
    DrawingRecord record(true);
    DxfWriter measuring(record);
    writeCellTexts(measuring, grid, drawingSettings(settings));
    if (settings.boxed) writeCellBoxes(measuring, grid, drawingSettings(settings));
    return record;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each turn takes one line and skips its two end bytes, so "a\r\nb\r\n" gives "a" and "b" with
    // no empty line after them. Empty input gives no lines.
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            // The unended rest is reported but not added to the result.
            ADD_FAILURE() << "bytes after the last line end: " << bytes.substr(start);
            break;
        }
        std::string line = bytes.substr(start, end - start);
        // The search above stops at the first CR LF, so a CR or LF still inside the line stands
        // alone, as in "a\r\r\n". The line is kept despite the failure.
        if (line.find_first_of("\r\n") != std::string::npos)
            ADD_FAILURE() << "line " << lines.size() + 1 << " holds a lone CR or LF";
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

// GoogleTest finds this by argument type and uses it in failure messages; the brackets make blanks
// around a number visible.
void PrintTo(const Entity& entity, std::ostream* out) {
    *out << entity.kind;
    for (const std::string& value : entity.values) *out << " [" << value << "]";
}

Entity text(std::string x, std::string y, std::string cellText) {
    return Entity{"TEXT", {std::move(x), std::move(y), std::move(cellText)}};
}

Entity line(std::string startX, std::string startY, std::string endX, std::string endY) {
    return Entity{"LINE", {std::move(startX), std::move(startY), std::move(endX), std::move(endY)}};
}

namespace {

struct Pair {
    std::string code;
    std::string value;
};

// The pairs of an entity in order: an empty value stands for one of the entity's values,
// every other value is fixed.
using EntityLayout = std::vector<Pair>;

// The order of the empty values sets the order in Entity::values: x, y and cell text here, start
// and end coordinates in lineLayout. It must match what text() and line() build.
const EntityLayout textLayout{{" 0 ", "TEXT"}, {" 8 ", "K&W"}, {" 10 ", ""}, {" 20 ", ""}, {" 40 ", ".125"},
                              {" 1 ", ""},     {" 7 ", "1"}};
const EntityLayout lineLayout{{" 0 ", "LINE"}, {" 8 ", "K&W"}, {" 10 ", ""},
                              {" 20 ", ""},    {" 11 ", ""},   {" 21 ", ""}};

}  // namespace

std::vector<Entity> entitiesOf(const std::string& bytes) {
    const std::vector<std::string> lines = splitLines(bytes);
    std::vector<Entity> entities;
    if (lines.size() % 2 != 0) {
        ADD_FAILURE() << "odd number of lines: " << lines.size();
        return entities;
    }
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < lines.size(); i += 2) pairs.push_back(Pair{lines[i], lines[i + 1]});

    const auto expectPair = [&](std::size_t at, const char* code, const char* value) {
        // The bounds test comes first, so a drawing that ends early is a failure and not a read
        // past the pairs.
        if (at >= pairs.size() || pairs[at].code != code || pairs[at].value != value) {
            ADD_FAILURE() << "pair " << at + 1 << " is not [" << code << "] [" << value << "]";
            return false;
        }
        return true;
    };
    if (!expectPair(0, " 0 ", "SECTION") || !expectPair(1, " 2 ", "ENTITIES")) return entities;

    std::size_t at = 2;
    // The position moves by whole entities, 7 pairs for a TEXT and 6 for a LINE, so a cell whose
    // text is ENDSEC does not end the loop.
    while (at < pairs.size() && pairs[at].value != "ENDSEC") {
        const EntityLayout* layout = pairs[at].value == "TEXT" ? &textLayout
                                     : pairs[at].value == "LINE" ? &lineLayout
                                                                 : nullptr;
        // Checking the full length here keeps every read in the loop below within the pairs.
        if (!layout || at + layout->size() > pairs.size()) {
            ADD_FAILURE() << "pair " << at + 1 << " begins no whole entity";
            return entities;
        }
        Entity entity{pairs[at].value, {}};
        for (const Pair& expected : *layout) {
            // The index moves on before the messages are built, so they count pairs from 1.
            const Pair& got = pairs[at++];
            if (got.code != expected.code) ADD_FAILURE() << "pair " << at << " has code [" << got.code << "]";
            // The layout's value decides, not the one read, so an empty cell text is still
            // collected.
            if (expected.value.empty())
                entity.values.push_back(got.value);
            else if (got.value != expected.value)
                ADD_FAILURE() << "pair " << at << " has value [" << got.value << "]";
        }
        entities.push_back(std::move(entity));
    }
    // Pairs after EOF are looked for only when both closing pairs are in place.
    if (expectPair(at, " 0 ", "ENDSEC") && expectPair(at + 1, " 0 ", "EOF") && at + 2 != pairs.size())
        ADD_FAILURE() << "pairs after EOF";
    return entities;
}

}  // namespace drawingTest
