#pragma once

struct nMatrix;

// Quaternion (w, x, y, z), w the scalar part. Value-initialised it is the
// cleared quaternion (0, 0, 0, 0); Identity() gives (1, 0, 0, 0).
struct nQuaternion {
    float w = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static nQuaternion Identity() { return {1.0f, 0.0f, 0.0f, 0.0f}; }
    void Set(float qw, float qx, float qy, float qz) { *this = {qw, qx, qy, qz}; }
    void Copy(nQuaternion& out) const { out = *this; }

    nQuaternion Scaled(float s) const { return {s * w, s * x, s * y, s * z}; }
    float Length() const;
    nQuaternion Normalized() const { return Scaled(1.0f / Length()); }
    static float Dot(const nQuaternion& a, const nQuaternion& b) {
        return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static float CosAngle(const nQuaternion& a, const nQuaternion& b);
    static nQuaternion Product(const nQuaternion& a, const nQuaternion& b);
    nQuaternion Inverse() const;
    nQuaternion UnitInverse() const;
    nQuaternion Exp() const;
    nQuaternion Log() const;
    // Logarithm of a^-1 * b.
    static nQuaternion LogDifference(const nQuaternion& a, const nQuaternion& b);
    static nQuaternion FromAxisAngle(float angle, float ax, float ay, float az);
    void ToAxisAngle(float& angle, float& ax, float& ay, float& az) const;
    // Row-vector rotation matrix of a unit quaternion.
    void ToMatrix(nMatrix& out) const;
    // Shortest-path interpolation; spin adds half-turns in quaternion space.
    static nQuaternion Slerp(const nQuaternion& a, const nQuaternion& b, float spin, float t);
    // The same without the sign flip, so a path may go the long way round.
    static nQuaternion SlerpLong(const nQuaternion& a, const nQuaternion& b, float spin, float t);
    void Print() const;
};
