// The main control's output names: the name a source file gets, and the checks on an edited name. A name is
// always exactly one file name inside the chosen folder, at most 255 bytes long, ending in ".wav", and no
// two rows share one (letters compared without regard to ASCII case, as the pedal's card does).
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/TextBox.h"
#include "Panel/UI/MainControl.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

constexpr char16_t kInvalidNameCharacters[] = u"/\\:*?\"<>|";

bool IsInvalidNameCharacter(char16_t c) {
    return c < 0x20 || c == 0x7F || std::u16string_view(kInvalidNameCharacters).find(c) != std::u16string_view::npos;
}

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c; }

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

bool EndsWithWav(const WString& name) {
    const std::u16string_view text = name.View();
    return text.size() > 3 && EqualIgnoringAsciiCase(text.substr(text.size() - 4), u".WAV");
}


// The UTF-8 length of text.
size_t Utf8Length(std::u16string_view text) {
    size_t bytes = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// A name ending in a four-character extension, shortened before it until its UTF-8 form fits a file name;
// a character is never split.
WString FitToFileNameBytes(const WString& name) {
    std::u16string stem(name.View().substr(0, name.GetLength() - 4));
    const std::u16string_view extension = name.View().substr(name.GetLength() - 4);
    const size_t limit = static_cast<size_t>(LMainControl::kMaxOutputNameLength) - Utf8Length(extension);
    if (Utf8Length(stem) <= limit) {
        return name;
    }
    while (!stem.empty() && Utf8Length(stem) > limit) {
        const bool lowSurrogate = stem.back() >= 0xDC00 && stem.back() <= 0xDFFF;
        stem.pop_back();
        if (lowSurrogate && !stem.empty() && stem.back() >= 0xD800 && stem.back() <= 0xDBFF) {
            stem.pop_back();
        }
    }
    return WString(stem.c_str()) + WString(std::u16string(extension).c_str());
}

// The source name made a WAV name: cut before its first invalid character, ".wav" in place of a
// three-letter extension or appended.
WString WavNameOf(const WString& fileName) {
    WString name = fileName.Mid(0, LMainControl::kMaxOutputNameLength);
    for (int32_t i = static_cast<int32_t>(name.GetLength()) - 1; i >= 0; --i) {
        if (IsInvalidNameCharacter(name.View()[static_cast<size_t>(i)])) {
            name = name.Mid(0, i);
        }
    }
    if (name.GetLength() > 3 && EndsWithWav(name)) {
        return name;
    }
    if (name.GetLength() > 3 && name.View()[name.GetLength() - 4] == u'.') {
        return name.Mid(0, static_cast<int32_t>(name.GetLength()) - 4) + WString(u".wav");
    }
    std::u16string withoutStops;
    for (char16_t c : name.View()) {
        if (c != u'.') {
            withoutStops.push_back(c);
        }
    }
    return WString(withoutStops.c_str()) + WString(u".wav");
}

// The name without its extension and without the digits it ends in (all of it when it is only digits).
WString CounterBase(const WString& name) {
    const WString base = RemoveFileExtension(name);
    size_t end = base.GetLength();
    while (end > 0 && base.View()[end - 1] >= u'0' && base.View()[end - 1] <= u'9') {
        --end;
    }
    return end == 0 ? base : base.Mid(0, static_cast<int32_t>(end));
}

}  // namespace

// ---- Output names ----

bool LMainControl::IsSameOutputName(const WString& a, const WString& b) { return EqualIgnoringAsciiCase(a.View(), b.View()); }

bool LMainControl::IsNameListed(const WString& name, int32_t skippedRow) const {
    if (!fileList) {
        return false;
    }
    for (int32_t row = fileList->GetItemCount() - 1; row >= 0; --row) {
        if (row != skippedRow && IsSameOutputName(fileList->GetItemText(1, row), name)) {
            return true;
        }
    }
    return false;
}

WString LMainControl::MakeOutputFileName(const WString& fileName) const {
    WString name = FitToFileNameBytes(WavNameOf(fileName));
    for (uint64_t counter = 1; IsNameListed(name, -1); ++counter) {
        name = FitToFileNameBytes(CounterBase(name) + WString::FromUInt64(counter, 0) + WString(u".wav"));
    }
    return name;
}

bool LMainControl::IsValidOutputName(const WString& text, int32_t row) const {
    const std::u16string_view name = text.View();
    if (name.size() <= 3 || name.front() == u' ' || !EndsWithWav(text)) {
        return false;
    }
    for (char16_t c : name) {
        if (IsInvalidNameCharacter(c)) {
            return false;
        }
    }
    return Utf8Length(name) <= static_cast<size_t>(kMaxOutputNameLength) && !IsNameListed(text, row);
}

// ---- Editing ----

void LMainControl::SetUpNameEditor(LTextBox& editor) {
    editor.SetCharacterFilter(WString::GetValidFileNameCharacters(), true);
    editor.SetMaxLength(kMaxOutputNameLength);
    editor.SetAutoScroll(false, true);
    ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(
        &LMainControl::OnTextBoxValidating, ConstRCPtr<LNotificationDistributor>(&editor), NID_TEXTBOX_VALIDATING));
}

int LMainControl::OnItemControlCreated(const ConstRCPtr<LNotificationDistributor>&,
                                       const ConstRCPtr<LNotification>& notification) {
    const auto* row = dynamic_cast<const LListBoxItem*>(notification->payload.Get());
    if (auto* editor = row ? dynamic_cast<LTextBox*>(row->GetEditor().Get()) : nullptr) {
        SetUpNameEditor(*editor);
    }
    return 1;
}

int LMainControl::OnTextBoxValidating(const ConstRCPtr<LNotificationDistributor>& sender,
                                      const ConstRCPtr<LNotification>& notification) {
    auto* params = dynamic_cast<LTextValidationParams*>(const_cast<LRefCountedObject*>(notification->payload.Get()));
    if (params == nullptr) {
        return 1;
    }
    // The edited row is the one whose editor sent this, whatever is selected.
    const auto* editor = dynamic_cast<const LControl*>(sender.Get());
    const RCPtr<LListBox> names = GetNameColumn();
    const int32_t row = editor && names ? names->GetItemIndexOfRow(editor->GetParent().Get()) : -1;
    if (!IsValidOutputName(params->text, row)) {
        params->valid = false;
    }
    return 1;
}

}  // namespace Orvo
