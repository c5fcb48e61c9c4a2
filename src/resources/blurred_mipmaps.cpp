/*
 * Building blocks for a mipmap chain. BlurredMipmapLevels counts the halvings, ReduceRgba
 * point-samples a level to the smaller size and BlurRgba smooths the result.
 */
#include "resources/blurred_mipmaps.h"

#include <cstddef>

// Integer halving down to 1: width 300 goes 150, 75, 37, 18, 9, 4, 2, 1 for 8 levels, and a width
// of 1 or less gives 0.
int BlurredMipmapLevels(int width) {
    int levels = 0;
    while (width > 1) {
        width /= 2;
        ++levels;
    }
    return levels;
}

std::vector<uint8_t> ReduceRgba(const std::vector<uint8_t>& pixels, int width, int height,
                                int newWidth, int newHeight) {
    std::vector<uint8_t> reduced(static_cast<size_t>(newWidth) * newHeight * 4);
    for (int y = 0; y < newHeight; ++y) {
        // The 64-bit product keeps y * height within range for large images; reducing 5 rows to 2
        // samples source rows 0 and 2.
        const int sourceY = static_cast<int>(static_cast<int64_t>(y) * height / newHeight);
        for (int x = 0; x < newWidth; ++x) {
            const int sourceX = static_cast<int>(static_cast<int64_t>(x) * width / newWidth);
            const size_t from = (static_cast<size_t>(sourceY) * width + sourceX) * 4;
            const size_t to = (static_cast<size_t>(y) * newWidth + x) * 4;
            for (int c = 0; c < 4; ++c) reduced[to + c] = pixels[from + c];
        }
    }
    return reduced;
}

std::vector<uint8_t> BlurRgba(const std::vector<uint8_t>& pixels, int width, int height) {
    static constexpr int kWeights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    std::vector<uint8_t> blurred(pixels.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sums[4] = {0, 0, 0, 0};
            int weightSum = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // Skipped neighbours also leave their weights out of weightSum, so a corner
                    // pixel divides by 4 + 2 + 2 + 1 = 9 instead of 16.
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const int weight = kWeights[dy + 1][dx + 1];
                    const size_t at = (static_cast<size_t>(ny) * width + nx) * 4;
                    for (int c = 0; c < 4; ++c) sums[c] += weight * pixels[at + c];
                    weightSum += weight;
                }
            }
            const size_t at = (static_cast<size_t>(y) * width + x) * 4;
            // Integer division truncates: a sum of 2039 over weight 16 gives 127.
            for (int c = 0; c < 4; ++c) blurred[at + c] = static_cast<uint8_t>(sums[c] / weightSum);
        }
    }
    return blurred;
}
