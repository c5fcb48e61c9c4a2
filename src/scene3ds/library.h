#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "scene3ds/error_codes.h"
#include "scene3ds/scene.h"

// The scene library's entry points. Loads, frame operations, lookups and node
// building work on the library's current scene; every operation but the
// lookups and ErrorText returns an error code (0 = success).

const char* ErrorText(int code);

int InitLibrary(int configFlags);
int DoneLibrary();
int LibraryConfigFlags();
int SetCurrentScene(nScene* scene);
int GetCurrentScene(nScene*& scene);
int SetActive(int value);
int GetActive(int& value);
int CreateScene(std::unique_ptr<nScene>& scene);

// Scene files are opened through this hook, set once at start-up (the
// resource layer installs its case-insensitive path resolver). An empty hook
// opens names unchanged.
using nScenePathResolver = std::function<std::string(const std::string&)>;
void SetScenePathResolver(nScenePathResolver resolver);

int LoadWorld(const std::string& fileName, nScene* scene);
int LoadMotion(const std::string& fileName, nScene* scene);
int LoadWorldAndMotion(const std::string& fileName, nScene* scene);
// The same loads from file contents already in memory (3DS format).
int LoadWorldFromBytes(std::span<const std::uint8_t> bytes, nScene* scene);
int LoadMotionFromBytes(std::span<const std::uint8_t> bytes, nScene* scene);
int FreeMotion(nScene* scene);

int GetFrameRange(float& start, float& end);
int SetFrame(float frame);
int GetFrame(float& frame);

nObject* FindObject(const std::string& name);
nCamera* FindCamera(const std::string& name);
nLight* FindLight(const std::string& name);
nMaterial* FindMaterial(const std::string& name);
nObject* FindObjectById(int id);

// Append a copy of the record to the current scene (9 without one).
int AddRecord(const nCamera& camera);
int AddRecord(const nLight& light);
int AddRecord(const nObject& object);
int AddRecord(const nMaterial& material);

int AddNode(int type, int id, int parentId, nTrackSet tracks, nNodeRecord record);
// Stores the track in the slot its kind has for the node's type; a kind the
// type does not use is dropped. 9 without nodes, 256 when no node has the id.
int AttachTrack(int kind, int id, std::unique_ptr<nTrack> track);
// Track-set slot of a track kind for a node type, -1 when the type has none.
int TrackSlot(int nodeType, int kind);
