/*
 * Maps the platform shell-open result onto S_OK or E_FAIL, dropping the specific code.
 */
#include "Utilities/Storage/ShellOpen.h"

#include "Platform/Shell/ShellOpen.h"

namespace Orvo {

ORVORESULT ShellOpen(const WString& target) {
    return SUCCEEDED(Platform::ShellOpen(target.View())) ? S_OK : E_FAIL;
}

}  // namespace Orvo
