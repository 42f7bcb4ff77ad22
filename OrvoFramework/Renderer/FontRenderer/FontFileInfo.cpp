/*
 * Builds and queries the process-wide table of font families read from font files, and resolves
 * fonts to face ids in it. A scan empties the tables, then registers each file's family and style
 * names, adding a family at the table's end the first time its name is seen. GetFileID resolves a
 * font once and caches its family in the font-file map, keyed by the font. It fills the wanted
 * style slot from a sibling slot when that slot is empty, and returns index times 4 plus style.
 * GetFilePath and GetFaceIndex split such an id back into family and slot.
 */
#include "Renderer/FontRenderer/FontFileInfo.h"

#include <string>

#include "ObjectBase/Exception.h"
#include "Platform/GL/SystemFontFiles.h"
#include "Platform/Graphics/FontConfigLookup.h"
#include "Platform/Kernel/Utf.h"
#include "Renderer/FontRenderer/FontFamilyFallback.h"
#include "Renderer/FontRenderer/FontFileNames.h"
#include "Utilities/Storage/File.h"

namespace Orvo {

namespace {

// The place the font renderer has always reported when no face can be found.
constexpr const char* kFontFileInfoFile = "OrvoFramework\\Renderer\\FontRenderer\\FontFileInfo";
constexpr int kGetFileIdLine = 469;

// For each style, the slots tried in turn when its own file is missing.
constexpr int32_t kSlotOrder[LFontFileInfo::kStyleCount][LFontFileInfo::kStyleCount] = {
    {0, 1, 2, 3},
    {1, 3, 0, 2},
    {2, 3, 0, 1},
    {3, 1, 2, 0},
};

// Masks a font's style down to its slot number: STYLE_BOLD and STYLE_ITALIC are 1 and 2, so their
// union is slot 3.
constexpr int32_t kBoldAndItalicBits = LFont::STYLE_BOLD | LFont::STYLE_ITALIC;

// How many FreeType renderers draw from the table, and how often it was emptied. UI thread only.
int32_t g_attachedRenderers = 0;
uint32_t g_tableGeneration = 0;

// Raised both for a null font and for a font that no family resolves; in either case the message
// names GetFileID.
[[noreturn]] void ThrowNoFamily() {
    ThrowRuntimeError(ComposeExceptionMessage("Runtime Error", "", "Orvo::LFontFileInfo::GetFileID", kFontFileInfoFile,
                                              kGetFileIdLine));
}

}  // namespace

LFontFileInfo::LFontFileInfo(int32_t index) : m_index(index) {}

LFontFileInfo::FamilyTable& LFontFileInfo::GetFamilyTable() {
    static FamilyTable table;
    return table;
}

LFontFileInfo::FontFileMap& LFontFileInfo::GetFontFileMap() {
    static FontFileMap map;
    return map;
}

void LFontFileInfo::EmptyTables() {
    GetFontFileMap().RemoveAll();
    GetFamilyTable().RemoveAll();
    ++g_tableGeneration;
}

void LFontFileInfo::AttachRenderer() {
    // The post-increment tests the old count, so only the renderer that finds it at 0 scans; a
    // renderer whose scan fails still counts as attached.
    if (g_attachedRenderers++ == 0) {
        ScanSystemFonts();
    }
}

void LFontFileInfo::DetachRenderer() {
    // The > 0 check keeps a detach without a matching attach from driving the count below zero.
    if (g_attachedRenderers > 0 && --g_attachedRenderers == 0) {
        EmptyTables();
    }
}

uint32_t LFontFileInfo::GetTableGeneration() { return g_tableGeneration; }

ORVORESULT LFontFileInfo::ScanSystemFonts() {
    // The tables are emptied before the system list is asked for, so when that list is unavailable
    // they stay empty rather than stale.
    EmptyTables();
    const auto files = Platform::GL::ListSystemFontFiles();
    if (!files) {
        return E_FAIL;
    }
    StringArray paths;
    for (const std::string& file : *files) {
        paths.Add(WString(file.c_str()));
    }
    return ScanFontFiles(paths);
}

ORVORESULT LFontFileInfo::ScanFontFiles(const StringArray& paths) {
    // Each scan starts from empty tables, so family indices, and the face ids built from them,
    // restart at 0.
    EmptyTables();
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        RegisterFile(paths.GetAt(i));
    }
    return S_OK;
}

void LFontFileInfo::RegisterFile(const WString& path) {
    File file(path, WString(), FILE_OPEN_READ);
    if (!file.IsOpen()) {
        return;
    }
    std::vector<FontFaceName> names;
    try {
        names = ReadFontFaceNames(file);
    } catch (const std::exception&) {
        return;  // a damaged file adds nothing; the other files are still read
    }
    for (const FontFaceName& name : names) {
        RCPtr<LFontFileInfo> family = FindFamily(name.family);
        if (!family) {
            FamilyTable& table = GetFamilyTable();
            // The new family's index is the table count before Add, so it equals the family's
            // position; GetFilePath and GetFaceIndex rely on that when they find a family by
            // faceId / 4.
            family = RCPtr<LFontFileInfo>(new LFontFileInfo(table.GetCount()));
            family->m_family = name.family;
            table.Add(family);
        }
        const int32_t slot = StyleSlotOf(name.style);
        // A later face with the same family and style overwrites this slot, so the last file
        // registered wins.
        family->m_paths[slot] = path;
        family->m_faceIndices[slot] = name.faceIndex;
    }
}

RCPtr<LFontFileInfo> LFontFileInfo::FindFamily(const WString& family) {
    const FamilyTable& table = GetFamilyTable();
    for (int32_t i = table.GetCount() - 1; i >= 0; --i) {
        if (table.GetAt(i)->m_family == family) {
            return table.GetAt(i);
        }
    }
    return RCPtr<LFontFileInfo>();
}

RCPtr<LFontFileInfo> LFontFileInfo::FindSubstituteFamily(const WString& face) {
    if (face.IsEmpty()) {
        return RCPtr<LFontFileInfo>();
    }
    const std::optional<std::string> substitute =
        Platform::Graphics::FindInstalledFamily(Platform::Utf16ToUtf8(face.View()));
    if (!substitute) {
        return RCPtr<LFontFileInfo>();
    }
    return FindFamily(WString(substitute->c_str()));
}

int32_t LFontFileInfo::StyleSlotOf(const WString& styleName) {
    // Sans-serif families name their slanted faces "oblique"; they are the families' italics all the same.
    if (styleName == u"bold") {
        return LFont::STYLE_BOLD;
    }
    if (styleName == u"italic" || styleName == u"oblique") {
        return LFont::STYLE_ITALIC;
    }
    if (styleName == u"bold italic" || styleName == u"bold oblique") {
        return kBoldAndItalicBits;
    }
    return LFont::STYLE_REGULAR;
}

void LFontFileInfo::FillStyleSlot(int32_t style) {
    if (!m_paths[style].IsEmpty()) {
        return;
    }
    const int32_t* order = kSlotOrder[style];
    // Example: for bold (1) on a family that has only a regular face, slots 1, 3 and 0 are checked
    // and slot 0 is copied. The fourth slot in the order is taken without a check, so when every
    // slot is empty this slot stays empty.
    int32_t picked = order[kStyleCount - 1];
    for (int32_t i = 0; i < kStyleCount - 1; ++i) {
        if (!m_paths[order[i]].IsEmpty()) {
            picked = order[i];
            break;
        }
    }
    // The copy stays in the slot, so later lookups see this style as filled, and one file and face
    // can then sit in several slots of a family.
    m_paths[style] = m_paths[picked];
    m_faceIndices[style] = m_faceIndices[picked];
}

int32_t LFontFileInfo::GetFileID(const ConstRCPtr<LFont>& font) {
    if (!font) {
        ThrowNoFamily();
    }
    FontFileMap& map = GetFontFileMap();
    RCPtr<LFontFileInfo> family = map.Lookup(font.Get());
    if (!family) {
        family = FindFamily(font->GetFace());
        if (!family) {
            family = FindSubstituteFamily(font->GetFace());
        }
        if (!family) {
            family = FindFamily(GetFallbackFontFace());
        }
        if (!family) {
            ThrowNoFamily();
        }
        // The family is cached only on success, so an unresolved font is looked up anew, and
        // throws again, on each call.
        map.SetAt(font, family);
    }
    // Example: style 13 (strikeout, underline and bold) masks to 1; a family at index 2 then gives
    // id 2 * 4 + 1 = 9.
    const int32_t style = font->GetStyle() & kBoldAndItalicBits;
    family->FillStyleSlot(style);
    return family->m_index * kStyleCount + style;
}

const WString& LFontFileInfo::GetFilePath(int32_t faceId) {
    const FamilyTable& table = GetFamilyTable();
    // Example: id 9 names family 2 (9 / 4), slot 1 (9 % 4). Negative ids and ids past the table
    // are refused, so the slot is always 0 to 3.
    if (faceId < 0 || faceId / kStyleCount >= table.GetCount()) {
        return WString::GetEmptyString();
    }
    return table.GetAt(faceId / kStyleCount)->m_paths[faceId % kStyleCount];
}

int32_t LFontFileInfo::GetFaceIndex(int32_t faceId) {
    const FamilyTable& table = GetFamilyTable();
    if (faceId < 0 || faceId / kStyleCount >= table.GetCount()) {
        return 0;
    }
    return table.GetAt(faceId / kStyleCount)->m_faceIndices[faceId % kStyleCount];
}

int32_t LFontFileInfo::FindFaceID(const std::string& path, int32_t faceIndex, int32_t style) {
    const WString wanted(path.c_str());
    const FamilyTable& table = GetFamilyTable();
    // Families are searched newest first; within a family, the style's preferred slot order
    // decides which of several slots holding the same file and face is reported.
    const int32_t* order = kSlotOrder[style & kBoldAndItalicBits];
    for (int32_t i = table.GetCount() - 1; i >= 0; --i) {
        const LFontFileInfo& family = *table.GetAt(i);
        for (int32_t k = 0; k < kStyleCount; ++k) {
            const int32_t slot = order[k];
            if (family.m_paths[slot] == wanted && family.m_faceIndices[slot] == faceIndex) {
                return family.m_index * kStyleCount + slot;
            }
        }
    }
    return -1;
}

}  // namespace Orvo
