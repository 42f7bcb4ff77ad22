#pragma once
// Where a developer's skin sources live: the process-wide skin-source folder, the folders and files of the
// skin components below it, and the choice among the variants of a control skin's file. The shipped
// program configures no folder; then every folder and file asked for here is empty, so nothing is looked
// for, or written, anywhere on the file system.
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LSkinDescriptor;

// A private duplicate (same name, look entries without overrides) of the registered control skin
// (owner, skinName) for the skin editor to work on; null when no such skin is registered.
RCPtr<LSkinDescriptor> CopySkinDescriptor(const WString& owner, const WString& skinName);

}  // namespace Orvo

namespace Orvo::SkinUtils {

WString GetSkinSourceFolder();
bool HasSkinSourceFolder();
// A developer build (or a test) points the framework at its skin sources before the control factory is
// made. The folder must be absolute; trailing separators are dropped. False (and no folder) for a
// relative path; empty removes the folder.
bool SetSkinSourceFolder(const WString& folder);

// The skin-source folder joined with "AppSkins", "Images", "GeneratedCode" and the folders below
// "SharedComponents"; empty without a skin-source folder.
WString GetAppSkinsFolder();
WString GetImagesFolder();
WString GetGeneratedCodeFolder();
WString GetSharedImagesFolder();
WString GetSharedLooksFolder();
WString GetSharedNonClientListsFolder();
WString GetSharedSkinsFolder();
WString GetSharedPartsFolder();

// The shared file of that name (".lkd", ".ncl", ".vpt") when it exists, else empty.
WString GetLookFilePath(const WString& name);
WString GetNonClientListFilePath(const WString& name);
WString GetPartFilePath(const WString& name);

// The ".skn" file of a control skin under an application skin with those suffixes: the best variant in
// the class's folder under "AppSkins", then under "SharedComponents/Skins" (FindBestSkinFile). Empty
// when there is none.
WString FindSkinFile(const WString& className, const WString& skinName, const StringArray& suffixes);
// The best ".skn" file for skinName among folders, in folder order. Files are named by the skin's file
// stem, optionally "--" and suffixes joined by "_"; stem and suffixes match without regard to case. A
// variant scores the sum of its suffixes' weights among the wanted ones (the first wanted suffix weighs
// most) and is never used with a suffix that is not wanted; the first file of the best score wins, a
// file that has every wanted suffix at once. Empty entries are removed from suffixes; a skin name that is
// empty or holds "--" has no file.
WString FindBestSkinFile(const WString& skinName, StringArray& suffixes, const StringArray& folders);
// Splits the name of a ".skn" file (the extension matched exactly) into the skin name and the suffixes
// after "--". S_OK, or E_INVALIDARG for another extension, an empty name or a name beginning with "--".
ORVORESULT ParseSkinFileName(const WString& path, WString& skinName, StringArray& suffixes);

// Fills names with the sorted skin names of the registered skins of className; returns their number.
int32_t GetSkinNames(const WString& className, StringArray& names);

// folder, the path separator and name; name alone when folder is empty.
WString JoinPath(const WString& folder, const WString& name);

}  // namespace Orvo::SkinUtils
