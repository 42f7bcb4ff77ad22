/*
 * Converts UTF-16 text to and from backslash escapes. Escaping doubles each backslash and turns
 * line feeds and tabs into backslash-n and backslash-t. Unescaping scans left to right, taking
 * each recognized pair whole, so an escaped backslash before n comes back as a backslash and n,
 * not a line feed.
 */
#include "Tools/BackslashEscapes.h"

namespace Orvo {

std::u16string EscapeWithBackslashes(std::u16string_view text) {
    std::u16string escaped;
    escaped.reserve(text.size());
    for (const char16_t unit : text) {
        if (unit == u'\\') {
            escaped += u"\\\\";
        } else if (unit == u'\n') {
            escaped += u"\\n";
        } else if (unit == u'\t') {
            escaped += u"\\t";
        } else {
            escaped.push_back(unit);
        }
    }
    return escaped;
}

std::u16string UnescapeBackslashes(std::u16string_view text) {
    std::u16string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
        if (text[i] == u'\\' && (next == u'\\' || next == u'n' || next == u't')) {
            plain.push_back(next == u'n' ? u'\n' : next == u't' ? u'\t' : u'\\');
            ++i;
        } else {
            plain.push_back(text[i]);
        }
    }
    return plain;
}

}  // namespace Orvo
