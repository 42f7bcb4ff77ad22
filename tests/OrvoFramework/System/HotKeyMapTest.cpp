/*
 * Tests HotKeyMap, which binds KeyCodes to notification names. Bind refuses an empty name and any
 * key that matches an existing binding, and keeps several keys for one name in binding order.
 * FindNotification matches most keys exactly, but a key bound as a character also matches with
 * Ctrl or Shift added. LoadFromStringTable binds each table key of the form "prefix.name" whose
 * text names a key, working in key order so an earlier entry keeps a combination that a later one
 * also names. The last tests load a JSON application descriptor from a scratch folder and compare
 * bindings across two chosen languages.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/JsonDescriptorReader.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"
#include "System/HotKeyMap.h"
#include "System/StringTable.h"

using namespace Orvo;

namespace {

KeyCode Key(const char16_t* text) {
    return KeyCode::FromText(WString(text));
}

// Builds a raw code with zero sides and false as its third field, so lookups can be given exact
// bit patterns.
KeyCode Code(uint32_t code) {
    return KeyCode{code, 0, false};
}

// FindNotification returns an empty text when no key matches, so an empty string here means "not
// found".
std::u16string Name(const WString& text) {
    return std::u16string(text.View());
}

// A table holding one English text per key; a new table answers in English.
RCPtr<LStringTable> EnglishTable(std::initializer_list<std::pair<const char16_t*, const char16_t*>> texts) {
    LStringTable::EntryMap entries;
    for (const auto& [key, text] : texts) {
        // Only the English text is set; operator[] creates the entry on first use.
        entries[WString(key)].texts[kLanguageEnglish] = WString(text);
    }
    return RCPtr<LStringTable>(new LStringTable(entries));
}

// LABEL has no "GHK." prefix, so loading must skip it although its key sorts among the bound ones.
const RCPtr<LStringTable> kShippedSkinStrings = EnglishTable({
    {u"GHK.NID_EDIT_COPY_REQ", u"Ctrl+VKEY_C"},
    {u"GHK.NID_EDIT_CUT_REQ", u"Ctrl+VKEY_X"},
    {u"GHK.NID_EDIT_DELETE_REQ", u"VKEY_DELETE"},
    {u"GHK.NID_EDIT_PASTE_REQ", u"Ctrl+VKEY_V"},
    {u"LABEL", u"Tessaly"},
});

}  // namespace

// Key text is parsed without regard to case, so "ctrl+vkey_c" gives the same code and is refused
// even under a new name, which then stays unbound.
TEST(HotKeyMapBind, RefusesAKeyThatMatchesOneAlreadyBound) {
    HotKeyMap map;
    ASSERT_EQ(map.Bind(Key(u"Ctrl+VKEY_C"), WString(u"NID_EDIT_COPY_REQ")), S_OK);
    EXPECT_EQ(map.Bind(Key(u"Ctrl+VKEY_C"), WString(u"NID_EDIT_COPY_REQ")), E_INVALIDARG);
    EXPECT_EQ(map.Bind(Key(u"ctrl+vkey_c"), WString(u"NID_OTHER")), E_INVALIDARG);
    EXPECT_FALSE(map.IsBound(WString(u"NID_OTHER")));
    EXPECT_EQ(map.GetHotKeys(WString(u"NID_EDIT_COPY_REQ")).GetCount(), 1);
}

// The empty name is refused, so looking up the key afterwards finds nothing.
TEST(HotKeyMapBind, RefusesTheEmptyName) {
    HotKeyMap map;
    EXPECT_EQ(map.Bind(Key(u"VKEY_F1"), WString()), E_INVALIDARG);
    EXPECT_EQ(Name(map.FindNotification(Key(u"VKEY_F1"))), u"");
    EXPECT_FALSE(map.IsBound(WString()));
}

// The two codes differ only by 0x02000000, the bit Shift adds. A name never bound, or the empty
// name, has no keys.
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

// With Ctrl+VKEY_C bound as 0x21430000, dropping Ctrl (0x20430000) or adding Shift (0x23430000)
// misses. With the character 97 bound as 0x61, adding 0x01000000 or 0x02000000 still hits, while
// 0x04000000, 0x08000000 or 0x10000000 makes another key.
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

// 0x04000061 is a separate key from plain 0x61, but 0x01000061 matches 0x61 and is refused. Asking
// 0x06000061 drops the ignored 0x02000000 and finds the 0x04000061 binding.
TEST(HotKeyLookup, CharacterWithOtherModifiersIsAnotherKey) {
    HotKeyMap map;
    ASSERT_EQ(map.Bind(Code(0x00000061u), WString(u"NID_PLAIN")), S_OK);
    EXPECT_EQ(map.Bind(Code(0x04000061u), WString(u"NID_WITH_ALT")), S_OK);
    EXPECT_EQ(map.Bind(Code(0x01000061u), WString(u"NID_WITH_CTRL")), E_INVALIDARG);
    EXPECT_EQ(Name(map.FindNotification(Code(0x06000061u))), u"NID_WITH_ALT");
}

// The four shipped entries bind Ctrl+C, Ctrl+X, Delete and Ctrl+V. The same table read with the
// "LHK" prefix binds nothing.
TEST(HotKeyMapLoading, BindsTheShippedEditRequests) {
    HotKeyMap map;
    EXPECT_EQ(map.LoadFromStringTable(kShippedSkinStrings, WString(u"GHK")), S_OK);
    EXPECT_EQ(Name(map.FindNotification(Code(0x21430000u))), u"NID_EDIT_COPY_REQ");
    EXPECT_EQ(Name(map.FindNotification(Code(0x21580000u))), u"NID_EDIT_CUT_REQ");
    EXPECT_EQ(Name(map.FindNotification(Code(0x202E0000u))), u"NID_EDIT_DELETE_REQ");
    EXPECT_EQ(Name(map.FindNotification(Code(0x21560000u))), u"NID_EDIT_PASTE_REQ");
    EXPECT_FALSE(map.IsBound(WString(u"LABEL")));

    HotKeyMap local;
    EXPECT_EQ(local.LoadFromStringTable(kShippedSkinStrings, WString(u"LHK")), S_OK);
    EXPECT_FALSE(local.IsBound(WString(u"NID_EDIT_COPY_REQ")));
}

// The prefix must match case exactly and be followed by a dot, and the name is the part after the
// last dot. "GHK.A.NID_EDIT_PASTE_REQ" therefore binds NID_EDIT_PASTE_REQ. An unknown key name
// still binds, as code 0x20000000. "GHK." yields an empty name and is refused.
TEST(HotKeyMapLoading, TakesOnlyKeysStartingWithThePrefixAndNamesAfterTheLastDot) {
    const RCPtr<LStringTable> strings = EnglishTable({
        {u"ghk.NID_EDIT_CUT_REQ", u"VKEY_F1"},
        {u"XGHK.NID_EDIT_CUT_REQ", u"VKEY_F2"},
        {u"GHKNID_EDIT_COPY_REQ", u"VKEY_F3"},
        {u"GHK.A.NID_EDIT_PASTE_REQ", u"VKEY_F4"},
        {u"GHK.NID_UNKNOWN_KEY", u"VKEY_NOSUCHKEY"},
        {u"GHK.", u"VKEY_F5"},
        {u"GHK.NID_NO_KEY", u""},
    });
    HotKeyMap map;
    EXPECT_EQ(map.LoadFromStringTable(strings, WString(u"GHK")), S_OK);
    EXPECT_FALSE(map.IsBound(WString(u"NID_EDIT_CUT_REQ")));
    EXPECT_FALSE(map.IsBound(WString(u"NID_EDIT_COPY_REQ")));
    EXPECT_EQ(Name(map.FindNotification(Key(u"VKEY_F4"))), u"NID_EDIT_PASTE_REQ");
    EXPECT_EQ(Name(map.FindNotification(Code(0x20000000u))), u"NID_UNKNOWN_KEY");
    EXPECT_EQ(Name(map.FindNotification(Key(u"VKEY_F5"))), u"");
    // An empty text names no key, so nothing is bound for it.
    EXPECT_FALSE(map.IsBound(WString(u"NID_NO_KEY")));
}

// "GHK.NID_FIRST" sorts before "GHK.NID_SECOND", so it binds Ctrl+S first and NID_SECOND is
// refused, even though it is listed first.
TEST(HotKeyMapLoading, EarlierKeyKeepsACombinationTwoEntriesName) {
    const RCPtr<LStringTable> strings = EnglishTable({
        {u"GHK.NID_SECOND", u"Ctrl+VKEY_S"},
        {u"GHK.NID_FIRST", u"ctrl+vkey_s"},
        {u"GHK.nid_lower", u"VKEY_F6"},
        {u"GHK.NID_UPPER", u"VKEY_F6"},
    });
    HotKeyMap map;
    EXPECT_EQ(map.LoadFromStringTable(strings, WString(u"GHK")), S_OK);
    EXPECT_EQ(Name(map.FindNotification(Key(u"Ctrl+VKEY_S"))), u"NID_FIRST");
    EXPECT_FALSE(map.IsBound(WString(u"NID_SECOND")));
    // Keys are ordered by code unit: upper case before lower case.
    EXPECT_EQ(Name(map.FindNotification(Key(u"VKEY_F6"))), u"NID_UPPER");
    EXPECT_FALSE(map.IsBound(WString(u"nid_lower")));
}

// A null table is rejected with E_INVALIDARG.
TEST(HotKeyMapLoading, RefusesNoTable) {
    HotKeyMap map;
    EXPECT_EQ(map.LoadFromStringTable(ConstRCPtr<LStringTable>(), WString(u"GHK")), E_INVALIDARG);
}

// The hot keys of an application skin read from a JSON descriptor, in the language chosen for it. The
// German paste entry claims the combination that the cut entry has in English: the cut entry comes first
// in key order and keeps it, although paste comes first in the file.
struct SkinHotKeyCase {
    int32_t language;
    uint32_t asked;
    const char16_t* notification;
};

// SetUp writes the descriptor, loads it, and sets the chosen language as primary with English as
// secondary. It checks that the language actually took effect, so every case reads the texts it
// expects.
class SkinHotKeys : public ::testing::TestWithParam<SkinHotKeyCase> {
protected:
    // NID_EDIT_CUT_REQ has only an lcid 9 text, yet the cases expect it to bind Ctrl+X in language
    // 7 too. The LABEL entry's key text is never bound, because LABEL lacks the prefix.
    static constexpr char kDescriptor[] = R"({
      "version": 1, "name": "Tessaly", "locales": [9, 7],
      "skins": [{"name": "Skin1", "stringTable": [
        {"id": "GHK.NID_EDIT_PASTE_REQ",
         "strings": [{"lcid": 9, "text": "Ctrl+VKEY_V"}, {"lcid": 7, "text": "Ctrl+VKEY_X"}]},
        {"id": "GHK.NID_EDIT_COPY_REQ",
         "strings": [{"lcid": 9, "text": "Ctrl+VKEY_C"}, {"lcid": 7, "text": "Ctrl+VKEY_K"}]},
        {"id": "GHK.NID_EDIT_CUT_REQ", "strings": [{"lcid": 9, "text": "Ctrl+VKEY_X"}]},
        {"id": "LHK.NID_LOCAL_REQ", "strings": [{"lcid": 9, "text": "VKEY_F2"}]},
        {"id": "LABEL", "strings": [{"lcid": 9, "text": "Tessaly"}, {"lcid": 7, "text": "VKEY_F3"}]}]}]
    })";

    void SetUp() override {
        folder.Write("Application.dsc", kDescriptor);
        ASSERT_EQ(LoadApplicationDescriptorFile(descriptor, controlSkins, folder.Text(), WString(u"Application.dsc")),
                  S_OK);
        ASSERT_EQ(descriptor->SetLanguages(GetParam().language, kLanguageEnglish), S_OK);
        ASSERT_EQ(descriptor->GetCurrentLanguage(), GetParam().language);
    }

    Testing::ScratchFolder folder{"hot-keys"};
    RCPtr<LApplicationDescriptor> descriptor;
    ControlSkinMap controlSkins;
};

// The "LHK" map holds only NID_LOCAL_REQ on F2, so none of the asked Ctrl combinations is found
// there.
TEST_P(SkinHotKeys, BindInTheChosenLanguageAndTheEarlierKeyKeepsAClaimedCombination) {
    HotKeyMap map;
    ASSERT_EQ(map.LoadFromStringTable(descriptor->GetAppSkins()[0]->GetStringTable(), WString(u"GHK")), S_OK);
    EXPECT_EQ(Name(map.FindNotification(Code(GetParam().asked))), GetParam().notification);
    EXPECT_FALSE(map.IsBound(WString(u"NID_LOCAL_REQ")));
    EXPECT_FALSE(map.IsBound(WString(u"LABEL")));

    HotKeyMap local;
    ASSERT_EQ(local.LoadFromStringTable(descriptor->GetAppSkins()[0]->GetStringTable(), WString(u"LHK")), S_OK);
    EXPECT_EQ(Name(local.FindNotification(Key(u"VKEY_F2"))), u"NID_LOCAL_REQ");
    EXPECT_EQ(Name(local.FindNotification(Code(GetParam().asked))), u"");
}

// These are the codes the descriptor's Ctrl+VKEY_C, K, V and X texts bind to.
constexpr uint32_t kCtrlC = 0x21430000u;
constexpr uint32_t kCtrlK = 0x214B0000u;
constexpr uint32_t kCtrlV = 0x21560000u;
constexpr uint32_t kCtrlX = 0x21580000u;

// In language 9, Ctrl+K names nothing. In language 7, cut ("GHK.NID_EDIT_CUT_REQ") sorts before
// paste and takes Ctrl+X, so paste's Ctrl+X is refused and Ctrl+V stays unbound. Copy moves to
// Ctrl+K, leaving Ctrl+C unbound.
INSTANTIATE_TEST_SUITE_P(Table, SkinHotKeys,
                         ::testing::Values(SkinHotKeyCase{9, kCtrlC, u"NID_EDIT_COPY_REQ"},
                                           SkinHotKeyCase{9, kCtrlK, u""},
                                           SkinHotKeyCase{9, kCtrlV, u"NID_EDIT_PASTE_REQ"},
                                           SkinHotKeyCase{9, kCtrlX, u"NID_EDIT_CUT_REQ"},
                                           SkinHotKeyCase{7, kCtrlC, u""},
                                           SkinHotKeyCase{7, kCtrlK, u"NID_EDIT_COPY_REQ"},
                                           SkinHotKeyCase{7, kCtrlV, u""},
                                           SkinHotKeyCase{7, kCtrlX, u"NID_EDIT_CUT_REQ"}));
