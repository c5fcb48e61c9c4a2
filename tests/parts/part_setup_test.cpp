/*
 * Tests for AdjustScenes, which sets frames, program names, flags and one blend mode on objects
 * according to scene index and object name, and for SetupParts, which uploads the listed textures,
 * registers the parts with the sequencer and activates the backdrop slideshow while stepping a
 * loading indicator. Scenes here are built by hand from named objects, and each object carries a
 * flag bit that must survive the changes. The GL fixture owns every piece a PartContext refers to,
 * so SetupParts runs against real textures and a real sequencer.
 */
#include "parts/part_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "render/loading_indicator.h"
#include "support/gl_test_context.h"

namespace {

nObject Named(const char* name) {
    nObject o;
    o.name = name;
    o.flags = 0x40;  // an unrelated bit that must survive
    return o;
}

// Nine scenes holding every object name the set-up looks for, plus "Other".
std::vector<std::unique_ptr<nScene>> NineScenes() {
    std::vector<std::unique_ptr<nScene>> scenes;
    for (int i = 0; i < 9; ++i) {
        auto scene = std::make_unique<nScene>();
        for (const char* name : {"Ebene01", "Ebene02", "Linie01", "Linie02", "Other"})
            scene->AddObject(Named(name));
        // A non-zero frame shows which scenes have theirs reset to 0.
        scene->currentFrame = 5.0f;
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

std::vector<nScene*> Pointers(const std::vector<std::unique_ptr<nScene>>& scenes) {
    std::vector<nScene*> out;
    for (const auto& s : scenes) out.push_back(s.get());
    return out;
}

TEST(AdjustScenes, ProgramsFramesAndObjectFlagsByScene) {
    auto scenes = NineScenes();
    AdjustScenes(Pointers(scenes));

    // Scenes 1 and 2 are left alone, keeping frame 5 and an empty program name.
    const std::set<int> programScenes = {0, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 9; ++i) {
        const bool adjusted = programScenes.count(i) > 0;
        EXPECT_EQ(scenes[i]->currentFrame, adjusted ? 0.0f : 5.0f) << i;
        for (const nObject& o : scenes[i]->objects)
            EXPECT_EQ(o.programName, adjusted ? "PROG1" : "") << i << " " << o.name;
    }

    const struct {
        int scene;
        const char* object;
        int flags;
    } expected[] = {{3, "Ebene01", 0x80}, {4, "Linie02", 0x80}, {5, "Ebene01", 0x80},
                    {5, "Ebene02", 0x80}, {6, "Linie01", 0x80}, {7, "Ebene01", 0x80},
                    {7, "Ebene02", 0x100}};
    // Across all nine scenes exactly seven objects gain flags, and every other object, "Other"
    // included, must keep only its own bit.
    int changed = 0;
    for (int i = 0; i < 9; ++i)
        for (const nObject& o : scenes[i]->objects) {
            int want = 0x40;
            for (const auto& e : expected)
                if (e.scene == i && o.name == e.object) want |= e.flags;
            EXPECT_EQ(o.flags, want) << i << " " << o.name;
            if (want != 0x40) ++changed;
        }
    EXPECT_EQ(changed, 7);
    const nObject* blended = scenes[7]->ObjectByName("Ebene02");
    // Scene 7's Ebene02, the object given the 0x100 flag, also gets GL_ONE for both blend factors.
    EXPECT_EQ(blended->blendSrc, GL_ONE);
    EXPECT_EQ(blended->blendDst, GL_ONE);
}

TEST(AdjustScenes, MissingScenesAndObjectsAreSkipped) {
    nScene empty;  // what a scene that failed to load looks like
    nScene three;
    three.AddObject(Named("Ebene02"));
    // Null entries and empty scenes must be skipped. Scene 3 here lacks Ebene01, the only object
    // flagged in that scene, so Ebene02 keeps its flags but still gets the program name; the empty
    // scene at index 4 lacks Linie02.
    std::vector<nScene*> scenes = {&empty, nullptr, nullptr, &three, &empty};
    AdjustScenes(scenes);
    EXPECT_EQ(three.objects[0].flags, 0x40);
    EXPECT_EQ(three.objects[0].programName, "PROG1");
    // An empty list must also be accepted.
    AdjustScenes({});
}

// Present callback for the indicator that does nothing.
void NoPresent() {}

class PartSetupTest : public GlTest {
protected:
    TextureManager textures;
    ShaderLibrary shaders;
    ViewState view;
    PartSequencer sequencer;
    SceneList scenes;
    PostEffects post{textures, shaders};
    BackdropSlideshow slideshow;
    PartContext context{textures, shaders, view, sequencer, scenes, post, slideshow, 1234u};
    LoadingIndicator indicator;
};

TEST_F(PartSetupTest, UploadsRegistersInitialisesAndStepsFiveTimes) {
    textures.CreateEmptyTexture("TARGET", 64, 32, 0, GL_CLAMP, GL_MODULATE, 0);
    textures.CreateEmptyTexture("UNLISTED", 16, 16, 0, GL_CLAMP, GL_MODULATE, 0);
    // Scenes whose files cannot be read are still in the list, empty.
    scenes.AddScene("no_such_scene.3ds", 0, 0, 0);
    scenes.AddScene("no_such_scene_either.3ds", 0, 0, 0);
    // A key mapped before the set-up makes its mapping fail.
    sequencer.AddMapping(3, 0, 0);
    indicator.Init(128, NoPresent);

    testing::internal::CaptureStderr();
    SetupParts(context, indicator);
    const std::string messages = testing::internal::GetCapturedStderr();

    EXPECT_EQ(messages, "error: Error adding part mapping: part 3, index 0\n");
    EXPECT_EQ(indicator.Done(), 5);
    EXPECT_EQ(sequencer.PartCount(), 9u);
    EXPECT_EQ(sequencer.Current(), 0);
    EXPECT_TRUE(slideshow.active);
    EXPECT_EQ(slideshow.first, 0);
    EXPECT_EQ(slideshow.last, 4);

    auto uploadedWidth = [&](const char* name) {
        // The level 0 width reads 0 for a texture that was never given image data, which is how an
        // unlisted texture is told apart.
        glBindTexture(GL_TEXTURE_2D, textures.FindTexture(name)->glId);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        return width;
    };
    EXPECT_EQ(uploadedWidth("TARGET"), 64);
    EXPECT_EQ(uploadedWidth("UNLISTED"), 0) << "only the listed names are uploaded";
    EXPECT_TRUE(CheckNoGlError());
}

TEST(PartTextureNames, HundredDistinctNamesFromSchafToDollar) {
    // Any duplicate would shrink the set below 100.
    const std::set<std::string> distinct(kPartTextureNames.begin(), kPartTextureNames.end());
    EXPECT_EQ(distinct.size(), 100u);
    EXPECT_STREQ(kPartTextureNames.front(), "SCHAF.JPG");
    EXPECT_STREQ(kPartTextureNames[4], "BLUR");
    EXPECT_STREQ(kPartTextureNames.back(), "DOLLAR");
}

}  // namespace
