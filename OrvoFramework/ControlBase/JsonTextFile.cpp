/*
 * Writes a byte buffer to a file through a temporary file made beside it. The bytes are written in
 * full and flushed to disk, then the temporary file is renamed over the target, so the target is
 * replaced in one step or left as it was. Also turns a skin JSON document into tab-indented text,
 * and turns a name into a file stem with the characters not allowed in file names replaced.
 */
#include "ControlBase/JsonTextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "ObjectBase/Exception.h"

namespace Orvo {

namespace {

// A new file beside the target, with the target's permissions when it exists; -1 when none can be made.
int OpenTemporaryBeside(const std::string& target, std::string& temporary) {
    // Shared by all calls and threads; being atomic, concurrent writers in one process get
    // distinct counter values.
    static std::atomic<uint32_t> counter{0};
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For example "skin.json" in process 4211 gives "skin.json.tmp4211-0", then
        // "skin.json.tmp4211-1" on the next try.
        temporary = target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
        // O_EXCL makes the open fail with EEXIST when a file of that name already exists, so an
        // existing file is never reused.
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (exists) {
                // Keeps the target's permission bits, setuid, setgid and sticky included;
                // otherwise the new file gets 0666 less the umask.
                fchmod(fd, existing.st_mode & 07777);
            }
            return fd;
        }
        // Only a name clash is worth another try; any other error ends the search at once.
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

// write may take fewer bytes than asked, so the loop advances past each partial write until none
// are left; zero length returns true without writing.
bool WriteAll(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

std::string SkinJsonToText(const SkinJson& document) {
    // One tab per nesting level; ensure_ascii false keeps non-ASCII characters as UTF-8, and the
    // strict handler throws on a string that is not valid UTF-8.
    return document.dump(1, '\t', false, nlohmann::json::error_handler_t::strict);
}

void WriteJsonTextFile(const std::filesystem::path& path, const char* bytes, size_t length) {
    const std::string target = path.string();
    std::string temporary;
    const int fd = OpenTemporaryBeside(target, temporary);
    if (fd < 0) {
        ThrowRuntimeError("failed to write file");
    }
    bool done = WriteAll(fd, bytes, length) && fsync(fd) == 0;
    // close runs whatever the write result, so the descriptor is never leaked.
    done = close(fd) == 0 && done;
    // The rename happens only when writing, flushing and closing all succeeded.
    done = done && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!done) {
        // The temporary file goes, and the target keeps its old content.
        unlink(temporary.c_str());
        ThrowRuntimeError("failed to write file");
    }
}

WString MakeSkinFileStem(const WString& name) {
    WString stem = name;
    stem.ReplaceChars(u"<>:\"/\\|?*", u'#');
    // "." and ".." would name a folder, not a file or a folder of its own.
    if (stem == u"." || stem == u"..") {
        // "." becomes "#", and ".." becomes "##".
        stem.ReplaceChars(u".", u'#');
    }
    return stem;
}

}  // namespace Orvo
