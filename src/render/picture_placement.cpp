#include "render/picture_placement.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds halves down, so that an odd surplus leaves the extra row at the top.
int HalfOf(int value) { return static_cast<int>(std::floor(value / 2.0)); }

int HeightOf43(int width) { return std::max(1, static_cast<int>(std::lround(width * 0.75))); }

}  // namespace

PixelRect PlacePicture(int outputWidth, int outputHeight) {
    // H / 0.55 as H * 20 / 11, so that an exact 20:11 output fits exactly.
    const double widest = outputHeight * 20.0 / 11.0;
    const int width =
        std::max(1, static_cast<int>(std::lround(std::min<double>(outputWidth, widest))));
    const int height = HeightOf43(width);
    return {HalfOf(outputWidth - width), HalfOf(outputHeight - height), width, height};
}

PixelRect RenderedPictureSize(int presentedWidth, float scale) {
    const int width = std::max(1, static_cast<int>(std::lround(presentedWidth * double(scale))));
    return {0, 0, width, HeightOf43(width)};
}

PixelRect VisibleBand(int width, int height) {
    // Each bar is 0.1 of the 0.75 picture-space height: 2/15 of the rows.
    const double bar = height * 2.0 / 15.0;
    const int bottom = std::max(0, static_cast<int>(std::floor(bar)) - 1);
    const int top = std::min(height, static_cast<int>(std::ceil(height - bar)) + 1);
    return {0, bottom, width, std::max(0, top - bottom)};
}
