/*
 * Out-of-line nVector arithmetic: length, in-place add and subtract, the axis swap, and the
 * row-vector transform by a matrix whose elements 12 to 14 hold translation.
 */
#include "scene3ds/vector.h"

#include <cmath>
#include <utility>

#include "scene3ds/matrix.h"

float nVector::Length() const { return std::sqrt(x * x + y * y + z * z); }

nVector& nVector::operator+=(const nVector& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

nVector& nVector::operator-=(const nVector& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

void nVector::SwapYZ(nVector& v) { std::swap(v.y, v.z); }

void nVector::Transform(const nMatrix& m) {
    const float* e = m.M;
    // The inputs are copied because x is overwritten before y and z still need its old value.
    const float px = x, py = y, pz = z;
    x = px * e[0] + py * e[4] + pz * e[8] + e[12];
    y = px * e[1] + py * e[5] + pz * e[9] + e[13];
    z = px * e[2] + py * e[6] + pz * e[10] + e[14];
    w = 1.0f;
}
