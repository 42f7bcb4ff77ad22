/*
 * Tests for exporting every string table of an application to a tab-separated localization
 * spreadsheet and for importing edited texts back. The Spreadsheet fixture builds an application
 * with two skins and a panel that has its own table; exports are compared byte for byte with a
 * fixture. AsSavedBySpreadsheet turns an export into the UTF-16 file a spreadsheet program saves.
 * DecodeUtf16LittleEndian and the import then read that file back, and DescribeTables flattens all
 * tables into one text so before and after can be compared. SpreadsheetCommands installs scripted
 * file dialogs and message boxes to drive the user-facing commands that choose files and report
 * errors.
 */
#include "Tools/LocalizationSpreadsheet.h"

#include "ExportFixture.h"
#include "Platform/Kernel/Utf.h"
#include "System/FileDialogServiceAccess.h"
#include "support/ScriptedFileDialogService.h"
#include "support/ScriptedMessageBoxService.h"

namespace Orvo {
namespace {

using namespace Orvo::Testing;

// Language id written as the "LOCALE 0012" column; 9 is the one written as "LOCALE 0009", as the
// import headers below show.
constexpr int32_t kFrench = 12;

// Builds an entry from a hint and (language, text) pairs; a repeated language keeps its last text.
StringTableEntry Entry(const char16_t* help, std::initializer_list<std::pair<int32_t, const char16_t*>> texts) {
    StringTableEntry entry;
    entry.help = WString(help);
    for (const auto& [language, text] : texts) {
        entry.texts[language] = WString(text);
    }
    return entry;
}

// Flattens an entry as "hint|lang=text|…". For example, the Main skin's title gives "title|9=My
// App|", and texts follow the map's iteration order, ascending by language in the expectations.
std::u16string Describe(const StringTableEntry& entry) {
    std::u16string text = std::u16string(entry.help.View()) + u"|";
    for (const auto& [language, value] : entry.texts) {
        text += Platform::Utf8ToUtf16(std::to_string(language)) + u"=" + std::u16string(value.View()) + u"|";
    }
    return text;
}

// Every entry of every table of the application, as one comparable text.
std::u16string DescribeTables(LApplicationDescriptor& application) {
    // Gathers every table of every skin and control, each keyed by its identifier, into one
    // collection.
    StringTableCollection tables;
    application.CollectStringTables(tables, false);
    std::u16string text;
    for (const auto& [identifier, table] : tables) {
        for (const auto& [key, entry] : table->GetEntries()) {
            text += std::u16string(identifier->GetText().View()) + u"/" + std::u16string(key.View()) + u":" +
                    Describe(entry) + u"\n";
        }
    }
    return text;
}

// What a spreadsheet program saves as tab-separated Unicode text: the quotes gone, inner quotes single,
// UTF-16LE with a byte-order mark and CR LF line ends.
std::vector<uint8_t> AsSavedBySpreadsheet(const std::string& exported) {
    // Drops the export's first three bytes before decoding the rest as UTF-8, then starts the
    // result with a U+FEFF mark.
    std::u16string text = Platform::Utf8ToUtf16(exported.substr(3));
    std::u16string saved = u"\xFEFF";
    size_t start = 0;
    // Walks the text field by field, split at tabs and newlines, and rebuilds each row with the
    // separators a spreadsheet writes.
    while (start < text.size()) {
        const size_t end = text.find_first_of(u"\t\n", start);
        std::u16string field = text.substr(start, end - start);
        // Only a field wrapped in quotes on both ends is unquoted; a lone quote or unwrapped text
        // is kept as it is.
        if (field.size() >= 2 && field.front() == u'"' && field.back() == u'"') {
            field = field.substr(1, field.size() - 2);
            // Searching again from at + 1 skips the quote just kept. For example, four quotes lose
            // the first of each pair and leave two.
            for (size_t at = field.find(u"\"\""); at != std::u16string::npos; at = field.find(u"\"\"", at + 1)) {
                field.erase(at, 1);
            }
        }
        // Newlines become CR LF and tabs stay tabs.
        saved += field + (text[end] == u'\n' ? u"\r\n" : u"\t");
        start = end + 1;
    }
    std::vector<uint8_t> bytes;
    // Writes each code unit low byte first, so the mark becomes FF FE and é becomes E9 00.
    for (const char16_t unit : saved) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

// Two skins, English and French texts, hints and texts with the characters the escapes deal with.
class Spreadsheet : public ::testing::Test {
protected:
    // The LABEL hint and English text hold a backslash, newline, tab and quotes. ONLY_FRENCH has
    // no English text, and the Dark skin has a table but no controls.
    Spreadsheet() {
        RCPtr<LControlDescriptor> panel = MakeControl(u"MyApp.MainPanel", u"mainPanel", u"", u"Main");
        panel->SetStringTable(MakeTable({{WString(u"LABEL"), Entry(u"back\\slash\nline\ttab \"q\"",
                                                                    {{9, u"Open\n\"file\"\tC:\\x"}, {kFrench, u"Ouvrir"}})},
                                         {WString(u"ONLY_FRENCH"), Entry(u"", {{kFrench, u"\u00e9t\u00e9"}})}}));
        RCPtrArray<LControlDescriptor> controls;
        controls.Add(panel);
        RCPtrArray<LAppSkin> skins;
        skins.Add(MakeAppSkin(u"Main", MakeTable({{WString(u"APP_TITLE"), Entry(u"title", {{9, u"My App"}})}}), controls));
        skins.Add(MakeAppSkin(u"Dark", MakeTable({{WString(u"APP_TITLE"), Entry(u"", {{kFrench, u"Mon"}, {9, u"Mine"}})}}),
                              RCPtrArray<LControlDescriptor>()));
        application = LApplicationDescriptor::Create(WString(u"MyApp"), skins);
    }

    // Returns the number of rows applied to existing entries, which is 4 after an unchanged round
    // trip even though no value changes.
    int32_t Import(const std::u16string& text) { return ImportLocalizationSpreadsheetText(*application, text); }

    RCPtr<LApplicationDescriptor> application;
};

TEST_F(Spreadsheet, ExportWritesEveryTableWithEscapedFields) {
    EXPECT_EQ(BuildLocalizationSpreadsheet(*application), Fixture("spreadsheet.ts8"));
}

// The four entries (LABEL, ONLY_FRENCH and both APP_TITLEs) are each matched once, and every table
// reads back identical.
TEST_F(Spreadsheet, ExportThenImportChangesNothing) {
    const std::u16string before = DescribeTables(*application);
    const std::u16string saved = DecodeUtf16LittleEndian(AsSavedBySpreadsheet(BuildLocalizationSpreadsheet(*application)));
    EXPECT_EQ(Import(saved), 4);
    EXPECT_EQ(DescribeTables(*application), before);
}

// Each text as the hint and the English and French texts of a string; an unchanged export read back
// leaves it as it was.
class SpreadsheetRoundTrip : public ::testing::TestWithParam<const char16_t*> {};

// One entry whose hint and both texts are the parameter, so one applied row is expected.
TEST_P(SpreadsheetRoundTrip, AnUnchangedExportReadBackChangesNothing) {
    RCPtr<LControlDescriptor> panel = MakeControl(u"MyApp.MainPanel", u"mainPanel", u"", u"Main");
    panel->SetStringTable(MakeTable({{WString(u"LABEL"), Entry(GetParam(), {{9, GetParam()}, {kFrench, GetParam()}})}}));
    RCPtrArray<LControlDescriptor> controls;
    controls.Add(panel);
    RCPtrArray<LAppSkin> skins;
    skins.Add(MakeAppSkin(u"Main", MakeTable({}), controls));
    const RCPtr<LApplicationDescriptor> application = LApplicationDescriptor::Create(WString(u"MyApp"), skins);
    const std::u16string before = DescribeTables(*application);
    const std::u16string saved = DecodeUtf16LittleEndian(AsSavedBySpreadsheet(BuildLocalizationSpreadsheet(*application)));
    EXPECT_EQ(ImportLocalizationSpreadsheetText(*application, saved), 1);
    EXPECT_EQ(DescribeTables(*application), before);
}

// Covers escape-like backslash sequences, a trailing backslash, tabs, newlines, quotes and doubled
// quotes, and CJK text. It also covers emoji beyond U+FFFF, including a skin-tone modifier and a
// flag pair.
INSTANTIATE_TEST_SUITE_P(Texts, SpreadsheetRoundTrip,
                         ::testing::Values(u"C:\\new\\temp", u"\\n and \\t", u"end\\", u"\\\\server\\share",
                                           u"tab\there", u"line\nfeed\n", u"\"quoted\" \"\"", u"\\\"\\",
                                           u"\u65e5\u672c\u8a9e \u4e2d\u6587 \ud55c\uad6d\uc5b4",
                                           u"\U0001F600 \U0001F44D\U0001F3FD \U0001F1E9\U0001F1EA"));

TEST_F(Spreadsheet, ImportReplacesTextsOfExistingEntriesOnly) {
    // French comes before English here, so the columns are matched by their headers, not their
    // position.
    const std::u16string header = u"APP\tCONTROL\tSKIN\tSTRING_ID\tHINT\tLOCALE 0012\tLOCALE 0009\r\n";
    // Only the first and last rows apply. The others have a lowercase app name, an unknown skin,
    // an unknown key, or too few cells, and a blank line is skipped. Rows may end with CR LF or LF
    // alone.
    const int32_t changed = Import(header +
                                   u"MyApp\t-App-:mainPanel\tMain\tLABEL\tnew\\\\nhint\\n\tOuvrir\\tle\t\r\n"
                                   u"myapp\t-App-:-Root-\tMain\tAPP_TITLE\tx\tx\tx\n"
                                   u"MyApp\t-App-:-Root-\tNope\tAPP_TITLE\tx\tx\tx\n"
                                   u"MyApp\t-App-:-Root-\tMain\tMISSING\tx\tx\tx\n"
                                   u"MyApp\t-App-:-Root-\tMain\tAPP_TITLE\tx\tx\n"
                                   u"\n"
                                   u"MyApp\t-App-:-Root-\tDark\tAPP_TITLE\t\t\tYours\n");
    // Two applied rows. In the Dark row only the English cell is filled, so the empty hint and
    // French cells leave those values as they were.
    EXPECT_EQ(changed, 2);
    StringTableEntry label;
    ASSERT_TRUE(application->GetAppSkins()[0]->GetTopLevelControls()[0]->GetStringTable()->GetEntry(u"LABEL", label));
    // The hint's doubled backslash is one again; the empty English cell leaves the English text.
    EXPECT_EQ(Describe(label), u"new\\nhint\n|9=Open\n\"file\"\tC:\\x|12=Ouvrir\tle|");
    StringTableEntry title;
    ASSERT_TRUE(application->GetAppSkins()[0]->GetStringTable()->GetEntry(u"APP_TITLE", title));
    EXPECT_EQ(Describe(title), u"title|9=My App|");
    ASSERT_TRUE(application->GetAppSkins()[1]->GetStringTable()->GetEntry(u"APP_TITLE", title));
    EXPECT_EQ(Describe(title), u"|9=Yours|12=Mon|");
}

// A sheet with only a French column sets the French text and leaves the English one.
TEST_F(Spreadsheet, LanguageColumnsAreReadAsTheyAreWritten) {
    EXPECT_EQ(Import(u"APP\tCONTROL\tSKIN\tSTRING_ID\tHINT\tLOCALE 0012\nMyApp\t-App-:-Root-\tMain\tAPP_TITLE\t\tMon\n"),
              1);
    StringTableEntry title;
    ASSERT_TRUE(application->GetAppSkins()[0]->GetStringTable()->GetEntry(u"APP_TITLE", title));
    EXPECT_EQ(Describe(title), u"|9=My App|12=Mon|");
}

// A language header that is not hex digits, is empty or is out of range throws invalid_argument. A
// sheet with no language column applies no row, and in every case the tables stay unchanged.
TEST_F(Spreadsheet, BadLanguageColumnChangesNothing) {
    const std::u16string before = DescribeTables(*application);
    for (const char16_t* column : {u"LOCALE 00x9", u"LOCALE ", u"LOCALE 99999"}) {
        const std::u16string text = u"APP\tCONTROL\tSKIN\tSTRING_ID\tHINT\t" + std::u16string(column) +
                                    u"\nMyApp\t-App-:-Root-\tMain\tAPP_TITLE\t\tMon\n";
        EXPECT_THROW(Import(text), std::invalid_argument);
    }
    EXPECT_EQ(Import(u"APP\tCONTROL\tSKIN\tSTRING_ID\tHINT\nMyApp\t-App-:-Root-\tMain\tAPP_TITLE\t\n"), 0);
    EXPECT_EQ(DescribeTables(*application), before);
}

// Decoding ends at the first zero code unit, and an odd trailing byte is dropped, as {'A', 0, 'B'}
// gives "A".
TEST(SpreadsheetDecoding, StopsAtTheFirstZeroCharacter) {
    EXPECT_EQ(DecodeUtf16LittleEndian({'A', 0, 0xE9, 0, 0, 0, 'B', 0, 'C'}), u"A\u00e9");
    EXPECT_EQ(DecodeUtf16LittleEndian({'A', 0, 'B'}), u"A");
}

// The commands: the file dialogs and message boxes are the scripted doubles.
class SpreadsheetCommands : public Spreadsheet {
protected:
    // Absolute path inside the scratch folder, the form the scripted dialog hands back as the
    // user's choice.
    std::string PathOf(const std::string& name) const { return (folder.Root() / name).string(); }

    // Members are built in declaration order, so the scratch folder exists and the doubles are
    // installed before any test body runs.
    SkinSourceScope folder{"spreadsheet"};
    OrvoTest::ScriptedFileDialogService dialogs;
    ScopedFileDialogService dialogScope{dialogs};
    Platform::Testing::ScriptedMessageBoxService boxes;
    Platform::ScopedMessageBoxService boxScope{boxes};
};

// The chosen file gets exactly what BuildLocalizationSpreadsheet returns. The dialog receives the
// title and initial folder, success shows no box, and a cancelled dialog returns S_FALSE without a
// box.
TEST_F(SpreadsheetCommands, ExportWritesTheChosenFile) {
    dialogs.QueueChoice({PathOf("strings.ts8")});
    EXPECT_EQ(ExportLocalizationSpreadsheet(*application, WString(u"/documents")), S_OK);
    EXPECT_EQ(folder.Read("strings.ts8"), BuildLocalizationSpreadsheet(*application));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].request.title, u"Save Localization Spreadsheet");
    EXPECT_EQ(dialogs.Calls()[0].request.initialFolder, u"/documents");
    EXPECT_TRUE(boxes.shown().empty());

    dialogs.QueueCancel();
    EXPECT_EQ(ExportLocalizationSpreadsheet(*application, WString(u"/documents")), S_FALSE);
    EXPECT_TRUE(boxes.shown().empty());
}

// A path in a folder that does not exist fails with a message box, and the folder is not created.
TEST_F(SpreadsheetCommands, FailedWriteIsShownToTheUser) {
    dialogs.QueueChoice({PathOf("missing/strings.ts8")});
    EXPECT_EQ(ExportLocalizationSpreadsheet(*application, WString()), E_FAIL);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(u"could not be written"), std::u16string::npos);
    EXPECT_FALSE(folder.Exists("missing"));
}

// The saved file is UTF-16LE with a mark. A missing file and a bad language header each return
// E_FAIL and show one box, two in all, while a cancelled dialog imports nothing and returns 0.
TEST_F(SpreadsheetCommands, ImportTakesTheChosenFileAndReportsWhatItCannotRead) {
    const std::vector<uint8_t> saved = AsSavedBySpreadsheet(BuildLocalizationSpreadsheet(*application));
    folder.Write("strings.txt", std::string(saved.begin(), saved.end()));
    dialogs.QueueChoice({PathOf("strings.txt")});
    EXPECT_EQ(ImportLocalizationSpreadsheet(*application, WString()), 4);
    EXPECT_EQ(dialogs.Calls()[0].request.title, u"Load Localization Spreadsheet");

    dialogs.QueueChoice({PathOf("missing.txt")});
    EXPECT_EQ(ImportLocalizationSpreadsheet(*application, WString()), E_FAIL);
    const std::u16string badHeader = u"A\tB\tC\tD\tE\tLOCALE x\n";
    // Writes the UTF-16 code units' raw bytes in the host's byte order, with no mark.
    folder.Write("bad.txt", std::string(reinterpret_cast<const char*>(badHeader.data()), badHeader.size() * 2));
    dialogs.QueueChoice({PathOf("bad.txt")});
    EXPECT_EQ(ImportLocalizationSpreadsheet(*application, WString()), E_FAIL);
    EXPECT_EQ(boxes.shown().size(), 2u);

    dialogs.QueueCancel();
    EXPECT_EQ(ImportLocalizationSpreadsheet(*application, WString()), 0);
}

}  // namespace
}  // namespace Orvo
