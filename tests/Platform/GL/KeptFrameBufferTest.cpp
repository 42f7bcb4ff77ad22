/*
 * Tests KeptFrameBuffer on an offscreen OSMesa context. Drawing while the frame is bound lands in
 * the frame, and CopyToDefault puts it on the surface. The frame's content survives a simulated
 * swap, so a partial redraw can build on the last frame. SetUp creates the frame, which leaves its
 * framebuffer bound, and TearDown releases it before the fixture's context goes away.
 */
#include "Platform/GL/KeptFrameBuffer.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include "support/OffscreenGLFixture.h"

namespace Platform::GL {
namespace {

// The OSMesa surface stands for a window's back buffer; clearing it stands for a swap, after which the back
// buffer's content is undefined.
class KeptFrame : public OrvoTest::OffscreenGLFixture {
protected:
    void SetUp() override {
        OffscreenGLFixture::SetUp();
        // IsSupported is asked only after the fixture has made a context current.
        ASSERT_TRUE(KeptFrameBuffer::IsSupported());
        ASSERT_TRUE(m_frame.Create(kWidth, kHeight));
    }
    void TearDown() override {
        m_frame.Release();
        OffscreenGLFixture::TearDown();
    }
    // Binds the surface and fills it with one colour. Anything the frame fails to restore would
    // show as that fill.
    static void SwapBackBuffer() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Clear(0xFF808080u);
    }

    KeptFrameBuffer m_frame;
};

TEST_F(KeptFrame, DrawingGoesToTheFrameUntilItIsCopied) {
    FillRect(0, 0, kWidth, kHeight, 0xFFFF0000u);
    // Until the copy, the surface still shows the colour it was cleared to.
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u);
    m_frame.CopyToDefault();
    EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
}

TEST_F(KeptFrame, PartialRedrawAfterASwapStartsFromTheLastFrame) {
    FillRect(0, 0, kWidth, kHeight, 0xFFFF0000u);
    m_frame.CopyToDefault();
    SwapBackBuffer();
    // After the swap the frame must be bound again before drawing.
    m_frame.Bind();
    FillRect(0, 0, 8, 8, 0xFF00FF00u);
    m_frame.CopyToDefault();
    // The small rectangle shows the new colour, and the area outside it still holds the colour
    // drawn before the swap.
    EXPECT_EQ(Pixel(2, 2), 0xFF00FF00u);
    EXPECT_EQ(Pixel(30, 30), 0xFFFF0000u);
}

TEST_F(KeptFrame, CopyIsWholeUnderAScissorBoxAndKeepsIt) {
    FillRect(0, 0, kWidth, kHeight, 0xFF0000FFu);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 4, 4);
    // With a 4x4 scissor box set, the copy must still cover the whole surface, including a pixel
    // outside the box, and leave the scissor test enabled.
    m_frame.CopyToDefault();
    EXPECT_EQ(Pixel(40, 10), 0xFF0000FFu);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    glDisable(GL_SCISSOR_TEST);
}

// Release must delete the framebuffer and its colour renderbuffer and bind the surface again, so
// that later drawing shows up directly.
TEST_F(KeptFrame, ReleaseDeletesItsBuffersAndSendsDrawingBackToTheSurface) {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    ASSERT_NE(bound, 0);
    GLint colorBuffer = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &colorBuffer);
    ASSERT_TRUE(glIsRenderbuffer(static_cast<GLuint>(colorBuffer)));
    m_frame.Release();
    EXPECT_FALSE(glIsFramebuffer(static_cast<GLuint>(bound)));
    EXPECT_FALSE(glIsRenderbuffer(static_cast<GLuint>(colorBuffer)));
    EXPECT_FALSE(m_frame.IsCreated());
    FillRect(0, 0, 2, 2, 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(1, 1), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace Platform::GL
