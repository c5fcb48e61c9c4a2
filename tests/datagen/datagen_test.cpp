// The generated default show: deterministic bytes, decodable textures drawn where the
// parts sample them, and a demo script that the engine's own parser reads completely.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "demo_script_writer.h"
#include "pcx_writer.h"
#include "resources/archive_image.h"
#include "resources/demo_script.h"
#include "resources/pcx_reader.h"
#include "show_data.h"
#include "support/test_paths.h"
#include "texture_table.h"

namespace fs = std::filesystem;

namespace {

// The 100 names the part set-up uploads, in its order.
const std::vector<std::string> kUploadOrder = {
    "SCHAF.JPG",       "TARGET",        "TARGET1",
    "TARGET2",         "BLUR",          "DJ_KOPF.JPG",
    "DJ_KOERP.JPG",    "BRILLE_B.JPG",  "POWEROMI.JPG",
    "NOISE",           "NOISE2",        "SCHEINWERFER",
    "EINSZWEI",        "PLATTENTELLER", "PLATTENPRAESIDENT",
    "DISKOKUGEL",      "STERN",         "VEXO",
    "PRESENT",         "BACK",          "BLUMEN",
    "BLUEMCHE.JPG",    "BK_TEXT",       "BLUEMCHEN",
    "MUND_KUS.JPG",    "MUND_HUNGRIG",  "MUND_HUNGRIG2",
    "MUND_HUNGRIG3",   "MUND_OFFEN",    "ONEUP",
    "EINZELBL.JPG",    "ZWEIBLUM.JPG",  "NILPFERD.JPG",
    "PLANTSCHKUH",     "FAUST.JPG",     "POWEROMI_TEXT",
    "TOUPET2.JPG",     "AUGENSCH.JPG",  "SCHLECKR.JPG",
    "STIEFEL1.JPG",    "STIEFEL2.JPG",  "SR_TEXT",
    "PULLOVERSCHWEIN", "GREETS_BACK",   "GREETS1",
    "GREETS2",         "GREETS3",       "GREETS4",
    "GREETS5",         "GREETS6",       "GREETS7",
    "GREETS8",         "ACTIMEL1.JPG",  "ACTIMEL_TEXT",
    "ACTIMEL2_1",      "ACTIMEL3_1",    "ACTIMEL4_1",
    "ACTIMEL5_1",      "ACTIMEL6_1",    "HAAR1.2.JPG",
    "HAAR2_1.JPG",     "SCHMAUS_TEXT",  "HERZCHEN",
    "CREDITS_BACK",    "SPRAY",         "FLUMMSEL.JPG",
    "FL_TEXT.JPG",     "RINDE.JPG",     "BK_BACK_1",
    "BK_BACK_2",       "BK_BACK_3",     "BK_BACK_4",
    "BK_BACK_5",       "PK_BACK_1",     "PK_BACK_2",
    "PK_BACK_3",       "PK_BACK_4",     "PK_BACK_5",
    "PK_BACK_6",       "PK_BACK_7",     "PK_BACK_8",
    "PK_BACK_9",       "PK_BACK_10",    "PK_BACK_11",
    "SR_BACK_1",       "SR_BACK_2",     "SR_BACK_3",
    "A_BACK_1",        "A_BACK_2",      "A_BACK_3",
    "A_BACK_4",        "PG_BACK_1",     "EICHEL.JPG",
    "GANGSTER.JPG",    "FERRARI1.JPG",  "KAPPE.JPG",
    "PLASTIKGANGSTER", "FLARE",         "MANN",
    "DOLLAR"};

// The engine opens DATA\... relative to the working directory.
struct WorkingDirectory {
    // The previous directory is stored by the initialiser list before the body changes it, so the
    // destructor can restore it. The working directory is process-wide, so loads that rely on it
    // must happen while this object lives.
    explicit WorkingDirectory(const fs::path& dir) : previous(fs::current_path()) {
        fs::current_path(dir);
    }
    ~WorkingDirectory() { fs::current_path(previous); }
    fs::path previous;
};

// The show the build generated with the same generator; CTest runs each test in its
// own process, often two at once, so the tests read that one rather than each
// writing a shared folder.
const fs::path& GeneratedShow() {
    // Computed once on first use; each test only reads from this folder.
    static const fs::path dir = BinaryDir() / "show";
    return dir;
}

// Linear search of the table by name; an absent name records a test failure.
const TextureSpec& TableEntry(const std::string& name) {
    const auto& table = ShowTextures();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const TextureSpec& t) { return t.name == name; });
    EXPECT_NE(it, table.end()) << name;
    return *it;
}

// tex.zip is opened relative to the working directory, hence the switch into the generated show
// for the load. A failed load records a failure.
DecodedImage LoadEntry(const std::string& file) {
    WorkingDirectory cwd(GeneratedShow());
    DecodedImage image;
    EXPECT_TRUE(LoadImageFromArchive("tex.zip", file, image)) << file;
    return image;
}

// Mean brightness (0..255) of a rectangle given in texture coordinates.
double MeanLevel(const DecodedImage& image, double s0, double t0, double s1, double t1) {
    const int x0 = static_cast<int>(s0 * image.width), x1 = static_cast<int>(s1 * image.width);
    const int y0 = static_cast<int>(t0 * image.height), y1 = static_cast<int>(t1 * image.height);
    double sum = 0;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++count;
        }
    }
    return count ? sum / count : 0;
}

struct Recorded {
    // Holds both loaded and empty textures, so it can be compared with kUploadOrder as one list.
    std::vector<std::string> created;  // texture names in creation order
    std::map<std::string, std::pair<int, int>> emptySizes;
    std::vector<std::string> alphaTargets;
    std::vector<std::string> sceneFiles;
    std::set<int> mipmapModes, wrapModes, envModes, units;
    int failedLoads = 0;
};

// Carries the script out the way the engine's texture manager reads files, so every
// file name the script gives must resolve to a decodable image.
struct LoadingRecorder : ScriptTarget {
    Recorded r;
    void Step() override {}
    bool LoadTexture(const std::string& file, const std::string& name, int unit, int wrap, int env,
                     int mipmap) override {
        DecodedImage image;
        const bool ok = file.find("jpg") != std::string::npos
                            ? LoadImageFromArchive("tex.zip", file, image)
                            : ReadPcxFile("DATA\\" + file, image);
        if (!ok) ++r.failedLoads;
        Note(name, unit, wrap, env, mipmap);
        // Always reports success, so one bad file does not stop the parse; failures are counted
        // for the test instead.
        return true;
    }
    void CreateEmptyTexture(const std::string& name, int w, int h, int unit, int wrap, int env,
                            int mipmap) override {
        r.emptySizes[name] = {w, h};
        Note(name, unit, wrap, env, mipmap);
    }
    void LoadAlphaMap(const std::string& name, const std::string& file) override {
        DecodedImage image;
        if (!LoadImageFromArchive("tex.zip", file, image)) ++r.failedLoads;
        r.alphaTargets.push_back(name);
    }
    // Only the file name is recorded; the three numbers are ignored.
    void AddScene(const std::string& file, float, float, float) override {
        r.sceneFiles.push_back(file);
    }
    void Note(const std::string& name, int unit, int wrap, int env, int mipmap) {
        r.created.push_back(name);
        r.units.insert(unit);
        r.wrapModes.insert(wrap);
        r.envModes.insert(env);
        r.mipmapModes.insert(mipmap);
    }
};

}  // namespace

TEST(Datagen, TwoRunsWriteIdenticalBytes) {
    const fs::path second = FreshTempDir();
    ASSERT_TRUE(WriteShow(second));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(GeneratedShow() / "DATA")) {
        names.push_back(entry.path().filename().string());
    }
    std::vector<std::string> secondNames;
    // directory_iterator gives no fixed order, so both name lists are sorted before comparing
    // names and then bytes.
    for (const auto& entry : fs::directory_iterator(second / "DATA")) {
        secondNames.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::sort(secondNames.begin(), secondNames.end());
    ASSERT_EQ(names, secondNames);
    for (const std::string& name : names) {
        EXPECT_EQ(ReadFileBytes(GeneratedShow() / "DATA" / name),
                  ReadFileBytes(second / "DATA" / name))
            << name;
    }
}

TEST(Datagen, TableHoldsTheUploadListWithPowerOfTwoSizes) {
    std::vector<std::string> names;
    for (const TextureSpec& t : ShowTextures()) {
        names.push_back(t.name);
        // A power of two has one bit set, so x & (x - 1) is 0: 256 & 255 is 0, while 192 & 191 is
        // 128.
        EXPECT_EQ(t.width & (t.width - 1), 0) << t.name;
        EXPECT_EQ(t.height & (t.height - 1), 0) << t.name;
    }
    EXPECT_EQ(names, kUploadOrder);
}

TEST(Datagen, EveryTextureAndAlphaMapDecodesAtItsSize) {
    WorkingDirectory cwd(GeneratedShow());
    for (const TextureSpec& t : ShowTextures()) {
        // Render targets have no file; archive entries and PCX files are loaded the way the engine
        // finds them.
        if (t.source == TextureSource::RenderTarget) continue;
        DecodedImage image;
        const bool ok = t.source == TextureSource::Archive
                            ? LoadImageFromArchive("tex.zip", t.file, image)
                            : ReadPcxFile("DATA\\" + t.file, image);
        ASSERT_TRUE(ok) << t.name;
        EXPECT_EQ(image.width, t.width) << t.name;
        EXPECT_EQ(image.height, t.height) << t.name;
        // Textures without an alpha map stop here; an alpha map must match its texture's size
        // exactly.
        if (t.alphaFile.empty()) continue;
        DecodedImage alpha;
        ASSERT_TRUE(LoadImageFromArchive("tex.zip", t.alphaFile, alpha)) << t.name;
        EXPECT_EQ(alpha.width, t.width) << t.name;
        EXPECT_EQ(alpha.height, t.height) << t.name;
    }
}

TEST(Datagen, ScriptParsesAndCreatesAllHundredTextures) {
    WorkingDirectory cwd(GeneratedShow());
    LoadingRecorder recorder;
    std::string music;
    // The parse fills music with the path from the script.
    ASSERT_TRUE(ParseScript(recorder, music));
    const Recorded& r = recorder.r;
    EXPECT_EQ(music, "DATA\\VEXO.XM");
    EXPECT_EQ(r.created, kUploadOrder);
    EXPECT_EQ(r.failedLoads, 0);
    for (const char* target : {"TARGET", "TARGET1", "TARGET2", "BLUR"}) {
        EXPECT_EQ(r.emptySizes.at(target), std::make_pair(256, 256)) << target;
    }
    for (const std::string& name : r.alphaTargets) {
        EXPECT_NE(std::find(r.created.begin(), r.created.end(), name), r.created.end()) << name;
    }
    for (const char* name : {"PLASTIKGANGSTER", "CREDITS_BACK", "NOISE", "STERN", "MANN"}) {
        EXPECT_NE(std::find(r.alphaTargets.begin(), r.alphaTargets.end(), name),
                  r.alphaTargets.end())
            << name;
    }
    // Nine scene files, numbered 0 to 8 in order, in lowercase.
    ASSERT_EQ(r.sceneFiles.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(r.sceneFiles[i], "data\\scene" + std::to_string(i) + ".3ds");
    }
    // Every option of the format is used somewhere.
    EXPECT_EQ(r.mipmapModes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(r.wrapModes, (std::set<int>{0x2901, 0x2900, 0x812F}));
    EXPECT_EQ(r.envModes, (std::set<int>{0x2100, 0x1E01}));
    EXPECT_GT(r.units.size(), 1u);
}

TEST(Datagen, ScriptLinesFitTheReadBuffer) {
    const std::string text = ReadFileBytes(GeneratedShow() / "DATA" / "demo.script");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // A line is measured without its newline and must stay under 159 characters. A final line
        // without a newline ends at the end of the text, and a trailing newline adds no empty
        // line.
        EXPECT_LT(end - start, 159u) << text.substr(start, end - start);
        start = end + 1;
    }
}

// Sub-rectangles the parts sample must hold the drawing; the gaps between them, and the
// borders of additive sprites, must stay black.
TEST(Datagen, DrawingsLandInTheSampledRegions) {
    struct Region {
        const char* texture;
        double s0, t0, s1, t1;
        bool ink;  // true: something is drawn there; false: (nearly) black
    };
    // Ink means a mean level above 12 and blank means below 3, leaving a margin between drawn and
    // empty areas.
    const Region regions[] = {
        {"EINSZWEI", 0.0, 0.0, 0.5, 1.0, true},      {"EINSZWEI", 0.55, 0.0, 1.0, 1.0, true},
        {"EINSZWEI", 0.5, 0.0, 0.55, 1.0, false},    {"PLATTENPRAESIDENT", 0, 0, 0.43, 1, true},
        {"PLATTENPRAESIDENT", 0.44, 0, 1, 1, true},  {"VEXO", 0.04, 0.0, 0.91, 0.6875, true},
        {"VEXO", 0.0, 0.773, 0.912, 1.0, true},      {"VEXO", 0.0, 0.69, 1.0, 0.77, false},
        {"BACK", 0.277, 0.04, 0.705, 0.455, true},   {"BACK", 0.0, 0.46, 1.0, 0.56, false},
        {"BACK", 0.072, 0.56, 0.343, 0.985, true},   {"BACK", 0.354, 0.56, 0.629, 0.985, true},
        {"BACK", 0.646, 0.56, 0.941, 0.985, true},   {"ACTIMEL_TEXT", 0, 0, 1, 0.45, true},
        {"ACTIMEL_TEXT", 0, 0.55, 1, 1, true},       {"ACTIMEL_TEXT", 0, 0.47, 1, 0.53, false},
        {"GREETS1", 0.0, 0.0, 1.0, 0.02, false},     {"FLARE", 0.0, 0.0, 0.02, 1.0, false},
        {"SCHEINWERFER", 0.6, 0.0, 1.0, 0.3, false}, {"SCHEINWERFER", 0.3, 0.8, 1.0, 1.0, true},
    };
    for (const Region& r : regions) {
        const DecodedImage image = LoadEntry(TableEntry(r.texture).file);
        const double level = MeanLevel(image, r.s0, r.t0, r.s1, r.t1);
        if (r.ink) {
            EXPECT_GT(level, 12) << r.texture << " at s " << r.s0 << " t " << r.t0;
        } else {
            EXPECT_LT(level, 3) << r.texture << " at s " << r.s0 << " t " << r.t0;
        }
    }
}

// The spray titles are opaque around the lettering and transparent inside it; the film
// grain is nearly transparent so that the overlay only speckles the picture.
TEST(Datagen, AlphaMapsCarryWhatTheBlendingNeeds) {
    for (const char* name : {"PLASTIKGANGSTER", "CREDITS_BACK"}) {
        const DecodedImage alpha = LoadEntry(TableEntry(name).alphaFile);
        // The top 5 percent strip must be nearly fully opaque.
        EXPECT_GT(MeanLevel(alpha, 0, 0, 1, 0.05), 250) << name;
        int transparent = 0;
        // Only the first channel of each pixel is counted. More than 2 percent of pixels must be
        // nearly transparent: on a 256 x 256 map, more than 1310.
        for (size_t i = 0; i < alpha.pixels.size(); i += 3) transparent += alpha.pixels[i] < 10;
        EXPECT_GT(transparent, alpha.width * alpha.height / 50) << name;
    }
    const DecodedImage grain = LoadEntry(TableEntry("NOISE").alphaFile);
    // The grain's mean alpha must sit between 8 and 30: enough to see, but mostly transparent.
    EXPECT_GT(MeanLevel(grain, 0, 0, 1, 1), 8);
    EXPECT_LT(MeanLevel(grain, 0, 0, 1, 1), 30);
    for (const char* name : {"STERN", "MANN", "DOLLAR", "PLATTENTELLER", "BLUMEN"}) {
        const DecodedImage alpha = LoadEntry(TableEntry(name).alphaFile);
        // The top-left 3 percent corner must be nearly transparent while the whole map still
        // carries a shape.
        EXPECT_LT(MeanLevel(alpha, 0, 0, 0.03, 0.03), 5) << name << " corner is see-through";
        EXPECT_GT(MeanLevel(alpha, 0, 0, 1, 1), 25) << name << " has a visible shape";
    }
}

TEST(Datagen, SlideshowBackdropsAreDistinctPictures) {
    std::vector<DecodedImage> pictures;
    for (const TextureSpec& t : ShowTextures()) {
        // "_BACK_" with its trailing underscore matches only the numbered backdrops: 5 BK, 11 PK,
        // 3 SR, 4 A and 1 PG, which makes 24. GREETS_BACK and CREDITS_BACK are left out.
        if (t.name.find("_BACK_") != std::string::npos) pictures.push_back(LoadEntry(t.file));
    }
    ASSERT_EQ(pictures.size(), 24u);
    for (size_t a = 0; a < pictures.size(); ++a) {
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            double difference = 0;
            for (size_t i = 0; i < pictures[a].pixels.size(); ++i) {
                // The bytes are promoted to int before subtracting, so the difference does not
                // wrap before abs.
                difference += std::abs(pictures[a].pixels[i] - pictures[b].pixels[i]);
            }
            // The mean absolute byte difference per channel must exceed 20 for every pair.
            EXPECT_GT(difference / pictures[a].pixels.size(), 20) << a << " vs " << b;
        }
    }
}

// Runs longer than 63, lone indices of 0xC0 and above and odd run ends must survive the
// engine's reader.
TEST(Datagen, PcxWriterRoundTripsThroughTheReader) {
    PalettedImage image;
    image.width = 100;
    image.height = 3;
    for (int i = 0; i < 256; ++i) {
        image.palette[i * 3] = static_cast<uint8_t>(i);
        image.palette[i * 3 + 1] = static_cast<uint8_t>(255 - i);
        image.palette[i * 3 + 2] = static_cast<uint8_t>(i / 2);
    }
    // A PCX run byte holds at most 63 repeats, so 100 pixels need the run split.
    for (int x = 0; x < 100; ++x) image.indices.push_back(200);  // one long run
    // x * 7 + 150 wraps as uint8_t: x = 15 gives 255 and x = 16 gives 6. Many single pixels are
    // 0xC0 or above and must be escaped as runs of one.
    for (int x = 0; x < 100; ++x) image.indices.push_back(static_cast<uint8_t>(x * 7 + 150));
    // A run of 64 is one more than a run byte holds, and the remaining 36 pixels of 0xFF form a
    // run of their own.
    for (int x = 0; x < 100; ++x) image.indices.push_back(x < 64 ? 5 : 0xFF);  // run of 64
    const std::vector<uint8_t> file = EncodePcx(image);
    DecodedImage decoded;
    ASSERT_TRUE(DecodePcx(file.data(), file.size(), decoded));
    ASSERT_EQ(decoded.width, 100);
    ASSERT_EQ(decoded.height, 3);
    for (size_t i = 0; i < image.indices.size(); ++i) {
        const uint8_t index = image.indices[i];
        // Each decoded pixel must equal its index's palette colour, in the same row-major order.
        ASSERT_EQ(decoded.pixels[i * 3], image.palette[index * 3]) << i;
        ASSERT_EQ(decoded.pixels[i * 3 + 1], image.palette[index * 3 + 1]) << i;
        ASSERT_EQ(decoded.pixels[i * 3 + 2], image.palette[index * 3 + 2]) << i;
    }
}

TEST(Datagen, PcxWriterRejectsSizesItCannotDescribe) {
    PalettedImage odd;
    odd.width = 3;
    odd.height = 1;
    odd.indices = {1, 2, 3};
    // An odd width yields an empty file rather than an image.
    EXPECT_TRUE(EncodePcx(odd).empty());
    PalettedImage mismatched;
    mismatched.width = 4;
    mismatched.height = 2;
    mismatched.indices = {1, 2, 3};
    // Three indices for a 4 x 2 image do not match width times height, which also yields an empty
    // file.
    EXPECT_TRUE(EncodePcx(mismatched).empty());
}
