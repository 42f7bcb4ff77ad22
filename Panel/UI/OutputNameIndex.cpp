#include "Panel/UI/OutputNameIndex.h"

#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The name without its extension and without the digits it ends in (all of it when it is only digits).
WString CounterBase(const WString& name) {
    const WString base = RemoveFileExtension(name);
    size_t end = base.GetLength();
    while (end > 0 && base.View()[end - 1] >= u'0' && base.View()[end - 1] <= u'9') {
        --end;
    }
    return end == 0 ? base : base.Mid(0, static_cast<uint32_t>(end));
}

std::u16string Numbered(uint64_t counter) {
    return std::u16string(WString::FromUInt64(counter, 0).View()) + u".wav";
}

}  // namespace

size_t OutputNameIndex::Utf8Length(std::u16string_view text) {
    size_t bytes = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

WString OutputNameIndex::FitBeforeSuffix(std::u16string_view stem, std::u16string_view suffix) {
    const size_t suffixBytes = Utf8Length(suffix);
    const size_t limit = suffixBytes < kMaxNameBytes ? kMaxNameBytes - suffixBytes : 0;
    // Whole characters are taken from the front while they fit: one pass, however long the stem.
    size_t kept = 0;
    size_t bytes = 0;
    while (kept < stem.size()) {
        const size_t width = IsHighSurrogate(stem[kept]) && kept + 1 < stem.size() && IsLowSurrogate(stem[kept + 1]) ? 2 : 1;
        const size_t characterBytes = Utf8Length(stem.substr(kept, width));
        if (bytes + characterBytes > limit) {
            break;
        }
        bytes += characterBytes;
        kept += width;
    }
    return WString((std::u16string(stem.substr(0, kept)) + std::u16string(suffix)).c_str());
}

std::u16string OutputNameIndex::Folded(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - 0x20);
        }
    }
    return folded;
}

void OutputNameIndex::Add(const WString& name) { names.insert(Folded(name.View())); }

bool OutputNameIndex::Contains(const WString& name) const { return names.count(Folded(name.View())) > 0; }

WString OutputNameIndex::MakeUnique(const WString& name) {
    if (!Contains(name)) {
        return name;
    }
    // Each step takes its base from the name it tried last, as the rule reads; a base made only of digits
    // therefore grows with every counter. Names are only added while an index lives, so a search may go on
    // where the last one from the same base stopped: every name it passed is still taken.
    const std::u16string start(CounterBase(name).View());
    SearchState state{WString(start.c_str()), 1};
    if (const auto found = searches.find(start); found != searches.end()) {
        state = found->second;
    }
    for (;;) {
        const std::u16string suffix = Numbered(state.counter);
        const WString candidate = FitBeforeSuffix(state.base.View(), suffix);
        if (!Contains(candidate)) {
            searches[start] = state;
            return candidate;
        }
        // The next base comes from the whole candidate, before any shortening, so the base never shrinks. Only a
        // base of digits grows, and no name uses more of it than a file name holds: the rest is never read.
        state.base = CounterBase(state.base + WString(suffix.c_str()));
        if (state.base.GetLength() > kMaxNameBytes) {
            state.base = state.base.Mid(0, static_cast<uint32_t>(kMaxNameBytes));
        }
        ++state.counter;
    }
}

}  // namespace Orvo
