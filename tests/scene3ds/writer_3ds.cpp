/*
 * Builds .3DS test files as a tree of Chunk values. The free helpers each make one chunk: its
 * fields are appended through the chainable U8/U16/U32/F32/Name writers, and its children are
 * attached with Add. File3ds wraps the world and keyframer chunks in the main and editor chunks.
 * Nothing is serialised until Bytes is called on the root, which walks the tree depth first and
 * writes each chunk as a 2-byte id, a 4-byte length, its own data, then its children's bytes.
 * Every number goes out little-endian through byte shifts, whatever the host byte order.
 */
#include "writer_3ds.h"

#include <cstring>

namespace {

void Append(std::string& out, const void* p, std::size_t n) {
    out.append(static_cast<const char*>(p), n);
}

// Low byte first: 0x0102 is written as 02 01.
void PutU16(std::string& out, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    Append(out, b, 2);
}

// Same little-endian order over four bytes: 0x01020304 becomes 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

Chunk& Chunk::U8(std::uint8_t v) {
    data_.push_back(static_cast<char>(v));
    return *this;
}

Chunk& Chunk::U16(std::uint16_t v) {
    PutU16(data_, v);
    return *this;
}

Chunk& Chunk::U32(std::uint32_t v) {
    PutU32(data_, v);
    return *this;
}

// Copies the float's bit pattern into an integer, so the four bytes are its IEEE-754 encoding in
// little-endian order; 1.0f, for example, becomes 00 00 80 3F.
Chunk& Chunk::F32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    return U32(u);
}

Chunk& Chunk::Floats(std::initializer_list<float> values) {
    for (float v : values) F32(v);
    return *this;
}

// The terminating NUL is appended explicitly because std::string's own terminator is not part of
// its contents; an empty name writes a single zero byte.
Chunk& Chunk::Name(const std::string& name) {
    data_ += name;
    data_.push_back('\0');
    return *this;
}

Chunk& Chunk::Raw(const std::string& bytes) {
    data_ += bytes;
    return *this;
}

// Stores a copy, so changing the child afterwards does not affect this chunk. Children keep the
// order they were added in and are always written after all of this chunk's own data, even data
// appended after the Add call.
Chunk& Chunk::Add(const Chunk& child) {
    children_.push_back(child);
    return *this;
}

// Only this chunk's header is altered: its body is still written in full, and a parent's length
// still counts the real byte size of this child, so the wrong length stays local to one chunk.
Chunk& Chunk::ForceLength(std::uint32_t length) {
    forced_ = true;
    forcedLength_ = length;
    return *this;
}

// The length counts the 6-byte header plus this chunk's data and every child's serialised bytes,
// found recursively; a chunk holding only U32(3) and no children gets length 4 + 6 = 10.
std::string Chunk::Bytes() const {
    std::string body = data_;
    for (const Chunk& child : children_) body += child.Bytes();
    std::string out;
    PutU16(out, id_);
    PutU32(out, forced_ ? forcedLength_ : static_cast<std::uint32_t>(body.size() + 6));
    return out + body;
}

// Traced byte layout: main header 6 bytes, file version chunk 10, editor header 6, mesh version
// header 6, so the mesh version value lands at offset 6 + 10 + 6 + 6 = 28.
std::string File3ds(const std::vector<Chunk>& world, const std::vector<Chunk>& keyframer) {
    Chunk editor(kChunkEditor);
    editor.Add(Chunk(kChunkMeshVersion).U32(3));
    for (const Chunk& c : world) editor.Add(c);
    Chunk main(kChunkMain);
    main.Add(Chunk(kChunkFileVersion).U32(3)).Add(editor);
    // An empty keyframer list writes no keyframer chunk at all, rather than an empty one.
    if (keyframer.size()) {
        Chunk kf(kChunkKeyframer);
        for (const Chunk& c : keyframer) kf.Add(c);
        main.Add(kf);
    }
    return main.Bytes();
}

// Copies both lists into vectors and defers to the vector overload.
std::string File3ds(std::initializer_list<Chunk> world, std::initializer_list<Chunk> keyframer) {
    return File3ds(std::vector<Chunk>(world), std::vector<Chunk>(keyframer));
}

Chunk MeshObject(const std::string& name, const std::vector<Vec3>& vertices,
                 const std::vector<Tri>& faces, const std::vector<Chunk>& extraMesh,
                 const std::vector<Chunk>& extraFaces) {
    Chunk vertexList(kChunkVertexList);
    // The vertex count is a 16-bit field, followed by three floats per vertex.
    vertexList.U16(static_cast<std::uint16_t>(vertices.size()));
    for (const Vec3& v : vertices) vertexList.Floats({v.x, v.y, v.z});
    Chunk mesh(kChunkTriangleMesh);
    mesh.Add(vertexList);
    // With no faces, neither the face list nor any extraFaces chunk is written, since extraFaces
    // become children of the face list.
    if (!faces.empty()) {
        Chunk faceList(kChunkFaceList);
        faceList.U16(static_cast<std::uint16_t>(faces.size()));
        // Each face is four 16-bit values: the three vertex indices, then the flags.
        for (const Tri& f : faces) faceList.U16(f.a).U16(f.b).U16(f.c).U16(f.flags);
        for (const Chunk& c : extraFaces) faceList.Add(c);
        mesh.Add(faceList);
    }
    // Extra mesh chunks come after the vertex list and the face list inside the triangle mesh.
    for (const Chunk& c : extraMesh) mesh.Add(c);
    return Chunk(kChunkNamedObject).Name(name).Add(mesh);
}

// Writes the material name, the face count, then each face index as 16 bits.
Chunk FaceMaterial(const std::string& material, const std::vector<std::uint16_t>& faces) {
    Chunk c(kChunkFaceMaterial);
    c.Name(material).U16(static_cast<std::uint16_t>(faces.size()));
    for (std::uint16_t f : faces) c.U16(f);
    return c;
}

Chunk Material(const std::string& name, const std::vector<Chunk>& extra) {
    Chunk m(kChunkMaterial);
    m.Add(Chunk(kChunkMaterialName).Name(name));
    for (const Chunk& c : extra) m.Add(c);
    return m;
}

// Eight floats in this order: position, target, roll, lens; they are the camera chunk's own data,
// with no child chunks.
Chunk CameraObject(const std::string& name, Vec3 p, Vec3 t, float roll, float lens) {
    return Chunk(kChunkNamedObject)
        .Name(name)
        .Add(Chunk(kChunkCamera).Floats({p.x, p.y, p.z, t.x, t.y, t.z, roll, lens}));
}

Chunk LightObject(const std::string& name, Vec3 p, const std::vector<Chunk>& extra) {
    Chunk light(kChunkLight);
    light.Floats({p.x, p.y, p.z});
    for (const Chunk& c : extra) light.Add(c);
    return Chunk(kChunkNamedObject).Name(name).Add(light);
}

Chunk ColorBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Chunk(kChunkColorBytes).U8(r).U8(g).U8(b);
}

Chunk Percentage(std::uint16_t value) { return Chunk(kChunkPercentage).U16(value); }

Chunk FrameRange(std::uint32_t start, std::uint32_t end) {
    return Chunk(kChunkFrameRange).U32(start).U32(end);
}

Chunk NodeId(std::uint16_t id) { return Chunk(kChunkNodeId).U16(id); }

// The parent is written as its 16-bit two's-complement pattern, so a parent of -1 becomes FF FF.
Chunk NodeHeader(const std::string& name, std::uint32_t flags, std::int16_t parent) {
    return Chunk(kChunkNodeHeader).Name(name).U32(flags).U16(static_cast<std::uint16_t>(parent));
}

Chunk Node(std::uint16_t nodeChunk, const std::vector<Chunk>& content) {
    Chunk node(nodeChunk);
    for (const Chunk& c : content) node.Add(c);
    return node;
}

Chunk Track(std::uint16_t trackChunk, std::uint16_t flags, const std::vector<KeySpec>& keys) {
    Chunk t(trackChunk);
    // Header: flags, two zero U32 fields, the key count, then a zero U16. The count and that zero
    // together have the same bytes as a little-endian 32-bit count below 65536.
    t.U16(flags).U32(0).U32(0).U16(static_cast<std::uint16_t>(keys.size())).U16(0);
    for (const KeySpec& k : keys) {
        // The frame plus a zero U16 gives the same bytes as a 32-bit frame number.
        t.U16(k.frame).U16(0);
        if (trackChunk == kChunkHideTrack) {
            t.U16(0);  // hide keys: the reader skips four bytes after the frame
            continue;
        }
        // After the spline flags come the parameter floats, then the value floats; nothing here
        // checks that the number of parameters matches the set flag bits, so the caller must
        // supply that.
        t.U16(k.splineFlags);
        for (float p : k.parameters) t.F32(p);
        for (float v : k.values) t.F32(v);
    }
    return t;
}

Chunk MorphTrack(const std::vector<std::pair<std::uint16_t, std::string>>& keys) {
    Chunk t(kChunkMorphTrack);
    t.U16(0).U32(0).U32(0).U16(static_cast<std::uint16_t>(keys.size())).U16(0);
    // Each key uses Track's frame, zero and zero-spline-flags layout, followed by the object name
    // instead of floats.
    for (const auto& [frame, name] : keys) t.U16(frame).U16(0).U16(0).Name(name);
    return t;
}
