#pragma once
// JsonSkinStorageBackend: the JSON form of the skin on disk or in the program's resources. It loads the
// application descriptor through the JSON reader and keeps the control skins of its "controls" section,
// and it loads the shared skin components (looks, non-client lists, visual parts) one file per object on
// demand from the skin-source folder, caching each result under the name asked for. The control factory
// owns the one backend; the skin registries reach the loaders through the factory.
#include <map>
#include <vector>

#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "ControlBase/Skin/ControlSkinKey.h"
#include "ControlBase/Skin/JsonSkinRecords.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ControlBase/Skin/NonClientList.h"

namespace Orvo {

class LApplicationDescriptor;
class LSkinDescriptor;

class JsonSkinStorageBackend {
public:
    using ControlSkinMap = std::map<ControlSkinKey, RCPtr<LSkinDescriptor>>;

    JsonSkinStorageBackend();
    ~JsonSkinStorageBackend();
    JsonSkinStorageBackend(const JsonSkinStorageBackend&) = delete;
    JsonSkinStorageBackend& operator=(const JsonSkinStorageBackend&) = delete;

    // The root that Load and Save use: "::" for the program's resources, else a folder.
    void SetFolder(const WString& folder);
    const WString& GetFolder() const { return m_folder; }

    // Reads the descriptor fileName under the root into descriptor; the control skins it read replace
    // the kept ones (an empty map when it fails). 0, or E_FAIL when it cannot be found, read or understood.
    ORVORESULT Load(RCPtr<LApplicationDescriptor>& descriptor, const WString& fileName);
    // Writes descriptor as fileName with its skin files under the root, external control skins included in
    // the descriptor too, then the string-table header (WriteStringTablesHeader). 0, or E_FAIL when anything
    // could not be written or the root is not a folder (none set, or the resources "::"); a header whose
    // write fails part-way raises the runtime error "failed to write file".
    ORVORESULT Save(const RCPtr<LApplicationDescriptor>& descriptor, const WString& fileName);
    const ControlSkinMap& GetControlSkins() const { return m_controlSkins; }
    // Writes "StringTables.h", the constants of every string ID of descriptor, into "GeneratedCode" under the
    // root: 1 when the file already held that text (left untouched), 0 after writing, negative when it cannot
    // be written there. Save calls it after the descriptor's files are written; a failure here is the save's.
    ORVORESULT WriteStringTablesHeader(const RCPtr<LApplicationDescriptor>& descriptor);

    // The shared component of that name, from its file in the skin-source folder; null when there is no
    // file or it cannot be read. Never throws. A file that reads cleanly is read once per name.
    RCPtr<LLookDescriptorBase> LoadLook(const WString& name);
    RCPtr<LNonClientList> LoadNonClientList(const WString& name);
    ConstRCPtr<LVisualPartDescriptor> LoadPart(const WString& name);

    // The file stems of the shared look, non-client-list and part files, in folder order.
    static StringArray GetLookNames();
    static StringArray GetNonClientListNames();
    static StringArray GetPartNames();
    // The ".png" names of both image folders, each once, in code-unit order.
    static StringArray GetImageNames();
    // The image's path in the images folder, else in the shared images folder, else empty.
    static WString GetImagePath(const WString& name);

private:
    RCPtr<LLookDescriptorBase> MakeLook(const LookFileRecord& record);
    RCPtr<LNonClientList> MakeNonClientList(const NonClientListFileRecord& record);
    ConstRCPtr<LVisualPartDescriptor> MakePart(const PartFileRecord& record);
    RCPtr<LLookTextDescriptor> MakeText(const LookTextRecord& record);
    NamedRect ResolveImage(const std::optional<NamedRect>& image) const;

    WString m_folder;
    ControlSkinMap m_controlSkins;
    std::map<WString, ConstRCPtr<LVisualPartDescriptor>> m_partCache;
    std::map<WString, RCPtr<LNonClientList>> m_nonClientListCache;
    std::map<WString, RCPtr<LLookDescriptorBase>> m_lookCache;
};

// The whole file; throws std::runtime_error "failed to read file" when it cannot be opened or read.
std::vector<uint8_t> ReadFileBytes(const WString& path);
// The names (or stems) of the files of folder whose extension is exactly extension; sub-folders and
// links are skipped. Empty for a folder that does not exist.
StringArray ListFilesWithExtension(const WString& folder, const WString& extension, bool withExtension);

}  // namespace Orvo
