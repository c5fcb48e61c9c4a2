#pragma once

// Four-component point or direction (w = 1 for points) and an RGB colour, in
// single precision like everything the scene library computes.
struct nMatrix;

// Pi in single precision, the one value everything that turns by angles uses.
inline constexpr float kPi = 3.1415927f;

struct nVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    nVector() = default;
    nVector(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
    nVector(float vx, float vy, float vz, float vw) : x(vx), y(vy), z(vz), w(vw) {}

    void Set(float vx, float vy, float vz) { *this = nVector(vx, vy, vz); }
    float Length() const;
    nVector Negated() const { return nVector(-x, -y, -z); }
    static nVector Difference(const nVector& a, const nVector& b) {
        return nVector(a.x - b.x, a.y - b.y, a.z - b.z);
    }
    nVector& operator+=(const nVector& v);
    nVector& operator-=(const nVector& v);
    void Copy(nVector& out) const { out = *this; }
    // File axes (Z up) to engine axes (Y up) and back: exchanges y and z.
    static void SwapYZ(nVector& v);
    // Row-vector transform of x, y, z by m; w becomes 1.
    void Transform(const nMatrix& m);
};

struct nColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    void Set(float cr, float cg, float cb) {
        r = cr;
        g = cg;
        b = cb;
    }
};
