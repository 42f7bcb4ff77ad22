#include <gtest/gtest.h>

#include "Platform/Window/SystemCursors.h"

namespace Platform {
namespace {

TEST(SystemCursors, NamesMapToTheirSystemCursorsAndEveryOtherNameToTheArrow) {
    EXPECT_EQ(SystemCursorFromHandle(CursorHandleFromName(u"UI_CURSOR_IBEAM")), SDL_SYSTEM_CURSOR_IBEAM);
    EXPECT_EQ(SystemCursorFromHandle(CursorHandleFromName(u"UI_CURSOR_SIZE_WE")), SDL_SYSTEM_CURSOR_SIZEWE);
    EXPECT_EQ(SystemCursorFromHandle(CursorHandleFromName(u"UI_CURSOR_HAND")), SDL_SYSTEM_CURSOR_HAND);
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
