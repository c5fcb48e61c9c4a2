// Sprites and captions. Additive ones are drawn on black (black shows nothing); those
// drawn with alpha blending carry their shape in the alpha picture. Regions that the
// parts sample by texture coordinates are noted at each painter.
#include <cmath>
#include <string>

#include "pictures.h"

namespace {

const Rgb kWhite{1, 1, 1};
const Rgb kGold{1.0, 0.82, 0.35};
const Rgb kOrange{1.0, 0.45, 0.1};

// Builds a closed pie-slice path from (x, y) out to radius length, opening halfWidth radians to
// each side of angle, so the slice is 2 * halfWidth wide. It only sets the path; the caller
// chooses the source and fills. cairo_new_path drops any earlier path, so the slice never joins a
// leftover one.
void Wedge(cairo_t* cr, double x, double y, double angle, double halfWidth, double length) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_arc(cr, x, y, length, angle - halfWidth, angle + halfWidth);
    cairo_close_path(cr);
}

// Strokes one rounded rectangle five times, with the corner radius at a quarter of h. The faint
// wide rings overlap, so the glow is strongest close to the outline.
void NeonFrame(cairo_t* cr, double x, double y, double w, double h, Rgb colour) {
    // Widest ring first, so the bright core (ring 0) is painted last and lies on top of the faint
    // halo strokes.
    for (int ring = 4; ring >= 0; --ring) {
        cairo_new_path(cr);
        RoundedRectPath(cr, x, y, w, h, h * 0.25);
        // Widths are 15, 12, 9, 6, then 3 for the core. Half of the widest stroke, 7.5 px, falls
        // outside the rectangle.
        cairo_set_line_width(cr, 3 + ring * 3);
        SetColour(cr, ring == 0 ? Mix(colour, kWhite, 0.5) : colour, ring == 0 ? 1.0 : 0.15);
        cairo_stroke(cr);
    }
}

}  // namespace

// The beam's source is the texture corner (1, 1) (bottom right); the part spreads it over
// the triangle (1, 1), (0, 1), (0, 0), so the light points between left and up-left.
Art DrawSpotlightBeam(int w, int h) {
    return Opaque(w, h, [](cairo_t* cr, int w, int h) {
        const double length = w * 1.5;
        // Centred on the bottom-right corner with radius 1.5w, so the fade reaches beyond the
        // texture's far edges before its alpha reaches 0.
        cairo_pattern_t* fade = cairo_pattern_create_radial(w, h, 0, w, h, length);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.22);
        cairo_pattern_add_color_stop_rgba(fade, 0.6, 1, 1, 1, 0.07);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
        // Sixteen nested wedges share the centre angle 9π/8, which points between left (π) and
        // up-left (5π/4) in cairo's y-down angles. The half-width grows from 0.2·π/8 ≈ 0.079 rad
        // to 1.025·π/8 ≈ 0.40 rad. The core gets all sixteen translucent fills and the outer edge
        // only one, so the beam softens sideways.
        for (int layer = 0; layer < 16; ++layer) {
            Wedge(cr, w, h, M_PI * 9 / 8, M_PI / 8 * (0.2 + 0.055 * layer), length);
            cairo_set_source(cr, fade);
            cairo_fill(cr);
        }
        // The pattern is only released once the last wedge has used it.
        cairo_pattern_destroy(fade);
        // A hotspot at the source corner, drawn over the wedges.
        RadialGlow(cr, w, h, w * 0.3, kWhite, 0.8);
    });
}

// Left half (s 0..0.5) holds the second word, right half (s 0.55..1) the first; each
// half is drawn on a quad half as wide as high, so each word sits in a tall box.
Art DrawCountIn(int w, int h) {
    return Opaque(w, h, [](cairo_t* cr, int w, int h) {
        const double half = w * 0.5;
        const struct {
            double cx;
            const char* digit;
            const char* word;
        } words[2] = {{half * 0.5, "2", "ZWEI"}, {w * 0.55 + w * 0.45 * 0.5, "1", "EINS"}};
        for (const auto& word : words) {
            // The digit's box, centred at 0.38h and 0.6h tall, spans t 0.08..0.68. That keeps it
            // clear of the word's box at t 0.76..0.92.
            GlowTextFitted(cr, word.digit, Font::SansBold, word.cx, h * 0.38, half * 0.8, h * 0.6,
                           kWhite, kOrange);
            GlowTextFitted(cr, word.word, Font::CondensedBold, word.cx, h * 0.84, half * 0.85,
                           h * 0.16, kGold, kOrange);
        }
    });
}

// A record seen at a slant, on transparency.
Art DrawRecordPlate(int w, int h) {
    return Cutout(w, h, {0.08, 0.08, 0.1}, [](cairo_t* cr, int w, int h) {
        const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.48, ry = h * 0.46;
        // A half-alpha black copy of the disc, 6 px lower, painted before the disc itself so only
        // its lower rim shows.
        FillEllipse(cr, cx, cy + 6, rx, ry, {0, 0, 0}, 0.5);
        FillEllipse(cr, cx, cy, rx, ry, {0.06, 0.06, 0.08});
        cairo_set_line_width(cr, 1);
        // Grooves run from 0.4 to 0.96 of the radius in steps of 0.035, which makes 17 rings. They
        // start outside the label (0.3 of the radius).
        for (double k = 0.4; k < 0.98; k += 0.035) {
            cairo_new_path(cr);
            EllipsePath(cr, cx, cy, rx * k, ry * k);
            SetColour(cr, {0.35, 0.35, 0.4}, 0.35);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        // A faint flattened ellipse up and to the left gives the sheen.
        EllipsePath(cr, cx - rx * 0.3, cy - ry * 0.35, rx * 0.45, ry * 0.18);
        SetColour(cr, kWhite, 0.12);
        cairo_fill(cr);
        FillEllipse(cr, cx, cy, rx * 0.3, ry * 0.3, {0.85, 0.1, 0.2});
        FillTextFitted(cr, "VEXO 33", Font::SansBold, cx, cy - ry * 0.12, rx * 0.4, ry * 0.12,
                       kWhite);
        FillTextFitted(cr, "side A", Font::SerifItalic, cx, cy + ry * 0.15, rx * 0.22, ry * 0.08,
                       kGold);
        // The spindle hole has a fixed size in pixels and does not scale with w and h.
        FillEllipse(cr, cx, cy, 5, 3, {0.02, 0.02, 0.02});
    });
}

// Two pieces side by side: s 0..0.436 and s 0.436..1 (the part slides them in apart).
Art DrawTitlePieces(int w, int h) {
    return Opaque(w, h, [](cairo_t* cr, int w, int h) {
        // Each word is centred in its own piece and fitted to 94% of that piece's width, so the
        // letters stay off the split that the part pulls apart.
        const double split = w * 0.436;
        GlowTextFitted(cr, "PLATTEN", Font::SansOblique, split / 2, h / 2, split * 0.94, h * 0.8,
                       kGold, kOrange);
        GlowTextFitted(cr, "PRÄSIDENT", Font::SansOblique, (split + w) / 2, h / 2,
                       (w - split) * 0.94, h * 0.8, kWhite, {0.3, 0.5, 1});
    });
}

// Mirror facets; the ball repeats this three times around, so the grid meets its edges.
Art DrawMirrorTiles(int w, int h) {
    return Opaque(w, h, [](cairo_t* cr, int w, int h) {
        // The seed is constant and each tile makes three draws in a fixed order. Adding or moving
        // a draw changes every later tile.
        Rng rng(16);
        const int tiles = 16;
        // Tile sizes are kept as doubles, so 16 tiles end exactly at w and h and the repeats join
        // without a seam.
        const double tw = double(w) / tiles, th = double(h) / tiles;
        for (int y = 0; y < tiles; ++y) {
            for (int x = 0; x < tiles; ++x) {
                // Squaring the draw biases the facets toward dark: a draw of 0.5 gives v = 0.2 +
                // 0.8·0.25 = 0.4, and the full range is 0.2..1.
                const double v = 0.2 + 0.8 * std::pow(rng.Unit(), 2.0);
                const Rgb tint = Mix({v, v, v}, Hsv(rng.Unit(), 0.5, v), 0.3);
                // A 1 px inset on every side leaves a 2 px gap between neighbouring facets.
                FillRect(cr, x * tw + 1, y * th + 1, tw - 2, th - 2, tint);
                // Roughly 8% of the facets get a glint. The draw is made for every tile, whether
                // or not it glints.
                if (rng.Unit() < 0.08)
                    RadialGlow(cr, (x + 0.5) * tw, (y + 0.5) * th, tw, kWhite, 1);
            }
        }
    });
}

Art DrawStar(int w, int h) {
    return Cutout(w, h, {1, 0.85, 0.3}, [](cairo_t* cr, int w, int h) {
        RadialGlow(cr, w / 2.0, h / 2.0, w * 0.5, {1, 0.8, 0.3}, 0.6);
        cairo_new_path(cr);
        StarPath(cr, w / 2.0, h / 2.0, w * 0.42, w * 0.17, 5, 0);
        cairo_pattern_t* fill =
            cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w * 0.42);
        cairo_pattern_add_color_stop_rgb(fill, 0, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgb(fill, 1, 1, 0.7, 0.1);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
    });
}

// Logo in s 0.04..0.91, t 0..0.6875; subtitle in s 0..0.912, t 0.773..1.
Art DrawLogo(int w, int h) {
    return Opaque(w, h, [](cairo_t* cr, int w, int h) {
        const double logoLeft = w * 0.04, logoRight = w * 0.91, logoBottom = h * 0.6875;
        const double cx = (logoLeft + logoRight) / 2;
        cairo_new_path(cr);
        // The text path is centred in the logo box and fitted to 80% of its width and 82% of its
        // height.
        TextPathFitted(cr, "VEXO", Font::SansOblique, cx, logoBottom / 2,
                       (logoRight - logoLeft) * 0.8, logoBottom * 0.82);
        // Round joins keep the thick halo strokes from growing miter spikes at sharp letter
        // corners.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Six strokes of the same path, 24 px down to 4 px, each at alpha 0.1. Near the outline
        // all six overlap, giving about 0.47 coverage. stroke_preserve keeps the path for the next
        // ring and for the fill.
        for (int ring = 6; ring >= 1; --ring) {
            cairo_set_line_width(cr, ring * 4);
            SetColour(cr, {1, 0.2, 0.8}, 0.1);
            cairo_stroke_preserve(cr);
        }
        // A vertical gradient over the logo box. Stops 0.48 and 0.52 sit close together, which
        // makes the sharp light-to-dark horizon of the chrome.
        cairo_pattern_t* chrome = cairo_pattern_create_linear(0, 0, 0, logoBottom);
        cairo_pattern_add_color_stop_rgb(chrome, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(chrome, 0.48, 0.55, 0.8, 1);
        cairo_pattern_add_color_stop_rgb(chrome, 0.52, 0.3, 0.2, 0.6);
        cairo_pattern_add_color_stop_rgb(chrome, 1, 1, 0.6, 0.9);
        cairo_set_source(cr, chrome);
        // The fill consumes the preserved letter path.
        cairo_fill(cr);
        cairo_pattern_destroy(chrome);
        const double subTop = h * 0.773, subRight = w * 0.912;
        // Centred in the strip below subTop and left of subRight, at 75% of the strip's height.
        FillTextFitted(cr, "a realtime disco by tonwelle & kachelofen", Font::Sans, subRight / 2,
                       (subTop + h) / 2, subRight * 0.94, (h - subTop) * 0.75, {0.8, 0.9, 1});
    });
}

// One-line captions, all additive.
Art DrawCaption(int which, int w, int h) {
    struct Caption {
        const char* text;
        Font font;
        Rgb colour;
        Rgb glow;
    };
    static const Caption kCaptions[7] = {
        {"dance floor open all night", Font::SerifItalic, {1, 0.95, 0.8}, {1, 0.5, 0.2}},
        {"PLANTSCH-KUH!", Font::SansOblique, {0.7, 0.95, 1}, {0.1, 0.5, 1}},
        {"POWER OMI", Font::SansBold, {1, 0.9, 0.95}, {1, 0.2, 0.6}},
        {"SCHLECKER REVUE", Font::CondensedBold, {1, 1, 0.8}, {1, 0.6, 0}},
        {"PULLOVERSCHWEIN", Font::SansOblique, {1, 0.8, 0.9}, {0.9, 0.2, 0.4}},
        {"SCHMAUS! lecker, lecker", Font::SerifBold, {1, 0.95, 0.7}, {0.9, 0.4, 0.1}},
        {"PRESENTS", Font::SansBold, {0.9, 0.95, 1}, {0.3, 0.4, 1}},
    };
    // The index wraps into the seven entries: which = 9 selects entry 2.
    const Caption caption = kCaptions[which % 7];
    // The lambda holds its own copy of the chosen entry. Its text still points at the string
    // literal in the static table.
    return Opaque(w, h, [caption](cairo_t* cr, int w, int h) {
        GlowTextFitted(cr, caption.text, caption.font, w / 2.0, h / 2.0, w * 0.94, h * 0.86,
                       caption.colour, caption.glow);
    });
}

// Four cut-outs: 1 at s 0.277..0.705, t 0.04..0.555; 2, 3 and 4 at t 0.47..0.985 with s
// 0.072..0.343, 0.354..0.629 and 0.646..0.941. Row one stays above t 0.46 and row two
// below t 0.56, so no cut-out shows a piece of another.
Art DrawCollagePieces(int w, int h) {
    return Opaque(w, h, [](cairo_t* cr, int w, int h) {
        const struct {
            double s0, s1, t0, t1;
            const char* text;
            Rgb colour;
        } pieces[4] = {{0.277, 0.705, 0.06, 0.455, "GROOVE NIGHT", {1, 0.3, 0.7}},
                       {0.072, 0.343, 0.575, 0.97, "HOT", {1, 0.5, 0.1}},
                       {0.354, 0.629, 0.575, 0.97, "WILD", {0.3, 1, 0.5}},
                       {0.646, 0.941, 0.575, 0.97, "FREE", {0.3, 0.7, 1}}};
        for (const auto& p : pieces) {
            // Each piece loses 8 px on the left and right but nothing in height. At w = 512, piece
            // 2 starts at 36.9 + 8 ≈ 44.9 px and is 138.8 − 16 ≈ 122.8 px wide.
            const double x = p.s0 * w + 8, y = p.t0 * h, pw = (p.s1 - p.s0) * w - 16,
                         ph = (p.t1 - p.t0) * h;
            // The frame is inset a further 6 px. NeonFrame's widest stroke reaches 7.5 px outward,
            // so the glow ends 6.5 px inside the piece's s edges.
            NeonFrame(cr, x + 6, y + 6, pw - 12, ph - 12, p.colour);
            GlowTextFitted(cr, p.text, Font::SansBold, x + pw / 2, y + ph / 2, pw * 0.8, ph * 0.55,
                           Mix(p.colour, kWhite, 0.6), p.colour);
        }
    });
}

// Flowers along the bottom edge, on transparency.
Art DrawFlowerStrip(int w, int h) {
    return Cutout(w, h, {0.15, 0.45, 0.15}, [](cairo_t* cr, int w, int h) {
        Rng rng(21);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Blades are spaced 6 px apart and start 20 px beyond each side. Blades leaning up to 12
        // px still cover both edges.
        for (double x = -20; x < w + 20; x += 6) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, h);
            // Each blade rises from the bottom edge to a random lean of ±12 px and a height of
            // 25..70 px.
            cairo_line_to(cr, x + rng.Range(-12, 12), h - rng.Range(25, 70));
            cairo_set_line_width(cr, 3);
            SetColour(cr, Hsv(rng.Range(0.22, 0.36), 0.8, rng.Range(0.4, 0.8)));
            cairo_stroke(cr);
        }
        // All grass is drawn before any flower, so every flower lies over the grass. A later stem
        // can still cross an earlier flower's head.
        for (int i = 0; i < 34; ++i) {
            const double x = rng.Range(10, w - 10), top = rng.Range(h * 0.2, h * 0.7);
            cairo_new_path(cr);
            cairo_move_to(cr, x, h);
            // The control points sit 15 px to either side, which bends each stem into an S from
            // the bottom edge up to its head at top.
            cairo_curve_to(cr, x + 15, h * 0.8, x - 15, (h + top) / 2, x, top);
            cairo_set_line_width(cr, 4);
            SetColour(cr, {0.2, 0.55, 0.15});
            cairo_stroke(cr);
            const double r = rng.Range(16, 30);
            cairo_new_path(cr);
            // The first count argument cycles through 5, 6 and 7 as i advances.
            FlowerPath(cr, x, top, r, 5 + i % 3, rng.Unit());
            SetColour(cr, Hsv(rng.Range(-0.1, 0.2), 0.75, 1));
            cairo_fill(cr);
            FillEllipse(cr, x, top, r * 0.25, r * 0.25, {1, 0.85, 0.2});
        }
    });
}

Art DrawPetal(int w, int h) {
    return Opaque(w, h, [](cairo_t* cr, int w, int h) {
        RadialGlow(cr, w / 2.0, h / 2.0, w * 0.5, {1, 0.5, 0.8}, 0.5);
        cairo_new_path(cr);
        FlowerPath(cr, w / 2.0, h / 2.0, w * 0.4, 5, 0.1);
        SetColour(cr, {1, 0.6, 0.85});
        cairo_fill(cr);
        FillEllipse(cr, w / 2.0, h / 2.0, w * 0.1, h * 0.1, {1, 1, 0.6});
    });
}

Art DrawOneUp(int w, int h) {
    return Cutout(w, h, {0.1, 0.7, 0.2}, [](cairo_t* cr, int w, int h) {
        cairo_new_path(cr);
        RoundedRectPath(cr, w * 0.06, h * 0.22, w * 0.88, h * 0.56, h * 0.2);
        SetColour(cr, {0.1, 0.7, 0.2});
        // fill_preserve keeps the rounded path so the white outline follows the same shape. The 4
        // px stroke reaches 2 px outside the fill.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        SetColour(cr, kWhite);
        cairo_stroke(cr);
        FillTextFitted(cr, "1UP", Font::SansBold, w / 2.0, h / 2.0, w * 0.7, h * 0.38, kWhite);
    });
}

// Greetings to invented groups, each in a neon ring.
Art DrawGreeting(int index, int w, int h) {
    static const char* const kNames[8][2] = {
        {"QUARK", "WERK"}, {"TIEFKÜHL", "DISCO"}, {"NEBELHORN", "64"}, {"LAKRITZ", "LABS"},
        {"GUMMI", "BOOT"}, {"POLKA", "PIXEL"},    {"SOFA", "KISSEN"},  {"ZUCKER", "WATTE"}};
    // Eight entries, so index 10 shows entry 2.
    const int i = index % 8;
    return Opaque(w, h, [i](cairo_t* cr, int w, int h) {
        // Hues step an eighth of the circle apart from a 0.05 offset: entry 3 gets 0.425.
        const Rgb colour = Hsv(i / 8.0 + 0.05, 0.7, 1);
        // The same wide-to-narrow layering as NeonFrame, here on a circle of radius 0.42w. Widths
        // run 20 down to 4 px, so the halo reaches 10 px past the radius.
        for (int ring = 4; ring >= 0; --ring) {
            cairo_new_path(cr);
            cairo_arc(cr, w / 2.0, h / 2.0, w * 0.42, 0, 2 * M_PI);
            cairo_set_line_width(cr, 4 + ring * 4);
            SetColour(cr, ring == 0 ? Mix(colour, kWhite, 0.5) : colour, ring == 0 ? 1 : 0.14);
            cairo_stroke(cr);
        }
        GlowTextFitted(cr, kNames[i][0], Font::CondensedBold, w / 2.0, h * 0.4, w * 0.66, h * 0.2,
                       kWhite, colour);
        GlowTextFitted(cr, kNames[i][1], Font::CondensedBold, w / 2.0, h * 0.62, w * 0.6, h * 0.2,
                       Mix(colour, kWhite, 0.4), colour);
    });
}

// Line one in t 0..0.5, line two in t 0.5..1 (the part cross-fades between them).
Art DrawTwoLineCaption(int w, int h) {
    return Opaque(w, h, [](cairo_t* cr, int w, int h) {
        // Each box is 0.4h tall and centred in its half. The first spans t 0.05..0.45, so a 0.1h
        // band is left around the split at t 0.5.
        GlowTextFitted(cr, "JEDEN MORGEN", Font::SansBold, w / 2.0, h * 0.25, w * 0.92, h * 0.4,
                       {1, 1, 1}, {1, 0.3, 0.5});
        GlowTextFitted(cr, "EIN FLÄSCHCHEN", Font::SansBold, w / 2.0, h * 0.75, w * 0.92, h * 0.4,
                       {1, 0.95, 0.7}, {0.2, 0.6, 1});
    });
}

// The title is only ever written into destination alpha: opaque everywhere but in the
// letters, which stay transparent so the spray paint shows through them.
Art DrawSprayTitle(int w, int h) {
    // Both painters share this layout, so their letters land on exactly the same pixels.
    const auto text = [](cairo_t* cr, int w, int h, Rgb colour) {
        FillTextFitted(cr, "PLASTIKGANGSTER", Font::SansBold, w / 2.0, h / 2.0, w * 0.94, h * 0.7,
                       colour);
    };
    return WithMask(
        w, h,
        [text](cairo_t* cr, int w, int h) {
            // The same letters drawn in pink.
            text(cr, w, h, {1, 0.3, 0.6});
        },
        [text](cairo_t* cr, int w, int h) {
            // The white field must come first: drawn after the text, it would cover the black
            // letters.
            FillRect(cr, 0, 0, w, h, kWhite);
            text(cr, w, h, {0, 0, 0});
        });
}

Art DrawFlare(int w, int h) {
    return Opaque(w, h, [](cairo_t* cr, int w, int h) {
        const double cx = w / 2.0, cy = h / 2.0;
        RadialGlow(cr, cx, cy, w * 0.5, {1, 0.8, 0.5}, 0.5);
        for (int i = 0; i < 8; ++i) {
            // Eight rays 45° apart, turned 0.2 rad off the axes. Each is 0.05 rad wide and 0.48w
            // long.
            Wedge(cr, cx, cy, i * M_PI / 4 + 0.2, 0.025, w * 0.48);
            SetColour(cr, {1, 0.95, 0.8}, 0.35);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, w * 0.33, 0, 2 * M_PI);
        cairo_set_line_width(cr, 5);
        SetColour(cr, {0.5, 0.7, 1}, 0.3);
        cairo_stroke(cr);
        // The white core is drawn last so it sits on top of the rays and the ring.
        RadialGlow(cr, cx, cy, w * 0.14, kWhite, 1);
    });
}

// A dancing man in a disco suit, on transparency.
Art DrawFigure(int w, int h) {
    return Cutout(w, h, {0.2, 0.1, 0.4}, [](cairo_t* cr, int w, int h) {
        const double s = w / 256.0;
        // The figure is laid out in 256 × 256 units. Line widths are scaled at stroke time too, so
        // limbs thicken on larger textures.
        cairo_scale(cr, s, double(h) / 256.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const Rgb suit{0.55, 0.2, 0.85}, skin{0.95, 0.75, 0.6};
        const auto limb = [cr](double x0, double y0, double x1, double y1, double width, Rgb c) {
            cairo_new_path(cr);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            cairo_set_line_width(cr, width);
            SetColour(cr, c);
            cairo_stroke(cr);
        };
        // Limbs go down before the torso. Every arm and leg starts inside the torso rectangle (x
        // 104..152, y 88..180), which later covers the joints.
        limb(110, 100, 70, 40, 16, suit);    // arm up
        limb(146, 100, 190, 120, 16, suit);  // arm to the side
        FillEllipse(cr, 68, 36, 10, 10, skin);
        FillEllipse(cr, 194, 122, 10, 10, skin);
        limb(118, 170, 95, 240, 20, suit);
        limb(138, 170, 170, 238, 20, suit);
        FillEllipse(cr, 92, 244, 16, 7, {0.1, 0.1, 0.1});
        FillEllipse(cr, 175, 242, 16, 7, {0.1, 0.1, 0.1});
        cairo_new_path(cr);
        RoundedRectPath(cr, 104, 88, 48, 92, 14);
        SetColour(cr, suit);
        cairo_fill(cr);
        cairo_new_path(cr);
        // A white V from the collar down to y 125, painted over the torso.
        cairo_move_to(cr, 118, 90);
        cairo_line_to(cr, 128, 125);
        cairo_line_to(cr, 138, 90);
        SetColour(cr, kWhite);
        cairo_fill(cr);
        FillEllipse(cr, 128, 62, 24, 28, skin);
        FillEllipse(cr, 128, 40, 30, 16, {0.2, 0.12, 0.05});
        // A dark band across the face at eye height, painted over the head.
        FillRect(cr, 108, 56, 40, 9, {0.05, 0.05, 0.05});
        cairo_new_path(cr);
        // An arc from 0.2 to π − 0.2 passes through the bottom of the circle in cairo's y-down
        // angles, so it draws a smile below the head's centre.
        cairo_arc(cr, 128, 74, 9, 0.2, M_PI - 0.2);
        cairo_set_line_width(cr, 3);
        SetColour(cr, {0.6, 0.1, 0.1});
        cairo_stroke(cr);
    });
}

// The sign hangs below its pivot, which is the middle of the top edge.
Art DrawDollar(int w, int h) {
    return Cutout(w, h, {0.9, 0.7, 0.2}, [](cairo_t* cr, int w, int h) {
        cairo_set_line_width(cr, 4);
        for (int link = 0; link < 4; ++link) {
            cairo_new_path(cr);
            // Four links at y 8, 22, 36 and 50 are each 9 tall, so neighbours overlap. The
            // horizontal radius alternates 6, 3, 6, 3, so the links alternate face-on and edge-on.
            EllipsePath(cr, w / 2.0, 8 + link * 14, link % 2 ? 3 : 6, 9);
            SetColour(cr, {0.75, 0.75, 0.8});
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        TextPathFitted(cr, "$", Font::SansBold, w / 2.0, h * 0.6, w * 0.7, h * 0.72);
        cairo_set_line_width(cr, 10);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColour(cr, {0.45, 0.3, 0.05});
        // The 10 px dark stroke is drawn before the fill. The fill covers its inner half, leaving
        // a 5 px rim outside the glyph.
        cairo_stroke_preserve(cr);
        // The gradient runs diagonally from (0, 0.25h) to the bottom-right corner, across the sign
        // but not the chain above it.
        cairo_pattern_t* gold = cairo_pattern_create_linear(0, h * 0.25, w, h);
        cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.95, 0.6);
        cairo_pattern_add_color_stop_rgb(gold, 0.5, 0.95, 0.7, 0.15);
        cairo_pattern_add_color_stop_rgb(gold, 1, 1, 0.9, 0.4);
        cairo_set_source(cr, gold);
        cairo_fill(cr);
        cairo_pattern_destroy(gold);
    });
}
