/*
 * GLSL sources of the built-in programs, kept as string constants, each vertex shader passing
 * texture unit 0's coordinates and the fixed-function transform on. The threshold fragment shader
 * writes 1 in red, keeping alpha, where the weighted brightness reaches threshold: (0.5, 0.2, 0.2)
 * gives (2.0 + 0.2 + 0.2) / 6 = 0.4, so threshold 0.3 gives 1.
 */
#include "render/builtin_shaders.h"

// clang-format off
const char* const kThresholdVertexSource =
    "uniform float threshold;void main(){\tgl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "\tgl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n}";

// The weight of red is written 4.0: GLSL 1.10 has no implicit int-to-float
// conversion, and strict compilers (Mesa) reject "texColor.r*4".
const char* const kThresholdFragmentSource =
    "uniform sampler2D tex;uniform float threshold;void main(){"
    "\tvec4 texColor = texture2D(tex, gl_TexCoord[0].st);"
    "\tfloat avg = (texColor.r*4.0+texColor.g+texColor.b) / 6.0;"
    "\tfloat r = step(threshold, avg);\n"
    "\tgl_FragColor = vec4(r, 0, 0, texColor.a);\n}";

const char* const kBlurVertexSource =
    "void main(void)\n{\n\tgl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "\tgl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n}";

// The centre is sampled twice at weight 4, so it weighs 8, each edge neighbour 2 and each corner
// 1; 8 + 8 + 4 = 20, the divisor, keeps the total weight at 1. BLURSIZE is the neighbour offset in
// texture coordinates.
const char* const kBlurFragmentSource =
    "uniform float BLURSIZE;uniform sampler2D tex;\nvoid main (void)\n{\n"
    "\tgl_FragColor =  4.0 * texture2D(tex, gl_TexCoord[0].st);\n"
    "\tgl_FragColor += texture2D(tex, vec2(gl_TexCoord[0].s - BLURSIZE, gl_TexCoord[0].t - BLURSIZE));\n"
    "\tgl_FragColor += 2.0 * texture2D(tex, vec2(gl_TexCoord[0].s, gl_TexCoord[0].t - BLURSIZE));\n"
    "\tgl_FragColor += texture2D(tex, vec2(gl_TexCoord[0].s + BLURSIZE, gl_TexCoord[0].t - BLURSIZE));\n"
    "\tgl_FragColor += 2.0 * texture2D(tex, vec2(gl_TexCoord[0].s - BLURSIZE, gl_TexCoord[0].t));\n"
    "\tgl_FragColor += 4.0 * texture2D(tex, vec2(gl_TexCoord[0].s, gl_TexCoord[0].t));\n"
    "\tgl_FragColor += 2.0 * texture2D(tex, vec2(gl_TexCoord[0].s + BLURSIZE, gl_TexCoord[0].t));\n"
    "\tgl_FragColor += texture2D(tex, vec2(gl_TexCoord[0].s - BLURSIZE, gl_TexCoord[0].t + BLURSIZE));\n"
    "\tgl_FragColor += 2.0 * texture2D(tex, vec2(gl_TexCoord[0].s, gl_TexCoord[0].t + BLURSIZE));\n"
    "\tgl_FragColor += texture2D(tex, vec2(gl_TexCoord[0].s + BLURSIZE, gl_TexCoord[0].t + BLURSIZE));\n"
    "\tgl_FragColor /= 20.0;\n}";

// v points from the vertex to the eye in eye space, so the light's position plus v gives L, the
// direction to light 0 when that light is positional.
const char* const kProg1VertexSource =
    "varying vec3 N;varying vec3 v;varying vec3 L;void main(void){"
    "\tv = -vec3(gl_ModelViewMatrix * gl_Vertex);"
    "\tN = gl_NormalMatrix * gl_Normal;"
    "\tL = normalize(gl_LightSource[0].position.xyz + v);"
    "\tgl_TexCoord[0] = gl_MultiTexCoord0;"
    "\tgl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n}";

// Lighting of light 0: scene colour plus ambient, diffuse by N.L and specular with exponent 30,
// all multiplying the texel; a reflection 0.9 aligned with the eye adds 0.9^30, about 0.04, of the
// specular colour.
const char* const kProg1FragmentSource =
    "varying vec3 N;varying vec3 v;varying vec3 L;uniform sampler2D tex;void main (void){"
    "\tvec3 E = normalize(v);"
    "\tvec3 R = (-reflect(L,N));"
    "\tvec4 Iamb = gl_FrontLightProduct[0].ambient;"
    "\tvec4 Idiff = (gl_FrontLightProduct[0].diffuse * max(dot(N,L), 0.0));"
    "\tvec4 Ispec = (gl_FrontLightProduct[0].specular\t\t\t\t\t* pow(max(dot(R,E),0.0), 30.0));"
    "\tgl_FragColor = texture2D(tex, gl_TexCoord[0].st)*(gl_FrontLightModelProduct.sceneColor + Iamb + Idiff + Ispec);\n}";
// clang-format on
