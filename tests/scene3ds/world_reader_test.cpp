/*
 * Tests the world reader on 3DS bytes built in memory with the writer helpers, checking what
 * LoadWorldFromBytes leaves in a scene. The cases cover version checks, the exchange of the file's
 * y and z axes, the shared id counter, material colours and maps, lights, skipped unknown chunks
 * and face material groups. They also cover the mesh matrix, texture coordinates, name length, and
 * faces that name vertices which do not exist. Each test builds its file, loads it into a new or
 * reused nScene and reads the objects, lights, cameras and materials back. A failed load leaves
 * the scene empty, even when it held an earlier successful load.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "load_helpers.h"
#include "writer_3ds.h"

namespace {

// Each vertex has three distinct coordinates, which makes the y and z exchange visible.
const std::vector<Vec3> kTriangle = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};

TEST(WorldReader, VersionByte) {
    std::string file = File3ds({MeshObject("a", kTriangle, {{0, 1, 2, 0}})});
    nScene scene;
    // The byte at offset 28 of this writer's output is read as the version: 1 is refused and
    // leaves the scene empty, while 2 loads.
    file[28] = 1;
    EXPECT_EQ(LoadWorldFromBytes(AsBytes(file), &scene), kErrUnsupportedVersion);
    EXPECT_TRUE(scene.IsEmpty());
    file[28] = 2;
    EXPECT_EQ(LoadWorldFromBytes(AsBytes(file), &scene), kErrNone);
    // The first 28 bytes on their own are a corrupted file, even though the same scene has just
    // loaded.
    EXPECT_EQ(LoadWorldFromBytes(AsBytes(file.substr(0, 28)), &scene), kErrCorruptedFile);
}

// Exporters place the version chunks where they like, or leave them out; only
// their values count.
TEST(WorldReader, VersionChunksWhereverTheyStand) {
    const Chunk mesh = MeshObject("a", kTriangle, {{0, 1, 2, 0}});
    const auto fileVersion = [](std::uint32_t v) { return Chunk(kChunkFileVersion).U32(v); };
    const auto meshVersion = [](std::uint32_t v) { return Chunk(kChunkMeshVersion).U32(v); };
    // Builds a main chunk holding the inMain chunks, followed by an editor chunk holding the
    // inEditor ones.
    const auto file = [](std::vector<Chunk> inMain, std::vector<Chunk> inEditor) {
        Chunk editor(kChunkEditor);
        for (const Chunk& c : inEditor) editor.Add(c);
        Chunk main(kChunkMain);
        for (const Chunk& c : inMain) main.Add(c);
        return main.Add(editor).Bytes();
    };
    struct Case {
        const char* name;
        std::string file;
        int want;
    };
    // A version is tested wherever it stands under main or editor, even after the mesh. A file cut
    // short with version 0 reports the version rather than the cut. A version chunk holding only a
    // 16-bit number, and a five-byte file, are both corrupted.
    const Case cases[] = {
        {"file version only, a material where the mesh version usually is",
         file({fileVersion(3)}, {Material("m"), mesh}), kErrNone},
        {"no version chunk at all", file({}, {mesh}), kErrNone},
        {"a version of 256 is not its low byte", file({fileVersion(256)}, {mesh}), kErrNone},
        {"file version 1", file({fileVersion(1)}, {meshVersion(3), mesh}), kErrUnsupportedVersion},
        {"mesh version 1 after the mesh", file({fileVersion(3)}, {mesh, meshVersion(1)}),
         kErrUnsupportedVersion},
        {"file version 0 in a cut file", file({fileVersion(0)}, {mesh}).substr(0, 40),
         kErrUnsupportedVersion},
        {"version chunk too short for its number", file({Chunk(kChunkFileVersion).U16(3)}, {mesh}),
         kErrCorruptedFile},
        {"a lone header", std::string("\x4D\x4D\x06\x00\x00", 5), kErrCorruptedFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nScene world;
        EXPECT_EQ(LoadWorldFromBytes(AsBytes(c.file), &world), c.want);
        // Objects remain only when the load succeeds.
        EXPECT_EQ(world.objects.size(), c.want == kErrNone ? 1u : 0u);
        // The keyframer load applies the same test to its file.
        nScene motion;
        // motion first gets a world from a plain mesh. The case's bytes then go through the
        // keyframer load, which must give the same code.
        ASSERT_EQ(LoadWorldFromBytes(AsBytes(File3ds({mesh})), &motion), kErrNone);
        EXPECT_EQ(LoadMotionFromBytes(AsBytes(c.file), &motion), c.want);
    }
}

TEST(WorldReader, VerticesFacesAndAxisExchange) {
    nScene scene;
    // The face flag words 0x0018 and 0x0007 give wrap flags 3 and 0.
    ASSERT_EQ(LoadWorldFromBytes(AsBytes(File3ds({MeshObject(
                                     "tri", kTriangle, {{0, 1, 2, 0x0018}, {2, 1, 0, 0x0007}})})),
                                 &scene),
              kErrNone);
    ASSERT_EQ(scene.objects.size(), 1u);
    const nObject& o = scene.objects[0];
    EXPECT_EQ(o.name, "tri");
    EXPECT_EQ(o.vertexCount, 3);
    EXPECT_EQ(o.faceCount, 2);
    EXPECT_EQ(o.vertices[0].position.x, 1);
    // The file's (1, 2, 3) becomes (1, 3, 2): y and z are exchanged, and w is set to 1.
    EXPECT_EQ(o.vertices[0].position.y, 3);
    EXPECT_EQ(o.vertices[0].position.z, 2);
    EXPECT_EQ(o.vertices[0].position.w, 1);
    EXPECT_EQ(o.faces[0].wrapFlags, 3);
    EXPECT_EQ(o.faces[1].wrapFlags, 0);
    // faceIndices holds the same indices as unsigned values.
    EXPECT_EQ(o.faceIndices[1].a, 2u);
    EXPECT_EQ(o.faces[0].material, nullptr);
    EXPECT_EQ(o.parentId, -1);
    EXPECT_EQ(o.position.w, 0);  // the reader clears position, scale and pivot
}

TEST(WorldReader, SharedIdCounterAcrossKinds) {
    nScene scene;
    ASSERT_EQ(LoadWorldFromBytes(
                  AsBytes(File3ds({MeshObject("a", kTriangle, {}), MeshObject("b", kTriangle, {}),
                                   LightObject("l", {1, 2, 3}),
                                   CameraObject("c", {0, 0, 0}, {1, 0, 0}, 5, 35), Material("m")})),
                  &scene),
              kErrNone);
    // One counter numbers meshes, lights, cameras and materials in file order, from 0 to 4.
    EXPECT_EQ(scene.objects[0].id, 0);
    EXPECT_EQ(scene.objects[1].id, 1);
    EXPECT_EQ(scene.lights[0].id, 2);
    EXPECT_EQ(scene.cameras[0].id, 3);
    EXPECT_EQ(scene.materials[0].id, 4);
    // The light's file position (1, 2, 3) puts its z into y.
    EXPECT_EQ(scene.lights[0].position.y, 3);
    // Lens 35 becomes fov 63, as SetLens(35) gives.
    EXPECT_EQ(scene.cameras[0].fov, 63);
    EXPECT_EQ(scene.cameras[0].roll, 5);
}

TEST(WorldReader, ColoursAndPercentagesByParent) {
    nScene scene;
    // Byte colours are divided by 255, a float colour chunk is taken as it stands, and a
    // percentage of 25 becomes 0.25.
    const Chunk material = Material(
        "m", {Chunk(kChunkDiffuseColor).Add(ColorBytes(255, 128, 0)),
              Chunk(kChunkAmbientColor).Add(Chunk(kChunkColorFloat).Floats({0.25f, 0.5f, 0.75f})),
              Chunk(kChunkTransparency).Add(Percentage(25)),
              Chunk(kChunkTextureMap)
                  .Add(Percentage(80))
                  .Add(Chunk(kChunkMapFileName).Name("wood.jpg"))
                  .Add(Chunk(kChunkMapUScale).F32(2)),
              Chunk(kChunkBumpMap).Add(Chunk(kChunkMapFileName).Name("bump.jpg")),
              Chunk(kChunkTwoSided), Chunk(kChunkSoften), Chunk(kChunkShading).U16(3)});
    ASSERT_EQ(
        LoadWorldFromBytes(
            AsBytes(File3ds({Chunk(kChunkBackgroundColor).Add(ColorBytes(1, 2, 3)), material})),
            &scene),
        kErrNone);
    const nMaterial& m = scene.materials[0];
    EXPECT_FLOAT_EQ(m.diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(m.diffuse.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(m.diffuse.b, 0.0f);
    EXPECT_FLOAT_EQ(m.ambient.b, 0.75f);
    EXPECT_FLOAT_EQ(m.transparency, 0.25f);
    EXPECT_EQ(m.shininess, 0);  // the percentage under the map went nowhere
    EXPECT_EQ(m.textureMap.fileName, "wood.jpg");
    EXPECT_EQ(m.textureMap.uScale, 2);
    EXPECT_EQ(m.bumpMap.fileName, "bump.jpg");
    // The two-sided and soften chunks carry no data; with both present, the flags come to 3.
    EXPECT_EQ(m.flags, 3);
    EXPECT_EQ(m.shading, 3);
}

TEST(WorldReader, LightColourAndSpot) {
    nScene scene;
    ASSERT_EQ(LoadWorldFromBytes(
                  AsBytes(File3ds({LightObject(
                      "spot", {0, 0, 5},
                      {ColorBytes(255, 0, 0), Chunk(kChunkSpotlight).Floats({1, 2, 3, 20, 40})})})),
                  &scene),
              kErrNone);
    const nLight& l = scene.lights[0];
    EXPECT_EQ(l.type, kLightSpot);
    EXPECT_EQ(l.color.r, 1);
    EXPECT_EQ(l.target.y, 3);
    EXPECT_EQ(l.target.w, 1);
    EXPECT_EQ(l.falloff, 40);
}

TEST(WorldReader, UnknownChunksSkippedWithTheirSubtree) {
    // An unknown chunk that contains a known one (a mesh) is skipped whole.
    nScene scene;
    ASSERT_EQ(
        LoadWorldFromBytes(AsBytes(File3ds({Chunk(0x7777).Add(MeshObject("hidden", kTriangle, {})),
                                            MeshObject("seen", kTriangle, {})})),
                           &scene),
        kErrNone);
    ASSERT_EQ(scene.objects.size(), 1u);
    EXPECT_EQ(scene.objects[0].name, "seen");
}

TEST(WorldReader, FaceMaterialGroups) {
    nScene scene;
    const std::string good =
        File3ds({Material("red"), MeshObject("o", kTriangle, {{0, 1, 2, 0}, {0, 1, 2, 0}}, {},
                                             {FaceMaterial("red", {1, 9})})});
    ASSERT_EQ(LoadWorldFromBytes(AsBytes(good), &scene), kErrNone);
    const nObject& o = scene.objects[0];
    EXPECT_EQ(o.faces[0].material, nullptr);
    EXPECT_EQ(o.faces[1].material, &scene.materials[0]);
    // materialId is the material's index in scene.materials.
    EXPECT_EQ(o.faces[1].materialId, 0);

    const std::string missing =
        File3ds({MeshObject("o", kTriangle, {{0, 1, 2, 0}}, {}, {FaceMaterial("blue", {0})})});
    // A group naming a material the file lacks fails the whole load, and the scene that held the
    // first file is left empty.
    EXPECT_EQ(LoadWorldFromBytes(AsBytes(missing), &scene), kErrNotFound);
    EXPECT_TRUE(scene.IsEmpty());
}

// The twelve floats are three axes followed by the origin, in file axes. Each vertex has the
// origin subtracted and the axes undone before y and z are exchanged. For example, identity with
// origin (5, 0, 0) turns (1, 2, 3) into (-4, 2, 3) and then (-4, 3, 2), and an x axis of length 2
// halves x to 0.5.
TEST(WorldReader, MeshMatrixMovesVerticesIntoObjectSpace) {
    struct Case {
        const char* name;
        std::initializer_list<float> matrix;
        Vec3 want;  // vertex (1, 2, 3) after the reader, engine axes
    };
    const Case cases[] = {
        {"identity, origin (5, 0, 0)", {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0}, {-4, 3, 2}},
        {"zero first axis counts as identity", {0, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0}, {-4, 3, 2}},
        {"x axis scaled by 2", {2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {0.5f, 3, 2}},
        {"origin (0, 0, 1) in file axes", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1}, {1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nScene scene;
        ASSERT_EQ(LoadWorldFromBytes(
                      AsBytes(File3ds({MeshObject("o", {{1, 2, 3}}, {},
                                                  {Chunk(kChunkMeshMatrix).Floats(c.matrix)})})),
                      &scene),
                  kErrNone);
        const nVector& p = scene.objects[0].vertices[0].position;
        EXPECT_FLOAT_EQ(p.x, c.want.x);
        EXPECT_FLOAT_EQ(p.y, c.want.y);
        EXPECT_FLOAT_EQ(p.z, c.want.z);
    }
}

TEST(WorldReader, TexCoordsKeepTheirOwnLength) {
    nScene scene;
    Chunk uv(kChunkTexCoords);
    // A count of 2, then two u, v pairs: (0.5, 1) and (0, 0.25).
    uv.U16(2).Floats({0.5f, 1, 0, 0.25f});
    ASSERT_EQ(LoadWorldFromBytes(
                  AsBytes(File3ds({MeshObject("o", kTriangle, {{0, 1, 2, 0}}, {uv})})), &scene),
              kErrNone);
    const nObject& o = scene.objects[0];
    ASSERT_EQ(o.texCoordSets.size(), 1u);
    ASSERT_EQ(o.texCoordSets[0].size(), 2u);  // shorter than the three vertices
    EXPECT_EQ(o.texCoordSets[0][1][1], 0.25f);
    const nObject copy = o;  // deep copy
    // The copy owns its own buffer yet holds equal values.
    EXPECT_NE(copy.texCoordSets[0].data(), o.texCoordSets[0].data());
    EXPECT_EQ(copy.texCoordSets[0], o.texCoordSets[0]);
}

TEST(WorldReader, LongNamesAreTruncated) {
    const std::string longName(100, 'x');
    nScene scene;
    ASSERT_EQ(LoadWorldFromBytes(AsBytes(File3ds({MeshObject(longName, kTriangle, {})})), &scene),
              kErrNone);
    // A 100-character name comes back as its first 63 characters.
    EXPECT_EQ(scene.objects[0].name, std::string(63, 'x'));
}

TEST(WorldReader, FacesNamingMissingVerticesDrawNothing) {
    nScene scene;
    // Normals are computed during this load, so they show whether the bad face reaches vertex 0.
    scene.Prepare(kSceneComputeNormals);
    ASSERT_EQ(LoadWorldFromBytes(
                  AsBytes(File3ds({MeshObject("o", kTriangle, {{0, 1, 2, 0}, {0, 1, 60000, 0}})})),
                  &scene),
              kErrNone);
    const nObject& o = scene.objects[0];
    EXPECT_EQ(o.faces[1].c, 60000);     // the face keeps what the file said
    EXPECT_EQ(o.faceIndices[1].c, 0u);  // the element array stays inside the vertices
    EXPECT_EQ(o.faceIndices[1].a, 0u);
    // Vertex 0's normal stays finite, so the face naming vertex 60000 did not spoil it.
    EXPECT_TRUE(std::isfinite(o.vertices[0].normal.x));
}

}  // namespace
