#pragma once
// Where a developer's skin sources live: the process-wide skin-source folder and the folders and files of
// the shared skin components below it. The shipped program configures no folder; then every folder and
// file asked for here is empty, so nothing is looked for anywhere on the file system.
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo::SkinUtils {

WString GetSkinSourceFolder();
bool HasSkinSourceFolder();
// A developer build (or a test) points the framework at a skin-source folder; empty removes it.
void SetSkinSourceFolder(const WString& folder);

// The skin-source folder joined with "Images", "SharedComponents/Images", "SharedComponents/Looks",
// "SharedComponents/NonClientLists" and "SharedComponents/Parts"; empty without a skin-source folder.
WString GetImagesFolder();
WString GetSharedImagesFolder();
WString GetSharedLooksFolder();
WString GetSharedNonClientListsFolder();
WString GetSharedPartsFolder();

// The shared file of that name (".lkd", ".ncl", ".vpt") when it exists, else empty.
WString GetLookFilePath(const WString& name);
WString GetNonClientListFilePath(const WString& name);
WString GetPartFilePath(const WString& name);

// The ".skn" file of a control skin: the class's folder under "AppSkins", then under
// "SharedComponents/Skins", named with the skin's file stem (MakeSkinFileStem) and ".skn". The readers always pass an empty suffix list, and no
// file naming by suffixes is settled, so the list does not take part. Empty when none exists.
WString FindSkinFile(const WString& className, const WString& skinName, const StringArray& suffixes);

// folder, the path separator and name; name alone when folder is empty.
WString JoinPath(const WString& folder, const WString& name);

}  // namespace Orvo::SkinUtils
