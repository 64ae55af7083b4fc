// The system calls a text file makes: one read per block of 128 bytes (the
// command line's: of 65,536 bytes), one write per item. Counted by the kernel (/proc/self/io), not by the code itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "services/TextFile.h"
#include "support/TempFolder.h"

namespace {

struct CallCounts {
    long reads = 0;
    long writes = 0;
};

CallCounts countsSoFar() {
    std::ifstream io("/proc/self/io");
    CallCounts counts;
    std::string key;
    long value = 0;
    while (io >> key >> value) {
        if (key == "syscr:") counts.reads = value;
        if (key == "syscw:") counts.writes = value;
    }
    return counts;
}

// The calls made by the work, less those of reading the counters themselves.
// The sanitizers' run-time makes calls of its own now and then (a probe of
// memory through a pipe), so the work runs a few times and the fewest count.
template <typename Work>
CallCounts callsOf(Work work) {
    constexpr int trials = 3;
    CallCounts fewest{1L << 40, 1L << 40};
    countsSoFar();
    for (int trial = 0; trial < trials; ++trial) {
        const CallCounts idleStart = countsSoFar();
        const CallCounts idleEnd = countsSoFar();
        const CallCounts start = countsSoFar();
        work();
        const CallCounts end = countsSoFar();
        fewest.reads = std::min(fewest.reads, end.reads - start.reads - (idleEnd.reads - idleStart.reads));
        fewest.writes = std::min(fewest.writes, end.writes - start.writes - (idleEnd.writes - idleStart.writes));
    }
    return fewest;
}

class SystemCalls : public testing::Test {
protected:
    void SetUp() override {
        if (!std::ifstream("/proc/self/io")) GTEST_SKIP() << "no /proc/self/io here to count system calls";
    }
    TempFolder folder;
};

TEST_F(SystemCalls, OneReadPerBlock) {
    struct Case {
        std::size_t length;
        long reads;
    };
    // Only a read that gives nothing ends the data (a pipe may give short blocks).
    for (const Case c : {Case{0, 1}, Case{100, 2}, Case{128, 2}, Case{300, 4}, Case{384, 4}}) {
        std::string bytes;
        for (std::size_t i = 0; i < c.length; ++i) bytes += i % 10 == 9 ? '\n' : 'x';
        folder.write("PLAN.PRN", bytes);
        const CallCounts calls = callsOf([&] {
            const auto listing = TextFile::openForReading(folder.file("PLAN.PRN"));
            while (!listing->atEnd()) listing->readLine();
            listing->close();
        });
        EXPECT_EQ(calls.reads, c.reads) << c.length << " bytes";
    }
}

TEST_F(SystemCalls, OneReadPerLargeBlock) {
    struct Case {
        std::size_t length;
        long reads;
    };
    for (const Case c : {Case{0, 1}, Case{300, 2}, Case{65536, 2}, Case{100000, 3}}) {
        std::string bytes;
        for (std::size_t i = 0; i < c.length; ++i) bytes += i % 10 == 9 ? '\n' : 'x';
        folder.write("PLAN.PRN", bytes);
        const CallCounts calls = callsOf([&] {
            const auto listing = TextFile::openForReading(folder.file("PLAN.PRN"), TextFile::Reads::large);
            while (!listing->atEnd()) listing->readLine();
            listing->close();
        });
        EXPECT_EQ(calls.reads, c.reads) << c.length << " bytes";
    }
}

TEST_F(SystemCalls, OneWritePerItem) {
    const auto drawing = TextFile::openForWriting(folder.file("PLAN.DXF"));
    const CallCounts calls = callsOf([&] {
        drawing->writeNumber(0);
        drawing->endLine();
        drawing->writeText("SECTION");
        drawing->endLine();
        drawing->writeText("");  // an empty text writes nothing
    });
    EXPECT_EQ(calls.writes, 4);
    drawing->close();
    EXPECT_EQ(folder.read("PLAN.DXF"), " 0 \r\nSECTION\r\n 0 \r\nSECTION\r\n 0 \r\nSECTION\r\n");
}

}  // namespace
