#pragma once
// The per-axis placement records of a control's layout. The layout keeps an LAxisPosition per axis and
// its docked flag apart; LPositionPlacement carries both in and out of the layout in one record.
#include <cstdint>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

// What a position is measured from.
enum PositionReference : int32_t {
    POSITION_REFERENCE_PARENT = 0,
    POSITION_REFERENCE_PARENT_CLIENT = 1,
    POSITION_REFERENCE_SIBLING = 2,
};

// What a size is measured against.
enum SizeReference : int32_t {
    SIZE_REFERENCE_PARENT = 0,
    SIZE_REFERENCE_PARENT_CLIENT = 1,
    SIZE_REFERENCE_SELF = 2,
    SIZE_REFERENCE_SIBLING = 3,
    SIZE_REFERENCE_SIBLING_WIDTH = 4,
    SIZE_REFERENCE_SIBLING_HEIGHT = 5,
};

// What a minimum or maximum size follows; "Children" as the name stands for all children.
enum SizeLimitReference : uint8_t {
    SIZE_LIMIT_REFERENCE_SELF = 0,
    SIZE_LIMIT_REFERENCE_CHILD = 1,
};

// The position on one axis, as the layout stores it.
struct LAxisPosition {
    float anchor;
    int32_t reference;
    WString referenceName;
    float relOffset;
    double absOffset;

    bool IsEqual(const LAxisPosition& other) const;
};

// A position with its axis's docked flag.
struct LPositionPlacement : LAxisPosition {
    bool docked;
};

struct LSizePlacement {
    int32_t reference;
    WString referenceName;
    float relOffset;
    double absOffset;

    bool IsEqual(const LSizePlacement& other) const;
};

struct LSizeLimitPlacement {
    uint8_t reference;
    WString referenceName;
    float relOffset;
    double absOffset;

    bool IsEqual(const LSizeLimitPlacement& other) const;
};

}  // namespace Orvo
