// Input made to break a reader: cut short, damaged, ZIP bombs, entity
// expansion, endless nesting, the sheet's far corner. Each is read in a child
// process; its peak memory and time are printed and held to bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sheets/ChildMeasure.h"
#include "sheets/SourceTestSupport.h"
#include "sheets/WorkbookBuilders.h"
#include "support/ZipBomb.h"

namespace {

using Cells = std::vector<std::string>;

// 64 bits wide before the shift, so that 2 and 3 times it stay exact as expanded sizes. Both also
// fit the 32-bit declared size (3 GiB is 3221225472, below 4294967296); 4 GiB would wrap to 0
// there.
constexpr std::uint64_t gibibyte = std::uint64_t{1} << 30;

// A few tens of MiB and a few seconds; sanitizers and valgrind take more of both.
double memoryBound() { return underInstrumentation() ? 400 : 40; }
double timeBound() { return underInstrumentation() ? 120 : 3; }

// One input that must be refused, with the error number and the exact detail the refusal has to
// carry.
struct HostileCase {
    const char* name;
    std::function<std::string()> bytes;  // made when the test runs, not when it is listed
    SourceFormat format;
    int number;
    std::string detail;
    // GoogleTest finds this by argument-dependent lookup and names the case by it in a failure;
    // without it the parameter would print as raw bytes.
    friend void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }
};

class HostileInput : public testing::TestWithParam<HostileCase> {};

// The checks are all EXPECT, so that one wrong value, say the detail, does not hide the memory and
// time of the same run.
TEST_P(HostileInput, IsRefusedWithinBounds) {
    const HostileCase& c = GetParam();
    const TempFolder folder;
    // The bytes are a temporary that goes at the end of this statement, so this process no longer
    // holds the input when the child starts.
    folder.write("input", c.bytes());
    const MeasuredRead read = readInChild(folder.file("input"), c.format);
    printMeasure(c.name, read);
    EXPECT_EQ(read.errorNumber, c.number);
    // The number is 13 in every case listed below, so the detail alone tells which check refused
    // the input, and in which part.
    EXPECT_EQ(read.detail, c.detail);
    EXPECT_LT(read.peakMebibytes, memoryBound());
    EXPECT_LT(read.seconds, timeBound());
}

// Left open at the first row: a case appends cells and closing tags, or leaves them out on
// purpose. It holds no line break, so what follows it directly is still on the same line in the
// expected details.
const std::string worksheetStart =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">";

// An xlsx workbook whose part of that name is a bomb.
std::string xlsxBomb(const std::string& part, const std::string& prefix, std::uint64_t expanded,
                     std::uint32_t declared) {
    XlsxBuild build;
    build.sharedStrings = "<si><t>a</t></si>";
    std::vector<ZipPart> parts = xlsxParts(build);
    // The ordinary part of that name goes first, so that the bomb is the archive's one entry under
    // it.
    std::erase_if(parts, [&](const ZipPart& p) { return p.name == part; });
    // The filler is spaces, which XML allows as character data after the prefix's open tags, so
    // the size is what the reader meets first, not a syntax error. The declared size goes in apart
    // from the expanded one, so an entry can claim 4096 bytes and inflate to 2 GiB.
    return zipArchiveWithBomb(parts, BombPart{part, prefix, ' ', expanded, declared});
}

// The ods counterpart of xlsxBomb: content.xml is swapped for one that opens its root and body and
// then runs on in spaces.
std::string odsBomb(std::uint64_t expanded, std::uint32_t declared) {
    std::vector<ZipPart> parts = odsParts(OdsBuild{});
    std::erase_if(parts, [](const ZipPart& p) { return p.name == "content.xml"; });
    const std::string prefix =
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"><office:body>";
    return zipArchiveWithBomb(parts, BombPart{"content.xml", prefix, ' ', expanded, declared});
}

// Keeps the front of the archive. A ZIP's end record, which leads to its directory, stands last,
// so even a cut of one byte damages it.
std::string cutShort(const std::string& bytes, std::size_t keep) { return bytes.substr(0, keep); }

// A stored part whose bytes no longer match its CRC, still well-formed XML.
std::string damagedPart() {
    XlsxBuild build;
    build.sheets[0].data = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    std::vector<ZipPart> parts = xlsxParts(build);
    // Taken by position: the fifth part has to be the first worksheet, since the DamagedPart case
    // expects xl/worksheets/sheet1.xml in the detail. It is copied before the erase, which would
    // otherwise take it away.
    const ZipPart sheet = parts[4];
    parts.erase(parts.begin() + 4);
    // Stored, so that one changed digit still reads as XML.
    std::string archive = zipArchiveWithBomb(parts, BombPart{"unused", "", ' ', 1, 1});
    parts.push_back(sheet);
    archive = zipArchiveWithBomb(parts, BombPart{"unused", "", ' ', 1, 1});
    // The offset is that of the "<", and the digit stands 3 characters on, after "<v>". The text
    // has to be found as it is: on npos the sum would wrap to 2 and change the archive's third
    // byte instead.
    const std::size_t digit = archive.find("<v>1</v>");
    archive[digit + 3] = '2';
    return archive;
}

// Ten levels of ten: a thousand million letters from a few hundred bytes.
std::string laughs(const std::string& root) {
    std::string doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " [\n<!ENTITY l0 \"lollollollol\">\n";
    // Each level is ten references to the one below: l1 is ten times l0, l2 a hundred times, so a
    // single &l9; unfolds to 10^9 copies of l0's text.
    for (int level = 1; level <= 9; ++level) {
        doctype += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) doctype += "&l" + std::to_string(level - 1) + ";";
        doctype += "\">\n";
    }
    return doctype + "]>\n";
}

std::string xlsxWithSheet(const std::string& sheetXml) {
    std::vector<ZipPart> parts = xlsxParts(XlsxBuild{});
    // Relies on the same order of parts as damagedPart: index 4 is the sheet. The other parts stay
    // ordinary, so a refusal comes from this XML.
    parts[4].bytes = sheetXml;
    return zipArchive(parts);
}

// The truncation cases call this twice, once for the bytes and once for their size, so it has to
// give an archive of the same length each time.
std::string workbook() { return zipArchive(minimalXlsxParts({{1, 1, "Item"}, {1, 2, "150", true}})); }

// The name function at the end turns each case's name into its test's name, so names must be
// unique and made of letters, digits and underscores. In the last two cases 2 << 20 is 2 MiB,
// twice the limit on one token, and the tag or comment before it stays a single token.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
    testing::Values(
        HostileCase{"TruncatedToHalf", [] { return cutShort(workbook(), workbook().size() / 2); }, SourceFormat::xlsx,
                    13, "a truncated or damaged ZIP archive"},
        HostileCase{"TruncatedByOneByte", [] { return cutShort(workbook(), workbook().size() - 1); },
                    SourceFormat::xlsx, 13, "a truncated or damaged ZIP archive"},
        HostileCase{"TruncatedOds", [] { return cutShort(zipArchive(odsParts(OdsBuild{})), 100); }, SourceFormat::ods,
                    13, "a truncated or damaged ZIP archive"},
        HostileCase{"DamagedPart", [] { return damagedPart(); }, SourceFormat::xlsx, 13,
                    "xl/worksheets/sheet1.xml: damaged in the archive (CRC error)"},
        // 2 GiB from 2 MB, said as it is: refused before a byte is inflated.
        HostileCase{"BombDeclared",
                    [] { return xlsxBomb("xl/worksheets/sheet1.xml", worksheetStart, 2 * gibibyte, 2 * gibibyte); },
                    SourceFormat::xlsx, 13, "xl/worksheets/sheet1.xml expands beyond 256 MiB"},
        HostileCase{"SharedStringsBombDeclared",
                    [] { return xlsxBomb("xl/sharedStrings.xml", "<sst>", 2 * gibibyte, 2 * gibibyte); },
                    SourceFormat::xlsx, 13, "xl/sharedStrings.xml expands beyond 256 MiB"},
        // The same bomb claiming 4 KiB: refused once it inflates past the claim.
        HostileCase{"BombLying",
                    [] { return xlsxBomb("xl/worksheets/sheet1.xml", worksheetStart, 2 * gibibyte, 4096); },
                    SourceFormat::xlsx, 13, "xl/worksheets/sheet1.xml expands beyond the size its entry declares"},
        HostileCase{"OdsBombLying", [] { return odsBomb(2 * gibibyte, 4096); }, SourceFormat::ods, 13,
                    "content.xml expands beyond the size its entry declares"},
        HostileCase{"OdsBombDeclared", [] { return odsBomb(3 * gibibyte, 3 * gibibyte); }, SourceFormat::ods, 13,
                    "content.xml expands beyond 256 MiB"},
        HostileCase{"EntityExpansionInText",
                    [] {
                        // The reference stands in element text, which a parser can hand over piece
                        // by piece, so the limit has to hold across the pieces.
                        return xlsxWithSheet(
                            laughs("worksheet") + worksheetStart +
                            "<c r=\"A1\" t=\"inlineStr\"><is><t>&l9;</t></is></c></row></sheetData></worksheet>");
                    },
                    SourceFormat::xlsx, 13,
                    "xl/worksheets/sheet1.xml: line 14: entities expand beyond the allowed limit"},
        HostileCase{"EntityExpansionInAttribute",
                    [] {
                        // Here the reference stands in an attribute, whose value belongs to its
                        // start tag and is expanded with it, a different way through the parser
                        // than element text.
                        return xlsxWithSheet(laughs("worksheet") + worksheetStart +
                                             "<c r=\"&l9;\"><v>1</v></c></row></sheetData></worksheet>");
                    },
                    SourceFormat::xlsx, 13,
                    "xl/worksheets/sheet1.xml: line 14: entities expand beyond the allowed limit"},
        HostileCase{"EntityExpansionInOds",
                    [] {
                        // The archive holds content.xml alone, and the reference stands in an
                        // element outside any table: the limit has to hold for text that is no
                        // cell's, too.
                        return zipArchive({{"content.xml", laughs("office:document-content") +
                                                               "<office:document-content xmlns:office=\"o\"><x>&l9;</x>"
                                                               "</office:document-content>"}});
                    },
                    SourceFormat::ods, 13, "content.xml: line 14: entities expand beyond the allowed limit"},
        HostileCase{"EndlessNesting",
                    [] {
                        // worksheet, sheetData and row are open already, so some 254 of the 100000
                        // elements are enough to pass the limit of 256. None is closed, and none
                        // needs to be, as the refusal comes long before the end.
                        std::string nested;
                        for (int i = 0; i < 100000; ++i) nested += "<is>";
                        return xlsxWithSheet(worksheetStart + nested);
                    },
                    SourceFormat::xlsx, 13, "xl/worksheets/sheet1.xml: line 1: elements nested more than 256 deep"},
        HostileCase{
            "EndlessTag",
            [] { return xlsxWithSheet(worksheetStart + "<c r=\"A1\" t=\"" + std::string(2 << 20, 'n') + "\"/>"); },
            SourceFormat::xlsx, 13, "xl/worksheets/sheet1.xml: line 1: an XML token longer than 1 MiB"},
        HostileCase{"EndlessComment", [] { return xlsxWithSheet(worksheetStart + "<!--" + std::string(2 << 20, 'x')); },
                    SourceFormat::xlsx, 13, "xl/worksheets/sheet1.xml: line 1: an XML token longer than 1 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file the entity names does exist, so a reader that loaded it would show its text in A1. The
// read must succeed all the same, with the reference giving nothing. As a plain TEST this runs as
// HostileInput, while the parameterized cases run as Cases/HostileInput.
TEST(HostileInput, ExternalEntitiesAreNeverLoaded) {
    const TempFolder folder;
    folder.write("secret.txt", "the secret");
    const std::string sheet = "<?xml version=\"1.0\"?>\n<!DOCTYPE worksheet [<!ENTITY secret SYSTEM \"file://" +
                              folder.file("secret.txt") + "\">]>\n" + worksheetStart +
                              "<c r=\"A1\" t=\"inlineStr\"><is><t>&secret;</t></is></c><c r=\"B1\"><v>1</v></c>"
                              "</row></sheetData></worksheet>";
    folder.write("input", xlsxWithSheet(sheet));
    const SourceRead read = readSourceFile(folder.file("input"), SourceFormat::xlsx);
    // Fatal, because the grid is dereferenced next.
    ASSERT_FALSE(read.error) << read.error->detail;
    // A1 is missing because its text came out empty; B1 shows that reading went on past the
    // reference.
    EXPECT_EQ(gridCells(*read.grid), Cells{"B1=1"});
}

TEST(HostileInput, AnInputBeyond256MiBIsRefused) {
    const TempFolder folder;
    folder.write("input", "PK");
    // One byte past the limit: 268435457 against 268435456.
    std::filesystem::resize_file(folder.path() / "input", (std::uint64_t{256} << 20) + 1);  // sparse
    const MeasuredRead read = readInChild(folder.file("input"), SourceFormat::ods);
    printMeasure("AnInputBeyond256MiB", read);
    EXPECT_EQ(read.errorNumber, 13);
    EXPECT_EQ(read.detail, "larger than 256 MiB");
    // The whole of a workbook is held while it is read: up to its limit.
    EXPECT_LT(read.peakMebibytes, 256 + memoryBound());
}

// Column lists and cells to the sheet's far corner, as some writers emit them.
TEST(FarCorner, XlsxIsReadNormally) {
    // The grid ends at column BH, the 60th, and row 100. Of the four cells, A1 and BH100 lie
    // inside, the latter in its last corner; XFD1 and XFD1048576 lie outside and are counted, not
    // kept.
    XlsxBuild build;
    build.sheets[0].beforeData =
        "<dimension ref=\"A1:XFD1048576\"/><cols><col min=\"1\" max=\"16384\" width=\"12.7109375\"/></cols>";
    build.sheets[0].data =
        "<row r=\"1\" spans=\"1:16384\"><c r=\"A1\" t=\"inlineStr\"><is><t>near</t></is></c><c "
        "r=\"XFD1\"><v>1</v></c></row>"
        "<row r=\"100\"><c r=\"BH100\"><v>2</v></c></row>"
        "<row r=\"1048576\" spans=\"1:16384\"><c r=\"XFD1048576\" t=\"inlineStr\"><is><t>far</t></is></c></row>";
    const TempFolder folder;
    folder.write("input", zipArchive(xlsxParts(build)));
    const MeasuredRead read = readInChild(folder.file("input"), SourceFormat::xlsx);
    printMeasure("FarCornerXlsx", read);
    EXPECT_EQ(read.errorNumber, 0) << read.detail;
    EXPECT_EQ(read.cells, 2);
    EXPECT_EQ(read.outside, 2);
    EXPECT_LT(read.peakMebibytes, memoryBound());

    // The child's measure gives counts; the cells and widths themselves are compared from a second
    // read in this process.
    const SourceRead cells = readSourceFile(folder.file("input"), SourceFormat::xlsx);
    EXPECT_EQ(gridCells(*cells.grid), (Cells{"A1=near", "BH100=2"}));
    // The column list covers all 16384 columns, yet widths appear just for the two that hold
    // cells, with 12.7109375 given as 12.
    EXPECT_EQ(gridWidths(*cells.grid), "A12 BH12");
}

TEST(FarCorner, OdsIsReadNormally) {
    const std::string columns =
        "<table:table-column table:style-name=\"co1\" table:number-columns-repeated=\"16384\"/>";
    // Every cell of the sheet holds a value: 16384 columns by 1048576 rows.
    const std::string rows =
        "<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
        "table:number-columns-repeated=\"16384\" "
        "office:value-type=\"float\" office:value=\"1\"/></table:table-row>";
    const TempFolder folder;
    folder.write(
        "input",
        zipArchive(odsParts(OdsBuild{odsColumnStyle("co1", "1.2in"),
                                     "<table:table table:name=\"Full\">" + columns + rows + "</table:table>", ""})));
    const MeasuredRead read = readInChild(folder.file("input"), SourceFormat::ods);
    printMeasure("FarCornerOds", read);
    EXPECT_EQ(read.errorNumber, 0) << read.detail;
    EXPECT_EQ(read.cells, 100 * 60);
    // 2^34 cells less the 6000 of the grid, 17179863184. The product needs 64 bits, as it would
    // overflow an int.
    EXPECT_EQ(read.outside, std::int64_t{16384} * 1048576 - 100 * 60);
    EXPECT_LT(read.peakMebibytes, memoryBound());
    // The time bound matters here as much as the memory: a reader that stepped through the
    // repeated cells one by one would have 17 thousand million steps to take.
    EXPECT_LT(read.seconds, timeBound());
}

// One position given over and over keeps its last value only: memory follows
// the positions, not the occurrences (two million of them here; each one kept
// would cost some 160 MiB). CSV and ods positions only move on, so their
// repeats are distinct cells; they are checked to cost as little.
struct RepeatCase {
    const char* name;
    SourceFormat format;
    // Held as bytes, not as a function as in HostileCase, so they are built when the suite is
    // registered, even if a filter then skips the test.
    std::string bytes;
    int cells;
    const char* lastCell;  // the grid's A1 after the read
};

void PrintTo(const RepeatCase& repeat, std::ostream* out) { *out << repeat.name; }

// repeatedOdsCell spells this number out in its XML, so the two have to change together.
constexpr int repeats = 2'000'000;

std::string repeatedXlsxCell() {
    std::string data = "<row r=\"1\">";
    for (int i = 0; i < repeats - 1; ++i) data += "<c r=\"A1\"><v>1</v></c>";
    // Only the last occurrence says 2, so an A1 of 2 shows that the last value won, and a count of
    // 1 that the 1999999 before it left no cells.
    data += "<c r=\"A1\"><v>2</v></c></row>";
    XlsxBuild build;
    build.sheets[0].data = data;
    return zipArchive(xlsxParts(build));
}

std::string repeatedOdsCell() {
    // A single row element stands for all the rows, far more than the grid's 100, so 100 cells are
    // expected, one in each of its rows.
    const std::string rows =
        "<table:table-row table:number-rows-repeated=\"2000000\"><table:table-cell table:number-columns-repeated=\"1\" "
        "office:value-type=\"float\" office:value=\"2\"/></table:table-row>";
    return zipArchive(odsParts(OdsBuild{"", "<table:table table:name=\"Rows\">" + rows + "</table:table>", ""}));
}

class RepeatedPosition : public testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedPosition, KeepsOneCellAndCostsLittle) {
    const RepeatCase& repeat = GetParam();
    const TempFolder folder;
    folder.write("input", repeat.bytes);
    const MeasuredRead read = readInChild(folder.file("input"), repeat.format);
    printMeasure(std::string("Repeated") + repeat.name, read);
    EXPECT_EQ(read.errorNumber, 0) << read.detail;
    EXPECT_EQ(read.cells, repeat.cells);
    EXPECT_LT(read.peakMebibytes, memoryBound());
    // Read again in this process, since the check below needs the value in A1 and not just a
    // count.
    const SourceRead cells = readSourceFile(folder.file("input"), repeat.format);
    EXPECT_EQ(cells.text(1, 1), repeat.lastCell);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RepeatedPosition,
    testing::Values(RepeatCase{"Xlsx", SourceFormat::xlsx, repeatedXlsxCell(), 1, "2"},
                    RepeatCase{"Ods", SourceFormat::ods, repeatedOdsCell(), 100, "2"},
                    // Two million lines of one field: rows 1 to 100 are cells, the rest beyond the grid.
                    RepeatCase{"Csv", SourceFormat::csv, [] {
                                   // The lambda is called on the spot, as the case holds bytes.
                                   // Each line is two bytes, about 4 MB in all.
                                   std::string lines;
                                   for (int i = 0; i < repeats; ++i) lines += "2\n";
                                   return lines;
                               }(), 100, "2"}),
    [](const testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The sheet layout keeps every cell of a workbook, to the far corner, and
// refuses a sheet that repeats one cell into more than its table can hold.
TEST(FarCorner, SheetLayoutKeepsTheFarCornerAndRefusesAFullSheet) {
    XlsxBuild build;
    build.sheets[0].data =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>near</t></is></c><c r=\"XFD1\"><v>1</v></c></row>"
        "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"inlineStr\"><is><t>far</t></is></c></row>";
    const TempFolder folder;
    folder.write("input", zipArchive(xlsxParts(build)));
    SheetTable table;
    {
        const auto input = TextFile::openForReading(folder.file("input"));
        // Reading into a SheetTable, nothing counts as outside, not even XFD1 and XFD1048576,
        // which the grid leaves out in XlsxIsReadNormally.
        EXPECT_EQ(readCellSource(*input, SourceFormat::xlsx, SourceOptions{}, table).cellsOutsideGrid, 0);
        input->close();
    }
    // Fatal, because index 2 is read next. The cells are expected in the order of the file, so the
    // far corner comes third.
    ASSERT_EQ(table.cells().size(), 3u);
    EXPECT_EQ(table.cells()[2].row, 1048576);
    EXPECT_EQ(table.cells()[2].column, 16384);

    const std::string rows =
        "<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
        "table:number-columns-repeated=\"16384\" office:value-type=\"float\" office:value=\"1\"/></table:table-row>";
    // One repeated cell stands for 2^34 cells, 4096 times the table's limit of 4194304, which 256
    // full rows of 16384 already reach.
    folder.write("full", zipArchive(odsParts(OdsBuild{"", "<table:table table:name=\"Full\">" + rows + "</table:table>", ""})));
    SheetTable full;
    const auto input = TextFile::openForReading(folder.file("full"));
    // readCellSource throws its error, where readSourceFile hands it back in the result. The
    // failure after the call is reached only if nothing was thrown.
    try {
        readCellSource(*input, SourceFormat::ods, SourceOptions{}, full);
        ADD_FAILURE() << "a sheet of 17 billion cells was read";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number, errorNumber::outOfMemory);
        EXPECT_EQ(error.detail, "more than 4194304 cells to draw");
    }
    // Unlike the first input, this one has no close() of its own in the test, so it is closed
    // here, before its folder goes.
    closeAllFilesQuietly();
}

}  // namespace
