#pragma once

// The show is one 4:3 picture. In an output of any shape it is as wide as the output
// allows without cutting into the band the letterbox bars leave visible (y 0.1 to
// 0.65 of picture space, an aspect of 20:11), centred, with black around it.

// A rectangle of pixels; y counts from the bottom, as OpenGL does.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// Where the picture goes in an output of outputWidth x outputHeight: width P =
// min(W, H / 0.55) rounded, height 0.75 P rounded, centred. Taller than the output
// it reaches past the top and bottom by the same amount (the bars are cut, never the
// band). At least 1 x 1.
PixelRect PlacePicture(int outputWidth, int outputHeight);

// The size the picture is rendered at when presented `presentedWidth` wide: `scale`
// times that, rounded, and 4:3. At least 1 x 1; x and y are 0.
PixelRect RenderedPictureSize(int presentedWidth, float scale);

// The rows of a picture of width x height that the letterbox bars leave visible, with a
// row to spare on either side, as a scissor rectangle. What the bars cover is drawn
// over with opaque black at the end of every frame, so it need not be drawn before.
PixelRect VisibleBand(int width, int height);
