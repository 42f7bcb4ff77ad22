#pragma once
// Files and folders as the framework and the engine use them: descriptors opened by UTF-8 path, reads and
// writes that finish what they start (a signal never cuts one short), folder listings and path resolution.
// Every failure leaves errno as the system set it, for callers that want to say why.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// How a file is opened: reading alone, or reading and writing; created when missing; emptied when it
// exists (only together with create). The descriptor is never inherited by a started program.
struct FileOpenMode {
    bool write = false;
    bool create = false;
    bool truncate = false;
};

enum class SeekOrigin { Start, Current, End };
enum class PathKind { Missing, Folder, Other };
enum class FolderListing { Complete, Unopened, BrokenOff };

// A descriptor, or -1. A created file gets the permissions the process's umask leaves of rw-rw-rw-.
int OpenFile(const std::string& utf8Path, FileOpenMode mode);
// false when the system reports an error while closing (the data may not have reached the file). The
// descriptor is gone either way.
bool CloseFile(int descriptor);
// Reads until size bytes or the end of the file: the byte count, or -1 on an error.
int64_t ReadFile(int descriptor, void* buffer, size_t size);
// Writes all size bytes; false when the system took less (a full disk, a size limit) or refused.
bool WriteFile(int descriptor, const void* data, size_t size);
// The new position, or -1.
int64_t SeekFile(int descriptor, int64_t offset, SeekOrigin origin);
bool TruncateFile(int descriptor, int64_t size);
// The size in bytes, or -1.
int64_t GetFileSize(int descriptor);

// A new, empty file beside target for writing (the name is target plus a unique suffix), with target's
// permissions when target exists: the first half of replacing a file in one step (write it, then
// RenameFile it over target). The descriptor, or -1; temporaryPath gets the file's path.
int CreateTemporaryFileBeside(const std::string& targetUtf8Path, std::string& temporaryPath);
// A new file without a name in the folder, for writing: until LinkUnnamedFile names it, it vanishes when its
// descriptor is closed or the process ends, however it ends. The descriptor, or -1 (also where the folder's
// file system cannot make such files).
int CreateUnnamedFileIn(const std::string& folderUtf8Path);
// Names a file made by CreateUnnamedFileIn; false when the name is taken or the system refuses.
bool LinkUnnamedFile(int descriptor, const std::string& utf8Path);
// Waits until the file's data are on the disk; false when the system reports an error.
bool FlushFileToDisk(int descriptor);
// Takes the file's exclusive advisory lock without waiting; false when another open of the file holds it
// (in this process or another) or the file system has no such locks. The lock lasts until every descriptor
// sharing this open (see DuplicateFile) is closed.
bool TryLockFile(int descriptor);
// A second descriptor of the same open file (sharing its position and lock), or -1.
int DuplicateFile(int descriptor);
// Whether the path names the very file the descriptor has open.
bool IsFileAt(int descriptor, const std::string& utf8Path);

// What stands at the path, following links.
PathKind GetPathKind(const std::string& utf8Path);
// An existing file as the system knows it, whichever name reaches it (a hard link, a link to it): its device and
// its number there. Two paths name one file when their identities are equal. Nothing when the path names none.
using FileIdentity = std::pair<uint64_t, uint64_t>;
std::optional<FileIdentity> GetFileIdentity(const std::string& utf8Path);
// Creates one folder (rwxrwxrwx less the umask); false when it could not, also when it exists.
bool MakeDirectory(const std::string& utf8Path);
bool RemoveFile(const std::string& utf8Path);
// Replaces an existing `to` in one step.
bool RenameFile(const std::string& from, const std::string& to);
// The absolute path with every link, "." and ".." resolved; nothing when the path cannot be resolved.
std::optional<std::string> ResolvePath(const std::string& utf8Path);
// The names in a folder (with "." and ".."), in the order the system gives them. Names read before a
// listing broke off are kept.
FolderListing ListFolder(const std::string& utf8Path, std::vector<std::string>& names);
// Shell-style wildcards: "*" any run of characters, "?" one character, "[...]" a set.
bool MatchesWildcard(const std::string& pattern, const std::string& name);

}  // namespace Platform
