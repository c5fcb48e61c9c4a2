#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resources/gl_texture_name.h"

// One texture of the show: its image stays in memory as RGBA until Upload sends it to
// OpenGL; the unit and environment mode are applied at every bind.
struct nTexture {
    std::string name;  // upper case, as the script wrote it
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width x height x 4, RGBA, rows top to bottom
    GlTextureName glId;           // generated when the record is created
    int unit = 0;                 // texture unit 0 to 3
    int envMode = GL_MODULATE;    // GL_MODULATE or GL_REPLACE
    int wrapMode = GL_REPEAT;     // GL_REPEAT, GL_CLAMP or GL_CLAMP_TO_EDGE, for S and T
    uint8_t mipmapMode = 0;       // 0 none, 1 built by GLU, 2 blurred chain
};

// Every texture of the show by name, in creation order. Creating records needs the
// OpenGL context current (a texture name is generated for each); the records delete
// their OpenGL textures when the manager goes.
class TextureManager {
public:
    TextureManager() { textures_.reserve(32); }

    // An image from the archive "tex.zip" (file name containing "jpg") or the PCX file
    // "DATA\" + fileName (containing "pcx"). An archive image that cannot be read shows
    // "error loading textures !" / "wot da hell ?"; a PCX failure says nothing. A name
    // with neither gets a 0 x 0 record. False when the image could not be read.
    bool LoadTexture(const std::string& fileName, const std::string& textureName, int unit,
                     int wrapMode, int envMode, int mipmapMode);
    // A width x height record of zero bytes (a render target). A negative size or one
    // over the pixel cap gives a 0 x 0 record.
    void CreateEmptyTexture(const std::string& textureName, int width, int height, int unit,
                            int wrapMode, int envMode, int mipmapMode);
    // Sets the alpha of the first record named `textureName` to the grey level
    // (r + g + b) / 3 of the archive image `fileName`, over the area both images cover.
    void LoadAlphaMap(const std::string& textureName, const std::string& fileName);

    // The first record whose name equals `name` exactly; null when there is none.
    const nTexture* FindTexture(std::string_view name) const;
    nTexture* FindTexture(std::string_view name);
    // Sends the record's image to OpenGL on its unit with its filters, wrap mode and
    // mipmaps. A mode 2 upload leaves the record holding the smallest level.
    void Upload(std::string_view name);
    // Selects the record's unit (left active), enables 2D texturing there, binds the
    // texture and applies its environment mode.
    void BindTexture(std::string_view name) const;
    // Size of the record; 0 when there is none.
    int Width(std::string_view name) const;
    int Height(std::string_view name) const;

    const std::vector<nTexture>& Textures() const { return textures_; }

private:
    void AddRecord(nTexture texture);

    std::vector<nTexture> textures_;
};
