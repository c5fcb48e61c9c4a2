/*
 * Exercises TextureManager inside a GL test context against real JPEG and PCX files. For each
 * test, the fixture builds a fresh directory holding DATA/tex.zip and DATA/Ship.PCX and makes it
 * the working directory. TearDown puts the previous directory back. The tests load images through
 * the manager, look records up by texture name, change pixels with alpha maps and upload them.
 * They then read results back from GL to check sizes, mipmap levels, filters, units, binding and
 * that textures are deleted along with the manager.
 */
#include "resources/texture_manager.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl_api.h"
#include "resource_test_support.h"
#include "resources/blurred_mipmaps.h"
#include "resources/jpeg_decoder.h"
#include "support/gl_test_context.h"
#include "support/test_paths.h"

namespace {

const std::filesystem::path kWall = kAssimpModels / "OBJ/wal67ar_small.jpg";  // 250 x 250
const std::filesystem::path kFlare = kAssimpModels / "OBJ/engineflare1.jpg";  // 128 x 128
const std::filesystem::path kShip = kOpenInvaders / "ship.pcx";               // 64 x 64
// Load failures are recognised by this text appearing on stderr.
const char* const kLoadError = "wot da hell ?: error loading textures !";

// A working directory holding DATA/tex.zip and DATA/Ship.PCX, as the show finds them.
class TextureManagerTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        dir_ = FreshTempDir();
        std::filesystem::create_directories(dir_ / "DATA");
        // The archive names differ in case from the names the tests load (flare.jpg against
        // FLARE.JPG), and the PCX file sits outside the archive. junk.jpg is 900 bytes that are
        // not a JPEG.
        ASSERT_TRUE(WriteZip(dir_ / "DATA" / "tex.zip", {{"wall.jpg", ReadFileBytes(kWall)},
                                                         {"FLARE.JPG", ReadFileBytes(kFlare)},
                                                         {"junk.jpg", std::string(900, 'j')}}));
        std::filesystem::copy_file(kShip, dir_ / "DATA" / "Ship.PCX");
        // Switched last, after every file was written through dir_, so the manager finds DATA
        // relative to the new working directory.
        cwd_ = std::make_unique<ScopedWorkingDirectory>(dir_);
    }
    // Resetting the guard restores the previous working directory before the next test.
    void TearDown() override { cwd_.reset(); }

    std::filesystem::path dir_;
    std::unique_ptr<ScopedWorkingDirectory> cwd_;
};

DecodedImage DecodeFile(const std::filesystem::path& path) {
    const std::string bytes = ReadFileBytes(path);
    DecodedImage image;
    // Reference RGB from the JPEG decoder alone, for comparing against what the manager stored.
    DecodeJpegFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
    return image;
}

GLint LevelParameter(int level, GLenum name) {
    // Starts at -1 so that a value GL did not write shows up in the comparison.
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

std::vector<uint8_t> ReadLevel(int level, int width, int height) {
    // Filled with 0xAB so bytes GL does not write stand out. A pack alignment of 1 keeps rows
    // tightly packed, matching the width * height * 4 size.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0xAB);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST_F(TextureManagerTest, LoadsArchiveAndPcxImagesAsRgba) {
    TextureManager textures;
    // Unit, wrap, environment and mipmap mode are stored on the record as given, except a unit
    // outside 0 to 3. SHIP's unit 9, for example, becomes 0.
    ASSERT_TRUE(textures.LoadTexture("wall.jpg", "WALL", 1, GL_CLAMP, GL_REPLACE, 2));
    ASSERT_TRUE(textures.LoadTexture("flare.jpg", "FLARE", 0, GL_REPEAT, GL_MODULATE, 0));
    ASSERT_TRUE(textures.LoadTexture("ship.pcx", "SHIP", 9, GL_REPEAT, GL_MODULATE, 0));
    ASSERT_EQ(textures.Textures().size(), 3u);

    const nTexture* wall = textures.FindTexture("WALL");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(&textures.Textures()[0], wall);
    EXPECT_EQ(wall->unit, 1);
    EXPECT_EQ(wall->wrapMode, GL_CLAMP);
    EXPECT_EQ(wall->envMode, GL_REPLACE);
    EXPECT_EQ(wall->mipmapMode, 2);
    EXPECT_NE(GLuint(wall->glId), 0u);
    EXPECT_EQ(textures.Width("WALL"), 250);
    EXPECT_EQ(textures.Height("WALL"), 250);
    const DecodedImage rgb = DecodeFile(kWall);
    ASSERT_EQ(wall->pixels.size(), 250u * 250u * 4u);
    // Each pixel keeps the decoder's RGB and gains alpha 255. ASSERT stops at the first of the
    // 62500 pixels that differs.
    for (size_t i = 0; i < 250u * 250u; ++i) {
        ASSERT_EQ(wall->pixels[4 * i + 0], rgb.pixels[3 * i + 0]);
        ASSERT_EQ(wall->pixels[4 * i + 1], rgb.pixels[3 * i + 1]);
        ASSERT_EQ(wall->pixels[4 * i + 2], rgb.pixels[3 * i + 2]);
        ASSERT_EQ(wall->pixels[4 * i + 3], 255);
    }
    EXPECT_EQ(textures.Width("SHIP"), 64);
    EXPECT_EQ(textures.FindTexture("SHIP")->unit, 0);  // outside 0 to 3
    EXPECT_EQ(textures.FindTexture("wall"), nullptr);  // names are compared exactly
    EXPECT_EQ(textures.Width("NONE"), 0);
}

TEST_F(TextureManagerTest, LookupFindsTheFirstOfTwoNamesakes) {
    TextureManager textures;
    // Both records are kept under the same name. Lookups by name return the first one (16 wide),
    // and each record gets its own GL texture.
    textures.CreateEmptyTexture("RT", 16, 16, 0, GL_REPEAT, GL_MODULATE, 0);
    textures.CreateEmptyTexture("RT", 32, 32, 0, GL_REPEAT, GL_MODULATE, 0);
    EXPECT_EQ(textures.Width("RT"), 16);
    EXPECT_NE(GLuint(textures.Textures()[0].glId), GLuint(textures.Textures()[1].glId));
}

TEST_F(TextureManagerTest, UnreadableImagesFail) {
    TextureManager textures;
    const struct {
        const char* file;
        bool message;
    } cases[] = {{"absent.jpg", true}, {"junk.jpg", true}, {"absent.pcx", false}};
    // A missing or undecodable JPEG prints the load error, while a missing PCX fails silently. No
    // failed load leaves a record behind.
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(textures.LoadTexture(c.file, "T", 0, GL_REPEAT, GL_MODULATE, 0)) << c.file;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find(kLoadError) != std::string::npos, c.message) << c.file << ": " << said;
    }
    EXPECT_TRUE(textures.Textures().empty());
}

TEST_F(TextureManagerTest, NameWithoutImageKindGetsAnEmptyRecord) {
    TextureManager textures;
    // A name without a JPEG or PCX extension still succeeds, with a 0 x 0 record and no pixels.
    // Uploading that record raises no GL error.
    ASSERT_TRUE(textures.LoadTexture("readme.txt", "TXT", 0, GL_REPEAT, GL_MODULATE, 2));
    EXPECT_EQ(textures.Width("TXT"), 0);
    EXPECT_TRUE(textures.FindTexture("TXT")->pixels.empty());
    textures.Upload("TXT");
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(TextureManagerTest, AlphaMapIsTheGreyLevelOverTheCommonArea) {
    TextureManager textures;
    ASSERT_TRUE(textures.LoadTexture("wall.jpg", "WALL", 0, GL_REPEAT, GL_MODULATE, 0));
    textures.CreateEmptyTexture("SMALL", 4, 3, 0, GL_REPEAT, GL_MODULATE, 0);
    // The target's alpha becomes the integer mean of the map's RGB over the area both images
    // share, here the top-left 128 x 128 of WALL. Outside that area alpha keeps its 255. A target
    // name that is not found changes nothing.
    textures.LoadAlphaMap("WALL", "flare.jpg");  // 128 x 128 over 250 x 250
    textures.LoadAlphaMap("SMALL", "flare.jpg");
    textures.LoadAlphaMap("NOT THERE", "flare.jpg");

    const DecodedImage flare = DecodeFile(kFlare);
    const nTexture* wall = textures.FindTexture("WALL");
    for (int y = 0; y < 250; ++y) {
        for (int x = 0; x < 250; ++x) {
            int expected = 255;
            if (x < 128 && y < 128) {
                const uint8_t* p = &flare.pixels[(size_t(y) * 128 + x) * 3];
                expected = (p[0] + p[1] + p[2]) / 3;
            }
            ASSERT_EQ(wall->pixels[(size_t(y) * 250 + x) * 4 + 3], expected) << x << "," << y;
        }
    }
    const nTexture* small = textures.FindTexture("SMALL");
    // SMALL is 4 x 3 and all zero. Its first pixel gets the flare's first grey value as alpha,
    // while its RGB stays 0.
    EXPECT_EQ(small->pixels[3], (flare.pixels[0] + flare.pixels[1] + flare.pixels[2]) / 3);
    EXPECT_EQ(small->pixels[0], 0);

    ::testing::internal::CaptureStderr();
    // A missing alpha-map file also prints the load error.
    textures.LoadAlphaMap("WALL", "absent.jpg");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(kLoadError), std::string::npos);
}

TEST_F(TextureManagerTest, EmptyTargetUploadsAsZeroedRgba) {
    TextureManager textures;
    // An empty texture uploads as zeroed RGBA. With mipmap mode 0 the upload uses a plain linear
    // min filter, applies the given wrap mode and leaves the record's unit (here 1) as the active
    // texture unit.
    textures.CreateEmptyTexture("BLUR", 256, 128, 1, GL_CLAMP_TO_EDGE, GL_MODULATE, 0);
    textures.Upload("BLUR");
    ASSERT_TRUE(CheckNoGlError());
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE1);
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), 256);
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_HEIGHT), 128);
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
    GLint minFilter = 0, wrapT = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(wrapT, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(ReadLevel(0, 256, 128), std::vector<uint8_t>(256 * 128 * 4, 0));
}

TEST_F(TextureManagerTest, InvalidEmptySizesGiveZeroByZero) {
    TextureManager textures;
    // A negative width and a 100000 x 100000 request (40,000,000,000 bytes of RGBA) both give a 0
    // x 0 record, which uploads without a GL error.
    textures.CreateEmptyTexture("NEG", -4, 16, 0, GL_REPEAT, GL_MODULATE, 0);
    textures.CreateEmptyTexture("HUGE", 100000, 100000, 0, GL_REPEAT, GL_MODULATE, 0);
    EXPECT_EQ(textures.Width("NEG"), 0);
    EXPECT_EQ(textures.Height("HUGE"), 0);
    textures.Upload("HUGE");
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(TextureManagerTest, BlurredChainsEndAtTheWidthsLog2) {
    const struct {
        int width, height;
        std::vector<int> heights;  // of levels 1 and on
    } cases[] = {{256, 256, {128, 64, 32, 16, 8, 4, 2, 1}},
                 {256, 64, {32, 16, 8, 4, 2, 1, 1, 1}},
                 {64, 256, {128, 64, 32, 16, 8, 4}}};
    for (const auto& c : cases) {
        TextureManager textures;
        // Mipmap mode 2 makes the manager build its own chain, and level 1 is checked against
        // ReduceRgba followed by BlurRgba. The chain stops once the width reaches 1. So 256 wide
        // gives 8 levels and 64 wide gives 6, which means 64 x 256 ends at 1 x 4 while 256 x 64
        // keeps height 1 for its last three levels.
        textures.CreateEmptyTexture("T", c.width, c.height, 0, GL_REPEAT, GL_MODULATE, 2);
        nTexture* texture = textures.FindTexture("T");
        // A varying pattern, so reduction and blur give levels that differ from a flat colour.
        for (size_t i = 0; i < texture->pixels.size(); ++i) texture->pixels[i] = uint8_t(i * 13);
        const std::vector<uint8_t> original = texture->pixels;
        textures.Upload("T");
        ASSERT_TRUE(CheckNoGlError());

        int width = c.width;
        for (size_t level = 1; level <= c.heights.size(); ++level) {
            width = std::max(width / 2, 1);
            EXPECT_EQ(LevelParameter(int(level), GL_TEXTURE_WIDTH), width) << level;
            EXPECT_EQ(LevelParameter(int(level), GL_TEXTURE_HEIGHT), c.heights[level - 1]) << level;
        }
        // No level exists past the chain, so its width reads 0.
        EXPECT_EQ(LevelParameter(int(c.heights.size()) + 1, GL_TEXTURE_WIDTH), 0);
        // After upload the record holds the smallest level: its size and pixels match the last
        // level read back from GL.
        EXPECT_EQ(texture->width, width);
        EXPECT_EQ(texture->height, c.heights.back());
        EXPECT_EQ(texture->pixels, ReadLevel(int(c.heights.size()), width, c.heights.back()));
        // Level 1 is the original point-sampled to half size and blurred.
        const int w1 = c.width / 2, h1 = c.heights[0];
        EXPECT_EQ(ReadLevel(1, w1, h1),
                  BlurRgba(ReduceRgba(original, c.width, c.height, w1, h1), w1, h1));
        GLint minFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    }
}

TEST_F(TextureManagerTest, AutomaticMipmapsComeFromGlu) {
    TextureManager textures;
    // Mipmap mode 1 leaves the levels to GLU: 128 wide goes down to 1 at level 7 (128 / 2^7).
    ASSERT_TRUE(textures.LoadTexture("flare.jpg", "FLARE", 0, GL_REPEAT, GL_MODULATE, 1));
    textures.Upload("FLARE");
    ASSERT_TRUE(CheckNoGlError());
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), 128);
    EXPECT_EQ(LevelParameter(7, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(textures.Width("FLARE"), 128);  // GLU leaves the record as it was
    EXPECT_EQ(ReadLevel(0, 128, 128), textures.FindTexture("FLARE")->pixels);
}

TEST_F(TextureManagerTest, BindSelectsTheUnitAndAppliesTheEnvironment) {
    TextureManager textures;
    textures.CreateEmptyTexture("ON2", 8, 8, 2, GL_REPEAT, GL_REPLACE, 0);
    textures.Upload("ON2");
    // Unit 0 is made active first, so the later check shows that binding switched to unit 2.
    gl.ActiveTexture(GL_TEXTURE0);
    textures.BindTexture("ON2");
    textures.BindTexture("UNKNOWN");  // changes nothing
    ASSERT_TRUE(CheckNoGlError());

    GLint active = 0, bound = 0, env = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(active, GL_TEXTURE2);
    EXPECT_EQ(GLuint(bound), GLuint(textures.FindTexture("ON2")->glId));
    EXPECT_EQ(env, GL_REPLACE);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    // Puts back the enable flag, environment mode and active unit that this test changed in the GL
    // context.
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.ActiveTexture(GL_TEXTURE0);
}

TEST_F(TextureManagerTest, RecordsDeleteTheirTexturesWithTheManager) {
    GLuint name = 0;
    {
        // The manager lives only in this block. Destroying it must delete the GL texture, so the
        // name is no longer a texture afterwards.
        TextureManager textures;
        textures.CreateEmptyTexture("RT", 8, 8, 0, GL_REPEAT, GL_MODULATE, 0);
        textures.Upload("RT");
        name = textures.FindTexture("RT")->glId;
        EXPECT_TRUE(glIsTexture(name));
    }
    EXPECT_FALSE(glIsTexture(name));
}

}  // namespace
