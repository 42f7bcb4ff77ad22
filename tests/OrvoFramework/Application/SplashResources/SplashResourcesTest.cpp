/*
 * Checks that, where the splash image is embedded, "::" plus the image name gives "::Splash.png",
 * Show opens it once through the fake factory, and any other name gives an empty path.
 */
#include <gtest/gtest.h>

#include "Application/SplashScreen.h"
#include "support/FakeSplashWindowFactory.h"

using namespace Orvo;

TEST(SplashScreenFromResources, TheEmbeddedImageIsFoundUnderItsItemNameAndShown) {
    const WString path = SplashScreen::GetSplashImagePath(WString(u"::"), WString(SplashScreen::kImageName));
    EXPECT_EQ(path, WString(u"::Splash.png"));

    Testing::FakeSplashWindowFactory windows;
    SplashScreen splash;
    splash.Show(path);
    EXPECT_TRUE(splash.IsOpen());
    EXPECT_EQ(windows.openedImages, std::vector<std::u16string>{u"::Splash.png"});
}

TEST(SplashScreenFromResources, AnotherImageNameIsNotTakenForTheSplash) {
    EXPECT_TRUE(SplashScreen::GetSplashImagePath(WString(u"::"), WString(u"Other.png")).IsEmpty());
}
