/*
 * Runs ParseScript on scripts written to temporary files, with a RecordingTarget that turns each
 * callback into one text line, and compares the lines, the returned flag and the music name with
 * what each case expects. The table covers every statement kind, keyword and name casing, how
 * sections end, CRLF input and the 160-character piece boundary. The separate tests cover the unit
 * digit, a texture that fails to load, missing, oversized and non-regular files, and the
 * case-insensitive default path.
 */
#include "resources/demo_script.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "scene3ds/show_file.h"
#include "support/test_paths.h"

namespace {

// snprintf writes into a fixed 512-byte buffer, so a longer record is cut to 511 characters; the
// variadic auto parameters pass each value straight through to the format.
std::string Format(const char* format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof(text), format, values...);
    return text;
}

// Records every call the parser makes, in order, as one line of text each.
struct RecordingTarget : ScriptTarget {
    std::vector<std::string> calls;
    std::set<std::string> failingFiles;  // LoadTexture answers false for these

    void Step() override { calls.push_back("STEP"); }
    bool LoadTexture(const std::string& fileName, const std::string& textureName, int unit,
                     int wrapMode, int envMode, int mipmapMode) override {
        // %#x prints the wrap and environment modes in hex with a 0x prefix, so expected records
        // built by Format from the same GL constants match exactly; the mipmap mode stays decimal.
        calls.push_back(Format("TEX %s|%s|%d|%#x|%#x|%d", fileName.c_str(), textureName.c_str(),
                               unit, wrapMode, envMode, mipmapMode));
        // Names arrive as the parser passes them, which the table shows lower-cased, so entries in
        // failingFiles must be lower case to match.
        return !failingFiles.contains(fileName);
    }
    void CreateEmptyTexture(const std::string& textureName, int width, int height, int unit,
                            int wrapMode, int envMode, int mipmapMode) override {
        calls.push_back(Format("EMPTY %s|%d|%d|%d|%#x|%#x|%d", textureName.c_str(), width, height,
                               unit, wrapMode, envMode, mipmapMode));
    }
    void LoadAlphaMap(const std::string& textureName, const std::string& fileName) override {
        calls.push_back(Format("ALPHA %s|%s", textureName.c_str(), fileName.c_str()));
    }
    void AddScene(const std::string& fileName, float red, float green, float blue) override {
        // %g prints the default ambient as 0.2 and whole numbers as 1, without trailing zeros.
        calls.push_back(Format("SCENE %s|%g|%g|%g", fileName.c_str(), red, green, blue));
    }
};

struct ParseResult {
    bool ok = false;
    std::string music;
    std::vector<std::string> calls;
};

// Writes the script to demo.script under a temporary directory, parses it with a target that fails
// the given files, and returns the flag, the music name and the recorded calls together.
ParseResult Parse(const std::string& script, const std::set<std::string>& failingFiles = {}) {
    const auto path = FreshTempDir() / "demo.script";
    WriteFileBytes(path, script);
    RecordingTarget target;
    target.failingFiles = failingFiles;
    ParseResult result;
    // ParseScript fills result.music through its reference argument and returns whether the whole
    // script was accepted.
    result.ok = ParseScript(target, result.music, path.string());
    result.calls = target.calls;
    return result;
}

// Texture option values as they appear in the records.
const std::string kRepeatModulate = Format("%#x|%#x", GL_REPEAT, GL_MODULATE);

struct ScriptCase {
    const char* what;
    std::string script;
    bool ok;
    std::string music;
    std::vector<std::string> calls;
};

class ScriptTable : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptTable, CallsAndResult) {
    const ScriptCase& c = GetParam();
    const ParseResult result = Parse(c.script);
    EXPECT_EQ(result.ok, c.ok) << c.what;
    EXPECT_EQ(result.music, c.music) << c.what;
    EXPECT_EQ(result.calls, c.calls) << c.what;
}

// The smallest valid opening; the parser reports its music name upper-cased, as TUNE.XM.
const std::string kHead = "SETUP START\nLOAD 'tune.xm' AS MUSIC\n";

// The expected records show the rules. File names come out lower-cased, while texture and music
// names come out upper-cased. AUTO MIPMAP records 1, BLUR MIPMAP 2 and no option 0, and CLAMP EDGE
// and CLAMP pick different wrap modes. A file named 'null' in any case creates an empty texture of
// the given size. A scene without AMBIENT gets 0.2 in each component, and a missing component
// reads as 0. In accepted scripts a STEP follows the music line and each load.
INSTANTIATE_TEST_SUITE_P(
    DemoScript, ScriptTable,
    ::testing::Values(
        ScriptCase{
            "every statement kind, names cased as the program uses them",
            "SETUP START\n"
            "LOAD 'Tune.xm' AS MUSIC\n"
            "LOAD 'Schaf.JPG' AS TEXTURE 'schaf' 'UNIT0' AUTO MIPMAP CLAMP EDGE\n"
            "LOAD 'logo.pcx' AS TEXTURE 'Logo' 'UNIT1' BLUR MIPMAP CLAMP GL_REPLACE\n"
            "LOAD 'null' AS TEXTURE 'blur' '256' '128' 'UNIT2' GL_MODULATE\n"
            "LOAD 'Mask.jpg' AS ALPHAMAP 'schaf'\n"
            "LOAD 'end of textures'\n"
            "LOAD 'Scene1.3DS' AS SCENE\n"
            "LOAD 'scene2.3ds' AS SCENE AMBIENT '0.5' '0.25' '1'\n"
            "LOAD 'end of scenes'\n"
            "SETUP END\n",
            true,
            "TUNE.XM",
            {"STEP", Format("TEX schaf.jpg|SCHAF|0|%#x|%#x|1", GL_CLAMP_TO_EDGE, GL_MODULATE),
             "STEP", Format("TEX logo.pcx|LOGO|1|%#x|%#x|2", GL_CLAMP, GL_REPLACE), "STEP",
             "EMPTY BLUR|256|128|2|" + kRepeatModulate + "|0", "STEP", "ALPHA SCHAF|mask.jpg",
             "STEP", "SCENE scene1.3ds|0.2|0.2|0.2", "STEP", "SCENE scene2.3ds|0.5|0.25|1",
             "STEP"}},
        ScriptCase{"keywords in any case, lines without keywords are comments",
                   "a comment\nsetup start\nload 'x.mp3' as music\n# another\n"
                   "load 'a.jpg' as texture 'a' 'unit0'\nload '-'\nload 's.3ds' as scene\n"
                   "load '-'\nsetup end\n",
                   true,
                   "X.MP3",
                   {"STEP", "TEX a.jpg|A|0|" + kRepeatModulate + "|0", "STEP",
                    "SCENE s.3ds|0.2|0.2|0.2", "STEP"}},
        ScriptCase{"a scene line right after the textures is swallowed as the separator",
                   kHead + "LOAD 'a.jpg' AS TEXTURE 'a' 'UNIT0'\nLOAD 'one.3ds' AS SCENE\n"
                           "LOAD 'two.3ds' AS SCENE\nLOAD 'end'\nSETUP END\n",
                   true,
                   "TUNE.XM",
                   {"STEP", "TEX a.jpg|A|0|" + kRepeatModulate + "|0", "STEP",
                    "SCENE two.3ds|0.2|0.2|0.2", "STEP"}},
        ScriptCase{"an alpha map missing an argument ends the section only at the next texture",
                   kHead + "LOAD 'a.jpg' AS TEXTURE 'a' 'UNIT0'\nLOAD 'm1.jpg' AS ALPHAMAP\n"
                           "LOAD 'm2.jpg' AS ALPHAMAP 'a'\nLOAD 'b.jpg' AS TEXTURE 'b' 'UNIT0'\n"
                           "LOAD 's.3ds' AS SCENE\nLOAD 'end'\nSETUP END\n",
                   true,
                   "TUNE.XM",
                   {"STEP", "TEX a.jpg|A|0|" + kRepeatModulate + "|0", "STEP", "ALPHA |m1.jpg",
                    "STEP", "ALPHA A|m2.jpg", "STEP", "SCENE s.3ds|0.2|0.2|0.2", "STEP"}},
        ScriptCase{"an incomplete texture line ends the section and loads nothing",
                   kHead + "LOAD 'a.jpg' AS TEXTURE 'a'\nLOAD 's.3ds' AS SCENE\nLOAD 'end'\n"
                           "SETUP END\n",
                   true,
                   "TUNE.XM",
                   {"STEP", "SCENE s.3ds|0.2|0.2|0.2", "STEP"}},
        ScriptCase{
            "a file name containing CLAMP switches its texture to clamping",
            kHead + "LOAD 'Clampwall.jpg' AS TEXTURE 'w' 'UNIT0'\nLOAD 'end'\n"
                    "LOAD 'end'\nSETUP END\n",
            true,
            "TUNE.XM",
            {"STEP", Format("TEX clampwall.jpg|W|0|%#x|%#x|0", GL_CLAMP, GL_MODULATE), "STEP"}},
        ScriptCase{"an empty texture named in any case, with AMBIENT and only two components",
                   kHead + "LOAD 'NuLL' AS TEXTURE 'rt' '256' '128' 'UNIT1'\nLOAD 'end'\n"
                           "LOAD 's.3ds' AS SCENE AMBIENT '0.5' '0.75'\nLOAD 'end'\nSETUP END\n",
                   true,
                   "TUNE.XM",
                   {"STEP", "EMPTY RT|256|128|1|" + kRepeatModulate + "|0", "STEP",
                    "SCENE s.3ds|0.5|0.75|0", "STEP"}},
        ScriptCase{"CRLF line ends read like LF ones",
                   "SETUP START\r\nLOAD 'tune.xm' AS MUSIC\r\nLOAD 'a.jpg' AS TEXTURE 'a' "
                   "'UNIT3'\r\nLOAD 'end'\r\nLOAD 's.3ds' AS SCENE\r\nLOAD 'end'\r\nSETUP END\r\n",
                   true,
                   "TUNE.XM",
                   {"STEP", "TEX a.jpg|A|3|" + kRepeatModulate + "|0", "STEP",
                    "SCENE s.3ds|0.2|0.2|0.2", "STEP"}},
        ScriptCase{"no LOAD line at all: SETUP END is consumed while searching",
                   "SETUP START\nSETUP END\n",
                   false,
                   "",
                   {"STEP"}},
        ScriptCase{"no SETUP START", "LOAD 'tune.xm' AS MUSIC\nSETUP END\n", false, "", {}},
        ScriptCase{"the first LOAD line is not music",
                   "SETUP START\nLOAD 'a.jpg' AS TEXTURE 'a' 'UNIT0'\nSETUP END\n",
                   false,
                   "",
                   {}},
        ScriptCase{"the music line has no argument",
                   "SETUP START\nLOAD tune AS MUSIC\nSETUP END\n",
                   false,
                   "",
                   {}},
        ScriptCase{"the scene section runs to the end of the file",
                   kHead + "LOAD 'end'\nLOAD 's.3ds' AS SCENE\nSETUP END\n",
                   false,
                   "TUNE.XM",
                   {"STEP", "SCENE s.3ds|0.2|0.2|0.2", "STEP"}},
        ScriptCase{"a quote beyond character 159 belongs to the next piece",
                   "SETUP START\nLOAD '" + std::string(160, 'a') + "' AS MUSIC\nSETUP END\n",
                   false,
                   "",
                   {}},
        ScriptCase{"a keyword beyond character 159 belongs to the next piece",
                   kHead + "LOAD 'a.jpg' 'a' 'UNIT0'" + std::string(140, ' ') +
                       "AS TEXTURE\nLOAD 's.3ds' AS SCENE\nLOAD 'end'\nSETUP END\n",
                   true,
                   "TUNE.XM",
                   {"STEP", "SCENE s.3ds|0.2|0.2|0.2", "STEP"}}));

// Only the fifth character of the unit argument is read: 'UNIT12' gives 1, and 'UNIT7', 'UNIT/', a
// four-character argument and an empty one all give unit 0.
TEST(DemoScript, UnitIsTheFifthCharacterOfItsArgument) {
    const struct {
        const char* argument;
        int unit;
    } cases[] = {{"UNIT2", 2}, {"TEXU3", 3}, {"UNIT12", 1}, {"UNI2", 0},
                 {"UNIT7", 0}, {"UNIT/", 0}, {"", 0}};
    for (const auto& c : cases) {
        // Two 'end' lines close the texture and scene sections, so the only records are STEP, the
        // texture and the closing STEP.
        const ParseResult result = Parse(kHead + "LOAD 'a.jpg' AS TEXTURE 'a' '" + c.argument +
                                         "'\nLOAD 'end'\nLOAD 'end'\nSETUP END\n");
        ASSERT_TRUE(result.ok) << c.argument;
        ASSERT_EQ(result.calls.size(), 3u) << c.argument;
        EXPECT_EQ(result.calls[1], Format("TEX a.jpg|A|%d|", c.unit) + kRepeatModulate + "|0")
            << c.argument;
    }
}

// The first texture is refused, so parsing stops there with false: no STEP follows it and the
// second texture is never asked for.
TEST(DemoScript, FailedTextureEndsTheParse) {
    const ParseResult result =
        Parse(kHead +
                  "LOAD 'a.jpg' AS TEXTURE 'a' 'UNIT0'\nLOAD 'b.jpg' AS TEXTURE 'b' 'UNIT0'\n"
                  "LOAD 'end'\nLOAD 'end'\nSETUP END\n",
              {"a.jpg"});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.calls,
              (std::vector<std::string>{"STEP", "TEX a.jpg|A|0|" + kRepeatModulate + "|0"}));
}

TEST(DemoScript, MissingFileFails) {
    RecordingTarget target;
    std::string music = "stale";
    // A missing file is refused before any call, and the music name is cleared even though it held
    // text beforehand.
    EXPECT_FALSE(ParseScript(target, music, (FreshTempDir() / "absent.script").string()));
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(music, "");
}

// A script up to the bound is read whole; one byte more is refused before anything is
// carried out, as is anything that is not a regular file.
TEST(DemoScript, OnlyRegularFilesWithinTheBoundAreRead) {
    // The padding goes after SETUP END and holds no keyword, so it changes nothing the parser
    // does; only the file size varies.
    const std::string body = kHead + "LOAD 'end'\nLOAD 'end'\nSETUP END\n";
    const std::string comment = "; padding\n";
    // Whole padding lines are appended while they fit, then semicolons fill the last gap, so the
    // size lands exactly on kMaxScriptBytes whatever the body's length.
    std::string atBound = body;
    while (atBound.size() + comment.size() <= kMaxScriptBytes) atBound += comment;
    atBound += std::string(kMaxScriptBytes - atBound.size(), ';');
    ASSERT_EQ(atBound.size(), kMaxScriptBytes);
    EXPECT_TRUE(Parse(atBound).ok);
    // One byte past the bound is refused outright with no calls at all; the file is not parsed up
    // to the bound.
    const ParseResult over = Parse(atBound + "\n");
    EXPECT_FALSE(over.ok);
    EXPECT_TRUE(over.calls.empty());

    const auto dir = FreshTempDir();
    // A named pipe with no writer would block a plain open for reading, a symbolic link to
    // /dev/zero never ends, and a directory has no content; each must be refused with no calls.
    ASSERT_EQ(::mkfifo((dir / "pipe.script").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.script");
    std::filesystem::create_directory(dir / "folder.script");
    for (const char* name : {"pipe.script", "zero.script", "folder.script"}) {
        RecordingTarget target;
        std::string music;
        EXPECT_FALSE(ParseScript(target, music, (dir / name).string())) << name;
        EXPECT_TRUE(target.calls.empty()) << name;
    }
}

// With no path argument ParseScript finds data/Demo.Script under the working directory although
// the name's case differs from any fixed spelling.
TEST(DemoScript, DefaultPathIsFoundWhateverItsCase) {
    const auto dir = FreshTempDir();
    std::filesystem::create_directories(dir / "data");
    WriteFileBytes(dir / "data" / "Demo.Script", kHead + "LOAD 'end'\nLOAD 'end'\nSETUP END\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    RecordingTarget target;
    std::string music;
    const bool ok = ParseScript(target, music);
    // The working directory is process-wide, so it is restored straight after the call rather than
    // left changed for every later test.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(ok);
    EXPECT_EQ(music, "TUNE.XM");
}

}  // namespace
