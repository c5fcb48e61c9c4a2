// World part of a 3DS file: meshes, materials, lights and cameras.
#include <algorithm>
#include <cstddef>

#include "scene3ds/chunk_walker.h"
#include "scene3ds/library_internal.h"

namespace {

// Stops at the first failed read; the elements before it are already written.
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
    // Caps a reserve so a forged count cannot allocate more than the chunk could hold. For
    // example, a count of 65535 with 120 bytes left at 12 bytes each gives 10.
    return std::min(count, file.Remaining() / bytesEach);
}

// A colour chunk carries no owner of its own: the enclosing chunk decides. A light takes it as its
// colour, and a material takes it as ambient, diffuse or specular. Anything else gets nullptr, and
// the value is read and dropped so that the stream stays aligned.
nColor* ColorTarget(const nLoadContext& load) {
    if (load.parentChunkId == kChunkLight) {
        nLight* light = load.CurrentAs<nLight>();
        return light ? &light->color : nullptr;
    }
    nMaterial* m = load.CurrentAs<nMaterial>();
    if (!m) return nullptr;
    switch (load.parentChunkId) {
        case kChunkAmbientColor:
            return &m->ambient;
        case kChunkDiffuseColor:
            return &m->diffuse;
        case kChunkSpecularColor:
            return &m->specular;
        default:
            return nullptr;
    }
}

// Same scheme for percentage chunks: the enclosing chunk selects the material field, and an
// unknown parent or no current material gives nullptr.
float* PercentageTarget(const nLoadContext& load) {
    nMaterial* m = load.CurrentAs<nMaterial>();
    if (!m) return nullptr;
    switch (load.parentChunkId) {
        case kChunkShininess:
            return &m->shininess;
        case kChunkShininessStrength:
            return &m->shininessStrength;
        case kChunkTransparency:
            return &m->transparency;
        case kChunkTransparencyFalloff:
            return &m->transparencyFalloff;
        case kChunkReflectionBlur:
            return &m->reflectionBlur;
        case kChunkSelfIllumination:
            return &m->selfIllumination;
        default:
            return nullptr;
    }
}

// The enclosing map chunk selects which of the current material's three maps the map sub-chunks
// fill.
nMap* MapTarget(const nLoadContext& load) {
    nMaterial* m = load.CurrentAs<nMaterial>();
    if (!m) return nullptr;
    switch (load.parentChunkId) {
        case kChunkTextureMap:
            return &m->textureMap;
        case kChunkReflectionMap:
            return &m->reflectionMap;
        case kChunkBumpMap:
            return &m->bumpMap;
        default:
            return nullptr;
    }
}

nErrorCode ReadColorFloat(nChunkFile& file, nLoadContext& load) {
    float c[3];
    if (!ReadFloats(file, c, 3)) return kErrCorruptedFile;
    if (nColor* target = ColorTarget(load)) target->Set(c[0], c[1], c[2]);
    return kErrNone;
}

nErrorCode ReadColorByte(nChunkFile& file, nLoadContext& load) {
    std::uint8_t c[3];
    for (std::uint8_t& v : c) {
        if (!file.ReadU8(v)) return kErrCorruptedFile;
    }
    if (nColor* target = ColorTarget(load))
        target->Set(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f);
    return kErrNone;
}

nErrorCode ReadPercentage(nChunkFile& file, nLoadContext& load) {
    std::uint16_t v;
    if (!file.ReadU16(v)) return kErrCorruptedFile;
    // Divided in double, then narrowed. 75 gives 0.75, and values above 100 are kept, so 250 gives
    // 2.5.
    if (float* target = PercentageTarget(load)) *target = static_cast<float>(v / 100.0);
    return kErrNone;
}

// Reads no bytes: it opens an object named by the preceding named-object chunk. Objects, lights,
// cameras and materials all draw ids from the one idCounter. Rotation is the cleared quaternion,
// not Identity(), and pivot, position and scale get w = 0.
nErrorCode ReadTriangleMesh(nChunkFile&, nLoadContext& load) {
    nObject object;
    object.name = load.name;
    object.id = load.idCounter++;
    object.parentId = -1;
    object.flags = 0;
    object.pivot = object.position = object.scale = nVector(0, 0, 0, 0);
    object.rotation = nQuaternion{};
    object.matrix.Clear();
    load.current = &load.scene.AddObject(object);
    return kErrNone;
}

nErrorCode ReadVertexList(nChunkFile& file, nLoadContext& load) {
    std::uint16_t count;
    if (!file.ReadU16(count)) return kErrCorruptedFile;
    nObject* object = load.CurrentAs<nObject>();
    if (!object) return kErrNone;
    // The file's count is stored before any vertex is read; ClampToArrays later lowers it to what
    // was actually read.
    object->vertexCount = count;
    object->vertices.reserve(object->vertices.size() + BoundedCount(file, count, 12));
    for (int i = 0; i < count; ++i) {
        float p[3];
        if (!ReadFloats(file, p, 3)) return kErrCorruptedFile;
        nVertex v;
        v.position = FilePoint(p);
        // Vertices are appended, so a second vertex list in the same object adds to the array
        // rather than replacing it.
        object->vertices.push_back(v);
    }
    return kErrNone;
}

nErrorCode ReadFaceList(nChunkFile& file, nLoadContext& load) {
    std::uint16_t count;
    if (!file.ReadU16(count)) return kErrCorruptedFile;
    // Without an object the faces are still read: the sub-chunks follow them.
    nObject* object = load.CurrentAs<nObject>();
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
        // Packs the two file bits into bits 0 and 1; file flags 0x18 give 3.
        face.wrapFlags = ((flags & 0x0008) ? 1 : 0) | ((flags & 0x0010) ? 2 : 0);
        object->faces.push_back(face);
        // faces and faceIndices are appended together, so entry i of each describes the same
        // triangle.
        object->faceIndices.push_back({a, b, c});
    }
    return kErrNone;
}

nErrorCode ReadFaceMaterial(nChunkFile& file, nLoadContext& load) {
    if (const nErrorCode r = ReadName(file, load)) return r;
    std::uint16_t count;
    if (!file.ReadU16(count)) return kErrCorruptedFile;
    // The material must already be loaded under this name. An unknown name stops this chunk with
    // kErrNotFound before any face index is read.
    const nMaterial* material = FindMaterial(load.scene, load.name);
    if (!material) return kErrNotFound;
    nObject* object = load.CurrentAs<nObject>();
    for (int i = 0; i < count; ++i) {
        std::uint16_t index;
        if (!file.ReadU16(index)) return kErrCorruptedFile;
        // Indices beyond both the declared count and the faces read are still consumed, but they
        // assign nothing.
        if (!object || index >= object->faceCount || index >= object->faces.size()) continue;
        object->faces[index].materialId = material->id;
        object->faces[index].material = material;
    }
    return kErrNone;
}

nErrorCode ReadTexCoords(nChunkFile& file, nLoadContext& load) {
    std::uint16_t count;
    if (!file.ReadU16(count)) return kErrCorruptedFile;
    nTexCoordSet set;
    set.reserve(BoundedCount(file, count, 8));
    for (int i = 0; i < count; ++i) {
        float uv[2];
        if (!ReadFloats(file, uv, 2)) return kErrCorruptedFile;
        set.push_back({uv[0], uv[1]});
    }
    if (nObject* object = load.CurrentAs<nObject>()) {
        if (object->texCoordSets.empty()) object->texCoordSets.resize(1);
        // Only texture unit 0 is filled; a later coordinate chunk for the same object replaces the
        // earlier set.
        object->texCoordSets[0] = std::move(set);
    }
    return kErrNone;
}

// The twelve floats are three axis rows followed by the origin, in file axes. Vertices arrive in
// world space and are moved into object space by subtracting the origin and applying the inverse
// of the axes.
nErrorCode ReadMeshMatrix(nChunkFile& file, nLoadContext& load) {
    float v[12];
    if (!ReadFloats(file, v, 12)) return kErrCorruptedFile;
    nObject* object = load.CurrentAs<nObject>();
    if (!object) return kErrNone;
    const nVector origin = FilePoint(v + 9);
    float rows[3][3];
    for (int r = 0; r < 3; ++r) {
        // Within each row, file y and z swap columns: file row (v0, v1, v2) becomes (v0, v2, v1).
        rows[r][0] = v[3 * r];
        rows[r][1] = v[3 * r + 2];
        rows[r][2] = v[3 * r + 1];
    }
    // Rows also swap places: engine row 1 takes file row 2 and engine row 2 takes file row 1,
    // completing the change to Y-up axes.
    const int order[3] = {0, 2, 1};
    nMatrix axes;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) axes.M[4 * r + c] = rows[order[r]][c];
    }
    nMatrix inverse;
    axes.Inverse(inverse);  // a zero axis yields the identity; reading goes on
    // Only vertices already read are moved, so a matrix chunk that comes before the vertex list
    // changes nothing.
    const std::size_t n = std::min<std::size_t>(object->vertexCount, object->vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        nVector& p = object->vertices[i].position;
        p -= origin;
        p.Transform(inverse);
    }
    return kErrNone;
}

// Creates the light as an omni at the read position; a spotlight sub-chunk may then retype it.
nErrorCode ReadLight(nChunkFile& file, nLoadContext& load) {
    float p[3];
    if (!ReadFloats(file, p, 3)) return kErrCorruptedFile;
    nLight light;
    light.name = load.name;
    light.id = load.idCounter++;
    light.type = kLightOmni;
    light.position = FilePoint(p);
    load.current = &load.scene.AddLight(light);
    return kErrNone;
}

nErrorCode ReadSpotlight(nChunkFile& file, nLoadContext& load) {
    float v[5];
    if (!ReadFloats(file, v, 5)) return kErrCorruptedFile;
    if (nLight* light = load.CurrentAs<nLight>()) {
        light->target.x = v[0];
        light->target.y = v[2];
        light->target.z = v[1];
        light->hotspot = v[3];
        light->falloff = v[4];
        // Turns the current light into a spot, with its target in engine axes and roll reset to 0.
        light->type = kLightSpot;
        light->roll = 0.0f;
    }
    return kErrNone;
}

// Eight floats: position, then target, then roll and lens. SetLens uses the table fov for a listed
// lens and the formula for any other.
nErrorCode ReadCamera(nChunkFile& file, nLoadContext& load) {
    float v[8];
    if (!ReadFloats(file, v, 8)) return kErrCorruptedFile;
    nCamera camera;
    camera.name = load.name;
    camera.id = load.idCounter++;
    camera.roll = v[6];
    camera.SetLens(v[7]);
    camera.position = FilePoint(v);
    camera.target = FilePoint(v + 3);
    load.current = &load.scene.AddCamera(camera);
    return kErrNone;
}

// Reads no bytes: it opens a material record with the next shared id, and the name chunk that
// follows fills its name.
nErrorCode ReadMaterialEntry(nChunkFile&, nLoadContext& load) {
    nMaterial material;
    material.id = load.idCounter++;
    load.current = &load.scene.AddMaterial(material);
    return kErrNone;
}

nErrorCode ReadMaterialName(nChunkFile& file, nLoadContext& load) {
    if (const nErrorCode r = ReadName(file, load)) return r;
    if (nMaterial* m = load.CurrentAs<nMaterial>()) m->name = load.name;
    return kErrNone;
}

nErrorCode ReadMapFileName(nChunkFile& file, nLoadContext& load) {
    if (const nErrorCode r = ReadName(file, load)) return r;
    if (nMap* map = MapTarget(load)) map->fileName = load.name;
    return kErrNone;
}

nErrorCode ReadMapFlags(nChunkFile& file, nLoadContext& load) {
    std::uint16_t flags;
    if (!file.ReadU16(flags)) return kErrCorruptedFile;
    if (nMap* map = MapTarget(load)) map->flags = flags;
    return kErrNone;
}

// The pointer-to-member template argument selects the map field, giving one handler per field from
// one body.
template <float nMap::*Member>
nErrorCode ReadMapFloat(nChunkFile& file, nLoadContext& load) {
    float v;
    if (!file.ReadFloat(v)) return kErrCorruptedFile;
    if (nMap* map = MapTarget(load)) map->*Member = v;
    return kErrNone;
}

// These chunks carry no payload: the chunk being present sets the bit on the current material.
template <int Flag>
nErrorCode SetMaterialFlag(nChunkFile&, nLoadContext& load) {
    if (nMaterial* m = load.CurrentAs<nMaterial>()) m->flags |= Flag;
    return kErrNone;
}

nErrorCode ReadShading(nChunkFile& file, nLoadContext& load) {
    std::uint16_t shading;
    if (!file.ReadU16(shading)) return kErrCorruptedFile;
    if (nMaterial* m = load.CurrentAs<nMaterial>()) m->shading = shading;
    return kErrNone;
}

// Each row is a chunk id, whether the walker enters its sub-chunks, and an optional handler. Rows
// with no handler, such as the colour and map parents, only set the parent chunk id that the
// shared colour, percentage and map handlers switch on.
constexpr nChunkRow kWorldTable[] = {
    {kChunkColorFloat, false, ReadColorFloat},
    {kChunkColorBytes, false, ReadColorByte},
    {kChunkPercentage, false, ReadPercentage},
    {kChunkProjectFile, true, nullptr},
    {kChunkMaterialLibrary, true, nullptr},
    {kChunkMain, true, nullptr},
    {kChunkEditor, true, nullptr},
    {kChunkBackgroundColor, true, nullptr},
    {kChunkAmbientLight, true, nullptr},
    {kChunkNamedObject, true, ReadName},
    {kChunkTriangleMesh, true, ReadTriangleMesh},
    {kChunkVertexList, false, ReadVertexList},
    {kChunkVertexFlags, false, nullptr},
    {kChunkFaceList, true, ReadFaceList},
    {kChunkMeshColor, false, nullptr},
    {kChunkFaceMaterial, false, ReadFaceMaterial},
    {kChunkTexCoords, false, ReadTexCoords},
    {kChunkMapInfo, false, nullptr},
    {kChunkSmoothingGroups, false, nullptr},
    {kChunkMeshMatrix, false, ReadMeshMatrix},
    {kChunkLight, true, ReadLight},
    {kChunkSpotlight, false, ReadSpotlight},
    {kChunkCamera, false, ReadCamera},
    {kChunkObjectContainer, true, nullptr},
    {kChunkViewportLayout, false, nullptr},
    {kChunkMaterial, true, ReadMaterialEntry},
    {kChunkMaterialName, false, ReadMaterialName},
    {kChunkAmbientColor, true, nullptr},
    {kChunkDiffuseColor, true, nullptr},
    {kChunkSpecularColor, true, nullptr},
    {kChunkTextureMap, true, nullptr},
    {kChunkBumpMap, true, nullptr},
    {kChunkReflectionMap, true, nullptr},
    {kChunkMapFileName, false, ReadMapFileName},
    {kChunkMapTiling, false, ReadMapFlags},
    {kChunkMapUScale, false, ReadMapFloat<&nMap::uScale>},
    {kChunkMapVScale, false, ReadMapFloat<&nMap::vScale>},
    {kChunkMapUOffset, false, ReadMapFloat<&nMap::uOffset>},
    {kChunkMapVOffset, false, ReadMapFloat<&nMap::vOffset>},
    {kChunkMapRotation, false, ReadMapFloat<&nMap::rotation>},
    {kChunkShininess, true, nullptr},
    {kChunkShininessStrength, true, nullptr},
    {kChunkTransparency, true, nullptr},
    {kChunkTransparencyFalloff, true, nullptr},
    {kChunkReflectionBlur, true, nullptr},
    {kChunkSelfIllumination, true, nullptr},
    {kChunkTwoSided, false, SetMaterialFlag<1>},
    {kChunkAdditive, false, SetMaterialFlag<8>},
    {kChunkWire, false, SetMaterialFlag<4>},
    {kChunkSoften, false, SetMaterialFlag<2>},
    {kChunkShading, false, ReadShading},
};
// Pins the row count, so any row that is added or removed shows up at compile time.
static_assert(std::size(kWorldTable) == 51);

// Counts from a damaged file may exceed what was read; bring them down to the
// arrays, and make faces that name a missing vertex degenerate so that drawing
// the element array never reads past the vertices.
void ClampToArrays(nObject& object) {
    // Example: a declared count of 100 with 60 vertices read becomes 60. A face (10, 61, 3) then
    // becomes (0, 0, 0), a degenerate triangle. With no vertices at all, every face becomes (0, 0,
    // 0).
    object.vertexCount =
        std::min<int>(object.vertexCount, static_cast<int>(object.vertices.size()));
    object.faceCount = std::min<int>(object.faceCount, static_cast<int>(object.faceIndices.size()));
    const auto limit = static_cast<std::uint32_t>(object.vertexCount);
    for (nFaceIndex& f : object.faceIndices) {
        if (f.a >= limit || f.b >= limit || f.c >= limit) f = {0, 0, 0};
    }
}

}  // namespace

nErrorCode ReadWorld(nChunkFile& file, nScene& scene) {
    if (const nErrorCode r = BeginLoad(file)) return r;
    nLoadContext load(scene, 0);
    if (const nErrorCode r = WalkChunks(file, load, file.bytes.size(), 0, kWorldTable)) return r;
    // The clamp runs only after a walk that returned kErrNone; an error return leaves the objects
    // exactly as they were read.
    for (nObject& object : scene.objects) ClampToArrays(object);
    return kErrNone;
}
