#pragma once
// One property-list document in memory: a tree of typed nodes (string, bool, integer, real, dict, array,
// data), read from XML text with expat and written back as XML text. All text is UTF-8 bytes.
//
// Nodes stand outside the reference-counted object model: a container holds one count on each child
// (a node may sit in several containers), and whoever parsed or built a root deletes it. No operation
// throws an exception of its own; operations on a node of the wrong type do nothing.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

class XNode {
public:
    enum Type : uint32_t {
        TYPE_NONE = 0,  // not yet typed: a key whose value has not been read yet
        TYPE_STRING = 1,
        TYPE_BOOL = 2,
        TYPE_INTEGER = 3,
        TYPE_REAL = 4,
        TYPE_DICT = 5,
        TYPE_ARRAY = 6,
        TYPE_DATA = 7,
    };

    // Bits of the flags word.
    static constexpr uint32_t FLAG_TYPE_MASK = 0x0F;
    static constexpr uint32_t FLAG_DIRTY = 0x10;     // the node or something below changed since reading
    static constexpr uint32_t FLAG_VOLATILE = 0x20;  // never saved
    static constexpr uint32_t FLAG_VISIBLE = 0x40;   // carried through reading and writing
    static constexpr uint32_t FLAG_LOCKED = 0x80;    // carried through reading and writing

    // Flags of Find.
    static constexpr uint32_t FIND_CREATE = 1;           // create what is missing
    static constexpr uint32_t FIND_CREATE_VOLATILE = 2;  // create, marking the created leaf and elements volatile
    static constexpr uint32_t FIND_REMOVE = 4;           // take the found node out of its container

    // Flags of Write and SaveFile.
    static constexpr uint32_t WRITE_DOCUMENT = 1;  // header and closing lines; the first node's key left out
    static constexpr uint32_t WRITE_STATE = 2;     // "volatile" and "dirty" attributes
    static constexpr uint32_t WRITE_VOLATILE = 4;  // volatile nodes too

    // How deep a tree may be (the root and 63 levels below it) for reading and writing.
    static constexpr int32_t kMaxDepth = 64;
    // Write error of a tree deeper than kMaxDepth: it could not be read back, so it is not written.
    static constexpr int32_t kErrorTooDeep = -2;

    // Where the writer's pieces go.
    class Output {
    public:
        virtual ~Output() = default;
        // Takes the bytes; returns the count written or a negative value.
        virtual int32_t Write(const char* bytes, size_t length) = 0;

        uint16_t writeFlags = 0;        // the flags of the running write
        const XNode* root = nullptr;    // the node being written
        int32_t error = 0;              // 0 while all is well; the writer stops at the first nonzero one
    };

    // A sink over a C file stream. Lines end with CR LF, as the settings files always have; a failed
    // write stores the error number.
    class OutputFile : public Output {
    public:
        explicit OutputFile(FILE* file) : m_file(file) {}
        int32_t Write(const char* bytes, size_t length) override;

    private:
        FILE* m_file;
    };

    // A new node of the given type; with a parent, the parent adds it as its last child.
    explicit XNode(XNode* parent = nullptr, uint32_t type = TYPE_NONE);
    // Frees the key and the value and releases the children; does not leave any container.
    ~XNode();
    XNode(const XNode&) = delete;
    XNode& operator=(const XNode&) = delete;

    uint32_t GetType() const { return m_flags & FLAG_TYPE_MASK; }
    uint32_t GetFlags() const { return m_flags; }
    bool IsDirty() const { return (m_flags & FLAG_DIRTY) != 0; }
    bool IsVolatile() const { return (m_flags & FLAG_VOLATILE) != 0; }
    bool IsVisible() const { return (m_flags & FLAG_VISIBLE) != 0; }
    bool IsLocked() const { return (m_flags & FLAG_LOCKED) != 0; }
    void SetVolatile(bool on) { SetFlag(FLAG_VOLATILE, on); }
    void SetVisible(bool on) { SetFlag(FLAG_VISIBLE, on); }
    void SetLocked(bool on) { SetFlag(FLAG_LOCKED, on); }

    // How many containers hold the node, and which.
    int32_t GetReferenceCount() const { return m_refCount; }
    int32_t GetParentCount() const { return static_cast<int32_t>(m_parents.size()); }
    XNode* GetParent(int32_t index) const;

    // Changes the type (dropping the value) when it differs; true when it did.
    bool SetType(uint32_t type);
    // Drops the value (text, or every child) and the type.
    void Clear();

    // The key inside a dict; an absent or empty text removes it. A length of 0 means up to the zero byte.
    void SetKey(const char* text, size_t length = 0);
    bool HasKey() const { return m_hasKey; }
    std::string_view GetKey() const { return m_key; }
    int32_t GetKeyHash() const { return m_keyHash; }
    // The lookup hash of a key: ASCII letters hash alike in either case.
    static int32_t HashKey(std::string_view key);

    // Value setters mark the node dirty when the value changes (SetValueText and SetString always).
    void SetInteger(int32_t value);
    void SetString(const char* text);
    // By type: a string appends; a bool is true for text beginning "true" in any case; an integer reads
    // as strtol with base 0; a real as "%f"; data takes a copy of exactly these bytes.
    void SetValueText(const char* text, size_t length = 0);

    // The string or data text; empty for other types.
    std::string_view GetText() const;
    bool GetBool() const { return GetType() == TYPE_BOOL && m_bool; }
    int32_t GetInteger() const { return GetType() == TYPE_INTEGER ? m_integer : 0; }
    float GetReal() const { return GetType() == TYPE_REAL ? m_real : 0.0f; }

    // Children of a dict or array; an array slot may be empty (null) after SetArraySize grew it.
    XNode* GetChild(int32_t index) const;
    // Slots of a dict or array; volatile children count only when asked. 0 for other types.
    int32_t GetChildCount(bool includeVolatile) const;
    void AddChild(XNode* child);
    void RemoveChild(XNode* child);
    void RemoveParent(XNode* parent);
    // Arrays only: growing adds empty slots, shrinking removes the last elements. false for a negative
    // count or another type, with nothing changed.
    bool SetArraySize(int32_t count);
    void SetArrayElement(int32_t index, XNode* node);

    // true: marks this node and its containers up to the first one already dirty (volatile nodes stay
    // clean); false: clears the mark on this node and everything below it.
    void SetDirty(bool mark);

    // The node at a dotted key path such as "1_0_0.Recent[2].Name"; keys match without regard to ASCII
    // letter case. A missing or empty path gives this node. See the FIND_* flags.
    XNode* Find(const char* path, uint32_t flags = 0);

    // Writes the tree below this node; the result is the sink's error after the last piece.
    int32_t Write(Output& sink, uint32_t flags) const;
    // Replaces the file at path by the whole document (flags plus WRITE_DOCUMENT), through a temporary
    // file in the same folder that is renamed over it only when everything was written. 0 on success,
    // else an error number (5 when the system gives none), and the old file is left as it was.
    int32_t SaveFile(const char* path, uint32_t flags) const;

    // Parses XML text (a length of 0 means up to the zero byte). name appears in the error line; the
    // error node, when given, receives the error text. The result is a new tree with all dirty marks
    // cleared, or null for text that is not well-formed or nests deeper than kMaxDepth.
    static XNode* Parse(const char* text, size_t length, const char* name, XNode* errorNode);
    // Reads the whole file and parses it; null when it cannot be read or does not parse (an empty file
    // does not parse).
    static XNode* LoadFile(const char* path, XNode* errorNode);

private:
    friend class XNodeReader;
    friend class XNodeWriter;

    void SetFlag(uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    bool IsContainer() const { return GetType() == TYPE_DICT || GetType() == TYPE_ARRAY; }
    XNode* FindChildByKey(std::string_view key) const;
    XNode* FindElement(const char*& cursor, uint32_t flags, XNode*& container);
    void Retain(XNode* container);
    // Drops one container's count; deletes the node (and, without recursion, its subtree) at the last.
    static void Release(XNode* node);
    static void ReleaseAll(std::vector<XNode*> nodes);
    std::vector<XNode*> DetachChildren();
    static XNode* ParseBytes(const char* text, size_t length, const char* name, XNode* errorNode);

    int32_t m_refCount = 0;
    std::vector<XNode*> m_parents;
    uint32_t m_flags = 0;
    bool m_hasKey = false;
    std::string m_key;
    int32_t m_keyHash = 0;
    // The value, by type.
    std::string m_text;              // string and data
    std::vector<XNode*> m_children;  // dict and array
    union {
        bool m_bool;
        int32_t m_integer = 0;
        float m_real;
    };
};

}  // namespace Orvo
