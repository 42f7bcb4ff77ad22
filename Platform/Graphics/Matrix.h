#pragma once
// An affine transformation of the plane, as the graphics library's paths are transformed with. A point
// (x, y) goes to (x m11 + y m21 + dx, x m12 + y m22 + dy).
#include <array>
#include <memory>

#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/GraphicsTypes.h"

namespace Platform::Graphics {

class Matrix {
public:
    // The elements in the order m11, m12, m21, m22, dx, dy; a new matrix is the identity.
    using Elements = std::array<float, 6>;

    const Elements& GetElements() const { return m_elements; }
    void SetElements(const Elements& elements) { m_elements = elements; }
    void Scale(float sx, float sy, MatrixOrder order);
    PointF Apply(PointF point) const;

private:
    Elements m_elements{1, 0, 0, 1, 0, 0};
};

Status CreateMatrix(Matrix** matrix);
Status DeleteMatrix(Matrix* matrix);
// Scales by (sx, sy) before (Prepend) or after (Append) what the matrix already does.
Status ScaleMatrix(Matrix* matrix, float sx, float sy, MatrixOrder order);
Status GetMatrixElements(const Matrix* matrix, float* elements);

struct MatrixDeleter {
    void operator()(Matrix* matrix) const { DeleteMatrix(matrix); }
};
using MatrixPtr = std::unique_ptr<Matrix, MatrixDeleter>;

}  // namespace Platform::Graphics
