// OSWindow: the paint pass into the renderer's surface and presenting frames through the back buffer.
#include <algorithm>

#include "Application/OSWindow.h"
#include "Renderer/Renderer.h"

namespace Orvo {

namespace {

// Whether the region is exactly one rectangle covering the viewport.
bool CoversWholeViewport(const RectRegion& region, const RectL& viewport) {
    const RectRegion::Node* head = region.GetHead();
    return head != nullptr && head->next == nullptr && head->left == viewport.x && head->top == viewport.y &&
           head->right - head->left == viewport.width && head->bottom - head->top == viewport.height;
}

}  // namespace

ORVORESULT OSWindow::Invalidate() {
    m_wholeWindowInvalid = true;
    m_paintPending = true;
    return S_OK;
}

void OSWindow::InvalidateRect(const RectL&) {
    // The root window keeps the rectangle in its own region; the paint pass takes it from there.
    m_paintPending = true;
}

ORVORESULT OSWindow::Redraw() {
    Invalidate();
    PaintNow();
    return S_OK;
}

bool OSWindow::PaintIfPending() {
    // The loop comes here on every pass, also when no event comes: the window manager may tell the frame without
    // a window event, and a maximise that waits for its time goes now.
    ApplyPendingFramedRect();
    if (!m_paintPending || m_window == nullptr) {
        return false;
    }
    PaintNow();
    return true;
}

void OSWindow::PaintNow() {
    m_paintPending = false;
    const bool whole = m_wholeWindowInvalid;
    m_wholeWindowInvalid = false;
    if (!m_rootWindow || !m_renderer || !m_renderContext || m_window == nullptr) {
        return;
    }
    const RectL client = GetClientRect();
    if (client.width <= 0 || client.height <= 0) {
        return;
    }
    m_renderContext->viewport = {0, 0, client.width, client.height};
    RectRegion own;
    m_rootWindow->TakeUpdateRegion(own);
    RectRegion& region = m_renderContext->updateRegion;
    region.Clear();
    region.AppendRegion(own);
    if (whole) {
        region.AddRect({0, 0, client.width, client.height});
    }
    if (region.IsEmpty()) {
        return;
    }
    m_renderContext->deviceContext = Platform::Graphics::ToDeviceContext(this);
    const ConstRCPtr<LRenderContextInfo> context(m_renderContext.Get());
    m_renderer->RenderStart(context);
    // What the system asked for but the root window did not report is served from the renderer's surface.
    m_rootWindow->PaintRegion(CoversWholeViewport(region, m_renderContext->viewport) ? region : own);
    m_renderer->RenderFinish(context);
    m_renderContext->deviceContext = nullptr;
    // An OpenGL renderer has presented the frame itself.
    if (m_renderer->GetRendererType() == LRenderer::RENDERER_OPENGL) {
        ReportFramePresented();
    }
}

void OSWindow::Present(cairo_surface_t* frame, std::span<const Platform::Graphics::Rect> rects) {
    if (m_sdlRenderer == nullptr || frame == nullptr) {
        return;
    }
    const int32_t width = cairo_image_surface_get_width(frame);
    const int32_t height = cairo_image_surface_get_height(frame);
    const bool resized = m_backBuffer == nullptr || width != m_backBufferWidth || height != m_backBufferHeight;
    if (resized) {
        if (m_backBuffer != nullptr) {
            SDL_DestroyTexture(m_backBuffer);
        }
        // ARGB8888 takes cairo's ARGB32 pixels as they are.
        m_backBuffer = SDL_CreateTexture(m_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         width, height);
        m_backBufferWidth = width;
        m_backBufferHeight = height;
    }
    if (m_backBuffer == nullptr) {
        return;
    }
    cairo_surface_flush(frame);
    const unsigned char* pixels = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    for (const Platform::Graphics::Rect& rect : rects) {
        const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
        SDL_UpdateTexture(m_backBuffer, &area, pixels + static_cast<ptrdiff_t>(rect.y) * stride + rect.x * 4, stride);
    }
    SDL_RenderCopy(m_sdlRenderer, m_backBuffer, nullptr, nullptr);
    SDL_RenderPresent(m_sdlRenderer);
    if (resized) {
        PresentAgainAtNewSize();
    }
    ReportFramePresented();
}

void OSWindow::PresentAgainAtNewSize() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_sdlRenderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return;
    }
    // Mesa's software OpenGL on Wayland (SDL's renderer there) keeps drawing into a buffer of the window's old
    // size after the window was resized, until the viewport is set again after a swap: the frame then shows
    // shifted up by the height it grew, its menu bar cut off, and garbled where the width changed. Setting the
    // viewport anew and presenting once more draws it whole; a renderer that follows resizes draws the same.
    const SDL_Rect onePixel{0, 0, 1, 1};
    SDL_RenderSetViewport(m_sdlRenderer, &onePixel);
    SDL_RenderSetViewport(m_sdlRenderer, nullptr);
    SDL_RenderCopy(m_sdlRenderer, m_backBuffer, nullptr, nullptr);
    SDL_RenderPresent(m_sdlRenderer);
}

void OSWindow::ReportFramePresented() {
    if (const std::function<void()>& hook = FramePresentedHookSlot(); hook) {
        hook();
    }
}

}  // namespace Orvo
