/*
 * Builds the show's load script as one string: a setup block with the music line, then one texture
 * line per TextureSpec plus an optional alpha-map line, then one scene line per scene with its
 * ambient colour. Each of the two lists is closed by a LOAD END line. The helpers in the anonymous
 * namespace each format a single line. Every file name, texture name and number goes through
 * Quoted, so it appears in single quotes.
 */
#include "demo_script_writer.h"

#include <cstdio>

namespace {

struct Ambient {
    float red, green, blue;
};

// Scene ambient colours: the opening and the disco ball dim, the photo scenes brighter,
// the fifth section warm, the gangster scene cool.
constexpr Ambient kAmbient[kSceneCount] = {
    {0.30f, 0.25f, 0.35f}, {0.35f, 0.28f, 0.22f}, {0.20f, 0.20f, 0.20f},
    {0.30f, 0.30f, 0.30f}, {0.25f, 0.25f, 0.30f}, {0.35f, 0.30f, 0.30f},
    {0.30f, 0.30f, 0.35f}, {0.30f, 0.25f, 0.25f}, {0.20f, 0.20f, 0.26f}};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Appends keywords in a fixed order: mipmap, then wrap, then exactly one blend mode, which is
// always present. Mipmap and wrap values other than the ones tested add nothing.
std::string Options(const TextureSpec& t) {
    std::string options;
    if (t.mipmap == MipmapMode::Auto) options += " AUTO MIPMAP";
    if (t.mipmap == MipmapMode::Blurred) options += " BLUR MIPMAP";
    if (t.wrap == WrapMode::ClampEdge) options += " CLAMP EDGE";
    if (t.wrap == WrapMode::Clamp) options += " CLAMP";
    options += t.replace ? " GL_REPLACE" : " GL_MODULATE";
    return options;
}

std::string TextureLine(const TextureSpec& t) {
    std::string line = "LOAD " + Quoted(t.file) + " " + Quoted(t.name) + " ";
    // Only render targets carry a size: width 256 and height 128 add '256' '128' between the name
    // and the unit.
    if (t.source == TextureSource::RenderTarget) {
        line += Quoted(std::to_string(t.width)) + " " + Quoted(std::to_string(t.height)) + " ";
    }
    line += Quoted("UNIT" + std::to_string(t.unit)) + " AS TEXTURE" + Options(t);
    return line;
}

std::string SceneLine(int index) {
    const Ambient& a = kAmbient[index];
    char colour[64];
    // Each channel is printed with two decimals, so {0.30f, 0.25f, 0.35f} becomes '0.30' '0.25'
    // '0.35'. Three such values fit well inside the 64-byte buffer.
    std::snprintf(colour, sizeof colour, "'%.2f' '%.2f' '%.2f'", a.red, a.green, a.blue);
    return "LOAD " + Quoted(SceneFile(index)) + " AS SCENE AMBIENT " + colour;
}

}  // namespace

// The doubled backslash is a single character in the result, so SceneFile(3) is DATA\SCENE3.3DS.
std::string SceneFile(int index) { return "DATA\\SCENE" + std::to_string(index) + ".3DS"; }

std::string DemoScriptText(const std::vector<TextureSpec>& textures) {
    std::string s;
    s += "; vexo default show, written by datagen\n";
    s += "SETUP START\n";
    s += "LOAD " + Quoted(kMusicFile) + " AS MUSIC\n";
    // Comment lines must not contain the keyword the parser is searching for (LOAD).
    s += "; textures, in the order the parts send them to OpenGL\n";
    for (const TextureSpec& t : textures) {
        s += TextureLine(t) + "\n";
        // The alpha map is written right after its texture and under the same name.
        if (!t.alphaFile.empty()) {
            s += "LOAD " + Quoted(t.alphaFile) + " " + Quoted(t.name) + " AS ALPHAMAP\n";
        }
    }
    s += "LOAD END\n";
    s += "; scenes in the order the parts index them\n";
    // Indices 0 to kSceneCount-1 match the rows of kAmbient one to one.
    for (int i = 0; i < kSceneCount; ++i) s += SceneLine(i) + "\n";
    s += "LOAD END\n";
    s += "SETUP END\n";
    return s;
}
