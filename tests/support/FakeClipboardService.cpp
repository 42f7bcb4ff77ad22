/*
 * Keeps optional text, a private-object flag and an availability switch. Every change bumps a
 * sequence number.
 */
#include "support/FakeClipboardService.h"

namespace Platform::Testing {

void FakeClipboardService::Change() {
    // Wraps from 0xFFFFFFFF to 1, skipping 0.
    if (++sequence_ == 0) sequence_ = 1;
}

ORVORESULT FakeClipboardService::GetText(std::u16string& text) {
    if (!available_) return E_FAIL;
    // Missing or empty text gives S_FALSE.
    if (!HasText()) return S_FALSE;
    text = *text_;
    ++textReads;
    return S_OK;
}

ORVORESULT FakeClipboardService::SetText(std::u16string_view text) {
    if (!available_) return E_FAIL;
    // Text is cut at the first NUL: "ab\0cd" stores "ab".
    text_ = std::u16string(text.substr(0, text.find(u'\0')));
    privateObject_ = false;
    ++textWrites;
    Change();
    return S_OK;
}

ORVORESULT FakeClipboardService::SetPrivateObject() {
    if (!available_) return E_FAIL;
    text_.reset();
    privateObject_ = true;
    Change();
    return S_OK;
}

// Works even while the clipboard is unavailable.
void FakeClipboardService::SimulateOtherProgramCopy(std::optional<std::u16string> text) {
    text_ = std::move(text);
    privateObject_ = false;
    Change();
}

}  // namespace Platform::Testing
