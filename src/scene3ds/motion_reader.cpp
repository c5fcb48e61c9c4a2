// Keyframer part of a 3DS file: frame range, nodes, hierarchy, pivots, tracks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "scene3ds/chunk_walker.h"
#include "scene3ds/library_internal.h"

namespace {

// The smallest key in a track chunk: frame, its high half and a flags word.
constexpr std::size_t kMinKeyBytes = 6;
// Offset that turns a node id into the id of a record the keyframer creates itself (dummy objects,
// ambient records); node 5 gives record id 1029.
constexpr int kDummyIdBase = 1024;

// Frame range chunk: two unsigned 32-bit frames, stored as floats in the scene. A short read
// returns kErrCorruptedFile.
nErrorCode ReadFrameRange(nChunkFile& file, nLoadContext& load) {
    std::uint32_t start, end;
    if (!file.ReadU32(start) || !file.ReadU32(end)) return kErrCorruptedFile;
    load.scene.startFrame = static_cast<float>(start);
    load.scene.endFrame = static_cast<float>(end);
    return kErrNone;
}

// An explicit node id chunk replaces the running counter. ReadNodeHeader skips its increment when
// this was the last chunk, so the next header uses this id as given.
nErrorCode ReadNodeId(nChunkFile& file, nLoadContext& load) {
    std::uint16_t id;
    if (!file.ReadU16(id)) return kErrCorruptedFile;
    load.idCounter = id;
    return kErrNone;
}

// Dummy nodes have no world record, so one is made here: an object flagged kObjectDummy with zero
// position and scale and a default-constructed rotation. The pointer returned is to the copy the
// scene stores.
nObject* AddDummyObject(nScene& scene, int nodeId) {
    nObject dummy;
    dummy.id = nodeId + kDummyIdBase;
    dummy.flags = kObjectDummy;
    dummy.position = dummy.scale = nVector(0, 0, 0, 0);
    dummy.rotation = nQuaternion{};
    return &scene.AddObject(dummy);
}

// Object id of the parent node: the last node with that id wins; a node bound
// to anything but an object has no object id.
int ParentObjectId(const nScene& scene, int parentNodeId) {
    // The result is -1 for a parent id of -1, for an id no node has, and for a parent bound to a
    // camera, light or ambient.
    int objectId = -1;
    if (parentNodeId == -1) return objectId;
    for (const auto& node : scene.nodes) {
        if (node->id != parentNodeId) continue;
        const nObject* object = node->RecordAs<nObject>();
        objectId = object ? object->id : -1;
    }
    return objectId;
}

// Records a header's name may resolve to. BindNode uses only the one its enclosing chunk needs, so
// an object, camera and light sharing a name are all found here.
struct BoundRecords {
    nObject* object = nullptr;
    nCamera* camera = nullptr;
    nLight* light = nullptr;
    nAmbient* ambient = nullptr;
};

// load.name was just filled by ReadName. The two reserved names create new records, each with id
// nodeId + kDummyIdBase. Any other name is looked up among the scene's objects, cameras and
// lights, and missing from all three returns kErrNotFound.
nErrorCode BindRecords(nLoadContext& load, int nodeId, BoundRecords& bound) {
    const char* name = load.name;
    if (std::strcmp(name, "$AMBIENT$") == 0) {
        nAmbient ambient;
        ambient.name = name;
        ambient.id = nodeId + kDummyIdBase;
        bound.ambient = &load.scene.ambients.emplace_back(std::move(ambient));
        return kErrNone;
    }
    if (std::strcmp(name, "$$$DUMMY") == 0) {
        bound.object = AddDummyObject(load.scene, nodeId);
        return kErrNone;
    }
    bound.object = FindObject(load.scene, name);
    bound.camera = FindCamera(load.scene, name);
    bound.light = FindLight(load.scene, name);
    return bound.object || bound.camera || bound.light ? kErrNone : kErrNotFound;
}

// The node a node chunk makes: its type and the record it animates. Type 0:
// the enclosing chunk makes no node.
struct NodeBinding {
    // No node type is 0, so 0 means "no node".
    int type = 0;
    nNodeRecord record;
};

// Binds the node by its enclosing chunk and hangs the bound record under the
// parent node's object.
nErrorCode BindNode(nLoadContext& load, const BoundRecords& bound, int parentObjectId,
                    std::uint32_t flags, NodeBinding& node) {
    // The enclosing chunk, not the name, decides which bound record the node animates and which
    // node type it gets.
    const std::uint16_t nodeChunk = load.parentChunkId;
    switch (nodeChunk) {
        case kChunkObjectNode:
            if (!bound.object) return kErrNotFound;
            bound.object->parentId = parentObjectId;
            if (flags & 0x0800) bound.object->flags |= kObjectHiddenInFile;
            // Instance-name and pivot chunks later in this object node act on load.current.
            load.current = bound.object;
            node = {kNodeObject, bound.object};
            return kErrNone;
        case kChunkCameraNode:
        case kChunkCameraTargetNode: {
            if (!bound.camera) return kErrNotFound;
            const bool target = nodeChunk == kChunkCameraTargetNode;
            (target ? bound.camera->targetParentId : bound.camera->parentId) = parentObjectId;
            node = {target ? kNodeCameraTarget : kNodeCamera, bound.camera};
            return kErrNone;
        }
        case kChunkOmniLightNode:
        case kChunkSpotlightNode:
        case kChunkLightTargetNode: {
            if (!bound.light) return kErrNotFound;
            const bool target = nodeChunk == kChunkLightTargetNode;
            (target ? bound.light->targetParentId : bound.light->parentId) = parentObjectId;
            node.type = target                             ? kNodeLightTarget
                        : nodeChunk == kChunkOmniLightNode ? kNodeOmniLight
                                                           : kNodeSpotLight;
            node.record = bound.light;
            return kErrNone;
        }
        case kChunkAmbientNode:
            if (!bound.ambient) return kErrNotFound;
            node = {kNodeAmbient, bound.ambient};
            return kErrNone;
        default:
            return kErrNone;
    }
}

// Node header chunk: name, a flags word, then a signed 16-bit parent node id. The node id is the
// running counter, bumped once per header unless a node id chunk came just before. The name is
// bound before the flags are read, so an unknown name returns before the rest of the header is
// consumed.
nErrorCode ReadNodeHeader(nChunkFile& file, nLoadContext& load) {
    if (load.lastChunkId != kChunkNodeId) ++load.idCounter;
    const int nodeId = load.idCounter;
    if (const nErrorCode r = ReadName(file, load)) return r;
    BoundRecords bound;
    if (const nErrorCode r = BindRecords(load, nodeId, bound)) return r;
    std::uint32_t flags;
    std::int16_t parentNodeId;
    if (!file.ReadU32(flags) || !file.ReadI16(parentNodeId)) return kErrCorruptedFile;
    NodeBinding node;
    // Looked up before AddNode, so only nodes read earlier can be found as the parent.
    const int parentObjectId = ParentObjectId(load.scene, parentNodeId);
    if (const nErrorCode r = BindNode(load, bound, parentObjectId, flags, node)) return r;
    if (node.type != 0) {
        // Tracks start empty. The track chunks that follow reach this node through idCounter.
        AddNode(load.scene, node.type, nodeId, parentNodeId, nTrackSet{}, node.record);
    }
    return kErrNone;
}

nErrorCode ReadInstanceName(nChunkFile& file, nLoadContext& load) {
    if (const nErrorCode r = ReadName(file, load)) return r;
    // Dummy objects are created without a name and get one here. When the current record is not an
    // object, the name is read but not stored.
    if (nObject* object = load.CurrentAs<nObject>()) object->name = load.name;
    return kErrNone;
}

// The three floats are read even without a current object. They are stored with y and z swapped,
// as position and scale keys are. Every vertex is then moved by minus the pivot; the count is the
// smaller of vertexCount and the array size.
nErrorCode ReadPivot(nChunkFile& file, nLoadContext& load) {
    float p[3];
    for (float& v : p) {
        if (!file.ReadFloat(v)) return kErrCorruptedFile;
    }
    nObject* object = load.CurrentAs<nObject>();
    if (!object) return kErrNone;
    object->pivot = nVector(p[0], p[2], p[1]);
    const std::size_t n = std::min<std::size_t>(object->vertexCount, object->vertices.size());
    for (std::size_t i = 0; i < n; ++i) object->vertices[i].position -= object->pivot;
    return kErrNone;
}

// Running state of a rotation track: relative keys accumulate.
struct RotationSum {
    // Sum of the whole-radian parts of all key angles so far, stored as each key's first spline
    // value.
    float angleSum = 0.0f;
    // Product of all key rotations so far; each key stores this absolute rotation.
    nQuaternion total = nQuaternion::Identity();
};

// A 16-bit mask tells which parameters follow, one float per set bit in bit order. Bits 0 to 4
// fill tension, continuity, bias, ease-to and ease-from; floats for higher bits are read and
// dropped. For mask 0x0005, tension and then bias follow.
bool ReadSplineParameters(nChunkFile& file, nKey& key) {
    std::uint16_t flags;
    if (!file.ReadU16(flags)) return false;
    float* targets[5] = {&key.tension, &key.continuity, &key.bias, &key.easeTo, &key.easeFrom};
    for (int bit = 0; bit < 16; ++bit) {
        if (!(flags & (1u << bit))) continue;
        float v;
        if (!file.ReadFloat(v)) return false;
        if (bit < 5) *targets[bit] = v;
    }
    return true;
}

// Vector keys keep their value twice: as a vector and as four spline components.
void SetVectorValue(nKey& key, nVector v) {
    key.vectorValue = v;
    key.splineValue[0] = v.x;
    key.splineValue[1] = v.y;
    key.splineValue[2] = v.z;
    key.splineValue[3] = v.w;
}

// A rotation key (angle, axis x, y, z) turns on top of the keys before it.
void SetRotationValue(nKey& key, const float* v, RotationSum& sum) {
    // The y/z swap matches the one applied to position, scale and pivot, and the spline values
    // below swap the axis the same way.
    nQuaternion q = nQuaternion::FromAxisAngle(v[0], v[1], v[2], v[3]);
    std::swap(q.y, q.z);
    sum.angleSum += std::trunc(v[0]);  // whole radians, as the file's tools count spins
    key.splineValue[0] = sum.angleSum;
    key.splineValue[1] = v[1];
    key.splineValue[2] = v[3];
    key.splineValue[3] = v[2];
    // The new key's turn is multiplied in front of the earlier ones. Turns of 0.5 and then 0.25
    // radians about one axis leave the second key with a 0.75-radian rotation.
    sum.total = nQuaternion::Product(q, sum.total);
    key.rotation = sum.total;
}

// Position and scale swap the file's y and z, while colour keeps them. Fov and roll are one float.
// Morph keys read an object name and store that object's id, returning kErrNotFound for an unknown
// name.
nErrorCode ReadKeyValue(nChunkFile& file, nLoadContext& load, int kind, int index, RotationSum& sum,
                        nKey& key) {
    float v[4];
    const auto read = [&](int n) {
        for (int i = 0; i < n; ++i) {
            if (!file.ReadFloat(v[i])) return false;
        }
        return true;
    };
    switch (kind) {
        case kTrackPosition:
        case kTrackScale:
            if (!read(3)) return kErrCorruptedFile;
            SetVectorValue(key, nVector(v[0], v[2], v[1]));
            return kErrNone;
        case kTrackColor:
            if (!read(3)) return kErrCorruptedFile;
            SetVectorValue(key, nVector(v[0], v[1], v[2]));
            return kErrNone;
        case kTrackFov:
        case kTrackRoll:
            if (!read(1)) return kErrCorruptedFile;
            key.floatValue = key.splineValue[0] = v[0];
            return kErrNone;
        case kTrackRotation:
            if (!read(4)) return kErrCorruptedFile;
            SetRotationValue(key, v, sum);
            return kErrNone;
        case kTrackMorph: {
            if (const nErrorCode r = ReadName(file, load)) return r;
            const nObject* target = FindObject(load.scene, load.name);
            if (!target) return kErrNotFound;
            key.state = target->id;
            return kErrNone;
        }
        // Key 0 gets state 1, key 1 state 0, key 2 state 1, and so on.
        default:  // hide: states alternate, starting hidden
            key.state = index % 2 == 0 ? 1 : 0;
            return kErrNone;
    }
}

// Track chunk: a flags word, 8 skipped bytes, a 16-bit key count and 2 skipped bytes. Each key is
// then a 16-bit frame, followed either by 4 skipped bytes (hide) or by 2 skipped bytes and the
// spline parameters, and then the kind's value.
nErrorCode ReadTrack(nChunkFile& file, nLoadContext& load, int kind) {
    auto track = std::make_unique<nTrack>();
    std::uint16_t flags, keyCount;
    if (!file.ReadU16(flags) || !file.Skip(8) || !file.ReadU16(keyCount) || !file.Skip(2)) {
        return kErrCorruptedFile;
    }
    // Without flag 0x0002 the mode stays at nTrack's default; with it, 0x0001 chooses loop over
    // repeat.
    if (flags & 0x0002) track->mode = (flags & 0x0001) ? kTrackLoop : kTrackRepeat;
    // The reservation is capped at the number of 6-byte keys the remaining bytes could hold, so a
    // large key count alone does not size the allocation.
    track->keys.reserve(std::min<std::size_t>(keyCount, file.Remaining() / kMinKeyBytes));
    RotationSum sum;
    // On any error return, the unique_ptr frees the partly read track and it is never attached.
    for (int i = 0; i < keyCount; ++i) {
        nKey key;
        std::uint16_t frame;
        if (!file.ReadU16(frame)) return kErrCorruptedFile;
        if (kind == kTrackHide) {
            if (!file.Skip(4)) return kErrCorruptedFile;
        } else if (!file.Skip(2) || !ReadSplineParameters(file, key)) {
            return kErrCorruptedFile;
        }
        if (const nErrorCode r = ReadKeyValue(file, load, kind, i, sum, key)) return r;
        AddKey(track.get(), &key, frame);
    }
    // Morph and hide tracks get no spline setup.
    if (kind == kTrackRotation) {
        InitQuatSpline(track.get());
    } else if (kind != kTrackMorph && kind != kTrackHide) {
        InitSpline(track.get());
    }
    // The target is the node whose id is the current counter, i.e. the one from the last header
    // read.
    return AttachTrack(load.scene, kind, load.idCounter, std::move(track));
}

// Adapts ReadTrack to the table's reader signature, with one instantiation per track kind.
template <int Kind>
nErrorCode ReadTrackChunk(nChunkFile& file, nLoadContext& load) {
    return ReadTrack(file, load, Kind);
}

// Rows with a reader map a leaf chunk id to its function. The rows with true and no reader are the
// main, keyframer and node chunks that enclose the leaves.
constexpr nChunkRow kKeyframerTable[] = {
    {kChunkMain, true, nullptr},
    {kChunkKeyframer, true, nullptr},
    {kChunkAmbientNode, true, nullptr},
    {kChunkObjectNode, true, nullptr},
    {kChunkFrameRange, false, ReadFrameRange},
    {kChunkNodeHeader, false, ReadNodeHeader},
    {kChunkInstanceName, false, ReadInstanceName},
    {kChunkPivot, false, ReadPivot},
    {kChunkPositionTrack, false, ReadTrackChunk<kTrackPosition>},
    {kChunkColorTrack, false, ReadTrackChunk<kTrackColor>},
    {kChunkRotationTrack, false, ReadTrackChunk<kTrackRotation>},
    {kChunkScaleTrack, false, ReadTrackChunk<kTrackScale>},
    {kChunkMorphTrack, false, ReadTrackChunk<kTrackMorph>},
    {kChunkHideTrack, false, ReadTrackChunk<kTrackHide>},
    {kChunkNodeId, false, ReadNodeId},
    {kChunkCameraNode, true, nullptr},
    {kChunkCameraTargetNode, true, nullptr},
    {kChunkOmniLightNode, true, nullptr},
    {kChunkLightTargetNode, true, nullptr},
    {kChunkSpotlightNode, true, nullptr},
    {kChunkFovTrack, false, ReadTrackChunk<kTrackFov>},
    {kChunkRollTrack, false, ReadTrackChunk<kTrackRoll>},
};
static_assert(std::size(kKeyframerTable) == 22);

}  // namespace

// Node binding looks names up among the scene's existing objects, cameras and lights. The world
// records must therefore already be in the scene, or the first node header returns kErrNotFound.
nErrorCode ReadMotion(nChunkFile& file, nScene& scene) {
    if (const nErrorCode r = BeginLoad(file)) return r;
    nLoadContext load(scene, -1);
    return WalkChunks(file, load, file.bytes.size(), 0, kKeyframerTable);
}
