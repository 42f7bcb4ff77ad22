/*
 * Maps the POSIX locale variables to a Windows language identifier through a small table of
 * two-letter codes. Chinese for Taiwan, Hong Kong and Macao is checked before that table, because
 * the plain "zh" entry would otherwise win. Any name the table does not know falls back to
 * English.
 */
#include "Application/UserLanguage.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace Orvo {

namespace {

constexpr int32_t kEnglish = 0x0409;

constexpr std::array<std::pair<std::string_view, int32_t>, 12> kLanguages{{
    {"en", 0x0409}, {"fr", 0x040C}, {"de", 0x0407}, {"es", 0x0C0A}, {"it", 0x0410}, {"ja", 0x0411},
    {"ko", 0x0412}, {"zh", 0x0804}, {"nl", 0x0413}, {"pt", 0x0816}, {"ru", 0x0419}, {"sv", 0x041D},
}};

// Chinese as written in Taiwan, Hong Kong and Macao: Traditional characters.
constexpr int32_t kTraditionalChinese = 0x0404;
constexpr std::array<std::string_view, 3> kTraditionalChineseTerritories{"TW", "HK", "MO"};

bool IsTraditionalChinese(std::string_view locale) {
    // The codeset (after '.') and the modifier (after '@') are cut off first. "zh_HK.UTF-8"
    // becomes "zh_HK" and the territory is "HK". The comparison is case-sensitive, so "zh_hk" does
    // not count.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (name.substr(0, 3) != "zh_") {
        return false;
    }
    const std::string_view territory = name.substr(3);
    for (const std::string_view traditional : kTraditionalChineseTerritories) {
        if (territory == traditional) {
            return true;
        }
    }
    return false;
}

}  // namespace

int32_t LanguageIdFromLocaleName(std::string_view locale) {
    if (IsTraditionalChinese(locale)) {
        return kTraditionalChinese;
    }
    // Only the part before '_', '.' or '@' is compared. "fr_FR.UTF-8" gives "fr", which maps to
    // 0x040C, and "zh_CN" gives "zh", which maps to 0x0804.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [code, id] : kLanguages) {
        if (language == code) {
            return id;
        }
    }
    return 0;
}

int32_t GetUserLanguageId() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        // The first variable that is set decides, as in the C library; "C" and "POSIX" mean English.
        const int32_t id = LanguageIdFromLocaleName(value);
        // An unknown value in an earlier variable ends the search. With LC_ALL="C" and
        // LANG="de_DE", the result is English, not German.
        return id != 0 ? id : kEnglish;
    }
    return kEnglish;
}

}  // namespace Orvo
