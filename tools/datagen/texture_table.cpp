/*
 * Defines every texture the show loads as one table of TextureSpec entries. Each entry ties a
 * lookup name to its source (a JPEG in the archive, a PCX file or a render target), its file name,
 * size, mipmap and wrap modes, replace flag, texture unit, optional alpha file and the painting
 * that draws its pixels. Small builders derive lower-case file names from the texture names and
 * fill the fields in declaration order, while option presets group the settings that materials and
 * sprites share. BuildTable appends entries in a fixed order, and ShowTextures builds the table
 * once and returns that same vector on every call.
 */
#include "texture_table.h"

#include <algorithm>
#include <cctype>

#include "pictures.h"

namespace {

using enum MipmapMode;
using enum WrapMode;

// Each char passes through unsigned char so that tolower receives a non-negative value.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The archive entry of a texture: its own name when it already is a .JPG name, else the
// name with ".jpg" added. The archive loader accepts one dot only, so further dots
// become underscores (HAAR1.2.JPG is stored as haar1_2.jpg).
std::string ArchiveFile(const std::string& name) {
    std::string stem = Lower(name);
    // Only a trailing .jpg longer than the suffix itself is cut; SCHEINWERFER has none and becomes
    // scheinwerfer.jpg.
    if (stem.size() > 4 && stem.ends_with(".jpg")) stem.resize(stem.size() - 4);
    // Dots are replaced after stripping, so the .jpg added next is the only dot left.
    std::replace(stem.begin(), stem.end(), '.', '_');
    return stem + ".jpg";
}

// The alpha companion is the archive name with _a before the extension: POWEROMI.JPG gives
// poweromi_a.jpg and NOISE gives noise_a.jpg.
std::string AlphaFile(const std::string& name) {
    std::string file = ArchiveFile(name);
    // ArchiveFile always ends in .jpg, so cutting four characters removes exactly that extension.
    return file.substr(0, file.size() - 4) + "_a.jpg";
}

// The defaults match kSprite, which is what JpgAlpha gives the mouth textures, since they pass no
// options.
struct Options {
    MipmapMode mipmap = None;
    WrapMode wrap = ClampEdge;
    bool replace = false;
    int unit = 0;
};

// The braces follow TextureSpec's field order, as do Pcx and Target, so all three must change with
// it.
TextureSpec Jpg(const std::string& name, int w, int h, const Painting& draw, Options o = {}) {
    return {name,
            TextureSource::Archive,
            ArchiveFile(name),
            w,
            h,
            o.mipmap,
            o.wrap,
            o.replace,
            o.unit,
            "",
            draw};
}

TextureSpec JpgAlpha(const std::string& name, int w, int h, const Painting& draw, Options o = {}) {
    // Same as Jpg, plus the alpha file name.
    TextureSpec entry = Jpg(name, w, h, draw, o);
    entry.alphaFile = AlphaFile(name);
    return entry;
}

// The PCX file keeps the plain lower-case name with .pcx, and its dots are not rewritten. An alpha
// file, when requested, is still the .jpg name from AlphaFile.
TextureSpec Pcx(const std::string& name, int w, int h, const Painting& draw, Options o,
                bool alpha) {
    TextureSpec entry{name,
                      TextureSource::Pcx,
                      Lower(name) + ".pcx",
                      w,
                      h,
                      o.mipmap,
                      o.wrap,
                      o.replace,
                      o.unit,
                      "",
                      draw};
    if (alpha) entry.alphaFile = AlphaFile(name);
    return entry;
}

// Render targets have no painting: the file is "null", the size is fixed at 256x256 with no
// mipmaps and edge clamping, and only the unit varies.
TextureSpec Target(const std::string& name, int unit) {
    return {name,   TextureSource::RenderTarget, "null", 256, 256, None, ClampEdge, false, unit, "",
            nullptr};
}

// Scene materials repeat and are minified on small objects: mipmapped, repeating.
constexpr Options kMaterial{Auto, Repeat, false, 0};
// Like kMaterial but with Blurred mipmaps; used by TOUPET2, HAAR1.2 and RINDE.
constexpr Options kSoftMaterial{Blurred, Repeat, false, 0};
constexpr Options kSprite{None, ClampEdge, false, 0};
// Differs from kSprite only in using Clamp instead of ClampEdge; used by STERN, BLUEMCHEN, ONEUP,
// HERZCHEN, SPRAY and FLARE.
constexpr Options kGlowSprite{None, Clamp, false, 0};
// The only preset with replace set; used by GREETS_BACK, CREDITS_BACK, MANN and DOLLAR.
constexpr Options kOpaqueSprite{None, ClampEdge, true, 0};

// Every painting takes (width, height), so drawers that also need an index are wrapped in lambdas
// that supply it.
std::vector<TextureSpec> BuildTable() {
    std::vector<TextureSpec> t;
    t.push_back(Jpg("SCHAF.JPG", 256, 256, DrawSheep, kMaterial));
    t.push_back(Target("TARGET", 0));
    t.push_back(Target("TARGET1", 0));
    t.push_back(Target("TARGET2", 0));
    // Only ever a copy destination and a blur source, bound directly rather than through
    // its unit, so it can live on unit 1.
    t.push_back(Target("BLUR", 1));
    t.push_back(Jpg("DJ_KOPF.JPG", 256, 256, DrawDjHead, kMaterial));
    t.push_back(Jpg("DJ_KOERP.JPG", 256, 256, DrawDjBody, kMaterial));
    t.push_back(Jpg("BRILLE_B.JPG", 256, 256, DrawSunglasses, kMaterial));
    t.push_back(JpgAlpha("POWEROMI.JPG", 256, 256, DrawPowerGranny, kSprite));
    // Repeating, unmipmapped grain; NOISE also gets an alpha file and NOISE2 does not.
    t.push_back(Pcx("NOISE", 512, 512, DrawGrain, {None, Repeat, false, 0}, true));
    t.push_back(Pcx("NOISE2", 256, 256, DrawDarkGrain, {None, Repeat, false, 0}, false));
    t.push_back(Jpg("SCHEINWERFER", 256, 256, DrawSpotlightBeam, kSprite));
    t.push_back(Jpg("EINSZWEI", 512, 512, DrawCountIn, kSprite));
    t.push_back(JpgAlpha("PLATTENTELLER", 512, 256, DrawRecordPlate, kSprite));
    // Non-square sizes such as 1024 by 128 are passed on as given.
    t.push_back(Jpg("PLATTENPRAESIDENT", 1024, 128, DrawTitlePieces, kSprite));
    t.push_back(Jpg("DISKOKUGEL", 256, 256, DrawMirrorTiles, kMaterial));
    t.push_back(JpgAlpha("STERN", 256, 256, DrawStar, kGlowSprite));
    t.push_back(Jpg("VEXO", 1024, 256, DrawLogo, kSprite));
    t.push_back(Jpg(
        "PRESENT", 512, 64, [](int w, int h) { return DrawCaption(6, w, h); }, kSprite));
    t.push_back(Jpg("BACK", 1024, 256, DrawCollagePieces, kSprite));
    t.push_back(JpgAlpha("BLUMEN", 1024, 256, DrawFlowerStrip, kSprite));
    t.push_back(Jpg("BLUEMCHE.JPG", 256, 256, DrawFlowerField, kMaterial));
    t.push_back(Jpg(
        "BK_TEXT", 512, 64, [](int w, int h) { return DrawCaption(0, w, h); }, kSprite));
    t.push_back(Jpg("BLUEMCHEN", 64, 64, DrawPetal, kGlowSprite));
    t.push_back(
        JpgAlpha("MUND_KUS.JPG", 256, 256, [](int w, int h) { return DrawMouth(0, w, h); }));
    t.push_back(
        JpgAlpha("MUND_HUNGRIG", 256, 256, [](int w, int h) { return DrawMouth(1, w, h); }));
    t.push_back(
        JpgAlpha("MUND_HUNGRIG2", 256, 256, [](int w, int h) { return DrawMouth(2, w, h); }));
    t.push_back(
        JpgAlpha("MUND_HUNGRIG3", 256, 256, [](int w, int h) { return DrawMouth(3, w, h); }));
    t.push_back(JpgAlpha("MUND_OFFEN", 256, 256, [](int w, int h) { return DrawMouth(4, w, h); }));
    t.push_back(JpgAlpha("ONEUP", 128, 128, DrawOneUp, kGlowSprite));
    t.push_back(Jpg("EINZELBL.JPG", 256, 256, DrawSingleFlower, kMaterial));
    t.push_back(Jpg("ZWEIBLUM.JPG", 256, 256, DrawTwoFlowers, kMaterial));
    t.push_back(Jpg("NILPFERD.JPG", 256, 256, DrawHippo, kMaterial));
    t.push_back(Jpg(
        "PLANTSCHKUH", 512, 128, [](int w, int h) { return DrawCaption(1, w, h); }, kSprite));
    t.push_back(Jpg("FAUST.JPG", 256, 256, DrawFist, kMaterial));
    t.push_back(Jpg(
        "POWEROMI_TEXT", 512, 128, [](int w, int h) { return DrawCaption(2, w, h); }, kSprite));
    t.push_back(Jpg("TOUPET2.JPG", 256, 256, DrawHairpiece, kSoftMaterial));
    t.push_back(Jpg("AUGENSCH.JPG", 256, 256, DrawEyes, kMaterial));
    t.push_back(JpgAlpha("SCHLECKR.JPG", 256, 256, DrawLollipop, kSprite));
    t.push_back(Jpg(
        "STIEFEL1.JPG", 256, 256, [](int w, int h) { return DrawBoot(0, w, h); }, kMaterial));
    t.push_back(Jpg(
        "STIEFEL2.JPG", 256, 256, [](int w, int h) { return DrawBoot(1, w, h); }, kMaterial));
    t.push_back(Jpg(
        "SR_TEXT", 512, 64, [](int w, int h) { return DrawCaption(3, w, h); }, kSprite));
    t.push_back(Jpg(
        "PULLOVERSCHWEIN", 512, 64, [](int w, int h) { return DrawCaption(4, w, h); }, kSprite));
    t.push_back(Jpg("GREETS_BACK", 1024, 512, DrawGreetingsWall, kOpaqueSprite));
    t.push_back(Jpg(
        "GREETS1", 256, 256, [](int w, int h) { return DrawGreeting(0, w, h); }, kSprite));
    t.push_back(Jpg(
        "GREETS2", 256, 256, [](int w, int h) { return DrawGreeting(1, w, h); }, kSprite));
    t.push_back(Jpg(
        "GREETS3", 256, 256, [](int w, int h) { return DrawGreeting(2, w, h); }, kSprite));
    t.push_back(Jpg(
        "GREETS4", 256, 256, [](int w, int h) { return DrawGreeting(3, w, h); }, kSprite));
    t.push_back(Jpg(
        "GREETS5", 256, 256, [](int w, int h) { return DrawGreeting(4, w, h); }, kSprite));
    t.push_back(Jpg(
        "GREETS6", 256, 256, [](int w, int h) { return DrawGreeting(5, w, h); }, kSprite));
    t.push_back(Jpg(
        "GREETS7", 256, 256, [](int w, int h) { return DrawGreeting(6, w, h); }, kSprite));
    t.push_back(Jpg(
        "GREETS8", 256, 256, [](int w, int h) { return DrawGreeting(7, w, h); }, kSprite));
    t.push_back(Jpg("ACTIMEL1.JPG", 256, 256, DrawDrinkLabel, kMaterial));
    t.push_back(Jpg("ACTIMEL_TEXT", 512, 256, DrawTwoLineCaption, kSprite));
    t.push_back(Jpg(
        "ACTIMEL2_1", 512, 256, [](int w, int h) { return DrawFlipFrame(0, w, h); }, kSprite));
    t.push_back(Jpg(
        "ACTIMEL3_1", 512, 256, [](int w, int h) { return DrawFlipFrame(1, w, h); }, kSprite));
    t.push_back(Jpg(
        "ACTIMEL4_1", 512, 256, [](int w, int h) { return DrawFlipFrame(2, w, h); }, kSprite));
    t.push_back(Jpg(
        "ACTIMEL5_1", 512, 256, [](int w, int h) { return DrawFlipFrame(3, w, h); }, kSprite));
    t.push_back(Jpg(
        "ACTIMEL6_1", 512, 256, [](int w, int h) { return DrawFlipFrame(4, w, h); }, kSprite));
    t.push_back(Jpg("HAAR1.2.JPG", 256, 256, DrawHairStrands, kSoftMaterial));
    t.push_back(JpgAlpha("HAAR2_1.JPG", 256, 256, DrawHairPlane, kSprite));
    t.push_back(Jpg(
        "SCHMAUS_TEXT", 512, 64, [](int w, int h) { return DrawCaption(5, w, h); }, kSprite));
    // PCX entries can use sprite presets too; HERZCHEN and SPRAY ask for no alpha file.
    t.push_back(Pcx("HERZCHEN", 64, 64, DrawHeart, kGlowSprite, false));
    t.push_back(JpgAlpha("CREDITS_BACK", 1024, 256, DrawCreditsWall, kOpaqueSprite));
    t.push_back(Pcx("SPRAY", 64, 64, DrawSprayDot, kGlowSprite, false));
    t.push_back(Jpg("FLUMMSEL.JPG", 256, 256, DrawFluffball, kMaterial));
    t.push_back(Jpg("FL_TEXT.JPG", 256, 256, DrawFluffSign, kMaterial));
    t.push_back(Jpg("RINDE.JPG", 256, 256, DrawBark, kSoftMaterial));
    // A name's position in this array is the index that DrawBackdrop receives for it.
    static const char* const kBackdrops[24] = {
        "BK_BACK_1", "BK_BACK_2", "BK_BACK_3",  "BK_BACK_4",  "BK_BACK_5", "PK_BACK_1",
        "PK_BACK_2", "PK_BACK_3", "PK_BACK_4",  "PK_BACK_5",  "PK_BACK_6", "PK_BACK_7",
        "PK_BACK_8", "PK_BACK_9", "PK_BACK_10", "PK_BACK_11", "SR_BACK_1", "SR_BACK_2",
        "SR_BACK_3", "A_BACK_1",  "A_BACK_2",   "A_BACK_3",   "A_BACK_4",  "PG_BACK_1"};
    for (int i = 0; i < 24; ++i) {
        // i is captured by value, so each lambda keeps its own backdrop index after the loop moves
        // on.
        t.push_back(Jpg(
            kBackdrops[i], 512, 256, [i](int w, int h) { return DrawBackdrop(i, w, h); }, kSprite));
    }
    t.push_back(Jpg("EICHEL.JPG", 256, 256, DrawAcorn, kMaterial));
    t.push_back(Jpg("GANGSTER.JPG", 256, 256, DrawGangster, kMaterial));
    t.push_back(Jpg("FERRARI1.JPG", 256, 256, DrawSportsCar, kMaterial));
    t.push_back(Jpg("KAPPE.JPG", 256, 256, DrawCap, kMaterial));
    t.push_back(JpgAlpha("PLASTIKGANGSTER", 512, 128, DrawSprayTitle, kSprite));
    t.push_back(Jpg("FLARE", 256, 256, DrawFlare, kGlowSprite));
    t.push_back(JpgAlpha("MANN", 256, 256, DrawFigure, kOpaqueSprite));
    t.push_back(JpgAlpha("DOLLAR", 256, 256, DrawDollar, kOpaqueSprite));
    return t;
}

}  // namespace

// The table is a function-local static that is built on the first call and shared by every later
// call; the returned reference stays valid for the rest of the program.
const std::vector<TextureSpec>& ShowTextures() {
    static const std::vector<TextureSpec> table = BuildTable();
    return table;
}
