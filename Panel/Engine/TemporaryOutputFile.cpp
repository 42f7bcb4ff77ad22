#include "Panel/Engine/TemporaryOutputFile.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <stdexcept>

#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

constexpr uint32_t kCreateForWriting = FILE_OPEN_READ | FILE_OPEN_WRITE | FILE_OPEN_CREATE | FILE_OPEN_TRUNCATE;
constexpr int kNameAttempts = 16;

// A short name, so that it fits in the folder whatever the length of the destination's own name.
WString UniqueNameIn(const WString& folder) {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char name[40];
    std::snprintf(name, sizeof name, ".tessaly-%016llx.part", static_cast<unsigned long long>(generator()));
    return folder + WString(kPathSeparator) + WString(name);
}

WString FolderOf(const WString& path) {
    const WString folder = GetFolderPart(path);
    if (folder.GetLength() == path.GetLength()) {
        return WString(u".");  // a bare name lies in the current folder
    }
    return folder.IsEmpty() ? WString(kPathSeparator) : folder;
}

}  // namespace

TemporaryOutputFile::TemporaryOutputFile(const WString& destinationPath) : destination(destinationPath) {
    const WString folder = FolderOf(destinationPath);
    for (int attempt = 0; attempt < kNameAttempts && !file.IsOpen(); ++attempt) {
        const WString candidate = UniqueNameIn(folder);
        if (!FileExists(candidate) && !DirectoryExists(candidate) &&
            file.Open(candidate, WString(), kCreateForWriting) == S_OK) {
            temporaryPath = candidate;
        }
    }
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
    const auto* bytes = static_cast<const unsigned char*>(data);
    constexpr size_t kLargestWrite = 1u << 30;
    try {
        while (size > 0) {
            const size_t part = size < kLargestWrite ? size : kLargestWrite;
            file.Write(bytes, static_cast<int32_t>(part), -1);
            bytes += part;
            size -= part;
        }
    } catch (const std::runtime_error&) {
        return Fail();
    }
    return true;
}

bool TemporaryOutputFile::SetPosition(int64_t position) {
    if (HasFailed()) {
        return false;
    }
    if (position < 0 || position > std::numeric_limits<int32_t>::max()) {
        return Fail();
    }
    return file.Seek(static_cast<int32_t>(position), 0) == position || Fail();
}

bool TemporaryOutputFile::Commit() {
    if (HasFailed()) {
        Discard();
        return false;
    }
    file.Close();
    if (std::rename(temporaryPath.ToUTF8().GetString(), destination.ToUTF8().GetString()) != 0) {
        Discard();
        return false;
    }
    temporaryPath.Clear();
    return true;
}

void TemporaryOutputFile::Discard() {
    file.Close();
    if (!temporaryPath.IsEmpty()) {
        std::remove(temporaryPath.ToUTF8().GetString());
        temporaryPath.Clear();
    }
}

}  // namespace Orvo
