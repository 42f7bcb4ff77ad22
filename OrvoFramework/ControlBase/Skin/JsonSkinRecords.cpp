/*
 * Fills the plain skin records from parsed JSON: required keys are fetched with at, which throws
 * the library's out_of_range when absent, and optional keys with FindMember, which leaves them
 * unset. The file readers build on the smaller ones, a look file reading its client part and look
 * text, a non-client list its docked entries. No record takes its name from the text; the caller
 * sets it from the file name.
 */
#include "ControlBase/Skin/JsonSkinRecords.h"

namespace Orvo::JsonSkinRecords {

using namespace JsonFormat;

namespace {

// A present key must hold a number, so a JSON null there fails in ReadInt instead of counting as
// absent.
std::optional<int32_t> OptionalInt(const Json& object, const char* key) {
    if (const Json* value = FindMember(object, key)) {
        return ReadInt(*value);
    }
    return std::nullopt;
}

// Elements 0 and 1 of a two-element array; a shorter array fails with the library's out_of_range.
template <class T, class Reader>
void ReadPair(const Json& object, const char* key, T (&out)[2], Reader read) {
    // A missing key fails in at, a non-array with type_error 302; elements after the second are
    // ignored.
    const Json& array = RequireArrayOfKind(object.at(key));
    out[0] = read(array.at(0));
    out[1] = read(array.at(1));
}

// "<prefix>File" with "<prefix>LocX" and "<prefix>LocY"; the part's width and height complete the rectangle.
std::optional<NamedRect> ReadImageReference(const Json& object, const char* fileKey, const char* xKey,
                                            const char* yKey, const char* emptyMessage, int32_t width,
                                            int32_t height) {
    // No file key means no image at all; with the key, an empty name fails with emptyMessage and
    // both location keys become required.
    const Json* file = FindMember(object, fileKey);
    if (file == nullptr) {
        return std::nullopt;
    }
    NamedRect rect;
    rect.fileName = ReadText(*file);
    if (rect.fileName.IsEmpty()) {
        ThrowError(emptyMessage);
    }
    rect.x = ReadInt(object.at(xKey));
    rect.y = ReadInt(object.at(yKey));
    rect.width = width;
    rect.height = height;
    return rect;
}

}  // namespace

ColorizerRecord ReadColorizer(const Json& object, bool withName) {
    ColorizerRecord record;
    if (withName) {
        record.name = ReadText(object.at("name"));
    }
    record.type = ParseColorizerType(ReadNarrowText(object.at("type")));
    record.color = ReadColor(object.at("color"));
    // Only the gradient types read the end colour and points; a solid colorizer ignores those
    // keys. An absent point stays 0 and an absent end colour keeps its default.
    if (record.type == 1 || record.type == 2) {
        if (const Json* end = FindMember(object, "gradientEndColor")) {
            record.gradientEndColor = ReadColor(*end);
        }
        const auto real = [&](const char* key) {
            const Json* value = FindMember(object, key);
            return value ? ReadReal(*value) : 0.0f;
        };
        record.gradientStartX = real("gradientStartX");
        record.gradientStartY = real("gradientStartY");
        record.gradientEndX = real("gradientEndX");
        record.gradientEndY = real("gradientEndY");
    }
    return record;
}

LookTextRecord ReadLookText(const Json& object) {
    LookTextRecord record;
    // The keys are read in this order, so a document missing several of them reports the first.
    record.xAlignment = ReadReal(object.at("xAlignment"));
    ReadPair(object, "xRelOffset", record.xRelOffset, ReadReal);
    ReadPair(object, "xAbsOffset", record.xAbsOffset, ReadInt);
    record.yAlignment = ReadReal(object.at("yAlignment"));
    ReadPair(object, "yRelOffset", record.yRelOffset, ReadReal);
    ReadPair(object, "yAbsOffset", record.yAbsOffset, ReadInt);
    record.part = ReadText(object.at("part"));
    return record;
}

ClientPartRecord ReadClientPart(const Json& object) {
    ClientPartRecord record;
    record.name = ReadText(object.at("name"));
    record.offsetLeft = ReadInt(object.at("offsetLeft"));
    record.offsetTop = ReadInt(object.at("offsetTop"));
    record.offsetRight = ReadInt(object.at("offsetRight"));
    record.offsetBottom = ReadInt(object.at("offsetBottom"));
    return record;
}

DockedPartEntry ReadDockedPartEntry(const Json& object) {
    DockedPartEntry entry;
    entry.name = ReadText(object.at("name"));
    entry.offsetLeft = OptionalInt(object, "offsetLeft");
    entry.offsetTop = OptionalInt(object, "offsetTop");
    entry.offsetRight = OptionalInt(object, "offsetRight");
    entry.offsetBottom = OptionalInt(object, "offsetBottom");
    entry.width = OptionalInt(object, "width");
    entry.height = OptionalInt(object, "height");
    return entry;
}

LookFileRecord ReadLookFile(const Json& document) {
    LookFileRecord record;
    // The client part is required; the list and text stay unset when their keys are absent, and
    // their names are resolved later by MakeLook.
    record.clientPart = ReadClientPart(document.at("clientPart"));
    if (const Json* list = FindMember(document, "nonClientList")) {
        record.nonClientList = ReadText(*list);
    }
    if (const Json* text = FindMember(document, "text")) {
        record.text = ReadLookText(*text);
    }
    return record;
}

NonClientListFileRecord ReadNonClientListFile(const Json& document) {
    NonClientListFileRecord record;
    // An empty array gives a list with no parts; entries keep their order.
    for (const Json& entry : RequireArrayOfKind(document.at("parts"))) {
        record.parts.push_back(ReadDockedPartEntry(entry));
    }
    return record;
}

PartFileRecord ReadPartFile(const Json& document) {
    PartFileRecord record;
    // Width and height are read before the image and mask, whose rectangles take them as their
    // size.
    record.width = ReadInt(document.at("width"));
    record.height = ReadInt(document.at("height"));
    record.resize = ParseResizeType(ReadNarrowText(document.at("resize")));
    record.image = ReadImageReference(document, "imageFile", "imageLocX", "imageLocY",
                                      "'imageFile' is defined but empty", record.width, record.height);
    if (const Json* colorizer = FindMember(document, "colorizer")) {
        // A colorizer named as a text, the descriptor's way, is refused by the required keys.
        record.colorizer = ReadColorizer(*colorizer, false);
    }
    // Checked after both are read, so a part with either one passes and a part with neither fails
    // under the reader id.
    if (!record.image && !record.colorizer) {
        ThrowError("neither colorizer nor imageFile is defined");
    }
    // Absent stays unset; MakePart then uses 1.0.
    if (const Json* alpha = FindMember(document, "colorizerAlphaMod")) {
        record.colorizerAlphaMod = ReadReal(*alpha);
    }
    record.mask = ReadImageReference(document, "maskFile", "maskLocX", "maskLocY", "'maskFile' is defined but empty",
                                     record.width, record.height);
    return record;
}

}  // namespace Orvo::JsonSkinRecords
