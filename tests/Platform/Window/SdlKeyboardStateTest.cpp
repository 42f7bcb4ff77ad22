/*
 * Checks that SdlKeyboardState follows SDL's modifier state. The modifier word carries both the
 * generic bit and the sided bit of each held key, and IsVirtualKeyDown answers for generic and
 * sided virtual keys alike.
 */
#include <gtest/gtest.h>

#include "Platform/Window/SdlKeyboardState.h"
#include "Platform/Window/VirtualKeys.h"

#include <SDL.h>

using namespace Platform;

class SdlKeyboard : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0); }
    void TearDown() override {
        // Clears the modifiers before quitting, so a held state cannot leak into the next test.
        SDL_SetModState(KMOD_NONE);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlKeyboardState state;
};

TEST_F(SdlKeyboard, ReportsTheHeldModifiersWithTheirSides) {
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LSHIFT | KMOD_RCTRL));
    EXPECT_EQ(state.GetModifierWord(), KEYMOD_SHIFT | KEYMOD_LSHIFT | KEYMOD_CTRL | KEYMOD_RCTRL);
    EXPECT_TRUE(state.IsVirtualKeyDown(VK_SHIFT));
    EXPECT_TRUE(state.IsVirtualKeyDown(VK_LSHIFT));
    EXPECT_FALSE(state.IsVirtualKeyDown(VK_RSHIFT));
    EXPECT_TRUE(state.IsVirtualKeyDown(VK_CONTROL));
    EXPECT_TRUE(state.IsVirtualKeyDown(VK_RCONTROL));
    EXPECT_FALSE(state.IsVirtualKeyDown(VK_MENU));
    EXPECT_FALSE(state.IsVirtualKeyDown(VK_LWIN));
}

TEST_F(SdlKeyboard, NothingIsDownWithoutInput) {
    EXPECT_EQ(state.GetModifierWord(), 0u);
    // Letters, mouse buttons and function keys are all reported up when nothing was pressed.
    EXPECT_FALSE(state.IsVirtualKeyDown('A'));
    EXPECT_FALSE(state.IsVirtualKeyDown(VK_LBUTTON));
    EXPECT_FALSE(state.IsVirtualKeyDown(VK_F1));
}
