// cells2dxf-worksheets.so: reads a worksheet with libwps and hands the first
// sheet's cells and column widths to the program through the plain records of
// sheets/WorksheetModule.h. Built apart from the program, linked to libwps.
#include "sheets/WorksheetModule.h"

#include <librevenge-stream/librevenge-stream.h>
#include <libwps/libwps.h>


#include "sheets/libwps/SheetCollector.h"

namespace {

int outcomeOfParse(libwps::WPSResult result) {
    switch (result) {
    case libwps::WPS_OK: return worksheetModuleRead;
    case libwps::WPS_ENCRYPTION_ERROR: return worksheetModulePassword;
    case libwps::WPS_PARSE_ERROR:
    case libwps::WPS_OLE_ERROR: return worksheetModuleDamaged;
    default: return worksheetModuleFailed;
    }
}

int readSheet(const unsigned char* bytes, std::size_t size, const char* encoding,
                  const WorksheetModuleSink& sink) {
    if (size > 0xFFFFFFFFu) return worksheetModuleFailed;
    librevenge::RVNGStringStream stream(bytes, static_cast<unsigned int>(size));
    libwps::WPSKind kind = libwps::WPS_TEXT;
    libwps::WPSCreator creator = libwps::WPS_MSWORKS;
    bool needsEncoding = false;
    const libwps::WPSConfidence confidence =
        libwps::WPSDocument::isFileFormatSupported(&stream, kind, creator, needsEncoding);
    if (confidence == libwps::WPS_CONFIDENCE_NONE || kind != libwps::WPS_SPREADSHEET)
        return worksheetModuleNotWorksheet;
    // A password the program never has: a protected file goes no further.
    if (confidence == libwps::WPS_CONFIDENCE_SUPPORTED_ENCRYPTION) return worksheetModulePassword;
    SheetCollector collector(sink);
    return outcomeOfParse(libwps::WPSDocument::parse(&stream, &collector, "", encoding));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int cells2dxfReadWorksheetV1(
    const unsigned char* bytes, std::size_t size, const char* encoding, const WorksheetModuleSink* sink) {
    try {
        return readSheet(bytes, size, encoding, *sink);
    } catch (...) {
        return worksheetModuleFailed;
    }
}
