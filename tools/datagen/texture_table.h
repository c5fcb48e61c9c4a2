#pragma once
#include <functional>
#include <string>
#include <vector>

#include "art.h"

// Draws a texture's picture at the given size.
using Painting = std::function<Art(int width, int height)>;

enum class TextureSource { Archive, Pcx, RenderTarget };
enum class MipmapMode { None, Auto, Blurred };
enum class WrapMode { Repeat, Clamp, ClampEdge };

// One texture of the default show: how the script loads it and how it is drawn.
struct TextureSpec {
    std::string name;  // texture name, upper case, as the parts and scenes use it
    TextureSource source;
    std::string file;  // entry in tex.zip, file in DATA, or "null" for a render target
    int width;
    int height;
    MipmapMode mipmap;
    WrapMode wrap;
    bool replace;           // GL_REPLACE instead of GL_MODULATE
    int unit;               // texture unit 0..3
    std::string alphaFile;  // entry in tex.zip with the alpha map, empty when none
    Painting draw;          // empty for render targets
};

// The 100 textures the part set-up uploads, in upload order.
const std::vector<TextureSpec>& ShowTextures();
