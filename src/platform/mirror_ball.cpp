/*
 * Paints the night-sky background and the mirror ball with cairo: a radial-gradient disc, a grid
 * of facet lines clipped to it, and twelve short rays around it. Each function creates and
 * destroys its own gradient. DrawNightSky restores the clip it sets, while DrawMirrorBall leaves
 * the ray colour and line width set on the context.
 */
#include "platform/mirror_ball.h"

#include <cmath>
#include <numbers>

void DrawNightSky(cairo_t* cr, double width, double height) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.05, 0.02, 0.18);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.35, 0.05, 0.40);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(sky);
}

void DrawMirrorBall(cairo_t* cr, double cx, double cy, double r, double line) {
    cairo_pattern_t* ball = cairo_pattern_create_radial(cx - r / 3, cy - r / 3, r / 8, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(ball, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(ball, 1.0, 0.25, 0.45, 0.85);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_set_source(cr, ball);
    // The circle path is kept so that the clip below uses it as the facet boundary.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(ball);

    // Facets: a grid clipped to the ball.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 0.05, 0.05, 0.2, 0.6);
    cairo_set_line_width(cr, line);
    const double facet = r / 4;
    // Steps of r/4 give nine lines each way, d = -r, -3r/4, …, r, unless rounding leaves the last
    // d just above r.
    for (double d = -r; d <= r; d += facet) {
        cairo_move_to(cr, cx + d, cy - r);
        cairo_line_to(cr, cx + d, cy + r);
        cairo_move_to(cr, cx - r, cy + d);
        cairo_line_to(cr, cx + r, cy + d);
    }
    cairo_stroke(cr);
    cairo_restore(cr);

    // Light rays from the ball.
    cairo_set_source_rgba(cr, 1.0, 0.9, 0.6, 0.5);
    cairo_set_line_width(cr, 1.5 * line);
    for (int i = 0; i < 12; ++i) {
        // The half-step offset puts the rays at 15°, 45°, …, 345°, between the axes.
        const double angle = (i + 0.5) * std::numbers::pi / 6;
        cairo_move_to(cr, cx + std::cos(angle) * r * 1.1, cy + std::sin(angle) * r * 1.1);
        cairo_line_to(cr, cx + std::cos(angle) * r * 1.45, cy + std::sin(angle) * r * 1.45);
    }
    cairo_stroke(cr);
}
