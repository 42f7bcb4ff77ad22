/*
 * Resolves the folders below the skin-source folder that the code export writes into, and writes
 * its files there. Each folder getter builds on GetSkinSourceFolder and stays empty when that is
 * empty. The write functions answer an empty or missing folder with E_FAIL, so a caller makes the
 * folder with CreateExportFolder first. WriteGeneratedFile reads the current file up to its first
 * zero byte and returns S_FALSE on an exact match; otherwise it hands over to
 * ReplaceGeneratedFile, which writes through WriteJsonTextFile.
 */
#include "Tools/GeneratedFile.h"

#include <cstring>
#include <stdexcept>

#include "ControlBase/Skin/JsonSkinStorageBackend.h"
#include "ControlBase/Skin/JsonTextFile.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Platform/Kernel/Utf.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo::SkinUtils {

namespace {

constexpr char16_t kSkeletonTemplatesFolder[] = u"SkeletonTemplates";

WString BelowSkinSources(const char16_t* relative) {
    const WString root = GetSkinSourceFolder();
    return root.IsEmpty() ? WString() : JoinPath(root, WString(relative));
}

std::filesystem::path ToPath(const WString& path) {
    return std::filesystem::path(Platform::Utf16ToUtf8(path.View()));
}

}  // namespace

WString GetCodeExportAppSkinsFolder() { return BelowSkinSources(SkinStorageNames::kAppSkinsFolder); }

WString GetCodeExportGeneratedCodeFolder() { return BelowSkinSources(SkinStorageNames::kGeneratedCodeFolder); }

WString GetSkeletonSourcesFolder() {
    const WString appSkins = GetCodeExportAppSkinsFolder();
    return appSkins.IsEmpty() ? WString() : JoinPath(appSkins, WString(SkinStorageNames::kSkeletonSourcesFolder));
}

WString GetSkeletonTemplatesFolder() {
    const WString shared = BelowSkinSources(SkinStorageNames::kSharedComponentsFolder);
    return shared.IsEmpty() ? WString() : JoinPath(shared, WString(kSkeletonTemplatesFolder));
}

std::string ReadTextUpToZero(const WString& path) {
    if (path.IsEmpty() || !FileExists(path)) {
        return std::string();
    }
    try {
        const std::vector<uint8_t> bytes = ReadFileBytes(path);
        const char* data = reinterpret_cast<const char*>(bytes.data());
        // strnlen stops at the buffer's end, so a file without a zero byte is taken whole.
        return std::string(data, strnlen(data, bytes.size()));
    } catch (const std::runtime_error&) {
        return std::string();
    }
}

ORVORESULT ReplaceGeneratedFile(const WString& folder, const WString& name, std::string_view text) {
    if (folder.IsEmpty() || !DirectoryExists(folder)) {
        return E_FAIL;
    }
    WriteJsonTextFile(ToPath(JoinPath(folder, name)), text.data(), text.size());
    return S_OK;
}

ORVORESULT WriteGeneratedFile(const WString& folder, const WString& name, std::string_view text) {
    if (folder.IsEmpty() || !DirectoryExists(folder)) {
        return E_FAIL;
    }
    const WString path = JoinPath(folder, name);
    // FileExists is checked first because a missing file reads as empty: without the check, empty
    // text would match it and return S_FALSE without creating the file.
    if (FileExists(path) && ReadTextUpToZero(path) == text) {
        return S_FALSE;
    }
    return ReplaceGeneratedFile(folder, name, text);
}

ORVORESULT CreateExportFolder(const WString& folder) {
    if (folder.IsEmpty()) {
        return E_FAIL;
    }
    // The result of CreateDirectoryPath is not used; DirectoryExists decides, so a folder that
    // already existed also gives S_OK.
    CreateDirectoryPath(folder);
    return DirectoryExists(folder) ? S_OK : E_FAIL;
}

}  // namespace Orvo::SkinUtils
