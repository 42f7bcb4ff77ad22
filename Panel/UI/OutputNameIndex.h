#pragma once
// OutputNameIndex: the output names already listed, held once for a whole drop so that finding a free name
// for each dropped file is a look-up rather than a walk over every row. Names are compared as the pedal's
// card compares file names: equal but for the letter case of ASCII letters. It also remembers, for each
// name that needed a counter, where its search stopped, so a batch of files that share one name does not
// try every taken number again for each file.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

class OutputNameIndex {
public:
    // The longest output name, in bytes of its UTF-8 form.
    static constexpr size_t kMaxNameBytes = 255;

    void Add(const WString& name);
    bool Contains(const WString& name) const;
    // name when it is not listed, else the first free name of the counter rule: the name without its
    // extension and its trailing digits, a counter from 1, ".wav". The counter always survives: the part
    // before it is shortened until the whole name fits a file name.
    WString MakeUnique(const WString& name);

    // The length of text in UTF-8 bytes.
    static size_t Utf8Length(std::u16string_view text);
    // stem shortened by whole characters until stem followed by suffix fits a file name.
    static WString FitBeforeSuffix(std::u16string_view stem, std::u16string_view suffix);

private:
    struct SearchState {
        WString base;
        uint64_t counter = 1;
    };

    static std::u16string Folded(std::u16string_view name);

    std::unordered_set<std::u16string> names;
    // The state of the last counter search, by the exact base it started from.
    std::unordered_map<std::u16string, SearchState> searches;
};

}  // namespace Orvo
