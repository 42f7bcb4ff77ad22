#include "Renderer/OpenGL/GLImageData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Orvo {
namespace {

struct AlphaCase {
    uint32_t pixel;
    uint8_t alpha;
};

class ColourToAlpha : public ::testing::TestWithParam<AlphaCase> {};

// Two pixels of the same word in a row whose stride leaves a gap, so that padding cannot hide a misread row.
TEST_P(ColourToAlpha, DarkBecomesOpaqueAndWhiteTransparent) {
    uint32_t pixels[2 * 3] = {};
    for (int row = 0; row < 2; ++row) {
        pixels[row * 3] = GetParam().pixel;
        pixels[row * 3 + 1] = GetParam().pixel;
        pixels[row * 3 + 2] = 0xDEADBEEFu;
    }
    GLImageData image;
    image.SetExternal(pixels, 2, 2, 12, 4, GL_BGRA, GL_UNSIGNED_BYTE);
    image.ConvertToAlpha();
    EXPECT_EQ(image.format, static_cast<GLenum>(GL_ALPHA));
    EXPECT_EQ(image.bytesPerPixel, 1);
    EXPECT_EQ(image.stride, 4);
    EXPECT_TRUE(image.ownsData);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(image.data[row * image.stride], GetParam().alpha);
        EXPECT_EQ(image.data[row * image.stride + 1], GetParam().alpha);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ColourToAlpha,
                         ::testing::Values(AlphaCase{0x00000000u, 0}, AlphaCase{0xFF000000u, 255},
                                           AlphaCase{0xFFFFFFFFu, 0},
                                           AlphaCase{0xFF808080u, 128},  // the weighted sum is just under 128
                                           AlphaCase{0xFFFF0000u, 179}, AlphaCase{0x00000001u, 255}));

TEST(GLImageDataOwnership, MoveHandsOverOwnedPixelsAndEmptiesTheSource) {
    GLImageData source;
    uint32_t pixel = 0xFF000000u;
    source.SetExternal(&pixel, 1, 1, 4, 4, GL_BGRA, GL_UNSIGNED_BYTE);
    source.ConvertToAlpha();
    uint8_t* owned = source.data;
    GLImageData target;
    target.MoveFrom(source);
    EXPECT_EQ(target.data, owned);
    EXPECT_TRUE(target.ownsData);
    EXPECT_EQ(source.data, nullptr);
    EXPECT_FALSE(source.ownsData);
    EXPECT_EQ(source.width, 0);
    // Borrowing other pixels frees the owned ones (the sanitizer reports a leak otherwise) and owns nothing.
    target.SetExternal(&pixel, 1, 1, 4, 4, GL_BGRA, GL_UNSIGNED_BYTE);
    EXPECT_FALSE(target.ownsData);
    target.Free();
    EXPECT_EQ(target.data, nullptr);
    EXPECT_EQ(pixel, 0xFF000000u);
}

}  // namespace
}  // namespace Orvo
