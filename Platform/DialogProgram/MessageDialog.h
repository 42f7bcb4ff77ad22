#pragma once
// The message box of the dialog program: a GTK message dialog with the icon of the box's type, its buttons in
// the desktop's language (GTK's own translations), Return for the first button and Escape for the box's negative
// answer. A text of more lines than the screen holds is cut to them, ending with a line that tells how many more
// there were; what is still taller or wider than the screen scrolls inside the box, so the box stays on the screen.
#include <optional>
#include <string_view>

#include "Platform/Shell/FileDialogProtocol.h"

namespace DialogProgram {

// Shows the box and waits for the answer: the name of the button pressed, nullopt when the box was closed
// without one (Escape, the close box).
std::optional<std::string_view> RunMessageBox(const Platform::FileDialogArguments& arguments);

}  // namespace DialogProgram
