// Keyframer part of a 3DS file: frame range, nodes, hierarchy, pivots, tracks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "scene3ds/chunk_walker.h"
#include "scene3ds/library.h"

namespace {

nLoaderState& L() { return Loader(); }

// The smallest key in a track chunk: frame, its high half and a flags word.
constexpr std::size_t kMinKeyBytes = 6;
constexpr int kDummyIdBase = 1024;

int ReadFrameRange(nChunkFile& file) {
    std::uint32_t start, end;
    if (!file.ReadU32(start) || !file.ReadU32(end)) return kErrCorruptedFile;
    L().scene->startFrame = static_cast<float>(start);
    L().scene->endFrame = static_cast<float>(end);
    return kErrNone;
}

int ReadNodeId(nChunkFile& file) {
    std::uint16_t id;
    if (!file.ReadU16(id)) return kErrCorruptedFile;
    L().idCounter = id;
    return kErrNone;
}

nObject* AddDummyObject(int nodeId) {
    nObject dummy;
    dummy.id = nodeId + kDummyIdBase;
    dummy.flags = kObjectDummy;
    dummy.position = dummy.scale = nVector(0, 0, 0, 0);
    dummy.rotation = nQuaternion{};
    return &L().scene->AddObject(dummy);
}

// Object id of the parent node: the last node with that id wins; a node bound
// to anything but an object has no object id.
int ParentObjectId(int parentNodeId) {
    int objectId = -1;
    if (parentNodeId == -1) return objectId;
    for (const auto& node : L().scene->nodes) {
        if (node->id != parentNodeId) continue;
        const nObject* object = node->RecordAs<nObject>();
        objectId = object ? object->id : -1;
    }
    return objectId;
}

struct BoundRecords {
    nObject* object = nullptr;
    nCamera* camera = nullptr;
    nLight* light = nullptr;
    nAmbient* ambient = nullptr;
};

int BindRecords(int nodeId, BoundRecords& bound) {
    const char* name = L().name;
    if (std::strcmp(name, "$AMBIENT$") == 0) {
        nAmbient ambient;
        ambient.name = name;
        ambient.id = nodeId + kDummyIdBase;
        bound.ambient = &L().scene->ambients.emplace_back(std::move(ambient));
        return kErrNone;
    }
    if (std::strcmp(name, "$$$DUMMY") == 0) {
        bound.object = AddDummyObject(nodeId);
        return kErrNone;
    }
    bound.object = FindObject(name);
    bound.camera = FindCamera(name);
    bound.light = FindLight(name);
    return bound.object || bound.camera || bound.light ? kErrNone : kErrNotFound;
}

int ReadNodeHeader(nChunkFile& file) {
    if (L().lastChunkId != 0xB030) ++L().idCounter;
    const int nodeId = L().idCounter;
    if (const int r = ReadName(file)) return r;
    BoundRecords bound;
    if (const int r = BindRecords(nodeId, bound)) return r;
    std::uint32_t flags;
    std::int16_t parentNodeId;
    if (!file.ReadU32(flags) || !file.ReadI16(parentNodeId)) return kErrCorruptedFile;
    const int parentObjectId = ParentObjectId(parentNodeId);

    int type = 0;
    nNodeRecord record;
    switch (L().parentChunkId) {
        case 0xB002:
            if (!bound.object) return kErrNotFound;
            bound.object->parentId = parentObjectId;
            if (flags & 0x0800) bound.object->flags |= kObjectHiddenInFile;
            type = kNodeObject;
            record = bound.object;
            L().current = bound.object;
            break;
        case 0xB003:
        case 0xB004:
            if (!bound.camera) return kErrNotFound;
            if (L().parentChunkId == 0xB003) {
                bound.camera->parentId = parentObjectId;
                type = kNodeCamera;
            } else {
                bound.camera->targetParentId = parentObjectId;
                type = kNodeCameraTarget;
            }
            record = bound.camera;
            break;
        case 0xB005:
        case 0xB007:
        case 0xB006:
            if (!bound.light) return kErrNotFound;
            if (L().parentChunkId == 0xB006) {
                bound.light->targetParentId = parentObjectId;
                type = kNodeLightTarget;
            } else {
                bound.light->parentId = parentObjectId;
                type = L().parentChunkId == 0xB005 ? kNodeOmniLight : kNodeSpotLight;
            }
            record = bound.light;
            break;
        case 0xB001:
            if (!bound.ambient) return kErrNotFound;
            type = kNodeAmbient;
            record = bound.ambient;
            break;
        default:
            return kErrNone;
    }
    AddNode(type, nodeId, parentNodeId, nTrackSet{}, record);
    return kErrNone;
}

int ReadInstanceName(nChunkFile& file) {
    if (const int r = ReadName(file)) return r;
    if (nObject* object = L().CurrentAs<nObject>()) object->name = DuplicateName();
    return kErrNone;
}

int ReadPivot(nChunkFile& file) {
    float p[3];
    for (float& v : p) {
        if (!file.ReadFloat(v)) return kErrCorruptedFile;
    }
    nObject* object = L().CurrentAs<nObject>();
    if (!object) return kErrNone;
    object->pivot = nVector(p[0], p[2], p[1]);
    const std::size_t n = std::min<std::size_t>(object->vertexCount, object->vertices.size());
    for (std::size_t i = 0; i < n; ++i) object->vertices[i].position -= object->pivot;
    return kErrNone;
}

// Running state of a rotation track: relative keys accumulate.
struct RotationSum {
    float angleSum = 0.0f;
    nQuaternion total = nQuaternion::Identity();
};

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

void SetVectorValue(nKey& key, nVector v) {
    key.vectorValue = v;
    key.splineValue[0] = v.x;
    key.splineValue[1] = v.y;
    key.splineValue[2] = v.z;
    key.splineValue[3] = v.w;
}

int ReadKeyValue(nChunkFile& file, int kind, int index, RotationSum& sum, nKey& key) {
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
        case kTrackRotation: {
            if (!read(4)) return kErrCorruptedFile;
            nQuaternion q = nQuaternion::FromAxisAngle(v[0], v[1], v[2], v[3]);
            std::swap(q.y, q.z);
            sum.angleSum += std::trunc(v[0]);  // whole radians, as the file's tools count spins
            key.splineValue[0] = sum.angleSum;
            key.splineValue[1] = v[1];
            key.splineValue[2] = v[3];
            key.splineValue[3] = v[2];
            sum.total = nQuaternion::Product(q, sum.total);
            key.rotation = sum.total;
            return kErrNone;
        }
        case kTrackMorph: {
            if (const int r = ReadName(file)) return r;
            const nObject* target = FindObject(L().name);
            if (!target) return kErrNotFound;
            key.state = target->id;
            return kErrNone;
        }
        default:  // hide: states alternate, starting hidden
            key.state = index % 2 == 0 ? 1 : 0;
            return kErrNone;
    }
}

int ReadTrack(nChunkFile& file, int kind) {
    auto track = std::make_unique<nTrack>();
    std::uint16_t flags, keyCount;
    if (!file.ReadU16(flags) || !file.Skip(8) || !file.ReadU16(keyCount) || !file.Skip(2)) {
        return kErrCorruptedFile;
    }
    if (flags & 0x0002) track->mode = (flags & 0x0001) ? kTrackLoop : kTrackRepeat;
    track->keys.reserve(std::min<std::size_t>(keyCount, file.Remaining() / kMinKeyBytes));
    RotationSum sum;
    for (int i = 0; i < keyCount; ++i) {
        nKey key;
        std::uint16_t frame;
        if (!file.ReadU16(frame)) return kErrCorruptedFile;
        if (kind == kTrackHide) {
            if (!file.Skip(4)) return kErrCorruptedFile;
        } else if (!file.Skip(2) || !ReadSplineParameters(file, key)) {
            return kErrCorruptedFile;
        }
        if (const int r = ReadKeyValue(file, kind, i, sum, key)) return r;
        AddKey(track.get(), &key, frame);
    }
    if (kind == kTrackRotation) {
        InitQuatSpline(track.get());
    } else if (kind != kTrackMorph && kind != kTrackHide) {
        InitSpline(track.get());
    }
    return AttachTrack(kind, L().idCounter, std::move(track));
}

template <int Kind>
int ReadTrackChunk(nChunkFile& file) {
    return ReadTrack(file, Kind);
}

constexpr nChunkRow kKeyframerTable[] = {
    {0x4D4D, true, nullptr},
    {0xB000, true, nullptr},
    {0xB001, true, nullptr},
    {0xB002, true, nullptr},
    {0xB008, false, ReadFrameRange},
    {0xB010, false, ReadNodeHeader},
    {0xB011, false, ReadInstanceName},
    {0xB013, false, ReadPivot},
    {0xB020, false, ReadTrackChunk<kTrackPosition>},
    {0xB025, false, ReadTrackChunk<kTrackColor>},
    {0xB021, false, ReadTrackChunk<kTrackRotation>},
    {0xB022, false, ReadTrackChunk<kTrackScale>},
    {0xB026, false, ReadTrackChunk<kTrackMorph>},
    {0xB029, false, ReadTrackChunk<kTrackHide>},
    {0xB030, false, ReadNodeId},
    {0xB003, true, nullptr},
    {0xB004, true, nullptr},
    {0xB005, true, nullptr},
    {0xB006, true, nullptr},
    {0xB007, true, nullptr},
    {0xB023, false, ReadTrackChunk<kTrackFov>},
    {0xB024, false, ReadTrackChunk<kTrackRoll>},
};
static_assert(std::size(kKeyframerTable) == 22);

}  // namespace

int ReadMotion(nChunkFile& file) {
    if (const int r = BeginLoad(file, -1)) return r;
    return WalkChunks(file, file.bytes.size(), 0, kKeyframerTable);
}
