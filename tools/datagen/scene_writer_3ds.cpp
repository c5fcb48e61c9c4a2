/*
 * Turns a Scene3ds into the nested chunk layout of a .3DS file. Encode3ds first runs SceneIsValid
 * over the whole scene, so the writers can narrow counts and indices to 16 bits without further
 * checks; then one ChunkWriter builds the main chunk holding a file version, the editor part from
 * WriteWorld and the keyframer part from WriteKeyframer. ChunkWriter keeps a stack of open chunks,
 * so every Begin must be closed by one End in nesting order, and a chunk's children are whatever
 * is written between the two. Names tie the parts together: face groups name materials, and
 * keyframer nodes name meshes, cameras and lights.
 */
#include "scene_writer_3ds.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "scene3ds/chunk_ids.h"

namespace studio3ds {
namespace {

// Appends little-endian values and nested chunks to a byte buffer; each chunk
// gets its length patched in when it is closed.
class ChunkWriter {
public:
    // A chunk header is the 2-byte id then a 4-byte length; the length slot is zeroed and its
    // offset pushed until End fills it.
    void Begin(uint16_t id) {
        U16(id);
        open_.push_back(bytes_.size());
        U32(0);
    }
    void End() {
        size_t lengthAt = open_.back();
        open_.pop_back();
        // lengthAt − 2 is where the id starts, so the length covers the 6-byte header and all
        // children: an empty chunk gets 6, one holding a single U16 gets 8.
        uint32_t length = static_cast<uint32_t>(bytes_.size() - (lengthAt - 2));
        for (int i = 0; i < 4; ++i) bytes_[lengthAt + i] = static_cast<uint8_t>(length >> (8 * i));
    }
    void U16(uint16_t v) {
        bytes_.push_back(static_cast<uint8_t>(v));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    // Writes the float's IEEE bit pattern, little-endian like every other value.
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Point(const Vec3& v) {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    // Strings are zero-terminated with no length prefix.
    void Text(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        bytes_.push_back(0);
    }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    std::vector<size_t> open_;
};

// Counts and indices go out as U16, so larger meshes are rejected rather than truncated; frames go
// out as U32 but are held to the same 0..0xFFFF range.
constexpr size_t kMaxCount = 0xFFFF;
constexpr int kMaxFrame = 0xFFFF;

// The container id says what the colour is for; a float-RGB child holds the value.
void ColorChunk(ChunkWriter& w, uint16_t container, const Rgb& c) {
    w.Begin(container);
    w.Begin(kChunkColorFloat);
    w.F32(c.r);
    w.F32(c.g);
    w.F32(c.b);
    w.End();
    w.End();
}

void PercentChunk(ChunkWriter& w, uint16_t container, int percent) {
    w.Begin(container);
    w.Begin(kChunkPercentage);
    // Out-of-range percentages are clamped, e.g. 150 becomes 100 and −5 becomes 0.
    w.U16(static_cast<uint16_t>(std::clamp(percent, 0, 100)));
    w.End();
    w.End();
}

void WriteMaterial(ChunkWriter& w, const Material& m) {
    w.Begin(kChunkMaterial);
    w.Begin(kChunkMaterialName);
    w.Text(m.name);
    w.End();
    ColorChunk(w, kChunkAmbientColor, m.ambient);
    ColorChunk(w, kChunkDiffuseColor, m.diffuse);
    ColorChunk(w, kChunkSpecularColor, m.specular);
    PercentChunk(w, kChunkShininess, m.shininess);
    PercentChunk(w, kChunkShininessStrength, m.shininessStrength);
    PercentChunk(w, kChunkTransparency, m.transparency);
    PercentChunk(w, kChunkSelfIllumination, m.selfIllumination);
    // Two-sidedness is a data-less flag chunk: present or absent.
    if (m.twoSided) {
        w.Begin(kChunkTwoSided);
        w.End();
    }
    w.Begin(kChunkShading);
    w.U16(3);  // Phong
    w.End();
    // Without a texture file name no map chunk is written; with one, the map goes out at full
    // strength, tiling 0 and the material's UV scales.
    if (!m.textureMap.empty()) {
        w.Begin(kChunkTextureMap);
        w.Begin(kChunkPercentage);
        w.U16(100);
        w.End();
        w.Begin(kChunkMapFileName);
        w.Text(m.textureMap);
        w.End();
        w.Begin(kChunkMapTiling);
        w.U16(0);
        w.End();
        w.Begin(kChunkMapUScale);
        w.F32(m.uScale);
        w.End();
        w.Begin(kChunkMapVScale);
        w.F32(m.vScale);
        w.End();
        w.End();
    }
    w.End();
}

void WriteMesh(ChunkWriter& w, const Mesh& m) {
    w.Begin(kChunkNamedObject);
    w.Text(m.name);
    w.Begin(kChunkTriangleMesh);

    w.Begin(kChunkVertexList);
    // SceneIsValid has capped this count at 0xFFFF; each vertex follows as three floats.
    w.U16(static_cast<uint16_t>(m.vertices.size()));
    for (const Vec3& v : m.vertices) w.Point(v);
    w.End();

    // UVs are optional; when present, validation has matched them one to one with the vertices.
    if (!m.uvs.empty()) {
        w.Begin(kChunkTexCoords);
        w.U16(static_cast<uint16_t>(m.uvs.size()));
        for (const auto& uv : m.uvs) {
            w.F32(uv[0]);
            w.F32(uv[1]);
        }
        w.End();
    }

    // Identity axes plus the origin: vertices are already in world positions, so the matrix only
    // records where the local origin lies.
    w.Begin(kChunkMeshMatrix);
    w.Point({1, 0, 0});
    w.Point({0, 1, 0});
    w.Point({0, 0, 1});
    w.Point(m.origin);
    w.End();

    // The face-material and smoothing chunks are children of the face list, closed by the End
    // after the smoothing chunk.
    w.Begin(kChunkFaceList);
    w.U16(static_cast<uint16_t>(m.faces.size()));
    for (const MeshFace& f : m.faces) {
        w.U16(f.a);
        w.U16(f.b);
        w.U16(f.c);
        w.U16(f.flags);
    }
    for (const FaceGroup& g : m.groups) {
        w.Begin(kChunkFaceMaterial);
        w.Text(g.material);
        w.U16(static_cast<uint16_t>(g.faces.size()));
        for (uint16_t f : g.faces) w.U16(f);
        w.End();
    }
    w.Begin(kChunkSmoothingGroups);
    // One 32-bit smoothing value per face, all 1, so every face shares one group.
    for (size_t i = 0; i < m.faces.size(); ++i) w.U32(1);
    w.End();
    w.End();

    w.End();
    w.End();
}

void WriteLight(ChunkWriter& w, const Light& l) {
    w.Begin(kChunkNamedObject);
    w.Text(l.name);
    w.Begin(kChunkLight);
    w.Point(l.position);
    w.Begin(kChunkColorFloat);
    w.F32(l.color.r);
    w.F32(l.color.g);
    w.F32(l.color.b);
    w.End();
    // Spot data nests inside the light chunk after its colour; a light without it stays an omni
    // light.
    if (l.spot) {
        w.Begin(kChunkSpotlight);
        w.Point(l.target);
        w.F32(l.hotspot);
        w.F32(l.falloff);
        w.End();
    }
    w.End();
    w.End();
}

void WriteCamera(ChunkWriter& w, const Camera& c) {
    w.Begin(kChunkNamedObject);
    w.Text(c.name);
    w.Begin(kChunkCamera);
    w.Point(c.position);
    w.Point(c.target);
    w.F32(c.roll);
    w.F32(c.lens);
    w.End();
    w.End();
}

void WriteWorld(ChunkWriter& w, const Scene3ds& s) {
    w.Begin(kChunkEditor);
    // Mesh version first, as the original modeller writes it: older readers
    // look for it at file offset 28.
    w.Begin(kChunkMeshVersion);
    w.U32(3);
    w.End();
    // Materials come first: face groups refer to them by name.
    for (const Material& m : s.materials) WriteMaterial(w, m);
    w.Begin(kChunkMasterScale);
    w.F32(1.0f);
    w.End();
    ColorChunk(w, kChunkAmbientLight, s.ambient);
    // Meshes, lights and cameras each become a named object; keyframer nodes later refer to them
    // by these names.
    for (const Mesh& m : s.meshes) WriteMesh(w, m);
    for (const Light& l : s.lights) WriteLight(w, l);
    for (const Camera& c : s.cameras) WriteCamera(w, c);
    w.End();
}

uint16_t SplineFlags(const KeyShape& k) {
    // One bit per non-zero shape value; KeyHeader writes exactly the flagged values, in bit order.
    uint16_t flags = 0;
    if (k.tension != 0) flags |= 0x01;
    if (k.continuity != 0) flags |= 0x02;
    if (k.bias != 0) flags |= 0x04;
    if (k.easeTo != 0) flags |= 0x08;
    if (k.easeFrom != 0) flags |= 0x10;
    return flags;
}

// E.g. tension 0.5 and easeFrom 1 give flags 0x11 and a 14-byte key header: frame, flags, 0.5, 1.
void KeyHeader(ChunkWriter& w, int frame, const KeyShape& k) {
    w.U32(static_cast<uint32_t>(frame));
    uint16_t flags = SplineFlags(k);
    w.U16(flags);
    if (flags & 0x01) w.F32(k.tension);
    if (flags & 0x02) w.F32(k.continuity);
    if (flags & 0x04) w.F32(k.bias);
    if (flags & 0x08) w.F32(k.easeTo);
    if (flags & 0x10) w.F32(k.easeFrom);
}

// Mode, eight zero bytes, then the key count; the same layout serves every track kind.
void TrackHeader(ChunkWriter& w, TrackMode mode, size_t keyCount) {
    w.U16(static_cast<uint16_t>(mode));
    w.U32(0);
    w.U32(0);
    w.U32(static_cast<uint32_t>(keyCount));
}

void VectorTrack(ChunkWriter& w, uint16_t id, const Track<VecKey>& t) {
    // A track without keys produces no chunk at all.
    if (t.keys.empty()) return;
    w.Begin(id);
    TrackHeader(w, t.mode, t.keys.size());
    for (const VecKey& k : t.keys) {
        KeyHeader(w, k.frame, k.shape);
        w.Point(k.value);
    }
    w.End();
}

void FloatTrack(ChunkWriter& w, uint16_t id, const Track<FloatKey>& t) {
    if (t.keys.empty()) return;
    w.Begin(id);
    TrackHeader(w, t.mode, t.keys.size());
    for (const FloatKey& k : t.keys) {
        KeyHeader(w, k.frame, k.shape);
        w.F32(k.value);
    }
    w.End();
}

void RotationTrack(ChunkWriter& w, const Track<RotKey>& t) {
    if (t.keys.empty()) return;
    w.Begin(kChunkRotationTrack);
    TrackHeader(w, t.mode, t.keys.size());
    for (const RotKey& k : t.keys) {
        KeyHeader(w, k.frame, k.shape);
        w.F32(k.angle);
        w.Point(k.axis);
    }
    w.End();
}

// Hide keys carry a frame and zero flags but no value: each one just flips visibility.
void HideTrack(ChunkWriter& w, const std::vector<int>& toggles) {
    if (toggles.empty()) return;
    w.Begin(kChunkHideTrack);
    TrackHeader(w, TrackMode::Single, toggles.size());
    for (int frame : toggles) {
        w.U32(static_cast<uint32_t>(frame));
        w.U16(0);
    }
    w.End();
}

// Object and dummy nodes share one chunk id; WriteNode tells them apart by the header name and
// instance chunk. The return after the switch covers values outside the enum.
uint16_t NodeChunkId(NodeKind kind) {
    switch (kind) {
        case NodeKind::Object:
        case NodeKind::Dummy:
            return kChunkObjectNode;
        case NodeKind::Camera:
            return kChunkCameraNode;
        case NodeKind::CameraTarget:
            return kChunkCameraTargetNode;
        case NodeKind::OmniLight:
            return kChunkOmniLightNode;
        case NodeKind::Ambient:
            return kChunkAmbientNode;
    }
    return kChunkObjectNode;
}

void WriteNode(ChunkWriter& w, const KfNode& n, size_t index) {
    w.Begin(NodeChunkId(n.kind));
    // The node id is the node's index in s.nodes, the same number child nodes store as parent.
    w.Begin(kChunkNodeId);
    w.U16(static_cast<uint16_t>(index));
    w.End();
    w.Begin(kChunkNodeHeader);
    // Dummies and the ambient node get fixed header names; a dummy's own name goes in the
    // instance-name chunk below.
    if (n.kind == NodeKind::Dummy) {
        w.Text("$$$DUMMY");
    } else if (n.kind == NodeKind::Ambient) {
        w.Text("$AMBIENT$");
    } else {
        w.Text(n.name);
    }
    w.U16(0x4000);
    w.U16(0);
    // Parent −1 passes through int16 and is written as 0xFFFF; SceneIsValid keeps node counts
    // within 0x7FFF so real parents stay non-negative.
    w.U16(static_cast<uint16_t>(static_cast<int16_t>(n.parent)));
    w.End();
    if (n.kind == NodeKind::Dummy) {
        w.Begin(kChunkInstanceName);
        w.Text(n.name);
        w.End();
    }
    // Only object and dummy nodes carry a pivot.
    if (n.kind == NodeKind::Object || n.kind == NodeKind::Dummy) {
        w.Begin(kChunkPivot);
        w.Point(n.pivot);
        w.End();
    }
    // Track order is fixed: position, rotation, scale, fov, roll, colour, hide; empty ones are
    // skipped.
    VectorTrack(w, kChunkPositionTrack, n.position);
    RotationTrack(w, n.rotation);
    VectorTrack(w, kChunkScaleTrack, n.scale);
    FloatTrack(w, kChunkFovTrack, n.fov);
    FloatTrack(w, kChunkRollTrack, n.roll);
    VectorTrack(w, kChunkColorTrack, n.color);
    HideTrack(w, n.hideToggles);
    w.End();
}

void WriteKeyframer(ChunkWriter& w, const Scene3ds& s) {
    w.Begin(kChunkKeyframer);
    w.Begin(kChunkKeyframerHeader);
    w.U16(5);
    w.Text("vexo");
    w.U32(static_cast<uint32_t>(s.endFrame));
    w.End();
    w.Begin(kChunkFrameRange);
    w.U32(static_cast<uint32_t>(s.startFrame));
    w.U32(static_cast<uint32_t>(s.endFrame));
    w.End();
    // The current frame starts at the segment's first frame.
    w.Begin(kChunkCurrentFrame);
    w.U32(static_cast<uint32_t>(s.startFrame));
    w.End();
    for (size_t i = 0; i < s.nodes.size(); ++i) WriteNode(w, s.nodes[i], i);
    w.End();
}

bool FrameInRange(int frame) { return frame >= 0 && frame <= kMaxFrame; }

template <typename Key>
bool KeysInOrder(const Track<Key>& t) {
    // Keys must be strictly increasing: frames 0, 10, 10 fail on the repeat, and last = −1 lets a
    // first key at frame 0 pass.
    int last = -1;
    for (const Key& k : t.keys) {
        if (!FrameInRange(k.frame) || k.frame <= last) return false;
        last = k.frame;
    }
    return true;
}

bool MeshIsValid(const Mesh& m, const Scene3ds& s) {
    // Checks what the writers rely on when narrowing: counts fit U16, UVs are absent or one per
    // vertex, face corners and group entries index existing vertices and faces, and every group
    // names a material in the scene.
    if (m.vertices.size() > kMaxCount || m.faces.size() > kMaxCount) return false;
    if (!m.uvs.empty() && m.uvs.size() != m.vertices.size()) return false;
    for (const MeshFace& f : m.faces) {
        if (std::max({f.a, f.b, f.c}) >= m.vertices.size()) return false;
    }
    for (const FaceGroup& g : m.groups) {
        bool known = std::any_of(s.materials.begin(), s.materials.end(),
                                 [&](const Material& mat) { return mat.name == g.material; });
        if (!known || g.faces.size() > kMaxCount) return false;
        for (uint16_t f : g.faces) {
            if (f >= m.faces.size()) return false;
        }
    }
    return true;
}

template <typename Record>
bool HasName(const std::vector<Record>& records, const std::string& name) {
    return std::any_of(records.begin(), records.end(),
                       [&](const Record& r) { return r.name == name; });
}

bool NodeIsValid(const KfNode& n, size_t index, const Scene3ds& s) {
    // A parent must be −1 or an earlier node: node 3 may name 0, 1 or 2, never itself or a later
    // node, so parents are always written before children.
    if (n.parent < -1 || n.parent >= static_cast<int>(index)) return false;
    switch (n.kind) {
        case NodeKind::Object:
            if (!HasName(s.meshes, n.name)) return false;
            break;
        // Camera and camera-target nodes both need a camera of that name; dummies and the ambient
        // node need no record.
        case NodeKind::Camera:
        case NodeKind::CameraTarget:
            if (!HasName(s.cameras, n.name)) return false;
            break;
        case NodeKind::OmniLight:
            if (!HasName(s.lights, n.name)) return false;
            break;
        case NodeKind::Dummy:
        case NodeKind::Ambient:
            break;
    }
    int last = -1;
    // Hide toggles follow the same strictly-increasing, in-range rule as keys.
    for (int frame : n.hideToggles) {
        if (!FrameInRange(frame) || frame <= last) return false;
        last = frame;
    }
    return KeysInOrder(n.position) && KeysInOrder(n.rotation) && KeysInOrder(n.scale) &&
           KeysInOrder(n.fov) && KeysInOrder(n.roll) && KeysInOrder(n.color);
}

bool SceneIsValid(const Scene3ds& s) {
    // E.g. startFrame 10 with endFrame 5 is rejected, as is any frame above 0xFFFF or below 0.
    if (!FrameInRange(s.startFrame) || !FrameInRange(s.endFrame) || s.endFrame < s.startFrame) {
        return false;
    }
    for (const Mesh& m : s.meshes) {
        if (!MeshIsValid(m, s)) return false;
    }
    for (size_t i = 0; i < s.nodes.size(); ++i) {
        if (!NodeIsValid(s.nodes[i], i, s)) return false;
    }
    // Parent indices go out through int16, so at most 0x7FFF nodes are accepted.
    return s.nodes.size() <= 0x7FFF;
}

}  // namespace

std::vector<uint8_t> Encode3ds(const Scene3ds& scene) {
    // An empty result is the only failure signal, which Write3dsFile relies on.
    if (!SceneIsValid(scene)) return {};
    ChunkWriter w;
    // Main chunk layout: file version 3, then the editor part, then the keyframer part.
    w.Begin(kChunkMain);
    w.Begin(kChunkFileVersion);
    w.U32(3);
    w.End();
    WriteWorld(w, scene);
    WriteKeyframer(w, scene);
    w.End();
    return w.Take();
}

bool Write3dsFile(const std::filesystem::path& file, const Scene3ds& scene) {
    std::vector<uint8_t> bytes = Encode3ds(scene);
    if (bytes.empty()) return false;
    // The file is opened only after encoding succeeds, so an invalid scene leaves any existing
    // file untouched.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The stream state reports both a failed open and a failed write.
    return static_cast<bool>(out);
}

}  // namespace studio3ds
