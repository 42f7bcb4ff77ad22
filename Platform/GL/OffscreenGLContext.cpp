#include "Platform/GL/OffscreenGLContext.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace Platform::GL {

namespace {

// A surface of no pixels cannot be made current; such a context keeps one pixel.
int32_t AtLeastOne(int32_t extent) { return extent > 0 ? extent : 1; }

}  // namespace

OffscreenGLContext::OffscreenGLContext(OSMesaContext context, int32_t width, int32_t height)
    : m_context(context), m_width(width), m_height(height),
      m_pixels(static_cast<size_t>(AtLeastOne(width)) * static_cast<size_t>(AtLeastOne(height)) * 4) {}

std::unique_ptr<OffscreenGLContext> OffscreenGLContext::Create(int32_t width, int32_t height) {
    // Colour only: the renderer asks for no depth, stencil or accumulation buffer. Made while another
    // context is current, it shares that one's textures and display lists, as a window's context does.
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_BGRA, 0, 0, 0, OSMesaGetCurrentContext());
    if (context == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<OffscreenGLContext>(new OffscreenGLContext(context, width, height));
}

std::unique_ptr<GLContext> OffscreenGLContext::Factory(void* window, int32_t width, int32_t height,
                                                       GLContextFailure& failure) {
    std::unique_ptr<OffscreenGLContext> context = Create(width, height);
    if (!context) {
        failure = GLContextFailure::CreateContext;
        return nullptr;
    }
    if (!context->MakeCurrent()) {
        failure = GLContextFailure::MakeCurrent;
        return nullptr;
    }
    failure = GLContextFailure::None;
    return context;
}

OffscreenGLContext::~OffscreenGLContext() {
    if (OSMesaGetCurrentContext() == m_context) {
        OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    }
    OSMesaDestroyContext(m_context);
}

bool OffscreenGLContext::MakeCurrent() {
    if (!OSMesaMakeCurrent(m_context, m_pixels.data(), GL_UNSIGNED_BYTE, AtLeastOne(m_width), AtLeastOne(m_height))) {
        return false;
    }
    // Rows in memory run from the top down, as the renderer's window coordinates do.
    OSMesaPixelStore(OSMESA_Y_UP, 0);
    return true;
}

bool OffscreenGLContext::Present() {
    // OSMesa brings its memory up to date when drawing into the surface itself finishes; drawing into a
    // frame buffer object is not copied there.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (bound != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glFinish();
    if (bound != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    }
    return true;
}

bool OffscreenGLContext::Resize(int32_t width, int32_t height) {
    m_width = width;
    m_height = height;
    m_pixels.assign(static_cast<size_t>(AtLeastOne(width)) * static_cast<size_t>(AtLeastOne(height)) * 4, 0);
    return OSMesaGetCurrentContext() != m_context || MakeCurrent();
}

uint32_t OffscreenGLContext::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    const uint8_t* pixel = &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    return uint32_t{pixel[3]} << 24 | uint32_t{pixel[2]} << 16 | uint32_t{pixel[1]} << 8 | pixel[0];
}

}  // namespace Platform::GL
