// LLabel: look-dependent texts, focus refusal and the truncation tool tip.
#include "Controls/Label.h"

#include <cstdint>

#include "System/StringTable.h"

namespace Orvo {

namespace {

constexpr char16_t kLookTextPrefix[] = u"LABEL.LOOK.";

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

int32_t ReadLeadingDecimal(const WString& text) {
    const std::u16string_view view = text.View();
    size_t i = 0;
    while (i < view.size() && IsBlank(view[i])) {
        ++i;
    }
    bool negative = false;
    if (i < view.size() && (view[i] == u'+' || view[i] == u'-')) {
        negative = view[i] == u'-';
        ++i;
    }
    int64_t magnitude = 0;
    for (; i < view.size() && view[i] >= u'0' && view[i] <= u'9'; ++i) {
        // Digits past the 32-bit range only keep it at its end.
        if (magnitude <= INT32_MAX) {
            magnitude = magnitude * 10 + (view[i] - u'0');
        }
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX) {
        return INT32_MAX;
    }
    if (signedValue < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(signedValue);
}

LLabel::LLabel(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LLabel::~LLabel() = default;

ORVORESULT LLabel::ShowLook(int32_t index) {
    const ORVORESULT shown = SetLookWeight(static_cast<uint32_t>(index), 1.0f, true);
    if (FAILED(shown)) {
        return shown;
    }
    const RCPtr<LStringTable> table = GetStringTable();
    if (!table) {
        return shown;
    }
    const WString prefix(kLookTextPrefix);
    LStringTable::StringPairs entries;
    table->GetStringsWithPrefix(prefix, entries);
    // Every matching entry is applied in key order, so the last one wins.
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
        const Pair<WString, WString>& entry = entries.GetAt(static_cast<uint32_t>(i));
        if (ReadLeadingDecimal(entry.first.Mid(static_cast<int32_t>(prefix.GetLength()))) == index) {
            SetText(entry.second);
        }
    }
    return shown;
}

ORVORESULT LLabel::InitializeComplete() {
    SetNotFocusable(true);
    return S_OK;
}

WString LLabel::GetToolTipText() const {
    // Truncation is measured against the active look, which the const interface cannot reach.
    if (const_cast<LLabel*>(this)->IsTextTruncated()) {
        return text;
    }
    return LControl::GetToolTipText();
}

}  // namespace Orvo
