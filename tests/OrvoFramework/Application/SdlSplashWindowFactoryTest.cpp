/*
 * Runs the SDL splash window factory against the real SDL video subsystem. A PNG written to a
 * per-process temporary folder opens a window, which is updated and drawn until it is released. A
 * missing file, or one that is not a PNG, opens nothing. A SplashScreen routed through this
 * factory shows nothing when the path lookup finds no image. SetUp and TearDown pair the video
 * init with its quit and the folder's creation with its removal.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "Application/SdlSplashWindowFactory.h"
#include "Application/SplashScreen.h"
#include "support/PngFixture.h"

namespace Orvo {
namespace {

class SdlSplashWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        const char* tmp = std::getenv("TMPDIR");
        // The folder sits under TMPDIR, or /tmp when that is unset, and is named by process id so
        // that separate runs do not share it.
        folder = std::filesystem::path(tmp != nullptr ? tmp : "/tmp") / ("orvo-splash-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    WString PathOf(const std::filesystem::path& path) const { return WString(path.string().c_str()); }

    std::filesystem::path folder;
    SdlSplashWindowFactory factory;
    SplashProgress progress;
};

TEST_F(SdlSplashWindows, OpenForAnImageAndDrawTheBarUntilClosed) {
    const std::filesystem::path image = OrvoTest::WritePngFile(folder, "Splash.png", 40, 20,
                                                               std::vector<uint32_t>(40 * 20, 0xFF336699u));
    progress.SetPosition(50);
    std::unique_ptr<ISplashWindow> window = factory.OpenSplashWindow(PathOf(image), progress);
    ASSERT_TRUE(window);
    window->Update();
    factory.UpdateOpenWindow();
    // Releasing the window closes it. UpdateOpenWindow must then work with no window open.
    window = nullptr;
    factory.UpdateOpenWindow();  // nothing is open any more
}

TEST_F(SdlSplashWindows, OpenNothingForAMissingOrBrokenImage) {
    EXPECT_FALSE(factory.OpenSplashWindow(PathOf(folder / "missing.png"), progress));
    // Two bytes that are not a PNG image, so opening must fail.
    OrvoTest::WriteBytes(folder / "broken.png", {std::byte{'n'}, std::byte{'o'}});
    EXPECT_FALSE(factory.OpenSplashWindow(PathOf(folder / "broken.png"), progress));
}

TEST_F(SdlSplashWindows, AProgramWithoutASplashImageShowsNone) {
    SplashScreen splash;
    const ISplashWindowFactory* previous = SetSplashWindowFactory(&factory);
    // The "::" resource lookup is expected to find no splash image here, so Show is given an empty
    // path and nothing opens. The previous factory is put back afterwards.
    splash.Show(SplashScreen::GetSplashImagePath(WString(u"::"), WString(SplashScreen::kImageName)));
    EXPECT_FALSE(splash.IsOpen());
    SetSplashWindowFactory(const_cast<ISplashWindowFactory*>(previous));
}

}  // namespace
}  // namespace Orvo
