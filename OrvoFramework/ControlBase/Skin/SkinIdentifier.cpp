/*
 * Builds pooled skin identifiers: each call makes a new object with its display text and hands it
 * to the identifier pool, which returns the pooled one.
 */
#include "ControlBase/Skin/SkinIdentifier.h"

namespace Orvo {

namespace {

// Example: ("Button", "Red") gives "Button:Red"; ("", "Red") gives "-App-:Red".
WString MakeSkinIdentifierText(const WString& owner, const WString& skinName) {
    return (owner.IsEmpty() ? WString(u"-App-") : owner) + WString(u":") + skinName;
}

}  // namespace

LSkinIdentifier::LSkinIdentifier(const WString& owner, const WString& skinName)
    : m_owner(owner), m_skinName(skinName), m_text(MakeSkinIdentifierText(owner, skinName)) {}

RCPtr<LSkinIdentifier> LSkinIdentifier::Get(const WString& owner, const WString& skinName) {
    return SkinIdentifierPool::Intern(new LSkinIdentifier(owner, skinName));
}

ORVORESULT LSkinIdentifier::RemoveFromPool() const { return SkinIdentifierPool::Remove(this); }

}  // namespace Orvo
