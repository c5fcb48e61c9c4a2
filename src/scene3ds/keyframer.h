#pragma once

#include <cstddef>
#include <vector>

#include "scene3ds/error_codes.h"
#include "scene3ds/quaternion.h"
#include "scene3ds/vector.h"

// One keyframe. Keys live in their track's array in frame order; the spline
// set-up fills the tangents (float and vector tracks) or the control
// quaternions (rotation tracks).
struct nKey {
    float frame = 0.0f;
    float tension = 0.0f;
    float bias = 0.0f;
    float continuity = 0.0f;
    float easeTo = 0.0f;
    float easeFrom = 0.0f;
    int state = 0;  // hide keys: 1 hidden, 0 shown; morph keys: target object id
    float floatValue = 0.0f;
    nVector vectorValue;
    // (floatValue, 0, 0, 0), the vector's four components, or for rotation
    // keys (angle sum, axis x, y, z).
    float splineValue[4] = {};
    float tangentIn[4] = {};
    float tangentOut[4] = {};
    nQuaternion controlIn;
    nQuaternion controlOut;
    nQuaternion rotation;
};

enum : int { kTrackSinglePass = 0, kTrackRepeat = 1, kTrackLoop = 2 };

struct nTrack {
    int mode = kTrackSinglePass;
    float lastFrame = 0.0f;  // frame of the last key added; the period of repeat and loop
    std::vector<nKey> keys;
    // Index of the key the latest evaluation found; lets forward playback
    // continue its search where the previous frame stopped.
    std::size_t cursor = 0;
};

// Output of a morph track.
struct nMorph {
    int from = 0;
    int to = 0;
    float alpha = 0.0f;
};

// Keyframer configuration bit: rotation tracks use plain shortest-path slerp.
inline constexpr int kConfigPlainSlerp = 0x10;

// Appends a copy of key at frame; keys must come in increasing frame order.
nErrorCode AddKey(nTrack* track, const nKey* key, int frame);
nErrorCode InitSpline(nTrack* track);
nErrorCode InitQuatSpline(nTrack* track);
float Ease(float t, float easeFrom, float easeTo);

nErrorCode EvalFloat(nTrack* track, float frame, float& out);
nErrorCode EvalVector(nTrack* track, float frame, nVector& out);
nErrorCode EvalColor(nTrack* track, float frame, nColor& out);
nErrorCode EvalRotation(nTrack* track, float frame, nQuaternion& out);
nErrorCode EvalHide(nTrack* track, float frame, int& out);
nErrorCode EvalMorph(nTrack* track, float frame, nMorph& out);
