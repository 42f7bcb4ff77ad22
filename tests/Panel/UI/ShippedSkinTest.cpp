// The shipped skin, read through the real JSON backend: every top-level control the program makes from it
// is created with every child its class binds, and the texts the program shows are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ControlBase/Looks/Look.h"
#include "ControlBase/Looks/VisualPart.h"
#include "Controls/Button.h"
#include "Controls/CheckedListBox.h"
#include "Controls/Label.h"
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"
#include "Controls/ComboMenu.h"
#include "Controls/MainMenu.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/PopupMenu.h"
#include "Controls/ProgressBar.h"
#include "Controls/TextBox.h"
#include "Controls/ToolTip.h"
#include "Panel/UI/PresetEditorCommon/AboutDlg.h"
#include "Panel/UI/OutputFileExistsDialog.h"
#include "System/FrameworkStringTable.h"
#include "tests/Panel/UI/ShippedSkinKit.h"

namespace Orvo::Testing {
namespace {

using ClassCheck = std::function<bool(const LControl*)>;

// Gives a check that passes only when dynamic_cast finds the control to be a T or a class derived
// from it; a null control fails too, because the cast of null yields null.
template <class T>
ClassCheck IsA() {
    return [](const LControl* control) { return dynamic_cast<const T*>(control) != nullptr; };
}
// Passes for any control that exists, whatever its class; used for mainControl, which
// ShippedSkinKit makes as a plain LControl when the program has not registered the class the skin
// names.
ClassCheck Anything() {
    return [](const LControl* control) { return control != nullptr; };
}

// path is what ShippedSkinKit::Find takes, a child name below the root control, with '/' going
// down through nested children.
struct ChildExpectation {
    const char16_t* path;
    ClassCheck isRightClass;
};

// name is the skin's top-level control handed to Create; an empty children list means only the
// control itself and its class are checked.
struct TopLevelExpectation {
    const char16_t* name;
    ClassCheck isRightClass;
    std::vector<ChildExpectation> children;
};

// Each entry is built in a fresh kit by MakesEveryTopLevelControlWithTheChildrenItsClassBinds, so
// one top-level control's children can never satisfy another's paths.
std::vector<TopLevelExpectation> TopLevelControls() {
    return {
        {u"mainControl",
         Anything(),
         {{u"statusListBox", IsA<LListBox>()},
          {u"filesListMultiColumnListBox", IsA<LMultiColumnListBox>()},
          {u"filesListMultiColumnListBox/labelColumnHeader1", IsA<LLabel>()},
          {u"filesListMultiColumnListBox/labelColumnHeader2", IsA<LLabel>()},
          {u"clearAllButton", IsA<LButton>()},
          {u"convertButton", IsA<LButton>()},
          {u"progressBar", IsA<LProgressBar>()},
          {u"mainMenu", IsA<LMainMenu>()},
          {u"infoTextLabel", IsA<LLabel>()},
          {u"statusLabel", IsA<LLabel>()}}},
        {u"outputFileExistsDialog",
         IsA<LOutputFileExistsDialog>(),
         {{u"labelInfoText", IsA<LLabel>()},
          {u"buttonOverwrite", IsA<LButton>()},
          {u"buttonSkip", IsA<LButton>()},
          {u"buttonApplyToAll", IsA<LButton>()}}},
        {u"aboutDialog",
         IsA<LAboutDlg>(),
         {{u"logoLabel", IsA<LLabel>()},
          {u"labelProduct", IsA<LLabel>()},
          {u"labelCopyright", IsA<LLabel>()},
          {u"buttonSupport", IsA<LButton>()}}},
        {u"toolTip", IsA<LToolTip>(), {}},
        {u"contextMenu", IsA<LPopupMenu>(), {}},
    };
}

// Turns a skin name into UTF-8 through WString and NString, only for the SCOPED_TRACE and failure
// messages.
std::string Utf8(const char16_t* text) { return NString(WString(text)).GetString(); }

// loadResult is stored by the kit's constructor; the skin must come from JSON storage and hold at
// least one skin for every other test here to mean anything.
TEST(ShippedSkin, LoadsFromTheProgramsResources) {
    ShippedSkinKit kit;
    ASSERT_EQ(kit.loadResult, S_OK);
    EXPECT_EQ(kit.application.factory->GetStorageKind(), SKIN_STORAGE_JSON);
    EXPECT_GE(kit.application.factory->GetSkinCount(), 1);
}

// A 780 by 560 window is made for each entry; an ASSERT failing inside the loops returns from the
// test, so the entries after the first missing control are not checked.
TEST(ShippedSkin, MakesEveryTopLevelControlWithTheChildrenItsClassBinds) {
    for (const TopLevelExpectation& expected : TopLevelControls()) {
        SCOPED_TRACE(Utf8(expected.name));
        ShippedSkinKit kit(780, 560);
        const RCPtr<LControl> control = kit.Create(expected.name);
        ASSERT_TRUE(control);
        EXPECT_TRUE(control->IsCreated());
        EXPECT_TRUE(expected.isRightClass(control.Get()));
        for (const ChildExpectation& child : expected.children) {
            SCOPED_TRACE(Utf8(child.path));
            const RCPtr<LControl> found = kit.Find(child.path);
            ASSERT_TRUE(found);
            EXPECT_TRUE(child.isRightClass(found.Get()));
        }
    }
}

// Column 0 must be a checked list box, so the dynamic_cast gives null and the ASSERT stops the
// test if it is a plain list box; column 1 must allow editing.
TEST(ShippedSkin, FileTableHasARemoveBoxColumnAndAnEditableNameColumn) {
    ShippedSkinKit kit(780, 560);
    ASSERT_TRUE(kit.Create(u"mainControl"));
    const RCPtr<LMultiColumnListBox> table = kit.Find<LMultiColumnListBox>(u"filesListMultiColumnListBox");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetColumnCount(), 2);
    const RCPtr<LCheckedListBox> paths(dynamic_cast<LCheckedListBox*>(table->GetColumnListBox(0).Get()));
    const RCPtr<LListBox> names = table->GetColumnListBox(1);
    ASSERT_TRUE(paths);
    ASSERT_TRUE(names);
    EXPECT_TRUE(names->IsEditable());

    // One string per column, the input path first and the output name second; IdlePass runs before
    // the item controls are looked up, letting the kit's idle processing act on the new row.
    table->InsertStringRow(0, {WString(u"/samples/kick.aif"), WString(u"kick.wav")});
    kit.IdlePass();
    const RCPtr<LListBoxItem> pathRow = paths->GetItemControl(0);
    const RCPtr<LListBoxItem> nameRow = names->GetItemControl(0);
    ASSERT_TRUE(pathRow);
    ASSERT_TRUE(nameRow);
    // The row of the path column carries a LButton named checkBox, and the row of the name column
    // edits through a LTextBox.
    EXPECT_TRUE(dynamic_cast<LButton*>(pathRow->FindChild(WString(u"checkBox")).Get()));
    EXPECT_TRUE(dynamic_cast<LTextBox*>(nameRow->GetEditor().Get()));
}

// path is a Find path below the root control; text is the exact LABEL entry expected in that
// control's string table.
struct ShownText {
    const char16_t* path;
    const char16_t* text;
};

// The raw LABEL strings are compared, not what is drawn, so placeholders such as %s in the
// dialog's text must stay unformatted.
TEST(ShippedSkin, ShowsTheProgramsTextsAsWritten) {
    const std::vector<std::pair<const char16_t*, std::vector<ShownText>>> table = {
        {u"mainControl",
         {{u"filesListMultiColumnListBox", u"Drag And Drop Samples Here!"},
          {u"filesListMultiColumnListBox/labelColumnHeader1", u"Input File Path"},
          {u"filesListMultiColumnListBox/labelColumnHeader2", u"Output File Name"},
          {u"clearAllButton", u"Clear All"},
          {u"convertButton", u"Convert..."},
          {u"infoTextLabel", u"Drag and drop files below, then press Convert"},
          {u"statusLabel", u"Status"}}},
        {u"outputFileExistsDialog",
         {{u"labelInfoText",
           u"The File %s exists in the selected folder, Would you like to Replace the old file with the new one?"},
          {u"buttonApplyToAll", u"Apply To All"},
          {u"buttonOverwrite", u"Overwrite"},
          {u"buttonSkip", u"Skip"}}},
    };
    // Each top-level control gets its own kit, so the main control and the dialog are never made
    // under the same root.
    for (const auto& [topLevel, texts] : table) {
        ShippedSkinKit kit(780, 560);
        ASSERT_TRUE(kit.Create(topLevel));
        for (const ShownText& shown : texts) {
            SCOPED_TRACE(Utf8(shown.path));
            const RCPtr<LControl> control = kit.Find(shown.path);
            ASSERT_TRUE(control);
            EXPECT_EQ(ShippedSkinKit::StringOf(*control, u"LABEL"), shown.text);
        }
    }
}

// A menu's items as "text>notification" lines (the text without the blanks around it), separators as "-".
std::vector<std::u16string> ItemsOf(const LMenuDescriptor& menu) {
    // Example: an item with text " Convert... " and notification NID_MENU_FILE_CONVERT_REQ becomes
    // "Convert...>NID_MENU_FILE_CONVERT_REQ"; a separator becomes "-" whatever its text holds.
    std::vector<std::u16string> items;
    for (int32_t i = 0; i < menu.items.GetCount(); ++i) {
        const RCPtr<LMenuItemDescriptor>& item = menu.items[static_cast<uint32_t>(i)];
        std::u16string text(item->text.View());
        // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole text is erased; the next erase then finds npos on the empty string and leaves it
        // empty.
        text.erase(text.find_last_not_of(u' ') + 1);
        text.erase(0, text.find_first_not_of(u' '));
        items.push_back(item->separator ? u"-" : text + u">" + std::u16string(item->notificationName.View()));
    }
    return items;
}

// The bar must hold exactly two menus, File and Help, with the item lists below, and each of its
// combo menus must have a popup menu to open.
TEST(ShippedSkin, MainMenuBarBuildsTheFileAndHelpMenus) {
    ShippedSkinKit kit(780, 560);
    ASSERT_TRUE(kit.Create(u"mainControl"));
    const RCPtr<LMainMenu> bar = kit.Find<LMainMenu>(u"mainMenu");
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->GetMenuCount(), 2);
    EXPECT_EQ(bar->GetMenuName(0), WString(u"File"));
    EXPECT_EQ(bar->GetMenuName(1), WString(u"Help"));
    ASSERT_TRUE(bar->GetMenu(0));
    ASSERT_TRUE(bar->GetMenu(1));
    // The string table keeps "Exit | Exit" for this item (see MainMenuKeepsTheTextsAsWritten),
    // while the built item compares as plain "Exit" once ItemsOf has trimmed its blanks.
    EXPECT_EQ(ItemsOf(*bar->GetMenu(0)), (std::vector<std::u16string>{u"Convert...>NID_MENU_FILE_CONVERT_REQ", u"-",
                                                                       u"Exit>NID_MENU_FILE_EXIT_REQ"}));
    EXPECT_EQ(ItemsOf(*bar->GetMenu(1)), (std::vector<std::u16string>{u"About>NID_MENU_HELP_ABOUT_REQ"}));
    for (int32_t i = 0; i < 2; ++i) {
        // The combo menu is passed as a plain LControl, and a popup must be found for both indexes
        // 0 and 1.
        EXPECT_TRUE(LMainMenu::GetComboPopupMenu(RCPtr<LControl>(bar->GetComboMenu(i).Get())));
    }
}

// The menus of the real skin open on a click and hand their choice to the window (a popup that cannot take
// the focus would close as soon as it opened).
TEST(ShippedSkin, MenusOpenOnAClickAndAnnounceTheChosenItem) {
    ShippedSkinKit kit(780, 560);
    ASSERT_TRUE(kit.Create(u"mainControl"));
    // A distributor of the test's own becomes the window's target, so the recorder hears only what
    // the window hands on.
    const RCPtr<LNotificationDistributor> target(new LNotificationDistributor());
    ASSERT_EQ(kit.window->SetTargetDistributor(ConstRCPtr<LNotificationDistributor>(target)), S_OK);
    // Only NID_MENU_HELP_ABOUT_REQ is listened for, so the names list must end with exactly that
    // one entry.
    const RCPtr<KitRecorder> chosen = KitRecorder::Make();
    chosen->Listen(ConstRCPtr<LNotificationDistributor>(target), u"NID_MENU_HELP_ABOUT_REQ");
    const RCPtr<LMainMenu> bar = kit.Find<LMainMenu>(u"mainMenu");
    ASSERT_TRUE(bar);
    const RCPtr<LComboMenu> file = bar->GetComboMenu(0);
    const RCPtr<LComboMenu> help = bar->GetComboMenu(1);

    // The click opens File; with no files in the list, its first item, Convert..., must not be
    // selectable.
    kit.Click(ShippedSkinKit::CentreInWindow(*file));
    ASSERT_TRUE(file->IsDropDownOpen());
    EXPECT_TRUE(file->GetPopupMenu()->IsDisplayed(true));
    EXPECT_FALSE(file->GetPopupMenu()->IsItemSelectable(0)) << "nothing to convert in an empty list";
    // Only the pointer moves, with no click: while File is open, hovering over Help must close
    // File and open Help.
    kit.MoveTo(ShippedSkinKit::CentreInWindow(*help));
    EXPECT_FALSE(file->IsDropDownOpen());
    ASSERT_TRUE(help->IsDropDownOpen());

    // The point lies 20 pixels right and 12 down from the popup's corner in root coordinates,
    // meant to land on About, the Help menu's only item.
    const PointD popup = help->GetPopupMenu()->GetPositionInRoot();
    const PointL about{static_cast<int32_t>(popup.x) + 20, static_cast<int32_t>(popup.y) + 12};
    kit.MoveTo(about);
    kit.Click(about);
    EXPECT_FALSE(help->IsDropDownOpen());
    // chosen->names is checked only after the window's notification queue is processed with false,
    // so the choice is expected to reach the target through that queue.
    kit.window->LNotificationQueue::ProcessQueue(false);
    EXPECT_EQ(chosen->names, (std::vector<std::u16string>{u"NID_MENU_HELP_ABOUT_REQ"}));
}

// Keys have the form CONTEXT_MENU<menu>.<two-digit index>.<notification> and MENU_LABEL.<index>;
// the texts, " | " pairs included, must be stored as written.
TEST(ShippedSkin, MainMenuKeepsTheTextsAsWritten) {
    ShippedSkinKit kit(780, 560);
    ASSERT_TRUE(kit.Create(u"mainControl"));
    const RCPtr<LControl> menu = kit.Find(u"mainMenu");
    ASSERT_TRUE(menu);
    const std::vector<std::pair<const char16_t*, const char16_t*>> entries = {
        {u"CONTEXT_MENU0.00.NID_MENU_FILE_CONVERT_REQ", u"Convert..."},
        {u"CONTEXT_MENU0.01.-", u"-"},
        {u"CONTEXT_MENU0.02.NID_MENU_FILE_EXIT_REQ", u"Exit | Exit"},
        {u"CONTEXT_MENU1.00.NID_MENU_HELP_ABOUT_REQ", u"About | About"},
        {u"MENU_LABEL.00", u"File"},
        {u"MENU_LABEL.01", u"Help"}};
    for (const auto& [key, text] : entries) {
        EXPECT_EQ(ShippedSkinKit::StringOf(*menu, key), text) << Utf8(key);
    }
}

// The about dialog uses the default 400 by 300 window; the positive width keeps two empty
// rectangles from passing as equal, and the button must carry no text of its own over the logo.
TEST(ShippedSkin, SupportButtonLiesExactlyOverTheLogo) {
    ShippedSkinKit kit;
    ASSERT_TRUE(kit.Create(u"aboutDialog"));
    const RCPtr<LControl> logo = kit.Find(u"logoLabel");
    const RCPtr<LControl> support = kit.Find(u"buttonSupport");
    ASSERT_TRUE(logo);
    ASSERT_TRUE(support);
    EXPECT_EQ(support->GetRect(), logo->GetRect());
    EXPECT_GT(logo->GetRect().width, 0);
    EXPECT_TRUE(support->GetText().IsEmpty());
}

TEST(ShippedSkin, NamesASupportAddress) {
    ShippedSkinKit kit;
    const RCPtr<LStringTable> strings = kit.application.factory->GetSkinStringTable();
    ASSERT_TRUE(strings);
    WString address;
    ASSERT_TRUE(strings->GetString(u"URL_SUPPORT", address));
    EXPECT_EQ(address.Find(WString(u"https://")), 0);
}

// Every language in kFrameworkLanguages is loaded through a fresh factory; any non-negative result
// counts as success, and the factory must then report that same language.
TEST(ShippedSkin, SpeaksEveryLanguageOfTheBuiltInStringsAndFallsBackToEnglish) {
    for (const int32_t language : kFrameworkLanguages) {
        const ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
        ASSERT_GE(factory->LoadApplication(WString(u"::"), language), 0);
        EXPECT_EQ(factory->GetCurrentLanguage(), language);
    }
    // A language id outside the built-in set must still load, with the factory reporting language
    // 9, the fallback the test's name calls English.
    const ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    ASSERT_GE(factory->LoadApplication(WString(u"::"), 0x0419), 0);
    EXPECT_EQ(factory->GetCurrentLanguage(), 9);
}

}  // namespace
}  // namespace Orvo::Testing

namespace Orvo::Testing {
namespace {

// The contrast ratio of two opaque colours (0xAARRGGBB) as the accessibility guidelines define it.
double ContrastRatio(uint32_t a, uint32_t b) {
    // Each 8-bit channel is linearised and weighted; the shifts bring red, then green, into the
    // low byte that channel masks out, and alpha is never read.
    const auto luminance = [](uint32_t colour) {
        const auto channel = [](uint32_t value) {
            const double c = static_cast<double>(value & 0xFF) / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour >> 16) + 0.7152 * channel(colour >> 8) + 0.0722 * channel(colour);
    };
    // The lighter luminance always goes on top, so the order of a and b does not matter; example:
    // white against black gives (1 + 0.05) / (0 + 0.05) = 21, the greatest ratio possible.
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// Samples the middle of the control in its own coordinates, drawn with the given look index rather
// than the active one.
uint32_t FillOf(LControl& control, int32_t look) {
    const RectD& rect = control.GetRect();
    return control.GetColorAtPoint({static_cast<int32_t>(rect.width / 2), static_cast<int32_t>(rect.height / 2)}, look);
}
// The top-left pixel, read as the colour of the look's frame.
uint32_t EdgeOf(LControl& control, int32_t look) { return control.GetColorAtPoint({0, 0}, look); }
// Gives 0 when the look or its text part is missing; ContrastRatio ignores alpha and so treats
// that 0 as black.
uint32_t TextColourOf(const LControl& control, int32_t look) {
    const RCPtr<LLook>& shown = control.GetLook(look);
    return shown && shown->GetTextPart() ? shown->GetTextPart()->GetColorAtPoint(0, 0) : 0;
}

// The bar's texts lie over its track and, as it fills, over its fill: both must read at 4.5:1.
TEST(ShippedSkinLooks, TheBarsTextsReadOnItsTrackAndItsFill) {
    // The main control is built in a 780 by 560 window, because the progress bar and its labels
    // live inside it.
    ShippedSkinKit kit(780, 560);
    ASSERT_TRUE(kit.Create(u"mainControl"));
    const RCPtr<LControl> bar = kit.Find(u"progressBar");
    const RCPtr<LControl> fill = kit.Find(u"progressBar/activeOverlay");
    ASSERT_TRUE(bar && fill);
    // The fill overlay is given a non-empty rectangle, so sampling its middle reads the fill's
    // colour and not nothing.
    fill->SetRect(PointD{1, 1}, PointD{200, 20});
    for (const char16_t* label : {u"progressBar/percentCompleteLabel", u"progressBar/percentSymbolLabel",
                                  u"progressBar/timeRemainingLabel"}) {
        const RCPtr<LControl> text = kit.Find(label);
        ASSERT_TRUE(text) << Utf8(label);
        // Each label's text colour is checked twice, first against the track (the bar's fill) and
        // then against the fill overlay.
        EXPECT_GE(ContrastRatio(TextColourOf(*text, 0), FillOf(*bar, 0)), 4.5) << Utf8(label);
        EXPECT_GE(ContrastRatio(TextColourOf(*text, 0), FillOf(*fill, 0)), 4.5) << Utf8(label);
    }
    // The symbol label must hold exactly "%", as its own LABEL string.
    EXPECT_EQ(ShippedSkinKit::StringOf(*kit.Find(u"progressBar/percentSymbolLabel"), u"LABEL"), u"%");
}

// Every button that takes the focus shows it: the focused looks' edge stands out from the unfocused edge and
// from the button's own fill. A disabled filled button looks like any disabled button.
TEST(ShippedSkinLooks, EveryFocusableButtonShowsItsFocusAndItsTextReads) {
    // Each top-level control is listed with the buttons in it that take the focus; every one is
    // built and checked in a kit of its own top-level control.
    const std::vector<std::pair<const char16_t*, std::vector<const char16_t*>>> table = {
        {u"mainControl", {u"convertButton", u"clearAllButton"}},
        {u"outputFileExistsDialog", {u"buttonOverwrite", u"buttonSkip", u"buttonApplyToAll"}},
        {u"aboutDialog", {u"buttonOK"}},
    };
    for (const auto& [topLevel, buttons] : table) {
        ShippedSkinKit kit(780, 560);
        ASSERT_TRUE(kit.Create(topLevel));
        for (const char16_t* name : buttons) {
            SCOPED_TRACE(Utf8(name));
            const RCPtr<LControl> button = kit.Find(name);
            ASSERT_TRUE(button);
            // Both the off and the on state are checked, each plain look beside its focused look.
            for (const auto& [plain, focused] : {std::pair{LButton::BUTTON_OFF, LButton::BUTTON_OFF_FOCUSED},
                                                 std::pair{LButton::BUTTON_ON, LButton::BUTTON_ON_FOCUSED}}) {
                const uint32_t edge = EdgeOf(*button, focused);
                // The focused frame must differ from the plain frame and reach 3:1 against the
                // focused fill, while the text must reach 4.5:1 against the plain fill.
                EXPECT_NE(edge, EdgeOf(*button, plain)) << "look " << focused;
                EXPECT_GE(ContrastRatio(edge, FillOf(*button, focused)), 3.0) << "look " << focused;
                EXPECT_GE(ContrastRatio(TextColourOf(*button, plain), FillOf(*button, plain)), 4.5) << "look " << plain;
            }
        }
    }
    // A fresh kit is used for the disabled looks: Convert and Clear All must match in both the
    // disabled fill and the disabled text colour.
    ShippedSkinKit kit(780, 560);
    ASSERT_TRUE(kit.Create(u"mainControl"));
    const RCPtr<LControl> convert = kit.Find(u"convertButton");
    const RCPtr<LControl> clear = kit.Find(u"clearAllButton");
    EXPECT_EQ(FillOf(*convert, LButton::BUTTON_OFF_DISABLED), FillOf(*clear, LButton::BUTTON_OFF_DISABLED));
    EXPECT_EQ(TextColourOf(*convert, LButton::BUTTON_OFF_DISABLED), TextColourOf(*clear, LButton::BUTTON_OFF_DISABLED));
}

// The list boxes that take the focus (the file table's columns, the status list) show it: focused, a frame two
// pixels wide stands out from what lies beneath it, it is shown as the focus comes, and the rows stay where they
// were. The status list's scroll bar leaves the frame whole.
TEST(ShippedSkinLooks, EveryFocusableListBoxShowsItsFocus) {
    ShippedSkinKit kit(780, 560);
    ASSERT_TRUE(kit.Create(u"mainControl"));
    const RCPtr<LMultiColumnListBox> table = kit.Find<LMultiColumnListBox>(u"filesListMultiColumnListBox");
    const RCPtr<LListBox> status = kit.Find<LListBox>(u"statusListBox");
    ASSERT_TRUE(table && status);
    // The columns lie inside the table, so their frames are compared with the table's fill; the
    // status list is compared with its own fill.
    const std::vector<std::tuple<const char*, RCPtr<LListBox>, uint32_t>> lists = {
        {"path column", table->GetColumnListBox(0), FillOf(*table, 0)},
        {"name column", table->GetColumnListBox(1), FillOf(*table, 0)},
        {"status list", status, FillOf(*status, 0)},
    };
    for (const auto& [name, list, beneath] : lists) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(list);
        // Look 2 is the focused look, as the active look index is checked to become after
        // SetFocus.
        const uint32_t edge = EdgeOf(*list, 2);
        EXPECT_NE(edge, EdgeOf(*list, 0));
        // The pixel at (1, 1) must have the same colour as the one at (0, 0), which makes the
        // frame at least two pixels wide.
        EXPECT_EQ(list->GetColorAtPoint({1, 1}, 2), edge);
        EXPECT_GE(ContrastRatio(edge, beneath), 3.0);
        // The client rectangle must be the same with and without focus, so the rows do not shift
        // when focus arrives.
        EXPECT_EQ(list->GetLookClientRect(2), list->GetLookClientRect(0));
        ASSERT_GE(list->SetFocus(true), 0);
        EXPECT_TRUE(list->HasFocus());
        EXPECT_EQ(list->GetActiveLookIndex(), 2);
    }
    // Twenty lines are added so the status list gets a vertical bar of non-zero height, which the
    // checks below need.
    for (int line = 0; line < 20; ++line) {
        status->AddTextItem(WString(u"Converting File"));
    }
    const RCPtr<LControl> bar = status->FindChild(WString(u"vBar"));
    ASSERT_TRUE(bar);
    ASSERT_GT(bar->GetRect().height, 0);
    // The bar's place inside the list, frame included.
    const PointD at = bar->GetPositionInRoot();
    const PointD list = status->GetPositionInRoot();
    // The bar must keep two pixels clear on every side, so the focus frame is never covered.
    EXPECT_GE(at.x - list.x, 2);
    EXPECT_LE(at.x - list.x + bar->GetRect().width, status->GetRect().width - 2);
    EXPECT_GE(at.y - list.y, 2);
    EXPECT_LE(at.y - list.y + bar->GetRect().height, status->GetRect().height - 2);
}

// A tool tip is made inside the control it explains and must show beyond it: it does not clip to it.
TEST(ShippedSkinLooks, AToolTipShowsBeyondTheControlItExplains) {
    // The tip is looked up as a child of the label, which is why the count of the label's
    // non-clipping descendants must grow.
    ShippedSkinKit kit(780, 560);
    ASSERT_TRUE(kit.Create(u"mainControl"));
    const RCPtr<LControl> label = kit.Find(u"statusLabel");
    ASSERT_TRUE(label);
    // Too long for the label: it offers its whole text as its tip.
    label->SetText(WString(std::u16string(400, u'x').c_str()));
    // The count is taken after the long text is set and before the tip is shown, so the rise of
    // exactly one belongs to the tip alone.
    const int32_t before = label->GetNonClippingDescendants();
    ASSERT_GE(label->ShowToolTip(true), 0);
    const RCPtr<LControl> tip = label->FindChild(WString(u"toolTip"));
    ASSERT_TRUE(tip);
    EXPECT_EQ(label->GetNonClippingDescendants(), before + 1);
}

}  // namespace
}  // namespace Orvo::Testing
