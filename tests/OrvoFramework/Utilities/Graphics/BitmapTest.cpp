/*
 * Checks LBitmap, a rectangle over a decoded image. A loaded bitmap is a root covering its whole
 * image, and every sub-bitmap hangs straight from that root at a summed offset, sharing its GDI+
 * image. The fixture writes a 4 x 3 PNG whose pixels encode their own position, so any read can be
 * checked against ColourOf(x, y). GetWriteable copies a rectangle into a new, uncached root that
 * can change without touching the loaded image. To make that copy it must lock the source pixels.
 */
#include "Utilities/Graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "Utilities/Graphics/BitmapCache.h"
#include "support/PngFixture.h"
#include "support/StandInProgram.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

namespace Gfx = Platform::Graphics;

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// A 4 x 3 sheet whose every pixel tells its position: red = 16 * x, green = 16 * y.
std::vector<uint32_t> PositionPixels() {
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < 3; ++y) {
        for (uint32_t x = 0; x < 4; ++x) {
            // For example, (3, 2) packs to 0xFF000000 | 0x30 << 16 | 0x20 << 8 = 0xFF302000, with
            // blue left at zero.
            pixels.push_back(0xFF000000u | (x * 16) << 16 | (y * 16) << 8);
        }
    }
    return pixels;
}

// Builds the same packed value as PositionPixels for one position, so expected colours need no
// table.
ColorF ColourOf(int32_t x, int32_t y) { return ColorF(0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8); }

class BitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sheet = LBitmap::Load(WString(OrvoTest::WritePngFile(m_folder.Path(), "sheet.png", 4, 3, PositionPixels()).c_str()));
        ASSERT_TRUE(m_sheet);
    }

    OrvoTest::StandInFolder m_folder;
    ConstRCPtr<LBitmap> m_sheet;
};

TEST_F(BitmapTest, LoadedBitmapIsARootCoveringItsImage) {
    EXPECT_EQ(m_sheet->GetX(), 0);
    EXPECT_EQ(m_sheet->GetY(), 0);
    EXPECT_EQ(m_sheet->GetSize().first, 4);
    EXPECT_EQ(m_sheet->GetSize().second, 3);
    EXPECT_FALSE(m_sheet->GetParent());
    EXPECT_NE(m_sheet->GetGdiplusBitmap(), nullptr);
    EXPECT_EQ(m_sheet->GetPixelColor(3, 2), ColourOf(3, 2));
    EXPECT_TRUE(m_sheet->ToString() == WString((m_folder.Path() / "sheet.png").c_str()));
}

TEST_F(BitmapTest, SubBitmapOfASubBitmapHangsFromTheRootAtTheSummedOffset) {
    ConstRCPtr<LBitmap> outer = m_sheet->CreateSubBitmap(1, 1, 3, 2);
    ConstRCPtr<LBitmap> inner = outer->CreateSubBitmap(1, 0, 2, 1);
    // The inner cut's parent is the root, not outer, and the offsets add up: (1, 1) + (1, 0) = (2,
    // 1).
    EXPECT_EQ(inner->GetParent().Get(), m_sheet.Get());
    EXPECT_EQ(inner->GetX(), 2);
    EXPECT_EQ(inner->GetY(), 1);
    EXPECT_EQ(inner->GetSize().first, 2);
    EXPECT_EQ(inner->GetSize().second, 1);
    // Inner (1, 0) is root (2 + 1, 1 + 0) = (3, 1).
    EXPECT_EQ(inner->GetPixelColor(1, 0), ColourOf(3, 1));
    EXPECT_EQ(inner->GetGdiplusBitmap(), m_sheet->GetGdiplusBitmap());
    EXPECT_TRUE(inner->ToString() == m_sheet->ToString());
    // A sub-bitmap's name is empty, while ToString still gives the root's path.
    EXPECT_TRUE(inner->GetName().IsEmpty());
}

TEST_F(BitmapTest, SizeThatIsNotPositiveMeansTheWholeSource) {
    ConstRCPtr<LBitmap> part = m_sheet->CreateSubBitmap(1, 1, 2, 2);
    for (const auto& [width, height] : {std::pair{0, 1}, std::pair{1, -1}, std::pair{-5, 0}}) {
        // A width or height of zero or below takes the whole source and ignores the offset given.
        // The result therefore matches part itself: (1, 1), 2 x 2.
        ConstRCPtr<LBitmap> whole = part->CreateSubBitmap(3, 3, width, height);
        EXPECT_EQ(whole->GetX(), 1);
        EXPECT_EQ(whole->GetY(), 1);
        EXPECT_EQ(whole->GetSize().first, 2);
        EXPECT_EQ(whole->GetSize().second, 2);
    }
}

// The rectangle of a sub-bitmap is not clipped to the image: what lies outside reads as nothing.
TEST_F(BitmapTest, PixelsOutsideTheImageReadAsNothing) {
    const ColorF nothing(0, 0, 0, 0);
    ConstRCPtr<LBitmap> overhanging = m_sheet->CreateSubBitmap(3, 2, 2, 2);
    // The 2 x 2 cut at (3, 2) overhangs the 4 x 3 image, and only its corner (0, 0) lands on a
    // pixel.
    EXPECT_EQ(overhanging->GetPixelColor(0, 0), ColourOf(3, 2));
    EXPECT_EQ(overhanging->GetPixelColor(1, 0), nothing);
    EXPECT_EQ(overhanging->GetPixelColor(0, 1), nothing);
    EXPECT_EQ(m_sheet->GetPixelColor(-1, 0), nothing);
    EXPECT_EQ(m_sheet->GetPixelColor(4, 0), nothing);
    // Adding kMaxInt to kMaxInt does not wrap: the summed offset stays at kMaxInt. Reading far
    // beyond the image still gives nothing rather than failing.
    ConstRCPtr<LBitmap> far = m_sheet->CreateSubBitmap(kMaxInt, kMaxInt, 1, 1)->CreateSubBitmap(kMaxInt, 5, 1, 1);
    EXPECT_EQ(far->GetX(), kMaxInt);
    EXPECT_EQ(far->GetPixelColor(kMaxInt, kMaxInt), nothing);
}

TEST_F(BitmapTest, WriteableCopyIsAPrivateUncachedRoot) {
    const int32_t cached = BitmapCache::GetCount();
    // The copy takes the 2 x 2 pixels at (1, 1), so copy (1, 1) is sheet (2, 2).
    ConstRCPtr<LBitmap> copy = m_sheet->CreateSubBitmap(1, 1, 2, 2)->GetWriteable();
    EXPECT_FALSE(copy->GetParent());
    EXPECT_TRUE(copy->GetName().IsEmpty());
    EXPECT_TRUE(copy->ToString().IsEmpty());
    EXPECT_EQ(copy->GetSize().first, 2);
    EXPECT_EQ(copy->GetSize().second, 2);
    EXPECT_EQ(copy->GetPixelColor(1, 1), ColourOf(2, 2));
    // Making the copy adds nothing to the cache.
    EXPECT_EQ(BitmapCache::GetCount(), cached);

    // Writing through the copy's own image changes the copy alone.
    ASSERT_EQ(Gfx::BitmapSetPixel(copy->GetGdiplusBitmap(), 1, 1, 0xFFFFFFFFu), Gfx::Status::Ok);
    EXPECT_EQ(copy->GetPixelColor(1, 1), ColorF(1, 1, 1, 1));
    EXPECT_EQ(m_sheet->GetPixelColor(2, 2), ColourOf(2, 2)) << "the loaded image is untouched";
}

TEST_F(BitmapTest, WriteableCopyNeedsPixelsItCanLock) {
    // A 3 x 1 cut at (2, 2) covers columns 2 to 4, past the last column 3. Its pixels cannot all
    // be locked, so the copy throws.
    EXPECT_THROW(m_sheet->CreateSubBitmap(2, 2, 3, 1)->GetWriteable(), std::runtime_error);
    EXPECT_EQ(OrvoTest::ThrownMessage([&] { m_sheet->CreateSubBitmap(2, 2, 3, 1)->GetWriteable(); }),
              "Runtime Error : Orvo::LBitmap::GetWriteable : OrvoFramework\\Utilities\\Graphics\\Bitmap : Line 409");
    // While a data view holds the lock, copying cannot lock the pixels either. Releasing the view
    // makes copying work again.
    ConstRCPtr<LBitmapData> held = m_sheet->GetBitmapData();
    EXPECT_THROW(m_sheet->GetWriteable(), std::runtime_error);
    held = nullptr;
    EXPECT_TRUE(m_sheet->GetWriteable());
}

TEST_F(BitmapTest, HandleIsTheImageAddressSharedByAllCutsOfOneImage) {
    static_assert(sizeof(LBitmap::GetHandle(nullptr)) == sizeof(void*));
    // GetHandle gives the GDI+ image's address as an integer. Every cut of one image shares it, a
    // writeable copy has its own, and null gives 0.
    const uintptr_t handle = LBitmap::GetHandle(m_sheet);
    EXPECT_EQ(handle, reinterpret_cast<uintptr_t>(m_sheet->GetGdiplusBitmap()));
    EXPECT_EQ(LBitmap::GetHandle(m_sheet->CreateSubBitmap(1, 1, 1, 1)), handle);
    EXPECT_NE(LBitmap::GetHandle(m_sheet->GetWriteable()), handle);
    EXPECT_EQ(LBitmap::GetHandle(nullptr), 0u);
}

}  // namespace
}  // namespace Orvo
