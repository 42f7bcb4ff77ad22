/*
 * Checks bitmaps loaded by "::" resource name through LBitmap::Load and the shared BitmapCache.
 * Names that differ only in letter case share one decoded image and one cache entry. That entry is
 * keyed by the upper-cased name, while ToString keeps the name as first given. A load that fails
 * gives null and adds no entry.
 */
#include "Utilities/Graphics/Bitmap.h"

#include <gtest/gtest.h>

#include "Utilities/Graphics/BitmapCache.h"

namespace Orvo {
namespace {

TEST(BitmapResource, NamesInAnyLetterCaseShareOneDecodedImage) {
    const int32_t cached = BitmapCache::GetCount();
    ConstRCPtr<LBitmap> bitmap = LBitmap::Load(WString(u"::clearButtonNormal.png"));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(LBitmap::Load(WString(u"::CLEARBUTTONNORMAL.PNG")).Get(), bitmap.Get());
    // Two loads add only one cache entry, because the second name found the first one's decoded
    // image.
    EXPECT_EQ(BitmapCache::GetCount(), cached + 1);
    EXPECT_TRUE(bitmap->GetKey() == u"::CLEARBUTTONNORMAL.PNG");
    EXPECT_TRUE(bitmap->ToString() == u"::clearButtonNormal.png");

    EXPECT_EQ(bitmap->GetWidth(), 2);
    EXPECT_EQ(bitmap->GetHeight(), 2);
    EXPECT_EQ(bitmap->GetPixelColor(0, 0), ColorF(1, 0, 0, 1));
    EXPECT_EQ(bitmap->GetPixelColor(1, 0), ColorF(0, 1, 0, 1));
    EXPECT_EQ(bitmap->GetPixelColor(0, 1), ColorF(0, 0, 1, 1));
    // The bottom-right pixel is fully transparent, so every channel reads as zero.
    EXPECT_EQ(bitmap->GetPixelColor(1, 1), ColorF(0, 0, 0, 0));
}

TEST(BitmapResource, MissingOrDamagedResourceGivesNullAndCachesNothing) {
    const int32_t cached = BitmapCache::GetCount();
    EXPECT_FALSE(LBitmap::Load(WString(u"::missing.png")));
    EXPECT_FALSE(LBitmap::Load(WString(u"::broken.png")));
    EXPECT_EQ(BitmapCache::GetCount(), cached);
}

}  // namespace
}  // namespace Orvo
