#pragma once
// The settings manager's implementation: the list of open settings files, each a property-list document
// with its path, key prefix and unsaved-changes mark.
#include <memory>

#include "System/IIniFileManager.h"

namespace Orvo {

class XNode;

class CIniFileManagerProxy : public IIniFileManager {
public:
    CIniFileManagerProxy();
    // Frees the files still open without saving them; saving is CloseAll's business.
    ~CIniFileManagerProxy() override;
    CIniFileManagerProxy(const CIniFileManagerProxy&) = delete;
    CIniFileManagerProxy& operator=(const CIniFileManagerProxy&) = delete;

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
    struct MemberData;

    IniFileInfo* FindOpen(IniFileHandle handle) const;
    // The node at the key in the file, created when asked; null when missing.
    static XNode* FindKey(IniFileInfo& file, const WString& key, bool create);
    static XNode* FindArray(IniFileInfo& file, const WString& key);

    std::unique_ptr<MemberData> m_data;
};

}  // namespace Orvo
