#include "scene3ds/scene_list.h"

#include "scene3ds/library.h"

namespace {

// Hierarchy, normals, and a bit the loader keeps for its own use.
constexpr int kLoadFlags = 0x13;

}  // namespace

void SceneList::AddScene(const std::string& fileName, float r, float g, float b) {
    auto scene = std::make_unique<nScene>();
    scene->Prepare(kLoadFlags);
    scene->Load(fileName);  // a failed load leaves the scene empty; it keeps its index
    scene->currentFrame = 0.0f;
    scene->SetAmbient(r, g, b);
    scene->flags = kSceneHierarchy;
    scenes_.push_back(std::move(scene));
}

void SceneList::AdvanceScene(unsigned index, float frames, bool loop) {
    nScene* scene = at(index);
    if (!scene) return;
    current_ = scene;
    scene->currentFrame += frames;
    if (scene->currentFrame > scene->endFrame) {
        scene->currentFrame = loop ? scene->startFrame : scene->endFrame;
    }
    scene->UpdateScene();
}

void SceneList::FreeScenes() {
    for (auto& scene : scenes_) scene->FreeAll();
    scenes_.clear();
    current_ = nullptr;
}
