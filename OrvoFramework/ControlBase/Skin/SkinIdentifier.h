#pragma once
// LSkinIdentifier: the pooled identity of a control skin, the owning control class and the skin name.
// Equal texts give one object, so skin identifiers compare by pointer.
#include "ControlBase/Skin/IdentifierPool.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LSkinIdentifier : public virtual LRefCountedObject {
public:
    // The pooled identifier of (owner, skinName), made and pooled when absent.
    static RCPtr<LSkinIdentifier> Get(const WString& owner, const WString& skinName);

    // "owner:skinName", or "-App-:skinName" for a skin of the application level (empty owner).
    WString ToString() const override { return m_text; }
    const WString& GetText() const { return m_text; }
    const WString& GetOwner() const { return m_owner; }
    const WString& GetSkinName() const { return m_skinName; }
    // False for null, else whether the texts are equal.
    bool Equals(const LSkinIdentifier* other) const { return other != nullptr && other->m_text == m_text; }

    ORVORESULT ReleaseInternalReferences() override { return RemoveFromPool(); }
    ORVORESULT RemoveFromPool() const;

private:
    LSkinIdentifier(const WString& owner, const WString& skinName);

    WString m_owner;
    WString m_skinName;
    WString m_text;
};

using SkinIdentifierPool = IdentifierPool<LSkinIdentifier>;

}  // namespace Orvo
