/*
 * Provides the Cairo drawing kit for generated textures. A Canvas owns an ARGB surface and its
 * context, and the free functions add paths to that context or fill shapes on it. FlattenOver,
 * AlphaAsGrey and RedAsGrey then read the surface's 32-bit pixels into RGB pictures, so drawing
 * must be finished before reading. Fonts come from fixed DejaVu files and are cached per Font
 * value for the whole process. Rng gives a sequence fixed by its seed for random detail such as
 * Speckle.
 */
#include "canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

const char* FontFile(Font font) {
    switch (font) {
        case Font::Sans:
            return "DejaVuSans.ttf";
        case Font::SansBold:
            return "DejaVuSans-Bold.ttf";
        case Font::SansOblique:
            return "DejaVuSans-BoldOblique.ttf";
        case Font::CondensedBold:
            return "DejaVuSansCondensed-Bold.ttf";
        case Font::SerifBold:
            return "DejaVuSerif-Bold.ttf";
        case Font::SerifItalic:
            return "DejaVuSerif-Italic.ttf";
        case Font::MonoBold:
            return "DejaVuSansMono-Bold.ttf";
    }
    // Reached only for a value outside the enumerators; it falls back to the plain face.
    return "DejaVuSans.ttf";
}

// The faces stay loaded for the life of the process; Cairo keeps referring to them.
cairo_font_face_t* FontFace(Font font) {
    // There is one slot per Font enumerator, indexed by the enum value. A failure caches nothing
    // and returns null, so a later call tries again.
    static FT_Library library = nullptr;
    static std::array<cairo_font_face_t*, 7> faces{};
    const size_t slot = static_cast<size_t>(font);
    if (faces[slot]) return faces[slot];
    if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    const std::string path = std::string(kFontDir) + FontFile(font);
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
    // Load flags 0 take FreeType's defaults.
    faces[slot] = cairo_ft_font_face_create_for_ft_face(face, 0);
    return faces[slot];
}

// Extracts the byte at `shift` from a native 32-bit pixel.
std::uint8_t Channel(std::uint32_t pixel, int shift) {
    return static_cast<std::uint8_t>((pixel >> shift) & 0xFF);
}

// Copies the chosen byte of each pixel into r, g and b. In Cairo's ARGB32 layout alpha is at shift
// 24, red at 16, green at 8 and blue at 0.
RgbImage ReadChannels(const Canvas& canvas, int redShift, int greenShift, int blueShift) {
    // Pending drawing must reach the surface memory before it is read directly.
    cairo_surface_flush(canvas.surface);
    RgbImage image{canvas.width, canvas.height, {}};
    image.pixels.resize(static_cast<size_t>(canvas.width) * canvas.height * 3);
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface);
    const int stride = cairo_image_surface_get_stride(canvas.surface);
    size_t out = 0;
    for (int y = 0; y < canvas.height; ++y) {
        // Rows are addressed by stride, which can be larger than width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width; ++x) {
            image.pixels[out++] = Channel(row[x], redShift);
            image.pixels[out++] = Channel(row[x], greenShift);
            image.pixels[out++] = Channel(row[x], blueShift);
        }
    }
    return image;
}

}  // namespace

Canvas::Canvas(int w, int h)
    : width(w),
      height(h),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr(cairo_create(surface)) {
    // Grey antialiasing with hinting and hint metrics off keeps glyph outlines and extents
    // unrounded, so text measured at one size scales linearly to another, which TextPathFitted
    // relies on.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

std::uint64_t Rng::Next() {
    // Unsigned arithmetic wraps, so state advances by a fixed step modulo 2^64 and the same seed
    // always yields the same sequence.
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The shift keeps the top 53 bits, all of which a double holds exactly, and the division maps them
// onto evenly spaced values below 1.
double Rng::Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

// If high is below low, the result lies in (high, low].
double Rng::Range(double low, double high) { return low + (high - low) * Unit(); }

RgbImage FlattenOver(const Canvas& canvas, Rgb matte) {
    // The opaque matte is filled first and the canvas painted over it, which leaves every pixel at
    // full alpha. The premultiplied colour bytes read back are therefore plain colours; for
    // example, red at half alpha over a black matte reads as half red.
    Canvas flat(canvas.width, canvas.height);
    FillRect(flat.cr, 0, 0, canvas.width, canvas.height, matte);
    cairo_set_source_surface(flat.cr, canvas.surface, 0, 0);
    cairo_paint(flat.cr);
    return ReadChannels(flat, 16, 8, 0);
}

// Cairo stores colour premultiplied by alpha, so the alpha byte alone gives the coverage.
RgbImage AlphaAsGrey(const Canvas& canvas) { return ReadChannels(canvas, 24, 24, 24); }

// Only red is read. A mask first filled opaque black has full alpha everywhere, so its red byte is
// the mask level.
RgbImage RedAsGrey(const Canvas& canvas) { return ReadChannels(canvas, 16, 16, 16); }

void UseFont(cairo_t* cr, Font font, double size) {
    cairo_set_font_face(cr, FontFace(font));
    cairo_set_font_size(cr, size);
}

void TextPathFitted(cairo_t* cr, const std::string& text, Font font, double cx, double cy,
                    double maxWidth, double maxHeight) {
    // Ink is measured at em size 100 and then scaled: ink of 400x70 in a 200x50 box gives min(0.5,
    // 0.714) = 0.5, an ink box of 200x35. The face and size 100 stay set on cr afterwards.
    UseFont(cr, font, 100);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    // Empty or blank text has no ink and adds nothing to the path.
    if (ink.width <= 0 || ink.height <= 0) return;
    const double scale = std::min(maxWidth / ink.width, maxHeight / ink.height);
    cairo_save(cr);
    // The ink centre, (x_bearing + width/2, y_bearing + height/2) from the origin, is scaled and
    // moved onto (cx, cy).
    cairo_translate(cr, cx - (ink.x_bearing + ink.width / 2) * scale,
                    cy - (ink.y_bearing + ink.height / 2) * scale);
    cairo_scale(cr, scale, scale);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text.c_str());
    // The restore drops the transform but keeps the outline, which Cairo holds in device space.
    cairo_restore(cr);
}

void FillTextFitted(cairo_t* cr, const std::string& text, Font font, double cx, double cy,
                    double maxWidth, double maxHeight, Rgb colour, double alpha) {
    // Clears any leftover path so that only the text is filled.
    cairo_new_path(cr);
    TextPathFitted(cr, text, font, cx, cy, maxWidth, maxHeight);
    SetColour(cr, colour, alpha);
    cairo_fill(cr);
}

void GlowTextFitted(cairo_t* cr, const std::string& text, Font font, double cx, double cy,
                    double maxWidth, double maxHeight, Rgb colour, Rgb glow) {
    // The halo unit is maxHeight/24, and at least 1 pixel. The widest ring is 6 units wide and
    // reaches 3 units past the outline on each side, so the text is fitted 6 units smaller in both
    // directions; maxHeight 48 gives unit 2 and a 12-pixel inset.
    const double unit = std::max(1.0, maxHeight / 24);
    cairo_new_path(cr);
    TextPathFitted(cr, text, font, cx, cy, maxWidth - 6 * unit, maxHeight - 6 * unit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Rings are drawn widest first, each at 0.12 alpha. stroke_preserve keeps the path, so the
    // narrower rings pile up near the outline and the halo grows denser towards the text before
    // the fill uses up the path.
    for (int ring = 5; ring >= 1; --ring) {
        cairo_set_line_width(cr, ring * unit * 1.2);
        SetColour(cr, glow, 0.12);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, colour);
    cairo_fill(cr);
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha) {
    // A new path keeps earlier unfilled pieces from being filled along with the rectangle.
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    SetColour(cr, c, alpha);
    cairo_fill(cr);
}

void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    // The gradient runs from y to y + h in user space, so its ends match the rectangle's top and
    // bottom edges.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(pattern, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pattern, 1, bottom.r, bottom.g, bottom.b);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void RadialGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    // Alpha runs from `alpha` at the centre to 0 at `radius`, and the fill covers only that
    // circle.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, c.r, c.g, c.b, 0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero or negative radius adds nothing, since a zero scale would make the transform
    // non-invertible.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // A new sub-path keeps the ellipse from joining the current point. The unit circle under the
    // scale becomes the ellipse, and the restore keeps its shape.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha) {
    cairo_new_path(cr);
    EllipsePath(cr, cx, cy, rx, ry);
    SetColour(cr, c, alpha);
    cairo_fill(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is capped at half the shorter side: w 10, h 4 and radius 5 give r 2, so the short
    // ends become half circles.
    const double r = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn) {
    cairo_new_sub_path(cr);
    // There are 2 * points vertices, alternating outer and inner radius, pi/points apart; 5 points
    // give ten vertices 36 degrees apart. The -pi/2 puts vertex 0 straight up in Cairo's downward
    // y, and `turn` rotates the star in whole turns. The first line_to after the new sub-path only
    // sets the start.
    for (int i = 0; i < points * 2; ++i) {
        const double radius = (i % 2 == 0) ? outer : inner;
        const double angle = turn * 2 * M_PI + M_PI * i / points - M_PI / 2;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double size) {
    cairo_new_sub_path(cr);
    // The outline starts at the bottom tip, 0.9 size below the centre, and two mirrored curves
    // meet at the notch 0.45 size above it.
    cairo_move_to(cr, cx, cy + 0.9 * size);
    cairo_curve_to(cr, cx - 1.3 * size, cy - 0.1 * size, cx - 0.7 * size, cy - 1.0 * size, cx,
                   cy - 0.45 * size);
    cairo_curve_to(cr, cx + 0.7 * size, cy - 1.0 * size, cx + 1.3 * size, cy - 0.1 * size, cx,
                   cy + 0.9 * size);
    cairo_close_path(cr);
}

void FlowerPath(cairo_t* cr, double cx, double cy, double radius, int petals, double turn) {
    for (int i = 0; i < petals; ++i) {
        // Each petal is an ellipse with half-axes of 0.5 and 0.28 times the radius. It is centred
        // halfway out along its angle and rotated along it, so it spans from the centre to the
        // full radius. The path is only added to; the caller fills it.
        const double angle = turn * 2 * M_PI + 2 * M_PI * i / petals;
        cairo_save(cr);
        cairo_translate(cr, cx + 0.5 * radius * std::cos(angle),
                        cy + 0.5 * radius * std::sin(angle));
        cairo_rotate(cr, angle);
        cairo_scale(cr, 0.5 * radius, 0.28 * radius);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
}

void Speckle(cairo_t* cr, int width, int height, Rng& rng, int count, double maxAlpha) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Unit() * width;
        const double y = rng.Unit() * height;
        // Each dot is black or white with equal chance, has radii between 0.6 and 1.6 pixels and
        // an alpha below maxAlpha.
        const double light = rng.Unit() < 0.5 ? 0.0 : 1.0;
        FillEllipse(cr, x, y, 0.6 + rng.Unit(), 0.6 + rng.Unit(), {light, light, light},
                    rng.Unit() * maxAlpha);
    }
}

void Vignette(cairo_t* cr, int width, int height, double strength) {
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    // The gradient stays clear out to 0.45 of the half diagonal and reaches black at alpha
    // `strength` at the corners; 256x256 gives radii of about 81 and 181.
    const double outer = std::hypot(cx, cy);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, outer * 0.45, cx, cy, outer);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 0, strength);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

Rgb Mix(Rgb a, Rgb b, double t) {
    // A t of 0 gives a and a t of 1 gives b. t is not clamped, so values outside 0..1 extrapolate.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Hsv(double hue, double saturation, double value) {
    // Hue is wrapped to one turn, and times 6 it gives the sector and its fraction f. For example,
    // hue 1.25 gives h 1.5, sector 1, f 0.5 and the colour (q, value, p). The % 6 folds a hue that
    // rounds up to exactly 6 back into sector 0.
    const double h = (hue - std::floor(hue)) * 6;
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0:
            return {value, t, p};
        case 1:
            return {q, value, p};
        case 2:
            return {p, value, t};
        case 3:
            return {p, q, value};
        case 4:
            return {t, p, value};
        default:
            return {value, p, q};
    }
}
