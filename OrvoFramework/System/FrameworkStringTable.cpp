#include "System/FrameworkStringTable.h"

namespace Orvo {

namespace {

const LStringTable::EntryMap& FrameworkStringEntries() {
    static const LStringTable::EntryMap entries = BuildFrameworkStringEntries();
    return entries;
}

constexpr int32_t kPrimaryLanguageMask = 0x3FF;
constexpr int32_t kTraditionalChinese = 31748;
// The Windows identifiers of Chinese in Traditional characters: Taiwan, Hong Kong, Macao, and "zh-Hant".
constexpr int32_t kTraditionalChineseIds[] = {0x0404, 0x0C04, 0x1404, 0x7C04};

const RCPtr<LStringTable>& FrameworkTable() {
    // Built after the entry map, so destroyed before it at exit.
    static const RCPtr<LStringTable> table = [] {
        const LStringTable::EntryMap& entries = FrameworkStringEntries();
        RCPtr<LStringTable> made;
        return MakeStringTable(made, entries);
    }();
    return table;
}

}  // namespace

ConstRCPtr<LStringTable> GetFrameworkStringTable() { return FrameworkTable(); }

int32_t FrameworkLanguageOf(int32_t languageId) {
    for (const int32_t traditional : kTraditionalChineseIds) {
        if (languageId == traditional) {
            return kTraditionalChinese;
        }
    }
    return languageId & kPrimaryLanguageMask;
}

void SetFrameworkStringLanguage(int32_t languageId) {
    const RCPtr<LStringTable>& table = FrameworkTable();
    table->primaryLanguage = FrameworkLanguageOf(languageId);
    table->secondaryLanguage = kLanguageEnglish;
}

}  // namespace Orvo
