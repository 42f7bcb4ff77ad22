#pragma once
// DropTarget: the native window's part that takes files dragged from the desktop. The native window hands it
// the files of one drop as they arrive and, when the drop completes, the pointer position read then; the
// drop target offers the list to the control under that point through the root window's drag state, and
// hands it over when the control accepts. The drag sequence itself (enter, over, leave, drop) is open to a
// native window that reports the pointer while the files are dragged.
#include <cstdint>

#include "Application/RootWindow.h"

namespace Orvo {

class DropTarget {
public:
    // What a drag would do with the files: nothing, or copy them.
    static constexpr uint32_t DROPEFFECT_NONE = 0;
    static constexpr uint32_t DROPEFFECT_COPY = 1;

    // The native window keeps its root window and gives it here; null drops every offer.
    void SetRootWindow(const RCPtr<LRootWindow>& window) { m_rootWindow = window; }

    // ---- One drop as the desktop delivers it ----
    // Starts a new list of files.
    void BeginDrop();
    // Adds a file (its full path) to the list.
    void AddDroppedFile(const WString& path);
    // The drop completed with the pointer at screenPoint: the list is offered there and dropped when the
    // control accepts it. The effect: DROPEFFECT_COPY when a control took the files, else DROPEFFECT_NONE.
    uint32_t CompleteDrop(const PointL& screenPoint);

    // ---- The drag sequence ----
    // A drag of paths entered the window: the drag state starts afresh with them (empty paths are left out;
    // no list at all when none is left). effect: DROPEFFECT_NONE; the next DragOver decides.
    ORVORESULT DragEnter(const StringArray& paths, uint32_t* effect);
    // The pointer is at screenPoint: effect keeps only the copy effect when the control there takes the
    // files, else becomes DROPEFFECT_NONE.
    ORVORESULT DragOver(const PointL& screenPoint, uint32_t* effect);
    ORVORESULT DragLeave();
    // The files go to the control that accepted them; effect: the offered copy effect when it took them,
    // else DROPEFFECT_NONE. The drag state is cleared afterwards.
    ORVORESULT Drop(uint32_t* effect);

private:
    RCPtr<LRootWindow> m_rootWindow;
    StringArray m_pendingFiles;
};

}  // namespace Orvo
