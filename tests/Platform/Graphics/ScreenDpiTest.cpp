/*
 * Checks how the screen resolution is chosen. FindXftDpi reads the desktop's Xft.dpi entry from a
 * resource string. ChooseScreenDpi prefers that setting and otherwise uses the resolution SDL
 * reports, but only while it lies in the range a real screen can have. When neither is usable it
 * gives 96.
 */
#include "Platform/Graphics/ScreenDpi.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Platform::Graphics {
namespace {

// The tests run SDL's dummy driver, which knows no resolution.
TEST(ScreenDpi, IsNinetySixWithoutVideoAndWhenTheDisplayCannotTell) {
    // Video must start uninitialised so that the first call shows the answer without it; video is
    // shut again at the end to restore that state.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(GetScreenDpiX(), 96);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_EQ(GetScreenDpiX(), 96);
    // A repeated call must give the same answer.
    EXPECT_EQ(GetScreenDpiX(), 96);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

struct ResourceCase {
    const char* resources;
    std::optional<int> dpi;
};

class XftDpiInResources : public ::testing::TestWithParam<ResourceCase> {};

// The entry may sit among other resources, with or without a final newline. A value that is not a
// positive number, a longer key or an empty string gives no setting.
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

// A monitor's width in pixels and the width in millimetres it reports, from which SDL derives its resolution.
struct ReportedSizeCase {
    const char* label;
    std::optional<int> desktopDpi;
    int pixels;
    float millimetres;
    int dpi;
};

// Lets gtest print a case by its label.
void PrintTo(const ReportedSizeCase& value, std::ostream* out) { *out << value.label; }

class ScreenDpiFromReportedSize : public ::testing::TestWithParam<ReportedSizeCase> {};

TEST_P(ScreenDpiFromReportedSize, IsBelievedOnlyWhereARealScreenCanHaveIt) {
    const ReportedSizeCase& size = GetParam();
    // SDL's figure is pixels * 25.4 / millimetres, rounded to the nearest whole. For example 1920
    // * 25.4 / 531 = 91.8 gives 92, and 3840 / 344 mm gives 283.5, so 284. At the bounds, 1024 /
    // 361 mm gives 72.05 and is kept. 1024 / 366 mm gives 71.06, 6000 / 253 mm gives 602.4 and
    // 1600 / 1600 mm gives 25.4, and all three become 96. A desktop setting of 60 is kept even
    // though it lies below that range.
    EXPECT_EQ(ChooseScreenDpi(size.desktopDpi, static_cast<float>(size.pixels) * 25.4f / size.millimetres), size.dpi);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenDpiFromReportedSize,
    ::testing::Values(ReportedSizeCase{"OneMillimetrePerPixel", std::nullopt, 1600, 1600, 96},
                      ReportedSizeCase{"OneMillimetrePerPixelUnderTheDesktopsSetting", 192, 1600, 1600, 192},
                      ReportedSizeCase{"DesktopSettingNoScreenHasStaysTheDesktops", 60, 1920, 531, 60},
                      ReportedSizeCase{"OfficeMonitor", std::nullopt, 1920, 531, 92},
                      ReportedSizeCase{"LaptopPanel", std::nullopt, 3840, 344, 284},
                      ReportedSizeCase{"LowestBelieved", std::nullopt, 1024, 361, 72},
                      ReportedSizeCase{"JustBelowTheLowest", std::nullopt, 1024, 366, 96},
                      ReportedSizeCase{"HighestBelieved", std::nullopt, 6000, 254, 600},
                      ReportedSizeCase{"JustAboveTheHighest", std::nullopt, 6000, 253, 96},
                      ReportedSizeCase{"ATenthOfTheSize", std::nullopt, 1920, 50, 96}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace Platform::Graphics
