#pragma once
// Drawing a scene object's triangles the way the parts do it themselves, outside
// the scene render: straight from the object's vertex records and index array.
#include "scene3ds/records.h"

// Vertex and normal arrays from the object's records, plus (when asked) each
// texture-coordinate set on its own client texture unit, then its triangles.
// Sets shorter than the vertex array are left out and never more triangles are
// drawn than the index array holds. Disables every array it enabled and leaves
// client unit 0 active, so no later draw reads through a stale pointer.
void DrawObjectArrays(const nObject& object, bool withTexCoords);
