/*
 * Tests the library's global functions: error texts, selecting the current scene, loading by file
 * name through an optional path resolver, frame-range checks, name and id lookups, building the
 * node tree and attaching tracks. Most calls work on the scene set by SetCurrentScene. DoneLibrary
 * drops that selection, after which calls report kErrSceneNotLoaded or return null. Scenes are
 * built in memory by the writer helpers, then loaded from bytes or from files in fresh temporary
 * folders.
 */
#include <gtest/gtest.h>

#include "load_helpers.h"
#include "support/test_paths.h"
#include "writer_3ds.h"

namespace {

const std::vector<Vec3> kTriangle = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};

// One mesh with one face, a 0 to 100 frame range and one object node naming the mesh. This is
// enough for both the world read and the keyframer read to succeed.
std::string SmallFile() {
    return File3ds({MeshObject("box", kTriangle, {{0, 1, 2, 0}})},
                   {FrameRange(0, 100), Node(kChunkObjectNode, {NodeHeader("box", 0, -1)})});
}

TEST(SceneLibrary, ErrorTexts) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {kErrNone, "internal error"},
        {kErrNoMemory, "not enough memory"},
        {kErrFileNotFound, "file not found"},
        {kErrCorruptedFile, "corrupted file"},
        {kErrUnsupportedVersion, "unsupported version"},
        {kErrUnsupportedFormat, "unsupported format"},
        {kErrInvalidFrame, "invalid frame number"},
        {kErrInvalidObjectName, "invalid object name"},
        {kErrNoFrames, "no frames in keyframer"},
        {kErrSceneNotLoaded, "scene not loaded"},
        {kErrNullPointer, "null pointer assignment"},
        {kErrInvalidParameter, "invalid parameter"},
        {kErrTooFewKeys, "less than 2 keys in spline"},
        {kErrSingularMatrix, "cannot inverse singular matrix"},
        {kErrBadObjectId, "bad object id"},
        {kErrObjectExists, "object already exist"},
        {16, "internal error"},
        {kErrNotFound, "internal error"},
        {-1, "internal error"},
    };
    // A code without its own text falls back to "internal error". This covers kErrNone itself, 16,
    // kErrNotFound and -1.
    for (const auto& c : cases) EXPECT_STREQ(ErrorText(c.code), c.text) << c.code;
    // The numbers are part of the interface: callers print and compare them.
    EXPECT_EQ(kErrFileNotFound, 2);
    EXPECT_EQ(kErrSceneNotLoaded, 9);
    EXPECT_EQ(kErrObjectExists, 15);
    EXPECT_EQ(kErrNotFound, 256);
}

// Scene names are relative, Windows style; the resolver maps them into dir.
void ResolveInto(const std::filesystem::path& dir) {
    // Backslashes become slashes, and the name is joined under dir. For example, "data\scene.3DS"
    // becomes dir/data/scene.3DS.
    SetScenePathResolver([dir](const std::string& name) {
        std::string path = name;
        for (char& c : path) c = c == '\\' ? '/' : c;
        return (dir / path).string();
    });
}

TEST(SceneLibrary, ExtensionDispatchAndMissingFiles) {
    const auto dir = FreshTempDir();
    std::filesystem::create_directories(dir / "data");
    WriteFileBytes(dir / "data" / "scene.3DS", SmallFile());
    ResolveInto(dir);
    struct Case {
        std::string name;
        int want;
    };
    const Case cases[] = {
        {"data\\scene.3DS", kErrNone},
        {"data\\missing.3ds", kErrFileNotFound},
        {"data\\scene.3dx", kErrUnsupportedFormat},
        {"data\\scene", kErrUnsupportedFormat},
        {"..\\data\\scene.3ds",
         kErrUnsupportedFormat},  // the text after the first '.' is ".\data..."
    };
    nScene other;
    // A different scene is selected first, so each load can be checked for leaving that selection
    // in place.
    SetCurrentScene(&other);
    for (const Case& c : cases) {
        nScene scene;
        // The extension decides the loader before any file is opened. The wrong extension ".3dx"
        // and a missing extension both give unsupported format, while a missing ".3ds" file gives
        // file not found.
        EXPECT_EQ(LoadWorld(c.name, &scene), c.want) << c.name;
        nScene* current = nullptr;
        GetCurrentScene(current);
        EXPECT_EQ(current, &other);  // loads restore the caller's selection
    }
    // Clearing the resolver and the library stops later tests from resolving names into this
    // temporary folder.
    SetScenePathResolver(nullptr);
    DoneLibrary();
}

TEST(SceneLibrary, WithoutResolverNamesOpenUnchanged) {
    const auto dir = FreshTempDir();
    WriteFileBytes(dir / "scene.3ds", SmallFile());
    const auto cwd = std::filesystem::current_path();
    // The working directory is changed so the bare name opens as given. Only EXPECTs follow, so
    // the restore at the end still runs.
    std::filesystem::current_path(dir);
    nScene scene;
    scene.Prepare(0);
    EXPECT_EQ(scene.Load("scene.3ds"), kErrNone);
    EXPECT_EQ(scene.objects.size(), 1u);
    // With no resolver the name is not changed, so on a case-sensitive filesystem "Scene.3ds" is
    // not found. The failed load also leaves the scene empty, dropping the earlier successful
    // load.
    EXPECT_EQ(scene.Load("Scene.3ds"), kErrFileNotFound);
    EXPECT_TRUE(scene.IsEmpty());
    std::filesystem::current_path(cwd);
}

TEST(SceneLibrary, LoadMotionNeedsRecordsFirst) {
    nScene scene;
    // The file path here does not exist, yet the result is kErrSceneNotLoaded rather than
    // kErrFileNotFound. So the check for loaded world records comes before the file is opened.
    EXPECT_EQ(LoadMotion("/nonexistent/file.3ds", &scene), kErrSceneNotLoaded);
    EXPECT_EQ(LoadMotionFromBytes(AsBytes(SmallFile()), &scene), kErrSceneNotLoaded);
}

TEST(SceneLibrary, FrameRangeRules) {
    nScene scene;
    ASSERT_EQ(LoadBoth(SmallFile(), scene), kErrNone);
    SetCurrentScene(&scene);
    float start = -1, end = -1, frame = -1;
    EXPECT_EQ(GetFrameRange(start, end), kErrNone);
    EXPECT_EQ(end, 100);
    // Valid frames run from 0 up to, but not including, the end frame. 100 is rejected, while a
    // fraction such as 99.5 is accepted and read back exactly.
    EXPECT_EQ(SetFrame(100), kErrInvalidFrame);
    EXPECT_EQ(SetFrame(-1), kErrInvalidFrame);
    EXPECT_EQ(SetFrame(99.5f), kErrNone);
    EXPECT_EQ(GetFrame(frame), kErrNone);
    EXPECT_EQ(frame, 99.5f);
    // An end frame of 0 counts as having no frames, for both SetFrame and GetFrame.
    scene.endFrame = 0;
    EXPECT_EQ(SetFrame(0), kErrNoFrames);
    EXPECT_EQ(GetFrame(frame), kErrNoFrames);
    // After FreeMotion, SetFrame reports scene not loaded. A second FreeMotion on the same scene
    // reports a null pointer, the same code as a null scene.
    FreeMotion(&scene);
    EXPECT_EQ(SetFrame(0), kErrSceneNotLoaded);
    EXPECT_EQ(FreeMotion(&scene), kErrNullPointer);
    EXPECT_EQ(FreeMotion(nullptr), kErrNullPointer);
    DoneLibrary();
    EXPECT_EQ(GetFrame(frame), kErrSceneNotLoaded);
}

TEST(SceneLibrary, LookupsTakeTheFirstMatch) {
    nScene scene;
    SetCurrentScene(&scene);
    nObject a, b;
    a.name = b.name = "twin";
    a.id = 1;
    b.id = 2;
    // Duplicate names are accepted. Lookups return the first record in the order added, and
    // FindObjectById returns the address of the stored copy.
    EXPECT_EQ(AddRecord(a), kErrNone);
    EXPECT_EQ(AddRecord(b), kErrNone);
    EXPECT_EQ(FindObject("twin")->id, 1);
    EXPECT_EQ(scene.ObjectByName("twin")->id, 1);
    EXPECT_EQ(FindObjectById(2), &scene.objects[1]);
    // Name lookup is case sensitive and limited to one kind of record, so an object's name is not
    // found among cameras.
    EXPECT_EQ(FindObject("Twin"), nullptr);
    EXPECT_EQ(FindCamera("twin"), nullptr);
    DoneLibrary();
    EXPECT_EQ(FindObject("twin"), nullptr);
    EXPECT_EQ(AddRecord(a), kErrSceneNotLoaded);
}

TEST(SceneLibrary, AddNodeChildOrderAndParents) {
    nScene scene;
    SetCurrentScene(&scene);
    // Each child is put in front of its parent's child list, so the last child added comes first.
    // An unknown parent id such as 99 is not an error; the node just gets no parent.
    EXPECT_EQ(AddNode(kNodeObject, 1, -1, {}, {}), kErrNone);
    EXPECT_EQ(AddNode(kNodeObject, 2, 1, {}, {}), kErrNone);  // A
    EXPECT_EQ(AddNode(kNodeObject, 3, 1, {}, {}), kErrNone);  // B
    EXPECT_EQ(AddNode(kNodeObject, 4, 99, {}, {}), kErrNone);
    const nNode* parent = scene.nodes[0].get();
    ASSERT_NE(parent->firstChild, nullptr);
    EXPECT_EQ(parent->firstChild->id, 3);  // B first: children in reverse order
    EXPECT_EQ(parent->firstChild->nextSibling->id, 2);
    EXPECT_EQ(parent->firstChild->nextSibling->nextSibling, nullptr);
    EXPECT_EQ(scene.nodes[3]->parent, nullptr);
    DoneLibrary();
    EXPECT_EQ(AddNode(kNodeObject, 5, -1, {}, {}), kErrSceneNotLoaded);
}

TEST(SceneLibrary, AttachTrackSlots) {
    nScene scene;
    SetCurrentScene(&scene);
    // With a scene selected but no nodes yet, AttachTrack reports kErrSceneNotLoaded rather than
    // kErrNotFound.
    EXPECT_EQ(AttachTrack(kTrackPosition, 0, std::make_unique<nTrack>()), kErrSceneNotLoaded);
    const int types[] = {kNodeCamera,      kNodeCameraTarget, kNodeOmniLight, kNodeSpotLight,
                         kNodeLightTarget, kNodeObject,       kNodeAmbient};
    // The ids 0 to 6 match the positions in scene.nodes, so each number below serves both as the
    // node id and as the index.
    for (int i = 0; i < 7; ++i) AddNode(types[i], i, -1, {}, {});
    // Expected slot per node type (row) and track kind 1..8 (column), -1 = dropped.
    const int slots[7][8] = {
        {0, -1, -1, 1, 2, -1, -1, -1},   {0, -1, -1, -1, -1, -1, -1, -1},
        {0, -1, -1, -1, -1, 1, -1, -1},  {0, -1, -1, -1, 2, 1, -1, -1},
        {0, -1, -1, -1, -1, -1, -1, -1}, {0, 2, 1, -1, -1, -1, 3, 4},
        {-1, -1, -1, -1, -1, 0, -1, -1},
    };
    for (int node = 0; node < 7; ++node) {
        for (int kind = 1; kind <= 8; ++kind) {
            auto track = std::make_unique<nTrack>();
            nTrack* raw = track.get();
            // AttachTrack succeeds even when a kind has no slot for the node type. For an object
            // node, kind 1 goes to slot 0 and kind 8 to slot 4; an ambient node keeps only kind 6,
            // in slot 0.
            EXPECT_EQ(AttachTrack(kind, node, std::move(track)), kErrNone);
            const int slot = slots[node][kind - 1];
            EXPECT_EQ(TrackSlot(types[node], kind), slot) << node << " " << kind;
            if (slot >= 0) {
                EXPECT_EQ(scene.nodes[node]->tracks[slot].get(), raw);
            }
        }
    }
    // An id that matches no node reports kErrNotFound.
    EXPECT_EQ(AttachTrack(kTrackPosition, 42, std::make_unique<nTrack>()), kErrNotFound);
    DoneLibrary();
}

}  // namespace
