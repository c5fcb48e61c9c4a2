#include "pcx_writer.h"

#include <cstddef>

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::size_t offset, int value) {
    out[offset] = static_cast<std::uint8_t>(value & 0xFF);
    out[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// One scanline: a run is (0xC0 | count, index) with count up to 63; a lone index below
// 0xC0 is written as itself, a lone index of 0xC0 or more needs a run of one.
void EncodeRow(const std::uint8_t* row, int width, std::vector<std::uint8_t>& out) {
    int x = 0;
    while (x < width) {
        const std::uint8_t value = row[x];
        int run = 1;
        while (x + run < width && run < 63 && row[x + run] == value) ++run;
        if (run > 1 || value >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        out.push_back(value);
        x += run;
    }
}

}  // namespace

std::vector<std::uint8_t> EncodePcx(const PalettedImage& image) {
    const bool sizeOk = image.width > 0 && image.height > 0 && image.width % 2 == 0 &&
                        image.width <= 65535 && image.height <= 65535;
    if (!sizeOk || image.indices.size() != static_cast<std::size_t>(image.width) * image.height) {
        return {};
    }
    std::vector<std::uint8_t> out(128, 0);
    out[0] = 0x0A;  // manufacturer
    out[1] = 5;     // version with a 256-colour palette
    out[2] = 1;     // run-length encoding
    out[3] = 8;     // bits per pixel per plane
    PutU16(out, 4, 0);
    PutU16(out, 6, 0);
    PutU16(out, 8, image.width - 1);
    PutU16(out, 10, image.height - 1);
    PutU16(out, 12, 72);
    PutU16(out, 14, 72);
    out[64] = 0;  // reserved, must stay zero
    out[65] = 1;  // one plane
    PutU16(out, 66, image.width);
    PutU16(out, 68, 1);  // colour palette
    for (int y = 0; y < image.height; ++y) {
        EncodeRow(image.indices.data() + static_cast<std::size_t>(y) * image.width, image.width,
                  out);
    }
    out.push_back(0x0C);
    out.insert(out.end(), image.palette.begin(), image.palette.end());
    return out;
}
