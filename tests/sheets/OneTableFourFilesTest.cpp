// The same table as a listing, a CSV file, an xlsx and an ods workbook, each
// converted as the driver converts a file: the drawings are the same, byte
// for byte. The workbooks' widths are chosen to map to the listing's; the CSV
// file, whose widths come from its texts, is held to a listing of those widths.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "conversion/ConversionSettings.h"
#include "conversion/ScaleTable.h"
#include "drawing/CellBoxes.h"
#include "drawing/CellTextPlacement.h"
#include "drawing/DxfWriter.h"
#include "sheets/SourceTestSupport.h"
#include "sheets/WorkbookBuilders.h"

namespace {

// What one conversion leaves to compare: the whole DXF file, so that even a shifted coordinate or
// one differently written number shows, and the count of cells that found no place in the grid.
struct Drawing {
    std::string bytes;
    std::int64_t outside = 0;
};

// The steps of one conversion in the driver's order, the table read through the one entry.
Drawing convert(const TempFolder& folder, const std::string& input, SourceFormat format) {
    const ScaleTable table;
    ConversionSettings settings = makeStartupSettings();
    // Base name and scale are the same for each conversion, so two drawings can differ only
    // through the input and its format.
    takeBaseName(settings, folder.file("TABLE"));
    applyScale(settings, table, "1", "y");
    const auto grid = std::make_unique<CellGrid>();
    Drawing result;
    {
        const auto source = TextFile::openForReading(folder.file(input));
        const auto drawing = TextFile::openForWriting(folder.file("TABLE.DXF"));
        DxfWriter writer(*drawing);
        writer.writeSectionHeader();
        // The read fills the grid that the texts and boxes below are drawn from, so it has to come
        // before both; the column width factor must already be set by then.
        result.outside = readCellSource(*source, format, SourceOptions{}, settings.columnWidthFactor, *grid).cellsOutside;
        writeCellTexts(writer, *grid, drawingSettings(settings));
        if (settings.boxed) writeCellBoxes(writer, *grid, drawingSettings(settings));
        writer.writeTrailer();
        // Closed before the drawing is read back, or output still buffered could be missing from
        // the bytes. The next conversion in the folder writes TABLE.DXF again, so the result keeps
        // its own copy.
        closeAllFiles();
    }
    result.bytes = folder.read("TABLE.DXF");
    return result;
}

// Labels, numbers, a formula's saved result, non-ASCII text, a cell beyond BH.
std::string listing(const std::string& widthA, const std::string& widthD) {
    // The width stands before the content in each cell of its column; an empty one leaves the
    // column at the default 9 characters, as B and C are. The accented letter is spelled as the
    // escape \U+00E9, while the other three sources hold it as UTF-8.
    return "A1: " + widthA + "'Item\r\nB1: ^Qty\r\nC1: 'Price\r\nD1: " + widthD + "'Total\r\n" + "A2: " + widthA +
           "'Bolts M6\r\nB2: 150\r\nC2: 0.25\r\nD2: " + widthD + "37.5\r\n" + "A3: " + widthA +
           "'Caf\\U+00E9 au lait\r\nB3: 3\r\nC3: 0.3\r\nD3: " + widthD + "0.9\r\n" + "BI4: 'beyond BH\r\n";
}

// Sixty commas put the last text in field 61, which is column BI, one past BH. The blank after
// \xA9 also ends the hex escape, which would otherwise take in any hex digit that followed.
const std::string csv = "Item,Qty,Price,Total\r\nBolts M6,150,0.25,37.5\r\n\"Caf\xC3\xA9 au lait\",3,0.3,0.9\r\n" +
                        std::string(60, ',') + "beyond BH\r\n";

std::vector<ZipPart> xlsx() {
    XlsxBuild build;
    // 12.7109375 and 10.7109375 map to 12 and 10 characters, the listing's [W12] and [W10]. B and
    // C get no col element and so keep the default width.
    build.sheets[0].beforeData =
        "<cols><col min=\"1\" max=\"1\" width=\"12.7109375\" customWidth=\"1\"/>"
        "<col min=\"4\" max=\"4\" width=\"10.7109375\" customWidth=\"1\"/></cols>";
    // Cells with t="s" hold a zero-based index into the shared strings below. C3 and D3 store the
    // rounding error of binary arithmetic and must still be drawn as the listing's 0.3 and 0.9.
    build.sheets[0].data =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>"
        "<c r=\"D1\" t=\"s\"><v>3</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>4</v></c><c r=\"B2\"><v>150</v></c><c r=\"C2\"><v>0.25</v></c>"
        "<c r=\"D2\"><f>B2*C2</f><v>37.5</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>Caf\xC3\xA9 au lait</t></is></c><c r=\"B3\"><v>3</v></c>"
        "<c r=\"C3\"><v>0.30000000000000004</v></c><c r=\"D3\"><f>B3*C3</f><v>0.9000000000000001</v></c></row>"
        "<row r=\"4\"><c r=\"BI4\" t=\"inlineStr\"><is><t>beyond BH</t></is></c></row>";
    // The order is the index the cells use: 0 is Item, 4 is Bolts M6. Moving an entry changes the
    // table.
    build.sharedStrings =
        "<si><t>Item</t></si><si><t>Qty</t></si><si><t>Price</t></si><si><t>Total</t></si><si><t>Bolts M6</t></si>";
    return xlsxParts(build);
}

std::vector<ZipPart> ods() {
    // The value goes both into the attribute and into the paragraph, the text a producer saves for
    // display; the formula attribute is left out when no formula is given.
    const auto number = [](const std::string& value, const std::string& formula = "") {
        return "<table:table-cell " + (formula.empty() ? "" : "table:formula=\"" + formula + "\" ") +
               "office:value-type=\"float\" office:value=\"" + value + "\"><text:p>" + value +
               "</text:p></table:table-cell>";
    };
    const auto text = [](const std::string& value) {
        return "<table:table-cell office:value-type=\"string\"><text:p>" + value + "</text:p></table:table-cell>";
    };
    // The repeat counts place things: 1 + 2 + 1 + 1020 columns make 1024, and 60 empty cells in
    // the last row push its text to column 61, BI.
    const std::string table =
        "<table:table table:name=\"Table\"><table:table-column table:style-name=\"co1\"/>"
        "<table:table-column table:style-name=\"co2\" table:number-columns-repeated=\"2\"/>"
        "<table:table-column table:style-name=\"co3\"/><table:table-column table:style-name=\"co2\" "
        "table:number-columns-repeated=\"1020\"/>"
        "<table:table-row>" +
        text("Item") + text("Qty") + text("Price") + text("Total") +
        "</table:table-row>"
        "<table:table-row>" +
        text("Bolts M6") + number("150") + number("0.25") + number("37.5", "of:=[.B2]*[.C2]") +
        "</table:table-row><table:table-row>" + text("Caf\xC3\xA9 au lait") + number("3") +
        number("0.30000000000000004") + number("0.9000000000000001", "of:=[.B3]*[.C3]") +
        "</table:table-row>"
        "<table:table-row><table:table-cell table:number-columns-repeated=\"60\"/>" +
        text("beyond BH") + "</table:table-row></table:table>";
    // In tenths of an inch 1.2in is 12, 2.258cm is 8.89 and rounds to 9, and 2.54cm is 10: the
    // listing's widths for A, for B and C, and for D.
    return odsParts(
        OdsBuild{odsColumnStyle("co1", "1.2in") + odsColumnStyle("co2", "2.258cm") + odsColumnStyle("co3", "2.54cm"),
                 table, ""});
}

TEST(OneTableFourFiles, DrawTheSame) {
    const TempFolder folder;
    folder.write("table.prn", listing("[W12] ", "[W10] "));
    // The longest text in the CSV file's column A, "Café au lait", has 12 characters, hence [W12];
    // column D, with nothing longer than "Total", is held to the default width.
    folder.write("csv-widths.prn", listing("[W12] ", ""));
    folder.write("table.csv", csv);
    writeZipFile(folder.file("table.xlsx"), xlsx());
    writeZipFile(folder.file("table.ods"), ods());

    const Drawing fromListing = convert(folder, "table.prn", SourceFormat::listing);
    const Drawing fromXlsx = convert(folder, "table.xlsx", SourceFormat::xlsx);
    const Drawing fromOds = convert(folder, "table.ods", SourceFormat::ods);
    const Drawing fromCsvListing = convert(folder, "csv-widths.prn", SourceFormat::listing);
    const Drawing fromCsv = convert(folder, "table.csv", SourceFormat::csv);

    // Equal bytes alone would also hold for drawings that all lack the text, so one text is looked
    // up first.
    EXPECT_NE(fromListing.bytes.find("Caf\\U+00E9 au lait"), std::string::npos);
    EXPECT_EQ(fromXlsx.bytes, fromListing.bytes);
    EXPECT_EQ(fromOds.bytes, fromListing.bytes);
    EXPECT_EQ(fromCsv.bytes, fromCsvListing.bytes);
    EXPECT_NE(fromCsv.bytes, fromListing.bytes);  // the widths of column D tell them apart
    // The one cell outside is BI4, which each of the five inputs holds.
    for (const Drawing* drawing : {&fromListing, &fromXlsx, &fromOds, &fromCsvListing, &fromCsv})
        EXPECT_EQ(drawing->outside, 1);
}

// The same table written by real programs: xlsxwriter, odfpy and LibreOffice (see tests/fixtures/README.md).
// LibreOffice's xlsx has other widths: it sizes columns by its own font.
TEST(OneTableFourFiles, DrawTheSameFromRealWriters) {
    const TempFolder folder;
    folder.write("table.prn", listing("[W12] ", "[W10] "));
    const Drawing fromListing = convert(folder, "table.prn", SourceFormat::listing);
    for (const auto& [fixture, format] :
         {std::pair{"table-xlsxwriter.xlsx", SourceFormat::xlsx}, std::pair{"table-odfpy.ods", SourceFormat::ods},
          std::pair{"table-libreoffice.ods", SourceFormat::ods}}) {
        // Copied in under its own name because the conversion looks for its input in the temporary
        // folder.
        folder.write(fixture, fileBytes(fixturePath(fixture)));
        const Drawing drawing = convert(folder, fixture, format);
        EXPECT_EQ(drawing.bytes, fromListing.bytes) << fixture;
        EXPECT_EQ(drawing.outside, 1) << fixture;
    }
}

}  // namespace
