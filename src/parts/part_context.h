#pragma once
// What a demo part draws with: the engine's textures, programs, view, sequencer
// (clock, offscreen size), scenes, post effects and the shared backdrop slideshow.
// Everything it names lives from start-up to exit. There is one context, owned by
// the engine object: it is made before the parts and outlives them (the sequencer
// that deletes them is destroyed first), so every part keeps a reference to it.
// The parts take it as a non-const reference so that a temporary cannot bind.
#include "render/post_effects.h"
#include "render/shader_library.h"
#include "render/view_state.h"
#include "resources/texture_manager.h"
#include "scene3ds/scene_list.h"
#include "timeline/backdrop_slideshow.h"
#include "timeline/part_sequencer.h"

struct PartContext {
    TextureManager& textures;
    ShaderLibrary& shaders;
    ViewState& view;
    PartSequencer& sequencer;
    SceneList& scenes;
    PostEffects& post;
    BackdropSlideshow& slideshow;
    // The value the parts seed the C random generator with where they would take
    // the time of day: the --seed value when one was given, else the time.
    unsigned seed = 0;
};
