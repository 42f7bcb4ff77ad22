#pragma once
// The plain records that the skin's JSON readers fill before they make model objects, and the readers
// that fill them. The descriptor reader and the shared component files share the colorizer and the look
// text records; the shared component files (".lkd", ".ncl", ".vpt") have a record each.
#include <optional>
#include <variant>
#include <vector>

#include "ControlBase/Looks/NamedRect.h"
#include "ControlBase/Skin/JsonFormat.h"

namespace Orvo {

struct ColorizerRecord {
    WString name;
    int32_t type = 0;
    ColorF color;
    ColorF gradientEndColor;
    float gradientStartX = 0.0f;
    float gradientStartY = 0.0f;
    float gradientEndX = 0.0f;
    float gradientEndY = 0.0f;
};

struct LookTextRecord {
    float xAlignment = 0.0f;
    float xRelOffset[2] = {0.0f, 0.0f};
    int32_t xAbsOffset[2] = {0, 0};
    float yAlignment = 0.0f;
    float yRelOffset[2] = {0.0f, 0.0f};
    int32_t yAbsOffset[2] = {0, 0};
    WString part;
};

struct ClientPartRecord {
    WString name;
    int32_t offsetLeft = 0;
    int32_t offsetTop = 0;
    int32_t offsetRight = 0;
    int32_t offsetBottom = 0;
};

struct DockedPartEntry {
    WString name;
    std::optional<int32_t> offsetLeft;
    std::optional<int32_t> offsetTop;
    std::optional<int32_t> offsetRight;
    std::optional<int32_t> offsetBottom;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
};

struct LookFileRecord {
    WString name;
    ClientPartRecord clientPart;
    std::optional<WString> nonClientList;
    std::optional<LookTextRecord> text;
};

struct NonClientListFileRecord {
    WString name;
    std::vector<DockedPartEntry> parts;
};

struct PartFileRecord {
    WString name;
    int32_t width = 0;
    int32_t height = 0;
    int32_t resize = 0;
    std::optional<NamedRect> image;
    // A colorizer by name (the descriptor's parts) or inline (the part files).
    std::optional<std::variant<WString, ColorizerRecord>> colorizer;
    std::optional<float> colorizerAlphaMod;
    std::optional<NamedRect> mask;
};

namespace JsonSkinRecords {

// "type", "color" and, for the gradient types, the end colour and the four points; "name" first when
// withName (the descriptor's colorizers; the part files' inline colorizers have none).
ColorizerRecord ReadColorizer(const Json& object, bool withName);
// The seven keys of a look's "text" object.
LookTextRecord ReadLookText(const Json& object);
// "name" and the four required offsets of a look's "clientPart".
ClientPartRecord ReadClientPart(const Json& object);
// "name" and the optional offsets, width and height of a docked part entry.
DockedPartEntry ReadDockedPartEntry(const Json& object);

// The shared component files; their names come from the file, not from the text.
LookFileRecord ReadLookFile(const Json& document);
NonClientListFileRecord ReadNonClientListFile(const Json& document);
PartFileRecord ReadPartFile(const Json& document);

}  // namespace JsonSkinRecords
}  // namespace Orvo
