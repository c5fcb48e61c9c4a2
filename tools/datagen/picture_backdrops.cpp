// Full pictures behind the parts: the 24 slideshow backdrops (eight kinds of scene, each
// in its own colours and layout), the greetings wall and the credits wall.
#include <cmath>

#include "pictures.h"

namespace {

// Per-backdrop state handed to a scene painter: the base hue, plus a seeded generator whose draws
// the painter consumes in order.
struct Look {
    double hue;
    Rng rng;
};

// Takes x,y pairs from the list; a trailing odd value is ignored. On a fresh path the first
// cairo_line_to acts as a move_to.
void Polygon(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_path(cr);
    const double* p = xy.begin();
    for (size_t i = 0; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

// Random values are drawn in a fixed order (sun position, one phase per hill, then the birds).
// Adding or reordering a draw changes every later value and so the whole picture.
void Sunset(cairo_t* cr, int w, int h, Look& look) {
    VerticalGradient(cr, 0, 0, w, h, Hsv(look.hue + 0.6, 0.6, 0.5), Hsv(look.hue, 0.8, 1));
    const double sx = look.rng.Range(0.2, 0.8) * w;
    RadialGlow(cr, sx, h * 0.62, h * 0.7, {1, 0.9, 0.6}, 0.6);
    FillEllipse(cr, sx, h * 0.62, h * 0.14, h * 0.14, {1, 0.95, 0.75});
    for (int layer = 0; layer < 3; ++layer) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        // The hill bases sit at 62 %, 74 % and 86 % of the height with an 18-pixel wave. Later
        // layers are faster in x and darker (value 0.35, 0.25, 0.15), so the nearer hills cover
        // the farther ones.
        const double base = h * (0.62 + 0.12 * layer), phase = look.rng.Range(0, 6);
        for (int x = 0; x <= w; x += 8) {
            cairo_line_to(cr, x, base - 18 * std::sin(x * 0.012 * (layer + 1) + phase));
        }
        cairo_line_to(cr, w, h);
        SetColour(cr, Hsv(look.hue + 0.75, 0.5, 0.35 - 0.1 * layer));
        cairo_fill(cr);
    }
    for (int bird = 0; bird < 5; ++bird) {
        const double x = look.rng.Range(0.1, 0.9) * w, y = look.rng.Range(0.1, 0.4) * h;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 8, y);
        cairo_curve_to(cr, x - 4, y - 5, x, y - 2, x, y + 1);
        cairo_curve_to(cr, x, y - 2, x + 4, y - 5, x + 8, y);
        cairo_set_line_width(cr, 2);
        SetColour(cr, {0.1, 0.05, 0.1});
        cairo_stroke(cr);
    }
}

// 90 stars in the top half of the sky, then a moon, then buildings drawn over them.
void NightCity(cairo_t* cr, int w, int h, Look& look) {
    VerticalGradient(cr, 0, 0, w, h, {0.02, 0.02, 0.08}, Hsv(look.hue, 0.7, 0.4));
    for (int i = 0; i < 90; ++i) {
        FillEllipse(cr, look.rng.Unit() * w, look.rng.Unit() * h * 0.5, 1, 1, {1, 1, 1},
                    look.rng.Range(0.3, 1));
    }
    FillEllipse(cr, w * look.rng.Range(0.6, 0.9), h * 0.2, 18, 18, {1, 1, 0.9});
    // Buildings start 10 pixels left of the edge and continue until one starts at or past the
    // width. Each is 30 to 70 pixels wide with a 0 to 6 pixel gap after it.
    double x = -10;
    while (x < w) {
        const double bw = look.rng.Range(30, 70), top = h * look.rng.Range(0.25, 0.6);
        FillRect(cr, x, top, bw, h - top, Hsv(look.hue + 0.6, 0.3, look.rng.Range(0.08, 0.18)));
        for (double wy = top + 8; wy < h - 8; wy += 12) {
            for (double wx = x + 6; wx < x + bw - 8; wx += 10) {
                // Windows sit on a 10 x 12 pixel grid inside each building, and each window is lit
                // with probability 0.45.
                if (look.rng.Unit() < 0.45) {
                    FillRect(cr, wx, wy, 5, 6, Hsv(0.12 + 0.05 * look.rng.Unit(), 0.6, 1), 0.9);
                }
            }
        }
        x += bw + look.rng.Range(0, 6);
    }
}

void DiscoFloor(cairo_t* cr, int w, int h, Look& look) {
    VerticalGradient(cr, 0, 0, w, h * 0.5, {0.02, 0.0, 0.05}, Hsv(look.hue, 0.6, 0.3));
    const double horizon = h * 0.5;
    for (int row = 0; row < 8; ++row) {
        // The rows get taller toward the viewer. With h = 256 the horizon is at 128, and row 4
        // starts at 128 + 128 * 0.5^1.6, about 170, while row 8 would end at 256.
        const double y0 = horizon + (h - horizon) * std::pow(row / 8.0, 1.6);
        const double y1 = horizon + (h - horizon) * std::pow((row + 1) / 8.0, 1.6);
        for (int col = -8; col < 8; ++col) {
            // Columns fan out from the centre. At the horizon every x is w/2, and at the bottom
            // edge column c is c * 88 pixels from the centre.
            const auto xAt = [w](double c, double y, double hz, int hh) {
                return w / 2.0 + c * 40 * (y - hz) / (hh - hz) * 2.2;
            };
            Polygon(cr, {xAt(col, y0, horizon, h), y0, xAt(col + 1, y0, horizon, h), y0,
                         xAt(col + 1, y1, horizon, h), y1, xAt(col, y1, horizon, h), y1});
            // Adding 16 keeps both modulo operands non-negative for columns down to -8, giving a
            // checkerboard and a hue that cycles every three columns.
            const bool lit = (row + col + 16) % 2 == 0;
            SetColour(cr, Hsv(look.hue + 0.15 * ((col + 16) % 3), 0.8, lit ? 0.95 : 0.25));
            cairo_fill(cr);
        }
    }
    // Four translucent beams (alpha 0.18) start at 15 %, 38 %, 61 % and 84 % of the width and
    // reach below the horizon.
    for (int beam = 0; beam < 4; ++beam) {
        const double x = w * (0.15 + 0.23 * beam);
        Polygon(cr, {x, 0.0, x - 60 + look.rng.Range(0, 120), horizon * 1.4,
                     x + 40 + look.rng.Range(0, 80), horizon * 1.4});
        SetColour(cr, Hsv(look.hue + beam * 0.25, 0.5, 1), 0.18);
        cairo_fill(cr);
    }
    // The disco ball: a grey disc with a 4 x 3 grid of facets of random brightness.
    FillEllipse(cr, w / 2.0, h * 0.14, 22, 22, {0.8, 0.8, 0.9});
    for (int i = 0; i < 12; ++i) {
        FillRect(cr, w / 2.0 - 18 + (i % 4) * 9, h * 0.14 - 16 + (i / 4) * 10, 7, 8, {1, 1, 1},
                 look.rng.Range(0.2, 0.9));
    }
}

void Sunburst(cairo_t* cr, int w, int h, Look& look) {
    const double cx = w * look.rng.Range(0.3, 0.7), cy = h * look.rng.Range(0.3, 0.7);
    FillRect(cr, 0, 0, w, h, Hsv(look.hue, 0.7, 0.9));
    const int rays = 24;
    // Every second of the 24 sectors is filled, so 12 rays show over the base colour. The w * 1.2
    // radius lets the rays run off the picture.
    for (int i = 0; i < rays; i += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, w * 1.2, 2 * M_PI * i / rays, 2 * M_PI * (i + 1) / rays);
        cairo_close_path(cr);
        SetColour(cr, Hsv(look.hue + 0.1, 0.8, 1));
        cairo_fill(cr);
    }
    // Rings are drawn largest first (radius 70 down to 14), so each smaller ring stays visible on
    // top.
    for (int ring = 5; ring >= 1; --ring) {
        FillEllipse(cr, cx, cy, ring * 14, ring * 14, Hsv(look.hue + ring * 0.12, 0.7, 1));
    }
    Vignette(cr, w, h, 0.5);
}

void Sea(cairo_t* cr, int w, int h, Look& look) {
    VerticalGradient(cr, 0, 0, w, h * 0.55, Hsv(look.hue + 0.55, 0.5, 1), {1, 0.9, 0.8});
    VerticalGradient(cr, 0, h * 0.55, w, h * 0.45, Hsv(look.hue + 0.5, 0.7, 0.7),
                     Hsv(look.hue + 0.55, 0.9, 0.3));
    FillEllipse(cr, w * 0.8, h * 0.25, 26, 26, {1, 1, 0.7});
    // Ten wave lines from 58 % down to 98.5 % of the height, each shifted in phase by its index.
    for (int wave = 0; wave < 10; ++wave) {
        const double y = h * (0.58 + 0.045 * wave);
        cairo_new_path(cr);
        for (int x = 0; x <= w; x += 6) cairo_line_to(cr, x, y + 3 * std::sin(x * 0.08 + wave));
        cairo_set_line_width(cr, 1.5);
        SetColour(cr, {1, 1, 1}, 0.35);
        cairo_stroke(cr);
    }
    const double ix = w * look.rng.Range(0.2, 0.5);
    FillEllipse(cr, ix, h * 0.56, 60, 12, {0.9, 0.8, 0.5});
    cairo_new_path(cr);
    cairo_move_to(cr, ix, h * 0.56);
    cairo_curve_to(cr, ix + 5, h * 0.4, ix + 12, h * 0.3, ix + 10, h * 0.22);
    cairo_set_line_width(cr, 5);
    SetColour(cr, {0.4, 0.25, 0.1});
    cairo_stroke(cr);
    // Six fronds 60 degrees apart. Their ends use only the cosine in x, so pairs of fronds end at
    // the same x and differ through the sine in the middle control point.
    for (int leaf = 0; leaf < 6; ++leaf) {
        const double a = leaf * M_PI / 3;
        cairo_new_path(cr);
        cairo_move_to(cr, ix + 10, h * 0.22);
        cairo_curve_to(cr, ix + 10 + 20 * std::cos(a), h * 0.22 - 14, ix + 10 + 36 * std::cos(a),
                       h * 0.22 + 4 * std::sin(a), ix + 10 + 40 * std::cos(a), h * 0.22 + 14);
        cairo_set_line_width(cr, 6);
        SetColour(cr, {0.1, 0.5, 0.2});
        cairo_stroke(cr);
    }
    // A boat hull as a trapezoid, then a triangular white sail above it.
    Polygon(cr, {w * 0.65, h * 0.62, w * 0.75, h * 0.62, w * 0.73, h * 0.66, w * 0.67, h * 0.66});
    SetColour(cr, {0.5, 0.2, 0.1});
    cairo_fill(cr);
    Polygon(cr, {w * 0.7, h * 0.61, w * 0.7, h * 0.45, w * 0.75, h * 0.6});
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

// The triangle under the diagonal is drawn in the opposite hue to the base fill.
void PopDots(cairo_t* cr, int w, int h, Look& look) {
    FillRect(cr, 0, 0, w, h, Hsv(look.hue, 0.6, 1));
    Polygon(cr, {0.0, double(h), double(w), 0.0, double(w), double(h)});
    SetColour(cr, Hsv(look.hue + 0.5, 0.7, 0.9));
    cairo_fill(cr);
    for (int y = 0; y < h; y += 14) {
        // Dots are on a 14-pixel grid, and every other row is shifted by 7 pixels.
        for (int x = (y / 14) % 2 * 7; x < w; x += 14) {
            // The radius grows from 1 at the left edge to 6.5 at the right edge. At x = w / 2 it
            // is 3.75.
            const double r = 1 + 5.5 * x / double(w);
            FillEllipse(cr, x, y, r, r, Hsv(look.hue + 0.2, 0.9, 0.4), 0.8);
        }
    }
    const double cx = w * look.rng.Range(0.25, 0.75);
    FillEllipse(cr, cx, h / 2.0, h * 0.3, h * 0.3, {1, 1, 1});
    FillEllipse(cr, cx, h / 2.0, h * 0.22, h * 0.22, Hsv(look.hue + 0.33, 0.8, 1));
    // One draw picks between the two words, so the seed decides which word a backdrop shows.
    FillTextFitted(cr, look.rng.Unit() < 0.5 ? "WOW!" : "ZACK!", Font::SansOblique, cx, h / 2.0,
                   h * 0.4, h * 0.2, {1, 1, 1});
}

// The ridge line is at 70 % of the height. The lake is painted over the mountain bases after the
// loop.
void Mountains(cairo_t* cr, int w, int h, Look& look) {
    VerticalGradient(cr, 0, 0, w, h * 0.7, Hsv(look.hue + 0.55, 0.6, 0.9),
                     Hsv(look.hue + 0.1, 0.3, 1));
    double x = -40;
    while (x < w) {
        const double width = look.rng.Range(120, 220), peak = h * look.rng.Range(0.12, 0.35);
        // Each mountain is a triangle. The next one starts at 60 % of this one's width, so
        // neighbours overlap.
        Polygon(cr, {x, h * 0.7, x + width / 2, peak, x + width, h * 0.7});
        SetColour(cr, Hsv(look.hue + 0.65, 0.3, look.rng.Range(0.35, 0.55)));
        cairo_fill(cr);
        // The snow cap spans 24 % of the mountain's width and reaches a quarter of the way down
        // from the peak.
        Polygon(cr, {x + width / 2 - width * 0.12, peak + (h * 0.7 - peak) * 0.25, x + width / 2,
                     peak, x + width / 2 + width * 0.12, peak + (h * 0.7 - peak) * 0.25});
        SetColour(cr, {1, 1, 1});
        cairo_fill(cr);
        x += width * 0.6;
    }
    VerticalGradient(cr, 0, h * 0.7, w, h * 0.3, Hsv(look.hue + 0.55, 0.6, 0.7),
                     Hsv(look.hue + 0.6, 0.8, 0.3));
    for (int tree = 0; tree < 14; ++tree) {
        const double tx = look.rng.Unit() * w, ty = h * look.rng.Range(0.72, 0.95);
        Polygon(cr, {tx - 10, ty, tx, ty - 36, tx + 10, ty});
        SetColour(cr, {0.05, 0.25, 0.12});
        cairo_fill(cr);
    }
}

// 45 translucent discs (alpha 0.1 to 0.35) in hues near the base, with 12 white glows over them.
void Bokeh(cairo_t* cr, int w, int h, Look& look) {
    VerticalGradient(cr, 0, 0, w, h, Hsv(look.hue, 0.8, 0.25), Hsv(look.hue + 0.1, 0.9, 0.05));
    for (int i = 0; i < 45; ++i) {
        const double r = look.rng.Range(8, 40);
        const Rgb c = Hsv(look.hue + look.rng.Range(-0.15, 0.15), 0.6, 1);
        FillEllipse(cr, look.rng.Unit() * w, look.rng.Unit() * h, r, r, c,
                    look.rng.Range(0.1, 0.35));
    }
    for (int i = 0; i < 12; ++i) {
        RadialGlow(cr, look.rng.Unit() * w, look.rng.Unit() * h, look.rng.Range(10, 30), {1, 1, 1},
                   0.6);
    }
}

using Scene = void (*)(cairo_t*, int, int, Look&);
// Indexed by scene kind, which is the value stored in kKinds.
constexpr Scene kScenes[8] = {Sunset, NightCity, DiscoFloor, Sunburst,
                              Sea,    PopDots,   Mountains,  Bokeh};
// Scene kind per backdrop: the first five open the collage, the last one is a city at night.
constexpr int kKinds[24] = {2, 7, 3, 5, 1, 0, 4, 6, 3, 7, 5, 2, 0, 4, 6, 1, 3, 5, 7, 0, 6, 4, 2, 1};

}  // namespace

Art DrawBackdrop(int index, int w, int h) {
    // Any index, including a negative one, is wrapped to 0..23, so -1 selects backdrop 23.
    const int i = ((index % 24) + 24) % 24;
    return Opaque(w, h, [i](cairo_t* cr, int w, int h) {
        // Backdrops of the same kind are a third of the colour wheel apart.
        int occurrence = 0;
        // Counts earlier backdrops of the same kind. Each kind appears exactly three times in
        // kKinds, so occurrence is 0, 1 or 2.
        for (int earlier = 0; earlier < i; ++earlier) occurrence += kKinds[earlier] == kKinds[i];
        // Backdrop 8 is kind 3, and backdrop 2 came earlier with the same kind. Its hue is
        // therefore fmod(0.39 + 1/3, 1), about 0.72, and its seed is 1008.
        Look look{std::fmod(kKinds[i] * 0.13 + occurrence / 3.0, 1.0), Rng(1000 + i)};
        kScenes[kKinds[i]](cr, w, h, look);
        // The grain has its own seed, so changes inside a scene painter leave the speckle pattern
        // alone. A 256 x 256 picture gets 163 specks.
        Rng grain(2000 + i);
        Speckle(cr, w, h, grain, w * h / 400, 0.12);
    });
}

// A brick wall at night with a dark band across the middle, where the greetings appear.
Art DrawGreetingsWall(int w, int h) {
    // The fixed seed makes the wall identical on every run. The speckle at the end uses the same
    // generator after the bricks, so its pattern depends on the brick count.
    return Opaque(w, h, [](cairo_t* cr, int w, int h) {
        Rng rng(44);
        FillRect(cr, 0, 0, w, h, {0.18, 0.1, 0.08});
        const double bw = 48, bh = 20;
        // Bricks are 48 x 20 with a 1.5-pixel inset on each side, which leaves 3-pixel mortar
        // lines.
        for (int row = 0; row * bh < h; ++row) {
            // Odd rows start half a brick left of the edge, which offsets the courses.
            for (double x = (row % 2) * -bw / 2; x < w; x += bw) {
                FillRect(cr, x + 1.5, row * bh + 1.5, bw - 3, bh - 3,
                         Hsv(0.02 + rng.Range(0, 0.04), 0.6, rng.Range(0.35, 0.55)));
            }
        }
        // Fades the top 30 % from night sky into the base wall colour over the bricks.
        VerticalGradient(cr, 0, 0, w, h * 0.3, {0.05, 0.02, 0.1}, {0.18, 0.1, 0.08});
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // The dark band runs from 36 % to 64 % of the height. The two neon tubes sit on its edges.
        FillRect(cr, 0, h * 0.36, w, h * 0.28, {0.03, 0.02, 0.06}, 0.85);
        for (int tube = 0; tube < 2; ++tube) {
            // Each tube is a solid 6-pixel core plus a 20-pixel halo at alpha 0.2.
            const double y = h * (tube == 0 ? 0.35 : 0.65);
            FillRect(cr, 0, y - 3, w, 6, tube == 0 ? Rgb{1, 0.3, 0.7} : Rgb{0.3, 0.8, 1});
            FillRect(cr, 0, y - 10, w, 20, tube == 0 ? Rgb{1, 0.3, 0.7} : Rgb{0.3, 0.8, 1}, 0.2);
        }
        for (int lamp = 0; lamp < 5; ++lamp) {
            RadialGlow(cr, w * (0.1 + 0.2 * lamp), h * 0.12, 70, {1, 0.8, 0.5}, 0.5);
        }
        const char* const tags[4] = {"vexo!", "disco 4 ever", "tanz!", "kachelofen was here"};
        // Tags are spaced 24 % of the width apart and alternate between 90 % and 84 % of the
        // height.
        for (int tag = 0; tag < 4; ++tag) {
            FillTextFitted(cr, tags[tag], Font::SansOblique, w * (0.15 + 0.24 * tag),
                           h * (tag % 2 ? 0.84 : 0.9), 200, 40, Hsv(tag * 0.27, 0.7, 1), 0.75);
        }
        Speckle(cr, w, h, rng, w * h / 300, 0.15);
    });
}

// The credits, in three columns that the part sprays in turn (left, middle, right). The
// letters are transparent: the spray darkens the picture only there.
Art DrawCreditsWall(int w, int h) {
    // Each column centre is a fraction of the width. The first line is the heading and the other
    // two are names.
    const struct Column {
        double centre;
        const char* lines[3];
    } columns[3] = {{0.17, {"CODE", "qwertz", "bitschubser"}},
                    {0.51, {"GRAFIK", "kachelofen", "pinselpirat"}},
                    {0.84, {"MUSIK", "tonwelle", "vexo 2024"}}};
    // The lambda captures the columns by value. Both painters call it, so the glyphs in the
    // picture and in the mask land on the same pixels.
    const auto lettering = [columns](cairo_t* cr, int w, int h, Rgb colour) {
        for (const Column& column : columns) {
            FillTextFitted(cr, column.lines[0], Font::SansBold, column.centre * w, h * 0.26,
                           w * 0.26, h * 0.2, colour);
            for (int line = 1; line < 3; ++line) {
                FillTextFitted(cr, column.lines[line], Font::SansBold, column.centre * w,
                               h * (0.3 + 0.2 * line), w * 0.27, h * 0.15, colour);
            }
        }
    };
    // The first painter draws the visible wall, and the second draws the mask: white ground with
    // black letters.
    return WithMask(
        w, h,
        [lettering](cairo_t* cr, int w, int h) {
            VerticalGradient(cr, 0, 0, w, h, {0.98, 0.93, 0.8}, {0.9, 0.85, 0.75});
            Rng rng(64);
            Speckle(cr, w, h, rng, w * h / 60, 0.1);
            lettering(cr, w, h, {0.82, 0.76, 0.66});
        },
        [lettering](cairo_t* cr, int w, int h) {
            // The mask starts fully white so that only the lettering differs.
            FillRect(cr, 0, 0, w, h, {1, 1, 1});
            lettering(cr, w, h, {0, 0, 0});
        });
}
