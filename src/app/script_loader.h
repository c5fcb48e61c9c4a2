/*
 * Adapts the demo script's callbacks to the engine: each ScriptTarget override forwards its
 * arguments unchanged to the texture manager, the scene list or the loading indicator, and
 * LoadTexture passes back the manager's result as it is.
 */
#pragma once
#include <string>

#include "render/loading_indicator.h"
#include "resources/demo_script.h"
#include "resources/texture_manager.h"
#include "scene3ds/scene_list.h"

// What the demo script's statements do in the engine: texture records in the texture
// manager, scenes appended to the scene list, and the loading indicator advancing.
class DemoScriptTarget : public ScriptTarget {
public:
    // Holds references only, so the three objects must outlive this target for as long as a script
    // runs through it.
    DemoScriptTarget(TextureManager& textures, SceneList& scenes, LoadingIndicator& indicator)
        : textures_(textures), scenes_(scenes), indicator_(indicator) {}

    // Each script step advances the loading indicator once and does nothing else.
    void Step() override { indicator_.Step(); }
    bool LoadTexture(const std::string& fileName, const std::string& textureName, int unit,
                     int wrapMode, int envMode, int mipmapMode) override {
        return textures_.LoadTexture(fileName, textureName, unit, wrapMode, envMode, mipmapMode);
    }
    void CreateEmptyTexture(const std::string& textureName, int width, int height, int unit,
                            int wrapMode, int envMode, int mipmapMode) override {
        textures_.CreateEmptyTexture(textureName, width, height, unit, wrapMode, envMode,
                                     mipmapMode);
    }
    void LoadAlphaMap(const std::string& textureName, const std::string& fileName) override {
        textures_.LoadAlphaMap(textureName, fileName);
    }
    void AddScene(const std::string& fileName, float red, float green, float blue) override {
        scenes_.AddScene(fileName, red, green, blue);
    }

private:
    TextureManager& textures_;
    SceneList& scenes_;
    LoadingIndicator& indicator_;
};
