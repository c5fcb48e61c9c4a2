// Palette pictures written as PCX files: the film grain, the dark grain that is
// subtracted from a glow source, the spray dot and the little heart.
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace {

std::uint8_t Clamp255(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Palette entry i runs from black (i = 0) to `top` (i = 255).
std::array<std::uint8_t, 768> Ramp(Rgb top) {
    std::array<std::uint8_t, 768> palette{};
    for (int i = 0; i < 256; ++i) {
        palette[i * 3] = Clamp255(i * top.r);
        palette[i * 3 + 1] = Clamp255(i * top.g);
        palette[i * 3 + 2] = Clamp255(i * top.b);
    }
    return palette;
}

// Roughly normal noise in about -1..1 (sum of three uniform draws).
double Grain(Rng& rng) { return (rng.Unit() + rng.Unit() + rng.Unit() - 1.5) / 1.5; }

PalettedImage Blank(int w, int h, Rgb top) {
    PalettedImage image;
    image.width = w;
    image.height = h;
    image.indices.assign(static_cast<size_t>(w) * h, 0);
    image.palette = Ramp(top);
    return image;
}

// Paints with Cairo in white on black and takes the grey level as the palette index.
PalettedImage FromGrey(int w, int h, Rgb top, const Painter& paint) {
    Canvas canvas(w, h);
    FillRect(canvas.cr, 0, 0, w, h, {0, 0, 0});
    paint(canvas.cr, w, h);
    const RgbImage grey = RedAsGrey(canvas);
    PalettedImage image = Blank(w, h, top);
    for (size_t i = 0; i < image.indices.size(); ++i) image.indices[i] = grey.pixels[i * 3];
    return image;
}

}  // namespace

// Mid-grey grain; its alpha is low (about 7 %), so the three overlay passes only
// speckle and slightly darken the picture instead of covering it.
Art DrawGrain(int w, int h) {
    Art art;
    art.paletted = Blank(w, h, {1, 0.97, 0.92});
    Rng rng(7);
    for (auto& index : art.paletted.indices) index = Clamp255(128 + 90 * Grain(rng));
    RgbImage alpha{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 3)};
    for (size_t i = 0; i < alpha.pixels.size(); i += 3) {
        const std::uint8_t level = Clamp255(18 + 8 * Grain(rng));
        alpha.pixels[i] = alpha.pixels[i + 1] = alpha.pixels[i + 2] = level;
    }
    art.alpha = std::move(alpha);
    return art;
}

// Mostly near black with sparse brighter specks: subtracted from a glow source it
// breaks the glow up a little.
Art DrawDarkGrain(int w, int h) {
    Art art;
    art.paletted = Blank(w, h, {1, 1, 1});
    Rng rng(8);
    for (auto& index : art.paletted.indices) {
        const double speck = rng.Unit() < 0.03 ? rng.Range(40, 90) : 0;
        index = Clamp255(10 + 8 * Grain(rng) + speck);
    }
    return art;
}

// A soft round paint dot with a speckled rim, warm white.
Art DrawSprayDot(int w, int h) {
    Art art;
    art.paletted = FromGrey(w, h, {1, 0.92, 0.85}, [](cairo_t* cr, int w, int h) {
        RadialGlow(cr, w / 2.0, h / 2.0, w * 0.42, {1, 1, 1}, 0.95);
        Rng rng(65);
        for (int i = 0; i < 60; ++i) {
            const double angle = rng.Range(0, 2 * M_PI), radius = rng.Range(0.3, 0.47) * w;
            FillEllipse(cr, w / 2.0 + radius * std::cos(angle), h / 2.0 + radius * std::sin(angle),
                        1.2, 1.2, {1, 1, 1}, rng.Range(0.3, 0.8));
        }
    });
    return art;
}

// A glowing heart; the palette ramps from black through red to pink.
Art DrawHeart(int w, int h) {
    Art art;
    art.paletted = FromGrey(w, h, {1, 0.45, 0.6}, [](cairo_t* cr, int w, int h) {
        RadialGlow(cr, w / 2.0, h / 2.0, w * 0.5, {1, 1, 1}, 0.35);
        cairo_new_path(cr);
        HeartPath(cr, w / 2.0, h / 2.0, w * 0.36);
        SetColour(cr, {1, 1, 1});
        cairo_fill(cr);
    });
    for (int i = 0; i < 256; ++i) {  // deep red in the middle of the ramp, pink at the top
        const double t = i / 255.0;
        art.paletted.palette[i * 3] = Clamp255(255 * std::min(1.0, t * 1.6));
        art.paletted.palette[i * 3 + 1] = Clamp255(255 * t * t * 0.7);
        art.paletted.palette[i * 3 + 2] = Clamp255(255 * t * t * 0.8);
    }
    return art;
}
