// An ods workbook of any parts (or an archive of any bytes): one of the
// allowed errors or a sound grid, within the fuzzer's memory limit.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/ReaderFuzzCheck.h"

namespace {

constexpr const char* inputName = "FUZZ.ODS";

const std::vector<std::string> partNames = {"content.xml", "styles.xml", "mimetype"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string sheet;
    const std::string archive =
        readerFuzz::archiveOf(std::string_view(reinterpret_cast<const char*>(bytes), size), partNames, sheet);
    readerFuzz::writeInput(inputName, archive);
    readerFuzz::Outcome outcome =
        readerFuzz::readAndCheck(inputName, SourceFormat::ods, SourceOptions{sheet, std::nullopt});
    readerFuzz::checkStoreReleased(outcome);
    return 0;
}
