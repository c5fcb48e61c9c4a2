#pragma once
#include <functional>
#include <optional>

#include "canvas.h"
#include "image.h"
#include "pcx_writer.h"

// What a texture painter produces: the colour picture (JPEG textures) or the palette
// picture (PCX textures), and the grey alpha picture when the texture needs transparency.
struct Art {
    RgbImage colour;
    PalettedImage paletted;
    std::optional<RgbImage> alpha;
};

using Painter = std::function<void(cairo_t* cr, int width, int height)>;

// A picture painted over black: additive sprites show nothing where it stays black.
Art Opaque(int width, int height, const Painter& paint);
// A shape painted on transparency: its colour flattened over `matte` (the colour that
// filtering blends in at the edges) and its coverage as the alpha picture.
Art Cutout(int width, int height, Rgb matte, const Painter& paint);
// A colour picture plus a separately painted mask (white = opaque on black).
Art WithMask(int width, int height, const Painter& paint, const Painter& mask);
