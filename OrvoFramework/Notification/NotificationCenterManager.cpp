/*
 * Keeps the process-wide list of centers behind one mutex. GetCenter looks a name up and creates
 * the center on a miss. ProcessAllQueues snapshots the list so that the queues are drained without
 * the lock held.
 */
#include "Notification/NotificationCenterManager.h"

#include "Notification/NotificationProcessState.h"

namespace Orvo {

namespace {

// Names that share one buffer are equal without comparing characters; otherwise their views are
// compared.
bool IsSameName(const WString& a, const WString& b) {
    if (a.GetBuffer().Get() == b.GetBuffer().Get()) {
        return true;
    }
    return a.View() == b.View();
}

}  // namespace

RCPtr<LNotificationCenterManager>& LNotificationCenterManager::GetInstance() {
    // What the centers use at exit is built first, so that it is destroyed after them.
    static const bool stateBuilt = (TouchNotificationRecyclePool(), TouchDistributorRegistry(), true);
    static RCPtr<LNotificationCenterManager> instance;
    (void)stateBuilt;
    // Once the application sets the reference to null, the next call builds a fresh manager.
    if (!instance) {
        instance = new LNotificationCenterManager;
    }
    return instance;
}

const WString& LNotificationCenterManager::GetApplicationCenterName() {
    static const WString name(u"application");
    return name;
}

RCPtr<LNotificationCenter> LNotificationCenterManager::FindCenter(const WString& name) const {
    CAutoLock lock(&m_mutex);
    for (int32_t i = 0; i < m_centers.GetCount(); ++i) {
        const RCPtr<LNotificationCenter>& center = m_centers.GetAt(static_cast<uint32_t>(i));
        if (IsSameName(center->GetName(), name)) {
            return center;
        }
    }
    return nullptr;
}

RCPtr<LNotificationCenter> LNotificationCenterManager::GetCenter(const WString& name) {
    if (name.IsEmpty()) {
        return nullptr;
    }
    // The lock spans both the lookup and the Add, so two threads cannot each create a center for
    // the same name.
    CAutoLock lock(&m_mutex);
    if (RCPtr<LNotificationCenter> found = FindCenter(name)) {
        return found;
    }
    RCPtr<LNotificationCenter> center = LNotificationCenter::Create(name);
    m_centers.Add(center);
    return center;
}

bool LNotificationCenterManager::ProcessAllQueues(bool idle) {
    RCPtrArray<LNotificationCenter, 1, 0> centers;
    {
        CAutoLock lock(&m_mutex);
        // The copy is made under the lock, so centers created while queues run do not change the
        // walk, and the copy keeps each center alive through its ProcessQueue.
        centers.Copy(m_centers);
    }
    bool pending = false;
    for (int32_t i = centers.GetCount() - 1; i >= 0; --i) {
        if (centers.GetAt(static_cast<uint32_t>(i))->ProcessQueue(idle)) {
            pending = true;
        }
    }
    return pending;
}

}  // namespace Orvo
