#pragma once
// An engine for one part at a time on the test context: textures made here,
// the built-in programs, the view, a sequencer with the 256 x 256 offscreen
// area, the slideshow, and scenes of the generated default show.
#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "parts/part_context.h"
#include "support/gl_test_context.h"

// The default show written once per test process by the datagen tool of this
// build; the folder holds DATA/.
const std::filesystem::path& FirstPartsShow();

class FirstPartsTest : public GlTest {
protected:
    void SetUp() override;

    // Appends scene `index` of the generated show to the scene list; scenes in
    // between that were not asked for are left out, so indices shift.
    void AddShowScene(int index);
    // Appends scenes 0 to count - 1 of the generated show.
    void AddShowScenes(int count);
    // A flat-coloured texture on unit 0 (white unless given).
    void AddTexture(const char* name, std::array<uint8_t, 4> rgba = {255, 255, 255, 255});
    // The render targets and grain textures every part relies on.
    void AddEngineTextures();

    // Mean of a channel over a window rectangle (bottom-left origin).
    static double Mean(int x, int y, int w, int h, int channel);

    TextureManager textures;
    ShaderLibrary shaders;
    ViewState view;
    PartSequencer sequencer;
    SceneList scenes;
    PostEffects post{textures, shaders};
    BackdropSlideshow slideshow;
    PartContext context{textures, shaders, view, sequencer, scenes, post, slideshow, 1};
};
