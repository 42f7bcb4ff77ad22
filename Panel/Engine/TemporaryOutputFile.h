#pragma once
// A file written in its destination's folder that replaces the destination only when it is complete
// (Commit); dropped before that, or after any failed write, it is removed and an earlier destination stays
// exactly as it was. A read-only destination is replaced like any other. The file has no name while it is
// written, so a process killed half-way leaves nothing behind; it is named (under a hidden, unique name)
// only to be renamed over the destination. Where the file system cannot make unnamed files (FAT, exFAT, SMB
// shares), it is written under the hidden name from the start; a process killed then leaves that file, and
// the next one made in the folder removes it. A file being written holds a lock until it is renamed or
// removed, which tells it apart from such a leftover.
#include <cstddef>
#include <cstdint>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

class TemporaryOutputFile {
public:
    enum class Naming { UnnamedWherePossible, NamedFromTheStart };

    // Creates the empty file in the destination's folder; IsOpen says whether that worked.
    explicit TemporaryOutputFile(const WString& destinationPath, Naming naming = Naming::UnnamedWherePossible);
    ~TemporaryOutputFile();
    TemporaryOutputFile(const TemporaryOutputFile&) = delete;
    TemporaryOutputFile& operator=(const TemporaryOutputFile&) = delete;

    bool IsOpen() const { return descriptor >= 0; }
    // Both return false, and every later call too, once anything has failed.
    bool Write(const void* data, size_t size);
    bool SetPosition(int64_t position);
    bool HasFailed() const { return failed || !IsOpen(); }

    // Closes the file and renames it over the destination; false, with the file removed, when any write
    // failed, the system reported an error on closing or the rename was refused.
    bool Commit();
    // Closes and removes the file.
    void Discard();

    // Empty while the file has no name.
    const WString& GetTemporaryPath() const { return temporaryPath; }

private:
    bool Fail();
    bool CreateNamed(const WString& folder);
    // Locks the new file for as long as it may stand under its hidden name.
    void Hold();
    void Release();
    // Removes the hidden files that killed processes left in the folder: those no running one holds.
    static void RemoveLeftoversIn(const WString& folder);
    // Gives the unnamed file its hidden name.
    bool Name();
    // false when the system reported an error; the file is closed either way.
    bool Close();

    int descriptor = -1;
    // Shares the lock with descriptor, and keeps it past the closing of descriptor until the rename.
    int lockDescriptor = -1;
    WString destination;
    WString folder;
    WString temporaryPath;
    bool unnamed = false;
    bool failed = false;
};

}  // namespace Orvo
