/*
 * Builds listings for the program to convert and judges the drawings that come back, all as
 * strings in memory. Placing and checking the old drawing is the part that touches a folder: both
 * steps share one content and one mode, so a check means something only after the placing. Each
 * line made or split here ends in CR LF.
 */
#include "e2e/DrawingFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::string oldDrawing = "the drawing of last week\r\n";
constexpr fs::perms oldDrawingMode = fs::perms(0640);

// Counts without a zero digit, from column 1: 26 is Z, 27 gives 26 / 26 = 1 and 26 % 26 + 1 = 1,
// so AA, and 52 is AZ.
std::string columnLetters(int column) {
    return column <= 26 ? std::string(1, static_cast<char>('A' + column - 1))
                        : columnLetters((column - 1) / 26) + columnLetters((column - 1) % 26 + 1);
}

}  // namespace

std::string cellGridListing(std::size_t textLength, int times, int columns) {
    std::string once;
    for (int column = 1; column <= columns; ++column)
        for (int row = 1; row <= 100; ++row)
            once += columnLetters(column) + std::to_string(row) + ": [W9] '" +
                    std::string(textLength, static_cast<char>('A' + row % 26)) + "\r\n";
    std::string listing;
    for (int time = 0; time < times; ++time) listing += once;
    return listing;
}

std::string largeGridListing() { return cellGridListing(1, 4); }

std::string fourColumnListing() {
    std::string listing;
    for (const char column : {'A', 'B', 'C', 'D'})
        for (int row = 1; row <= 100; ++row)
            listing += std::string(1, column) + std::to_string(row) + ": 'c" + std::to_string(row) + "\r\n";
    return listing;
}

// Looks at both ends alone: a drawing cut short lacks the EOF ending, but damage in the middle
// goes unnoticed.
bool isWholeDrawing(const std::string& bytes) {
    return bytes.starts_with(" 0 \r\nSECTION\r\n") && bytes.ends_with(" 0 \r\nENDSEC\r\n 0 \r\nEOF\r\n");
}

std::string describedDrawing(const std::string& bytes) {
    return std::to_string(bytes.size()) + " bytes: \"" + bytes.substr(0, 40) + (bytes.size() > 40 ? "...\"" : "\"");
}

std::vector<std::string> drawingTexts(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    std::vector<std::string> texts;
    // Lines come in pairs, code then value, so steps of two keep a text that reads " 0 " from
    // passing for a code. The text is the value of the sixth pair, i + 11.
    for (std::size_t i = 0; i + 11 < lines.size(); i += 2)
        if (lines[i] == " 0 " && lines[i + 1] == "TEXT") texts.push_back(lines[i + 11]);
    return texts;
}

void placeOldDrawing(const TestFolder& folder, const std::string& name) {
    folder.write(name, oldDrawing);
    fs::permissions(folder.path() / name, oldDrawingMode);
}

void expectOldDrawing(const TestFolder& folder, const std::string& name) {
    const std::string drawing = folder.read(name);
    EXPECT_TRUE(drawing == oldDrawing) << "the old drawing is gone; " << name << " holds " << describedDrawing(drawing);
    EXPECT_EQ(fs::status(folder.path() / name).permissions() & fs::perms::mask, oldDrawingMode);
}
