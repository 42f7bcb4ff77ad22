/*
 * Implements the path functions by turning each UTF-16 path into UTF-8 and asking the platform
 * layer for entry kinds, folder listings, folder creation and path resolution. KindOf is the
 * shared existence test: every query goes through it, and an empty path is treated as missing. The
 * functions that cut paths into folder, name and extension work only on the text and never touch
 * the file system.
 */
#include "Utilities/Storage/FilePaths.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Kernel/FileSystem.h"

namespace Orvo {

namespace {

using EntryKind = Platform::PathKind;

std::string Utf8Of(const WString& path) {
    const NString utf8 = path.ToUTF8();
    return std::string(utf8.GetString());
}

// An empty path is reported as Missing without asking the system.
EntryKind KindOf(const WString& path) {
    return path.IsEmpty() ? EntryKind::Missing : Platform::GetPathKind(Utf8Of(path));
}

// Returns -1 when there is no separator, so callers that add 1 to get the start of the last name
// get 0.
int32_t LastSeparator(const WString& path) {
    const auto found = path.View().rfind(kPathSeparator);
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

}  // namespace

ORVORESULT CreateDirectoryPath(const WString& path) {
    switch (KindOf(path)) {
        case EntryKind::Folder:
            return S_FALSE;
        case EntryKind::Other:
            return E_FAIL;
        case EntryKind::Missing:
            break;
    }
    const std::string utf8 = Utf8Of(path);
    // Every folder above is tried in turn; one that exists already simply fails.
    for (size_t at = utf8.find('/', 1); at != std::string::npos; at = utf8.find('/', at + 1)) {
        Platform::MakeDirectory(utf8.substr(0, at));
    }
    Platform::MakeDirectory(utf8);
    // Success is judged by what exists afterwards, not by the MakeDirectory results, and any kind
    // other than Missing counts as S_OK.
    return Platform::GetPathKind(utf8) == EntryKind::Missing ? E_FAIL : S_OK;
}

bool FileExists(const WString& path) {
    return KindOf(path) == EntryKind::Other;
}

bool DirectoryExists(const WString& path) {
    // "a/b/" is tested as "a/b"; the length check keeps "/" from being cut to an empty path.
    if (EndsWithBackslash(path) && path.GetLength() > 1) {
        return KindOf(path.Mid(0, path.GetLength() - 1)) == EntryKind::Folder;
    }
    return KindOf(path) == EntryKind::Folder;
}

int32_t ListFiles(const WString& folder, const WString& pattern, StringArray& files) {
    files.RemoveAll();
    if (!DirectoryExists(folder)) {
        return E_NOTIMPL;
    }
    std::vector<std::string> names;
    const Platform::FolderListing listing = Platform::ListFolder(Utf8Of(folder), names);
    if (listing == Platform::FolderListing::Unopened) {
        return E_FAIL;
    }
    // The pattern language of the program's origin, where "*.*" also names files without a dot.
    const std::string match = pattern == u"*.*" ? std::string("*") : Utf8Of(pattern);
    const WString prefix = folder + WString(kPathSeparator);
    for (const std::string& name : names) {
        const WString path = prefix + WString(name.c_str());
        // Each name costs a separate system query, and matching folders are skipped.
        if (Platform::MatchesWildcard(match, name) && KindOf(path) != EntryKind::Folder) {
            files.Add(path);
        }
    }
    const ORVORESULT result = listing == Platform::FolderListing::Complete ? S_OK : E_FAIL;
    // On success this is the number of files collected; when the listing broke off it is E_FAIL,
    // and files keeps what was found.
    return FAILED(result) ? result : files.GetCount();
}

WString GetLongPath(const WString& path) {
    if (path.IsEmpty()) {
        return path;
    }
    const std::optional<std::string> resolved = Platform::ResolvePath(Utf8Of(path));
    return resolved ? WString(resolved->c_str()) : path;
}

WString MakeValidFileName(const WString& name) {
    WString valid(name);
    valid.ReplaceChars(u"\\/:*?\"<>|&;,^()", u'_');
    return valid;
}

bool EndsWithBackslash(const WString& path) {
    return !path.IsEmpty() && path.View().back() == kPathSeparator;
}

WString RemoveFileExtension(const WString& path) {
    const int32_t nameStart = LastSeparator(path) + 1;
    const auto dot = path.View().rfind(u'.');
    // "a/c.txt" gives "a/c"; "a/.profile" (dot at nameStart) and "x.d/c" (dot before nameStart)
    // come back unchanged.
    if (dot == std::u16string_view::npos || static_cast<int32_t>(dot) <= nameStart) {
        return path;
    }
    return path.Mid(0, static_cast<uint32_t>(dot));
}

WString GetFolderPart(const WString& path) {
    const int32_t separator = LastSeparator(path);
    return separator < 0 ? path : path.Mid(0, static_cast<uint32_t>(separator));
}

WString GetFileNamePart(const WString& path) {
    const int32_t separator = LastSeparator(path);
    // "a/b/" comes back whole rather than as an empty name.
    if (separator < 0 || static_cast<uint32_t>(separator) + 1 == path.GetLength()) {
        return path;
    }
    return path.Mid(separator + 1);
}

}  // namespace Orvo
