/*
 * Builds the procedural meshes declared in the header from three private helpers: AddVertex
 * appends a position with its UV, AddTriangle appends a face unless two of its corners coincide
 * exactly, and AddGridFaces stitches a row-major vertex grid into two triangles per cell. Plane,
 * lathe, wave band and box all lay out vertex grids and call AddGridFaces; sphere and cylinder are
 * profiles handed to the lathe, which then compacts away vertices that no face kept. Meshes can
 * then be merged and rotated, and are finally moved and named by Place, which must come last
 * because it groups only the faces present at that moment.
 */
#include "scene_meshes.h"

#include <cmath>

namespace studio3ds {
namespace {

constexpr float kTwoPi = 6.28318531f;

// Returns the new vertex's index, narrowed to the file's 16-bit index type; Encode3ds rejects
// meshes with more than 0xFFFF vertices.
uint16_t AddVertex(Mesh& m, Vec3 p, float u, float v) {
    m.vertices.push_back(p);
    m.uvs.push_back({u, v});
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Exact float equality: cap and crease points are built from identical values, so they match
// exactly, and -0 still equals 0.
bool SamePoint(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void AddTriangle(Mesh& m, uint16_t a, uint16_t b, uint16_t c) {
    const Vec3& pa = m.vertices[a];
    const Vec3& pb = m.vertices[b];
    const Vec3& pc = m.vertices[c];
    // Degenerate faces would give the reader non-finite normals.
    if (SamePoint(pa, pb) || SamePoint(pb, pc) || SamePoint(pa, pc)) return;
    // 0x0007 sets the three low edge-visibility bits and neither wrap bit.
    m.faces.push_back({a, b, c, 0x0007});
}

// Triangulates a grid of (cols + 1) × (rows + 1) vertices stored row by row
// from `first`, rows running from top to bottom and columns from left to
// right as seen from the side the faces look to.
void AddGridFaces(Mesh& m, uint16_t first, int cols, int rows) {
    // Each cell becomes two triangles sharing the bl–tr diagonal. With first = 0, cols = 2 and
    // rows = 1 the row stride is 3, so the left cell has tl 0, tr 1, bl 3, br 4 and yields faces
    // (3, 4, 1) and (3, 1, 0), both counter-clockwise seen from the front.
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            auto at = [&](int c, int r) {
                return static_cast<uint16_t>(first + r * (cols + 1) + c);
            };
            uint16_t tl = at(i, j), tr = at(i + 1, j), bl = at(i, j + 1), br = at(i + 1, j + 1);
            AddTriangle(m, bl, br, tr);
            AddTriangle(m, bl, tr, tl);
        }
    }
}

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// One box side: `right` and `up` as seen from outside, right × up = outward.
void AddSide(Mesh& m, Vec3 right, Vec3 up, float halfW, float halfH, float halfD) {
    // For the front side, right (1,0,0) × up (0,0,1) = (0,−1,0), so that side sits at y = −halfD,
    // facing the camera.
    Vec3 n = Cross(right, up);
    auto corner = [&](float sr, float su) {
        return Vec3{n.x * halfD + right.x * sr * halfW + up.x * su * halfH,
                    n.y * halfD + right.y * sr * halfW + up.y * su * halfH,
                    n.z * halfD + right.z * sr * halfW + up.z * su * halfH};
    };
    // Corners go top-left, top-right, bottom-left, bottom-right, the order AddGridFaces expects
    // for a 1 × 1 grid, so each side carries the whole picture from UV (0,0) to (1,1).
    uint16_t first = AddVertex(m, corner(-1, 1), 0, 0);
    AddVertex(m, corner(1, 1), 1, 0);
    AddVertex(m, corner(-1, -1), 0, 1);
    AddVertex(m, corner(1, -1), 1, 1);
    AddGridFaces(m, first, 1, 1);
}

// Closed caps leave vertices that no face uses; the reader would give them
// non-finite normals, so they are dropped.
void DropUnusedVertices(Mesh& m) {
    // −1 marks a vertex no face uses; 0 only marks it as used until the second pass stores its new
    // index.
    std::vector<int> newIndex(m.vertices.size(), -1);
    for (const MeshFace& f : m.faces) {
        for (uint16_t i : {f.a, f.b, f.c}) newIndex[i] = 0;
    }
    Mesh kept;
    // Kept vertices are renumbered in their old order: with old vertex 0 unused, old 1..4 become
    // 0..3.
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        if (newIndex[i] < 0) continue;
        newIndex[i] = AddVertex(kept, m.vertices[i], m.uvs[i][0], m.uvs[i][1]);
    }
    for (MeshFace& f : m.faces) {
        f.a = static_cast<uint16_t>(newIndex[f.a]);
        f.b = static_cast<uint16_t>(newIndex[f.b]);
        f.c = static_cast<uint16_t>(newIndex[f.c]);
    }
    m.vertices = std::move(kept.vertices);
    m.uvs = std::move(kept.uvs);
}

}  // namespace

Mesh MakePlane(float width, float height, int cols, int rows, float bulge) {
    Mesh m;
    // v = 0 gives z = +height/2, so the first row is the picture's top.
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            float u = static_cast<float>(i) / cols, v = static_cast<float>(j) / rows;
            float cu = 2 * u - 1, cv = 2 * v - 1;
            // The bulge is zero on all four edges and −bulge at the centre, negative y being
            // toward the camera. With bulge 0.2, the point u = 0.75, v = 0.5 has cu = 0.5 and y =
            // −0.2 · 0.75 = −0.15.
            float y = -bulge * (1 - cu * cu) * (1 - cv * cv);
            AddVertex(m, {(u - 0.5f) * width, y, (0.5f - v) * height}, u, v);
        }
    }
    AddGridFaces(m, 0, cols, rows);
    return m;
}

Mesh MakeLathe(const std::vector<std::pair<float, float>>& profile, int segments) {
    Mesh m;
    // Cumulative distance along the profile, so v spreads the picture by arc length rather than by
    // point index.
    std::vector<float> along(profile.size(), 0);
    for (size_t k = 1; k < profile.size(); ++k) {
        along[k] = along[k - 1] + std::hypot(profile[k].first - profile[k - 1].first,
                                             profile[k].second - profile[k - 1].second);
    }
    // A profile of zero length would divide by zero, so total falls back to 1.
    float total = along.back() > 0 ? along.back() : 1;
    // Each ring has segments + 1 vertices: the first and last coincide in space but carry u = 0
    // and u = 1, so the texture wraps without a jump.
    for (size_t k = 0; k < profile.size(); ++k) {
        for (int s = 0; s <= segments; ++s) {
            // Start at the back (+y) so that the seam is hidden and the middle
            // of the picture faces the camera; columns run left to right seen
            // from outside.
            float phi = kTwoPi / 4 + kTwoPi * s / segments;
            float r = profile[k].first;
            AddVertex(m, {r * std::cos(phi), r * std::sin(phi), profile[k].second},
                      static_cast<float>(s) / segments, along[k] / total);
        }
    }
    // A radius-0 row collapses to one point, so AddTriangle drops one triangle of each cap cell
    // and one vertex of each cap row loses every face; a repeated profile point gives a band whose
    // triangles are all dropped, leaving its two rows as separate vertices. DropUnusedVertices
    // then removes whatever no face uses.
    AddGridFaces(m, 0, segments, static_cast<int>(profile.size()) - 1);
    DropUnusedVertices(m);
    return m;
}

Mesh MakeSphere(float rx, float ry, float rz, int rings, int segments) {
    std::vector<std::pair<float, float>> profile;
    for (int r = 0; r <= rings; ++r) {
        // theta runs from 0 to π, top pole to bottom pole; rings = 4 gives radii 0, 0.707, 1,
        // 0.707, 0. The poles are forced to exactly 0 because sin(π) in floats is not, and caps
        // only collapse on exact equality.
        float theta = kTwoPi / 2 * r / rings;
        profile.push_back({r == 0 || r == rings ? 0.0f : std::sin(theta), std::cos(theta)});
    }
    Mesh m = MakeLathe(profile, segments);
    // Scaling after the lathe leaves v spaced by arc length on the unit sphere, not on the
    // ellipsoid.
    for (Vec3& v : m.vertices) {
        v.x *= rx;
        v.y *= ry;
        v.z *= rz;
    }
    return m;
}

Mesh MakeCylinder(float radius, float height, int segments) {
    // Each rim point is repeated to crease cap against side. With radius 1 and height 2, along is
    // 0, 1, 1, 3, 3, 4, so v is 0, 0.25, 0.25, 0.75, 0.75, 1: top cap, side and bottom cap take a
    // quarter, a half and a quarter of the picture.
    float h = height / 2;
    return MakeLathe({{0, h}, {radius, h}, {radius, h}, {radius, -h}, {radius, -h}, {0, -h}},
                     segments);
}

Mesh MakeBox(float sx, float sy, float sz) {
    Mesh m;
    // Each of the six sides has its own four vertices, giving 24 vertices and 12 faces, so every
    // side maps the full picture.
    float x = sx / 2, y = sy / 2, z = sz / 2;
    AddSide(m, {1, 0, 0}, {0, 0, 1}, x, z, y);   // front, -y
    AddSide(m, {-1, 0, 0}, {0, 0, 1}, x, z, y);  // back, +y
    AddSide(m, {0, 1, 0}, {0, 0, 1}, y, z, x);   // right, +x
    AddSide(m, {0, -1, 0}, {0, 0, 1}, y, z, x);  // left, -x
    AddSide(m, {1, 0, 0}, {0, 1, 0}, x, y, z);   // top, +z
    AddSide(m, {1, 0, 0}, {0, -1, 0}, x, y, z);  // bottom, -z
    return m;
}

Mesh MakeWaveBand(float width, float bottom, float top, float amplitude, float waves, float phase,
                  int cols) {
    Mesh m;
    // Row 0 is the wavy top edge and row 1 the flat bottom, matching v = 0 at the top. With waves
    // = 2 and phase = 0, u = 0.125 gives sin(π/2) = 1, so the top reaches top + amplitude there.
    for (int j = 0; j <= 1; ++j) {
        for (int i = 0; i <= cols; ++i) {
            float u = static_cast<float>(i) / cols;
            float z = j == 0 ? top + amplitude * std::sin(waves * kTwoPi * u + phase) : bottom;
            AddVertex(m, {(u - 0.5f) * width, 0, z}, u, static_cast<float>(j));
        }
    }
    AddGridFaces(m, 0, cols, 1);
    return m;
}

void AppendMesh(Mesh& a, const Mesh& b) {
    // b's indices are shifted by a's vertex count; only vertices, UVs and faces are merged, so b's
    // name, origin and groups are dropped and Place rebuilds the group afterwards.
    auto base = static_cast<uint16_t>(a.vertices.size());
    a.vertices.insert(a.vertices.end(), b.vertices.begin(), b.vertices.end());
    a.uvs.insert(a.uvs.end(), b.uvs.begin(), b.uvs.end());
    for (MeshFace f : b.faces) {
        f.a = static_cast<uint16_t>(f.a + base);
        f.b = static_cast<uint16_t>(f.b + base);
        f.c = static_cast<uint16_t>(f.c + base);
        a.faces.push_back(f);
    }
}

void RotateMesh(Mesh& m, float ax, float ay, float az) {
    // Applied per vertex in the order x, y, z; origin and UVs are untouched. For example az = π/2
    // turns (1, 0, 0) into (0, 1, 0).
    float cx = std::cos(ax), sx = std::sin(ax), cy = std::cos(ay), sy = std::sin(ay);
    float cz = std::cos(az), sz = std::sin(az);
    for (Vec3& v : m.vertices) {
        Vec3 p = v;
        p = {p.x, cx * p.y - sx * p.z, sx * p.y + cx * p.z};
        p = {cy * p.x + sy * p.z, p.y, -sy * p.x + cy * p.z};
        p = {cz * p.x - sz * p.y, sz * p.x + cz * p.y, p.z};
        v = p;
    }
}

Mesh Place(Mesh m, const char* name, const char* material, Vec3 offset) {
    // Vertices stay in world positions and origin records the offset, matching the identity-axis
    // mesh matrix the writer emits.
    for (Vec3& v : m.vertices) {
        v.x += offset.x;
        v.y += offset.y;
        v.z += offset.z;
    }
    m.name = name;
    m.origin = offset;
    // The single group lists faces 0..n−1, so faces added after Place would belong to no group.
    FaceGroup group{material, {}};
    for (size_t i = 0; i < m.faces.size(); ++i) group.faces.push_back(static_cast<uint16_t>(i));
    m.groups = {group};
    return m;
}

}  // namespace studio3ds
