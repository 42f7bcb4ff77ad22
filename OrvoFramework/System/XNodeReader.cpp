// Reading property-list documents with expat: XNode::Parse and XNode::LoadFile.
#include <expat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "System/XNode.h"

namespace Orvo {

namespace {

// Begins the text given to the error node, and names the document on the error line when no name
// was given.
constexpr const char* kLoadErrorText = "XML Load Error";

// Compares two zero-terminated names with bit 0x20 set on every byte, so "PLIST" matches "plist".
// The last test is true only when both names ended at the same place.
bool SameName(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if ((*a | 0x20) != (*b | 0x20)) {
            return false;
        }
    }
    return *a == *b;
}

}  // namespace

// The parse state: one entry per nesting level of dicts and arrays, each with the node being built there
// and the text of its current element. The text of an element is collected whole (expat hands it over in
// pieces at entity references and line breaks) and given to the node when the element ends.
class XNodeReader {
public:
    explicit XNodeReader(const char* name) : m_name(name) {}
    ~XNodeReader();

    XNode* Run(const char* text, size_t length, XNode* errorNode);

private:
    // One nesting level. node is the value being built there; a typeless node holds a key read so
    // far and waits for its value. textOpen is true inside a key or scalar element whose text is
    // collected. hasText tells an element with text from an empty one, so an empty element sets
    // neither key nor value.
    struct Level {
        XNode* node = nullptr;
        bool textOpen = false;
        bool hasText = false;
        std::string text;
    };

    static void XMLCALL OnStart(void* state, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL OnEnd(void* state, const XML_Char* name);
    static void XMLCALL OnText(void* state, const XML_Char* text, int length);

    void Start(const char* name, const char** attributes);
    void End(const char* name);
    void Text(const char* text, int length);
    XNode* NodeOfLevel();
    void OpenText(Level& level);
    void DropTypelessChild();
    void Refuse(const char* reason);
    void Report(XNode* errorNode, const std::string& message, unsigned long line) const;
    void DiscardTree();

    const char* m_name;
    XML_Parser m_parser = nullptr;
    XNode* m_root = nullptr;
    std::vector<XNode*> m_strays;  // top-level elements after the first; they belong to no tree
    int32_t m_level = 0;
    std::array<Level, XNode::kMaxDepth> m_levels;
    const char* m_refusal = nullptr;
};

XNodeReader::~XNodeReader() {
    // Strays are deleted whatever the outcome; a successful run hands over only m_root.
    for (XNode* stray : m_strays) {
        delete stray;
    }
    if (m_parser != nullptr) {
        XML_ParserFree(m_parser);
    }
}

XNode* XNodeReader::Run(const char* text, size_t length, XNode* errorNode) {
    m_parser = XML_ParserCreate(nullptr);
    if (m_parser == nullptr) {
        return nullptr;
    }
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &XNodeReader::OnStart, &XNodeReader::OnEnd);
    XML_SetCharacterDataHandler(m_parser, &XNodeReader::OnText);

    XML_Status status = XML_STATUS_OK;
    // XML_Parse takes an int length, so long text goes in pieces and only the last is marked
    // final. An empty text still makes one final call of length 0, which expat rejects because no
    // element was found.
    constexpr size_t kLargestPiece = INT_MAX / 2;
    do {
        const size_t piece = std::min(length, kLargestPiece);
        status = XML_Parse(m_parser, text, static_cast<int>(piece), piece == length);
        text += piece;
        length -= piece;
    } while (status == XML_STATUS_OK && length > 0);

    if (status != XML_STATUS_OK) {
        // A refusal stops the parser, which makes XML_Parse fail with an aborted error; the
        // refusal's reason is the more useful message.
        const std::string message =
            m_refusal != nullptr ? m_refusal : XML_ErrorString(XML_GetErrorCode(m_parser));
        Report(errorNode, message, XML_GetCurrentLineNumber(m_parser));
        // The partial tree is deleted here and the strays by the destructor, so a failed parse
        // leaves nothing behind.
        DiscardTree();
        return nullptr;
    }
    XNode* root = m_root;
    m_root = nullptr;
    if (root != nullptr) {
        // Building the tree went through setters that mark nodes dirty; a freshly read document
        // starts clean.
        root->SetDirty(false);
    }
    return root;
}

void XMLCALL XNodeReader::OnStart(void* state, const XML_Char* name, const XML_Char** attributes) {
    static_cast<XNodeReader*>(state)->Start(name, attributes);
}

void XMLCALL XNodeReader::OnEnd(void* state, const XML_Char* name) { static_cast<XNodeReader*>(state)->End(name); }

void XMLCALL XNodeReader::OnText(void* state, const XML_Char* text, int length) {
    static_cast<XNodeReader*>(state)->Text(text, length);
}

// The node of the current level, made when the level has none yet.
XNode* XNodeReader::NodeOfLevel() {
    // The node of a level is reused while it has no type. For <key>Name</key><string>x</string>,
    // the key element creates it and sets its key, and the string element then types the same
    // node. Likewise, the node made for <plist> at level 0 becomes the root and is typed by the
    // first dict, array or value inside it.
    Level& level = m_levels[static_cast<size_t>(m_level)];
    if (level.node != nullptr) {
        return level.node;
    }
    level.node = new XNode(nullptr, XNode::TYPE_NONE);
    level.textOpen = false;
    // A level above 0 always has its container node, set when the dict or array started, so the
    // new node joins it at once. At level 0 the first node is the root; a second top-level value,
    // as in <plist><dict/><dict/></plist>, becomes a stray.
    if (m_level > 0) {
        m_levels[static_cast<size_t>(m_level - 1)].node->AddChild(level.node);
    } else if (m_root == nullptr) {
        m_root = level.node;
    } else {
        m_strays.push_back(level.node);
    }
    return level.node;
}

void XNodeReader::OpenText(Level& level) {
    level.textOpen = true;
    level.hasText = false;
    level.text.clear();
}

void XNodeReader::Start(const char* name, const char** attributes) {
    if (m_refusal != nullptr) {
        return;
    }
    XNode* node = NodeOfLevel();
    Level& level = m_levels[static_cast<size_t>(m_level)];
    // expat passes attributes as name, value pairs ending with a null name. Only visible and
    // locked are read, and a value other than "true" in any case clears the flag. Other
    // attributes, such as those WRITE_STATE adds, are ignored.
    for (const char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
        const bool on = SameName(attribute[1], "true");
        if (SameName(attribute[0], "visible")) {
            node->SetVisible(on);
        } else if (SameName(attribute[0], "locked")) {
            node->SetLocked(on);
        }
    }
    if (SameName(name, "plist")) {
        level.textOpen = false;
    } else if (SameName(name, "key")) {
        OpenText(level);
    } else if (SameName(name, "dict") || SameName(name, "array")) {
        node->SetType(SameName(name, "dict") ? XNode::TYPE_DICT : XNode::TYPE_ARRAY);
        // Levels run from 0 to kMaxDepth - 1. A container at the last level would have no level
        // for its children, so it is refused, which stops the parse; the tree is then discarded.
        if (m_level + 1 >= XNode::kMaxDepth) {
            Refuse("document nested too deeply");
            return;
        }
        ++m_level;
        m_levels[static_cast<size_t>(m_level)] = Level{};
    } else if (SameName(name, "integer") || SameName(name, "real") || SameName(name, "string") ||
               SameName(name, "data")) {
        OpenText(level);
        node->SetType(SameName(name, "integer") ? XNode::TYPE_INTEGER
                      : SameName(name, "real")  ? XNode::TYPE_REAL
                      : SameName(name, "string") ? XNode::TYPE_STRING
                                                 : XNode::TYPE_DATA);
    } else if (SameName(name, "true")) {
        node->SetType(XNode::TYPE_BOOL);
        // The element name itself is the text, which SetValueText reads as true.
        node->SetValueText(name);
    } else if (SameName(name, "false")) {
        node->SetType(XNode::TYPE_BOOL);
    }
}

void XNodeReader::Text(const char* text, int length) {
    if (m_refusal != nullptr) {
        return;
    }
    Level& level = m_levels[static_cast<size_t>(m_level)];
    // Text outside a key or scalar element, such as whitespace between elements, is dropped. expat
    // may deliver one element's text in several calls, all appended here.
    if (level.node == nullptr || !level.textOpen || length <= 0) {
        return;
    }
    level.text.append(text, static_cast<size_t>(length));
    level.hasText = true;
}

void XNodeReader::End(const char* name) {
    if (m_refusal != nullptr) {
        return;
    }
    Level& ending = m_levels[static_cast<size_t>(m_level)];
    // Collected text is a key while the node is still typeless, and the value once a value element
    // has typed it.
    if (ending.node != nullptr && ending.textOpen && ending.hasText) {
        if (ending.node->GetType() == XNode::TYPE_NONE) {
            ending.node->SetKey(ending.text.data(), ending.text.size());
        } else {
            ending.node->SetValueText(ending.text.data(), ending.text.size());
        }
    }
    ending.hasText = false;
    ending.text.clear();
    // Closing a container first drops a typeless last child, then returns to the container's
    // level. The m_level > 0 test keeps </plist>, closed at level 0, from popping.
    if ((SameName(name, "plist") || SameName(name, "dict") || SameName(name, "array")) && m_level > 0) {
        DropTypelessChild();
        --m_level;
    }
    Level& level = m_levels[static_cast<size_t>(m_level)];
    level.textOpen = false;
    // A typed node is complete, so the next element starts a new one. A typeless node still holds
    // a key waiting for its value and stays.
    if (level.node != nullptr && level.node->GetType() != XNode::TYPE_NONE) {
        level.node = nullptr;
    }
}

// A child still without a type when its container ends had no value the reader knows (an unknown element,
// or a key with nothing after it). The writer could only leave it out, so it goes now, key and all: the
// tree read is the tree that is written and read back. A typeless child followed by a value never gets
// here; the value lands in it.
void XNodeReader::DropTypelessChild() {
    // Example: in <dict><key>A</key></dict>, the key's node is still typeless when </dict>
    // arrives, so it is removed from the dict here.
    Level& children = m_levels[static_cast<size_t>(m_level)];
    if (children.node != nullptr && children.node->GetType() == XNode::TYPE_NONE) {
        m_levels[static_cast<size_t>(m_level - 1)].node->RemoveChild(children.node);
        children.node = nullptr;
    }
}

void XNodeReader::Refuse(const char* reason) {
    m_refusal = reason;
    // XML_FALSE makes the stop final. XML_Parse then returns an error, and every handler returns
    // at once from here on.
    XML_StopParser(m_parser, XML_FALSE);
}

void XNodeReader::Report(XNode* errorNode, const std::string& message, unsigned long line) const {
    if (errorNode != nullptr) {
        errorNode->SetType(XNode::TYPE_STRING);
        const std::string text =
            std::string(kLoadErrorText) + " \"" + message + "\" line " + std::to_string(line);
        errorNode->SetValueText(text.data(), text.size());
    }
    std::fprintf(stderr, "%s:%d: %s\n", m_name != nullptr ? m_name : kLoadErrorText, static_cast<int>(line),
                 message.c_str());
}

void XNodeReader::DiscardTree() {
    delete m_root;
    m_root = nullptr;
}

XNode* XNode::ParseBytes(const char* text, size_t length, const char* name, XNode* errorNode) {
    // A null text parses as an empty one, which fails with no element found.
    return XNodeReader(name).Run(text != nullptr ? text : "", text != nullptr ? length : 0, errorNode);
}

XNode* XNode::Parse(const char* text, size_t length, const char* name, XNode* errorNode) {
    // LoadFile calls ParseBytes directly, so a file's byte count, 0 included, is used as it is and
    // never measured to a zero byte.
    if (text != nullptr && length == 0) {
        length = std::strlen(text);
    }
    return ParseBytes(text, length, name, errorNode);
}

XNode* XNode::LoadFile(const char* path, XNode* errorNode) {
    if (path == nullptr) {
        return nullptr;
    }
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    // Read to the real end, whatever size the file claimed when it was opened.
    std::string bytes;
    char block[16384];
    size_t count = 0;
    // fread returns 0 both at end of file and on error. ferror below tells them apart, and a read
    // error gives null rather than a truncated parse.
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, count);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return nullptr;
    }
    return ParseBytes(bytes.data(), bytes.size(), path, errorNode);
}

}  // namespace Orvo
