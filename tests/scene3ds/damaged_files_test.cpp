// Damaged and hostile files: each gives its error code, leaves an empty
// scene (world) or a scene without motion (keyframer), and never reads
// outside the file (run under ASan/UBSan in the sanitizer build).
#include <gtest/gtest.h>

#include <cstring>

#include "load_helpers.h"
#include "writer_3ds.h"

namespace {

// One triangle, used as the mesh data wherever a case needs a valid mesh.
const std::vector<Vec3> kTriangle = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};

// A file touching every chunk kind the loaders read. The world holds a material with colour and
// texture map, a mesh with texture coordinates, matrix and face material, a camera and a light.
// The keyframer holds a frame range, an object node with pivot and position, rotation and hide
// tracks, and a camera node with a roll track. Cutting the file anywhere lands inside one of
// these.
std::string FullFile() {
    Chunk uv(kChunkTexCoords);
    uv.U16(3).Floats({0, 0, 1, 0, 0, 1});
    return File3ds(
        {Material("m", {Chunk(kChunkDiffuseColor).Add(ColorBytes(1, 2, 3)),
                        Chunk(kChunkTextureMap).Add(Chunk(kChunkMapFileName).Name("t.jpg"))}),
         MeshObject("box", kTriangle, {{0, 1, 2, 0}},
                    {uv, Chunk(kChunkMeshMatrix).Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0})},
                    {FaceMaterial("m", {0})}),
         CameraObject("cam", {0, 0, 0}, {1, 1, 1}, 0, 35), LightObject("lamp", {1, 1, 1})},
        {FrameRange(0, 50),
         Node(kChunkObjectNode,
              {NodeHeader("box", 0, -1), Chunk(kChunkPivot).Floats({0, 0, 0}),
               Track(kChunkPositionTrack, 0, {{0, {1, 2, 3}}, {50, {3, 2, 1}}}),
               Track(kChunkRotationTrack, 0, {{0, {1, 0, 0, 1}}, {50, {2, 0, 1, 0}}}),
               Track(kChunkHideTrack, 0, {{10, {}}})}),
         Node(kChunkCameraNode, {NodeHeader("cam", 0, 0), Track(kChunkRollTrack, 0, {{0, {3}}})})});
}

TEST(DamagedFiles, TruncatedAtEveryOffset) {
    const std::string file = FullFile();
    nScene whole;
    // The whole file loads first, so every later failure comes from the cut alone.
    ASSERT_EQ(LoadBoth(file, whole), kErrNone);
    // Every prefix, from 0 bytes to one byte short of the whole, must be rejected as corrupted and
    // leave nothing in the scene.
    for (std::size_t size = 0; size < file.size(); ++size) {
        nScene scene;
        EXPECT_EQ(LoadWorldFromBytes(AsBytes(file.substr(0, size)), &scene), kErrCorruptedFile)
            << size;
        EXPECT_TRUE(scene.IsEmpty());
    }
}

// The world comes from the whole file, the keyframer from a cut copy whose
// main chunk length is mended, so only the keyframer chunk runs past the end.
TEST(DamagedFiles, TruncatedKeyframerLeavesWorld) {
    const std::string file = FullFile();
    // The first match of these two bytes is taken as the start of the keyframer chunk.
    const std::size_t keyframer = file.find(std::string("\x00\xB0", 2));
    ASSERT_NE(keyframer, std::string::npos);
    // Cuts start one byte into the keyframer chunk and step 3 bytes at a time to the end of the
    // file.
    for (std::size_t size = keyframer + 1; size < file.size(); size += 3) {
        std::string cut = file.substr(0, size);
        const std::uint32_t length = static_cast<std::uint32_t>(size);
        // Bytes 2 to 5 hold the main chunk's length, after its 2-byte id. Rewriting them to the
        // cut size keeps the main chunk whole, so only the keyframer runs short.
        std::memcpy(&cut[2], &length, 4);
        nScene scene;
        ASSERT_EQ(LoadWorldFromBytes(AsBytes(file), &scene), kErrNone);
        // The world loaded from the whole file stays: its camera remains while no node is kept.
        EXPECT_EQ(LoadMotionFromBytes(AsBytes(cut), &scene), kErrCorruptedFile) << size;
        EXPECT_TRUE(scene.nodes.empty());
        EXPECT_EQ(scene.cameras.size(), 1u);
    }
}

TEST(DamagedFiles, WorldChunkTable) {
    std::string deep;
    {
        Chunk inner = MeshObject("deep", kTriangle, {});
        // Nests 2000 editor chunks around one mesh; the walker must refuse this depth with an
        // error rather than follow it.
        for (int i = 0; i < 2000; ++i) inner = Chunk(kChunkEditor).Add(inner);
        deep = File3ds({inner});
    }
    // Three zero bytes, fewer than the 6-byte chunk header of id and length.
    const std::string lonely(3, '\0');
    struct Case {
        const char* name;
        std::string file;
        int want;
    };
    // Lengths 0 and 5 are below the 6-byte header, 0xFFFFFFFF runs past the file, and each count
    // of 65535 promises far more data than follows. Only a material that is named but never
    // defined gives kErrNotFound instead of kErrCorruptedFile.
    const Case cases[] = {
        {"chunk length 0", File3ds({Chunk(0x1234).ForceLength(0)}), kErrCorruptedFile},
        {"chunk length 5", File3ds({Chunk(0x1234).ForceLength(5)}), kErrCorruptedFile},
        {"chunk length 0xFFFFFFFF", File3ds({Chunk(kChunkMaterial).ForceLength(0xFFFFFFFF)}),
         kErrCorruptedFile},
        {"child longer than its parent",
         File3ds({Chunk(kChunkNamedObject)
                      .Name("o")
                      .Add(Chunk(kChunkTriangleMesh)
                               .Add(Chunk(kChunkVertexList).U16(0).ForceLength(200)))}),
         kErrCorruptedFile},
        {"nesting deeper than the walker allows", deep, kErrCorruptedFile},
        {"65535 vertices with little data",
         File3ds({Chunk(kChunkNamedObject)
                      .Name("o")
                      .Add(Chunk(kChunkTriangleMesh)
                               .Add(Chunk(kChunkVertexList).U16(65535).Floats({1, 2, 3})))}),
         kErrCorruptedFile},
        {"65535 faces with little data",
         File3ds(
             {Chunk(kChunkNamedObject)
                  .Name("o")
                  .Add(Chunk(kChunkTriangleMesh).Add(Chunk(kChunkFaceList).U16(65535).U16(0)))}),
         kErrCorruptedFile},
        {"65535 texture coordinates with little data",
         File3ds({Chunk(kChunkNamedObject)
                      .Name("o")
                      .Add(Chunk(kChunkTriangleMesh).Add(Chunk(kChunkTexCoords).U16(65535)))}),
         kErrCorruptedFile},
        {"65535 material faces with little data",
         File3ds(
             {Material("m"), MeshObject("o", kTriangle, {{0, 1, 2, 0}}, {},
                                        {Chunk(kChunkFaceMaterial).Name("m").U16(65535).U16(0)})}),
         kErrCorruptedFile},
        {"missing material",
         File3ds({MeshObject("o", kTriangle, {{0, 1, 2, 0}}, {}, {FaceMaterial("x", {0})})}),
         kErrNotFound},
        {"object name without terminator", File3ds({Chunk(kChunkNamedObject).Raw("no end")}),
         kErrCorruptedFile},
        {"material name without terminator",
         File3ds({Chunk(kChunkMaterial).Add(Chunk(kChunkMaterialName).Raw("m"))}),
         kErrCorruptedFile},
        {"short camera",
         File3ds({Chunk(kChunkNamedObject).Name("c").Add(Chunk(kChunkCamera).Floats({1, 2, 3}))}),
         kErrCorruptedFile},
        {"trailing bytes shorter than a header", File3ds({MeshObject("o", kTriangle, {})}) + lonely,
         kErrCorruptedFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nScene scene;
        // Each case loads into a scene that was already prepared, and the load must leave it empty
        // whatever the error.
        scene.Prepare(0x13);
        EXPECT_EQ(LoadWorldFromBytes(AsBytes(c.file), &scene), c.want);
        EXPECT_TRUE(scene.IsEmpty());
    }
}

TEST(DamagedFiles, KeyframerChunkTable) {
    // The world is always one valid mesh, so each case can fail only in the keyframer.
    const std::vector<Chunk> world = {MeshObject("box", kTriangle, {{0, 1, 2, 0}})};
    Chunk manyKeys(kChunkPositionTrack);
    // A position track claiming 65535 keys but holding data for only one.
    manyKeys.U16(0).U32(0).U32(0).U16(65535).U16(0).U16(0).U16(0).U16(0).Floats({1, 2, 3});
    Chunk manyRotations(kChunkRotationTrack);
    // A rotation track claiming 65535 keys with no key data at all.
    manyRotations.U16(0).U32(0).U32(0).U16(65535).U16(0);
    Chunk unterminatedMorph(kChunkMorphTrack);
    unterminatedMorph.U16(0).U32(0).U32(0).U16(1).U16(0).U16(0).U16(0).U16(0).Raw("box");
    Chunk missingParameters(kChunkRollTrack);
    // The last U16 sets every spline flag bit, so the reader expects optional floats that the
    // chunk never holds.
    missingParameters.U16(0).U32(0).U32(0).U16(1).U16(0).U16(0).U16(0).U16(0xFFFF);
    struct Case {
        const char* name;
        std::vector<Chunk> keyframer;
        int want;
    };
    const Case cases[] = {
        {"65535 keys with little data",
         {Node(kChunkObjectNode, {NodeHeader("box", 0, -1), manyKeys})},
         kErrCorruptedFile},
        {"65535 rotation keys, no data",
         {Node(kChunkObjectNode, {NodeHeader("box", 0, -1), manyRotations})},
         kErrCorruptedFile},
        {"missing node record",
         {Node(kChunkObjectNode, {NodeHeader("ghost", 0, -1)})},
         kErrNotFound},
        {"node header cut after the name",
         {Node(kChunkObjectNode, {Chunk(kChunkNodeHeader).Name("box").U16(0)})},
         kErrCorruptedFile},
        {"morph key name without terminator",
         {Node(kChunkObjectNode, {NodeHeader("box", 0, -1), unterminatedMorph})},
         kErrCorruptedFile},
        {"spline flags promising floats that are not there",
         {Node(kChunkObjectNode, {NodeHeader("box", 0, -1), missingParameters})},
         kErrCorruptedFile},
        {"keyframer chunk length 5", {Chunk(kChunkFrameRange).ForceLength(5)}, kErrCorruptedFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nScene scene;
        const std::string file = File3ds(world, c.keyframer);
        ASSERT_EQ(LoadWorldFromBytes(AsBytes(file), &scene), kErrNone);
        // The world loads cleanly first. The motion load must then fail with the case's error,
        // keep no nodes and leave the world's one object in place.
        EXPECT_EQ(LoadMotionFromBytes(AsBytes(file), &scene), c.want);
        EXPECT_TRUE(scene.nodes.empty());
        EXPECT_EQ(scene.objects.size(), 1u);
    }
}

TEST(DamagedFiles, ChunksOutOfPlaceAreHarmless) {
    // Data chunks with no record of their kind to fill: read and dropped.
    const std::string file =
        File3ds({Chunk(kChunkVertexList).U16(1).Floats({1, 2, 3}),
                 Chunk(kChunkSpotlight).Floats({1, 2, 3, 4, 5}),
                 Chunk(kChunkMapFileName).Name("x.jpg"), Chunk(kChunkTwoSided), ColorBytes(1, 2, 3),
                 Chunk(kChunkMeshMatrix).Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}),
                 Material("m", {Chunk(kChunkFaceList).U16(1).U16(0).U16(0).U16(0).U16(0)}),
                 MeshObject("o", kTriangle, {})},
                {Chunk(kChunkPivot).Floats({1, 2, 3}), Chunk(kChunkInstanceName).Name("renamed"),
                 Node(kChunkObjectNode, {NodeHeader("o", 0, -1)})});
    nScene scene;
    // Loading still succeeds. The stray map file name never reaches material m, and the instance
    // name outside any node leaves object o with its own name.
    EXPECT_EQ(LoadBoth(file, scene), kErrNone);
    ASSERT_EQ(scene.objects.size(), 1u);
    EXPECT_EQ(scene.objects[0].name, "o");
    EXPECT_EQ(scene.materials[0].textureMap.fileName, "");
}

}  // namespace
