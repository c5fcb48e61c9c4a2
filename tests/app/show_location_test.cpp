/*
 * Tests how the program finds the folder holding a show. ShowPlaces turns a ShowSearch into an
 * ordered list of candidate folders with duplicates removed. HoldsShow and FindShow look for
 * DATA/demo.script as a regular file, in any letter case, and take the first place that has one.
 * NamesScript accepts any entry with that name, and ShowNotFoundMessage lists every place tried.
 * The file-system tests build their folders under a fresh temporary directory.
 */
#include "app/show_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

using Places = std::vector<std::string>;

constexpr const char* kWork = "/work/dir";
constexpr const char* kInstalled = "/opt/vexo/share/vexo";

TEST(ShowPlaces, OrderOfThePlacesTried) {
    struct Case {
        const char* name;
        ShowSearch search;  // --data, working dir, XDG_DATA_HOME, HOME, XDG_DATA_DIRS, installed
        Places expected;
    };
    // When --data is given it is the only place, made absolute against the working directory and
    // normalised ("other/./show/" becomes "/work/dir/other/show"). Otherwise the order is the
    // working directory, data home, each data dir, then the installed folder. An empty data home
    // defaults to HOME/.local/share and empty data dirs to /usr/local/share and /usr/share, each
    // with the show's subfolder appended. Relative or empty entries are dropped.
    const Case cases[] = {
        {"--data alone when given",
         {"/shows/a", kWork, "", "/home/u", "/x", kInstalled},
         {"/shows/a"}},
        {"--data relative to the working directory",
         {"other/./show/", kWork, "", "/home/u", "", kInstalled},
         {"/work/dir/other/show"}},
        {"defaults of the XDG variables",
         {"", kWork, "", "/home/u", "", kInstalled},
         {"/work/dir", "/home/u/.local/share/vexo", "/usr/local/share/vexo", "/usr/share/vexo",
          kInstalled}},
        {"XDG variables as set",
         {"", kWork, "/data/home", "/home/u", "/a/:/b", kInstalled},
         {"/work/dir", "/data/home/vexo", "/a/vexo", "/b/vexo", kInstalled}},
        {"relative and empty XDG entries are ignored",
         {"", kWork, "rel", "/home/u", "::rel:/b::", kInstalled},
         {"/work/dir", "/home/u/.local/share/vexo", "/b/vexo", kInstalled}},
        {"no home at all",
         {"", kWork, "", "", "/b", kInstalled},
         {"/work/dir", "/b/vexo", kInstalled}},
        {"a place named twice is tried once",
         {"", "/usr/share/vexo", "", "/home/u", "/usr/share:/usr/share/", "/usr/bin/../share/vexo"},
         {"/usr/share/vexo", "/home/u/.local/share/vexo"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowPlaces(c.search), c.expected) << c.name;
    }
}

// The script content is a minimal line; parent folders are created so the script can sit at any
// depth.
void MakeShow(const fs::path& folder, const std::string& scriptName = "DATA/demo.script") {
    fs::create_directories((folder / scriptName).parent_path());
    WriteFileBytes(folder / scriptName, "SETUP START\n");
}

// Four places, each with or without a show: the first one that has one is found.
TEST(FindShow, FirstPlaceHoldingAShowWins) {
    const fs::path root = FreshTempDir();
    const char* const names[] = {"working", "data_home", "data_dir", "installed"};
    // present is a four-bit mask, bit i meaning place i has a show, and all 16 combinations are
    // tried. For example, 6 (binary 0110) puts shows in data_home and data_dir, and data_home is
    // expected; 0 expects nullopt.
    for (unsigned present = 0; present < 16; ++present) {
        // Each case gets its own folder so that shows made for earlier masks cannot be found.
        const fs::path caseDir = root / std::to_string(present);
        Places places;
        std::optional<std::string> expected;
        for (unsigned i = 0; i < 4; ++i) {
            const fs::path place = caseDir / names[i];
            fs::create_directories(place);
            places.push_back(place.string());
            if ((present & (1u << i)) == 0) continue;
            MakeShow(place);
            if (!expected) expected = place.string();
        }
        EXPECT_EQ(FindShow(places), expected) << "places with a show: " << present;
    }
}

TEST(FindShow, ScriptNameInAnyCaseButOnlyAsARegularFile) {
    const fs::path root = FreshTempDir();
    MakeShow(root / "lower", "data/Demo.Script");
    // A directory with the script's name does not count as a show.
    fs::create_directories(root / "folder/DATA/demo.script");
    // A script outside a DATA folder does not count either.
    MakeShow(root / "elsewhere", "demo.script");
    EXPECT_TRUE(HoldsShow((root / "lower").string()));
    EXPECT_FALSE(HoldsShow((root / "folder").string()));
    EXPECT_FALSE(HoldsShow((root / "elsewhere").string()));
    EXPECT_FALSE(HoldsShow((root / "missing").string()));
    EXPECT_EQ(FindShow({(root / "folder").string(), (root / "lower").string()}),
              (root / "lower").string());
    EXPECT_EQ(FindShow({}), std::nullopt);
}

TEST(NamesScript, AnythingNamedLikeTheScriptCounts) {
    const fs::path root = FreshTempDir();
    MakeShow(root / "file", "DATA/demo.script");
    fs::create_directories(root / "folder/DATA/demo.script");
    fs::create_directories(root / "link/DATA");
    // A symlink to a device under a mixed-case name still counts for NamesScript, as does the
    // directory, unlike for HoldsShow.
    fs::create_symlink("/dev/zero", root / "link/DATA/Demo.Script");
    MakeShow(root / "elsewhere", "demo.script");
    EXPECT_TRUE(NamesScript((root / "file").string()));
    EXPECT_TRUE(NamesScript((root / "folder").string()));
    EXPECT_TRUE(NamesScript((root / "link").string()));
    EXPECT_FALSE(NamesScript((root / "elsewhere").string()));
    EXPECT_FALSE(NamesScript((root / "missing").string()));
}

TEST(ShowNotFoundMessage, NamesEveryPlaceTriedInOrder) {
    // One header line, then each place on its own line indented by two spaces in the order given,
    // then the hint about --data.
    EXPECT_EQ(ShowNotFoundMessage({"/work/dir", "/home/u/.local/share/vexo", "/usr/share/vexo"}),
              "No show found: none of these folders holds DATA/demo.script:\n"
              "  /work/dir\n"
              "  /home/u/.local/share/vexo\n"
              "  /usr/share/vexo\n"
              "Name the folder that holds the show with --data DIR.");
}

}  // namespace
