/*
 * Keeps skins as JSON files under one folder and hands shared looks, non-client lists and parts to
 * callers as model objects. Load and Save go through the descriptor reader and writer; Save
 * refuses the resource root or an empty folder, then writes the string-tables header. A shared
 * item is read by name through LoadShared, parsed by JsonSkinRecords and made into a model by
 * MakeLook, MakeNonClientList or MakePart; looks and lists load their parts by name on the way, so
 * the part cache fills while a look is being made.
 */
#include "ControlBase/Skin/JsonSkinStorageBackend.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/JsonDescriptorReader.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinFileSaving.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Platform/Kernel/Utf.h"
#include "Tools/StringTablesHeader.h"

namespace Orvo {

namespace {

std::filesystem::path ToPath(const WString& path) { return std::filesystem::path(Platform::Utf16ToUtf8(path.View())); }

WString FromPath(const std::filesystem::path& path) {
    const std::u16string wide = Platform::Utf8ToUtf16(path.string());
    return WString(std::u16string_view(wide));
}

// The cached object of a shared file, else what load makes of it (cached, null included). No file: null,
// whatever the cache holds. A failure caches nothing, so the next request reads the file again.
template <class Ref, class Load>
Ref LoadShared(const WString& path, const WString& name, std::map<WString, Ref>& cache, Load load) {
    // An empty path answers null before the cache is looked at, whatever it holds under name.
    if (path.IsEmpty()) {
        return nullptr;
    }
    // The cache is keyed by name, not path, and holds null results too: a look whose list failed
    // answers null again without the file being reread.
    if (const auto cached = cache.find(name); cached != cache.end()) {
        return cached->second;
    }
    try {
        const std::vector<uint8_t> bytes = ReadFileBytes(path);
        // No parser callback, exceptions on, comments refused: a malformed file, like an
        // unreadable one or a reader error, throws and is caught below.
        const Json document = Json::parse(bytes.begin(), bytes.end(), nullptr, true, false);
        Ref object = load(document);
        cache.emplace(name, object);
        return object;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

JsonSkinStorageBackend::JsonSkinStorageBackend() = default;
JsonSkinStorageBackend::~JsonSkinStorageBackend() = default;

void JsonSkinStorageBackend::SetFolder(const WString& folder) { m_folder = folder; }

ORVORESULT JsonSkinStorageBackend::Load(RCPtr<LApplicationDescriptor>& descriptor, const WString& fileName) {
    ControlSkinMap controlSkins;
    // The local map starts empty and is swapped in whatever the result, so after a failed load
    // m_controlSkins is empty while descriptor keeps its old value.
    const ORVORESULT result = LoadApplicationDescriptorFile(descriptor, controlSkins, m_folder, fileName);
    m_controlSkins.swap(controlSkins);
    return result;
}

ORVORESULT JsonSkinStorageBackend::Save(const RCPtr<LApplicationDescriptor>& descriptor, const WString& fileName) {
    // External control skins are defined in the descriptor as well, so it reads whole without their files.
    constexpr int32_t kIncludeExternal = 1;
    // The program's resources cannot be written, and no root must not mean the working directory.
    if (m_folder.IsEmpty() || m_folder == SkinStorageNames::kResourceRoot) {
        return E_FAIL;
    }
    const ORVORESULT saved = SaveApplicationDescriptorFile(descriptor, m_folder, fileName, kIncludeExternal);
    if (FAILED(saved)) {
        return saved;
    }
    // An unchanged header is a successful save like any other.
    const ORVORESULT header = WriteStringTablesHeader(descriptor);
    // A failed header write fails the whole save, although the descriptor file is already written
    // by then.
    return FAILED(header) ? header : S_OK;
}

ORVORESULT JsonSkinStorageBackend::WriteStringTablesHeader(const RCPtr<LApplicationDescriptor>& descriptor) {
    if (!descriptor) {
        return E_INVALIDARG;
    }
    // Repeats Save's folder rule so this method keeps it wherever it is called from.
    if (m_folder.IsEmpty() || m_folder == SkinStorageNames::kResourceRoot) {
        return E_FAIL;
    }
    const WString folder = SkinUtils::JoinPath(m_folder, WString(SkinStorageNames::kGeneratedCodeFolder));
    return SkinUtils::WriteStringTablesHeaderFile(folder, descriptor->GetStringIds());
}

RCPtr<LLookDescriptorBase> JsonSkinStorageBackend::LoadLook(const WString& name) {
    return LoadShared(SkinUtils::GetLookFilePath(name), name, m_lookCache, [&](const Json& document) {
        LookFileRecord record = JsonSkinRecords::ReadLookFile(document);
        // The name comes from the file, not the text, and is also the cache key.
        record.name = name;
        return MakeLook(record);
    });
}

RCPtr<LNonClientList> JsonSkinStorageBackend::LoadNonClientList(const WString& name) {
    return LoadShared(SkinUtils::GetNonClientListFilePath(name), name, m_nonClientListCache,
                      [&](const Json& document) {
                          NonClientListFileRecord record = JsonSkinRecords::ReadNonClientListFile(document);
                          record.name = name;
                          return MakeNonClientList(record);
                      });
}

ConstRCPtr<LVisualPartDescriptor> JsonSkinStorageBackend::LoadPart(const WString& name) {
    return LoadShared(SkinUtils::GetPartFilePath(name), name, m_partCache, [&](const Json& document) {
        PartFileRecord record = JsonSkinRecords::ReadPartFile(document);
        record.name = name;
        return MakePart(record);
    });
}

RCPtr<LLookDescriptorBase> JsonSkinStorageBackend::MakeLook(const LookFileRecord& record) {
    const ClientPartRecord& client = record.clientPart;
    const RCPtr<LDockedPart> clientPart = LDockedPart::Create(
        LoadPart(client.name),
        DockingRecord::ClientPart(client.offsetLeft, client.offsetTop, client.offsetRight, client.offsetBottom));
    RCPtr<LNonClientList> list;
    if (record.nonClientList) {
        // A named list that cannot be loaded fails the whole look, and LoadShared then caches that
        // null.
        list = LoadNonClientList(*record.nonClientList);
        if (!list) {
            return nullptr;
        }
    }
    RCPtr<LLookTextDescriptor> text;
    if (record.text) {
        text = MakeText(*record.text);
        if (!text) {
            return nullptr;
        }
    }
    return LLookDescriptorBase::CreateNamed(record.name, clientPart, list, text);
}

RCPtr<LLookTextDescriptor> JsonSkinStorageBackend::MakeText(const LookTextRecord& record) {
    // A look text without its part fails the look; the part is shared through the part cache.
    const ConstRCPtr<LVisualPartDescriptor> part = LoadPart(record.part);
    if (!part) {
        return nullptr;
    }
    return RCPtr<LLookTextDescriptor>(new LLookTextDescriptor(MakeTextLayout(record), part, nullptr));
}

RCPtr<LNonClientList> JsonSkinStorageBackend::MakeNonClientList(const NonClientListFileRecord& record) {
    RCPtrArray<LDockedPart> dockedParts;
    // Entries keep their file order; a part that cannot be loaded is added as null, not skipped.
    for (const DockedPartEntry& entry : record.parts) {
        dockedParts.Add(LDockedPart::Create(LoadPart(entry.name), MakeDockingRecord(entry)));
    }
    return LNonClientList::CreateNamed(record.name, dockedParts);
}

// An absent reference gives an empty rectangle unchanged; a present file name is placed in the
// images folder under m_folder, e.g. "b.png" becomes that folder joined with "b.png".
NamedRect JsonSkinStorageBackend::ResolveImage(const std::optional<NamedRect>& image) const {
    NamedRect rect = image.value_or(NamedRect());
    if (!rect.fileName.IsEmpty()) {
        const std::filesystem::path joined = ToPath(m_folder) / SkinStorageNames::kImagesFolder / ToPath(rect.fileName);
        rect.fileName = FromPath(joined);
    }
    return rect;
}

ConstRCPtr<LVisualPartDescriptor> JsonSkinStorageBackend::MakePart(const PartFileRecord& record) {
    ConstRCPtr<LColorizer> colorizer;
    // Only an inline colorizer record makes a colorizer; the named form, which ReadPartFile never
    // produces, leaves it null.
    if (record.colorizer && std::holds_alternative<ColorizerRecord>(*record.colorizer)) {
        colorizer = MakeUnnamedColorizerFromRecord(std::get<ColorizerRecord>(*record.colorizer));
    }
    const NamedRect image = ResolveImage(record.image);
    const NamedRect mask = ResolveImage(record.mask);
    const float alpha = record.colorizerAlphaMod.value_or(1.0f);
    // An image makes an image part sized by its rectangle; without one ReadPartFile guaranteed a
    // colorizer, and the part is a colour part of the file's width and height.
    if (record.image) {
        return LVisualPartDescriptor::CreateNamedImagePart(record.name, image, record.resize, colorizer, alpha, mask);
    }
    return LVisualPartDescriptor::CreateNamedColorPart(record.name, colorizer, record.width, record.height,
                                                       record.resize, alpha, mask);
}

StringArray JsonSkinStorageBackend::GetLookNames() {
    return ListFilesWithExtension(SkinUtils::GetSharedLooksFolder(), WString(SkinStorageNames::kLookExtension), false);
}

StringArray JsonSkinStorageBackend::GetNonClientListNames() {
    return ListFilesWithExtension(SkinUtils::GetSharedNonClientListsFolder(),
                                  WString(SkinStorageNames::kNonClientListExtension), false);
}

StringArray JsonSkinStorageBackend::GetPartNames() {
    return ListFilesWithExtension(SkinUtils::GetSharedPartsFolder(), WString(SkinStorageNames::kPartExtension), false);
}

StringArray JsonSkinStorageBackend::GetImageNames() {
    std::set<WString> unique;
    // Image names keep their extension; the set merges the two folders, listing a name present in
    // both once, and sorts the result.
    for (const WString& folder : {SkinUtils::GetImagesFolder(), SkinUtils::GetSharedImagesFolder()}) {
        const StringArray names = ListFilesWithExtension(folder, WString(SkinStorageNames::kImageExtension), true);
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            unique.insert(names[static_cast<uint32_t>(i)]);
        }
    }
    StringArray result;
    for (const WString& name : unique) {
        result.Add(name);
    }
    return result;
}

WString JsonSkinStorageBackend::GetImagePath(const WString& name) {
    // The local images folder is tried before the shared one, so it wins when both hold the name;
    // an empty folder is skipped.
    for (const WString& folder : {SkinUtils::GetImagesFolder(), SkinUtils::GetSharedImagesFolder()}) {
        if (folder.IsEmpty()) {
            continue;
        }
        const WString path = SkinUtils::JoinPath(folder, name);
        if (std::filesystem::exists(ToPath(path))) {
            return path;
        }
    }
    return WString();
}

std::vector<uint8_t> ReadFileBytes(const WString& path) {
    // Opening at the end lets tellg give the size at once; the read then starts again from the
    // beginning.
    std::ifstream stream(ToPath(path), std::ios::binary | std::ios::ate);
    if (!stream) {
        throw std::runtime_error("failed to read file");
    }
    const std::streamoff size = stream.tellg();
    if (size < 0) {
        throw std::runtime_error("failed to read file");
    }
    stream.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file reads as no bytes without a read call; every failure throws, for LoadShared to
    // catch.
    if (size > 0 && !stream.read(reinterpret_cast<char*>(bytes.data()), size)) {
        throw std::runtime_error("failed to read file");
    }
    return bytes;
}

StringArray ListFilesWithExtension(const WString& folder, const WString& extension, bool withExtension) {
    StringArray names;
    if (folder.IsEmpty()) {
        return names;
    }
    const std::filesystem::path root = ToPath(folder);
    // A missing folder gives an empty list instead of the iterator's exception.
    if (!std::filesystem::exists(root)) {
        return names;
    }
    const std::string wanted = Platform::Utf16ToUtf8(extension.View());
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(root)) {
        // Only entries in the folder itself are listed, with links and folders left out; their
        // order follows the directory iteration, which is unspecified.
        if (entry.is_symlink() || entry.is_directory()) {
            continue;
        }
        const std::filesystem::path fileName = entry.path().filename();
        // extension() keeps its leading dot and the compare counts case, so extension must match
        // in exactly that form.
        if (fileName.extension().string() != wanted) {
            continue;
        }
        names.Add(FromPath(withExtension ? fileName : fileName.stem()));
    }
    return names;
}

}  // namespace Orvo
