// The checked list box and its rows: check states that travel with their items, checking by click on a
// row's check box (clickable, not clickable, read-only), the notifications, the rows that show the check
// state again after scrolling, icons, and the row's passive check box (focus, hover, empty rows).
#include <gtest/gtest.h>

#include "ControlBase/ControlConditionNotifications.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Looks/Look.h"
#include "Controls/Button.h"
#include "Controls/CheckedListBox.h"
#include "Controls/CheckedListBoxItem.h"
#include "ObjectBase/Exception.h"
#include "OrvoFramework/Controls/ListBoxFixture.h"
#include "Utilities/Graphics/Bitmap.h"
#include "support/PngFixture.h"
#include "ControlBase/Looks/VisualPart.h"

namespace Orvo::Testing {
namespace {

// Records the check notifications of a list with their payloads.
class CheckRecorder : public LNotificationClient {
public:
    struct Entry {
        std::u16string name;
        // The item index from the payload, or -1 when the payload is not an indexed value.
        int index;
        double value;
        // True too when there is no such payload, so a test must check index before trusting this.
        bool dataIsNull;
    };
    static RCPtr<CheckRecorder> Make() { return RCPtr<CheckRecorder>(new CheckRecorder()); }
    void Listen(const ConstRCPtr<LNotificationDistributor>& list) {
        // Selection changes are recorded as well, so a test can check that setting checks by code
        // sends nothing at all.
        for (const char16_t* name : {NID_ITEM_CHECK_CHANGE, NID_ITEM_CHECKBOX_CLICKED, NID_SELECTION_CHANGE}) {
            RegisterNotification(list, name);
        }
    }
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        // Payloads of another type leave index and value at -1.
        const auto* param = dynamic_cast<const LIndexedDataWithValueParam*>(notification->payload.Get());
        entries.push_back({notification->name, param ? param->index : -1, param ? param->value : -1.0,
                           param ? !param->data : true});
    }
    // Keeps the check notifications in arrival order and drops the selection changes mixed among
    // them.
    std::vector<Entry> Checks() const {
        std::vector<Entry> checks;
        for (const Entry& entry : entries) {
            if (entry.name != std::u16string(NID_SELECTION_CHANGE)) {
                checks.push_back(entry);
            }
        }
        return checks;
    }
    std::vector<Entry> entries;
};

struct CheckedSkin {
    // Options of the plain list skin, for the tests that need no template row or that fill items
    // from strings.
    ListSkin list;
    // The row template carries its "checkBox" child.
    bool withCheckBox = true;
    // A "Framework.ListBoxWithIcons" whose fourth look lists three icons.
    bool withIcons = false;
};

// The list box skin of the list box tests, turned into a checked list: the rows carry a 14 by 14 check box
// at their left edge.
Json CheckedListSkin(const CheckedSkin& skin) {
    using namespace ListBoxKit;
    // The code takes controls[1] to be the list's own skin and controls[0]'s first child to be the
    // list placed in the main control.
    Json document = ListBoxSkin(skin.list);
    Json& controls = document["controls"];
    controls[1]["class"] = "Framework.CheckedListBox";
    // A row skin and a button skin, each with one "rowLook" per row look.
    Json row = {{"class", "Framework.CheckedListBoxItem"}, {"skin", "Default"}, {"lookList", Json::array()}};
    Json button = {{"class", "Framework.Button"}, {"skin", "Default"}, {"lookList", Json::array()}};
    for (int i = 0; i < LListBoxItem::LB_ITEM_LOOK_COUNT; ++i) {
        row["lookList"].push_back("rowLook");
        button["lookList"].push_back("rowLook");
    }
    if (skin.withCheckBox) {
        // The row's "checkBox" child, which the checked list looks up in each row.
        row["subControls"] = Json::array({{{"name", "checkBox"}, {"class", "Framework.Button"}, {"skin", "Default"},
                                           {"layout", Layout(Axis("client", 0, "self", 0, 14), Axis("client", 0, "self", 0, 14))}}});
    }
    controls.push_back(row);
    controls.push_back(button);
    for (Json& child : controls[1]["subControls"]) {
        if (child["name"] == "templateItem") {
            // The template row must be a checked row for the rows made from it to carry the check
            // box.
            child["class"] = "Framework.CheckedListBoxItem";
            child["skin"] = "Default";
        }
    }
    controls[0]["subControls"][0]["class"] = "Framework.CheckedListBox";
    if (skin.withIcons) {
        Json& parts = document["parts"];
        Json icons = Json::array();
        // Three 4 by 4 icons side by side in "icons.png".
        for (int n = 0; n < 3; ++n) {
            const std::string part = "icon" + std::to_string(n);
            parts.push_back({{"name", part}, {"width", 4}, {"height", 4}, {"resize", "stretch"},
                             {"imageFile", "icons.png"}, {"imageLocX", 4 * n}, {"imageLocY", 0}});
            icons.push_back({{"name", part}, {"offsetLeft", 0}, {"width", 4}});
        }
        document["nonClientLists"] = Json::array({{{"name", "icons"}, {"parts", icons}}});
        // A copy of the first look that adds the icon list, so the icon list's fourth look paints
        // like the others.
        Json iconLook = document["looks"][0];
        iconLook["name"] = "iconLook";
        iconLook["nonClientList"] = "icons";
        document["looks"].push_back(iconLook);
        // A copy of the list skin under the icon class, with the icon look fourth.
        Json withIcons = controls[1];
        withIcons["class"] = "Framework.ListBoxWithIcons";
        withIcons["lookList"] = Json::array({"rowLook", "rowLook", "rowLook", "iconLook"});
        controls.push_back(withIcons);
        // The main control's list is switched to the icon class so the copy above is the skin in
        // use.
        controls[0]["subControls"][0]["class"] = "Framework.ListBoxWithIcons";
    }
    return document;
}

class CheckedListWindow {
public:
    explicit CheckedListWindow(const CheckedSkin& skin = {}) {
        // The skin is written as a file in the scratch folder and loaded from there.
        folder.Write("Application.dsc", CheckedListSkin(skin).dump());
        if (skin.withIcons) {
            std::vector<uint32_t> pixels;
            for (int y = 0; y < 4; ++y) {
                for (uint32_t colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {
                    pixels.insert(pixels.end(), 4, colour);
                }
            }
            // Beside Application.dsc, so the skin names the file without any folder.
            OrvoTest::WritePngFile(folder.Path(), "icons.png", 12, 4, pixels);
        }
        application.factory->LoadApplication(folder.Text(), 9);
        // Skin 0 is the one written above.
        application.factory->SelectSavedSkin(0);
        // Classes are registered after loading and before ShowMainControl builds the control tree.
        RegisterListBoxClasses(*application.factory);
        for (const char16_t* name : {u"Framework.CheckedListBox", u"Framework.ListBoxWithIcons"}) {
            application.factory->RegisterControlClass(WString(name), &LControl::Create<LCheckedListBox>);
        }
        for (const char16_t* name : {u"Framework.CheckedListBoxItem", u"Framework.ListBoxItemWithIcons"}) {
            // The icon row class name is mapped to the same checked row class.
            application.factory->RegisterControlClass(WString(name), &LControl::Create<LCheckedListBoxItem>);
        }
        application.factory->RegisterControlClass(WString(u"Framework.Button"), &LControl::Create<LButton>);
        RegisterListTestStandIns(*application.factory);
        main = ShowMainControl(*application.factory, window, services);
        if (main) {
            // Stays null when "list" is missing or not a checked list box; most tests assert it
            // first.
            list = RCPtr<LCheckedListBox>(dynamic_cast<LCheckedListBox*>(main->FindChild(WString(u"list")).Get()));
        }
    }
    // Runs before any member is destroyed, so the window lets go of the control tree while the
    // application, services and folder still exist.
    ~CheckedListWindow() { window->SetRootControl(nullptr); }
    CheckedListWindow(const CheckedListWindow&) = delete;
    CheckedListWindow& operator=(const CheckedListWindow&) = delete;

    void AddItems(int count) {
        for (int i = 0; i < count; ++i) {
            list->AddTextItem(WString(("item " + std::to_string(i)).c_str()));
        }
    }
    RCPtr<LButton> CheckBox(int32_t slot) const {
        // Looks up by row slot, not by item: after scrolling slot 0 shows the top item.
        return LCheckedListBox::GetRowCheckBox(ConstRCPtr<LControl>(list->GetItemControl(slot)));
    }
    // The middle of the check box of a row slot, in window coordinates.
    PointL CheckBoxPoint(int32_t slot) const { return {10 + 7, 10 + 14 * slot + 7}; }
    void Click(PointL point) {
        // The fake services report the left button held during the press only, as a real click
        // would.
        services.buttons |= 1u;
        window->OnMouseDown(1, point, 0, false);
        services.buttons &= ~1u;
        window->OnMouseUp(1, point, 0);
    }
    // Item indices in ascending order, so tests compare them with a plain vector.
    std::vector<int> Checked() const {
        std::vector<int> checked;
        for (int32_t i = 0; i < list->GetItemCount(); ++i) {
            if (list->IsItemChecked(i)) {
                checked.push_back(i);
            }
        }
        return checked;
    }

    // Members are built in this order: the folder exists before the constructor writes to it, and
    // the window before ShowMainControl puts the tree in it.
    ScratchFolder folder{"checkedlist"};
    FakeControlShell shell;
    ListApplication application;
    // A 400 by 300 window that holds the list and its rows.
    FakeWindowServices services{400, 300, PointL{0, 0}};
    const RCPtr<LRootWindow> window{new LRootWindow()};
    RCPtr<LControl> main;
    RCPtr<LCheckedListBox> list;
};

using Ints = std::vector<int>;

TEST(CheckedListBox, ClickingACheckBoxChecksItsItemSelectsItAndReportsIt) {
    CheckedListWindow ui;
    ASSERT_TRUE(ui.list);
    ui.AddItems(5);
    auto recorder = CheckRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list));
    // One click on a row's check box both toggles the check and selects that item.
    ui.Click(ui.CheckBoxPoint(2));
    EXPECT_EQ(ui.Checked(), Ints{2});
    EXPECT_EQ(ui.list->GetCheckedCount(), 1);
    EXPECT_EQ(ui.CheckBox(2)->GetValue(), 1.0);
    EXPECT_TRUE(ui.list->IsItemSelected(2));
    EXPECT_EQ(ui.list->GetSelectedCount(), 1);
    ASSERT_EQ(recorder->Checks().size(), 1u);
    EXPECT_EQ(recorder->Checks()[0].name, std::u16string(NID_ITEM_CHECK_CHANGE));
    EXPECT_EQ(recorder->Checks()[0].index, 2);
    EXPECT_EQ(recorder->Checks()[0].value, 1.0);
    // The payload carries the index and new value but no data object.
    EXPECT_TRUE(recorder->Checks()[0].dataIsNull);

    // A second selected item, to show that the next click on a check box makes its item the only
    // selection.
    ui.list->SelectItemRange(4, 4, true);
    ui.Click(ui.CheckBoxPoint(2));
    EXPECT_EQ(ui.Checked(), Ints{});
    EXPECT_EQ(ui.list->GetCheckedCount(), 0);
    EXPECT_TRUE(ui.list->IsItemSelected(2)) << "the clicked item is selected alone";
    EXPECT_FALSE(ui.list->IsItemSelected(4));
    ASSERT_EQ(recorder->Checks().size(), 2u);
    EXPECT_EQ(recorder->Checks()[1].value, 0.0);
    recorder->UnregisterAllNotifications();
}

TEST(CheckedListBox, ANotClickableListReportsTheClickAndLeavesTheCheckToItsListener) {
    CheckedListWindow ui;
    ui.AddItems(5);
    // Not clickable: a click neither changes the check nor moves the row's box.
    ui.list->SetCheckBoxesClickable(false);
    auto recorder = CheckRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list));
    ui.Click(ui.CheckBoxPoint(1));
    EXPECT_EQ(ui.Checked(), Ints{});
    EXPECT_EQ(ui.CheckBox(1)->GetValue(), 0.0);
    EXPECT_EQ(ui.list->GetCheckedCount(), 0);
    ASSERT_EQ(recorder->Checks().size(), 1u);
    EXPECT_EQ(recorder->Checks()[0].name, std::u16string(NID_ITEM_CHECKBOX_CLICKED));
    EXPECT_EQ(recorder->Checks()[0].index, 1);
    // The value reported is the current unchanged check, 0.
    EXPECT_EQ(recorder->Checks()[0].value, 0.0);
    // The click still selects the row even though the check is left alone.
    EXPECT_TRUE(ui.list->IsItemSelected(1));

    // Back to clickable: the check boxes toggle again and report a check change, not a click.
    ui.list->SetCheckBoxesClickable(true);
    ui.Click(ui.CheckBoxPoint(1));
    EXPECT_EQ(ui.Checked(), Ints{1});
    ASSERT_EQ(recorder->Checks().size(), 2u);
    EXPECT_EQ(recorder->Checks()[1].name, std::u16string(NID_ITEM_CHECK_CHANGE));
    recorder->UnregisterAllNotifications();
}

TEST(CheckedListBox, ReadOnlyCheckBoxesIgnoreTheMouse) {
    CheckedListWindow ui;
    ui.AddItems(5);
    ui.list->SetCheckBoxesReadOnly(true);
    auto recorder = CheckRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list));
    // A read-only box sends neither kind of check notification; whether the row is selected is not
    // checked here.
    ui.Click(ui.CheckBoxPoint(3));
    EXPECT_EQ(ui.Checked(), Ints{});
    EXPECT_TRUE(recorder->Checks().empty());
    recorder->UnregisterAllNotifications();
}

TEST(CheckedListBox, SetItemCheckedShowsTheStateWithoutReportingIt) {
    CheckedListWindow ui;
    ui.AddItems(5);
    auto recorder = CheckRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list));
    ui.list->SetItemChecked(1, true);
    // A repeat of the same check adds nothing, and unchecking item 3, which was never checked, is
    // harmless too.
    ui.list->SetItemChecked(1, true);
    ui.list->SetItemChecked(3, false);
    // With five items, both -1 and 5 are out of range and are ignored.
    ui.list->SetItemChecked(-1, true);
    ui.list->SetItemChecked(5, true);
    EXPECT_EQ(ui.Checked(), Ints{1});
    EXPECT_EQ(ui.list->GetCheckedCount(), 1);
    EXPECT_EQ(ui.CheckBox(1)->GetValue(), 1.0);
    EXPECT_TRUE(recorder->entries.empty()) << "no check change and no selection change";
    EXPECT_FALSE(ui.list->IsItemChecked(5));
    EXPECT_FALSE(ui.list->IsItemChecked(-1));
    recorder->UnregisterAllNotifications();
}

TEST(CheckedListBox, RowsShowTheCheckStateOfTheirItemAfterScrolling) {
    CheckedListWindow ui;
    // A hundred items but a small set of rows, so rows are reused as the list scrolls.
    ui.AddItems(100);
    ui.list->SetItemChecked(2, true);
    ui.list->SetItemChecked(50, true);
    ui.list->EnsureItemVisible(55);
    const int32_t top = ui.list->GetTopItemIndex();
    // Item 2 must be scrolled out so its check can't show in the rows.
    ASSERT_GT(top, 2);
    for (int32_t slot = 0; slot < ui.list->GetRowCount(); ++slot) {
        // Each slot shows item top plus slot, so only the row holding item 50 is checked.
        EXPECT_EQ(ui.CheckBox(slot)->GetValue(), top + slot == 50 ? 1.0 : 0.0) << slot;
    }
    ui.list->EnsureItemVisible(0);
    for (int32_t slot = 0; slot < ui.list->GetRowCount(); ++slot) {
        // Scrolled back to the top, slot 2 shows item 2's check again.
        EXPECT_EQ(ui.CheckBox(slot)->GetValue(), slot == 2 ? 1.0 : 0.0) << slot;
    }
    // A click on a scrolled row checks the item it shows, not the row's first item.
    ui.list->EnsureItemVisible(60);
    const int32_t shownInFirstRow = ui.list->GetTopItemIndex();
    ui.Click(ui.CheckBoxPoint(0));
    EXPECT_TRUE(ui.list->IsItemChecked(shownInFirstRow));
    EXPECT_FALSE(ui.list->IsItemChecked(0));
}

TEST(CheckedListBox, RowsWithoutAnItemHideTheirCheckBox) {
    CheckedListWindow ui;
    ui.AddItems(4);
    // The list has ten rows whether or not items fill them.
    ASSERT_EQ(ui.list->GetRowCount(), 10);
    for (int32_t slot = 0; slot < 10; ++slot) {
        // Slots 4 to 9 have no item with four items, so their boxes are hidden.
        EXPECT_EQ(ui.CheckBox(slot)->IsDisplayed(false), slot < 4) << slot;
    }
    ui.list->SetItemChecked(3, true);
    // Item 3 was the last, so removing it leaves slot 3 empty.
    ui.list->RemoveItem(3);
    EXPECT_FALSE(ui.CheckBox(3)->IsDisplayed(false));
    EXPECT_EQ(ui.list->GetCheckedCount(), 0) << "the removed item's check goes with it";
    ui.list->AddTextItem(WString(u"new"));
    // The new item fills slot 3 again, and its box reappears.
    EXPECT_TRUE(ui.CheckBox(3)->IsDisplayed(false));
    EXPECT_EQ(ui.CheckBox(3)->GetValue(), 0.0) << "a new item comes unchecked";
}

TEST(CheckedListBox, ChecksAndIconsTravelWithTheirItems) {
    CheckedListWindow ui;
    for (const char16_t* text : {u"delta", u"alpha", u"charlie", u"bravo"}) {
        ui.list->AddTextItem(WString(text));
    }
    // A 4 by 4 bitmap in one colour, enough to compare by pointer.
    const ConstRCPtr<LBitmap> icon = LBitmap::CreateFilledBitmap({4, 4}, ColorF(1, 0, 0, 1));
    ui.list->SetItemChecked(0, true);
    ui.list->SetItemChecked(2, true);
    ASSERT_EQ(ui.list->SetItemIcon(0, icon), S_OK);
    // Index 4 is one past the four items, so the call fails.
    EXPECT_EQ(ui.list->SetItemIcon(4, icon), E_FAIL);
    ui.list->Sort();
    // alpha, bravo, charlie, delta
    EXPECT_EQ(ui.Checked(), (Ints{2, 3}));
    EXPECT_EQ(ui.list->GetItemIcon(3).Get(), icon.Get());
    EXPECT_FALSE(ui.list->GetItemIcon(0));
    // An index past the items gives no icon rather than failing.
    EXPECT_FALSE(ui.list->GetItemIcon(4));
    // Row 3 shows delta, so its check box look carries delta's icon.
    const ConstRCPtr<LVisualPart>& shown = ui.CheckBox(3)->GetLook(0)->GetBitmapPart();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetBitmap().Get(), icon.Get()) << "the row shows the icon of the item it shows now";

    // Inserting at the top shifts each check down by one, to 3 and 4.
    ui.list->InsertItem(0, MakeStringItem(WString(u"zulu")));
    EXPECT_EQ(ui.Checked(), (Ints{3, 4}));
    // Removing charlie at 3 takes its check, leaving delta, now at 3.
    ui.list->RemoveItem(3);
    EXPECT_EQ(ui.Checked(), (Ints{3}));
    EXPECT_EQ(ui.list->GetCheckedCount(), 1);
    // Cutting the list to two items drops delta and its check too.
    ui.list->SetItemCount(2);
    EXPECT_EQ(ui.list->GetCheckedCount(), 0);
}

TEST(CheckedListBox, CheckBoxSizeComesFromTheFirstRow) {
    CheckedListWindow ui;
    int32_t width = 0;
    int32_t height = 0;
    ui.AddItems(1);
    ASSERT_GT(ui.list->GetRowCount(), 0);
    // Read from the first row's check box, 14 by 14 as the skin lays it out.
    EXPECT_EQ(ui.list->GetCheckBoxSize(width, height), S_OK);
    EXPECT_EQ(width, 14);
    EXPECT_EQ(height, 14);
    EXPECT_TRUE(ui.list->GetRowControl(0));
    // A slot equal to the row count is past the last row, so there is no row.
    EXPECT_FALSE(ui.list->GetRowControl(ui.list->GetRowCount()));
}

TEST(CheckedListBox, CheckBoxSizeWithoutRowsIsTheDefaultAndFails) {
    CheckedSkin skin;
    // No template item, so the list makes no rows at all.
    skin.list.withTemplate = false;
    CheckedListWindow ui(skin);
    ASSERT_TRUE(ui.list);
    ASSERT_EQ(ui.list->GetRowCount(), 0);
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_EQ(ui.list->GetCheckBoxSize(width, height), E_FAIL);
    // With no row to measure, the size is 16 by 16 and the call reports E_FAIL.
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    // Run here with no rows at all.
    ui.list->SetCheckBoxesClickable(false);
    ui.list->SetCheckBoxesReadOnly(true);
    EXPECT_FALSE(ui.list->GetRowControl(0));
}

TEST(CheckedListBox, ARowTemplateWithoutItsCheckBoxFailsCreation) {
    CheckedSkin skin;
    skin.withCheckBox = false;
    try {
        CheckedListWindow ui(skin);
        // Reached only when making the window did not throw.
        ADD_FAILURE() << "the list was made without a check box in its rows";
    } catch (const std::exception& error) {
        // The message names the missing child the rows must carry.
        EXPECT_NE(std::string(error.what()).find("Null Pointer : Child Control Not Found"), std::string::npos) << error.what();
    }
}

TEST(CheckedListBox, AListWithIconsShowsItsIconsInTurnAndCannotBeToggled) {
    CheckedSkin skin;
    skin.withIcons = true;
    CheckedListWindow ui(skin);
    ASSERT_TRUE(ui.list);
    // Three icons in the fourth look's non-client list.
    ASSERT_EQ(ui.list->GetSharedIconCount(), 3u);
    ui.AddItems(6);
    // The explicit icon on item 1; the loop still expects items 1 and 4 to share an icon.
    ui.list->SetItemIcon(1, LBitmap::CreateFilledBitmap({4, 4}, ColorF(1, 1, 1, 1)));
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(ui.list->GetItemIcon(i)) << i;
        // Item i shows the shared icon i mod 3, so items i and i + 3 share one and each differs
        // from the next.
        EXPECT_EQ(ui.list->GetItemIcon(i).Get(), ui.list->GetItemIcon(i + 3).Get()) << i;
        EXPECT_NE(ui.list->GetItemIcon(i).Get(), ui.list->GetItemIcon((i + 1) % 3).Get()) << i;
    }
    // Row 4 shows item 4, whose icon is the one item 1 reports.
    EXPECT_EQ(ui.CheckBox(4)->GetLook(0)->GetBitmapPart()->GetBitmap().Get(), ui.list->GetItemIcon(1).Get());
    // A list with shared icons makes its boxes read-only without being told.
    EXPECT_TRUE(ui.list->AreCheckBoxesReadOnly());
    ui.Click(ui.CheckBoxPoint(2));
    EXPECT_EQ(ui.Checked(), Ints{}) << "the icons are no check boxes";
}

TEST(CheckedListBox, StringTableItemsComeUncheckedAndBadKeysAreIgnored) {
    CheckedSkin skin;
    // Only ITEM.0 and ITEM.1 give items; the negative, non-numeric and very large keys are
    // skipped.
    skin.list.strings = {{"ITEM.1", "one"}, {"ITEM.-3", "minus"}, {"ITEM.x", "letters"}, {"ITEM.999999999", "huge"},
                         {"ITEM.0", "zero"}};
    CheckedListWindow ui(skin);
    ASSERT_TRUE(ui.list);
    ASSERT_EQ(ui.list->GetItemCount(), 2);
    // Items are ordered by the key's number, so "zero" comes first although it is listed last.
    EXPECT_EQ(ui.list->GetItemText(0), WString(u"zero"));
    EXPECT_EQ(ui.Checked(), Ints{});
    EXPECT_EQ(ui.list->GetCheckedCount(), 0);
    // Items from strings can be checked like any other.
    ui.Click(ui.CheckBoxPoint(1));
    EXPECT_EQ(ui.Checked(), Ints{1});
}

// ---- The row ----

TEST(CheckedListBoxItem, CheckBoxNeverTakesTheFocus) {
    CheckedListWindow ui;
    ui.AddItems(3);
    for (int32_t slot = 0; slot < ui.list->GetRowCount(); ++slot) {
        // Every row's box, including the hidden ones, refuses focus.
        EXPECT_TRUE(ui.CheckBox(slot)->IsNotFocusable(false)) << slot;
    }
}

TEST(CheckedListBoxItem, HoverFollowsThePointerOverTheCheckBox) {
    CheckedListWindow ui;
    ui.AddItems(3);
    const RCPtr<LCheckedListBoxItem> row = ui.list->GetRowControl(1);
    const RCPtr<LButton> checkBox = ui.CheckBox(1);
    const auto hoverChange = [&](int previous, int now) {
        // The check box's hover change is fed straight to its row, as its notification would
        // arrive.
        row->Receive(ConstRCPtr<LNotificationDistributor>(checkBox),
                     LNotification::Create(NID_HOVER_CONDITION_CHANGE,
                                           ConstRCPtr<LRefCountedObject>(new LConditionsParam(previous, now, 0, 0))));
    };
    hoverChange(0, LControl::CONDITION_HOVER);
    // The row picks up the hover of its check box.
    EXPECT_EQ(row->GetLookIndex(), LListBoxItem::LB_ITEM_UNSELECTED_HOVER);
    // A press over the check box changes other bits while the pointer stays: the row stays hovered.
    hoverChange(LControl::CONDITION_HOVER, LControl::CONDITION_HOVER | 0x1);
    EXPECT_EQ(row->GetLookIndex(), LListBoxItem::LB_ITEM_UNSELECTED_HOVER);
    hoverChange(LControl::CONDITION_HOVER | 0x1, 0);
    // Only when the hover bit goes does the row stop showing the hover look.
    EXPECT_EQ(row->GetLookIndex(), LListBoxItem::LB_ITEM_UNSELECTED);
}

TEST(CheckedListBoxItem, TheEmptyRecordHidesTheCheckBoxAndItsIcon) {
    CheckedListWindow ui;
    ui.AddItems(3);
    ui.list->SetItemIcon(0, LBitmap::CreateFilledBitmap({4, 4}, ColorF(0, 1, 0, 1)));
    const RCPtr<LCheckedListBoxItem> row = ui.list->GetRowControl(0);
    // Item 0 has an icon, so row 0's look carries a bitmap part before the record is emptied.
    ASSERT_TRUE(ui.CheckBox(0)->GetLook(0)->GetBitmapPart());
    // An empty record stands for no item; the row must hide its box and drop the icon.
    row->SetItemRecord(LListBox::ItemRecord{}, true);
    EXPECT_FALSE(ui.CheckBox(0)->IsDisplayed(false));
    EXPECT_FALSE(ui.CheckBox(0)->GetLook(0)->GetBitmapPart());
}

}  // namespace
}  // namespace Orvo::Testing
