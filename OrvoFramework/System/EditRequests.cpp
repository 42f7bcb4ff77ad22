#include "System/EditRequests.h"

namespace Orvo {
namespace {

// UI thread only, like everything that handles edit requests.
IEditFocus* installedFocus = nullptr;

IEditTarget* EditableFocusTarget() {
    if (!installedFocus) {
        return nullptr;
    }
    IEditTarget* target = installedFocus->GetFocusEditTarget();
    return target && target->IsEditable() ? target : nullptr;
}

}  // namespace

IEditFocus* SetEditFocus(IEditFocus* focus) {
    IEditFocus* previous = installedFocus;
    installedFocus = focus;
    return previous;
}

void PerformEditOnFocus(int32_t editCode) {
    IEditTarget* target = EditableFocusTarget();
    if (target && target->CanPerformEdit(editCode)) {
        // The control reports its own failures; the request has no one to report to.
        (void)target->PerformEdit(editCode);
    }
}

bool IsEditCommandAvailable(int32_t editCode) {
    IEditTarget* target = EditableFocusTarget();
    return target && target->CanPerformEdit(editCode);
}

}  // namespace Orvo
