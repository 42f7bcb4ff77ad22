// Reads the skin files an editor exported, the way the program reads them, and writes what it read to a
// second folder: the model read back is the exported one when every skin file written from it is the same.
// Only the exported folders are read ("AppSkins" and "SharedComponents", copied aside), so a descriptor left
// at the top of the skin-source folder cannot stand in for the exported one. Lists the skins and their
// top-level controls so a test can look for the edits it made.
// Usage: SkinReloadCheck <exported skin-source folder> <empty work folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/JsonSkinStorageBackend.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Platform/Kernel/Utf.h"

namespace {

namespace fs = std::filesystem;
using namespace Orvo;

std::string Utf8(const WString& text) { return Platform::Utf16ToUtf8(text.View()); }

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

RCPtr<LApplicationDescriptor> Load(JsonSkinStorageBackend& backend, const fs::path& folder) {
    SkinUtils::SetSkinSourceFolder(WString(folder.u16string()));
    backend.SetFolder(WString(folder.u16string()));
    RCPtr<LApplicationDescriptor> descriptor;
    if (FAILED(backend.Load(descriptor, WString(SkinStorageNames::kApplicationDescriptorFile))) || !descriptor) {
        return nullptr;
    }
    return descriptor;
}

// Copies the folders an export writes, and nothing else, to a folder of their own.
bool CopyExportedFolders(const fs::path& exported, const fs::path& reading) {
    std::error_code code;
    fs::create_directories(reading, code);
    for (const char* folder : {"AppSkins", "SharedComponents"}) {
        if (fs::exists(exported / folder, code)) {
            fs::copy(exported / folder, reading / folder, fs::copy_options::recursive, code);
        }
        if (code) {
            return false;
        }
    }
    return true;
}

bool IsSkinFile(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".dsc" || extension == ".appskin" || extension == ".skn";
}

// Every skin file the second save wrote must be the exported file of the same name, byte for byte.
int CountDifferentSkinFiles(const fs::path& exported, const fs::path& written) {
    int differences = 0;
    int compared = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(written)) {
        if (!entry.is_regular_file() || !IsSkinFile(entry.path())) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), written);
        ++compared;
        if (ReadWhole(entry.path()) != ReadWhole(exported / relative)) {
            std::fprintf(stderr, "the model read back writes a different %s\n", relative.c_str());
            ++differences;
        }
    }
    return compared == 0 ? 1 : differences;
}

void ListSkinsAndControls(const LApplicationDescriptor& descriptor) {
    const LApplicationDescriptor::SkinList& skins = descriptor.GetAppSkins();
    for (uint32_t i = 0; i < static_cast<uint32_t>(skins.GetCount()); ++i) {
        if (!skins[i]) {
            continue;
        }
        const std::string skin = Utf8(skins[i]->GetName().GetFullName());
        std::printf("skin %s\n", skin.c_str());
        const LAppSkin::ControlList& controls = skins[i]->GetTopLevelControls();
        for (uint32_t c = 0; c < static_cast<uint32_t>(controls.GetCount()); ++c) {
            if (controls[c]) {
                std::printf("control %s %s %s\n", skin.c_str(), Utf8(controls[c]->GetName()).c_str(),
                            Utf8(controls[c]->GetClassName()).c_str());
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: SkinReloadCheck <exported folder> <work folder>\n");
        return 2;
    }
    const fs::path exported = fs::absolute(argv[1]);
    const fs::path reading = fs::absolute(argv[2]) / "read";
    const fs::path written = fs::absolute(argv[2]) / "written";
    if (!CopyExportedFolders(exported, reading)) {
        std::fprintf(stderr, "cannot copy the exported folders of %s\n", exported.c_str());
        return 1;
    }
    JsonSkinStorageBackend backend;
    const RCPtr<LApplicationDescriptor> descriptor = Load(backend, reading);
    if (!descriptor) {
        std::fprintf(stderr, "cannot read the exported descriptor of %s\n", exported.c_str());
        return 1;
    }
    ListSkinsAndControls(*descriptor);
    SkinUtils::SetSkinSourceFolder(WString(written.u16string()));
    backend.SetFolder(WString(written.u16string()));
    if (FAILED(backend.Save(descriptor, WString(SkinStorageNames::kApplicationDescriptorFile)))) {
        std::fprintf(stderr, "cannot write the model read back to %s\n", written.c_str());
        return 1;
    }
    if (CountDifferentSkinFiles(exported, written) != 0) {
        return 1;
    }
    std::printf("reloaded model equal\n");
    return 0;
}
