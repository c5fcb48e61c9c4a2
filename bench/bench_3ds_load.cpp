// Load plus normals of the largest real .3DS file on the machine, against
// assimp's raw import of the same file (as its command-line tool reports it),
// in the same run; then normals of a generated 48,000-face mesh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "scene3ds/library.h"
#include "scene3ds/scene.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Two directories searched for models; one that is missing or unreadable sets the error code and
// yields no entries, so it is skipped rather than throwing.
const char* const kModelDirs[] = {"/usr/share/assimp/models/3DS", "/usr/share/games/gl-117/models"};

// Picks the biggest .3ds file across both directories; on equal sizes the first found is kept, and
// an empty path comes back when none exists.
fs::path LargestModel() {
    fs::path largest;
    std::uintmax_t size = 0;
    for (const char* dir : kModelDirs) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            std::string ext = entry.path().extension().string();
            // Lowercased so ".3DS" and ".3ds" both match the comparison below.
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            if (ext == ".3ds" && entry.file_size() > size) {
                size = entry.file_size();
                largest = entry.path();
            }
        }
    }
    return largest;
}

// Takes its own copy to sort; with an even count it returns the upper middle value, e.g. index 100
// of 200 runs.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Seconds of one world + keyframer load with normals (scene flags 0x13).
double TimeLoad(const fs::path& path, long& faces) {
    // The clock covers constructing the scene, Prepare and Load, so set-up is part of each figure.
    const auto start = Clock::now();
    nScene scene;
    scene.Prepare(0x13);
    // Only the bare file name is passed; the resolver installed in main ignores its argument and
    // returns the full path.
    const int result = scene.Load(path.filename().string());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A failed load is reported but its time is still returned and counted.
    if (result != kErrNone) std::fprintf(stderr, "load failed: %s\n", ErrorText(result));
    // Reset on every call, so main prints the face count of the last run.
    faces = 0;
    for (const nObject& o : scene.objects) faces += o.faceCount;
    return seconds;
}

// assimp's own figure for its raw import, without process start-up; -1 when
// the tool is missing.
double AssimpImportSeconds(const fs::path& path) {
    // Single quotes keep spaces in the path intact for the shell; stderr is discarded so only the
    // report is read.
    const std::string command = "assimp info '" + path.string() + "' -r 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    double seconds = -1;
    char line[512];
    // Scans every output line and keeps the number after the last "import took approx." marker;
    // with no such line the result stays -1.
    while (std::fgets(line, sizeof line, pipe)) {
        if (const char* p = std::strstr(line, "import took approx.")) {
            seconds = std::strtod(p + std::strlen("import took approx."), nullptr);
        }
    }
    pclose(pipe);
    return seconds;
}

// A grid of 200 x 120 quads: 24,321 vertices and 48,000 faces.
nObject Grid() {
    // Heights (x*7 + y*3) % 5 * 0.1 vary from 0 to 0.4, so neighbouring faces are not coplanar,
    // e.g. (1,0) gives 0.2 and (1,1) gives 0.
    constexpr int kW = 200, kH = 120;
    nObject o;
    for (int y = 0; y <= kH; ++y) {
        for (int x = 0; x <= kW; ++x) {
            nVertex v;
            v.position = nVector(float(x), float(y), float((x * 7 + y * 3) % 5) * 0.1f);
            o.vertices.push_back(v);
        }
    }
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Row-major index of the quad's lower-left vertex with a row stride of kW + 1 = 201;
            // both triangles share the diagonal i to i + kW + 2, e.g. x = y = 0 gives (0, 1, 202)
            // and (0, 202, 201).
            const int i = y * (kW + 1) + x;
            nFace a, b;
            a.a = i, a.b = i + 1, a.c = i + kW + 2;
            b.a = i, b.b = i + kW + 2, b.c = i + kW + 1;
            o.faces.push_back(a);
            o.faces.push_back(b);
        }
    }
    // The counts are set from the vectors because ComputeNormals and the report read them.
    o.vertexCount = int(o.vertices.size());
    o.faceCount = int(o.faces.size());
    return o;
}

}  // namespace

int main() {
    const fs::path model = LargestModel();
    if (model.empty()) {
        std::fprintf(stderr, "no .3DS files found (install assimp-testmodels, gl-117-data)\n");
        return 1;
    }
    const std::string full = model.string();
    // The full path is captured by value, so the resolver stays valid for every load in main.
    SetScenePathResolver([full](const std::string&) { return full; });

    constexpr int kRuns = 200;
    std::vector<double> ours;
    long faces = 0;
    for (int i = 0; i < kRuns; ++i) ours.push_back(TimeLoad(model, faces));
    std::vector<double> theirs;
    // Nine separate assimp processes; runs where the tool is missing or prints no timing are
    // dropped.
    for (int i = 0; i < 9; ++i) {
        const double s = AssimpImportSeconds(model);
        if (s >= 0) theirs.push_back(s);
    }
    const double oursMedian = Median(ours);
    std::printf("file %s (%ju bytes, %ld faces)\n", full.c_str(), fs::file_size(model), faces);
    std::printf("vexo load+normals median over %d runs: %.3f ms\n", kRuns, oursMedian * 1e3);
    if (theirs.empty()) {
        std::printf("assimp raw import: unavailable (assimp-utils not installed)\n");
    } else {
        const double theirsMedian = Median(theirs);
        std::printf("assimp raw import median over %zu runs: %.3f ms\n", theirs.size(),
                    theirsMedian * 1e3);
        // A ratio below 1 means this loader, with normals, beat assimp's raw import.
        std::printf("ratio vexo/assimp: %.3f\n", oursMedian / theirsMedian);
    }

    nObject grid = Grid();
    std::vector<double> normals;
    // Twenty timed calls on the same grid object; the median damps outliers.
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        grid.ComputeNormals();
        normals.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::printf("normals of a %d-vertex, %d-face grid: median %.3f ms\n", grid.vertexCount,
                grid.faceCount, Median(normals) * 1e3);
    return 0;
}
