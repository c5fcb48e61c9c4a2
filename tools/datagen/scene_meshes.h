#pragma once
// Procedural meshes for the default show's scenes, in the file's axes (x right,
// y into the picture, z up). Faces wind counter-clockwise seen from outside and
// no face is degenerate. UV coordinates put v = 0 at the picture's top. Every
// mesh is built around the origin and then placed.
#include <utility>
#include <vector>

#include "scene_writer_3ds.h"

namespace studio3ds {

// A flat, front-facing picture plane of width × height in the x/z plane,
// split into cols × rows quads; `bulge` pushes its middle toward the camera.
Mesh MakePlane(float width, float height, int cols, int rows, float bulge = 0);

// A surface of revolution about the z axis. The profile runs from the top
// down, as (radius, z) pairs; radius 0 closes a cap. Equal neighbouring
// points make a crease.
Mesh MakeLathe(const std::vector<std::pair<float, float>>& profile, int segments);

// An ellipsoid with radii rx, ry, rz.
Mesh MakeSphere(float rx, float ry, float rz, int rings, int segments);

// A closed cylinder of the given radius and height along z, centred.
Mesh MakeCylinder(float radius, float height, int segments);

// A box with one picture on each of its six sides.
Mesh MakeBox(float sx, float sy, float sz);

// A front-facing band from z = bottom up to a wavy top edge z = top +
// amplitude · sin(waves · 2π · u + phase), spanning width, in cols columns.
Mesh MakeWaveBand(float width, float bottom, float top, float amplitude, float waves, float phase,
                  int cols);

// Merges b into a (b's faces keep their winding).
void AppendMesh(Mesh& a, const Mesh& b);

// Turns the mesh about the x, then y, then z axis (radians, right-handed).
void RotateMesh(Mesh& m, float ax, float ay, float az);

// Moves the mesh by offset; the offset becomes its origin. Names it and puts
// all of its faces into one material group.
Mesh Place(Mesh m, const char* name, const char* material, Vec3 offset);

}  // namespace studio3ds
