#include "Utilities/Storage/StringAtom.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace Orvo {

namespace {

// The pool with an index beside it, so that interning costs a hash look-up instead of a walk of the pool.
// Never destroyed: atoms stay valid while static objects of other files are destroyed at exit.
struct AtomPool {
    StringArrayT<char16_t, char> strings;
    std::unordered_set<const char16_t*> atoms;
    // Keyed by views of the atoms' own characters, which never move or change.
    std::unordered_map<std::u16string_view, const char16_t*> atomsByText;
};

AtomPool& GetAtomPool() {
    static AtomPool* const pool = new AtomPool;
    return *pool;
}

}  // namespace

Mutex& GetAtomPoolMutex() {
    static Mutex* const mutex = new Mutex;
    return *mutex;
}

Mutex& AtomPoolMutex = GetAtomPoolMutex();

StringArrayT<char16_t, char>& GetStringAtomPool() {
    return GetAtomPool().strings;
}

const char16_t* InternString(const char16_t* text) {
    if (!text || text[0] == 0) {
        return nullptr;
    }
    CAutoLock lock(&GetAtomPoolMutex());
    AtomPool& pool = GetAtomPool();
    if (pool.atoms.count(text) != 0) {
        return text;
    }
    const auto found = pool.atomsByText.find(std::u16string_view(text));
    if (found != pool.atomsByText.end()) {
        return found->second;
    }
    const WString copy(text);
    pool.strings.Add(copy);
    const char16_t* atom = copy.GetString();
    pool.atoms.insert(atom);
    pool.atomsByText.emplace(copy.View(), atom);
    return atom;
}

}  // namespace Orvo
