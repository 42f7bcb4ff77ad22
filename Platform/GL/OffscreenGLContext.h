#pragma once
// OffscreenGLContext: an OSMesa rendering context drawing into memory of its own, for programs that draw
// without a window (the tests). Single-buffered: what is drawn is in the memory at once, and presenting only
// finishes the drawing. Programs that use it link OSMesa, not libGL.
#include <GL/osmesa.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/GL/GLContext.h"

namespace Platform::GL {

class OffscreenGLContext : public GLContext {
public:
    // Null when OSMesa cannot make the context.
    static std::unique_ptr<OffscreenGLContext> Create(int32_t width, int32_t height);
    // The GLContextFactory over Create; the window is ignored.
    static std::unique_ptr<GLContext> Factory(void* window, int32_t width, int32_t height,
                                              GLContextFailure& failure);
    ~OffscreenGLContext() override;

    bool MakeCurrent() override;
    bool Present() override;
    bool Resize(int32_t width, int32_t height) override;
    int32_t GetWidth() const override { return m_width; }
    int32_t GetHeight() const override { return m_height; }
    bool IsDoubleBuffered() const override { return false; }

    // The surface's pixel at (x, y), counted from the top left, as 0xAARRGGBB, as of the last Present; 0
    // outside the surface.
    uint32_t GetPixel(int32_t x, int32_t y) const;

private:
    OffscreenGLContext(OSMesaContext context, int32_t width, int32_t height);

    OSMesaContext m_context;
    int32_t m_width;
    int32_t m_height;
    // Rows from the top down; four bytes per pixel in the order B, G, R, A.
    std::vector<uint8_t> m_pixels;
};

}  // namespace Platform::GL
