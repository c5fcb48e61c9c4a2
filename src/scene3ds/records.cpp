#include "scene3ds/records.h"

#include <cmath>
#include <cstddef>

namespace {

struct LensRow {
    float lens;
    float fov;
};

constexpr LensRow kLensTable[] = {
    {15.0f, 115.0f}, {20.0f, 94.28571f}, {24.0f, 84.0f},  {28.0f, 76.36364f}, {35.0f, 63.0f},
    {50.0f, 46.0f},  {85.0f, 28.0f},     {135.0f, 18.0f}, {200.0f, 12.0f},
};

nVector Cross(const nVector& a, const nVector& b) {
    return nVector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

void Normalize(nVector& v) {
    const float inv = 1.0f / v.Length();
    v = nVector(v.x * inv, v.y * inv, v.z * inv);
}

bool IndexOk(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

void nCamera::SetLens(float lens) {
    for (const LensRow& row : kLensTable) {
        if (row.lens == lens) {
            fov = row.fov;
            return;
        }
    }
    fov = static_cast<float>(15.0 / static_cast<double>(lens) * 160.0);
}

// Each face adds its normal once to each of its distinct vertices, faces in
// order, so every vertex sums the same terms in the same order as a per-vertex
// scan over all faces would, in one pass. A face with a vertex index outside
// the vertex array keeps a zero normal and touches no vertex.
void nObject::ComputeNormals() {
    const std::size_t vertexTotal = vertices.size();
    std::vector<nVector> sums(vertexTotal, nVector(0.0f, 0.0f, 0.0f));
    std::vector<int> counts(vertexTotal, 0);
    for (nFace& face : faces) {
        if (!IndexOk(face.a, vertexTotal) || !IndexOk(face.b, vertexTotal) ||
            !IndexOk(face.c, vertexTotal)) {
            face.normal = nVector(0.0f, 0.0f, 0.0f);
            continue;
        }
        const nVector& pa = vertices[face.a].position;
        const nVector& pb = vertices[face.b].position;
        const nVector& pc = vertices[face.c].position;
        face.normal = Cross(nVector::Difference(pa, pb), nVector::Difference(pb, pc));
        Normalize(face.normal);
        const int corners[3] = {face.a, face.b, face.c};
        for (int i = 0; i < 3; ++i) {
            const int v = corners[i];
            if ((i > 0 && v == corners[0]) || (i > 1 && v == corners[1])) continue;
            sums[v] += face.normal;
            ++counts[v];
        }
    }
    for (std::size_t i = 0; i < vertexTotal; ++i) {
        nVector n = sums[i];
        if (counts[i] > 0) {
            const float inv = 1.0f / static_cast<float>(counts[i]);
            n = nVector(n.x * inv, n.y * inv, n.z * inv);
        }
        Normalize(n);
        vertices[i].normal = n;
    }
}
