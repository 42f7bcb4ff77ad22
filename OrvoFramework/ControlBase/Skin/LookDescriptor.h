#pragma once
// LLookDescriptor: one entry of a control skin's look list. It draws with its look definition, except for
// the client part, non-client list and text that it overrides (null: the definition's is used). Entries
// are not shared through a registry; look lists that name the same entry share the one object.
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ObjectBase/TaggableObject.h"
#include "Utilities/Storage/LRCPtrArray.h"

namespace Orvo {

class LLookDescriptor : public LTaggableObject {
public:
    // A new entry on look with no overrides; null when look is null or while the XML reader has a look
    // pending (see SetPendingLook).
    static RCPtr<LLookDescriptor> Create(const RCPtr<LLookDescriptorBase>& look);

    // Replaces the three overrides (each may be null); a reference already held is left alone. S_OK.
    ORVORESULT SetOverrides(const RCPtr<LDockedPart>& clientPart, const RCPtr<LNonClientList>& nonClientList,
                            const RCPtr<LLookTextDescriptor>& text);

    // The client part, non-client list and text of the look definition this entry refers to (each may be
    // null), whatever the entry overrides.
    void GetBaseComponents(RCPtr<LDockedPart>& clientPart, RCPtr<LNonClientList>& nonClientList,
                           RCPtr<LLookTextDescriptor>& text) const;

    // The look definition's text form.
    WString ToString() const override;

    const RCPtr<LLookDescriptorBase>& GetLook() const { return m_look; }
    const RCPtr<LDockedPart>& GetClientPart() const { return m_clientPart; }
    const RCPtr<LNonClientList>& GetNonClientList() const { return m_nonClientList; }
    const RCPtr<LLookTextDescriptor>& GetTextDescriptor() const { return m_text; }

    // The XML reader's pending-look slot: the entry of the look definition it is reading, null when none.
    // While it holds an entry, Create makes no entries.
    static const RCPtr<LLookDescriptor>& GetPendingLook();
    static void SetPendingLook(const RCPtr<LLookDescriptor>& entry);

private:
    explicit LLookDescriptor(const RCPtr<LLookDescriptorBase>& look);

    static RCPtr<LLookDescriptor>& PendingLookSlot();

    RCPtr<LLookDescriptorBase> m_look;
    RCPtr<LDockedPart> m_clientPart;
    RCPtr<LNonClientList> m_nonClientList;
    RCPtr<LLookTextDescriptor> m_text;
};

// A control skin's look list, indexed by look index; several skins may share one.
using LookList = LRCPtrArray<LLookDescriptor>;

// A new look list of size empty slots; capacityHint only sizes its first allocation.
RCPtr<LookList> CreateLookList(int32_t size, int32_t capacityHint);

// Every entry of target takes the three overrides of source's entry at the same index, or three nulls
// where source has no entry there. Null entries of target are skipped. E_INVALIDARG for a null source,
// else S_OK.
ORVORESULT CopyLookOverrides(const LookList& target, const RCPtr<LookList>& source);

}  // namespace Orvo
