/*
 * Turns the application's string tables into a tab-separated sheet and takes an edited sheet back.
 * Export collects the tables and lists every language, English first. It writes a header of five
 * fixed columns (APP, CONTROL, SKIN, STRING_ID, HINT) plus one LOCALE column per language. Then it
 * writes one row per entry, all encoded as UTF-8 behind a byte-order mark. Import decodes the file
 * as UTF-16 little-endian and reads the languages from the header. It keeps only rows whose first
 * field is the application's name, parses each with ParseSpreadsheetRow and merges it into an
 * entry the table already has; rows for unknown entries change nothing.
 */
#include "Tools/LocalizationSpreadsheet.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "Application/BusyIndicator.h"
#include "ControlBase/Skin/JsonSkinStorageBackend.h"
#include "ControlBase/Skin/JsonTextFile.h"
#include "Platform/Kernel/Utf.h"
#include "Platform/Window/MessageBoxService.h"
#include "System/LFileDialog.h"
#include "Tools/BackslashEscapes.h"

namespace Orvo {

namespace {

constexpr char16_t kAppOwnerText[] = u"-App-";
constexpr char16_t kLocalePrefix[] = u"LOCALE ";
constexpr char16_t kCaption[] = u"Localization Spreadsheet";
// APP, CONTROL, SKIN, STRING_ID and HINT; the language columns start at this index.
constexpr int kFixedColumns = 5;

// Replaces every occurrence, never searching the inserted text again.
void ReplaceAllWide(std::u16string& text, std::u16string_view find, std::u16string_view replacement) {
    for (size_t at = text.find(find); at != std::u16string::npos; at = text.find(find, at + replacement.size())) {
        text.replace(at, find.size(), replacement);
    }
}

// Hints and texts alike: a backslash left single would come back as part of a line feed or a tab.
std::u16string EscapeField(std::u16string_view text) {
    std::u16string escaped = EscapeWithBackslashes(text);
    // Backslashes are escaped first; quotes are then doubled, the quoting rule of tab- and
    // comma-separated files, so an inner quote does not end the quoted cell.
    ReplaceAllWide(escaped, u"\"", u"\"\"");
    return escaped;
}

std::u16string Quoted(const std::u16string& text) { return u"\"" + text + u"\""; }

std::u16string ToStd(const WString& text) { return std::u16string(text.View()); }

// Every separator ends a field: "a", two tabs, "b" gives "a", "" and "b". A trailing separator
// adds an empty last field, and empty text still gives one field. The views point into text, which
// has to outlive them.
std::vector<std::u16string_view> SplitKeepingEmpty(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string_view> fields;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::u16string_view::npos; at = text.find(separator, start)) {
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

// Every language that has a text, in order of first occurrence, English first.
std::vector<int32_t> CollectLanguages(const StringTableCollection& tables) {
    // English is listed even when no entry has an English text, so the first LOCALE column is
    // always English. DataLine relies on that: it writes that column from the English text and
    // starts its loop at index 1.
    std::vector<int32_t> languages{kLanguageEnglish};
    for (const auto& [identifier, table] : tables) {
        for (const auto& [key, entry] : table->GetEntries()) {
            for (const auto& [language, text] : entry.texts) {
                if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
                    languages.push_back(language);
                }
            }
        }
    }
    return languages;
}

std::u16string ControlColumn(const LControlIdentifier& identifier) {
    const WString& owner = identifier.GetSkin()->GetOwner();
    // An empty owner is written as -App-, which ParseSpreadsheetRow turns back into an empty
    // owner.
    return (owner.IsEmpty() ? std::u16string(kAppOwnerText) : ToStd(owner)) + u":" + ToStd(identifier.GetName());
}

std::u16string HeaderLine(const std::vector<int32_t>& languages) {
    std::u16string line = u"APP\tCONTROL\tSKIN\tSTRING_ID\tHINT";
    for (const int32_t language : languages) {
        std::string number = std::to_string(language);
        // Padded to at least four digits: 9 becomes LOCALE 0009, and 1033 stays LOCALE 1033.
        number.insert(0, number.size() < 4 ? 4 - number.size() : 0, '0');
        line += u"\t" + std::u16string(kLocalePrefix) + Platform::Utf8ToUtf16(number);
    }
    return line + u"\n";
}

std::u16string DataLine(const std::u16string& prefix, const WString& key, const StringTableEntry& entry,
                        const std::vector<int32_t>& languages) {
    const auto english = entry.texts.find(kLanguageEnglish);
    // The hint and the English cell are always quoted, even when empty; any other language without
    // a text leaves an empty, unquoted cell.
    std::u16string line = prefix + ToStd(key) + u"\t" + Quoted(EscapeField(ToStd(entry.help))) + u"\t" +
                          Quoted(english == entry.texts.end() ? std::u16string() : EscapeField(ToStd(english->second)));
    for (size_t i = 1; i < languages.size(); ++i) {
        line += u"\t";
        if (const auto text = entry.texts.find(languages[i]); text != entry.texts.end()) {
            line += Quoted(EscapeField(ToStd(text->second)));
        }
    }
    return line + u"\n";
}

// The language of a header column, "LOCALE 0012" being 12: decimal, as the export writes it.
int32_t ParseLanguageColumn(std::u16string_view field) {
    // The prefix is optional, so LOCALE 0012 and 12 both give 12. Empty digits, anything after the
    // digits or a value above 0xFFFF raise.
    if (field.substr(0, std::size(kLocalePrefix) - 1) == kLocalePrefix) {
        field.remove_prefix(std::size(kLocalePrefix) - 1);
    }
    const std::string digits = Platform::Utf16ToUtf8(field);
    int32_t language = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), language);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || language > 0xFFFF) {
        throw std::invalid_argument("The column \"" + Platform::Utf16ToUtf8(field) +
                                    "\" names no language number (such as LOCALE 0009).");
    }
    return language;
}

void ShowError(const std::string& text) {
    Platform::GetMessageBoxService().Show(nullptr, Platform::Utf8ToUtf16(text), kCaption,
                                          Platform::MB_OK | Platform::MB_ICONERROR);
}

void MergeEntry(StringTableEntry& existing, const StringTableEntry& imported) {
    // The hint is always overwritten, even by an empty one. A text replaces only its own language,
    // so languages the row left empty keep their text.
    existing.help = imported.help;
    for (const auto& [language, text] : imported.texts) {
        existing.texts[language] = text;
    }
}

}  // namespace

std::string BuildLocalizationSpreadsheet(LApplicationDescriptor& application) {
    StringTableCollection tables;
    application.CollectStringTables(tables, false);
    const std::vector<int32_t> languages = CollectLanguages(tables);
    // A UTF-8 byte-order mark, then the header row.
    std::string bytes = "\xEF\xBB\xBF" + Platform::Utf16ToUtf8(HeaderLine(languages));
    const std::u16string appName = ToStd(application.GetName());
    for (const auto& [identifier, table] : tables) {
        // Built once per table: the application name, the control column and the skin name, each
        // followed by a tab; DataLine adds the string ID and the rest.
        const std::u16string prefix = appName + u"\t" + ControlColumn(*identifier) + u"\t" +
                                      ToStd(identifier->GetSkin()->GetSkinName()) + u"\t";
        for (const auto& [key, entry] : table->GetEntries()) {
            bytes += Platform::Utf16ToUtf8(DataLine(prefix, key, entry, languages));
        }
    }
    return bytes;
}

ORVORESULT ParseSpreadsheetRow(std::u16string_view line, const std::vector<int32_t>& languages,
                               RCPtr<LControlIdentifier>& identifier, WString& stringId, StringTableEntry& entry) {
    const std::vector<std::u16string_view> fields = SplitKeepingEmpty(line, u'\t');
    // Exactly five fixed fields plus one per language are needed; with 2 languages, a row needs 7
    // fields.
    if (fields.size() != languages.size() + kFixedColumns) {
        return E_FAIL;
    }
    const size_t colon = fields[1].find(u':');
    // The control field needs a colon with a name behind it, and the skin field must not be empty.
    // The part before the first colon is the owner.
    if (colon == std::u16string_view::npos || colon + 1 == fields[1].size() || fields[2].empty()) {
        return E_FAIL;
    }
    std::u16string_view owner = fields[1].substr(0, colon);
    if (owner == kAppOwnerText) {
        owner = std::u16string_view();
    }
    identifier = LControlIdentifier::Get(WString(owner), WString(fields[2]), WString(fields[1].substr(colon + 1)));
    if (!identifier) {
        return E_FAIL;
    }
    stringId = WString(fields[3]);
    entry.help = WString(std::u16string_view(UnescapeBackslashes(fields[4])));
    // Cleared so that a reused entry carries no texts from an earlier row.
    entry.texts.clear();
    for (size_t i = 0; i < languages.size(); ++i) {
        const std::u16string_view cell = fields[kFixedColumns + i];
        // An empty cell is a language the row has no text for; the first column of a language wins.
        if (!cell.empty() && entry.texts.count(languages[i]) == 0) {
            entry.texts[languages[i]] = WString(std::u16string_view(UnescapeBackslashes(cell)));
        }
    }
    return S_OK;
}

int32_t ImportLocalizationSpreadsheetText(LApplicationDescriptor& application, std::u16string_view text) {
    // A leading byte-order mark, which DecodeUtf16LittleEndian leaves in, is dropped.
    if (!text.empty() && text.front() == u'\xFEFF') {
        text.remove_prefix(1);
    }
    std::vector<std::u16string_view> lines = SplitKeepingEmpty(text, u'\n');
    // lines is never empty, since the split yields at least one field. Trailing carriage returns
    // are cut from the header; a header made only of carriage returns gives npos, and npos + 1
    // wraps to 0, giving an empty header.
    const std::vector<std::u16string_view> header =
        SplitKeepingEmpty(lines[0].substr(0, lines[0].find_last_not_of(u'\r') + 1), u'\t');
    // Fewer than six fields means there is no language column, so nothing is imported.
    if (header.size() < kFixedColumns + 1) {
        return 0;
    }
    std::vector<int32_t> languages;
    for (size_t i = kFixedColumns; i < header.size(); ++i) {
        languages.push_back(ParseLanguageColumn(header[i]));
    }
    int32_t changed = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::u16string_view line = lines[i];
        if (!line.empty() && line.back() == u'\r') {
            line.remove_suffix(1);
        }
        // The first field is the application name, and rows of other applications are skipped; a
        // line with no tab is compared whole. An empty line fails either this test or, when the
        // name is empty, the field count.
        if (line.substr(0, line.find(u'\t')) != application.GetName().View()) {
            continue;
        }
        RCPtr<LControlIdentifier> identifier;
        WString stringId;
        StringTableEntry imported;
        if (FAILED(ParseSpreadsheetRow(line, languages, identifier, stringId, imported))) {
            continue;
        }
        const RCPtr<LStringTable> table = application.FindStringTable(identifier);
        StringTableEntry existing;
        // Only entries the table already has are changed. Each such row counts once, even when its
        // texts equal the old ones.
        if (table && table->GetEntry(stringId.GetString(), existing)) {
            MergeEntry(existing, imported);
            table->SetEntry(stringId.GetString(), existing);
            ++changed;
        }
    }
    return changed;
}

std::u16string DecodeUtf16LittleEndian(const std::vector<uint8_t>& bytes) {
    std::u16string text;
    // Reads pairs of bytes, low byte first. An odd last byte is ignored, so the bytes 0x41 0x00
    // 0x42 give just "A".
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

ORVORESULT ExportLocalizationSpreadsheet(LApplicationDescriptor& application, const WString& documentsFolder) {
    const RCPtr<LFileDialog> dialog(new LFileDialog(documentsFolder));
    if (FAILED(dialog->ShowSaveDialog(WString(u"Tab Separated Values UTF-8 (*.ts8)|*.ts8|All Files (*.*)|*.*"),
                                      WString(u".ts8"), WString(u"Save Localization Spreadsheet"), -1))) {
        return S_FALSE;
    }
    try {
        const std::string bytes = BuildLocalizationSpreadsheet(application);
        // The file path is handed over as UTF-8. Any exception from building or writing is shown
        // to the user below.
        WriteJsonTextFile(std::filesystem::path(Platform::Utf16ToUtf8(dialog->GetFilePath().View())), bytes.data(),
                          bytes.size());
        return S_OK;
    } catch (const std::exception& error) {
        ShowError("The localization spreadsheet could not be written to " +
                  Platform::Utf16ToUtf8(dialog->GetFilePath().View()) + ":\n" + error.what());
        return E_FAIL;
    }
}

int32_t ImportLocalizationSpreadsheet(LApplicationDescriptor& application, const WString& documentsFolder) {
    BusyIndicator busy(u"Importing String Tables...");
    StringTableCollection tables;
    // A positive count from CollectStringTables ends the import with 0 before any dialog is shown;
    // the collected tables are not used further.
    if (application.CollectStringTables(tables, false) > 0) {
        return 0;
    }
    const RCPtr<LFileDialog> dialog(new LFileDialog(documentsFolder));
    if (FAILED(dialog->ShowOpenDialog(WString(u"Tab Separated Values Unicode (*.txt)|*.txt|All Files (*.*)|*.*"),
                                      WString(u".txt"), WString(u"Load Localization Spreadsheet"), false))) {
        return 0;
    }
    try {
        // The whole file is read and decoded before the import starts, so a read error raises here
        // and reaches the message box.
        const std::u16string text = DecodeUtf16LittleEndian(ReadFileBytes(dialog->GetFilePath()));
        return ImportLocalizationSpreadsheetText(application, text);
    } catch (const std::exception& error) {
        ShowError("The localization spreadsheet " + Platform::Utf16ToUtf8(dialog->GetFilePath().View()) +
                  " could not be imported:\n" + error.what());
        return E_FAIL;
    }
}

}  // namespace Orvo
