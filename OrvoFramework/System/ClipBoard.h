#pragma once
// LClipboard, the framework's one clipboard: puts text (or any framework object) on the system
// clipboard and hands the contents back as an object. What it last read or put there is kept and handed
// back again until the system clipboard's sequence number says that the contents changed.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Platform/Kernel/Types.h"

namespace Orvo {

class LClipboard : public virtual LRefCountedObject {
public:
    static RCPtr<LClipboard> Create();

    // The contents: a string item (MakeStringWrapper) for text, the object last set for one of this
    // program's objects, null for an empty clipboard. When the clipboard cannot be read, what was last
    // read or set.
    ConstRCPtr<LRefCountedObject> GetText();
    // Puts a string item on the clipboard as text, any other object as a private object that other
    // programs see as no text; null only forgets the cached object (another program took the
    // clipboard). The object is cached even when the system clipboard refuses it: 0, E_FAIL, or 1 for a
    // nested call while a SetText runs.
    ORVORESULT SetText(const ConstRCPtr<LRefCountedObject>& object);

protected:
    LClipboard() = default;

private:
    ORVORESULT PutOnSystemClipboard(const LRefCountedObject& object);

    uint32_t m_cachedSequenceNumber = 0;
    ConstRCPtr<LRefCountedObject> m_cachedObject;
    bool m_busy = false;
};

}  // namespace Orvo
