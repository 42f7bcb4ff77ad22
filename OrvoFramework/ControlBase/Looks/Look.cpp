// LLook: building a look from its entry, its layout and setters, and the queries about it.
#include "ControlBase/Looks/Look.h"

#include <algorithm>

#include "ControlBase/Looks/LookArithmetic.h"

namespace Orvo {

using LookArithmetic::Saturated;
using LookArithmetic::Scaled;
using LookArithmetic::Truncated;

namespace {

// value held to lo..hi; hi wins when the range is empty, so a negative size gives 0.
int64_t Clamped(int64_t value, int64_t lo, int64_t hi) { return std::max(lo, std::min(value, hi)); }

// Two null fonts are the same, and a null font always differs from a non-null one; otherwise face,
// size and style decide.
bool FontsDiffer(const LFont* a, const LFont* b) {
    if ((a == nullptr) != (b == nullptr)) {
        return true;
    }
    return a != nullptr && (a->GetFace() != b->GetFace() || a->GetSize() != b->GetSize() ||
                            a->GetStyle() != b->GetStyle());
}

// The entry's override when it has one, else what its look definition holds; null without an entry.
template <class T>
const RCPtr<T>& Resolved(const LLookDescriptor* entry, const RCPtr<T>& (LLookDescriptor::*entrysOwn)() const,
                         const RCPtr<T>& (LLookDescriptorBase::*definitions)() const) {
    // The empty pointer is static so that the returned reference stays valid after the call.
    static const RCPtr<T> none;
    if (entry == nullptr) {
        return none;
    }
    const RCPtr<T>& own = (entry->*entrysOwn)();
    // A null override falls through to the look definition; when the entry has no look, its own
    // null pointer is returned.
    return own || !entry->GetLook() ? own : (entry->GetLook().Get()->*definitions)();
}

}  // namespace

LLook::~LLook() { m_region.Clear(); }

ConstRCPtr<LLook> LLook::Create(const ConstRCPtr<LLookDescriptor>& descriptor, bool wrap) {
    // Initialize runs through GetRaw on the new look before the caller gets it; its size is still
    // (0, 0), so nothing is laid out yet.
    ConstRCPtr<LLook> look(new LLook());
    look.GetRaw()->Initialize(descriptor, wrap);
    return look;
}

const RCPtr<LDockedPart>& LLook::GetClientDockedPart() const {
    return Resolved(m_descriptor.Get(), &LLookDescriptor::GetClientPart, &LLookDescriptorBase::GetClientPart);
}

const RCPtr<LNonClientList>& LLook::GetNonClientList() const {
    static const RCPtr<LNonClientList> none;
    const RCPtr<LNonClientList>& list =
        Resolved(m_descriptor.Get(), &LLookDescriptor::GetNonClientList, &LLookDescriptorBase::GetNonClientList);
    // The default list is found by pointer identity and counts as no list, so the look gets no
    // non-client slots.
    return list == LNonClientList::GetDefault() ? none : list;
}

const RCPtr<LLookTextDescriptor>& LLook::GetTextDescriptor() const {
    static const RCPtr<LLookTextDescriptor> none;
    const RCPtr<LLookTextDescriptor>& text =
        Resolved(m_descriptor.Get(), &LLookDescriptor::GetTextDescriptor, &LLookDescriptorBase::GetTextDescriptor);
    // The empty descriptor counts as no text, so Initialize drops the text block.
    return text == EmptyLookTextDescriptor() ? none : text;
}

ORVORESULT LLook::Initialize(const ConstRCPtr<LLookDescriptor>& descriptor, bool wrap) {
    m_descriptor = descriptor;
    // Cleared first so that a text part from an earlier entry is not left behind.
    m_textPart = nullptr;
    const LLookTextDescriptor* text = GetTextDescriptor().Get();
    if (text == nullptr) {
        m_textBlock = nullptr;
    } else {
        m_textPart = text->part ? text->part->GetVisualPart() : nullptr;
        // An existing text block is reused, which keeps its text and font across
        // re-initialisation.
        if (!m_textBlock) {
            m_textBlock = RCPtr<LFontText>(new LFontText(WString(), nullptr));
        }
        m_textBlock->SetWrap(wrap);
        m_textBlock->SetAlignment(text->textLayout.xAlignment, text->textLayout.yAlignment);
    }
    const LDockedPart* client = GetClientDockedPart().Get();
    m_clientPart = client && client->GetVisualPart() ? client->GetVisualPart()->GetVisualPart() : nullptr;
    const LNonClientList* list = GetNonClientList().Get();
    // The rectangle and part arrays get one slot per list entry, or none without a list.
    const uint32_t slots = list ? static_cast<uint32_t>(list->GetCount()) : 0u;
    m_nonClientRects.SetCount(slots);
    m_nonClientParts.SetCount(slots);
    Relayout();
    return S_OK;
}

void LLook::Relayout() {
    const int32_t width = m_width;
    const int32_t height = m_height;
    m_width = 0;
    // Zeroing the size makes SetSize see a change: a 100 by 50 look is laid out again at 100 by
    // 50, while one at 0 by 0 stays as it is.
    m_height = 0;
    SetSize(width, height);
}

int32_t LLook::SetSize(int32_t width, int32_t height) {
    if (width == m_width && height == m_height) {
        return 1;
    }
    m_width = width;
    m_height = height;
    LayOutClientRect();
    const LNonClientList* list = GetNonClientList().Get();
    // Only slots present in both the arrays and the current list are laid out.
    const int32_t slots = std::min(m_nonClientParts.GetCount(), list ? list->GetCount() : 0);
    for (int32_t slot = 0; slot < slots; ++slot) {
        LayOutNonClientPart(slot, *list->GetAt(slot));
    }
    LayOutTextBox();
    // Children are clipped to the client rectangle just computed.
    m_childClipRect = m_clientRect;
    return 1;
}

void LLook::LayOutClientRect() {
    // Only the offsets count: the client part always fills the look between them.
    const LDockedPart* client = GetClientDockedPart().Get();
    // Without a client part a default record is used.
    const DockingRecord record = client ? client->GetRecord() : DockingRecord();
    const int64_t left = Scaled(record.left, m_scale);
    const int64_t top = Scaled(record.top, m_scale);
    const int64_t right = Scaled(record.right, m_scale);
    const int64_t bottom = Scaled(record.bottom, m_scale);
    // With width 100, left 10, right -10 and scale 1, x is 10 and the width is clamp(100 - 10 -
    // 10, 0, 90), which is 80. A left of 150 gives x 100 and width 0.
    const int64_t x = Clamped(left, 0, m_width);
    const int64_t y = Clamped(top, 0, m_height);
    m_clientRect.x = static_cast<int32_t>(x);
    m_clientRect.y = static_cast<int32_t>(y);
    m_clientRect.width = static_cast<int32_t>(Clamped(m_width + right - x, 0, m_width - x));
    m_clientRect.height = static_cast<int32_t>(Clamped(m_height + bottom - y, 0, m_height - y));
}

void LLook::LayOutNonClientPart(int32_t slot, const LDockedPart& docked) {
    const DockingRecord& record = docked.GetRecord();
    const LVisualPartDescriptor* visual = docked.GetVisualPart().Get();
    const bool dockedLeft = (record.flags & DOCK_LEFT) != 0;
    const bool dockedTop = (record.flags & DOCK_TOP) != 0;
    const bool dockedRight = (record.flags & DOCK_RIGHT) != 0;
    const bool dockedBottom = (record.flags & DOCK_BOTTOM) != 0;
    const int64_t left = dockedLeft ? Scaled(record.left, m_scale) : 0;
    const int64_t top = dockedTop ? Scaled(record.top, m_scale) : 0;
    // The right and bottom edges are measured from the look's far side, so a negative offset moves
    // them inward.
    const int64_t right = int64_t{m_width} + (dockedRight ? Scaled(record.right, m_scale) : 0);
    const int64_t bottom = int64_t{m_height} + (dockedBottom ? Scaled(record.bottom, m_scale) : 0);
    // An explicit size in the record wins; otherwise the visual part's own size is used, and
    // either is scaled.
    const int64_t w = Scaled(record.hasWidth ? record.width : (visual ? visual->GetWidth() : 0), m_scale);
    const int64_t h = Scaled(record.hasHeight ? record.height : (visual ? visual->GetHeight() : 0), m_scale);

    // Docked on both sides, the part stretches from left to right; docked right only, it ends at
    // the right edge with its own width.
    int64_t x = dockedLeft ? left : right - w;
    int64_t rightEdge = dockedRight ? right : x + w;
    // Docked on neither side, the part is centred: width 100 and w 30 give x 35 and a right edge
    // at 65.
    if (!dockedLeft && !dockedRight) {
        x = (int64_t{m_width} - w) / 2;
        rightEdge = x + w;
    }
    int64_t y = dockedTop ? top : bottom - h;
    int64_t bottomEdge = dockedBottom ? bottom : y + h;
    if (!dockedTop && !dockedBottom) {
        y = (int64_t{m_height} - h) / 2;
        bottomEdge = y + h;
    }
    // Not clipped to the look: a part may hang over its edges.
    m_nonClientRects[static_cast<uint32_t>(slot)] =
        RectL{Saturated(x), Saturated(y), Saturated(rightEdge - x), Saturated(bottomEdge - y)};
    // An entry without a visual descriptor gets a null part, which drawing and the colour query
    // skip.
    m_nonClientParts[static_cast<uint32_t>(slot)] = visual ? visual->GetVisualPart() : nullptr;
}

void LLook::LayOutTextBox() {
    const LLookTextDescriptor* text = GetTextDescriptor().Get();
    if (!m_textBlock || text == nullptr) {
        return;
    }
    const RectF box = GetTextRect(static_cast<float>(m_width), static_cast<float>(m_height));
    // The box size is rounded, while its origin is truncated.
    const PointL size = RoundPoint(box.width, box.height);
    m_textBlock->SetBoxSize(size.x, size.y);
    m_textOrigin = {Truncated(box.x), Truncated(box.y)};
}

int32_t LLook::SetScale(float scale) {
    // An unchanged scale returns 1 without a new layout.
    if (scale == m_scale) {
        return 1;
    }
    m_scale = scale;
    Relayout();
    return 0;
}

int32_t LLook::SetFont(const ConstRCPtr<LFont>& font) {
    if (!m_textBlock) {
        return 1;
    }
    // The comparison is made before SetFont replaces the old font.
    const bool changed = FontsDiffer(m_textBlock->GetFont().Get(), font.Get());
    m_textBlock->SetFont(font);
    return changed ? 1 : 0;
}

int32_t LLook::SetText(const WString& text) {
    if (!m_textBlock) {
        return 1;
    }
    if (text == m_textBlock->GetText()) {
        return 0;
    }
    m_textBlock->SetText(text);
    return 1;
}

int32_t LLook::SetBitmap(const ConstRCPtr<LBitmap>& bitmap, int32_t resizeType, bool bitmapReplacesClient) {
    if (!bitmap) {
        // Removing a bitmap when none is set returns 1.
        if (!m_bitmapPart) {
            return 1;
        }
        m_bitmapPart = nullptr;
        return 0;
    }
    const ConstRCPtr<LVisualPartDescriptor> descriptor =
        LVisualPartDescriptor::CreateBitmapPart(bitmap, resizeType, 1.0f, NamedRect());
    m_bitmapPart = descriptor ? descriptor->GetVisualPart() : nullptr;
    m_bitmapReplacesClient = bitmapReplacesClient;
    return 0;
}

uint32_t LLook::GetColorAtPoint(int32_t x, int32_t y) const {
    // The alpha is the top byte of 0xAARRGGBB; 0 means transparent.
    const auto alphaOf = [](uint32_t color) { return color >> 24; };
    uint32_t color = LVisualPart::kNoColor;
    // Slots are tried in order and the loop stops at the first opaque colour, so earlier slots
    // win. The point is shifted into each part's rectangle using 64-bit arithmetic.
    for (int32_t slot = 0; slot < m_nonClientParts.GetCount() && alphaOf(color) == 0; ++slot) {
        const LVisualPart* part = m_nonClientParts[static_cast<uint32_t>(slot)].Get();
        if (part == nullptr) {
            continue;
        }
        const RectL& rect = m_nonClientRects[static_cast<uint32_t>(slot)];
        color = part->GetColorAtPoint(static_cast<float>(int64_t{x} - rect.x), static_cast<float>(int64_t{y} - rect.y),
                                      static_cast<float>(rect.width), static_cast<float>(rect.height));
    }
    const float clientX = static_cast<float>(int64_t{x} - m_clientRect.x);
    const float clientY = static_cast<float>(int64_t{y} - m_clientRect.y);
    const float width = static_cast<float>(m_clientRect.width);
    const float height = static_cast<float>(m_clientRect.height);
    // The bitmap, and after it the client part, is tried only where every non-client part is
    // transparent, both in client-rectangle coordinates.
    if (alphaOf(color) == 0 && m_bitmapPart) {
        color = m_bitmapPart->GetColorAtPoint(clientX, clientY, width, height);
    }
    if (alphaOf(color) == 0 && m_clientPart) {
        color = m_clientPart->GetColorAtPoint(clientX, clientY, width, height);
    }
    return color;
}

RectF LLook::GetTextRect(float width, float height) const {
    const LLookTextDescriptor* text = GetTextDescriptor().Get();
    if (text == nullptr) {
        return {};
    }
    const TextLayoutRecord& layout = text->textLayout;
    // Width 200, leftRel 0.1, leftAbs 5 and scale 2 give a left edge of 30. rightRel 0.9 and
    // rightAbs -5 give 170, so the box is 140 wide.
    const float left = width * layout.leftRel + static_cast<float>(layout.leftAbs) * m_scale;
    const float right = width * layout.rightRel + static_cast<float>(layout.rightAbs) * m_scale;
    const float top = height * layout.topRel + static_cast<float>(layout.topAbs) * m_scale;
    const float bottom = height * layout.bottomRel + static_cast<float>(layout.bottomAbs) * m_scale;
    return {left, top, right - left, bottom - top};
}

PointF LLook::GetTextRelativeSize() const {
    const LLookTextDescriptor* text = GetTextDescriptor().Get();
    if (text == nullptr) {
        return {};
    }
    const TextLayoutRecord& layout = text->textLayout;
    // The difference of the relative edges: leftRel 0.1 and rightRel 0.9 make the box 0.8 pixels
    // wider per pixel of look width.
    return {layout.rightRel - layout.leftRel, layout.bottomRel - layout.topRel};
}

}  // namespace Orvo
