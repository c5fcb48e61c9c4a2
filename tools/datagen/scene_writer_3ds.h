#pragma once
// A small writer for 3D Studio .3DS files: the world part (mesh objects with
// vertices, faces, face-material groups and UV coordinates; materials with
// colours and texture maps; omni and spot lights; cameras) and the keyframer
// part (frame segment, object, dummy, camera, camera-target, light and ambient
// nodes with their tracks). All coordinates are in the file's axes: x right,
// y into the picture, z up.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace studio3ds {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Rgb {
    float r = 0, g = 0, b = 0;
};

struct MeshFace {
    uint16_t a = 0, b = 0, c = 0;
    // 3DS edge-visibility bits; 0x0008 / 0x0010 mark U / V wrap faces.
    uint16_t flags = 0x0007;
};

struct FaceGroup {
    std::string material;
    std::vector<uint16_t> faces;
};

struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;             // world positions at rest
    std::vector<std::array<float, 2>> uvs;  // one pair per vertex, v = 0 at the picture's top
    std::vector<MeshFace> faces;            // counter-clockwise seen from outside
    std::vector<FaceGroup> groups;
    Vec3 origin;  // local origin; the mesh matrix carries identity axes
};

struct Material {
    std::string name;
    Rgb ambient, diffuse, specular;
    int shininess = 0;  // percentages 0..100
    int shininessStrength = 0;
    int transparency = 0;
    int selfIllumination = 0;
    bool twoSided = false;
    std::string textureMap;  // file name bound by the texture manager
    float uScale = 1, vScale = 1;
};

struct Light {
    std::string name;
    Vec3 position;
    Rgb color;
    bool spot = false;
    Vec3 target;
    float hotspot = 30, falloff = 45;
};

struct Camera {
    std::string name;
    Vec3 position, target;
    float roll = 0;
    float lens = 28;  // millimetres
};

// Tension / continuity / bias and eases of one key; zero values are omitted
// from the file.
struct KeyShape {
    float tension = 0, continuity = 0, bias = 0, easeTo = 0, easeFrom = 0;
};

struct VecKey {
    int frame = 0;
    Vec3 value;
    KeyShape shape;
};

// Rotation keys are relative: each turns by `angle` radians about the unit
// `axis` on top of the previous key's orientation.
struct RotKey {
    int frame = 0;
    float angle = 0;
    Vec3 axis{0, 0, 1};
    KeyShape shape;
};

struct FloatKey {
    int frame = 0;
    float value = 0;
    KeyShape shape;
};

enum class TrackMode : uint16_t { Single = 0, Repeat = 2, Loop = 3 };

template <typename Key>
struct Track {
    TrackMode mode = TrackMode::Single;
    std::vector<Key> keys;
};

enum class NodeKind { Object, Dummy, Camera, CameraTarget, OmniLight, Ambient };

struct KfNode {
    NodeKind kind = NodeKind::Object;
    std::string name;  // object, camera or light it animates; dummies: instance name
    int parent = -1;   // index of the parent node in the scene's node list
    Vec3 pivot;
    Track<VecKey> position;
    Track<RotKey> rotation;
    Track<VecKey> scale;
    Track<FloatKey> fov;
    Track<FloatKey> roll;
    Track<VecKey> color;           // x, y, z = r, g, b
    std::vector<int> hideToggles;  // frames at which visibility flips, hidden first
};

struct Scene3ds {
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Light> lights;
    std::vector<Camera> cameras;
    Rgb ambient{0.1f, 0.1f, 0.1f};
    int startFrame = 0, endFrame = 100;
    std::vector<KfNode> nodes;  // parents before their children
};

// Encodes the scene as .3DS bytes. Empty result when the scene cannot be
// expressed in the format (too many vertices or faces, frames out of range, a
// parent that does not precede its child, UV count not matching the vertices).
std::vector<uint8_t> Encode3ds(const Scene3ds& scene);

// Encodes and writes the file; false when encoding or writing fails.
bool Write3dsFile(const std::filesystem::path& file, const Scene3ds& scene);

}  // namespace studio3ds
