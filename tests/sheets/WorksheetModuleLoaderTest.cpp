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
    EXPECT_EQ(error.detail.rfind("reading a worksheet needs libwps: install the package libwps-0.4-4 (", 0), 0u)
        << error.detail;
    EXPECT_NE(error.detail.find(notALibrary), std::string::npos) << error.detail;
}

TEST(WorksheetModuleLoader, LooksBesideTheProgramFirst) {
    const std::vector<std::string> places = worksheetModulePlaces();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].substr(places[0].rfind('/') + 1), "cells2dxf-worksheets.so");
    EXPECT_NE(places[0], places[1]);
}

}  // namespace
