#include "Application/RootWindow.h"

#include "ControlBase/Control.h"

namespace Orvo {

LRootWindow::LRootWindow() = default;

LRootWindow::~LRootWindow() = default;

ORVORESULT LRootWindow::SetRootControl(const RCPtr<LControl>& control) {
    m_rootControl = control;
    return control ? control->SetRootWindow(RCPtr<LRootWindow>(this)) : S_OK;
}

}  // namespace Orvo
