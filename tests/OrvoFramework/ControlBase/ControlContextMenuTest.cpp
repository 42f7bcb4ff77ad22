// The menus a control builds from its "CONTEXT_MENU" string-table entries, and where edit requests go.
#include <gtest/gtest.h>

#include "Controls/MenuDescriptor.h"
#include "ObjectBase/Exception.h"
#include "OrvoFramework/ControlBase/InputProbe.h"

namespace Orvo {
namespace {

using Testing::InputProbe;
using Menus = std::vector<std::vector<std::u16string>>;

// entries are string-table keys with their English texts; menus lists the expected item texts of
// each menu, in order.
struct MenuCase {
    const char* name;
    std::vector<std::pair<const char16_t*, const char16_t*>> entries;
    Menus menus;
};

class ContextMenus : public ::testing::TestWithParam<MenuCase> {};

// The item texts of each menu built.
Menus Build(InputProbe& control) {
    RCPtrArray<LMenuDescriptor> built;
    EXPECT_EQ(control.BuildContextMenu(built), S_FALSE);
    Menus menus;
    for (int32_t m = 0; m < built.GetCount(); ++m) {
        std::vector<std::u16string> texts;
        for (int32_t i = 0; i < built[m]->items.GetCount(); ++i) {
            texts.emplace_back(built[m]->items[i]->text.View());
        }
        built[m]->ReleaseInternalReferences();
        menus.push_back(texts);
    }
    return menus;
}

TEST_P(ContextMenus, TheStringTableDescribesTheMenus) {
    Testing::PlacedControl::Log log;
    const RCPtr<InputProbe> control = InputProbe::Make(nullptr, u"control", {0, 0, 10, 10}, &log);
    LStringTable::EntryMap entries;
    for (const auto& [key, text] : GetParam().entries) {
        // Every text goes under English only.
        entries[WString(key)].texts[kLanguageEnglish] = WString(text);
    }
    control->SetStringTable(ConstRCPtr<LStringTable>(new LStringTable(entries)));
    EXPECT_EQ(Build(*control), GetParam().menus);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContextMenus,
    ::testing::Values(
        MenuCase{"OneMenuOfTheFirstFormOnlyWhenBothFormsAreThere",
                 {{u"CONTEXT_MENU.00.NID_OPEN", u"Open"},
                  {u"CONTEXT_MENU.01.NID_CLOSE", u"Close"},
                  {u"CONTEXT_MENU0.00.NID_OTHER", u"Other"}},
                 {{u"Open", u"Close"}}},
        MenuCase{"NumberedMenusInOrderWhateverTheOrderOfTheKeys",
                 {{u"CONTEXT_MENU1.00.NID_MENU_HELP_ABOUT_REQ", u"About"},
                  {u"CONTEXT_MENU0.00.NID_MENU_FILE_CONVERT_REQ", u"Convert..."},
                  {u"CONTEXT_MENU0.01.-", u"-"}},
                 {{u"Convert...", u""}, {u"About"}}},
        MenuCase{"AKeyWithoutADotMakesNoMenu", {{u"CONTEXT_MENU", u"Nothing"}}, {}},
        MenuCase{"MenusOneAndTenKeepTheirOwnItems",
                 {{u"CONTEXT_MENU1.00.NID_ONE", u"One"}, {u"CONTEXT_MENU10.00.NID_TEN", u"Ten"}},
                 {{u"One"}, {u"Ten"}}},
        MenuCase{"NoContextMenuKeysNoMenus", {{u"TOOLTIP", u"Tip"}}, {}}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST(ContextMenus, AControlWithoutStringsBuildsNoMenu) {
    Testing::PlacedControl::Log log;
    const RCPtr<InputProbe> control = InputProbe::Make(nullptr, u"control", {0, 0, 10, 10}, &log);
    // Without a string table no menu is built, and the call still gives S_FALSE.
    EXPECT_EQ(Build(*control), Menus{});
}

// ---- Tool tips ----

TEST(ToolTips, AChildWithoutTextOfItsOwnShowsItsParentsToolTipWhenItUsesIt) {
    Testing::PlacedControl::Log log;
    const RCPtr<InputProbe> panel = InputProbe::Make(nullptr, u"panel", {0, 0, 100, 100}, &log);
    const RCPtr<InputProbe> label = InputProbe::Make(panel, u"label", {0, 0, 10, 10}, &log);
    const RCPtr<InputProbe> inner = InputProbe::Make(label, u"inner", {0, 0, 5, 5}, &log);
    panel->SetToolTip(u"Drop files here", false);

    // The second argument lets an empty text defer to the nearest ancestor with text of its own.
    // The search stops at a control that does not defer, even if its text is empty, and a null
    // control finds nothing.
    label->SetToolTip(u"", true);
    inner->SetToolTip(u"", true);
    EXPECT_EQ(LRootWindow::FindToolTipOwner(inner), panel);
    inner->SetToolTip(u"", false);
    EXPECT_EQ(LRootWindow::FindToolTipOwner(inner), inner);
    label->SetToolTip(u"Label", true);
    inner->SetToolTip(u"", true);
    EXPECT_EQ(LRootWindow::FindToolTipOwner(inner), label);
    EXPECT_EQ(label->GetToolTipText(), WString(u"Label"));
    EXPECT_FALSE(LRootWindow::FindToolTipOwner(nullptr));
    panel->ReleaseInternalReferences();
}

// ---- Edit requests ----

class Editable : public InputProbe {
public:
    using InputProbe::InputProbe;
    // Only edit code 2 is accepted, and PerformEdit records each code it is given.
    bool IsEditable() const override { return true; }
    bool CanPerformEdit(int32_t editCode) const override { return editCode == 2; }
    ORVORESULT PerformEdit(int32_t editCode) override {
        performed.push_back(editCode);
        return S_OK;
    }
    std::vector<int32_t> performed;
};

TEST(EditRequests, TheNearestEditableControlFromTheFocusOutwardsEdits) {
    Testing::PlacedControl::Log log;
    const RCPtr<Editable> box(new Editable(nullptr, WString(u"box"), &log));
    const RCPtr<InputProbe> inner = InputProbe::Make(box, u"inner", {0, 0, 10, 10}, &log);
    const RCPtr<InputProbe> lone = InputProbe::Make(nullptr, u"lone", {0, 0, 10, 10}, &log);

    // GetEditTarget walks from the control outwards, the control itself included, to the nearest
    // editable one. It gives nullptr when none is editable.
    EXPECT_EQ(inner->GetEditTarget(), box.Get());
    EXPECT_EQ(box->GetEditTarget(), box.Get());
    EXPECT_EQ(lone->GetEditTarget(), nullptr);
    // lone has no edit target, so even code 2 is refused.
    EXPECT_FALSE(lone->CanPerformEdit(2));
    EXPECT_TRUE(inner->GetEditTarget()->CanPerformEdit(2));
    inner->GetEditTarget()->PerformEdit(2);
    EXPECT_EQ(box->performed, std::vector<int32_t>{2});
    box->ReleaseInternalReferences();
}

TEST(EditRequests, AnEditOnAControlThatDoesNotOverridePerformEditIsALogicError) {
    Testing::PlacedControl::Log log;
    const RCPtr<InputProbe> control = InputProbe::Make(nullptr, u"control", {0, 0, 10, 10}, &log);
    try {
        // The base PerformEdit throws. Its message carries both the "Logic Error" kind and the
        // must-be-overridden text, checked here as substrings.
        control->PerformEdit(1);
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("LControl::PerformEdit must be overridden"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("Logic Error"), std::string::npos);
    }
}

}  // namespace
}  // namespace Orvo
