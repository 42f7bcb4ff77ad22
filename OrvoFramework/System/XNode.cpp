/*
 * Builds a tree of typed nodes. Each node holds a string, data, bool, integer or real value, or,
 * as a dictionary or array, a list of children, and may have a key that is matched without regard
 * to ASCII letter case. Nodes are counted by hand: each container that adds a node retains it and
 * records itself in the node's parent list. So one node can sit under several containers and is
 * deleted only when the last one releases it. Changes to saved content mark a node and its
 * ancestors dirty, stopping at volatile nodes. Find resolves dotted, indexed paths and can create
 * or remove nodes along the way.
 */
#include "System/XNode.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace Orvo {

namespace {

// Folds both bytes with bit 0x20, the same way HashKey does, so any two keys that compare equal
// here also hash equal.
bool SameKeyByte(char a, char b) { return (a | 0x20) == (b | 0x20); }

// A length of 0 means the text is null-terminated and strlen measures it; a null text has length 0
// either way.
size_t TextLength(const char* text, size_t length) {
    if (text == nullptr) {
        return 0;
    }
    return length != 0 ? length : std::strlen(text);
}

// Base 0 lets strtol accept decimal, 0x hex and leading-0 octal, so "010" gives 8, and text with
// no digits gives 0. The long result is clamped to the int32_t range because long may be 64 bits
// wide.
int32_t ParseInteger(const std::string& text) {
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 0);
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// sscanf skips leading whitespace and reads one float; text that does not start with a number
// gives 0.
float ParseReal(const std::string& text) {
    float value = 0.0f;
    if (std::sscanf(text.c_str(), "%f", &value) != 1) {
        return 0.0f;
    }
    return value;
}

// True when the first four bytes spell "true" in any letter case, whatever follows; "TRUEish"
// counts, while "1" and "yes" do not.
bool BeginsWithTrue(std::string_view text) {
    static constexpr std::string_view word = "true";
    if (text.size() < word.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        if ((text[i] | 0x20) != word[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Only the type bits of type are kept. A given parent adopts the node through AddChild, which
// ignores it when the parent is not a container.
XNode::XNode(XNode* parent, uint32_t type) {
    m_flags = type & FLAG_TYPE_MASK;
    if (parent != nullptr) {
        parent->AddChild(this);
    }
}

// Children are detached first, so each one drops this node from its parent list before being
// released.
XNode::~XNode() { ReleaseAll(DetachChildren()); }

XNode* XNode::GetParent(int32_t index) const {
    if (index < 0 || index >= GetParentCount()) {
        return nullptr;
    }
    return m_parents[static_cast<size_t>(index)];
}

// Giving the same type returns false and keeps the value and children. Any other type clears them
// first; Clear keeps the bits outside the type mask, such as the dirty flag.
bool XNode::SetType(uint32_t type) {
    if (GetType() == (type & FLAG_TYPE_MASK)) {
        return false;
    }
    Clear();
    m_flags |= type & FLAG_TYPE_MASK;
    return true;
}

void XNode::Clear() {
    m_text.clear();
    m_text.shrink_to_fit();
    if (IsContainer()) {
        // Only saved children count: clearing away volatile children alone does not make the node
        // dirty. Clearing a plain value does not mark it dirty here either; the setters do that.
        const bool hadSavedChild = std::any_of(m_children.begin(), m_children.end(),
                                               [](const XNode* child) { return child && !child->IsVolatile(); });
        ReleaseAll(DetachChildren());
        if (hadSavedChild) {
            SetDirty(true);
        }
    }
    m_integer = 0;
    m_flags &= ~FLAG_TYPE_MASK;
}

// A null or empty key removes the key entirely, so FindChildByKey no longer matches this node; a
// hash of 0 goes with the no-key state.
void XNode::SetKey(const char* text, size_t length) {
    length = TextLength(text, length);
    if (length == 0) {
        m_hasKey = false;
        m_key.clear();
        m_keyHash = 0;
        return;
    }
    m_hasKey = true;
    m_key.assign(text, length);
    m_keyHash = HashKey(m_key);
}

// Each byte is folded to lower case and its value plus one becomes its factor; the hash adds, for
// each byte, its factor times the previous byte's factor, starting from 1. Example for "ab": 98*1
// + 99*98 = 9800. Bytes from 0x80 up are read as signed char, so their factors wrap around in
// unsigned arithmetic.
int32_t XNode::HashKey(std::string_view key) {
    uint32_t hash = 0;
    uint32_t previousFactor = 1;
    for (const char byte : key) {
        const uint32_t factor = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(byte | 0x20)) + 1);
        hash += factor * previousFactor;
        previousFactor = factor;
    }
    return static_cast<int32_t>(hash);
}

// Setting the same integer again leaves the node clean. A node of any other type is cleared first,
// which drops its children.
void XNode::SetInteger(int32_t value) {
    if (GetType() == TYPE_INTEGER) {
        if (m_integer == value) {
            return;
        }
    } else {
        Clear();
        m_flags |= TYPE_INTEGER;
    }
    m_integer = value;
    SetDirty(true);
}

// Unlike SetInteger, this always clears and marks dirty, even when the text is unchanged; a null
// text becomes empty.
void XNode::SetString(const char* text) {
    Clear();
    m_flags |= TYPE_STRING;
    SetValueText(text != nullptr ? text : "", 0);
    SetDirty(true);
}

// Takes a piece of value text and stores it according to the current type. String text is
// appended, so it can arrive in several pieces, while data text replaces the old text. Bool,
// integer and real types parse the piece. With no value type nothing is stored, yet the node is
// still marked dirty.
void XNode::SetValueText(const char* text, size_t length) {
    length = TextLength(text, length);
    const std::string piece(text != nullptr ? text : "", length);
    switch (GetType()) {
    case TYPE_STRING:
        m_text += piece;
        break;
    case TYPE_BOOL:
        m_bool = BeginsWithTrue(piece);
        break;
    case TYPE_INTEGER:
        m_integer = ParseInteger(piece);
        break;
    case TYPE_REAL:
        m_real = ParseReal(piece);
        break;
    case TYPE_DATA:
        m_text = piece;
        break;
    default:
        break;
    }
    SetDirty(true);
}

// Other types give an empty view. The view points into m_text, so it stays valid only until that
// text changes.
std::string_view XNode::GetText() const {
    if (GetType() == TYPE_STRING || GetType() == TYPE_DATA) {
        return m_text;
    }
    return {};
}

XNode* XNode::GetChild(int32_t index) const {
    if (!IsContainer() || index < 0 || static_cast<size_t>(index) >= m_children.size()) {
        return nullptr;
    }
    return m_children[static_cast<size_t>(index)];
}

// A null slot, which is an unset array element, is counted as saved.
int32_t XNode::GetChildCount(bool includeVolatile) const {
    if (!IsContainer()) {
        return 0;
    }
    if (includeVolatile) {
        return static_cast<int32_t>(m_children.size());
    }
    return static_cast<int32_t>(std::count_if(m_children.begin(), m_children.end(),
                                              [](const XNode* child) { return !child || !child->IsVolatile(); }));
}

void XNode::AddChild(XNode* child) {
    if (!IsContainer() || child == nullptr) {
        return;
    }
    // Retain adds this node as one more parent entry and one more count, so a node added to two
    // containers has two parents. Adding a volatile child leaves this node's dirty state alone.
    child->Retain(this);
    m_children.push_back(child);
    if (!child->IsVolatile()) {
        SetDirty(true);
    }
}

void XNode::RemoveChild(XNode* child) {
    if (!IsContainer() || child == nullptr) {
        return;
    }
    // Only the first occurrence is removed, together with one parent entry and one reference. The
    // release may delete the child, which is why its volatility is read before Release.
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end()) {
        return;
    }
    m_children.erase(found);
    child->RemoveParent(this);
    const bool wasVolatile = child->IsVolatile();
    Release(child);
    if (!wasVolatile) {
        SetDirty(true);
    }
}

void XNode::RemoveParent(XNode* parent) {
    const auto found = std::find(m_parents.begin(), m_parents.end(), parent);
    if (found != m_parents.end()) {
        m_parents.erase(found);
    }
}

// Shrinking releases the removed tail elements one by one from the back. Growing appends null
// slots, which GetChild reports as nullptr, and growing alone does not mark the node dirty.
bool XNode::SetArraySize(int32_t count) {
    if (GetType() != TYPE_ARRAY || count < 0) {
        return false;
    }
    const size_t wanted = static_cast<size_t>(count);
    while (m_children.size() > wanted) {
        XNode* last = m_children.back();
        m_children.pop_back();
        if (last != nullptr) {
            last->RemoveParent(this);
            const bool wasVolatile = last->IsVolatile();
            Release(last);
            if (!wasVolatile) {
                SetDirty(true);
            }
        }
    }
    m_children.resize(wanted, nullptr);
    return true;
}

void XNode::SetArrayElement(int32_t index, XNode* node) {
    if (GetType() != TYPE_ARRAY || node == nullptr || index < 0) {
        return;
    }
    // The new node is retained before the old one is released, so putting back the node already in
    // the slot does not delete it in between.
    node->Retain(this);
    const size_t slot = static_cast<size_t>(index);
    // An index past the end fills the gap with null slots: index 5 on a two-element array gives
    // six slots, with slots 2 to 4 null.
    if (m_children.size() <= slot) {
        m_children.resize(slot + 1, nullptr);
    }
    if (XNode* old = m_children[slot]) {
        old->RemoveParent(this);
        Release(old);
    }
    m_children[slot] = node;
    if (!node->IsVolatile()) {
        SetDirty(true);
    }
}

// Uses an explicit stack instead of recursion. Marking climbs through every parent and stops at
// nodes already dirty or volatile, so a volatile node keeps its ancestors clean. Clearing descends
// through every child, volatile ones included.
void XNode::SetDirty(bool mark) {
    std::vector<XNode*> pending{this};
    while (!pending.empty()) {
        XNode* node = pending.back();
        pending.pop_back();
        if (mark) {
            if (node->IsDirty() || node->IsVolatile()) {
                continue;
            }
            node->m_flags |= FLAG_DIRTY;
            pending.insert(pending.end(), node->m_parents.begin(), node->m_parents.end());
        } else {
            node->m_flags &= ~FLAG_DIRTY;
            for (XNode* child : node->m_children) {
                if (child != nullptr) {
                    pending.push_back(child);
                }
            }
        }
    }
}

XNode* XNode::FindChildByKey(std::string_view key) const {
    if (!IsContainer()) {
        return nullptr;
    }
    // The hash and the length filter candidates cheaply, and the byte comparison decides. If
    // several children share a key ignoring case, the first one in child order is returned.
    const int32_t hash = HashKey(key);
    for (XNode* child : m_children) {
        if (child == nullptr || !child->m_hasKey || child->m_keyHash != hash || child->m_key.size() != key.size()) {
            continue;
        }
        if (std::equal(key.begin(), key.end(), child->m_key.begin(), SameKeyByte)) {
            return child;
        }
    }
    return nullptr;
}

// Reads "[n]" (the cursor stands on the bracket) and gives the element n of this node, creating it under
// the create flags. container receives this node when an element is found.
XNode* XNode::FindElement(const char*& cursor, uint32_t flags, XNode*& container) {
    // "[]" reads as index 0. The digits and the closing bracket are consumed even when the index
    // is rejected, and a missing ']' is not an error.
    ++cursor;
    uint64_t index = 0;
    bool tooLarge = false;
    while (*cursor >= '0' && *cursor <= '9') {
        index = index * 10 + static_cast<uint64_t>(*cursor - '0');
        tooLarge = tooLarge || index > INT32_MAX;
        ++cursor;
    }
    if (*cursor == ']') {
        ++cursor;
    }
    if (tooLarge) {
        return nullptr;
    }
    const size_t count = IsContainer() ? m_children.size() : 0;
    if (IsContainer() && index < count && m_children[index] != nullptr) {
        container = this;
        return m_children[index];
    }
    if ((flags & (FIND_CREATE | FIND_CREATE_VOLATILE)) == 0) {
        return nullptr;
    }
    // An empty node or a non-container becomes an array. A node that already has children keeps
    // its type, so an index past the end of a dictionary appends elements to it.
    if (count == 0) {
        SetType(TYPE_ARRAY);
    }
    // Reaching here with index < count means the slot exists but is null; such a slot is not
    // filled.
    if (index < count) {
        return nullptr;
    }
    XNode* element = nullptr;
    // Appends new dictionaries up to index and returns the last one; "[3]" on an empty array
    // creates four. With FIND_CREATE_VOLATILE, every one of them is volatile.
    while (m_children.size() <= index) {
        element = new XNode(nullptr, TYPE_DICT);
        element->SetVolatile((flags & FIND_CREATE_VOLATILE) != 0);
        AddChild(element);
    }
    container = this;
    return element;
}

XNode* XNode::Find(const char* path, uint32_t flags) {
    // Walks a path such as "a.b[2].c": each key part is looked up among the current node's
    // children, ignoring letter case, and each [n] selects an element. Dots only separate parts,
    // and repeated dots are skipped.
    const bool create = (flags & (FIND_CREATE | FIND_CREATE_VOLATILE)) != 0;
    XNode* current = this;
    XNode* container = nullptr;
    const char* cursor = path != nullptr ? path : "";
    while (*cursor != '\0') {
        if (*cursor == '.') {
            ++cursor;
            continue;
        }
        if (*cursor != '[') {
            const size_t length = std::strcspn(cursor, "[.");
            const std::string_view key(cursor, length);
            cursor += length;
            XNode* found = current->FindChildByKey(key);
            if (found == nullptr) {
                if (!create) {
                    return nullptr;
                }
                // A missing key turns the current node into a dictionary, dropping any value or
                // array elements it held unless it was one already, and adds an untyped child.
                // FIND_CREATE_VOLATILE makes only a key at the very end of the path volatile.
                current->SetType(TYPE_DICT);
                found = new XNode(nullptr, TYPE_NONE);
                found->SetKey(key.data(), key.size());
                found->SetVolatile((flags & FIND_CREATE_VOLATILE) != 0 && *cursor == '\0');
                current->AddChild(found);
            }
            // container tracks the node that holds current, so FIND_REMOVE knows whom to detach it
            // from.
            container = current;
            current = found;
        }
        if (*cursor == '[') {
            current = current->FindElement(cursor, flags, container);
            if (current == nullptr) {
                return nullptr;
            }
        }
    }
    // With FIND_REMOVE, the found node is detached from its holder and nullptr is returned,
    // whether or not the node was deleted. An empty path has no holder, so this node itself is
    // returned.
    if ((flags & FIND_REMOVE) != 0 && container != nullptr) {
        container->RemoveChild(current);
        return nullptr;
    }
    return current;
}

// Each retain pairs one count with one parent entry; RemoveParent and Release are called together
// so the two stay matched.
void XNode::Retain(XNode* container) {
    ++m_refCount;
    m_parents.push_back(container);
}

std::vector<XNode*> XNode::DetachChildren() {
    std::vector<XNode*> children;
    // Swapping first leaves this node childless before any child is touched. No references are
    // dropped here; the caller releases the returned list.
    children.swap(m_children);
    for (XNode* child : children) {
        if (child != nullptr) {
            child->RemoveParent(this);
        }
    }
    return children;
}

void XNode::Release(XNode* node) { ReleaseAll({node}); }

// Releases without recursion, so that no tree is too deep to delete.
void XNode::ReleaseAll(std::vector<XNode*> nodes) {
    while (!nodes.empty()) {
        XNode* node = nodes.back();
        nodes.pop_back();
        if (node == nullptr) {
            continue;
        }
        // A node still held elsewhere only loses one count, so a shared subtree survives as long
        // as it is referenced.
        if (node->m_refCount > 1) {
            --node->m_refCount;
            continue;
        }
        // Children are detached before delete, so the destructor finds none and does not release
        // them a second time.
        std::vector<XNode*> children = node->DetachChildren();
        nodes.insert(nodes.end(), children.begin(), children.end());
        delete node;
    }
}

}  // namespace Orvo
