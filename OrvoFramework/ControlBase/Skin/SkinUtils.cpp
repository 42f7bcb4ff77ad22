/*
 * Keeps the process-wide skin-source folder and derives every component folder and shared file
 * path from it, so that while no folder is set each getter yields an empty string and nothing on
 * disk is probed. SetSkinSourceFolder and the first use both store through UsableFolder, the one
 * place that enforces an absolute folder; SourceSubFolder, ExistingFile and JoinPath build on
 * whatever it stored.
 */
#include "ControlBase/Skin/SkinUtils.h"

#include "SkinSourceFolder.h"

#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

RCPtr<LSkinDescriptor> CopySkinDescriptor(const WString& owner, const WString& skinName) {
    const RCPtr<LSkinIdentifier> identifier = LSkinIdentifier::Get(owner, skinName);
    const RCPtr<LSkinDescriptor> registered = LSkinDescriptor::FindByIdentifier(identifier);
    // An unregistered pair gives an empty pointer rather than a fresh descriptor.
    return registered ? registered->Duplicate(WString(), true) : RCPtr<LSkinDescriptor>();
}

}  // namespace Orvo

namespace Orvo::SkinUtils {

namespace {

// An absolute folder without trailing separators; empty for a relative one. The root trims to empty.
WString UsableFolder(const WString& folder) {
    WString trimmed = folder;
    // Each pass drops one trailing separator, so a folder ending in two separators takes two
    // passes.
    while (EndsWithBackslash(trimmed)) {
        trimmed = trimmed.Mid(0, trimmed.GetLength() - 1);
    }
    // A relative folder would move with the working directory.
    return trimmed.IsEmpty() || trimmed.GetString()[0] == kPathSeparator ? trimmed : WString();
}

// The first call fills it from ORVO_SKIN_SOURCE_FOLDER through UsableFolder, so a relative
// build-time value leaves it empty.
WString& SkinSourceFolder() {
    // Never destroyed: late readers during static destruction still find it.
    static WString& folder = *new WString(UsableFolder(WString(ORVO_SKIN_SOURCE_FOLDER)));
    return folder;
}

WString SourceSubFolder(const char16_t* subFolder) {
    // Reads the folder on every call, so a later SetSkinSourceFolder moves every derived folder at
    // once.
    const WString root = GetSkinSourceFolder();
    return root.IsEmpty() ? WString() : JoinPath(root, WString(subFolder));
}

WString ExistingFile(const WString& folder, const WString& name, const char16_t* extension) {
    // An empty folder means no skin-source folder; an empty name would otherwise probe a file
    // named only by the extension.
    if (folder.IsEmpty() || name.IsEmpty()) {
        return WString();
    }
    const WString path = JoinPath(folder, name + WString(extension));
    // A missing file and an unset folder both give empty, so callers cannot tell them apart.
    return FileExists(path) ? path : WString();
}

}  // namespace

WString GetSkinSourceFolder() { return SkinSourceFolder(); }
bool HasSkinSourceFolder() { return !SkinSourceFolder().IsEmpty(); }

bool SetSkinSourceFolder(const WString& folder) {
    SkinSourceFolder() = UsableFolder(folder);
    // Tests the argument, not what was stored: a relative folder still clears the stored one and
    // returns false, and the root stores empty yet returns true.
    return folder.IsEmpty() || folder.GetString()[0] == kPathSeparator;
}

WString GetAppSkinsFolder() { return SourceSubFolder(SkinStorageNames::kAppSkinsFolder); }
WString GetImagesFolder() { return SourceSubFolder(SkinStorageNames::kImagesFolder); }
WString GetGeneratedCodeFolder() { return SourceSubFolder(SkinStorageNames::kGeneratedCodeFolder); }
WString GetSharedImagesFolder() { return SourceSubFolder(SkinStorageNames::kSharedImagesFolder); }
WString GetSharedLooksFolder() { return SourceSubFolder(SkinStorageNames::kSharedLooksFolder); }
WString GetSharedNonClientListsFolder() { return SourceSubFolder(SkinStorageNames::kSharedNonClientListsFolder); }
WString GetSharedSkinsFolder() { return SourceSubFolder(SkinStorageNames::kSharedSkinsFolder); }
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

int32_t GetSkinNames(const WString& className, StringArray& names) {
    LSkinDescriptor::GetSkinNamesOfClass(className, names);
    return names.GetCount();
}

WString JoinPath(const WString& folder, const WString& name) {
    if (folder.IsEmpty()) {
        return name;
    }
    // A folder already ending in the separator gets name appended directly, so no doubled
    // separator appears.
    if (EndsWithBackslash(folder)) {
        return folder + name;
    }
    return folder + WString(kPathSeparator) + name;
}

}  // namespace Orvo::SkinUtils
