/*
 * Owns a scene's record arrays and the calls that fill, search and release them. Load reads the
 * world part and reads motion only when that returned kErrNone; otherwise the world error is
 * returned. The Add methods append copies and return references that stay valid as later appends
 * grow the deques, which is what lets the loader keep pointers to them. Lookups scan in file order
 * and return the first match or nullptr.
 */
#include "scene3ds/scene.h"

#include "scene3ds/library.h"

namespace {

// Linear scan that returns the address of the first record the predicate accepts. The cast gives
// the not-found return the same pointer type as the found one, so the deduced return type agrees.
template <typename Records>
auto* FirstWith(Records& records, auto matches) {
    for (auto& record : records) {
        if (matches(record)) return &record;
    }
    return static_cast<typename Records::value_type*>(nullptr);
}

}  // namespace

nErrorCode nScene::Prepare(int sceneFlags) {
    startFrame = endFrame = currentFrame = 0.0f;
    flags = sceneFlags;
    return kErrNone;
}

nErrorCode nScene::Load(const std::string& fileName) {
    if (const nErrorCode r = LoadWorld(fileName, this)) return r;
    return LoadMotion(fileName, this);
}

bool nScene::IsEmpty() const {
    return objects.empty() && cameras.empty() && lights.empty() && materials.empty();
}

nObject& nScene::AddObject(const nObject& object) { return objects.emplace_back(object); }
nCamera& nScene::AddCamera(const nCamera& camera) { return cameras.emplace_back(camera); }
nLight& nScene::AddLight(const nLight& light) { return lights.emplace_back(light); }
nMaterial& nScene::AddMaterial(const nMaterial& material) {
    return materials.emplace_back(material);
}

void nScene::SetAmbient(float r, float g, float b) {
    ambient[0] = r;
    ambient[1] = g;
    ambient[2] = b;
    ambient[3] = 1.0f;
}

nObject* nScene::ObjectByName(const std::string& name) {
    return FirstWith(objects, [&](const nObject& o) { return o.name == name; });
}

nObject* nScene::ObjectById(int id) {
    return FirstWith(objects, [&](const nObject& o) { return o.id == id; });
}

nCamera* nScene::CameraAt(unsigned index) {
    return index < cameras.size() ? &cameras[index] : nullptr;
}

void nScene::SetProgramForAll(const std::string& name) {
    for (nObject& object : objects) object.programName = name;
}

nErrorCode nScene::FreeWorld() {
    // An already empty scene reports kErrNullPointer, and FreeAll then returns before FreeMotion.
    if (IsEmpty()) return kErrNullPointer;
    objects.clear();
    cameras.clear();
    lights.clear();
    materials.clear();
    // Nodes outlive the records here (FreeAll frees them next); unbind them so
    // that no update reaches a freed record.
    for (auto& node : nodes) {
        // Ambient records live in ambients, which is not cleared here, so only bindings to the
        // cleared arrays are dropped.
        if (!std::holds_alternative<nAmbient*>(node->record)) node->record = std::monostate{};
    }
    return kErrNone;
}

nErrorCode nScene::FreeAll() {
    if (const nErrorCode r = FreeWorld()) return r;
    return FreeMotion(this);
}
