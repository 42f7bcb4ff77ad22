#include "Panel/Engine/TemporaryOutputFile.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Platform/Kernel/FileSystem.h"
#include "Platform/Kernel/Process.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

constexpr Platform::FileOpenMode kCreateForWriting{.write = true, .create = true, .truncate = true};
constexpr int kNameAttempts = 16;

constexpr char kHiddenNamePrefix[] = ".tessaly-";
constexpr char kHiddenNameSuffix[] = ".part";
constexpr int kHiddenNameDigits = 16;

// A short name, so that it fits in the folder whatever the length of the destination's own name. A forked
// copy of the process starts over from fresh randomness: with the parent's state it would make the parent's
// next names.
WString UniqueNameIn(const WString& folder) {
    static thread_local std::mt19937_64 generator;
    static thread_local int32_t seededIn = 0;
    if (seededIn != Platform::CurrentProcessId()) {
        seededIn = Platform::CurrentProcessId();
        generator = std::mt19937_64{std::random_device{}()};
    }
    char name[40];
    std::snprintf(name, sizeof name, "%s%0*llx%s", kHiddenNamePrefix, kHiddenNameDigits,
                  static_cast<unsigned long long>(generator()), kHiddenNameSuffix);
    return folder + WString(kPathSeparator) + WString(name);
}

// Exactly the names UniqueNameIn makes: nothing else in the folder is ever touched.
bool IsHiddenName(const std::string& name) {
    std::string pattern = kHiddenNamePrefix;
    for (int i = 0; i < kHiddenNameDigits; ++i) {
        pattern += "[0-9a-f]";
    }
    return Platform::MatchesWildcard(pattern + kHiddenNameSuffix, name);
}

std::string Utf8Of(const WString& path) {
    const NString utf8 = path.ToUTF8();
    return std::string(utf8.GetString());
}

WString FolderOf(const WString& path) {
    const WString folder = GetFolderPart(path);
    if (folder.GetLength() == path.GetLength()) {
        return WString(u".");  // a bare name lies in the current folder
    }
    return folder.IsEmpty() ? WString(kPathSeparator) : folder;
}

}  // namespace

TemporaryOutputFile::TemporaryOutputFile(const WString& destinationPath, Naming naming)
    : destination(destinationPath), folder(FolderOf(destinationPath)) {
    RemoveLeftoversIn(folder);
    if (naming == Naming::UnnamedWherePossible) {
        descriptor = Platform::CreateUnnamedFileIn(Utf8Of(folder));
        unnamed = IsOpen();
        Hold();
    }
    if (!IsOpen()) {
        CreateNamed(folder);
    }
}

void TemporaryOutputFile::RemoveLeftoversIn(const WString& inFolder) {
    std::vector<std::string> names;
    Platform::ListFolder(Utf8Of(inFolder), names);
    const std::string prefix = Utf8Of(inFolder + WString(kPathSeparator));
    for (const std::string& name : names) {
        if (!IsHiddenName(name)) {
            continue;
        }
        const std::string path = prefix + name;
        const int leftover = Platform::OpenFile(path, {});
        // The name is checked again under the lock: the file may have been renamed in the meantime.
        if (leftover >= 0 && Platform::TryLockFile(leftover) && Platform::IsFileAt(leftover, path)) {
            Platform::RemoveFile(path);
        }
        if (leftover >= 0) {
            Platform::CloseFile(leftover);
        }
    }
}

void TemporaryOutputFile::Hold() {
    // A file system without locks still gets its file written; only its leftovers cannot be told apart.
    if (IsOpen() && Platform::TryLockFile(descriptor)) {
        lockDescriptor = Platform::DuplicateFile(descriptor);
    }
}

void TemporaryOutputFile::Release() {
    if (lockDescriptor >= 0) {
        Platform::CloseFile(lockDescriptor);
        lockDescriptor = -1;
    }
}

bool TemporaryOutputFile::CreateNamed(const WString& inFolder) {
    for (int attempt = 0; attempt < kNameAttempts && !IsOpen(); ++attempt) {
        const WString candidate = UniqueNameIn(inFolder);
        if (!FileExists(candidate) && !DirectoryExists(candidate)) {
            descriptor = Platform::OpenFile(Utf8Of(candidate), kCreateForWriting);
            Hold();
            // Another process's sweep may have taken the file for a leftover before it was locked.
            if (IsOpen() && Platform::IsFileAt(descriptor, Utf8Of(candidate))) {
                temporaryPath = candidate;
            } else {
                Release();
                Close();
            }
        }
    }
    return IsOpen();
}

bool TemporaryOutputFile::Name() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const WString candidate = UniqueNameIn(folder);
        if (Platform::LinkUnnamedFile(descriptor, Utf8Of(candidate))) {
            temporaryPath = candidate;
            unnamed = false;
            return true;
        }
    }
    return false;
}

TemporaryOutputFile::~TemporaryOutputFile() {
    Discard();
}

bool TemporaryOutputFile::Fail() {
    failed = true;
    return false;
}

bool TemporaryOutputFile::Write(const void* data, size_t size) {
    if (HasFailed()) {
        return false;
    }
    return Platform::WriteFile(descriptor, data, size) || Fail();
}

bool TemporaryOutputFile::SetPosition(int64_t position) {
    if (HasFailed()) {
        return false;
    }
    if (position < 0 || position > std::numeric_limits<int32_t>::max()) {
        return Fail();
    }
    return Platform::SeekFile(descriptor, position, Platform::SeekOrigin::Start) == position || Fail();
}

bool TemporaryOutputFile::Close() {
    const bool closed = !IsOpen() || Platform::CloseFile(descriptor);
    descriptor = -1;
    return closed;
}

bool TemporaryOutputFile::Commit() {
    if (HasFailed()) {
        Discard();
        return false;
    }
    // A file system that writes late (over the network, say) reports a lost write only here.
    if ((unnamed && !Name()) || !Close() || !Platform::RenameFile(Utf8Of(temporaryPath), Utf8Of(destination))) {
        Discard();
        return false;
    }
    temporaryPath.Clear();
    Release();
    return true;
}

void TemporaryOutputFile::Discard() {
    Close();
    if (!temporaryPath.IsEmpty()) {
        Platform::RemoveFile(Utf8Of(temporaryPath));
        temporaryPath.Clear();
    }
    Release();
}

}  // namespace Orvo
