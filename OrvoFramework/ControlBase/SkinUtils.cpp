/*
 * Skin-source paths are built from one process-wide folder string. Each folder getter joins a
 * fixed subfolder name to that folder. Each file getter joins a name and an extension to such a
 * folder and returns the path only when that file exists. An empty folder makes every getter
 * return empty before any file is checked. SetSkinSourceFolder changes the folder for all later
 * calls.
 */
#include "ControlBase/SkinUtils.h"

#include "ControlBase/JsonTextFile.h"
#include "ControlBase/SkinStorageNames.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo::SkinUtils {

namespace {

// The string is made with new and never deleted, so it is never destroyed: calls made while static
// objects are torn down still find it.
WString& SkinSourceFolder() {
    static WString& folder = *new WString();
    return folder;
}

// The empty check is needed because JoinPath with an empty folder returns the name alone; without
// it, no source folder would give the bare relative subfolder name instead of empty.
WString SourceSubFolder(const char16_t* subFolder) {
    const WString root = GetSkinSourceFolder();
    return root.IsEmpty() ? WString() : JoinPath(root, WString(subFolder));
}

// Empty folder or name gives empty at once. Otherwise the path is folder, separator, name and
// extension, kept only when FileExists finds it.
WString ExistingFile(const WString& folder, const WString& name, const char16_t* extension) {
    if (folder.IsEmpty() || name.IsEmpty()) {
        return WString();
    }
    const WString path = JoinPath(folder, name + WString(extension));
    return FileExists(path) ? path : WString();
}

}  // namespace

WString GetSkinSourceFolder() { return SkinSourceFolder(); }
bool HasSkinSourceFolder() { return !SkinSourceFolder().IsEmpty(); }
void SetSkinSourceFolder(const WString& folder) { SkinSourceFolder() = folder; }

WString GetImagesFolder() { return SourceSubFolder(SkinStorageNames::kImagesFolder); }
WString GetSharedImagesFolder() { return SourceSubFolder(SkinStorageNames::kSharedImagesFolder); }
WString GetSharedLooksFolder() { return SourceSubFolder(SkinStorageNames::kSharedLooksFolder); }
WString GetSharedNonClientListsFolder() { return SourceSubFolder(SkinStorageNames::kSharedNonClientListsFolder); }
WString GetSharedPartsFolder() { return SourceSubFolder(SkinStorageNames::kSharedPartsFolder); }

WString GetLookFilePath(const WString& name) {
    return ExistingFile(GetSharedLooksFolder(), name, SkinStorageNames::kLookExtension);
}

WString GetNonClientListFilePath(const WString& name) {
    return ExistingFile(GetSharedNonClientListsFolder(), name, SkinStorageNames::kNonClientListExtension);
}

WString GetPartFilePath(const WString& name) {
    return ExistingFile(GetSharedPartsFolder(), name, SkinStorageNames::kPartExtension);
}

// Both the class name and the skin name pass through MakeSkinFileStem. The application skins
// folder is searched before the shared one, and the first existing file wins. suffixes is never
// read.
WString FindSkinFile(const WString& className, const WString& skinName, const StringArray& suffixes) {
    if (!HasSkinSourceFolder() || className.IsEmpty() || skinName.IsEmpty()) {
        return WString();
    }
    // The file carries the name the writer gave it, with the characters no file name may hold replaced.
    const WString stem = MakeSkinFileStem(skinName);
    for (const char16_t* base : {SkinStorageNames::kAppSkinsFolder, SkinStorageNames::kSharedSkinsFolder}) {
        const WString classFolder = JoinPath(SourceSubFolder(base), MakeSkinFileStem(className));
        const WString path = ExistingFile(classFolder, stem, SkinStorageNames::kControlSkinExtension);
        if (!path.IsEmpty()) {
            return path;
        }
    }
    return WString();
}

// A folder that already ends in a backslash gets no second separator: "a\" and "b" give "a\b",
// while "a" and "b" give "a" + kPathSeparator + "b".
WString JoinPath(const WString& folder, const WString& name) {
    if (folder.IsEmpty()) {
        return name;
    }
    if (EndsWithBackslash(folder)) {
        return folder + name;
    }
    return folder + WString(kPathSeparator) + name;
}

}  // namespace Orvo::SkinUtils
