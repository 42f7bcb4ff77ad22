/*
 * Reads JSON skin documents into the framework's descriptor model: an application descriptor, app
 * skin files and control skin files. Each public loader finds and reads the file, parses it into a
 * Json document, and hands it to a JsonSkinComponentMaps context. The context first fills its
 * colorizer, part, non-client list and look maps in that order, because each later section looks
 * up earlier ones by name. It then builds control skins and their sub-controls. A sub-control's
 * skin comes either from an external file through LoadControlSkinFile, which shares one
 * ExternalSkinCache for depth counting, caching and loop detection, or from the document's own
 * "controls" section. Any exception thrown while a loader reads is caught and returned as E_FAIL.
 */
#include "ControlBase/Skin/JsonDescriptorReader.h"

#include "ControlBase/Skin/JsonTextFile.h"

#include <algorithm>
#include <vector>

#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ControlBase/Skin/JsonSkinStorageBackend.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ControlBase/Skin/NonClientList.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Utilities/Storage/FilePaths.h"
#include "Utilities/Storage/ResourceOrFile.h"

namespace Orvo {

using namespace JsonFormat;

namespace {

using SubControls = std::vector<RCPtr<LControlDescriptor>>;

bool IsResourceRoot(const WString& root) { return root == SkinStorageNames::kResourceRoot; }

// Returns the path of fileName in the first folder where it exists, trying folders in the order
// given, or an empty WString when none has it. For the resource root no file is checked; the
// resource prefix is joined to the name directly. For example, {u"", kAppSkinsFolder} tries
// root/fileName first and then root/<app skins folder>/fileName.
WString FirstExisting(const WString& root, const WString& fileName, std::initializer_list<const char16_t*> folders) {
    if (IsResourceRoot(root)) {
        return WString(SkinStorageNames::kResourceRoot) + fileName;
    }
    for (const char16_t* folder : folders) {
        // An empty folder string stands for the root itself, so no extra path part is joined.
        const WString base = folder[0] == 0 ? root : SkinUtils::JoinPath(root, WString(folder));
        const WString path = SkinUtils::JoinPath(base, fileName);
        if (FileExists(path)) {
            return path;
        }
    }
    return WString();
}

// A descriptor wears its own duplicate of the skin it was given, which starts out stored internally and
// without suffixes; the duplicate keeps where the skin is stored, so saving writes it back the same way.
void KeepStorageOfSkin(const LSkinDescriptor& given, const RCPtr<LSkinDescriptor>& worn) {
    // Nothing is copied when the descriptor wears no skin or wears the given object itself.
    if (!worn || worn.Get() == &given) {
        return;
    }
    worn->SetExternallyStored(given.IsExternallyStored());
    worn->GetSuffixes() = given.GetSuffixes();
}

Json ParseDocument(const std::vector<uint8_t>& bytes) {
    // The arguments pass no parser callback, make malformed input throw rather than return a
    // discarded value, and keep comments disallowed. The exception reaches the loader's catch and
    // becomes E_FAIL.
    return Json::parse(bytes.begin(), bytes.end(), nullptr, true, false);
}

// The framework's arrays are not copied; the model's operations take them by reference.
class ControlArray : public RCPtrArray<LControlDescriptor> {
public:
    // Items are added in list order, so a sorted list stays sorted in the framework array.
    explicit ControlArray(const SubControls& list) {
        for (const RCPtr<LControlDescriptor>& item : list) {
            Add(item);
        }
    }
};

// Marks a key as being read for as long as it lives.
class ReadingGuard {
public:
    // The key is inserted on construction and erased in the destructor, so it also leaves the set
    // when reading throws.
    ReadingGuard(std::set<ControlSkinKey>& reading, const ControlSkinKey& key) : m_reading(reading), m_key(key) {
        m_reading.insert(m_key);
    }
    ~ReadingGuard() { m_reading.erase(m_key); }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;

private:
    std::set<ControlSkinKey>& m_reading;
    ControlSkinKey m_key;
};

// Counts one more level of sub-controls for as long as it lives.
class DepthGuard {
public:
    // The counter is shared through the reference, so every nested guard on the same cache adds
    // one level and removes it on exit, even by exception.
    explicit DepthGuard(int32_t& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int32_t& m_depth;
};

// The reading context of one document: its named objects, its control skins and where it came from.
class JsonSkinComponentMaps {
public:
    // The document and cache are held by reference and must outlive the context; only the root is
    // copied.
    JsonSkinComponentMaps(const WString& root, const Json& document, ExternalSkinCache& cache)
        : m_root(root), m_document(document), m_cache(cache) {}

    void ReadSections();
    RCPtr<LApplicationDescriptor> ReadApplicationDescriptor();
    RCPtr<LAppSkin> ReadAppSkinBody(const Json& body, const WString& name);
    // The skin of a control skin file, with the levels of sub-controls below it in nesting.
    RCPtr<LSkinDescriptor> ReadControlSkinFileBody(const WString& className, const WString& skinName,
                                                   int32_t& nesting);
    ControlSkinMap& GetControlSkins() { return m_controlSkins; }

private:
    template <class Reader>
    void ReadSection(const char* key, Reader read);
    void ReadColorizer(const Json& object);
    void ReadPart(const Json& object);
    void ReadNonClientList(const Json& object);
    void ReadLook(const Json& object);
    // Skins and sub-controls give the levels of sub-controls below them in nesting.
    RCPtr<LSkinDescriptor> ReadControlSkin(const Json& object, int32_t& nesting);
    void KeepControlSkin(const RCPtr<LSkinDescriptor>& skin, int32_t nesting);
    RCPtr<LookList> ReadLookList(const Json& object);
    SubControls ReadSubControls(const Json& array, const WString& ownerClass, const WString& ownerSkin,
                                int32_t& nesting);
    RCPtr<LControlDescriptor> ReadSubControl(const Json& object, const WString& ownerClass, const WString& ownerSkin,
                                             int32_t& nesting);
    RCPtr<LSkinDescriptor> FindInternalSkin(const ControlSkinKey& key, int32_t& nesting);
    std::optional<NamedRect> ReadImage(const Json& object, const char* fileKey, const char* xKey, const char* yKey,
                                       const char* missingMessage, int32_t width, int32_t height);
    ConstRCPtr<LVisualPartDescriptor> FindPart(const Json& nameValue, const char* missingMessage);

    // Name-keyed maps filled by ReadSections; emplace keeps the first entry when a name repeats.
    std::map<WString, RCPtr<LColorizer>> m_colorizers;
    std::map<WString, ConstRCPtr<LVisualPartDescriptor>> m_parts;
    std::map<WString, RCPtr<LNonClientList>> m_nonClientLists;
    std::map<WString, RCPtr<LLookDescriptor>> m_looks;
    WString m_root;
    // Suffixes of the app skin being read; external sub-control skins are looked up with them.
    StringArray m_currentSuffixes;
    const Json& m_document;
    ExternalSkinCache& m_cache;
    // Control skins read from this document, keyed by class, skin and suffixes; handed to the
    // caller of LoadApplicationDescriptorFile.
    ControlSkinMap m_controlSkins;
    // Levels of sub-controls below each kept skin, so a skin found again can be checked against
    // the depth limit without being re-read.
    std::map<ControlSkinKey, int32_t> m_nesting;
    // Keys of internal skins being read right now; FindInternalSkin refuses them so a
    // self-reference cannot recurse.
    std::set<ControlSkinKey> m_reading;
};

// ---- Values of the layout, fonts, string tables and create parameters ----

void ReadPosition(const Json& object, LPositionPlacement& position) {
    // Every member is required: at() throws when a key is missing, and the loader turns that into
    // a failure.
    position.anchor = ReadReal(object.at("anchor"));
    position.docked = ReadBool(object.at("docked"));
    position.relOffset = ReadReal(object.at("relOffset"));
    position.absOffset = ReadInt(object.at("absOffset"));
    const WString reference = ReadText(object.at("reference"));
    // Cleared first so that only the sibling case carries a name.
    position.referenceName = WString();
    if (reference == u"parent") {
        position.reference = POSITION_REFERENCE_PARENT;
    } else if (reference == u"client") {
        position.reference = POSITION_REFERENCE_PARENT_CLIENT;
    } else {
        // Any text other than "parent" or "client" is taken as the name of a sibling.
        position.reference = POSITION_REFERENCE_SIBLING;
        position.referenceName = reference;
    }
}

void ReadSize(const Json& object, LSizePlacement& size) {
    size.relOffset = ReadReal(object.at("relOffset"));
    size.absOffset = ReadInt(object.at("absOffset"));
    const WString reference = ReadText(object.at("reference"));
    size.referenceName = WString();
    // The first five characters pick a sibling dimension. For example, "~HGT~Title" gives
    // SIZE_REFERENCE_SIBLING_HEIGHT with the name "Title".
    const WString prefix = reference.Mid(0, 5);
    if (reference == u"parent") {
        size.reference = SIZE_REFERENCE_PARENT;
    } else if (reference == u"client") {
        size.reference = SIZE_REFERENCE_PARENT_CLIENT;
    } else if (reference == u"self") {
        size.reference = SIZE_REFERENCE_SELF;
    } else if (prefix == u"~HGT~") {
        size.reference = SIZE_REFERENCE_SIBLING_HEIGHT;
        size.referenceName = reference.Mid(5);
    } else if (prefix == u"~WID~") {
        size.reference = SIZE_REFERENCE_SIBLING_WIDTH;
        size.referenceName = reference.Mid(5);
    } else if (prefix == u"~POS~") {
        size.reference = SIZE_REFERENCE_SIBLING;
        size.referenceName = reference.Mid(5);
    } else {
        // A plain name with no prefix also refers to a sibling, with the whole text as its name.
        size.reference = SIZE_REFERENCE_SIBLING;
        size.referenceName = reference;
    }
}

void ReadSizeLimit(const Json& object, LSizeLimitPlacement& limit) {
    limit.relOffset = ReadReal(object.at("relOffset"));
    limit.absOffset = ReadInt(object.at("absOffset"));
    const WString reference = ReadText(object.at("reference"));
    if (reference == u"self") {
        limit.reference = SIZE_LIMIT_REFERENCE_SELF;
        limit.referenceName = WString();
    } else {
        limit.reference = SIZE_LIMIT_REFERENCE_CHILD;
        // The text "children" is stored as "Children"; any other text is kept as given.
        limit.referenceName = reference == u"children" ? WString(u"Children") : reference;
    }
}

void ReadAxis(const Json& placement, LLayoutDescriptor& layout, int32_t axis) {
    LPositionPlacement position{};
    LSizePlacement size{};
    ReadPosition(placement.at("position"), position);
    ReadSize(placement.at("size"), size);
    // The axis selects which pair of min and max limits is filled; position and size go through
    // SetAxisPlacement.
    const bool x = axis == LLayoutDescriptor::AXIS_X;
    ReadSizeLimit(placement.at("minSize"), x ? layout.xMinSize : layout.yMinSize);
    ReadSizeLimit(placement.at("maxSize"), x ? layout.xMaxSize : layout.yMaxSize);
    layout.SetAxisPlacement(axis, position, size);
}

RCPtr<LLayoutDescriptor> ReadLayout(const Json& object) {
    RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    layout->clip = ReadBool(object.at("clip"));
    layout->zOrder = ReadInt(object.at("zOrder"));
    layout->tabStop = ReadInt(object.at("tabStop"));
    layout->visible = ReadBool(object.at("visible"));
    layout->lOrder = ReadInt(object.at("lOrder"));
    ReadAxis(object.at("xPlacement"), *layout, LLayoutDescriptor::AXIS_X);
    ReadAxis(object.at("yPlacement"), *layout, LLayoutDescriptor::AXIS_Y);
    return layout;
}

// Each entry needs an "id" and a "strings" array of lcid and text pairs, and may have "help".
// Because emplace is used, a repeated id or lcid keeps its first value.
RCPtr<LStringTable> ReadStringTable(const Json& array) {
    LStringTable::EntryMap entries;
    for (const Json& item : RequireArray(array)) {
        const WString id = ReadText(item.at("id"));
        StringTableEntry entry;
        if (const Json* help = FindMember(item, "help")) {
            entry.help = ReadText(*help);
        }
        for (const Json& language : item.at("strings")) {
            const int32_t lcid = static_cast<int32_t>(ReadUnsigned(language.at("lcid")));
            entry.texts.emplace(lcid, ReadText(language.at("text")));
        }
        entries.emplace(id, entry);
    }
    RCPtr<LStringTable> table;
    return MakeStringTable(table, entries);
}

RCPtr<LCreateParamTable> ReadCreateParams(const Json& array) {
    // Starts from an empty table. Each item's type text is parsed to a type code, which tells
    // SetParamFromText how to read the value text.
    RCPtr<LCreateParamTable> table = LCreateParamTable::Create({});
    for (const Json& item : RequireArray(array)) {
        const WString id = ReadText(item.at("id"));
        const int32_t type = ParseCreateParamTypeText(ReadNarrowText(item.at("type")));
        const WString value = ReadText(item.at("value"));
        table->SetParamFromText(id.GetString(), value, type);
    }
    return table;
}

// A sub-control's font; a "font" that is not an object reads as empty.
RCPtr<LFontDescriptor> ReadControlFont(const Json& font, bool& inherits) {
    RCPtr<LFontDescriptor> descriptor = LFontDescriptor::Create();
    if (const Json* value = FindMember(font, "sizeIsRelative")) {
        descriptor->sizeIsRelative = ReadBool(*value);
    }
    if (const Json* value = FindMember(font, "family")) {
        descriptor->family = ReadText(*value);
    }
    if (const Json* value = FindMember(font, "size")) {
        descriptor->size = ReadReal(*value);
    }
    if (const Json* value = FindMember(font, "style")) {
        descriptor->style = ReadInt(*value);
    }
    if (const Json* value = FindMember(font, "xOverflow")) {
        descriptor->xOverflow = ParseTextOverflow(ReadNarrowText(*value));
    }
    if (const Json* value = FindMember(font, "yOverflow")) {
        descriptor->yOverflow = ParseTextOverflow(ReadNarrowText(*value));
    }
    const Json* inheritsValue = FindMember(font, "inheritsFromParent");
    // A missing "inheritsFromParent" means the font inherits.
    inherits = inheritsValue ? ReadBool(*inheritsValue) : true;
    return descriptor;
}

RCPtr<LFontDescriptor> ReadAppSkinFont(const Json* font) {
    RCPtr<LFontDescriptor> descriptor = LFontDescriptor::Create();
    // A body without "font" gets a freshly created descriptor with no members read.
    if (font == nullptr) {
        return descriptor;
    }
    if (const Json* value = FindMember(*font, "family")) {
        descriptor->family = ReadText(*value);
    }
    if (const Json* value = FindMember(*font, "size")) {
        descriptor->size = ReadReal(*value);
    }
    if (const Json* value = FindMember(*font, "style")) {
        descriptor->style = ReadInt(*value);
    }
    return descriptor;
}

// ---- Sections ----

template <class Reader>
void JsonSkinComponentMaps::ReadSection(const char* key, Reader read) {
    // A missing section is skipped. A present one must be an array, and its items are read in
    // document order.
    if (const Json* section = FindMember(m_document, key)) {
        for (const Json& item : RequireArray(*section)) {
            read(item);
        }
    }
}

void JsonSkinComponentMaps::ReadSections() {
    // Only the name maps are cleared; m_controlSkins keeps skins that were already read.
    m_colorizers.clear();
    m_parts.clear();
    m_nonClientLists.clear();
    m_looks.clear();
    // The order matters: parts look up colorizers, non-client lists look up parts, looks look up
    // parts and lists, and controls look up looks.
    ReadSection("colorizers", [this](const Json& item) { ReadColorizer(item); });
    ReadSection("parts", [this](const Json& item) { ReadPart(item); });
    ReadSection("nonClientLists", [this](const Json& item) { ReadNonClientList(item); });
    ReadSection("looks", [this](const Json& item) { ReadLook(item); });
    ReadSection("controls", [this](const Json& item) {
        // Each top-level control skin starts with its own nesting count, which is stored with it
        // by KeepControlSkin.
        int32_t nesting = 0;
        RCPtr<LSkinDescriptor> skin = ReadControlSkin(item, nesting);
        KeepControlSkin(skin, nesting);
    });
}

void JsonSkinComponentMaps::ReadColorizer(const Json& object) {
    const ColorizerRecord record = JsonSkinRecords::ReadColorizer(object, true);
    m_colorizers.emplace(record.name, MakeColorizerFromRecord(record));
}

ConstRCPtr<LVisualPartDescriptor> JsonSkinComponentMaps::FindPart(const Json& nameValue, const char* missingMessage) {
    // Throws the caller's message when the name was not read by an earlier "parts" entry.
    const auto found = m_parts.find(ReadText(nameValue));
    if (found == m_parts.end()) {
        ThrowError(missingMessage);
    }
    return found->second;
}

std::optional<NamedRect> JsonSkinComponentMaps::ReadImage(const Json& object, const char* fileKey, const char* xKey,
                                                          const char* yKey, const char* missingMessage,
                                                          int32_t width, int32_t height) {
    // An absent file key means no image. A present key must be non-empty and must resolve to an
    // existing file, otherwise an error is thrown.
    const Json* file = FindMember(object, fileKey);
    if (file == nullptr) {
        return std::nullopt;
    }
    const WString fileName = ReadText(*file);
    if (fileName.IsEmpty()) {
        ThrowError(std::string("'") + fileKey + "' is defined but empty");
    }
    NamedRect rect;
    rect.fileName = FindImageFile(m_root, fileName);
    if (rect.fileName.IsEmpty()) {
        ThrowError(missingMessage);
    }
    // The location keys are required only when the file key is present; the size comes from the
    // part.
    rect.x = ReadInt(object.at(xKey));
    rect.y = ReadInt(object.at(yKey));
    rect.width = width;
    rect.height = height;
    return rect;
}

void JsonSkinComponentMaps::ReadPart(const Json& object) {
    const WString name = ReadText(object.at("name"));
    const int32_t width = ReadInt(object.at("width"));
    const int32_t height = ReadInt(object.at("height"));
    const int32_t resize = ParseResizeType(ReadNarrowText(object.at("resize")));
    const std::optional<NamedRect> image =
        ReadImage(object, "imageFile", "imageLocX", "imageLocY", "image file could not be found", width, height);
    RCPtr<LColorizer> colorizer;
    if (const Json* colorizerName = FindMember(object, "colorizer")) {
        const auto found = m_colorizers.find(ReadText(*colorizerName));
        if (found == m_colorizers.end()) {
            ThrowError("colorizer not found");
        }
        colorizer = found->second;
    }
    // A part must have an image or a colorizer. When it has both, it becomes an image part that
    // carries the colorizer.
    if (!image && !colorizer) {
        ThrowError("neither 'colorizer' nor 'imageFile' is defined");
    }
    const Json* alphaValue = FindMember(object, "colorizerAlphaMod");
    // With no "colorizerAlphaMod", the alpha defaults to 1.0.
    const float alpha = alphaValue ? ReadReal(*alphaValue) : 1.0f;
    // An absent mask gives a default NamedRect rather than an error.
    const NamedRect mask =
        ReadImage(object, "maskFile", "maskLocX", "maskLocY", "mask file could not be found", width, height)
            .value_or(NamedRect());
    ConstRCPtr<LVisualPartDescriptor> part;
    if (image) {
        // Named creation is tried only for names that are not generated, and falls back to an
        // unnamed part when it yields null. The same pattern is used for lists, looks and
        // colorizers.
        if (!IsGeneratedName(name)) {
            part = LVisualPartDescriptor::CreateNamedImagePart(name, *image, resize, colorizer, alpha, mask);
        }
        if (!part) {
            part = LVisualPartDescriptor::CreateImagePart(*image, resize, colorizer, alpha, mask);
        }
    } else {
        if (!IsGeneratedName(name)) {
            part = LVisualPartDescriptor::CreateNamedColorPart(name, colorizer, width, height, resize, alpha, mask);
        }
        if (!part) {
            part = LVisualPartDescriptor::CreateColorPart(colorizer, width, height, resize, alpha, mask);
        }
    }
    m_parts.emplace(name, part);
}

void JsonSkinComponentMaps::ReadNonClientList(const Json& object) {
    const WString name = ReadText(object.at("name"));
    RCPtrArray<LDockedPart> dockedParts;
    // Every docked entry must name a part from the "parts" section; its offsets and size become a
    // docking record.
    for (const Json& entry : RequireArray(object.at("parts"))) {
        const ConstRCPtr<LVisualPartDescriptor> part = FindPart(entry.at("name"), "part not found");
        dockedParts.Add(LDockedPart::Create(part, MakeDockingRecord(JsonSkinRecords::ReadDockedPartEntry(entry))));
    }
    RCPtr<LNonClientList> list;
    if (!IsGeneratedName(name)) {
        list = LNonClientList::CreateNamed(name, dockedParts);
    }
    if (!list) {
        list = LNonClientList::Create(dockedParts);
    }
    m_nonClientLists.emplace(name, list);
}

void JsonSkinComponentMaps::ReadLook(const Json& object) {
    const WString name = ReadText(object.at("name"));
    // "clientPart" is required. Its named part is the look's visual, and its offsets form the
    // client docking record.
    const Json& clientObject = object.at("clientPart");
    const ConstRCPtr<LVisualPartDescriptor> clientVisual = FindPart(clientObject.at("name"), "part not found");
    const ClientPartRecord client = JsonSkinRecords::ReadClientPart(clientObject);
    const RCPtr<LDockedPart> clientPart = LDockedPart::Create(
        clientVisual,
        DockingRecord::ClientPart(client.offsetLeft, client.offsetTop, client.offsetRight, client.offsetBottom));
    RCPtr<LNonClientList> list;
    // "nonClientList" is optional; when present, the name must match an earlier list.
    if (const Json* listName = FindMember(object, "nonClientList")) {
        const auto found = m_nonClientLists.find(ReadText(*listName));
        if (found == m_nonClientLists.end()) {
            ThrowError("non-client list not found");
        }
        list = found->second;
    }
    RCPtr<LLookTextDescriptor> text;
    if (const Json* textObject = FindMember(object, "text")) {
        const LookTextRecord record = JsonSkinRecords::ReadLookText(*textObject);
        // The text record names a foreground part, which must already be in m_parts.
        const auto found = m_parts.find(record.part);
        if (found == m_parts.end()) {
            ThrowError("text foreground client part not found");
        }
        text = RCPtr<LLookTextDescriptor>(new LLookTextDescriptor(MakeTextLayout(record), found->second, nullptr));
    }
    RCPtr<LLookDescriptorBase> look;
    if (!IsGeneratedName(name)) {
        look = LLookDescriptorBase::CreateNamed(name, clientPart, list, text);
    }
    if (!look) {
        look = LLookDescriptorBase::Create(clientPart, list, text);
    }
    m_looks.emplace(name, LLookDescriptor::Create(look));
}

// ---- Control skins and sub-controls ----

RCPtr<LookList> JsonSkinComponentMaps::ReadLookList(const Json& object) {
    // "lookList" is required and must be an array; the list is created with the array's size.
    const Json& array = RequireArray(object.at("lookList"));
    RCPtr<LookList> looks = CreateLookList(0, static_cast<int32_t>(array.size()));
    for (const Json& item : array) {
        // A null entry is kept as an empty slot, so each look stays at its position in the array.
        if (item.is_null()) {
            looks->Add(nullptr);
            continue;
        }
        const auto found = m_looks.find(ReadText(item));
        if (found == m_looks.end()) {
            ThrowError("look not found");
        }
        looks->Add(found->second);
    }
    return looks;
}

RCPtr<LSkinDescriptor> JsonSkinComponentMaps::ReadControlSkin(const Json& object, int32_t& nesting) {
    // Reset so that a skin without sub-controls reports zero levels below it.
    nesting = 0;
    const WString className = ReadText(object.at("class"));
    const WString skinName = ReadText(object.at("skin"));
    const RCPtr<LookList> looks = ReadLookList(object);
    // The skin is created with empty extra strings and no suffixes, so it is kept under a key with
    // an empty suffix list.
    RCPtr<LSkinDescriptor> skin = LSkinDescriptor::Create(skinName, className, WString(), WString(), WString());
    skin->SetLooks(looks);
    if (const Json* subControls = FindMember(object, "subControls")) {
        // A skin that reaches itself through its sub-controls must not be read again while it is read.
        ReadingGuard guard(m_reading, ControlSkinKey(className, skinName, StringArray()));
        SubControls list = ReadSubControls(*subControls, className, skinName, nesting);
        // The stable sort orders sub-controls by lOrder and keeps document order for ties. For
        // example, lOrder values 2, 1, 1 give the two 1s first, in their original order.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return a->GetLayout()->lOrder < b->GetLayout()->lOrder;
        });
        skin->SetSubControls(ControlArray(list));
    }
    return skin;
}

// The first skin read under a key is the one kept, with its nesting.
void JsonSkinComponentMaps::KeepControlSkin(const RCPtr<LSkinDescriptor>& skin, int32_t nesting) {
    const ControlSkinKey key(skin->GetOwnerClass(), skin->GetSkinName(), skin->GetSuffixes());
    // emplace fails on a duplicate key, so the nesting also stays with the first skin.
    if (m_controlSkins.emplace(key, skin).second) {
        m_nesting[key] = nesting;
    }
}

SubControls JsonSkinComponentMaps::ReadSubControls(const Json& array, const WString& ownerClass,
                                                   const WString& ownerSkin, int32_t& nesting) {
    SubControls list;
    nesting = 0;
    // Nesting is one more than the deepest child. For example, children reporting 0 and 2 levels
    // below give 3. An empty array gives 0.
    for (const Json& item : RequireArray(array)) {
        int32_t below = 0;
        list.push_back(ReadSubControl(item, ownerClass, ownerSkin, below));
        nesting = std::max(nesting, below + 1);
    }
    return list;
}

RCPtr<LSkinDescriptor> JsonSkinComponentMaps::FindInternalSkin(const ControlSkinKey& key, int32_t& nesting) {
    // A skin already kept returns with its stored nesting and is not read again.
    if (const auto found = m_controlSkins.find(key); found != m_controlSkins.end()) {
        nesting = m_nesting[key];
        return found->second;
    }
    // A key being read higher up the call chain yields null; ReadSubControl then throws "failed to
    // load control skin".
    if (m_reading.count(key) != 0) {
        return nullptr;
    }
    const Json* controls = FindMember(m_document, "controls");
    if (controls == nullptr || !controls->is_array()) {
        return nullptr;
    }
    // Finds the first "controls" entry whose class and skin match. Suffixes are not compared, and
    // entries whose names are not strings are skipped.
    for (const Json& item : *controls) {
        const Json* className = FindMember(item, "class");
        const Json* skinName = FindMember(item, "skin");
        if (className && skinName && className->is_string() && skinName->is_string() &&
            ReadText(*className) == key.className && ReadText(*skinName) == key.skinName) {
            // Guarded under the looked-up key while reading, then kept so later references reuse
            // it.
            ReadingGuard guard(m_reading, key);
            RCPtr<LSkinDescriptor> skin = ReadControlSkin(item, nesting);
            KeepControlSkin(skin, nesting);
            return skin;
        }
    }
    return nullptr;
}

// A sub-control sits one level below its owner; it may not, nor may anything its skin holds, sit deeper
// than the nesting limit. The depth is checked on the way down, before the skin is read, so a chain of
// skin references cannot recurse without end; the skin's own nesting is checked once it is known, as a
// skin read earlier (or from a file read earlier) carries its levels along without being read again.
RCPtr<LControlDescriptor> JsonSkinComponentMaps::ReadSubControl(const Json& object, const WString& ownerClass,
                                                                const WString& ownerSkin, int32_t& nesting) {
    // The guard counts this sub-control as one more level on the cache's shared counter for as
    // long as the call runs.
    const DepthGuard depth(m_cache.depth);
    if (m_cache.depth > SkinStorageNames::kMaxControlDepth) {
        ThrowError("sub-controls nested too deeply");
    }
    const WString name = ReadText(object.at("name"));
    const WString className = ReadText(object.at("class"));
    const WString skinName = ReadText(object.at("skin"));
    const Json* storageValue = FindMember(object, "storage");
    // Without "storage" the skin is read from this document.
    const int32_t storage = storageValue ? ParseComponentStorage(ReadNarrowText(*storageValue)) : kStorageInternal;
    const ControlSkinKey key(className, skinName, StringArray());
    RCPtr<LSkinDescriptor> skin;
    nesting = 0;
    // An external skin is loaded from its file with the current suffixes. If loading fails, the
    // code falls back to the document's own "controls" entry under the same class and skin.
    if (storage == kStorageExternal &&
        SUCCEEDED(LoadControlSkinFile(skin, m_root, className, skinName, m_currentSuffixes, m_cache))) {
        // The nesting is stored under the suffixed key that LoadControlSkinFile used.
        nesting = m_cache.nesting[ControlSkinKey(className, skinName, m_currentSuffixes)];
    }
    if (!skin) {
        skin = FindInternalSkin(key, nesting);
    }
    if (!skin) {
        ThrowError("failed to load control skin");
    }
    // The skin's own levels are added to the current depth. For example, depth 3 with a skin
    // nesting of 2 is checked as 5 against the limit.
    if (m_cache.depth + nesting > SkinStorageNames::kMaxControlDepth) {
        ThrowError("sub-controls nested too deeply");
    }
    RCPtr<LControlDescriptor> descriptor(new LControlDescriptor(className, name, ownerClass, ownerSkin));
    descriptor->SetSkin(skin);
    // The storage flag and suffixes are copied from the given skin onto the copy the descriptor
    // wears.
    KeepStorageOfSkin(*skin, descriptor->GetSkin());
    if (const Json* table = FindMember(object, "stringTable")) {
        descriptor->SetStringTable(ReadStringTable(*table));
    }
    if (const Json* params = FindMember(object, "createParams")) {
        descriptor->SetCreateParams(ReadCreateParams(*params));
    }
    bool inherits = true;
    // Without "font", a default descriptor is used and the font inherits from the parent.
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    if (const Json* fontValue = FindMember(object, "font")) {
        font = ReadControlFont(*fontValue, inherits);
    }
    descriptor->SetFont(font->CopyTo());
    descriptor->SetFontInheritsFromParent(inherits);
    const RCPtr<LLayoutDescriptor> layout = ReadLayout(object.at("layout"));
    // The read layout replaces the descriptor's layout only when it has none or a different one.
    if (!descriptor->GetLayout() || !descriptor->GetLayout()->IsEqual(layout.Get())) {
        descriptor->SetLayout(layout);
    }
    return descriptor;
}

// ---- Documents ----

RCPtr<LAppSkin> JsonSkinComponentMaps::ReadAppSkinBody(const Json& body, const WString& name) {
    StringArray suffixes;
    // "suffixes" is optional; when present it must be an array of texts.
    if (const Json* list = FindMember(body, "suffixes")) {
        for (const Json& suffix : RequireArray(*list)) {
            suffixes.Add(ReadText(suffix));
        }
    }
    const RCPtr<LFontDescriptor> font = ReadAppSkinFont(FindMember(body, "font"));
    RCPtr<LStringTable> table;
    if (const Json* tableValue = FindMember(body, "stringTable")) {
        table = ReadStringTable(*tableValue);
    }
    SubControls controls;
    if (const Json* subControls = FindMember(body, "subControls")) {
        int32_t nesting = 0;
        // App skin sub-controls have no owner class; the skin's name stands as the owner skin.
        controls = ReadSubControls(*subControls, WString(), name, nesting);
    }
    m_currentSuffixes = suffixes;
    return LAppSkin::Create(AppSkinName(name, suffixes), font, table,
                            ControlArray(controls));
}

RCPtr<LApplicationDescriptor> JsonSkinComponentMaps::ReadApplicationDescriptor() {
    // The sections are read before the skins so that inline skin bodies can refer to the
    // document's looks.
    ReadSections();
    if (!m_document.is_object()) {
        (void)m_document.value("name", std::string());  // the library's 306 for any other top-level value
    }
    const Json* nameValue = FindMember(m_document, "name");
    // A document without "name" gets the name "Application".
    const WString applicationName = nameValue ? ReadText(*nameValue) : WString(u"Application");
    std::vector<uint32_t> locales;
    if (const Json* list = FindMember(m_document, "locales")) {
        for (const Json& locale : RequireArray(*list)) {
            locales.push_back(ReadUnsigned(locale));
        }
    }
    RCPtrArray<LAppSkin> skins;
    if (const Json* entries = FindMember(m_document, "skins")) {
        for (const Json& entry : RequireArray(*entries)) {
            const WString skinName = ReadText(entry.at("name"));
            // Suffixes are cleared for each skin entry, so one skin's suffixes do not carry over
            // to the next.
            m_currentSuffixes.RemoveAll();
            // An entry with any body key is read inline. An entry with only a name is loaded from
            // the app skin file named after it. A file that fails to load is skipped without
            // error.
            const bool inline_ = FindMember(entry, "suffixes") || FindMember(entry, "font") ||
                                 FindMember(entry, "stringTable") || FindMember(entry, "subControls");
            if (inline_) {
                skins.Add(ReadAppSkinBody(entry, skinName));
                continue;
            }
            RCPtr<LAppSkin> skin;
            if (SUCCEEDED(LoadAppSkinFile(skin, m_root, MakeSkinFileStem(skinName) + WString(SkinStorageNames::kAppSkinExtension)))) {
                skins.Add(skin);
            }
        }
    }
    bool hasSkinningSkin = false;
    for (int32_t i = 0; i < skins.GetCount(); ++i) {
        hasSkinningSkin |= skins[static_cast<uint32_t>(i)]->GetName().name == SkinStorageNames::kSkinningSkinName;
    }
    // When no listed skin has the skinning skin's name, its file is loaded and appended if it is
    // found.
    if (!hasSkinningSkin) {
        RCPtr<LAppSkin> skin;
        const WString fileName = WString(SkinStorageNames::kSkinningSkinName) + WString(SkinStorageNames::kAppSkinExtension);
        if (SUCCEEDED(LoadAppSkinFile(skin, m_root, fileName))) {
            skins.Add(skin);
        }
    }
    RCPtr<LApplicationDescriptor> descriptor = LApplicationDescriptor::Create(applicationName, skins);
    // The listed locales replace the descriptor's defaults only when at least one was given.
    if (!locales.empty()) {
        descriptor->GetLocales().RemoveAll();
        for (uint32_t locale : locales) {
            descriptor->GetLocales().Add(locale);
        }
    }
    return descriptor;
}

// The whole document is a single control skin; its class and skin names come from the caller, not
// the file.
RCPtr<LSkinDescriptor> JsonSkinComponentMaps::ReadControlSkinFileBody(const WString& className,
                                                                      const WString& skinName, int32_t& nesting) {
    ReadSections();
    const RCPtr<LookList> looks = ReadLookList(m_document);
    RCPtr<LSkinDescriptor> skin = LSkinDescriptor::Create(skinName, className, WString(), WString(), WString());
    skin->SetLooks(looks);
    SubControls controls;
    nesting = 0;
    if (const Json* subControls = FindMember(m_document, "subControls")) {
        controls = ReadSubControls(*subControls, className, skinName, nesting);
    }
    // Each sub-control with a registered identifier for this class, skin and name gets that
    // identifier, and so does the skin it wears.
    for (const RCPtr<LControlDescriptor>& control : controls) {
        if (RCPtr<LControlIdentifier> identifier = LControlIdentifier::Get(className, skinName, control->GetName())) {
            control->SetIdentifier(identifier);
            if (control->GetSkin()) {
                control->GetSkin()->SetControlIdentifier(identifier);
            }
        }
    }
    skin->SetSubControls(ControlArray(controls));
    return skin;
}

}  // namespace

// The outputs are set only on success. The caller's previous control skins are swapped into the
// context and discarded with it.
ORVORESULT LoadApplicationDescriptorFile(RCPtr<LApplicationDescriptor>& descriptor, ControlSkinMap& controlSkins,
                                         const WString& root, const WString& fileName) {
    const WString path = FindDescriptorFile(root, fileName);
    std::vector<uint8_t> bytes;
    if (path.IsEmpty() || FAILED(LoadResourceOrFile(path, WString(SkinStorageNames::kJsonResourceType), bytes))) {
        return E_FAIL;
    }
    try {
        const Json document = ParseDocument(bytes);
        // Each application file gets a fresh cache, so depth counting and external file caching
        // start empty.
        ExternalSkinCache cache;
        JsonSkinComponentMaps context(root, document, cache);
        RCPtr<LApplicationDescriptor> read = context.ReadApplicationDescriptor();
        descriptor = read;
        controlSkins.swap(context.GetControlSkins());
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

// The skin's name is the file name without its folder and extension.
ORVORESULT LoadAppSkinFile(RCPtr<LAppSkin>& skin, const WString& root, const WString& fileName) {
    const WString path = FindAppSkinFile(root, fileName);
    std::vector<uint8_t> bytes;
    if (path.IsEmpty() || FAILED(LoadResourceOrFile(path, WString(SkinStorageNames::kJsonResourceType), bytes))) {
        return E_FAIL;
    }
    try {
        const Json document = ParseDocument(bytes);
        ExternalSkinCache cache;
        JsonSkinComponentMaps context(root, document, cache);
        context.ReadSections();
        skin = context.ReadAppSkinBody(document, RemoveFileExtension(GetFileNamePart(fileName)));
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

ORVORESULT LoadControlSkinFile(RCPtr<LSkinDescriptor>& skin, const WString& root, const WString& className,
                               const WString& skinName, const StringArray& suffixes, ExternalSkinCache& cache) {
    // The path comes from the class, skin and suffixes alone; root is only handed on to the
    // context.
    const WString path = SkinUtils::FindSkinFile(className, skinName, suffixes);
    if (path.IsEmpty() || !FileExists(path)) {
        return E_FAIL;
    }
    const ControlSkinKey key(className, skinName, suffixes);
    try {
        // A cached skin is returned as a duplicate that keeps the cached storage flag, so callers
        // can change their copy without touching the cache.
        if (const auto cached = cache.skins.find(key); cached != cache.skins.end()) {
            RCPtr<LSkinDescriptor> copy = cached->second->Duplicate(WString(), false);
            copy->SetExternallyStored(cached->second->IsExternallyStored());
            skin = copy;
            return S_OK;
        }
        if (cache.loading.count(key) != 0) {
            return E_FAIL;  // the file reaches itself through its sub-controls
        }
        // The key stays in cache.loading while the file is read, so a sub-control that leads back
        // to this file gets E_FAIL instead of recursing.
        ReadingGuard guard(cache.loading, key);
        const Json document = ParseDocument(ReadFileBytes(path));
        // The context shares the caller's cache, so the depth counter keeps counting across nested
        // files.
        JsonSkinComponentMaps context(root, document, cache);
        int32_t nesting = 0;
        RCPtr<LSkinDescriptor> read = context.ReadControlSkinFileBody(className, skinName, nesting);
        read->SetExternallyStored(true);
        cache.skins.emplace(key, read);
        // The nesting is stored so ReadSubControl can check the depth limit on a later cache hit.
        cache.nesting[key] = nesting;
        skin = read;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

WString FindDescriptorFile(const WString& root, const WString& fileName) {
    // The root is tried first, then the app skins folder.
    return FirstExisting(root, fileName, {u"", SkinStorageNames::kAppSkinsFolder});
}

WString FindAppSkinFile(const WString& root, const WString& fileName) {
    // The root is tried first, then the app skins folder, then the shared skins folder.
    return FirstExisting(root, fileName,
                         {u"", SkinStorageNames::kAppSkinsFolder, SkinStorageNames::kSharedSkinsFolder});
}

WString FindImageFile(const WString& root, const WString& fileName) {
    // The root is tried first, then the images folder, then the shared images folder.
    return FirstExisting(root, fileName, {u"", SkinStorageNames::kImagesFolder, SkinStorageNames::kSharedImagesFolder});
}

RCPtr<LColorizer> MakeUnnamedColorizerFromRecord(const ColorizerRecord& record) {
    // A radial gradient type is created as a solid colorizer; every other type and field passes
    // through unchanged.
    const int32_t type = record.type == COLORIZER_RADIAL_GRADIENT ? COLORIZER_SOLID : record.type;
    return LColorizer::Create(record.color, type, record.gradientEndColor, record.gradientStartX,
                              record.gradientStartY, record.gradientEndX, record.gradientEndY);
}

RCPtr<LColorizer> MakeColorizerFromRecord(const ColorizerRecord& record) {
    // A name that is not generated is tried as a named colorizer first, falling back to an unnamed
    // one when that yields null.
    if (!IsGeneratedName(record.name)) {
        const int32_t type = record.type == COLORIZER_RADIAL_GRADIENT ? COLORIZER_SOLID : record.type;
        if (RCPtr<LColorizer> named =
                LColorizer::CreateNamed(record.name, record.color, type, record.gradientEndColor,
                                        record.gradientStartX, record.gradientStartY, record.gradientEndX,
                                        record.gradientEndY)) {
            return named;
        }
    }
    return MakeUnnamedColorizerFromRecord(record);
}

TextLayoutRecord MakeTextLayout(const LookTextRecord& record) {
    TextLayoutRecord layout;
    // Index 0 of each offset pair is the left or top edge, and index 1 is the right or bottom
    // edge.
    layout.leftRel = record.xRelOffset[0];
    layout.leftAbs = record.xAbsOffset[0];
    layout.rightRel = record.xRelOffset[1];
    layout.rightAbs = record.xAbsOffset[1];
    layout.xAlignment = record.xAlignment;
    layout.topRel = record.yRelOffset[0];
    layout.topAbs = record.yAbsOffset[0];
    layout.bottomRel = record.yRelOffset[1];
    layout.bottomAbs = record.yAbsOffset[1];
    layout.yAlignment = record.yAlignment;
    return layout;
}

DockingRecord MakeDockingRecord(const DockedPartEntry& entry) {
    DockingRecord record;
    // One bit is set for each offset given: left 1, top 2, right 4, bottom 8. For example, left
    // and bottom give 9. A missing offset is stored as 0.
    record.flags = (entry.offsetLeft ? 1 : 0) | (entry.offsetTop ? 2 : 0) | (entry.offsetRight ? 4 : 0) |
                   (entry.offsetBottom ? 8 : 0);
    record.left = entry.offsetLeft.value_or(0);
    record.top = entry.offsetTop.value_or(0);
    record.right = entry.offsetRight.value_or(0);
    record.bottom = entry.offsetBottom.value_or(0);
    record.width = entry.width.value_or(0);
    // A width or height counts as set only when it is positive, so an absent, zero or negative
    // value leaves the flag false.
    record.hasWidth = record.width > 0;
    record.height = entry.height.value_or(0);
    record.hasHeight = record.height > 0;
    return record;
}

}  // namespace Orvo
