/*
 * Tests NextPowerOfTwo and LGLTexture, which uploads an image to a GL texture sized up to powers
 * of two while recording the content size it covers. A texture is made in one of two ways.
 * LoadFromBitmap takes an LBitmap. Create takes a GLImageData that wraps external pixels, together
 * with an internal format and option flags for nearest sampling, repeat or mipmaps. DrawQuad maps
 * a source rectangle in image pixels onto a destination rectangle (left, top, right, bottom) on
 * the surface, and the fixture reads pixels back, where 0xFF000000 is undrawn. The fixture writes
 * PNG files into a per-process temporary folder and removes it in TearDown.
 */
#include "Renderer/OpenGL/GLTexture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/OffscreenGLFixture.h"
#include "support/PngFixture.h"

namespace Orvo {
namespace {

namespace fs = std::filesystem;

// Pairs of input and expected result: non-positive input gives 0, 3 gives 4 and 129 gives 256, and
// anything above 16384, up to 1 << 30, is held at 16384.
TEST(NextPowerOfTwo, RoundsUpAndStopsAt16384) {
    const std::pair<int32_t, int32_t> cases[] = {{-5, 0},   {0, 0},         {1, 1},         {2, 2},
                                                 {3, 4},    {100, 128},     {128, 128},     {129, 256},
                                                 {16384, 16384}, {16385, 16384}, {1 << 30, 16384}};
    for (const auto& [n, power] : cases) {
        EXPECT_EQ(NextPowerOfTwo(n), power) << n;
    }
}

class GLTextureTest : public OrvoTest::OffscreenGLFixture {
protected:
    void SetUp() override {
        OffscreenGLFixture::SetUp();
        // The process id in the folder name keeps test processes that run at the same time apart.
        m_folder = fs::path(::testing::TempDir()) / ("gl-texture-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        OffscreenGLFixture::TearDown();
        fs::remove_all(m_folder);
    }

    // A bitmap of four quadrants: red, green / blue, white.
    ConstRCPtr<LBitmap> QuadrantBitmap(int32_t width, int32_t height) {
        // Pixels run row by row, and x >= width / 2 puts the middle column of an odd width on the
        // right; for 1 by 1 both tests hold at 0, so the only pixel is white.
        std::vector<uint32_t> argb(static_cast<size_t>(width * height));
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const bool right = x >= width / 2;
                const bool bottom = y >= height / 2;
                argb[static_cast<size_t>(y * width + x)] =
                    bottom ? (right ? 0xFFFFFFFFu : 0xFF0000FFu) : (right ? 0xFF00FF00u : 0xFFFF0000u);
            }
        }
        // The running count gives each bitmap within a test its own file name.
        const fs::path path = OrvoTest::WritePngFile(m_folder, "quadrants" + std::to_string(++m_made) + ".png",
                                                     width, height, argb);
        return LBitmap::Load(WString(path.string().c_str()));
    }

    fs::path m_folder;
    int m_made = 0;
};

TEST_F(GLTextureTest, BitmapTextureIsSizedInPowersOfTwoAndDrawsTheImage) {
    RCPtr<LGLTexture> texture(new LGLTexture());
    const ConstRCPtr<LBitmap> bitmap = QuadrantBitmap(100, 30);
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(texture->LoadFromBitmap(bitmap), S_OK);
    // 100 by 30 rounds up to 128 by 32, while the content stays 100 by 30, so drawing reaches only
    // 100/128 and 30/32 of the texture.
    EXPECT_EQ(texture->textureWidth, 128.0f);
    EXPECT_EQ(texture->textureHeight, 32.0f);
    EXPECT_EQ(texture->contentWidth, 100.0f);
    EXPECT_EQ(texture->contentHeight, 30.0f);
    EXPECT_EQ(texture->logicalWidth, 100.0f);
    EXPECT_TRUE(texture->source == bitmap);

    // GL_MODULATE multiplies each texel by the current colour, and white leaves the texel
    // unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    SetColor(0xFFFFFFFFu);
    // The left 40 columns of the image, at half their height: the red and blue quadrants only.
    texture->DrawQuad({0, 0, 40, 30}, {0, 0, 40, 15});
    EXPECT_EQ(Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(39, 4), 0xFFFF0000u);
    // The lower half of the 15-row destination shows source rows 15 to 29, which are the blue
    // quadrant.
    EXPECT_EQ(Pixel(20, 12), 0xFF0000FFu);
    // Column 40 is past the destination's right edge.
    EXPECT_EQ(Pixel(40, 4), 0xFF000000u);
    // The whole image one to one: the padding of the texture beyond 100 x 30 is never shown.
    texture->DrawQuad({0, 0, 100, 30}, {0, 16, 100, 46});
    EXPECT_EQ(Pixel(49, 17), 0xFFFF0000u);
    // width / 2 is 50, so columns 0 to 49 are red and columns 50 onward are green.
    EXPECT_EQ(Pixel(50, 17), 0xFF00FF00u);
    EXPECT_EQ(Pixel(5, 45), 0xFF0000FFu);
    // Row 47 lies below the bottom edge at 46, so no row of padding beyond the 30 content rows
    // appears.
    EXPECT_EQ(Pixel(5, 47), 0xFF000000u);
}

TEST_F(GLTextureTest, CurrentColourTintsTheTexture) {
    RCPtr<LGLTexture> texture(new LGLTexture());
    ASSERT_EQ(texture->LoadFromBitmap(QuadrantBitmap(2, 2)), S_OK);
    EXPECT_EQ(texture->textureWidth, 2.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    SetColor(0xFF00FF00u);
    // Green multiplied onto the white texel gives green.
    texture->DrawQuad({1, 1, 2, 2}, {0, 0, 1, 1});  // the white texel
    EXPECT_EQ(Pixel(0, 0), 0xFF00FF00u);
}

TEST_F(GLTextureTest, OnePixelBitmapGivesAOnePixelTexture) {
    RCPtr<LGLTexture> texture(new LGLTexture());
    ASSERT_EQ(texture->LoadFromBitmap(QuadrantBitmap(1, 1)), S_OK);
    EXPECT_EQ(texture->textureWidth, 1.0f);
    EXPECT_EQ(texture->textureHeight, 1.0f);
}

TEST_F(GLTextureTest, ZeroWidthImageGivesAZeroWidthTexture) {
    GLImageData image;
    uint32_t pixel = 0;
    // Width 0 with a stride of 0; Create still succeeds, and NextPowerOfTwo(0) gives the 0-wide
    // texture.
    image.SetExternal(&pixel, 0, 1, 0, 4, GL_BGRA, GL_UNSIGNED_BYTE);
    RCPtr<LGLTexture> texture(new LGLTexture());
    EXPECT_EQ(texture->Create(image, GL_RGBA8, 0, 1.0f), S_OK);
    EXPECT_EQ(texture->textureWidth, 0.0f);
    EXPECT_EQ(texture->textureHeight, 1.0f);
}

TEST_F(GLTextureTest, AlphaTextureCoversWhereTheImageIsDark) {
    uint32_t pixels[2] = {0xFF000000u, 0xFFFFFFFFu};  // black, white
    GLImageData image;
    image.SetExternal(pixels, 2, 1, 8, 4, GL_BGRA, GL_UNSIGNED_BYTE);
    RCPtr<LGLTexture> texture(new LGLTexture());
    // Both pixels are opaque, yet only the black one covers, so the alpha comes from how dark a
    // pixel is and not from its alpha byte.
    ASSERT_EQ(texture->Create(image, GL_ALPHA8, LGLTexture::OPTION_NEAREST, 1.0f), S_OK);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    SetColor(0xFFFF0000u);
    // The 2 by 1 texels stretch over 20 by 10: the left half shows the black texel and the right
    // half the white one.
    texture->DrawQuad({0, 0, 2, 1}, {0, 0, 20, 10});
    glDisable(GL_BLEND);
    EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
    // The white texel has no alpha, so blending leaves the black background.
    EXPECT_EQ(Pixel(15, 5), 0xFF000000u);
}

TEST_F(GLTextureTest, RepeatOptionScalesTheImageToFillTheTexture) {
    std::vector<uint32_t> pixels(3 * 3, 0xFF00FF00u);
    GLImageData image;
    image.SetExternal(pixels.data(), 3, 3, 12, 4, GL_BGRA, GL_UNSIGNED_BYTE);
    RCPtr<LGLTexture> texture(new LGLTexture());
    // Repeat scales the 3 by 3 image up to 4 by 4 in a buffer the image then owns, so the caller's
    // GLImageData is changed as well.
    ASSERT_EQ(texture->Create(image, GL_RGBA8, LGLTexture::OPTION_REPEAT, 1.0f), S_OK);
    EXPECT_EQ(texture->contentWidth, 4.0f);
    EXPECT_EQ(texture->contentHeight, 4.0f);
    EXPECT_EQ(image.width, 4);
    EXPECT_TRUE(image.ownsData);
    // GL_REPLACE shows texels whatever the current colour is.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    texture->DrawQuad({0, 0, 4, 4}, {0, 0, 16, 16});
    EXPECT_EQ(Pixel(15, 15), 0xFF00FF00u);
}

TEST_F(GLTextureTest, MipmappedTextureDrawsScaledDown) {
    std::vector<uint32_t> pixels(16 * 16, 0xFF0000FFu);
    GLImageData image;
    image.SetExternal(pixels.data(), 16, 16, 64, 4, GL_BGRA, GL_UNSIGNED_BYTE);
    RCPtr<LGLTexture> texture(new LGLTexture());
    ASSERT_EQ(texture->Create(image, GL_RGBA8, LGLTexture::OPTION_MIPMAPS, 1.0f), S_OK);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // 16 by 16 drawn into 2 by 2 is minified through the mipmap levels, and since the image is
    // uniform every level is blue.
    texture->DrawQuad({0, 0, 16, 16}, {0, 0, 2, 2});
    EXPECT_EQ(Pixel(1, 1), 0xFF0000FFu);
}

TEST_F(GLTextureTest, RecreatingReusesTheNameAndReleasingDeletesIt) {
    uint32_t pixel = 0xFFFFFFFFu;
    GLImageData image;
    image.SetExternal(&pixel, 1, 1, 4, 4, GL_BGRA, GL_UNSIGNED_BYTE);
    RCPtr<LGLTexture> texture(new LGLTexture());
    ASSERT_EQ(texture->Create(image, GL_RGBA8, 0, 1.0f), S_OK);
    const GLuint name = texture->name;
    EXPECT_TRUE(glIsTexture(name));
    // Creating again on the same object keeps its GL name, and releasing the last reference
    // deletes that name.
    ASSERT_EQ(texture->Create(image, GL_RGBA8, 0, 1.0f), S_OK);
    EXPECT_EQ(texture->name, name);
    texture = nullptr;
    EXPECT_FALSE(glIsTexture(name));
}

}  // namespace
}  // namespace Orvo
