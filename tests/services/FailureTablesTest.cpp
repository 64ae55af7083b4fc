/*
 * Checks the translation of failures into error numbers, first table by table and then end to end.
 * System codes and device faults are looked up directly, while errno values first become a
 * FileFailure that depends on the file step in progress. Codes without an entry of their own are
 * expected to give 51.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include "platform/FileSystem.h"
#include "services/FailureTables.h"

namespace {

TEST(FailureTables, SystemFailureCodes) {
    // Code to error number for the listed codes; the loop runs far past them, so gaps such as 0
    // and 1 must give 51.
    const std::map<int, int> listed = {{2, 53}, {3, 76}, {4, 67}, {5, 75},  {8, 7},
                                       {15, 53}, {16, 75}, {17, 74}, {18, 53}};
    for (int code = 0; code <= 300; ++code) {
        const auto found = listed.find(code);
        EXPECT_EQ(systemErrorNumber(code), found == listed.end() ? 51 : found->second) << "code " << code;
    }
    EXPECT_EQ(systemErrorNumber(-1), 51);
}

TEST(FailureTables, DeviceFaultCodes) {
    // Indexed by fault code, so order matters: fault 0 gives 70 and fault 9 gives 27. Codes just
    // outside, 16 and -1, must give 51.
    const int numbers[] = {70, 57, 71, 51, 72, 51, 72, 72, 72, 27, 72, 72, 57, 51, 51, 51};
    for (int code = 0; code < 16; ++code) EXPECT_EQ(deviceErrorNumber(code), numbers[code]) << "fault " << code;
    EXPECT_EQ(deviceErrorNumber(16), 51);
    EXPECT_EQ(deviceErrorNumber(-1), 51);
}

// One errno value, the step it occurred in, and the error number expected at the end.
struct ErrnoCase {
    int errnoValue;
    platform::FileStep step;
    int number;
};

// What a user sees for each failure the system can report.
TEST(FailureTables, ErrnoThroughBothTables) {
    using platform::FileStep;
    // The step can change the answer: ENOENT is 53 when opening an existing file but 76 when
    // creating one, and ENOSPC is 61 on write but 51 on create or close.
    const ErrnoCase cases[] = {
        {ENOENT, FileStep::openExisting, 53}, {ENOENT, FileStep::create, 76},   {ENOENT, FileStep::listFolder, 76},
        {ENOTDIR, FileStep::openExisting, 76}, {ENAMETOOLONG, FileStep::create, 76},
        {EACCES, FileStep::create, 75},        {EPERM, FileStep::openExisting, 75}, {EISDIR, FileStep::create, 75},
        {EMFILE, FileStep::openExisting, 67}, {ENFILE, FileStep::create, 67},   {ENOMEM, FileStep::listFolder, 7},
        {EXDEV, FileStep::create, 74},         {EROFS, FileStep::create, 70},     {EIO, FileStep::read, 57},
        {EIO, FileStep::write, 57},            {EIO, FileStep::close, 57},        {ENOSPC, FileStep::write, 61},
        {EDQUOT, FileStep::write, 61},         {EFBIG, FileStep::write, 61},      {ENOSPC, FileStep::create, 51},
        {ENOSPC, FileStep::close, 51},         {EINVAL, FileStep::read, 51},      {ELOOP, FileStep::openExisting, 51},
        {EBADF, FileStep::write, 51},
    };
    for (const ErrnoCase& c : cases) {
        const platform::FileFailure failure = platform::failureOfErrno(c.errnoValue, c.step);
        EXPECT_TRUE(failure) << "errno " << c.errnoValue;
        EXPECT_EQ(errorNumberOf(failure), c.number)
            << "errno " << c.errnoValue << " in step " << static_cast<int>(c.step);
    }
    // An errno of 0 must convert to false, meaning no failure.
    EXPECT_FALSE(platform::failureOfErrno(0, FileStep::write));
}

TEST(FailureTables, AShortWriteIsTheFullDisk) {
    // No errno is involved here; the kind alone must lead to 61, as ENOSPC on write does.
    EXPECT_EQ(errorNumberOf({platform::FileFailure::Kind::shortWrite, 0}), 61);
}

}  // namespace
