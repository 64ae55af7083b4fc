#pragma once
// ZIP bombs for the tests: a ZIP archive whose one deflated part expands a
// thousand times. The deflate stream is written by hand (a short plain block,
// then a block of the longest copies deflate has, 258 bytes each in two bits),
// so a gigabyte costs a megabyte and no compressor has to run over it.
#include <cstdint>
#include <string>
#include <vector>

#include "support/ZipWriter.h"

struct BombPart {
    std::string name;
    std::string prefix;  // the part's first bytes, as they stand
    char filler = ' ';   // then this byte, to the expanded size
    std::uint64_t expandedSize = 0;
    std::uint32_t declaredSize = 0;  // what the archive claims; a lying bomb claims less
};

// The plain parts stored, the bomb deflated. The bomb's CRC is not worked out:
// a reader must refuse the part long before its end, where the CRC is checked.
std::string zipArchiveWithBomb(const std::vector<ZipPart>& plainParts, const BombPart& bomb);

// The raw deflate stream of the bomb's bytes, on its own.
std::string deflatedBomb(const std::string& prefix, char filler, std::uint64_t expandedSize);
