#pragma once
#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>

#include "image.h"

// Fonts of the DejaVu family, loaded from their files so that the drawing does not depend
// on the machine's font configuration.
enum class Font { Sans, SansBold, SansOblique, CondensedBold, SerifBold, SerifItalic, MonoBold };

// A drawing surface with its Cairo context (ARGB, starts fully transparent).
struct Canvas {
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width;
    int height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

struct Rgb {
    double r, g, b;
};

// Deterministic pseudo-random numbers (splitmix64), the same on every run and machine.
struct Rng {
    explicit Rng(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next();
    double Unit();                          // [0, 1)
    double Range(double low, double high);  // [low, high)
    std::uint64_t state;
};

// The colour channels composited over a matte colour (alpha ignored afterwards).
RgbImage FlattenOver(const Canvas& canvas, Rgb matte);
// The alpha channel as a grey picture (r = g = b = alpha).
RgbImage AlphaAsGrey(const Canvas& canvas);
// The red channel read as a grey level, for masks drawn in white on black.
RgbImage RedAsGrey(const Canvas& canvas);

// Font selection and text. `size` is the em size in pixels.
void UseFont(cairo_t* cr, Font font, double size);
// Adds the text outline to the path with its ink box centred on (cx, cy), scaled so that
// the ink fits a box of maxWidth x maxHeight (never larger than `size`).
void TextPathFitted(cairo_t* cr, const std::string& text, Font font, double cx, double cy,
                    double maxWidth, double maxHeight);
// Fills fitted text with a colour.
void FillTextFitted(cairo_t* cr, const std::string& text, Font font, double cx, double cy,
                    double maxWidth, double maxHeight, Rgb colour, double alpha = 1.0);
// Fitted text with a soft halo of `glow` colour around it (for additive captions).
void GlowTextFitted(cairo_t* cr, const std::string& text, Font font, double cx, double cy,
                    double maxWidth, double maxHeight, Rgb colour, Rgb glow);

// Shapes and fills used by the pictures.
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0);
void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
void RadialGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c,
                 double alpha = 1.0);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn);
void HeartPath(cairo_t* cr, double cx, double cy, double size);
void FlowerPath(cairo_t* cr, double cx, double cy, double radius, int petals, double turn);
// Sprinkles small soft dots (film-like speckle) over the whole canvas.
void Speckle(cairo_t* cr, int width, int height, Rng& rng, int count, double maxAlpha);
// Multiplies the colour by a soft dark frame towards the edges.
void Vignette(cairo_t* cr, int width, int height, double strength);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Hsv(double hue, double saturation, double value);  // hue in turns
