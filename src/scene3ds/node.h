#pragma once

#include <array>
#include <memory>
#include <variant>

#include "scene3ds/keyframer.h"
#include "scene3ds/records.h"

enum : int {
    kNodeCamera = 1,
    kNodeCameraTarget = 2,
    kNodeOmniLight = 4,
    kNodeSpotLight = 8,
    kNodeLightTarget = 16,
    kNodeObject = 32,
    kNodeAmbient = 64,
};

// Track kinds as numbered by AttachTrack.
enum : int {
    kTrackPosition = 1,
    kTrackRotation = 2,
    kTrackScale = 3,
    kTrackFov = 4,
    kTrackRoll = 5,
    kTrackColor = 6,
    kTrackMorph = 7,
    kTrackHide = 8,
};

// A node's tracks; which slot holds which kind depends on the node type
// (TrackSlot in library.h).
using nTrackSet = std::array<std::unique_ptr<nTrack>, 5>;

// The record a node animates: an entry of one of the scene's arrays (or one of
// its ambient records). Empty once the world records have been freed.
using nNodeRecord = std::variant<std::monostate, nObject*, nCamera*, nLight*, nAmbient*>;

struct nNode {
    int type = 0;
    int id = 0;
    nTrackSet tracks;
    nNodeRecord record;
    nNode* parent = nullptr;
    nNode* firstChild = nullptr;  // most recently added child
    nNode* nextSibling = nullptr;

    template <typename T>
    T* RecordAs() const {
        T* const* r = std::get_if<T*>(&record);
        return r ? *r : nullptr;
    }
};
