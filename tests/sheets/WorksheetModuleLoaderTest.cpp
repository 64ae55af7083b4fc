// Finding and loading cells2dxf-worksheets.so: what the program says where
// the module, or the libwps it needs, is not there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/RunTimeError.h"
#include "sheets/WorksheetModuleLoader.h"

namespace {

RunTimeError loadFailure(const std::vector<std::string>& places) {
    try {
        loadWorksheetModule(places);
    } catch (const RunTimeError& error) {
        return error;
    }
    ADD_FAILURE() << "loaded";
    return {};
}

TEST(WorksheetModuleLoader, NamesThePlacesAndThePackageWhenTheModuleIsMissing) {
    const RunTimeError error = loadFailure({"/nonexistent/a/cells2dxf-worksheets.so", "/nonexistent/b"});
    EXPECT_EQ(error.number, errorNumber::systemFailure);
    EXPECT_EQ(error.location, Location::worksheetLibrary);
    EXPECT_EQ(error.detail,
              "reading a worksheet needs the module cells2dxf-worksheets.so (built with libwps, package "
              "libwps-0.4-4), which is in none of /nonexistent/a/cells2dxf-worksheets.so, /nonexistent/b");
}

// A module that does not load is one whose libraries are missing, as where
// libwps is not installed; the system's words follow.
TEST(WorksheetModuleLoader, NamesThePackageWhenTheModuleCannotLoad) {
    const std::string notALibrary = std::string(CELLS2DXF_SOURCE_DIR) + "/tests/fixtures/labels.wk1";
    const RunTimeError error = loadFailure({"/nonexistent/cells2dxf-worksheets.so", notALibrary});
    EXPECT_EQ(error.number, errorNumber::systemFailure);
    EXPECT_EQ(error.location, Location::worksheetLibrary);
    EXPECT_EQ(error.detail.rfind("reading a worksheet needs libwps: install the package libwps-0.4-4 (", 0), 0u)
        << error.detail;
    EXPECT_NE(error.detail.find(notALibrary), std::string::npos) << error.detail;
}

// The test program's folder is the build folder, where the module is built.
TEST(WorksheetModuleLoader, LooksBesideTheProgramThenInTheLibraryFolder) {
    const std::vector<std::string> places = worksheetModulePlaces();
    ASSERT_EQ(places.size(), 3u);
    const std::string folder = places[0].substr(0, places[0].rfind('/'));
    EXPECT_EQ(places[0], folder + "/cells2dxf-worksheets.so");
    EXPECT_EQ(places[1].rfind(folder + "/../", 0), 0u) << places[1];
    EXPECT_EQ(places[1].substr(places[1].size() - 34), "/cells2dxf/cells2dxf-worksheets.so") << places[1];
    EXPECT_EQ(places[2].substr(places[2].size() - 34), "/cells2dxf/cells2dxf-worksheets.so") << places[2];
}

}  // namespace
