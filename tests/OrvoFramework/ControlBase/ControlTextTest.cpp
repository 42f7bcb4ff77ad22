// A control's text, its value in 0..1 with the real range it maps to, its strings, and its menu: the hot
// keys of the menu's items and the updater through which menus reach the control.
#include <cmath>

#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/MenuItemUpdater.h"
#include "Controls/MenuDescriptor.h"
#include "OrvoFramework/ControlBase/NotificationRecorder.h"
#include "OrvoFramework/ControlBase/PlacedControl.h"
#include "support/FakeControlShell.h"
#include "support/FakeWindowServices.h"

namespace Orvo {
namespace {

using Testing::FakeControlShell;
using Testing::FakeWindowServices;
using Testing::NotificationRecorder;
using Testing::PlacedControl;
using Names = std::vector<std::u16string>;

// Every test listens for the control's value-change notifications from the start, so the recorder
// holds each one that was sent.
class ControlValue : public ::testing::Test {
protected:
    ControlValue() { recorder->Listen(ConstRCPtr<LNotificationDistributor>(control), NID_VALUE_CHANGE); }

    const RCPtr<PlacedControl> control = PlacedControl::Make(nullptr, u"control");
    const RCPtr<NotificationRecorder> recorder = NotificationRecorder::Make();
};

TEST_F(ControlValue, IsHeldToZeroToOneAndSentOncePerChange) {
    // 1.5 is held to 1.0. Setting 1.0 again is no change, so only one notification and one
    // valueChanges count follow.
    EXPECT_EQ(control->SetValue(1.5), 1.0);
    EXPECT_EQ(control->SetValue(1.0), 1.0);
    EXPECT_EQ(recorder->values, (std::vector<double>{1.0}));
    EXPECT_EQ(control->valueChanges, 1);

    // -0.25 is held to 0. -3.0 then changes nothing and sends nothing more.
    EXPECT_EQ(control->SetValue(-0.25), 0.0);
    EXPECT_EQ(control->SetValue(-3.0), 0.0);
    EXPECT_EQ(recorder->values, (std::vector<double>{1.0, 0.0}));
}

TEST_F(ControlValue, ANaNIsIgnored) {
    control->SetValue(0.25);
    // A NaN leaves the value where it was, returns that value, and adds no notification to the one
    // from 0.25.
    EXPECT_EQ(control->SetValue(std::nan("")), 0.25);
    EXPECT_EQ(control->GetValue(), 0.25);
    EXPECT_EQ(recorder->values.size(), 1u);
}

TEST_F(ControlValue, TheNotificationCarriesTheRealValueOfTheRange) {
    // Mapping 1 is the logarithmic one, as the range test below shows. 632.4555… is the square
    // root of 20 × 20000, the geometric middle, so it sits at 0.5.
    ASSERT_EQ(control->SetValueRange(20, 20000, 1), S_OK);
    EXPECT_EQ(recorder->values.size(), 0u) << "a new range sends nothing";
    EXPECT_NEAR(control->SetRealValue(632.4555320336759), 632.4555320336759, 1e-9);
    ASSERT_EQ(recorder->mappedValues.size(), 1u);
    EXPECT_NEAR(recorder->values[0], 0.5, 1e-12);
    EXPECT_NEAR(recorder->mappedValues[0], 632.4555, 1e-4);
}

// One row of the table: a range, its mapping, a real value, and the value in 0..1 it should map
// to.
struct MappingCase {
    double minimum;
    double maximum;
    int32_t mapping;
    double real;
    double normalized;
};

class ValueMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ValueMapping, MapsRealValuesIntoZeroToOne) {
    const MappingCase& c = GetParam();
    const RCPtr<PlacedControl> control = PlacedControl::Make(nullptr, u"control");
    ASSERT_EQ(control->SetValueRange(c.minimum, c.maximum, c.mapping), S_OK);
    EXPECT_NEAR(control->RealToNormalizedValue(c.real), c.normalized, 1e-12);
}

// Linear rows: 25 on 0..100 gives 25/100 = 0.25. Reversed from 10 to 0, 5 gives (5 − 10)/(0 − 10)
// = 0.5.
INSTANTIATE_TEST_SUITE_P(Table, ValueMapping,
                         ::testing::Values(MappingCase{20, 20000, 1, 632.4555320336759, 0.5},
                                           MappingCase{0, 100, 0, 25, 0.25},
                                           // A range given backwards; a value past it is held to it.
                                           MappingCase{10, 0, 0, 12, 0.0}, MappingCase{10, 0, 0, 5, 0.5},
                                           // An empty range maps everything to 0.
                                           MappingCase{0, 0, 0, 7, 0.0}));

TEST(ValueRange, RefusesUnknownMappingsAndLogarithmsOfNonPositiveBounds) {
    const RCPtr<PlacedControl> control = PlacedControl::Make(nullptr, u"control");
    ASSERT_EQ(control->SetValueRange(1, 10, 0), S_OK);
    EXPECT_EQ(control->SetValueRange(0, 100, 1), E_INVALIDARG);
    EXPECT_EQ(control->SetValueRange(0, 100, 2), E_INVALIDARG);
    // The first range, 1..10 linear, is still in force: 0.5 maps to 1 + 0.5 × 9 = 5.5.
    EXPECT_EQ(control->NormalizedToRealValue(0.5), 5.5) << "the refused ranges changed nothing";
}

TEST(ControlText, ANewTextIsStoredRepaintedAndShownAsTheWindowTitle) {
    FakeWindowServices native;
    const RCPtr<LRootWindow> window(new LRootWindow());
    window->SetWindowServices(&native);
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {0, 0, 100, 50});
    window->SetRootControl(top);
    // The root window may set a title and repaint while attaching, so those records are dropped
    // first.
    native.titles.clear();
    native.invalidated.clear();

    EXPECT_EQ(top->SetText(WString(u"Tessaly")), S_OK);
    EXPECT_EQ(top->GetText(), WString(u"Tessaly"));
    EXPECT_EQ(native.titles, (Names{u"Tessaly"}));
    EXPECT_EQ(native.invalidated.size(), 1u);

    // The same text again returns S_FALSE with no new title and no repaint.
    EXPECT_EQ(top->SetText(WString(u"Tessaly")), S_FALSE);
    EXPECT_EQ(native.titles.size(), 1u);
    EXPECT_EQ(native.invalidated.size(), 1u);
    window->SetRootControl(nullptr);
}

TEST(ControlStrings, AMissingTableOrKeyGivesTheEmptyText) {
    const RCPtr<PlacedControl> control = PlacedControl::Make(nullptr, u"control");
    // With no string table set, a lookup gives the empty text. Once a table is set, a key it lacks
    // does too.
    EXPECT_TRUE(control->GetString(WString(u"LABEL")).IsEmpty());
    LStringTable::EntryMap entries;
    entries[WString(u"LABEL")].texts[kLanguageEnglish] = WString(u"Convert");
    control->SetStringTable(ConstRCPtr<LStringTable>(new LStringTable(entries)));
    EXPECT_EQ(control->GetString(WString(u"LABEL")), WString(u"Convert"));
    EXPECT_TRUE(control->GetString(WString(u"MISSING")).IsEmpty());
}

// A receiver that records the names of the notifications handed to it.
class NameRecorder : public LNotificationReceiver {
public:
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        names.emplace_back(notification->name);
    }
    // Does nothing and reports success, since this recorder holds no registrations to remove.
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>&, const char16_t*) override { return S_OK; }
    Names names;
};

// Builds a menu with one item per name, each appended at the end, labelled "item" and sending that
// notification.
RCPtr<LMenuDescriptor> Menu(std::initializer_list<const char16_t*> notifications) {
    const RCPtr<LMenuDescriptor> menu(new LMenuDescriptor());
    for (const char16_t* name : notifications) {
        menu->InsertNewItem(menu->items.GetCount(), WString(u"item"), WString(name), true, false);
    }
    return menu;
}

// The character with modifier 0.
KeyCode Key(char16_t character) { return KeyCode::FromCharacter(character, 0); }

// A created control in a root window whose hot keys bind "NID_SAVE"; the application binds "NID_QUIT".
class MenuHotKeys : public ::testing::Test {
protected:
    // Key s is bound to NID_SAVE in the window's own manager, which sends to windowReceiver. Key q
    // is bound to NID_QUIT in the application's manager, reached through the shell, which sends to
    // applicationReceiver. The control is attached and marked created before any menu is set.
    MenuHotKeys() {
        windowKeys->hotKeys.Bind(Key(u's'), WString(u"NID_SAVE"));
        window->SetHotKeyManager(windowKeys);
        shell.globalHotKeys =
            RCPtr<LGlobalHotKeyManager>(new LGlobalHotKeyManager(ConstRCPtr<LNotificationReceiver>(applicationReceiver)));
        shell.globalHotKeys->hotKeys.Bind(Key(u'q'), WString(u"NID_QUIT"));
        window->SetRootControl(control);
        control->MarkCreated();
    }
    ~MenuHotKeys() override { window->SetRootControl(nullptr); }

    // True when the control has a handler registered under that notification name.
    bool Handles(const char16_t* name) {
        return control->GetHandlers().FindHandler(nullptr, name) != nullptr;
    }

    FakeControlShell shell;
    const RCPtr<NameRecorder> windowReceiver{new NameRecorder()};
    const RCPtr<NameRecorder> applicationReceiver{new NameRecorder()};
    const RCPtr<LGlobalHotKeyManager> windowKeys{new LGlobalHotKeyManager(ConstRCPtr<LNotificationReceiver>(windowReceiver))};
    const RCPtr<LRootWindow> window{new LRootWindow()};
    const RCPtr<PlacedControl> control = PlacedControl::Make(nullptr, u"control");
};

// NID_QUIT is found inside a submenu. NID_OTHER has no binding in either manager, so the control
// gets no handler for it.
TEST_F(MenuHotKeys, BoundItemsReachTheManagerThatBindsThem) {
    const RCPtr<LMenuDescriptor> menu = Menu({u"NID_SAVE", u"NID_OTHER"});
    const RCPtr<LMenuItemDescriptor> submenu(new LMenuItemDescriptor(WString(u"More"), WString(), true, false, false));
    submenu->InsertNewItem(0, WString(u"Quit"), WString(u"NID_QUIT"), true, false);
    menu->InsertItem(menu->items.GetCount(), submenu);
    ASSERT_EQ(control->SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(menu)), S_OK);
    EXPECT_TRUE(Handles(u"NID_SAVE"));
    EXPECT_TRUE(Handles(u"NID_QUIT"));
    EXPECT_FALSE(Handles(u"NID_OTHER"));

    // Each notification goes only to the receiver of the manager that binds its key.
    control->Receive(nullptr, LNotification::Create(u"NID_SAVE"));
    control->Receive(nullptr, LNotification::Create(u"NID_QUIT"));
    EXPECT_EQ(windowReceiver->names, (Names{u"NID_SAVE"}));
    EXPECT_EQ(applicationReceiver->names, (Names{u"NID_QUIT"}));
}

// Only the newest menu's bound items keep handlers. A null menu removes them all and leaves no
// descriptor.
TEST_F(MenuHotKeys, ReplacingTheMenuDropsTheOldItemsKeys) {
    control->SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(Menu({u"NID_SAVE"})));
    control->SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(Menu({u"NID_QUIT"})));
    EXPECT_FALSE(Handles(u"NID_SAVE"));
    EXPECT_TRUE(Handles(u"NID_QUIT"));
    control->SetMenuDescriptor(nullptr);
    EXPECT_FALSE(Handles(u"NID_QUIT"));
    EXPECT_FALSE(control->GetMenuDescriptor());
}

// The updater is made once and kept. The control's internal count of 1 is the updater's reference.
// While the control lives, an update for NID_SAVE is expected to give S_FALSE.
TEST(MenuItemUpdater, AsksTheControlWhileItLivesAndFailsAfterwards) {
    RCPtr<LMenuItemUpdater> updater;
    {
        const RCPtr<PlacedControl> control = PlacedControl::Make(nullptr, u"control");
        updater = control->GetMenuItemUpdater();
        EXPECT_EQ(control->GetMenuItemUpdater(), updater) << "made once";
        EXPECT_EQ(control->GetInternalReferenceCount(), 1);
        MenuItemState item;
        EXPECT_EQ(updater->UpdateMenuItem(nullptr, 0, WString(u"NID_SAVE"), item), S_FALSE);
    }
    // The control went with its last outside reference, though the updater held it.
    EXPECT_FALSE(updater->control);
    // Once the control is gone, the updater has nothing to ask and fails.
    MenuItemState item;
    EXPECT_EQ(updater->UpdateMenuItem(nullptr, 0, WString(u"NID_SAVE"), item), E_FAIL);
}

}  // namespace
}  // namespace Orvo
