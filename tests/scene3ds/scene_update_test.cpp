/*
 * Drives UpdateScene on scenes built directly through the library. Each test adds objects, cameras
 * or lights to a scene that BuiltScene has made current, adds nodes with AddNode, then attaches
 * tracks to those nodes by id with AttachTrack. It then checks the positions, matrices and flags
 * the update writes back. AddNode and AttachTrack take no scene argument, so they work on the
 * scene given to SetCurrentScene; that is why BuiltScene must exist before they are called, and
 * its destructor tears the library state down with DoneLibrary. The file also covers camera
 * lenses, normal computation, freeing a loaded scene, and the SceneList that loads, advances and
 * frees several scenes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "load_helpers.h"
#include "scene3ds/scene_list.h"
#include "support/test_paths.h"
#include "writer_3ds.h"

namespace {

constexpr float kPi = 3.1415927f;

// A scene with one object node (and optional extra nodes) built through the
// library, as the keyframer reader builds it.
struct BuiltScene {
    nScene scene;
    // Object 0, named "parent", exists before any node is added, so node 0 can point at it.
    BuiltScene() {
        scene.AddObject(nObject{}).name = "parent";
        SetCurrentScene(&scene);
    }
    ~BuiltScene() { DoneLibrary(); }
};

// The track has one key at frame 0, so it gives (x, y, z) at the frame these tests evaluate.
std::unique_ptr<nTrack> PositionTrack(float x, float y, float z) {
    auto t = std::make_unique<nTrack>();
    nKey k;
    k.vectorValue = nVector(x, y, z);
    AddKey(t.get(), &k, 0);
    return t;
}

TEST(SceneUpdate, TranslateThenRotate) {
    BuiltScene b;
    nObject& o = b.scene.objects[0];
    o.flags = kObjectNotAnimated;  // position and rotation are set by their owner
    o.position = nVector(1, 0, 0);
    o.rotation = nQuaternion::FromAxisAngle(kPi / 2, 0, 1, 0);
    AddNode(kNodeObject, 0, -1, {}, &o);
    AttachTrack(kTrackPosition, 0, PositionTrack(50, 50, 50));
    ASSERT_EQ(b.scene.UpdateScene(), kErrNone);
    EXPECT_EQ(o.position.x, 1);  // track not evaluated under flag 0x40
    // Rotating (1, 0, 0) a quarter turn about y gives (0, 0, -1), and that result lands in the
    // translation entries M[12] to M[14].
    EXPECT_NEAR(o.matrix.M[12], 0, 1e-6);
    EXPECT_NEAR(o.matrix.M[13], 0, 1e-6);
    EXPECT_NEAR(o.matrix.M[14], -1, 1e-6);  // the rotated position, not (1, 0, 0)

    // Clearing the flag lets the update evaluate the track, which overwrites the position with 50.
    o.flags = 0;
    b.scene.UpdateScene();
    EXPECT_EQ(o.position.x, 50);
}

TEST(SceneUpdate, EmptyNodeListOrSceneReturns9) {
    nScene scene;
    // UpdateScene fails with no objects, and fails again below with an object but no nodes; in the
    // second case the object's matrix is left as it was.
    EXPECT_EQ(scene.UpdateScene(), kErrSceneNotLoaded);
    scene.AddObject(nObject{}).matrix.M[0] = 7;
    EXPECT_EQ(scene.UpdateScene(), kErrSceneNotLoaded);
    EXPECT_EQ(scene.objects[0].matrix.M[0], 7);
}

TEST(SceneUpdate, HierarchyMovesChildCamerasAndLights) {
    // Without kSceneHierarchy each node takes its own track. With it, the camera gets 1 + 10 = 11
    // in x, and the light adds the camera's result: 0 + 11 in x and 5 + 3 in z.
    for (bool hierarchy : {false, true}) {
        SCOPED_TRACE(hierarchy);
        BuiltScene b;
        b.scene.flags = hierarchy ? kSceneHierarchy : 0;
        nObject& parent = b.scene.objects[0];
        nCamera& camera = b.scene.AddCamera(nCamera{});
        nLight& light = b.scene.AddLight(nLight{});
        AddNode(kNodeObject, 0, -1, {}, &parent);
        AttachTrack(kTrackPosition, 0, PositionTrack(10, 0, 0));
        // The camera is node 1 under node 0, and the light is node 2 under node 1.
        AddNode(kNodeCamera, 1, 0, {}, &camera);
        AttachTrack(kTrackPosition, 1, PositionTrack(1, 2, 3));
        AddNode(kNodeOmniLight, 2, 1, {}, &light);  // a light under the camera node
        AttachTrack(kTrackPosition, 2, PositionTrack(0, 0, 5));
        ASSERT_EQ(b.scene.UpdateScene(), kErrNone);
        EXPECT_EQ(camera.position.x, hierarchy ? 11 : 1);
        EXPECT_EQ(light.position.x, hierarchy ? 11 : 0);  // offset by the camera's position
        EXPECT_EQ(light.position.z, hierarchy ? 8 : 5);
    }
}

// A child with no track keeps its position, and each update adds the parent's 2 again: 0 + 2 + 2 =
// 4 after two updates.
TEST(SceneUpdate, ChildCameraWithoutTrackAccumulates) {
    BuiltScene b;
    b.scene.flags = kSceneHierarchy;
    nObject& parent = b.scene.objects[0];
    nCamera& camera = b.scene.AddCamera(nCamera{});
    AddNode(kNodeObject, 0, -1, {}, &parent);
    AttachTrack(kTrackPosition, 0, PositionTrack(2, 0, 0));
    AddNode(kNodeCamera, 1, 0, {}, &camera);
    b.scene.UpdateScene();
    b.scene.UpdateScene();
    EXPECT_EQ(camera.position.x, 4);
}

// The child's own translation is applied first and the parent's quarter turn about z last, so (1,
// 0, 0) becomes (0, 1, 0).
TEST(SceneUpdate, ChildObjectMatrixComposesParentLast) {
    BuiltScene b;
    b.scene.flags = kSceneHierarchy;
    nObject& parent = b.scene.objects[0];
    nObject& child = b.scene.AddObject(nObject{});
    parent.flags = child.flags = kObjectNotAnimated;
    parent.rotation = nQuaternion::FromAxisAngle(kPi / 2, 0, 0, 1);
    child.position = nVector(1, 0, 0);
    child.rotation = nQuaternion::Identity();
    AddNode(kNodeObject, 0, -1, {}, &parent);
    AddNode(kNodeObject, 1, 0, {}, &child);
    b.scene.UpdateScene();
    EXPECT_NEAR(child.matrix.M[12], 0, 1e-6);
    EXPECT_NEAR(child.matrix.M[13], 1, 1e-6);
}

TEST(SceneUpdate, HideAndMorphFlags) {
    BuiltScene b;
    nObject& o = b.scene.objects[0];
    AddNode(kNodeObject, 0, -1, {}, &o);
    auto hide = std::make_unique<nTrack>();
    nKey k;
    k.state = 1;
    // The hide key is at frame 10, so it holds at frame 12 but not at frame 5.
    AddKey(hide.get(), &k, 10);
    AttachTrack(kTrackHide, 0, std::move(hide));
    auto morph = std::make_unique<nTrack>();
    k.state = 5;
    // The morph key's state becomes morph.to and sets kObjectMorphActive.
    AddKey(morph.get(), &k, 0);
    AttachTrack(kTrackMorph, 0, std::move(morph));
    b.scene.currentFrame = 12;
    b.scene.UpdateScene();
    EXPECT_EQ(o.flags, kObjectHiddenByTrack | kObjectMorphActive);
    EXPECT_EQ(o.morph.to, 5);
    b.scene.currentFrame = 5;
    b.scene.UpdateScene();
    EXPECT_EQ(o.flags, kObjectMorphActive);
    b.scene.currentFrame = -1;  // every evaluation fails: members stay, the morph bit goes
    // The bit is set by hand to show that a failed evaluation leaves it as it is.
    o.flags |= kObjectHiddenByTrack;
    b.scene.UpdateScene();
    EXPECT_EQ(o.flags, kObjectHiddenByTrack);
}

TEST(SceneModel, SetLensTableAndFormula) {
    struct Case {
        float lens, fov;
    };
    // The lenses 35, 28 and 20 give values the formula 15 / lens * 160 does not (for 35 it gives
    // about 68.57), while 40 and 200 agree with it. 28.0001, just off 28, takes the formula.
    // EXPECT_EQ demands the exact float.
    for (const Case c : {Case{35, 63},
                         {28, 76.36364f},
                         {20, 94.28571f},
                         {40, 60},
                         {200, 12},
                         {28.0001f, static_cast<float>(15.0 / 28.0001f * 160.0)}}) {
        nCamera cam;
        cam.SetLens(c.lens);
        EXPECT_EQ(cam.fov, c.fov) << c.lens;
    }
}

TEST(SceneModel, NormalsOfAFlatQuadAndDegenerateCases) {
    nObject o;
    // Vertices 0 to 3 form a unit square at z = 0, and vertex 4 is named by no face.
    for (Vec3 p : {Vec3{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}}) {
        nVertex v;
        v.position = nVector(p.x, p.y, p.z);
        o.vertices.push_back(v);
    }
    auto face = [](int a, int b, int c) {
        nFace f;
        f.a = a, f.b = b, f.c = c;
        return f;
    };
    // The faces are the square's two triangles, one collinear face that repeats vertex 0, and one
    // that names vertex 70, which does not exist.
    o.faces = {face(0, 1, 2), face(0, 2, 3), face(0, 0, 1), face(0, 1, 70)};
    o.ComputeNormals();
    // Both triangles of the square face +z, so vertices 2 and 3, which only they use, get (0, 0,
    // 1).
    EXPECT_FLOAT_EQ(o.faces[0].normal.z, 1);
    EXPECT_FLOAT_EQ(o.vertices[2].normal.z, 1);
    EXPECT_FLOAT_EQ(o.vertices[3].normal.z, 1);
    EXPECT_FALSE(std::isfinite(o.vertices[0].normal.z));  // shares the collinear face
    EXPECT_FALSE(std::isfinite(o.faces[2].normal.x));     // collinear: stored as it comes
    EXPECT_FALSE(std::isfinite(o.vertices[4].normal.x));  // used by no face
    EXPECT_EQ(o.faces[3].normal.x, 0);                    // index outside the vertices: ignored
}

TEST(SceneModel, FreeWorldAndFreeAll) {
    nScene scene;
    // Neither free call succeeds on a scene that was never loaded.
    EXPECT_EQ(scene.FreeWorld(), kErrNullPointer);
    EXPECT_EQ(scene.FreeAll(), kErrNullPointer);
    const std::string file =
        File3ds({MeshObject("o", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 0}}), Material("m")},
                {FrameRange(0, 10), Node(kChunkObjectNode, {NodeHeader("o", 0, -1)})});
    ASSERT_EQ(LoadBoth(file, scene), kErrNone);
    // Writes the program name into every object.
    scene.SetProgramForAll("glow");
    EXPECT_EQ(scene.objects[0].programName, "glow");
    EXPECT_EQ(scene.CameraAt(0), nullptr);
    // FreeAll clears the nodes too, whereas FreeWorld below keeps the single node.
    EXPECT_EQ(scene.FreeAll(), kErrNone);
    EXPECT_TRUE(scene.IsEmpty());
    EXPECT_TRUE(scene.nodes.empty());

    ASSERT_EQ(LoadBoth(file, scene), kErrNone);
    EXPECT_EQ(scene.FreeWorld(), kErrNone);
    EXPECT_EQ(scene.nodes.size(), 1u);
    scene.AddObject(nObject{});
    EXPECT_EQ(scene.UpdateScene(), kErrNone);  // the freed object is no longer reached
}

TEST(SceneList, AddAdvanceAndFree) {
    const auto dir = FreshTempDir();
    // A single-vertex mesh whose position track runs from 0 at frame 0 to 100 at frame 100, so in
    // the steps below position.x equals the frame.
    WriteFileBytes(
        dir / "anim.3ds",
        File3ds({MeshObject("o", {{0, 0, 0}}, {})},
                {FrameRange(0, 100),
                 Node(kChunkObjectNode,
                      {NodeHeader("o", 0, -1),
                       Track(kChunkPositionTrack, 0, {{0, {0, 0, 0}}, {100, {100, 0, 0}}})})}));
    // Resolves names into the temporary directory. The directory is captured by value, and the
    // resolver is cleared once both scenes are added.
    SetScenePathResolver([dir](const std::string& name) { return (dir / name).string(); });
    SceneList list;
    // The three numbers become the scene's ambient red, green and blue, and alpha is set to 1.
    list.AddScene("anim.3ds", 0.1f, 0.2f, 0.3f);
    list.AddScene("missing.3ds", 0, 0, 0);  // kept, empty, so indexes follow the script
    SetScenePathResolver(nullptr);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[1]->IsEmpty());
    // An index past the end gives nullptr instead of failing.
    EXPECT_EQ(list[2], nullptr);
    nScene& s = *list[0];
    EXPECT_EQ(s.flags, kSceneHierarchy);
    EXPECT_EQ(s.ambient[2], 0.3f);
    EXPECT_EQ(s.ambient[3], 1.0f);
    EXPECT_FALSE(std::isfinite(s.objects[0].vertices[0].normal.x));  // normals ran: no face

    // Index 5 is out of range, so no scene becomes current.
    list.AdvanceScene(5, 1, true);
    EXPECT_EQ(list.CurrentScene(), nullptr);
    struct Step {
        float frames;
        bool loop;
        float want;
    };
    // Without looping the frame stops at 100: 50, then 100, then 100.5 clamped to 100. With
    // looping, the same half frame from 100 comes back to 0, and 25 more gives 25.
    for (const Step st : {Step{50, false, 50},
                          {50, false, 100},
                          {0.5f, false, 100},
                          {0.5f, true, 0},
                          {25, true, 25}}) {
        list.AdvanceScene(0, st.frames, st.loop);
        EXPECT_EQ(s.currentFrame, st.want);
        EXPECT_FLOAT_EQ(s.objects[0].position.x, st.want);
    }
    // Advancing index 0 has made that scene current.
    EXPECT_EQ(list.CurrentScene(), &s);
    list.FreeScenes();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.CurrentScene(), nullptr);
}

}  // namespace
