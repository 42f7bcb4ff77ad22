#include "Panel/UI/OutputFileExistsDialog.h"

#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "Controls/Label.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

template <class T>
RCPtr<T> FindRequiredChild(const LControl& parent, const char16_t* name) {
    RCPtr<T> child(dynamic_cast<T*>(parent.FindChild(WString(name)).Get()));
    if (!child) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    return child;
}

// The longest path the question shows whole: with the sentence around it, four lines of the shipped box.
constexpr uint32_t kLongestShownPath = 140;
// Of a longer path, this much of its start is shown; its end, with the file's name, fills the rest.
constexpr uint32_t kShownPathStart = 56;

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

WString LOutputFileExistsDialog::ShownPath(const WString& path) {
    const std::u16string_view text = path.View();
    if (text.size() <= kLongestShownPath) {
        return path;
    }
    size_t head = kShownPathStart;
    size_t tail = text.size() - (kLongestShownPath - kShownPathStart - 1);
    // A character is never split.
    head -= IsLowSurrogate(text[head]) ? 1 : 0;
    tail += IsLowSurrogate(text[tail]) ? 1 : 0;
    return WString((std::u16string(text.substr(0, head)) + u"\u2026" + std::u16string(text.substr(tail))).c_str());
}

LOutputFileExistsDialog::LOutputFileExistsDialog(const RCPtr<LControl>& parent, const WString& name)
    : LDialog(parent, name) {}

LOutputFileExistsDialog::~LOutputFileExistsDialog() = default;

ORVORESULT LOutputFileExistsDialog::Initialize() {
    const ORVORESULT base = LDialog::Initialize();
    m_notificationHandler = LNotificationHandler<LOutputFileExistsDialog>::Create(this);
    if (!m_notificationHandler) {
        return base;
    }
    m_infoLabel = FindRequiredChild<LLabel>(*this, u"labelInfoText");
    m_overwriteButton = FindRequiredChild<LButton>(*this, u"buttonOverwrite");
    m_skipButton = FindRequiredChild<LButton>(*this, u"buttonSkip");
    m_applyToAllButton = FindRequiredChild<LButton>(*this, u"buttonApplyToAll");
    // A click switches a choice button on; that change is what ends the dialog.
    m_overwriteButton->SetAutoValueSet(true);
    m_skipButton->SetAutoValueSet(true);
    m_notificationHandler->RegisterHandler(&LOutputFileExistsDialog::OnChoiceButton,
                                           ConstRCPtr<LNotificationDistributor>(m_overwriteButton.Get()),
                                           NID_VALUE_CHANGE);
    m_notificationHandler->RegisterHandler(&LOutputFileExistsDialog::OnChoiceButton,
                                           ConstRCPtr<LNotificationDistributor>(m_skipButton.Get()), NID_VALUE_CHANGE);
    return S_OK;
}

WString LOutputFileExistsDialog::FormatInfoText(const WString& format, const WString& path) {
    // The path goes in as it is: a translated text may hold other "%" signs, and a path may hold any.
    const int32_t at = format.Find(WString(u"%s"));
    if (at < 0) {
        return format;
    }
    WString text = format.Mid(0, static_cast<uint32_t>(at));
    text += path;
    text += format.Mid(at + 2);
    return text;
}

void LOutputFileExistsDialog::SetFileName(const WString& path) {
    if (!m_infoLabel) {
        return;
    }
    WString format;
    if (const RCPtr<LStringTable> table = m_infoLabel->GetStringTable()) {
        table->GetString(u"LABEL", format);
    }
    m_infoLabel->SetText(FormatInfoText(format, ShownPath(path)));
}

bool LOutputFileExistsDialog::IsOverwrite() const { return m_overwriteButton && m_overwriteButton->GetValue() >= 0.5; }

bool LOutputFileExistsDialog::IsApplyToAll() const {
    return m_applyToAllButton && m_applyToAllButton->GetValue() >= 0.5;
}

int LOutputFileExistsDialog::OnChoiceButton(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    EndDialog(1);
    return 0;
}

}  // namespace Orvo
