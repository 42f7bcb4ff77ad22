#include "Platform/Graphics/ScreenDpi.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Platform::Graphics {
namespace {

// The tests run SDL's dummy driver, which knows no resolution.
TEST(ScreenDpi, IsNinetySixWithoutVideoAndWhenTheDisplayCannotTell) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(GetScreenDpiX(), 96);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_EQ(GetScreenDpiX(), 96);
    EXPECT_EQ(GetScreenDpiX(), 96);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace Platform::Graphics
