// World part of a 3DS file: meshes, materials, lights and cameras.
#include <algorithm>
#include <cstddef>

#include "scene3ds/chunk_walker.h"
#include "scene3ds/library.h"

namespace {

nLoaderState& L() { return Loader(); }

bool ReadFloats(nChunkFile& file, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        if (!file.ReadFloat(out[i])) return false;
    }
    return true;
}

// A file point (x, y, z) in engine axes.
nVector FilePoint(const float* p) { return nVector(p[0], p[2], p[1]); }

// Room for at most as many elements as the chunk's remaining bytes can hold.
std::size_t BoundedCount(const nChunkFile& file, std::size_t count, std::size_t bytesEach) {
    return std::min(count, file.Remaining() / bytesEach);
}

nColor* ColorTarget() {
    if (L().parentChunkId == 0x4600) {
        nLight* light = L().CurrentAs<nLight>();
        return light ? &light->color : nullptr;
    }
    nMaterial* m = L().CurrentAs<nMaterial>();
    if (!m) return nullptr;
    switch (L().parentChunkId) {
        case 0xA010:
            return &m->ambient;
        case 0xA020:
            return &m->diffuse;
        case 0xA030:
            return &m->specular;
        default:
            return nullptr;
    }
}

float* PercentageTarget() {
    nMaterial* m = L().CurrentAs<nMaterial>();
    if (!m) return nullptr;
    switch (L().parentChunkId) {
        case 0xA040:
            return &m->shininess;
        case 0xA041:
            return &m->shininessStrength;
        case 0xA050:
            return &m->transparency;
        case 0xA052:
            return &m->transparencyFalloff;
        case 0xA053:
            return &m->reflectionBlur;
        case 0xA084:
            return &m->selfIllumination;
        default:
            return nullptr;
    }
}

nMap* MapTarget() {
    nMaterial* m = L().CurrentAs<nMaterial>();
    if (!m) return nullptr;
    switch (L().parentChunkId) {
        case 0xA200:
            return &m->textureMap;
        case 0xA220:
            return &m->reflectionMap;
        case 0xA230:
            return &m->bumpMap;
        default:
            return nullptr;
    }
}

int ReadColorFloat(nChunkFile& file) {
    float c[3];
    if (!ReadFloats(file, c, 3)) return kErrCorruptedFile;
    if (nColor* target = ColorTarget()) target->Set(c[0], c[1], c[2]);
    return kErrNone;
}

int ReadColorByte(nChunkFile& file) {
    std::uint8_t c[3];
    for (std::uint8_t& v : c) {
        if (!file.ReadU8(v)) return kErrCorruptedFile;
    }
    if (nColor* target = ColorTarget()) target->Set(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f);
    return kErrNone;
}

int ReadPercentage(nChunkFile& file) {
    std::uint16_t v;
    if (!file.ReadU16(v)) return kErrCorruptedFile;
    if (float* target = PercentageTarget()) *target = static_cast<float>(v / 100.0);
    return kErrNone;
}

int ReadObjectName(nChunkFile& file) { return ReadName(file); }

int ReadTriangleMesh(nChunkFile&) {
    nObject object;
    object.name = DuplicateName();
    object.id = L().idCounter++;
    object.parentId = -1;
    object.flags = 0;
    object.pivot = object.position = object.scale = nVector(0, 0, 0, 0);
    object.rotation = nQuaternion{};
    object.matrix.Clear();
    L().current = &L().scene->AddObject(object);
    return kErrNone;
}

int ReadVertexList(nChunkFile& file) {
    std::uint16_t count;
    if (!file.ReadU16(count)) return kErrCorruptedFile;
    nObject* object = L().CurrentAs<nObject>();
    if (!object) return kErrNone;
    object->vertexCount = count;
    object->vertices.reserve(object->vertices.size() + BoundedCount(file, count, 12));
    for (int i = 0; i < count; ++i) {
        float p[3];
        if (!ReadFloats(file, p, 3)) return kErrCorruptedFile;
        nVertex v;
        v.position = FilePoint(p);
        object->vertices.push_back(v);
    }
    return kErrNone;
}

int ReadFaceList(nChunkFile& file) {
    std::uint16_t count;
    if (!file.ReadU16(count)) return kErrCorruptedFile;
    // Without an object the faces are still read: the sub-chunks follow them.
    nObject* object = L().CurrentAs<nObject>();
    if (object) {
        object->faceCount = count;
        const std::size_t room = BoundedCount(file, count, 8);
        object->faces.reserve(object->faces.size() + room);
        object->faceIndices.reserve(object->faceIndices.size() + room);
    }
    for (int i = 0; i < count; ++i) {
        std::uint16_t a, b, c, flags;
        if (!file.ReadU16(a) || !file.ReadU16(b) || !file.ReadU16(c) || !file.ReadU16(flags)) {
            return kErrCorruptedFile;
        }
        if (!object) continue;
        nFace face;
        face.a = a;
        face.b = b;
        face.c = c;
        face.wrapFlags = ((flags & 0x0008) ? 1 : 0) | ((flags & 0x0010) ? 2 : 0);
        object->faces.push_back(face);
        object->faceIndices.push_back({a, b, c});
    }
    return kErrNone;
}

int ReadFaceMaterial(nChunkFile& file) {
    if (const int r = ReadName(file)) return r;
    std::uint16_t count;
    if (!file.ReadU16(count)) return kErrCorruptedFile;
    const nMaterial* material = FindMaterial(L().name);
    if (!material) return kErrNotFound;
    nObject* object = L().CurrentAs<nObject>();
    for (int i = 0; i < count; ++i) {
        std::uint16_t index;
        if (!file.ReadU16(index)) return kErrCorruptedFile;
        if (!object || index >= object->faceCount || index >= object->faces.size()) continue;
        object->faces[index].materialId = material->id;
        object->faces[index].material = material;
    }
    return kErrNone;
}

int ReadTexCoords(nChunkFile& file) {
    std::uint16_t count;
    if (!file.ReadU16(count)) return kErrCorruptedFile;
    nTexCoordSet set;
    set.reserve(BoundedCount(file, count, 8));
    for (int i = 0; i < count; ++i) {
        float uv[2];
        if (!ReadFloats(file, uv, 2)) return kErrCorruptedFile;
        set.push_back({uv[0], uv[1]});
    }
    if (nObject* object = L().CurrentAs<nObject>()) {
        if (object->texCoordSets.empty()) object->texCoordSets.resize(1);
        object->texCoordSets[0] = std::move(set);
    }
    return kErrNone;
}

int ReadMeshMatrix(nChunkFile& file) {
    float v[12];
    if (!ReadFloats(file, v, 12)) return kErrCorruptedFile;
    nObject* object = L().CurrentAs<nObject>();
    if (!object) return kErrNone;
    const nVector origin = FilePoint(v + 9);
    float rows[3][3];
    for (int r = 0; r < 3; ++r) {
        rows[r][0] = v[3 * r];
        rows[r][1] = v[3 * r + 2];
        rows[r][2] = v[3 * r + 1];
    }
    const int order[3] = {0, 2, 1};
    nMatrix axes;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) axes.M[4 * r + c] = rows[order[r]][c];
    }
    nMatrix inverse;
    axes.Inverse(inverse);  // a zero axis yields the identity; reading goes on
    const std::size_t n = std::min<std::size_t>(object->vertexCount, object->vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        nVector& p = object->vertices[i].position;
        p -= origin;
        p.Transform(inverse);
    }
    return kErrNone;
}

int ReadLight(nChunkFile& file) {
    float p[3];
    if (!ReadFloats(file, p, 3)) return kErrCorruptedFile;
    nLight light;
    light.name = DuplicateName();
    light.id = L().idCounter++;
    light.type = kLightOmni;
    light.position = FilePoint(p);
    L().current = &L().scene->AddLight(light);
    return kErrNone;
}

int ReadSpotlight(nChunkFile& file) {
    float v[5];
    if (!ReadFloats(file, v, 5)) return kErrCorruptedFile;
    if (nLight* light = L().CurrentAs<nLight>()) {
        light->target.x = v[0];
        light->target.y = v[2];
        light->target.z = v[1];
        light->hotspot = v[3];
        light->falloff = v[4];
        light->type = kLightSpot;
        light->roll = 0.0f;
    }
    return kErrNone;
}

int ReadCamera(nChunkFile& file) {
    float v[8];
    if (!ReadFloats(file, v, 8)) return kErrCorruptedFile;
    nCamera camera;
    camera.name = DuplicateName();
    camera.id = L().idCounter++;
    camera.roll = v[6];
    camera.SetLens(v[7]);
    camera.position = FilePoint(v);
    camera.target = FilePoint(v + 3);
    L().current = &L().scene->AddCamera(camera);
    return kErrNone;
}

int ReadMaterialEntry(nChunkFile&) {
    nMaterial material;
    material.id = L().idCounter++;
    L().current = &L().scene->AddMaterial(material);
    return kErrNone;
}

int ReadMaterialName(nChunkFile& file) {
    if (const int r = ReadName(file)) return r;
    if (nMaterial* m = L().CurrentAs<nMaterial>()) m->name = DuplicateName();
    return kErrNone;
}

int ReadMapFileName(nChunkFile& file) {
    if (const int r = ReadName(file)) return r;
    if (nMap* map = MapTarget()) map->fileName = DuplicateName();
    return kErrNone;
}

int ReadMapFlags(nChunkFile& file) {
    std::uint16_t flags;
    if (!file.ReadU16(flags)) return kErrCorruptedFile;
    if (nMap* map = MapTarget()) map->flags = flags;
    return kErrNone;
}

template <float nMap::*Member>
int ReadMapFloat(nChunkFile& file) {
    float v;
    if (!file.ReadFloat(v)) return kErrCorruptedFile;
    if (nMap* map = MapTarget()) map->*Member = v;
    return kErrNone;
}

template <int Flag>
int SetMaterialFlag(nChunkFile&) {
    if (nMaterial* m = L().CurrentAs<nMaterial>()) m->flags |= Flag;
    return kErrNone;
}

int ReadShading(nChunkFile& file) {
    std::uint16_t shading;
    if (!file.ReadU16(shading)) return kErrCorruptedFile;
    if (nMaterial* m = L().CurrentAs<nMaterial>()) m->shading = shading;
    return kErrNone;
}

constexpr nChunkRow kWorldTable[] = {
    {0x0010, false, ReadColorFloat},
    {0x0011, false, ReadColorByte},
    {0x0030, false, ReadPercentage},
    {0xC23D, true, nullptr},
    {0x3DAA, true, nullptr},
    {0x4D4D, true, nullptr},
    {0x3D3D, true, nullptr},
    {0x1200, true, nullptr},
    {0x2100, true, nullptr},
    {0x4000, true, ReadObjectName},
    {0x4100, true, ReadTriangleMesh},
    {0x4110, false, ReadVertexList},
    {0x4111, false, nullptr},
    {0x4120, true, ReadFaceList},
    {0x4165, false, nullptr},
    {0x4130, false, ReadFaceMaterial},
    {0x4140, false, ReadTexCoords},
    {0x4170, false, nullptr},
    {0x4150, false, nullptr},
    {0x4160, false, ReadMeshMatrix},
    {0x4600, true, ReadLight},
    {0x4610, false, ReadSpotlight},
    {0x4700, false, ReadCamera},
    {0x4F00, true, nullptr},
    {0x7001, false, nullptr},
    {0xAFFF, true, ReadMaterialEntry},
    {0xA000, false, ReadMaterialName},
    {0xA010, true, nullptr},
    {0xA020, true, nullptr},
    {0xA030, true, nullptr},
    {0xA200, true, nullptr},
    {0xA230, true, nullptr},
    {0xA220, true, nullptr},
    {0xA300, false, ReadMapFileName},
    {0xA351, false, ReadMapFlags},
    {0xA354, false, ReadMapFloat<&nMap::uScale>},
    {0xA356, false, ReadMapFloat<&nMap::vScale>},
    {0xA358, false, ReadMapFloat<&nMap::uOffset>},
    {0xA35A, false, ReadMapFloat<&nMap::vOffset>},
    {0xA35C, false, ReadMapFloat<&nMap::rotation>},
    {0xA040, true, nullptr},
    {0xA041, true, nullptr},
    {0xA050, true, nullptr},
    {0xA052, true, nullptr},
    {0xA053, true, nullptr},
    {0xA084, true, nullptr},
    {0xA081, false, SetMaterialFlag<1>},
    {0xA083, false, SetMaterialFlag<8>},
    {0xA085, false, SetMaterialFlag<4>},
    {0xA08C, false, SetMaterialFlag<2>},
    {0xA100, false, ReadShading},
};
static_assert(std::size(kWorldTable) == 51);

// Counts from a damaged file may exceed what was read; bring them down to the
// arrays, and make faces that name a missing vertex degenerate so that drawing
// the element array never reads past the vertices.
void ClampToArrays(nObject& object) {
    object.vertexCount =
        std::min<int>(object.vertexCount, static_cast<int>(object.vertices.size()));
    object.faceCount = std::min<int>(object.faceCount, static_cast<int>(object.faceIndices.size()));
    const auto limit = static_cast<std::uint32_t>(object.vertexCount);
    for (nFaceIndex& f : object.faceIndices) {
        if (f.a >= limit || f.b >= limit || f.c >= limit) f = {0, 0, 0};
    }
}

}  // namespace

int ReadWorld(nChunkFile& file) {
    if (const int r = BeginLoad(file, 0)) return r;
    if (const int r = WalkChunks(file, file.bytes.size(), 0, kWorldTable)) return r;
    for (nObject& object : L().scene->objects) ClampToArrays(object);
    return kErrNone;
}
