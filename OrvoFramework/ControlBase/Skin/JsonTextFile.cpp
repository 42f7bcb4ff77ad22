/*
 * Turns a skin document into tab-indented text and writes a file by writing a temporary file
 * beside it, flushing and closing that file, then renaming it over the target. Also makes a file
 * stem from a name.
 */
#include "ControlBase/Skin/JsonTextFile.h"

#include "ObjectBase/Exception.h"
#include "Platform/Kernel/FileSystem.h"

namespace Orvo {

std::string SkinJsonToText(const SkinJson& document) {
    // Indent 1 with a tab gives one tab per level; non-ASCII text stays UTF-8, and the strict
    // handler throws on invalid UTF-8.
    return document.dump(1, '\t', false, nlohmann::json::error_handler_t::strict);
}

void WriteJsonTextFile(const std::filesystem::path& path, const char* bytes, size_t length) {
    const std::string target = path.string();
    std::string temporary;
    const int fd = Platform::CreateTemporaryFileBeside(target, temporary);
    if (fd < 0) {
        ThrowRuntimeError("failed to write file");
    }
    bool done = Platform::WriteFile(fd, bytes, length) && Platform::FlushFileToDisk(fd);
    // The file is closed even when the write or flush failed.
    done = Platform::CloseFile(fd) && done;
    done = done && Platform::RenameFile(temporary, target);
    if (!done) {
        // On any failure the target keeps its old content; only the temporary file is removed.
        Platform::RemoveFile(temporary);
        ThrowRuntimeError("failed to write file");
    }
}

WString MakeSkinFileStem(const WString& name) {
    WString stem = name;
    // Example: "a/b?" becomes "a#b#".
    stem.ReplaceChars(u"<>:\"/\\|?*", u'#');
    // "." and ".." would name a folder, not a file or a folder of its own.
    if (stem == u"." || stem == u"..") {
        // "." becomes "#", and ".." becomes "##".
        stem.ReplaceChars(u".", u'#');
    }
    return stem;
}

}  // namespace Orvo
