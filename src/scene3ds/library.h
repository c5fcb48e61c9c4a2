#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "scene3ds/error_codes.h"
#include "scene3ds/scene.h"

// The scene library's entry points. Frame operations, lookups and node
// building work on the library's current scene; loads fill the scene they are
// given and leave the selection as it was. Every operation but the lookups
// and ErrorText (error_codes.h) returns an error code (kErrNone = 0).

nErrorCode InitLibrary(int configFlags);
nErrorCode DoneLibrary();
nErrorCode SetCurrentScene(nScene* scene);
nErrorCode GetCurrentScene(nScene*& scene);
nErrorCode SetActive(int value);
nErrorCode GetActive(int& value);
nErrorCode CreateScene(std::unique_ptr<nScene>& scene);

// Scene files are opened through this hook, set once at start-up (the
// resource layer installs its case-insensitive path resolver). An empty hook
// opens names unchanged.
using nScenePathResolver = std::function<std::string(const std::string&)>;
void SetScenePathResolver(nScenePathResolver resolver);

nErrorCode LoadWorld(const std::string& fileName, nScene* scene);
nErrorCode LoadMotion(const std::string& fileName, nScene* scene);
nErrorCode LoadWorldAndMotion(const std::string& fileName, nScene* scene);
// The same loads from file contents already in memory (3DS format).
nErrorCode LoadWorldFromBytes(std::span<const std::uint8_t> bytes, nScene* scene);
nErrorCode LoadMotionFromBytes(std::span<const std::uint8_t> bytes, nScene* scene);
nErrorCode FreeMotion(nScene* scene);

nErrorCode GetFrameRange(float& start, float& end);
nErrorCode SetFrame(float frame);
nErrorCode GetFrame(float& frame);

nObject* FindObject(const std::string& name);
nCamera* FindCamera(const std::string& name);
nLight* FindLight(const std::string& name);
nMaterial* FindMaterial(const std::string& name);
nObject* FindObjectById(int id);

// Append a copy of the record to the current scene (9 without one).
nErrorCode AddRecord(const nCamera& camera);
nErrorCode AddRecord(const nLight& light);
nErrorCode AddRecord(const nObject& object);
nErrorCode AddRecord(const nMaterial& material);

nErrorCode AddNode(int type, int id, int parentId, nTrackSet tracks, nNodeRecord record);
// Stores the track in the slot its kind has for the node's type; a kind the
// type does not use is dropped. 9 without nodes, 256 when no node has the id.
nErrorCode AttachTrack(int kind, int id, std::unique_ptr<nTrack> track);
// Track-set slot of a track kind for a node type, -1 when the type has none.
int TrackSlot(int nodeType, int kind);
