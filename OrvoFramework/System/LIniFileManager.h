/*
 * Declares the settings manager that implements IIniFileManager through a pointer to a proxy type
 * that is only forward-declared, which keeps the proxy's definition out of this header.
 * Initialize, CloseAll and Open itself need no handle; every other override takes the
 * IniFileHandle that Open produced.
 */
#pragma once
// The application's settings manager: a reference-counted IIniFileManager that hands every call to its
// implementation. The application owns one for its whole run and calls CloseAll before releasing it;
// the destructor itself saves nothing.
#include "ObjectBase/RefCountedObject.h"
#include "System/IIniFileManager.h"

namespace Orvo {

// Declared only, so code that includes this header does not need the proxy's header; the .cpp file
// includes it.
class CIniFileManagerProxy;

// LRefCountedObject is inherited virtually, so a class that also reaches it through
// IIniFileManager or another base still shares one reference count.
class LIniFileManager : public IIniFileManager, public virtual LRefCountedObject {
public:
    LIniFileManager();
    ~LIniFileManager() override;
    // Copying is deleted because m_impl is a raw owning pointer, and two copies would delete the
    // same proxy.
    LIniFileManager(const LIniFileManager&) = delete;
    LIniFileManager& operator=(const LIniFileManager&) = delete;

    ORVORESULT Initialize(void* reserved) override;
    ORVORESULT CloseAll() override;
    ORVORESULT Open(const WString& path, const WString& versionName, const WString& applicationName,
                    IniFileHandle& handle) override;
    ORVORESULT Save(IniFileHandle handle) override;
    bool KeyExists(IniFileHandle handle, const WString& key) override;
    ORVORESULT Close(IniFileHandle handle, bool save) override;
    ORVORESULT GetInt(IniFileHandle handle, const WString& key, int32_t defaultValue, int32_t& value) override;
    ORVORESULT SetInt(IniFileHandle handle, const WString& key, int32_t value) override;
    ORVORESULT GetString(IniFileHandle handle, const WString& key, const WString& defaultValue,
                         WString& text) override;
    ORVORESULT SetString(IniFileHandle handle, const WString& key, const WString& text) override;
    ORVORESULT GetChildCount(IniFileHandle handle, const WString& key, int32_t& count) override;
    ORVORESULT GetChildName(IniFileHandle handle, const WString& key, int32_t index, WString& name) override;
    ORVORESULT GetArraySize(IniFileHandle handle, const WString& key, int32_t& count) override;
    ORVORESULT SetArraySize(IniFileHandle handle, const WString& key, int32_t count) override;
    ORVORESULT GetArrayString(IniFileHandle handle, const WString& key, int32_t index, WString& text) override;
    ORVORESULT SetArrayString(IniFileHandle handle, const WString& key, int32_t index,
                              const WString& text) override;
    ORVORESULT RemoveArrayElement(IniFileHandle handle, const WString& key, int32_t index) override;

private:
    // Owned: created in the constructor and deleted in the destructor; nothing here resets it or
    // sets it to null in between.
    CIniFileManagerProxy* m_impl;
};

}  // namespace Orvo
