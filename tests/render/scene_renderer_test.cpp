/*
 * Tests RenderScene and the ApplyAmbient, ApplyMaterial, ApplyCamera and ApplyTransform helpers on
 * small scenes built in code. The scenes hold red squares, cameras and omni or spot lights,
 * rendered into the 256-pixel test window with the show's perspective. Tests check where lit
 * pixels land and which GL light and material state is left behind. SetUp resets lights, viewport
 * and buffers so each test starts alike. A parameterised suite covers camera and object placement,
 * and further tests cover parent chains, light counts, material alpha and specular rules, a
 * per-pixel program, and damaged or missing input.
 */
#include "render/scene_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render/builtin_shaders.h"
#include "render/shader_library.h"
#include "render/view_state.h"
#include "render_fixtures.h"
#include "support/gl_test_context.h"

namespace {

constexpr int kSize = 256;
constexpr Rgba kBackground = {64, 128, 255, 255};  // the initial clear colour

// A square of half size `half` in its object's xy plane facing +z, wound the way
// the file's triangles arrive after the y/z exchange (clockwise seen from +z).
nObject Square(const char* name, int id, float half, nVector position, const nMaterial* material) {
    nObject o;
    o.name = name;
    o.id = id;
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (const auto& c : corners) {
        nVertex v;
        v.position = nVector(c[0], c[1], 0.0f);
        v.normal = nVector(0.0f, 0.0f, 1.0f);
        o.vertices.push_back(v);
    }
    o.faceIndices = {{0, 2, 1}, {0, 3, 2}};
    for (const nFaceIndex& f : o.faceIndices) {
        nFace face;
        face.a = int(f.a), face.b = int(f.b), face.c = int(f.c);
        face.material = material;
        o.faces.push_back(face);
    }
    o.vertexCount = 4;
    o.faceCount = 2;
    o.position = position;
    o.scale = nVector(1.0f, 1.0f, 1.0f);
    o.rotation = nQuaternion::Identity();
    o.pivot = nVector(0.0f, 0.0f, 0.0f);
    return o;
}

nMaterial RedMaterial() {
    nMaterial m;
    m.name = "RED";
    m.diffuse.Set(1.0f, 0.0f, 0.0f);
    return m;
}

nCamera Camera(nVector position, nVector target, float roll = 0.0f) {
    nCamera c;
    c.name = "Camera01";
    c.position = position;
    c.target = target;
    c.roll = roll;
    return c;
}

nLight Omni(nVector position, float r, float g, float b) {
    nLight l;
    l.name = "Omni";
    l.type = kLightOmni;
    l.position = position;
    l.color.Set(r, g, b);
    return l;
}

// A lit red square has red above 150 with green and blue under 8, which the background (64, 128,
// 255) can never pass.
bool IsLitRed(const Rgba& p) { return p[0] > 150 && p[1] < 8 && p[2] < 8; }

class SceneRendererTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        // Light state survives between tests; start every test from GL's defaults.
        for (unsigned i = 0; i < kMaxSceneLights; ++i) {
            glDisable(GL_LIGHT0 + i);
            glLightf(GL_LIGHT0 + i, GL_SPOT_CUTOFF, 180.0f);
        }
        const float defaultAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
        // This is GL's default global ambient, which ApplyAmbient overwrites.
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, defaultAmbient);
        view.SetViewport(kSize, kSize);
        view.SetPerspective(kShowFieldOfView, kSize, kSize, kShowNearPlane, kShowFarPlane);
        // Clearing leaves every pixel at kBackground and the depth buffer at its far value.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // A red square lit by a white light at the camera.
    nScene& OneSquare(nVector at, nCamera camera) {
        const nMaterial& red = scene.AddMaterial(RedMaterial());
        scene.AddObject(Square("Box01", 1, 1.0f, at, &red));
        scene.AddCamera(camera);
        // With the light at the eye and the square facing the camera, the square gets full diffuse
        // light.
        scene.AddLight(Omni(camera.position, 1, 1, 1));
        return scene;
    }

    // Renders camera 0 of the scene.
    int Render() { return RenderScene(&scene, 0, textures, shaders); }

    ViewState view;
    TextureManager textures;
    ShaderLibrary shaders;
    nScene scene;
};

struct PlacementCase {
    const char* what;
    nVector eye, target;
    float roll;
    nVector object;
    int x, y;  // window pixel where the square's centre must appear
};

class ScenePlacementTest : public SceneRendererTest,
                           public testing::WithParamInterface<PlacementCase> {};

// The projection mirrors x, so world +x seen from +z lands on the left.
const PlacementCase kPlacements[] = {
    {"centre", {0, 0, 10}, {0, 0, 0}, 0, {0, 0, 0}, 128, 128},
    {"plus_x_shows_left", {0, 0, 10}, {0, 0, 0}, 0, {4, 0, 0}, 63, 128},
    {"plus_y_shows_up", {0, 0, 10}, {0, 0, 0}, 0, {0, 4, 0}, 128, 193},
    {"camera_looks_at_it", {4, 0, 10}, {4, 0, 0}, 0, {4, 0, 0}, 128, 128},
    {"roll_turns_the_view", {0, 0, 10}, {0, 0, 0}, 90, {0, 4, 0}, 63, 128},
};

// At distance 10, 4 units move the square's centre 65 pixels: 128 - 65 = 63 and 128 + 65 = 193.
// With 90 degrees of roll, world +y shows on the left.
TEST_P(ScenePlacementTest, LitObjectAppearsWhereTheCameraLooks) {
    const PlacementCase& c = GetParam();
    OneSquare(c.object, Camera(c.eye, c.target, c.roll));
    EXPECT_EQ(Render(), 0);
    EXPECT_TRUE(IsLitRed(ReadPixelRgba(c.x, c.y)))
        << c.what << " " << int(ReadPixelRgba(c.x, c.y)[0]);
    // Point-mirrored through the centre there is only background.
    if (c.x != 128 || c.y != 128) {
        // The mirrored pixel (e.g. (192, 128) for (63, 128)) shows the square did not also land on
        // the opposite side.
        EXPECT_EQ(ReadPixelRgba(255 - c.x, 255 - c.y), kBackground);
    }

    // RenderScene leaves lighting and culling on, blending off and the vertex and normal client
    // arrays disabled.
    EXPECT_TRUE(GlEnabled(GL_LIGHTING));
    EXPECT_TRUE(GlEnabled(GL_CULL_FACE));
    EXPECT_FALSE(GlEnabled(GL_BLEND));
    EXPECT_FALSE(GlEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(GlEnabled(GL_NORMAL_ARRAY));
    EXPECT_TRUE(CheckNoGlError());
}

// Each instance is named after its case's `what` string.
INSTANTIATE_TEST_SUITE_P(Cases, ScenePlacementTest, testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SceneRendererTest, HiddenObjectIsNotDrawnButPlacesItsChildren) {
    const nMaterial& red = scene.AddMaterial(RedMaterial());
    nObject parent = Square("Parent", 1, 1.0f, {4, 0, 0}, &red);
    parent.flags = kObjectNotDrawn;
    nObject child = Square("Child", 2, 1.0f, {0, 4, 0}, &red);
    // The child is added before its parent, so finding the parent cannot depend on the order of
    // objects.
    child.parentId = 1;
    scene.AddObject(child);
    scene.AddObject(parent);
    scene.AddCamera(Camera({0, 0, 10}, {0, 0, 0}));
    scene.AddLight(Omni({0, 0, 10}, 1, 1, 1));
    Render();
    // Not drawn, yet the parent still moves its child: (4, 0, 0) + (0, 4, 0) appears at (63, 193).
    EXPECT_EQ(ReadPixelRgba(63, 128), kBackground) << "the hidden parent";
    EXPECT_TRUE(IsLitRed(ReadPixelRgba(63, 193))) << "the child at parent + (0, 4, 0)";
    EXPECT_EQ(ReadPixelRgba(128, 193), kBackground) << "not at the child's own offset";
}

// A points at B and B at A; Render must still return 0 and draw the square.
TEST_F(SceneRendererTest, ParentChainThatLoopsStillEnds) {
    const nMaterial& red = scene.AddMaterial(RedMaterial());
    nObject a = Square("A", 1, 1.0f, {0, 0, 0}, &red);
    a.parentId = 2;
    nObject b = Square("B", 2, 1.0f, {0, 0, 0}, &red);
    b.parentId = 1;
    scene.AddObject(a);
    scene.AddObject(b);
    scene.AddCamera(Camera({0, 0, 10}, {0, 0, 0}));
    scene.AddLight(Omni({0, 0, 10}, 1, 1, 1));
    EXPECT_EQ(Render(), 0);
    EXPECT_TRUE(IsLitRed(ReadPixelRgba(128, 128)));
}

// Three lights fill GL lights 0 to 2, while light 5, enabled beforehand, stays on and light 3
// keeps its marker diffuse.
TEST_F(SceneRendererTest, ThreeLightsEnableGlLightsZeroToTwoOnly) {
    OneSquare({0, 0, 0}, Camera({0, 0, 10}, {0, 0, 0}));
    scene.AddLight(Omni({1, 2, 3}, 0.5f, 0.25f, 0.125f));
    nLight spot = Omni({0, 5, 10}, 1, 1, 1);
    spot.type = kLightSpot;
    spot.target = nVector(0, 1, 0);
    spot.falloff = 40.0f;
    scene.AddLight(spot);
    ASSERT_EQ(scene.lights.size(), 3u);
    // Lights 3 and up keep whatever earlier drawing left.
    const float marker[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    glLightfv(GL_LIGHT3, GL_DIFFUSE, marker);
    glEnable(GL_LIGHT5);
    glMatrixMode(GL_MODELVIEW);

    Render();
    for (unsigned i = 0; i < kMaxSceneLights; ++i)
        EXPECT_EQ(GlEnabled(GL_LIGHT0 + i), i < 3 || i == 5) << "light " << i;
    float v[4] = {};
    glGetLightfv(GL_LIGHT3, GL_DIFFUSE, v);
    EXPECT_FLOAT_EQ(v[0], 0.3f);
    // An omni light's colour goes into ambient, diffuse and specular alike, with alpha 1.
    for (GLenum part : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR}) {
        glGetLightfv(GL_LIGHT1, part, v);
        EXPECT_FLOAT_EQ(v[0], 0.5f);
        EXPECT_FLOAT_EQ(v[1], 0.25f);
        EXPECT_FLOAT_EQ(v[2], 0.125f);
        EXPECT_FLOAT_EQ(v[3], 1.0f);
    }
    // Positions are in the camera's eye space: (1, 2, 3) seen from (0, 0, 10).
    glGetLightfv(GL_LIGHT1, GL_POSITION, v);
    EXPECT_NEAR(v[0], 1.0f, 1e-5);
    EXPECT_NEAR(v[1], 2.0f, 1e-5);
    EXPECT_NEAR(v[2], -7.0f, 1e-5);
    // w = 1 makes it a positional light; (1, 2, 3) less the eye (0, 0, 10) is (1, 2, -7).
    EXPECT_FLOAT_EQ(v[3], 1.0f);
    glGetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, v);
    EXPECT_FLOAT_EQ(v[0], 180.0f) << "omni lights get no spot parameters";
    glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, v);
    // Falloff 40 becomes a cutoff of 20.
    EXPECT_FLOAT_EQ(v[0], 20.0f);
    glGetLightfv(GL_LIGHT2, GL_SPOT_EXPONENT, v);
    EXPECT_FLOAT_EQ(v[0], 0.5f);
    glGetLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, v);
    // The direction is target minus position, (0, 1, 0) - (0, 5, 10) = (0, -4, -10), left
    // unnormalised.
    EXPECT_NEAR(v[0], 0.0f, 1e-5);
    EXPECT_NEAR(v[1], -4.0f, 1e-5);
    EXPECT_NEAR(v[2], -10.0f, 1e-5);
}

TEST_F(SceneRendererTest, ApplyAmbientLoadsTheSceneAmbient) {
    scene.SetAmbient(0.1f, 0.2f, 0.3f);
    ApplyAmbient(scene);
    float v[4] = {};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v);
    EXPECT_FLOAT_EQ(v[0], 0.1f);
    EXPECT_FLOAT_EQ(v[1], 0.2f);
    EXPECT_FLOAT_EQ(v[2], 0.3f);
    // The ambient's alpha is fixed at 1.
    EXPECT_FLOAT_EQ(v[3], 1.0f);
}

TEST_F(SceneRendererTest, MaterialTransparencyBecomesTheAlphaOfAllThreeColours) {
    nMaterial glass = RedMaterial();
    glass.transparency = 0.25f;
    glass.specular.Set(1, 1, 1);
    glass.shininessStrength = 0.5f;
    const nMaterial& m = scene.AddMaterial(glass);
    scene.AddObject(Square("Glass", 1, 1.0f, {0, 0, 0}, &m));
    scene.AddCamera(Camera({0, 0, 10}, {0, 0, 0}));
    scene.AddLight(Omni({0, 0, 10}, 1, 1, 1));
    Render();
    for (GLenum part : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR}) {
        float v[4] = {};
        glGetMaterialfv(GL_FRONT, part, v);
        // Transparency 0.25 gives alpha 1 - 0.25 = 0.75 on ambient, diffuse and specular.
        EXPECT_FLOAT_EQ(v[3], 0.75f) << part;
    }
    // Blending stays off, so only the stored alpha shows it.
    const Rgba centre = ReadPixelRgba(128, 128);
    EXPECT_GT(centre[0], 150);
    // The stored alpha byte is 0.75 * 255 = 191.25, read back as 191.
    EXPECT_NEAR(centre[3], 191, 1);
}

TEST_F(SceneRendererTest, SpecularNeedsAStrengthAboveFiveHundredths) {
    const struct {
        float strength;
        float specular;
        float shininess;  // 7 = left as it was
    } cases[] = {{0.05f, 0.0f, 7.0f}, {0.0f, 0.0f, 7.0f}, {0.5f, 1.0f, 0.5f * 0.5f * 128.0f}};
    for (const auto& c : cases) {
        // The marker set on both faces shows whether ApplyMaterial writes shininess at all.
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 7.0f);
        nMaterial m;
        m.specular.Set(1, 1, 1);
        m.shininess = 0.5f;
        m.shininessStrength = c.strength;
        ApplyMaterial(&m, 0.1f);
        float v[4] = {};
        // Reading the back face shows the specular is set on both faces; the 0.1 passed to
        // ApplyMaterial alone brings alpha to 0.9.
        glGetMaterialfv(GL_BACK, GL_SPECULAR, v);
        EXPECT_FLOAT_EQ(v[0], c.specular) << c.strength;
        EXPECT_FLOAT_EQ(v[3], 0.9f) << "extra transparency counts";
        glGetMaterialfv(GL_FRONT, GL_SHININESS, v);
        EXPECT_FLOAT_EQ(v[0], c.shininess) << c.strength;
    }
}

TEST_F(SceneRendererTest, Prog1LightsPerPixel) {
    ASSERT_TRUE(shaders.AddShader("PROG1_VS", kVertexShader, kProg1VertexSource));
    ASSERT_TRUE(shaders.AddShader("PROG1_FS", kFragmentShader, kProg1FragmentSource));
    ASSERT_TRUE(shaders.LinkProgram("PROG1", "PROG1_VS", "PROG1_FS"));
    // A white texture leaves the modulated colour as it is, so only the lighting differs between
    // the two renders.
    AddFilledTexture(textures, "WHITE", 2, 2, {255, 255, 255, 255});
    nMaterial shiny = RedMaterial();
    shiny.specular.Set(0.0f, 0.0f, 1.0f);
    shiny.shininess = 0.5f;
    shiny.shininessStrength = 0.5f;
    shiny.textureMap.fileName = "WHITE";
    const nMaterial& m = scene.AddMaterial(shiny);
    // Half size 5 makes the square wide enough that (200, 128) still lies on it.
    nObject big = Square("Big", 1, 5.0f, {0, 0, 0}, &m);
    big.texCoordSets.push_back({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    scene.AddObject(big);
    scene.AddCamera(Camera({0, 0, 10}, {0, 0, 0}));
    // A far light straight behind the camera: the reflection points at the eye
    // only in the middle of the square, so a per-pixel highlight sits there, while
    // the fixed-function (infinite viewer) highlight is flat over the square.
    scene.AddLight(Omni({0, 0, 1000}, 1, 1, 1));

    Render();
    const Rgba fixedCentre = ReadPixelRgba(128, 128);
    const Rgba fixedSide = ReadPixelRgba(200, 128);
    scene.SetProgramForAll("PROG1");
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Render();
    const Rgba centre = ReadPixelRgba(128, 128);
    const Rgba side = ReadPixelRgba(200, 128);

    // Fixed-function lighting gives nearly the same blue at centre and side; with PROG1 the blue
    // is bright only at the centre.
    EXPECT_NEAR(fixedCentre[2], fixedSide[2], 4);
    EXPECT_GT(centre[2], 230);
    EXPECT_LT(side[2], 60) << "specular with exponent 30, per pixel";
    EXPECT_GT(centre[0], 230);
    EXPECT_GT(side[0], 200) << "diffuse from the far light";
    // RenderScene switches the object's program off afterwards, so no program stays bound.
    EXPECT_EQ(GlInt(GL_CURRENT_PROGRAM), 0) << "the object's program is switched off after it";

    // A program name the library does not hold draws like no program.
    scene.SetProgramForAll("NO_SUCH_PROGRAM");
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Render();
    // An unknown program name falls back to fixed-function drawing, so the side pixel matches the
    // first render exactly.
    EXPECT_EQ(ReadPixelRgba(200, 128), fixedSide);
    EXPECT_TRUE(CheckNoGlError());
}

// The model-view matrix, to see that nothing touched it.
std::array<float, 16> ModelView() {
    // Snapshots the model-view matrix so a later comparison shows whether anything changed it.
    std::array<float, 16> m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

TEST_F(SceneRendererTest, MissingCameraSceneOrObjectDrawsNothing) {
    glMatrixMode(GL_MODELVIEW);
    // The translation marks the matrix, so any reset or load by the calls below would show.
    glTranslatef(1, 2, 3);
    const std::array<float, 16> marked = ModelView();

    // A scene that failed to load: appended empty, without cameras.
    EXPECT_EQ(RenderScene(&scene, 0, textures, shaders), 0);
    // Both a scene without cameras and a null scene return 0.
    EXPECT_EQ(RenderScene(nullptr, 0, textures, shaders), 0);
    // Objects and lights but no camera at the index asked for.
    OneSquare({0, 0, 0}, Camera({0, 0, 10}, {0, 0, 0}));
    // The scene holds only camera 0, so asking for index 1 must draw nothing.
    EXPECT_EQ(RenderScene(&scene, 1, textures, shaders), 0);
    ApplyCamera(nullptr);
    ApplyTransform(nullptr, &scene);
    ApplyMaterial(nullptr, 0.0f);
    // None of the calls touched the model-view matrix or enabled light 0, and the window keeps its
    // background.
    EXPECT_EQ(ModelView(), marked);
    EXPECT_FALSE(GlEnabled(GL_LIGHT0));
    EXPECT_EQ(ReadPixelRgba(128, 128), kBackground);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(SceneRendererTest, DamagedObjectRecordsAreDrawnWithinTheirArrays) {
    const nMaterial& red = scene.AddMaterial(RedMaterial());
    nObject o = Square("Damaged", 1, 1.0f, {0, 0, 0}, &red);
    // The square still draws from its two real faces, though faceCount claims 1000 and the single
    // texture coordinate covers only one of four vertices.
    o.faceCount = 1000;                  // more than faceIndices holds
    o.texCoordSets.push_back({{0, 0}});  // shorter than the vertex array
    scene.AddObject(o);
    nObject empty = Square("NoVertices", 2, 1.0f, {0, 0, 0}, &red);
    empty.vertices.clear();
    // An object without vertices and one without faces or material sit at the same place, yet the
    // red square still shows.
    scene.AddObject(empty);
    nObject bare = Square("NoFaces", 3, 1.0f, {0, 0, 0}, nullptr);
    bare.faces.clear();
    scene.AddObject(bare);
    scene.AddCamera(Camera({0, 0, 10}, {0, 0, 0}));
    scene.AddLight(Omni({0, 0, 10}, 1, 1, 1));
    EXPECT_EQ(Render(), 0);
    EXPECT_TRUE(IsLitRed(ReadPixelRgba(128, 128)));
    EXPECT_TRUE(CheckNoGlError());
}

}  // namespace
