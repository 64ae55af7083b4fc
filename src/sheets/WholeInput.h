#pragma once
// The whole of an input, for the readers that need every byte before they
// begin (a ZIP package, a worksheet): read with readRaw in pieces, so a pipe
// works as well as a file.
#include <cstddef>
#include <vector>

#include "services/RunTimeError.h"
#include "services/TextFile.h"

// The input, open for reading; one of more than maxBytes is error 13 at the location.
std::vector<char> readWholeInput(TextFile& input, std::size_t maxBytes, Location location);
