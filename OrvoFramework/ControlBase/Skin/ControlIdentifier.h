#pragma once
// LControlIdentifier: the pooled identity of one control inside one control skin, its name and the skin
// identifier of the skin that contains it. Equal texts give one object, so control identifiers compare by
// pointer.
#include "ControlBase/Skin/SkinIdentifier.h"

namespace Orvo {

class LControlIdentifier : public virtual LRefCountedObject {
public:
    // The pooled identifier of the control controlName in the skin (ownerClass, skinName); null when
    // controlName is empty.
    static RCPtr<LControlIdentifier> Get(const WString& ownerClass, const WString& skinName,
                                         const WString& controlName);

    // The skin identifier's text, ":" and the name.
    WString ToString() const override { return m_text; }
    const WString& GetText() const { return m_text; }
    const WString& GetName() const { return m_name; }
    const RCPtr<LSkinIdentifier>& GetSkin() const { return m_skin; }

    ORVORESULT ReleaseInternalReferences() override;

private:
    LControlIdentifier(const WString& name, const RCPtr<LSkinIdentifier>& skin);

    WString m_name;
    RCPtr<LSkinIdentifier> m_skin;
    WString m_text;
};

using ControlIdentifierPool = IdentifierPool<LControlIdentifier>;

}  // namespace Orvo
