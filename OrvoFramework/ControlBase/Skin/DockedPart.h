#pragma once
// LDockedPart: a visual part placed against some of a control's edges (a frame side, a shadow, a cap),
// with its offsets from those edges and, optionally, its own width and height. Docked parts are shared:
// one registered object per visual part object and docking record, made only by Create.
#include <cstdint>

#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "ControlBase/Skin/SkinObjectRegistry.h"
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

// Edges a docked part is attached to.
enum DockingFlags : int32_t {
    DOCK_LEFT = 1,
    DOCK_TOP = 2,
    DOCK_RIGHT = 4,
    DOCK_BOTTOM = 8,
    DOCK_ALL = DOCK_LEFT | DOCK_TOP | DOCK_RIGHT | DOCK_BOTTOM,
};

// Where a docked part lies: each offset is added to its edge's coordinate; without its own width or height
// the part keeps its visual part's.
struct DockingRecord {
    int32_t flags = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool hasWidth = false;
    int32_t width = 0;
    bool hasHeight = false;
    int32_t height = 0;

    // A look's client part: attached to all four edges at these offsets, without width or height.
    static DockingRecord ClientPart(int32_t left, int32_t top, int32_t right, int32_t bottom);

    // A width or height counts only while its has-flag is set.
    bool operator==(const DockingRecord& other) const;
    // Flags, the four offsets, has width (without first), width, has height, height.
    bool IsLessThan(const DockingRecord& other) const;
    // "flags:left:top:right:bottom", then ":W<width>" and ":H<height>" when given.
    WString ToString() const;
};

class LDockedPart : public virtual LRefCountedObject {
public:
    using Registry = SkinObjectRegistry<LDockedPart>;

    // The registered docked part of this visual part object and an equal record, or a new registered one.
    // Never null.
    static RCPtr<LDockedPart> Create(const ConstRCPtr<LVisualPartDescriptor>& visualPart, const DockingRecord& record);

    // The same visual part object and an equal record; false for null.
    bool IsIdentical(const LDockedPart* other) const;
    // Registry order: without visual part first, then the visual parts' order, then the record; false for
    // null.
    bool IsLessThan(const LDockedPart* other) const;
    // Creation compares by identity only; the registry template asks for this name.
    bool HasSameContent(const LDockedPart* other) const { return IsIdentical(other); }

    // The docking text, ":" and the visual part's name (an empty name when there is no visual part).
    WString ToString() const override;
    // Leaves the docked-part registry.
    ORVORESULT ReleaseInternalReferences() override { return Registry::Remove(this); }

    const ConstRCPtr<LVisualPartDescriptor>& GetVisualPart() const { return m_visualPart; }
    const DockingRecord& GetRecord() const { return m_record; }

private:
    LDockedPart(const ConstRCPtr<LVisualPartDescriptor>& visualPart, const DockingRecord& record);

    ConstRCPtr<LVisualPartDescriptor> m_visualPart;
    DockingRecord m_record;
};

}  // namespace Orvo
