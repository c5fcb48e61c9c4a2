// Draws the program's icon, the mirror ball of the setup dialog on a rounded patch of
// night sky, into an icon theme tree: OUT/<N>x<N>/apps/NAME.png for each size and
// OUT/scalable/apps/NAME.svg.
//   icongen OUT NAME
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

#include "platform/mirror_ball.h"

namespace {

// One PNG is written per size, each into its own NxN folder.
constexpr int kPixelSizes[] = {48, 128, 256};
constexpr double kScalableSize = 256.0;

void AddRoundedSquare(cairo_t* cr, double size) {
    // The corner radius is 18% of the side, about 46 pixels at 256.
    const double corner = size * 0.18;
    const double pi = std::numbers::pi;
    // Four quarter arcs trace the corners clockwise, starting at the top right. Cairo joins them
    // with straight edges.
    cairo_new_sub_path(cr);
    cairo_arc(cr, size - corner, corner, corner, -pi / 2, 0);
    cairo_arc(cr, size - corner, size - corner, corner, 0, pi / 2);
    cairo_arc(cr, corner, size - corner, corner, pi / 2, pi);
    cairo_arc(cr, corner, corner, corner, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void DrawIcon(cairo_t* cr, double size) {
    // The clip is saved and restored around the sky only, so the ball drawn afterwards is not cut
    // by the rounded corners.
    cairo_save(cr);
    AddRoundedSquare(cr, size);
    cairo_clip(cr);
    DrawNightSky(cr, size, size);
    cairo_restore(cr);
    // The ball is centred with a radius of 0.3 of the side, and its last argument scales with
    // size, reaching 2 at 256.
    DrawMirrorBall(cr, size / 2, size / 2, size * 0.3, size / 128);
}

// Takes ownership of both objects and destroys them on every path.
bool Finish(cairo_t* cr, cairo_surface_t* surface, const std::filesystem::path& path) {
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    bool written = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    // Only image surfaces are saved as PNG. An SVG surface writes its file itself, which is why
    // its status is checked again after finishing.
    if (written && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
        written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_finish(surface);
    written = written && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
    return written;
}

bool WritePng(const std::filesystem::path& path, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, size);
    return Finish(cr, surface, path);
}

bool WriteSvg(const std::filesystem::path& path) {
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kScalableSize, kScalableSize);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, kScalableSize);
    return Finish(cr, surface, path);
}

bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories succeeds when the folder already exists, so reruns over the same tree
    // work.
    if (error) std::fprintf(stderr, "icongen: cannot create %s\n", folder.c_str());
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means bad usage and 1 means a folder or file failed. Generation stops at the
    // first failure, so files written before it remain.
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen OUT NAME\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (const int size : kPixelSizes) {
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = out / sizeName / "apps";
        if (!MakeFolder(folder) || !WritePng(folder / (name + ".png"), size)) return 1;
    }
    const std::filesystem::path scalable = out / "scalable" / "apps";
    if (!MakeFolder(scalable) || !WriteSvg(scalable / (name + ".svg"))) return 1;
    return 0;
}
