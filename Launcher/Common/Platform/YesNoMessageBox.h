#pragma once
// The launcher's one question, in an SDL2 message box without an owner window. A box that cannot
// be shown (no display) counts as the answer No, so nothing is removed unasked.
#include "Launcher/Common/Platform/LauncherPlatform.h"

namespace BramwickPlatform {

int32_t ShowYesNoMessageBox(const std::u16string& text, const std::u16string& caption);

}  // namespace BramwickPlatform
