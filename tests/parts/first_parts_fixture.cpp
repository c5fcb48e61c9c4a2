/*
 * Builds the engine for the part tests. SetUp first runs GlTest::SetUp, then sets the offscreen
 * area, viewport and perspective to 256 x 256 and prepares the post-effect programs and the
 * slideshow. The helpers add scenes of the generated show, flat textures and the render targets,
 * and Mean averages one channel read back from the window.
 */
#include "parts/first_parts_fixture.h"

#include <string>

#include "support/test_paths.h"

// The show the build generated; tests run side by side, so none of them writes it.
const std::filesystem::path& FirstPartsShow() {
    // Built on the first call and shared by later calls.
    static const std::filesystem::path show = BinaryDir() / "show";
    return show;
}

void FirstPartsTest::SetUp() {
    // Runs first because the GL calls below need the base fixture's context.
    GlTest::SetUp();
    sequencer.offscreenWidth = 256;
    sequencer.offscreenHeight = 256;
    view.SetViewport(256, 256);
    view.SetPerspective(kShowFieldOfView, 256, 256, kShowNearPlane, kShowFarPlane);
    post.SetupPrograms();
    slideshow.Setup();
}

void FirstPartsTest::AddShowScene(int index) {
    const auto file = FirstPartsShow() / "DATA" / ("scene" + std::to_string(index) + ".3ds");
    scenes.AddScene(file.string(), 0.3f, 0.3f, 0.3f);
}

void FirstPartsTest::AddShowScenes(int count) {
    for (int i = 0; i < count; ++i) AddShowScene(i);
}

void FirstPartsTest::AddTexture(const char* name, std::array<uint8_t, 4> rgba) {
    constexpr int kSize = 8;
    textures.CreateEmptyTexture(name, kSize, kSize, 0, GL_CLAMP_TO_EDGE, GL_MODULATE, 0);
    nTexture* texture = textures.FindTexture(name);
    // Texels are 4 bytes each, so every group of 4 gets the rgba bytes before Upload sends them to
    // GL.
    for (size_t i = 0; i < texture->pixels.size(); i += 4)
        for (size_t k = 0; k < 4; ++k) texture->pixels[i + k] = rgba[k];
    textures.Upload(name);
}

void FirstPartsTest::AddEngineTextures() {
    for (const char* target : {"TARGET", "TARGET1", "TARGET2", "BLUR"}) {
        textures.CreateEmptyTexture(target, 256, 256, 0, GL_CLAMP_TO_EDGE, GL_MODULATE, 0);
        textures.Upload(target);
    }
    // Grain that takes nothing away: fully transparent black.
    AddTexture("NOISE", {0, 0, 0, 0});
    AddTexture("NOISE2", {0, 0, 0, 0});
}

double FirstPartsTest::Mean(int x, int y, int w, int h, int channel) {
    const std::vector<uint8_t> pixels = ReadPixelsRgba(x, y, w, h);
    double sum = 0;
    for (size_t i = size_t(channel); i < pixels.size(); i += 4) sum += pixels[i];
    // Starting at the channel's byte and stepping by 4 visits that channel once per pixel, and the
    // sum is divided by the w * h pixels.
    return sum / (double(w) * h);
}
