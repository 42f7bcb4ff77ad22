#pragma once
// The OpenGL state in which the OpenGL renderer draws text: alpha blending, glyph textures tinted by the
// current colour (white), and pixels of no coverage left alone.
#include <GL/gl.h>

namespace OrvoTest {

inline void UseTextDrawingState() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 1.0f / 255.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glColor4f(1, 1, 1, 1);
}

}  // namespace OrvoTest
