#pragma once
// One window-sized frame (1024 by 768) of a typical skin's work, as the renderer benchmarks draw it: a
// gradient background, gradient panels, tiled bars, stretched button images with frames, and 200 lines of
// text in five languages, each measured and then drawn under its own clip.
#include <cstdint>
#include <string>
#include <vector>

#include "Renderer/FontRenderer/Font.h"
#include "Renderer/Renderer.h"
#include "Utilities/Graphics/Bitmap.h"

namespace SkinFrame {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
constexpr int32_t kLines = 200;
constexpr int32_t kButtons = 20;
constexpr int32_t kPanels = 8;
constexpr float kFontPoints = 9.0f;
constexpr double kFontPixels = kFontPoints * 96.0 / 72.0;

// Colours as the skin gives them, 0xAARRGGBB.
constexpr uint32_t kBackgroundTop = 0xFF20304Au;
constexpr uint32_t kBackgroundBottom = 0xFF0A0F18u;
constexpr uint32_t kPanelTop = 0xC0506A90u;
constexpr uint32_t kPanelBottom = 0xC0202838u;
constexpr uint32_t kFrameColour = 0xFF8090B0u;
constexpr uint32_t kTextColour = 0xFFE8ECF4u;

struct Rect {
    int32_t x, y, width, height;
};

std::u16string LineText(int32_t index);
Rect LineBox(int32_t index);
Rect PanelBox(int32_t index);
Rect ButtonBox(int32_t index);
// Pixels of a 16 by 16 tile and a 32 by 32 button face, straight 0xAARRGGBB.
uint32_t TilePixel(int32_t x, int32_t y);
uint32_t ButtonPixel(int32_t x, int32_t y);

// The frame's images, font and lines, made once and drawn through any renderer.
class Scene {
public:
    Scene();
    // One pass over the context: the whole frame.
    void Draw(Orvo::LRenderer& renderer, const Orvo::ConstRCPtr<Orvo::LRenderContextInfo>& context) const;

private:
    Orvo::RCPtr<Orvo::LFont> m_font;
    Orvo::ConstRCPtr<Orvo::LBitmap> m_background, m_panel, m_tile, m_button;
    std::vector<Orvo::WString> m_lines;
};

}  // namespace SkinFrame
