#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "scene3ds/error_codes.h"
#include "scene3ds/node.h"
#include "scene3ds/records.h"

enum : int {
    kSceneHierarchy = 0x1,       // UpdateScene composes parent matrices
    kSceneComputeNormals = 0x2,  // the world load computes normals
};

// One loaded 3DS scene. The record arrays are deques so that faces and
// keyframer nodes may point at their entries while loading appends more; every
// array keeps file order. Not copyable: nodes and faces point into it.
struct nScene {
    float startFrame = 0.0f;
    float endFrame = 0.0f;
    float currentFrame = 0.0f;
    std::deque<nObject> objects;
    std::deque<nCamera> cameras;
    std::deque<nLight> lights;
    std::deque<nMaterial> materials;
    std::deque<nAmbient> ambients;              // records of "$AMBIENT$" nodes
    std::vector<std::unique_ptr<nNode>> nodes;  // keyframer nodes, file order
    float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    int flags = 0;

    nScene() = default;
    nScene(const nScene&) = delete;
    nScene& operator=(const nScene&) = delete;

    nErrorCode Prepare(int sceneFlags);
    nErrorCode Load(const std::string& fileName);
    bool IsEmpty() const;
    nObject& AddObject(const nObject& object);
    nCamera& AddCamera(const nCamera& camera);
    nLight& AddLight(const nLight& light);
    nMaterial& AddMaterial(const nMaterial& material);
    void SetAmbient(float r, float g, float b);
    nObject* ObjectByName(const std::string& name);
    nObject* ObjectById(int id);
    // nullptr when index is not below the camera count.
    nCamera* CameraAt(unsigned index);
    void SetProgramForAll(const std::string& name);
    nErrorCode FreeWorld();
    nErrorCode FreeAll();
    // Evaluates every keyframer node at currentFrame (scene_update.cpp).
    nErrorCode UpdateScene();
};
