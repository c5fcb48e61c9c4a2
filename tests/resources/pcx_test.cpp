/*
 * Checks the PCX reader in two ways. Real palette images, some made 8-bit with ImageMagick's
 * convert, must decode to the same RGB bytes that Pillow produces. Hand-built files from MakePcx
 * fix the run-length rules, the image size and the rejection of damaged headers. MakePcx gives
 * each palette index a colour, and index 0 is not black, so the tests can tell pixels the stream
 * never reached (left as zero bytes) from index 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource_test_support.h"
#include "resources/pcx_reader.h"
#include "support/test_paths.h"

namespace {

// Pillow's reading of a picture file, as RGB bytes.
std::string DecodeWithPillow(const std::filesystem::path& path) {
    // RunCommand gives an empty string when python3 or Pillow fails, and the caller checks for
    // that before comparing.
    return RunCommand(
        "/usr/bin/python3 -c \"import sys; from PIL import Image; "
        "sys.stdout.buffer.write(Image.open(sys.argv[1]).convert('RGB').tobytes())\" '" +
        path.string() + "'");
}

// Lets pixel buffers be compared with EXPECT_TRUE(a == b), which on a mismatch reports only the
// file instead of printing both whole buffers.
std::string AsString(const DecodedImage& image) {
    return std::string(image.pixels.begin(), image.pixels.end());
}

TEST(Pcx, RealPaletteImagesDecodeLikePillow) {
    // ship.pcx is shipped with 8-bit colour; the others are shipped as 24-bit images and
    // made 8-bit by ImageMagick here.
    const auto dir = FreshTempDir();
    std::vector<std::filesystem::path> files = {kOpenInvaders / "ship.pcx"};
    for (const char* name : {"level2bk", "oi_logo", "spike"}) {
        const auto converted = dir / (std::string(name) + ".pcx");
        const std::string command = "convert '" + (kOpenInvaders / name).string() +
                                    ".pcx' -colors 256 -type Palette PCX:'" + converted.string() +
                                    "'";
        // A missing convert tool or a failed conversion stops the test here, rather than showing
        // up later as a read failure.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        files.push_back(converted);
    }
    for (const auto& file : files) {
        DecodedImage image;
        ASSERT_TRUE(ReadPcxFile(file.string(), image)) << file;
        const std::string reference = DecodeWithPillow(file);
        ASSERT_FALSE(reference.empty()) << file;
        // Three bytes per pixel, because the decoder expands palette indices to RGB.
        EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height * 3);
        EXPECT_TRUE(AsString(image) == reference) << file;
    }
}

// A PCX file: the 128-byte header, the run-length stream and a palette whose entry i
// is (i, 255 - i, 7).
std::string MakePcx(int bytesPerLine, int planes, int ymin, int ymax, const std::string& stream) {
    // Header offsets follow the PCX layout, all little-endian: 0 manufacturer, 2 encoding, 3 bits
    // per pixel, 6-7 ymin, 10-11 ymax, 65 planes and 66-67 bytes per line. xmin, xmax and byte 64
    // stay 0.
    std::string file(128, '\0');
    file[0] = 10;
    file[2] = 1;
    file[3] = 8;
    file[6] = static_cast<char>(ymin & 0xFF);
    file[7] = static_cast<char>(ymin >> 8);
    file[10] = static_cast<char>(ymax & 0xFF);
    file[11] = static_cast<char>(ymax >> 8);
    file[65] = static_cast<char>(planes);
    file[66] = static_cast<char>(bytesPerLine & 0xFF);
    file[67] = static_cast<char>(bytesPerLine >> 8);
    file += stream;
    // The palette follows the stream directly with no marker byte, so the decoder must find it as
    // the file's last 768 bytes.
    for (int i = 0; i < 256; ++i) {
        file += static_cast<char>(i);
        file += static_cast<char>(255 - i);
        file += static_cast<char>(7);
    }
    return file;
}

bool Decode(const std::string& file, DecodedImage& image) {
    return DecodePcx(reinterpret_cast<const uint8_t*>(file.data()), file.size(), image);
}

std::string Rgb(int index) { return {static_cast<char>(index), static_cast<char>(255 - index), 7}; }

TEST(Pcx, RunLengthStream) {
    const std::string black(3, '\0');
    // Each stream fills a 2 x 2 image. A byte of 0xC0 or more starts a run: its low six bits give
    // the length and the next byte gives the colour. Any other byte is one pixel. So 05 C3 09
    // gives index 5 then three pixels of 9. C9 01 asks for nine pixels where only four exist. C0
    // 05 is a run of zero, so 06 lands on the first pixel.
    const struct {
        const char* what;
        std::string stream;
        std::string pixels;  // 2 x 2 image
    } cases[] = {
        {"literals and a run", "\x05\xC3\x09", Rgb(5) + Rgb(9) + Rgb(9) + Rgb(9)},
        {"a run past the image stops at its end", std::string("\xC9\x01\x02", 3),
         Rgb(1) + Rgb(1) + Rgb(1) + Rgb(1)},
        {"index 192 and up only through a run", "\xC1\xC8\xC2\xFF\x03",
         Rgb(200) + Rgb(255) + Rgb(255) + Rgb(3)},
        {"an empty run", std::string("\xC0\x05\x06", 3), Rgb(6) + black + black + black},
        {"the stream ends early", "\x04", Rgb(4) + black + black + black},
        {"a run without its colour byte", "\x04\xC2", Rgb(4) + black + black + black},
        {"no stream at all", "", black + black + black + black},
    };
    for (const auto& c : cases) {
        DecodedImage image;
        ASSERT_TRUE(Decode(MakePcx(2, 1, 0, 1, c.stream), image)) << c.what;
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 2);
        EXPECT_TRUE(AsString(image) == c.pixels) << c.what;
    }
}

TEST(Pcx, SizeComesFromBytesPerLinePlanesAndRows) {
    DecodedImage image;
    // Width is bytes per line times planes (3 x 2 = 6) and height is ymax - ymin + 1 (8 - 5 + 1 =
    // 4); the empty stream has no effect on either.
    ASSERT_TRUE(Decode(MakePcx(3, 2, 5, 8, ""), image));
    EXPECT_EQ(image.width, 6);
    EXPECT_EQ(image.height, 4);
}

TEST(Pcx, DamagedFilesFail) {
    std::string badVersionByte = MakePcx(2, 1, 0, 1, "\x01\x02\x03\x04");
    // Offset 64 is a header byte the decoder requires to be zero.
    badVersionByte[64] = 1;
    const std::string whole = MakePcx(2, 1, 0, 1, "\x01\x02\x03\x04");
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"shorter than the header", whole.substr(0, 100)},
        {"shorter than header and palette", whole.substr(0, 128 + 700)},
        {"non-zero byte at offset 64", badVersionByte},
        {"zero bytes per line", MakePcx(0, 1, 0, 1, "")},
        {"zero planes", MakePcx(2, 0, 0, 1, "")},
        {"ymax below ymin", MakePcx(2, 1, 5, 3, "")},
        {"over the pixel cap", MakePcx(65535, 255, 0, 65535, "")},
    };
    // Every rejected file must also leave the output with no pixels. The last case asks for 65535
    // x 255 = 16711425 columns by 65536 rows.
    for (const auto& c : cases) {
        DecodedImage image;
        EXPECT_FALSE(Decode(c.file, image)) << c.what;
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
    DecodedImage image;
    // A path that does not exist makes the file reader fail as well.
    EXPECT_FALSE(ReadPcxFile((FreshTempDir() / "absent.pcx").string(), image));
}

}  // namespace
