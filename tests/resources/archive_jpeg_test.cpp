/*
 * Tests three layers of loading textures from zip archives. ArchiveIndex opens an archive and
 * reads entries by whole name, ignoring case. The in-memory JPEG decoder is compared pixel for
 * pixel with the djpeg tool on greyscale, cut-short and malformed input. LoadImageFromArchive
 * combines both and is run from a temporary working directory whose DATA folder holds the archive.
 * Each test builds its archives with WriteZip in a fresh temporary directory, and the shell tools
 * djpeg and cjpeg must be on the path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource_test_support.h"
#include "resources/archive_image.h"
#include "resources/archive_index.h"
#include "resources/jpeg_decoder.h"
#include "support/test_paths.h"

namespace {

const std::filesystem::path kWall = kAssimpModels / "OBJ/wal67ar_small.jpg";

// Empty text gives an empty vector, which is what Read leaves behind for names it does not find.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

DecodedImage Decode(const std::string& jpeg) {
    DecodedImage image;
    // A return of 0 means success; on failure the error is recorded and the image is still
    // returned.
    EXPECT_EQ(
        DecodeJpegFromMemory(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), image), 0);
    return image;
}

// What libjpeg's own djpeg makes of the file, as RGB.
DecodedImage DecodeWithDjpeg(const std::filesystem::path& path) {
    DecodedImage image;
    // The path is single-quoted for the shell, and the -pnm output is parsed back into a
    // DecodedImage.
    EXPECT_TRUE(ParseNetpbm(RunCommand("djpeg -rgb -pnm '" + path.string() + "'"), image)) << path;
    return image;
}

TEST(ArchiveIndex, LooksUpWholeNamesIgnoringCase) {
    const auto dir = FreshTempDir();
    ASSERT_TRUE(WriteZip(dir / "t.zip", {{"Schaf.jpg", "sheep"},
                                         {"sub/Stone.jpg", "stone"},
                                         {"schaf.JPG", "second of the same name"}}));
    ArchiveIndex index;
    ASSERT_TRUE(index.OpenPath((dir / "t.zip").string()));
    ASSERT_EQ(index.Entries().size(), 3u);
    // Entries keep archive order and the full name, folder included.
    EXPECT_EQ(index.Entries()[1].name, "sub/Stone.jpg");
    EXPECT_EQ(index.Entries()[1].uncompressedSize, 5u);

    const struct {
        const char* name;
        std::string data;
    } cases[] = {{"schaf.jpg", "sheep"},
                 {"SCHAF.JPG", "sheep"},
                 {"sub/stone.jpg", "stone"},
                 {"SUB/STONE.JPG", "stone"},
                 {"stone.jpg", ""},
                 {"schaf", ""},
                 {"", ""}};
    // A bare file name does not match an entry inside a folder, and neither does a name without
    // its extension or the empty name; in these cases Read returns 0 and leaves data empty.
    for (const auto& c : cases) {
        std::vector<uint8_t> data;
        EXPECT_EQ(index.Read(c.name, data), c.data.size()) << c.name;
        EXPECT_EQ(data, Bytes(c.data)) << c.name;
    }
}

TEST(ArchiveIndex, RefusesShortAndOversizedEntries) {
    const auto dir = FreshTempDir();
    ASSERT_TRUE(WriteZip(dir / "t.zip", {{"short.jpg", "only nine", 4096},
                                         {"huge.jpg", "tiny", kMaxArchiveEntrySize + 1},
                                         {"fine.jpg", "fine"}}));
    ArchiveIndex index;
    ASSERT_TRUE(index.OpenPath((dir / "t.zip").string()));
    std::vector<uint8_t> data;
    EXPECT_EQ(index.Read("short.jpg", data), 0u);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(index.Read("huge.jpg", data), 0u);
    // The refusals do not spoil lookups of a sound entry in the same archive.
    EXPECT_EQ(index.Read("fine.jpg", data), 4u);
}

TEST(ArchiveIndex, OpenFailsForMissingOrDamagedArchives) {
    const auto dir = FreshTempDir();
    WriteFileBytes(dir / "junk.zip", std::string(300, 'x'));
    ASSERT_TRUE(WriteZip(dir / "good.zip", {{"a.jpg", std::string(2000, 'a')}}));
    std::string cut = ReadFileBytes(dir / "good.zip");
    // Cuts into the end of the file, where a zip keeps its end-of-central-directory record.
    WriteFileBytes(dir / "cut.zip", cut.substr(0, cut.size() - 30));
    for (const char* name : {"absent.zip", "junk.zip", "cut.zip"}) {
        ArchiveIndex index;
        EXPECT_FALSE(index.OpenPath((dir / name).string())) << name;
        // A failed open leaves no entries behind.
        EXPECT_TRUE(index.Entries().empty()) << name;
    }
}

TEST(Jpeg, RealImagesDecodeLikeDjpeg) {
    // Baseline and progressive, 4:2:0 and 4:4:4, and one larger than a 64 KiB chunk.
    for (const char* name : {"OBJ/wal67ar_small.jpg", "OBJ/engineflare1.jpg", "MS3D/jeep1.jpg",
                             "3DS/IMAGE2.jpg", "Ogre/TheThing/Reference.JPG"}) {
        const auto path = kAssimpModels / name;
        const DecodedImage ours = Decode(ReadFileBytes(path));
        const DecodedImage reference = DecodeWithDjpeg(path);
        EXPECT_EQ(ours.width, reference.width) << name;
        EXPECT_EQ(ours.height, reference.height) << name;
        // Comparing with == reports only the name on a mismatch rather than printing both pixel
        // buffers.
        EXPECT_TRUE(ours.pixels == reference.pixels) << name;
    }
}

TEST(Jpeg, GreyscaleIsExpandedToRgb) {
    const auto dir = FreshTempDir();
    const auto grey = dir / "grey.jpg";
    ASSERT_EQ(
        std::system(("djpeg '" + kWall.string() + "' | cjpeg -grayscale > '" + grey.string() + "'")
                        .c_str()),
        0);
    const DecodedImage ours = Decode(ReadFileBytes(grey));
    const DecodedImage reference = DecodeWithDjpeg(grey);
    // Three bytes per pixel, 250 × 250 × 3 = 187500, shows that the single grey channel was
    // expanded.
    ASSERT_EQ(ours.pixels.size(), 250u * 250u * 3u);
    EXPECT_TRUE(ours.pixels == reference.pixels);
    for (size_t i = 0; i < ours.pixels.size(); i += 3) {
        ASSERT_EQ(ours.pixels[i], ours.pixels[i + 1]);
        ASSERT_EQ(ours.pixels[i], ours.pixels[i + 2]);
    }
}

TEST(Jpeg, TruncatedDataEndsAtTheSuppliedEndMarker) {
    const std::string whole = ReadFileBytes(kWall);
    const DecodedImage full = Decode(whole);
    const DecodedImage half = Decode(whole.substr(0, whole.size() / 2));
    ASSERT_EQ(half.width, full.width);
    ASSERT_EQ(half.height, full.height);
    // The rows decoded before the data ran out are the image's own.
    const size_t rows16 = static_cast<size_t>(full.width) * 3 * 16;
    EXPECT_TRUE(std::equal(half.pixels.begin(), half.pixels.begin() + rows16, full.pixels.begin()));
}

TEST(Jpeg, BadDataFailsWithoutEndingTheProcess) {
    const std::string whole = ReadFileBytes(kWall);
    std::string scrambled = whole;
    // Bytes 0 and 1 stay as in the file, so the data still begins like a JPEG and the damage falls
    // in its headers.
    for (size_t i = 2; i < 400; ++i) scrambled[i] = static_cast<char>(i * 7);
    std::string huge = whole;
    // Claim 60000 x 60000 pixels in the frame header: refused before allocating.
    const size_t frame = huge.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    huge.replace(frame + 5, 4, "\xEA\x60\xEA\x60");

    const struct {
        const char* what;
        std::string data;
    } cases[] = {{"empty", ""},
                 {"header only", whole.substr(0, 2)},
                 {"not a JPEG", std::string(1000, 'x')},
                 {"scrambled header", scrambled},
                 {"over the pixel cap", huge}};
    for (const auto& c : cases) {
        DecodedImage image;
        EXPECT_NE(DecodeJpegFromMemory(reinterpret_cast<const uint8_t*>(c.data.data()),
                                       c.data.size(), image),
                  0)
            << c.what;
        // A failed decode leaves no pixels.
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
}

TEST(ArchiveImage, LoadsJpegEntriesOfDataArchives) {
    const auto dir = FreshTempDir();
    std::filesystem::create_directories(dir / "DATA");
    const std::string wall = ReadFileBytes(kWall);
    std::string damaged = wall;
    for (size_t i = 2; i < 400; ++i) damaged[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(WriteZip(dir / "DATA" / "tex.zip", {{"WALL.JPG", wall},
                                                    {"haar1.2.jpg", wall},
                                                    {"damaged.jpg", damaged},
                                                    {"short.jpg", wall.substr(0, 100), 9000}}));
    // The archive name is looked up under DATA in the working directory, which is why the zip was
    // written there.
    ScopedWorkingDirectory cwd(dir);

    DecodedImage image;
    // Finds WALL.JPG although it is asked for in lower case.
    ASSERT_TRUE(LoadImageFromArchive("tex.zip", "wall.jpg", image));
    EXPECT_EQ(image.width, 250);
    EXPECT_TRUE(image.pixels == Decode(wall).pixels);

    const struct {
        const char* archive;
        const char* file;
    } failing[] = {{"tex.zip", "haar1.2.jpg"}, {"tex.zip", "wall.JPG"},
                   {"tex.zip", "damaged.jpg"}, {"tex.zip", "short.jpg"},
                   {"tex.zip", "absent.jpg"},  {"none.zip", "wall.jpg"}};
    // wall.JPG is refused although wall.jpg loads the same entry, and haar1.2.jpg is refused
    // although it holds the wall's bytes; a damaged entry, a short entry, a missing entry and a
    // missing archive fail too.
    for (const auto& c : failing) {
        DecodedImage none;
        EXPECT_FALSE(LoadImageFromArchive(c.archive, c.file, none)) << c.file;
    }
}

}  // namespace
