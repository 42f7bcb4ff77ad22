#pragma once
// KeptFrameBuffer: a framebuffer object that a window context draws into instead of the window's back
// buffer. A swap leaves the back buffer undefined, but the renderer redraws only the part of a frame that
// changed; so frames are drawn here, where they stay, and copied to the back buffer just before each swap.
// Needs the context it was made in to be current for every call, the destructor included.
#include <GL/gl.h>

#include <cstdint>

namespace Platform::GL {

class KeptFrameBuffer {
public:
    KeptFrameBuffer() = default;
    KeptFrameBuffer(const KeptFrameBuffer&) = delete;
    KeptFrameBuffer& operator=(const KeptFrameBuffer&) = delete;
    ~KeptFrameBuffer();

    // Whether the current context can make one.
    static bool IsSupported();
    // Makes (or remakes) the colour buffer at the size, of undefined content; false when the context
    // refuses. Drawing then goes to it.
    bool Create(int32_t width, int32_t height);
    // Sends drawing to the kept frame.
    void Bind() const;
    // Copies the kept frame to the default framebuffer's draw buffer; drawing still goes to the kept frame.
    void CopyToDefault() const;
    void Release();
    // Forgets the buffers without deleting them, for a context that cannot be made current any more: the
    // frame buffer goes with the context, the colour buffer with the last context that shares it.
    void Abandon();

    bool IsCreated() const { return m_frameBuffer != 0; }

private:
    GLuint m_frameBuffer = 0;
    GLuint m_colorBuffer = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

}  // namespace Platform::GL
