/*
 * Tests that turn keyed text pairs into menu descriptor trees, and the descriptor's own insert,
 * state, removal, clone and fill operations. Entries packs literal pairs into MenuEntryPairs and
 * Describe flattens a tree into one string, so each parameterised case compares a single expected
 * value. The cases use keys "index.name" for items, "index.-" for separators and "index.Sub." for
 * a submenu whose items are keyed "Sub.index.name".
 */
#include "Controls/MenuDescriptor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvo {
namespace {

// Pairs are added in the order given; the build cases show that key order alone does not decide
// item order.
MenuEntryPairs Entries(std::initializer_list<std::pair<const char16_t*, const char16_t*>> entries) {
    MenuEntryPairs pairs;
    for (const auto& [key, text] : entries) {
        pairs.Add(Pair<WString, WString>{WString(key), WString(text)});
    }
    return pairs;
}

// "name" per item, "-" for separators, "text>[...]" for submenus.
std::u16string Describe(const LMenuDescriptor& menu) {
    std::u16string out;
    for (int32_t i = 0; i < menu.items.GetCount(); ++i) {
        const LMenuItemDescriptor& item = *menu.items[static_cast<uint32_t>(i)];
        if (i > 0) {
            out += u",";
        }
        if (item.separator) {
            out += u"-";
        } else if (item.items.GetCount() > 0) {
            out += std::u16string(item.text.View()) + u">[" + Describe(item) + u"]";
        } else {
            out += std::u16string(item.notificationName.View());
        }
    }
    return out;
}

// label names the instantiated test; expected is the Describe output of the built menu.
struct BuildCase {
    const char* label;
    std::vector<std::pair<const char16_t*, const char16_t*>> entries;
    const char16_t* expected;
};

class BuildMenuDescriptorTest : public ::testing::TestWithParam<BuildCase> {};

// The entries are packed here rather than through Entries because the parameter holds a vector,
// not an initializer list.
TEST_P(BuildMenuDescriptorTest, BuildsTheDescribedItems) {
    MenuEntryPairs pairs;
    for (const auto& [key, text] : GetParam().entries) {
        pairs.Add(Pair<WString, WString>{WString(key), WString(text)});
    }
    RCPtr<LMenuDescriptor> menu = BuildMenuDescriptor(pairs);
    ASSERT_TRUE(menu);
    EXPECT_EQ(Describe(*menu), std::u16string(GetParam().expected));
}

// Items stop at the first missing index (Gap keeps only NID_A), and "0" and "00" are the same
// index with the first kept (Duplicate drops NID_B). A submenu that names itself or an enclosing
// one is left out (SelfReference, Cycle), as is one without entries. "0." with no name ends the
// list, so a later "1.NID_A" is lost and the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, BuildMenuDescriptorTest,
    ::testing::Values(
        BuildCase{"InOrder", {{u"00.NID_A", u"A"}, {u"01.-", u"-"}, {u"02.NID_B", u"B"}}, u"NID_A,-,NID_B"},
        BuildCase{"Gap", {{u"00.NID_A", u"A"}, {u"02.NID_B", u"B"}}, u"NID_A"},
        BuildCase{"Duplicate", {{u"0.NID_A", u"A"}, {u"00.NID_B", u"B"}, {u"1.NID_C", u"C"}}, u"NID_A,NID_C"},
        BuildCase{"Submenu", {{u"0.NID_A", u"A"}, {u"1.Tools.", u"Tools"}, {u"Tools.0.NID_C", u"C"}},
                  u"NID_A,Tools>[NID_C]"},
        BuildCase{"NestedSubmenu",
                  {{u"0.Tools.", u"Tools"}, {u"Tools.0.More.", u"More"}, {u"More.0.NID_D", u"D"}},
                  u"Tools>[More>[NID_D]]"},
        BuildCase{"SubmenuWithoutEntries", {{u"0.NID_A", u"A"}, {u"1.Tools.", u"Tools"}}, u"NID_A"},
        BuildCase{"SelfReference", {{u"0.Tools.", u"Tools"}, {u"Tools.0.NID_A", u"A"}, {u"Tools.1.Tools.", u"Again"}},
                  u"Tools>[NID_A]"},
        BuildCase{"Cycle",
                  {{u"0.A.", u"A"}, {u"A.0.B.", u"B"}, {u"A.1.NID_X", u"X"}, {u"B.0.A.", u"back"}, {u"B.1.NID_Y", u"Y"}},
                  u"A>[B>[NID_Y],NID_X]"},
        BuildCase{"MalformedKeys", {{u"NID_ALONE", u"x"}, {u".0.NID_A", u"x"}, {u"0.NID_B", u"B"}}, u"NID_B"},
        BuildCase{"IndexWithoutName", {{u"0.", u"nothing"}, {u"1.NID_A", u"A"}}, u""}),
    [](const auto& info) { return std::string(info.param.label); });

// The text splits at '|' with the spaces on either side kept, giving "Exit " and " Exit"; text
// without '|' leaves the status empty. Built items start enabled, unchecked and linked to the menu
// that holds them.
TEST(BuildMenuDescriptor, ShippedMainMenuEntriesSplitTextAndStatus) {
    RCPtr<LMenuDescriptor> file = BuildMenuDescriptor(Entries({{u"00.NID_MENU_FILE_CONVERT_REQ", u"Convert..."},
                                                               {u"01.-", u"-"},
                                                               {u"02.NID_MENU_FILE_EXIT_REQ", u"Exit | Exit"}}));
    ASSERT_EQ(file->items.GetCount(), 3);
    const LMenuItemDescriptor& convert = *file->items[0];
    EXPECT_TRUE(convert.text == u"Convert...");
    EXPECT_TRUE(convert.statusText.IsEmpty());
    EXPECT_TRUE(convert.enabled);
    EXPECT_FALSE(convert.checked || convert.separator);
    const LMenuItemDescriptor& exit = *file->items[2];
    EXPECT_TRUE(exit.text == u"Exit ");
    EXPECT_TRUE(exit.statusText == u" Exit");
    EXPECT_TRUE(exit.notificationName == u"NID_MENU_FILE_EXIT_REQ");
    EXPECT_EQ(exit.GetParentMenu(), file);
}

// The fourth and fifth arguments set enabled and checked, as the state read back shows. Index 5 is
// past the end of a two-item menu and is refused, as is a null item.
TEST(MenuDescriptor, SeparatorItemAndItemStates) {
    RCPtr<LMenuDescriptor> menu(new LMenuDescriptor());
    EXPECT_EQ(menu->InsertNewItem(0, WString(u"Open"), WString(u"NID_OPEN"), false, true), 0);
    EXPECT_EQ(menu->InsertSeparator(1), 1);
    EXPECT_EQ(menu->InsertSeparator(5), E_INVALIDARG);
    EXPECT_EQ(menu->InsertItem(0, nullptr), E_INVALIDARG);
    ASSERT_EQ(menu->items.GetCount(), 2);

    const LMenuItemDescriptor& separator = *menu->items[1];
    EXPECT_TRUE(separator.separator && separator.enabled && !separator.checked);
    EXPECT_TRUE(separator.text.IsEmpty() && separator.notificationName.IsEmpty());
    EXPECT_TRUE(separator.ToString().IsEmpty());

    MenuItemState state;
    EXPECT_EQ(menu->GetItemState(0, state), S_OK);
    EXPECT_FALSE(state.enabled);
    EXPECT_TRUE(state.checked);
    EXPECT_TRUE(state.text == u"Open");
    // A failing GetItemState still clears the state it was given: disabled, unchecked and with
    // empty text.
    EXPECT_EQ(menu->GetItemState(2, state), E_INVALIDARG);
    EXPECT_FALSE(state.enabled || state.checked);
    EXPECT_TRUE(state.text.IsEmpty());
}

// Each inserted item adds one internal reference to its menu; RemoveAllItems unlinks every item,
// so a held item keeps no parent and the counts return to their starting values.
TEST(MenuDescriptor, RemoveAllItemsReleasesTheBackReferences) {
    RCPtr<LMenuDescriptor> menu(new LMenuDescriptor());
    const int32_t internalBefore = menu->GetInternalReferenceCount();
    menu->InsertNewItem(0, WString(u"A"), WString(u"NID_A"), true, false);
    menu->InsertNewItem(1, WString(u"B"), WString(u"NID_B"), true, false);
    EXPECT_EQ(menu->GetInternalReferenceCount(), internalBefore + 2);
    RCPtr<LMenuItemDescriptor> kept = menu->items[0];

    EXPECT_EQ(menu->RemoveAllItems(), S_OK);
    EXPECT_EQ(menu->items.GetCount(), 0);
    EXPECT_FALSE(kept->GetParentMenu());
    EXPECT_EQ(menu->GetInternalReferenceCount(), internalBefore);
    EXPECT_EQ(menu->GetReferenceCount(), 1);
}

// Clone copies every level: new item objects whose parent links point into the copy, texts carried
// over, and no parent of its own, so editing the copy leaves the source unchanged.
TEST(MenuDescriptor, CloneSharesNothingWithItsSource) {
    RCPtr<LMenuDescriptor> source =
        BuildMenuDescriptor(Entries({{u"0.NID_A", u"A|status"}, {u"1.Tools.", u"Tools"}, {u"Tools.0.NID_C", u"C"}}));
    source->items[0]->hotKeyText = WString(u"Ctrl+A");
    RCPtr<LMenuDescriptor> copy = source->Clone();
    ASSERT_EQ(Describe(*copy), Describe(*source));
    EXPECT_FALSE(copy->GetParentMenu());

    const LMenuItemDescriptor& item = *copy->items[0];
    EXPECT_NE(copy->items[0], source->items[0]);
    EXPECT_TRUE(item.hotKeyText == u"Ctrl+A" && item.statusText == u"status");
    EXPECT_EQ(item.GetParentMenu(), copy);

    const RCPtr<LMenuItemDescriptor>& tools = copy->items[1];
    ASSERT_EQ(tools->items.GetCount(), 1);
    EXPECT_NE(tools->items[0], source->items[1]->items[0]);
    EXPECT_EQ(tools->items[0]->GetParentMenu(), tools);

    tools->items[0]->enabled = false;
    EXPECT_TRUE(source->items[1]->items[0]->enabled);
}

// Here keys carry no index and submenu entries come from the table under the submenu's name; the
// given menu is returned with its old items replaced.
TEST(MenuDescriptor, FillingAGivenMenuReplacesItsItems) {
    RCPtr<LMenuDescriptor> menu(new LMenuDescriptor());
    menu->InsertNewItem(0, WString(u"Old"), WString(u"NID_OLD"), true, false);
    MenuEntryPairs pairs = Entries({{u"NID_NEW", u"New"}, {u"Sub.", u"Sub"}});
    SubmenuTable table;
    table[WString(u"Sub")] = Entries({{u"NID_INNER", u"Inner"}});
    EXPECT_EQ(FillMenuDescriptor(pairs, table, menu), menu);
    EXPECT_EQ(Describe(*menu), u"NID_NEW,Sub>[NID_INNER]");
    EXPECT_EQ(menu->items[1]->GetParentMenu(), menu);
}

}  // namespace
}  // namespace Orvo
