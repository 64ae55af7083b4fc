#include "drawing/PngImage.h"

#ifdef CELLS2DXF_HAVE_ZLIB
#include <zlib.h>

#include <cstdlib>

namespace {

// The caller must ensure four bytes from at. The cast keeps bytes above 127 from being
// sign-extended: 00 00 01 02 gives 258.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Picks the neighbour nearest to left + up - upLeft; ties go to left, then up, an order the format
// fixes. For 10, 20, 15 the estimate is 15, so upLeft wins.
int paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

}  // namespace

std::optional<PngImage> readPng(std::string_view bytes, std::string& why) {
    if (bytes.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        why = "no PNG signature";
        return std::nullopt;
    }
    PngImage image;
    int channels = 0;
    std::string compressed;
    // The 12 counts a chunk's length, type and CRC fields, four bytes each.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (at + 12 + length > bytes.size()) break;
        const std::string_view data = bytes.substr(at + 8, length);
        if (type == "IHDR" && length >= 13) {
            image.width = static_cast<int>(bigEndian(data, 0));
            image.height = static_cast<int>(bigEndian(data, 4));
            const int depth = static_cast<std::uint8_t>(data[8]), colourType = static_cast<std::uint8_t>(data[9]);
            const int interlace = static_cast<std::uint8_t>(data[12]);
            channels = colourType == 6 ? 4 : colourType == 2 ? 3 : 0;
            if (depth != 8 || channels == 0 || interlace != 0) {
                why = "not 8-bit RGB or RGBA without interlacing";
                return std::nullopt;
            }
        } else if (type == "IDAT") {
            // One zlib stream may be split across several IDAT chunks at any byte, so they are
            // joined before inflating.
            compressed += data;
        }
        at += 12 + length;
    }
    if (channels == 0) {
        why = "no IHDR";
        return std::nullopt;
    }

    const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
    // Each row has a filter byte ahead of its pixels: 3 RGB pixels take 10 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * image.height);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) != Z_OK ||
        rawSize != raw.size()) {
        why = "the image data does not inflate to its size";
        return std::nullopt;
    }

    std::vector<std::uint8_t> rows(stride * image.height);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        if (filter > 4) {
            why = "an unknown row filter";
            return std::nullopt;
        }
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* out = &rows[y * stride];
        // Prediction needs the row above already unfiltered, hence rows and not raw; neighbours
        // outside the image count as 0.
        const std::uint8_t* above = y > 0 ? &rows[(y - 1) * stride] : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            const int left = i >= static_cast<std::size_t>(channels) ? out[i - channels] : 0;
            const int up = above ? above[i] : 0;
            const int upLeft = above && i >= static_cast<std::size_t>(channels) ? above[i - channels] : 0;
            const int predicted = filter == 1   ? left
                                  : filter == 2 ? up
                                  : filter == 3 ? (left + up) / 2
                                  : filter == 4 ? paeth(left, up, upLeft)
                                                : 0;  // 0: none
            // The sum wraps modulo 256, as the filters require: 200 + 100 gives 44.
            out[i] = static_cast<std::uint8_t>(in[i] + predicted);
        }
    }

    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t p = 0; p < image.pixels.size(); ++p) {
        const std::uint8_t* c = &rows[p * channels];
        image.pixels[p] = Rgba{c[0], c[1], c[2], channels == 4 ? c[3] : std::uint8_t{255}};
    }
    return image;
}

#else

std::optional<PngImage> readPng(std::string_view, std::string& why) {
    why = "zlib (zlib1g-dev) was not found when the tests were built";
    return std::nullopt;
}

#endif
