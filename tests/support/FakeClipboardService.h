#pragma once
// An in-memory clipboard for tests: behaves as the system clipboard does for this program, lets
// a test play another program copying text, and can be made unreachable.
#include "Platform/Window/ClipboardService.h"

#include <optional>
#include <string>

namespace Platform::Testing {

class FakeClipboardService final : public IClipboardService {
public:
    uint32_t GetSequenceNumber() override { return sequence_; }
    bool HasText() override { return text_.has_value() && !text_->empty(); }
    bool HoldsPrivateObject() override { return privateObject_; }
    ORVORESULT GetText(std::u16string& text) override;
    ORVORESULT SetText(std::u16string_view text) override;
    ORVORESULT SetPrivateObject() override;

    // Another program copies text (or, with nullopt, empties the clipboard).
    void SimulateOtherProgramCopy(std::optional<std::u16string> text);
    // While unavailable every read and write fails, as when the clipboard cannot be opened.
    void SetAvailable(bool available) { available_ = available; }

    int textReads = 0;   // successful GetText calls
    int textWrites = 0;  // successful SetText calls

private:
    void Change();

    std::optional<std::u16string> text_;
    bool privateObject_ = false;
    bool available_ = true;
    uint32_t sequence_ = 1;
};

}  // namespace Platform::Testing
