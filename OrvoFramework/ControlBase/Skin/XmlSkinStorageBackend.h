#pragma once
// XmlSkinStorageBackend: reads the XML form of the skin model, the older form that the control factory
// falls back to when the JSON descriptor cannot be read. Three documents make it up: the application's
// string tables, the framework's string tables and the skins. Each is parsed with expat and model objects
// are built as the elements arrive; the factory then assembles the application skins from the string
// tables, the application-level control descriptors and the application name kept here. There is no
// writer: skins are always saved in the JSON form.
//
// Names in the skins document (colorizers, parts, looks, look lists) resolve only against objects that
// earlier elements read by this backend defined; the first object of a name wins.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/XmlAttributeReaders.h"
#include "ObjectBase/Pair.h"
#include "System/StringTable.h"
#include "Utilities/Storage/RCPtrArray.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

// (owner, control name): the key of a string table of the XML form.
using XmlStringTableKey = Pair<WString, WString>;

// The first texts in code-unit order, then the second.
struct XmlStringTableKeyLess {
    bool operator()(const XmlStringTableKey& a, const XmlStringTableKey& b) const;
};

using XmlStringTableMap = std::map<XmlStringTableKey, RCPtr<LStringTable>, XmlStringTableKeyLess>;

class XmlSkinStorageBackend {
public:
    // The name the application carries until an "Application" element names it.
    explicit XmlSkinStorageBackend(const WString& applicationName);
    ~XmlSkinStorageBackend();
    XmlSkinStorageBackend(const XmlSkinStorageBackend&) = delete;
    XmlSkinStorageBackend& operator=(const XmlSkinStorageBackend&) = delete;

    // "::" (the program's resources) is kept as it is; a folder gets a trailing backslash.
    void SetFolder(const WString& root);
    const WString& GetFolder() const { return m_folder; }

    // The application's, then the framework's string tables; a failing first source skips the second.
    // language is not used: string tables keep every language.
    ORVORESULT LoadStringTables(const WString& appStringsSource, const WString& frameworkStringsSource,
                                int32_t language);
    // One string-table document ("::NAME" for a resource of type ORVOXML, else a file) into the tables.
    ORVORESULT LoadStringTable(const WString& source);
    // The skins document. What it builds is added to what earlier loads left.
    ORVORESULT LoadSkins(const WString& source);

    const XmlStringTableMap& GetStringTables() const { return m_stringTables; }
    // One application-level control descriptor per top-level Skin element, in document order.
    const RCPtrArray<LControlDescriptor>& GetTopLevelDescriptors() const { return m_topLevelDescriptors; }
    const WString& GetApplicationName() const { return m_applicationName; }

    // The image and mask file names of the parts the last skins load read, in code-unit order.
    StringArray GetImageNames() const;
    // The path an image of the skins is read from: with a skin-source folder the image's path there (empty
    // when it has none); else "::" and the name for the resource root, else the name in the folder.
    WString GetImagePath(const WString& imageName) const;
    // The image name, lower-cased when there is no skin-source folder (the resource names of images are
    // case-blind), then its path.
    WString ResolveImagePath(WString& imageName) const;

    // Parses one document: 0, or E_FAIL when expat rejects the text or a handler fails. pieceSize 0
    // hands the text over in one piece; tests pass small pieces to see text arrive split.
    ORVORESULT Parse(const char* text, size_t length, size_t pieceSize = 0);
    void XMLStartElement(const WString& name, const XmlAttributes& attributes);
    void XMLEndElement(const WString& name);
    void XMLCharacterData(const WString& text);

private:
    class ParseRun;
    struct PendingFont {
        WString family;
        float size = 0.0f;
        int32_t style = -1;
        bool inheritsFromParent = false;
        bool sizeIsRelative = false;
    };

    ORVORESULT ReadSource(const WString& source, std::vector<uint8_t>& bytes) const;
    void StartStringTableElement(const WString& name, const XmlAttributes& attributes);
    void StartSkinsElement(const WString& name, const XmlAttributes& attributes);
    void EndSkinsElement(const WString& name);
    void RebuildStringTables();

    // String tables.
    void StartStringTable(const XmlAttributes& attributes);
    void StartLocale(const XmlAttributes& attributes);
    // Shared objects.
    void StartColorizer(const XmlAttributes& attributes);
    void StartPart(const XmlAttributes& attributes);
    void StartCreateParam(const XmlAttributes& attributes);
    // Controls.
    void StartSkin(const XmlAttributes& attributes);
    void StartSubControl(const XmlAttributes& attributes);
    void ReadPendingFont(const XmlAttributes& attributes);
    void StartFontTranslation(const XmlAttributes& attributes);
    void EndSubControl();
    void EndSkin();
    void EndCreateParamList();
    // Looks.
    void StartLookList(const XmlAttributes& attributes);
    void StartLook(const XmlAttributes& attributes);
    void StartLookDefinition(const XmlAttributes& attributes);
    void StartLookReference(const XmlAttributes& attributes);
    void StartClientPart(const XmlAttributes& attributes);
    void StartTextProperties(const XmlAttributes& attributes);
    void StartNonClientParts(const XmlAttributes& attributes);
    void StartNonClientPart(const XmlAttributes& attributes);
    void EndNonClientParts();
    void EndLook();
    // Ends the pending look: registered when asked and drawable, else dropped. The slot is empty after.
    void FinishPendingLook(bool registerLook);
    LLookDescriptorBase* CurrentLookDefinition() const;
    // The look list of the current control's skin, when there is a current control.
    void SetCurrentSkinLooks(const RCPtr<LookList>& list);

    RCPtrArray<LControlDescriptor> m_parentStack;
    // Per open SubControl element: whether it made a control (and pushed its parent).
    std::vector<bool> m_subControlMade;
    WString m_folder;
    WString m_applicationName;
    int32_t m_currentLanguage = -1;
    XmlStringTableMap m_stringTables;
    RCPtrArray<LControlDescriptor> m_topLevelDescriptors;
    int32_t m_topLevelIndex = 0;
    bool m_skipFirstElement = false;
    bool m_stringTableMode = false;
    bool m_inCreateParam = false;

    // The entries behind m_stringTables: they are filled in place while a source is read and become the
    // tables when it ends.
    std::map<XmlStringTableKey, LStringTable::EntryMap, XmlStringTableKeyLess> m_stringEntries;
    LStringTable::EntryMap* m_currentEntries = nullptr;
    WString m_currentId;
    WString* m_textTarget = nullptr;
    bool m_collectingText = false;

    WString m_paramType;
    WString m_paramValue;
    RCPtr<LControlDescriptor> m_currentControl;
    RCPtr<LLookDescriptor> m_currentLook;
    RCPtrArray<LDockedPart> m_dockedParts;
    WString m_nonClientListName;
    RCPtr<LookList> m_currentLookList;
    RCPtr<LCreateParamTable> m_currentCreateParams;
    bool m_inLooks = false;

    std::map<WString, RCPtr<LColorizer>> m_colorizers;
    std::map<WString, ConstRCPtr<LVisualPartDescriptor>> m_parts;
    std::map<WString, RCPtr<LLookDescriptor>> m_looks;
    std::map<WString, RCPtr<LookList>> m_lookLists;
    PendingFont m_pendingFont;
    std::map<WString, WString> m_fontTranslations;
    int32_t m_fontLanguage = -1;
    std::set<WString> m_imageNames;
};

}  // namespace Orvo
