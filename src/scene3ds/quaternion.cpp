/*
 * Quaternion arithmetic for keyframe rotations: products, inverses, exponential and logarithm
 * forms, axis-angle conversion, and conversion to nMatrix's row-vector layout. It also provides
 * two spherical interpolations sharing one weight routine. Components are in w, x, y, z order, and
 * every function works on values alone with no shared state.
 */
#include "scene3ds/quaternion.h"

#include <cmath>
#include <cstdio>

#include "scene3ds/matrix.h"
#include "scene3ds/vector.h"

namespace {

constexpr float kHalfPi = kPi / 2.0f;
// Below this, a sine or 1 - cosine counts as zero, and the code falls back to linear weights or a
// zero axis.
constexpr float kNearOne = 1e-6f;

nQuaternion Mix(const nQuaternion& a, float k0, const nQuaternion& b, float k1) {
    return {k0 * a.w + k1 * b.w, k0 * a.x + k1 * b.x, k0 * a.y + k1 * b.y, k0 * a.z + k1 * b.z};
}

// Weights of a spherical interpolation over the angle whose cosine is c.
void SphericalWeights(float c, float spin, float t, float& k0, float& k1) {
    const float omega = std::acos(c);
    const float s = std::sin(omega);
    // For integer spin the end point is still b up to sign. At t = 1, k0 =
    // sin(-spin·pi)/sin(omega) = 0 and k1 = ±1, with the path taking spin extra half-turns.
    const float phi = omega + spin * kPi;
    k0 = std::sin(omega - t * phi) / s;
    k1 = std::sin(t * phi) / s;
}

}  // namespace

float nQuaternion::Length() const { return std::sqrt(w * w + x * x + y * y + z * z); }

float nQuaternion::CosAngle(const nQuaternion& a, const nQuaternion& b) {
    return Dot(a, b) * (1.0f / (b.Length() * a.Length()));
}

nQuaternion nQuaternion::Product(const nQuaternion& a, const nQuaternion& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x};
}

nQuaternion nQuaternion::Inverse() const {
    const float n = w * w + x * x + y * y + z * z;
    // A unit quaternion skips the division; any other quaternion's conjugate is divided by its
    // squared norm.
    const float s = n == 1.0f ? 1.0f : 1.0f / n;
    return {w * s, -x * s, -y * s, -z * s};
}

nQuaternion nQuaternion::UnitInverse() const {
    const nQuaternion n = Normalized();
    return {n.w, -n.x, -n.y, -n.z};
}

// Maps (w, v) to (cos|v|, sin|v|·v/|v|), ignoring w. A zero vector gives (1, 0, 0, 0).
nQuaternion nQuaternion::Exp() const {
    const float theta = std::sqrt(x * x + y * y + z * z);
    const float s = theta > 0.0f ? std::sin(theta) / theta : 1.0f;
    return {std::cos(theta), x * s, y * s, z * s};
}

nQuaternion nQuaternion::Log() const {
    const float theta = std::sqrt(x * x + y * y + z * z);
    const float phi = w != 0.0f ? std::atan(theta / w) : kHalfPi;
    return {0.0f, x * phi, y * phi, z * phi};
}

// Log of a⁻¹b. Its vector part is scaled by phi/len, where phi = atan(len / cosine of the angle
// between a and b). For a = b, len is 0 and phi is 0, so the result is zero.
nQuaternion nQuaternion::LogDifference(const nQuaternion& a, const nQuaternion& b) {
    const nQuaternion d = Product(a.Inverse(), b);
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float c = CosAngle(a, b);
    float phi = c == 0.0f ? kHalfPi : std::atan(len / c);
    if (len != 0.0f) phi /= len;
    return {0.0f, d.x * phi, d.y * phi, d.z * phi};
}

nQuaternion nQuaternion::FromAxisAngle(float angle, float ax, float ay, float az) {
    const float h = angle / 2.0f;
    const float s = std::sin(h);
    return {std::cos(h), ax * s, ay * s, az * s};
}

// When the sine of the half angle is within 1e-6 of zero, the axis is undefined and comes back as
// zero.
void nQuaternion::ToAxisAngle(float& angle, float& ax, float& ay, float& az) const {
    const nQuaternion n = Normalized();
    const float beta = std::acos(n.w);
    angle = 2.0f * beta;
    const float s = std::sin(beta);
    if (std::fabs(s) > kNearOne) {
        ax = n.x / s;
        ay = n.y / s;
        az = n.z / s;
    } else {
        ax = ay = az = 0.0f;
    }
}

// Rotation written for row vectors, the transpose of the column-vector form. The translation and
// fourth column stay as Identity left them.
void nQuaternion::ToMatrix(nMatrix& out) const {
    out.Identity();
    float* m = out.M;
    m[0] = 1 - 2 * y * y - 2 * z * z;
    m[1] = 2 * x * y + 2 * w * z;
    m[2] = 2 * x * z - 2 * w * y;
    m[4] = 2 * x * y - 2 * w * z;
    m[5] = 1 - 2 * x * x - 2 * z * z;
    m[6] = 2 * y * z + 2 * w * x;
    m[8] = 2 * x * z + 2 * w * y;
    m[9] = 2 * y * z - 2 * w * x;
    m[10] = 1 - 2 * x * x - 2 * y * y;
}

// When the dot product is negative, b's sign is flipped so the shorter arc is taken. Nearly equal
// inputs fall back to linear weights 1 - t and t.
nQuaternion nQuaternion::Slerp(const nQuaternion& a, const nQuaternion& b, float spin, float t) {
    float c = Dot(a, b);
    float sign = 1.0f;
    if (c < 0.0f) {
        c = -c;
        sign = -1.0f;
    }
    float k0 = 1.0f - t, k1 = t;
    if (1.0f - c >= kNearOne) SphericalWeights(c, spin, t, k0, k1);
    return Mix(a, k0, b, k1 * sign);
}

// Uses the same weights without the sign flip, so a negative dot product follows the longer arc.
// The linear fallback applies near both c = 1 and c = -1.
nQuaternion nQuaternion::SlerpLong(const nQuaternion& a, const nQuaternion& b, float spin,
                                   float t) {
    const float c = Dot(a, b);
    float k0 = 1.0f - t, k1 = t;
    if (1.0f - std::fabs(c) >= kNearOne) SphericalWeights(c, spin, t, k0, k1);
    return Mix(a, k0, b, k1);
}

void nQuaternion::Print() const {
    std::printf("w: %9.3f x: %9.3f y: %9.3f z: %9.3f\n", w, x, y, z);
}
