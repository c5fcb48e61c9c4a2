#pragma once
// The set-up that runs once after loading: the nine parts built, the textures
// uploaded, some scene objects re-flagged, the parts registered, mapped and
// initialised, and the backdrop slideshow prepared.
#include <array>
#include <span>

#include "parts/part_context.h"

class LoadingIndicator;

// The textures sent to OpenGL, in this order; names the script did not load are skipped.
extern const std::array<const char*, 100> kPartTextureNames;

// Steps the loading indicator five times. A stop signal (platform/stop_signals.h) ends
// it early, with the parts not set up.
void SetupParts(PartContext& context, LoadingIndicator& indicator);

// The scene changes the parts rely on: scenes 0 and 3-8 restart at frame 0 and
// draw every object with "PROG1"; some of their objects are hidden or blended.
// `scenes` is indexed like the scene list; missing scenes (null or beyond the end)
// and missing objects are skipped.
void AdjustScenes(std::span<nScene* const> scenes);
