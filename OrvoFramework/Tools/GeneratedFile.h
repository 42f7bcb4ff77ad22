#pragma once
// The files the code export writes for developers: where they go below the skin-source folder, and how
// they replace an earlier version (whole or not at all, and not at all when the text is the same).
#include <string>
#include <string_view>

#include "Utilities/Storage/StringT.h"

namespace Orvo::SkinUtils {

// "AppSkins", "GeneratedCode", "AppSkins/SkeletonSources" and "SharedComponents/SkeletonTemplates" below the
// skin-source folder; empty without a skin-source folder, so nothing is ever written relative to the
// working directory.
WString GetCodeExportAppSkinsFolder();
WString GetCodeExportGeneratedCodeFolder();
WString GetSkeletonSourcesFolder();
WString GetSkeletonTemplatesFolder();

// The file's bytes up to its first zero byte; empty when it is missing or cannot be read.
std::string ReadTextUpToZero(const WString& path);

// Writes text as folder/name through a temporary file renamed into place. 1 (the file untouched) when it
// already holds exactly text, 0 after writing, E_FAIL when folder is empty or no folder. A write that
// fails raises the runtime error "failed to write file" and leaves the earlier file as it was.
ORVORESULT WriteGeneratedFile(const WString& folder, const WString& name, std::string_view text);
// The same without the comparison: the file is replaced even when its text is unchanged (0 or E_FAIL).
ORVORESULT ReplaceGeneratedFile(const WString& folder, const WString& name, std::string_view text);

// Creates folder and its missing parents; 0 when it then exists, E_FAIL otherwise (also for empty).
ORVORESULT CreateExportFolder(const WString& folder);

}  // namespace Orvo::SkinUtils
