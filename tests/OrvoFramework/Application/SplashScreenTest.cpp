/*
 * Tests SplashScreen against a fake window factory: finding the image in resources or in a folder
 * on disk, opening only once, closing that drives the bar to 100, reporting a window that cannot
 * open, and the case with no factory. It then tests SplashProgress, stepping the bar over a clock
 * near the 32-bit wrap.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Application/SplashScreen.h"
#include "Platform/Kernel/Utf.h"
#include "support/FakeDebugOutput.h"
#include "support/FakeSplashWindowFactory.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

const WString kResources(u"::");
const WString kImageName(SplashScreen::kImageName);

// This test program embeds no resources, as the converter embeds no splash image.
TEST(SplashScreen, WithoutTheImageInTheResourcesNoSplashOpensAndClosingDoesNothing) {
    FakeSplashWindowFactory windows;
    const WString path = SplashScreen::GetSplashImagePath(kResources, kImageName);
    EXPECT_TRUE(path.IsEmpty());

    SplashScreen splash;
    splash.Show(path);
    EXPECT_FALSE(splash.IsOpen());
    splash.Close();
    EXPECT_TRUE(windows.openedImages.empty());
    EXPECT_TRUE(windows.drawnPositions.empty());
}

TEST(SplashScreen, AnImageFolderOnDiskIsLookedIntoForTheFile) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("splash-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const WString folderText(Platform::Utf8ToUtf16(folder.string()));
    // Until Splash.png exists, the folder gives an empty path. Afterwards the full path of the
    // file comes back.
    EXPECT_TRUE(SplashScreen::GetSplashImagePath(folderText, kImageName).IsEmpty());

    std::ofstream(folder / "Splash.png") << "png";
    EXPECT_EQ(SplashScreen::GetSplashImagePath(folderText, kImageName),
              WString(Platform::Utf8ToUtf16((folder / "Splash.png").string())));
    std::filesystem::remove_all(folder);
}

TEST(SplashScreen, OpensOnceStartsTheBarAndEndsItAt100WhenClosed) {
    FakeSplashWindowFactory windows;
    SplashScreen splash;
    splash.Show(WString(u"::Splash.png"));
    // A second Show while open opens no second window.
    splash.Show(WString(u"::Splash.png"));
    EXPECT_TRUE(splash.IsOpen());
    EXPECT_EQ(windows.openedImages, std::vector<std::u16string>{u"::Splash.png"});
    EXPECT_EQ(windows.windowsOpen, 1);

    splash.Close();
    EXPECT_FALSE(splash.IsOpen());
    EXPECT_EQ(windows.windowsOpen, 0);
    ASSERT_FALSE(windows.drawnPositions.empty());
    EXPECT_EQ(windows.drawnPositions.back(), 100);
    // A second Close does nothing, so windowsClosed stays at 1.
    splash.Close();
    EXPECT_EQ(windows.windowsClosed, 1);
}

TEST(SplashScreen, AnImageThatCannotBeShownIsReportedAndStartUpGoesOn) {
    FakeSplashWindowFactory windows;
    // The fake refuses to open. Show then writes exactly this error line to the debug output and
    // leaves the splash closed.
    windows.canOpen = false;
    Platform::Testing::FakeDebugOutput output;
    Platform::ScopedDebugOutput useOutput(output);
    SplashScreen splash;
    splash.Show(WString(u"::Splash.png"));
    EXPECT_FALSE(splash.IsOpen());
    EXPECT_EQ(output.GetText(), "Error starting SplashThread\n");
}

TEST(SplashScreen, WithoutANativeSplashWindowNothingOpens) {
    // With no FakeSplashWindowFactory in scope, Show opens nothing.
    SplashScreen splash;
    splash.Show(WString(u"::Splash.png"));
    EXPECT_FALSE(splash.IsOpen());
}

struct ProgressCase {
    uint32_t elapsed;
    int32_t position;
    bool stepping;
};

class SplashBarOverEightSeconds : public ::testing::TestWithParam<ProgressCase> {};

// Close to the wrap of the 32-bit clock, so that the clock's differences are taken modulo 2^32.
constexpr uint32_t kStart = 0xFFFFF000u;

// Animate(0, 100, 8, start) steps by 3 every 250 ms. So 1000 ms is 4 steps (12), 7999 ms is 31
// steps (93), and at 8000 ms all 32 steps give 96 and stepping stops. Adding 600000 to kStart
// wraps the clock, yet the difference still reads as 600000.
TEST_P(SplashBarOverEightSeconds, StepsBy3Every250MillisecondsAndStopsAt96) {
    SplashProgress progress;
    progress.Animate(0, 100, 8, kStart);
    EXPECT_EQ(progress.GetPosition(kStart + GetParam().elapsed), GetParam().position);
    EXPECT_EQ(progress.IsStepping(kStart + GetParam().elapsed), GetParam().stepping);
}

INSTANTIATE_TEST_SUITE_P(Table, SplashBarOverEightSeconds,
                         ::testing::Values(ProgressCase{0, 0, true}, ProgressCase{249, 0, true},
                                           ProgressCase{250, 3, true}, ProgressCase{1000, 12, true},
                                           ProgressCase{7999, 93, true}, ProgressCase{8000, 96, false},
                                           ProgressCase{600000, 96, false}));

TEST(SplashBar, AFinalPositionStopsTheSteppingAtOnce) {
    SplashProgress progress;
    progress.Animate(0, 100, 8, kStart);
    // An explicit position wins over the animation at any time and ends the stepping.
    progress.SetPosition(100);
    EXPECT_EQ(progress.GetPosition(kStart + 1000), 100);
    EXPECT_EQ(progress.GetPosition(kStart + 8000), 100);
    EXPECT_FALSE(progress.IsStepping(kStart + 1000));
}

TEST(SplashBar, NoSecondsToStepOverGoStraightToTheEndAndPositionsStayOnTheBar) {
    SplashProgress progress;
    // With 0 seconds, the position jumps to the end value 60 at once.
    progress.Animate(10, 60, 0, kStart);
    EXPECT_EQ(progress.GetPosition(kStart), 60);
    // 250 is clamped to 100.
    progress.SetPosition(250);
    EXPECT_EQ(progress.GetPosition(kStart), 100);
    progress.Animate(100, 0, 2, kStart);  // backwards: 8 steps of -12
    EXPECT_EQ(progress.GetPosition(kStart + 2000), 4);
}

}  // namespace
