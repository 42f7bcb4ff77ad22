// The StringT members that cut a text at delimiter characters.
#include <algorithm>

#include "Utilities/Storage/StringArrayT.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::Tokenize(const StringT& delimiters)
    requires(kIsWide)
{
    // The copy keeps the text alive, because Assign overwrites *this while view still points into
    // the text.
    const StringT text(*this);
    const auto view = text.View();
    const auto set = delimiters.View();
    // std::min turns npos into view.size(), so a text made only of delimiters gives an empty
    // token.
    const size_t tokenStart = std::min(view.find_first_not_of(set), view.size());
    const size_t tokenEnd = std::min(view.find_first_of(set, tokenStart), view.size());
    // For "  ab,cd" with delimiters " ,": tokenStart 2 and tokenEnd 4 make *this "ab", and the
    // remainder returned is Mid(5), "cd".
    Assign(view.data() + tokenStart, static_cast<int32_t>(tokenEnd - tokenStart));
    // There is no remainder when no token was found or no delimiter follows the token.
    if (tokenStart == view.size() || tokenEnd >= view.size()) {
        return StringT();
    }
    return text.Mid(static_cast<int32_t>(tokenEnd + 1));
}

template <class C, class Other>
int32_t StringT<C, Other>::SplitInto(StringArrayT<C, Other>& out, const StringT& delimiters,
                                     bool keepTrailingEmpty) const
    requires(kIsWide)
{
    out.RemoveAll();
    // A text without any delimiter becomes a single piece holding the whole text.
    if (FindOneOf(delimiters, 0) < 0) {
        out.Add(*this);
        return 1;
    }
    StringT rest(*this);
    // Consecutive or leading delimiters yield empty pieces; "a,,b," split at "," gives "a", "",
    // "b", plus a final "" only when keepTrailingEmpty is set.
    while (!rest.IsEmpty()) {
        const int32_t found = rest.FindOneOf(delimiters, 0);
        const uint32_t length = rest.GetLength();
        const uint32_t pieceLength = found < 0 ? length : static_cast<uint32_t>(found);
        out.Add(rest.Mid(0, pieceLength));
        if (pieceLength < length) {
            // Drops the piece and the one delimiter after it; an emptied rest means the text ended
            // in a delimiter.
            rest = rest.Mid(static_cast<int32_t>(pieceLength + 1), length - pieceLength - 1);
            if (rest.IsEmpty() && keepTrailingEmpty) {
                out.Add(StringT());
            }
        } else {
            rest.Clear();
        }
    }
    return out.GetCount();
}

template <class C, class Other>
StringArrayT<C, Other> StringT<C, Other>::Split(const StringT& delimiters, bool keepTrailingEmpty) const
    requires(kIsWide)
{
    StringArrayT<C, Other> pieces;
    // The pieces are built by SplitInto, which empties the array first.
    SplitInto(pieces, delimiters, keepTrailingEmpty);
    return pieces;
}

template StringT<char16_t, char> StringT<char16_t, char>::Tokenize(const StringT&);
template int32_t StringT<char16_t, char>::SplitInto(StringArrayT<char16_t, char>&, const StringT&, bool) const;
template StringArrayT<char16_t, char> StringT<char16_t, char>::Split(const StringT&, bool) const;

}  // namespace Orvo
