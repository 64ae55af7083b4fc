#pragma once
// Failures never return: a failing step calls raiseError, which throws the one
// RunTimeError that only the program's entry (or the command line, per file)
// catches and reports.
#include <string>

namespace errorNumber {
constexpr int argumentOutOfRange = 5;
constexpr int overflow = 6;
constexpr int outOfMemory = 7;
constexpr int divisionByZero = 11;
constexpr int badFileContent = 13;  // a file whose content is not of its format
constexpr int textStoreFull = 14;
constexpr int outOfPaper = 27;
constexpr int systemFailure = 51;
constexpr int fileNotFound = 53;
constexpr int badFileMode = 54;
constexpr int deviceFailure = 57;
constexpr int diskFull = 61;
constexpr int inputPastEnd = 62;
constexpr int badFileName = 64;
constexpr int tooManyFiles = 67;
constexpr int writeProtected = 70;
constexpr int driveNotReady = 71;
constexpr int mediaFault = 72;
constexpr int notSameDevice = 74;
constexpr int accessDenied = 75;
constexpr int pathNotFound = 76;
}  // namespace errorNumber

// Every step that can fail has its own fixed location, shown in the report.
// Numbers are grouped by room; new steps take a free number in their room's block.
enum class Location : int {
    // numbers
    formatNumber = 101,
    roundToInt16 = 102,
    storeSingle = 103,
    quotient = 104,

    // console
    locate = 201,
    setColours = 202,
    setColoursBackground = 203,
    blanks = 204,

    // text files
    openForReading = 301,
    openForWriting = 302,
    readBlock = 303,
    readLine = 304,
    atEnd = 305,
    writeNumber = 306,
    writeText = 307,
    endLine = 308,
    close = 309,
    readLineMode = 310,
    writeNumberMode = 311,
    writeTextMode = 312,
    endLineMode = 313,
    readingFileName = 314,
    writingFileName = 315,
    readRawMode = 316,
    foreignLink = 317,
    drawingIsInput = 318,
    flushFile = 319,
    replaceFile = 320,
    standardStreamClosed = 321,
    finishMode = 322,
    lookAheadMode = 323,

    // text store
    storeText = 401,
    storeFileBuffer = 402,
    storeWritingBuffer = 403,

    // table
    tableCells = 451,
    tableRange = 452,

    // listing
    listingWidth = 501,
    listingDefaultWidth = 502,
    gridCellText = 511,
    gridStoreCell = 512,
    sourceFormat = 519,  // a workbook that is no ZIP archive
    csvDelimiter = 520,
    csvUtf16 = 521,
    csvNulByte = 522,
    csvOpenQuote = 523,
    csvColumnWidth = 524,
    packageTooLarge = 530,
    packagePartMissing = 532,
    packagePartTooLarge = 533,
    packagePartRead = 534,
    xmlNotWellFormed = 535,
    xmlTokenTooLong = 536,
    xmlTooDeep = 537,
    workbookSheetChoice = 540,
    workbookSheetPart = 541,
    workbookRowNumber = 542,
    workbookCellReference = 543,
    workbookCellValue = 544,
    workbookSharedString = 545,
    workbookColumnWidth = 546,
    odsSheetChoice = 550,
    odsCellValue = 551,
    odsColumnWidth = 552,
    zipLibrary = 553,
    worksheetLibrary = 560,   // the worksheet module or the libwps it needs
    worksheetContent = 561,   // a worksheet that is damaged, protected or foreign
    worksheetEncoding = 562,  // a character set libwps does not take
    worksheetColumnWidth = 563,

    // drawing
    textColumnX = 601,
    boxLeftEdge = 611,
    boxTopEdge = 612,
    boxBottomEdge = 613,
    boxColumnX = 614,
    boxLowerRightX = 615,
    boxRightEdge = 616,
    boxRowY = 617,
    boxMargin = 618,
    sheetTextHeight = 621,
    sheetRowHeight = 622,

    // control
    program = 700,
    scaleNumber = 701,
    scaleFactor = 702,
    columnWidthFactor = 703,
    scaledUpperLeftX = 704,
    scaledUpperLeftY = 705,
    textHeight = 706,
    rowPitch = 707,
    answerUpperLeftX = 708,
    answerUpperLeftY = 709,
    scaleToDrawing = 710,
    scaleEntry = 711,
    columnWidthDivision = 712,
    optionUpperLeftX = 720,
    optionUpperLeftY = 721,
    pictureFileName = 722,
    namedFolder = 723,
};

struct RunTimeError {
    int number;
    Location location;
    std::string detail = {};  // what was wrong, in words, where the number alone does not say
};

[[noreturn]] void raiseError(int number, Location location);
[[noreturn]] void raiseError(int number, Location location, std::string detail);
