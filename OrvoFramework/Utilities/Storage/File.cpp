#include "Utilities/Storage/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

int OpenFlagsOf(uint32_t flags) {
    int access = (flags & FILE_OPEN_WRITE) ? O_RDWR : O_RDONLY;
    if (flags & FILE_OPEN_CREATE) {
        access |= O_CREAT;
        if (flags & FILE_OPEN_TRUNCATE) {
            access |= O_TRUNC;
        }
    }
    return access | O_CLOEXEC;
}

int OpenRetrying(const char* path, int flags) {
    int fd;
    do {
        fd = ::open(path, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

File::File(const WString& folder, const WString& name, uint32_t flags) {
    Open(folder, name, flags);
}

File::~File() {
    Close();
}

ORVORESULT File::Open(const WString& folder, const WString& name, uint32_t flags) {
    if (descriptor) {
        return S_FALSE;
    }
    if (!name.IsEmpty()) {
        fileName = name;
        fullPath = folder + WString(kPathSeparator) + name;
    } else if (folder.IsEmpty()) {
        ORVO_THROW_RUNTIME_ERROR("invalid pathname");
    } else {
        fullPath = folder;
    }
    openFlags = flags;
    const int fd = OpenRetrying(fullPath.ToUTF8().GetString(), OpenFlagsOf(flags));
    if (fd < 0) {
        return E_FAIL;
    }
    descriptor = LHolder<int>::Create(fd);
    return S_OK;
}

ORVORESULT File::Close() {
    if (descriptor && descriptor->GetReferenceCount() == 1) {
        ::close(Descriptor());
        if (openFlags & FILE_DELETE_ON_CLOSE) {
            ::unlink(fullPath.ToUTF8().GetString());
        }
    }
    descriptor = nullptr;
    return S_OK;
}

bool File::SeekTo(int32_t offset) const {
    return offset == -1 || ::lseek(Descriptor(), offset, SEEK_SET) == offset;
}

int32_t File::Read(void* buffer, int32_t size, int32_t offset) {
    if (!SeekTo(offset)) {
        ORVO_THROW_RUNTIME_ERROR("lseek");
    }
    // A regular file delivers less than asked only at its end, or when a signal interrupts the read.
    auto* bytes = static_cast<unsigned char*>(buffer);
    int32_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(Descriptor(), bytes + done, static_cast<size_t>(size - done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ORVO_THROW_RUNTIME_ERROR("read");
        }
        if (got == 0) {
            break;
        }
        done += static_cast<int32_t>(got);
    }
    return done;
}

int32_t File::Write(const unsigned char* data, int32_t length, int32_t offset) {
    if (!(openFlags & FILE_OPEN_WRITE)) {
        ORVO_THROW_RUNTIME_ERROR("file is read only");
    }
    if (!SeekTo(offset)) {
        ORVO_THROW_RUNTIME_ERROR("lseek");
    }
    // A short write means the disk is full or the file may grow no more; the rest is tried once more so
    // that the system reports why.
    int32_t done = 0;
    while (done < length) {
        const ssize_t put = ::write(Descriptor(), data + done, static_cast<size_t>(length - done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            ORVO_THROW_RUNTIME_ERROR("write");
        }
        done += static_cast<int32_t>(put);
    }
    return done;
}

int32_t File::Seek(int32_t offset, int32_t origin) {
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (!descriptor || origin < 0 || origin > 2) {
        return -1;
    }
    const off_t position = ::lseek(Descriptor(), offset, kWhence[origin]);
    return position < 0 || position > INT32_MAX ? -1 : static_cast<int32_t>(position);
}

int32_t File::GetLength() const {
    if (!descriptor) {
        return 0;
    }
    struct stat status {};
    if (::fstat(Descriptor(), &status) != 0) {
        ORVO_THROW_RUNTIME_ERROR("fstat");
    }
    return static_cast<int32_t>(status.st_size);
}

ORVORESULT File::Trunc(int32_t size) {
    if (!(openFlags & FILE_OPEN_WRITE)) {
        ORVO_THROW_RUNTIME_ERROR("file is read only");
    }
    if (::ftruncate(Descriptor(), size) != 0) {
        ORVO_THROW_RUNTIME_ERROR("ftruncate");
    }
    return S_OK;
}

}  // namespace Orvo
