// The StringT member that replaces one text by another.
#include <string>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

// Replaces matches left to right and returns how many it replaced, up to maxCount (a negative
// maxCount never equals the count, so it means no limit); for example "aXbXc" with "X" to "--" and
// maxCount 1 gives "a--bXc" and 1.
template <class C, class Other>
int32_t StringT<C, Other>::Replace(const StringT& find, const StringT& replacement, int32_t maxCount)
    requires(kIsWide)
{
    // An empty find or an empty replacement leaves the text untouched and returns 0.
    if (maxCount == 0 || find.IsEmpty() || replacement.IsEmpty()) {
        return 0;
    }
    const auto text = View();
    const auto pattern = find.View();
    std::basic_string<C> result;
    int32_t replaced = 0;
    size_t from = 0;
    for (size_t found = text.find(pattern); found != std::basic_string_view<C>::npos;
         found = text.find(pattern, from)) {
        result.append(text.substr(from, found - from));
        result.append(replacement.View());
        from = found + pattern.size();
        if (++replaced == maxCount) {
            break;
        }
    }
    // Without a match the string is not reassigned.
    if (replaced > 0) {
        result.append(text.substr(from));
        *this = StringT(std::basic_string_view<C>(result));
    }
    return replaced;
}

template int32_t StringT<char16_t, char>::Replace(const StringT&, const StringT&, int32_t);

}  // namespace Orvo
