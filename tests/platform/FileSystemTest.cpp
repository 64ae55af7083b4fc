/*
 * Checks the file functions on real files in a temporary folder and on the device /dev/full. A
 * result carries its failure beside the handle or data: it tests false after success and otherwise
 * compares by kind and system code. A handle owns its descriptor and closes it when it goes.
 */
#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <array>

#include "platform/FileSystem.h"
#include "platform/ReplacementFile.h"
#include "support/TempFolder.h"

namespace {

using platform::FileFailure;
using namespace platform::systemFailureCode;

FileFailure system(int code) { return {FileFailure::Kind::systemFailure, code}; }

// F_GETFD changes nothing and gives -1 for a number that is not open.
bool descriptorIsOpen(int descriptor) { return ::fcntl(descriptor, F_GETFD) != -1; }

TEST(FileSystem, AHandleClosesItsDescriptorWhenDropped) {
    TempFolder folder;
    folder.write("F", "x");
    int descriptor;
    {
        platform::OpenedFile opened = platform::openExisting(folder.file("F"));
        ASSERT_FALSE(opened.failure);
        // Noted before the move, because the handle moved from no longer has it. Nothing may open
        // a file between the closing and the last check, or the number could be in use again.
        descriptor = opened.handle.descriptor();
        platform::FileHandle moved = std::move(opened.handle);
        EXPECT_FALSE(opened.handle.isOpen());
        EXPECT_TRUE(descriptorIsOpen(descriptor));
    }
    EXPECT_FALSE(descriptorIsOpen(descriptor));
}

// 200 bytes come as 128 and 72. The end of the file is a count of 0 without a failure.
TEST(FileSystem, ReadsAtMostOneBlockPerCall) {
    TempFolder folder;
    folder.write("F", std::string(200, 'b'));
    const platform::OpenedFile opened = platform::openExisting(folder.file("F"));
    std::array<unsigned char, 128> block{};
    EXPECT_EQ(platform::readBlock(opened.handle, block).count, 128u);
    EXPECT_EQ(platform::readBlock(opened.handle, block).count, 72u);
    const platform::BlockRead atEnd = platform::readBlock(opened.handle, block);
    EXPECT_EQ(atEnd.count, 0u);
    EXPECT_FALSE(atEnd.failure);
}

// A missing last name is fileNotFound, a missing folder on the way pathNotFound, and a folder in a
// file's place accessDenied.
TEST(FileSystem, OpensOnlyWhatTheStepAllows) {
    TempFolder folder;
    folder.makeFolder("D");
    EXPECT_EQ(platform::openExisting(folder.file("NONE")).failure, system(fileNotFound));
    EXPECT_EQ(platform::openExisting(folder.file("NONE/F")).failure, system(pathNotFound));
    EXPECT_EQ(platform::openExisting(folder.file("D")).failure, system(accessDenied));
    EXPECT_EQ(platform::emptyExisting(folder.file("NONE")).failure, system(fileNotFound));
    EXPECT_EQ(platform::emptyExisting(folder.file("D")).failure, system(accessDenied));
    EXPECT_EQ(platform::ReplacementFile::create(folder.file("NONE/F"), std::nullopt).failure, system(pathNotFound));
    // None of the refused calls may leave a new file behind.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"D"});
}

// Linux refuses each byte written to /dev/full for lack of space, which must come back as a short
// write with code 0. Writing nothing succeeds even there.
TEST(FileSystem, AWriteThatTakesNothingOnAFullDeviceIsAShortWrite) {
    const platform::OpenedFile opened = platform::emptyExisting("/dev/full");
    ASSERT_FALSE(opened.failure);
    EXPECT_EQ(platform::writeBytes(opened.handle, "x"), (FileFailure{FileFailure::Kind::shortWrite, 0}));
    EXPECT_FALSE(platform::writeBytes(opened.handle, ""));
}

TEST(FileSystem, ListsAFolder) {
    TempFolder folder;
    folder.write("b", "");
    folder.write("A", "");
    platform::FolderListing listing = platform::listFolder(folder.file(""));
    ASSERT_FALSE(listing.failure);
    // The system lists names in no fixed order, so they are sorted by byte value: the dots, then
    // capitals, then small letters.
    std::sort(listing.names.begin(), listing.names.end());
    EXPECT_EQ(listing.names, (std::vector<std::string>{".", "..", "A", "b"}));
    EXPECT_EQ(platform::listFolder(folder.file("NONE")).failure, system(pathNotFound));
    EXPECT_FALSE(platform::listFolder("").failure);
}

}  // namespace
