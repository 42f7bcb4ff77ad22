/*
 * Checks LPixelBuffer, which holds pixels of type T row by row with a stride in bytes. Given a
 * stride of 0 and no source, it computes a stride padded to 16 bytes and fills the buffer with
 * zeros. Given a stride and a source, it copies from the source with that stride. GetPixel answers
 * null for any pixel not wholly inside the held memory.
 */
#include "Utilities/Graphics/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace Orvo {
namespace {

TEST(PixelBuffer, RowsArePaddedTo16BytesAndStartZeroed) {
    LPixelBuffer<int32_t> colour(5, 2, 0, nullptr);
    // Five pixels of 4 bytes are 20 bytes, which is raised to 32.
    EXPECT_EQ(colour.GetStride(), 32);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 8; ++x) {  // the padding too: 64 zero bytes
            ASSERT_NE(colour.GetPixel(x, y), nullptr);
            EXPECT_EQ(*colour.GetPixel(x, y), 0);
        }
    }
    EXPECT_EQ(reinterpret_cast<char*>(colour.GetPixel(0, 1)) - reinterpret_cast<char*>(colour.GetPixel(0, 0)), 32);

    LPixelBuffer<uint8_t> coverage(17, 1, 0, nullptr);
    // 17 one-byte pixels need 17 bytes, rounded up to 32, while exactly 16 needs no padding.
    EXPECT_EQ(coverage.GetStride(), 32);
    LPixelBuffer<uint8_t> exact(16, 1, 0, nullptr);
    EXPECT_EQ(exact.GetStride(), 16);
}

// Only pixels that lie wholly inside the buffer's memory have an address.
TEST(PixelBuffer, PixelsOutsideTheMemoryAreNull) {
    LPixelBuffer<int32_t> buffer(5, 2, 0, nullptr);
    EXPECT_EQ(buffer.GetPixel(0, 2), nullptr);
    EXPECT_EQ(buffer.GetPixel(-1, 0), nullptr);
    EXPECT_EQ(buffer.GetPixel(0, -1), nullptr);
    // (8, 1) starts at 32 + 32 = 64, the end of the 64-byte block, while (7, 1) at offset 60 still
    // fits.
    EXPECT_EQ(buffer.GetPixel(8, 1), nullptr);
    EXPECT_NE(buffer.GetPixel(7, 1), nullptr);
    // The offset from the largest coordinates must not wrap around into the block.
    EXPECT_EQ(buffer.GetPixel(0x7FFFFFFF, 0x7FFFFFFF), nullptr);
    const LPixelBuffer<int32_t>& readOnly = buffer;
    EXPECT_EQ(readOnly.GetPixel(1, 1), buffer.GetPixel(1, 1));
}

TEST(PixelBuffer, CopiesSourcePixelsWithTheGivenStride) {
    const uint8_t source[] = {1, 2, 3, 4, 5, 6};
    // With stride 3 and two pixels per row, (x, y) reads source[y * 3 + x]. So (2, 1) is the
    // padding byte 6, and (0, 2) would sit at offset 6, past the six bytes.
    LPixelBuffer<uint8_t> buffer(2, 2, 3, source);
    EXPECT_EQ(buffer.GetStride(), 3);
    EXPECT_EQ(*buffer.GetPixel(1, 0), 2);
    EXPECT_EQ(*buffer.GetPixel(0, 1), 4);
    EXPECT_EQ(*buffer.GetPixel(2, 1), 6);
    EXPECT_EQ(buffer.GetPixel(0, 2), nullptr);
}

TEST(PixelBuffer, RefusesNegativeAndOversizedBuffers) {
    EXPECT_THROW(LPixelBuffer<int32_t>(-1, 2, 0, nullptr), std::invalid_argument);
    EXPECT_THROW(LPixelBuffer<int32_t>(2, -1, 0, nullptr), std::invalid_argument);
    const int32_t source[4] = {};
    EXPECT_THROW(LPixelBuffer<int32_t>(2, 2, -8, source), std::invalid_argument);
    // A size too large to allocate throws bad_alloc rather than invalid_argument.
    EXPECT_THROW(LPixelBuffer<int32_t>(0x40000000, 8, 0, nullptr), std::bad_alloc);
}

}  // namespace
}  // namespace Orvo
