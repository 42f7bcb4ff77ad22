// The choice among the ".skn" files of a control skin: a skin may have variants for application skins
// with particular suffixes ("Knob--Dark_Large.skn" beside "Knob.skn").
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ControlBase/Skin/JsonTextFile.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo::SkinUtils {

namespace {

using SkinStorageNames::kControlSkinExtension;

constexpr uint32_t kExtensionLength = std::char_traits<char16_t>::length(kControlSkinExtension);
// Each wanted suffix owns one bit of a score; more suffixes than bits cannot be told apart.
constexpr int32_t kMostWantedSuffixes = 62;

void RemoveEmptyEntries(StringArray& suffixes) {
    for (int32_t i = suffixes.GetCount() - 1; i >= 0; --i) {
        if (suffixes[static_cast<uint32_t>(i)].IsEmpty()) {
            suffixes.RemoveRange(static_cast<uint32_t>(i), 1);
        }
    }
}

// The listing order of a folder is the system's; sorting makes the first of equal scores the same file
// on every machine.
StringArray ListSkinFiles(const WString& folder) {
    StringArray files;
    ListFiles(folder, WString(u"*") + WString(kControlSkinExtension), files);
    std::vector<WString> sorted;
    for (int32_t i = 0; i < files.GetCount(); ++i) {
        sorted.push_back(files[static_cast<uint32_t>(i)]);
    }
    std::sort(sorted.begin(), sorted.end());
    StringArray result;
    for (const WString& file : sorted) {
        result.Add(file);
    }
    return result;
}

// The file's name is the stem itself, or the stem and "--" something.
bool NamesTheSkin(const WString& fileName, const WString& stem) {
    const uint32_t stemLength = stem.GetLength();
    if (fileName.GetLength() < stemLength || fileName.Mid(0, stemLength).Compare(stem, false) != 0) {
        return false;
    }
    const WString rest = fileName.Mid(static_cast<int32_t>(stemLength));
    return rest == kControlSkinExtension || rest.StartsWith(WString(SkinStorageNames::kSkinSuffixSeparator));
}

// The sum of the weights of the file's suffixes among the wanted ones; -1 when one is not wanted.
int64_t ScoreOf(const StringArray& fileSuffixes, const StringArray& wanted) {
    const int32_t n = wanted.GetCount();
    int64_t score = 0;
    for (int32_t i = 0; i < fileSuffixes.GetCount(); ++i) {
        const WString& suffix = fileSuffixes[static_cast<uint32_t>(i)];
        int32_t found = -1;
        for (int32_t w = 0; w < n && found < 0; ++w) {
            const WString& candidate = wanted[static_cast<uint32_t>(w)];
            if (candidate.GetString() == suffix.GetString() || candidate.Compare(suffix, false) == 0) {
                found = w;
            }
        }
        if (found < 0) {
            return -1;
        }
        score |= int64_t{1} << (n - 1 - found);
    }
    return score;
}

}  // namespace

WString FindSkinFile(const WString& className, const WString& skinName, const StringArray& suffixes) {
    if (!HasSkinSourceFolder() || className.IsEmpty() || skinName.IsEmpty() ||
        skinName.Find(WString(SkinStorageNames::kSkinSuffixSeparator)) >= 0) {
        return WString();
    }
    // The class folder carries the name the writer gave it, with the characters no file name may hold
    // replaced.
    const WString classFolder = MakeSkinFileStem(className);
    StringArray folders;
    for (const WString& base : {GetAppSkinsFolder(), GetSharedSkinsFolder()}) {
        const WString folder = JoinPath(base, classFolder);
        if (DirectoryExists(folder)) {
            folders.Add(folder);
        }
    }
    StringArray wanted(suffixes);
    return FindBestSkinFile(skinName, wanted, folders);
}

WString FindBestSkinFile(const WString& skinName, StringArray& suffixes, const StringArray& folders) {
    if (skinName.IsEmpty() || skinName.Find(WString(SkinStorageNames::kSkinSuffixSeparator)) >= 0) {
        return WString();
    }
    RemoveEmptyEntries(suffixes);
    const int32_t n = suffixes.GetCount();
    if (n > kMostWantedSuffixes) {
        return WString();
    }
    const int64_t fullScore = (int64_t{1} << n) - 1;
    // Files are named by the skin's file stem, as the writer names them.
    const WString stem = MakeSkinFileStem(skinName);
    WString bestPath;
    int64_t bestScore = -1;
    for (int32_t f = 0; f < folders.GetCount(); ++f) {
        const StringArray files = ListSkinFiles(folders[static_cast<uint32_t>(f)]);
        for (int32_t i = 0; i < files.GetCount(); ++i) {
            const WString& path = files[static_cast<uint32_t>(i)];
            WString parsedName;
            StringArray fileSuffixes;
            if (!NamesTheSkin(GetFileNamePart(path), stem) || FAILED(ParseSkinFileName(path, parsedName, fileSuffixes)) ||
                fileSuffixes.GetCount() > n) {
                continue;
            }
            const int64_t score = ScoreOf(fileSuffixes, suffixes);
            if (score > bestScore) {
                bestPath = path;
                bestScore = score;
                if (score == fullScore) {
                    return bestPath;
                }
            }
        }
    }
    return bestPath;
}

ORVORESULT ParseSkinFileName(const WString& path, WString& skinName, StringArray& suffixes) {
    skinName = WString();
    suffixes.RemoveAll();
    const WString fileName = GetFileNamePart(path);
    const uint32_t length = fileName.GetLength();
    if (length < kExtensionLength || fileName.Mid(static_cast<int32_t>(length - kExtensionLength)) != kControlSkinExtension) {
        return E_INVALIDARG;
    }
    // Cut the extension itself: ".skn" alone names no skin.
    const WString stem = fileName.Mid(0, length - kExtensionLength);
    if (stem.IsEmpty()) {
        return E_INVALIDARG;
    }
    const WString separator(SkinStorageNames::kSkinSuffixSeparator);
    const int32_t found = stem.Find(separator);
    if (found < 0) {
        skinName = stem;
        return S_OK;
    }
    if (found == 0) {
        return E_INVALIDARG;
    }
    skinName = stem.Mid(0, static_cast<uint32_t>(found));
    WString rest = stem.Mid(found + SkinStorageNames::kSkinSuffixSeparatorLength);
    const WString joiner(SkinStorageNames::kSuffixJoiner);
    // A joiner at the start of the rest belongs to the suffix: "Dark__Large" gives "Dark" and "_Large".
    for (int32_t at = rest.Find(joiner); at > 0; at = rest.Find(joiner)) {
        suffixes.Add(rest.Mid(0, static_cast<uint32_t>(at)));
        rest = rest.Mid(at + SkinStorageNames::kSuffixJoinerLength);
    }
    suffixes.Add(rest);
    return S_OK;
}

}  // namespace Orvo::SkinUtils
