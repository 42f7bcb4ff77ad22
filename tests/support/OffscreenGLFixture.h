#pragma once
// An OSMesa context for tests that draw with OpenGL, current for the test's length, with the renderer's
// coordinates: pixels, origin top left, y down. Only programs that link OSMesa (OrvoGLOffscreen) use it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Platform/GL/OffscreenGLContext.h"

namespace OrvoTest {

class OffscreenGLFixture : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 64;
    static constexpr int32_t kHeight = 48;

    void SetUp() override {
        m_context = Platform::GL::OffscreenGLContext::Create(kWidth, kHeight);
        ASSERT_TRUE(m_context);
        ASSERT_TRUE(m_context->MakeCurrent());
        UsePixelCoordinates(kWidth, kHeight);
        Clear(0xFF000000u);
    }
    void TearDown() override { m_context.reset(); }

    static void UsePixelCoordinates(int32_t width, int32_t height) {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    static void SetColor(uint32_t argb) {
        glColor4ub(static_cast<GLubyte>(argb >> 16), static_cast<GLubyte>(argb >> 8), static_cast<GLubyte>(argb),
                   static_cast<GLubyte>(argb >> 24));
    }
    static void Clear(uint32_t argb) {
        glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    static void FillRect(float left, float top, float right, float bottom, uint32_t argb) {
        SetColor(argb);
        glRectf(left, top, right, bottom);
    }
    // The surface's pixel at (x, y), from the top left, as 0xAARRGGBB, once drawing has finished.
    uint32_t Pixel(int32_t x, int32_t y) const {
        m_context->Present();
        return m_context->GetPixel(x, y);
    }

    std::unique_ptr<Platform::GL::OffscreenGLContext> m_context;
};

}  // namespace OrvoTest
