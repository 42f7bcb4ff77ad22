#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "System/HotKeyMap.h"

using namespace Orvo;

namespace {

KeyCode Key(const char16_t* text) {
    return KeyCode::FromText(WString(text));
}

KeyCode Code(uint32_t code) {
    return KeyCode{code, 0, false};
}

std::u16string Name(const WString& text) {
    return std::u16string(text.View());
}

// A string table's pairs as GetAllStrings gives them: in key order.
class StringPairs final : public IStringPairSource {
public:
    StringPairs(std::vector<std::pair<std::u16string, std::u16string>> pairs) : m_pairs(std::move(pairs)) {
        std::sort(m_pairs.begin(), m_pairs.end());
    }
    ORVORESULT GetAllStrings(Array<Pair<WString, WString>>& pairs) const override {
        pairs.RemoveAll();
        for (const auto& [key, text] : m_pairs) {
            pairs.Add(Pair<WString, WString>{WString(key), WString(text)});
        }
        return S_OK;
    }

private:
    std::vector<std::pair<std::u16string, std::u16string>> m_pairs;
};

const StringPairs kShippedSkinStrings({
    {u"GHK.NID_EDIT_COPY_REQ", u"Ctrl+VKEY_C"},
    {u"GHK.NID_EDIT_CUT_REQ", u"Ctrl+VKEY_X"},
    {u"GHK.NID_EDIT_DELETE_REQ", u"VKEY_DELETE"},
    {u"GHK.NID_EDIT_PASTE_REQ", u"Ctrl+VKEY_V"},
    {u"LABEL", u"Tessaly"},
});

}  // namespace

TEST(HotKeyMapBind, RefusesAKeyThatMatchesOneAlreadyBound) {
    HotKeyMap map;
    ASSERT_EQ(map.Bind(Key(u"Ctrl+VKEY_C"), WString(u"NID_EDIT_COPY_REQ")), S_OK);
    EXPECT_EQ(map.Bind(Key(u"Ctrl+VKEY_C"), WString(u"NID_EDIT_COPY_REQ")), E_INVALIDARG);
    EXPECT_EQ(map.Bind(Key(u"ctrl+vkey_c"), WString(u"NID_OTHER")), E_INVALIDARG);
    EXPECT_FALSE(map.IsBound(WString(u"NID_OTHER")));
    EXPECT_EQ(map.GetHotKeys(WString(u"NID_EDIT_COPY_REQ")).GetCount(), 1);
}

TEST(HotKeyMapBind, RefusesTheEmptyName) {
    HotKeyMap map;
    EXPECT_EQ(map.Bind(Key(u"VKEY_F1"), WString()), E_INVALIDARG);
    EXPECT_EQ(Name(map.FindNotification(Key(u"VKEY_F1"))), u"");
    EXPECT_FALSE(map.IsBound(WString()));
}

TEST(HotKeyMapBind, KeepsSeveralKeysOfOneNameInBindingOrder) {
    HotKeyMap map;
    ASSERT_EQ(map.Bind(Key(u"VKEY_DELETE"), WString(u"NID_EDIT_DELETE_REQ")), S_OK);
    ASSERT_EQ(map.Bind(Key(u"Shift+VKEY_DELETE"), WString(u"NID_EDIT_DELETE_REQ")), S_OK);
    const Array<KeyCode> keys = map.GetHotKeys(WString(u"NID_EDIT_DELETE_REQ"));
    ASSERT_EQ(keys.GetCount(), 2);
    EXPECT_EQ(keys.GetAt(0).code, 0x202E0000u);
    EXPECT_EQ(keys.GetAt(1).code, 0x222E0000u);
    EXPECT_EQ(map.GetHotKeys(WString(u"NID_NEVER_BOUND")).GetCount(), 0);
    EXPECT_EQ(map.GetHotKeys(WString()).GetCount(), 0);
}

struct LookupCase {
    const char16_t* bound;
    uint32_t asked;
    bool found;
};

class HotKeyLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(HotKeyLookup, VirtualKeysMatchExactlyCharactersIgnoreCtrlAndShift) {
    HotKeyMap map;
    ASSERT_EQ(map.Bind(Key(GetParam().bound), WString(u"NID_BOUND")), S_OK);
    EXPECT_EQ(Name(map.FindNotification(Code(GetParam().asked))), GetParam().found ? u"NID_BOUND" : u"");
}

INSTANTIATE_TEST_SUITE_P(Table, HotKeyLookup,
                         ::testing::Values(LookupCase{u"Ctrl+VKEY_C", 0x21430000u, true},
                                           LookupCase{u"Ctrl+VKEY_C", 0x01430000u, false},  // the release
                                           LookupCase{u"Ctrl+VKEY_C", 0x20430000u, false},
                                           LookupCase{u"Ctrl+VKEY_C", 0x23430000u, false},
                                           LookupCase{u"[97]", 0x00000061u, true},
                                           LookupCase{u"[97]", 0x02000061u, true},
                                           LookupCase{u"[97]", 0x01000061u, true},
                                           LookupCase{u"[97]", 0x04000061u, false},
                                           LookupCase{u"[97]", 0x08000061u, false},
                                           LookupCase{u"[97]", 0x10000061u, false}));

TEST(HotKeyLookup, CharacterWithOtherModifiersIsAnotherKey) {
    HotKeyMap map;
    ASSERT_EQ(map.Bind(Code(0x00000061u), WString(u"NID_PLAIN")), S_OK);
    EXPECT_EQ(map.Bind(Code(0x04000061u), WString(u"NID_WITH_ALT")), S_OK);
    EXPECT_EQ(map.Bind(Code(0x01000061u), WString(u"NID_WITH_CTRL")), E_INVALIDARG);
    EXPECT_EQ(Name(map.FindNotification(Code(0x06000061u))), u"NID_WITH_ALT");
}

TEST(HotKeyMapLoading, BindsTheShippedEditRequests) {
    HotKeyMap map;
    EXPECT_EQ(map.LoadFromStringTable(&kShippedSkinStrings, WString(u"GHK")), S_OK);
    EXPECT_EQ(Name(map.FindNotification(Code(0x21430000u))), u"NID_EDIT_COPY_REQ");
    EXPECT_EQ(Name(map.FindNotification(Code(0x21580000u))), u"NID_EDIT_CUT_REQ");
    EXPECT_EQ(Name(map.FindNotification(Code(0x202E0000u))), u"NID_EDIT_DELETE_REQ");
    EXPECT_EQ(Name(map.FindNotification(Code(0x21560000u))), u"NID_EDIT_PASTE_REQ");
    EXPECT_FALSE(map.IsBound(WString(u"LABEL")));

    HotKeyMap local;
    EXPECT_EQ(local.LoadFromStringTable(&kShippedSkinStrings, WString(u"LHK")), S_OK);
    EXPECT_FALSE(local.IsBound(WString(u"NID_EDIT_COPY_REQ")));
}

TEST(HotKeyMapLoading, TakesOnlyKeysStartingWithThePrefixAndNamesAfterTheLastDot) {
    const StringPairs strings({
        {u"ghk.NID_EDIT_CUT_REQ", u"VKEY_F1"},
        {u"XGHK.NID_EDIT_CUT_REQ", u"VKEY_F2"},
        {u"GHKNID_EDIT_COPY_REQ", u"VKEY_F3"},
        {u"GHK.A.NID_EDIT_PASTE_REQ", u"VKEY_F4"},
        {u"GHK.NID_UNKNOWN_KEY", u"VKEY_NOSUCHKEY"},
        {u"GHK.", u"VKEY_F5"},
        {u"GHK.NID_NO_KEY", u""},
    });
    HotKeyMap map;
    EXPECT_EQ(map.LoadFromStringTable(&strings, WString(u"GHK")), S_OK);
    EXPECT_FALSE(map.IsBound(WString(u"NID_EDIT_CUT_REQ")));
    EXPECT_FALSE(map.IsBound(WString(u"NID_EDIT_COPY_REQ")));
    EXPECT_EQ(Name(map.FindNotification(Key(u"VKEY_F4"))), u"NID_EDIT_PASTE_REQ");
    EXPECT_EQ(Name(map.FindNotification(Code(0x20000000u))), u"NID_UNKNOWN_KEY");
    EXPECT_EQ(Name(map.FindNotification(Key(u"VKEY_F5"))), u"");
    // An empty text names no key, so nothing is bound for it.
    EXPECT_FALSE(map.IsBound(WString(u"NID_NO_KEY")));
}

TEST(HotKeyMapLoading, EarlierKeyKeepsACombinationTwoEntriesName) {
    const StringPairs strings({
        {u"GHK.NID_SECOND", u"Ctrl+VKEY_S"},
        {u"GHK.NID_FIRST", u"ctrl+vkey_s"},
    });
    HotKeyMap map;
    EXPECT_EQ(map.LoadFromStringTable(&strings, WString(u"GHK")), S_OK);
    EXPECT_EQ(Name(map.FindNotification(Key(u"Ctrl+VKEY_S"))), u"NID_FIRST");
    EXPECT_FALSE(map.IsBound(WString(u"NID_SECOND")));
}

TEST(HotKeyMapLoading, RefusesNoTable) {
    HotKeyMap map;
    EXPECT_EQ(map.LoadFromStringTable(nullptr, WString(u"GHK")), E_INVALIDARG);
}
