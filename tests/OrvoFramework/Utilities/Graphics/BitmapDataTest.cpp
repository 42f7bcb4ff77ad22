/*
 * Checks LBitmapData, a pixel view that either owns a zero-filled buffer or locks a bitmap's
 * image. The fixture writes a 3 x 2 PNG and loads it through LBitmap::Load. Each test takes its
 * views from that root with GetBitmapData, CreateSubBitmap or the constructor. A view that holds a
 * lock keeps the image locked until the view is released, so tests release views in a set order to
 * see when reads through the bitmap work again.
 */
#include "Utilities/Graphics/BitmapData.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Utilities/Graphics/Bitmap.h"
#include "support/PngFixture.h"
#include "support/StandInProgram.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

namespace Gfx = Platform::Graphics;

// 3 x 2: each pixel's blue channel is its index.
const std::vector<uint32_t> kPixels = {0xFF000000u, 0xFF000001u, 0xFF000002u,
                                       0xFF000003u, 0xFF000004u, 0xFF000005u};

class BitmapDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_bitmap = LBitmap::Load(WString(OrvoTest::WritePngFile(m_folder.Path(), "data.png", 3, 2, kPixels).c_str()));
        ASSERT_TRUE(m_bitmap);
    }

    OrvoTest::StandInFolder m_folder;
    ConstRCPtr<LBitmap> m_bitmap;
};

TEST_F(BitmapDataTest, OwnBufferFormIsAZeroedPaddedBuffer) {
    ConstRCPtr<LBitmapData> data = LBitmapData::CreateWithBuffer(5, 2, 0);
    // GetPixel is called through a non-const pointer, so the same view is held as RCPtr as well.
    RCPtr<LBitmapData> writable(data);
    EXPECT_FALSE(data->IsLocked());
    EXPECT_EQ(data->GetWidth(), 5);
    EXPECT_EQ(data->GetHeight(), 2);
    // Five 4-byte pixels make 20 bytes, and the row padding raises that to 32.
    EXPECT_EQ(data->GetStride(), 32);
    ASSERT_NE(writable->GetPixel(4, 1), nullptr);
    EXPECT_EQ(*writable->GetPixel(4, 1), 0);
    // Row 2 lies past the two rows, so it has no address.
    EXPECT_EQ(writable->GetPixel(0, 2), nullptr);
}

TEST_F(BitmapDataTest, LockedViewCoversTheBitmapRectangleOnly) {
    RCPtr<LBitmapData> data(new LBitmapData(m_bitmap->CreateSubBitmap(1, 0, 2, 2), Gfx::ImageLockModeRead, nullptr));
    ASSERT_TRUE(data->IsLocked());
    EXPECT_EQ(data->GetWidth(), 2);
    EXPECT_EQ(data->GetHeight(), 2);
    // The stride is the root's row of three pixels, 12 bytes, not the sub-bitmap's two. The view
    // points into the root's locked memory, starting at the rectangle's corner.
    EXPECT_EQ(data->GetStride(), 12);
    // View (0, 0) is root (1, 0), which is index 1. View (1, 1) is root (2, 1), which is index 3 +
    // 2 = 5.
    EXPECT_EQ(*data->GetPixel(0, 0), static_cast<int32_t>(0xFF000001u));
    EXPECT_EQ(*data->GetPixel(1, 1), static_cast<int32_t>(0xFF000005u));
    // Each of these lies outside the 2 x 2 rectangle, even (2, 0), which is still inside the
    // root's memory.
    for (const auto& [x, y] : {std::pair{2, 0}, std::pair{0, 2}, std::pair{-1, 0}, std::pair{0, -1}}) {
        EXPECT_EQ(data->GetPixel(x, y), nullptr) << x << "," << y;
    }
}

TEST_F(BitmapDataTest, BitmapDataOfASubBitmapCoversTheWholeRoot) {
    ConstRCPtr<LBitmapData> data = m_bitmap->CreateSubBitmap(2, 1, 1, 1)->GetBitmapData();
    // Asking a sub-bitmap for its data locks the whole root, so coordinates are root coordinates:
    // (2, 1) is index 5.
    EXPECT_EQ(data->GetWidth(), 3);
    EXPECT_EQ(data->GetHeight(), 2);
    EXPECT_EQ(*data->GetPixel(2, 1), static_cast<int32_t>(0xFF000005u));
}

// A second view of a locked image gets no lock; when it goes, the first view's lock stays.
TEST_F(BitmapDataTest, FailedLockIsQuietAndEndsNoOtherLock) {
    ConstRCPtr<LBitmapData> first = m_bitmap->GetBitmapData();
    ConstRCPtr<LBitmapData> second = m_bitmap->GetBitmapData();
    // The first view took the lock, so the second one's attempt fails with WrongState and it holds
    // no pixels.
    ASSERT_TRUE(first->IsLocked());
    EXPECT_FALSE(second->IsLocked());
    EXPECT_EQ(Gfx::GetLastImageStatus(m_bitmap->GetGdiplusBitmap()), Gfx::Status::WrongState);
    EXPECT_EQ(second->GetWidth(), 0);
    EXPECT_EQ(second->GetPixel(0, 0), nullptr);

    second = nullptr;
    // While any lock is held, GetPixelColor answers transparent black.
    EXPECT_EQ(m_bitmap->GetPixelColor(0, 0), ColorF(0, 0, 0, 0)) << "the image is still locked";
    first = nullptr;
    EXPECT_EQ(m_bitmap->GetPixelColor(0, 0), ColorF(0xFF000000u));
}

TEST_F(BitmapDataTest, ViewKeepsItsBitmapAlive) {
    ConstRCPtr<LBitmapData> data = m_bitmap->GetBitmapData();
    // Dropping the fixture's reference must not free the image the view is reading.
    m_bitmap = nullptr;
    EXPECT_EQ(*data->GetPixel(1, 0), static_cast<int32_t>(0xFF000001u));
}

TEST_F(BitmapDataTest, LockingWithABufferOfItsOwnIsADomainError) {
    ConstRCPtr<LPixelBuffer<int32_t>> buffer(new LPixelBuffer<int32_t>(1, 1, 0, nullptr));
    // A view gets either a bitmap to lock or a buffer of its own, and passing both is refused. The
    // refusal comes before any lock is taken, as the later GetBitmapData shows by locking
    // successfully.
    EXPECT_THROW(LBitmapData(m_bitmap, Gfx::ImageLockModeRead, buffer), std::domain_error);
    EXPECT_EQ(OrvoTest::ThrownMessage([&] { LBitmapData(m_bitmap, Gfx::ImageLockModeRead, buffer); }),
              "Domain Error : Orvo::LBitmapData::LBitmapData : OrvoFramework\\Utilities\\Graphics\\Bitmap : Line 673");
    ConstRCPtr<LBitmapData> data = m_bitmap->GetBitmapData();
    EXPECT_TRUE(data->IsLocked()) << "the refused view took no lock";
}

}  // namespace
}  // namespace Orvo
