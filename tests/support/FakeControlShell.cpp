/*
 * Installs the fake as the control shell while it lives and numbers cursor names by their place in
 * cursorNames.
 */
#include "support/FakeControlShell.h"

namespace Orvo::Testing {

FakeControlShell::FakeControlShell() : m_previous(SetControlShell(this)) {}

FakeControlShell::~FakeControlShell() { SetControlShell(m_previous); }

int32_t FakeControlShell::GetApplicationCursor(const WString& cursorName) {
    for (size_t i = 0; i < cursorNames.size(); ++i) {
        if (cursorNames[i] == std::u16string(cursorName.View())) {
            // Handles start at 1, so with the default list UI_CURSOR_DROP_MOVE gives 2; 0 means
            // the name is not in the list.
            return static_cast<int32_t>(i + 1);
        }
    }
    return 0;
}

}  // namespace Orvo::Testing
