#pragma once
#include <cstdint>
#include <vector>

// A decoded picture: rows top to bottom, 3 bytes per pixel (red, green, blue; 4 with
// alpha where a decoder was asked for RGBA), rows following each other without gaps.
struct DecodedImage {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// Decoders refuse pictures larger than this many pixels instead of allocating whatever a
// damaged header claims.
inline constexpr int64_t kMaxImagePixels = 4096 * 4096;
