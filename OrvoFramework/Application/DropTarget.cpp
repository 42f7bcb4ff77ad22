/*
 * Turns a completed desktop drop into the drag sequence: CompleteDrop takes the pending list and
 * runs DragEnter, DragOver and then either DragLeave or Drop against the root window's drag state.
 * DragEnter comes first because it clears the drag state and sets the file list that DragOver's
 * hit test and Drop use. Each step without a root window reports DROPEFFECT_NONE.
 */
#include "Application/DropTarget.h"

namespace Orvo {

void DropTarget::BeginDrop() { m_pendingFiles.SetCount(0); }

void DropTarget::AddDroppedFile(const WString& path) { m_pendingFiles.InsertAt(m_pendingFiles.GetCount(), path); }

uint32_t DropTarget::CompleteDrop(const PointL& screenPoint) {
    // The list is copied and emptied before the sequence runs, so the pending list is empty
    // whatever the outcome.
    const StringArray files = m_pendingFiles;
    m_pendingFiles.SetCount(0);
    uint32_t effect = DROPEFFECT_NONE;
    DragEnter(files, &effect);
    // DragEnter always writes NONE; copy is offered afresh for DragOver to keep or clear.
    effect = DROPEFFECT_COPY;
    DragOver(screenPoint, &effect);
    if (effect == DROPEFFECT_NONE) {
        DragLeave();
        return DROPEFFECT_NONE;
    }
    Drop(&effect);
    return effect;
}

ORVORESULT DropTarget::DragEnter(const StringArray& paths, uint32_t* effect) {
    if (effect == nullptr) {
        return E_INVALIDARG;
    }
    *effect = DROPEFFECT_NONE;
    if (!m_rootWindow) {
        return S_OK;
    }
    // A new drag is asked about its own files only.
    m_rootWindow->ClearDrag();
    // Only non-empty paths go in; with none left no list is set, and the cleared drag state holds
    // no files.
    const RCPtr<LDragFileList> list(new LDragFileList());
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        const WString& path = paths[static_cast<uint32_t>(i)];
        if (!path.IsEmpty()) {
            list->InsertAt(list->GetCount(), path);
        }
    }
    if (list->GetCount() > 0) {
        m_rootWindow->SetDragFiles(list);
    }
    return S_OK;
}

ORVORESULT DropTarget::DragOver(const PointL& screenPoint, uint32_t* effect) {
    if (effect == nullptr) {
        return E_INVALIDARG;
    }
    IWindowOSServices* services = m_rootWindow ? m_rootWindow->GetWindowServices() : nullptr;
    if (services == nullptr) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    const PointL client = services->ScreenToClient(screenPoint);
    // DragOverAt works in client coordinates; the &= keeps copy only if the caller offered it.
    if (m_rootWindow->DragOverAt(client)) {
        *effect &= DROPEFFECT_COPY;
    } else {
        *effect = DROPEFFECT_NONE;
    }
    return S_OK;
}

ORVORESULT DropTarget::DragLeave() {
    if (m_rootWindow) {
        m_rootWindow->ClearDrag();
    }
    return S_OK;
}

ORVORESULT DropTarget::Drop(uint32_t* effect) {
    if (effect == nullptr) {
        return E_INVALIDARG;
    }
    const uint32_t offered = *effect;
    *effect = DROPEFFECT_NONE;
    if (!m_rootWindow) {
        return S_OK;
    }
    // A local reference keeps the window alive through DropFiles and ClearDrag even if
    // m_rootWindow is replaced meanwhile.
    const RCPtr<LRootWindow> window = m_rootWindow;
    if (window->DropFiles() == S_OK) {
        *effect = offered & DROPEFFECT_COPY;
    }
    // The drag state is cleared whether or not the files were taken.
    window->ClearDrag();
    return S_OK;
}

}  // namespace Orvo
