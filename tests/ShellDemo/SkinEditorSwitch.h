#pragma once
// The demonstration program's switch "--skin-editor <skin-source folder>": the program starts with the skin
// editor open on its own descriptor. The folder becomes the framework's skin-source folder, so the descriptor
// is read from it and the editor's export writes back to it; a folder without a descriptor first gets the
// program's built-in one. The editor's own skin "Framework.Skinning" is built into the program and joins the
// descriptor when the folder does not supply it.
#include <string>

#include "Platform/Kernel/Types.h"

namespace Orvo {
class LControlFactory;
}

namespace Orvo::ShellDemo {

class SkinEditorSwitch {
public:
    static constexpr const char* kSwitch = "--skin-editor";

    // Reads the switch from the arguments: true with folder set when it is there with its folder, true with
    // folder empty when it is not there, false with error when it lacks its folder.
    static bool Find(int argc, char** argv, std::string& folder, std::string& error);

    // Before the control factory is made: makes folder absolute, creates it when missing, writes the
    // built-in descriptor into it as "AppSkins/Application.dsc" (where the editor exports it) when it has no
    // descriptor there or at its top (an existing one is never replaced) and points the framework at it.
    // False with error, the framework left as it was, when that fails.
    static bool PrepareSourceFolder(const std::string& folder, std::string& error);

    // Appends the built-in "Framework.Skinning" to the factory's descriptor unless it has that skin already.
    // S_OK, or E_FAIL when the program lacks the skin or the factory has no descriptor.
    static ORVORESULT AddEditorSkin(LControlFactory& factory);

    // Asks the application, through its notification center, to open the application editor.
    static void PostOpenEditorRequest();
};

}  // namespace Orvo::ShellDemo
