#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scene3ds/keyframer.h"
#include "scene3ds/matrix.h"
#include "scene3ds/quaternion.h"
#include "scene3ds/vector.h"

// One mesh vertex: 64 bytes, the stride of the vertex arrays handed to
// OpenGL. The second and fourth slots only keep that stride.
struct nVertex {
    nVector position;
    nVector reserved1;
    nVector normal;
    nVector reserved2;
};
static_assert(sizeof(nVertex) == 64);

struct nMaterial;

struct nFace {
    int a = 0, b = 0, c = 0;  // vertex indices as in the file
    int wrapFlags = 0;        // bit 0: file face flag 0x8, bit 1: 0x10
    int materialId = 0;
    const nMaterial* material = nullptr;  // entry of the scene's materials, not owned
    nVector normal;
};

// Three vertex indices, tightly packed: the array is a GL_UNSIGNED_INT element
// array. After a successful load every index is below the object's vertex
// count whenever the object has vertices.
struct nFaceIndex {
    std::uint32_t a = 0, b = 0, c = 0;
};
static_assert(sizeof(nFaceIndex) == 12);

// One texture-coordinate set: (u, v) pairs, nominally one per vertex. A set
// read from a damaged file may be shorter than the vertex count; its own size
// is the limit for every reader.
using nTexCoordSet = std::vector<std::array<float, 2>>;

enum : int {
    kObjectHiddenByTrack = 0x1,
    kObjectHiddenInFile = 0x2,
    kObjectDummy = 0x4,
    kObjectMorphActive = 0x8,
    kObjectNotAnimated = 0x40,
    kObjectNotDrawn = 0x80,
    kObjectBlended = 0x100,
};

// Blend factors for blendSrc/blendDst, with OpenGL's values (no GL include here).
enum : int {
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendSrcColor = 0x0300,
    kBlendOneMinusSrcColor = 0x0301,
    kBlendSrcAlpha = 0x0302,
    kBlendOneMinusSrcAlpha = 0x0303,
    kBlendDstAlpha = 0x0304,
    kBlendOneMinusDstAlpha = 0x0305,
    kBlendDstColor = 0x0306,
    kBlendOneMinusDstColor = 0x0307,
};

struct nObject {
    std::string name;
    int id = 0;
    int parentId = -1;
    int vertexCount = 0;
    int faceCount = 0;
    int flags = 0;
    std::vector<nVertex> vertices;
    std::vector<nFace> faces;
    std::vector<nFaceIndex> faceIndices;
    nVector pivot;
    nVector position;
    nVector scale;
    nQuaternion rotation;
    nMorph morph;
    nMatrix matrix;
    int blendSrc = kBlendOne;
    int blendDst = kBlendZero;
    // Entry i belongs to texture unit i; an empty set means no coordinates.
    std::vector<nTexCoordSet> texCoordSets;
    std::string programName;  // shader program made current while drawn; empty = none

    // Face normals and averaged, normalised vertex normals; linear time.
    void ComputeNormals();
};

struct nCamera {
    std::string name;
    int id = 0;
    int parentId = -1;
    int targetParentId = -1;
    nVector position;
    nVector target;
    float fov = 0.0f;   // degrees
    float roll = 0.0f;  // degrees

    // Field of view from a lens focal length in millimetres.
    void SetLens(float lens);
};

enum : int { kLightOmni = 1, kLightSpot = 2 };

struct nLight {
    std::string name;
    int id = 0;
    int parentId = -1;
    int targetParentId = -1;
    int type = kLightOmni;
    nVector position;
    nVector target;
    float roll = 0.0f;
    float hotspot = 0.0f;
    float falloff = 0.0f;
    nColor color;
};

struct nMap {
    std::string fileName;  // empty = none
    int flags = 0;
    float uScale = 0.0f;
    float vScale = 0.0f;
    float uOffset = 0.0f;
    float vOffset = 0.0f;
    float rotation = 0.0f;
};

struct nMaterial {
    std::string name;
    int id = 0;
    int shading = 0;
    int flags = 0;
    nColor ambient;
    nColor diffuse;
    nColor specular;
    float shininess = 0.0f;
    float shininessStrength = 0.0f;
    float transparency = 0.0f;
    float transparencyFalloff = 0.0f;
    float reflectionBlur = 0.0f;
    float selfIllumination = 0.0f;
    nMap textureMap;
    nMap bumpMap;
    nMap reflectionMap;
};

// Record of the keyframer's ambient-light node ("$AMBIENT$").
struct nAmbient {
    std::string name;
    int id = 0;
    nColor color;
};
