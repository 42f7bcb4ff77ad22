#pragma once
// LNotification: what a distributor hands to its clients, an interned identifier ("NID_...") and an
// optional payload object. Released notifications are recycled while recycling is on, so that the
// frequent mouse, idle and progress notifications allocate nothing in the steady state.
#include <atomic>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LNotification : public virtual LRefCountedObject {
public:
    // A notification for the identifier name; a recycled one when recycling is on. Null for a null or
    // empty name.
    static ConstRCPtr<LNotification> Create(const char16_t* name,
                                            const ConstRCPtr<LRefCountedObject>& payload = nullptr);
    // Always a newly allocated notification; null for a null or empty name.
    static ConstRCPtr<LNotification> CreateNew(const char16_t* name,
                                               const ConstRCPtr<LRefCountedObject>& payload = nullptr);

    // The last release drops the payload (unless the notification still waits in a queue) and hands the
    // notification to the recycle pool when recycling is on.
    int32_t Release() const override;
    ~LNotification() override;

    // The identifier atom: compare identifiers by pointer.
    const char16_t* name = nullptr;
    // The parameter object; handlers cast it to the class they expect. May be null.
    ConstRCPtr<LRefCountedObject> payload;
    // Set while the notification waits in a notification queue; only queues change it.
    mutable std::atomic<bool> posted{false};
    // Set while the last release is being turned into recycling.
    mutable bool recycling = false;

protected:
    LNotification(const char16_t* atom, const ConstRCPtr<LRefCountedObject>& payload);
};

// Switched on at application start-up; switching it off destroys every notification in the pool.
void SetNotificationRecycling(bool on);
bool IsNotificationRecyclingOn();
// The number of notifications waiting in the recycle pool.
int32_t GetRecycledNotificationCount();

}  // namespace Orvo
