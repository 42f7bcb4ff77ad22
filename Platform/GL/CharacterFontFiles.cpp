/*
 * Asks fontconfig for the installed faces of a family and style in its order of preference and
 * returns the first scalable face whose character set holds the code point, as a file path and a
 * face index. The request pattern and the sorted set are held by unique_ptrs with the two
 * destroyers below, so each early return frees them.
 */
#include "Platform/GL/CharacterFontFiles.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace Platform::GL {

namespace {

struct PatternDestroyer {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDestroyer {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

}  // namespace

std::optional<Graphics::FontFaceFile> FindFaceFileForCharacter(const std::string& family, int32_t style,
                                                               uint32_t character) {
    // Without a working fontconfig configuration there is nothing to search, so no face is found.
    if (!FcInit()) {
        return std::nullopt;
    }
    std::unique_ptr<FcPattern, PatternDestroyer> request(FcPatternCreate());
    if (!request) {
        return std::nullopt;
    }
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Only the bold and italic bits of style count; any other bits leave the request at regular
    // weight and roman slant.
    FcPatternAddInteger(request.get(), FC_WEIGHT,
                        (style & Graphics::FontStyleBold) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request.get(), FC_SLANT,
                        (style & Graphics::FontStyleItalic) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(request.get(), FC_SCALABLE, FcTrue);
    // The configuration's substitutions and fontconfig's defaults are applied to the request
    // before sorting, which matching expects.
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    // Sorted, every installed face is a candidate, in the order the family's configuration prefers them.
    std::unique_ptr<FcFontSet, FontSetDestroyer> sorted(FcFontSort(nullptr, request.get(), FcFalse, nullptr, &result));
    if (!sorted) {
        return std::nullopt;
    }
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcCharSet* characters = nullptr;
        FcChar8* path = nullptr;
        FcBool scalable = FcFalse;
        // A candidate is skipped when it has no character set, lacks the character, is not
        // scalable (a bitmap face) or has no file path.
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch ||
            !FcCharSetHasChar(characters, character) ||
            FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable ||
            FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) {
            continue;
        }
        int index = 0;
        // A face without an index keeps 0, the first face in its file; the index picks the face
        // within a collection file.
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        return Graphics::FontFaceFile{reinterpret_cast<const char*>(path), index};
    }
    return std::nullopt;
}

}  // namespace Platform::GL
