/*
 * Checks the style words built for main and secondary windows, and the SDL flags derived from a
 * style. Against the all-false secondary style 0x80C00000, the system menu adds 0x00080000 and the
 * sizable frame adds 0x00040000. A minimize or maximize box adds its own bit, 0x00020000 or
 * 0x00010000, together with the system menu bit.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/Window/WindowStyles.h"

namespace Platform {
namespace {

TEST(MainWindowStyles, FollowTheLayoutsSizing) {
    // The second argument adds 0x00010000 only when the first has added 0x00040000; with the first
    // false it changes nothing.
    EXPECT_EQ(MainWindowStyle(false, false), 0x00CA0000u);
    EXPECT_EQ(MainWindowStyle(false, true), 0x00CA0000u) << "no maximize box without a sizing frame";
    EXPECT_EQ(MainWindowStyle(true, false), 0x00CE0000u);
    EXPECT_EQ(MainWindowStyle(true, true), 0x00CF0000u);
}

struct SecondaryCase {
    bool systemMenu, minimizeBox, maximizeBox, sizable;
    uint32_t style;
};

class SecondaryWindowStyles : public ::testing::TestWithParam<SecondaryCase> {};

TEST_P(SecondaryWindowStyles, AddTheSystemMenuForEitherBox) {
    const SecondaryCase& c = GetParam();
    EXPECT_EQ(SecondaryWindowStyle(c.systemMenu, c.minimizeBox, c.maximizeBox, c.sizable), c.style);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondaryWindowStyles,
                         ::testing::Values(SecondaryCase{false, false, false, false, 0x80C00000u},
                                           SecondaryCase{true, false, false, false, 0x80C80000u},
                                           SecondaryCase{false, true, false, false, 0x80CA0000u},
                                           SecondaryCase{false, false, true, false, 0x80C90000u},
                                           SecondaryCase{false, false, false, true, 0x80C40000u},
                                           SecondaryCase{true, true, true, true, 0x80CF0000u}));

TEST(SdlWindowFlags, MakeSizingFramesResizableAndWindowsWithoutCaptionBorderless) {
    // 0x00CE0000 carries the 0x00040000 bit that 0x00CA0000 lacks. 0x00CA0000 keeps its border,
    // while WS_POPUP gets none.
    EXPECT_TRUE(SdlWindowFlagsFromStyle(0x00CE0000u) & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(SdlWindowFlagsFromStyle(0x00CA0000u) & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(SdlWindowFlagsFromStyle(0x00CA0000u) & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(SdlWindowFlagsFromStyle(WS_POPUP) & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(SdlWindowFlagsFromStyle(0x00CA0000u) & SDL_WINDOW_HIDDEN) << "shown only when asked";
}

}  // namespace
}  // namespace Platform
