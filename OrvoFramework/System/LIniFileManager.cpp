/*
 * Forwards each settings call unchanged to a CIniFileManagerProxy created in the constructor and
 * deleted in the destructor, and returns the proxy's result as is. The handle that Open fills is
 * what Save, Close and every key accessor take. Apart from that one pointer, this class keeps no
 * state, so what a handle, a key or a result code means is decided entirely by the proxy.
 */
#include "System/LIniFileManager.h"

#include "System/CIniFileManagerProxy.h"

namespace Orvo {

// The proxy belongs to m_impl alone; copying is deleted, so no second manager can share it and
// delete it again.
LIniFileManager::LIniFileManager() : m_impl(new CIniFileManagerProxy()) {}

// Only deletes the proxy, without calling Save or CloseAll; whatever the proxy does when it is
// destroyed is all that happens to files still open.
LIniFileManager::~LIniFileManager() { delete m_impl; }

// reserved is passed on as given; this layer gives it no meaning.
ORVORESULT LIniFileManager::Initialize(void* reserved) {
    return m_impl->Initialize(reserved);
}

ORVORESULT LIniFileManager::CloseAll() {
    return m_impl->CloseAll();
}

// handle is an output filled by the proxy, and every later call on this file must pass that same
// value.
ORVORESULT LIniFileManager::Open(const WString& path, const WString& versionName, const WString& applicationName,
                                 IniFileHandle& handle) {
    return m_impl->Open(path, versionName, applicationName, handle);
}

ORVORESULT LIniFileManager::Save(IniFileHandle handle) {
    return m_impl->Save(handle);
}

bool LIniFileManager::KeyExists(IniFileHandle handle, const WString& key) {
    return m_impl->KeyExists(handle, key);
}

ORVORESULT LIniFileManager::Close(IniFileHandle handle, bool save) {
    return m_impl->Close(handle, save);
}

// value is passed straight to the proxy, so whether it receives defaultValue on failure depends on
// the proxy, not on this wrapper.
ORVORESULT LIniFileManager::GetInt(IniFileHandle handle, const WString& key, int32_t defaultValue,
                                   int32_t& value) {
    return m_impl->GetInt(handle, key, defaultValue, value);
}

ORVORESULT LIniFileManager::SetInt(IniFileHandle handle, const WString& key, int32_t value) {
    return m_impl->SetInt(handle, key, value);
}

ORVORESULT LIniFileManager::GetString(IniFileHandle handle, const WString& key, const WString& defaultValue,
                                      WString& text) {
    return m_impl->GetString(handle, key, defaultValue, text);
}

ORVORESULT LIniFileManager::SetString(IniFileHandle handle, const WString& key, const WString& text) {
    return m_impl->SetString(handle, key, text);
}

ORVORESULT LIniFileManager::GetChildCount(IniFileHandle handle, const WString& key, int32_t& count) {
    return m_impl->GetChildCount(handle, key, count);
}

ORVORESULT LIniFileManager::GetChildName(IniFileHandle handle, const WString& key, int32_t index, WString& name) {
    return m_impl->GetChildName(handle, key, index, name);
}

ORVORESULT LIniFileManager::GetArraySize(IniFileHandle handle, const WString& key, int32_t& count) {
    return m_impl->GetArraySize(handle, key, count);
}

ORVORESULT LIniFileManager::SetArraySize(IniFileHandle handle, const WString& key, int32_t count) {
    return m_impl->SetArraySize(handle, key, count);
}

ORVORESULT LIniFileManager::GetArrayString(IniFileHandle handle, const WString& key, int32_t index, WString& text) {
    return m_impl->GetArrayString(handle, key, index, text);
}

ORVORESULT LIniFileManager::SetArrayString(IniFileHandle handle, const WString& key, int32_t index,
                                           const WString& text) {
    return m_impl->SetArrayString(handle, key, index, text);
}

ORVORESULT LIniFileManager::RemoveArrayElement(IniFileHandle handle, const WString& key, int32_t index) {
    return m_impl->RemoveArrayElement(handle, key, index);
}

}  // namespace Orvo
