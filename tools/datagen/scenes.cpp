// The nine scenes of the default show. Each is modelled here from simple
// solids and picture planes and written with the 3DS writer.
//
// Conventions shared by all scenes (file axes: x right, y into the picture,
// z up): camera 0 sits in front of the content at -y, looking along +y, with
// a 28 mm lens whose field of view matches the player's projection. Frame
// ranges match the time each scene is on screen at the rate its section
// advances it (frames per second = 1000 × 0.05 / divisor).
//
// Light 0 is the key light and stands behind and above the content: the
// player derives face normals with the opposite winding to the one that
// decides which faces are culled, so for front-facing geometry its lighting
// comes from lights behind the faces. A weaker fill light stands in front so
// that the content also reads when lit the other way round.
#include "scenes.h"

#include <cmath>
#include <string>

#include "scene_meshes.h"
#include "scene_writer_3ds.h"

using namespace studio3ds;

namespace {

constexpr float kPi = 3.14159265f;
const Vec3 kAxisX{1, 0, 0};
const Vec3 kAxisY{0, 1, 0};
const Vec3 kAxisZ{0, 0, 1};

Vec3 Add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

KeyShape EaseIn() { return {0, 0, 0, 1, 0}; }   // arrive slowly at this key
KeyShape EaseOut() { return {0, 0, 0, 0, 1}; }  // leave this key slowly
KeyShape Snappy() { return {0.6f, 0, 0, 0, 0}; }
KeyShape Overshoot() { return {0, 0, 0.5f, 0, 0}; }

Material Textured(const char* name, const char* texture, Rgb tint = {1, 1, 1}, int shine = 0) {
    Material m;
    m.name = name;
    m.ambient = {tint.r * 0.35f, tint.g * 0.35f, tint.b * 0.35f};
    m.diffuse = {tint.r * 0.8f, tint.g * 0.8f, tint.b * 0.8f};
    m.specular = {0.9f, 0.9f, 0.9f};
    m.shininess = shine;
    m.shininessStrength = shine > 0 ? 40 : 0;
    m.textureMap = texture;
    return m;
}

KfNode NewNode(NodeKind kind, const std::string& name, int parent = -1) {
    KfNode n;
    n.kind = kind;
    n.name = name;
    n.parent = parent;
    return n;
}

Light Omni(const char* name, Vec3 position, Rgb color) {
    Light l;
    l.name = name;
    l.position = position;
    l.color = color;
    return l;
}

// Builds a scene's keyframer alongside its world data. Object positions are
// keyed as displacements from the rest pose; the builder turns them into the
// parent-relative positions the format stores.
class SceneBuilder {
public:
    SceneBuilder(int endFrame, bool loops) : loops_(loops) { scene_.endFrame = endFrame; }

    void AddMaterial(const Material& m) { scene_.materials.push_back(m); }
    // Every light gets a keyframer node, as 3D Studio writes them.
    void AddLight(const Light& l) {
        scene_.lights.push_back(l);
        KfNode n = NewNode(NodeKind::OmniLight, l.name);
        n.position.keys = {{0, l.position, {}}};
        AddNode(n, {});
    }

    // Camera 0 with its camera and target nodes; eye and target keys are
    // absolute positions.
    void SetCamera(const std::vector<VecKey>& eye, const std::vector<VecKey>& target,
                   const std::vector<FloatKey>& roll = {}) {
        Camera c;
        c.name = "Camera01";
        c.position = eye.front().value;
        c.target = target.front().value;
        scene_.cameras.push_back(c);
        KfNode cam = NewNode(NodeKind::Camera, c.name);
        cam.position.keys = eye;
        cam.fov.keys = {{0, 76.36364f, {}}};
        cam.roll.keys = roll.empty() ? std::vector<FloatKey>{{0, 0, {}}} : roll;
        AddNode(cam, {});
        KfNode aim = NewNode(NodeKind::CameraTarget, c.name);
        aim.position.keys = target;
        AddNode(aim, {});
    }

    int Object(const Mesh& m, int parent = -1) {
        scene_.meshes.push_back(m);
        return AddNode(NewNode(NodeKind::Object, m.name, parent), m.origin);
    }

    int Dummy(const char* name, Vec3 world, int parent = -1) {
        return AddNode(NewNode(NodeKind::Dummy, name, parent), world);
    }

    // Animates the colour of an existing light.
    void LightColor(const char* name, const std::vector<VecKey>& colors) {
        for (KfNode& n : scene_.nodes) {
            if (n.kind == NodeKind::OmniLight && n.name == name) n.color.keys = colors;
        }
    }

    void Ambient(const std::vector<VecKey>& colors) {
        KfNode n = NewNode(NodeKind::Ambient, "$AMBIENT$");
        n.color.keys = colors;
        AddNode(n, {});
    }

    void Move(int node, int frame, Vec3 by, KeyShape shape = {}) {
        KfNode& n = scene_.nodes[node];
        Vec3 parentRest = n.parent >= 0 ? rest_[n.parent] : Vec3{};
        n.position.keys.push_back({frame, Add(Sub(rest_[node], parentRest), by), shape});
    }

    // Turns by `angle` radians about `axis` by the right-hand rule in file
    // axes, relative to the previous key. The player applies key angles the
    // other way round in these axes, as 3D Studio stores them, so the sign is
    // flipped here.
    void Turn(int node, int frame, float angle, Vec3 axis, KeyShape shape = {}) {
        scene_.nodes[node].rotation.keys.push_back({frame, -angle, axis, shape});
    }

    void Scale(int node, int frame, float s, KeyShape shape = {}) {
        Scale3(node, frame, {s, s, s}, shape);
    }
    void Scale3(int node, int frame, Vec3 s, KeyShape shape = {}) {
        scene_.nodes[node].scale.keys.push_back({frame, s, shape});
    }

    void Hide(int node, std::vector<int> toggles) {
        scene_.nodes[node].hideToggles = std::move(toggles);
    }

    // Gives every object a complete set of tracks (the player leaves members
    // without a track at zero) and marks looping scenes' tracks as loops.
    Scene3ds Finish() {
        for (size_t i = 0; i < scene_.nodes.size(); ++i) {
            KfNode& n = scene_.nodes[i];
            if (n.kind != NodeKind::Object && n.kind != NodeKind::Dummy) continue;
            if (n.position.keys.empty()) Move(static_cast<int>(i), 0, {});
            if (n.rotation.keys.empty()) n.rotation.keys.push_back({0, 0, kAxisZ, {}});
            if (n.scale.keys.empty()) n.scale.keys.push_back({0, {1, 1, 1}, {}});
        }
        if (loops_) {
            for (KfNode& n : scene_.nodes) {
                n.position.mode = n.rotation.mode = n.scale.mode = TrackMode::Loop;
                n.color.mode = n.roll.mode = TrackMode::Loop;
            }
        }
        return scene_;
    }

private:
    int AddNode(const KfNode& n, Vec3 restWorld) {
        scene_.nodes.push_back(n);
        rest_.push_back(restWorld);
        return static_cast<int>(scene_.nodes.size() - 1);
    }

    Scene3ds scene_;
    std::vector<Vec3> rest_;
    bool loops_;
};

// Key light behind and above the content, fill light in front.
void AddLightRig(SceneBuilder& b, Vec3 key, Rgb keyColor, Vec3 fill, Rgb fillColor) {
    b.AddLight(Omni("Licht01", key, keyColor));
    b.AddLight(Omni("Licht02", fill, fillColor));
}

void StaticCamera(SceneBuilder& b, Vec3 eye, Vec3 target) {
    b.SetCamera({{0, eye, {}}}, {{0, target, {}}});
}

// Repeats a hop: rest at every `period` frames, `height` up halfway.
void Hops(SceneBuilder& b, int node, int from, int to, int period, float height, Vec3 offset = {}) {
    for (int f = from; f <= to; f += period) {
        b.Move(node, f, offset, Snappy());
        if (f + period / 2 <= to)
            b.Move(node, f + period / 2, Add(offset, {0, 0, height}), EaseIn());
    }
}

// A full turn about `axis` over [from, to] in `steps` equal keys.
void Spin(SceneBuilder& b, int node, int from, int to, int steps, Vec3 axis, float turns = 1) {
    b.Turn(node, from, 0, axis);
    for (int i = 1; i <= steps; ++i) {
        b.Turn(node, from + (to - from) * i / steps, 2 * kPi * turns / steps, axis);
    }
}

// Rocks about `axis` between +angle and -angle, `period` frames per swing,
// back at rest on the last key.
void Rock(SceneBuilder& b, int node, int from, int to, int period, float angle, Vec3 axis) {
    b.Turn(node, from, 0, axis);
    float at = 0;
    int sign = 1;
    int f = from + period / 2;
    for (; f + period <= to; f += period) {
        b.Turn(node, f, sign * angle - at, axis);
        at = sign * angle;
        sign = -sign;
    }
    b.Turn(node, to, -at, axis);
}

// Scene 0: the opening's record president, a DJ who rises behind the record
// plate, nods, scratches with both arms and puts on his glasses, flanked by
// two hopping sheep. Played from 9.8 s to the end of the section at d / 1.5.
Scene3ds OpeningScene() {
    SceneBuilder b(325, false);
    b.AddMaterial(Textured("DJ Kopf", "DJ_KOPF.JPG"));
    b.AddMaterial(Textured("DJ Koerper", "DJ_KOERP.JPG"));
    b.AddMaterial(Textured("Brille", "BRILLE_B.JPG", {1, 1, 1}, 60));
    b.AddMaterial(Textured("Schaf", "SCHAF.JPG"));
    AddLightRig(b, {60, 260, 280}, {1, 0.95f, 0.85f}, {-300, -320, 120}, {0.35f, 0.35f, 0.45f});
    b.SetCamera({{0, {0, -340, 40}, {}}, {120, {-30, -300, 50}, {}}, {325, {20, -290, 40}, {}}},
                {{0, {0, 0, 30}, {}}, {325, {0, 0, 40}, {}}});

    int dj = b.Dummy("DJ", {0, 0, 0});
    Mesh bodyMesh = MakeBox(120, 60, 150);
    int body = b.Object(Place(bodyMesh, "Koerper", "DJ Koerper", {0, 0, -70}), dj);
    int head =
        b.Object(Place(MakeSphere(48, 44, 52, 16, 24), "Kopf", "DJ Kopf", {0, -5, 50}), body);
    int glasses =
        b.Object(Place(MakePlane(96, 30, 4, 1, 6), "Brille", "Brille", {0, -52, 60}), head);
    Mesh arm = MakeBox(34, 34, 110);
    for (Vec3& v : arm.vertices) v.z -= 45;  // hang from the shoulder
    int armLeft = b.Object(Place(arm, "ArmL", "DJ Koerper", {-82, -5, -10}), body);
    int armRight = b.Object(Place(arm, "ArmR", "DJ Koerper", {82, -5, -10}), body);
    int sheepLeft =
        b.Object(Place(MakePlane(110, 80, 4, 3, 10), "Schaf01", "Schaf", {-230, -20, -110}));
    int sheepRight =
        b.Object(Place(MakePlane(110, 80, 4, 3, 10), "Schaf02", "Schaf", {230, -20, -110}));

    // Rise from below the plate, overshooting a little.
    b.Move(dj, 0, {0, 0, -320});
    b.Move(dj, 45, {0, 0, 12}, EaseIn());
    b.Move(dj, 60, {0, 0, 0}, Overshoot());
    for (int f = 76; f <= 310; f += 16) b.Move(dj, f, {0, 0, (f / 16) % 2 ? -8.0f : 0.0f});
    b.Move(dj, 325, {0, 0, 0});

    Rock(b, head, 60, 325, 16, 0.22f, kAxisX);
    Rock(b, body, 40, 325, 32, 0.08f, kAxisY);
    b.Turn(armLeft, 0, 0.9f, kAxisX);
    b.Turn(armRight, 0, 0.9f, kAxisX);
    for (int f = 60; f <= 316; f += 8) {
        float swing = (f / 8) % 2 ? 0.45f : -0.45f;
        b.Turn(armLeft, f, swing, kAxisZ, Snappy());
        b.Turn(armRight, f + 4 <= 325 ? f + 4 : 325, -swing, kAxisZ, Snappy());
    }

    // The glasses pop on at frame 90: hidden until then.
    b.Hide(glasses, {0, 90});
    b.Scale(glasses, 0, 0.01f);
    b.Scale(glasses, 89, 0.01f);
    b.Scale(glasses, 96, 1.25f, Snappy());
    b.Scale(glasses, 104, 1.0f, EaseIn());

    Hops(b, sheepLeft, 0, 320, 20, 45);
    Hops(b, sheepRight, 10, 320, 20, 45);
    Rock(b, sheepLeft, 0, 325, 20, 0.15f, kAxisY);
    Rock(b, sheepRight, 10, 325, 20, 0.15f, kAxisY);

    b.Ambient({{0, {0.1f, 0.1f, 0.15f}, {}}, {325, {0.2f, 0.1f, 0.2f}, {}}});
    return b.Finish();
}

// Scene 1: two boots stomping on a log while a bouncy ball jumps between
// them; the fifth section plays it looped and speeds it up on its beats.
Scene3ds BootScene() {
    SceneBuilder b(600, true);
    b.AddMaterial(Textured("Rinde", "RINDE.JPG"));
    b.AddMaterial(Textured("Stiefel links", "STIEFEL1.JPG"));
    b.AddMaterial(Textured("Stiefel rechts", "STIEFEL2.JPG"));
    b.AddMaterial(Textured("Flummi", "FLUMMSEL.JPG", {1, 1, 1}, 80));
    AddLightRig(b, {-80, 240, 300}, {1, 0.9f, 0.8f}, {250, -300, 150}, {0.4f, 0.35f, 0.3f});
    b.AddLight(Omni("Licht03", {0, -150, -160}, {0.5f, 0.2f, 0.1f}));
    StaticCamera(b, {0, -340, 30}, {0, 0, -10});

    Mesh logMesh = MakeCylinder(38, 420, 20);
    RotateMesh(logMesh, 0, kPi / 2, 0);
    int log = b.Object(Place(logMesh, "Baumstamm", "Rinde", {0, 10, -120}));
    int stomper = b.Dummy("Stampfer", {0, 0, 0});
    auto boot = [] {
        Mesh m = MakeBox(50, 50, 120);
        for (Vec3& v : m.vertices) v.z += 30;
        Mesh foot = MakeBox(52, 95, 38);
        for (Vec3& v : foot.vertices) {
            v.y -= 22;
            v.z -= 45;
        }
        AppendMesh(m, foot);
        return m;
    };
    int left = b.Object(Place(boot(), "Stiefel01", "Stiefel links", {-85, 0, -18}), stomper);
    int right = b.Object(Place(boot(), "Stiefel02", "Stiefel rechts", {85, 0, -18}), stomper);
    int ball = b.Object(Place(MakeSphere(24, 24, 24, 12, 18), "Flummi", "Flummi", {0, -30, -58}));

    // 12 stomp pairs of 50 frames: each boot rests, lifts slowly, hovers and
    // slams down; the right boot half a cycle after the left.
    struct Pose {
        int at;
        float height;
        KeyShape shape;
    };
    const Pose leftCycle[] = {{0, 0, Snappy()}, {5, 0, {}}, {30, 80, EaseIn()}, {44, 85, {}}};
    const Pose rightCycle[] = {
        {0, 60, {}}, {5, 80, EaseIn()}, {19, 85, {}}, {25, 0, Snappy()}, {30, 0, {}}};
    for (int f = 0; f < 600; f += 50) {
        for (const Pose& p : leftCycle) b.Move(left, f + p.at, {0, 0, p.height}, p.shape);
        for (const Pose& p : rightCycle) b.Move(right, f + p.at, {0, 0, p.height}, p.shape);
    }
    b.Move(left, 600, {0, 0, 0}, Snappy());
    b.Move(right, 600, {0, 0, 60});
    for (int f = 0; f < 600; f += 25) {
        b.Scale3(ball, f, {1.25f, 1.25f, 0.75f}, Snappy());
        b.Scale3(ball, f + 5, {0.95f, 0.95f, 1.1f});
        b.Move(ball, f, {0, 0, 0}, Snappy());
        b.Move(ball, f + 12, {0, 0, 150}, EaseIn());
    }
    b.Move(ball, 600, {0, 0, 0});
    b.Scale3(ball, 600, {1.25f, 1.25f, 0.75f});
    Spin(b, ball, 0, 600, 24, kAxisY, 6);
    Rock(b, stomper, 0, 600, 100, 0.12f, kAxisY);
    Spin(b, log, 0, 600, 12, kAxisX, -1);

    b.LightColor("Licht03", {{0, {0.5f, 0.2f, 0.1f}, {}},
                             {150, {0.2f, 0.1f, 0.5f}, {}},
                             {300, {0.5f, 0.4f, 0.1f}, {}},
                             {450, {0.1f, 0.4f, 0.3f}, {}},
                             {600, {0.5f, 0.2f, 0.1f}, {}}});
    return b.Finish();
}

// Scene 2: the disco ball. The opening draws "Kugel01" itself through camera
// 0, from the stored vertices, so the ball is modelled in place.
Scene3ds DiscoBallScene() {
    SceneBuilder b(100, true);
    b.AddMaterial(Textured("Spiegel", "DISKOKUGEL", {1, 1, 1}, 90));
    AddLightRig(b, {0, 200, 300}, {1, 1, 1}, {-200, -300, 100}, {0.4f, 0.4f, 0.5f});
    StaticCamera(b, {0, -250, 0}, {0, 0, 10});
    // The origin stays at zero so that the stored vertices are world positions.
    Mesh ballMesh = Place(MakeSphere(58, 58, 58, 24, 32), "Kugel01", "Spiegel", {0, 0, 82});
    ballMesh.origin = {};
    int ball = b.Object(ballMesh);
    b.Dummy("Aufhaengung", {0, 0, 200});
    Spin(b, ball, 0, 100, 4, kAxisZ);
    return b.Finish();
}

// Scene 3: a kissing mouth ("Ebene01", drawn by the section itself with
// changing photographs) inside a turning wreath of flowers.
Scene3ds MouthScene() {
    SceneBuilder b(540, true);
    b.AddMaterial(Textured("Mund", "MUND_KUS.JPG"));
    b.AddMaterial(Textured("Bluemchen", "BLUEMCHE.JPG"));
    AddLightRig(b, {0, 250, 250}, {1, 0.95f, 0.95f}, {200, -300, 100}, {0.4f, 0.3f, 0.4f});
    b.SetCamera({{0, {0, -320, 0}, {}}, {270, {20, -300, 10}, {}}, {540, {0, -320, 0}, {}}},
                {{0, {50, 0, 0}, {}}, {540, {50, 0, 0}, {}}},
                {{0, 0, {}}, {270, 4, {}}, {540, 0, {}}});

    int mouth = b.Object(Place(MakePlane(170, 110, 6, 4, 12), "Ebene01", "Mund", {70, 0, 0}));
    int wreath = b.Dummy("Kranz", {70, -30, 0});
    constexpr int kFlowers = 6;
    for (int i = 0; i < kFlowers; ++i) {
        float a = 2 * kPi * i / kFlowers;
        Mesh flower = MakeSphere(24, 8, 24, 8, 14);
        Mesh stem = MakeCylinder(3, 40, 6);
        for (Vec3& v : stem.vertices) v.z -= 40;
        AppendMesh(flower, stem);
        Vec3 at{70 + 125 * std::cos(a), -30, 95 * std::sin(a)};
        std::string name = "Blume0" + std::to_string(i + 1);
        int node = b.Object(Place(flower, name.c_str(), "Bluemchen", at), wreath);
        int phase = i * 15;
        b.Scale(node, 0, 1);
        for (int f = phase; f + 30 < 540; f += 90) {
            b.Scale(node, f + 15, 1.3f, Snappy());
            b.Scale(node, f + 30, 1.0f);
        }
        b.Scale(node, 540, 1);
    }
    Spin(b, wreath, 0, 540, 12, kAxisY);

    // The mouth talks: quick squashes, a gentle sway and a float.
    b.Scale(mouth, 0, 1);
    for (int f = 30; f + 20 <= 540; f += 45) {
        b.Scale3(mouth, f, {1.08f, 1, 0.88f}, Snappy());
        b.Scale3(mouth, f + 20, {1, 1, 1.05f});
    }
    b.Scale(mouth, 540, 1);
    Rock(b, mouth, 0, 540, 90, 0.12f, kAxisY);
    b.Move(mouth, 0, {0, 0, 0});
    b.Move(mouth, 135, {0, 0, 14}, EaseIn());
    b.Move(mouth, 270, {0, 0, 0});
    b.Move(mouth, 405, {0, 0, -14}, EaseIn());
    b.Move(mouth, 540, {0, 0, 0});
    return b.Finish();
}

// Scene 4: a hippo and two flowers bob in the water of the backdrop picture.
// "Linie02" is the water line: the section draws it into the depth buffer
// only, so everything below it vanishes into the picture.
Scene3ds WaterScene() {
    SceneBuilder b(240, true);
    b.AddMaterial(Textured("Wasserlinie", "NILPFERD.JPG"));
    b.AddMaterial(Textured("Nilpferd", "NILPFERD.JPG"));
    b.AddMaterial(Textured("Einzelblume", "EINZELBL.JPG"));
    b.AddMaterial(Textured("Zweiblumen", "ZWEIBLUM.JPG"));
    AddLightRig(b, {-60, 250, 260}, {1, 0.97f, 0.9f}, {250, -300, 80}, {0.35f, 0.4f, 0.45f});
    StaticCamera(b, {0, -330, 20}, {0, 0, 0});

    int water = b.Object(
        Place(MakeWaveBand(900, -420, 0, 10, 4, 0, 64), "Linie02", "Wasserlinie", {0, -80, -60}));
    Mesh hippoMesh = MakeSphere(100, 65, 62, 14, 22);
    for (float side : {-1.0f, 1.0f}) {
        Mesh ear = MakeSphere(12, 8, 14, 6, 10);
        for (Vec3& v : ear.vertices) {
            v.x += side * 55;
            v.z += 60;
        }
        AppendMesh(hippoMesh, ear);
    }
    int hippo = b.Object(Place(hippoMesh, "Nilpferd", "Nilpferd", {-20, 20, -70}));
    int floats = b.Dummy("Wellen", {0, 0, 0});
    Mesh single = MakePlane(70, 110, 2, 3, 6);
    int flower1 = b.Object(Place(single, "Blume01", "Einzelblume", {-210, -20, -30}), floats);
    Mesh pair = MakePlane(110, 100, 3, 3, 6);
    int flower2 = b.Object(Place(pair, "Blumen02", "Zweiblumen", {200, -20, -35}), floats);

    // The hippo surfaces, looks around and dives again once per loop.
    b.Move(hippo, 0, {0, 0, -90});
    b.Move(hippo, 50, {0, 0, 65}, EaseIn());
    b.Move(hippo, 70, {0, 0, 55}, Overshoot());
    b.Move(hippo, 170, {0, 0, 60});
    b.Move(hippo, 215, {0, 0, -90}, EaseIn());
    b.Move(hippo, 240, {0, 0, -90});
    Rock(b, hippo, 0, 240, 40, 0.3f, kAxisZ);

    b.Move(floats, 0, {0, 0, 0});
    b.Move(floats, 60, {0, 0, 14}, EaseIn());
    b.Move(floats, 120, {0, 0, 0}, EaseIn());
    b.Move(floats, 180, {0, 0, 14}, EaseIn());
    b.Move(floats, 240, {0, 0, 0}, EaseIn());
    Rock(b, flower1, 0, 240, 60, 0.18f, kAxisY);
    Rock(b, flower2, 30, 240, 60, 0.18f, kAxisY);
    b.Move(water, 0, {0, 0, 0});
    b.Move(water, 120, {-40, 0, 6});
    b.Move(water, 240, {0, 0, 0});
    return b.Finish();
}

// Scene 5: Power-Omi. "Ebene01" (her photograph) and "Ebene02" (the licker)
// are drawn by the section itself; "Toupet" hops off her head and lands
// again, a fist punches in from the side and an eye rolls above.
Scene3ds PowerOmiScene() {
    SceneBuilder b(970, true);
    b.AddMaterial(Textured("Omi", "POWEROMI.JPG"));
    b.AddMaterial(Textured("Schlecker", "SCHLECKR.JPG"));
    b.AddMaterial(Textured("Toupet", "TOUPET2.JPG", {1, 1, 1}, 30));
    b.AddMaterial(Textured("Faust", "FAUST.JPG"));
    b.AddMaterial(Textured("Auge", "AUGENSCH.JPG", {1, 1, 1}, 70));
    AddLightRig(b, {0, 260, 300}, {1, 0.95f, 0.9f}, {-250, -300, 120}, {0.4f, 0.35f, 0.4f});
    b.SetCamera({{0, {0, -330, 10}, {}}, {485, {-25, -310, 20}, {}}, {970, {0, -330, 10}, {}}},
                {{0, {0, 0, 10}, {}}, {970, {0, 0, 10}, {}}});

    int omi = b.Object(Place(MakePlane(150, 200, 5, 6, 10), "Ebene01", "Omi", {-95, 0, -20}));
    int licker =
        b.Object(Place(MakePlane(130, 130, 5, 5, 10), "Ebene02", "Schlecker", {120, 10, 25}));
    std::vector<std::pair<float, float>> hair{{0, 38}};
    for (int k = 1; k <= 10; ++k) {
        float t = k / 10.0f;
        float r = 70 * std::sin(t * kPi / 2) * (1 + 0.06f * std::sin(k * 2.5f));
        hair.push_back({r, 38 * std::cos(t * kPi / 2)});
    }
    hair.push_back({78, -4});
    hair.push_back({0, -2});
    Mesh toupetMesh = MakeLathe(hair, 28);
    for (Vec3& v : toupetMesh.vertices) v.y *= 0.8f;
    int toupet = b.Object(Place(toupetMesh, "Toupet", "Toupet", {-95, -20, 78}));
    int punch = b.Dummy("Schlag", {220, -40, -110});
    int fist = b.Object(Place(MakeBox(60, 60, 60), "Faust", "Faust", {220, -40, -110}), punch);
    int eye = b.Object(Place(MakeSphere(28, 28, 28, 12, 18), "Auge01", "Auge", {30, -20, 110}));

    // Omi sways; the toupet follows her and every 4.8 s takes off, turns
    // once in the air and lands.
    for (int f = 0; f <= 970; f += 160) {
        b.Move(omi, f, {0, 0, 0}, EaseIn());
        if (f + 80 <= 970) b.Move(omi, f + 80, {12, 0, 6}, EaseIn());
    }
    b.Move(omi, 970, {0, 0, 0});
    Rock(b, omi, 0, 970, 80, 0.06f, kAxisY);
    b.Move(toupet, 0, {0, 0, 0});
    b.Turn(toupet, 0, 0, kAxisZ);
    for (int f = 0; f + 160 <= 960; f += 160) {
        b.Move(toupet, f + 80, {12, 0, 6}, EaseIn());
        b.Move(toupet, f + 100, {12, 0, 6});
        b.Move(toupet, f + 118, {10, -20, 120}, EaseOut());
        b.Move(toupet, f + 136, {6, 0, 14}, EaseIn());
        b.Move(toupet, f + 160, {0, 0, 0}, Snappy());
        b.Turn(toupet, f + 100, 0, kAxisZ);
        b.Turn(toupet, f + 112, 2 * kPi / 3, kAxisZ);
        b.Turn(toupet, f + 124, 2 * kPi / 3, kAxisZ);
        b.Turn(toupet, f + 136, 2 * kPi / 3, kAxisZ, EaseIn());
    }
    b.Move(toupet, 970, {0, 0, 0});
    b.Turn(toupet, 970, 0, kAxisZ);

    Rock(b, licker, 0, 970, 120, 0.45f, kAxisZ);
    b.Move(licker, 0, {0, 0, 0});
    b.Move(licker, 485, {0, 0, 20}, EaseIn());
    b.Move(licker, 970, {0, 0, 0}, EaseIn());

    b.Move(punch, 0, {0, 0, 0});
    for (int f = 40; f + 60 <= 970; f += 120) {
        b.Move(punch, f, {0, 0, 0});
        b.Move(punch, f + 12, {-120, -30, 40}, Snappy());
        b.Move(punch, f + 60, {0, 0, 0}, EaseIn());
    }
    b.Move(punch, 970, {0, 0, 0});
    Rock(b, fist, 0, 970, 60, 0.35f, kAxisX);
    Spin(b, eye, 0, 970, 40, kAxisZ, 4);
    return b.Finish();
}

// Scene 6: a yoghurt bottle, "Linie01", turned from a drawn profile with
// enough faces to fly apart triangle by triangle. The section draws the
// shards itself and moves them thousands of units, so the scene is large.
Scene3ds BottleScene() {
    SceneBuilder b(195, true);
    b.AddMaterial(Textured("Flasche", "ACTIMEL1.JPG", {1, 1, 1}, 50));
    b.AddMaterial(Textured("Tropfen", "FL_TEXT.JPG", {1, 1, 1}, 80));
    AddLightRig(b, {300, 1600, 1800}, {1, 1, 0.95f}, {-1500, -2000, 600}, {0.4f, 0.4f, 0.45f});
    b.SetCamera(
        {{0, {0, -1750, 120}, {}}, {97, {-150, -1600, 180}, {}}, {195, {0, -1750, 120}, {}}},
        {{0, {0, 0, 0}, {}}, {195, {0, 0, 0}, {}}});

    // Cap, neck, shoulder, waisted body and foot, top to bottom.
    std::vector<std::pair<float, float>> profile{
        {0, 760},    {150, 760},  {165, 740},  {165, 690},  {150, 670},  {160, 620},  {190, 560},
        {240, 480},  {290, 380},  {320, 260},  {330, 120},  {315, 0},    {300, -120}, {310, -240},
        {330, -360}, {335, -480}, {325, -600}, {300, -690}, {260, -740}, {200, -760}, {0, -760}};
    Mesh bottle = MakeLathe(profile, 36);
    int shape = b.Object(Place(bottle, "Linie01", "Flasche", {0, 0, 0}));
    int orbit = b.Dummy("Umlauf", {0, 0, 0});
    int drop1 = b.Object(
        Place(MakeSphere(90, 90, 110, 10, 16), "Tropfen01", "Tropfen", {650, 0, 300}), orbit);
    int drop2 = b.Object(
        Place(MakeSphere(70, 70, 85, 10, 16), "Tropfen02", "Tropfen", {-600, 0, -250}), orbit);

    Spin(b, shape, 0, 195, 4, kAxisZ);
    b.Move(shape, 0, {0, 0, 0});
    b.Move(shape, 97, {0, 0, 60}, EaseIn());
    b.Move(shape, 195, {0, 0, 0}, EaseIn());
    Spin(b, orbit, 0, 195, 4, kAxisZ, -1);
    b.Scale(drop1, 0, 1);
    b.Scale(drop1, 97, 1.3f, EaseIn());
    b.Scale(drop1, 195, 1);
    Spin(b, drop2, 0, 195, 4, kAxisX);
    return b.Finish();
}

// Scene 7: an acorn head grows in, a glowing hair halo ("Ebene02", drawn
// additively) turns behind it, and from 5 s a wig ("Ebene01", drawn by the
// section) floats down onto it. Played once at d / 2.
Scene3ds HairScene() {
    SceneBuilder b(325, false);
    b.AddMaterial(Textured("Perruecke", "HAAR2_1.JPG"));
    b.AddMaterial(Textured("Heiligenschein", "HAAR1.2.JPG"));
    b.AddMaterial(Textured("Eichel", "EICHEL.JPG", {1, 1, 1}, 40));
    AddLightRig(b, {100, 250, 280}, {1, 0.95f, 0.9f}, {-250, -300, 60}, {0.45f, 0.35f, 0.45f});
    b.SetCamera({{0, {0, -300, 20}, {}}, {325, {-30, -250, 30}, {EaseIn()}}},
                {{0, {-40, 0, 10}, {}}, {325, {-50, 0, 20}, {}}});

    std::vector<std::pair<float, float>> acorn{{0, 95},   {30, 92},  {62, 78},  {72, 60},
                                               {66, 40},  {70, 20},  {68, -10}, {58, -45},
                                               {40, -75}, {18, -95}, {0, -100}};
    int head = b.Object(Place(MakeLathe(acorn, 24), "Kopf", "Eichel", {-60, 0, -10}));
    int halo =
        b.Object(Place(MakePlane(320, 320, 4, 4, 0), "Ebene02", "Heiligenschein", {-60, 90, 0}));
    int wig =
        b.Object(Place(MakePlane(180, 120, 6, 3, 30), "Ebene01", "Perruecke", {-60, -30, 85}));

    b.Scale(head, 0, 0.01f);
    b.Scale(head, 30, 1.2f, Snappy());
    b.Scale(head, 42, 1.0f, EaseIn());
    b.Scale(head, 325, 1.0f);
    Rock(b, head, 30, 325, 36, 0.2f, kAxisZ);

    Spin(b, halo, 0, 325, 8, kAxisY, 1);
    b.Scale(halo, 0, 0.2f);
    b.Scale(halo, 40, 1.1f, EaseIn());
    for (int f = 80; f <= 300; f += 40) b.Scale(halo, f, (f / 40) % 2 ? 0.9f : 1.15f);
    b.Scale(halo, 325, 1.0f);

    b.Move(wig, 0, {0, 0, 260});
    b.Move(wig, 125, {0, 0, 220});
    b.Move(wig, 165, {0, 0, 8}, EaseIn());
    b.Move(wig, 175, {0, 0, 0}, Overshoot());
    b.Move(wig, 325, {0, 0, 0});
    Rock(b, wig, 120, 325, 30, 0.15f, kAxisY);
    return b.Finish();
}

// Scene 8: the plastic gangster's car rolls in and brakes, his cap drops
// onto the roof, and the gangster rises behind it. Played once at d / 2.
Scene3ds GangsterScene() {
    SceneBuilder b(200, false);
    b.AddMaterial(Textured("Lack", "FERRARI1.JPG", {1, 1, 1}, 90));
    b.AddMaterial(Textured("Reifen", "FERRARI1.JPG", {0.3f, 0.3f, 0.3f}));
    b.AddMaterial(Textured("Kappe", "KAPPE.JPG"));
    b.AddMaterial(Textured("Gangster", "GANGSTER.JPG"));
    AddLightRig(b, {-100, 260, 300}, {1, 0.95f, 0.85f}, {300, -320, 120}, {0.4f, 0.4f, 0.5f});
    b.SetCamera(
        {{0, {-120, -360, 60}, {}}, {80, {0, -340, 50}, {EaseIn()}}, {200, {20, -320, 50}, {}}},
        {{0, {-60, 0, -10}, {}}, {80, {0, 0, -10}, {}}, {200, {0, 0, 0}, {}}});

    Vec3 carAt{0, 0, -90};
    int car = b.Dummy("Auto", carAt);
    Mesh bodyMesh = MakeBox(250, 110, 45);
    Mesh cabin = MakeBox(130, 96, 42);
    for (Vec3& v : cabin.vertices) {
        v.x -= 15;
        v.z += 43;
    }
    AppendMesh(bodyMesh, cabin);
    int body = b.Object(Place(bodyMesh, "Karosserie", "Lack", Add(carAt, {0, 0, 10})), car);
    constexpr float kWheel = 28;
    const Vec3 wheelAt[] = {{-80, -58, -20}, {80, -58, -20}, {-80, 58, -20}, {80, 58, -20}};
    int wheels[4];
    for (int i = 0; i < 4; ++i) {
        Mesh w = MakeCylinder(kWheel, 20, 16);
        RotateMesh(w, kPi / 2, 0, 0);
        std::string name = "Rad0" + std::to_string(i + 1);
        wheels[i] = b.Object(Place(w, name.c_str(), "Reifen", Add(carAt, wheelAt[i])), car);
    }
    std::vector<std::pair<float, float>> capProfile{{0, 34}, {20, 32}, {32, 22}, {36, 8},
                                                    {36, 0}, {36, 0},  {0, 0}};
    Mesh capMesh = MakeLathe(capProfile, 20);
    Mesh brim = MakeBox(50, 40, 4);
    for (Vec3& v : brim.vertices) v.y -= 40;
    AppendMesh(capMesh, brim);
    Vec3 capAt = Add(carAt, {-15, 0, 74});
    int cap = b.Object(Place(capMesh, "Kappe", "Kappe", capAt));
    int gangster =
        b.Object(Place(MakePlane(120, 160, 4, 5, 8), "Gangster", "Gangster", {60, 70, 10}));

    // Drive in from the left and brake: an eased-out quadratic; the wheels
    // roll by the distance covered.
    constexpr int kStop = 70;
    constexpr float kFrom = -720;
    b.Move(car, 0, {kFrom, 0, 0});
    b.Move(car, kStop, {0, 0, 0}, EaseIn());
    b.Move(car, 200, {0, 0, 0});
    for (int w : wheels) b.Turn(w, 0, 0, kAxisY);
    float rolled = 0;
    for (int f = 2; f <= kStop; f += 2) {
        float t = static_cast<float>(f) / kStop;
        float covered = -kFrom * (1 - (1 - t) * (1 - t));
        for (int w : wheels) b.Turn(w, f, (covered - rolled) / kWheel, kAxisY);
        rolled = covered;
    }
    // The body dips forward when the car stops, then settles.
    b.Turn(body, 0, 0, kAxisY);
    b.Turn(body, kStop, 0, kAxisY);
    b.Turn(body, kStop + 6, 0.08f, kAxisY, Snappy());
    b.Turn(body, kStop + 16, -0.11f, kAxisY);
    b.Turn(body, kStop + 28, 0.03f, kAxisY, EaseIn());

    b.Move(cap, 0, {0, 0, 420});
    b.Move(cap, 80, {0, 0, 400});
    b.Move(cap, 100, {0, 0, 0}, EaseIn());
    b.Move(cap, 108, {0, 0, 18}, EaseOut());
    b.Move(cap, 116, {0, 0, 0}, EaseIn());
    b.Move(cap, 200, {0, 0, 0});
    Spin(b, cap, 80, 116, 3, kAxisZ, 1);
    b.Turn(cap, 200, 0, kAxisZ);

    // The gangster waits hidden behind the car and rises from frame 110.
    b.Hide(gangster, {0, 110});
    b.Move(gangster, 0, {0, 0, -200});
    b.Move(gangster, 110, {0, 0, -200});
    b.Move(gangster, 135, {0, 0, 15}, EaseIn());
    b.Move(gangster, 145, {0, 0, 0}, Overshoot());
    b.Move(gangster, 200, {0, 0, 0});
    Rock(b, gangster, 140, 200, 20, 0.12f, kAxisY);
    return b.Finish();
}

}  // namespace

bool WriteScenes(const std::filesystem::path& dataDir) {
    const Scene3ds scenes[] = {OpeningScene(), BootScene(),  DiscoBallScene(),
                               MouthScene(),   WaterScene(), PowerOmiScene(),
                               BottleScene(),  HairScene(),  GangsterScene()};
    for (size_t i = 0; i < std::size(scenes); ++i) {
        std::filesystem::path file = dataDir / ("scene" + std::to_string(i) + ".3ds");
        if (!Write3dsFile(file, scenes[i])) return false;
    }
    return true;
}
