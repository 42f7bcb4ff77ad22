/*
 * Checks that LBitmap::Load shares one cached bitmap per file, keyed by the file's canonical path,
 * so relative and linked paths reach the same object. Failed loads add nothing to the cache. An
 * entry leaves the cache once no outside holder remains, so a later load decodes the file again; a
 * sub-bitmap counts as a holder of its root. Each test measures BitmapCache::GetCount against the
 * count taken when its fixture was built, so bitmaps held elsewhere do not disturb it.
 */
#include "Utilities/Graphics/BitmapCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Utilities/Graphics/Bitmap.h"
#include "support/PngFixture.h"
#include "support/StandInProgram.h"

namespace Orvo {
namespace {

namespace fs = std::filesystem;

// ARGB values with alpha in the top byte: opaque red and opaque blue.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

WString PathText(const fs::path& path) { return WString(path.c_str()); }

class BitmapCacheTest : public ::testing::Test {
protected:
    // Writes a 2 by 1 PNG of one colour into the test's own folder; writing the same name again
    // replaces the file.
    fs::path WriteImage(const std::string& name, uint32_t colour) {
        return OrvoTest::WritePngFile(m_folder.Path(), name, 2, 1, {colour, colour});
    }

    OrvoTest::StandInFolder m_folder;
    // Taken before the test body loads anything.
    const int32_t m_cachedBefore = BitmapCache::GetCount();
};

TEST_F(BitmapCacheTest, OneFileByAnyPathIsOneBitmapUnderItsCanonicalPath) {
    const fs::path file = WriteImage("shared.png", kRed);
    fs::create_directory(m_folder.Path() / "sub");
    fs::create_symlink(file, m_folder.Path() / "link.png");

    ConstRCPtr<LBitmap> bitmap = LBitmap::Load(PathText(file));
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(bitmap->GetKey() == PathText(fs::canonical(file)));
    // A ".." step and a symbolic link resolve to the same canonical path, so both loads return the
    // first object and the cache grows by only one.
    EXPECT_EQ(LBitmap::Load(PathText(m_folder.Path() / "sub" / ".." / "shared.png")).Get(), bitmap.Get());
    EXPECT_EQ(LBitmap::Load(PathText(m_folder.Path() / "link.png")).Get(), bitmap.Get());
    EXPECT_EQ(BitmapCache::GetCount(), m_cachedBefore + 1);
    EXPECT_EQ(bitmap->GetInternalReferenceCount(), 1);
}

// File names are case-sensitive here: two names that differ only in case are two files and two bitmaps.
TEST_F(BitmapCacheTest, NamesDifferingInLetterCaseAreDifferentFiles) {
    ConstRCPtr<LBitmap> lower = LBitmap::Load(PathText(WriteImage("a.png", kRed)));
    ConstRCPtr<LBitmap> upper = LBitmap::Load(PathText(WriteImage("A.png", kBlue)));
    ASSERT_TRUE(lower);
    ASSERT_TRUE(upper);
    EXPECT_NE(lower.Get(), upper.Get());
    EXPECT_EQ(lower->GetPixelColor(0, 0), ColorF(kRed));
    EXPECT_EQ(upper->GetPixelColor(0, 0), ColorF(kBlue));
    EXPECT_EQ(BitmapCache::GetCount(), m_cachedBefore + 2);
    EXPECT_EQ(LBitmap::Load(PathText(m_folder.Path() / "a.png")).Get(), lower.Get());
}

TEST_F(BitmapCacheTest, ImagesThatCannotBeReadOrDecodedAreNotCached) {
    OrvoTest::WriteBytes(m_folder.Path() / "broken.png", {std::byte{0x89}, std::byte{'P'}, std::byte{'N'}});
    OrvoTest::WriteBytes(m_folder.Path() / "text.png", {std::byte{'h'}, std::byte{'i'}});
    // A missing file, two files that are not complete images, and a directory all fail to load; so
    // does an empty path.
    for (const fs::path& path : {m_folder.Path() / "missing.png", m_folder.Path() / "broken.png",
                                 m_folder.Path() / "text.png", m_folder.Path()}) {
        EXPECT_FALSE(LBitmap::Load(PathText(path))) << path;
    }
    EXPECT_FALSE(LBitmap::Load(WString()));
    EXPECT_EQ(BitmapCache::GetCount(), m_cachedBefore);
}

TEST_F(BitmapCacheTest, LastOutsideHolderTakesTheBitmapOutAndTheNextLoadDecodesAgain) {
    const fs::path file = WriteImage("changing.png", kRed);
    ConstRCPtr<LBitmap> bitmap = LBitmap::Load(PathText(file));
    ASSERT_TRUE(bitmap);
    const WString key = bitmap->GetKey();
    ConstRCPtr<LBitmap> second = LBitmap::Load(PathText(file));
    // Releasing one of two holders keeps the entry.
    second = nullptr;
    EXPECT_TRUE(BitmapCache::Holds(key, bitmap.Get())) << "one outside holder is left";

    bitmap = nullptr;
    EXPECT_FALSE(BitmapCache::Find(key));
    EXPECT_EQ(BitmapCache::GetCount(), m_cachedBefore);

    // The file is rewritten in blue; the reload showing blue proves the old entry was not reused.
    WriteImage("changing.png", kBlue);
    ConstRCPtr<LBitmap> reloaded = LBitmap::Load(PathText(file));
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->GetPixelColor(0, 0), ColorF(kBlue));
}

TEST_F(BitmapCacheTest, SubBitmapsKeepTheirRootCached) {
    ConstRCPtr<LBitmap> bitmap = LBitmap::Load(PathText(WriteImage("sheet.png", kRed)));
    ASSERT_TRUE(bitmap);
    const WString key = bitmap->GetKey();
    ConstRCPtr<LBitmap> part = bitmap->CreateSubBitmap(1, 0, 1, 1);
    // Only the sub-bitmap holds the root now; releasing it too takes the root out of the cache.
    bitmap = nullptr;
    EXPECT_TRUE(BitmapCache::Find(key));
    EXPECT_EQ(part->GetPixelColor(0, 0), ColorF(kRed));
    part = nullptr;
    EXPECT_FALSE(BitmapCache::Find(key));
}

}  // namespace
}  // namespace Orvo
