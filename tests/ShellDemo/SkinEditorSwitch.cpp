/*
 * Implements the "--skin-editor" switch in the order the program uses it. Find reads the folder
 * from the arguments. PrepareSourceFolder makes it absolute, creates it, seeds it with the
 * built-in descriptor when none exists, and then makes it the framework's skin-source folder. This
 * must happen before the control factory is created, because the factory reads the descriptor from
 * there. After loading, AddEditorSkin appends the editor's built-in skin to the factory's
 * descriptor, and PostOpenEditorRequest posts the notification that opens the editor.
 */
#include "SkinEditorSwitch.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include "Application/FrameworkApp.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/JsonTextFile.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Notification/NotificationCenter.h"
#include "Platform/Kernel/Utf.h"
#include "Tools/Skinning/SkinningSkinFile.h"
#include "Utilities/Storage/ResourceOrFile.h"

namespace Orvo::ShellDemo {

namespace {

// The application core opens the application editor on this notification.
constexpr char16_t kOpenAppEditorRequest[] = u"NID_OPEN_APP_EDITOR_REQ";

// Filesystem paths and the error strings are UTF-8, while the storage names are char16_t
// constants.
std::string Utf8(const char16_t* text) { return Platform::Utf16ToUtf8(std::u16string_view(text)); }

// Writes the program's built-in descriptor where the editor's export writes it (AppSkins), unless the folder
// has a descriptor already, at its top or there: the framework reads the top one first, so a copy written there
// would hide every later export.
bool WriteBuiltInDescriptorUnlessPresent(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path name = Utf8(SkinStorageNames::kApplicationDescriptorFile);
    const std::filesystem::path file = folder / Utf8(SkinStorageNames::kAppSkinsFolder) / name;
    std::error_code code;
    // Either location counts as present. A failing exists check answers false, so the write is
    // attempted and reports its own failure.
    if (std::filesystem::exists(folder / name, code) || std::filesystem::exists(file, code)) {
        return true;
    }
    const void* data = nullptr;
    int32_t size = 0;
    const WString resource = ResourceNameOf(WString(SkinStorageNames::kApplicationDescriptorFile));
    if (GetResourceData(resource, WString(SkinStorageNames::kJsonResourceType), data, size) != S_OK) {
        error = "the program has no built-in descriptor to start the skin sources with";
        return false;
    }
    // The throwing overloads are used here; any std::exception becomes the error message.
    try {
        std::filesystem::create_directories(file.parent_path());
        WriteJsonTextFile(file, static_cast<const char*>(data), static_cast<size_t>(size));
    } catch (const std::exception&) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace

bool SkinEditorSwitch::Find(int argc, char** argv, std::string& folder, std::string& error) {
    folder.clear();
    for (int i = 1; i < argc; ++i) {
        // Only the first occurrence of the switch counts: with {"-v", "--skin-editor", "skins
        // dir", "x"} the folder is "skins dir" and the "x" after it is never examined.
        if (argv[i] == nullptr || std::strcmp(argv[i], kSwitch) != 0) {
            continue;
        }
        // A missing or empty folder after the switch is an error, and folder stays empty.
        if (i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '\0') {
            error = std::string(kSwitch) + " needs the skin-source folder after it";
            return false;
        }
        folder = argv[i + 1];
        return true;
    }
    // Without the switch the call succeeds with folder empty, cleared at the top so the caller
    // keeps no stale value.
    return true;
}

bool SkinEditorSwitch::PrepareSourceFolder(const std::string& folder, std::string& error) {
    std::error_code code;
    // A relative folder is resolved against the current directory, and "." and ".." parts are
    // collapsed. An empty folder is refused even if absolute() succeeds.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, code).lexically_normal();
    if (code || folder.empty()) {
        error = "cannot use the skin-source folder \"" + folder + "\"";
        return false;
    }
    // Creation fails when a part of the path is a regular file; is_directory also refuses an
    // existing non-directory.
    std::filesystem::create_directories(absolute, code);
    if (code || !std::filesystem::is_directory(absolute, code)) {
        error = "cannot make the skin-source folder " + absolute.string();
        return false;
    }
    if (!WriteBuiltInDescriptorUnlessPresent(absolute, error)) {
        return false;
    }
    // The framework is pointed at the folder only after every earlier step has succeeded, so on
    // any failure its skin-source folder is left unchanged.
    if (!SkinUtils::SetSkinSourceFolder(WString(absolute.string().c_str()))) {
        error = "cannot use the skin-source folder " + absolute.string();
        return false;
    }
    return true;
}

ORVORESULT SkinEditorSwitch::AddEditorSkin(LControlFactory& factory) {
    const RCPtr<LApplicationDescriptor> descriptor = factory.GetApplicationDescriptor();
    if (!descriptor) {
        return E_FAIL;
    }
    const WString name(SkinningSkinFile::kSkinName);
    const LApplicationDescriptor::SkinList& skins = descriptor->GetAppSkins();
    // If the descriptor already has the skin, for example because the folder supplies it, nothing
    // is added; calling twice therefore leaves one copy.
    for (uint32_t i = 0; i < static_cast<uint32_t>(skins.GetCount()); ++i) {
        if (skins[i] && skins[i]->GetName().name == name) {
            return S_OK;
        }
    }
    RCPtr<LApplicationDescriptor> builtIn;
    ControlSkinMap controlSkins;
    // The editor's skin file is loaded into a separate descriptor; only its skin with the matching
    // name is taken from it.
    if (FAILED(SkinningSkinFile::Load(builtIn, controlSkins))) {
        return E_FAIL;
    }
    const LApplicationDescriptor::SkinList& editorSkins = builtIn->GetAppSkins();
    for (uint32_t i = 0; i < static_cast<uint32_t>(editorSkins.GetCount()); ++i) {
        if (editorSkins[i] && editorSkins[i]->GetName().name == name) {
            descriptor->GetAppSkins().Add(editorSkins[i]);
            // Its string tables take the language the descriptor's own tables were given at load.
            descriptor->SetLanguages(descriptor->GetCurrentLanguage(), kLanguageEnglish);
            return S_OK;
        }
    }
    // The built-in file loaded but had no skin with that name.
    return E_FAIL;
}

void SkinEditorSwitch::PostOpenEditorRequest() {
    // Without an application center, the request is dropped silently.
    if (const RCPtr<LNotificationCenter> center = GetApplicationCenter()) {
        center->Post(LNotification::Create(kOpenAppEditorRequest));
    }
}

}  // namespace Orvo::ShellDemo
