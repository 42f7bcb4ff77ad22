/*
 * Implements LClipboard over the platform clipboard service. GetText compares the service's
 * sequence number with the one cached at the last read or write, and on a match hands back the
 * cached object without reading the system clipboard. SetText caches the object before writing it,
 * then records the new sequence number so the next GetText treats its own write as unchanged. A
 * busy flag, set and cleared by BusyScope, makes a SetText reached again during a write return
 * S_FALSE at once.
 */
#include "System/ClipBoard.h"

#include <string>

#include "Platform/Window/ClipboardService.h"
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
    // A failed read keeps both the cache and the old sequence number, so the next call reads
    // again.
    if (FAILED(read)) {
        return m_cachedObject;
    }
    // Only S_OK yields a string item; any other success code caches null.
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
    // Recorded even when the write failed, so the next read sees no change and returns the object
    // just cached.
    m_cachedSequenceNumber = Platform::GetClipboardService().GetSequenceNumber();
    return result;
}

ORVORESULT LClipboard::PutOnSystemClipboard(const LRefCountedObject& object) {
    Platform::IClipboardService& clipboard = Platform::GetClipboardService();
    // A string item goes on as text; any other object type goes on as a private marker.
    const auto* item = dynamic_cast<const LStringWrapper*>(&object);
    const ORVORESULT result = item ? clipboard.SetText(item->GetValue().View()) : clipboard.SetPrivateObject();
    return FAILED(result) ? E_FAIL : S_OK;
}

}  // namespace Orvo
