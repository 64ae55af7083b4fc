/*
 * Makes a ZIP archive in memory whose last entry is a short deflate stream that expands to a size
 * the caller picks, without the expanded data being held anywhere. The plain parts go in first,
 * uncompressed, each behind its local header; then deflatedBomb lays out the last entry's stream
 * bit by bit through BitWriter. The entries gathered on the way are written again as the central
 * directory, so each offset has to be taken before its local header is appended.
 */
#include "support/ZipBomb.h"

#include <array>
#include <stdexcept>

namespace {

// Deflate's bits, lowest first.
class BitWriter {
public:
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if ((value >> i) & 1) current_ |= static_cast<unsigned char>(1u << filled_);
            if (++filled_ == 8) flush();
        }
    }
    void align() {
        if (filled_ > 0) flush();
    }
    // Goes past the bits still waiting in current_, so align has to come first or the stream gets
    // out of order.
    void byte(unsigned char value) { bytes_ += static_cast<char>(value); }
    std::string take() {
        align();
        return std::move(bytes_);
    }

private:
    void flush() {
        bytes_ += static_cast<char>(current_);
        current_ = 0;
        filled_ = 0;
    }
    std::string bytes_;
    unsigned char current_ = 0;
    int filled_ = 0;
};

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // Without the cast a char above 0x7F could be negative and would flip the upper 24 bits as
        // well.
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lowest byte first: 0x04034b50 in 4 bytes gives 50 4B 03 04. What does not fit in the given
// number of bytes is dropped.
void little(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Entry {
    std::string name;
    std::uint16_t method;
    std::uint32_t crc;
    std::uint32_t compressedSize;
    std::uint32_t size;
    std::uint32_t offset;
};

void localHeader(std::string& out, const Entry& entry) {
    little(out, 0x04034b50, 4);
    little(out, 20, 2);  // version needed
    little(out, 0, 2);   // flags
    little(out, entry.method, 2);
    little(out, 0, 2);     // time
    little(out, 0x21, 2);  // date: 1980-01-01
    little(out, entry.crc, 4);
    little(out, entry.compressedSize, 4);
    little(out, entry.size, 4);
    little(out, entry.name.size(), 2);
    little(out, 0, 2);
    out += entry.name;
}

void centralHeader(std::string& out, const Entry& entry) {
    little(out, 0x02014b50, 4);
    little(out, 20, 2);
    little(out, 20, 2);
    little(out, 0, 2);
    little(out, entry.method, 2);
    little(out, 0, 2);
    little(out, 0x21, 2);
    little(out, entry.crc, 4);
    little(out, entry.compressedSize, 4);
    little(out, entry.size, 4);
    little(out, entry.name.size(), 2);
    little(out, 0, 2);  // extra
    little(out, 0, 2);  // comment
    little(out, 0, 2);  // disk
    little(out, 0, 2);  // internal attributes
    little(out, 0, 4);  // external attributes
    little(out, entry.offset, 4);
    out += entry.name;
}

}  // namespace

std::string deflatedBomb(const std::string& prefix, char filler, std::uint64_t expandedSize) {
    // The stored block has 16 bits for its length. With at most 60000 bytes of prefix and 258
    // fillers it stays within 60258; the one byte beyond the prefix is the first filler.
    if (expandedSize < prefix.size() + 1 || prefix.size() > 60000) throw std::invalid_argument("bomb size");
    // The plain block ends with enough fillers that whole copies of 258 make up the rest.
    const std::uint64_t rest = expandedSize - prefix.size() - 1;
    // At least one filler has to be plain, as a copy at distance 1 repeats the byte before it. For
    // a prefix of 10 bytes and a size of 1000, rest is 989, which gives 216 plain fillers and 3
    // copies: 10 + 216 + 3 * 258 = 1000.
    const std::uint64_t plainFillers = 1 + rest % 258;
    const std::uint64_t copies = rest / 258;
    const std::string plain = prefix + std::string(plainFillers, filler);

    BitWriter out;
    out.bits(0, 1);  // not the last block
    out.bits(0, 2);  // stored
    out.align();
    for (const int shift : {0, 8}) out.byte(static_cast<unsigned char>(plain.size() >> shift));
    for (const int shift : {0, 8}) out.byte(static_cast<unsigned char>(~plain.size() >> shift));
    for (const char c : plain) out.byte(static_cast<unsigned char>(c));

    out.bits(1, 1);   // the last block
    out.bits(2, 2);   // dynamic Huffman codes
    // The three counts are written less their minimums of 257, 1 and 4, so 286 becomes 29.
    out.bits(29, 5);  // 286 literal/length codes
    out.bits(0, 5);   // 1 distance code
    out.bits(14, 4);  // 18 code length codes
    // Code length codes in their order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1: only 18 and 1, one bit each.
    const std::array<int, 18> order = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (const int symbol : order) out.bits(symbol == 18 || symbol == 1 ? 1 : 0, 3);
    // Code lengths (symbol 1 is "0", the run of zeros 18 is "1" and 7 bits of count less 11):
    // 256 zeros, 1 for end of block, 28 zeros, 1 for length 258, 1 for distance 1.
    const auto zeros = [&](int count) {
        out.bits(1, 1);
        out.bits(static_cast<std::uint32_t>(count - 11), 7);
    };
    // One run holds at most 127 + 11 = 138 zeros, so 256 of them take two.
    zeros(138);
    zeros(118);
    out.bits(0, 1);
    zeros(28);
    out.bits(0, 1);
    out.bits(0, 1);
    // Each copy: length 258 ("1"), distance 1 ("0"); then the end of block ("0").
    for (std::uint64_t i = 0; i < copies; ++i) out.bits(1, 2);
    out.bits(0, 1);
    return out.take();
}

std::string zipArchiveWithBomb(const std::vector<ZipPart>& plainParts, const BombPart& bomb) {
    std::string archive;
    std::vector<Entry> entries;
    for (const ZipPart& part : plainParts) {
        const auto size = static_cast<std::uint32_t>(part.bytes.size());
        entries.push_back(
            Entry{part.name, 0, crc32(part.bytes), size, size, static_cast<std::uint32_t>(archive.size())});
        localHeader(archive, entries.back());
        archive += part.bytes;
    }
    const std::string deflated = deflatedBomb(bomb.prefix, bomb.filler, bomb.expandedSize);
    // The CRC is written as 0 and the size as declaredSize, whatever the stream expands to, so the
    // headers can state another size than what comes out.
    entries.push_back(Entry{bomb.name, 8, 0, static_cast<std::uint32_t>(deflated.size()), bomb.declaredSize,
                            static_cast<std::uint32_t>(archive.size())});
    localHeader(archive, entries.back());
    archive += deflated;

    const std::size_t directoryStart = archive.size();
    for (const Entry& entry : entries) centralHeader(archive, entry);
    const std::size_t directorySize = archive.size() - directoryStart;
    little(archive, 0x06054b50, 4);
    little(archive, 0, 2);
    little(archive, 0, 2);
    little(archive, entries.size(), 2);
    little(archive, entries.size(), 2);
    little(archive, directorySize, 4);
    little(archive, directoryStart, 4);
    little(archive, 0, 2);
    return archive;
}
