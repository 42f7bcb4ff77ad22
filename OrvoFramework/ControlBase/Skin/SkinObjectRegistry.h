#pragma once
// The process-wide registry of one kind of shared skin object (colorizers, docked parts, non-client
// lists, look definitions, visual parts). Equal content means one object: the static creation operations
// of each class go through here and get back the registered object of the same content (or name) when
// there is one. The registry's reference counts as an internal reference, so an object leaves its
// registry (Remove, called from its ReleaseInternalReferences) when its last outside holder lets go.
//
// T provides, each answering false for a null other:
//   bool IsLessThan(const T* other) const;      the registry order, the name last for named kinds
//   bool IsIdentical(const T* other) const;     same content and same name
//   bool HasSameContent(const T* other) const;  same content, the name ignored
// and for the named kinds: const WString& GetName() const; void SetName(const WString&); ToString().
//
// Registries take no lock: skin objects are made and released on the UI thread only.
#include "ControlBase/FrameworkAppServices.h"
#include "Utilities/Storage/ArrayUtils.h"
#include "Utilities/Storage/RCPtrArray.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

// Names that the registries generate for unnamed objects begin with this character; names given by
// users and files never do.
inline constexpr char16_t kGeneratedNameMark = u'*';

// True when name begins with "*".
inline bool IsGeneratedName(const WString& name) { return name.GetString()[0] == kGeneratedNameMark; }

// "*" followed by the text form of an object.
inline WString MakeGeneratedName(const WString& textForm) { return WString(kGeneratedNameMark) + textForm; }

template <class T>
class SkinObjectRegistry {
public:
    using Entries = RCPtrArray<T>;

    // Never destroyed: objects that outlive static destruction still find their registry when they leave.
    static Entries& GetEntries() {
        static Entries& entries = *new Entries();
        return entries;
    }

    static int32_t GetCount() { return GetEntries().GetCount(); }
    static RCPtr<T> GetAt(int32_t index) { return GetEntries()[static_cast<uint32_t>(index)]; }

    // The first index whose entry is greater than candidate (neither identical to it nor less than it).
    static int32_t FindInsertPosition(const T* candidate) {
        const Entries& entries = GetEntries();
        const int32_t n = entries.GetCount();
        if (n == 0 || candidate == nullptr) {
            return 0;
        }
        if (!IsNotGreater(entries[0].Get(), candidate)) {
            return 0;
        }
        if (n == 1) {
            return 1;
        }
        if (IsNotGreater(entries[static_cast<uint32_t>(n - 1)].Get(), candidate)) {
            return n;
        }
        if (n == 2) {
            return 1;
        }
        int32_t low = 1;
        int32_t high = n - 1;
        while (low < high) {
            const int32_t middle = (low + high) / 2;
            if (IsNotGreater(entries[static_cast<uint32_t>(middle)].Get(), candidate)) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    }

    // Content-keyed creation: the registered object of the same content (whatever its name), else the
    // candidate, named "*" + its text form and registered. candidate is built with an empty name.
    static RCPtr<T> CreateByContent(const RCPtr<T>& candidate) {
        if (!candidate) {
            return nullptr;
        }
        const int32_t position = FindInsertPosition(candidate.Get());
        if (RCPtr<T> existing = SameContentNeighbour(position, candidate.Get(), false)) {
            return existing;
        }
        candidate->SetName(MakeGeneratedName(candidate->ToString()));
        Insert(position, candidate);
        return candidate;
    }

    // Named creation: the object that carries the candidate's name when its content is the same (null when
    // the name is taken by other content); else an unnamed object of the same content, which takes the
    // name; else the candidate, registered. Null for a name that begins with "*"; the classes refuse
    // their other names before calling.
    static RCPtr<T> CreateNamed(const RCPtr<T>& candidate) {
        if (!candidate || IsGeneratedName(candidate->GetName())) {
            return nullptr;
        }
        if (RCPtr<T> named = FindByName(candidate->GetName())) {
            return named->HasSameContent(candidate.Get()) ? named : nullptr;
        }
        const int32_t position = FindInsertPosition(candidate.Get());
        if (RCPtr<T> unnamed = SameContentNeighbour(position, candidate.Get(), true)) {
            unnamed->SetName(candidate->GetName());
            return unnamed;
        }
        Insert(position, candidate);
        return candidate;
    }

    // Creation for kinds without names: scans from the first entry for one identical to the candidate and
    // stops at the first entry that is not less than it; registers the candidate when none is found.
    static RCPtr<T> CreateByScan(const RCPtr<T>& candidate) {
        if (!candidate) {
            return nullptr;
        }
        Entries& entries = GetEntries();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            const RCPtr<T>& entry = entries[static_cast<uint32_t>(i)];
            if (entry->IsIdentical(candidate.Get())) {
                return entry;
            }
            if (!entry->IsLessThan(candidate.Get())) {
                break;
            }
        }
        Insert(FindInsertPosition(candidate.Get()), candidate);
        return candidate;
    }

    // The first entry whose name equals name exactly; null when none.
    static RCPtr<T> FindByName(const WString& name) {
        const Entries& entries = GetEntries();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            const RCPtr<T>& entry = entries[static_cast<uint32_t>(i)];
            if (entry->GetName() == name) {
                return entry;
            }
        }
        return nullptr;
    }

    // FindByName; when nothing is registered under name and loadIfMissing is set, what the current
    // control factory loads from the shared component file of that kind (null without a factory).
    static RCPtr<T> Find(const WString& name, bool loadIfMissing, SharedComponentKind kind) {
        if (RCPtr<T> found = FindByName(name)) {
            return found;
        }
        if (!loadIfMissing) {
            return nullptr;
        }
        IControlFactoryServices* factory = GetCurrentControlFactory();
        if (factory == nullptr) {
            return nullptr;
        }
        return RCPtr<T>(factory->LoadSharedComponent(kind, name).Get());
    }

    // Fills names with the registered names (generated ones only when includeGenerated) and the names of
    // the shared component files of that kind, without duplicates, in ascending code-unit order.
    static int32_t GetNames(StringArray& names, bool includeGenerated, SharedComponentKind kind) {
        names.RemoveAll();
        const Entries& entries = GetEntries();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            const WString& name = entries[static_cast<uint32_t>(i)]->GetName();
            if (includeGenerated || !IsGeneratedName(name)) {
                names.Add(name);
            }
        }
        if (IControlFactoryServices* factory = GetCurrentControlFactory()) {
            StringArray fileNames;
            factory->GetSharedComponentNames(kind, fileNames);
            for (int32_t i = 0; i < fileNames.GetCount(); ++i) {
                if (names.Find(fileNames[static_cast<uint32_t>(i)]) < 0) {
                    names.Add(fileNames[static_cast<uint32_t>(i)]);
                }
            }
        }
        ArrayUtils::Sort(names, static_cast<uint32_t>(names.GetCount()),
                         [](const WString& a, const WString& b) { return a < b; });
        return names.GetCount();
    }

    // S_OK; E_INVALIDARG for a new name that is empty, generated or already taken by a user name; E_FAIL
    // when no registered object carries oldName. The order is not restored after the rename.
    static ORVORESULT Rename(const WString& oldName, const WString& newName, SharedComponentKind kind) {
        StringArray names;
        GetNames(names, false, kind);
        if (newName.IsEmpty() || IsGeneratedName(newName) || names.Find(newName) >= 0) {
            return E_INVALIDARG;
        }
        RCPtr<T> found = FindByName(oldName);
        if (!found) {
            return E_FAIL;
        }
        found->SetName(newName);
        return S_OK;
    }

    // Takes object out of the registry when it is there; S_OK when afterwards only the caller's last
    // reference is left, else E_FAIL. The body of ReleaseInternalReferences of the registered classes.
    static ORVORESULT Remove(const T* object) {
        const int32_t index = IndexOf(object);
        if (index >= 0) {
            RCPtr<T> removed;
            GetEntries().RemoveItem(static_cast<uint32_t>(index), removed);
            object->ReleaseInternalRef();
            removed = nullptr;
        }
        return (object->GetInternalReferenceCount() == 0 && object->GetReferenceCount() == 1) ? S_OK : E_FAIL;
    }

    // The index of the entry that is this very object, or -1.
    static int32_t IndexOf(const T* object) {
        const Entries& entries = GetEntries();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            if (entries[static_cast<uint32_t>(i)].Get() == object) {
                return i;
            }
        }
        return -1;
    }

private:
    static bool IsNotGreater(const T* entry, const T* candidate) {
        return entry->IsIdentical(candidate) || entry->IsLessThan(candidate);
    }

    // The entry before or at position that has the candidate's content (and, when onlyGenerated, a
    // generated name); the one before wins.
    static RCPtr<T> SameContentNeighbour(int32_t position, const T* candidate, bool onlyGenerated) {
        const Entries& entries = GetEntries();
        auto matches = [&](int32_t index) {
            const RCPtr<T>& entry = entries[static_cast<uint32_t>(index)];
            if constexpr (requires { entry->GetName(); }) {
                if (onlyGenerated && !IsGeneratedName(entry->GetName())) {
                    return false;
                }
            }
            return entry->HasSameContent(candidate);
        };
        if (position > 0 && matches(position - 1)) {
            return entries[static_cast<uint32_t>(position - 1)];
        }
        if (position < entries.GetCount() && matches(position)) {
            return entries[static_cast<uint32_t>(position)];
        }
        return nullptr;
    }

    static void Insert(int32_t position, const RCPtr<T>& object) {
        if (GetEntries().InsertAt(static_cast<uint32_t>(position), object) >= 0) {
            object->AddInternalRef();
        }
    }
};

}  // namespace Orvo
