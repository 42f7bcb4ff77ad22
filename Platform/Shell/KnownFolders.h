#pragma once
// The user's standard folders. Each honours its XDG variable when that holds an absolute path (a relative
// one is ignored, as the XDG rules say) and otherwise falls back below the home folder. The application
// data and documents folders are created when missing; an empty path means the folder cannot be known.
#include <filesystem>

namespace Platform {

std::filesystem::path GetHomeFolder();            // $HOME, else the password database
std::filesystem::path GetCommonAppDataFolder();   // $XDG_DATA_HOME, default ~/.local/share
std::filesystem::path GetLocalAppDataFolder();    // $XDG_CONFIG_HOME, default ~/.config
std::filesystem::path GetDocumentsFolder();       // $XDG_DOCUMENTS_DIR, default ~/Documents
std::filesystem::path GetTempFolder();            // $TMPDIR, default /tmp; not created
std::filesystem::path GetProgramFile();           // the running executable
std::filesystem::path GetProgramFolder();         // the folder of the running executable

}  // namespace Platform
