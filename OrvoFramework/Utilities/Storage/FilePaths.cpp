#include "Utilities/Storage/FilePaths.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace Orvo {

namespace {

enum class EntryKind { Missing, Folder, Other };

EntryKind KindOf(const NString& utf8Path) {
    struct stat status {};
    if (::stat(utf8Path.GetString(), &status) != 0) {
        return EntryKind::Missing;
    }
    return S_ISDIR(status.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

EntryKind KindOf(const WString& path) {
    return path.IsEmpty() ? EntryKind::Missing : KindOf(path.ToUTF8());
}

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
    const NString utf8 = path.ToUTF8();
    const std::string_view text(utf8.GetString(), utf8.GetLength());
    // Every folder above is tried in turn; one that exists already simply fails.
    for (size_t at = text.find('/', 1); at != std::string_view::npos; at = text.find('/', at + 1)) {
        ::mkdir(std::string(text.substr(0, at)).c_str(), 0777);
    }
    ::mkdir(utf8.GetString(), 0777);
    return KindOf(utf8) == EntryKind::Missing ? E_FAIL : S_OK;
}

bool FileExists(const WString& path) {
    return KindOf(path) == EntryKind::Other;
}

bool DirectoryExists(const WString& path) {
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
    DIR* listing = ::opendir(folder.ToUTF8().GetString());
    if (listing == nullptr) {
        return E_FAIL;
    }
    // The pattern language of the program's origin, where "*.*" also names files without a dot.
    const NString match = pattern == u"*.*" ? NString("*") : pattern.ToUTF8();
    const WString prefix = folder + WString(kPathSeparator);
    ORVORESULT result = S_OK;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            result = errno == 0 ? S_OK : E_FAIL;
            break;
        }
        const WString path = prefix + WString(entry->d_name);
        if (::fnmatch(match.GetString(), entry->d_name, 0) == 0 && KindOf(path) != EntryKind::Folder) {
            files.Add(path);
        }
    }
    ::closedir(listing);
    return FAILED(result) ? result : files.GetCount();
}

WString GetLongPath(const WString& path) {
    char resolved[PATH_MAX];
    if (path.IsEmpty() || ::realpath(path.ToUTF8().GetString(), resolved) == nullptr) {
        return path;
    }
    return WString(resolved);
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
    if (separator < 0 || static_cast<uint32_t>(separator) + 1 == path.GetLength()) {
        return path;
    }
    return path.Mid(separator + 1);
}

}  // namespace Orvo
