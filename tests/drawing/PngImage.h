#pragma once
// Just enough of a PNG reader for checking pictures: 8-bit RGB or RGBA,
// not interlaced, as rsvg-convert writes them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Rgba {
    std::uint8_t red, green, blue, alpha;
};

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // row by row from the top

    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The image of a PNG file's bytes; nothing, with the reason in why, for any other kind.
std::optional<PngImage> readPng(std::string_view bytes, std::string& why);
