#pragma once
// The JSON form of the skin model's plain values as the skin files hold them: colours, colorizers, visual
// parts, text placements, layouts, fonts, string tables and create parameters. The skin writer puts these
// pieces together into documents; members are emitted in the order the files show them.
#include <string>

#include <nlohmann/json.hpp>

#include "ControlBase/LayoutDescriptor.h"
#include "ControlBase/LookTextDescriptor.h"
#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "ControlBase/Skin/FontDescriptor.h"
#include "System/StringTable.h"
#include "Utilities/Graphics/ColorF.h"

namespace Orvo {

// Objects keep their members in insertion order, which is the order of the files.
using SkinJson = nlohmann::ordered_json;

// The UTF-8 form that JSON strings carry.
std::string SkinJsonText(const WString& text);

// "#RRGGBBAA" with upper-case digits, each channel rounded as ColorF::ToARGB rounds it.
SkinJson ColorToSkinJson(const ColorF& color);

// How a file refers to an image: a program resource without its "::", any other name by its last path
// component, since readers look images up below the skin folder.
WString SkinImageFileText(const WString& fileName);

SkinJson ColorizerToSkinJson(const LColorizer& colorizer);
SkinJson VisualPartToSkinJson(const LVisualPartDescriptor& part);
// The text placement of a look; the foreground part must be set. The text's own font is not part of it.
SkinJson LookTextToSkinJson(const LLookTextDescriptor& text);
SkinJson LayoutToSkinJson(const LLayoutDescriptor& layout);
// The members of a control's font that differ from "not set"; an empty object when there are none.
SkinJson ControlFontToSkinJson(const LFontDescriptor* font, bool inheritsFromParent);
// Family, size and style of an application skin's font; an empty object when none is set.
SkinJson AppSkinFontToSkinJson(const LFontDescriptor* font);
// One object per key in key order; an empty array for a null or empty table.
SkinJson StringTableToSkinJson(const LStringTable* table);
// One object per parameter in the table's order; an empty array for a null or empty table.
SkinJson CreateParamsToSkinJson(const LCreateParamTable* table);

}  // namespace Orvo
