#pragma once
#include <cairo.h>

// The mirror ball of the setup dialog's picture, which is also the program's icon.

// A night sky from dark blue at the top to purple at the bottom, over the whole
// width x height.
void DrawNightSky(cairo_t* cr, double width, double height);

// The ball at (cx, cy) with its facets and the light rays around it, which reach out to
// 1.45 times the radius. `line` is the width of the facet lines; rays are half as wide
// again.
void DrawMirrorBall(cairo_t* cr, double cx, double cy, double radius, double line);
