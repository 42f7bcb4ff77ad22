#pragma once
// LLook: one appearance of a control, built from a look entry: a client part that fills the client area,
// non-client parts docked around or over it, and an optional label text painted in a foreground part's
// colour. The control keeps one look per entry of its skin's look list, lays each out for its size and
// draws the shown ones in three layers (client parts, non-client parts, label texts). The colour query
// lets clicks pass through where a look is transparent.
#include <cstdint>

#include "ControlBase/Looks/VisualPart.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ObjectBase/RefCountedObject.h"
#include "Renderer/FontRenderer/Font.h"
#include "Renderer/FontRenderer/FontText.h"
#include "Renderer/RectRegion.h"
#include "Renderer/Stencil.h"
#include "Utilities/Graphics/Bitmap.h"
#include "Utilities/Graphics/PointT.h"
#include "Utilities/Graphics/RectT.h"
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/ConstRCPtrArray.h"

namespace Orvo {

class LRenderer;

class LLook : public virtual LRefCountedObject {
public:
    // A new look made from the entry, laid out at size (0, 0) (that is, not yet: see SetSize). wrap: whether
    // the label wraps at the text box's width.
    static ConstRCPtr<LLook> Create(const ConstRCPtr<LLookDescriptor>& descriptor, bool wrap);

    // (Re)builds the look from the entry and lays it out again, keeping its size and scale, and its label
    // text and font while the entry still has a text. Returns 0.
    ORVORESULT Initialize(const ConstRCPtr<LLookDescriptor>& descriptor, bool wrap);

    // Lays the look out for the size: client rectangle, non-client rectangles and text box. An unchanged
    // size changes nothing. Returns 1.
    int32_t SetSize(int32_t width, int32_t height);
    // The factor for every absolute offset and docked size; re-lays the look out. 1 when unchanged, else 0.
    int32_t SetScale(float scale);
    // 1 when the look has no text or the font differs in family, size or style; else 0.
    int32_t SetFont(const ConstRCPtr<LFont>& font);
    // 1 when the look has no text or the text changed; else 0.
    int32_t SetText(const WString& text);
    // Shows a run-time bitmap in the client rectangle, over the client part or in its place. A null bitmap
    // removes the bitmap part: 0, or 1 when there was none.
    int32_t SetBitmap(const ConstRCPtr<LBitmap>& bitmap, int32_t resizeType, bool bitmapReplacesClient);

    // The three layers. Each draws only inside the region to repaint (target coordinates), the look's own
    // region when it has one, and the renderer's current clip, with the renderer's current origin as the
    // look's top left corner; the renderer's state is as it was afterwards, also when a part throws.
    // 0, or 1 when a part's draw reported a failure.
    virtual ORVORESULT DrawNonClientParts(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region) const;
    virtual ORVORESULT DrawClientPart(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region) const;
    // textOffset moves the lines inside the text box (a scrolled text). 1 when the look has no text, else 0.
    // Throws a Domain Error for a foreground part that shows a bitmap or a gradient.
    virtual ORVORESULT DrawLabelText(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region,
                                     const PointD& textOffset) const;

    // 0xAARRGGBB shown at the point (look coordinates): the first non-client part that is not transparent
    // there, else the bitmap part, else the client part; 0x00FFFFFF where all are transparent.
    uint32_t GetColorAtPoint(int32_t x, int32_t y) const;
    // The text box (x, y, width, height) for a look of that size; empty without a text descriptor.
    RectF GetTextRect(float width, float height) const;
    // How much the text box grows per pixel of look size, horizontally and vertically.
    PointF GetTextRelativeSize() const;

    const ConstRCPtr<LLookDescriptor>& GetDescriptor() const { return m_descriptor; }
    // The entry's own client part, non-client list and text descriptor, else its look definition's; the
    // "no frame" list counts as none.
    const RCPtr<LDockedPart>& GetClientDockedPart() const;
    const RCPtr<LNonClientList>& GetNonClientList() const;
    const RCPtr<LLookTextDescriptor>& GetTextDescriptor() const;

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    float GetScale() const { return m_scale; }
    const RectL& GetClientRect() const { return m_clientRect; }
    // The clip of the control's children: the client rectangle of the last layout, with no stencil.
    const RectL& GetChildClipRect() const { return m_childClipRect; }
    const ConstRCPtr<LStencil>& GetChildStencil() const { return m_childStencil; }
    const Array<RectL>& GetNonClientRects() const { return m_nonClientRects; }
    const ConstRCPtrArray<LVisualPart>& GetNonClientParts() const { return m_nonClientParts; }
    const ConstRCPtr<LVisualPart>& GetClientPart() const { return m_clientPart; }
    const ConstRCPtr<LVisualPart>& GetBitmapPart() const { return m_bitmapPart; }
    bool GetBitmapReplacesClient() const { return m_bitmapReplacesClient; }

    // The part whose colour paints the label; controls may replace it.
    const ConstRCPtr<LVisualPart>& GetTextPart() const { return m_textPart; }
    void SetTextPart(const ConstRCPtr<LVisualPart>& part) { m_textPart = part; }
    // The laid-out label; null when the look has no text descriptor.
    const RCPtr<LFontText>& GetTextBlock() const { return m_textBlock; }
    const PointL& GetTextOrigin() const { return m_textOrigin; }

    // When not empty the look draws only inside it (look coordinates); the control sets it.
    RectRegion& GetRegion() { return m_region; }
    const RectRegion& GetRegion() const { return m_region; }

    ~LLook() override;

protected:
    LLook() = default;

private:
    // Forgets the size and lays the look out again at it (nothing while the size is (0, 0)).
    void Relayout();
    void LayOutClientRect();
    void LayOutNonClientPart(int32_t slot, const LDockedPart& docked);
    void LayOutTextBox();

    // Calls draw (the current target, and the part of the target rectangle to repaint in look coordinates)
    // once for every rectangle of the drawing region that meets the target rectangle and the current clip.
    template <class Draw>
    void ForEachRectToRepaint(LRenderer& renderer, const RectRegion& region, const RectL& target, Draw draw) const;
    // The label's lines at their places in the text box, in the foreground part's colour.
    void DrawTextLines(LRenderer& renderer, const LVisualPart& part, const PointD& textOffset) const;

    ConstRCPtr<LLookDescriptor> m_descriptor;
    ConstRCPtr<LVisualPart> m_textPart;
    int32_t m_width = 0;
    int32_t m_height = 0;
    RectL m_clientRect;
    RectL m_childClipRect;
    ConstRCPtr<LStencil> m_childStencil;
    Array<RectL> m_nonClientRects;
    ConstRCPtrArray<LVisualPart> m_nonClientParts;
    ConstRCPtr<LVisualPart> m_clientPart;
    ConstRCPtr<LVisualPart> m_bitmapPart;
    bool m_bitmapReplacesClient = false;
    RCPtr<LFontText> m_textBlock;
    PointL m_textOrigin;
    RectRegion m_region;
    float m_scale = 1.0f;
};

}  // namespace Orvo
