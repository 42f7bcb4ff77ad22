#pragma once
// The framework's path functions: existence tests, folder chains, name cleaning and cutting paths into
// folder, name and extension. Paths are UTF-16; the system sees their UTF-8 form. Names are case-sensitive.
#include "Utilities/Storage/StringArrayT.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

// The one character that separates the names of a path; every function here splits and joins with it.
constexpr char16_t kPathSeparator = u'/';

// Creates the path and every missing folder above it: S_OK when it exists afterwards, S_FALSE when it was
// already a folder, E_FAIL when a file stands in the way or the folder could not be made.
ORVORESULT CreateDirectoryPath(const WString& path);
// true for an existing entry that is not a folder.
bool FileExists(const WString& path);
// true for an existing folder; one trailing separator is ignored.
bool DirectoryExists(const WString& path);
// The absolute path with every link and "." or ".." resolved; the path unchanged when it cannot be resolved.
WString GetLongPath(const WString& path);
// Fills files with folder/name for every entry of the folder that is not a folder and whose name matches
// pattern ("*" any run of characters, "?" one character; "*.*" every name), in the order the system lists
// them. Returns their count (0 for none), E_NOTIMPL for a missing folder, E_FAIL when the listing broke off
// (the entries found so far are kept).
int32_t ListFiles(const WString& folder, const WString& pattern, StringArray& files);
// A copy with each of \ / : * ? " < > | & ; , ^ ( ) replaced by an underscore.
WString MakeValidFileName(const WString& name);
// true when the path ends with the path separator (named after the separator of the program's origin).
bool EndsWithBackslash(const WString& path);
// The path without the extension of its last name: the text from that name's last ".", unless the dot
// begins the name. The path unchanged when its last name has no extension.
WString RemoveFileExtension(const WString& path);
// The text before the last separator; the whole path when there is none.
WString GetFolderPart(const WString& path);
// The text after the last separator; the whole path when there is none or it is the last character.
WString GetFileNamePart(const WString& path);

}  // namespace Orvo
