/*
 * Checks the built-in framework string table. Every call, even concurrent first calls, yields one
 * shared table. It holds 35 keys, each with text in every language of kFrameworkLanguages, and
 * translations keep the English printf conversions in the same order. Other tests cover how the
 * chosen user language id selects texts, with English as the fallback. Utf8 and Placeholders turn
 * WString texts into lists of std::string for comparison.
 */
#include "System/FrameworkStringTable.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Kernel/Utf.h"

namespace Orvo {
namespace {

std::string Utf8(const WString& text) { return Platform::Utf16ToUtf8(std::u16string(text.View())); }

// The printf conversions of a text, in order ("%%" is no placeholder).
std::vector<std::string> Placeholders(const std::string& text) {
    // The "%%" alternative is tried first at each position, so a literal percent is consumed whole
    // and then skipped rather than read as a conversion. For "100%% done %-5.2f" the result is
    // {"%-5.2f"}.
    static const std::regex conversion("%%|%[-+ #0-9.]*[a-zA-Z]");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator(); ++it) {
        if (it->str() != "%%") {
            found.push_back(it->str());
        }
    }
    return found;
}

TEST(FrameworkStringTable, EveryCallGivesTheSameTable) {
    ConstRCPtr<LStringTable> first = GetFrameworkStringTable();
    ConstRCPtr<LStringTable> second = GetFrameworkStringTable();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
}

// Eight threads race on the first call, and each stores the raw pointer it got. All must equal the
// first thread's pointer once every thread has joined.
TEST(FrameworkStringTable, FirstCallsFromManyThreadsShareOneTable) {
    std::vector<const LStringTable*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = GetFrameworkStringTable().Get(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const LStringTable* table : seen) {
        EXPECT_EQ(table, seen[0]);
    }
}

// ASSERT on the language count and on each language's presence stops at the first gap, so the at()
// call below never meets a missing language.
TEST(FrameworkStringTable, HoldsThirtyFiveKeysEachInAllNineLanguages) {
    const LStringTable::EntryMap& entries = GetFrameworkStringTable()->GetEntries();
    EXPECT_EQ(entries.size(), 35u);
    for (const auto& [key, entry] : entries) {
        SCOPED_TRACE(Utf8(key));
        EXPECT_TRUE(entry.help.IsEmpty());
        ASSERT_EQ(entry.texts.size(), std::size(kFrameworkLanguages));
        for (int32_t language : kFrameworkLanguages) {
            ASSERT_TRUE(entry.texts.count(language));
            EXPECT_FALSE(entry.texts.at(language).IsEmpty());
        }
    }
}

// English is compared with itself as well. Each of the two bracketed tags present in the English
// text must also appear in every translation.
TEST(FrameworkStringTable, TranslationsKeepTheEnglishPlaceholdersInOrder) {
    for (const auto& [key, entry] : GetFrameworkStringTable()->GetEntries()) {
        const std::string english = Utf8(entry.texts.at(kLanguageEnglish));
        for (const auto& [language, text] : entry.texts) {
            SCOPED_TRACE(Utf8(key) + " in language " + std::to_string(language));
            const std::string translated = Utf8(text);
            EXPECT_EQ(Placeholders(translated), Placeholders(english));
            for (const char* tag : {"[read_png_file]", "[write_png_file]"}) {
                if (english.find(tag) != std::string::npos) {
                    EXPECT_NE(translated.find(tag), std::string::npos);
                }
            }
        }
    }
}

// Every language must keep the support name given in the English text, a %d for the error id, and
// a double space between the two sentences.
TEST(FrameworkStringTable, ExceptionTextNamesKeldaneWithTwoSpacesInEveryLanguage) {
    LStringTable::Entry entry;
    ASSERT_TRUE(GetFrameworkStringTable()->GetEntry(u"EXCEPTION_ID", entry));
    for (const auto& [language, text] : entry.texts) {
        SCOPED_TRACE(language);
        const std::string translated = Utf8(text);
        EXPECT_NE(translated.find("Keldane"), std::string::npos);
        EXPECT_NE(translated.find("%d"), std::string::npos);
        EXPECT_NE(translated.find("  "), std::string::npos);
    }
}

// For language ids 17, 18 and 31748, the _SINGULAR and _PLURAL texts of each unit must be equal,
// while English must keep them different.
TEST(FrameworkStringTable, OneWordLanguagesShareSingularAndPlural) {
    const ConstRCPtr<LStringTable> table = GetFrameworkStringTable();
    for (const char16_t* unit : {u"HOURS", u"MINUTES", u"SECONDS"}) {
        LStringTable::Entry singular;
        LStringTable::Entry plural;
        ASSERT_TRUE(table->GetEntry((WString(unit) + WString(u"_SINGULAR")).GetString(), singular));
        ASSERT_TRUE(table->GetEntry((WString(unit) + WString(u"_PLURAL")).GetString(), plural));
        for (int32_t language : {17, 18, 31748}) {
            EXPECT_TRUE(singular.texts.at(language) == plural.texts.at(language)) << language;
        }
        EXPECT_FALSE(singular.texts.at(kLanguageEnglish) == plural.texts.at(kLanguageEnglish));
    }
}

// A table built from the same entries starts in English. With primary 1049 and secondary 1050,
// neither of which has text, it still falls back to English. Primary 7 has its own text.
TEST(FrameworkStringTable, UnsetLanguagesGiveEnglishAndFormatTheErrorId) {
    RCPtr<LStringTable> copy = new LStringTable(GetFrameworkStringTable()->GetEntries());
    WString text;
    ASSERT_TRUE(copy->GetString(u"EXCEPTION_ID", text));
    EXPECT_TRUE(text == u"The application has encountered Error ID %d.  Please contact Keldane Technical Support.");
    // The WString constructor fills the %d from 1234, giving the fully formatted message.
    const WString formatted(text.GetString(), 1234);
    EXPECT_TRUE(formatted ==
                u"The application has encountered Error ID 1234.  Please contact Keldane Technical Support.");
    copy->primaryLanguage = 1049;
    copy->secondaryLanguage = 1050;
    ASSERT_TRUE(copy->GetString(u"EDIT_PASTE", text));
    EXPECT_TRUE(text == u"Paste");
    copy->primaryLanguage = 7;
    ASSERT_TRUE(copy->GetString(u"EDIT_PASTE", text));
    EXPECT_TRUE(text == u"Einfügen");
    EXPECT_FALSE(copy->GetString(u"NOT_A_BUILT_IN_KEY", text));
}

struct UserLanguageCase {
    int32_t languageId;
    const char16_t* paste;
};

class FrameworkStringLanguage : public ::testing::TestWithParam<UserLanguageCase> {};

// The user's language reaches the built-in table whatever its region; Chinese follows its script, and a
// language the table lacks falls back to English.
TEST_P(FrameworkStringLanguage, GivesTheBuiltInTextsInTheUsersLanguage) {
    // This changes process-wide state, which the test sets back to 0x0409 at its end so later
    // tests see English again.
    SetFrameworkStringLanguage(GetParam().languageId);
    WString text;
    ASSERT_TRUE(GetFrameworkStringTable()->GetString(u"EDIT_PASTE", text));
    EXPECT_TRUE(text == WString(GetParam().paste)) << GetParam().languageId << ": " << text.ToUTF8().GetString();
    SetFrameworkStringLanguage(0x0409);
}

// Ids that differ only above the low ten bits, such as 0x0407 and 0x0C07, give the same text.
// 0x0419 has no text in the table and falls back to English. Chinese ids are split by script
// instead.
INSTANTIATE_TEST_SUITE_P(Table, FrameworkStringLanguage,
                         ::testing::Values(UserLanguageCase{0x0407, u"Einfügen"}, UserLanguageCase{0x0C07, u"Einfügen"},
                                           UserLanguageCase{0x0409, u"Paste"}, UserLanguageCase{0x0419, u"Paste"},
                                           UserLanguageCase{0x0C0A, u"Pegar"}, UserLanguageCase{0x0404, u"貼上"},
                                           UserLanguageCase{0x0C04, u"貼上"}, UserLanguageCase{0x0804, u"粘贴"}));

// Most ids reduce to their low ten bits, so 0x0C0A gives 10. The Chinese ids do not: 0x0404 and
// 0x0C04 give 31748 (0x7C04), while 0x0804 and 0x1004 give 4.
TEST(FrameworkStringLanguage, TellsTraditionalFromSimplifiedChinese) {
    EXPECT_EQ(FrameworkLanguageOf(0x0404), 31748);
    EXPECT_EQ(FrameworkLanguageOf(0x0C04), 31748);
    EXPECT_EQ(FrameworkLanguageOf(0x0804), 4);
    EXPECT_EQ(FrameworkLanguageOf(0x1004), 4);
    EXPECT_EQ(FrameworkLanguageOf(0x0407), 7);
    EXPECT_EQ(FrameworkLanguageOf(0x0C0A), 10);
}

// Every language must keep %d before %s, since printf matches arguments by position and a
// reordered translation would pair them wrongly.
TEST(FrameworkStringTable, GlMessagesPutTheNumberBeforeTheText) {
    for (const char16_t* key : {u"GL_ERROR_MESSAGE_GET_PROC_ADDRESS", u"GL_ERROR_MESSAGE_MAKE_CONTEXT_CURRENT"}) {
        LStringTable::Entry entry;
        ASSERT_TRUE(GetFrameworkStringTable()->GetEntry(key, entry));
        for (const auto& [language, text] : entry.texts) {
            EXPECT_EQ(Placeholders(Utf8(text)), (std::vector<std::string>{"%d", "%s"})) << language;
        }
    }
}

}  // namespace
}  // namespace Orvo
