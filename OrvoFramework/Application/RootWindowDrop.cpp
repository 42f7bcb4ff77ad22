// LRootWindow: the state of a file drag over the window: the files, the control under the cursor at the
// last drag-over and whether it takes them.
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"

namespace Orvo {

void LRootWindow::SetDragFiles(const RCPtr<LDragFileList>& files) { m_dragFiles = files; }

void LRootWindow::ClearDrag() {
    m_dragFiles = nullptr;
    m_dropTargetControl = nullptr;
    m_dropAccepted = false;
}

bool LRootWindow::DragOverAt(const PointL& point) {
    PointL local;
    const RCPtr<LControl> control = FindControlAt(point, local, false);
    // The control under the cursor is asked once while the cursor stays over it.
    if (control.Get() == m_dropTargetControl.Get()) {
        return m_dropAccepted;
    }
    m_dropTargetControl = control;
    // Over no control, or without files, nothing is offered: an earlier control's answer does not carry over.
    m_dropAccepted = control && m_dragFiles && control->CanAcceptFiles(*m_dragFiles);
    return m_dropAccepted;
}

ORVORESULT LRootWindow::DropFiles() {
    const RCPtr<LControl> target = m_dropTargetControl;
    if (!target || !m_dropAccepted || !m_dragFiles) {
        return S_FALSE;
    }
    const RCPtr<LDragFileList> files = m_dragFiles;
    return target->DropFiles(*files);
}

}  // namespace Orvo
