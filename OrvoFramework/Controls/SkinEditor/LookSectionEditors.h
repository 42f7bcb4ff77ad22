#pragma once
// What the look edit panel needs of the editors it embeds: the part editor of the client area, the
// non-client list editor and the font editor. Each embedded panel also announces NID_VALUE_CHANGE on its
// own distributor after a user edit; the look panel then pulls the result through these calls.
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LFontDescriptor;
class LNonClientList;
class LVisualPartDescriptor;

class IPartEditor {
public:
    // Shows part; null shows the default part. 0.
    virtual ORVORESULT LoadPart(const ConstRCPtr<LVisualPartDescriptor>& part) = 0;
    // The shared part the fields describe. 0.
    virtual ORVORESULT CreatePartDescriptor(ConstRCPtr<LVisualPartDescriptor>& part) = 0;
    // Folds the whole editor, header rows included (true), or unfolds it. 0.
    virtual ORVORESULT SetHidden(bool hide) = 0;

protected:
    ~IPartEditor() = default;
};

class INonClientListEditor {
public:
    // Shows list (null, or the explicit empty list) for a look definition (override not allowed) or for
    // the override of a look entry. 0.
    virtual ORVORESULT LoadNonClientList(const RCPtr<LNonClientList>& list, bool overrideAllowed,
                                         bool overrideOn) = 0;
    // The edited list; null when the entry inherits its definition's list. 0.
    virtual ORVORESULT GetNonClientList(RCPtr<LNonClientList>& list) = 0;

protected:
    ~INonClientListEditor() = default;
};

class IFontEditor {
public:
    // Shows font, whose unset values are taken from parentFont or else appFont (either may be null). 0.
    virtual ORVORESULT LoadFontDescriptor(const RCPtr<LFontDescriptor>& font, const RCPtr<LFontDescriptor>& appFont,
                                          const RCPtr<LFontDescriptor>& parentFont, bool inheritsFromParent) = 0;
    // The edited font and whether it inherits from the parent font. 0.
    virtual ORVORESULT ApplyToFontDescriptor(RCPtr<LFontDescriptor>& font, bool& inheritsFromParent) = 0;

protected:
    ~IFontEditor() = default;
};

}  // namespace Orvo
