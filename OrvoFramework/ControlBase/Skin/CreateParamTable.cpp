/*
 * Stores a control's creation parameters as id → (value text, type name) entries, and keeps one
 * process-wide sorted list of every id stored. Create and SetParamFromText feed that list through
 * AddCreateParamId; the constructor and RemoveParam leave it alone, so an id stays listed after
 * its entry is removed. Type numbers turn into names by indexing one name table, and names turn
 * back into numbers by exact text match.
 */
#include "ControlBase/Skin/CreateParamTable.h"

namespace Orvo {

namespace {

// The index of each name equals its CreateParamType value, so GetCreateParamTypeName indexes this
// array directly.
constexpr const char16_t* kTypeNames[] = {u"Boolean", u"Integer", u"Real", u"String"};

StringArray& MutableCreateParamIds() {
    static StringArray ids;
    return ids;
}

bool IsEmptyId(const char16_t* id) { return id == nullptr || id[0] == 0; }

}  // namespace

const StringArray& CreateParamIds() { return MutableCreateParamIds(); }

void AddCreateParamId(const WString& id) {
    StringArray& ids = MutableCreateParamIds();
    int32_t low = 0;
    int32_t high = ids.GetCount();
    // Binary search for the first index whose id is greater than id, so an equal id would sit just
    // before it. With {"A", "C"}, "B" ends at 1 and is inserted there; "C" ends at 2, and ids[1]
    // == "C" returns early.
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (id < ids[static_cast<uint32_t>(middle)]) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    if (low > 0 && ids[static_cast<uint32_t>(low - 1)] == id) {
        return;
    }
    ids.InsertAt(static_cast<uint32_t>(low), id);
}

ORVORESULT GetCreateParamTypeName(int32_t type, WString& name) {
    // Checking against the enum bounds keeps the array index within the four names.
    if (type < CREATE_PARAM_BOOLEAN || type > CREATE_PARAM_STRING) {
        return E_FAIL;
    }
    name = kTypeNames[type];
    return S_OK;
}

ORVORESULT ParseCreateParamType(const WString& text, int32_t& type) {
    // The order in which stored type names have always been tried.
    for (const int32_t candidate : {CREATE_PARAM_BOOLEAN, CREATE_PARAM_REAL, CREATE_PARAM_INTEGER, CREATE_PARAM_STRING}) {
        if (text == kTypeNames[candidate]) {
            type = candidate;
            return S_OK;
        }
    }
    return E_INVALIDARG;
}

LCreateParamTable::LCreateParamTable(const Entries& entries) : m_entries(entries) {}

LCreateParamTable::~LCreateParamTable() = default;

RCPtr<LCreateParamTable> LCreateParamTable::Create(const Entries& entries) {
    // The ids are registered here because the constructor copies entries without touching the id
    // list.
    for (const auto& [id, value] : entries) {
        AddCreateParamId(id);
    }
    return new LCreateParamTable(entries);
}

bool LCreateParamTable::GetValue(const char16_t* id, WString& value) const {
    if (id == nullptr) {
        return false;
    }
    auto found = m_entries.find(WString(id));
    if (found == m_entries.end()) {
        return false;
    }
    value = found->second.first;
    return true;
}

ORVORESULT LCreateParamTable::SetParamFromText(const char16_t* id, const WString& value, int32_t type) {
    if (IsEmptyId(id)) {
        return E_INVALIDARG;
    }
    WString typeName;
    GetCreateParamTypeName(type, typeName);
    const WString key(id);
    auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        // The id is already listed, so only the pair is replaced; S_FALSE tells a replacement
        // apart from a new entry.
        found->second = {value, typeName};
        return S_FALSE;
    }
    m_entries.emplace(key, Pair<WString, WString>{value, typeName});
    AddCreateParamId(key);
    return S_OK;
}

ORVORESULT LCreateParamTable::RemoveParam(const char16_t* id, WString& value, int32_t& type) {
    if (IsEmptyId(id)) {
        return E_INVALIDARG;
    }
    auto found = m_entries.find(WString(id));
    if (found == m_entries.end()) {
        return E_INVALIDARG;
    }
    value = found->second.first;
    ParseCreateParamType(found->second.second, type);
    m_entries.erase(found);
    return S_OK;
}

int32_t LCreateParamTable::Compare(const LCreateParamTable* other) const {
    if (other == nullptr) {
        return 1;
    }
    if (other->m_entries.size() != m_entries.size()) {
        return -1;
    }
    // Both maps are sorted by id, so walking them in step compares entries at the same position. b
    // cannot run past its end because the sizes were checked to be equal.
    for (auto a = m_entries.begin(), b = other->m_entries.begin(); a != m_entries.end(); ++a, ++b) {
        if (!(a->first == b->first) || !(a->second.first == b->second.first) ||
            !(a->second.second == b->second.second)) {
            return -1;
        }
    }
    return 0;
}

}  // namespace Orvo
