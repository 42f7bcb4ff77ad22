// The tree view: the structure read from the parent indices, expanding and collapsing by the expanders,
// selection, and the row removals, insertions and moves that keep the rows in depth-first order with
// consistent parent indices.
#include <gtest/gtest.h>

#include "Application/ControlRegistrations.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/LayoutPlacement.h"
#include "ControlBase/Looks/Look.h"
#include "ControlBase/Looks/VisualPart.h"
#include "Controls/Button.h"
#include "Controls/TreeView.h"
#include "Controls/TreeViewItem.h"
#include "OrvoFramework/Controls/ListBoxFixture.h"

namespace Orvo::Testing {
namespace {

// Records the expander notifications of a tree.
class ExpanderRecorder : public LNotificationClient {
public:
    // The recorder is reference counted, so it is handed out only through an RCPtr.
    static RCPtr<ExpanderRecorder> Make() { return RCPtr<ExpanderRecorder>(new ExpanderRecorder()); }
    // Both notifications are raised by the tree for its rows' expanders: one when an expander
    // changes the row's expanded state, one when a click is only reported.
    void Listen(const ConstRCPtr<LNotificationDistributor>& tree) {
        RegisterNotification(tree, NID_ITEM_CHECK_CHANGE);
        RegisterNotification(tree, NID_ITEM_CHECKBOX_CLICKED);
    }
    // The name is stored for every notification. A payload that is not an indexed value is
    // recorded as index −1 and value −1, so the notification still leaves an entry.
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        const auto* param = dynamic_cast<const LIndexedDataWithValueParam*>(notification->payload.Get());
        entries.push_back({notification->name, param ? param->index : -1, param ? param->value : -1.0});
    }
    struct Entry {
        std::u16string name;
        int index;
        double value;
    };
    std::vector<Entry> entries;
};

// The list box skin turned into a tree: rows 14 high with a 14 by 14 expander at their left edge.
Json TreeSkin(bool withCheckBox) {
    using namespace ListBoxKit;
    // Starts from the list box test skin and retypes its list as a tree view, so the list box
    // fixture's looks and layout carry over.
    Json document = ListBoxSkin(ListSkin{});
    Json& controls = document["controls"];
    controls[1]["class"] = "Framework.TreeView";
    // Both classes get one "rowLook" for each item look index, so every look a row or button asks
    // for resolves.
    Json row = {{"class", "Framework.TreeViewItem"}, {"skin", "Default"}, {"lookList", Json::array()}};
    Json button = {{"class", "Framework.Button"}, {"skin", "Default"}, {"lookList", Json::array()}};
    for (int i = 0; i < LListBoxItem::LB_ITEM_LOOK_COUNT; ++i) {
        row["lookList"].push_back("rowLook");
        button["lookList"].push_back("rowLook");
    }
    // The 14 by 14 "checkBox" at the row's top left is the control the tree uses as the expander.
    // A skin without it makes creation throw, as the last test shows.
    if (withCheckBox) {
        row["subControls"] = Json::array({{{"name", "checkBox"}, {"class", "Framework.Button"}, {"skin", "Default"},
                                           {"layout", Layout(Axis("client", 0, "self", 0, 14), Axis("client", 0, "self", 0, 14))}}});
    }
    controls.push_back(row);
    controls.push_back(button);
    // The template row that the tree copies for each row must be a tree view item too.
    for (Json& child : controls[1]["subControls"]) {
        if (child["name"] == "templateItem") {
            child["class"] = "Framework.TreeViewItem";
            child["skin"] = "Default";
        }
    }
    // The main control's first sub-control also becomes a tree view.
    controls[0]["subControls"][0]["class"] = "Framework.TreeView";
    return document;
}

// A window with one tree, its classes registered as the program registers them.
class TreeWindow {
public:
    explicit TreeWindow(bool withCheckBox = true) {
        folder.Write("Application.dsc", TreeSkin(withCheckBox).dump());
        application.factory->LoadApplication(folder.Text(), 9);
        application.factory->SelectSavedSkin(0);
        RegisterListBoxClasses(*application.factory);
        for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
            application.factory->RegisterControlClass(WString(registration.skinClassName), registration.create);
        }
        RegisterListTestStandIns(*application.factory);
        main = ShowMainControl(*application.factory, window, services);
        if (main) {
            tree = RCPtr<LTreeView>(dynamic_cast<LTreeView*>(main->FindChild(WString(u"list")).Get()));
        }
    }
    // Detaches the root control in the destructor body, which runs before any member is destroyed.
    ~TreeWindow() { window->SetRootControl(nullptr); }
    // The window, services and scratch folder belong to one object and are not shared, so copying
    // is removed.
    TreeWindow(const TreeWindow&) = delete;
    TreeWindow& operator=(const TreeWindow&) = delete;

    // Appends rows named by their text with the given parent indices.
    void AddRows(const std::vector<std::pair<const char16_t*, int32_t>>& rows) {
        // A parent index must name an earlier row for the rows to stay depth-first. Rows are added
        // as plain items and get their parent written into the record afterwards. RefreshRows(0)
        // then recomputes every row from the first one.
        for (const auto& [text, parent] : rows) {
            const int32_t index = tree->AddTextItem(WString(text));
            tree->GetRowRecord(index)->parent = parent;
        }
        tree->RefreshRows(0);
    }
    // A, A1 (in A), A11 (in A1), B, all expanded.
    void AddSampleTree() {
        // Added rows start collapsed. Expanding A and A1 makes all four rows visible.
        AddRows({{u"A", -1}, {u"A1", 0}, {u"A11", 1}, {u"B", -1}});
        tree->ExpandRow(0);
        tree->ExpandRow(1);
    }
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (int32_t i = 0; i < tree->GetItemCount(); ++i) {
            texts.emplace_back(tree->GetItemText(i).GetString());
        }
        return texts;
    }
    std::vector<int32_t> Parents() const {
        std::vector<int32_t> parents;
        for (int32_t i = 0; i < tree->GetItemCount(); ++i) {
            parents.push_back(tree->GetParentRow(i));
        }
        return parents;
    }
    // The indices of the rows the tree hides because an ancestor is collapsed.
    std::vector<int32_t> Hidden() const {
        std::vector<int32_t> hidden;
        for (int32_t i = 0; i < tree->GetItemCount(); ++i) {
            if (tree->IsItemHidden(i)) {
                hidden.push_back(i);
            }
        }
        return hidden;
    }
    // Every row follows its parent and the rows of a subtree follow their root without a gap.
    void ExpectDepthFirst() const {
        // Top-level rows have parent −1, which is always less than i. A child must lie within its
        // parent's subtree: row i is at most parent + descendants.
        for (int32_t i = 0; i < tree->GetItemCount(); ++i) {
            const int32_t parent = tree->GetParentRow(i);
            EXPECT_LT(parent, i) << "row " << i;
            if (parent >= 0) {
                EXPECT_LE(i, parent + tree->GetDescendantCount(parent)) << "row " << i << " outside its parent's subtree";
            }
        }
        // The list box's count of hidden rows agrees with the rows: the items' height shows it.
        EXPECT_EQ(tree->GetItemsHeight(), 14 * (tree->GetItemCount() - static_cast<int32_t>(Hidden().size())));
    }
    // The slot counts visible row controls, not items, so after a collapse slot 1 can hold the row
    // of B.
    RCPtr<LButton> Expander(int32_t slot) const {
        return LCheckedListBox::GetRowCheckBox(ConstRCPtr<LControl>(tree->GetItemControl(slot)));
    }
    // The left-button bit is set in the services during the down event and cleared before the up
    // event, so the window sees the button held and then released.
    void Click(PointL point) {
        services.buttons |= 1u;
        window->OnMouseDown(1, point, 0, false);
        services.buttons &= ~1u;
        window->OnMouseUp(1, point, 0);
    }
    // The middle of the expander of a row slot, in window coordinates, for a top-level row.
    PointL ExpanderPoint(int32_t slot) const { return {10 + 7, 10 + 14 * slot + 7}; }

    // Members are built in order: the scratch folder exists before the application loads from it,
    // and the services exist before the window is shown with them.
    ScratchFolder folder{"treeview"};
    FakeControlShell shell;
    ListApplication application;
    FakeWindowServices services{400, 300, PointL{0, 0}};
    const RCPtr<LRootWindow> window{new LRootWindow()};
    RCPtr<LControl> main;
    RCPtr<LTreeView> tree;
};

using Ints = std::vector<int32_t>;
using Texts = std::vector<std::u16string>;

// Depth is the number of ancestors, and each level indents the row by 14. Only rows with
// descendants get an enabled expander. Out-of-range rows answer parent −1, depth 0, 0 descendants,
// no ancestry and no control.
TEST(TreeView, DepthsDescendantsAncestorsAndExpandersFollowTheParentIndices) {
    TreeWindow ui;
    ASSERT_TRUE(ui.tree);
    ui.AddSampleTree();
    const struct {
        int32_t row, depth, descendants;
        bool expanderEnabled;
        double indent;
    } cases[] = {{0, 0, 2, true, 0.0}, {1, 1, 1, true, 14.0}, {2, 2, 0, false, 28.0}, {3, 0, 0, false, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(ui.tree->GetRowDepth(c.row), c.depth);
        EXPECT_EQ(ui.tree->GetDescendantCount(c.row), c.descendants);
        EXPECT_EQ(ui.Expander(c.row)->IsEnabled(false), c.expanderEnabled);
        LPositionPlacement position{};
        LSizePlacement size{};
        ASSERT_GE(ui.tree->GetTreeRowControl(c.row)->GetAxisPlacement(0, position, size), 0);
        EXPECT_EQ(position.absOffset, c.indent);
    }
    EXPECT_TRUE(ui.tree->IsAncestorRow(0, 2));
    EXPECT_TRUE(ui.tree->IsAncestorRow(1, 2));
    EXPECT_FALSE(ui.tree->IsAncestorRow(2, 2)) << "a row is not its own ancestor";
    EXPECT_FALSE(ui.tree->IsAncestorRow(0, 3));
    // Out of range.
    EXPECT_EQ(ui.tree->GetParentRow(4), -1);
    EXPECT_EQ(ui.tree->GetParentRow(-1), -1);
    EXPECT_EQ(ui.tree->GetRowDepth(9), 0);
    EXPECT_EQ(ui.tree->GetDescendantCount(-2), 0);
    EXPECT_FALSE(ui.tree->IsAncestorRow(0, 4));
    EXPECT_FALSE(ui.tree->GetTreeRowControl(ui.tree->GetRowCount()));
}

// A click on A's expander collapses A: A1 and A11 are hidden, A is selected, and slot 1 now shows
// B. Exactly one change is reported, with index 0 and value 0.
TEST(TreeView, CollapsingHidesTheSubtreeAndExpandingRestoresItsShape) {
    TreeWindow ui;
    ASSERT_TRUE(ui.tree);
    ui.AddSampleTree();
    EXPECT_EQ(ui.Hidden(), Ints{});
    auto recorder = ExpanderRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.tree));

    ui.Click(ui.ExpanderPoint(0));
    EXPECT_FALSE(ui.tree->IsItemChecked(0));
    EXPECT_EQ(ui.Hidden(), (Ints{1, 2}));
    EXPECT_TRUE(ui.tree->IsItemSelected(0)) << "the row whose expander was clicked is selected";
    EXPECT_EQ(ui.tree->GetItemText(ui.tree->GetItemIndexOfRow(ui.tree->GetItemControl(1).Get())), WString(u"B"))
        << "the row below the collapsed one shows B";
    ASSERT_EQ(recorder->entries.size(), 1u);
    EXPECT_EQ(recorder->entries[0].name, std::u16string(NID_ITEM_CHECK_CHANGE));
    EXPECT_EQ(recorder->entries[0].index, 0);
    EXPECT_EQ(recorder->entries[0].value, 0.0);
    ui.ExpectDepthFirst();

    // A1 is collapsed while hidden: expanding A shows A1 but not A11.
    ui.tree->SetItemChecked(1, false);
    ui.Click(ui.ExpanderPoint(0));
    EXPECT_TRUE(ui.tree->IsItemChecked(0));
    EXPECT_EQ(ui.Hidden(), Ints{2});
    EXPECT_EQ(ui.tree->GetCheckedCount(), 1);
    ui.ExpectDepthFirst();

    ui.tree->ExpandRow(1);
    EXPECT_EQ(ui.Hidden(), Ints{});
    recorder->UnregisterAllNotifications();
}

// When check boxes are not clickable, the click is only reported, with value 1 for the still
// expanded row. Nothing collapses, but the row is still selected.
TEST(TreeView, ANotClickableTreeReportsTheClickAndLeavesTheShapeToItsListener) {
    TreeWindow ui;
    ASSERT_TRUE(ui.tree);
    ui.AddSampleTree();
    ui.tree->SetCheckBoxesClickable(false);
    auto recorder = ExpanderRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.tree));
    ui.Click(ui.ExpanderPoint(0));
    EXPECT_TRUE(ui.tree->IsItemChecked(0));
    EXPECT_EQ(ui.Hidden(), Ints{});
    EXPECT_TRUE(ui.tree->IsItemSelected(0));
    ASSERT_EQ(recorder->entries.size(), 1u);
    EXPECT_EQ(recorder->entries[0].name, std::u16string(NID_ITEM_CHECKBOX_CLICKED));
    EXPECT_EQ(recorder->entries[0].index, 0);
    EXPECT_EQ(recorder->entries[0].value, 1.0);
    recorder->UnregisterAllNotifications();
}

// Changing a row's expanded state from code updates its expander to 0 and raises no notification.
// It neither hides rows nor moves the selection. Hiding follows only the expander's own change,
// which is why the next test calls UpdateDescendantVisibility itself.
TEST(TreeView, WritingTheExpandersWhileTheTreeUpdatesItsRowsTogglesNothing) {
    TreeWindow ui;
    ASSERT_TRUE(ui.tree);
    ui.AddSampleTree();
    ui.tree->SelectItemRange(3, 3, true);
    auto recorder = ExpanderRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.tree));
    ui.tree->SetItemChecked(0, false);
    EXPECT_EQ(ui.Expander(0)->GetValue(), 0.0);
    EXPECT_TRUE(recorder->entries.empty());
    EXPECT_EQ(ui.tree->GetSelectedCount(), 1);
    EXPECT_TRUE(ui.tree->IsItemSelected(3)) << "the selection stays";
    EXPECT_EQ(ui.Hidden(), Ints{}) << "only the expander's own change collapses";
    recorder->UnregisterAllNotifications();
}

// RemoveItem takes the row's whole subtree and returns the number of rows left: four minus A1 and
// A11 gives 2. The hidden, selected A11 leaves the selection. Removing X shifts the later parents
// down by one, giving {−1, 0, 1}, and the other tree expanded nothing.
TEST(TreeView, RemovingARowRemovesItsSubtreeAndRenumbersTheParentsAfterIt) {
    TreeWindow ui;
    ASSERT_TRUE(ui.tree);
    ui.AddSampleTree();
    ui.tree->SetItemChecked(1, false);
    ui.tree->UpdateDescendantVisibility(1);
    ui.tree->SelectItemRange(2, 2, true);
    ASSERT_EQ(ui.Hidden(), Ints{2});
    EXPECT_EQ(ui.tree->RemoveItem(1), 2);
    EXPECT_EQ(ui.Texts(), (Texts{u"A", u"B"}));
    EXPECT_EQ(ui.Parents(), (Ints{-1, -1}));
    EXPECT_EQ(ui.tree->GetSelectedCount(), 0) << "the removed descendant leaves the selection";
    EXPECT_EQ(ui.tree->GetCheckedCount(), 1) << "A is still expanded";
    ui.ExpectDepthFirst();

    TreeWindow other;
    ASSERT_TRUE(other.tree);
    other.AddRows({{u"X", -1}, {u"A", -1}, {u"A1", 1}, {u"A11", 2}});
    EXPECT_EQ(other.tree->RemoveItem(0), 3);
    EXPECT_EQ(other.Parents(), (Ints{-1, 0, 1}));
    EXPECT_EQ(other.tree->GetCheckedCount(), 0);
    other.ExpectDepthFirst();
}

// Sort refuses with false on a tree and leaves the rows and parents as they were.
TEST(TreeView, SortingATreeIsRefusedAndKeepsTheOrder) {
    TreeWindow ui;
    ASSERT_TRUE(ui.tree);
    ui.AddRows({{u"b", -1}, {u"a", 0}});
    EXPECT_FALSE(ui.tree->Sort());
    EXPECT_EQ(ui.Texts(), (Texts{u"b", u"a"}));
    EXPECT_EQ(ui.Parents(), (Ints{-1, 0}));
}

// The new row takes the parent of the row it goes before, and every later parent index shifts up
// by one. Before A it is top-level. Before A1 it is a child of A, and A11's parent becomes 2.
// Before A11 it is a child of A1. Before B or at the end it is top-level.
TEST(TreeView, InsertedRowsBecomeSiblingsOfTheRowTheyGoBefore) {
    const struct {
        int32_t at;
        Texts texts;
        Ints parents;
    } cases[] = {
        {0, {u"N", u"A", u"A1", u"A11", u"B"}, {-1, -1, 1, 2, -1}},
        {1, {u"A", u"N", u"A1", u"A11", u"B"}, {-1, 0, 0, 2, -1}},
        {2, {u"A", u"A1", u"N", u"A11", u"B"}, {-1, 0, 1, 1, -1}},
        {3, {u"A", u"A1", u"A11", u"N", u"B"}, {-1, 0, 1, -1, -1}},
        {4, {u"A", u"A1", u"A11", u"B", u"N"}, {-1, 0, 1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        TreeWindow ui;
        ASSERT_TRUE(ui.tree);
        ui.AddSampleTree();
        ui.tree->InsertItem(c.at, MakeStringItem(WString(u"N")));
        EXPECT_EQ(ui.Texts(), c.texts);
        EXPECT_EQ(ui.Parents(), c.parents);
        ui.ExpectDepthFirst();
    }
}

// MoveRow returns the row's new index, or the row itself when it refuses. Moving A1 under B puts
// A1 and A11 after B with parents 1 and 2. Moving it to the top level also puts it at the end.
// Moving B under A1 puts it after A11 as A1's child. Moves under the row's own descendant, itself
// or its present parent are refused, as are out-of-range rows and a move of the first row.
TEST(TreeView, MovingARowTakesItsSubtreeAlongAndRenumbersTheParents) {
    const struct {
        int32_t row, newParent, result;
        Texts texts;
        Ints parents;
    } cases[] = {
        // Under a later row, to the end of its children.
        {1, 3, 2, {u"A", u"B", u"A1", u"A11"}, {-1, -1, 1, 2}},
        // To the top level: the end of the list.
        {1, -1, 2, {u"A", u"B", u"A1", u"A11"}, {-1, -1, -1, 2}},
        // Up under an earlier row.
        {3, 1, 3, {u"A", u"A1", u"A11", u"B"}, {-1, 0, 1, 1}},
        // Refused: its own descendant, itself, its present parent, out of range, the first row.
        {1, 2, 1, {u"A", u"A1", u"A11", u"B"}, {-1, 0, 1, -1}},
        {1, 1, 1, {u"A", u"A1", u"A11", u"B"}, {-1, 0, 1, -1}},
        {1, 0, 1, {u"A", u"A1", u"A11", u"B"}, {-1, 0, 1, -1}},
        {1, 4, 1, {u"A", u"A1", u"A11", u"B"}, {-1, 0, 1, -1}},
        {4, 0, 4, {u"A", u"A1", u"A11", u"B"}, {-1, 0, 1, -1}},
        {0, 3, 0, {u"A", u"A1", u"A11", u"B"}, {-1, 0, 1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " under " << c.newParent);
        TreeWindow ui;
        ASSERT_TRUE(ui.tree);
        ui.AddSampleTree();
        EXPECT_EQ(ui.tree->MoveRow(c.row, c.newParent), c.result);
        EXPECT_EQ(ui.Texts(), c.texts);
        EXPECT_EQ(ui.Parents(), c.parents);
        EXPECT_EQ(ui.Hidden(), Ints{}) << "the new parent is expanded";
        ui.ExpectDepthFirst();
    }
}

// B1 moves under the collapsed A, lands right after A as its only child at index 1, and A is
// expanded so nothing stays hidden.
TEST(TreeView, MovingUnderACollapsedRowExpandsIt) {
    TreeWindow ui;
    ASSERT_TRUE(ui.tree);
    ui.AddRows({{u"A", -1}, {u"B", -1}, {u"B1", 1}});
    ui.tree->UpdateDescendantVisibility(1);
    ASSERT_EQ(ui.Hidden(), Ints{2}) << "B starts collapsed";
    EXPECT_EQ(ui.tree->MoveRow(2, 0), 1);
    EXPECT_EQ(ui.Texts(), (Texts{u"A", u"B1", u"B"}));
    EXPECT_TRUE(ui.tree->IsItemChecked(0));
    EXPECT_EQ(ui.Hidden(), Ints{});
    ui.ExpectDepthFirst();
}

// Through the base class reference the answers still come from the tree's rows: expanded rows
// count as checked, and the icon set on B is shown by B's expander. Row 4 is out of range and
// reads unchecked with no icon. The recount gives 2 for A and A1, and checking B gives 3. Removing
// A takes A1 and A11 with it, leaving only B, which is now row 0.
TEST(TreeView, HeldAsACheckedListItAnswersFromItsOwnRows) {
    TreeWindow ui;
    ASSERT_TRUE(ui.tree);
    ui.AddSampleTree();
    LCheckedListBox& list = *ui.tree;
    const ConstRCPtr<LBitmap> icon = LBitmap::CreateFilledBitmap({4, 4}, ColorF(1, 0, 0, 1));
    ASSERT_EQ(list.SetItemIcon(3, icon), S_OK);
    EXPECT_TRUE(list.IsItemChecked(0));
    EXPECT_TRUE(list.IsItemChecked(1));
    EXPECT_FALSE(list.IsItemChecked(3));
    EXPECT_FALSE(list.IsItemChecked(4));
    EXPECT_EQ(list.GetItemIcon(3).Get(), icon.Get());
    EXPECT_FALSE(list.GetItemIcon(0));
    EXPECT_FALSE(list.GetItemIcon(4));
    const ConstRCPtr<LVisualPart>& shown = LCheckedListBox::GetRowCheckBox(ConstRCPtr<LControl>(ui.tree->GetItemControl(3)))
                                               ->GetLook(0)
                                               ->GetBitmapPart();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetBitmap().Get(), icon.Get()) << "B's expander shows B's icon";
    list.CountCheckedItems();
    EXPECT_EQ(list.GetCheckedCount(), 2);
    list.SetItemChecked(3, true);
    EXPECT_EQ(list.GetCheckedCount(), 3);
    ui.tree->RemoveItem(0);
    EXPECT_EQ(list.GetCheckedCount(), 1) << "A and A1 left with their subtree";
    EXPECT_TRUE(list.IsItemChecked(0));
}

// The anchor and the caret follow their rows: A1 and A11 go from 1 and 2 to 2 and 3 when they move
// under B.
TEST(TreeView, AMovedRowKeepsTheAnchorAndTheCaret) {
    TreeWindow ui;
    ASSERT_TRUE(ui.tree);
    ui.AddSampleTree();
    // A1 and its child go under B: A, B, A1, A11.
    ui.tree->SelectItemRange(1, 2, true);
    ASSERT_EQ(ui.tree->GetAnchor(), 1);
    ASSERT_EQ(ui.tree->GetCaret(), 2);
    ASSERT_EQ(ui.tree->MoveRow(1, 3), 2);
    EXPECT_EQ(ui.tree->GetAnchor(), 2);
    EXPECT_EQ(ui.tree->GetCaret(), 3);
    EXPECT_TRUE(ui.tree->IsItemSelected(2));
    EXPECT_TRUE(ui.tree->IsItemSelected(3));
    EXPECT_FALSE(ui.tree->IsItemSelected(1));

    // A row that the moved subtree passes keeps its marks as well: B goes up when A1 moves to the end.
    TreeWindow other;
    ASSERT_TRUE(other.tree);
    other.AddSampleTree();
    other.tree->SelectItemRange(3, 3, true);
    ASSERT_EQ(other.tree->MoveRow(1, -1), 2);
    EXPECT_EQ(other.Texts(), (Texts{u"A", u"B", u"A1", u"A11"}));
    EXPECT_EQ(other.tree->GetAnchor(), 1);
    EXPECT_EQ(other.tree->GetCaret(), 1);
    EXPECT_TRUE(other.tree->IsItemSelected(1));
}

// Without the expander sub-control, creating the tree must throw an exception whose message names
// the missing child. A creation that does not throw is reported as a failure.
TEST(TreeViewItem, ARowTemplateWithoutItsExpanderFailsCreation) {
    try {
        TreeWindow ui(false);
        ADD_FAILURE() << "the tree was made without an expander in its rows";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Null Pointer : Child Control Not Found"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace Orvo::Testing
