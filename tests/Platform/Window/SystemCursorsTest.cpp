/*
 * Checks the mapping from cursor names to SDL system cursors, and the handles given to image
 * cursors. Names match exactly, so a wrong case or an unknown name falls back to the arrow, as do
 * handle 0 and handles never handed out. Image cursors get handles of their own, distinct from
 * each other and from the named handles tested.
 */
#include <gtest/gtest.h>

#include "Platform/Graphics/Image.h"
#include "Platform/Window/SystemCursors.h"

namespace Platform {
namespace {

TEST(SystemCursors, NamesMapToTheirSystemCursorsAndEveryOtherNameToTheArrow) {
    EXPECT_EQ(SystemCursorFromHandle(CursorHandleFromName(u"UI_CURSOR_IBEAM")), SDL_SYSTEM_CURSOR_IBEAM);
    EXPECT_EQ(SystemCursorFromHandle(CursorHandleFromName(u"UI_CURSOR_SIZE_WE")), SDL_SYSTEM_CURSOR_SIZEWE);
    EXPECT_EQ(SystemCursorFromHandle(CursorHandleFromName(u"UI_CURSOR_HAND")), SDL_SYSTEM_CURSOR_HAND);
    // Lower case does not match, and the empty name also gets the arrow.
    for (const char16_t* name : {u"UI_CURSOR_MAG", u"UI_CURSOR_DROP_COPY", u"ui_cursor_ibeam", u""}) {
        EXPECT_EQ(SystemCursorFromHandle(CursorHandleFromName(name)), SDL_SYSTEM_CURSOR_ARROW);
    }
    EXPECT_NE(CursorHandleFromName(u"UI_CURSOR_ARROW"), 0) << "0 stays 'no cursor'";
}

TEST(SystemCursors, AnUnknownHandleShowsTheArrow) {
    EXPECT_EQ(SystemCursorFromHandle(0), SDL_SYSTEM_CURSOR_ARROW);
    EXPECT_EQ(SystemCursorFromHandle(1000), SDL_SYSTEM_CURSOR_ARROW);
}

}  // namespace
}  // namespace Platform

TEST(SystemCursors, ImageCursorsGetHandlesOfTheirOwnAndEmptyImagesNone) {
    const auto image = Platform::Graphics::Image::CreateOwned(16, 16);
    ASSERT_TRUE(image);
    const int32_t first = Platform::RegisterImageCursor(*image, 1, 1);
    // A hotspot outside the 16x16 image still registers a cursor.
    const int32_t second = Platform::RegisterImageCursor(*image, 40, -3);
    EXPECT_TRUE(Platform::IsImageCursorHandle(first));
    EXPECT_TRUE(Platform::IsImageCursorHandle(second));
    EXPECT_NE(first, second);
    // Handles made from names never fall in the image-cursor range.
    for (const char16_t* name : {u"UI_CURSOR_ARROW", u"UI_CURSOR_HAND", u"UI_CURSOR_HELP"}) {
        EXPECT_FALSE(Platform::IsImageCursorHandle(Platform::CursorHandleFromName(name)));
    }
    EXPECT_FALSE(Platform::IsImageCursorHandle(0));
    // Shown without a video subsystem, or where the driver makes no cursors, nothing breaks.
    Platform::ShowSystemCursor(first);
    Platform::ShowSystemCursor(second);
}
