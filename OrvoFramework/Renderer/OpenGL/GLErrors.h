#pragma once
// The OpenGL building blocks never raise a failing call: they drain the errors it left after each group of
// calls, so that the next group's check sees only its own, and report through their results.
#include <GL/gl.h>

namespace Orvo {

inline void DrainGLErrors() {
    // A lost context keeps reporting; the bound keeps that from spinning.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace Orvo
