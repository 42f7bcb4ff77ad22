// A control with real looks: the layers drawn under the looks' weights, children placed in the client area,
// a label that sizes its control, the colour of the looks deciding hit tests, and the look operations.
#include <gtest/gtest.h>

#include <limits>

#include "Application/RootWindow.h"
#include "LookFixture.h"
#include "OrvoFramework/ControlBase/PlacedControl.h"
#include "Utilities/Graphics/Bitmap.h"
#include "support/FakeWindowServices.h"

namespace Orvo {
namespace {

using namespace LookTesting;
using Testing::FakeWindowServices;
using Testing::PlacedControl;
using Op = RecordingRenderer::Op;

// ARGB values compared against ToARGB() of the recorded fills and against GetColorAtPoint; kClear
// has zero alpha, and the hit-test test relies on a part of that colour letting a point through to
// the control underneath.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kClear = 0x00000000u;

// A control whose looks answer from their parts (PlacedControl answers a fixed colour).
class LookedControl : public PlacedControl {
public:
    using PlacedControl::PlacedControl;
    // Forwards to LControl's own answer so the colour comes from the looks' parts and bitmaps
    // rather than PlacedControl's fixed colour; the bitmap and hit-test tests depend on this.
    uint32_t GetColorAtPoint(const PointL& point, int32_t lookIndex) override {
        return LControl::GetColorAtPoint(point, lookIndex);
    }
};

// The recording renderer, repaint region and font used below (m_renderer, m_repaint, m_font,
// Renderer(), SavedStates()) come from LookFixture.
class ControlLooks : public LookFixture {
protected:
    // A control under parent with one look per entry (the first shown), laid out at rect.
    static RCPtr<LookedControl> WithLooks(const RCPtr<LControl>& parent, const char16_t* name, RectD at,
                                          std::initializer_list<RCPtr<LLookDescriptor>> entries) {
        const RCPtr<LookedControl> control(new LookedControl(parent, WString(name), nullptr));
        // Gives the control a layout before anything is placed; without a layout, placement
        // answers E_FAIL instead of computing a rectangle.
        control->GiveLayout();
        for (const RCPtr<LLookDescriptor>& entry : entries) {
            // A null entry still adds a slot, so look indices match the order of the list; tests
            // use this to make GetLook(i) empty and SetLookBitmap answer E_FAIL for that slot.
            control->AddLook(entry ? LLook::Create(entry, false) : ConstRCPtr<LLook>());
        }
        // Only look 0 gets weight 1; the other looks stay at weight 0, hidden, unless a test
        // weights them.
        control->SetLookWeight(0, 1.0f, false);
        // The rectangle is set after the looks are added so they are laid out at its rounded size.
        control->SetRect({at.x, at.y}, {at.width, at.height});
        return control;
    }
    // A label look: a text box from 22 px in to 8 px before the right edge, full height, in black.
    static RCPtr<LLookDescriptor> LabelEntry(float rightRel = 1.0f, float bottomRel = 1.0f,
                                             const ConstRCPtr<LFontDescriptor>& font = nullptr) {
        TextLayoutRecord record;
        // The text box runs from 22 px to rightRel of the width minus 8 px, so with rightRel 1 it
        // is the width less 30: a 79 px control gives a 49 px box.
        record.leftAbs = 22;
        record.rightRel = rightRel;
        record.rightAbs = -8;
        record.bottomRel = bottomRel;
        const RCPtr<LLookTextDescriptor> text(new LLookTextDescriptor(record, ColorPart(kBlack, 1, 1), font));
        // The client part is fully transparent, so the look draws only its text; there are no
        // non-client parts.
        return Entry(ClientDocked(ColorPart(kClear, 4, 4)), nullptr, text);
    }
    // A control sized by its label "Convert" (49 px): 20 by 10 unless the text needs more.
    RCPtr<LookedControl> Label(const RCPtr<LControl>& parent, const RCPtr<LLookDescriptor>& entry) {
        const RCPtr<LookedControl> label = WithLooks(parent, u"label", {0, 0, 0, 0}, {entry});
        // Own sizes of 20 by 10; the expanding overflow set next is what lets SetText grow the
        // control beyond them.
        label->GiveLayout().xSize = {SIZE_REFERENCE_SELF, WString(), 0, 20};
        label->GiveLayout().ySize = {SIZE_REFERENCE_SELF, WString(), 0, 10};
        label->SetTextOverflow(LFontDescriptor::OVERFLOW_EXPAND, LFontDescriptor::OVERFLOW_EXPAND);
        // The fixture's font fixes the metrics the label tests count on: "Convert" measures 49 px
        // and one line is 14 px high.
        label->SetFont(m_font);
        return label;
    }
};

TEST_F(ControlLooks, ClientPartsThenNonClientPartsAreDrawnForEveryWeightedLook) {
    const RCPtr<LDockedPart> bar = Docked(ColorPart(kBlue, 2, 1), DOCK_LEFT | DOCK_TOP | DOCK_BOTTOM);
    // Two looks: the first has a red client part and a blue bar docked left, top and bottom
    // outside the client area; the second has only a green client part.
    const RCPtr<LookedControl> top = WithLooks(nullptr, u"top", {0, 0, 100, 40},
                                               {Entry(ClientDocked(ColorPart(kRed, 4, 4)), NonClient({bar})),
                                                Entry(ClientDocked(ColorPart(kGreen, 4, 4)))});
    // Both looks share the weight equally, so every fill is recorded at opacity 0.5.
    top->SetLookWeight(0, 0.5f, false);
    top->SetLookWeight(1, 0.5f, false);
    RCPtrArray<LControl> overlays;
    m_renderer->ClearRecords();

    ASSERT_EQ(top->Render(Renderer(), m_repaint, overlays, false), S_OK);
    // The expected order is red, green, blue: the client parts of every weighted look first, then
    // the non-client bar of the first look.
    const std::vector<RecordingRenderer::Record> fills = m_renderer->RecordsOf(Op::FillRect);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].color.ToARGB(), kRed);
    EXPECT_EQ(fills[1].color.ToARGB(), kGreen);
    EXPECT_EQ(fills[2].color.ToARGB(), kBlue);
    for (const RecordingRenderer::Record& fill : fills) {
        EXPECT_EQ(fill.opacity, 0.5f);
    }
    // Every renderer state the render saved has been restored by the time it returns.
    EXPECT_EQ(SavedStates(), 0u);
}

TEST_F(ControlLooks, ChildrenArePlacedAndDrawnInTheShownLooksClientArea) {
    // The client part is inset by 4 px on each side, so the 208 by 108 control has a 200 by 100
    // client area starting at (4, 4) in the control.
    const RCPtr<LookedControl> top =
        WithLooks(nullptr, u"top", {0, 0, 208, 108}, {Entry(ClientDocked(ColorPart(kRed, 4, 4), 4, 4, -4, -4))});
    const RCPtr<PlacedControl> child = PlacedControl::Make(top, u"child", {0, 0, 0, 0});
    child->SetWeights({1.0f});
    ASSERT_EQ(child->UpdatePlacement(), S_OK);
    // The default layout: the top left of the client area, 16 by 40.
    EXPECT_EQ(child->GetRect(), (RectD{0, 0, 16, 40}));
    // The client-area origin (4, 4) plus the child's (0, 0) gives its position in the root.
    EXPECT_EQ(child->GetPositionInRoot(), (PointD{4, 4}));
    EXPECT_EQ(top->GetClientRect(), (RectD{0, 0, 200, 100}));

    child->GiveLayout().xSize = {SIZE_REFERENCE_PARENT_CLIENT, WString(), 1.0f, 0};
    // Positioned against the parent itself rather than its client area, the child's top lands on
    // the control's top edge, which is -4 in client coordinates.
    child->GiveLayout().yPosition = {0.0f, POSITION_REFERENCE_PARENT, WString(), 0.0f, 0.0};
    child->UpdatePlacement();
    EXPECT_EQ(child->GetRect(), (RectD{0, -4, 200, 40}));

    RCPtrArray<LControl> overlays;
    top->Render(Renderer(), m_repaint, overlays, false);
    ASSERT_EQ(child->contentStates.size(), 1u);
    // The origin is the client offset plus the child's rect: x 4 + 0 = 4, y 4 + (-4) = 0.
    EXPECT_EQ(child->contentStates[0].origin, (PointD{4, 0}));
    // The part above the client area is cut.
    EXPECT_EQ(child->contentStates[0].clipRect, (RectD{0, 4, 200, 36}));
}

TEST_F(ControlLooks, ALabelGrowsItsControlUntilTheTextFits) {
    const RCPtr<LookedControl> top = WithLooks(nullptr, u"top", {0, 0, 400, 300}, {});
    const RCPtr<LookedControl> label = Label(top, LabelEntry());
    label->SetText(WString(u"Convert"));
    // The text box is 30 px narrower than the control; one line is 14 px high.
    EXPECT_EQ(label->GetRect().width, 79);
    EXPECT_EQ(label->GetRect().height, 14);
    EXPECT_FALSE(label->IsTextTruncated());

    // At 70 px wide the text box is only 40 px, less than the 49 px the text needs.
    label->SetRect({0, 0}, {70, 14});
    EXPECT_TRUE(label->IsTextTruncated());
}

TEST_F(ControlLooks, ALabelWiderThanTheMaximumWrapsThere) {
    const RCPtr<LookedControl> top = WithLooks(nullptr, u"top", {0, 0, 400, 300}, {});
    const RCPtr<LookedControl> label = Label(top, LabelEntry());
    // The 80 px maximum leaves a 50 px text box, too narrow for "Convert all" on one line.
    label->GiveLayout().xMaxSize = {SIZE_LIMIT_REFERENCE_SELF, WString(), 0, 80};
    label->SetText(WString(u"Convert all"));
    EXPECT_EQ(label->GetRect().width, 80);
    // Wrapped at the 50 px text box: two lines.
    EXPECT_EQ(label->GetRect().height, 28);
    EXPECT_TRUE(label->GetLook(0)->GetTextBlock()->GetWrap());
}

TEST_F(ControlLooks, ALabelWhoseBoxDoesNotGrowWithTheControlLeavesItsSizeAlone) {
    const RCPtr<LookedControl> top = WithLooks(nullptr, u"top", {0, 0, 400, 300}, {});
    // With rightRel and bottomRel at 0, the text box's size does not follow the control's, so
    // growing the control could never make the text fit and the control keeps its 20 by 10.
    const RCPtr<LookedControl> label = Label(top, LabelEntry(0.0f, 0.0f));
    label->SetText(WString(u"Convert"));
    EXPECT_EQ(label->GetRect().width, 20);
    EXPECT_EQ(label->GetRect().height, 10);
}

TEST_F(ControlLooks, TheMinimumOfALabelSizedControlIsTheWidthItsTextNeeds) {
    const RCPtr<LookedControl> top = WithLooks(nullptr, u"top", {0, 0, 400, 300}, {});
    const RCPtr<LookedControl> label = Label(top, LabelEntry());
    label->GiveLayout().xSize = {SIZE_REFERENCE_PARENT_CLIENT, WString(), 1.0f, 0};
    label->SetText(WString(u"Convert"));
    // The width is the parent's full 400 px client width, far more than the text needs.
    ASSERT_EQ(label->GetRect().width, 400);
    // "Convert" (49 px) in a text box 30 px narrower than the control; the layout is put back afterwards.
    EXPECT_EQ(label->GetMinSizeOnAxis(LLayoutDescriptor::AXIS_X), 79);
    EXPECT_EQ(label->GetRect().width, 400);
    EXPECT_EQ(label->GetLayout()->xSize.reference, SIZE_REFERENCE_PARENT_CLIENT);
}

TEST_F(ControlLooks, AScaleChangeRebuildsTheFontsFromTheirLastSizeAndPlacesTheTreeAgain) {
    const RCPtr<LookedControl> top = WithLooks(nullptr, u"top", {0, 0, 400, 300}, {});
    const RCPtr<LookedControl> label = Label(top, LabelEntry());
    label->SetText(WString(u"Convert"));
    // Changed in the layout only: the scale change is what places it there.
    label->GiveLayout().xPosition.absOffset = 12;
    // Reads the size of the font the shown look's text block draws with, as distinct from the
    // control's own font checked at the end.
    const auto shownSize = [&] { return label->GetLook(0)->GetTextBlock()->GetFont()->GetSize(); };

    EXPECT_EQ(top->ProcessScaleChange(1.0f, 1.5f), S_OK);
    EXPECT_EQ(label->GetRect().x, 12);
    // The fixture font scaled by 1.5 gives 15.
    EXPECT_FLOAT_EQ(shownSize(), 15.0f);
    // A second change starts from the size the first one made.
    top->ProcessScaleChange(1.5f, 2.0f);
    // Scaling from 1.5 to 2.0 starts from the 15 left by the first change: 15 × 2.0 / 1.5 = 20.
    EXPECT_FLOAT_EQ(shownSize(), 20.0f);
    EXPECT_FLOAT_EQ(label->GetFontRef()->GetSize(), 20.0f);
}

TEST_F(ControlLooks, ABitmapRepaintsTheControlOnlyWhenItChangesTheShownLook) {
    FakeWindowServices native{400, 300};
    const RCPtr<LRootWindow> window(new LRootWindow());
    window->SetWindowServices(&native);
    const RCPtr<LookedControl> top = WithLooks(nullptr, u"top", {0, 0, 400, 300}, {});
    window->SetRootControl(top);
    const RCPtr<LLookDescriptor> plain = Entry(ClientDocked(ColorPart(kRed, 4, 4)));
    // Slots 0 and 1 hold plain looks and slot 2 is empty; only look 0 is weighted, so it is the
    // shown one.
    const RCPtr<LookedControl> button = WithLooks(top, u"button", {10, 10, 40, 20}, {plain, plain, nullptr});
    const ConstRCPtr<LBitmap> green = LBitmap::CreateFilledBitmap({4, 4}, ColorF(kGreen));
    // The button's rect (10, 10, 40, 20) grown by one pixel on every side, which is the region a
    // repaint of it invalidates.
    const std::vector<RectL> whole{{9, 9, 42, 22}};
    native.invalidated.clear();

    // Look 1 has weight 0, so changing its bitmap invalidates nothing.
    EXPECT_EQ(button->SetLookBitmap(green, RESIZE_STRETCH, 1, true), S_OK);
    EXPECT_TRUE(native.invalidated.empty()) << "a hidden look changes unseen";
    EXPECT_EQ(button->SetLookBitmap(green, RESIZE_STRETCH, 0, true), S_OK);
    EXPECT_EQ(native.invalidated, whole);
    // The stretched green bitmap now answers the colour inside look 0 instead of its red part.
    EXPECT_EQ(button->GetColorAtPoint({20, 10}, 0), kGreen);
    EXPECT_EQ(button->SetLookBitmap(green, RESIZE_STRETCH, 2, true), E_FAIL) << "an empty look slot";

    // Taking the bitmaps away repaints for the shown look once; a second time changes nothing.
    native.invalidated.clear();
    // Answers S_OK because look 0's bitmap goes away and the shown look changes; the second call
    // finds no bitmaps left, answers S_FALSE and invalidates nothing more.
    EXPECT_EQ(button->SetBitmapForAllLooks(nullptr, RESIZE_STRETCH, false), S_OK);
    EXPECT_EQ(native.invalidated, whole);
    EXPECT_EQ(button->SetBitmapForAllLooks(nullptr, RESIZE_STRETCH, false), S_FALSE);
    EXPECT_EQ(native.invalidated, whole);
    // Look 1 lost its bitmap too, so it answers its red client part again.
    EXPECT_EQ(button->GetColorAtPoint({20, 10}, 1), kRed);
    window->SetRootControl(nullptr);
}

TEST_F(ControlLooks, TransparentPartsOfALookLetTheHitThroughAndOpaqueOnesTakeIt) {
    const RCPtr<LookedControl> top =
        WithLooks(nullptr, u"top", {0, 0, 200, 100}, {Entry(ClientDocked(ColorPart(kRed, 4, 4)))});
    // A 2 px blue bar along the left, top and bottom edges of the frame, drawn outside its fully
    // transparent client part.
    const RCPtr<LDockedPart> bar = Docked(ColorPart(kBlue, 2, 1), DOCK_LEFT | DOCK_TOP | DOCK_BOTTOM);
    const RCPtr<LookedControl> frame =
        WithLooks(top, u"frame", {10, 10, 50, 20}, {Entry(ClientDocked(ColorPart(kClear, 4, 4)), NonClient({bar}))});

    PointL found;
    // Starting from the lowest z-order lets any hit control win; it has to be reset before the
    // second search.
    int32_t zOrder = std::numeric_limits<int32_t>::min();
    // (11, 15) in top is (1, 5) in the frame, on the opaque bar, so the frame takes the hit.
    EXPECT_EQ(top->FindControlAtPoint({11, 15}, true, found, zOrder), frame);
    EXPECT_EQ(found, (PointL{1, 5}));
    zOrder = std::numeric_limits<int32_t>::min();
    // (30, 15) is (20, 5) in the frame, on its transparent client part, so the hit falls through
    // to top's red part.
    EXPECT_EQ(top->FindControlAtPoint({30, 15}, true, found, zOrder), top);
}

TEST_F(ControlLooks, LooksAreFoundByIndexOrAsTheActiveOne) {
    const RCPtr<LLookDescriptor> plain = Entry(ClientDocked(ColorPart(kRed, 4, 4)));
    // Slot 0 is empty, so weighting look 0 to 0 next leaves no look shown.
    const RCPtr<LookedControl> control = WithLooks(nullptr, u"control", {0, 0, 10, 10}, {nullptr, plain, plain});
    control->SetLookWeight(0, 0.0f, false);
    EXPECT_EQ(control->GetLook(-1), control->GetLook(1)) << "no look shown: the first that exists";
    EXPECT_EQ(control->GetActiveLookIndex(), -1);
    control->ShowLook(2);
    EXPECT_EQ(control->GetLook(-1), control->GetLook(2));
    EXPECT_EQ(control->GetActiveLookIndex(), 2);
    EXPECT_FALSE(control->GetLook(0));

    // Index 1 names an existing look; index 3 is past the three slots, so its name carries the
    // "Undefined" prefix, both with a two-digit index.
    EXPECT_EQ(control->GetLookIndexName(1), WString(u"Look Index 01:"));
    EXPECT_EQ(control->GetLookIndexName(3), WString(u"Undefined Look Index 03:"));
    const RCPtr<PlacedControl> bare = PlacedControl::Make(nullptr, u"bare");
    EXPECT_FALSE(bare->GetLook(-1));
    // A control with no looks refuses with E_FAIL, while a control that has looks refuses a null
    // part with E_INVALIDARG.
    EXPECT_EQ(bare->SetLookVisualPart(nullptr, 0), E_FAIL);
    EXPECT_EQ(control->SetLookVisualPart(nullptr, 1), E_INVALIDARG);
}

TEST_F(ControlLooks, ARegionExcludingAnotherLooksStartsFromTheRoundedControlSize) {
    const RCPtr<LLookDescriptor> plain = Entry(ClientDocked(ColorPart(kRed, 4, 4)));
    // 10.4 by 10.6 rounds to 10 by 11, which is the size the excluding region starts from.
    const RCPtr<LookedControl> control = WithLooks(nullptr, u"control", {0, 0, 10.4, 10.6}, {plain, plain});
    RectRegion left;
    left.AddRect({0, 0, 4, 11});
    ASSERT_EQ(control->SetLookRegion(1, left), S_OK);
    ASSERT_EQ(control->SetLookRegionExcluding(0, 1), S_OK);
    RectRegion::Rect bounds;
    ASSERT_TRUE(control->GetLook(0)->GetRegion().GetBounds(bounds));
    // Look 1's region covers x 0 to 4, so excluding it from the 10 by 11 rectangle leaves x 4 to
    // 10 over the full height.
    EXPECT_EQ(bounds, (RectRegion::Rect{4, 0, 10, 11}));

    // Clears the regions of both looks, not only the one that was set.
    control->ClearLookRegions();
    EXPECT_TRUE(control->GetLook(0)->GetRegion().IsEmpty());
    EXPECT_TRUE(control->GetLook(1)->GetRegion().IsEmpty());
}

TEST_F(ControlLooks, TheLabelDescriptorIsTheControlsFontOverriddenByTheLooksText) {
    const RCPtr<LFontDescriptor> own = LFontDescriptor::Create();
    // The look's own font is relative: 1.5 times the control's font size.
    own->size = 1.5f;
    own->sizeIsRelative = true;
    own->xOverflow = LFontDescriptor::OVERFLOW_EXPAND;
    const RCPtr<LookedControl> control =
        WithLooks(nullptr, u"control", {0, 0, 100, 20}, {LabelEntry(1.0f, 1.0f, ConstRCPtr<LFontDescriptor>(own))});
    // Without a control font there is nothing for the look's text to override.
    EXPECT_FALSE(control->GetLabelTextDescriptor()) << "no font yet";
    control->SetFont(m_font);
    control->SetTextOverflow(LFontDescriptor::OVERFLOW_CLIP, LFontDescriptor::OVERFLOW_WRAP);

    const ConstRCPtr<LLookTextDescriptor> label = control->GetLabelTextDescriptor();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->fontDescriptor->family, WString(u"LookTestFace"));
    // The family comes from the control's font, and the size is 1.5 times the fixture font's size.
    EXPECT_FLOAT_EQ(label->fontDescriptor->size, 15.0f);
    // The look's own x overflow (EXPAND) wins over the control's CLIP; y has no override, so the
    // control's WRAP stays.
    EXPECT_EQ(label->fontDescriptor->xOverflow, LFontDescriptor::OVERFLOW_EXPAND);
    EXPECT_EQ(label->fontDescriptor->yOverflow, LFontDescriptor::OVERFLOW_WRAP);

    control->SetLookWeight(0, 0.0f, false);
    EXPECT_FALSE(control->GetLabelTextDescriptor()) << "no weighted look has a text";
}

TEST_F(ControlLooks, SettingTheRectangleLaysTheLooksOutAtTheRoundedSize) {
    const RCPtr<LookedControl> control =
        WithLooks(nullptr, u"control", {0, 0, 10, 10}, {Entry(ClientDocked(ColorPart(kRed, 4, 4)))});
    control->SetRect({0, 0}, {100.6, 40.4});
    // 100.6 rounds to 101 and 40.4 to 40.
    EXPECT_EQ(control->GetLook(0)->GetWidth(), 101);
    EXPECT_EQ(control->GetLook(0)->GetHeight(), 40);
}

}  // namespace
}  // namespace Orvo
