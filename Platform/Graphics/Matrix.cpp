/*
 * Implements the matrix's scaling and point mapping over its six elements. Also implements the
 * status-returning functions that create, scale, read and delete matrices; these check their
 * arguments before calling into Matrix.
 */
#include "Platform/Graphics/Matrix.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Platform::Graphics {

namespace {

bool IsKnownOrder(MatrixOrder order) { return order == MatrixOrder::Prepend || order == MatrixOrder::Append; }

}  // namespace

void Matrix::Scale(float sx, float sy, MatrixOrder order) {
    Elements& m = m_elements;
    // Example: the identity with dx = 10, scaled by 2, sends (1, 0) to (12, 0) when prepended,
    // leaving the offset as it is. Appended, it sends (1, 0) to (22, 0), since dx becomes 20.
    if (order == MatrixOrder::Prepend) {
        // The scaling acts first, on the point itself: the rows of the matrix scale.
        m[0] *= sx;
        m[1] *= sx;
        m[2] *= sy;
        m[3] *= sy;
    } else {
        // The scaling acts last, on the result: its columns scale, the offset with them.
        m[0] *= sx;
        m[2] *= sx;
        m[4] *= sx;
        m[1] *= sy;
        m[3] *= sy;
        m[5] *= sy;
    }
}

PointF Matrix::Apply(PointF point) const {
    const Elements& m = m_elements;
    return PointF{point.x * m[0] + point.y * m[2] + m[4], point.x * m[1] + point.y * m[3] + m[5]};
}

Status CreateMatrix(Matrix** matrix) {
    if (matrix == nullptr) {
        return Status::InvalidParameter;
    }
    *matrix = new (std::nothrow) Matrix();
    // A failed allocation leaves *matrix null and answers OutOfMemory.
    return *matrix ? Status::Ok : Status::OutOfMemory;
}

Status DeleteMatrix(Matrix* matrix) {
    if (matrix == nullptr) {
        return Status::InvalidParameter;
    }
    delete matrix;
    return Status::Ok;
}

Status ScaleMatrix(Matrix* matrix, float sx, float sy, MatrixOrder order) {
    if (matrix == nullptr || !std::isfinite(sx) || !std::isfinite(sy) || !IsKnownOrder(order)) {
        return Status::InvalidParameter;
    }
    matrix->Scale(sx, sy, order);
    return Status::Ok;
}

Status GetMatrixElements(const Matrix* matrix, float* elements) {
    if (matrix == nullptr || elements == nullptr) {
        return Status::InvalidParameter;
    }
    // elements must have room for six floats.
    std::copy(matrix->GetElements().begin(), matrix->GetElements().end(), elements);
    return Status::Ok;
}

}  // namespace Platform::Graphics
