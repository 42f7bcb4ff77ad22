/*
 * Makes pooled control identifiers. Get builds a candidate whose text is the skin identifier's
 * text, ":" and the control name, and the pool hands back any existing identifier with that text
 * in its place. Releasing internal references takes the identifier out of the pool.
 */
#include "ControlBase/Skin/ControlIdentifier.h"

namespace Orvo {

LControlIdentifier::LControlIdentifier(const WString& name, const RCPtr<LSkinIdentifier>& skin)
    : m_name(name), m_skin(skin), m_text(skin->GetText() + WString(u":") + name) {}

RCPtr<LControlIdentifier> LControlIdentifier::Get(const WString& ownerClass, const WString& skinName,
                                                  const WString& controlName) {
    if (controlName.IsEmpty()) {
        return nullptr;
    }
    return ControlIdentifierPool::Intern(new LControlIdentifier(controlName, LSkinIdentifier::Get(ownerClass, skinName)));
}

ORVORESULT LControlIdentifier::ReleaseInternalReferences() { return ControlIdentifierPool::Remove(this); }

}  // namespace Orvo
