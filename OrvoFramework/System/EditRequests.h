#pragma once
// The four edit requests (delete, cut, copy, paste) as they reach the control that has the keyboard
// focus. The clipboard turns the edit-request notifications into PerformEditOnFocus; text boxes and
// menus ask IsEditCommandAvailable whether a command can run now.
#include <cstdint>

#include "Platform/Kernel/Types.h"

namespace Orvo {

// The edit codes passed to the edit target.
constexpr int32_t EDIT_DELETE = 0;
constexpr int32_t EDIT_CUT = 1;
constexpr int32_t EDIT_COPY = 2;
constexpr int32_t EDIT_PASTE = 3;

// What a control that takes edit commands answers.
class IEditTarget {
public:
    virtual ~IEditTarget() = default;
    virtual bool IsEditable() const = 0;
    // Whether the operation can run now (a selection to copy, text to paste, ...).
    virtual bool CanPerformEdit(int32_t editCode) const = 0;
    virtual ORVORESULT PerformEdit(int32_t editCode) = 0;
};

// Finds the edit target of the active root window's focus control. The application installs one that
// walks its root windows; the target need only stay valid until the edit call returns.
class IEditFocus {
public:
    virtual ~IEditFocus() = default;
    // Null when there is no active root window, no focus control or no edit target.
    virtual IEditTarget* GetFocusEditTarget() = 0;
};

// Installs the focus finder (null: none, so edit requests do nothing); returns the one installed before.
IEditFocus* SetEditFocus(IEditFocus* focus);

// Carries the edit out on the focus control's edit target when it is editable and can perform it now.
void PerformEditOnFocus(int32_t editCode);
// Whether PerformEditOnFocus would carry the edit out.
bool IsEditCommandAvailable(int32_t editCode);

}  // namespace Orvo
