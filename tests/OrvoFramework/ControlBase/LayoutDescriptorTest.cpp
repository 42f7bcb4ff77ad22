/*
 * Checks a layout descriptor's defaults, its Clone and IsEqual pair, and its per-axis setter and
 * getter. Clone is the baseline for most checks: a test copies a descriptor, changes one side and
 * compares the two with IsEqual, so IsEqual's field coverage and Clone's deep copy of reference
 * names are tested together. An axis value other than AXIS_X or AXIS_Y must give E_INVALIDARG. A
 * rejected SetAxisPlacement must leave the descriptor as it was, and a rejected GetSizeLimits must
 * leave its outputs as they were.
 */
#include "ControlBase/LayoutDescriptor.h"

#include <gtest/gtest.h>

#include <functional>

namespace Orvo {
namespace {

// Defaults: both axes sit at anchor 0 relative to the parent client area with no offsets. The
// self-referenced size starts at 16 wide and 40 high, and all four limits are self-referenced
// zeroes.
TEST(LayoutDescriptor, NewLayoutSitsTopLeftInTheClientArea) {
    RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    EXPECT_EQ(layout->lOrder, 0);
    EXPECT_EQ(layout->tabStop, 0);
    EXPECT_EQ(layout->zOrder, 0);
    EXPECT_TRUE(layout->clip && layout->visible && layout->enabled && layout->scaled);
    EXPECT_FALSE(layout->xDocked || layout->yDocked);
    // Both axes use the same LAxisPosition type, so one loop checks x and y alike.
    for (const LAxisPosition* position : {&layout->xPosition, &layout->yPosition}) {
        EXPECT_EQ(position->anchor, 0.0f);
        EXPECT_EQ(position->reference, POSITION_REFERENCE_PARENT_CLIENT);
        EXPECT_TRUE(position->referenceName.IsEmpty());
        EXPECT_EQ(position->relOffset, 0.0f);
        EXPECT_EQ(position->absOffset, 0.0);
    }
    EXPECT_EQ(layout->xSize.reference, SIZE_REFERENCE_SELF);
    EXPECT_EQ(layout->xSize.absOffset, 16.0);
    EXPECT_EQ(layout->ySize.reference, SIZE_REFERENCE_SELF);
    EXPECT_EQ(layout->ySize.absOffset, 40.0);
    for (const LSizeLimitPlacement* limit :
         {&layout->xMinSize, &layout->yMinSize, &layout->xMaxSize, &layout->yMaxSize}) {
        EXPECT_EQ(limit->reference, SIZE_LIMIT_REFERENCE_SELF);
        EXPECT_EQ(limit->absOffset, 0.0);
        EXPECT_EQ(limit->relOffset, 0.0f);
    }
}

// Fields are moved off their defaults, including reference names in a position, a size and a
// limit. The clone's names are edited afterwards, so a string buffer shared between the two
// descriptors would show in the original.
TEST(LayoutDescriptor, CloneCopiesEveryFieldAndSharesNothing) {
    RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    layout->lOrder = 3;
    layout->tabStop = -1;
    layout->zOrder = 7;
    layout->clip = false;
    layout->scaled = false;
    layout->yDocked = true;
    layout->xPosition.referenceName = WString(u"sibling");
    layout->ySize = {SIZE_REFERENCE_SIBLING_HEIGHT, WString(u"other"), 0.5f, 2.0};
    layout->xMaxSize = {SIZE_LIMIT_REFERENCE_CHILD, WString(u"Children"), 1.0f, 4.0};
    RCPtr<LLayoutDescriptor> clone = layout->Clone();
    ASSERT_NE(clone.Get(), layout.Get());
    // A count of 1 means the returned pointer holds the only reference to the new copy.
    EXPECT_EQ(clone->GetReferenceCount(), 1);
    EXPECT_TRUE(clone->IsEqual(layout.Get()));
    // scaled is checked on its own because IsEqual ignores it, as the equality cases below show.
    EXPECT_FALSE(clone->scaled);
    EXPECT_TRUE(clone->xMaxSize.referenceName == u"Children");

    // One name is edited in place and one replaced by assignment; neither change may reach the
    // original.
    clone->xPosition.referenceName.Append(WString(u"2"));
    clone->ySize.referenceName = WString(u"changed");
    EXPECT_TRUE(layout->xPosition.referenceName == u"sibling");
    EXPECT_TRUE(layout->ySize.referenceName == u"other");
    EXPECT_FALSE(clone->IsEqual(layout.Get()));
}

// The docked flag of the position lands in yDocked. The x axis keeps its own docked flag and its
// default size of 16.
TEST(LayoutDescriptor, SetAxisPlacementWritesOneAxis) {
    RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    LPositionPlacement position;
    position.anchor = 0.5f;
    position.reference = POSITION_REFERENCE_SIBLING;
    position.referenceName = WString(u"left");
    position.relOffset = 1.0f;
    position.absOffset = -3.0;
    position.docked = true;
    const LSizePlacement size{SIZE_REFERENCE_PARENT, WString(), 1.0f, -8.0};

    EXPECT_EQ(layout->SetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size), S_OK);
    EXPECT_TRUE(layout->yDocked);
    EXPECT_FALSE(layout->xDocked);
    EXPECT_TRUE(layout->yPosition.IsEqual(position));
    EXPECT_TRUE(layout->ySize.IsEqual(size));
    EXPECT_EQ(layout->xSize.absOffset, 16.0);

    // Snapshot taken before the rejected call, so IsEqual can show that the call changed nothing.
    const RCPtr<LLayoutDescriptor> before = layout->Clone();
    // Axis value 2 is rejected.
    EXPECT_EQ(layout->SetAxisPlacement(2, position, size), E_INVALIDARG);
    EXPECT_TRUE(layout->IsEqual(before.Get()));
}

// Each case changes one field of a copy; the scaled flag alone must leave the layouts equal.
struct FieldCase {
    // Test-name suffix; the name generator below returns it, so each case needs a unique name.
    const char* name;
    std::function<void(LLayoutDescriptor&)> change;
    // Expected IsEqual result after the change, checked in both directions.
    bool staysEqual;
};

class LayoutEquality : public ::testing::TestWithParam<FieldCase> {};

// Both a.IsEqual(b) and b.IsEqual(a) are checked, so the comparison must give the same answer
// either way.
TEST_P(LayoutEquality, ComparesEveryFieldButTheScaledFlag) {
    RCPtr<LLayoutDescriptor> a(new LLayoutDescriptor());
    RCPtr<LLayoutDescriptor> b = a->Clone();
    GetParam().change(*b);
    EXPECT_EQ(a->IsEqual(b.Get()), GetParam().staysEqual);
    EXPECT_EQ(b->IsEqual(a.Get()), GetParam().staysEqual);
}

// One case per field group. The last lambda makes each case's name the generated test name, which
// gtest only accepts when it is made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, LayoutEquality,
    ::testing::Values(FieldCase{"Scaled", [](LLayoutDescriptor& l) { l.scaled = false; }, true},
                      FieldCase{"Order", [](LLayoutDescriptor& l) { l.lOrder = 1; }, false},
                      FieldCase{"TabStop", [](LLayoutDescriptor& l) { l.tabStop = 1; }, false},
                      FieldCase{"ZOrder", [](LLayoutDescriptor& l) { l.zOrder = 1; }, false},
                      FieldCase{"Clip", [](LLayoutDescriptor& l) { l.clip = false; }, false},
                      FieldCase{"Visible", [](LLayoutDescriptor& l) { l.visible = false; }, false},
                      FieldCase{"Enabled", [](LLayoutDescriptor& l) { l.enabled = false; }, false},
                      FieldCase{"YDocked", [](LLayoutDescriptor& l) { l.yDocked = true; }, false},
                      FieldCase{"XAnchor", [](LLayoutDescriptor& l) { l.xPosition.anchor = 1.0f; }, false},
                      FieldCase{"YPositionNameCase",
                                [](LLayoutDescriptor& l) { l.yPosition.referenceName = WString(u"A"); }, false},
                      FieldCase{"XSizeAbsolute", [](LLayoutDescriptor& l) { l.xSize.absOffset = 17.0; }, false},
                      FieldCase{"YMinRelative", [](LLayoutDescriptor& l) { l.yMinSize.relOffset = 0.5f; }, false},
                      FieldCase{"XMaxReference", [](LLayoutDescriptor& l) { l.xMaxSize.reference = 1; }, false},
                      FieldCase{"YMaxName",
                                [](LLayoutDescriptor& l) { l.yMaxSize.referenceName = WString(u"Children"); },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each axis gets different limits, so copying the wrong axis would fail. After the invalid axis 2,
// the outputs must still hold the y values from the previous call.
TEST(LayoutDescriptor, GetSizeLimitsCopiesOneAxisAndRefusesOthers) {
    RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    layout->xMinSize = {SIZE_LIMIT_REFERENCE_CHILD, WString(u"Children"), 0.5f, 3.0};
    layout->xMaxSize = {SIZE_LIMIT_REFERENCE_SELF, WString(), 0.0f, 300.0};
    layout->yMinSize = {SIZE_LIMIT_REFERENCE_CHILD, WString(u"list"), 1.0f, 4.0};
    layout->yMaxSize = {SIZE_LIMIT_REFERENCE_SELF, WString(), 0.0f, 200.0};
    LSizeLimitPlacement minimum{};
    LSizeLimitPlacement maximum{};
    ASSERT_EQ(layout->GetSizeLimits(LLayoutDescriptor::AXIS_X, minimum, maximum), S_OK);
    EXPECT_TRUE(minimum.IsEqual(layout->xMinSize));
    EXPECT_TRUE(maximum.IsEqual(layout->xMaxSize));
    ASSERT_EQ(layout->GetSizeLimits(LLayoutDescriptor::AXIS_Y, minimum, maximum), S_OK);
    EXPECT_TRUE(minimum.IsEqual(layout->yMinSize));
    EXPECT_TRUE(maximum.IsEqual(layout->yMaxSize));
    EXPECT_EQ(layout->GetSizeLimits(2, minimum, maximum), E_INVALIDARG);
    EXPECT_TRUE(minimum.IsEqual(layout->yMinSize));
}

}  // namespace
}  // namespace Orvo
