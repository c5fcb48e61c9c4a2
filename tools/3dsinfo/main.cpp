// 3dsinfo FILE [--frame F]: loads a .3DS file as the player does and prints
// what the scene library made of it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "scene3ds/library.h"
#include "scene3ds/scene.h"

namespace {

// The scene flags the player loads with: hierarchy and normals.
constexpr int kLoadFlags = 0x13;

// Appends " label x y z" without a newline; the caller ends the line.
void PrintVector(const char* label, const nVector& v) {
    std::printf(" %s %g %g %g", label, v.x, v.y, v.z);
}

void PrintColor(const char* label, const nColor& c) {
    std::printf(" %s %g %g %g", label, c.r, c.g, c.b);
}

// Any type outside the seven named constants prints as "unknown".
const char* NodeTypeName(int type) {
    switch (type) {
        case kNodeCamera:
            return "camera";
        case kNodeCameraTarget:
            return "camera-target";
        case kNodeOmniLight:
            return "omni";
        case kNodeSpotLight:
            return "spot";
        case kNodeLightTarget:
            return "light-target";
        case kNodeObject:
            return "object";
        case kNodeAmbient:
            return "ambient";
        default:
            return "unknown";
    }
}

// Track kinds run from 1 to 8, matching the loop in PrintNode. Index 0 is unused, and anything out
// of range prints "?".
const char* TrackKindName(int kind) {
    static const char* const names[] = {"",     "position", "rotation", "scale", "fov",
                                        "roll", "color",    "morph",    "hide"};
    return kind >= 1 && kind <= 8 ? names[kind] : "?";
}

// Vertex and face totals over all objects are summed into long.
void PrintSummary(const nScene& scene) {
    long vertices = 0, faces = 0;
    for (const nObject& o : scene.objects) {
        vertices += o.vertexCount;
        faces += o.faceCount;
    }
    std::printf(
        "objects %zu vertices %ld faces %ld materials %zu cameras %zu lights %zu nodes %zu frames "
        "%g %g\n",
        scene.objects.size(), vertices, faces, scene.materials.size(), scene.cameras.size(),
        scene.lights.size(), scene.nodes.size(), scene.startFrame, scene.endFrame);
}

void PrintObject(const nObject& o) {
    // The material shown is only that of the first face. An object without faces prints empty
    // material and map names.
    const nMaterial* material = o.faces.empty() ? nullptr : o.faces.front().material;
    std::printf(
        "object \"%s\" id %d parent %d vertices %d faces %d flags 0x%x material \"%s\" map \"%s\"",
        o.name.c_str(), o.id, o.parentId, o.vertexCount, o.faceCount, o.flags,
        material ? material->name.c_str() : "",
        material ? material->textureMap.fileName.c_str() : "");
    PrintVector("position", o.position);
    PrintVector("scale", o.scale);
    std::printf(" rotation %g %g %g %g matrix", o.rotation.w, o.rotation.x, o.rotation.y,
                o.rotation.z);
    for (float e : o.matrix.M) std::printf(" %g", e);
    std::printf("\n");
}

void PrintMaterial(const nMaterial& m) {
    std::printf("material \"%s\" id %d", m.name.c_str(), m.id);
    PrintColor("ambient", m.ambient);
    PrintColor("diffuse", m.diffuse);
    PrintColor("specular", m.specular);
    std::printf(" map \"%s\"\n", m.textureMap.fileName.c_str());
}

void PrintCamera(const nCamera& c) {
    std::printf("camera \"%s\" id %d", c.name.c_str(), c.id);
    PrintVector("position", c.position);
    PrintVector("target", c.target);
    std::printf(" fov %g roll %g\n", c.fov, c.roll);
}

void PrintLight(const nLight& l) {
    std::printf("light \"%s\" id %d type %d", l.name.c_str(), l.id, l.type);
    PrintVector("position", l.position);
    PrintVector("target", l.target);
    PrintColor("color", l.color);
    std::printf("\n");
}

void PrintNode(const nNode& n) {
    // A node without a parent prints -1 as its parent id.
    std::printf("node %s id %d parent %d tracks", NodeTypeName(n.type), n.id,
                n.parent ? n.parent->id : -1);
    for (int kind = 1; kind <= 8; ++kind) {
        // TrackSlot maps node type and kind to an index into tracks. A negative slot means this
        // type has no such track, and empty slots are skipped as well, so only tracks that are
        // present print, each with its key count.
        const int slot = TrackSlot(n.type, kind);
        if (slot < 0 || !n.tracks[slot]) continue;
        std::printf(" %s:%zu", TrackKindName(kind), n.tracks[slot]->keys.size());
    }
    std::printf("\n");
}

// Exit status 2 marks bad arguments, apart from 1 for a failed load.
int Usage() {
    std::fprintf(stderr, "usage: 3dsinfo FILE [--frame F]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Accepts exactly FILE, or FILE --frame F with the flag in second place.
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--frame") == 0)) return Usage();
    // The engine names scenes relatively, and the format is chosen by the text
    // after the name's first '.': hand the library the file name alone and
    // let the path hook open the path as given.
    const std::string path = argv[1];
    // For example, "scenes/a.3ds" gives the name "a.3ds"; a path without '/' is used whole.
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Whatever name the resolver is asked for, it returns the full path from the command line.
    SetScenePathResolver([path](const std::string&) { return path; });
    nScene scene;
    // Prepare with the load flags comes before Load.
    scene.Prepare(kLoadFlags);
    const int result = scene.Load(name);
    // The result is printed and the listing below runs whatever it was, so a failed load still
    // shows what was read.
    std::printf("result %d %s\n", result, ErrorText(result));
    PrintSummary(scene);
    if (argc == 4) {
        // Text that does not start with a number gives frame 0.
        const float frame = std::strtof(argv[3], nullptr);
        nScene* previous;
        // SetFrame and UpdateScene act on the current scene, so this scene is made current for
        // them and the previous one, if any, is put back.
        GetCurrentScene(previous);
        SetCurrentScene(&scene);
        const int set = SetFrame(frame);
        const int update = scene.UpdateScene();
        if (previous) SetCurrentScene(previous);
        std::printf("frame %g set %d update %d\n", frame, set, update);
    }
    for (const nObject& o : scene.objects) PrintObject(o);
    for (const nMaterial& m : scene.materials) PrintMaterial(m);
    for (const nCamera& c : scene.cameras) PrintCamera(c);
    for (const nLight& l : scene.lights) PrintLight(l);
    for (const auto& n : scene.nodes) PrintNode(*n);
    // Exit status is 0 only for kErrNone and 1 otherwise.
    return result == kErrNone ? 0 : 1;
}
