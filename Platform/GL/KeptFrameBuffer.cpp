/*
 * Keeps frames in a framebuffer object with a single RGBA8 renderbuffer. Create binds it for
 * drawing, CopyToDefault blits it to the window's framebuffer and binds it again, and Release or
 * Abandon return it to the empty state that IsCreated reports.
 */
#include "Platform/GL/KeptFrameBuffer.h"

#include <GL/glext.h>

#include "Platform/GL/GLExtensions.h"

namespace Platform::GL {

KeptFrameBuffer::~KeptFrameBuffer() { Release(); }

bool KeptFrameBuffer::IsSupported() { return HasGLExtension("GL_ARB_framebuffer_object"); }

bool KeptFrameBuffer::Create(int32_t width, int32_t height) {
    // Remaking first deletes the old buffers, so Create can be called again on each resize.
    Release();
    glGenFramebuffers(1, &m_frameBuffer);
    glGenRenderbuffers(1, &m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    // A size of zero or less is stored as 1 so that the buffer can still be made, while m_width
    // and m_height keep the size given, so a later copy covers no pixels.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width > 0 ? width : 1, height > 0 ? height : 1);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    // An incomplete framebuffer is deleted again, leaving IsCreated false.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void KeptFrameBuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer); }

void KeptFrameBuffer::CopyToDefault() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box the renderer clips with would cut the copy short.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    // The blit changed both the read and the draw binding, so drawing is sent back to the kept
    // frame.
    Bind();
}

void KeptFrameBuffer::Release() {
    if (m_frameBuffer != 0) {
        // The default framebuffer is bound first, so that nothing stays bound to the name being
        // deleted.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_frameBuffer);
        m_frameBuffer = 0;
    }
    if (m_colorBuffer != 0) {
        glDeleteRenderbuffers(1, &m_colorBuffer);
        m_colorBuffer = 0;
    }
    m_width = 0;
    m_height = 0;
}

void KeptFrameBuffer::Abandon() {
    m_frameBuffer = 0;
    m_colorBuffer = 0;
    m_width = 0;
    m_height = 0;
}

}  // namespace Platform::GL
