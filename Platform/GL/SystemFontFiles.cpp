/*
 * Asks fontconfig for the file of every installed font face, keeps the paths whose extension marks
 * a TrueType or OpenType file or a collection, and returns them without duplicates. Each
 * fontconfig object is held by a unique_ptr whose deleter frees it, so every early return releases
 * what was already made. Two sets remove the duplicates and sort the paths, and are then joined so
 * that single-face files come before collections.
 */
#include "Platform/GL/SystemFontFiles.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <set>

namespace Platform::GL {

namespace {

struct PatternDestroyer {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDestroyer {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDestroyer {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The lower-case extension of the path, with its dot; empty when the file name has none.
std::string LowerExtension(const std::string& path) {
    // Slashes are searched for too, so a dot in a directory name is never taken: for
    // "/fonts.d/Arial" the last match is the slash and the result is empty, while "/a/B.TTF" gives
    // ".ttf".
    const size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') {
        return {};
    }
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension;
}

}  // namespace

std::optional<std::vector<std::string>> ListSystemFontFiles() {
    if (!FcInit()) {
        return std::nullopt;
    }
    std::unique_ptr<FcPattern, PatternDestroyer> pattern(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDestroyer> objects(FcObjectSetBuild(FC_FILE, nullptr));
    if (!pattern || !objects) {
        return std::nullopt;
    }
    // The empty pattern matches every font, and the object set asks only for each one's file.
    std::unique_ptr<FcFontSet, FontSetDestroyer> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) {
        return std::nullopt;
    }
    // A file with several faces is listed once per face; the table reads each file once.
    std::set<std::string> single;
    std::set<std::string> collections;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
            continue;
        }
        std::string path(reinterpret_cast<const char*>(file));
        const std::string extension = LowerExtension(path);
        if (extension == ".ttf" || extension == ".otf") {
            single.insert(std::move(path));
        } else if (extension == ".ttc") {
            collections.insert(std::move(path));
        }
    }
    std::vector<std::string> paths(single.begin(), single.end());
    paths.insert(paths.end(), collections.begin(), collections.end());
    return paths;
}

}  // namespace Platform::GL
