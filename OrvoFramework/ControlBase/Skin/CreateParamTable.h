#pragma once
// LCreateParamTable: the typed named values a control descriptor hands to its control at creation
// ("NOT_FOCUSABLE", "INITIAL_VALUE", ...). Each value is kept as text with the name of its type; the
// control that reads a value converts it. A table is shared by reference among descriptors.
#include <map>

#include "ObjectBase/Pair.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

enum CreateParamType : int32_t {
    CREATE_PARAM_BOOLEAN = 0,
    CREATE_PARAM_INTEGER = 1,
    CREATE_PARAM_REAL = 2,
    CREATE_PARAM_STRING = 3,
};

class LCreateParamTable : public virtual LRefCountedObject {
public:
    // id -> (value text, type name); ids in code-unit order, letter case significant.
    using Entries = std::map<WString, Pair<WString, WString>>;

    // A copy of entries; CreateParamIds is not touched.
    explicit LCreateParamTable(const Entries& entries);
    ~LCreateParamTable() override;

    // Adds every id of entries to CreateParamIds and returns a new table of them.
    static RCPtr<LCreateParamTable> Create(const Entries& entries);

    // The value text of id (exact match); false and value untouched when absent.
    bool GetValue(const char16_t* id, WString& value) const;
    // 0 for a new id (added to CreateParamIds), 1 when an existing id is replaced, E_INVALIDARG for an
    // empty id. A type outside 0..3 is stored with an empty type name.
    ORVORESULT SetParamFromText(const char16_t* id, const WString& value, int32_t type);
    // 0 with the value and the type number of the removed entry (type untouched when the stored type name
    // names no type); E_INVALIDARG for an empty or missing id.
    ORVORESULT RemoveParam(const char16_t* id, WString& value, int32_t& type);
    // 0 when both tables hold the same ids, values and type names; 1 for a null other; else -1.
    int32_t Compare(const LCreateParamTable* other) const;

    const Entries& GetEntries() const { return m_entries; }

private:
    Entries m_entries;
};

// Every id ever stored through Create and SetParamFromText, sorted by code units, without duplicates.
const StringArray& CreateParamIds();
void AddCreateParamId(const WString& id);

// "Boolean", "Integer", "Real" or "String" for types 0..3 and 0; E_FAIL (name untouched) otherwise.
ORVORESULT GetCreateParamTypeName(int32_t type, WString& name);
// The type of an exact type name and 0; E_INVALIDARG (type untouched) for any other text.
ORVORESULT ParseCreateParamType(const WString& text, int32_t& type);

}  // namespace Orvo
