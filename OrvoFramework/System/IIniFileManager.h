#pragma once
// The program's settings files: property-list documents kept open by the settings manager, whose values
// are read and written by key. A key is a dotted path below the file's version dict ("Recent[2].Name"),
// matched without regard to ASCII letter case.
//
// Results: 0 success; 1 from Open when the file was already open; -1 for a missing key, a value of the
// wrong type, an index out of range, a file that cannot be written, or a document that cannot be made;
// -3 for a handle that is not one of the open files.
#include <cstdint>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

// One open settings file; its address is the file's handle.
struct IniFileInfo;
using IniFileHandle = IniFileInfo*;

// A missing key, a value of the wrong type, an index out of range, or a file that cannot be written.
constexpr ORVORESULT INI_FAILED = -1;
constexpr ORVORESULT INI_BAD_HANDLE = -3;

class IIniFileManager {
public:
    virtual ~IIniFileManager() = default;

    // Nothing to prepare; the argument is ignored.
    virtual ORVORESULT Initialize(void* reserved) = 0;
    // Writes every file with unsaved changes (ignoring failures) and closes them all, last opened first.
    virtual ORVORESULT CloseAll() = 0;
    // Opens path (the same path again gives the same handle and 1). A file that is missing or not
    // well-formed starts afresh with an "Application" entry of applicationName; it reaches the disk only
    // after a setter ran and the file is saved. Keys live in the dict named versionName ("." becomes "_").
    virtual ORVORESULT Open(const WString& path, const WString& versionName, const WString& applicationName,
                            IniFileHandle& handle) = 0;
    // Writes the file when it has unsaved changes; on failure it keeps them and gives -1.
    virtual ORVORESULT Save(IniFileHandle handle) = 0;
    virtual bool KeyExists(IniFileHandle handle, const WString& key) = 0;
    // Closes the file, saving it first when asked (the save's result becomes the result).
    virtual ORVORESULT Close(IniFileHandle handle, bool save) = 0;

    // Getters set the out value to the default (or empty) first; a missing key leaves it there.
    virtual ORVORESULT GetInt(IniFileHandle handle, const WString& key, int32_t defaultValue, int32_t& value) = 0;
    virtual ORVORESULT SetInt(IniFileHandle handle, const WString& key, int32_t value) = 0;
    virtual ORVORESULT GetString(IniFileHandle handle, const WString& key, const WString& defaultValue,
                                 WString& text) = 0;
    virtual ORVORESULT SetString(IniFileHandle handle, const WString& key, const WString& text) = 0;
    // Children of a dict or array; an empty key means the version dict itself.
    virtual ORVORESULT GetChildCount(IniFileHandle handle, const WString& key, int32_t& count) = 0;
    virtual ORVORESULT GetChildName(IniFileHandle handle, const WString& key, int32_t index, WString& name) = 0;
    virtual ORVORESULT GetArraySize(IniFileHandle handle, const WString& key, int32_t& count) = 0;
    // Makes the key an array of count elements, new ones empty strings; a negative count gives -1.
    virtual ORVORESULT SetArraySize(IniFileHandle handle, const WString& key, int32_t count) = 0;
    virtual ORVORESULT GetArrayString(IniFileHandle handle, const WString& key, int32_t index, WString& text) = 0;
    // Makes the key an array holding text at index, growing it as needed; a negative index gives -1.
    virtual ORVORESULT SetArrayString(IniFileHandle handle, const WString& key, int32_t index,
                                      const WString& text) = 0;
    virtual ORVORESULT RemoveArrayElement(IniFileHandle handle, const WString& key, int32_t index) = 0;
};

}  // namespace Orvo
