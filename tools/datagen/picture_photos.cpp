// Picture-like images for scene materials, the photo planes and the picture flipper:
// small illustrated scenes, each with its own background, subject and light.
#include <cmath>

#include "pictures.h"

namespace {

// Shared colours for the photo scenes. Mixing or tinting these changes every picture that uses
// them.
const Rgb kSkin{0.96, 0.76, 0.62};
const Rgb kBlack{0.05, 0.05, 0.06};
const Rgb kWhite{1, 1, 1};

// Strokes one straight segment with round caps, so short thick segments read as dots or rounded
// limbs.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c,
          double alpha = 1) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, c, alpha);
    cairo_stroke(cr);
}

// Everything below is drawn on a 256 x 256 design grid, scaled to the texture size.
Art Photo(int w, int h, std::uint64_t seed, void (*paint)(cairo_t*, Rng&)) {
    // Scaling happens inside save/restore. The painter therefore works on the 256 grid, while the
    // speckle and vignette afterwards use real pixels. The grain seed is the picture seed plus
    // one.
    return Opaque(w, h, [seed, paint](cairo_t* cr, int w, int h) {
        cairo_save(cr);
        cairo_scale(cr, w / 256.0, h / 256.0);
        Rng rng(seed);
        paint(cr, rng);
        cairo_restore(cr);
        Rng grain(seed + 1);
        Speckle(cr, w, h, grain, w * h / 300, 0.1);
        Vignette(cr, w, h, 0.35);
    });
}

// Unlike Photo, this path adds no grain or vignette and no save/restore around the scale. The
// matte colour each caller passes equals the main colour of its subject.
Art PhotoCutout(int w, int h, Rgb matte, void (*paint)(cairo_t*, Rng&)) {
    return Cutout(w, h, matte, [paint](cairo_t* cr, int w, int h) {
        cairo_scale(cr, w / 256.0, h / 256.0);
        // The seed comes from the size, so 256 x 256 uses 7936. The same subject drawn at another
        // size gets different random details.
        Rng rng(w * 31 + h);
        paint(cr, rng);
    });
}

// Six petals around a fixed yellow centre at 30 % of the petal radius. turn sets the petal
// rotation.
void Flower(cairo_t* cr, double x, double y, double r, Rgb petals, double turn) {
    cairo_new_path(cr);
    FlowerPath(cr, x, y, r, 6, turn);
    SetColour(cr, petals);
    cairo_fill(cr);
    FillEllipse(cr, x, y, r * 0.3, r * 0.3, {1, 0.8, 0.1});
}

// Sky down to y = 150 and grass below it, then three two-part clouds. The cloud positions use the
// caller's generator first, so a painter's own draws come after them.
void Meadow(cairo_t* cr, Rng& rng) {
    VerticalGradient(cr, 0, 0, 256, 150, {0.35, 0.6, 1}, {0.8, 0.9, 1});
    VerticalGradient(cr, 0, 150, 256, 106, {0.35, 0.75, 0.25}, {0.15, 0.45, 0.1});
    for (int i = 0; i < 3; ++i) {
        const double x = rng.Range(20, 236), y = rng.Range(20, 70);
        FillEllipse(cr, x, y, 30, 12, kWhite, 0.9);
        FillEllipse(cr, x + 18, y - 6, 20, 10, kWhite, 0.9);
    }
}

void Sheep(cairo_t* cr, Rng& rng) {
    Meadow(cr, rng);
    // Sixteen overlapping wool blobs scattered around (100, 150) form the body. Legs, head, eyes
    // and ears are drawn over them in fixed places.
    for (int i = 0; i < 16; ++i) {
        FillEllipse(cr, 100 + rng.Range(-40, 40), 150 + rng.Range(-25, 20), 26, 22,
                    {0.95, 0.95, 0.92});
    }
    for (int leg = 0; leg < 4; ++leg) Line(cr, 80 + leg * 22, 170, 80 + leg * 22, 215, 8, kBlack);
    FillEllipse(cr, 170, 135, 22, 28, kBlack);
    FillEllipse(cr, 163, 128, 5, 5, kWhite);
    FillEllipse(cr, 178, 128, 5, 5, kWhite);
    FillEllipse(cr, 152, 115, 10, 5, kBlack);
    FillEllipse(cr, 190, 115, 10, 5, kBlack);
}

// Uses no random values, so its seed only affects the grain added by Photo.
void DjHead(cairo_t* cr, Rng&) {
    VerticalGradient(cr, 0, 0, 256, 256, {0.4, 0.1, 0.5}, {0.1, 0.0, 0.2});
    FillEllipse(cr, 128, 90, 70, 55, {0.15, 0.08, 0.03});
    FillEllipse(cr, 128, 135, 62, 78, kSkin);
    cairo_new_path(cr);
    // Angles from pi to 2 pi give the upper half circle in Cairo's downward y, which forms the
    // headphone band.
    cairo_arc(cr, 128, 130, 80, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 12);
    SetColour(cr, {0.2, 0.2, 0.25});
    cairo_stroke(cr);
    FillEllipse(cr, 50, 135, 18, 30, {0.9, 0.2, 0.3});
    FillEllipse(cr, 206, 135, 18, 30, {0.9, 0.2, 0.3});
    FillEllipse(cr, 103, 125, 22, 14, kBlack);
    FillEllipse(cr, 153, 125, 22, 14, kBlack);
    Line(cr, 120, 125, 136, 125, 4, kBlack);
    FillEllipse(cr, 97, 121, 6, 3, kWhite, 0.7);
    cairo_new_path(cr);
    cairo_arc(cr, 128, 165, 24, 0.2, M_PI - 0.2);
    cairo_set_line_width(cr, 5);
    SetColour(cr, {0.6, 0.1, 0.1});
    cairo_stroke(cr);
}

void DjBody(cairo_t* cr, Rng& rng) {
    FillRect(cr, 0, 0, 256, 256, {0.1, 0.55, 0.6});
    for (int i = 0; i < 22; ++i) {
        Flower(cr, rng.Range(0, 256), rng.Range(0, 256), rng.Range(14, 26),
               Hsv(rng.Range(0.9, 1.1), 0.7, 1), rng.Unit());
        cairo_new_path(cr);
        EllipsePath(cr, rng.Range(0, 256), rng.Range(0, 256), 22, 8);
        SetColour(cr, {0.1, 0.4, 0.15});
        cairo_fill(cr);
    }
    Line(cr, 128, 0, 128, 256, 6, {0.05, 0.3, 0.35});
    for (int b = 0; b < 5; ++b) FillEllipse(cr, 140, 25 + b * 50, 6, 6, {0.95, 0.9, 0.8});
}

// One pass per lens, centred at x 72 and 184.
void Sunglasses(cairo_t* cr, Rng&) {
    VerticalGradient(cr, 0, 0, 256, 256, {1, 0.8, 0.3}, {1, 0.4, 0.5});
    for (int side = 0; side < 2; ++side) {
        const double cx = 72 + side * 112;
        cairo_new_path(cr);
        RoundedRectPath(cr, cx - 52, 95, 104, 70, 28);
        // Each lens gets its own gradient, destroyed right after use. cairo_set_source keeps its
        // own reference, so the fill still works.
        cairo_pattern_t* lens = cairo_pattern_create_linear(0, 95, 0, 165);
        cairo_pattern_add_color_stop_rgb(lens, 0, 0.3, 0.2, 0.5);
        cairo_pattern_add_color_stop_rgb(lens, 1, 0.02, 0.02, 0.1);
        cairo_set_source(cr, lens);
        // fill_preserve keeps the lens outline for the rim stroke that follows.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(lens);
        cairo_set_line_width(cr, 7);
        SetColour(cr, {0.9, 0.1, 0.4});
        cairo_stroke(cr);
        Line(cr, cx - 30, 110, cx - 10, 105, 5, kWhite, 0.6);
    }
    Line(cr, 124, 115, 132, 115, 7, {0.9, 0.1, 0.4});
    Line(cr, 20, 112, 2, 100, 7, {0.9, 0.1, 0.4});
    Line(cr, 236, 112, 254, 100, 7, {0.9, 0.1, 0.4});
}

// Drawn on transparency through PhotoCutout, so no background is painted.
void Granny(cairo_t* cr, Rng&) {
    cairo_new_path(cr);
    RoundedRectPath(cr, 58, 150, 140, 120, 40);
    SetColour(cr, {0.95, 0.45, 0.65});
    cairo_fill(cr);
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 206 : 50;
        // Each arm runs from the shoulder up to a hand, with a bar and two weight blocks drawn at
        // the hand.
        Line(cr, side ? 185 : 71, 170, x, 95, 20, {0.95, 0.45, 0.65});
        FillEllipse(cr, x, 88, 12, 12, kSkin);
        Line(cr, x - 26, 80, x + 26, 80, 6, {0.3, 0.3, 0.35});
        FillRect(cr, x - 34, 66, 10, 28, {0.15, 0.15, 0.2});
        FillRect(cr, x + 24, 66, 10, 28, {0.15, 0.15, 0.2});
    }
    FillEllipse(cr, 128, 105, 42, 50, kSkin);
    FillEllipse(cr, 128, 60, 40, 22, {0.85, 0.85, 0.88});
    FillEllipse(cr, 128, 40, 18, 15, {0.85, 0.85, 0.88});
    for (int side = 0; side < 2; ++side) {
        cairo_new_path(cr);
        cairo_arc(cr, 110 + side * 36, 100, 12, 0, 2 * M_PI);
        cairo_set_line_width(cr, 3);
        SetColour(cr, {0.5, 0.3, 0.1});
        cairo_stroke(cr);
        FillEllipse(cr, 110 + side * 36, 100, 3, 3, kBlack);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 128, 122, 16, 0.3, M_PI - 0.3);
    cairo_set_line_width(cr, 4);
    SetColour(cr, {0.7, 0.2, 0.3});
    cairo_stroke(cr);
}

void FlowerField(cairo_t* cr, Rng& rng) {
    Meadow(cr, rng);
    for (int i = 0; i < 60; ++i) {
        const double y = rng.Range(150, 256);
        // Flowers lower in the picture are larger. The radius is 4 at y = 150 and about 18.8 at y
        // = 256.
        Flower(cr, rng.Range(0, 256), y, 4 + (y - 150) * 0.14, Hsv(rng.Range(0.75, 1.15), 0.6, 1),
               rng.Unit());
    }
}

void SingleFlower(cairo_t* cr, Rng&) {
    VerticalGradient(cr, 0, 0, 256, 256, {0.5, 0.75, 1}, {0.9, 0.95, 1});
    Line(cr, 128, 256, 128, 128, 10, {0.2, 0.55, 0.15});
    FillEllipse(cr, 100, 200, 28, 10, {0.25, 0.6, 0.2});
    cairo_new_path(cr);
    // Fourteen petals with a radius of 95 nearly fill the width of the 256 grid.
    FlowerPath(cr, 128, 110, 95, 14, 0);
    SetColour(cr, {1, 0.8, 0.1});
    cairo_fill(cr);
    FillEllipse(cr, 128, 110, 34, 34, {0.45, 0.25, 0.05});
}

void TwoFlowers(cairo_t* cr, Rng&) {
    VerticalGradient(cr, 0, 0, 256, 256, {0.95, 0.85, 1}, {0.6, 0.4, 0.8});
    Line(cr, 80, 256, 90, 110, 8, {0.2, 0.55, 0.15});
    Line(cr, 180, 256, 165, 140, 8, {0.2, 0.55, 0.15});
    Flower(cr, 90, 100, 70, {0.95, 0.2, 0.4}, 0.1);
    Flower(cr, 165, 135, 55, {1, 0.6, 0.1}, 0.3);
}

void Hippo(cairo_t* cr, Rng&) {
    VerticalGradient(cr, 0, 0, 256, 140, {0.6, 0.85, 1}, {0.9, 1, 1});
    VerticalGradient(cr, 0, 140, 256, 116, {0.2, 0.5, 0.6}, {0.05, 0.2, 0.3});
    FillEllipse(cr, 128, 150, 95, 70, {0.55, 0.45, 0.6});
    FillEllipse(cr, 128, 185, 80, 45, {0.65, 0.55, 0.7});
    FillEllipse(cr, 95, 175, 10, 6, {0.2, 0.1, 0.2});
    FillEllipse(cr, 161, 175, 10, 6, {0.2, 0.1, 0.2});
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 170 : 86;
        FillEllipse(cr, x, 100, 16, 16, kWhite);
        FillEllipse(cr, x + 3, 102, 7, 7, kBlack);
        FillEllipse(cr, side ? 200 : 56, 85, 14, 10, {0.5, 0.35, 0.5});
    }
    for (int ripple = 0; ripple < 4; ++ripple) {
        cairo_new_path(cr);
        EllipsePath(cr, 128, 222, 110 + ripple * 12, 10 + ripple * 4);
        cairo_set_line_width(cr, 2);
        SetColour(cr, kWhite, 0.4);
        cairo_stroke(cr);
    }
}

void Fist(cairo_t* cr, Rng&) {
    FillRect(cr, 0, 0, 256, 256, {0.9, 0.15, 0.1});
    cairo_new_path(cr);
    // A 14-point burst behind the fist, reaching to 125 from the centre.
    StarPath(cr, 128, 128, 125, 80, 14, 0);
    SetColour(cr, {1, 0.85, 0.1});
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, 70, 80, 120, 100, 30);
    SetColour(cr, kSkin);
    cairo_fill(cr);
    // Four fingers, 29 units apart and 28 wide, each filled and then outlined on the same path.
    for (int finger = 0; finger < 4; ++finger) {
        cairo_new_path(cr);
        RoundedRectPath(cr, 72 + finger * 29, 78, 28, 46, 12);
        SetColour(cr, Mix(kSkin, {0.6, 0.3, 0.2}, 0.15));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetColour(cr, {0.5, 0.3, 0.2});
        cairo_stroke(cr);
    }
    FillRect(cr, 100, 178, 60, 70, {0.2, 0.3, 0.8});
    FillTextFitted(cr, "POW!", Font::SansOblique, 200, 40, 90, 40, kWhite);
}

void HairStrokes(cairo_t* cr, Rng& rng, Rgb base, int count) {
    for (int i = 0; i < count; ++i) {
        // Start points reach 20 units past each edge, so strokes cross the borders and the texture
        // has no bare margins.
        const double x = rng.Range(-20, 276), y = rng.Range(-20, 276);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + rng.Range(-30, 30), y + 20, x + rng.Range(-30, 30), y + 40,
                       x + rng.Range(-20, 20), y + 60);
        // Line width and tint are drawn per stroke, so strokes vary in thickness and shade.
        cairo_set_line_width(cr, rng.Range(1, 3));
        SetColour(cr, Mix(base, kWhite, rng.Range(-0.2, 0.5)), 0.7);
        cairo_stroke(cr);
    }
}

void Hairpiece(cairo_t* cr, Rng& rng) {
    FillRect(cr, 0, 0, 256, 256, {0.35, 0.2, 0.08});
    HairStrokes(cr, rng, {0.45, 0.28, 0.1}, 500);
}

void HairStrands(cairo_t* cr, Rng& rng) {
    FillRect(cr, 0, 0, 256, 256, {0.85, 0.7, 0.35});
    HairStrokes(cr, rng, {0.9, 0.75, 0.4}, 500);
}

// Both eyes follow the same recipe mirrored 116 units apart: white, iris, pupil, highlight, lid
// line and brow.
void Eyes(cairo_t* cr, Rng&) {
    FillRect(cr, 0, 0, 256, 256, kSkin);
    for (int side = 0; side < 2; ++side) {
        const double cx = 70 + side * 116;
        FillEllipse(cr, cx, 135, 52, 34, kWhite);
        FillEllipse(cr, cx + 4, 135, 26, 26, {0.2, 0.5, 0.8});
        FillEllipse(cr, cx + 4, 135, 12, 12, kBlack);
        FillEllipse(cr, cx - 4, 127, 6, 6, kWhite);
        cairo_new_path(cr);
        // The lid arc covers the upper part of the eye, from 1.1 pi to 1.9 pi.
        cairo_arc(cr, cx, 135, 54, M_PI * 1.1, M_PI * 1.9);
        cairo_set_line_width(cr, 6);
        SetColour(cr, kBlack);
        cairo_stroke(cr);
        Line(cr, cx - 45, 70, cx + 40, 62, 10, {0.3, 0.15, 0.05});
    }
}

void Lollipop(cairo_t* cr, Rng&) {
    Line(cr, 128, 140, 128, 252, 12, {0.95, 0.95, 0.9});
    FillEllipse(cr, 128, 100, 92, 92, {1, 0.3, 0.6});
    for (int turn = 0; turn < 9; ++turn) {
        cairo_new_path(cr);
        // Three full turns at 0.1-radian steps. The radius grows linearly from 0 to 88, so the
        // spiral ends near the candy's rim at 92.
        for (double a = 0; a < 2 * M_PI * 3; a += 0.1) {
            // Each of the nine spirals is rotated 0.7 radians further, and colours alternate
            // between yellow and white.
            const double r = a / (2 * M_PI * 3) * 88;
            cairo_line_to(cr, 128 + r * std::cos(a + turn * 0.7),
                          100 + r * std::sin(a + turn * 0.7));
        }
        cairo_set_line_width(cr, 3);
        SetColour(cr, turn % 2 ? kWhite : Rgb{1, 0.9, 0.2}, 0.8);
        cairo_stroke(cr);
    }
    FillEllipse(cr, 95, 65, 22, 12, kWhite, 0.5);
}

// The background is a pale version of the leather colour.
void Boot(cairo_t* cr, Rng& rng, Rgb leather, bool dotted) {
    VerticalGradient(cr, 0, 0, 256, 256, Mix(leather, kWhite, 0.75), Mix(leather, kWhite, 0.4));
    cairo_new_path(cr);
    cairo_move_to(cr, 90, 20);
    cairo_line_to(cr, 160, 20);
    cairo_line_to(cr, 165, 170);
    cairo_curve_to(cr, 230, 175, 240, 200, 235, 215);
    cairo_line_to(cr, 80, 215);
    cairo_close_path(cr);
    SetColour(cr, leather);
    cairo_fill(cr);
    FillRect(cr, 75, 215, 165, 22, kBlack);
    FillRect(cr, 85, 20, 80, 12, Mix(leather, kWhite, 0.3));
    // The dotted boot uses 40 random spots. The plain boot gets seven fixed lace lines and draws
    // no random values.
    if (dotted) {
        for (int i = 0; i < 40; ++i) {
            FillEllipse(cr, rng.Range(95, 160), rng.Range(35, 200), 5, 4, kBlack, 0.7);
        }
    } else {
        for (int lace = 0; lace < 7; ++lace)
            Line(cr, 135, 40 + lace * 18, 160, 48 + lace * 18, 3, kWhite);
    }
}

void DrinkLabel(cairo_t* cr, Rng&) {
    FillRect(cr, 0, 0, 256, 256, {0.95, 0.95, 1});
    // Stripes repeat every 32 units and are 14 units tall.
    for (int stripe = 0; stripe < 8; ++stripe) {
        FillRect(cr, 0, stripe * 32, 256, 14, {1, 0.35, 0.55}, 0.85);
    }
    for (int b = 0; b < 3; ++b) {
        const double x = 50 + b * 78;
        cairo_new_path(cr);
        RoundedRectPath(cr, x - 22, 70, 44, 120, 16);
        SetColour(cr, kWhite);
        cairo_fill(cr);
        FillRect(cr, x - 16, 55, 32, 18, {0.2, 0.4, 0.9});
        FillTextFitted(cr, "yum", Font::SansBold, x, 130, 34, 20, {0.9, 0.1, 0.4});
    }
}

void Fluffball(cairo_t* cr, Rng& rng) {
    VerticalGradient(cr, 0, 0, 256, 256, {0.5, 0.9, 0.8}, {0.2, 0.6, 0.7});
    // 400 strands radiate 60 to 100 units from the centre. The body disc of radius 70 then covers
    // their inner ends, so only a furry rim shows.
    for (int i = 0; i < 400; ++i) {
        const double a = rng.Range(0, 2 * M_PI), r = rng.Range(60, 100);
        Line(cr, 128, 135, 128 + r * std::cos(a), 135 + r * std::sin(a), 3,
             Hsv(0.9, rng.Range(0.3, 0.6), 1), 0.5);
    }
    FillEllipse(cr, 128, 135, 70, 70, {1, 0.6, 0.8});
    for (int side = 0; side < 2; ++side) {
        FillEllipse(cr, 102 + side * 52, 120, 18, 22, kWhite);
        FillEllipse(cr, 106 + side * 52, 125, 9, 11, kBlack);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 128, 155, 20, 0.2, M_PI - 0.2);
    cairo_set_line_width(cr, 4);
    SetColour(cr, {0.5, 0.1, 0.3});
    cairo_stroke(cr);
}

void FluffSign(cairo_t* cr, Rng& rng) {
    FillRect(cr, 0, 0, 256, 256, {0.2, 0.15, 0.3});
    cairo_new_path(cr);
    RoundedRectPath(cr, 16, 70, 224, 116, 20);
    SetColour(cr, {1, 0.95, 0.7});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    SetColour(cr, {1, 0.5, 0.7});
    cairo_stroke(cr);
    FillTextFitted(cr, "FLUMMSEL", Font::SansOblique, 128, 115, 200, 50, {0.8, 0.2, 0.5});
    FillTextFitted(cr, "weich & wuschelig", Font::SerifItalic, 128, 160, 180, 22, {0.3, 0.2, 0.4});
    // Uses the same generator as the painter, which has drawn nothing before this point.
    Speckle(cr, 256, 256, rng, 200, 0.3);
}

void Bark(cairo_t* cr, Rng& rng) {
    FillRect(cr, 0, 0, 256, 256, {0.35, 0.24, 0.14});
    for (int i = 0; i < 70; ++i) {
        const double x = rng.Range(0, 256);
        cairo_new_path(cr);
        // Each streak is a vertical polyline from -10 to 266 with x jittered by up to 4 units
        // every 16 units. Because it runs past both edges, the top and bottom have no gaps.
        for (double y = -10; y <= 266; y += 16) cairo_line_to(cr, x + rng.Range(-4, 4), y);
        cairo_set_line_width(cr, rng.Range(2, 6));
        SetColour(cr, Mix({0.15, 0.1, 0.05}, {0.55, 0.42, 0.3}, rng.Unit()), 0.8);
        cairo_stroke(cr);
    }
}

void Acorn(cairo_t* cr, Rng& rng) {
    VerticalGradient(cr, 0, 0, 256, 256, {0.95, 0.85, 0.5}, {0.75, 0.5, 0.2});
    FillEllipse(cr, 128, 160, 62, 78, {0.7, 0.45, 0.15});
    FillEllipse(cr, 110, 150, 14, 30, kWhite, 0.3);
    FillEllipse(cr, 128, 92, 80, 42, {0.4, 0.27, 0.12});
    for (int i = 0; i < 60; ++i) {
        FillEllipse(cr, 128 + rng.Range(-70, 70), 92 + rng.Range(-30, 30), 5, 4, {0.3, 0.2, 0.08},
                    0.8);
    }
    Line(cr, 128, 55, 138, 25, 9, {0.35, 0.22, 0.1});
}

// Eight random warm glows in the upper part of the sky, then the figure in fixed positions.
void Gangster(cairo_t* cr, Rng& rng) {
    VerticalGradient(cr, 0, 0, 256, 256, {0.1, 0.1, 0.2}, {0.3, 0.05, 0.1});
    for (int i = 0; i < 8; ++i)
        RadialGlow(cr, rng.Range(0, 256), rng.Range(0, 120), 30, {1, 0.8, 0.3}, 0.3);
    cairo_new_path(cr);
    RoundedRectPath(cr, 50, 170, 156, 100, 40);
    SetColour(cr, {0.12, 0.12, 0.14});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 112, 170);
    cairo_line_to(cr, 128, 240);
    cairo_line_to(cr, 144, 170);
    SetColour(cr, kWhite);
    cairo_fill(cr);
    Line(cr, 128, 178, 128, 230, 8, {0.8, 0.1, 0.1});
    FillEllipse(cr, 128, 130, 45, 52, kSkin);
    FillRect(cr, 90, 112, 76, 18, kBlack);
    FillEllipse(cr, 128, 80, 80, 14, kBlack);
    FillRect(cr, 85, 40, 86, 42, kBlack);
    FillRect(cr, 85, 68, 86, 8, {0.8, 0.1, 0.1});
    Line(cr, 145, 160, 185, 165, 5, {0.9, 0.9, 0.85});
    RadialGlow(cr, 186, 165, 8, {1, 0.4, 0.1}, 0.9);
}

// The body is a single closed polyline, then the window area, then the wheels and a headlight.
void SportsCar(cairo_t* cr, Rng&) {
    VerticalGradient(cr, 0, 0, 256, 180, {0.3, 0.6, 1}, {0.9, 0.95, 1});
    FillRect(cr, 0, 180, 256, 76, {0.3, 0.3, 0.32});
    FillRect(cr, 0, 214, 256, 4, {1, 1, 1});
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 185);
    cairo_line_to(cr, 20, 150);
    cairo_line_to(cr, 80, 140);
    cairo_line_to(cr, 120, 110);
    cairo_line_to(cr, 175, 110);
    cairo_line_to(cr, 215, 140);
    cairo_line_to(cr, 248, 150);
    cairo_line_to(cr, 250, 185);
    cairo_close_path(cr);
    SetColour(cr, {0.85, 0.05, 0.05});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 95, 140);
    cairo_line_to(cr, 125, 117);
    cairo_line_to(cr, 170, 117);
    cairo_line_to(cr, 200, 140);
    cairo_close_path(cr);
    SetColour(cr, {0.6, 0.8, 1});
    cairo_fill(cr);
    for (int wheel = 0; wheel < 2; ++wheel) {
        FillEllipse(cr, 60 + wheel * 140, 185, 24, 24, kBlack);
        FillEllipse(cr, 60 + wheel * 140, 185, 11, 11, {0.8, 0.8, 0.85});
    }
    FillEllipse(cr, 244, 160, 5, 4, {1, 1, 0.7});
}

// The upper half disc from pi to 2 pi forms the crown, and a flat ellipse to its right forms the
// peak.
void Cap(cairo_t* cr, Rng&) {
    VerticalGradient(cr, 0, 0, 256, 256, {0.95, 0.95, 0.9}, {0.7, 0.75, 0.8});
    cairo_new_path(cr);
    cairo_arc(cr, 128, 150, 85, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetColour(cr, {0.1, 0.3, 0.8});
    cairo_fill(cr);
    FillEllipse(cr, 175, 152, 75, 16, {0.05, 0.15, 0.5});
    FillEllipse(cr, 128, 66, 8, 5, {0.05, 0.15, 0.5});
    for (int seam = -1; seam <= 1; ++seam)
        Line(cr, 128, 66, 128 + seam * 55, 150, 2, {0.5, 0.7, 1});
    FillTextFitted(cr, "VX", Font::SansBold, 128, 118, 60, 30, kWhite);
}

// Mouth pictures: lips on skin, a little different in each state.
void MouthBase(cairo_t* cr) {
    // Skin ground shared by all mouth kinds, with a soft reddish glow in the middle.
    FillRect(cr, 0, 0, 256, 256, kSkin);
    RadialGlow(cr, 128, 128, 140, {0.9, 0.6, 0.5}, 0.5);
}

}  // namespace

// Each Photo picture has its own seed, so the random details and grain differ between pictures.
Art DrawSheep(int w, int h) { return Photo(w, h, 1, Sheep); }
Art DrawDjHead(int w, int h) { return Photo(w, h, 2, DjHead); }
Art DrawDjBody(int w, int h) { return Photo(w, h, 3, DjBody); }
Art DrawSunglasses(int w, int h) { return Photo(w, h, 4, Sunglasses); }
Art DrawPowerGranny(int w, int h) { return PhotoCutout(w, h, {0.95, 0.45, 0.65}, Granny); }
Art DrawFlowerField(int w, int h) { return Photo(w, h, 6, FlowerField); }
Art DrawSingleFlower(int w, int h) { return Photo(w, h, 7, SingleFlower); }
Art DrawTwoFlowers(int w, int h) { return Photo(w, h, 8, TwoFlowers); }
Art DrawHippo(int w, int h) { return Photo(w, h, 9, Hippo); }
Art DrawFist(int w, int h) { return Photo(w, h, 10, Fist); }
Art DrawHairpiece(int w, int h) { return Photo(w, h, 11, Hairpiece); }
Art DrawEyes(int w, int h) { return Photo(w, h, 12, Eyes); }
Art DrawLollipop(int w, int h) { return PhotoCutout(w, h, {1, 0.3, 0.6}, Lollipop); }
// Variant 0 selects the purple laced boot with seed 14. Any other value selects the dotted boot
// with seed 15.
Art DrawBoot(int variant, int w, int h) {
    if (variant == 0) {
        return Photo(w, h, 14, [](cairo_t* cr, Rng& rng) {
            Boot(cr, rng, {0.55, 0.1, 0.6}, false);
        });
    }
    return Photo(w, h, 15, [](cairo_t* cr, Rng& rng) { Boot(cr, rng, {0.9, 0.7, 0.3}, true); });
}
Art DrawDrinkLabel(int w, int h) { return Photo(w, h, 16, DrinkLabel); }
Art DrawHairStrands(int w, int h) { return Photo(w, h, 17, HairStrands); }
Art DrawFluffball(int w, int h) { return Photo(w, h, 19, Fluffball); }
Art DrawFluffSign(int w, int h) { return Photo(w, h, 20, FluffSign); }
Art DrawBark(int w, int h) {
    // Repeats on the tree, so no vignette or grain that would mark the seams.
    return Opaque(w, h, [](cairo_t* cr, int w, int h) {
        // Drawn straight onto the pixels with a fixed seed of 21, so the texture is the same on
        // every run.
        cairo_scale(cr, w / 256.0, h / 256.0);
        Rng rng(21);
        Bark(cr, rng);
    });
}
Art DrawAcorn(int w, int h) { return Photo(w, h, 22, Acorn); }
Art DrawGangster(int w, int h) { return Photo(w, h, 23, Gangster); }
Art DrawSportsCar(int w, int h) { return Photo(w, h, 24, SportsCar); }
Art DrawCap(int w, int h) { return Photo(w, h, 25, Cap); }

// A wig of curls, on transparency (drawn over the scene with alpha blending).
Art DrawHairPlane(int w, int h) {
    // The matte equals the darkest curl colour.
    return PhotoCutout(w, h, {0.3, 0.18, 0.07}, [](cairo_t* cr, Rng& rng) {
        for (int i = 0; i < 160; ++i) {
            // The square root of a uniform draw spreads the blobs evenly over the disc's area
            // instead of bunching them at the centre. The 0.9 factor flattens the wig vertically.
            const double a = rng.Range(0, 2 * M_PI), r = std::sqrt(rng.Unit()) * 90;
            FillEllipse(cr, 128 + r * std::cos(a), 118 + r * std::sin(a) * 0.9, 20, 20,
                        Mix({0.3, 0.18, 0.07}, {0.6, 0.4, 0.2}, rng.Unit()));
        }
        for (int i = 0; i < 120; ++i) {
            const double a = rng.Range(0, 2 * M_PI), r = std::sqrt(rng.Unit()) * 95;
            cairo_new_path(cr);
            cairo_arc(cr, 128 + r * std::cos(a), 118 + r * std::sin(a) * 0.9, 8, 0, M_PI * 1.3);
            cairo_set_line_width(cr, 2);
            SetColour(cr, {0.75, 0.55, 0.3}, 0.7);
            cairo_stroke(cr);
        }
    });
}

// Mouths, cut out by a soft oval so that only the lips and a little skin show.
Art DrawMouth(int kind, int w, int h) {
    // kind picks the mouth shape. Values other than 0 to 4 follow the open-mouth formula.
    const Painter paint = [kind](cairo_t* cr, int w, int h) {
        cairo_scale(cr, w / 256.0, h / 256.0);
        MouthBase(cr);
        const Rgb lips{0.85, 0.1, 0.2};
        // Opening per kind: 0 is closed at 0, 1 to 3 give 26, 34 and 42, and 4 gives 45.
        const double open = kind == 0 ? 0 : kind == 4 ? 45 : 18 + kind * 8;
        const double width = kind == 0 ? 55 : kind == 4 ? 50 : 90;
        // The lips are an ellipse 12 units wider than the mouth and 26 units taller than half the
        // opening.
        FillEllipse(cr, 128, 128, width + 12, open / 2 + 26, lips);
        if (open > 0) {
            FillEllipse(cr, 128, 130, width, open / 2 + 8, {0.25, 0.02, 0.05});
            // Every open mouth except kind 4 shows a strip of teeth. Only kind 3 adds a tongue
            // below the opening.
            if (kind != 4)
                FillRect(cr, 128 - width * 0.6, 128 - open / 2 - 6, width * 1.2, 12, kWhite);
            if (kind == 3) FillEllipse(cr, 140, 150 + open / 2, 28, 22, {0.95, 0.4, 0.5});
        } else {
            Line(cr, 128 - width + 8, 128, 128 + width - 8, 128, 3, {0.4, 0.02, 0.06});
        }
        // The highlight on the upper lip moves up by a quarter of the opening.
        FillEllipse(cr, 110, 110 - open / 4, 20, 5, kWhite, 0.4);
    };
    const Painter mask = [](cairo_t* cr, int w, int h) {
        // In unit coordinates the gradient is white up to radius 0.6 and fades to black at radius
        // 1.
        cairo_pattern_t* oval = cairo_pattern_create_radial(0, 0, 0.6, 0, 0, 1);
        cairo_pattern_add_color_stop_rgb(oval, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(oval, 1, 0, 0, 0);
        cairo_save(cr);
        // The transform is set before cairo_set_source, because the pattern takes the user space
        // current at that call. The unit circle therefore becomes an oval of 0.48w by 0.4h around
        // the centre.
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, w * 0.48, h * 0.4);
        cairo_set_source(cr, oval);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(oval);
    };
    return WithMask(w, h, paint, mask);
}

// Five frames of a little bottle hopping over a stripe landscape, shown as a flip-book.
Art DrawFlipFrame(int frame, int w, int h) {
    // Any frame number, including a negative one, maps to 0..4.
    const int f = ((frame % 5) + 5) % 5;
    return Opaque(w, h, [f](cairo_t* cr, int w, int h) {
        // The flip-book uses a 512 x 256 design grid, twice as wide as the photo grid.
        cairo_scale(cr, w / 512.0, h / 256.0);
        VerticalGradient(cr, 0, 0, 512, 256, {1, 0.85, 0.9}, {1, 0.6, 0.7});
        for (int stripe = 0; stripe < 12; ++stripe) {
            // The stripes move 10 units left per frame to suggest motion.
            FillRect(cr, stripe * 48 - f * 10, 0, 20, 200, kWhite, 0.25);
        }
        FillRect(cr, 0, 200, 512, 56, {0.3, 0.7, 0.3});
        // The hop height is sin(f * pi / 4) * 55: 0, about 38.9, 55, about 38.9 and 0 for frames 0
        // to 4.
        const double lift = std::sin(f / 4.0 * M_PI) * 55;
        // Frame 0 is the landing pose. Its bottle is 0.8 times as tall and 1.25 times as wide.
        const double squash = f == 0 ? 0.8 : 1.0;
        const double x = 140 + f * 60, base = 200 - lift;
        // The shadow stays on the ground and narrows as the bottle rises, from 40 to 29 units at
        // the top of the hop.
        FillEllipse(cr, x, 205, 40 - lift * 0.2, 8, kBlack, 0.3);
        cairo_new_path(cr);
        RoundedRectPath(cr, x - 30 / squash, base - 120 * squash, 60 / squash, 120 * squash, 22);
        SetColour(cr, kWhite);
        cairo_fill(cr);
        FillRect(cr, x - 22 / squash, base - 138 * squash, 44 / squash, 22, {0.2, 0.4, 0.9});
        FillEllipse(cr, x - 10, base - 80 * squash, 6, 8, kBlack);
        FillEllipse(cr, x + 10, base - 80 * squash, 6, 8, kBlack);
        cairo_new_path(cr);
        cairo_arc(cr, x, base - 62 * squash, 12, 0.2, M_PI - 0.2);
        cairo_set_line_width(cr, 3);
        SetColour(cr, {0.8, 0.1, 0.3});
        cairo_stroke(cr);
        static const char* const kWords[5] = {"hopp", "hopp!", "HOPP!", "hui!", "hopp"};
        FillTextFitted(cr, kWords[f], Font::SansOblique, 420, 60, 150, 50, {0.8, 0.1, 0.4});
        // Five dots along the bottom mark the frames, and the current frame's dot is white.
        for (int dot = 0; dot < 5; ++dot) {
            FillEllipse(cr, 380 + dot * 20, 230, 6, 6, dot == f ? kWhite : Rgb{0.15, 0.4, 0.15});
        }
    });
}
