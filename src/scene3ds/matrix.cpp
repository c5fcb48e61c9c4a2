/*
 * Implements nMatrix's operations on the row-vector layout from matrix.h. Products treat the
 * fourth column as fixed at (0, 0, 0, 1), and the inverse handles only matrices whose axis columns
 * are mutually orthogonal.
 */
#include "scene3ds/matrix.h"

#include <utility>

#include "scene3ds/error_codes.h"

void nMatrix::Identity() { *this = nMatrix(); }

void nMatrix::Clear() {
    for (float& e : M) e = 0.0f;
}

// Each 3x3 entry is a row of a times a column of b. The translation row is a's translation turned
// by b's 3x3 plus b's translation. The fourth columns of a and b are never read.
nMatrix nMatrix::Multiply(const nMatrix& a, const nMatrix& b) {
    nMatrix p;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            p.M[4 * i + j] =
                a.M[4 * i] * b.M[j] + a.M[4 * i + 1] * b.M[4 + j] + a.M[4 * i + 2] * b.M[8 + j];
        }
    }
    for (int j = 0; j < 3; ++j) {
        p.M[12 + j] = a.M[12] * b.M[j] + a.M[13] * b.M[4 + j] + a.M[14] * b.M[8 + j] + b.M[12 + j];
    }
    p.M[3] = p.M[7] = p.M[11] = 0.0f;
    p.M[15] = 1.0f;
    return p;
}

nMatrix& nMatrix::operator*=(const nMatrix& b) {
    *this = Multiply(*this, b);
    return *this;
}

// Column i is divided by its squared length s, so a column of length 2 is divided by 4. After the
// transpose, row i is that column over its squared length, which inverts orthogonal axes.
nErrorCode nMatrix::Inverse(nMatrix& out) const {
    nMatrix t;
    for (int i = 0; i < 3; ++i) {
        const float s = M[i] * M[i] + M[4 + i] * M[4 + i] + M[8 + i] * M[8 + i];
        if (s == 0.0f) {
            out.Identity();
            return kErrSingularMatrix;
        }
        for (int k = 0; k < 3; ++k) t.M[4 * k + i] = M[4 * k + i] / s;
        t.M[12 + i] = M[12 + i];
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) std::swap(t.M[4 * i + j], t.M[4 * j + i]);
    }
    out = t;
    return kErrNone;
}
