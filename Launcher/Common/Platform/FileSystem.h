#pragma once
// Folders and files as the launcher needs them: a private per-run folder, a folder tree, files
// that replace an earlier one only once they are complete, and a plain listing and deletion.
#include "Launcher/Common/Platform/LauncherPlatform.h"

namespace BramwickPlatform {

int32_t MakeFolder(const std::u16string& path);
int32_t MakeFolderTree(const std::u16string& path);
int32_t OpenOutputFile(const std::u16string& path, bool executable, std::unique_ptr<IOutputFile>& file);
std::optional<std::vector<std::u16string>> ListFolderEntries(const std::u16string& path);
bool DeleteOneFile(const std::u16string& path);
bool RemoveEmptyFolder(const std::u16string& path);

}  // namespace BramwickPlatform
