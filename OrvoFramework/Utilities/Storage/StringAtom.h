#pragma once
// String atoms: the one canonical character pointer the process uses for a wide text. Names that serve as
// keys (notification identifiers among them) are interned once and from then on compared by pointer.
// Equal texts (code unit by code unit, case-sensitive) give the same atom, different texts different
// atoms; an atom is a zero-terminated text equal to what was interned and stays valid and unchanged until
// the process ends. A text that was not interned never equals an atom by pointer, so tables matched by
// pointer must be filled and searched with atoms only.
#include "Utilities/Storage/Mutex.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

// The atom of text; null for a null or empty text. Interning an atom returns it unchanged. Any thread;
// takes no lock but the atom pool's, so it may be called while other framework locks are held.
const char16_t* InternString(const char16_t* text);

// The pool: one string per atom, in the order of first interning; the atom of an element is its
// GetString(). Read it only while holding AtomPoolMutex (for example FindByPointer to get an atom's
// string) and never change it: only InternString adds to it.
StringArrayT<char16_t, char>& GetStringAtomPool();

// Guards the atom pool and the notification recycling pool. Re-entrant for the thread holding it.
// GetAtomPoolMutex() is the same mutex and is safe to use from static initialisers.
Mutex& GetAtomPoolMutex();
extern Mutex& AtomPoolMutex;

}  // namespace Orvo
