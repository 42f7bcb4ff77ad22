#pragma once
// LLookTextDescriptor: where a look puts a control's label text (edges relative to the control's size plus
// absolute offsets, and the alignment inside that rectangle), which visual part paints the text, and its
// font. Its text form is a piece of the generated names of look definitions.
#include <cstdint>

#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "ControlBase/Skin/FontDescriptor.h"
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

// The text rectangle and alignment: ten 4-byte values whose little-endian bytes make the text form.
struct TextLayoutRecord {
    float leftRel = 0.0f;
    int32_t leftAbs = 0;
    float rightRel = 0.0f;
    int32_t rightAbs = 0;
    float xAlignment = 0.0f;
    float topRel = 0.0f;
    int32_t topAbs = 0;
    float bottomRel = 0.0f;
    int32_t bottomAbs = 0;
    float yAlignment = 0.0f;
};
static_assert(sizeof(TextLayoutRecord) == 40);

class LLookTextDescriptor : public virtual LRefCountedObject {
public:
    // Holds a copy of fontDescriptor (a new default one when null), never the caller's object.
    LLookTextDescriptor(const TextLayoutRecord& textLayout, const ConstRCPtr<LVisualPartDescriptor>& part,
                        const ConstRCPtr<LFontDescriptor>& fontDescriptor);

    // The record's 40 bytes in base64, ":" and the part's name, and ":" and the font's text form when the
    // font is not the default one.
    WString ToString() const override;

    TextLayoutRecord textLayout;
    ConstRCPtr<LVisualPartDescriptor> part;
    ConstRCPtr<LFontDescriptor> fontDescriptor;
};

// The text descriptor that stands for "no text" (an all-zero record, no part, an empty font), made once
// and never destroyed. A look whose text descriptor is this one shows no text, whereas a null override
// lets the look definition's text apply.
const RCPtr<LLookTextDescriptor>& EmptyLookTextDescriptor();

}  // namespace Orvo
