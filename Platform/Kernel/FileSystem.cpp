/*
 * Thin POSIX wrappers over file descriptors and paths: each maps onto one or a few system calls
 * and returns -1, false or nullopt on failure. OpenFile, ReadFile, WriteFile and
 * CreateUnnamedFileIn retry on EINTR. Every descriptor made here is close-on-exec.
 */
#include "Platform/Kernel/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Platform {

namespace {

int OpenFlagsOf(FileOpenMode mode) {
    // Truncate counts only together with create: {write, create, truncate} gives O_RDWR | O_CREAT
    // | O_TRUNC | O_CLOEXEC, while {write, truncate} gives O_RDWR | O_CLOEXEC.
    int flags = mode.write ? O_RDWR : O_RDONLY;
    if (mode.create) {
        flags |= O_CREAT;
        if (mode.truncate) {
            flags |= O_TRUNC;
        }
    }
    return flags | O_CLOEXEC;
}

int WhenceOf(SeekOrigin origin) {
    switch (origin) {
        case SeekOrigin::Current:
            return SEEK_CUR;
        case SeekOrigin::End:
            return SEEK_END;
        case SeekOrigin::Start:
            break;
    }
    // Start, and any value outside the enum, seeks from the start.
    return SEEK_SET;
}

}  // namespace

int OpenFile(const std::string& utf8Path, FileOpenMode mode) {
    int descriptor;
    do {
        // The 0666 mode applies only when the file is created, less the process umask.
        descriptor = ::open(utf8Path.c_str(), OpenFlagsOf(mode), 0666);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool CloseFile(int descriptor) {
    // Linux releases the descriptor even when close is interrupted, so it is never closed twice; the
    // interruption still means that a late error may have gone unreported.
    return ::close(descriptor) == 0;
}

int64_t ReadFile(int descriptor, void* buffer, size_t size) {
    // A regular file delivers less than asked only at its end, or when a signal interrupts the read.
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(descriptor, bytes + done, size - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // On an error after some bytes were read, -1 is returned and the partial count is lost.
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(done);
}

bool WriteFile(int descriptor, const void* data, size_t size) {
    // A short write means the disk is full or the file may grow no more; the rest is tried once more so
    // that the system reports why.
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(descriptor, bytes + done, size - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A return of 0 counts as failure too, so the loop cannot spin without progress.
        if (put <= 0) {
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

int64_t SeekFile(int descriptor, int64_t offset, SeekOrigin origin) {
    // Returns the new offset from the start, or -1.
    return ::lseek(descriptor, static_cast<off_t>(offset), WhenceOf(origin));
}

bool TruncateFile(int descriptor, int64_t size) {
    return ::ftruncate(descriptor, static_cast<off_t>(size)) == 0;
}

int64_t GetFileSize(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 ? static_cast<int64_t>(status.st_size) : -1;
}

bool TryLockFile(int descriptor) {
    // Exclusive and non-blocking: returns false at once when another open file holds the lock;
    // duplicated descriptors share it.
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

int DuplicateFile(int descriptor) {
    return ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
}

bool IsFileAt(int descriptor, const std::string& utf8Path) {
    struct stat open {};
    struct stat named {};
    // Same device and inode means the same file; stat follows symbolic links, so a link to the
    // open file also matches.
    return ::fstat(descriptor, &open) == 0 && ::stat(utf8Path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

std::optional<FileIdentity> GetFileIdentity(const std::string& utf8Path) {
    struct stat status {};
    if (::stat(utf8Path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

PathKind GetPathKind(const std::string& utf8Path) {
    struct stat status {};
    // Any stat failure, denied permission included, counts as Missing; a symbolic link to a folder
    // counts as Folder.
    if (::stat(utf8Path.c_str(), &status) != 0) {
        return PathKind::Missing;
    }
    return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::Other;
}

bool MakeDirectory(const std::string& utf8Path) {
    // Fails when anything already exists at the path.
    return ::mkdir(utf8Path.c_str(), 0777) == 0;
}

bool RemoveFile(const std::string& utf8Path) {
    return ::unlink(utf8Path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    // Replaces an existing target in one step; fails across file systems.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::string> ResolvePath(const std::string& utf8Path) {
    char resolved[PATH_MAX];
    if (::realpath(utf8Path.c_str(), resolved) == nullptr) {
        return std::nullopt;
    }
    return std::string(resolved);
}

FolderListing ListFolder(const std::string& utf8Path, std::vector<std::string>& names) {
    DIR* listing = ::opendir(utf8Path.c_str());
    if (listing == nullptr) {
        return FolderListing::Unopened;
    }
    FolderListing result = FolderListing::Complete;
    for (;;) {
        // errno is cleared first so that a null entry can tell the end of the folder from a read
        // error; names read before an error are kept.
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            result = errno == 0 ? FolderListing::Complete : FolderListing::BrokenOff;
            break;
        }
        // Names are appended to whatever names already holds, and include "." and "..".
        names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    return result;
}

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
    // With no flags, '*' also matches '/' and a leading dot.
    return ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

int CreateTemporaryFileBeside(const std::string& targetUtf8Path, std::string& temporaryPath) {
    static std::atomic<uint32_t> counter{0};
    struct stat existing {};
    const bool exists = stat(targetUtf8Path.c_str(), &existing) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For target "a.txt" in process 42 the first name is "a.txt.tmp42-0"; the counter is
        // shared by all threads.
        temporaryPath = targetUtf8Path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
        const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (exists) {
                // When the target exists, the new file takes its permission bits.
                fchmod(fd, existing.st_mode & 07777);
            }
            return fd;
        }
        // Only a name clash leads to another name; up to 100 are tried.
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

int CreateUnnamedFileIn(const std::string& folderUtf8Path) {
    int descriptor;
    do {
        // O_TMPFILE gives a file with no name in the folder; it disappears on close unless
        // LinkUnnamedFile names it.
        descriptor = ::open(folderUtf8Path.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool LinkUnnamedFile(int descriptor, const std::string& utf8Path) {
    // Naming a file by its descriptor alone needs a privilege; its entry under /proc does not.
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    // AT_SYMLINK_FOLLOW links the file the /proc entry refers to rather than the entry; an
    // existing file at utf8Path makes it fail.
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, utf8Path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool FlushFileToDisk(int descriptor) { return fsync(descriptor) == 0; }

}  // namespace Platform
