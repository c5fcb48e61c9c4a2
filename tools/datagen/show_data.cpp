/*
 * Generates the default show's data into outDir/DATA: textures first, then scenes, soundtrack and
 * finally the demo script, stopping at the first failure. Each non-render-target texture from
 * ShowTextures is drawn at its table size. Archive pictures and every alpha map are JPEG-encoded
 * into an in-memory entry list, which is written as a single tex.zip only after all textures
 * succeed. Palette pictures are written straight to .pcx files as they are drawn. Errors go to
 * stderr, and files already written stay on disk after a later failure.
 */
#include "show_data.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "demo_script_writer.h"
#include "jpeg_writer.h"
#include "pcx_writer.h"
#include "scenes.h"
#include "soundtrack.h"
#include "texture_table.h"
#include "zip_writer.h"

namespace {

constexpr int kPictureQuality = 90;
constexpr int kAlphaQuality = 95;  // alpha edges decide what shows; keep them clean

bool WriteBytes(const std::filesystem::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing first flushes the stream, so a failed flush also sets the failure state that is
    // reported and returned below.
    out.close();
    if (!out) std::fprintf(stderr, "datagen: cannot write %s\n", path.string().c_str());
    return static_cast<bool>(out);
}

bool Fail(const TextureSpec& t, const char* what) {
    std::fprintf(stderr, "datagen: texture %s: %s\n", t.name.c_str(), what);
    return false;
}

bool SizeMatches(const RgbImage& image, const TextureSpec& t) {
    return image.width == t.width && image.height == t.height;
}

// Draws one texture and adds its files: archive entries to `zip`, PCX files to dataDir.
bool AddTexture(const TextureSpec& t, const std::filesystem::path& dataDir,
                std::vector<ZipEntry>& zip) {
    // Render-target entries have no file to produce and count as success without being drawn.
    if (t.source == TextureSource::RenderTarget) return true;
    const Art art = t.draw(t.width, t.height);
    if (t.source == TextureSource::Archive) {
        if (!SizeMatches(art.colour, t)) return Fail(t, "picture has the wrong size");
        std::vector<std::uint8_t> jpeg = EncodeJpeg(art.colour, kPictureQuality);
        if (jpeg.empty()) return Fail(t, "JPEG encoding failed");
        zip.push_back({t.file, std::move(jpeg)});
    } else {
        // Palette pictures are checked against their own dimensions, since the colour image is not
        // used on this path.
        if (art.paletted.width != t.width || art.paletted.height != t.height) {
            return Fail(t, "palette picture has the wrong size");
        }
        const std::vector<std::uint8_t> pcx = EncodePcx(art.paletted);
        if (pcx.empty()) return Fail(t, "PCX encoding failed");
        if (!WriteBytes(dataDir / t.file, pcx.data(), pcx.size())) return false;
    }
    // The table and the drawing must agree: a non-empty alphaFile requires an alpha map, and an
    // empty one forbids it. This runs after any .pcx is written, so a mismatch can leave that file
    // behind.
    if (t.alphaFile.empty() != !art.alpha) return Fail(t, "alpha map does not match the table");
    if (art.alpha) {
        if (!SizeMatches(*art.alpha, t)) return Fail(t, "alpha map has the wrong size");
        std::vector<std::uint8_t> jpeg = EncodeJpeg(*art.alpha, kAlphaQuality);
        if (jpeg.empty()) return Fail(t, "alpha JPEG encoding failed");
        zip.push_back({t.alphaFile, std::move(jpeg)});
    }
    return true;
}

}  // namespace

bool WriteTextures(const std::filesystem::path& dataDir) {
    std::vector<ZipEntry> zip;
    for (const TextureSpec& t : ShowTextures()) {
        if (!AddTexture(t, dataDir, zip)) return false;
    }
    // Reached only when every texture succeeded, so any texture failure means no tex.zip is
    // written at all.
    if (!WriteZip(dataDir / "tex.zip", zip)) {
        std::fprintf(stderr, "datagen: cannot write %s\n", (dataDir / "tex.zip").string().c_str());
        return false;
    }
    return true;
}

bool WriteDemoScript(const std::filesystem::path& dataDir) {
    // The script is built from the same texture table as WriteTextures, so the names it lists
    // match the files written.
    const std::string text = DemoScriptText(ShowTextures());
    return WriteBytes(dataDir / "demo.script", text.data(), text.size());
}

bool WriteShow(const std::filesystem::path& outDir) {
    const std::filesystem::path dataDir = outDir / "DATA";
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        std::fprintf(stderr, "datagen: cannot create %s: %s\n", dataDir.string().c_str(),
                     error.message().c_str());
        return false;
    }
    if (!WriteTextures(dataDir)) return false;
    if (!WriteScenes(dataDir)) {
        std::fprintf(stderr, "datagen: writing the scenes failed\n");
        return false;
    }
    if (!WriteSoundtrack(dataDir)) {
        std::fprintf(stderr, "datagen: writing the soundtrack failed\n");
        return false;
    }
    // The script goes last: its presence marks a complete show for the build.
    return WriteDemoScript(dataDir);
}
