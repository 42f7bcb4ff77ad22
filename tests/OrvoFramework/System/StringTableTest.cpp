/*
 * Tests LStringTable lookups: how a text is picked by primary language, then secondary language,
 * then language 9, and what happens to outputs when a key is missing. They also cover prefix and
 * full listing, replacing and removing entries, and the process-wide sorted key list that
 * MakeStringTable, SetEntry and AddStringTableKey fill but the plain constructor does not.
 */
#include "System/StringTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvo {
namespace {

using LanguageTexts = std::vector<std::pair<int32_t, const char16_t*>>;

// Builds an entry holding one text per language, so each case can list only the languages it
// needs.
StringTableEntry MakeEntry(const LanguageTexts& texts,
                           const char16_t* help = u"") {
    StringTableEntry entry;
    entry.help = help;
    for (const auto& [language, text] : texts) {
        entry.texts.emplace(language, WString(text));
    }
    return entry;
}

struct FallbackCase {
    int32_t primary;
    int32_t secondary;
    LanguageTexts texts;
    const char16_t* expected;
};

class StringTableFallback : public ::testing::TestWithParam<FallbackCase> {};

// Every case finds its key, so GetString must return true and overwrite the output even when the
// chosen text is empty; "untouched" never survives.
TEST_P(StringTableFallback, ChoosesPrimaryThenSecondaryThenEnglish) {
    const FallbackCase& c = GetParam();
    LStringTable::EntryMap entries;
    entries.emplace(WString(u"KEY"), MakeEntry(c.texts));
    RCPtr<LStringTable> table = new LStringTable(entries);
    table->primaryLanguage = c.primary;
    table->secondaryLanguage = c.secondary;
    WString text(u"untouched");
    EXPECT_TRUE(table->GetString(u"KEY", text));
    EXPECT_TRUE(text == c.expected);
}

// The cases pin the order: the primary language's text wins even if empty (7 → ""), then the
// secondary, then language 9. With none of these present the result is "" (9, 9 with only 7 → "").
// Languages 0 and 0 fall straight to 9.
INSTANTIATE_TEST_SUITE_P(
    Table, StringTableFallback,
    ::testing::Values(FallbackCase{7, 9, {{9, u"en"}, {10, u"es"}}, u"en"},
                      FallbackCase{7, 9, {{10, u"es"}}, u""},
                      FallbackCase{10, 7, {{7, u"de"}, {9, u"en"}}, u"de"},
                      FallbackCase{10, 7, {{9, u"en"}, {10, u"es"}}, u"es"},
                      FallbackCase{10, 7, {{9, u"en"}}, u"en"},
                      FallbackCase{0, 0, {{9, u"en"}, {7, u"de"}}, u"en"},
                      FallbackCase{7, 9, {{7, u""}, {9, u"en"}}, u""},
                      FallbackCase{9, 7, {{7, u"de"}}, u"de"},
                      FallbackCase{9, 9, {{7, u"de"}}, u""},
                      FallbackCase{7, 7, {{10, u"es"}, {9, u"en"}}, u"en"}));

// A missing or null key makes every lookup fail and leaves the out parameters exactly as they
// were, including an entry the caller had filled.
TEST(StringTable, MissingKeyLeavesTheOutputsAlone) {
    RCPtr<LStringTable> table = new LStringTable({});
    WString text(u"kept");
    StringTableEntry entry = MakeEntry({{9, u"mine"}}, u"help");
    EXPECT_FALSE(table->GetString(u"NOPE", text));
    EXPECT_FALSE(table->GetString(nullptr, text));
    EXPECT_FALSE(table->GetHelpText(u"NOPE", text));
    EXPECT_FALSE(table->GetEntry(u"NOPE", entry));
    // RemoveEntry reports a missing key as E_INVALIDARG instead of returning false.
    EXPECT_EQ(table->RemoveEntry(u"NOPE", entry), E_INVALIDARG);
    EXPECT_TRUE(text == u"kept");
    EXPECT_TRUE(entry.help == u"help");
    EXPECT_EQ(entry.texts.size(), 1u);
}

// Copies the keys into standard strings so EXPECT_EQ can compare whole lists and print them on
// failure.
std::vector<std::u16string> Keys(const LStringTable::StringPairs& pairs) {
    std::vector<std::u16string> keys;
    for (int32_t i = 0; i < pairs.GetCount(); ++i) {
        keys.emplace_back(pairs[static_cast<uint32_t>(i)].first.View());
    }
    return keys;
}

// Keys are chosen so the prefix must match whole code units. "GHK" is shorter than the prefix,
// "ghk.a" differs in case, and "GHK." matches itself.
TEST(StringTable, PrefixSelectionIsCaseSensitiveAndKeyOrdered) {
    LStringTable::EntryMap entries;
    for (const char16_t* key : {u"GHK.b", u"ghk.a", u"GHK.", u"GHK", u"LHK.x", u"GHK.a"}) {
        entries.emplace(WString(key), MakeEntry({{9, key}}));
    }
    RCPtr<LStringTable> table = new LStringTable(entries);
    LStringTable::StringPairs pairs;
    // The stale pair shows that the call replaces the list's contents instead of appending.
    pairs.Add({WString(u"stale"), WString()});
    EXPECT_EQ(table->GetStringsWithPrefix(u"GHK.", pairs), S_OK);
    EXPECT_EQ(Keys(pairs), (std::vector<std::u16string>{u"GHK.", u"GHK.a", u"GHK.b"}));
    // The second member is the resolved text; each entry's language-9 text is its own key.
    EXPECT_TRUE(pairs[1].second == u"GHK.a");
    EXPECT_EQ(table->GetAllStrings(pairs), S_OK);
    // Sorting is by code unit, so upper-case keys come before "ghk.a", and "GHK" precedes "GHK.".
    EXPECT_EQ(Keys(pairs), (std::vector<std::u16string>{u"GHK", u"GHK.", u"GHK.a", u"GHK.b", u"LHK.x", u"ghk.a"}));
}

TEST(StringTable, SetEntryReplacesAllTextsOfAnExistingKey) {
    RCPtr<LStringTable> table = new LStringTable({});
    EXPECT_EQ(table->SetEntry(u"LABEL", MakeEntry({{9, u"Label"}, {7, u"Etikett"}})), S_OK);
    // S_FALSE marks a replacement. The old languages 9 and 7 are gone afterwards, so the new entry
    // is not merged with the old one.
    EXPECT_EQ(table->SetEntry(u"LABEL", MakeEntry({{10, u"Etiqueta"}}, u"new help")), S_FALSE);
    StringTableEntry entry;
    ASSERT_TRUE(table->GetEntry(u"LABEL", entry));
    EXPECT_TRUE(entry.help == u"new help");
    ASSERT_EQ(entry.texts.size(), 1u);
    EXPECT_TRUE(entry.texts.at(10) == u"Etiqueta");
    EXPECT_EQ(table->SetEntry(u"", entry), E_INVALIDARG);
    EXPECT_EQ(table->SetEntry(nullptr, entry), E_INVALIDARG);
}

// Removal hands the whole entry back and drops it from the table. The key stays in the global list
// that SetEntry added it to.
TEST(StringTable, RemoveEntryHandsTheEntryOutAndKeepsTheKeyList) {
    RCPtr<LStringTable> table = new LStringTable({});
    ASSERT_EQ(table->SetEntry(u"REMOVE_ME_KEY", MakeEntry({{9, u"gone"}}, u"h")), S_OK);
    StringTableEntry removed;
    EXPECT_EQ(table->RemoveEntry(u"REMOVE_ME_KEY", removed), S_OK);
    EXPECT_TRUE(removed.help == u"h");
    EXPECT_TRUE(removed.texts.at(9) == u"gone");
    WString text;
    EXPECT_FALSE(table->GetString(u"REMOVE_ME_KEY", text));
    const Array<WString>& keys = StringTableKeys();
    EXPECT_GE(keys.Find(WString(u"REMOVE_ME_KEY")), 0);
}

// The key list is shared by the whole process, so the keys carry a unique prefix. The test also
// relies on nothing else sorting between them.
TEST(StringTable, KeyListStaysSortedWithoutDuplicates) {
    LStringTable::EntryMap entries;
    for (const char16_t* key : {u"zz_keys_b", u"zz_keys_a", u"zz_keys_c"}) {
        entries.emplace(WString(key), StringTableEntry{});
    }
    RCPtr<LStringTable> made;
    // Building twice from the same map and adding an existing key must not duplicate anything. The
    // strict less-than check below would fail on any repeat.
    MakeStringTable(made, entries);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->primaryLanguage, 0);
    RCPtr<LStringTable> again;
    MakeStringTable(again, entries);
    AddStringTableKey(u"zz_keys_a");
    const Array<WString>& keys = StringTableKeys();
    for (int32_t i = 1; i < keys.GetCount(); ++i) {
        EXPECT_TRUE(keys[static_cast<uint32_t>(i - 1)] < keys[static_cast<uint32_t>(i)]);
    }
    const int32_t a = keys.Find(WString(u"zz_keys_a"));
    ASSERT_GE(a, 0);
    EXPECT_TRUE(keys[static_cast<uint32_t>(a + 1)] == u"zz_keys_b");
    EXPECT_TRUE(keys[static_cast<uint32_t>(a + 2)] == u"zz_keys_c");
}

// Only the plain constructor is used, so the key must not reach the global list.
TEST(StringTable, CopyDoesNotTouchTheKeyList) {
    LStringTable::EntryMap entries;
    entries.emplace(WString(u"only_in_a_copy_key"), StringTableEntry{});
    RCPtr<LStringTable> copy = new LStringTable(entries);
    EXPECT_LT(StringTableKeys().Find(WString(u"only_in_a_copy_key")), 0);
}

}  // namespace
}  // namespace Orvo
