// Every .3DS file of Debian's assimp-testmodels, gl-117-data and glmark2-data,
// checked against assimp's raw import and against the files' own keyframes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "scene3ds/library.h"
#include "scene3ds/scene.h"

namespace {

namespace fs = std::filesystem;

const char* const kGlmarkModels = "/usr/share/glmark2/models";
// These are the three package directories RealFiles scans. One that does not exist adds no files
// rather than failing, so only the installed-count test notices absent packages.
const char* const kModelDirs[] = {"/usr/share/assimp/models/3DS", "/usr/share/games/gl-117/models",
                                  kGlmarkModels};

// Collects every entry whose extension is .3ds in any letter case, so RotatingCube.3DS is found,
// and sorts the paths so the tests walk them in a fixed order.
std::vector<fs::path> RealFiles() {
    std::vector<fs::path> files;
    for (const char* dir : kModelDirs) {
        // The error_code overload gives an end iterator for a missing directory instead of
        // throwing.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            std::string ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            if (ext == ".3ds") files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Loads as the engine does: the library sees the bare file name, the path
// hook opens the real path.
int LoadReal(const fs::path& path, nScene& scene, int flags = 0x13) {
    const std::string full = path.string();
    // The resolver ignores the name it is asked for and returns the captured full path, so
    // whatever name Load passes opens this one file.
    SetScenePathResolver([full](const std::string&) { return full; });
    // Prepare receives the flags before Load runs; every caller here uses the default 0x13.
    scene.Prepare(flags);
    const int result = scene.Load(path.filename().string());
    // The resolver is cleared after the load, because one left in place would send every later
    // load to this file.
    SetScenePathResolver(nullptr);
    return result;
}

// Runs the assimp command-line tool's info on the file and takes the number after the last line
// that starts with "Faces:". It returns -1 when the pipe cannot be opened or no such line appears,
// for example when the tool is missing, and -1 never equals a loaded total.
long AssimpFaceCount(const fs::path& path) {
    const std::string command = "assimp info '" + path.string() + "' -r 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    long faces = -1;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        // strtol skips the blanks after the label, so "Faces: 12" gives 12.
        if (std::strncmp(line, "Faces:", 6) == 0) faces = std::strtol(line + 6, nullptr, 10);
    }
    pclose(pipe);
    return faces;
}

// Missing directories yield no files (see RealFiles), so this count is the check that fails when
// the packages are not installed.
TEST(RealFiles, PackagesAreInstalled) {
    EXPECT_GE(RealFiles().size(), 65u)
        << "install assimp-testmodels, gl-117-data and glmark2-data (scripts/bootstrap)";
}

// For every file the load must succeed, and the faces summed over all objects must equal assimp's
// total for the same file.
TEST(RealFiles, LoadAndMatchAssimpFaceTotals) {
    for (const fs::path& path : RealFiles()) {
        SCOPED_TRACE(path.string());
        nScene scene;
        const int result = LoadReal(path, scene);
        EXPECT_EQ(result, kErrNone) << ErrorText(result);
        long faces = 0;
        for (const nObject& o : scene.objects) faces += o.faceCount;
        EXPECT_EQ(faces, AssimpFaceCount(path));
    }
}

// Another exporter's layout: a file version chunk but no mesh version chunk,
// and a material where the original modeller puts the mesh version.
TEST(RealFiles, GlmarkModelsLoadWithTheirFaceTotals) {
    // The totals are fixed here and also read from assimp, so both the loader and the tool are
    // held to known numbers.
    const struct {
        const char* name;
        long faces;
    } models[] = {
        {"asteroid-low.3ds", 480}, {"cat.3ds", 14348}, {"cube.3ds", 12}, {"horse.3ds", 7172}};
    for (const auto& model : models) {
        const fs::path path = fs::path(kGlmarkModels) / model.name;
        SCOPED_TRACE(path.string());
        // ASSERT ends the test at the first missing model.
        ASSERT_TRUE(fs::exists(path)) << "install glmark2-data (scripts/bootstrap)";
        nScene scene;
        const int result = LoadReal(path, scene);
        EXPECT_EQ(result, kErrNone) << ErrorText(result);
        long faces = 0;
        for (const nObject& o : scene.objects) faces += o.faceCount;
        EXPECT_EQ(faces, model.faces);
        EXPECT_EQ(faces, AssimpFaceCount(path));
    }
}

TEST(RealFiles, AssimpsEmptyFileIsCorrupted) {
    nScene scene;
    // The empty file must be reported as corrupted, not as missing, and must leave the scene
    // without content.
    EXPECT_EQ(LoadReal("/usr/share/assimp/models/invalid/empty.3ds", scene), kErrCorruptedFile);
    EXPECT_TRUE(scene.IsEmpty());
}

// The per-vertex scan the linear pass must reproduce bit for bit.
void ReferenceNormals(nObject& o) {
    // Each face normal is the cross product of two edge differences, scaled by the reciprocal of
    // its length rather than divided by it, which matters for a bit-for-bit match. A collinear
    // face gives an infinite reciprocal and non-finite components.
    for (nFace& f : o.faces) {
        const nVector d1 = nVector::Difference(o.vertices[f.a].position, o.vertices[f.b].position);
        const nVector d2 = nVector::Difference(o.vertices[f.b].position, o.vertices[f.c].position);
        nVector n(d1.y * d2.z - d1.z * d2.y, d1.z * d2.x - d1.x * d2.z, d1.x * d2.y - d1.y * d2.x);
        const float inv = 1.0f / n.Length();
        f.normal = nVector(n.x * inv, n.y * inv, n.z * inv);
    }
    // Each vertex takes the mean of the normals of the faces that name it, found by scanning every
    // face, and is then normalised. The mean changes rounding but not direction, so it stays for
    // the exact match. A vertex that no face names keeps a zero sum and ends as NaN.
    for (std::size_t i = 0; i < o.vertices.size(); ++i) {
        nVector sum(0, 0, 0);
        int count = 0;
        for (const nFace& f : o.faces) {
            // The || counts a face once even if it names the vertex twice.
            if (f.a == int(i) || f.b == int(i) || f.c == int(i)) {
                sum += f.normal;
                ++count;
            }
        }
        if (count > 0) {
            const float inv = 1.0f / float(count);
            sum = nVector(sum.x * inv, sum.y * inv, sum.z * inv);
        }
        const float inv = 1.0f / sum.Length();
        o.vertices[i].normal = nVector(sum.x * inv, sum.y * inv, sum.z * inv);
    }
}

TEST(RealFiles, NormalsEqualThePerVertexScanExactly) {
    for (const char* name :
         {"/usr/share/games/gl-117/models/gl-14.3ds", "/usr/share/assimp/models/3DS/fels.3ds"}) {
        nScene scene;
        ASSERT_EQ(LoadReal(name, scene), kErrNone);
        for (nObject& o : scene.objects) {
            // The copy keeps the loaded positions and faces, and only its normals are recomputed.
            nObject reference = o;
            ReferenceNormals(reference);
            for (std::size_t i = 0; i < o.vertices.size(); ++i) {
                // memcmp compares bytes, so NaNs and signed zeros must also match exactly.
                ASSERT_EQ(std::memcmp(&o.vertices[i].normal, &reference.vertices[i].normal,
                                      sizeof(nVector)),
                          0)
                    << name << " " << o.name << " vertex " << i;
            }
        }
    }
}

// q and -q give the same rotation, so the absolute dot of the normalised quaternions is compared
// with 1, within 1e-4.
bool SameRotation(const nQuaternion& a, const nQuaternion& b) {
    return std::fabs(std::fabs(nQuaternion::Dot(a.Normalized(), b.Normalized())) - 1) < 1e-4;
}

// The frame a key is evaluated at, as the track's mode maps it.
const nKey& KeyExpectedAt(const nTrack& t, const nKey& k) {
    // In any mode other than single pass, evaluating at the last frame wraps to the first key. For
    // example, keys at 0 and 100 with lastFrame 100 give key 0's value at frame 100.
    if (t.mode != kTrackSinglePass && k.frame == t.lastFrame) return t.keys.front();
    return k;
}

TEST(RealFiles, AnimatedTracksReturnTheirKeysAtKeyFrames) {
    int checked = 0;
    for (const char* name : {"CameraRollAnim.3ds", "TargetCameraAnim.3ds", "RotatingCube.3DS",
                             "CameraRollAnimWithChildObject.3ds"}) {
        nScene scene;
        ASSERT_EQ(LoadReal(fs::path("/usr/share/assimp/models/3DS") / name, scene), kErrNone);
        for (const auto& node : scene.nodes) {
            for (int kind = 1; kind <= 8; ++kind) {
                // TrackSlot is negative for any kind that the node's type has no slot for.
                const int slot = TrackSlot(node->type, kind);
                if (slot < 0 || !node->tracks[slot]) continue;
                nTrack& t = *node->tracks[slot];
                // The Eval calls take the track as non-const, so the loop walks a copy of its
                // keys.
                const std::vector<nKey> keys = t.keys;
                for (const nKey& key : keys) {
                    SCOPED_TRACE(std::string(name) + " node " + std::to_string(node->id) +
                                 " kind " + std::to_string(kind) + " frame " +
                                 std::to_string(key.frame));
                    const nKey& want = KeyExpectedAt(t, key);
                    // Hide and morph keys are counted here but never evaluated.
                    ++checked;
                    if (kind == kTrackRotation) {
                        nQuaternion q;
                        ASSERT_EQ(EvalRotation(&t, key.frame, q), kErrNone);
                        EXPECT_TRUE(SameRotation(q, want.rotation));
                    } else if (kind == kTrackFov || kind == kTrackRoll) {
                        float v;
                        ASSERT_EQ(EvalFloat(&t, key.frame, v), kErrNone);
                        EXPECT_NEAR(v, want.floatValue, 1e-3);
                    } else if (kind != kTrackHide && kind != kTrackMorph) {
                        nVector v;
                        ASSERT_EQ(EvalVector(&t, key.frame, v), kErrNone);
                        EXPECT_NEAR(v.x, want.vectorValue.x, 1e-3);
                        EXPECT_NEAR(v.y, want.vectorValue.y, 1e-3);
                        EXPECT_NEAR(v.z, want.vectorValue.z, 1e-3);
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 300);  // the rotating cube alone has 182 rotation keys
}

}  // namespace
