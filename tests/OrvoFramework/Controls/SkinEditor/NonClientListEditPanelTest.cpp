// LNonClientListEditPanel made by the framework's registrations around a real part panel: the rows of a
// list's docked parts, what the owner reads in base and override mode, adding and removing docked parts,
// and docking edits that build a generated list and leave a named one alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/NonClientList.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/Label.h"
#include "Controls/ListBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/NonClientListEditPanel.h"
#include "NonClientListPanelSkin.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {
namespace {

using Testing::ControlKit;
using Testing::KitRecorder;
using Testing::NonClientListPanelSkin;

// A colour with all four channels zero, passed as the colorizer's second colour in every part
// these tests build.
const ColorF kNoColor(0, 0, 0, 0);

// A docked part of its own colour part (size grows with shade) docked at the given edges.
RCPtr<LDockedPart> Docked(int32_t shade, int32_t flags) {
    // The shade sets both the colour's low bits and the size, so parts differ: shade 1 gives
    // colour 0xFF000001 and an 11 by 5 part, and shade 3 gives 13 by 7.
    const ConstRCPtr<LVisualPartDescriptor> part = LVisualPartDescriptor::CreateColorPart(
        ConstRCPtr<LColorizer>(LColorizer::Create(ColorF(0xFF000000u | static_cast<uint32_t>(shade)), COLORIZER_SOLID,
                                                  kNoColor, 0, 0, 0, 0)),
        10 + shade, 4 + shade, RESIZE_TILE, 1.0f, NamedRect());
    DockingRecord record;
    record.flags = flags;
    // The top offset equals the shade, so a docked part can be recognised from its record alone.
    // NamedList gives part i a top of i + 1, which the tests compare against the top box.
    record.top = shade;
    return LDockedPart::Create(part, record);
}

// Builds a list of count top-docked parts with shades 1 to count. Each test gives its own name,
// since one test finds a list again by name through LNonClientList::Find.
RCPtr<LNonClientList> NamedList(const char16_t* name, int32_t count) {
    RCPtrArray<LDockedPart> parts;
    for (int32_t i = 0; i < count; ++i) {
        parts.Add(Docked(i + 1, DOCK_TOP));
    }
    return LNonClientList::CreateNamed(WString(name), parts);
}

// Builds one panel named "list" from NonClientListPanelSkin, finds its children by the section
// paths that the skin declares, and counts the panel's value-change notifications.
class ListWindow {
public:
    ListWindow() {
        skin.Make(kit, Json::array({NonClientListPanelSkin::ListPanel("list")}));
        panel = kit.Find<LNonClientListEditPanel>(u"list");
        // If the panel is not found, every child pointer stays null, so each test asserts on panel
        // before it touches anything else.
        if (!panel) {
            return;
        }
        overrideButton = kit.Find<LButton>(u"list/panelHeader/buttonOverrideNonClientList");
        name = kit.Find<LComboBox>(u"list/panelNameCollapseButton/comboTextBoxName");
        expand = kit.Find<LButton>(u"list/panelNameCollapseButton/buttonExpandCollapse");
        const std::u16string selection = u"list/panelDockedPartSelection/";
        shown = kit.Find<LComboBox>(selection + u"comboBoxShowDockedPart");
        count = kit.Find<LLabel>(selection + u"labelNumberDockedParts");
        remove = kit.Find<LButton>(selection + u"buttonRemoveDockedPart");
        const std::u16string docking = u"list/panelEditNonClientList/panelDocking/";
        enabledWidth = kit.Find<LButton>(docking + u"buttonEnabledWidth");
        top = kit.Find<LNumericUpDown>(docking + u"numericUpDownDockingTop");
        width = kit.Find<LNumericUpDown>(docking + u"numericUpDownDockingWidth");
        // Only NID_VALUE_CHANGE from the panel itself is recorded. Announced therefore counts what
        // an owner of the panel would see, not the children's own notifications.
        recorder->Listen(ConstRCPtr<LNotificationDistributor>(panel), NID_VALUE_CHANGE);
    }
    // Drops the recorder's registrations in the destructor body, which runs before any member is
    // destroyed.
    ~ListWindow() { recorder->UnregisterAllNotifications(); }
    ListWindow(const ListWindow&) = delete;
    ListWindow& operator=(const ListWindow&) = delete;

    // Converts the box's normalized value back to its real value and rounds it to the nearest
    // integer. A real value of 6.9999 reads as 7, so it can be compared with integer docking
    // records.
    static long Real(const RCPtr<LNumericUpDown>& box) {
        return std::lround(box->NormalizedToRealValue(box->GetValue()));
    }
    int Announced() const { return recorder->Count(NID_VALUE_CHANGE); }
    RCPtr<LNonClientList> Read() const {
        RCPtr<LNonClientList> list;
        // GetNonClientList returns 0 on success, and every read checks this. A null list means the
        // owner inherits.
        EXPECT_EQ(panel->GetNonClientList(list), 0);
        return list;
    }
    WString ShownRow(int32_t index) const {
        // A null item gives an empty string rather than a dereference, so an out-of-range row
        // fails the comparison instead of crashing.
        return shown->GetItem(index) ? shown->GetItem(index)->ToString() : WString();
    }

    ControlKit kit;
    NonClientListPanelSkin skin;
    RCPtr<LNonClientListEditPanel> panel;
    RCPtr<LButton> overrideButton, expand, remove, enabledWidth;
    RCPtr<LComboBox> name, shown;
    RCPtr<LLabel> count;
    RCPtr<LNumericUpDown> top, width;
    RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

TEST(NonClientListEditPanel, AListShowsOneRowPerDockedPartAndOffersRemovalFromTwo) {
    ListWindow ui;
    ASSERT_TRUE(ui.panel);
    const RCPtr<LNonClientList> three = NamedList(u"ncl.rows.three", 3);
    ASSERT_TRUE(three);
    ASSERT_EQ(ui.panel->LoadNonClientList(three, false, false), 0);
    // Loading a list never announces; only edits do.
    EXPECT_EQ(ui.Announced(), 0);
    EXPECT_EQ(ui.name->GetText(), WString(u"ncl.rows.three"));
    // Index 0 of the name combo is the "no list" choice, as a later test shows by selecting it, so
    // a named list must sit above it.
    EXPECT_GT(ui.name->GetSelectedIndex(), 0);
    ASSERT_EQ(ui.shown->GetItemCount(), 3);
    // Rows are numbered from 1 even though the combo's indexes start at 0.
    EXPECT_EQ(ui.ShownRow(0), WString(u"Docked Part 1"));
    EXPECT_EQ(ui.ShownRow(2), WString(u"Docked Part 3"));
    EXPECT_EQ(ui.shown->GetSelectedIndex(), 0);
    // The label fills its "%d docked parts" string with the part count.
    EXPECT_EQ(ui.count->GetText(), WString(u"3 docked parts"));
    EXPECT_TRUE(ui.remove->IsEnabled(false));
    // The docking boxes show the selected row, which is row 0 after a load, so the top box shows
    // 1.
    EXPECT_EQ(ListWindow::Real(ui.top), three->GetAt(0)->GetRecord().top);

    ui.panel->LoadNonClientList(NamedList(u"ncl.rows.one", 1), false, false);
    EXPECT_EQ(ui.shown->GetItemCount(), 1);
    // With a single docked part, removal is disabled.
    EXPECT_FALSE(ui.remove->IsEnabled(false));
}

TEST(NonClientListEditPanel, TheOwnerReadsWhatTheModeAndOverrideButtonSay) {
    const RCPtr<LNonClientList> list = NamedList(u"ncl.modes", 2);
    // GetDefault is the empty list that these tests compare with.
    const RCPtr<LNonClientList>& empty = LNonClientList::GetDefault();
    const struct {
        const char* what;
        RCPtr<LNonClientList> loaded;
        bool allowed;
        bool overrideOn;
        LNonClientList* expected;
    } cases[] = {
        {"base, no list", nullptr, false, false, nullptr},
        {"base, a list", list, false, false, list.Get()},
        {"base, the empty list", empty, false, true, nullptr},
        {"override off inherits", list, true, false, nullptr},
        {"override, no list inherits", nullptr, true, true, nullptr},
        {"override, the empty list", empty, true, false, empty.Get()},
        {"override on, a list", list, true, true, list.Get()},
    };
    ListWindow ui;
    ASSERT_TRUE(ui.panel);
    for (const auto& row : cases) {
        ui.panel->LoadNonClientList(row.loaded, row.allowed, row.overrideOn);
        EXPECT_EQ(ui.Read().Get(), row.expected) << row.what;
        // When overriding is allowed, the override button ends up on exactly when the owner reads
        // a list. This holds even for the empty list that was loaded with the override off.
        EXPECT_TRUE(!row.allowed || ui.overrideButton->IsOn() == (row.expected != nullptr)) << row.what;
    }
    EXPECT_EQ(ui.Announced(), 0);
}

TEST(NonClientListEditPanel, ChoosingNoListGivesTheEmptyListOnlyInOverrideMode) {
    ListWindow ui;
    ASSERT_TRUE(ui.panel);
    const RCPtr<LNonClientList> list = NamedList(u"ncl.choose.none", 2);
    ui.panel->LoadNonClientList(list, true, true);
    // Selecting index 0 in override mode announces once and gives the empty list, and it keeps the
    // override on.
    ui.name->SetSelectedIndex(0);
    EXPECT_EQ(ui.Announced(), 1);
    EXPECT_EQ(ui.Read().Get(), LNonClientList::GetDefault().Get());
    EXPECT_TRUE(ui.overrideButton->IsOn());

    ui.panel->LoadNonClientList(list, false, false);
    // The same choice in base mode gives null instead of the empty list.
    ui.name->SetSelectedIndex(0);
    EXPECT_EQ(ui.Announced(), 2);
    EXPECT_FALSE(ui.Read());
}

TEST(NonClientListEditPanel, TurningTheOverrideOffInheritsAndOnWithoutAListGivesTheEmptyList) {
    ListWindow ui;
    ASSERT_TRUE(ui.panel);
    const RCPtr<LNonClientList> list = NamedList(u"ncl.override.toggle", 2);
    ui.panel->LoadNonClientList(list, true, true);
    // Switching the override off announces and reads as null, so the owner inherits the list.
    ui.overrideButton->SetOn(false);
    EXPECT_EQ(ui.Announced(), 1);
    EXPECT_FALSE(ui.Read());
    ui.panel->LoadNonClientList(nullptr, true, false);
    ui.overrideButton->SetOn(true);
    // At least one more announcement follows the first when the override is switched on.
    EXPECT_GE(ui.Announced(), 2);
    EXPECT_EQ(ui.Read().Get(), LNonClientList::GetDefault().Get());
}

TEST(NonClientListEditPanel, AddingRepeatsTheLastDockedPartWithoutAnnouncing) {
    ListWindow ui;
    ASSERT_TRUE(ui.panel);
    const RCPtr<LNonClientList> two = NamedList(u"ncl.add.two", 2);
    ui.panel->LoadNonClientList(two, false, false);
    // AddDockedPart appends the same object as the last docked part, not a copy. It does this
    // without announcing and without changing the named list, so the owner reads a new list of
    // three.
    ASSERT_EQ(ui.panel->AddDockedPart(), 0);
    const RCPtr<LNonClientList> three = ui.Read();
    ASSERT_TRUE(three);
    ASSERT_EQ(three->GetCount(), 3);
    EXPECT_EQ(three->GetAt(1).Get(), two->GetAt(1).Get());
    EXPECT_EQ(three->GetAt(2).Get(), two->GetAt(1).Get());
    EXPECT_EQ(ui.shown->GetItemCount(), 3);
    EXPECT_EQ(ui.Announced(), 0);
    EXPECT_EQ(two->GetCount(), 2) << "the named list is not changed";
}

TEST(NonClientListEditPanel, RemovingShowsTheSameRowWhenItStillExists) {
    ListWindow ui;
    ASSERT_TRUE(ui.panel);
    const RCPtr<LNonClientList> three = NamedList(u"ncl.remove.three", 3);
    ui.panel->LoadNonClientList(three, false, false);
    // Row 2 is the last of three. After it is removed, the selection falls back to row 0.
    ui.shown->SetSelectedIndex(2);
    ASSERT_EQ(ui.panel->RemoveDockedPart(), 0);
    EXPECT_EQ(ui.Read()->GetCount(), 2);
    EXPECT_EQ(ui.shown->GetSelectedIndex(), 0) << "the removed last row gives way to row 0";

    ui.panel->LoadNonClientList(three, false, false);
    ui.shown->SetSelectedIndex(0);
    // Removing row 0 shifts the old row 1 into its place. The top box then shows that part's top,
    // which is 2.
    ASSERT_EQ(ui.panel->RemoveDockedPart(), 0);
    const RCPtr<LNonClientList> rest = ui.Read();
    ASSERT_EQ(rest->GetCount(), 2);
    EXPECT_EQ(rest->GetAt(0).Get(), three->GetAt(1).Get());
    EXPECT_EQ(ui.shown->GetSelectedIndex(), 0);
    EXPECT_EQ(ListWindow::Real(ui.top), three->GetAt(1)->GetRecord().top);
}

TEST(NonClientListEditPanel, AddAndRemoveFailWithoutADockedPart) {
    ListWindow ui;
    ASSERT_TRUE(ui.panel);
    ui.panel->LoadNonClientList(nullptr, false, false);
    // A null list has no docked part to repeat or remove, so both calls return E_FAIL.
    EXPECT_EQ(ui.panel->AddDockedPart(), E_FAIL);
    EXPECT_EQ(ui.panel->RemoveDockedPart(), E_FAIL);
    ui.panel->LoadNonClientList(LNonClientList::GetDefault(), true, true);
    // The empty list fails in the same way and is still what the owner reads afterwards.
    EXPECT_EQ(ui.panel->AddDockedPart(), E_FAIL);
    EXPECT_EQ(ui.panel->RemoveDockedPart(), E_FAIL);
    EXPECT_EQ(ui.Read().Get(), LNonClientList::GetDefault().Get());
}

TEST(NonClientListEditPanel, ADockingEditBuildsAGeneratedListAndLeavesTheNamedOneAlone) {
    ListWindow ui;
    ASSERT_TRUE(ui.panel);
    const RCPtr<LNonClientList> named = NamedList(u"ncl.edit.named", 2);
    ui.panel->LoadNonClientList(named, false, false);
    // Changing the top box announces once and makes a new list whose name starts with "*". The
    // name combo shows that name with no selection, because it is not one of the combo's entries.
    ui.top->SetRealValue(7.0);
    EXPECT_EQ(ui.Announced(), 1);
    const RCPtr<LNonClientList> edited = ui.Read();
    ASSERT_TRUE(edited);
    EXPECT_NE(edited.Get(), named.Get());
    EXPECT_TRUE(edited->GetName().StartsWith(WString(u"*")));
    EXPECT_EQ(ui.name->GetText(), edited->GetName());
    EXPECT_EQ(ui.name->GetSelectedIndex(), -1);
    // The named list keeps its top of 1 and is still the list that its name finds.
    EXPECT_EQ(named->GetAt(0)->GetRecord().top, 1);
    const RCPtr<LNonClientList> found = LNonClientList::Find(WString(u"ncl.edit.named"), false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found.Get(), named.Get());
    bool seen = false;
    for (int32_t i = 0; i < edited->GetCount(); ++i) {
        // Only checks that some part received top 7, without asserting which row the edit went to.
        seen = seen || edited->GetAt(i)->GetRecord().top == 7;
    }
    EXPECT_TRUE(seen);
}

TEST(NonClientListEditPanel, AnOwnWidthSwitchedOffKeepsItsValueAndShowsThePartsWidthOnReload) {
    ListWindow ui;
    ASSERT_TRUE(ui.panel);
    RCPtrArray<LDockedPart> parts;
    const ConstRCPtr<LVisualPartDescriptor> part = LVisualPartDescriptor::CreateColorPart(
        ConstRCPtr<LColorizer>(LColorizer::Create(ColorF(0xFF123456u), COLORIZER_SOLID, kNoColor, 0, 0, 0, 0)), 21, 9,
        RESIZE_TILE, 1.0f, NamedRect());
    DockingRecord record;
    record.flags = DOCK_LEFT;
    record.hasWidth = true;
    record.width = 33;
    parts.Add(LDockedPart::Create(part, record));
    ui.panel->LoadNonClientList(LNonClientList::CreateNamed(WString(u"ncl.width.own"), parts), false, false);
    // The part's own width is 21, but the record's width of 33 is enabled, so the box shows 33.
    EXPECT_EQ(ListWindow::Real(ui.width), 33);
    ui.enabledWidth->SetOn(false);
    const RCPtr<LNonClientList> edited = ui.Read();
    ASSERT_TRUE(edited);
    ASSERT_EQ(edited->GetCount(), 1);
    // Switching the width toggle off clears hasWidth but keeps the stored 33.
    EXPECT_FALSE(edited->GetAt(0)->GetRecord().hasWidth);
    EXPECT_EQ(edited->GetAt(0)->GetRecord().width, 33);
    // After the edit the panel reloads: the hidden box falls back to the part's own width of 21.
    EXPECT_EQ(ListWindow::Real(ui.width), 21) << "reloaded: the hidden field shows the part's own width";
    EXPECT_FALSE(ui.width->IsDisplayed(false));
}

TEST(NonClientListEditPanel, AMissingChildFailsInitialize) {
    ControlKit kit;
    const RCPtr<LNonClientListEditPanel> bare(new LNonClientListEditPanel(nullptr, WString(u"bare")));
    // A panel built without a skin has none of its children, so Initialize fails. Loading still
    // returns 0, while adding and removing fail with E_FAIL.
    EXPECT_EQ(bare->Initialize(), E_FAIL);
    EXPECT_EQ(bare->LoadNonClientList(nullptr, true, true), 0);
    EXPECT_EQ(bare->AddDockedPart(), E_FAIL);
    EXPECT_EQ(bare->RemoveDockedPart(), E_FAIL);
}

}  // namespace
}  // namespace Orvo
