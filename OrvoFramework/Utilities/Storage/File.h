#pragma once
// File: a thin, exception-throwing wrapper over an open file descriptor, used by the skin editor's exports
// and the descriptor reader. Copies share the descriptor; the last copy to close it closes it.
#include <cstdint>

#include "ObjectBase/Holder.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

// Bits of File's open flags.
constexpr uint32_t FILE_OPEN_READ = 0x10000;        // always granted; the default of an unopened File
constexpr uint32_t FILE_OPEN_WRITE = 0x20000;       // reading and writing; needed by Write and Trunc
constexpr uint32_t FILE_OPEN_TRUNCATE = 0x40000;    // with FILE_OPEN_CREATE: an existing file is emptied
constexpr uint32_t FILE_OPEN_CREATE = 0x80000;      // create the file when it does not exist
constexpr uint32_t FILE_DELETE_ON_CLOSE = 0x100000; // Close removes the file

class File {
public:
    File() = default;
    // Opens at once; an exception from Open passes through.
    File(const WString& folder, const WString& name, uint32_t flags);
    File(const File&) = default;
    File& operator=(const File&) = default;
    virtual ~File();

    // Opens folder/name (or folder alone when name is empty): S_OK when open, S_FALSE when this File was
    // already open (nothing changes), E_FAIL when the system refuses. Both empty: "invalid pathname".
    virtual ORVORESULT Open(const WString& folder, const WString& name, uint32_t flags);
    // Closes the descriptor when this File holds it alone, removing the file with FILE_DELETE_ON_CLOSE.
    virtual ORVORESULT Close();
    // offset -1 reads or writes at the current position. Both return the byte count.
    virtual int32_t Read(void* buffer, int32_t size, int32_t offset);
    virtual int32_t Write(const unsigned char* data, int32_t length, int32_t offset);
    // origin 0 start, 1 current, 2 end; the new position, or -1.
    virtual int32_t Seek(int32_t offset, int32_t origin);

    // 0 when not open.
    int32_t GetLength() const;
    // Shortens or extends the file to size.
    ORVORESULT Trunc(int32_t size);

    bool IsOpen() const { return !descriptor.IsNull(); }
    const WString& GetFileName() const { return fileName; }
    const WString& GetFullPath() const { return fullPath; }
    uint32_t GetOpenFlags() const { return openFlags; }

private:
    int Descriptor() const { return descriptor->Get(); }
    // false when the position could not be set to offset (-1 keeps the current position).
    bool SeekTo(int32_t offset) const;

    ConstRCPtr<LHolder<int>> descriptor;
    WString fileName;
    WString fullPath;
    uint32_t openFlags = FILE_OPEN_READ;
};

}  // namespace Orvo
