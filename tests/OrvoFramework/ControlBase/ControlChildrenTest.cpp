// The child list: finding children, the three orders, renaming, and the counts kept for the ancestors.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "OrvoFramework/ControlBase/ProbeControl.h"

namespace Orvo {
namespace {

using Testing::ChildNames;
using Testing::ProbeControl;
using Testing::Names;

// Order selectors for GetAt and GetChildIndex; other values such as 3, -1 or 7 make them throw, as
// the error test below shows.
constexpr int32_t kCreation = LControl::CHILD_ORDER_CREATION;
constexpr int32_t kDrawing = LControl::CHILD_ORDER_DRAWING;
constexpr int32_t kTab = LControl::CHILD_ORDER_TAB;

// FindChild matches the exact name, letter case included, and looks only among children, so the
// parent's own name finds nothing. GetChildIndex gives -1 for a control that is not a child, and a
// parentless control is its own top level.
TEST(ControlChildren, ChildrenJoinInCreationOrderAndAreFoundByTheirExactName) {
    const RCPtr<ProbeControl> parent = ProbeControl::Make(nullptr, u"parent");
    const RCPtr<ProbeControl> a = ProbeControl::Make(parent, u"a");
    const RCPtr<ProbeControl> b = ProbeControl::Make(parent, u"Button");
    const RCPtr<ProbeControl> c = ProbeControl::Make(parent, u"c");

    EXPECT_EQ(ChildNames(*parent, kCreation), (Names{u"a", u"Button", u"c"}));
    EXPECT_EQ(parent->FindChild(WString(u"Button")), b);
    EXPECT_FALSE(parent->FindChild(WString(u"button")));
    EXPECT_FALSE(parent->FindChild(WString(u"parent")));
    EXPECT_EQ(b->GetParent(), parent);
    EXPECT_EQ(parent->GetChildIndex(c.Get(), kCreation), 2);
    EXPECT_EQ(parent->GetChildIndex(parent.Get(), kTab), -1);
    EXPECT_EQ(a->GetTopLevelControl(), parent);
    EXPECT_EQ(parent->GetTopLevelControl(), parent);
}

// A second child asking for a taken name is not attached at all: it stays parentless, the first
// keeps the name, and the count stays 1.
TEST(ControlChildren, ANameIsUsedOnceUnderOneParent) {
    const RCPtr<ProbeControl> parent = ProbeControl::Make(nullptr, u"parent");
    const RCPtr<ProbeControl> first = ProbeControl::Make(parent, u"ok");
    const RCPtr<ProbeControl> second = ProbeControl::Make(parent, u"ok");

    EXPECT_FALSE(second->GetParent());
    EXPECT_EQ(parent->GetChildren().GetCount(), 1);
    EXPECT_EQ(parent->FindChild(WString(u"ok")), first);
    // Letter case makes another name.
    const RCPtr<ProbeControl> other = ProbeControl::Make(parent, u"OK");
    EXPECT_EQ(other->GetParent(), parent);
}

// One child of an order test: its name and the layout fields the orders sort by.
struct OrderedChild {
    const char16_t* name;
    int32_t tabStop;
    int32_t zOrder;
    bool clip;
    bool xDocked;
    bool yDocked;
};

// Expected names for each order. Creation order is the listing order of children, and tab and
// drawing orders fall back to it when keys are equal.
struct OrderCase {
    const char* title;
    std::vector<OrderedChild> children;
    Names drawing;
    Names tab;
};

// Lets gtest name a failing case by its title instead of dumping the struct's bytes.
void PrintTo(const OrderCase& orderCase, std::ostream* out) { *out << orderCase.title; }

class ControlChildOrders : public ::testing::TestWithParam<OrderCase> {};

// Layout fields are set after each child joins, so the orders are read only once every key is in
// place. The final loop checks that GetChildIndex in drawing order agrees with each name's
// position in the expected list.
TEST_P(ControlChildOrders, SortByTheirKeysWithCreationOrderLast) {
    const RCPtr<ProbeControl> parent = ProbeControl::Make(nullptr, u"parent");
    std::vector<RCPtr<ProbeControl>> held;
    for (const OrderedChild& wanted : GetParam().children) {
        held.push_back(ProbeControl::Make(parent, wanted.name));
        LLayoutDescriptor& layout = held.back()->GiveLayout();
        layout.tabStop = wanted.tabStop;
        layout.zOrder = wanted.zOrder;
        layout.xDocked = wanted.xDocked;
        layout.yDocked = wanted.yDocked;
        held.back()->SetClip(wanted.clip);
    }
    EXPECT_EQ(ChildNames(*parent, kDrawing), GetParam().drawing);
    EXPECT_EQ(ChildNames(*parent, kTab), GetParam().tab);
    for (size_t i = 0; i < held.size(); ++i) {
        const Names& drawing = GetParam().drawing;
        const auto position = std::find(drawing.begin(), drawing.end(), std::u16string(held[i]->GetName().View()));
        EXPECT_EQ(parent->GetChildIndex(held[i].Get(), kDrawing), position - drawing.begin());
    }
}

// In the last case the drawing keys are docked-axis count, then z: none (0 axes) comes first, y (1
// axis, z 2) comes before x (1 axis, z 4), and both (2 axes) comes last despite z -9. All its tab
// stops are 0, so tab order is creation order. In the second case, tab stops -1, 1, 3, 3 give b,
// d, a, c.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlChildOrders,
    ::testing::Values(
        OrderCase{"equal keys keep creation order",
                  {{u"a", 0, 0, true, false, false}, {u"b", 0, 0, true, false, false}, {u"c", 0, 0, true, false, false}},
                  {u"a", u"b", u"c"},
                  {u"a", u"b", u"c"}},
        OrderCase{"tab stops, negative first, ties by creation",
                  {{u"a", 3, 0, true, false, false}, {u"b", -1, 0, true, false, false}, {u"c", 3, 0, true, false, false},
                   {u"d", 1, 0, true, false, false}},
                  {u"a", u"b", u"c", u"d"},
                  {u"b", u"d", u"a", u"c"}},
        OrderCase{"clipping children draw before non-clipping ones whatever their z order",
                  {{u"low", 0, -5, false, false, false}, {u"high", 0, 9, true, false, false}},
                  {u"high", u"low"},
                  {u"low", u"high"}},
        OrderCase{"fewer docked axes first, then z order",
                  {{u"both", 0, -9, true, true, true}, {u"x", 0, 4, true, true, false}, {u"y", 0, 2, true, false, true},
                   {u"none", 0, 7, true, false, false}},
                  {u"none", u"y", u"x", u"both"},
                  {u"both", u"x", u"y", u"none"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ControlChildren, AChangedClipFlagReordersOnTheNextRead) {
    const RCPtr<ProbeControl> parent = ProbeControl::Make(nullptr, u"parent");
    const RCPtr<ProbeControl> first = ProbeControl::Make(parent, u"first");
    const RCPtr<ProbeControl> second = ProbeControl::Make(parent, u"second");
    first->GiveLayout();
    second->GiveLayout();
    EXPECT_EQ(parent->GetChildren().GetAt(0, kDrawing), first);

    // One SetClip bumps the change count by exactly one. The drawing order then puts second ahead,
    // while creation order keeps first at index 0.
    const int32_t changes = parent->GetChildren().GetChangeCount();
    EXPECT_FALSE(first->SetClip(false));
    EXPECT_EQ(parent->GetChildren().GetChangeCount(), changes + 1);
    EXPECT_EQ(parent->GetChildren().GetAt(0, kDrawing), second);
    EXPECT_EQ(parent->GetChildren().GetAt(0, kCreation), first);
}

// Returns the runtime_error text, or a marker string when nothing is thrown, so a missing throw
// shows as a mismatch.
std::string GetAtError(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no exception";
}

TEST(ControlChildren, ReadingPastTheChildrenOrInAnUnknownOrderThrowsTheFixedErrors) {
    const RCPtr<ProbeControl> parent = ProbeControl::Make(nullptr, u"parent");
    const RCPtr<ProbeControl> child = ProbeControl::Make(parent, u"child");
    LControl::ChildControlList& writable = parent->GetChildren();
    const LControl::ChildControlList& readOnly = writable;
    // Each failing check throws its own fixed message. An out-of-range index and an unknown order
    // differ, and so do the writable and read-only GetAt overloads; GetChildIndex shares the
    // read-only order check.
    const std::string prefix =
        "Runtime Error : Orvo::LControl::ChildControlList::GetAt : OrvoFramework\\ControlBase\\Control : Line ";

    EXPECT_EQ(GetAtError([&] { writable.GetAt(1, kCreation); }), prefix + "3444");
    EXPECT_EQ(GetAtError([&] { writable.GetAt(0, 3); }), prefix + "3464");
    EXPECT_EQ(GetAtError([&] { readOnly.GetAt(1, kTab); }), prefix + "3472");
    EXPECT_EQ(GetAtError([&] { readOnly.GetAt(0, -1); }), prefix + "3492");
    EXPECT_EQ(GetAtError([&] { parent->GetChildIndex(child.Get(), 7); }), prefix + "3492");
    // Without children no order is consulted.
    EXPECT_EQ(child->GetChildIndex(parent.Get(), 7), -1);
}

TEST(ControlChildren, RenamingChecksTheNameAndMovesLaterSiblingsReferences) {
    const RCPtr<ProbeControl> parent = ProbeControl::Make(nullptr, u"parent");
    const RCPtr<ProbeControl> before = ProbeControl::Make(parent, u"before");
    const RCPtr<ProbeControl> label = ProbeControl::Make(parent, u"label");
    const RCPtr<ProbeControl> after = ProbeControl::Make(parent, u"after");
    const RCPtr<ProbeControl> stranger = ProbeControl::Make(nullptr, u"stranger");
    for (const RCPtr<ProbeControl>& sibling : {before, after}) {
        LLayoutDescriptor& layout = sibling->GiveLayout();
        layout.xPosition.referenceName = WString(u"label");
        layout.yPosition.referenceName = WString(u"label");
        layout.xSize.referenceName = WString(u"label");
        layout.ySize.referenceName = WString(u"other");
        layout.xMinSize.referenceName = WString(u"label");
    }
    LControl::ChildControlList& children = parent->GetChildren();

    // A rename to the same name gives S_FALSE, to a sibling's name E_FAIL, and of a control that
    // is not a child E_INVALIDARG. Each of these leaves the name as it was.
    EXPECT_EQ(children.RenameChild(label.Get(), WString(u"label")), S_FALSE);
    EXPECT_EQ(children.RenameChild(label.Get(), WString(u"after")), E_FAIL);
    EXPECT_EQ(children.RenameChild(stranger.Get(), WString(u"fresh")), E_INVALIDARG);
    EXPECT_EQ(label->GetName(), WString(u"label"));

    // After success, the later sibling's position and size references to the old name follow it.
    // References to other names, and the earlier sibling's references, stay as they are.
    ASSERT_EQ(children.RenameChild(label.Get(), WString(u"caption")), S_OK);
    EXPECT_EQ(parent->FindChild(WString(u"caption")), label);
    EXPECT_FALSE(parent->FindChild(WString(u"label")));
    const LLayoutDescriptor& moved = *after->GetLayout();
    EXPECT_EQ(moved.xPosition.referenceName, WString(u"caption"));
    EXPECT_EQ(moved.yPosition.referenceName, WString(u"caption"));
    EXPECT_EQ(moved.xSize.referenceName, WString(u"caption"));
    EXPECT_EQ(moved.ySize.referenceName, WString(u"other"));
    EXPECT_EQ(moved.xMinSize.referenceName, WString(u"label"));  // size limits are not followed
    EXPECT_EQ(before->GetLayout()->xPosition.referenceName, WString(u"label"));
}

TEST(ControlChildren, TheOwnerHearsWhichChildLeftFromWhere) {
    const RCPtr<ProbeControl> parent = ProbeControl::Make(nullptr, u"parent");
    const RCPtr<ProbeControl> a = ProbeControl::Make(parent, u"a");
    const RCPtr<ProbeControl> b = ProbeControl::Make(parent, u"b");
    const RCPtr<ProbeControl> c = ProbeControl::Make(parent, u"c");

    EXPECT_EQ(b->SetParent(nullptr), S_OK);
    EXPECT_EQ(parent->GetChildren().RemoveAll(), S_OK);
    EXPECT_EQ(parent->GetChildren().RemoveAll(), S_FALSE);
    using Left = std::pair<LControl*, int32_t>;
    // childrenLeft records each child with the index it left from. b leaves from 1 by SetParent;
    // RemoveAll then takes c (at 1 once b is gone) before a at 0, so it works from the end. The
    // second RemoveAll finds nothing and gives S_FALSE.
    EXPECT_EQ(parent->childrenLeft, (std::vector<Left>{{b.Get(), 1}, {c.Get(), 1}, {a.Get(), 0}}));
    for (const RCPtr<ProbeControl>& child : {a, b, c}) {
        EXPECT_FALSE(child->GetParent());
    }
}

TEST(ControlChildren, AncestorsCountTheDescendantsThatDrawOutsideThem) {
    const RCPtr<ProbeControl> top = ProbeControl::Make(nullptr, u"top");
    const RCPtr<ProbeControl> panel = ProbeControl::Make(top, u"panel");
    const RCPtr<ProbeControl> popup = ProbeControl::Make(panel, u"popup");
    popup->GiveLayout();
    panel->GiveLayout();

    // A non-clipping control counts for every ancestor. popup gives panel 1 and top 1, and panel
    // then adds one more to top, making 2.
    EXPECT_FALSE(popup->SetClip(false));
    EXPECT_FALSE(panel->SetClip(false));
    EXPECT_EQ(top->GetNonClippingDescendants(), 2);
    EXPECT_EQ(panel->GetNonClippingDescendants(), 1);
    // Setting the flag it has changes nothing.
    EXPECT_FALSE(panel->SetClip(false));
    EXPECT_EQ(top->GetNonClippingDescendants(), 2);

    // A subtree that leaves takes its count along, and brings it to its new parent.
    const RCPtr<ProbeControl> other = ProbeControl::Make(nullptr, u"other");
    ASSERT_EQ(panel->SetParent(other), S_OK);
    EXPECT_EQ(top->GetNonClippingDescendants(), 0);
    EXPECT_EQ(other->GetNonClippingDescendants(), 2);

    // popup clipping again drops one from each of its ancestors: other goes from 2 to 1, and panel
    // from 1 to 0.
    EXPECT_TRUE(popup->SetClip(true));
    EXPECT_EQ(other->GetNonClippingDescendants(), 1);
    EXPECT_EQ(panel->GetNonClippingDescendants(), 0);
}

}  // namespace
}  // namespace Orvo
