#pragma once
// LThreadWorker: a job a RetriggerableThreader runs on its worker thread.
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LThreadWorker : public virtual LRefCountedObject {
public:
    // Runs the job on data; the result is kept by the threader.
    virtual int DoWork(const ConstRCPtr<LRefCountedObject>& data) = 0;
};

}  // namespace Orvo
