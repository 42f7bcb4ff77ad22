/*
 * Checks the bitmap functions that create images over caller memory or their own, read and write
 * single pixels, and lock rectangles for direct access. CallerPixels lays a word vector out as the
 * image rows plus guard words before, after and in each row's padding, so any write outside the
 * pixels changes a guard that GuardsIntact reports. The parameter tables walk argument edges: bad
 * Scan0 layouts, pixel coordinates just inside and one step outside a 4 by 3 image, and lock
 * rectangles inside and overlapping it. The lock tests also hold that only one lock exists at a
 * time, that pixel access waits for it, and that only the record which made a lock can end it.
 */
#include "Platform/Graphics/ImageFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace Platform::Graphics {
namespace {

// Every word that is not a pixel is filled with this value.
constexpr uint32_t kGuard = 0xA5A5A5A5u;

// Caller memory for a width by height image with rows of stride bytes, framed by guard words on both
// sides, so that a write outside the image shows.
class CallerPixels {
public:
    // The vector holds kGuardWords before and after the rows plus stride / 4 words per row, all
    // set to kGuard; the loop then zeroes only the width words of each row, so row padding keeps
    // the guard. For 3 by 2 with stride 16: 8 + 8 + 4 × 2 = 24 words, and word 3 of each row is
    // padding.
    CallerPixels(int32_t width, int32_t height, int32_t stride)
        : m_width(width), m_height(height), m_stride(stride),
          m_words(kGuardWords * 2 + static_cast<size_t>(stride / 4) * height, kGuard) {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                At(x, y) = 0;
            }
        }
    }

    // The first word after the leading guards, handed to the bitmap as the image start.
    uint8_t* Scan0() { return reinterpret_cast<uint8_t*>(m_words.data() + kGuardWords); }
    // Row y begins stride / 4 words after row y - 1; stride must be a multiple of 4 for this to
    // match the bitmap's byte addressing.
    uint32_t& At(int32_t x, int32_t y) { return m_words[kGuardWords + static_cast<size_t>(y) * (m_stride / 4) + x]; }

    // Every word that is not a pixel of the image still holds the guard.
    bool GuardsIntact() const {
        for (size_t i = 0; i < m_words.size(); ++i) {
            if (!IsPixel(i) && m_words[i] != kGuard) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr size_t kGuardWords = 8;

    // Leading guards are not pixels; past them, offset / rowWords is the row and offset % rowWords
    // the column, so the trailing guards fail the row test and padding words fail the column test.
    bool IsPixel(size_t i) const {
        if (i < kGuardWords) {
            return false;
        }
        const size_t offset = i - kGuardWords;
        const size_t rowWords = static_cast<size_t>(m_stride / 4);
        return offset / rowWords < static_cast<size_t>(m_height) && offset % rowWords < static_cast<size_t>(m_width);
    }

    int32_t m_width;
    int32_t m_height;
    int32_t m_stride;
    std::vector<uint32_t> m_words;
};

// Returns a null pointer if creation failed, which callers catch with ASSERT_TRUE.
ImagePtr CreateOver(CallerPixels& pixels, int32_t width, int32_t height, int32_t stride) {
    Image* image = nullptr;
    EXPECT_EQ(CreateBitmapFromScan0(width, height, stride, PixelFormat32bppARGB, pixels.Scan0(), &image), Status::Ok);
    return ImagePtr(image);
}

// A null Scan0 makes the bitmap allocate its own memory; the stride of 0 goes with that.
ImagePtr CreateOwned(int32_t width, int32_t height) {
    Image* image = nullptr;
    EXPECT_EQ(CreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &image), Status::Ok);
    return ImagePtr(image);
}

TEST(BitmapOverCallerMemory, SharesTheMemoryBothWays) {
    // Stride 16 is four words for a three-pixel row.
    CallerPixels pixels(3, 2, 16);  // one word of padding per row
    ImagePtr image = CreateOver(pixels, 3, 2, 16);
    ASSERT_TRUE(image);

    // Written behind the bitmap's back, then read through it.
    pixels.At(2, 1) = 0x11223344u;
    uint32_t argb = 0;
    EXPECT_EQ(BitmapGetPixel(image.get(), 2, 1, &argb), Status::Ok);
    EXPECT_EQ(argb, 0x11223344u);

    // The value comes back unchanged in the caller's word: the half-alpha red is stored as given,
    // not premultiplied.
    EXPECT_EQ(BitmapSetPixel(image.get(), 1, 1, 0x80FF0000u), Status::Ok);
    EXPECT_EQ(pixels.At(1, 1), 0x80FF0000u);
    EXPECT_TRUE(pixels.GuardsIntact());
}

TEST(BitmapOverCallerMemory, SeesWritesMadeThroughALock) {
    CallerPixels pixels(4, 3, 16);
    ImagePtr image = CreateOver(pixels, 4, 3, 16);
    ASSERT_TRUE(image);
    // The rectangle is x, y, width, height: pixels (1, 1) to (2, 2).
    const Rect rect{1, 1, 2, 2};
    BitmapData data;
    ASSERT_EQ(BitmapLockBits(image.get(), &rect, ImageLockModeWrite, PixelFormat32bppARGB, &data), Status::Ok);
    // The lock points straight into the caller memory at the rectangle's corner and keeps the
    // caller's stride, with no copy in between.
    EXPECT_EQ(data.scan0, &pixels.At(1, 1));
    EXPECT_EQ(data.stride, 16);
    EXPECT_EQ(data.width, 2u);
    EXPECT_EQ(data.height, 2u);
    for (uint32_t y = 0; y < data.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(data.scan0) + y * data.stride);
        for (uint32_t x = 0; x < data.width; ++x) {
            // Each pixel gets its lock-relative row in the second byte and column in the low byte.
            row[x] = 0xFF000000u | (y << 8) | x;
        }
    }
    ASSERT_EQ(BitmapUnlockBits(image.get(), &data), Status::Ok);

    uint32_t argb = 0;
    EXPECT_EQ(BitmapGetPixel(image.get(), 2, 2, &argb), Status::Ok);
    // Image (2, 2) is lock pixel (1, 1), so both bytes read 1; caller word (2, 1) is lock pixel
    // (1, 0).
    EXPECT_EQ(argb, 0xFF000101u);
    EXPECT_EQ(pixels.At(2, 1), 0xFF000001u);
    // (0, 0) lies outside the lock and stays 0.
    EXPECT_EQ(pixels.At(0, 0), 0u);
    EXPECT_TRUE(pixels.GuardsIntact());
}

struct Scan0Case {
    const char* name;
    int32_t width;
    int32_t height;
    int32_t stride;
    PixelFormat format;
    // Byte offset added to an aligned buffer, to give an unaligned Scan0.
    size_t scan0Offset;
};

class BadScan0 : public ::testing::TestWithParam<Scan0Case> {};

TEST_P(BadScan0, IsRefused) {
    const Scan0Case& c = GetParam();
    // 64 words, enough for every table case's real memory.
    std::vector<uint32_t> memory(64);
    Image* image = nullptr;
    EXPECT_EQ(CreateBitmapFromScan0(c.width, c.height, c.stride, c.format,
                                    reinterpret_cast<uint8_t*>(memory.data()) + c.scan0Offset, &image),
              Status::InvalidParameter);
    // A refused creation must leave the out pointer null; the ImagePtr below releases anything
    // returned regardless.
    EXPECT_EQ(image, nullptr);
    ImagePtr owned(image);
}

// StrideShorterThanRow needs 4 × 4 = 16 bytes per row against 12; StrideNotWords uses 10, not a
// multiple of 4; UnalignedMemory starts one byte into the buffer; RowBeyond32Bits has 0x40000000 ×
// 4 bytes per row, which passes 32 bits. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Table, BadScan0,
                         ::testing::Values(Scan0Case{"ZeroWidth", 0, 2, 16, PixelFormat32bppARGB, 0},
                                           Scan0Case{"NegativeHeight", 2, -1, 16, PixelFormat32bppARGB, 0},
                                           Scan0Case{"StrideShorterThanRow", 4, 2, 12, PixelFormat32bppARGB, 0},
                                           Scan0Case{"StrideNotWords", 2, 2, 10, PixelFormat32bppARGB, 0},
                                           Scan0Case{"NegativeStride", 2, 2, -8, PixelFormat32bppARGB, 0},
                                           Scan0Case{"UnalignedMemory", 2, 2, 8, PixelFormat32bppARGB, 1},
                                           Scan0Case{"RowBeyond32Bits", 0x40000000, 1, 0, PixelFormat32bppARGB, 0},
                                           Scan0Case{"OtherFormat", 2, 2, 8, 0x21808, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapOfItsOwn, StartsZeroedAndReportsItsSize) {
    ImagePtr image = CreateOwned(5, 3);  // the stride is ignored without memory of the caller
    ASSERT_TRUE(image);
    uint32_t width = 0;
    uint32_t height = 0;
    RectF bounds;
    Unit unit = Unit::World;
    EXPECT_EQ(GetImageWidth(image.get(), &width), Status::Ok);
    EXPECT_EQ(GetImageHeight(image.get(), &height), Status::Ok);
    EXPECT_EQ(GetImageBounds(image.get(), &bounds, &unit), Status::Ok);
    EXPECT_EQ(width, 5u);
    EXPECT_EQ(height, 3u);
    EXPECT_EQ(bounds.x, 0.0f);
    EXPECT_EQ(bounds.y, 0.0f);
    EXPECT_EQ(bounds.width, 5.0f);
    EXPECT_EQ(bounds.height, 3.0f);
    EXPECT_EQ(unit, Unit::Pixel);
    // Preset to 1 so a read that left the value untouched would show.
    uint32_t argb = 1;
    EXPECT_EQ(BitmapGetPixel(image.get(), 4, 2, &argb), Status::Ok);
    EXPECT_EQ(argb, 0u);
}

// The pixel functions at the edges of a 4 x 3 image and one step past them.
struct PixelCase {
    int32_t x;
    int32_t y;
    Status expected;
};

class PixelAccess : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelAccess, IsBoundsChecked) {
    CallerPixels pixels(4, 3, 16);
    ImagePtr image = CreateOver(pixels, 4, 3, 16);
    ASSERT_TRUE(image);
    const PixelCase& c = GetParam();
    EXPECT_EQ(BitmapSetPixel(image.get(), c.x, c.y, 0xFFFFFFFFu), c.expected);
    // Preset so that a refused read can be seen to leave it unchanged; a successful one returns
    // the white just written.
    uint32_t argb = 0x12345678u;
    EXPECT_EQ(BitmapGetPixel(image.get(), c.x, c.y, &argb), c.expected);
    EXPECT_EQ(argb, c.expected == Status::Ok ? 0xFFFFFFFFu : 0x12345678u);
    // The last status of the image follows the result of the latest pixel call.
    EXPECT_EQ(GetLastImageStatus(image.get()), c.expected);
    EXPECT_TRUE(pixels.GuardsIntact());
}

// Extreme coordinates, where sums and products with the size pass the int32 range, must still be
// refused.
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

// The first four cases are the four corners; the next four are one step past each edge.
INSTANTIATE_TEST_SUITE_P(Table, PixelAccess,
                         ::testing::Values(PixelCase{0, 0, Status::Ok}, PixelCase{3, 0, Status::Ok},
                                           PixelCase{0, 2, Status::Ok}, PixelCase{3, 2, Status::Ok},
                                           PixelCase{-1, 0, Status::InvalidParameter},
                                           PixelCase{0, -1, Status::InvalidParameter},
                                           PixelCase{4, 0, Status::InvalidParameter},
                                           PixelCase{0, 3, Status::InvalidParameter},
                                           PixelCase{kMaxInt, kMaxInt, Status::InvalidParameter},
                                           PixelCase{kMinInt, 0, Status::InvalidParameter}));

// Lock rectangles of a 4 x 3 image: those that lie wholly inside lock, every other one fails and leaves
// the image unlocked.
struct LockCase {
    Rect rect;
    Status expected;
};

class LockRectangle : public ::testing::TestWithParam<LockCase> {};

// Whatever the case, a whole-image lock afterwards must succeed, showing that no refused call left
// the image locked.
TEST_P(LockRectangle, LocksOnlyInsideTheImage) {
    ImagePtr image = CreateOwned(4, 3);
    ASSERT_TRUE(image);
    BitmapData data;
    const Status status =
        BitmapLockBits(image.get(), &GetParam().rect, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data);
    EXPECT_EQ(status, GetParam().expected);
    if (status == Status::Ok) {
        EXPECT_EQ(BitmapUnlockBits(image.get(), &data), Status::Ok);
    } else {
        // The test expects a refused lock to leave scan0 null.
        EXPECT_EQ(data.scan0, nullptr);
    }
    BitmapData whole;
    EXPECT_EQ(BitmapLockBits(image.get(), nullptr, ImageLockModeRead, PixelFormat32bppARGB, &whole), Status::Ok);
    EXPECT_EQ(whole.width, 4u);
    EXPECT_EQ(whole.height, 3u);
    EXPECT_EQ(BitmapUnlockBits(image.get(), &whole), Status::Ok);
}

// {1, 0, 3, 3} reaches exactly to x 4 and is allowed; {1, 0, 4, 3} reaches x 5 and {0, 1, 4, 3}
// reaches y 4. Zero or negative sizes are refused, and {2, 0, kMaxInt, 1} has an end past the
// int32 range.
INSTANTIATE_TEST_SUITE_P(Table, LockRectangle,
                         ::testing::Values(LockCase{{0, 0, 4, 3}, Status::Ok}, LockCase{{3, 2, 1, 1}, Status::Ok},
                                           LockCase{{1, 0, 3, 3}, Status::Ok},
                                           LockCase{{1, 0, 4, 3}, Status::InvalidParameter},
                                           LockCase{{0, 1, 4, 3}, Status::InvalidParameter},
                                           LockCase{{-1, 0, 2, 2}, Status::InvalidParameter},
                                           LockCase{{0, -1, 2, 2}, Status::InvalidParameter},
                                           LockCase{{4, 0, 1, 1}, Status::InvalidParameter},
                                           LockCase{{0, 0, 0, 3}, Status::InvalidParameter},
                                           LockCase{{0, 0, 4, -3}, Status::InvalidParameter},
                                           LockCase{{2, 0, kMaxInt, 1}, Status::InvalidParameter}));

// Locks do not nest, even for reading: a second lock is refused with WrongState until the first is
// ended.
TEST(BitmapLock, SecondLockWaitsForTheFirstToEnd) {
    ImagePtr image = CreateOwned(2, 2);
    ASSERT_TRUE(image);
    BitmapData first;
    BitmapData second;
    ASSERT_EQ(BitmapLockBits(image.get(), nullptr, ImageLockModeRead, PixelFormat32bppARGB, &first), Status::Ok);
    EXPECT_EQ(BitmapLockBits(image.get(), nullptr, ImageLockModeRead, PixelFormat32bppARGB, &second),
              Status::WrongState);
    EXPECT_EQ(GetLastImageStatus(image.get()), Status::WrongState);
    // While locked, single pixels wait too; a record that is not the lock's own cannot end it.
    uint32_t argb = 0;
    EXPECT_EQ(BitmapGetPixel(image.get(), 0, 0, &argb), Status::WrongState);
    EXPECT_EQ(BitmapSetPixel(image.get(), 0, 0, argb), Status::WrongState);
    // The record second was never filled by a successful lock, so it cannot end the lock held
    // through first.
    EXPECT_EQ(BitmapUnlockBits(image.get(), &second), Status::WrongState);

    EXPECT_EQ(BitmapUnlockBits(image.get(), &first), Status::Ok);
    // Ending the same lock twice is refused.
    EXPECT_EQ(BitmapUnlockBits(image.get(), &first), Status::WrongState);
    EXPECT_EQ(BitmapLockBits(image.get(), nullptr, ImageLockModeRead, PixelFormat32bppARGB, &second), Status::Ok);
    // first still holds the values of the ended lock; only the record from the newer lock ends it.
    EXPECT_EQ(BitmapUnlockBits(image.get(), &first), Status::WrongState) << "a stale record ends no newer lock";
    EXPECT_EQ(BitmapUnlockBits(image.get(), &second), Status::Ok);
}

TEST(BitmapLock, RefusesUnknownModesAndFormats) {
    ImagePtr image = CreateOwned(2, 2);
    ASSERT_TRUE(image);
    BitmapData data;
    // Mode 0 asks for neither read nor write; 0x10 is a bit outside the known mode flags.
    EXPECT_EQ(BitmapLockBits(image.get(), nullptr, 0, PixelFormat32bppARGB, &data), Status::InvalidParameter);
    EXPECT_EQ(BitmapLockBits(image.get(), nullptr, 0x10 | ImageLockModeRead, PixelFormat32bppARGB, &data),
              Status::InvalidParameter);
    // Any format other than PixelFormat32bppARGB is refused.
    EXPECT_EQ(BitmapLockBits(image.get(), nullptr, ImageLockModeRead, 0x21808, &data), Status::InvalidParameter);
    // A caller-supplied buffer is refused with NotImplemented, a status distinct from a bad
    // parameter.
    EXPECT_EQ(BitmapLockBits(image.get(), nullptr, ImageLockModeRead | ImageLockModeUserInputBuf,
                             PixelFormat32bppARGB, &data),
              Status::NotImplemented);
    // None of the refusals above left a lock, so this one succeeds.
    EXPECT_EQ(BitmapLockBits(image.get(), nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), Status::Ok);
    EXPECT_EQ(BitmapUnlockBits(image.get(), &data), Status::Ok);
}

// Each null image or out pointer is reported as InvalidParameter rather than dereferenced.
TEST(ImageFunctions, NullArgumentsAreAStatus) {
    ImagePtr image = CreateOwned(1, 1);
    ASSERT_TRUE(image);
    uint32_t value = 0;
    RectF bounds;
    Unit unit;
    BitmapData data;
    EXPECT_EQ(CreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, nullptr), Status::InvalidParameter);
    EXPECT_EQ(DisposeImage(nullptr), Status::InvalidParameter);
    EXPECT_EQ(GetImageWidth(nullptr, &value), Status::InvalidParameter);
    EXPECT_EQ(GetImageWidth(image.get(), nullptr), Status::InvalidParameter);
    EXPECT_EQ(GetImageHeight(image.get(), nullptr), Status::InvalidParameter);
    EXPECT_EQ(GetImageBounds(image.get(), nullptr, &unit), Status::InvalidParameter);
    EXPECT_EQ(GetImageBounds(image.get(), &bounds, nullptr), Status::InvalidParameter);
    EXPECT_EQ(BitmapLockBits(nullptr, nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data),
              Status::InvalidParameter);
    EXPECT_EQ(BitmapLockBits(image.get(), nullptr, ImageLockModeRead, PixelFormat32bppARGB, nullptr),
              Status::InvalidParameter);
    EXPECT_EQ(BitmapUnlockBits(image.get(), nullptr), Status::InvalidParameter);
    EXPECT_EQ(BitmapGetPixel(image.get(), 0, 0, nullptr), Status::InvalidParameter);
    EXPECT_EQ(BitmapGetPixel(nullptr, 0, 0, &value), Status::InvalidParameter);
    EXPECT_EQ(BitmapSetPixel(nullptr, 0, 0, value), Status::InvalidParameter);
    EXPECT_EQ(GetLastImageStatus(nullptr), Status::InvalidParameter);
}

}  // namespace
}  // namespace Platform::Graphics
