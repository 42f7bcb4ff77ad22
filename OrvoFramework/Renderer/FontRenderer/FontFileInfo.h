#pragma once
// LFontFileInfo: one font family of the system font file table, with the file of each of its four styles.
// The OpenGL text path draws from font files, while skins name fonts by face and style; the table maps one
// to the other. A font resolves to a face id, the family's place in the table times 4 plus the style
// (0 regular, 1 bold, 2 italic, 3 bold italic), which the font renderer's face cache uses as its key and
// turns back into a file (and the face's index inside it) when it opens the face.
#include <cstdint>
#include <string>

#include "ObjectBase/RefCountedObject.h"
#include "Renderer/FontRenderer/Font.h"
#include "Utilities/Storage/RCPtrArray.h"
#include "Utilities/Storage/RCPtrMap.h"
#include "Utilities/Storage/StringArrayT.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LFontFileInfo : public virtual LRefCountedObject {
public:
    static constexpr int32_t kStyleCount = 4;

    using FamilyTable = RCPtrArray<LFontFileInfo>;
    using FontFileMap = RCPtrMap<LFont, LFontFileInfo, 8>;

    explicit LFontFileInfo(int32_t index);

    // Rebuilds the family table from the font files the system lists. E_FAIL, with the table left empty,
    // when the system's font list is not available.
    static ORVORESULT ScanSystemFonts();
    // Rebuilds the family table from the files at these paths. A file that does not open or is malformed is
    // left out; the others are still read. S_OK.
    static ORVORESULT ScanFontFiles(const StringArray& paths);
    // Empties the family table and the font-file map.
    static void EmptyTables();
    // Every FreeType renderer draws from the one table: the first to come scans the system fonts and the last
    // to go empties the tables, so that a renderer going (a window closing) never pulls them from the others.
    static void AttachRenderer();
    static void DetachRenderer();
    // Changes whenever the table is emptied, so that holders of face ids know to look them up again.
    static uint32_t GetTableGeneration();

    // The face id of the font: of its own face's family, else of the family the font configuration
    // substitutes for it (a metric-compatible stand-in), else of the default face's family, with the
    // font's bold and italic bits as the style (underline and strikeout do not choose a file). Throws a
    // Runtime Error when neither family is in the table.
    static int32_t GetFileID(const ConstRCPtr<LFont>& font);
    // The path stored for the id's family and style; the shared empty string for an id that names no family.
    static const WString& GetFilePath(int32_t faceId);
    // The index inside its file of the face the id names (non-zero only for the fonts of a collection); 0 for
    // an id that names no family.
    static int32_t GetFaceIndex(int32_t faceId);
    // The face id of the table's slot that holds the face at faceIndex in the file at path (UTF-8), preferring
    // the style's own slot; -1 when no family holds it.
    static int32_t FindFaceID(const std::string& path, int32_t faceIndex, int32_t style);

    static FamilyTable& GetFamilyTable();
    static FontFileMap& GetFontFileMap();

    const WString& GetFamily() const { return m_family; }
    const WString& GetPath(int32_t style) const { return m_paths[style]; }
    int32_t GetIndex() const { return m_index; }

    ~LFontFileInfo() override = default;

private:
    static void RegisterFile(const WString& path);
    // The family of that name, searched from the newest; null when the table has none.
    static RCPtr<LFontFileInfo> FindFamily(const WString& family);
    // The family the font configuration draws for the face, when the table has it.
    static RCPtr<LFontFileInfo> FindSubstituteFamily(const WString& face);
    // Slot of a style name read from a font file: "bold", "italic", "bold italic" (or "oblique" for italic),
    // anything else regular.
    static int32_t StyleSlotOf(const WString& styleName);
    // Fills the style's slot, when empty, from the first filled slot in the order that style prefers.
    void FillStyleSlot(int32_t style);

    WString m_family;
    WString m_paths[kStyleCount];
    int32_t m_faceIndices[kStyleCount] = {};
    int32_t m_index;
};

}  // namespace Orvo
