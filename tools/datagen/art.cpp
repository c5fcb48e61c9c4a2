/*
 * Turns painter callbacks into Art pictures and leaves the paletted picture empty in each. Opaque
 * paints over black and has no alpha. Cutout paints on transparency, flattens over the matte and
 * keeps coverage as alpha. WithMask builds an Opaque picture and reads alpha from a white-on-black
 * mask's red channel.
 */
#include "art.h"

Art Opaque(int width, int height, const Painter& paint) {
    Canvas canvas(width, height);
    FillRect(canvas.cr, 0, 0, width, height, {0, 0, 0});
    paint(canvas.cr, width, height);
    return Art{FlattenOver(canvas, {0, 0, 0}), {}, std::nullopt};
}

Art Cutout(int width, int height, Rgb matte, const Painter& paint) {
    Canvas canvas(width, height);
    paint(canvas.cr, width, height);
    return Art{FlattenOver(canvas, matte), {}, AlphaAsGrey(canvas)};
}

Art WithMask(int width, int height, const Painter& paint, const Painter& mask) {
    Art art = Opaque(width, height, paint);
    Canvas maskCanvas(width, height);
    FillRect(maskCanvas.cr, 0, 0, width, height, {0, 0, 0});
    mask(maskCanvas.cr, width, height);
    art.alpha = RedAsGrey(maskCanvas);
    return art;
}
