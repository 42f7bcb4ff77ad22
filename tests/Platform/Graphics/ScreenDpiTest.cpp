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

struct ResourceCase {
    const char* resources;
    std::optional<int> dpi;
};

class XftDpiInResources : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(XftDpiInResources, IsReadAsXrdbWritesIt) { EXPECT_EQ(FindXftDpi(GetParam().resources), GetParam().dpi); }

INSTANTIATE_TEST_SUITE_P(Table, XftDpiInResources,
                         ::testing::Values(ResourceCase{"Xft.dpi:\t192\n", 192},
                                           ResourceCase{"*customization:\t-color\nXft.dpi:  144.4\nXft.hinting:\t1", 144},
                                           ResourceCase{"Xft.antialias:\t1\nXft.dpi:\t120", 120},
                                           ResourceCase{"Xft.dpi:\tlarge\n", std::nullopt},
                                           ResourceCase{"Xft.dpi:\t0\n", std::nullopt},
                                           ResourceCase{"Xft.dpix:\t192\n", std::nullopt},
                                           ResourceCase{"", std::nullopt}));

// The desktop's setting wins: SDL often reports a resolution where the X server knows none (RandR's 0 mm).
TEST(ScreenDpi, TheDesktopsSettingComesBeforeSdlsAnswer) {
    EXPECT_EQ(ChooseScreenDpi(192, 96.0f), 192);
    EXPECT_EQ(ChooseScreenDpi(std::nullopt, 144.2f), 144);
    EXPECT_EQ(ChooseScreenDpi(std::nullopt, 0.0f), 96);
    EXPECT_EQ(ChooseScreenDpi(std::nullopt, std::nullopt), 96);
}

}  // namespace
}  // namespace Platform::Graphics
