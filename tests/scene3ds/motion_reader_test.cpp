/*
 * Tests reading the keyframer section of a 3DS file into a scene whose world section is loaded
 * first. The files are built in memory by the writer helpers and read through LoadBoth. World()
 * supplies two meshes, a camera and a light, and each test adds node chunks to it. The tests check
 * node ids and parents, dummy and ambient nodes, track contents and key flags, and how track
 * values are evaluated into objects, cameras and lights after loading. A failed keyframer read
 * keeps the world records but leaves no nodes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "load_helpers.h"
#include "writer_3ds.h"

namespace {

const std::vector<Vec3> kTriangle = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};

std::vector<Chunk> World() {
    return {MeshObject("box", kTriangle, {{0, 1, 2, 0}}), MeshObject("ball", kTriangle, {}),
            CameraObject("cam", {0, 0, 0}, {1, 0, 0}, 0, 50), LightObject("lamp", {0, 0, 9})};
}

// The node header is put first and any extra chunks follow it. The flags and the parent node id go
// into the header.
Chunk ObjectNode(const std::string& name, std::int16_t parent, std::vector<Chunk> more = {},
                 std::uint32_t flags = 0) {
    std::vector<Chunk> content = {NodeHeader(name, flags, parent)};
    content.insert(content.end(), more.begin(), more.end());
    return Node(kChunkObjectNode, content);
}

TEST(MotionReader, NodeIdsParentsAndObjectFlags) {
    nScene scene;
    const std::string file =
        File3ds(World(), {FrameRange(0, 100), ObjectNode("box", -1, {}, 0x0800),
                          Node(kChunkObjectNode, {NodeId(7), NodeHeader("ball", 0, 0)}),
                          ObjectNode("ball", 7)});
    ASSERT_EQ(LoadBoth(file, scene), kErrNone);
    ASSERT_EQ(scene.nodes.size(), 3u);
    EXPECT_EQ(scene.nodes[0]->id, 0);  // no node-id chunk: counted from 0
    EXPECT_EQ(scene.nodes[1]->id, 7);
    EXPECT_EQ(scene.nodes[2]->id, 8);  // previous id plus one
    EXPECT_EQ(scene.objects[0].flags & kObjectHiddenInFile, kObjectHiddenInFile);
    EXPECT_EQ(scene.objects[0].parentId, -1);
    // Parent numbers in headers are node ids: nodes[1] names parent 0 and gets nodes[0].
    EXPECT_EQ(scene.nodes[1]->parent, scene.nodes[0].get());
    EXPECT_EQ(scene.objects[1].parentId,
              1);  // last node header for "ball" had parent node 7 (ball)
    EXPECT_EQ(scene.startFrame, 0);
    EXPECT_EQ(scene.endFrame, 100);
}

TEST(MotionReader, DummyAndAmbientNodes) {
    nScene scene;
    const std::string file =
        File3ds(World(), {FrameRange(0, 10),
                          Node(kChunkAmbientNode,
                               {NodeHeader("$AMBIENT$", 0, -1),
                                Track(kChunkColorTrack, 0, {{0, {1, 0.5f, 0}}, {10, {0, 0, 1}}})}),
                          Node(kChunkObjectNode, {NodeId(3), NodeHeader("$$$DUMMY", 0, -1),
                                                  Chunk(kChunkInstanceName).Name("pivot-helper")}),
                          Node(kChunkObjectNode, {NodeId(4), NodeHeader("box", 0, 3)})});
    ASSERT_EQ(LoadBoth(file, scene), kErrNone);
    EXPECT_EQ(scene.cameras.size(), 1u);
    ASSERT_EQ(scene.objects.size(), 3u);  // two meshes and the dummy
    const nObject& dummy = scene.objects[2];
    EXPECT_EQ(dummy.id, 1027);
    EXPECT_EQ(dummy.flags, kObjectDummy);
    EXPECT_EQ(dummy.name, "pivot-helper");
    // The box node's parent is node 3, the dummy. So the box's parentId is the dummy's object id,
    // not the node id.
    EXPECT_EQ(scene.objects[0].parentId, 1027);
    ASSERT_EQ(scene.ambients.size(), 1u);
    EXPECT_EQ(scene.nodes[0]->type, kNodeAmbient);
    EXPECT_FLOAT_EQ(scene.ambients[0].color.g, 0.5f);  // evaluated at frame 0 after loading
    EXPECT_EQ(scene.ambients[0].id, 1024);
}

TEST(MotionReader, FailuresLeaveTheWorldWithoutMotion) {
    struct Case {
        const char* name;
        std::vector<Chunk> keyframer;
        int want;
    };
    // Names are looked up only among records of the node's own kind, so an object node naming the
    // camera fails just like an unknown name. A name without its terminating zero is reported as a
    // corrupted file instead.
    const Case cases[] = {
        {"unknown node name", {FrameRange(0, 10), ObjectNode("nobody", -1)}, kErrNotFound},
        {"object node naming a camera", {FrameRange(0, 10), ObjectNode("cam", -1)}, kErrNotFound},
        {"camera node naming an object",
         {Node(kChunkCameraNode, {NodeHeader("box", 0, -1)})},
         kErrNotFound},
        {"morph key naming no object",
         {ObjectNode("box", -1),
          Chunk(kChunkObjectNode).Add(NodeHeader("ball", 0, -1)).Add(MorphTrack({{0, "gone"}}))},
         kErrNotFound},
        {"track for a node id without node",
         {ObjectNode("box", -1),
          Node(kChunkObjectNode, {NodeId(5), Track(kChunkPositionTrack, 0, {{0, {1, 2, 3}}})})},
         kErrNotFound},
        {"name without terminator",
         {Node(kChunkObjectNode, {Chunk(kChunkNodeHeader).Raw("box")})},
         kErrCorruptedFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nScene scene;
        EXPECT_EQ(LoadBoth(File3ds(World(), c.keyframer), scene), c.want);
        // After any of these errors, nodes read before the failure are discarded, while the two
        // meshes and the camera from the world part remain.
        EXPECT_TRUE(scene.nodes.empty());
        EXPECT_EQ(scene.objects.size(), 2u);
        EXPECT_EQ(scene.cameras.size(), 1u);
    }
}

TEST(MotionReader, PositionColourKeysAndPivot) {
    nScene scene;
    const std::string file = File3ds(
        World(), {FrameRange(0, 20),
                  ObjectNode("box", -1,
                             {Chunk(kChunkPivot).Floats({1, 2, 3}),
                              Track(kChunkPositionTrack, 0, {{0, {1, 2, 3}}, {20, {4, 5, 6}}})}),
                  Node(kChunkOmniLightNode, {NodeHeader("lamp", 0, -1),
                                             Track(kChunkColorTrack, 0, {{0, {1, 0.5f, 0}}})})});
    ASSERT_EQ(LoadBoth(file, scene), kErrNone);
    const nObject& box = scene.objects[0];
    // File coordinates have y and z swapped on reading, so the pivot (1, 2, 3) is stored as (1, 3,
    // 2). The vertices are shifted by it.
    EXPECT_EQ(box.pivot.y, 3);
    EXPECT_EQ(box.vertices[0].position.x, 0);  // (1, 3, 2) minus the pivot (1, 3, 2)
    EXPECT_EQ(box.vertices[0].position.y, 0);
    const nTrack* position = scene.nodes[0]->tracks[0].get();
    ASSERT_NE(position, nullptr);
    // Position keys get the same y/z swap. The colour key below is not swapped, so its green 0.5
    // stays in y.
    EXPECT_EQ(position->keys[0].vectorValue.y, 3);
    EXPECT_EQ(position->keys[0].vectorValue.z, 2);
    EXPECT_EQ(position->keys[0].splineValue[3], 1);
    EXPECT_EQ(box.position.y, 3);  // evaluated at frame 0
    const nTrack* color = scene.nodes[1]->tracks[1].get();
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->keys[0].vectorValue.y, 0.5f);
    EXPECT_EQ(scene.lights[0].color.r, 1);
}

TEST(MotionReader, RotationKeysSumWholeRadians) {
    nScene scene;
    const std::string file = File3ds(
        World(),
        {FrameRange(0, 20), ObjectNode("box", -1,
                                       {Track(kChunkRotationTrack, 0,
                                              {{0, {1.7f, 0, 0, 1}}, {20, {2.9f, 0, 0, 1}}})})});
    ASSERT_EQ(LoadBoth(file, scene), kErrNone);
    const nTrack* rotation = scene.nodes[0]->tracks[2].get();
    ASSERT_NE(rotation, nullptr);
    // The stored spline angles are whole numbers, 1 and 3, not the file's 1.7 and 2.9.
    EXPECT_EQ(rotation->keys[0].splineValue[0], 1);
    EXPECT_EQ(rotation->keys[1].splineValue[0], 3);
    EXPECT_EQ(rotation->keys[0].splineValue[2], 1);  // axis (0, 0, 1) becomes (0, 1, 0)
    // The second key is relative: absolute angle 1.7 + 2.9 about engine y.
    const nQuaternion want = nQuaternion::FromAxisAngle(4.6f, 0, 1, 0);
    EXPECT_NEAR(std::fabs(nQuaternion::Dot(rotation->keys[1].rotation, want)), 1, 1e-5);
}

TEST(MotionReader, TrackFlagsSplineFlagsAndHideStates) {
    struct ModeCase {
        std::uint16_t flags;
        int mode;
    };
    // The low bits of the track flags choose the mode: 3 gives loop, 2 gives repeat and 1 gives
    // single pass.
    for (const ModeCase c :
         {ModeCase{0x0003, kTrackLoop}, {0x0002, kTrackRepeat}, {0x0001, kTrackSinglePass}}) {
        nScene scene;
        const std::string file = File3ds(
            World(), {FrameRange(0, 20),
                      ObjectNode("box", -1,
                                 {Track(kChunkPositionTrack, c.flags,
                                        {{0, {1, 2, 3}, 0x0021, {0.5f, 99}},
                                         {20, {4, 5, 6}, 0x0018, {0.25f, 0.75f}}}),
                                  Track(kChunkHideTrack, 0, {{10, {}}, {20, {}}, {30, {}}})})});
        ASSERT_EQ(LoadBoth(file, scene), kErrNone);
        const nTrack* t = scene.nodes[0]->tracks[0].get();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->mode, c.mode);
        EXPECT_EQ(t->keys[0].tension, 0.5f);  // bit 0; the bit-5 float is dropped
        EXPECT_EQ(t->keys[0].vectorValue.x, 1);
        EXPECT_EQ(t->keys[1].easeTo, 0.25f);
        EXPECT_EQ(t->keys[1].easeFrom, 0.75f);
        // Slot 4 holds the hide track on object nodes, matching the slot table in the library
        // tests.
        const nTrack* hide = scene.nodes[0]->tracks[4].get();
        ASSERT_NE(hide, nullptr);
        EXPECT_EQ(hide->keys[0].state, 1);
        EXPECT_EQ(hide->keys[1].state, 0);
        EXPECT_EQ(hide->keys[2].state, 1);
    }
}

TEST(MotionReader, CameraTargetAndLightTargetNodes) {
    nScene scene;
    const std::string file = File3ds(
        World(),
        {FrameRange(0, 10),
         Node(kChunkCameraNode, {NodeHeader("cam", 0, -1), Track(kChunkFovTrack, 0, {{0, {30}}}),
                                 Track(kChunkRollTrack, 0, {{0, {12}}})}),
         Node(kChunkCameraTargetNode,
              {NodeHeader("cam", 0, -1), Track(kChunkPositionTrack, 0, {{0, {1, 2, 3}}})}),
         Node(kChunkLightTargetNode, {NodeHeader("lamp", 0, 0)})});
    ASSERT_EQ(LoadBoth(file, scene), kErrNone);
    EXPECT_EQ(scene.nodes[0]->type, kNodeCamera);
    EXPECT_EQ(scene.nodes[1]->type, kNodeCameraTarget);
    EXPECT_EQ(scene.nodes[2]->type, kNodeLightTarget);
    EXPECT_EQ(scene.cameras[0].fov, 30);
    EXPECT_EQ(scene.cameras[0].roll, 12);
    // The target node's position key (1, 2, 3) is evaluated into the camera's target with y and z
    // swapped, so target.y is 3.
    EXPECT_EQ(scene.cameras[0].target.y, 3);
    EXPECT_EQ(scene.lights[0].targetParentId, -1);  // parent node is a camera: no object id
}

}  // namespace
