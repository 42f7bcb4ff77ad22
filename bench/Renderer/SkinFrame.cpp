/*
 * Builds the benchmark frame once and draws it through whichever renderer is passed in. The Scene
 * constructor makes the font, two gradient bitmaps, two bitmaps filled pixel by pixel, and all
 * kLines strings. Draw then paints, between RenderStart and RenderFinish, the background, the
 * tiled bars, the panels, the framed buttons and finally the text. The index-to-rectangle helpers
 * place each panel, button and line.
 */
#include "SkinFrame.h"

#include <algorithm>

#include "Platform/Graphics/ImageDrawing.h"
#include "Platform/Kernel/Utf.h"
#include "Utilities/Graphics/Bitmap.h"

using namespace Orvo;

namespace SkinFrame {

namespace {

constexpr int32_t kColumns = 4;
// 1024 / 4 gives columns 256 pixels wide.
constexpr int32_t kColumnWidth = kWidth / kColumns;
constexpr int32_t kLineStep = 15;
constexpr int32_t kTextTop = 8;

// Starts from a bitmap filled with colour zero and overwrites every pixel with the callback's
// value, writing through the bitmap's GDI+ handle.
ConstRCPtr<LBitmap> MakeBitmap(int32_t width, int32_t height, uint32_t (*pixel)(int32_t, int32_t)) {
    ConstRCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap({width, height}, ColorF(0u));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            Platform::Graphics::BitmapSetPixel(bitmap->GetGdiplusBitmap(), x, y, pixel(x, y));
        }
    }
    return bitmap;
}

}  // namespace

// The language cycles with index % 5, and the number shown is one-based; for example, index 7
// takes case 2 with the number "8".
std::u16string LineText(int32_t index) {
    const std::u16string number = Platform::Utf8ToUtf16(std::to_string(index + 1));
    switch (index % 5) {
        case 0:
            return u"Converting sample file " + number + u" of 200 to WAV";
        case 1:
            return u"サンプルファイル " + number + u" を変換しています…";
        case 2:
            return u"샘플 파일 " + number + u" 을(를) 변환하는 중입니다";
        case 3:
            return u"正在转换样本文件 " + number + u"，请稍候片刻";
        default:
            return u"Konvertiere Sampledatei " + number + u" – Größe prüfen";
    }
}

Rect LineBox(int32_t index) {
    // With 200 lines in 4 columns there are 50 rows per column; index 123 gives column 2, row 23,
    // so the box is x 516, y 353, 248 by 15.
    const int32_t column = index / (kLines / kColumns);
    const int32_t row = index % (kLines / kColumns);
    return {column * kColumnWidth + 4, kTextTop + row * kLineStep, kColumnWidth - 8, kLineStep};
}

// Four panels per row; index 5 lands at x 420, y 400.
Rect PanelBox(int32_t index) { return {220 + (index % 4) * 200, 60 + (index / 4) * 340, 180, 300}; }
// Five buttons per row, with later rows moving up the window; index 7 gives x 546, y 684.
Rect ButtonBox(int32_t index) { return {230 + (index % 5) * 158, 700 - (index / 5) * 36 + 20, 120, 28}; }

// A checkerboard of 4 by 4 cells in two colours.
uint32_t TilePixel(int32_t x, int32_t y) { return ((x / 4 + y / 4) % 2) ? 0xFF303848u : 0xFF283040u; }
uint32_t ButtonPixel(int32_t x, int32_t y) {
    // The shade rises by 3 per row, and the edge columns get 0x20 more. Its peak, 0xDD at y 31 on
    // an edge, stays below 0x100, so no channel spills into the next; the blue channel is capped
    // at 0xFF.
    const uint32_t shade = static_cast<uint32_t>(0x60 + y * 3 + (x == 0 || x == 31 ? 0x20 : 0));
    return 0xFF000000u | shade << 16 | shade << 8 | std::min(shade + 0x20u, 0xFFu);
}

Scene::Scene()
    : m_font(LFont::Create(WString(u"Arial"), kFontPoints, LFont::STYLE_REGULAR)),
      m_background(LBitmap::CreateGradientFilledBitmap({1, 64}, ColorF(kBackgroundTop), ColorF(kBackgroundBottom),
                                                        {0, 0}, {0, 64}, false)),
      m_panel(LBitmap::CreateGradientFilledBitmap({1, 32}, ColorF(kPanelTop), ColorF(kPanelBottom), {0, 0}, {0, 32},
                                                  false)),
      m_tile(MakeBitmap(16, 16, TilePixel)),
      m_button(MakeBitmap(32, 32, ButtonPixel)) {
    for (int32_t i = 0; i < kLines; ++i) {
        m_lines.push_back(WString(LineText(i).c_str()));
    }
}

void Scene::Draw(LRenderer& r, const ConstRCPtr<LRenderContextInfo>& context) const {
    r.RenderStart(context);
    r.DrawBitmap(m_background, {0, 0, kWidth, kHeight}, 0);
    r.DrawBitmap(m_tile, {0, 0, kWidth, 40}, 1);
    r.DrawBitmap(m_tile, {0, 40, 200, kHeight - 40}, 1);
    for (int32_t i = 0; i < kPanels; ++i) {
        const Rect box = PanelBox(i);
        r.DrawBitmap(m_panel, {box.x, box.y, box.width, box.height}, 0);
    }
    for (int32_t i = 0; i < kButtons; ++i) {
        const Rect box = ButtonBox(i);
        r.DrawBitmap(m_button, {box.x, box.y, box.width, box.height}, 0);
        r.DrawRect({box.x, box.y, box.width - 1, box.height - 1}, ColorF(kFrameColour), 1.0f);
    }
    for (int32_t i = 0; i < kLines; ++i) {
        const Rect box = LineBox(i);
        // What a label does: measure for its layout, then draw clipped to its rectangle.
        const RectF measured = r.MeasureText(m_lines[static_cast<size_t>(i)], m_font);
        // The clip is no wider than the box, so long lines are cut at the column edge.
        const double width = std::min<double>(measured.width, box.width);
        r.PushClipRect({double(box.x), double(box.y), width, double(box.height)}, {0, 0, width, double(box.height)},
                       nullptr, false);
        r.DrawText(m_lines[static_cast<size_t>(i)], m_font, {0, 1}, ColorF(kTextColour));
        // Undoes this line's PushClipRect, so the clips don't stack up from one line to the next.
        r.PopRenderState();
    }
    r.RenderFinish(context);
}

}  // namespace SkinFrame
