#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "scene3ds/scene.h"

// The show's loaded scenes in script order, owned; a scene's index is its
// position here.
class SceneList {
public:
    // Creates, loads and appends a scene; a scene that fails to load is still
    // appended (empty or without motion).
    void AddScene(const std::string& fileName, float r, float g, float b);
    // Selects scene index as the current scene, advances its frame (clamping
    // or looping past the end frame) and evaluates it. Nothing happens for an
    // index beyond the list.
    void AdvanceScene(unsigned index, float frames, bool loop);
    // The scene AdvanceScene selected last; nullptr before that.
    nScene* CurrentScene() const { return current_; }
    void FreeScenes();
    std::size_t size() const { return scenes_.size(); }
    // nullptr beyond the end.
    nScene* operator[](std::size_t index) const { return at(index); }
    nScene* at(std::size_t index) const {
        return index < scenes_.size() ? scenes_[index].get() : nullptr;
    }

private:
    std::vector<std::unique_ptr<nScene>> scenes_;
    nScene* current_ = nullptr;
};
