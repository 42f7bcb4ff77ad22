// LLook: drawing the three layers of a look.
#include <algorithm>
#include <exception>

#include "ControlBase/Looks/Look.h"
#include "ControlBase/Looks/LookArithmetic.h"
#include "Renderer/Renderer.h"

namespace Orvo {

namespace {

constexpr const char* kLookFile = "OrvoFramework\\ControlBase\\Look";

// A width or height up to this is nothing.
constexpr double kEmptyExtent = 2.220446049250313e-16;
// Integer rectangles widen to doubles within this bound.
constexpr double kLargestCoordinate = 4503599627370496.0;
// Sizes handed to parts stay within what a float holds exactly.
constexpr float kLargestSide = 8388608.0f;

double Widened(int64_t value) {
    return std::clamp(static_cast<double>(value), -kLargestCoordinate, kLargestCoordinate);
}

RectD Widened(const RectL& rect) {
    return {Widened(rect.x), Widened(rect.y), Widened(rect.width), Widened(rect.height)};
}

float PartSide(int32_t side) { return std::clamp(static_cast<float>(side), -kLargestSide, kLargestSide); }

// What a and b have in common; a width or height of at most 0 when they do not meet.
RectD Intersection(const RectD& a, const RectD& b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width);
    const double bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

bool Overlaps(const RectD& a, const RectD& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A clip pushed for a scope. Close pops it at the end of the scope and reports a failing pop; when the
// scope is left by an error instead, the destructor pops quietly. Either way the renderer's saved states
// go back to where they were before the push, so the render context, which outlives the paint pass, keeps
// a balanced stack.
class ScopedLookClip {
public:
    ScopedLookClip(LRenderer& renderer, LRenderContextInfo& context, const RectD& frame, const RectD& clip)
        : m_renderer(renderer), m_context(context), m_depth(context.savedStates.size()) {
        try {
            renderer.PushClipRect(frame, clip, nullptr, true);
        } catch (...) {
            PopAll();
            throw;
        }
    }
    ScopedLookClip(const ScopedLookClip&) = delete;
    ScopedLookClip& operator=(const ScopedLookClip&) = delete;
    ~ScopedLookClip() {
        if (!m_closed) {
            PopAll();
        }
    }

    void Close() {
        m_closed = true;
        if (std::exception_ptr failure = PopAll()) {
            std::rethrow_exception(failure);
        }
    }

private:
    // A pop takes its state off the stack before the renderer applies it, so popping goes on after a
    // failure; the first failure is handed back.
    std::exception_ptr PopAll() noexcept {
        std::exception_ptr failure;
        while (m_context.savedStates.size() > m_depth) {
            try {
                m_renderer.PopRenderState();
            } catch (...) {
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
        return failure;
    }

    LRenderer& m_renderer;
    LRenderContextInfo& m_context;
    size_t m_depth;
    bool m_closed = false;
};

[[noreturn]] void ThrowTextFillError(const char* detail, int line) {
    ThrowDomainError(
        ComposeExceptionMessage("Domain Error", detail, "Orvo::LLook::DrawLabelText", kLookFile, line).c_str());
}

// Whether the foreground part paints text: not without a colour; a bitmap or gradient fill it cannot.
bool PaintsText(const LVisualPart* part) {
    if (part == nullptr) {
        return false;
    }
    if (part->GetBitmap()) {
        ThrowTextFillError("Bitmap fill for text foreground part not yet implemented.", 297);
    }
    if (!part->GetColorizer()) {
        return false;
    }
    if (part->GetColorizer()->IsGradient()) {
        ThrowTextFillError("Gradient fill for text foreground part not yet implemented.", 306);
    }
    return true;
}

ORVORESULT DrawPart(const LVisualPart* part, const ConstRCPtr<LRenderer>& renderer, const RectL& area) {
    if (part == nullptr) {
        return S_OK;
    }
    return part->Draw(renderer, PartSide(area.width), PartSide(area.height)) != S_OK ? 1 : S_OK;
}

}  // namespace

template <class Draw>
void LLook::ForEachRectToRepaint(LRenderer& renderer, const RectRegion& region, const RectL& target,
                                 Draw draw) const {
    LRenderContextInfo* context = renderer.GetCurrentContext();
    if (context == nullptr) {
        return;  // no target to draw into
    }
    const PointD origin = context->state.origin;
    // The look's own region is in look coordinates; the region to repaint in the target's.
    RectRegion limited;
    if (!m_region.IsEmpty()) {
        limited.AppendRegion(m_region);
        limited.Offset(LookArithmetic::Truncated(origin.x), LookArithmetic::Truncated(origin.y));
        limited.Intersect(region);
        limited.Optimize();
    }
    const RectRegion& drawing = m_region.IsEmpty() ? region : limited;
    const RectD targetRect = Widened(target);
    for (const RectRegion::Node* node = drawing.GetHead(); node != nullptr; node = node->next) {
        const RectD local{node->left - origin.x, node->top - origin.y,
                          static_cast<double>(int64_t{node->right} - node->left),
                          static_cast<double>(int64_t{node->bottom} - node->top)};
        const RectD inside = Intersection(local, targetRect);
        if (inside.width <= kEmptyExtent || inside.height <= kEmptyExtent ||
            !Overlaps(inside, context->state.clipRect)) {
            continue;
        }
        draw(*context, inside);
    }
}

ORVORESULT LLook::DrawClientPart(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region) const {
    LRenderer* target = renderer.GetRaw();
    ORVORESULT result = S_OK;
    if (target == nullptr) {
        return result;
    }
    const bool drawClient = !(m_bitmapPart && m_bitmapReplacesClient);
    ForEachRectToRepaint(*target, region, m_clientRect, [&](LRenderContextInfo& context, const RectD& inside) {
        ScopedLookClip clip(*target, context, Widened(m_clientRect), inside);
        if (drawClient && DrawPart(m_clientPart.Get(), renderer, m_clientRect) != S_OK) {
            result = 1;
        }
        // The run-time bitmap goes over the client part.
        if (DrawPart(m_bitmapPart.Get(), renderer, m_clientRect) != S_OK) {
            result = 1;
        }
        clip.Close();
    });
    return result;
}

ORVORESULT LLook::DrawNonClientParts(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region) const {
    LRenderer* target = renderer.GetRaw();
    ORVORESULT result = S_OK;
    if (target == nullptr) {
        return result;
    }
    // Later parts draw over earlier ones.
    for (int32_t slot = 0; slot < m_nonClientParts.GetCount(); ++slot) {
        const LVisualPart* part = m_nonClientParts[static_cast<uint32_t>(slot)].Get();
        if (part == nullptr) {
            continue;  // not laid out yet
        }
        const RectL& rect = m_nonClientRects[static_cast<uint32_t>(slot)];
        ForEachRectToRepaint(*target, region, rect, [&](LRenderContextInfo& context, const RectD& inside) {
            ScopedLookClip clip(*target, context, Widened(rect), inside);
            if (DrawPart(part, renderer, rect) != S_OK) {
                result = 1;
            }
            clip.Close();
        });
    }
    return result;
}

ORVORESULT LLook::DrawLabelText(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region,
                                const PointD& textOffset) const {
    if (!m_textBlock) {
        return 1;
    }
    LRenderer* target = renderer.GetRaw();
    if (target == nullptr) {
        return S_OK;
    }
    const RectL box{m_textOrigin.x, m_textOrigin.y, m_textBlock->GetBoxWidth(), m_textBlock->GetBoxHeight()};
    const RectD look{0, 0, Widened(m_width), Widened(m_height)};
    ForEachRectToRepaint(*target, region, box, [&](LRenderContextInfo& context, const RectD& inside) {
        ScopedLookClip lookClip(*target, context, look, inside);
        if (PaintsText(m_textPart.Get())) {
            ScopedLookClip boxClip(*target, context, Widened(box), Widened(box));
            DrawTextLines(*target, *m_textPart, textOffset);
            boxClip.Close();
        }
        lookClip.Close();
    });
    return S_OK;
}

void LLook::DrawTextLines(LRenderer& renderer, const LVisualPart& part, const PointD& textOffset) const {
    const uint32_t count = m_textBlock->UpdateLayout();
    const StringArray& lines = m_textBlock->GetLines();
    const Array<RectF>& rects = m_textBlock->GetLineRects();
    // The foreground's solid colour, its alpha already times the part's alpha modifier.
    const ColorF color(part.GetColorAtPoint(0, 0));
    for (uint32_t i = 0; i < count; ++i) {
        const RectF rect = i < static_cast<uint32_t>(rects.GetCount()) ? rects[i] : RectF{};
        const WString text = i < static_cast<uint32_t>(lines.GetCount()) ? lines[i] : WString();
        const PointL position = RoundPoint(static_cast<double>(rect.x) - textOffset.x,
                                           static_cast<double>(rect.y) - textOffset.y);
        renderer.DrawText(text, m_textBlock->GetFont(), position, color);
    }
}

}  // namespace Orvo
