// Where the 4:3 picture goes in outputs of every shape, and which of its rows the
// letterbox bars leave to be drawn.
#include "render/picture_placement.h"

#include <gtest/gtest.h>

#include <ostream>

// Found by GoogleTest next to PixelRect, for readable failures.
inline void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << " at (" << r.x << ", " << r.y << ")";
}

namespace {

TEST(PicturePlacement, EveryScreenShape) {
    struct Case {
        int width;
        int height;
        PixelRect picture;  // y from the bottom
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},           // 4:3: the whole picture, as ever
        {1280, 1024, {0, 32, 1280, 960}},       // 5:4: black above and below
        {1280, 800, {0, -80, 1280, 960}},       // 16:10: part of the bars cut
        {1280, 720, {0, -120, 1280, 960}},      // 16:9: the band edge to edge, 8 bar rows left
        {1280, 704, {0, -128, 1280, 960}},      // 20:11: exactly the band
        {2560, 1080, {298, -197, 1964, 1473}},  // 64:27: the band fills the height
        {480, 640, {0, 140, 480, 360}},         // portrait
        {200, 150, {0, 0, 200, 150}},          {640, 360, {0, -60, 640, 480}},
        {800, 360, {72, -66, 655, 491}},       {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacePicture(c.width, c.height), c.picture) << c.width << "x" << c.height;
    }
}

TEST(PicturePlacement, TheBandAlwaysFitsTheOutput) {
    for (int height = 1; height <= 1200; height += 7) {
        for (int width = 1; width <= 2600; width += 13) {
            const PixelRect p = PlacePicture(width, height);
            ASSERT_LE(p.width, width);
            ASSERT_GE(p.x, 0);
            // The band's rows, 2/15 of the picture in from either end, lie in the output
            // to within the rounding of one row.
            const double bar = p.height * 2.0 / 15.0;
            ASSERT_GE(p.y + bar, -1.0) << width << "x" << height;
            ASSERT_LE(p.y + p.height - bar, height + 1.0) << width << "x" << height;
        }
    }
}

TEST(PicturePlacement, RenderedSizeFollowsTheScale) {
    EXPECT_EQ(RenderedPictureSize(1024, 1.0f), (PixelRect{0, 0, 1024, 768}));
    EXPECT_EQ(RenderedPictureSize(1024, 0.5f), (PixelRect{0, 0, 512, 384}));
    EXPECT_EQ(RenderedPictureSize(1280, 0.25f), (PixelRect{0, 0, 320, 240}));
    EXPECT_EQ(RenderedPictureSize(655, 0.5f), (PixelRect{0, 0, 328, 246}));
    EXPECT_EQ(RenderedPictureSize(1, 0.25f), (PixelRect{0, 0, 1, 1}));
}

TEST(PicturePlacement, VisibleBandKeepsEveryRowTheBarsLeave) {
    // 480 rows: the bars cover 64 rows each; one row more on either side is kept.
    EXPECT_EQ(VisibleBand(640, 480), (PixelRect{0, 63, 640, 354}));
    for (int height = 1; height <= 1600; ++height) {
        const PixelRect band = VisibleBand(4, height);
        const double bar = height * 2.0 / 15.0;
        for (int row = 0; row < height; ++row) {
            const double centre = row + 0.5;
            const bool underBar = centre < bar || centre > height - bar;
            const bool clipped = row < band.y || row >= band.y + band.height;
            ASSERT_FALSE(clipped && !underBar) << "row " << row << " of " << height;
        }
    }
}

}  // namespace
