#pragma once
// Listings to convert and drawings to check, for the tests of the real program.
#include <cstddef>
#include <string>
#include <vector>

#include "e2e/TmuxSession.h"

// Every cell of the grid's first columns (all 60 reach BH) by rows 1 to 100,
// with a text of textLength letters; the whole listed `times` over (a later
// line replaces the earlier text).
std::string cellGridListing(std::size_t textLength, int times, int columns = 60);

// About 350 KB of listing, 630 KB of drawing: a conversion of a quarter of a
// second here, long enough to be interrupted while it writes.
std::string largeGridListing();

// The columns A to D, rows 1 to 100, each text c and its row: about 4 KB of
// listing, ten times that of drawing, enough to fill a small disk.
std::string fourColumnListing();

bool isWholeDrawing(const std::string& bytes);
// A drawing in a failure message: its size and how it begins.
std::string describedDrawing(const std::string& bytes);
// The texts of a drawing's TEXT entities, in the order written.
std::vector<std::string> drawingTexts(const std::string& bytes);

// A drawing of last week in the folder, mode 0640; and the check that it is
// still there byte for byte, its mode too.
void placeOldDrawing(const TestFolder& folder, const std::string& name);
void expectOldDrawing(const TestFolder& folder, const std::string& name);
