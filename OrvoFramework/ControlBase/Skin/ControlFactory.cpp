/*
 * Holds the application's skin descriptor and turns control descriptors into controls through
 * create functions registered per class name. LoadApplication first tries the JSON backend. If
 * that fails it reads the XML form in a fixed order (string tables, then skins) and builds one
 * application skin per top-level record, giving children copies of their matching string tables.
 * It records which form succeeded and resets the skin index to 0. The current skin index chooses
 * among the descriptor's application skins for top-level lookups, the skin string table and the
 * skin font. Look, non-client list and part queries go to the JSON backend, while image queries
 * follow the storage kind of the last load.
 */
#include "ControlBase/Skin/ControlFactory.h"

#include <cmath>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "ControlBase/Skin/StringTableCollection.h"
#include "ControlBase/Skin/XmlSkinStorageBackend.h"
#include "System/FrameworkStringTable.h"

namespace Orvo {

namespace {

// The fixed place an unregistered class is reported from, whichever caller met it.
constexpr const char* kCreateFunctionSignature = "Orvo::LControlFactory::GetControlCreateFunction";
constexpr const char* kCreateFunctionFile = "OrvoFramework\\ControlBase\\ControlFactory";
constexpr int kCreateFunctionLine = 54;

// Marked noreturn, so callers may use a lookup result straight after calling it on failure.
[[noreturn]] void ThrowUnregisteredClass() {
    ThrowRuntimeError(
        ComposeExceptionMessage("Runtime Error", "", kCreateFunctionSignature, kCreateFunctionFile, kCreateFunctionLine));
}

// Each holder of an XML string table gets its own copy, so its languages are its own.
RCPtr<LStringTable> CopyStringTable(const RCPtr<LStringTable>& table, int32_t language) {
    // The new table shares no language state with the source. The primary language comes from the
    // caller and the secondary is always English.
    RCPtr<LStringTable> copy(new LStringTable(table->GetEntries()));
    copy->primaryLanguage = language;
    copy->secondaryLanguage = kLanguageEnglish;
    return copy;
}

// The XML form keys a control's table by (owner class, control name); the controls placed directly in an
// application skin are owned by the application.
void ApplyXmlStringTables(const RCPtr<LControlDescriptor>& descriptor, int32_t language,
                          const XmlStringTableMap& tables, const WString& defaultOwner) {
    const RCPtr<LSkinDescriptor>& skin = descriptor->GetSkin();
    if (!skin || !skin->GetSubControls()) {
        return;
    }
    // A descriptor without an identifier, such as an application-level record, looks up its
    // children's tables under defaultOwner. For example, a child named "Ok" of such a record is
    // looked up as (application name, "Ok").
    const WString owner = descriptor->GetIdentifier() ? descriptor->GetClassName() : defaultOwner;
    const LSkinDescriptor::SubControlList& children = *skin->GetSubControls();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& child = children[static_cast<uint32_t>(i)];
        if (!child) {
            continue;
        }
        const auto found = tables.find(XmlStringTableKey{owner, child->GetName()});
        if (found != tables.end() && found->second) {
            child->SetStringTable(CopyStringTable(found->second, language));
        }
        // Recursion runs for every non-null child, matched or not, with the same defaultOwner, so
        // the whole tree is covered.
        ApplyXmlStringTables(child, language, tables, defaultOwner);
    }
}

// One application skin per application-level Skin element of the XML form: no suffixes, the element's
// font, the application's own table and the element's controls as top-level controls.
RCPtr<LAppSkin> MakeXmlAppSkin(const RCPtr<LControlDescriptor>& record, int32_t language,
                               const XmlStringTableMap& tables, const WString& defaultOwner) {
    const RCPtr<LSkinDescriptor>& skin = record->GetSkin();
    const AppSkinName name(skin ? skin->GetSkinName() : WString(), StringArray());
    RCPtr<LStringTable> stringTable;
    // The application's own table is keyed by an empty owner and the application name.
    const auto found = tables.find(XmlStringTableKey{WString(), defaultOwner});
    if (found != tables.end() && found->second) {
        stringTable = CopyStringTable(found->second, language);
    }
    RCPtrArray<LControlDescriptor> topLevelControls;
    if (skin && skin->GetSubControls()) {
        // The record's children become the skin's top-level controls. A record without a skin or
        // child list gives a skin with none.
        topLevelControls.Append(*skin->GetSubControls());
    }
    return LAppSkin::Create(name, record->GetFont(), stringTable, topLevelControls);
}

}  // namespace

ControlFactoryRCPtr LControlFactory::Create(const WString& name) { return ControlFactoryRCPtr(new LControlFactory(name)); }

// The skin-source folder is read once here, and both loading and saving use it later.
LControlFactory::LControlFactory(const WString& name)
    : m_name(name),
      m_jsonBackend(std::make_unique<JsonSkinStorageBackend>()),
      m_xmlBackend(std::make_unique<XmlSkinStorageBackend>(name)),
      m_skinSourceFolder(SkinUtils::GetSkinSourceFolder()) {}

LControlFactory::~LControlFactory() {
    m_classes.clear();
    m_jsonBackend.reset();
    m_xmlBackend.reset();
    m_descriptor = nullptr;
}

// ---- Class registry ----

ORVORESULT LControlFactory::RegisterControlClass(const WString& className, ControlCreateFunction function) {
    // std::map::emplace leaves an existing key untouched, so a second registration of a class is
    // ignored while S_OK is still returned.
    m_classes.emplace(className, function);
    return S_OK;
}

ORVORESULT LControlFactory::GetControlCreateFunction(const WString& className, ControlCreateFunction* out) const {
    const auto found = m_classes.find(className);
    if (found == m_classes.end()) {
        // An unregistered name throws rather than returning an error, so out is written only on
        // success. A null out just checks registration.
        ThrowUnregisteredClass();
    }
    if (out != nullptr) {
        *out = found->second;
    }
    return S_OK;
}

ControlCreateFunction LControlFactory::ResolveCreateFunction(const ConstRCPtr<LControlDescriptor>& descriptor) const {
    ORVO_THROW_IF_NULL(descriptor, "Control Descriptor");
    // The cache is written through the const handle. A class registered with a null function
    // leaves the cache null, so that class is looked up again on every call.
    LControlDescriptor* writable = descriptor.GetRaw();
    if (writable->GetCreateFunction() == nullptr) {
        ControlCreateFunction function = nullptr;
        GetControlCreateFunction(writable->GetClassName(), &function);
        writable->SetCreateFunction(function);
    }
    return writable->GetCreateFunction();
}

// ---- Descriptors of the current skin ----

ConstRCPtr<LAppSkin> LControlFactory::GetCurrentSkin() const {
    // SetCurrentSkinIndex stores any value, so this bounds check is what keeps an out-of-range or
    // negative index from reaching the array.
    if (!m_descriptor || m_currentSkinIndex < 0 || m_currentSkinIndex >= GetSkinCount()) {
        return nullptr;
    }
    return m_descriptor->GetAppSkins()[static_cast<uint32_t>(m_currentSkinIndex)];
}

ConstRCPtr<LControlDescriptor> LControlFactory::FindTopLevelDescriptor(const WString& name,
                                                                       const ConstRCPtr<LAppSkin>& skin) const {
    // An explicit skin is used only when a current skin exists; without one the result is null
    // even if skin is given.
    ConstRCPtr<LAppSkin> current = GetCurrentSkin();
    if (!current) {
        return nullptr;
    }
    if (skin) {
        current = skin;
    }
    const LAppSkin::ControlList& controls = current->GetTopLevelControls();
    for (int32_t i = 0; i < controls.GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& control = controls[static_cast<uint32_t>(i)];
        if (control && control->GetName() == name) {
            return control;
        }
    }
    return nullptr;
}

ConstRCPtr<LControlDescriptor> LControlFactory::CloneControlDescriptor(
    const ConstRCPtr<LControlDescriptor>& templateDescriptor, const RCPtr<LLayoutDescriptor>& layout,
    const WString& newName) const {
    ORVO_THROW_IF_NULL(templateDescriptor, "Control Descriptor");
    RCPtr<LControlDescriptor> clone = templateDescriptor->Clone(newName);
    clone->SetLayout(layout);
    return clone;
}

// ---- Skins and languages ----

ORVORESULT LControlFactory::SetCurrentSkinIndex(int32_t index) {
    m_currentSkinIndex = index;
    return S_OK;
}

ORVORESULT LControlFactory::SelectSavedSkin(int32_t savedIndex) {
    const int32_t count = GetSkinCount();
    if (count <= 0) {
        return E_FAIL;
    }
    // Example with 3 skins: a saved 7 becomes 2 and a saved -1 becomes 0.
    m_currentSkinIndex = std::clamp(savedIndex, 0, count - 1);
    return S_OK;
}

int32_t LControlFactory::GetSkinCount() const { return m_descriptor ? m_descriptor->GetAppSkins().GetCount() : 0; }

RCPtr<LStringTable> LControlFactory::GetSkinStringTable() const {
    const ConstRCPtr<LAppSkin> skin = GetCurrentSkin();
    return skin ? skin->GetStringTable() : nullptr;
}

ORVORESULT LControlFactory::GetSkinFont(WString& family, float& size, int32_t& style) const {
    const ConstRCPtr<LAppSkin> skin = GetCurrentSkin();
    if (!skin) {
        return E_FAIL;
    }
    const RCPtr<LFontDescriptor>& font = skin->GetFont();
    if (!font) {
        return S_FALSE;
    }
    // The result stays S_FALSE unless some field came from the skin. A missing family or unset
    // style leaves the caller's value untouched, but a size below 1.0 always writes the 9.0
    // default. Example: empty family, size 0 and unset style give size 9.0 and S_FALSE.
    ORVORESULT result = S_FALSE;
    if (!font->family.IsEmpty()) {
        family = font->family;
        result = S_OK;
    }
    if (font->size >= 1.0f) {
        size = font->size;
        result = S_OK;
    } else {
        size = 9.0f;
    }
    if (font->style != LFontDescriptor::STYLE_NOT_SET) {
        style = font->style;
        result = S_OK;
    }
    return result;
}

ConstRCPtr<LStringTable> LControlFactory::GetBuiltInStringTable() const { return GetFrameworkStringTable(); }

RCPtr<LApplicationDescriptor> LControlFactory::GetApplicationDescriptor() { return m_descriptor; }

ORVORESULT LControlFactory::SetApplicationDescriptor(const RCPtr<LApplicationDescriptor>& descriptor) {
    m_descriptor = descriptor;
    return S_OK;
}

// ---- Loading and saving ----

ORVORESULT LControlFactory::LoadApplication(const WString& root, int32_t userLanguage) {
    // The skin-source folder overrides root for the JSON attempt only; the XML fallback reads from
    // root.
    const WString effectiveRoot = m_skinSourceFolder.IsEmpty() ? root : m_skinSourceFolder;
    m_jsonBackend->SetFolder(effectiveRoot);
    ORVORESULT result = m_jsonBackend->Load(m_descriptor, WString(SkinStorageNames::kApplicationDescriptorFile));
    if (SUCCEEDED(result)) {
        StringTableCollection scratch;
        m_descriptor->CollectStringTables(scratch, true);
        m_descriptor->SetLanguages(userLanguage, kLanguageEnglish);
        // The language is read back from the descriptor after SetLanguages has chosen it from
        // userLanguage and English.
        m_currentLanguage = m_descriptor->GetCurrentLanguage();
        m_storageKind = SKIN_STORAGE_JSON;
    } else {
        result = LoadXmlApplication(root, userLanguage);
        m_storageKind = SUCCEEDED(result) ? SKIN_STORAGE_XML : SKIN_STORAGE_NONE;
    }
    // The index is reset even when both loads fail. GetCurrentSkin then yields null, because the
    // count is 0 or the descriptor is null.
    m_currentSkinIndex = 0;
    return result;
}

ORVORESULT LControlFactory::LoadXmlApplication(const WString& root, int32_t userLanguage) {
    m_xmlBackend->SetFolder(root);
    WString appStrings;
    WString frameworkStrings;
    WString skinsSource;
    GetXmlSourcePaths(root, appStrings, frameworkStrings, skinsSource);
    // String tables load first, and a failure returns before any skin is read, leaving
    // m_descriptor as it was.
    const ORVORESULT tablesResult = m_xmlBackend->LoadStringTables(appStrings, frameworkStrings, userLanguage);
    if (FAILED(tablesResult)) {
        return tablesResult;
    }
    const XmlStringTableMap tables = m_xmlBackend->GetStringTables();
    const ORVORESULT result = m_xmlBackend->LoadSkins(skinsSource);
    if (FAILED(result)) {
        return result;
    }
    const WString defaultOwner = m_xmlBackend->GetApplicationName();
    RCPtrArray<LAppSkin> skins;
    const RCPtrArray<LControlDescriptor>& records = m_xmlBackend->GetTopLevelDescriptors();
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& record = records[static_cast<uint32_t>(i)];
        if (record) {
            // The tables get m_currentLanguage as the factory holds it at this point; userLanguage
            // is passed only to LoadStringTables.
            ApplyXmlStringTables(record, m_currentLanguage, tables, defaultOwner);
            skins.Add(MakeXmlAppSkin(record, m_currentLanguage, tables, defaultOwner));
        }
    }
    // The descriptor is replaced only after both sources loaded. Null records are skipped, so the
    // skin count can be smaller than the record count.
    m_descriptor = LApplicationDescriptor::Create(m_name, skins);
    return result;
}

ORVORESULT LControlFactory::SaveApplication(const RCPtr<LApplicationDescriptor>& descriptor) {
    if (m_skinSourceFolder.IsEmpty()) {
        return E_FAIL;
    }
    // Saving goes where a load reads from, also when nothing was loaded yet (the backend has no root then).
    m_jsonBackend->SetFolder(m_skinSourceFolder);
    return m_jsonBackend->Save(descriptor, WString(SkinStorageNames::kApplicationDescriptorFile));
}

void LControlFactory::GetXmlSourcePaths(const WString& root, WString& appStrings, WString& frameworkStrings,
                                        WString& skins) {
    // Only an exact match with the resource root selects the resource names; any other root is
    // treated as a folder.
    if (root == SkinStorageNames::kResourceRoot) {
        appStrings = WString(u"::APP_STRINGS");
        frameworkStrings = WString(u"::FRAMEWORK_STRINGS");
        skins = WString(u"::APP_SKINS");
        return;
    }
    appStrings = SkinUtils::JoinPath(root, WString(u"StringTables.xml"));
    frameworkStrings = SkinUtils::JoinPath(root, WString(u"FrameworkStrings.xml"));
    skins = SkinUtils::JoinPath(root, WString(u"Skins.xml"));
}

// ---- Storage facade ----

RCPtr<LLookDescriptorBase> LControlFactory::LoadLook(const WString& name) { return m_jsonBackend->LoadLook(name); }

RCPtr<LNonClientList> LControlFactory::LoadNonClientList(const WString& name) {
    return m_jsonBackend->LoadNonClientList(name);
}

ConstRCPtr<LVisualPartDescriptor> LControlFactory::LoadPart(const WString& name) { return m_jsonBackend->LoadPart(name); }

StringArray LControlFactory::GetImageNames() const {
    // Image queries follow the form the last load read; with nothing loaded they return an empty
    // list.
    switch (m_storageKind) {
        case SKIN_STORAGE_JSON:
            return JsonSkinStorageBackend::GetImageNames();
        case SKIN_STORAGE_XML:
            return m_xmlBackend->GetImageNames();
        case SKIN_STORAGE_NONE:
            break;
    }
    return StringArray();
}

WString LControlFactory::GetImagePath(const WString& imageName) const {
    switch (m_storageKind) {
        case SKIN_STORAGE_JSON:
            return JsonSkinStorageBackend::GetImagePath(imageName);
        case SKIN_STORAGE_XML:
            return m_xmlBackend->GetImagePath(imageName);
        case SKIN_STORAGE_NONE:
            break;
    }
    return WString();
}

StringArray LControlFactory::GetLookNames() const { return JsonSkinStorageBackend::GetLookNames(); }
StringArray LControlFactory::GetNonClientListNames() const { return JsonSkinStorageBackend::GetNonClientListNames(); }
StringArray LControlFactory::GetPartNames() const { return JsonSkinStorageBackend::GetPartNames(); }

RCPtr<LRefCountedObject> LControlFactory::LoadSharedComponent(SharedComponentKind kind, const WString& name) {
    switch (kind) {
        case SharedComponentKind::Look:
            return RCPtr<LRefCountedObject>(LoadLook(name).Get());
        case SharedComponentKind::NonClientList:
            return RCPtr<LRefCountedObject>(LoadNonClientList(name).Get());
        case SharedComponentKind::Part:
            // LoadPart returns a const handle, so the part is taken by GetRaw before being wrapped
            // as a plain reference-counted object.
            return RCPtr<LRefCountedObject>(LoadPart(name).GetRaw());
    }
    return nullptr;
}

int32_t LControlFactory::GetSharedComponentNames(SharedComponentKind kind, StringArray& names) {
    // The names are cleared first, so a listing that throws leaves them empty and the method
    // returns 0.
    names.RemoveAll();
    try {
        const StringArray found = kind == SharedComponentKind::Look            ? GetLookNames()
                                  : kind == SharedComponentKind::NonClientList ? GetNonClientListNames()
                                                                               : GetPartNames();
        names.Append(found);
    } catch (const std::exception&) {
        // A folder that cannot be listed lists nothing to the registries.
    }
    return names.GetCount();
}

RCPtr<LControl> LControlFactory::CreateChildControl(const ConstRCPtr<LControlDescriptor>& descriptor,
                                                    const RCPtr<LControl>& parent) {
    // Uses the default template arguments, LControl and LRootWindow.
    return CreateControl<LControl, LRootWindow>(descriptor, parent);
}

// ---- Root windows ----

bool IsRootLayoutResizable(const RCPtr<LLayoutDescriptor>& layout) {
    ORVO_THROW_IF_NULL(layout, "Layout Descriptor");
    // Two limits are the same when reference, absolute offset and relative offset all match.
    const auto same = [](const LSizeLimitPlacement& a, const LSizeLimitPlacement& b) {
        return a.reference == b.reference && a.absOffset == b.absOffset && a.relOffset == b.relOffset;
    };
    const auto zero = [](const LSizeLimitPlacement& limit) { return limit.relOffset == 0.0f && limit.absOffset == 0.0; };
    const bool noMinimum = zero(layout->xMinSize) && zero(layout->yMinSize);
    const bool fixed = same(layout->xMinSize, layout->xMaxSize) && same(layout->yMinSize, layout->yMaxSize);
    const bool allReferenced = layout->xMinSize.reference != SIZE_LIMIT_REFERENCE_SELF &&
                               layout->yMinSize.reference != SIZE_LIMIT_REFERENCE_SELF &&
                               layout->xMaxSize.reference != SIZE_LIMIT_REFERENCE_SELF &&
                               layout->yMaxSize.reference != SIZE_LIMIT_REFERENCE_SELF;
    // Example: xMin=xMax=(SELF,100,0) and yMin=yMax=(SELF,50,0) give noMinimum false and fixed
    // true, so the window is not resizable. If all four limits are zero, noMinimum makes it
    // resizable, as long as at least one limit refers to SELF.
    return !allReferenced && (noMinimum || !fixed);
}

}  // namespace Orvo
