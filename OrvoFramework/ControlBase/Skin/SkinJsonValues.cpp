/*
 * Converts the skin model's value types into SkinJson objects and arrays for the skin file writer.
 * Texts go out as UTF-8, floats widened to double, and enumerations as JsonFormat's texts, with
 * null where JsonFormat has none. Many members, such as font family, size and style, colorizer
 * gradients, image and mask files, are written only when set, so a missing key means unset. Each
 * layout axis nests its position, size and both size limits in one placement object.
 */
#include "ControlBase/Skin/SkinJsonValues.h"

#include <cstdio>

#include "ControlBase/Skin/JsonFormat.h"

namespace Orvo {

namespace {

// Values without a text (JsonFormat gives null) are held as null in the file.
SkinJson EnumText(const char* text) {
    // A missing text becomes a JSON null, not an empty string.
    if (text == nullptr) {
        return nullptr;
    }
    return text;
}

// Floats go out widened, so they read back as the same float.
SkinJson Real(float value) { return static_cast<double>(value); }

// Only the parent, client and sibling references write the key; for a sibling the sibling's name
// stands as the reference. Any other reference leaves "reference" out.
SkinJson PositionToSkinJson(const LAxisPosition& position, bool docked) {
    SkinJson json = SkinJson::object();
    json["anchor"] = Real(position.anchor);
    json["docked"] = docked;
    if (position.reference == POSITION_REFERENCE_PARENT) {
        json["reference"] = "parent";
    } else if (position.reference == POSITION_REFERENCE_PARENT_CLIENT) {
        json["reference"] = "client";
    } else if (position.reference == POSITION_REFERENCE_SIBLING) {
        json["reference"] = SkinJsonText(position.referenceName);
    }
    json["relOffset"] = Real(position.relOffset);
    json["absOffset"] = position.absOffset;
    return json;
}

// Sibling width and height references put a marker before the name: "Panel" with
// SIZE_REFERENCE_SIBLING_WIDTH gives "~WID~Panel". An unknown reference gives null, which
// SizeToSkinJson leaves out.
SkinJson SizeReferenceText(const LSizePlacement& size) {
    switch (size.reference) {
        case SIZE_REFERENCE_PARENT: return "parent";
        case SIZE_REFERENCE_PARENT_CLIENT: return "client";
        case SIZE_REFERENCE_SELF: return "self";
        case SIZE_REFERENCE_SIBLING: return SkinJsonText(size.referenceName);
        case SIZE_REFERENCE_SIBLING_WIDTH: return SkinJsonText(WString(u"~WID~") + size.referenceName);
        case SIZE_REFERENCE_SIBLING_HEIGHT: return SkinJsonText(WString(u"~HGT~") + size.referenceName);
        default: return nullptr;
    }
}

SkinJson SizeToSkinJson(const LSizePlacement& size) {
    SkinJson json = SkinJson::object();
    SkinJson reference = SizeReferenceText(size);
    if (!reference.is_null()) {
        json["reference"] = std::move(reference);
    }
    json["relOffset"] = Real(size.relOffset);
    json["absOffset"] = size.absOffset;
    return json;
}

// Unlike a size, a limit always writes "reference": self, "children", or else the reference name
// as it stands.
SkinJson SizeLimitToSkinJson(const LSizeLimitPlacement& limit) {
    SkinJson json = SkinJson::object();
    if (limit.reference == SIZE_LIMIT_REFERENCE_SELF) {
        json["reference"] = "self";
    } else if (limit.referenceName == u"Children") {
        json["reference"] = "children";
    } else {
        json["reference"] = SkinJsonText(limit.referenceName);
    }
    json["relOffset"] = Real(limit.relOffset);
    json["absOffset"] = limit.absOffset;
    return json;
}

SkinJson PlacementToSkinJson(const LAxisPosition& position, bool docked, const LSizePlacement& size,
                             const LSizeLimitPlacement& minSize, const LSizeLimitPlacement& maxSize) {
    SkinJson json = SkinJson::object();
    json["position"] = PositionToSkinJson(position, docked);
    json["size"] = SizeToSkinJson(size);
    json["minSize"] = SizeLimitToSkinJson(minSize);
    json["maxSize"] = SizeLimitToSkinJson(maxSize);
    return json;
}

// Family, size and style, the font members that application skins and controls share.
void AddFontBasics(SkinJson& json, const LFontDescriptor& font) {
    // An empty family, a zero size and STYLE_NOT_SET are left out.
    if (!font.family.IsEmpty()) {
        json["family"] = SkinJsonText(font.family);
    }
    if (font.size != 0.0f) {
        json["size"] = Real(font.size);
    }
    if (font.style != LFontDescriptor::STYLE_NOT_SET) {
        // The style goes out as its number, not as a text.
        json["style"] = font.style;
    }
}

void AddOverflow(SkinJson& json, const char* key, int32_t overflow) {
    if (overflow != LFontDescriptor::OVERFLOW_NOT_SET) {
        // OVERFLOW_NOT_SET leaves the key out; a value JsonFormat has no text for writes null.
        json[key] = EnumText(JsonFormat::TextOverflowText(overflow));
    }
}

// ASCII letters only.
bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

// The UTF-8 text is copied by its length, so it does not stop at a zero byte.
std::string SkinJsonText(const WString& text) {
    const NString utf8 = text.ToUTF8();
    return std::string(utf8.GetString(), utf8.GetLength());
}

SkinJson ColorToSkinJson(const ColorF& color) {
    // The ARGB value is written as #RRGGBBAA with alpha moved to the end: 0x80FF0000 gives
    // "#FF000080". The 10-char buffer holds '#', eight hex digits and the terminator.
    const uint32_t argb = color.ToARGB();
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", (argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu,
                  argb >> 24);
    return text;
}

WString SkinImageFileText(const WString& fileName) {
    // A name starting with "::" loses only that prefix and keeps any separators: "::Folder/a.png"
    // gives "Folder/a.png".
    if (fileName.StartsWith(WString(u"::"))) {
        return fileName.Mid(2);
    }
    const std::u16string_view text = fileName.View();
    // Otherwise only the part after the last backslash or slash is kept: "C:\Images\a.png" gives
    // "a.png".
    const size_t separator = text.find_last_of(u"\\/");
    if (separator != std::u16string_view::npos) {
        return WString(text.substr(separator + 1));
    }
    // A drive prefix without any separator is dropped as well: "C:a.png" gives "a.png".
    if (text.size() >= 2 && text[1] == u':' && IsDriveLetter(text[0])) {
        return WString(text.substr(2));
    }
    return fileName;
}

SkinJson ColorizerToSkinJson(const LColorizer& colorizer) {
    SkinJson json = SkinJson::object();
    json["name"] = SkinJsonText(colorizer.GetName());
    json["color"] = ColorToSkinJson(colorizer.GetColor());
    json["type"] = EnumText(JsonFormat::ColorizerTypeText(colorizer.GetType()));
    // The gradient end color and points are written only for the two gradient types.
    if (colorizer.GetType() == COLORIZER_LINEAR_GRADIENT || colorizer.GetType() == COLORIZER_RADIAL_GRADIENT) {
        json["gradientEndColor"] = ColorToSkinJson(colorizer.GetEndColor());
        json["gradientStartX"] = Real(colorizer.GetStartX());
        json["gradientStartY"] = Real(colorizer.GetStartY());
        json["gradientEndX"] = Real(colorizer.GetEndX());
        json["gradientEndY"] = Real(colorizer.GetEndY());
    }
    return json;
}

SkinJson VisualPartToSkinJson(const LVisualPartDescriptor& part) {
    SkinJson json = SkinJson::object();
    json["name"] = SkinJsonText(part.GetName());
    json["width"] = part.GetWidth();
    json["height"] = part.GetHeight();
    json["resize"] = EnumText(JsonFormat::ResizeTypeText(part.GetResizeType()));
    // The colorizer goes out by name only; the alpha modifier is written only with one.
    if (part.GetColorizer()) {
        json["colorizer"] = SkinJsonText(part.GetColorizer()->GetName());
        json["colorizerAlphaMod"] = Real(part.GetAlphaModifier());
    }
    const NamedRect& image = part.GetImage();
    // Image and mask locations are written only with their file names.
    if (!image.fileName.IsEmpty()) {
        json["imageFile"] = SkinJsonText(SkinImageFileText(image.fileName));
        json["imageLocX"] = image.x;
        json["imageLocY"] = image.y;
    }
    const NamedRect& mask = part.GetMask();
    if (!mask.fileName.IsEmpty()) {
        json["maskFile"] = SkinJsonText(SkinImageFileText(mask.fileName));
        json["maskLocX"] = mask.x;
        json["maskLocY"] = mask.y;
    }
    return json;
}

SkinJson LookTextToSkinJson(const LLookTextDescriptor& text) {
    const TextLayoutRecord& layout = text.textLayout;
    SkinJson json = SkinJson::object();
    json["xAlignment"] = Real(layout.xAlignment);
    // Offsets go as two-element arrays: left and right on x, top and bottom on y.
    json["xRelOffset"] = SkinJson::array({Real(layout.leftRel), Real(layout.rightRel)});
    json["xAbsOffset"] = SkinJson::array({layout.leftAbs, layout.rightAbs});
    json["yAlignment"] = Real(layout.yAlignment);
    json["yRelOffset"] = SkinJson::array({Real(layout.topRel), Real(layout.bottomRel)});
    json["yAbsOffset"] = SkinJson::array({layout.topAbs, layout.bottomAbs});
    // The text's part must be set; it is written by its name.
    json["part"] = SkinJsonText(text.part->GetName());
    return json;
}

SkinJson LayoutToSkinJson(const LLayoutDescriptor& layout) {
    SkinJson json = SkinJson::object();
    json["clip"] = layout.clip;
    json["zOrder"] = layout.zOrder;
    json["lOrder"] = layout.lOrder;
    json["tabStop"] = layout.tabStop;
    json["visible"] = layout.visible;
    json["xPlacement"] =
        PlacementToSkinJson(layout.xPosition, layout.xDocked, layout.xSize, layout.xMinSize, layout.xMaxSize);
    json["yPlacement"] =
        PlacementToSkinJson(layout.yPosition, layout.yDocked, layout.ySize, layout.yMinSize, layout.yMaxSize);
    return json;
}

SkinJson ControlFontToSkinJson(const LFontDescriptor* font, bool inheritsFromParent) {
    SkinJson json = SkinJson::object();
    // The key is written only when false, so a missing key reads as inheriting.
    if (!inheritsFromParent) {
        json["inheritsFromParent"] = false;
    }
    // A null font gives an object with at most "inheritsFromParent".
    if (font == nullptr) {
        return json;
    }
    // Written only when true.
    if (font->sizeIsRelative) {
        json["sizeIsRelative"] = true;
    }
    AddFontBasics(json, *font);
    AddOverflow(json, "xOverflow", font->xOverflow);
    AddOverflow(json, "yOverflow", font->yOverflow);
    return json;
}

// Application skin fonts carry only family, size and style: no overflow and no relative size.
SkinJson AppSkinFontToSkinJson(const LFontDescriptor* font) {
    SkinJson json = SkinJson::object();
    if (font != nullptr) {
        AddFontBasics(json, *font);
    }
    return json;
}

SkinJson StringTableToSkinJson(const LStringTable* table) {
    SkinJson json = SkinJson::array();
    // A null table gives an empty array, the same as an empty table.
    if (table == nullptr) {
        return json;
    }
    for (const auto& [key, entry] : table->GetEntries()) {
        SkinJson strings = SkinJson::array();
        for (const auto& [language, text] : entry.texts) {
            SkinJson item = SkinJson::object();
            // The language id goes out as an unsigned number.
            item["lcid"] = static_cast<uint32_t>(language);
            item["text"] = SkinJsonText(text);
            strings.push_back(std::move(item));
        }
        SkinJson item = SkinJson::object();
        item["id"] = SkinJsonText(key);
        item["help"] = SkinJsonText(entry.help);
        item["strings"] = std::move(strings);
        json.push_back(std::move(item));
    }
    return json;
}

SkinJson CreateParamsToSkinJson(const LCreateParamTable* table) {
    SkinJson json = SkinJson::array();
    if (table == nullptr) {
        return json;
    }
    for (const auto& [id, valueAndType] : table->GetEntries()) {
        // If ParseCreateParamType does not set type, -1 is what goes to JsonFormat for its text.
        int32_t type = -1;
        ParseCreateParamType(valueAndType.second, type);
        SkinJson item = SkinJson::object();
        item["id"] = SkinJsonText(id);
        item["type"] = EnumText(JsonFormat::CreateParamTypeText(type));
        // The value goes out as its stored text; the second member of the pair holds only the type
        // text.
        item["value"] = SkinJsonText(valueAndType.first);
        json.push_back(std::move(item));
    }
    return json;
}

}  // namespace Orvo
