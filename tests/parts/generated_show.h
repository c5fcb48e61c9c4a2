#pragma once
// The generated default show (build/show/DATA, written by datagen at build time)
// loaded in-process for the part tests: every scene, and of the textures only
// the ones a test names, so a test that looks at one section stays quick. A
// GL context must be current (the GlTest fixture).
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "parts/part_context.h"
#include "parts/part_setup.h"
#include "render/screen_helpers.h"
#include "render/view_state.h"
#include "resources/demo_script.h"
#include "resources/path_resolver.h"
#include "scene3ds/library.h"
#include "scene3ds/vector.h"
#include "support/gl_test_context.h"
#include "support/test_paths.h"

class GeneratedShow {
public:
    TextureManager textures;
    ShaderLibrary shaders;
    ViewState view;
    PartSequencer sequencer;
    SceneList scenes;
    PostEffects post{textures, shaders};
    BackdropSlideshow slideshow;
    PartContext context{textures, shaders, view, sequencer, scenes, post, slideshow, 1u};

    // Reads the script with the working directory at the show, as the player
    // does; the render targets "TARGET", "TARGET1", "TARGET2", "BLUR" and the grain
    // "NOISE" always come along. Then the set-up the parts rely on: programs,
    // uploads, scene adjustments, the slideshow, a 256 x 256 view and offscreen area.
    bool Load(std::set<std::string> wantedTextures, int width = 256, int height = 256) {
        for (const char* name : {"TARGET", "TARGET1", "TARGET2", "BLUR", "NOISE"})
            wantedTextures.insert(name);
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(BinaryDir() / "show");
        // Scene files are named the Windows way, like every other file of the show.
        SetScenePathResolver(ResolvePath);
        Target target(*this, wantedTextures);
        std::string music;
        const bool parsed = ParseScript(target, music);
        std::filesystem::current_path(before);
        if (!parsed) return false;

        post.SetupPrograms();
        for (const char* name : kPartTextureNames) textures.Upload(name);
        std::vector<nScene*> list;
        for (size_t i = 0; i < scenes.size(); ++i) list.push_back(scenes.at(i));
        AdjustScenes(list);
        slideshow.Setup();
        sequencer.offscreenWidth = 256;
        sequencer.offscreenHeight = 256;
        view.SetPerspective(kShowFieldOfView, float(width), float(height), kShowNearPlane,
                            kShowFarPlane);
        view.RestoreView();
        return true;
    }

    // What the sequencer draws after every part's frame that the next frame sees.
    static void EndFrame() { DrawLetterbox(); }

private:
    struct Target : ScriptTarget {
        Target(GeneratedShow& s, const std::set<std::string>& w) : show(s), wanted(w) {}
        void Step() override {}
        bool LoadTexture(const std::string& fileName, const std::string& textureName, int unit,
                         int wrapMode, int envMode, int mipmapMode) override {
            if (!wanted.count(textureName)) return true;
            return show.textures.LoadTexture(fileName, textureName, unit, wrapMode, envMode,
                                             mipmapMode);
        }
        void CreateEmptyTexture(const std::string& textureName, int width, int height, int unit,
                                int wrapMode, int envMode, int mipmapMode) override {
            if (wanted.count(textureName))
                show.textures.CreateEmptyTexture(textureName, width, height, unit, wrapMode,
                                                 envMode, mipmapMode);
        }
        void LoadAlphaMap(const std::string& textureName, const std::string& fileName) override {
            if (wanted.count(textureName)) show.textures.LoadAlphaMap(textureName, fileName);
        }
        void AddScene(const std::string& fileName, float r, float g, float b) override {
            show.scenes.AddScene(fileName, r, g, b);
        }
        GeneratedShow& show;
        const std::set<std::string>& wanted;
    };
};

// Brightness one picture has over another: the summed per-channel gain in bytes
// and the window position (bottom-left origin) it is centred on.
struct BrightnessGain {
    double total = 0.0;
    double x = 0.0;
    double y = 0.0;
};

inline BrightnessGain GainOver(const std::vector<uint8_t>& with,
                               const std::vector<uint8_t>& without, int width) {
    BrightnessGain g;
    for (size_t i = 0; i + 3 < with.size() && i + 3 < without.size(); i += 4) {
        double gain = 0.0;
        for (int c = 0; c < 3; ++c) gain += std::max(0, int(with[i + c]) - int(without[i + c]));
        const size_t pixel = i / 4;
        g.total += gain;
        g.x += gain * double(pixel % size_t(width));
        g.y += gain * double(pixel / size_t(width));
    }
    if (g.total > 0.0) {
        g.x /= g.total;
        g.y /= g.total;
    }
    return g;
}

// Window position of a point through the show's mirrored perspective
// in a 256 x 256 window (x grows to the left).
inline void ProjectToWindow(float x, float y, float z, double& wx, double& wy) {
    const double f = 1.0 / std::tan(kShowFieldOfView / 2.0 * kPi / 180.0);
    wx = (f * x / z + 1.0) / 2.0 * 256.0;
    wy = (f * y / -z + 1.0) / 2.0 * 256.0;
}

// Mean of the red, green and blue bytes over a window rectangle (bottom-left origin).
inline double MeanBrightness(int x, int y, int w, int h) {
    const std::vector<uint8_t> pixels = ReadPixelsRgba(x, y, w, h);
    double sum = 0.0;
    for (size_t i = 0; i < pixels.size(); i += 4) sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
    return pixels.empty() ? 0.0 : sum / double(pixels.size() / 4 * 3);
}
