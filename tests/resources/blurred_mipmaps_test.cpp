/*
 * Checks the blurred-mipmap helpers on tiny RGBA images built by Grey: how many levels a width
 * gives, how ReduceRgba point-samples a smaller level, and how BlurRgba averages each pixel with
 * its neighbours per channel, dividing by only the weights inside the image.
 */
#include "resources/blurred_mipmaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An RGBA image whose every channel of pixel i is values[i].
std::vector<uint8_t> Grey(const std::vector<int>& values) {
    std::vector<uint8_t> pixels;
    for (int v : values) pixels.insert(pixels.end(), 4, static_cast<uint8_t>(v));
    return pixels;
}

TEST(BlurredMipmaps, LevelsFollowTheWidthAlone) {
    // Each pair is width and level count: the count is how often the width halves by integer
    // division before reaching 1, so 255 gives 7, and 1 and 0 both give 0.
    const int cases[][2] = {{256, 8}, {255, 7}, {64, 6}, {2, 1}, {1, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(BlurredMipmapLevels(c[0]), c[1]) << c[0];
}

TEST(BlurredMipmaps, ReduceCopiesPointSamples) {
    const std::vector<int> four = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Each output pixel copies the top-left source pixel of its block: 4 x 4 down to 2 x 2 keeps
    // 1, 3, 9 and 11.
    EXPECT_EQ(ReduceRgba(Grey(four), 4, 4, 2, 2), Grey({1, 3, 9, 11}));
    EXPECT_EQ(ReduceRgba(Grey({1, 2, 3, 4, 5, 6, 7, 8, 9}), 3, 3, 1, 1), Grey({1}));
    EXPECT_EQ(ReduceRgba(Grey({1, 2, 3, 4}), 4, 1, 2, 1), Grey({1, 3}));
}

TEST(BlurredMipmaps, BlurDividesByTheWeightsInBounds) {
    const struct {
        const char* what;
        int width, height;
        std::vector<int> in, out;
    } cases[] = {
        {"1 x 1 is unchanged", 1, 1, {77}, {77}},
        // A bright centre: corners see weight 1 of 9, edges 2 of 12, the centre 4 of 16.
        {"3 x 3", 3, 3, {0, 0, 0, 0, 160, 0, 0, 0, 0}, {17, 26, 17, 26, 40, 26, 17, 26, 17}},
        // One pixel wide: weights 4 and 2 at the ends (6), 2 4 2 inside (8).
        {"1 x 3", 1, 3, {60, 0, 0}, {40, 15, 0}},
        {"flat stays flat", 2, 2, {200, 200, 200, 200}, {200, 200, 200, 200}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlurRgba(Grey(c.in), c.width, c.height), Grey(c.out)) << c.what;
    }
}

TEST(BlurredMipmaps, ChannelsAreBlurredSeparately) {
    const std::vector<uint8_t> in = {255, 0, 0, 0, 0, 255, 0, 255};
    // Red 255 sits at the left end: 255 * 4 / 6 = 170 there and 255 * 2 / 6 = 85 on the right,
    // with fractions dropped.
    EXPECT_EQ(BlurRgba(in, 2, 1), (std::vector<uint8_t>{170, 85, 0, 85, 85, 170, 0, 170}));
}

}  // namespace
