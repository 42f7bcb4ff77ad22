// The skins document of the XML form: loading it, the element dispatch and the shared colorizers and
// visual parts.
#include "ControlBase/Skin/XmlSkinStorageBackend.h"

#include "Utilities/Graphics/ColorF.h"

namespace Orvo {

namespace {

using namespace XmlAttributeReaders;

// Starts from all-zero components, which SetFromHex then sets from the text's UTF-8 form.
ColorF ColorFromText(const WString& text) {
    ColorF color(0.0f, 0.0f, 0.0f, 0.0f);
    color.SetFromHex(text.ToUTF8().GetString());
    return color;
}

// Only the exact texts "Tile" and "Center" select those modes; anything else, empty included,
// gives RESIZE_STRETCH.
int32_t ResizeTypeFromText(const WString& text) {
    if (text == u"Tile") {
        return RESIZE_TILE;
    }
    if (text == u"Center") {
        return RESIZE_CENTER;
    }
    return RESIZE_STRETCH;
}

// The first object of a name stays; later ones of the same name are built but not found by name.
template <class Map, class Value>
void KeepFirst(Map& map, const WString& name, const Value& value) {
    map.emplace(name, value);
}

}  // namespace

// m_imageNames is cleared before the source is read, so a failed read still empties it. A read
// failure is returned as is. Anything thrown while parsing becomes E_FAIL, and m_topLevelIndex is
// then not reset.
ORVORESULT XmlSkinStorageBackend::LoadSkins(const WString& source) {
    m_imageNames.clear();
    std::vector<uint8_t> bytes;
    const ORVORESULT read = ReadSource(source, bytes);
    if (FAILED(read)) {
        return read;
    }
    try {
        // The mode flags and the current control are reset so each load starts outside string
        // tables, create params and Looks.
        m_stringTableMode = false;
        m_inCreateParam = false;
        m_inLooks = false;
        m_currentControl = nullptr;
        // Controls left open by a broken earlier document are no parents of this one's.
        m_parentStack.RemoveAll();
        m_subControlMade.clear();
        const ORVORESULT result = Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        m_topLevelIndex = 0;
        return result;
    } catch (...) {
        return E_FAIL;
    }
}

// Dispatch compares the whole element name; unknown elements are ignored. CreateParamList starts
// an empty table. FontLocale stores LCID in m_fontLanguage. Looks turns later Look elements into
// definitions.
void XmlSkinStorageBackend::StartSkinsElement(const WString& name, const XmlAttributes& attributes) {
    if (name == u"Skin") {
        StartSkin(attributes);
    } else if (name == u"SubControl") {
        StartSubControl(attributes);
    } else if (name == u"FontXLat") {
        StartFontTranslation(attributes);
    } else if (name == u"LookLists") {
        m_currentControl = nullptr;
    } else if (name == u"Colorizer") {
        StartColorizer(attributes);
    } else if (name == u"Part") {
        StartPart(attributes);
    } else if (name == u"CreateParamList") {
        m_currentCreateParams = LCreateParamTable::Create(LCreateParamTable::Entries());
    } else if (name == u"CreateParam") {
        StartCreateParam(attributes);
    } else if (name == u"FontLocale") {
        ReadInteger(attributes, u"LCID", m_fontLanguage);
    } else if (name == u"Looks") {
        m_inLooks = true;
    } else if (name == u"Look") {
        StartLook(attributes);
    } else if (name == u"ClientPart") {
        StartClientPart(attributes);
    } else if (name == u"TextProperties") {
        StartTextProperties(attributes);
    } else if (name == u"NonClientParts") {
        StartNonClientParts(attributes);
    } else if (name == u"NonClientPart") {
        StartNonClientPart(attributes);
    } else if (name == u"LookList") {
        StartLookList(attributes);
    }
}

// Only these seven end tags act. Ending Looks turns later Look elements back into look-list
// references.
void XmlSkinStorageBackend::EndSkinsElement(const WString& name) {
    if (name == u"SubControl") {
        EndSubControl();
    } else if (name == u"Skin") {
        EndSkin();
    } else if (name == u"CreateParamList") {
        EndCreateParamList();
    } else if (name == u"CreateParam") {
        m_inCreateParam = false;
    } else if (name == u"Looks") {
        m_inLooks = false;
    } else if (name == u"Look") {
        EndLook();
    } else if (name == u"NonClientParts") {
        EndNonClientParts();
    }
}


// Without ID nothing changes. Type and value are cleared first, so a parameter without Type has an
// empty type rather than the previous parameter's.
void XmlSkinStorageBackend::StartCreateParam(const XmlAttributes& attributes) {
    WString id;
    if (!ReadText(attributes, u"ID", id)) {
        return;
    }
    m_currentId = id;
    m_paramType = WString();
    ReadText(attributes, u"Type", m_paramType);
    m_paramValue = WString();
    m_inCreateParam = true;
}

// Name, ColorType and Color are required. Any ColorType other than exactly "LinearGradient" gives
// a solid colorizer.
void XmlSkinStorageBackend::StartColorizer(const XmlAttributes& attributes) {
    WString name;
    WString typeText;
    WString colorText;
    if (!ReadText(attributes, u"Name", name) || !ReadText(attributes, u"ColorType", typeText) ||
        !ReadText(attributes, u"Color", colorText)) {
        return;
    }
    const ColorF color = ColorFromText(colorText);
    ColorF endColor(0.0f, 0.0f, 0.0f, 0.0f);
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    // A radial gradient cannot be drawn: it is read as a solid fill of its colour.
    int32_t type = typeText == u"LinearGradient" ? COLORIZER_LINEAR_GRADIENT : COLORIZER_SOLID;
    if (type == COLORIZER_LINEAR_GRADIENT) {
        WString endColorText;
        const bool complete = ReadText(attributes, u"GradientEndColor", endColorText) &&
                              ReadReal(attributes, u"GradientStartX", startX) &&
                              ReadReal(attributes, u"GradientStartY", startY) &&
                              ReadReal(attributes, u"GradientEndX", endX) &&
                              ReadReal(attributes, u"GradientEndY", endY);
        // A gradient needs all five extra attributes. If, say, GradientEndY is missing, it becomes
        // a solid fill in Color, and the coordinates already read are zeroed again.
        if (complete) {
            endColor = ColorFromText(endColorText);
        } else {
            type = COLORIZER_SOLID;
            startX = startY = endX = endY = 0.0f;
        }
    }
    // The colorizer is built even when its name is taken; only the first of a name is found later.
    KeepFirst(m_colorizers, name,
              LColorizer::CreateNamed(name, color, type, endColor, startX, startY, endX, endY));
}

// Name, Width, Height and ResizeType are required. An image needs a non-empty ImageFile and both
// ImageLoc values, and its rectangle takes the part's width and height.
void XmlSkinStorageBackend::StartPart(const XmlAttributes& attributes) {
    WString name;
    int32_t width = 0;
    int32_t height = 0;
    WString resizeText;
    if (!ReadText(attributes, u"Name", name) || !ReadInteger(attributes, u"Width", width) ||
        !ReadInteger(attributes, u"Height", height) || !ReadText(attributes, u"ResizeType", resizeText)) {
        return;
    }
    const int32_t resizeType = ResizeTypeFromText(resizeText);

    NamedRect image;
    WString imageFile;
    int32_t x = 0;
    int32_t y = 0;
    const bool hasImage = ReadText(attributes, u"ImageFile", imageFile) && !imageFile.IsEmpty() &&
                          ReadInteger(attributes, u"ImageLocX", x) && ReadInteger(attributes, u"ImageLocY", y);
    if (hasImage) {
        image = NamedRect{ResolveImagePath(imageFile), x, y, width, height};
    }

    ConstRCPtr<LColorizer> colorizer;
    WString colorizerName;
    // Only colorizers defined earlier in the document are found; a later one of that name is not.
    if (ReadText(attributes, u"ColorizerName", colorizerName)) {
        const auto found = m_colorizers.find(colorizerName);
        if (found != m_colorizers.end()) {
            colorizer = found->second;
        }
    }
    // A part with neither an image nor a colorizer is not kept.
    if (!hasImage && !colorizer) {
        return;
    }
    if (hasImage) {
        // The file name is recorded as written, not the resolved path.
        m_imageNames.insert(imageFile);
    }

    float alphaModifier = 1.0f;
    ReadReal(attributes, u"ColorizerAlphaMod", alphaModifier);

    NamedRect mask;
    WString maskFile;
    // The mask reuses x and y, so its rectangle takes MaskLocX and MaskLocY with the part's own
    // width and height.
    if (ReadText(attributes, u"ColorizerMaskFile", maskFile) && ReadInteger(attributes, u"MaskLocX", x) &&
        ReadInteger(attributes, u"MaskLocY", y)) {
        mask = NamedRect{ResolveImagePath(maskFile), x, y, width, height};
        m_imageNames.insert(maskFile);
    }

    // With an image this builds an image part; otherwise it builds a colour part sized width by
    // height from the colorizer.
    const ConstRCPtr<LVisualPartDescriptor> part =
        hasImage ? LVisualPartDescriptor::CreateNamedImagePart(name, image, resizeType, colorizer, alphaModifier,
                                                                mask)
                 : LVisualPartDescriptor::CreateNamedColorPart(name, colorizer, width, height, resizeType,
                                                                alphaModifier, mask);
    KeepFirst(m_parts, name, part);
}

}  // namespace Orvo
