#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "scene3ds/chunk_ids.h"

// A small .3DS writer for test fixtures: builds a chunk tree in memory and
// serialises it little-endian with computed lengths (or a forced one, for
// damaged files). Values are written in file axes (Z up).
class Chunk {
public:
    explicit Chunk(std::uint16_t id) : id_(id) {}

    Chunk& U8(std::uint8_t v);
    Chunk& U16(std::uint16_t v);
    Chunk& U32(std::uint32_t v);
    Chunk& F32(float v);
    Chunk& Floats(std::initializer_list<float> values);
    // NUL-terminated.
    Chunk& Name(const std::string& name);
    Chunk& Raw(const std::string& bytes);
    Chunk& Add(const Chunk& child);
    // Writes this length into the header instead of the real one.
    Chunk& ForceLength(std::uint32_t length);

    std::string Bytes() const;

private:
    std::uint16_t id_;
    std::string data_;
    std::vector<Chunk> children_;
    bool forced_ = false;
    std::uint32_t forcedLength_ = 0;
};

// A whole file: main chunk with version 3, the editor chunk holding the
// world chunks after a mesh version 3 (laid out as the original modeller does,
// so the mesh version number starts at byte 28) and, when given, the
// keyframer chunk.
std::string File3ds(std::initializer_list<Chunk> world,
                    std::initializer_list<Chunk> keyframer = {});
std::string File3ds(const std::vector<Chunk>& world, const std::vector<Chunk>& keyframer);

struct Vec3 {
    float x, y, z;
};
struct Tri {
    std::uint16_t a, b, c, flags;
};

// Named object holding a triangle mesh with vertex and face lists;
// extraMesh chunks go into the mesh, extraFaces into the face list.
Chunk MeshObject(const std::string& name, const std::vector<Vec3>& vertices,
                 const std::vector<Tri>& faces, const std::vector<Chunk>& extraMesh = {},
                 const std::vector<Chunk>& extraFaces = {});
Chunk FaceMaterial(const std::string& material, const std::vector<std::uint16_t>& faces);
Chunk Material(const std::string& name, const std::vector<Chunk>& extra = {});
Chunk CameraObject(const std::string& name, Vec3 position, Vec3 target, float roll, float lens);
Chunk LightObject(const std::string& name, Vec3 position, const std::vector<Chunk>& extra = {});
Chunk ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b);
Chunk Percentage(std::uint16_t value);

// Keyframer pieces.
Chunk FrameRange(std::uint32_t start, std::uint32_t end);
Chunk NodeId(std::uint16_t id);
Chunk NodeHeader(const std::string& name, std::uint32_t flags, std::int16_t parent);
// Node chunk (kChunkObjectNode, kChunkCameraNode, ...) holding the given chunks.
Chunk Node(std::uint16_t nodeChunk, const std::vector<Chunk>& content);

struct KeySpec {
    std::uint16_t frame;
    std::vector<float> values = {};      // the key's value floats (none for hide)
    std::uint16_t splineFlags = 0;       // one float per set bit follows the flags
    std::vector<float> parameters = {};  // those floats, in bit order
};
// Track chunk (kChunkPositionTrack ... kChunkHideTrack) with the given flags and keys.
Chunk Track(std::uint16_t trackChunk, std::uint16_t flags, const std::vector<KeySpec>& keys);
// Morph track: each key names an object.
Chunk MorphTrack(const std::vector<std::pair<std::uint16_t, std::string>>& keys);
