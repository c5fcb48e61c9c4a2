/*
 * Checks the vector, matrix and quaternion helpers against hand-computed values: vector
 * differences and transforms, matrix inverse and multiplication order, and quaternion inverse,
 * log, exp, slerp variants, axis-angle conversion and printing. A default nMatrix acts as the
 * identity in these tests. M is used as 16 floats, with translation in M[12] to M[14] and points
 * applied as row vectors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene3ds/error_codes.h"
#include "scene3ds/matrix.h"
#include "scene3ds/quaternion.h"
#include "scene3ds/vector.h"

namespace {

constexpr float kPi = 3.1415927f;

// Compares each component with an absolute tolerance, so the sign counts and q does not match -q.
void ExpectQuat(const nQuaternion& q, float w, float x, float y, float z, float tol = 1e-6f) {
    EXPECT_NEAR(q.w, w, tol);
    EXPECT_NEAR(q.x, x, tol);
    EXPECT_NEAR(q.y, y, tol);
    EXPECT_NEAR(q.z, z, tol);
}

TEST(VectorMath, DifferenceNegationAndTransform) {
    // Difference subtracts x, y and z, giving (4, 3, 2), and sets w to 1 whatever the inputs' w
    // values (7 and 9). Negated below likewise sets w to 1.
    const nVector d = nVector::Difference(nVector(5, 5, 5, 7), nVector(1, 2, 3, 9));
    EXPECT_EQ(d.x, 4);
    EXPECT_EQ(d.y, 3);
    EXPECT_EQ(d.z, 2);
    EXPECT_EQ(d.w, 1);
    const nVector n = nVector(1, -2, 3, 5).Negated();
    EXPECT_EQ(n.w, 1);
    EXPECT_EQ(n.y, 2);
    nVector v(1, 2, 3, 9);
    nVector::SwapYZ(v);
    EXPECT_EQ(v.y, 3);
    EXPECT_EQ(v.z, 2);
    nMatrix m;
    m.M[12] = 10;  // translation row
    m.M[1] = 1;    // x also feeds y
    nVector p(1, 2, 3, 0);
    // The translation row is applied even though p.w is 0, and w becomes 1. This gives x = 1 + 10
    // = 11 and y = 1·1 + 2·1 = 3.
    p.Transform(m);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 3);
    EXPECT_EQ(p.z, 3);
    EXPECT_EQ(p.w, 1);
}

TEST(MatrixMath, InverseOfOrthogonalAxes) {
    nMatrix scaled;
    scaled.M[0] = 2;
    nMatrix inv;
    // A pure scale on the diagonal inverts to its reciprocal, 1/2 = 0.5, while the other axes stay
    // 1.
    EXPECT_EQ(scaled.Inverse(inv), kErrNone);
    EXPECT_EQ(inv.M[0], 0.5f);
    EXPECT_EQ(inv.M[5], 1.0f);
    EXPECT_EQ(inv.M[10], 1.0f);

    nMatrix rot;  // 90 degrees about z
    rot.M[0] = 0, rot.M[1] = 1, rot.M[4] = -1, rot.M[5] = 0;
    rot.M[12] = 7;
    // The 3x3 rotation part is inverted, which for this turn swaps the signs of M[1] and M[4].
    EXPECT_EQ(rot.Inverse(inv), kErrNone);
    EXPECT_EQ(inv.M[1], -1);
    EXPECT_EQ(inv.M[4], 1);
    EXPECT_EQ(inv.M[12], 7);  // translation copied, not inverted

    nMatrix singular;
    singular.M[5] = 0;
    inv.M[0] = 42;
    // Zeroing M[5] makes the matrix singular. Inverse then reports the error and resets the output
    // to identity, so M[0] goes from 42 back to 1.
    EXPECT_EQ(singular.Inverse(inv), kErrSingularMatrix);
    EXPECT_EQ(inv.M[0], 1.0f);
    EXPECT_EQ(inv.M[5], 1.0f);
}

TEST(MatrixMath, MultiplyAppliesFirstOperandFirst) {
    nMatrix t;
    t.M[12] = 1;
    nQuaternion q = nQuaternion::FromAxisAngle(kPi / 2, 0, 0, 1);
    nMatrix r;
    q.ToMatrix(r);
    // The origin is first moved to (1, 0, 0) by t and then turned 90 degrees about z by r.
    const nMatrix p = nMatrix::Multiply(t, r);
    nVector origin(0, 0, 0);
    origin.Transform(p);
    EXPECT_NEAR(origin.x, 0, 1e-6);
    EXPECT_NEAR(origin.y, 1, 1e-6);  // translated, then turned about z
}

TEST(QuaternionMath, EdgeCases) {
    struct Case {
        const char* name;
        nQuaternion got;
        nQuaternion want;
    };
    // The axis (0.6, 0, 0.8) already has length 1.
    const nQuaternion a = nQuaternion::FromAxisAngle(0.7f, 0.6f, 0.0f, 0.8f);
    const nQuaternion minusA = a.Scaled(-1);
    // Inverse divides by the squared norm: 2/4 = 0.5. Slerp toward -a returns a, because -a is the
    // same rotation on the short path. UnitInverse normalises (2, 0, 2, 0) to length 1 and negates
    // its vector part.
    const Case cases[] = {
        {"inverse of 2", nQuaternion{2, 0, 0, 0}.Inverse(), {0.5f, 0, 0, 0}},
        {"inverse of unit shortcut", nQuaternion{1, 0, 0, 0}.Inverse(), {1, 0, 0, 0}},
        {"log of pure x", nQuaternion{0, 1, 0, 0}.Log(), {0, 1.5707964f, 0, 0}},
        {"exp of zero", nQuaternion{0, 0, 0, 0}.Exp(), {1, 0, 0, 0}},
        {"slerp to negated self", nQuaternion::Slerp(a, minusA, 0, 0.5f), a},
        {"slerp long with spin on equal ends", nQuaternion::SlerpLong(a, a, 1, 0.3f), a},
        // Log scales the vector part by the half angle, not by half angle / sin.
        {"log of a half-radian turn",
         nQuaternion{std::cos(0.5f), std::sin(0.5f), 0, 0}.Log(),
         {0, std::sin(0.5f) * 0.5f, 0, 0}},
        {"product with inverse", nQuaternion::Product(a, a.Inverse()), {1, 0, 0, 0}},
        {"unit inverse", nQuaternion{2, 0, 2, 0}.UnitInverse(), {0.70710678f, 0, -0.70710678f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectQuat(c.got, c.want.w, c.want.x, c.want.y, c.want.z, 2e-6f);
    }
}

TEST(QuaternionMath, SlerpSpinsAndLongPath) {
    const nQuaternion a = nQuaternion::Identity();
    const nQuaternion b = nQuaternion::FromAxisAngle(kPi / 2, 0, 0, 1);
    // Halfway on the short path: 45 degrees.
    ExpectQuat(nQuaternion::Slerp(a, b, 0, 0.5f), std::cos(kPi / 8), 0, 0, std::sin(kPi / 8));
    // One extra half-turn in quaternion space: a full extra turn of the rotation.
    const nQuaternion spun = nQuaternion::SlerpLong(a, b, 1, 0.5f);
    // Omega is the angle between the two quaternions: π/4 for this 90-degree turn.
    const float half = (kPi / 4 + kPi) / 2;  // half of (omega + pi)
    ExpectQuat(spun, std::cos(half), 0, 0, std::sin(half), 1e-5f);
    // SlerpLong does not flip a negative dot product: it takes the long way.
    const nQuaternion far = b.Scaled(-1);
    const nQuaternion longWay = nQuaternion::SlerpLong(a, far, 0, 0.5f);
    const nQuaternion shortWay = nQuaternion::Slerp(a, far, 0, 0.5f);
    // A dot product more than 0.1 away from 1 shows the two paths give clearly different results.
    EXPECT_GT(std::fabs(nQuaternion::Dot(longWay, shortWay) - 1.0f), 0.1f);
}

TEST(QuaternionMath, AxisAngleAndMatrix) {
    float angle, x, y, z;
    // The identity yields a zero angle and an all-zero axis, not a default axis.
    nQuaternion::Identity().ToAxisAngle(angle, x, y, z);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);

    nQuaternion::FromAxisAngle(1.2f, 0, 1, 0).ToAxisAngle(angle, x, y, z);
    EXPECT_NEAR(angle, 1.2f, 1e-5);
    EXPECT_NEAR(y, 1, 1e-5);

    nMatrix m;
    // Half a turn about y sends +x to -x.
    nQuaternion::FromAxisAngle(kPi, 0, 1, 0).ToMatrix(m);
    nVector p(1, 0, 0);
    p.Transform(m);
    EXPECT_NEAR(p.x, -1, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);
    EXPECT_NEAR(p.z, 0, 1e-6);
}

TEST(QuaternionMath, LogDifferenceIsLogOfRelativeRotation) {
    const nQuaternion a = nQuaternion::FromAxisAngle(0.4f, 1, 0, 0);
    const nQuaternion b = nQuaternion::FromAxisAngle(1.0f, 1, 0, 0);
    const nQuaternion d = nQuaternion::LogDifference(a, b);
    // The result points from a to b, so the x component is +0.3; with the arguments swapped it
    // would be -0.3.
    ExpectQuat(d, 0, 0.3f, 0, 0, 1e-6f);  // half of the 0.6 rad difference
}

TEST(QuaternionMath, PrintFormat) {
    testing::internal::CaptureStdout();
    nQuaternion::Identity().Print();
    nQuaternion{-12.3456f, 0.5f, 1234.5f, 0}.Print();
    // Each value is printed in a 9-character field with three decimals, so -12.3456 rounds to
    // -12.346.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "w:     1.000 x:     0.000 y:     0.000 z:     0.000\n"
              "w:   -12.346 x:     0.500 y:  1234.500 z:     0.000\n");
}

}  // namespace
