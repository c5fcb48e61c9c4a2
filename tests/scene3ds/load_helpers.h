#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "scene3ds/library.h"
#include "scene3ds/scene.h"

inline std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// World, then keyframer, as nScene::Load does, from bytes in memory.
inline int LoadBoth(const std::string& file, nScene& scene) {
    if (const int r = LoadWorldFromBytes(AsBytes(file), &scene)) return r;
    return LoadMotionFromBytes(AsBytes(file), &scene);
}
