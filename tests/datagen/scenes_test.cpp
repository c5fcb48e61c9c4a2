// The generated scenes load through the engine's own 3DS reader and hold what
// the show's sections look up; the writer refuses scenes the format cannot
// carry.
#include "scenes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "scene3ds/library.h"
#include "scene3ds/scene.h"
#include "scene_writer_3ds.h"
#include "support/test_paths.h"

namespace {

using namespace studio3ds;

// How the show uses each scene: the objects its sections look up by name and
// the frames its section advances it (the on-screen time × 0.05 / divisor).
struct SceneUse {
    int index;
    std::vector<std::string> objects;
    double sectionFrames;  // 0: the scene is never advanced
    bool playsOnce;        // must not run out or loop before its section ends
};

const SceneUse kUses[] = {
    {0, {}, (19500 - 9800) * 0.05 / 1.5, true},
    // Resting divisor 1.45; the beat boosts add about a tenth on top, and the
    // scene loops.
    {1, {}, (113000 - 97000) * 0.05 / 1.45, false},
    {2, {"Kugel01"}, 0, false},
    {3, {"Ebene01"}, (57000 - 41000) * 0.05 / 1.5, false},
    {4, {"Linie02"}, (68000 - 60800) * 0.05 / 1.5, false},
    {5, {"Ebene01", "Ebene02", "Toupet"}, (97000 - 68000) * 0.05 / 1.5, false},
    {6, {"Linie01"}, (160000 - 154200) * 0.05 / 1.5, false},
    {7, {"Ebene01", "Ebene02"}, (178000 - 165000) * 0.05 / 2, true},
    {8, {}, (188000 - 180000) * 0.05 / 2, true},
};

// The scenes are generated once per test process (CTest runs tests of this suite
// side by side) into a folder whose path has no dots: the scene library takes the
// text after a path's first '.' as the format.
class GeneratedScenes : public testing::Test {
protected:
    // Builds the folder path from the process id, so suites running side by side never share
    // files, and clears any leftovers before writing. The result of WriteScenes is kept in
    // written_ rather than asserted here, and each test then checks it first.
    static void SetUpTestSuite() {
        dir_ = new std::filesystem::path(BinaryDir() / "test-tmp" /
                                         ("generated_scenes_" + std::to_string(getpid())));
        std::filesystem::remove_all(*dir_);
        std::filesystem::create_directories(*dir_);
        written_ = WriteScenes(*dir_);
    }
    // Deletes the generated scenes and frees the path allocated in SetUpTestSuite.
    static void TearDownTestSuite() {
        std::filesystem::remove_all(*dir_);
        delete dir_;
    }

    // Maps an index to its file, for example 3 to "scene3.3ds" inside the suite's folder.
    static std::filesystem::path File(int index) {
        return *dir_ / ("scene" + std::to_string(index) + ".3ds");
    }

    // Loads as the show does: hierarchy and normals on.
    static int Load(int index, nScene& scene) {
        scene.Prepare(kSceneHierarchy | kSceneComputeNormals | 0x10);
        // Returns the reader's status, which every caller compares with kErrNone before using the
        // scene.
        return scene.Load(File(index).string());
    }

    // Heap-allocated in SetUpTestSuite and deleted in TearDownTestSuite; null outside that span.
    static std::filesystem::path* dir_;
    // Stays false unless WriteScenes succeeded, so each test fails at its first assertion instead
    // of reading missing files.
    static bool written_;
};

std::filesystem::path* GeneratedScenes::dir_ = nullptr;
bool GeneratedScenes::written_ = false;

// True for a non-empty name with no lower-case letter; digits and dots pass. For example
// "RINDE.JPG" passes, while "Rinde.jpg" and "" fail.
bool IsUpperCaseName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        // The cast keeps std::islower from receiving a negative char, which it does not accept.
        if (std::islower(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Finds the node by comparing the record's address with this object, not by name; returns nullptr
// when no node refers to it.
const nNode* NodeOf(const nScene& scene, const nObject& object) {
    for (const auto& node : scene.nodes) {
        if (node->RecordAs<nObject>() == &object) return node.get();
    }
    return nullptr;
}

TEST_F(GeneratedScenes, EveryFileLoadsWithItsNamedObjectsCameraAndLights) {
    ASSERT_TRUE(written_);
    for (const SceneUse& use : kUses) {
        SCOPED_TRACE("scene " + std::to_string(use.index));
        nScene scene;
        ASSERT_EQ(Load(use.index, scene), kErrNone);
        ASSERT_NE(scene.CameraAt(0), nullptr);
        EXPECT_GE(scene.lights.size(), 2u);
        for (const std::string& name : use.objects)
            EXPECT_NE(scene.ObjectByName(name), nullptr) << name;
        for (const nObject& object : scene.objects) {
            // Dummy objects are exempt from all the mesh, material and track checks below.
            if (object.flags & kObjectDummy) continue;
            SCOPED_TRACE(object.name);
            // Asserted before faces[0] is read further down, so an empty object stops here.
            ASSERT_GT(object.faceCount, 0);
            // There must be exactly one texture coordinate set, with one coordinate per vertex.
            ASSERT_EQ(object.texCoordSets.size(), 1u);
            EXPECT_EQ(object.texCoordSets[0].size(), static_cast<size_t>(object.vertexCount));
            // Every face needs a material; only the first face's texture name is then checked for
            // case.
            for (const nFace& face : object.faces) ASSERT_NE(face.material, nullptr);
            EXPECT_TRUE(IsUpperCaseName(object.faces[0].material->textureMap.fileName));
            for (const nVertex& v : object.vertices) {
                ASSERT_TRUE(std::isfinite(v.normal.x) && std::isfinite(v.normal.y) &&
                            std::isfinite(v.normal.z));
            }
            // Drawn with position, scale and rotation from its tracks.
            const nNode* node = NodeOf(scene, object);
            ASSERT_NE(node, nullptr);
            // All three tracks must be present in their object-node slots.
            for (int kind : {kTrackPosition, kTrackScale, kTrackRotation}) {
                EXPECT_NE(node->tracks[TrackSlot(kNodeObject, kind)], nullptr) << kind;
            }
        }
    }
}

TEST_F(GeneratedScenes, TheShowUsesEveryKeyframerFeatureSomewhere) {
    ASSERT_TRUE(written_);
    // Each flag only has to be set by one node in any one scene; the features are pooled over all
    // scenes.
    bool dummy = false, child = false, hide = false, tcb = false, ease = false;
    for (const SceneUse& use : kUses) {
        nScene scene;
        ASSERT_EQ(Load(use.index, scene), kErrNone);
        for (const auto& node : scene.nodes) {
            if (node->parent) child = true;
            if (const nObject* o = node->RecordAs<nObject>(); o && (o->flags & kObjectDummy))
                dummy = true;
            // Hide tracks count only on object nodes.
            if (node->type == kNodeObject && node->tracks[TrackSlot(kNodeObject, kTrackHide)])
                hide = true;
            for (const auto& track : node->tracks) {
                if (!track) continue;
                for (const nKey& k : track->keys) {
                    // A key counts as TCB when any one of tension, continuity or bias is non-zero.
                    if (k.tension != 0 || k.continuity != 0 || k.bias != 0) tcb = true;
                    if (k.easeTo != 0 || k.easeFrom != 0) ease = true;
                }
            }
        }
    }
    EXPECT_TRUE(dummy);
    EXPECT_TRUE(child);
    EXPECT_TRUE(hide);
    EXPECT_TRUE(tcb);
    EXPECT_TRUE(ease);
}

// For example, scene 4 needs (68000 − 60800) × 0.05 / 1.5 = 240 frames, so its length may be 216
// to 264. Scene 7 needs 325 and plays once, so only 325 to 357.5 passes.
TEST_F(GeneratedScenes, FrameRangesLastTheirSections) {
    ASSERT_TRUE(written_);
    for (const SceneUse& use : kUses) {
        // Skips scene 2, which the show never advances.
        if (use.sectionFrames == 0) continue;
        SCOPED_TRACE("scene " + std::to_string(use.index));
        nScene scene;
        ASSERT_EQ(Load(use.index, scene), kErrNone);
        const double length = scene.endFrame - scene.startFrame;
        EXPECT_NEAR(length, use.sectionFrames, use.sectionFrames * 0.1);
        if (use.playsOnce) {
            // A scene that plays once may run long but never short, so only the upper half of the
            // tolerance is open to it.
            EXPECT_GE(length, use.sectionFrames);
        }
    }
}

struct ViewBasis {
    nVector eye, right, up, forward;
};

// Scales xyz to unit length and sets w to 1; for example (3, 0, 4) becomes (0.6, 0, 0.8).
nVector Normalized(nVector v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length, 1};
}

// Cross product of the xyz parts; w is always 1.
nVector Cross(nVector a, nVector b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 1};
}

float Dot(nVector a, nVector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Forward runs from position to target, right is forward × world y, and up is right × forward. For
// example, forward (0, 0, 1) gives right (−1, 0, 0) and up (0, 1, 0).
ViewBasis CameraView(const nCamera& camera) {
    nVector forward =
        Normalized({camera.target.x - camera.position.x, camera.target.y - camera.position.y,
                    camera.target.z - camera.position.z, 1});
    nVector right = Normalized(Cross(forward, {0, 1, 0, 1}));
    return {camera.position, right, Cross(right, forward), forward};
}

// Inside the show's projection: 76.36° vertically, 4:3.
bool InView(const ViewBasis& view, nVector p) {
    nVector d{p.x - view.eye.x, p.y - view.eye.y, p.z - view.eye.z, 1};
    float depth = Dot(d, view.forward);
    // Points behind the eye or within one unit in front of it count as out of view.
    if (depth <= 1) return false;
    // tan(38.18°) is about 0.786, so at depth 10 a point must lie within 7.86 units vertically and
    // 10.48 horizontally.
    const float tanHalf = std::tan(76.36f / 2 * 3.14159265f / 180);
    return std::fabs(Dot(d, view.up)) < tanHalf * depth &&
           std::fabs(Dot(d, view.right)) < tanHalf * depth * 4 / 3;
}

// Where an object's origin lands: its position plus its ancestors' (the
// checked frames leave the parents unturned).
nVector PlacedOrigin(nScene& scene, const nObject& object) {
    // Adds each ancestor's position, found through ObjectById, until the chain ends. For example,
    // (1, 0, 0) under a parent at (0, 2, 0) lands at (1, 2, 0); rotation and scale are not
    // applied.
    nVector p = object.position;
    for (const nObject* up = scene.ObjectById(object.parentId); up;
         up = scene.ObjectById(up->parentId)) {
        p = {p.x + up->position.x, p.y + up->position.y, p.z + up->position.z, 1};
    }
    return p;
}

TEST_F(GeneratedScenes, CameraZeroSeesTheContentAtTheLastFrame) {
    ASSERT_TRUE(written_);
    for (const SceneUse& use : kUses) {
        SCOPED_TRACE("scene " + std::to_string(use.index));
        nScene scene;
        ASSERT_EQ(Load(use.index, scene), kErrNone);
        // Sets the frame before UpdateScene so the camera and object positions are those of the
        // last frame.
        scene.currentFrame = scene.endFrame;
        ASSERT_EQ(scene.UpdateScene(), kErrNone);
        const ViewBasis view = CameraView(*scene.CameraAt(0));
        for (const nObject& object : scene.objects) {
            if (object.flags & kObjectDummy) continue;
            EXPECT_TRUE(InView(view, PlacedOrigin(scene, object))) << object.name;
        }
    }
}

// Uses raw vertex positions, not PlacedOrigin, because the ball is drawn without a transform.
TEST_F(GeneratedScenes, DiscoBallVerticesAreStoredWhereTheCameraLooks) {
    // The opening draws the ball from its stored vertices with no transform.
    ASSERT_TRUE(written_);
    nScene scene;
    ASSERT_EQ(Load(2, scene), kErrNone);
    const nObject* ball = scene.ObjectByName("Kugel01");
    ASSERT_NE(ball, nullptr);
    const ViewBasis view = CameraView(*scene.CameraAt(0));
    // Every single vertex has to be in view, not just the object's origin.
    for (const nVertex& v : ball->vertices) ASSERT_TRUE(InView(view, v.position));
}

TEST_F(GeneratedScenes, ShatteringObjectHasEnoughFaces) {
    ASSERT_TRUE(written_);
    nScene scene;
    ASSERT_EQ(Load(6, scene), kErrNone);
    const nObject* shape = scene.ObjectByName("Linie01");
    ASSERT_NE(shape, nullptr);
    EXPECT_GE(shape->faceCount, 1000);
    // With no parent, PlacedOrigin and the object's own position agree.
    EXPECT_EQ(shape->parentId, -1);  // shards are placed without a parent chain
}

TEST_F(GeneratedScenes, TwoRunsWriteTheSameBytes) {
    ASSERT_TRUE(written_);
    // Writes a second set into a separate fresh folder so the two runs cannot overwrite each
    // other.
    const std::filesystem::path again = FreshTempDir();
    ASSERT_TRUE(WriteScenes(again));
    for (const SceneUse& use : kUses) {
        const std::string name = "scene" + std::to_string(use.index) + ".3ds";
        const std::string first = ReadFileBytes(File(use.index));
        EXPECT_FALSE(first.empty());
        // Also bounds each file's size, which must stay under 200000 bytes.
        EXPECT_LT(first.size(), 200000u) << name;
        EXPECT_EQ(first, ReadFileBytes(again / name)) << name;
    }
}

// A minimal valid scene: one textured triangle, a camera, a light, nodes.
Scene3ds Triangle() {
    // Each name matches its reference: group "mat" names the material, node "tri" names the mesh,
    // and the face uses vertices 0 to 2. The refusal cases spoil exactly one of these.
    Scene3ds s;
    Material m;
    m.name = "mat";
    m.textureMap = "RINDE.JPG";
    s.materials = {m};
    Mesh mesh;
    mesh.name = "tri";
    mesh.vertices = {{1, 2, 3}, {4, 2, 3}, {1, 2, 6}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
    mesh.faces = {{0, 1, 2, 0x0018}};
    mesh.groups = {{"mat", {0}}};
    s.meshes = {mesh};
    s.cameras = {{"cam", {0, -10, 0}, {0, 0, 0}, 0, 28}};
    s.lights = {{"lamp", {0, 5, 5}, {1, 1, 1}, false, {}, 30, 45}};
    KfNode node;
    node.name = "tri";
    // The reader test expects tension 0.5, easeTo 0.25 and x 5 back from this second key at frame
    // 10.
    node.position.keys = {{0, {1, 2, 3}, {}}, {10, {5, 2, 3}, {0.5f, 0, 0, 0.25f, 0}}};
    node.rotation.keys = {{0, 0, {0, 0, 1}, {}}};
    node.scale.keys = {{0, {1, 1, 1}, {}}};
    // Read back as two hide keys, the first with state 1 and the second at frame 7.
    node.hideToggles = {2, 7};
    s.nodes = {node};
    // Frame 10 covers the last position key; a start after it makes the range reversed.
    s.endFrame = 10;
    return s;
}

// Loads world and motion from the same bytes into one scene. An empty encoding is returned without
// loading, so callers detect a refusal by emptiness.
std::vector<uint8_t> ReadBack(const Scene3ds& s, nScene& scene) {
    std::vector<uint8_t> bytes = Encode3ds(s);
    if (!bytes.empty()) {
        EXPECT_EQ(LoadWorldFromBytes(bytes, &scene), kErrNone);
        EXPECT_EQ(LoadMotionFromBytes(bytes, &scene), kErrNone);
    }
    return bytes;
}

TEST(SceneWriter3ds, ChunkLengthsCoverTheFileAndTheVersionIsReadable) {
    std::vector<uint8_t> bytes = Encode3ds(Triangle());
    // More than 29 bytes guarantees that bytes[28] exists.
    ASSERT_GT(bytes.size(), 29u);
    uint32_t mainLength;
    // Copies the four bytes after the two-byte id as the main chunk's length.
    std::memcpy(&mainLength, &bytes[2], 4);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 0x4D4D);
    EXPECT_EQ(mainLength, bytes.size());
    EXPECT_GE(bytes[28], 2);
}

TEST(SceneWriter3ds, ReaderGetsGeometryMaterialAndKeysBack) {
    nScene scene;
    ASSERT_FALSE(ReadBack(Triangle(), scene).empty());
    ASSERT_EQ(scene.objects.size(), 1u);
    const nObject& tri = scene.objects[0];
    // Vertices come back relative to the mesh origin, in the reader's y-up axes.
    EXPECT_FLOAT_EQ(tri.vertices[1].position.x, 4);
    // The third vertex was written as (1, 2, 6); its z of 6 comes back as y.
    EXPECT_FLOAT_EQ(tri.vertices[2].position.y, 6);
    EXPECT_EQ(tri.faces[0].wrapFlags, 3);
    EXPECT_EQ(tri.faces[0].material->textureMap.fileName, "RINDE.JPG");
    // The v coordinate of the third uv, written as (0, 1).
    EXPECT_FLOAT_EQ(tri.texCoordSets[0][2][1], 1);
    ASSERT_EQ(scene.nodes.size(), 1u);
    const nTrack& position = *scene.nodes[0]->tracks[TrackSlot(kNodeObject, kTrackPosition)];
    ASSERT_EQ(position.keys.size(), 2u);
    EXPECT_FLOAT_EQ(position.keys[1].tension, 0.5f);
    EXPECT_FLOAT_EQ(position.keys[1].easeTo, 0.25f);
    EXPECT_FLOAT_EQ(position.keys[1].vectorValue.x, 5);
    const nTrack& hide = *scene.nodes[0]->tracks[TrackSlot(kNodeObject, kTrackHide)];
    ASSERT_EQ(hide.keys.size(), 2u);
    EXPECT_EQ(hide.keys[0].state, 1);
    EXPECT_EQ(hide.keys[1].frame, 7);
    // Compared exactly with the 76.36° that InView assumes for the show's projection.
    EXPECT_EQ(scene.cameras[0].fov, 76.36364f);
}

TEST(SceneWriter3ds, RefusesScenesTheFormatCannotCarry) {
    struct Case {
        const char* what;
        void (*spoil)(Scene3ds&);
    };
    const Case cases[] = {
        {"uv count differs from vertices", [](Scene3ds& s) { s.meshes[0].uvs.pop_back(); }},
        {"face index past the vertices", [](Scene3ds& s) { s.meshes[0].faces[0].c = 3; }},
        {"group names an unknown material",
         [](Scene3ds& s) { s.meshes[0].groups[0].material = "x"; }},
        {"group face past the faces", [](Scene3ds& s) { s.meshes[0].groups[0].faces = {1}; }},
        {"too many vertices",
         [](Scene3ds& s) {
             // 65536 is one past the largest 16-bit count. The uvs grow too, so the uv-count case
             // is not what trips.
             s.meshes[0].vertices.resize(65536);
             s.meshes[0].uvs.resize(65536);
         }},
        {"node for no object", [](Scene3ds& s) { s.nodes[0].name = "nothing"; }},
        {"parent after child", [](Scene3ds& s) { s.nodes[0].parent = 0; }},
        {"keys out of order", [](Scene3ds& s) { s.nodes[0].position.keys[1].frame = 0; }},
        {"frame beyond 16 bits", [](Scene3ds& s) { s.nodes[0].position.keys[1].frame = 70000; }},
        {"hide toggles out of order",
         [](Scene3ds& s) {
             s.nodes[0].hideToggles = {7, 2};
         }},
        {"frame range reversed", [](Scene3ds& s) { s.startFrame = 20; }},
    };
    // The unspoiled triangle must encode, so each refusal below comes from its one spoil alone.
    ASSERT_FALSE(Encode3ds(Triangle()).empty());
    for (const Case& c : cases) {
        Scene3ds s = Triangle();
        c.spoil(s);
        EXPECT_TRUE(Encode3ds(s).empty()) << c.what;
    }
    // Write3dsFile must also report failure for the reversed frame range.
    EXPECT_FALSE(Write3dsFile(FreshTempDir() / "bad.3ds", [] {
        Scene3ds s = Triangle();
        s.startFrame = 20;
        return s;
    }()));
}

}  // namespace
