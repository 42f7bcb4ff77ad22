// Reading sources, the expat run and the string-table vocabulary of the XML form.
#include "ControlBase/Skin/XmlSkinStorageBackend.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "ControlBase/Skin/JsonSkinStorageBackend.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Utilities/Storage/FilePaths.h"
#include "Utilities/Storage/ResourceOrFile.h"

namespace Orvo {

namespace {

// Marks the program's resources. SetFolder keeps this value as it is, and GetImagePath joins names
// directly onto it with no separator.
constexpr const char16_t* kResourceRoot = u"::";
// The resource type handed to LoadResourceOrFile for every string-table source.
constexpr const char16_t* kXmlResourceType = u"ORVOXML";

// expat hands over UTF-8. Names and attribute values are NUL-terminated and are passed with length
// -1, while character data is not terminated and comes with its own length.
WString FromUtf8(const char* text, int32_t length) {
    WString converted;
    converted.SetFromNarrow(text, length);  // a malformed sequence keeps the text before it
    return converted;
}

}  // namespace

// Lexicographic: the second texts decide only when neither first text is less than the other, and
// only operator< is used.
bool XmlStringTableKeyLess::operator()(const XmlStringTableKey& a, const XmlStringTableKey& b) const {
    if (a.first < b.first) {
        return true;
    }
    if (b.first < a.first) {
        return false;
    }
    return a.second < b.second;
}

// One expat run over a document. Handlers never let an exception reach expat: the first one is caught,
// the parser is stopped and the run fails; callbacks that expat still makes after the stop are dropped.
class XmlSkinStorageBackend::ParseRun {
public:
    explicit ParseRun(XmlSkinStorageBackend& backend) : m_backend(backend) {}

    // The parser is owned by the unique_ptr, so it is freed on every return and on exceptions.
    // Empty text still makes one final XML_Parse call, which expat rejects because it holds no
    // element.
    ORVORESULT Run(const char* text, size_t length, size_t pieceSize) {
        std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                              &XML_ParserFree);
        if (!parser) {
            return E_FAIL;
        }
        m_parser = parser.get();
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &ParseRun::OnStart, &ParseRun::OnEnd);
        XML_SetCharacterDataHandler(m_parser, &ParseRun::OnText);

        // The cap keeps the int cast of each piece length valid. For example, pieceSize 4 with
        // length 10 gives calls of 4, 4 and 2 bytes, and only the last is marked final.
        constexpr size_t kLargestPiece = INT_MAX / 2;
        const size_t piece = pieceSize == 0 ? kLargestPiece : std::min(pieceSize, kLargestPiece);
        XML_Status status = XML_STATUS_OK;
        do {
            const size_t now = std::min(length, piece);
            status = XML_Parse(m_parser, text, static_cast<int>(now), now == length);
            text += now;
            length -= now;
        } while (status == XML_STATUS_OK && length > 0);
        // A stopped parser returns an error status, so the loop ends at the fault. m_failed still
        // decides the result when the failure came from the last callback.
        return status == XML_STATUS_OK && !m_failed ? S_OK : E_FAIL;
    }

private:
    // After the first failure every later callback is dropped here. XML_FALSE makes the stop an
    // abort that cannot be resumed.
    template <class Action>
    void Guarded(Action action) {
        if (m_failed) {
            return;
        }
        try {
            action();
        } catch (...) {
            m_failed = true;
            XML_StopParser(m_parser, XML_FALSE);
        }
    }

    static void XMLCALL OnStart(void* user, const XML_Char* name, const XML_Char** attributes) {
        auto* run = static_cast<ParseRun*>(user);
        run->Guarded([&] {
            XmlAttributes map;
            // expat ends the name/value list with a null entry. On a duplicate name, emplace keeps
            // the first value.
            for (const XML_Char** pair = attributes; pair[0] != nullptr && pair[1] != nullptr; pair += 2) {
                map.emplace(FromUtf8(pair[0], -1), FromUtf8(pair[1], -1));
            }
            run->m_backend.XMLStartElement(FromUtf8(name, -1), map);
        });
    }

    static void XMLCALL OnEnd(void* user, const XML_Char* name) {
        auto* run = static_cast<ParseRun*>(user);
        run->Guarded([&] { run->m_backend.XMLEndElement(FromUtf8(name, -1)); });
    }

    static void XMLCALL OnText(void* user, const XML_Char* text, int length) {
        auto* run = static_cast<ParseRun*>(user);
        run->Guarded([&] { run->m_backend.XMLCharacterData(FromUtf8(text, length)); });
    }

    // The run refers to the backend and must not outlive it; Parse keeps it on the stack.
    XmlSkinStorageBackend& m_backend;
    XML_Parser m_parser = nullptr;
    bool m_failed = false;
};

XmlSkinStorageBackend::XmlSkinStorageBackend(const WString& applicationName) : m_applicationName(applicationName) {}

XmlSkinStorageBackend::~XmlSkinStorageBackend() = default;

// Any other root, including empty text, gets a separator appended, so "" becomes the separator
// alone.
void XmlSkinStorageBackend::SetFolder(const WString& root) {
    m_folder = root;
    if (m_folder != kResourceRoot && !m_folder.EndsWith(WString(kPathSeparator))) {
        m_folder += WString(kPathSeparator);
    }
}

ORVORESULT XmlSkinStorageBackend::ReadSource(const WString& source, std::vector<uint8_t>& bytes) const {
    return LoadResourceOrFile(source, WString(kXmlResourceType), bytes);
}

// The tables read from the first source stay in place even when the second one fails.
ORVORESULT XmlSkinStorageBackend::LoadStringTables(const WString& appStringsSource,
                                                   const WString& frameworkStringsSource, int32_t /*language*/) {
    const ORVORESULT result = LoadStringTable(appStringsSource);
    if (FAILED(result)) {
        return result;
    }
    return LoadStringTable(frameworkStringsSource);
}

ORVORESULT XmlSkinStorageBackend::LoadStringTable(const WString& source) {
    std::vector<uint8_t> bytes;
    const ORVORESULT read = ReadSource(source, bytes);
    if (FAILED(read)) {
        return read;
    }
    // String-table state is reset only after the source is read, so a failing read leaves the mode
    // and state of the previous load unchanged.
    m_stringTableMode = true;
    m_inCreateParam = false;
    m_currentLanguage = -1;
    m_collectingText = false;
    return Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Each key gets a new table built from all the entries gathered so far, so a table keeps the
// strings of every source read before it.
void XmlSkinStorageBackend::RebuildStringTables() {
    for (const auto& [key, entries] : m_stringEntries) {
        m_stringTables[key] = RCPtr<LStringTable>(new LStringTable(entries));
    }
}

// Whatever the outcome, the document's root element is skipped, its pending look is settled and,
// in string-table mode, the tables are rebuilt. A null text is parsed as empty and therefore fails
// in expat.
ORVORESULT XmlSkinStorageBackend::Parse(const char* text, size_t length, size_t pieceSize) {
    m_skipFirstElement = true;
    ORVORESULT result = E_FAIL;
    try {
        ParseRun run(*this);
        result = run.Run(text == nullptr ? "" : text, text == nullptr ? 0 : length, pieceSize);
    } catch (...) {
        result = E_FAIL;
    }
    // A document that broke off inside a look definition must not leave it pending: while the slot is
    // held no look entries can be made anywhere.
    FinishPendingLook(false);
    if (m_stringTableMode) {
        // What the document gave before a fault stays, as in the skins.
        try {
            RebuildStringTables();
        } catch (...) {
            result = E_FAIL;
        }
    }
    return result;
}

void XmlSkinStorageBackend::XMLStartElement(const WString& name, const XmlAttributes& attributes) {
    // The root element is skipped whatever its name. Only its start is skipped, since end handling
    // does not look at this flag.
    if (m_skipFirstElement) {
        m_skipFirstElement = false;
        return;
    }
    // Handled in both modes. The name is cleared first, so an Application element without a Name
    // attribute leaves the name empty.
    if (name == u"Application") {
        m_applicationName = WString();
        XmlAttributeReaders::ReadText(attributes, u"Name", m_applicationName);
        return;
    }
    if (m_stringTableMode) {
        StartStringTableElement(name, attributes);
    } else {
        StartSkinsElement(name, attributes);
    }
}

void XmlSkinStorageBackend::XMLEndElement(const WString& name) {
    // Any end tag stops collection: in <Locale>a<x/>b</Locale> only "a" is kept, because the end
    // of x ends the text.
    if (m_stringTableMode) {
        m_collectingText = false;
        return;
    }
    EndSkinsElement(name);
}

void XmlSkinStorageBackend::XMLCharacterData(const WString& text) {
    if (m_stringTableMode) {
        if (m_collectingText && m_textTarget != nullptr) {
            *m_textTarget += text;
        }
        return;
    }
    // In the skins document, character data only matters inside a create parameter that has a
    // table to go into.
    if (!m_inCreateParam || !m_currentCreateParams) {
        return;
    }
    // The value is the element's whole text, however expat splits it: it is stored again as it grows.
    m_paramValue += text;
    // The type is parsed again for each chunk. When it fails to parse the value is not stored, and
    // the parameter is keyed by m_currentId.
    int32_t type = 0;
    if (SUCCEEDED(ParseCreateParamType(m_paramType, type))) {
        m_currentCreateParams->SetParamFromText(m_currentId.GetString(), m_paramValue, type);
    }
}

void XmlSkinStorageBackend::StartStringTableElement(const WString& name, const XmlAttributes& attributes) {
    // Every other element of a string-table document is ignored.
    if (name == u"StringTable") {
        StartStringTable(attributes);
    } else if (name == u"String") {
        // A String element without an ID keeps the previous string's ID, because ReadText leaves
        // the output alone when the attribute is absent.
        XmlAttributeReaders::ReadText(attributes, u"ID", m_currentId);
    } else if (name == u"Locale") {
        StartLocale(attributes);
    }
}

// The ID "Owner|Control" gives the key (Owner, Control), and "Owner" alone gives (Owner, empty).
// An absent ID gives two empty texts, and pieces after the second are ignored.
void XmlSkinStorageBackend::StartStringTable(const XmlAttributes& attributes) {
    WString id;
    XmlAttributeReaders::ReadText(attributes, u"ID", id);
    StringArray pieces;
    id.SplitInto(pieces, WString(u"|"), true);
    XmlStringTableKey key;
    if (pieces.GetCount() > 0) {
        key.first = pieces[0];
    }
    if (pieces.GetCount() > 1) {
        key.second = pieces[1];
    }
    // operator[] creates the entry map on first use. std::map nodes never move, so the pointer
    // stays valid while other keys are added.
    m_currentEntries = &m_stringEntries[key];
    // An empty table makes the key visible at once, and an existing table from an earlier source
    // is not replaced before the rebuild.
    if (m_stringTables.find(key) == m_stringTables.end()) {
        m_stringTables[key] = RCPtr<LStringTable>(new LStringTable(LStringTable::EntryMap()));
    }
}

void XmlSkinStorageBackend::StartLocale(const XmlAttributes& attributes) {
    int32_t language = 0;
    // A Locale outside a StringTable or without a language has nowhere to put its text.
    if (m_currentEntries == nullptr || !XmlAttributeReaders::ReadLanguage(attributes, u"LCID", language)) {
        return;
    }
    // m_currentLanguage is the language that StartFontTranslation compares with m_fontLanguage.
    m_currentLanguage = language;
    m_collectingText = true;
    // The target is the text for the current string ID and language, created empty if missing. A
    // second Locale with the same ID and language appends to the text already there.
    m_textTarget = &(*m_currentEntries)[m_currentId].texts[language];
}

// With the resource root the name is appended directly: "::" and "btn" give "::btn". A folder gets
// a separator before the name unless it is empty or already ends with one.
WString XmlSkinStorageBackend::GetImagePath(const WString& imageName) const {
    // A developer's skin sources hold the images the skin editor works on.
    if (SkinUtils::HasSkinSourceFolder()) {
        return JsonSkinStorageBackend::GetImagePath(imageName);
    }
    if (m_folder.StartsWith(WString(kResourceRoot))) {
        return m_folder + imageName;
    }
    WString path = m_folder;
    if (!path.IsEmpty() && !path.EndsWith(WString(kPathSeparator))) {
        path += WString(kPathSeparator);
    }
    return path + imageName;
}

// The caller's name is rewritten in place, so the caller also sees the lower-cased form.
WString XmlSkinStorageBackend::ResolveImagePath(WString& imageName) const {
    // Without a skin-source folder images come from the program's resources, whose names are case-blind.
    if (!SkinUtils::HasSkinSourceFolder()) {
        imageName = imageName.ToLower();
    }
    return GetImagePath(imageName);
}

// The names come from a std::set, so they are deduplicated and in code-unit order.
StringArray XmlSkinStorageBackend::GetImageNames() const {
    StringArray names;
    for (const WString& name : m_imageNames) {
        names.Add(name);
    }
    return names;
}

}  // namespace Orvo
