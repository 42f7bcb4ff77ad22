#include "Platform/Graphics/FontConfigLookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace Platform::Graphics {

namespace {

struct PatternDestroyer {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDestroyer>;

const FcChar8* AsFc(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

bool SameName(const FcChar8* a, const FcChar8* b) { return FcStrCmpIgnoreCase(a, b) == 0; }

// The pattern fontconfig matches for a request of the family: its configured aliases and defaults applied.
PatternPtr SubstitutedRequest(const std::string& family, int32_t style) {
    PatternPtr request(FcPatternCreate());
    if (!request) {
        return nullptr;
    }
    FcPatternAddString(request.get(), FC_FAMILY, AsFc(family));
    FcPatternAddInteger(request.get(), FC_WEIGHT, (style & FontStyleBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request.get(), FC_SLANT, (style & FontStyleItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    return request;
}

// The best installed font for the request; only scalable fonts can be shaped and measured.
PatternPtr MatchScalable(FcPattern* request) {
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, request, &result));
    FcBool scalable = FcFalse;
    if (!match || FcPatternGetBool(match.get(), FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) {
        return nullptr;
    }
    return match;
}

// The request's names that the matched font may carry for the request to count as found: the name asked
// for and the stand-ins bound as strongly as it. The weakly bound names are the generic fallbacks.
std::vector<const FcChar8*> AcceptedNames(FcPattern* request) {
    std::vector<const FcChar8*> names;
    FcValue value;
    FcValueBinding binding;
    for (int i = 0; FcPatternGetWithBinding(request, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (value.type == FcTypeString && binding != FcValueBindingWeak) {
            names.push_back(value.u.s);
        }
    }
    return names;
}

std::optional<std::string> FirstFamily(FcPattern* font) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(family));
}

const char* GenericName(GenericFontFamily generic) {
    switch (generic) {
        case GenericFontFamily::Serif:
            return "serif";
        case GenericFontFamily::Monospace:
            return "monospace";
        case GenericFontFamily::SansSerif:
            break;
    }
    return "sans-serif";
}

std::optional<std::string> MatchGenericFamily(GenericFontFamily generic) {
    PatternPtr request = SubstitutedRequest(GenericName(generic), FontStyleRegular);
    PatternPtr match = request ? MatchScalable(request.get()) : nullptr;
    return match ? FirstFamily(match.get()) : std::nullopt;
}

// Every control that takes the default font asks for the generic family, and each fontconfig match costs
// about a millisecond: building the main window spent two thirds of its time on the same question. The
// answers are kept for as long as the configuration they came from is the current one.
struct GenericFamilies {
    std::mutex mutex;
    // Referenced, so that while kept its address cannot come to name another configuration.
    FcConfig* config = nullptr;
    std::map<GenericFontFamily, std::optional<std::string>> families;
};

}  // namespace

std::optional<std::string> FindInstalledFamily(const std::string& name) {
    PatternPtr request = SubstitutedRequest(name, FontStyleRegular);
    PatternPtr match = request ? MatchScalable(request.get()) : nullptr;
    if (!match) {
        return std::nullopt;
    }
    const std::vector<const FcChar8*> accepted = AcceptedNames(request.get());
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        const bool found =
            std::any_of(accepted.begin(), accepted.end(), [&](const FcChar8* name) { return SameName(name, family); });
        if (found) {
            return std::string(reinterpret_cast<const char*>(family));
        }
    }
    return std::nullopt;
}

std::optional<std::string> FindGenericFamily(GenericFontFamily generic) {
    static GenericFamilies known;
    std::lock_guard<std::mutex> guard(known.mutex);
    FcConfig* const current = FcConfigGetCurrent();
    if (current != known.config) {
        if (known.config != nullptr) {
            FcConfigDestroy(known.config);
        }
        known.config = current != nullptr ? FcConfigReference(current) : nullptr;
        known.families.clear();
    }
    auto found = known.families.find(generic);
    if (found == known.families.end()) {
        found = known.families.emplace(generic, MatchGenericFamily(generic)).first;
    }
    return found->second;
}

std::vector<std::string> ListInstalledFamilies() {
    std::vector<std::string> families;
    PatternPtr scalable(FcPatternBuild(nullptr, FC_SCALABLE, FcTypeBool, FcTrue, nullptr));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = (scalable && objects) ? FcFontList(nullptr, scalable.get(), objects) : nullptr;
    for (int f = 0; fonts != nullptr && f < fonts->nfont; ++f) {
        FcChar8* family = nullptr;
        for (int i = 0; FcPatternGetString(fonts->fonts[f], FC_FAMILY, i, &family) == FcResultMatch; ++i) {
            families.emplace_back(reinterpret_cast<const char*>(family));
        }
    }
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    if (objects != nullptr) {
        FcObjectSetDestroy(objects);
    }
    // Sorting without regard to case brings the spellings of one name together, so one of them stays.
    auto folded = [](const std::string& a, const std::string& b) { return FcStrCmpIgnoreCase(AsFc(a), AsFc(b)) < 0; };
    std::sort(families.begin(), families.end(), folded);
    auto same = [](const std::string& a, const std::string& b) { return SameName(AsFc(a), AsFc(b)); };
    families.erase(std::unique(families.begin(), families.end(), same), families.end());
    std::sort(families.begin(), families.end());
    return families;
}

std::optional<FontFaceFile> FindFaceFile(const std::string& family, int32_t style) {
    PatternPtr request = SubstitutedRequest(family, style);
    PatternPtr match = request ? MatchScalable(request.get()) : nullptr;
    FcChar8* path = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
        return std::nullopt;
    }
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return FontFaceFile{reinterpret_cast<const char*>(path), index};
}

}  // namespace Platform::Graphics
