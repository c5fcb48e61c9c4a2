#include "render/loading_indicator.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/gl_test_context.h"

namespace {

struct WhiteCount {
    int above = 0;  // rows clearly above the disk's centre
    int below = 0;
};

WhiteCount presented;

// Stands in for the window's Present: counts the white pixels of the finished picture
// above and below the centre row.
void CountWhite() {
    const std::vector<uint8_t> pixels = ReadPixelsRgba(0, 0, 256, 256);
    presented = {};
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (pixels[(size_t(y) * 256 + x) * 4] < 200) continue;
            if (y > 131) ++presented.above;
            if (y < 125) ++presented.below;
        }
    }
}

class LoadingIndicatorTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The projection start-up sets before loading.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(76.36, -1.0, 1.0, 10000.0);
        glMatrixMode(GL_MODELVIEW);
        glClearColor(0, 0, 0, 1);
    }
};

TEST_F(LoadingIndicatorTest, DiskGrowsWithTheStepsAndStopsFull) {
    LoadingIndicator indicator;
    indicator.Init(4, CountWhite);
    indicator.Step();
    indicator.Step();
    // Half the steps: the sweep from the right through the bottom to the left.
    EXPECT_GT(presented.below, 20);
    EXPECT_EQ(presented.above, 0);

    for (int i = 0; i < 5; ++i) indicator.Step();
    EXPECT_EQ(indicator.Done(), 4);
    EXPECT_GT(presented.above, 20);
    EXPECT_GT(presented.below, 20);
    indicator.Free();
    presented = {};
    indicator.Step();  // freed: draws and presents nothing
    EXPECT_EQ(presented.above + presented.below, 0);
    EXPECT_TRUE(CheckNoGlError());
}

}  // namespace
