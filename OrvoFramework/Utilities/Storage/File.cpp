/*
 * Opens a file by path through Platform calls and keeps its descriptor in a reference-counted
 * LHolder that copies of File share. Close closes the descriptor only when this copy holds the
 * last reference, and then deletes the file if the flags ask for it. Read and Write seek to the
 * given offset unless it is -1 and throw runtime errors when a system call fails. Seek returns -1
 * and GetLength returns 0 when nothing is open.
 */
#include "Utilities/Storage/File.h"

#include <cstdint>
#include <string>

#include "Platform/Kernel/FileSystem.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

Platform::FileOpenMode OpenModeOf(uint32_t flags) {
    Platform::FileOpenMode mode;
    mode.write = (flags & FILE_OPEN_WRITE) != 0;
    mode.create = (flags & FILE_OPEN_CREATE) != 0;
    mode.truncate = (flags & FILE_OPEN_TRUNCATE) != 0;
    return mode;
}

std::string Utf8Of(const WString& path) {
    const NString utf8 = path.ToUTF8();
    return std::string(utf8.GetString());
}

}  // namespace

File::File(const WString& folder, const WString& name, uint32_t flags) {
    Open(folder, name, flags);
}

File::~File() {
    Close();
}

ORVORESULT File::Open(const WString& folder, const WString& name, uint32_t flags) {
    // An open File ignores the new path and flags.
    if (descriptor) {
        return S_FALSE;
    }
    if (!name.IsEmpty()) {
        fileName = name;
        // Folder "a" and name "b" give "a", the separator, then "b".
        fullPath = folder + WString(kPathSeparator) + name;
    } else if (folder.IsEmpty()) {
        ORVO_THROW_RUNTIME_ERROR("invalid pathname");
    } else {
        fullPath = folder;
    }
    openFlags = flags;
    const int fd = Platform::OpenFile(Utf8Of(fullPath), OpenModeOf(flags));
    if (fd < 0) {
        return E_FAIL;
    }
    // The new holder carries one reference, and each copy of this File adds one more.
    descriptor = LHolder<int>::Create(fd);
    return S_OK;
}

ORVORESULT File::Close() {
    // A count of 1 means no other File shares the descriptor; other copies only drop their
    // reference below.
    if (descriptor && descriptor->GetReferenceCount() == 1) {
        Platform::CloseFile(Descriptor());
        if (openFlags & FILE_DELETE_ON_CLOSE) {
            Platform::RemoveFile(Utf8Of(fullPath));
        }
    }
    descriptor = nullptr;
    return S_OK;
}

bool File::SeekTo(int32_t offset) const {
    // SeekFile reports the new position, so success means it equals the offset asked for.
    return offset == -1 || Platform::SeekFile(Descriptor(), offset, Platform::SeekOrigin::Start) == offset;
}

int32_t File::Read(void* buffer, int32_t size, int32_t offset) {
    if (!SeekTo(offset)) {
        ORVO_THROW_RUNTIME_ERROR("lseek");
    }
    // The seek happens first, so a read of size 0 still moves the position.
    if (size <= 0) {
        return 0;
    }
    const int64_t done = Platform::ReadFile(Descriptor(), buffer, static_cast<size_t>(size));
    if (done < 0) {
        ORVO_THROW_RUNTIME_ERROR("read");
    }
    return static_cast<int32_t>(done);
}

int32_t File::Write(const unsigned char* data, int32_t length, int32_t offset) {
    if (!(openFlags & FILE_OPEN_WRITE)) {
        ORVO_THROW_RUNTIME_ERROR("file is read only");
    }
    if (!SeekTo(offset)) {
        ORVO_THROW_RUNTIME_ERROR("lseek");
    }
    if (length <= 0) {
        return 0;
    }
    // WriteFile reports only success or failure, so a successful write returns the whole length.
    if (!Platform::WriteFile(Descriptor(), data, static_cast<size_t>(length))) {
        ORVO_THROW_RUNTIME_ERROR("write");
    }
    return length;
}

int32_t File::Seek(int32_t offset, int32_t origin) {
    // origin indexes this table: 0 is the start, 1 the current position and 2 the end.
    static constexpr Platform::SeekOrigin kOrigins[] = {Platform::SeekOrigin::Start, Platform::SeekOrigin::Current,
                                                        Platform::SeekOrigin::End};
    if (!descriptor || origin < 0 || origin > 2) {
        return -1;
    }
    const int64_t position = Platform::SeekFile(Descriptor(), offset, kOrigins[origin]);
    // A position that cannot fit in int32_t is reported as -1, the same as a failure.
    return position < 0 || position > INT32_MAX ? -1 : static_cast<int32_t>(position);
}

int32_t File::GetLength() const {
    if (!descriptor) {
        return 0;
    }
    const int64_t length = Platform::GetFileSize(Descriptor());
    if (length < 0) {
        ORVO_THROW_RUNTIME_ERROR("fstat");
    }
    return static_cast<int32_t>(length);
}

ORVORESULT File::Trunc(int32_t size) {
    if (!(openFlags & FILE_OPEN_WRITE)) {
        ORVO_THROW_RUNTIME_ERROR("file is read only");
    }
    if (!Platform::TruncateFile(Descriptor(), size)) {
        ORVO_THROW_RUNTIME_ERROR("ftruncate");
    }
    return S_OK;
}

}  // namespace Orvo
