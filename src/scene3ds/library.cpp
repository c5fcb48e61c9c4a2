/*
 * Front end of the scene library. One process-wide state holds the current scene, configuration
 * flags, an active value and an optional path resolver, and the overloads without a scene argument
 * work on that current scene. Loading picks the readers by file extension, reads the whole file
 * through ReadShowFile and runs the readers over a chunk cursor; the world read empties the scene
 * and must come before the motion read. A failed world read frees the world and a failed motion
 * read drops the nodes, while a good motion read sets frame 0 and updates the scene. Nodes are
 * owned by the scene through unique_ptr, linked into trees by id, and given tracks in slots chosen
 * by node type.
 */
#include "scene3ds/library.h"

#include <cctype>
#include <utility>

#include "scene3ds/chunk_walker.h"
#include "scene3ds/library_internal.h"
#include "scene3ds/show_file.h"

namespace {

// Shared by every caller. InitLibrary resets the scene, the active value and the flags, while the
// resolver survives both InitLibrary and DoneLibrary.
struct LibraryState {
    nScene* currentScene = nullptr;
    int configFlags = 0;
    int active = 0;
    nScenePathResolver resolvePath;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

using ReaderFn = nErrorCode (*)(nChunkFile&, nScene&);

struct Format {
    const char* extension;
    ReaderFn world;
    ReaderFn motion;
};

// Maps an extension to its world and motion readers; FindFormat compares the extension without
// regard to case.
constexpr Format kFormats[] = {{"3DS", ReadWorld, ReadMotion}};

bool EqualsIgnoreCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    // Both strings must end together: "3ds" matches "3DS", while "3D" and "3DSX" do not.
    return i == a.size() && !b[i];
}

// The format named by the text after the file name's first '.'.
const Format* FindFormat(const std::string& fileName) {
    // Uses the first dot, not the last: "scene.v2.3ds" yields "v2.3ds", which names no format.
    const std::size_t dot = fileName.find('.');
    if (dot == std::string::npos) return nullptr;
    const std::string extension = fileName.substr(dot + 1);
    for (const Format& format : kFormats) {
        if (EqualsIgnoreCase(extension, format.extension)) return &format;
    }
    return nullptr;
}

// The scene file whole, or the error code of a load that cannot have it: a file that
// does not open (or is no regular file) is not found, one above the bound for scenes
// is as good as damaged.
nErrorCode ReadSceneFile(const std::string& fileName, ShowFileBytes& bytes) {
    const nScenePathResolver& resolve = State().resolvePath;
    // The resolver, when set, maps the name before opening; the format was already chosen from the
    // unmapped name.
    switch (ReadShowFile(resolve ? resolve(fileName) : fileName, kMaxSceneBytes, bytes)) {
        case ShowFileStatus::Ok:
            return kErrNone;
        case ShowFileStatus::CannotOpen:
            return kErrFileNotFound;
        case ShowFileStatus::NoMemory:
            return kErrNoMemory;
        // An oversized file and a failed read both come out as kErrCorruptedFile, as does any
        // status not listed.
        case ShowFileStatus::TooLarge:
        case ShowFileStatus::ReadError:
            break;
    }
    return kErrCorruptedFile;
}

// flags is not touched here, so a kSceneComputeNormals request set before LoadWorld still reaches
// FinishWorld.
void ResetForWorld(nScene& scene) {
    scene.startFrame = scene.endFrame = scene.currentFrame = 0.0f;
    scene.objects.clear();
    scene.cameras.clear();
    scene.lights.clear();
    scene.materials.clear();
    scene.ambients.clear();
    scene.nodes.clear();
}

// The reader fills the scene it is given; the caller's selection stays.
nErrorCode RunReader(ReaderFn reader, std::span<const std::uint8_t> bytes, nScene& scene) {
    nChunkFile file(bytes);
    return reader(file, scene);
}

nErrorCode FinishWorld(nErrorCode result, nScene& scene) {
    if (result != kErrNone) {
        scene.FreeWorld();
        return result;
    }
    // Normals are computed only after a fully successful read.
    if (scene.flags & kSceneComputeNormals) {
        for (nObject& object : scene.objects) object.ComputeNormals();
    }
    return kErrNone;
}

nScene* Current() { return State().currentScene; }

// Whether the frame operations may work on the scene.
nErrorCode FrameState(const nScene* scene) {
    if (!scene || scene->nodes.empty()) return kErrSceneNotLoaded;
    // A start and end frame that are equal, such as both left at 0 by ResetForWorld, mean no
    // frames.
    if (scene->endFrame - scene->startFrame == 0.0f) return kErrNoFrames;
    return kErrNone;
}

nErrorCode SetFrameOf(nScene* scene, float frame) {
    if (const nErrorCode r = FrameState(scene)) return r;
    // The range is half-open: with frames 0 to 100, 100 is rejected and 99.5 is accepted.
    if (!(scene->startFrame <= frame && frame < scene->endFrame)) return kErrInvalidFrame;
    scene->currentFrame = frame;
    return kErrNone;
}

nErrorCode FinishMotion(nErrorCode result, nScene& scene) {
    if (result != kErrNone) {
        FreeMotion(&scene);
        return result;
    }
    // The result is not checked: if there are no nodes or frames, or 0 lies outside the range,
    // currentFrame keeps its value and UpdateScene still runs.
    SetFrameOf(&scene, 0.0f);
    scene.UpdateScene();
    return kErrNone;
}

template <typename Records>
auto* FindNamed(nScene& scene, Records nScene::*records, const std::string& name) {
    using Record = typename Records::value_type;
    for (Record& record : scene.*records) {
        if (record.name == name) return &record;
    }
    return static_cast<Record*>(nullptr);
}

// Applies a lookup to the current scene; none without one.
template <typename Record>
Record* InCurrent(Record* (*find)(nScene&, const std::string&), const std::string& name) {
    nScene* scene = Current();
    return scene ? find(*scene, name) : nullptr;
}

template <typename Records, typename Record>
nErrorCode AppendRecord(Records nScene::*records, const Record& record) {
    nScene* scene = Current();
    if (!scene) return kErrSceneNotLoaded;
    (scene->*records).push_back(record);
    return kErrNone;
}

}  // namespace

nErrorCode InitLibrary(int configFlags) {
    State().currentScene = nullptr;
    State().active = 0;
    State().configFlags = configFlags;
    return kErrNone;
}

// Leaves the active value and the path resolver as they are.
nErrorCode DoneLibrary() {
    State().currentScene = nullptr;
    State().configFlags = 0;
    return kErrNone;
}

int LibraryConfigFlags() { return State().configFlags; }

nErrorCode SetCurrentScene(nScene* scene) {
    if (!scene) return kErrNullPointer;
    State().currentScene = scene;
    return kErrNone;
}

nErrorCode GetCurrentScene(nScene*& scene) {
    scene = State().currentScene;
    return kErrNone;
}

nErrorCode SetActive(int value) {
    State().active = value;
    return kErrNone;
}

nErrorCode GetActive(int& value) {
    value = State().active;
    return kErrNone;
}

nErrorCode CreateScene(std::unique_ptr<nScene>& scene) {
    scene = std::make_unique<nScene>();
    return kErrNone;
}

void SetScenePathResolver(nScenePathResolver resolver) {
    State().resolvePath = std::move(resolver);
}

nErrorCode LoadWorld(const std::string& fileName, nScene* scene) {
    if (!scene) return kErrNullPointer;
    const Format* format = FindFormat(fileName);
    if (!format) return kErrUnsupportedFormat;
    // The scene is emptied before the file is read, so a missing or unreadable file still leaves
    // it without records.
    ResetForWorld(*scene);
    ShowFileBytes bytes;
    if (const nErrorCode error = ReadSceneFile(fileName, bytes)) return error;
    return FinishWorld(RunReader(format->world, bytes.Span(), *scene), *scene);
}

nErrorCode LoadMotion(const std::string& fileName, nScene* scene) {
    if (!scene) return kErrNullPointer;
    // An empty scene is refused: the world must be loaded into it first.
    if (scene->IsEmpty()) return kErrSceneNotLoaded;
    const Format* format = FindFormat(fileName);
    if (!format) return kErrUnsupportedFormat;
    ShowFileBytes bytes;
    if (const nErrorCode error = ReadSceneFile(fileName, bytes)) return error;
    return FinishMotion(RunReader(format->motion, bytes.Span(), *scene), *scene);
}

// Reads the same file twice, once for each reader; a world failure skips the motion read.
nErrorCode LoadWorldAndMotion(const std::string& fileName, nScene* scene) {
    if (const nErrorCode r = LoadWorld(fileName, scene)) return r;
    return LoadMotion(fileName, scene);
}

nErrorCode LoadWorldFromBytes(std::span<const std::uint8_t> bytes, nScene* scene) {
    if (!scene) return kErrNullPointer;
    // The byte variants always use the 3DS readers and skip both the extension check and file
    // handling.
    ResetForWorld(*scene);
    return FinishWorld(RunReader(ReadWorld, bytes, *scene), *scene);
}

nErrorCode LoadMotionFromBytes(std::span<const std::uint8_t> bytes, nScene* scene) {
    if (!scene) return kErrNullPointer;
    if (scene->IsEmpty()) return kErrSceneNotLoaded;
    return FinishMotion(RunReader(ReadMotion, bytes, *scene), *scene);
}

nErrorCode FreeMotion(nScene* scene) {
    // A scene with no nodes gives kErrNullPointer, just as a null scene does.
    if (!scene || scene->nodes.empty()) return kErrNullPointer;
    scene->nodes.clear();
    return kErrNone;
}

nErrorCode GetFrameRange(float& start, float& end) {
    if (const nErrorCode r = FrameState(Current())) return r;
    start = Current()->startFrame;
    end = Current()->endFrame;
    return kErrNone;
}

nErrorCode SetFrame(float frame) { return SetFrameOf(Current(), frame); }

nErrorCode GetFrame(float& frame) {
    if (const nErrorCode r = FrameState(Current())) return r;
    frame = Current()->currentFrame;
    return kErrNone;
}

nObject* FindObject(nScene& scene, const std::string& name) {
    return FindNamed(scene, &nScene::objects, name);
}
nCamera* FindCamera(nScene& scene, const std::string& name) {
    return FindNamed(scene, &nScene::cameras, name);
}
nLight* FindLight(nScene& scene, const std::string& name) {
    return FindNamed(scene, &nScene::lights, name);
}
nMaterial* FindMaterial(nScene& scene, const std::string& name) {
    return FindNamed(scene, &nScene::materials, name);
}

nObject* FindObject(const std::string& name) { return InCurrent(FindObject, name); }
nCamera* FindCamera(const std::string& name) { return InCurrent(FindCamera, name); }
nLight* FindLight(const std::string& name) { return InCurrent(FindLight, name); }
nMaterial* FindMaterial(const std::string& name) { return InCurrent(FindMaterial, name); }

nObject* FindObjectById(int id) {
    nScene* scene = Current();
    return scene ? scene->ObjectById(id) : nullptr;
}

// Each overload copies the record onto the end of the current scene's list; nothing checks for a
// duplicate name.
nErrorCode AddRecord(const nCamera& camera) { return AppendRecord(&nScene::cameras, camera); }
nErrorCode AddRecord(const nLight& light) { return AppendRecord(&nScene::lights, light); }
nErrorCode AddRecord(const nObject& object) { return AppendRecord(&nScene::objects, object); }
nErrorCode AddRecord(const nMaterial& material) {
    return AppendRecord(&nScene::materials, material);
}

nErrorCode AddNode(nScene& scene, int type, int id, int parentId, nTrackSet tracks,
                   nNodeRecord record) {
    auto owned = std::make_unique<nNode>();
    nNode* node = owned.get();
    node->type = type;
    node->id = id;
    node->tracks = std::move(tracks);
    node->record = record;
    scene.nodes.push_back(std::move(owned));
    // The node is already stored when its parent is sought, so a parent added after it is never
    // linked; -1 leaves it a root.
    if (parentId == -1) return kErrNone;
    for (const auto& candidate : scene.nodes) {
        if (candidate->id != parentId) continue;
        node->parent = candidate.get();
        // Head insertion means a parent lists its children newest first. Every node with the
        // matching id takes the new node as a child, and parent ends on the last of them.
        node->nextSibling = candidate->firstChild;
        candidate->firstChild = node;
    }
    return kErrNone;
}

nErrorCode AddNode(int type, int id, int parentId, nTrackSet tracks, nNodeRecord record) {
    nScene* scene = Current();
    if (!scene) return kErrSceneNotLoaded;
    return AddNode(*scene, type, id, parentId, std::move(tracks), record);
}

// Gives the slot of a track kind in a node's track set, by node type, and -1 when that type has no
// such track. A spotlight roll track goes to slot 2, and an object morph track to slot 3.
int TrackSlot(int nodeType, int kind) {
    switch (nodeType) {
        case kNodeCamera:
            return kind == kTrackPosition ? 0 : kind == kTrackFov ? 1 : kind == kTrackRoll ? 2 : -1;
        case kNodeCameraTarget:
        case kNodeLightTarget:
            return kind == kTrackPosition ? 0 : -1;
        case kNodeOmniLight:
            return kind == kTrackPosition ? 0 : kind == kTrackColor ? 1 : -1;
        case kNodeSpotLight:
            return kind == kTrackPosition ? 0
                   : kind == kTrackColor  ? 1
                   : kind == kTrackRoll   ? 2
                                          : -1;
        case kNodeObject:
            switch (kind) {
                case kTrackPosition:
                    return 0;
                case kTrackScale:
                    return 1;
                case kTrackRotation:
                    return 2;
                case kTrackMorph:
                    return 3;
                case kTrackHide:
                    return 4;
                default:
                    return -1;
            }
        case kNodeAmbient:
            return kind == kTrackColor ? 0 : -1;
        default:
            return -1;
    }
}

nErrorCode AttachTrack(nScene& scene, int kind, int id, std::unique_ptr<nTrack> track) {
    if (scene.nodes.empty()) return kErrSceneNotLoaded;
    for (const auto& node : scene.nodes) {
        if (node->id != id) continue;
        const int slot = TrackSlot(node->type, kind);
        // A kind with no slot drops the track, which the unique_ptr destroys, and still returns
        // kErrNone; only the first node with the id is tried.
        if (slot >= 0) node->tracks[slot] = std::move(track);
        return kErrNone;
    }
    // ErrorText shows this code as "internal error".
    return kErrNotFound;
}

nErrorCode AttachTrack(int kind, int id, std::unique_ptr<nTrack> track) {
    nScene* scene = Current();
    if (!scene) return kErrSceneNotLoaded;
    return AttachTrack(*scene, kind, id, std::move(track));
}
