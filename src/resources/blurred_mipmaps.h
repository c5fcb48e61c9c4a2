#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The program's own mipmap chain: each level is the previous one reduced to half size
// by point sampling and then blurred with the 3 x 3 kernel 1 2 1 / 2 4 2 / 1 2 1.

// Number of levels below level 0: floor(log2(width)); the width alone decides.
int BlurredMipmapLevels(int width);

// Each pixel (x, y) of the newWidth x newHeight image copies all four bytes of the RGBA
// pixel (x * width / newWidth, y * height / newHeight).
std::vector<uint8_t> ReduceRgba(const std::vector<uint8_t>& pixels, int width, int height,
                                int newWidth, int newHeight);

// Every channel, alpha included, becomes the weighted sum of the in-bounds neighbours
// divided (integer division) by the sum of the weights that were in bounds.
std::vector<uint8_t> BlurRgba(const std::vector<uint8_t>& pixels, int width, int height);
