/*
 * Opens an SdlSplashWindow over a solid 40x20 image and reads back rendered pixels. The window is
 * as wide as the image and kBarHeight taller. The image fills the top, and the bar under it fills
 * from the left in proportion to the position passed to Draw.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "Platform/Graphics/Image.h"
#include "Platform/Window/SdlSplashWindow.h"

namespace Platform {
namespace {

std::unique_ptr<Graphics::Image> SplashImage() {
    std::unique_ptr<Graphics::Image> image = Graphics::Image::CreateOwned(40, 20);
    for (int32_t y = 0; y < image->GetHeight(); ++y) {
        for (int32_t x = 0; x < image->GetWidth(); ++x) {
            image->WritePixel(x, y, 0xFF336699u);
        }
    }
    return image;
}

class SdlSplashWindows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// The colour of one pixel of what the window shows, as 0xRRGGBB.
uint32_t ShownPixel(const SdlSplashWindow& window, int x, int y) {
    uint32_t argb = 0;
    const SDL_Rect pixel{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window.GetSdlWindow()), &pixel, SDL_PIXELFORMAT_ARGB8888, &argb,
                                   sizeof(argb)),
              0)
        << SDL_GetError();
    // Drops the alpha byte, so the result compares as 0xRRGGBB.
    return argb & 0xFFFFFFu;
}

TEST_F(SdlSplashWindows, ShowTheImageWithTheBarBelowFilledToThePosition) {
    std::unique_ptr<SdlSplashWindow> window = SdlSplashWindow::Open(*SplashImage());
    ASSERT_TRUE(window);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window->GetSdlWindow(), &width, &height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 20 + SdlSplashWindow::kBarHeight);

    window->Draw(50);
    EXPECT_EQ(ShownPixel(*window, 5, 5), 0x336699u);
    // Rows 22 and 25 lie in the bar below the 20 image rows, so these checks need kBarHeight above
    // five. At position 50, column 10 shows the filled colour and column 30 the unfilled one.
    EXPECT_EQ(ShownPixel(*window, 10, 22), 0x3A6EA5u);
    EXPECT_EQ(ShownPixel(*window, 30, 22), 0x404040u);
    window->Draw(100);
    // At 100 the fill reaches the last column, 39.
    EXPECT_EQ(ShownPixel(*window, 39, 25), 0x3A6EA5u);
}

}  // namespace
}  // namespace Platform
