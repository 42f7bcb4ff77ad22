/*
 * Keeps the settings files a program opens as XNode documents in a list and serves typed reads and
 * writes of keys in them. A handle is the address of a file's IniFileInfo. Every method first
 * looks it up among the open files, so a closed or unknown handle gives INI_BAD_HANDLE. Each key
 * is looked up under the file's version prefix. Setters create the key, force its type and mark
 * the file dirty, and Save, Close and CloseAll write only dirty files.
 */
#include "System/CIniFileManagerProxy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "System/XNode.h"

namespace Orvo {

struct IniFileInfo {
    std::string path;       // UTF-8
    std::string keyPrefix;  // the version name with "_" for ".", then "."
    std::unique_ptr<XNode> document;
    bool dirty = false;     // a setter ran since the file was opened or last saved
};

struct CIniFileManagerProxy::MemberData {
    std::vector<std::unique_ptr<IniFileInfo>> files;  // in the order they were opened
};

namespace {

std::string ToUtf8(const WString& text) {
    const NString narrow = text.ToUTF8();
    return std::string(narrow.GetString(), narrow.GetLength());
}

WString FromUtf8(std::string_view text) {
    WString wide;
    // An empty view skips AssignNarrow and gives an empty string; otherwise the copy hands
    // AssignNarrow a terminated buffer.
    if (!text.empty()) {
        const std::string terminated(text);
        wide.AssignNarrow(terminated.c_str(), static_cast<int32_t>(terminated.size()));
    }
    return wide;
}

// The new document of a file that is missing or unreadable. Built as nodes rather than parsed from a
// template, so that no product name can make it ill-formed.
std::unique_ptr<XNode> NewDocument(const WString& applicationName) {
    auto document = std::make_unique<XNode>(nullptr, XNode::TYPE_DICT);
    document->Find("Application", XNode::FIND_CREATE)->SetString(ToUtf8(applicationName).c_str());
    // Cleared so that a fresh document counts as unchanged; it is written only after a setter
    // marks the file dirty.
    document->SetDirty(false);
    return document;
}

int32_t TruncateReal(float value) {
    // Truncates toward zero and saturates: 3.9 gives 3, -3.9 gives -3, 1e10 gives INT32_MAX and
    // NaN gives 0. 2147483648 is 2^31 and exact in float, so every value that reaches the cast
    // fits.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

WString TextOf(const XNode& node) {
    // Only string and data nodes carry text; any other type reads as an empty string, not as the
    // caller's default.
    if (node.GetType() == XNode::TYPE_STRING || node.GetType() == XNode::TYPE_DATA) {
        return FromUtf8(node.GetText());
    }
    return WString();
}

int32_t SaveDocument(const IniFileInfo& file) {
    // Any exception from SaveFile becomes -1, so callers see every failure as a nonzero result.
    try {
        return file.document->SaveFile(file.path.c_str(), 0);
    } catch (...) {
        return -1;
    }
}

}  // namespace

CIniFileManagerProxy::CIniFileManagerProxy() : m_data(std::make_unique<MemberData>()) {}

CIniFileManagerProxy::~CIniFileManagerProxy() = default;

IniFileInfo* CIniFileManagerProxy::FindOpen(IniFileHandle handle) const {
    const auto& files = m_data->files;
    // Compares addresses only, newest file first; the handle is not dereferenced until it matches
    // an open file.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (file->get() == handle) {
            return handle;
        }
    }
    return nullptr;
}

XNode* CIniFileManagerProxy::FindKey(IniFileInfo& file, const WString& key, bool create) {
    // The version prefix comes first: version "1.2" and key "Width" give "1_2.Width".
    const std::string path = file.keyPrefix + ToUtf8(key);
    return file.document->Find(path.c_str(), create ? XNode::FIND_CREATE : 0);
}

XNode* CIniFileManagerProxy::FindArray(IniFileInfo& file, const WString& key) {
    XNode* node = FindKey(file, key, false);
    // A key of another type counts as missing for the array methods.
    return node != nullptr && node->GetType() == XNode::TYPE_ARRAY ? node : nullptr;
}

ORVORESULT CIniFileManagerProxy::Initialize(void*) { return S_OK; }

ORVORESULT CIniFileManagerProxy::CloseAll() {
    ORVORESULT result = S_OK;
    auto& files = m_data->files;
    // Closes newest first and goes on after a failed save, so every file is closed. The result is
    // INI_FAILED when any dirty file could not be written.
    while (!files.empty()) {
        const IniFileInfo& file = *files.back();
        if (file.dirty && SaveDocument(file) != 0) {
            // Nothing is left to keep the changes in: say so rather than lose them silently.
            std::fprintf(stderr, "%s: the settings could not be saved\n", file.path.c_str());
            result = INI_FAILED;
        }
        files.pop_back();
    }
    return result;
}

ORVORESULT CIniFileManagerProxy::Open(const WString& path, const WString& versionName,
                                      const WString& applicationName, IniFileHandle& handle) {
    handle = nullptr;
    const std::string path8 = ToUtf8(path);
    auto& files = m_data->files;
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        // Paths match as exact UTF-8 bytes. Opening the same path again returns the open file's
        // handle and S_FALSE and loads nothing.
        if ((*file)->path == path8) {
            handle = file->get();
            return S_FALSE;
        }
    }
    auto file = std::make_unique<IniFileInfo>();
    file->path = path8;
    WString version(versionName);
    version.ReplaceChars(u".", u'_');
    file->keyPrefix = ToUtf8(version) + ".";
    file->document.reset(XNode::LoadFile(path8.c_str(), nullptr));
    // A missing or unreadable file gets a new document rather than an error, so Open returns S_OK
    // for a new path in either case.
    if (!file->document) {
        file->document = NewDocument(applicationName);
    }
    handle = file.get();
    files.push_back(std::move(file));
    return S_OK;
}

ORVORESULT CIniFileManagerProxy::Save(IniFileHandle handle) {
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    // A clean file is not written at all.
    if (!file->dirty) {
        return S_OK;
    }
    if (SaveDocument(*file) != 0) {
        return INI_FAILED;
    }
    // Both flags clear only after a successful write, so a failed save leaves the file dirty for a
    // later attempt.
    file->dirty = false;
    file->document->SetDirty(false);
    return S_OK;
}

bool CIniFileManagerProxy::KeyExists(IniFileHandle handle, const WString& key) {
    IniFileInfo* file = FindOpen(handle);
    return file != nullptr && FindKey(*file, key, false) != nullptr;
}

ORVORESULT CIniFileManagerProxy::Close(IniFileHandle handle, bool save) {
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    // The file is removed even when the save fails; the failure shows only in the result.
    const ORVORESULT result = save ? Save(handle) : S_OK;
    auto& files = m_data->files;
    // FindOpen has just found this file, so find_if does not return end().
    files.erase(std::find_if(files.begin(), files.end(), [file](const auto& open) { return open.get() == file; }));
    return result;
}

ORVORESULT CIniFileManagerProxy::GetInt(IniFileHandle handle, const WString& key, int32_t defaultValue,
                                        int32_t& value) {
    // The default is stored first, so a bad handle or a missing key leaves it in place. A key of
    // another type gives 0, and a bool gives 1 or 0.
    value = defaultValue;
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    const XNode* node = FindKey(*file, key, false);
    if (node == nullptr) {
        return S_OK;
    }
    switch (node->GetType()) {
    case XNode::TYPE_BOOL: value = node->GetBool() ? 1 : 0; break;
    case XNode::TYPE_INTEGER: value = node->GetInteger(); break;
    case XNode::TYPE_REAL: value = TruncateReal(node->GetReal()); break;
    default: value = 0; break;
    }
    return S_OK;
}

ORVORESULT CIniFileManagerProxy::SetInt(IniFileHandle handle, const WString& key, int32_t value) {
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    // FIND_CREATE makes the key when it is missing; SetType then overrides whatever type it had,
    // such as an array.
    XNode* node = FindKey(*file, key, true);
    if (node == nullptr) {
        return INI_FAILED;
    }
    node->SetType(XNode::TYPE_INTEGER);
    node->SetInteger(value);
    file->dirty = true;
    return S_OK;
}

ORVORESULT CIniFileManagerProxy::GetString(IniFileHandle handle, const WString& key, const WString& defaultValue,
                                           WString& text) {
    text = defaultValue;
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    if (const XNode* node = FindKey(*file, key, false)) {
        // A present key of a non-text type replaces the default with an empty string.
        text = TextOf(*node);
    }
    return S_OK;
}

ORVORESULT CIniFileManagerProxy::SetString(IniFileHandle handle, const WString& key, const WString& text) {
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    XNode* node = FindKey(*file, key, true);
    if (node == nullptr) {
        return INI_FAILED;
    }
    node->SetType(XNode::TYPE_STRING);
    node->SetString(ToUtf8(text).c_str());
    file->dirty = true;
    return S_OK;
}

ORVORESULT CIniFileManagerProxy::GetChildCount(IniFileHandle handle, const WString& key, int32_t& count) {
    count = 0;
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    const XNode* node = FindKey(*file, key, false);
    // Unlike the value getters, a missing key is an error here.
    if (node == nullptr) {
        return INI_FAILED;
    }
    count = node->GetChildCount(true);
    return S_OK;
}

ORVORESULT CIniFileManagerProxy::GetChildName(IniFileHandle handle, const WString& key, int32_t index,
                                              WString& name) {
    name.Clear();
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    const XNode* node = FindKey(*file, key, false);
    // A missing key, or a null child at the index, gives INI_FAILED with the name left empty.
    const XNode* child = node != nullptr ? node->GetChild(index) : nullptr;
    if (child == nullptr) {
        return INI_FAILED;
    }
    name = FromUtf8(child->GetKey());
    return S_OK;
}

ORVORESULT CIniFileManagerProxy::GetArraySize(IniFileHandle handle, const WString& key, int32_t& count) {
    count = 0;
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    const XNode* node = FindArray(*file, key);
    if (node == nullptr) {
        return INI_FAILED;
    }
    count = node->GetChildCount(true);
    return S_OK;
}

ORVORESULT CIniFileManagerProxy::SetArraySize(IniFileHandle handle, const WString& key, int32_t count) {
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    // Checked before the key is created, so a negative count leaves the document unchanged.
    if (count < 0) {
        return INI_FAILED;
    }
    XNode* node = FindKey(*file, key, true);
    if (node == nullptr) {
        return INI_FAILED;
    }
    node->SetType(XNode::TYPE_ARRAY);
    node->SetArraySize(count);
    // Elements already present are kept, and each index without a node gets a new empty string
    // node, so every index below count has an element.
    for (int32_t i = 0; i < count; ++i) {
        if (node->GetChild(i) == nullptr) {
            node->SetArrayElement(i, new XNode(nullptr, XNode::TYPE_STRING));
        }
    }
    file->dirty = true;
    return S_OK;
}

ORVORESULT CIniFileManagerProxy::GetArrayString(IniFileHandle handle, const WString& key, int32_t index,
                                                WString& text) {
    text.Clear();
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    const XNode* node = FindArray(*file, key);
    const XNode* element = node != nullptr ? node->GetChild(index) : nullptr;
    if (element == nullptr) {
        return INI_FAILED;
    }
    text = TextOf(*element);
    return S_OK;
}

ORVORESULT CIniFileManagerProxy::SetArrayString(IniFileHandle handle, const WString& key, int32_t index,
                                                const WString& text) {
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    if (index < 0) {
        return INI_FAILED;
    }
    XNode* node = FindKey(*file, key, true);
    if (node == nullptr) {
        return INI_FAILED;
    }
    node->SetType(XNode::TYPE_ARRAY);
    // Growing goes through the public SetArraySize, which fills the gap with empty strings.
    // Example: an array of 2 with index 4 becomes 5 long, and elements 2, 3 and 4 exist before
    // element 4 is set.
    if (index >= node->GetChildCount(true) && SetArraySize(handle, key, index + 1) != S_OK) {
        return INI_FAILED;
    }
    XNode* element = node->GetChild(index);
    if (element == nullptr) {
        return INI_FAILED;
    }
    element->SetString(ToUtf8(text).c_str());
    file->dirty = true;
    return S_OK;
}

ORVORESULT CIniFileManagerProxy::RemoveArrayElement(IniFileHandle handle, const WString& key, int32_t index) {
    IniFileInfo* file = FindOpen(handle);
    if (file == nullptr) {
        return INI_BAD_HANDLE;
    }
    XNode* node = FindArray(*file, key);
    XNode* element = node != nullptr ? node->GetChild(index) : nullptr;
    if (element == nullptr) {
        return INI_FAILED;
    }
    // Any element at an index where GetChild finds one can be removed; a key that is not an array
    // gives INI_FAILED.
    node->RemoveChild(element);
    file->dirty = true;
    return S_OK;
}

}  // namespace Orvo
