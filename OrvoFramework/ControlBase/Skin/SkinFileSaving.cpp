/*
 * Writes the skin model as JSON text files below a root folder. Each entry point makes a
 * JsonSkinWriter for the root folder, has it turn the model into one SkinJson document, turns that
 * into text, creates the target folder with any missing parents and writes the file. The caller's
 * WrittenSkins record, when given, goes to the writer unchanged. Any exception from conversion,
 * folder creation or writing is caught and reported as E_FAIL rather than passed on.
 */
#include "ControlBase/Skin/SkinFileSaving.h"

#include <filesystem>

#include "ControlBase/Skin/JsonTextFile.h"
#include "ControlBase/Skin/SkinStorageNames.h"

namespace Orvo {

namespace {

// The folder name goes through its UTF-8 text before it becomes a path, the same way as every file
// and sub-folder name below it.
std::filesystem::path FolderPath(const WString& folder) { return std::filesystem::path(SkinJsonText(folder)); }

// The path of text below folder; text may name sub-folders with the path separator.
std::filesystem::path SkinFilePath(const std::filesystem::path& folder, const WString& text) {
    return folder / std::filesystem::path(SkinJsonText(text));
}

// The document is turned into text first, so a failing conversion throws before the file is
// touched.
void WriteDocument(const std::filesystem::path& file, const SkinJson& document) {
    const std::string text = SkinJsonToText(document);
    WriteJsonTextFile(file, text.data(), text.size());
}

}  // namespace

ORVORESULT SaveApplicationDescriptorFile(const RCPtr<LApplicationDescriptor>& descriptor,
                                         const WString& rootFolder, const WString& fileName,
                                         int32_t includeExternal) {
    try {
        // This record lives only for this one save, so skins written here are not known to any
        // later save.
        JsonSkinWriter::WrittenSkins writtenSkins;
        const std::filesystem::path root = FolderPath(rootFolder);
        // The writer gets the folder text, not the converted path.
        JsonSkinWriter writer(rootFolder, includeExternal, &writtenSkins);
        const SkinJson document = writer.ApplicationToJson(descriptor);
        const std::string text = SkinJsonToText(document);
        // The descriptor file always goes to the app skins folder, whatever includeExternal holds.
        const std::filesystem::path folder = SkinFilePath(root, SkinStorageNames::kAppSkinsFolder);
        std::filesystem::create_directories(folder);
        WriteJsonTextFile(SkinFilePath(folder, fileName), text.data(), text.size());
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

ORVORESULT SaveAppSkinFile(const RCPtr<LAppSkin>& skin, const WString& rootFolder, int32_t location,
                           int32_t includeExternal, JsonSkinWriter::WrittenSkins* writtenSkins) {
    try {
        const std::filesystem::path root = FolderPath(rootFolder);
        JsonSkinWriter writer(rootFolder, includeExternal, writtenSkins);
        const SkinJson document = writer.AppSkinFileToJson(skin);
        // Only APP_SKIN_LOCATION_APP_SKINS picks the app skins folder; 1 or any other value picks
        // the shared skins folder.
        const std::filesystem::path folder =
            SkinFilePath(root, location == APP_SKIN_LOCATION_APP_SKINS ? SkinStorageNames::kAppSkinsFolder
                                                                       : SkinStorageNames::kSharedSkinsFolder);
        std::filesystem::create_directories(folder);
        // The file name is the stem made from the skin's own name plus the app skin extension.
        WriteDocument(SkinFilePath(folder, MakeSkinFileStem(skin->GetName().name) + SkinStorageNames::kAppSkinExtension),
                      document);
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

ORVORESULT SaveControlSkinFile(const RCPtr<LSkinDescriptor>& skin, const WString& className,
                               const WString& rootFolder, JsonSkinWriter::WrittenSkins* writtenSkins) {
    try {
        const std::filesystem::path root = FolderPath(rootFolder);
        const std::filesystem::path folder =
            SkinFilePath(SkinFilePath(root, SkinStorageNames::kAppSkinsFolder), MakeSkinFileStem(className));
        std::filesystem::create_directories(folder);
        // Control skin files are always written with includeExternal 0.
        JsonSkinWriter writer(rootFolder, 0, writtenSkins);
        const SkinJson document = writer.ControlSkinFileToJson(skin);
        // The file is named after the skin, not after className, so two classes may each hold a
        // file of the same name.
        const WString stem = MakeSkinFileStem(skin->GetSkinName());
        WriteDocument(SkinFilePath(folder, stem + SkinStorageNames::kControlSkinExtension), document);
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace Orvo
