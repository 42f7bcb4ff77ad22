// LCheckedComboBox made by the real factory from a skin: the three-state check box summing up the checked
// items and the looks 7 to 13 while any is checked, checks set by code, the selected item's check state
// and icon on the check box, the icon mode of a list with shared icons, and a list without check boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Application/ControlRegistrations.h"
#include "ControlBase/Looks/Look.h"
#include "ControlBase/Looks/VisualPart.h"
#include "Controls/CheckedComboBox.h"
#include "Controls/CheckedListBox.h"
#include "Controls/CheckedListBoxItem.h"
#include "Notification/IndexedDataParam.h"
#include "Utilities/Graphics/Bitmap.h"
#include "ValueControlSkin.h"
#include "support/PngFixture.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitCreateParams;
using Testing::KitLayout;
using Testing::ValueControlSkin;

// Over the combo (x 10 to 130, y 10 to 30) but left of its check box, which lies at x 110 to 124.
constexpr PointL kOverCombo{40, 20};

// Records the payload objects of the check notifications of one distributor.
class PayloadRecorder : public LNotificationClient {
public:
    // Made through RCPtr, as the other notification clients here are.
    static RCPtr<PayloadRecorder> Make() { return RCPtr<PayloadRecorder>(new PayloadRecorder()); }
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        // Only the raw pointer is kept and no reference is held, so the vectors can be compared
        // for the very same payload objects.
        payloads.push_back(notification->payload.Get());
    }
    std::vector<const LRefCountedObject*> payloads;
};

// What a test may change of the skin.
struct CheckedComboSetup {
    // The check box's class: a three-state button, a plain button or none.
    const char* checkBoxClass = "Framework.MultiStateButton";
    // The list lists three icons (red, green, blue) as a "Framework.ListBoxWithIcons".
    bool listWithIcons = false;
    // The list's class when it should be something else.
    const char* listClass = nullptr;
};

// The combo box skins of the shared skin, turned into a checked combo box "combo" 120 by 20 at (10, 10):
// fourteen looks, a checked list whose rows carry a 14 by 14 check box, and the combo's own check box.
class CheckedComboWindow {
public:
    // frameworkClasses adds the framework's own control registrations on top of the test ones
    // below.
    explicit CheckedComboWindow(const CheckedComboSetup& setup = {}, bool frameworkClasses = false) {
        if (frameworkClasses) {
            // Registered first, the framework's classes are the ones the skin's names make.
            for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
                kit.Register(registration.skinClassName, registration.create);
            }
        }
        // Starts from the shared combo box skins, so the plain list classes they name are already
        // present.
        skin.AddComboBoxSkins();
        std::vector<std::string> looks;
        // Two sets of the combo's looks; the second set serves while any item is checked.
        for (int32_t i = 0; i < 2 * LComboBox::COMBO_LOOK_COUNT; ++i) {
            looks.push_back("checkedCombo" + std::to_string(i));
            // Each look gets its own colour, 0xFF000300 plus its index, so no two looks paint
            // alike.
            skin.skin.AddLook(looks.back().c_str(), 0xFF000000u | static_cast<uint32_t>(0x300 + i));
        }
        std::vector<std::string> buttonLooks;
        // One set of looks for each of the three states of the multi-state check box.
        for (int32_t i = 0; i < 3 * LMultiStateButton::LOOKS_PER_STATE; ++i) {
            buttonLooks.push_back("button" + std::to_string(i));
        }
        skin.skin.AddControlSkin("Framework.MultiStateButton", "Default", buttonLooks);
        // Each row must carry a child named "checkBox"; AListWithoutCheckBoxesCountsAsMissing
        // shows making fails without it.
        skin.skin.AddControlSkin(
            "Framework.CheckedListBoxItem", "Default", std::vector<std::string>(LListBoxItem::LB_ITEM_LOOK_COUNT, "row"),
            Json::array({KitControl("checkBox", "Framework.Button", "Default", KitLayout(0, 0, 14, 14, -1))}));
        // Rows are 14 high, matching their check box; the width comes from the placement set on
        // the next line.
        Json row = KitControl("templateItem", "Framework.CheckedListBoxItem", "Default", KitLayout(0, 0, 0, 14, -1));
        row["layout"]["xPlacement"]["size"] = {{"relOffset", 1}, {"absOffset", 0}, {"reference", "client"}};
        row["font"] = {{"inheritsFromParent", false}, {"family", "Sans"}, {"size", 9}, {"xOverflow", "clip"},
                       {"yOverflow", "clip"}};
        // Three plain looks; the icon setup adds a fourth whose non-client list holds the shared
        // icons.
        std::vector<std::string> listLooks = {"plain", "plain", "plain"};
        if (setup.listWithIcons) {
            AddIconLook();
            listLooks.push_back("icons");
        }
        // A list of another class keeps the plain list skin of the combo box.
        const char* listClass = setup.listClass ? setup.listClass
                                                : (setup.listWithIcons ? "Framework.ListBoxWithIcons" : "Framework.CheckedListBox");
        if (setup.listClass == nullptr) {
            skin.skin.AddControlSkin(listClass, "Default", listLooks, Json::array({row}));
        }

        // Named "listBox", the child the combo box looks for; it is not clipped, sits at zOrder 10
        // and is placed against its parent.
        Json list = KitControl("listBox", listClass, "Default", KitLayout(0, 0, 0, 14));
        list["layout"]["clip"] = false;
        list["layout"]["zOrder"] = 10;
        list["layout"]["xPlacement"]["position"]["reference"] = "parent";
        list["layout"]["xPlacement"]["size"] = {{"relOffset", 1}, {"absOffset", 0}, {"reference", "parent"}};
        list["layout"]["yPlacement"]["position"]["reference"] = "parent";
        Json children = Json::array({list});
        if (setup.checkBoxClass != nullptr) {
            // At (100, 3) inside the combo, 14 by 14; it gets three states even when a plain
            // button class is used.
            Json checkBox = KitControl("checkBox", setup.checkBoxClass, "Default", KitLayout(100, 3, 14, 14, -1));
            checkBox["createParams"] = KitCreateParams({{"NUMBER_OF_STATES", "3"}});
            children.push_back(checkBox);
        }
        const char* className = setup.listWithIcons ? "Framework.ComboBoxWithIcons" : "Framework.CheckedComboBox";
        skin.skin.AddControlSkin(className, "Default", looks, children);

        Testing::BasicControlSkin::RegisterComboBoxClasses(kit);
        // Each name the skin uses must be registered before MakeMain builds the control tree.
        kit.Register(u"Framework.CheckedComboBox", &LControl::Create<LCheckedComboBox>);
        kit.Register(u"Framework.ComboBoxWithIcons", &LControl::Create<LCheckedComboBox>);
        kit.Register(u"Framework.CheckedListBox", &LControl::Create<LCheckedListBox>);
        kit.Register(u"Framework.ListBoxWithIcons", &LControl::Create<LCheckedListBox>);
        kit.Register(u"Framework.CheckedListBoxItem", &LControl::Create<LCheckedListBoxItem>);
        skin.MakeMain(kit, Json::array({KitControl("combo", className, "Default", KitLayout(10, 10, 120, 20))}));
        // Null when making failed or "combo" is not a checked combo box; every test asserts it
        // first.
        combo = kit.Find<LCheckedComboBox>(u"combo");
    }
    ~CheckedComboWindow() {
        std::error_code error;
        // The error_code overload reports failure instead of throwing, so the destructor stays
        // quiet when no icon file was written.
        std::filesystem::remove(iconFile, error);
    }
    CheckedComboWindow(const CheckedComboWindow&) = delete;
    CheckedComboWindow& operator=(const CheckedComboWindow&) = delete;

    void AddItems(int count) {
        for (int i = 0; i < count; ++i) {
            // Items read "item 0", "item 1", and so on.
            combo->AddItem(WString(("item " + std::to_string(i)).c_str()));
        }
    }
    // The user clicks the check box of the open list's row slot (its value toggled, as a click does).
    void ClickRowCheckBox(int32_t slot) {
        const RCPtr<LButton> box = LCheckedListBox::GetRowCheckBox(
            ConstRCPtr<LControl>(combo->GetCheckedListBox()->GetItemControl(slot)));
        ASSERT_TRUE(box);
        // Check values are 0 or 1, so 0.5 splits them; the new value reaches the list the way a
        // user's click would.
        box->SetValue(box->GetValue() >= 0.5 ? 0.0 : 1.0);
    }
    // 0 with nothing checked, 1 with every item checked, 0.5 in between: one of three checked
    // gives 0.5.
    double Summary() const { return combo->GetCheckBox()->GetValue(); }
    // The bitmap that look index of the check box shows; null for none.
    const LBitmap* CheckBoxIcon(int32_t index) const {
        const RCPtr<LLook>& look = combo->GetCheckBox()->GetLook(index);
        // A missing look or a look without a bitmap part both end in nullptr, so tests can expect
        // null for "no icon".
        const ConstRCPtr<LVisualPart>& part = look ? look->GetBitmapPart() : ConstRCPtr<LVisualPart>();
        return part ? part->GetBitmap().Get() : nullptr;
    }

    ControlKit kit;
    ValueControlSkin skin;
    RCPtr<LCheckedComboBox> combo;
    std::filesystem::path iconFile;

private:
    // The look "icons" whose non-client list holds three 4 by 4 icons cut from one image file. The file
    // goes beside the kit's folder, which the kit makes in TMPDIR, and the skin names it from there.
    void AddIconLook() {
        const char* tmp = std::getenv("TMPDIR");
        // The process id keeps files of test runs that share TMPDIR apart.
        const std::string name = "checked-combo-icons-" + std::to_string(::getpid()) + ".png";
        // A 12 by 4 image holds the three 4 by 4 icons side by side.
        iconFile = OrvoTest::WritePngFile(tmp ? tmp : "/tmp", name, 12, 4, IconPixels());
        Json& document = skin.skin.document;
        Json icons = Json::array();
        for (int n = 0; n < 3; ++n) {
            const std::string part = "icon" + std::to_string(n);
            // Icon n is cut from x = 4n, so icon 2 starts at x 8; the file is named relative to
            // the kit's folder, hence "../".
            document["parts"].push_back({{"name", part}, {"width", 4}, {"height", 4}, {"resize", "stretch"},
                                         {"imageFile", "../" + name}, {"imageLocX", 4 * n}, {"imageLocY", 0}});
            icons.push_back({{"name", part}, {"offsetLeft", 0}, {"width", 4}});
        }
        document["nonClientLists"] = Json::array({{{"name", "iconList"}, {"parts", icons}}});
        skin.skin.AddLook("icons", 0xFF808080u);
        // The non-client list goes on the look just added, which is the list's fourth look.
        document["looks"].back()["nonClientList"] = "iconList";
    }
    static std::vector<uint32_t> IconPixels() {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 4; ++y) {
            // Pixels go row by row: each of the four rows holds four pixels of each colour in
            // turn, 48 pixels in all.
            for (const uint32_t colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {
                pixels.insert(pixels.end(), 4, colour);
            }
        }
        return pixels;
    }
};

TEST(CheckedComboBox, TheThreeStateCheckBoxSumsUpTheChecksAndTheLooksFollow) {
    CheckedComboWindow ui;
    ASSERT_TRUE(ui.combo);
    ASSERT_TRUE(ui.combo->HasMultiStateCheckBox());
    ui.AddItems(3);
    // The list must be open for its rows, and so their check boxes, to be clicked.
    ASSERT_EQ(ui.combo->ShowDropDown(true), S_OK);
    // Open and focused with nothing checked; the checked looks below lie 7 higher.
    ASSERT_EQ(ui.combo->GetActiveLookIndex(), LComboBox::COMBO_OPEN_FOCUSED);
    const RCPtr<PayloadRecorder> fromList = PayloadRecorder::Make();
    const RCPtr<PayloadRecorder> fromCombo = PayloadRecorder::Make();
    // One recorder on the list and one on the combo, so the combo's forwarding can be compared
    // with its source.
    fromList->RegisterNotification(ConstRCPtr<LNotificationDistributor>(ui.combo->GetCheckedListBox()), NID_ITEM_CHECK_CHANGE);
    fromCombo->RegisterNotification(ConstRCPtr<LNotificationDistributor>(ui.combo), NID_ITEM_CHECK_CHANGE);

    struct Step {
        int32_t slot;
        double summary;
        int32_t look;
    };
    // Open and not under the mouse: 4, or 11 while anything is checked.
    for (const Step& step : {Step{0, 0.5, 11}, Step{1, 0.5, 11}, Step{2, 1.0, 11}, Step{0, 0.5, 11}, Step{1, 0.5, 11},
                             Step{2, 0.0, 4}}) {
        ui.ClickRowCheckBox(step.slot);
        EXPECT_EQ(ui.Summary(), step.summary) << step.slot;
        EXPECT_EQ(ui.combo->GetActiveLookIndex(), step.look) << step.slot;
    }
    // One notification for each of the six clicks.
    ASSERT_EQ(fromCombo->payloads.size(), 6u);
    EXPECT_EQ(fromCombo->payloads, fromList->payloads) << "passed on with the list's own payload";
    // Unregistered before the recorders and the window go away.
    fromList->UnregisterAllNotifications();
    fromCombo->UnregisterAllNotifications();
}

TEST(CheckedComboBox, ChecksSetByCodeUpdateTheSummaryAndLooksWithoutANotification) {
    CheckedComboWindow ui;
    ASSERT_TRUE(ui.combo);
    ui.AddItems(3);
    const RCPtr<PayloadRecorder> recorder = PayloadRecorder::Make();
    recorder->RegisterNotification(ConstRCPtr<LNotificationDistributor>(ui.combo), NID_ITEM_CHECK_CHANGE);
    EXPECT_EQ(ui.combo->GetActiveLookIndex(), LComboBox::COMBO_CLOSED);
    // Checking by code moves the closed combo into the checked half of its looks.
    ui.combo->SetItemChecked(1, true);
    EXPECT_EQ(ui.Summary(), 0.5);
    EXPECT_EQ(ui.combo->GetActiveLookIndex(), LCheckedComboBox::CHECKED_LOOK_OFFSET + LComboBox::COMBO_CLOSED);
    ui.combo->SetItemChecked(1, true);
    // The second call neither adds a check nor changes the count.
    EXPECT_EQ(ui.combo->GetCheckedListBox()->GetCheckedCount(), 1) << "checking it again changes nothing";
    ui.combo->SetItemChecked(0, true);
    ui.combo->SetItemChecked(2, true);
    EXPECT_EQ(ui.Summary(), 1.0);
    for (const int32_t i : {0, 1, 2}) {
        // With every check cleared the look drops back to the unchecked half.
        ui.combo->SetItemChecked(i, false);
    }
    EXPECT_EQ(ui.Summary(), 0.0);
    EXPECT_EQ(ui.combo->GetActiveLookIndex(), LComboBox::COMBO_CLOSED);
    ui.combo->SetItemChecked(7, true);
    EXPECT_EQ(ui.combo->GetActiveLookIndex(), LComboBox::COMBO_CLOSED) << "an index past the items checks nothing";
    EXPECT_TRUE(recorder->payloads.empty());
    recorder->UnregisterAllNotifications();

    // Hover and the disabled state keep the checked offset.
    ui.combo->SetItemChecked(0, true);
    ui.kit.MoveTo(kOverCombo);
    // The pointer over the closed combo gives a hover look, still in the checked half 7 to 13
    // because item 0 is checked.
    EXPECT_EQ(ui.combo->GetActiveLookIndex(), 9);
    ui.combo->SetEnabled(false);
    // Disabled also stays in the checked half: 13 is the last look.
    EXPECT_EQ(ui.combo->GetActiveLookIndex(), 13);
}

TEST(CheckedComboBox, TheSelectedItemsCheckAndIconShowOnTheCheckBox) {
    CheckedComboWindow ui;
    ASSERT_TRUE(ui.combo);
    ui.AddItems(3);
    const ConstRCPtr<LBitmap> icon = LBitmap::CreateFilledBitmap({4, 4}, ColorF(1, 0, 0, 1));
    // Only item 2 gets an icon, so item 1 stands for an item without one.
    ASSERT_EQ(ui.combo->GetCheckedListBox()->SetItemIcon(2, icon), S_OK);
    ui.combo->SetItemChecked(2, true);
    ui.combo->SetItemChecked(0, true);
    // Returns the index now selected; 2 of 0 to 2 is valid.
    EXPECT_EQ(ui.combo->SetSelectedIndex(2), 2);
    // With a selection the check box shows that item's check, not the 0.5 that two of three
    // checked items would give.
    EXPECT_EQ(ui.Summary(), 1.0) << "item 2 is checked";
    for (int32_t look = 0; look < 3 * LMultiStateButton::LOOKS_PER_STATE; ++look) {
        // The icon goes into every look of every state, so it shows whatever state the check box
        // takes.
        EXPECT_EQ(ui.CheckBoxIcon(look), icon.Get()) << look;
    }
    EXPECT_EQ(ui.combo->SetSelectedIndex(1), 1);
    EXPECT_EQ(ui.Summary(), 0.0) << "item 1 is not checked";
    EXPECT_EQ(ui.CheckBoxIcon(0), nullptr) << "item 1 has no icon";
    ui.combo->SetSelectedIndex(2);
    // Selecting item 2 again and then clearing the selection proves that clearing removes the icon
    // from every look.
    ui.combo->SetSelectedIndex(-1);
    for (int32_t look = 0; look < 3 * LMultiStateButton::LOOKS_PER_STATE; ++look) {
        EXPECT_EQ(ui.CheckBoxIcon(look), nullptr) << look;
    }
}

TEST(CheckedComboBox, AListWithSharedIconsPutsItIntoIconModeWithAReadOnlyCheckBox) {
    CheckedComboSetup setup;
    // The fourth list look holds three icons, which the list takes as icons shared by its items.
    setup.listWithIcons = true;
    // A plain button here; icon mode makes it read-only and hands its tool tip to the parent.
    setup.checkBoxClass = "Framework.Button";
    CheckedComboWindow ui(setup);
    ASSERT_TRUE(ui.combo);
    ASSERT_EQ(ui.combo->GetCheckedListBox()->GetSharedIconCount(), 3u);
    EXPECT_TRUE(ui.combo->IsIconMode());
    EXPECT_TRUE(ui.combo->GetCheckBox()->readOnly);
    EXPECT_TRUE(ui.combo->GetCheckBox()->UsesParentToolTip());
    ui.AddItems(4);
    ui.combo->SetSelectedIndex(3);
    // Item 3 wraps round to the first of the three shared icons.
    EXPECT_EQ(ui.CheckBoxIcon(0), ui.combo->GetCheckedListBox()->GetItemIcon(0).Get()) << "item 3 shows the first icon";
    const double before = ui.Summary();
    // (115, 20) lands on the check box at x 110 to 124, y 13 to 27.
    ui.kit.Click({115, 20});
    EXPECT_EQ(ui.Summary(), before) << "the icon is no check box";
}

TEST(CheckedComboBox, WorksWithoutACheckBox) {
    CheckedComboSetup setup;
    setup.checkBoxClass = nullptr;
    CheckedComboWindow ui(setup);
    ASSERT_TRUE(ui.combo);
    // With no check box in the skin, the combo has none and must still work.
    EXPECT_FALSE(ui.combo->GetCheckBox());
    ui.AddItems(2);
    ui.combo->SetItemChecked(0, true);
    // The checked offset still applies, with the closed look 0 as its base.
    EXPECT_EQ(ui.combo->GetActiveLookIndex(), LCheckedComboBox::CHECKED_LOOK_OFFSET);
    EXPECT_EQ(ui.combo->SetSelectedIndex(1), 1);
    // Without its own check box the combo reports the size of the rows' check box, 14 as the skin
    // sets it.
    EXPECT_EQ(ui.combo->GetCheckBoxSize().x, 14) << "the rows' check box";
}

TEST(CheckedComboBox, AListWithoutCheckBoxesCountsAsMissing) {
    CheckedComboSetup setup;
    // A plain list class whose rows have no check box.
    setup.listClass = "Framework.ListBox";
    // The window is made inside the lambda so that the thrown message can be caught and returned.
    const std::string message = OrvoTest::ThrownMessage([&] { CheckedComboWindow ui(setup); });
    EXPECT_NE(message.find("Null Pointer : Child Control Not Found"), std::string::npos) << message;
}

TEST(CheckedComboBox, TheFrameworksOwnClassesMakeAWorkingCheckedComboBox) {
    CheckedComboWindow ui({}, true);
    ASSERT_TRUE(ui.combo);
    ui.AddItems(2);
    ui.combo->ShowDropDown(true);
    ui.ClickRowCheckBox(1);
    EXPECT_EQ(ui.Summary(), 0.5);
    EXPECT_TRUE(ui.combo->GetCheckedListBox()->IsItemChecked(1));
}

}  // namespace
}  // namespace Orvo
