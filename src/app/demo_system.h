#pragma once
#include <optional>

#include "app/picture_output.h"
#include "parts/part_context.h"
#include "render/post_effects.h"
#include "render/shader_library.h"
#include "render/view_state.h"
#include "resources/music_player.h"
#include "resources/texture_manager.h"
#include "scene3ds/scene_list.h"
#include "timeline/part_sequencer.h"

// Capability bits of DemoSystem::capabilities.
inline constexpr unsigned kCapMultitexture = 0x1;
inline constexpr unsigned kCapMusicRequested = 0x2;
inline constexpr unsigned kCapForceArbGlsl = 0x4;

// Sets the swap interval; null when the window system cannot change it.
using SwapIntervalProc = bool (*)(int interval);

// The engine object: everything the show creates at start-up and keeps to the end.
struct DemoSystem {
    TextureManager textures;
    ShaderLibrary shaders;
    ViewState view;
    std::optional<PartContext> partContext;  // set by the part set-up; outlives the parts
    PartSequencer sequencer;
    SceneList scenes;
    PostEffects postEffects{textures, shaders};
    MusicPlayer music;
    bool musicPlaying = false;
    int maxTextureUnits = 1;
    unsigned capabilities = 0;
    unsigned glLevel = 0;  // 0, 1 (1.2), 2 (1.3), 4 (1.4), 8 (1.5), 16 (2.0), 32 (2.1 and later)
    SwapIntervalProc swapInterval = nullptr;
    PictureOutput output;  // where the picture is drawn and how it is shown

    void Reset();
};

extern DemoSystem demoSystem;
