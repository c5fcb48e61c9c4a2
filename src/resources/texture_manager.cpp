/*
 * Keeps the show's named textures as records holding RGBA pixels and GL settings, and moves them
 * to OpenGL. LoadTexture and CreateEmptyTexture fill a record and append it, and LoadAlphaMap
 * writes a record's alpha channel from a second image. Upload binds a texture on its unit and
 * specifies its levels by the record's mipmap mode, and BindTexture makes it current for drawing.
 * Every lookup goes by name through FindTexture, so pixels must be loaded and any alpha map
 * applied before Upload.
 */
#include "resources/texture_manager.h"

#include <GL/glu.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/gl_api.h"
#include "platform/message_box.h"
#include "resources/archive_image.h"
#include "resources/blurred_mipmaps.h"
#include "resources/pcx_reader.h"

namespace {

constexpr const char* kTextureArchive = "tex.zip";

// Shown for each archive image that fails to load; a PCX that fails returns false with no message.
void ReportArchiveImageError() {
    ShowMessage("wot da hell ?", "error loading textures !", MessageIcon::Error);
}

std::string ToLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<uint8_t> RgbToRgba(const DecodedImage& image) {
    const size_t count = static_cast<size_t>(image.width) * image.height;
    std::vector<uint8_t> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) {
        rgba[4 * i + 0] = image.pixels[3 * i + 0];
        rgba[4 * i + 1] = image.pixels[3 * i + 1];
        rgba[4 * i + 2] = image.pixels[3 * i + 2];
        rgba[4 * i + 3] = 255;
    }
    return rgba;
}

// The unit table has four entries; any other unit is unit 0.
int ValidUnit(int unit) { return unit >= 0 && unit <= 3 ? unit : 0; }

nTexture MakeRecord(const std::string& name, int unit, int wrapMode, int envMode, int mipmapMode) {
    nTexture texture;
    texture.name = name;
    texture.unit = ValidUnit(unit);
    texture.envMode = envMode;
    texture.wrapMode = wrapMode;
    texture.mipmapMode = static_cast<uint8_t>(mipmapMode);
    texture.glId = GlTextureName::Generate();
    return texture;
}

void SetFilters(const nTexture& texture, GLint minFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, texture.wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, texture.wrapMode);
}

// With no pixels the level is specified without data, so GL allocates its storage and leaves the
// contents undefined.
void SpecifyLevel(int level, const nTexture& texture) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, texture.width, texture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels.empty() ? nullptr : texture.pixels.data());
}

// Level 0 from the record, then floor(log2(width)) halved and blurred levels, each
// made from the one before. The record ends up holding the last.
void UploadBlurredChain(nTexture& texture) {
    SpecifyLevel(0, texture);
    const int levels = BlurredMipmapLevels(texture.width);
    for (int level = 1; level <= levels; ++level) {
        // Each level halves the one before, never below 1. A 256x64 texture gives eight levels,
        // with the height reaching 1 at level 6 and staying there.
        const int width = std::max(texture.width / 2, 1);
        const int height = std::max(texture.height / 2, 1);
        const std::vector<uint8_t> reduced =
            ReduceRgba(texture.pixels, texture.width, texture.height, width, height);
        // Replacing the record's pixels and size lets the next level be made from this one;
        // afterwards Width and Height report the last level.
        texture.pixels = BlurRgba(reduced, width, height);
        texture.width = width;
        texture.height = height;
        SpecifyLevel(level, texture);
    }
}

}  // namespace

bool TextureManager::LoadTexture(const std::string& fileName, const std::string& textureName,
                                 int unit, int wrapMode, int envMode, int mipmapMode) {
    nTexture texture = MakeRecord(textureName, unit, wrapMode, envMode, mipmapMode);
    // Both kind checks look for a lower-case substring in the name as given, while the archive is
    // searched with the whole name lowered.
    if (fileName.find("jpg") != std::string::npos) {
        DecodedImage image;
        if (!LoadImageFromArchive(kTextureArchive, ToLower(fileName), image, JpegOutput::Rgba)) {
            ReportArchiveImageError();
            return false;
        }
        texture.pixels = std::move(image.pixels);
        texture.width = image.width;
        texture.height = image.height;
    }
    if (fileName.find("pcx") != std::string::npos) {
        DecodedImage image;
        // The backslash is turned into '/' by ResolvePath inside ReadPcxFile.
        if (!ReadPcxFile("DATA\\" + fileName, image)) return false;
        texture.pixels = RgbToRgba(image);
        texture.width = image.width;
        texture.height = image.height;
    }
    // A name matching neither kind still adds a record, one with no image read into it.
    AddRecord(std::move(texture));
    return true;
}

void TextureManager::CreateEmptyTexture(const std::string& textureName, int width, int height,
                                        int unit, int wrapMode, int envMode, int mipmapMode) {
    nTexture texture = MakeRecord(textureName, unit, wrapMode, envMode, mipmapMode);
    // A negative size, or one over the pixel cap, keeps the record but leaves it without pixels.
    const bool usable =
        width >= 0 && height >= 0 && static_cast<int64_t>(width) * height <= kMaxImagePixels;
    if (usable) {
        texture.width = width;
        texture.height = height;
        texture.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    }
    AddRecord(std::move(texture));
}

void TextureManager::LoadAlphaMap(const std::string& textureName, const std::string& fileName) {
    DecodedImage alpha;
    // Decoded as RGB, three bytes a pixel, which the indexing below relies on.
    if (!LoadImageFromArchive(kTextureArchive, ToLower(fileName), alpha)) {
        ReportArchiveImageError();
        return;
    }
    nTexture* texture = FindTexture(textureName);
    if (!texture) return;
    // An alpha image of another size is read over the area both images cover.
    const int width = std::min(texture->width, alpha.width);
    const int height = std::min(texture->height, alpha.height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* grey = &alpha.pixels[(static_cast<size_t>(y) * alpha.width + x) * 3];
            // The mean of red, green and blue becomes alpha: 30, 60 and 90 give 60.
            texture->pixels[(static_cast<size_t>(y) * texture->width + x) * 4 + 3] =
                static_cast<uint8_t>((grey[0] + grey[1] + grey[2]) / 3);
        }
    }
}

const nTexture* TextureManager::FindTexture(std::string_view name) const {
    for (const nTexture& texture : textures_) {
        if (texture.name == name) return &texture;
    }
    return nullptr;
}

nTexture* TextureManager::FindTexture(std::string_view name) {
    // Reuses the const search; the object itself is not const here, so writing through the result
    // is allowed.
    return const_cast<nTexture*>(std::as_const(*this).FindTexture(name));
}

void TextureManager::Upload(std::string_view name) {
    nTexture* texture = FindTexture(name);
    if (!texture) return;
    gl.ActiveTexture(GL_TEXTURE0 + texture->unit);
    glBindTexture(GL_TEXTURE_2D, texture->glId);
    // Mode 1 has GLU build every level from the record, and mode 2 uploads the blurred chain. Any
    // other value uploads level 0 only, with no mipmap filter.
    switch (texture->mipmapMode) {
        case 1:
            SetFilters(*texture, GL_LINEAR_MIPMAP_LINEAR);
            gluBuild2DMipmaps(GL_TEXTURE_2D, 4, texture->width, texture->height, GL_RGBA,
                              GL_UNSIGNED_BYTE, texture->pixels.data());
            break;
        case 2:
            SetFilters(*texture, GL_LINEAR_MIPMAP_LINEAR);
            UploadBlurredChain(*texture);
            break;
        default:
            SetFilters(*texture, GL_LINEAR);
            SpecifyLevel(0, *texture);
            break;
    }
}

void TextureManager::BindTexture(std::string_view name) const {
    const nTexture* texture = FindTexture(name);
    if (!texture) return;
    gl.ActiveTexture(GL_TEXTURE0 + texture->unit);
    // Texturing is enabled on the texture's unit, which the ActiveTexture call just selected.
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture->glId);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, texture->envMode);
}

// An unknown name gives 0.
int TextureManager::Width(std::string_view name) const {
    const nTexture* texture = FindTexture(name);
    return texture ? texture->width : 0;
}

int TextureManager::Height(std::string_view name) const {
    const nTexture* texture = FindTexture(name);
    return texture ? texture->height : 0;
}

// Duplicate names are appended too, but FindTexture returns the first, so a later record with the
// same name is never reached.
void TextureManager::AddRecord(nTexture texture) { textures_.push_back(std::move(texture)); }
