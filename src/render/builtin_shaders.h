#pragma once
// GLSL sources of the built-in programs: the threshold mask, the 3 x 3 blur and
// the per-pixel lighting of light 0 used by the scenes ("PROG1").

extern const char* const kThresholdVertexSource;
extern const char* const kThresholdFragmentSource;
extern const char* const kBlurVertexSource;
extern const char* const kBlurFragmentSource;
extern const char* const kProg1VertexSource;
extern const char* const kProg1FragmentSource;
