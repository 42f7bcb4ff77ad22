#include "Renderer/Gdi/GDIRenderContextInfo.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Platform/Graphics/ImageDrawing.h"
#include "Platform/Graphics/WindowSurfaces.h"

namespace Orvo {

namespace PG = Platform::Graphics;

namespace {

constexpr int32_t kMaxSurfaceSize = 4096;
// Pixels the frame leaves transparent show white in the window.
constexpr uint32_t kPresentBackground = 0xFFFFFFFFu;

// The part of a region rectangle that lies on a surface of the size, as x, y, width, height; empty when
// they do not meet.
PG::Rect ClipToSurface(const RectRegion::Rect& rect, const Pair<int32_t, int32_t>& size) {
    const int32_t left = std::clamp(rect.left, 0, size.first);
    const int32_t top = std::clamp(rect.top, 0, size.second);
    const int32_t right = std::clamp(rect.right, left, size.first);
    const int32_t bottom = std::clamp(rect.bottom, top, size.second);
    return {left, top, right - left, bottom - top};
}

// Whether a surface of the size, moved by the offset, still covers part of where it was.
bool OverlapsAfterMove(const Pair<int32_t, int32_t>& size, const PointL& offset) {
    const auto overlaps = [](int32_t extent, int32_t move) { return -int64_t{extent} < move && move < extent; };
    return overlaps(size.first, offset.x) && overlaps(size.second, offset.y);
}

}  // namespace

LGDIRenderContextInfo::LGDIRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen)
    : LRenderContextInfo(viewport, window, offScreen),
      m_frontSurface(new LGDIRendererOffscreenSurface(viewport.width, viewport.height, window)) {}

LGDIRenderContextInfo::~LGDIRenderContextInfo() {
    m_backSurface = nullptr;
    m_frontSurface = nullptr;
}

ORVORESULT LGDIRenderContextInfo::Create(const RectL& viewport, WindowHandle window, bool offScreen,
                                         ConstRCPtr<LRenderContextInfo>& context) {
    context = ConstRCPtr<LRenderContextInfo>(new LGDIRenderContextInfo(viewport, window, offScreen));
    return context ? S_OK : E_FAIL;
}

Pair<int32_t, int32_t> LGDIRenderContextInfo::GetMaxSurfaceSize() const { return {kMaxSurfaceSize, kMaxSurfaceSize}; }

PG::Graphics* LGDIRenderContextInfo::GetGraphics() const { return m_frontSurface->GetGraphics(); }

bool LGDIRenderContextInfo::IsWholeViewportUpdated() const {
    const RectRegion::Node* head = updateRegion.GetHead();
    if (head == nullptr || head->next != nullptr) {
        return false;
    }
    // In 64 bits: a region rectangle's edges may lie far apart.
    return head->left == viewport.x && head->top == viewport.y &&
           int64_t{head->right} - head->left == viewport.width && int64_t{head->bottom} - head->top == viewport.height;
}

void LGDIRenderContextInfo::ResizeSurfaces() {
    m_frontSurface->Resize(viewport.width, viewport.height);
    if (m_backSurface) {
        m_backSurface->Resize(viewport.width, viewport.height);
    }
}

void LGDIRenderContextInfo::PrepareSurfaces() {
    const Pair<int32_t, int32_t> size = m_frontSurface->GetSize();
    if (size.first != viewport.width || size.second != viewport.height) {
        ResizeSurfaces();
        return;
    }
    // A whole repaint starts over on the surface it has: a window-sized block taken from the system and
    // written afresh for every such pass cost more than the pass's own drawing.
    if (IsWholeViewportUpdated()) {
        m_frontSurface->Clear();
        return;
    }
    // A kept surface's graphics still holds the translation and clip the last pass ended with; the renderer
    // adds the context's origin to the translation it finds, so a stale one would count twice.
    if (PG::Graphics* graphics = GetGraphics()) {
        PG::ResetWorldTransform(graphics);
        PG::ResetClip(graphics);
    }
}

void LGDIRenderContextInfo::Present() {
    PG::Graphics* graphics = GetGraphics();
    if (graphics == nullptr) {
        return;
    }
    PG::Flush(graphics, PG::FlushIntention::Sync);
    PG::IPresentTarget* target = PG::FromDeviceContext(deviceContext);
    if (offScreen || target == nullptr) {
        return;
    }
    // The region may reach past the surface (a window that grew since the pass began); only what the
    // surface holds is shown.
    const Pair<int32_t, int32_t> size = m_frontSurface->GetSize();
    std::vector<PG::Rect> rects;
    for (const RectRegion::Node* node = updateRegion.GetHead(); node != nullptr; node = node->next) {
        const PG::Rect rect = ClipToSurface(*node, size);
        if (rect.width > 0 && rect.height > 0) {
            rects.push_back(rect);
        }
    }
    PG::PresentImage(m_frontSurface->GetBitmap(), kPresentBackground, target, rects);
}

void LGDIRenderContextInfo::SwapSurfaces() {
    // Only shifting an off-screen context draws on the back surface, so a window never needs one.
    if (!m_backSurface) {
        m_backSurface = RCPtr<LGDIRendererOffscreenSurface>(
            new LGDIRendererOffscreenSurface(viewport.width, viewport.height, window));
    }
    std::swap(m_frontSurface, m_backSurface);
}

ORVORESULT LGDIRenderContextInfo::ShiftContent(const PointL& offset) {
    if (!offScreen) {
        return E_INVALIDARG;
    }
    const RCPtr<LGDIRendererOffscreenSurface> held = m_frontSurface;
    SwapSurfaces();
    PG::Graphics* graphics = GetGraphics();
    PG::Image* content = held->GetBitmap();
    if (graphics == nullptr || content == nullptr) {
        return E_FAIL;
    }
    // The shift is in the surface's own pixels, whatever translation an earlier pass left; clearing also
    // drops the clip that pass left, which would keep stale pixels.
    PG::ResetWorldTransform(graphics);
    if (PG::GraphicsClear(graphics, 0) != PG::Status::Ok) {
        return E_FAIL;
    }
    const Pair<int32_t, int32_t> size = held->GetSize();
    if (!OverlapsAfterMove(size, offset)) {
        return S_OK;  // nothing of the old content remains; far coordinates are not handed to the drawing
    }
    const PG::Status drawn = PG::DrawImagePointRectI(graphics, content, offset.x, offset.y, 0, 0, size.first,
                                                     size.second, PG::Unit::Pixel);
    return drawn == PG::Status::Ok ? S_OK : E_FAIL;
}

}  // namespace Orvo
