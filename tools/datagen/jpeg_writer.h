#pragma once
#include <cstdint>
#include <vector>

#include "image.h"

// Encodes an RGB picture as a baseline JPEG (4:4:4, no subsampling, so captions stay
// sharp). Returns the file bytes, or an empty vector when libjpeg reports an error.
std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image, int quality);
