#include "System/ClipBoard.h"

#include <string>

#include "Notification/NotificationCenterManager.h"
#include "Platform/Window/ClipboardService.h"
#include "System/EditRequests.h"
#include "System/StringWrapper.h"

namespace Orvo {
namespace {

// Clears the busy flag on every way out of SetText.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};

}  // namespace

RCPtr<LClipboard> LClipboard::Create() {
    return RCPtr<LClipboard>(new LClipboard());
}

ORVORESULT LClipboard::Initialize() {
    const RCPtr<LNotificationCenterManager>& manager = LNotificationCenterManager::GetInstance();
    const RCPtr<LNotificationCenter> center =
        manager ? manager->FindCenter(LNotificationCenterManager::GetApplicationCenterName()) : nullptr;
    return Initialize(ConstRCPtr<LNotificationDistributor>(center));
}

ORVORESULT LClipboard::Initialize(const ConstRCPtr<LNotificationDistributor>& center) {
    try {
        m_notificationHandler = LNotificationHandler<LClipboard>::Create(this);
        ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(&LClipboard::OnEditCutRequest, center,
                                                                    NID_EDIT_CUT_REQ));
        ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(&LClipboard::OnEditCopyRequest, center,
                                                                    NID_EDIT_COPY_REQ));
        ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(&LClipboard::OnEditPasteRequest, center,
                                                                    NID_EDIT_PASTE_REQ));
        ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(&LClipboard::OnEditDeleteRequest, center,
                                                                    NID_EDIT_DELETE_REQ));
    } catch (const std::exception&) {
        return E_FAIL;
    }
    m_initialized = true;
    return S_OK;
}

int LClipboard::OnEditCutRequest(const Sender&, const Received&) {
    PerformEditOnFocus(EDIT_CUT);
    return 1;
}

int LClipboard::OnEditCopyRequest(const Sender&, const Received&) {
    PerformEditOnFocus(EDIT_COPY);
    return 1;
}

int LClipboard::OnEditPasteRequest(const Sender&, const Received&) {
    PerformEditOnFocus(EDIT_PASTE);
    return 1;
}

int LClipboard::OnEditDeleteRequest(const Sender&, const Received&) {
    PerformEditOnFocus(EDIT_DELETE);
    return 1;
}

ConstRCPtr<LRefCountedObject> LClipboard::GetText() {
    Platform::IClipboardService& clipboard = Platform::GetClipboardService();
    if (clipboard.GetSequenceNumber() == m_cachedSequenceNumber) {
        return m_cachedObject;
    }
    // Our own object without a text form: the cached object is it.
    if (clipboard.HoldsPrivateObject()) {
        return m_cachedObject;
    }
    if (!clipboard.HasText()) {
        m_cachedObject = nullptr;
        return m_cachedObject;
    }
    std::u16string text;
    const ORVORESULT read = clipboard.GetText(text);
    if (FAILED(read)) {
        return m_cachedObject;
    }
    m_cachedObject = read == S_OK ? ConstRCPtr<LRefCountedObject>(MakeStringWrapper(WString(text))) : nullptr;
    m_cachedSequenceNumber = clipboard.GetSequenceNumber();
    return m_cachedObject;
}

ORVORESULT LClipboard::SetText(const ConstRCPtr<LRefCountedObject>& object) {
    if (m_busy) {
        return S_FALSE;
    }
    BusyScope busy(m_busy);
    // Cached before the system clipboard is touched, so that a refused write still reads back.
    m_cachedObject = object;
    if (!object) {
        return S_OK;
    }
    const ORVORESULT result = PutOnSystemClipboard(*object);
    m_cachedSequenceNumber = Platform::GetClipboardService().GetSequenceNumber();
    return result;
}

ORVORESULT LClipboard::PutOnSystemClipboard(const LRefCountedObject& object) {
    Platform::IClipboardService& clipboard = Platform::GetClipboardService();
    const auto* item = dynamic_cast<const LStringWrapper*>(&object);
    const ORVORESULT result = item ? clipboard.SetText(item->GetValue().View()) : clipboard.SetPrivateObject();
    return FAILED(result) ? E_FAIL : S_OK;
}

}  // namespace Orvo
