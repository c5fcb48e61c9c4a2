/*
 * Draws a scene object's indexed triangles from client-side vertex arrays. Positions and normals
 * are read straight out of the interleaved vertex records. Each usable texture-coordinate set can
 * be bound to its own texture unit. DrawObjectArrays turns the arrays on, issues one
 * glDrawElements, then turns them off again.
 */
#include "parts/object_arrays.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/gl_api.h"

namespace {

// Positions and normals sit inside the same nVertex records, so both arrays step by the whole
// record size.
constexpr GLsizei kVertexStride = sizeof(nVertex);

bool SetCoversVertices(const nTexCoordSet& set, const nObject& object) {
    // An empty set, or one shorter than the vertex array, is skipped so the draw never reads past
    // its end.
    return !set.empty() && set.size() >= object.vertices.size();
}

void SetTexCoordArrays(const nObject& object, bool enable) {
    for (size_t unit = 0; unit < object.texCoordSets.size(); ++unit) {
        const nTexCoordSet& set = object.texCoordSets[unit];
        if (!SetCoversVertices(set, object)) continue;
        // Client-array state belongs to the active client unit, so unit k is selected before set k
        // is enabled or pointed at.
        gl.ClientActiveTextureARB(GL_TEXTURE0 + GLenum(unit));
        if (enable) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, set.data());
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    // Leaves client unit 0 active so later client-array calls don't land on a higher unit.
    gl.ClientActiveTextureARB(GL_TEXTURE0);
}

}  // namespace

void DrawObjectArrays(const nObject& object, bool withTexCoords) {
    if (object.vertices.empty()) return;
    const nVertex& first = object.vertices.front();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, kVertexStride, &first.position);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, kVertexStride, &first.normal);
    if (withTexCoords) SetTexCoordArrays(object, true);

    // faceCount is clamped to [0, faceIndices.size()], and each entry is drawn as three indices.
    // For example, a count of 500 with 300 entries draws 300 triangles, and a negative count draws
    // none.
    const size_t triangles =
        std::min<size_t>(size_t(std::max(object.faceCount, 0)), object.faceIndices.size());
    glDrawElements(GL_TRIANGLES, GLsizei(triangles * 3), GL_UNSIGNED_INT,
                   object.faceIndices.data());

    if (withTexCoords) SetTexCoordArrays(object, false);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
