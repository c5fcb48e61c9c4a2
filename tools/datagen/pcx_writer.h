#pragma once
#include <array>
#include <cstdint>
#include <vector>

// An 8-bit palette picture: one palette index per pixel, rows top to bottom.
struct PalettedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::array<std::uint8_t, 768> palette{};  // 256 RGB triples
};

// Encodes a version 5 PCX file: 128-byte header with one 8-bit plane, run-length coded
// scanlines (runs never cross a row end), then the marker byte 12 and the 768-byte
// palette at the very end of the file. Returns an empty vector for a width that is odd,
// above 65535 or not matching the index count.
std::vector<std::uint8_t> EncodePcx(const PalettedImage& image);
