#pragma once

#include "scene3ds/error_codes.h"

// 4x4 matrix, element (row i, column j) at M[4i + j]. Points are row vectors,
// so the translation sits in M[12..14]; handed to OpenGL unchanged the same
// floats are the column-major form of the same transform.
struct nMatrix {
    float M[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void Identity();
    void Clear();
    void CopyTo(nMatrix& out) const { out = *this; }
    // Affine product: a applied first, then b.
    static nMatrix Multiply(const nMatrix& a, const nMatrix& b);
    nMatrix& operator*=(const nMatrix& b);
    // Inverse of the 3x3 part for mutually orthogonal axis columns; the
    // translation is copied. 0, or 13 with an identity result for a zero column.
    nErrorCode Inverse(nMatrix& out) const;
};
