#include "scene3ds/library.h"

#include <cctype>
#include <utility>

#include "scene3ds/chunk_walker.h"
#include "scene3ds/show_file.h"

namespace {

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

using ReaderFn = int (*)(nChunkFile&);

struct Format {
    const char* extension;
    ReaderFn world;
    ReaderFn motion;
};

constexpr Format kFormats[] = {{"3DS", ReadWorld, ReadMotion}};

bool EqualsIgnoreCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return i == a.size() && !b[i];
}

// The format named by the text after the file name's first '.'.
const Format* FindFormat(const std::string& fileName) {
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
int ReadSceneFile(const std::string& fileName, ShowFileBytes& bytes) {
    const nScenePathResolver& resolve = State().resolvePath;
    switch (ReadShowFile(resolve ? resolve(fileName) : fileName, kMaxSceneBytes, bytes)) {
        case ShowFileStatus::Ok:
            return kErrNone;
        case ShowFileStatus::CannotOpen:
            return kErrFileNotFound;
        case ShowFileStatus::NoMemory:
            return kErrNoMemory;
        case ShowFileStatus::TooLarge:
        case ShowFileStatus::ReadError:
            break;
    }
    return kErrCorruptedFile;
}

void ResetForWorld(nScene& scene) {
    scene.startFrame = scene.endFrame = scene.currentFrame = 0.0f;
    scene.objects.clear();
    scene.cameras.clear();
    scene.lights.clear();
    scene.materials.clear();
    scene.ambients.clear();
    scene.nodes.clear();
}

// Runs a reader with the scene current and the caller's selection restored.
int RunReader(ReaderFn reader, std::span<const std::uint8_t> bytes, nScene& scene) {
    nScene* const remembered = State().currentScene;
    State().currentScene = &scene;
    nChunkFile file(bytes);
    const int result = reader(file);
    State().currentScene = remembered;
    return result;
}

int FinishWorld(int result, nScene& scene) {
    if (result != kErrNone) {
        scene.FreeWorld();
        return result;
    }
    if (scene.flags & kSceneComputeNormals) {
        for (nObject& object : scene.objects) object.ComputeNormals();
    }
    return kErrNone;
}

int FinishMotion(int result, nScene& scene) {
    if (result != kErrNone) {
        FreeMotion(&scene);
        return result;
    }
    nScene* const remembered = State().currentScene;
    State().currentScene = &scene;
    SetFrame(0.0f);
    scene.UpdateScene();
    State().currentScene = remembered;
    return kErrNone;
}

nScene* Current() { return State().currentScene; }

bool HasFrames(int& error) {
    nScene* scene = Current();
    if (!scene || scene->nodes.empty()) {
        error = kErrSceneNotLoaded;
    } else if (scene->endFrame - scene->startFrame == 0.0f) {
        error = kErrNoFrames;
    } else {
        error = kErrNone;
    }
    return error == kErrNone;
}

template <typename Records>
auto* FindNamed(Records nScene::*records, const std::string& name) {
    using Record = typename Records::value_type;
    nScene* scene = Current();
    if (!scene) return static_cast<Record*>(nullptr);
    for (Record& record : scene->*records) {
        if (record.name == name) return &record;
    }
    return static_cast<Record*>(nullptr);
}

template <typename Records, typename Record>
int AppendRecord(Records nScene::*records, const Record& record) {
    nScene* scene = Current();
    if (!scene) return kErrSceneNotLoaded;
    (scene->*records).push_back(record);
    return kErrNone;
}

}  // namespace

const char* ErrorText(int code) {
    switch (code) {
        case kErrNoMemory:
            return "not enough memory";
        case kErrFileNotFound:
            return "file not found";
        case kErrCorruptedFile:
            return "corrupted file";
        case kErrUnsupportedVersion:
            return "unsupported version";
        case kErrUnsupportedFormat:
            return "unsupported format";
        case kErrInvalidFrame:
            return "invalid frame number";
        case kErrInvalidObjectName:
            return "invalid object name";
        case kErrNoFrames:
            return "no frames in keyframer";
        case kErrSceneNotLoaded:
            return "scene not loaded";
        case kErrNullPointer:
            return "null pointer assignment";
        case kErrInvalidParameter:
            return "invalid parameter";
        case kErrTooFewKeys:
            return "less than 2 keys in spline";
        case kErrSingularMatrix:
            return "cannot inverse singular matrix";
        case kErrBadObjectId:
            return "bad object id";
        case kErrObjectExists:
            return "object already exist";
        default:
            return "internal error";
    }
}

int InitLibrary(int configFlags) {
    State().currentScene = nullptr;
    State().active = 0;
    State().configFlags = configFlags;
    return kErrNone;
}

int DoneLibrary() {
    State().currentScene = nullptr;
    State().configFlags = 0;
    return kErrNone;
}

int LibraryConfigFlags() { return State().configFlags; }

int SetCurrentScene(nScene* scene) {
    if (!scene) return kErrNullPointer;
    State().currentScene = scene;
    return kErrNone;
}

int GetCurrentScene(nScene*& scene) {
    scene = State().currentScene;
    return kErrNone;
}

int SetActive(int value) {
    State().active = value;
    return kErrNone;
}

int GetActive(int& value) {
    value = State().active;
    return kErrNone;
}

int CreateScene(std::unique_ptr<nScene>& scene) {
    scene = std::make_unique<nScene>();
    return kErrNone;
}

void SetScenePathResolver(nScenePathResolver resolver) {
    State().resolvePath = std::move(resolver);
}

int LoadWorld(const std::string& fileName, nScene* scene) {
    if (!scene) return kErrNullPointer;
    const Format* format = FindFormat(fileName);
    if (!format) return kErrUnsupportedFormat;
    ResetForWorld(*scene);
    ShowFileBytes bytes;
    if (const int error = ReadSceneFile(fileName, bytes)) return error;
    return FinishWorld(RunReader(format->world, bytes.Span(), *scene), *scene);
}

int LoadMotion(const std::string& fileName, nScene* scene) {
    if (!scene) return kErrNullPointer;
    if (scene->IsEmpty()) return kErrSceneNotLoaded;
    const Format* format = FindFormat(fileName);
    if (!format) return kErrUnsupportedFormat;
    ShowFileBytes bytes;
    if (const int error = ReadSceneFile(fileName, bytes)) return error;
    return FinishMotion(RunReader(format->motion, bytes.Span(), *scene), *scene);
}

int LoadWorldAndMotion(const std::string& fileName, nScene* scene) {
    if (const int r = LoadWorld(fileName, scene)) return r;
    return LoadMotion(fileName, scene);
}

int LoadWorldFromBytes(std::span<const std::uint8_t> bytes, nScene* scene) {
    if (!scene) return kErrNullPointer;
    ResetForWorld(*scene);
    return FinishWorld(RunReader(ReadWorld, bytes, *scene), *scene);
}

int LoadMotionFromBytes(std::span<const std::uint8_t> bytes, nScene* scene) {
    if (!scene) return kErrNullPointer;
    if (scene->IsEmpty()) return kErrSceneNotLoaded;
    return FinishMotion(RunReader(ReadMotion, bytes, *scene), *scene);
}

int FreeMotion(nScene* scene) {
    if (!scene || scene->nodes.empty()) return kErrNullPointer;
    scene->nodes.clear();
    return kErrNone;
}

int GetFrameRange(float& start, float& end) {
    int error;
    if (!HasFrames(error)) return error;
    start = Current()->startFrame;
    end = Current()->endFrame;
    return kErrNone;
}

int SetFrame(float frame) {
    int error;
    if (!HasFrames(error)) return error;
    nScene* scene = Current();
    if (!(scene->startFrame <= frame && frame < scene->endFrame)) return kErrInvalidFrame;
    scene->currentFrame = frame;
    return kErrNone;
}

int GetFrame(float& frame) {
    int error;
    if (!HasFrames(error)) return error;
    frame = Current()->currentFrame;
    return kErrNone;
}

nObject* FindObject(const std::string& name) { return FindNamed(&nScene::objects, name); }
nCamera* FindCamera(const std::string& name) { return FindNamed(&nScene::cameras, name); }
nLight* FindLight(const std::string& name) { return FindNamed(&nScene::lights, name); }
nMaterial* FindMaterial(const std::string& name) { return FindNamed(&nScene::materials, name); }

nObject* FindObjectById(int id) {
    nScene* scene = Current();
    return scene ? scene->ObjectById(id) : nullptr;
}

int AddRecord(const nCamera& camera) { return AppendRecord(&nScene::cameras, camera); }
int AddRecord(const nLight& light) { return AppendRecord(&nScene::lights, light); }
int AddRecord(const nObject& object) { return AppendRecord(&nScene::objects, object); }
int AddRecord(const nMaterial& material) { return AppendRecord(&nScene::materials, material); }

int AddNode(int type, int id, int parentId, nTrackSet tracks, nNodeRecord record) {
    nScene* scene = Current();
    if (!scene) return kErrSceneNotLoaded;
    auto owned = std::make_unique<nNode>();
    nNode* node = owned.get();
    node->type = type;
    node->id = id;
    node->tracks = std::move(tracks);
    node->record = record;
    scene->nodes.push_back(std::move(owned));
    if (parentId == -1) return kErrNone;
    for (const auto& candidate : scene->nodes) {
        if (candidate->id != parentId) continue;
        node->parent = candidate.get();
        node->nextSibling = candidate->firstChild;
        candidate->firstChild = node;
    }
    return kErrNone;
}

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

int AttachTrack(int kind, int id, std::unique_ptr<nTrack> track) {
    nScene* scene = Current();
    if (!scene || scene->nodes.empty()) return kErrSceneNotLoaded;
    for (const auto& node : scene->nodes) {
        if (node->id != id) continue;
        const int slot = TrackSlot(node->type, kind);
        if (slot >= 0) node->tracks[slot] = std::move(track);
        return kErrNone;
    }
    return kErrNotFound;
}
