#pragma once
// LSkinDescriptor: one control skin, a named set of looks and sub-controls for one control class. Each
// control that wears a skin holds its own skin object (its own look entries); all objects of one skin
// identity share one sub-control list. Every skin descriptor sits in one process-wide registry in
// creation order, through which the model-wide renames and updates reach every instance.
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/SkinIdentifier.h"

namespace Orvo {

class LLookDescriptor;

class LSkinDescriptor : public virtual LRefCountedObject {
public:
    using LookList = LRCPtrArray<LLookDescriptor>;
    using SubControlList = LControlDescriptor::SubControlList;
    using Registry = RCPtrArray<LSkinDescriptor>;
    using ExclusionList = LControlDescriptor::ExclusionList;

    // The skin (ownerClass, skinName) defined inside the control controlIdentifier (may be null): no look
    // list, a new empty sub-control list; registered.
    LSkinDescriptor(const WString& skinName, const WString& ownerClass,
                    const RCPtr<LControlIdentifier>& controlIdentifier);
    ~LSkinDescriptor() override;

    // A new registered skin; its control identifier is that of (controlOwnerClass, controlSkinName,
    // controlName) when controlSkinName is not empty.
    static RCPtr<LSkinDescriptor> Create(const WString& skinName, const WString& ownerClass,
                                         const WString& controlOwnerClass, const WString& controlSkinName,
                                         const WString& controlName);
    // Every live skin descriptor in creation order. Never destroyed.
    static Registry& GetRegistry();

    const RCPtr<LSkinIdentifier>& GetSkinIdentifier() const { return m_skinIdentifier; }
    // Null leaves the identifier as it is.
    void SetSkinIdentifier(const RCPtr<LSkinIdentifier>& skinIdentifier);
    const WString& GetOwnerClass() const { return m_skinIdentifier->GetOwner(); }
    const WString& GetSkinName() const { return m_skinIdentifier->GetSkinName(); }
    const RCPtr<LControlIdentifier>& GetControlIdentifier() const { return m_controlIdentifier; }
    // E_INVALIDARG for null, else 0.
    ORVORESULT SetControlIdentifier(const RCPtr<LControlIdentifier>& controlIdentifier);

    const RCPtr<LookList>& GetLooks() const { return m_looks; }
    // The same list object may be held by several skins.
    void SetLooks(const RCPtr<LookList>& looks);
    const RCPtr<SubControlList>& GetSubControls() const { return m_subControls; }
    // Takes list itself (shared with whoever else holds it); null gives a new empty list.
    void SetSubControlList(const RCPtr<SubControlList>& list);
    // Empties the own list and appends every element of subControls, unsorted. Returns 0.
    ORVORESULT SetSubControls(const IConstIterable<RCPtr<LControlDescriptor>>& subControls);

    // Set when the skin is stored in its own skin file.
    bool IsExternallyStored() const { return m_externallyStored; }
    void SetExternallyStored(bool stored) { m_externallyStored = stored; }
    StringArray& GetSuffixes() { return m_suffixes; }
    const StringArray& GetSuffixes() const { return m_suffixes; }

    // A new registered skin of the same class and control under newSkinName (this name when empty), with
    // new look entries on the same look definitions (overrides copied unless withoutOverrides) and this
    // skin's sub-control list object.
    RCPtr<LSkinDescriptor> Duplicate(const WString& newSkinName, bool withoutOverrides) const;
    // The index of the last sub-control of that name; -1 when none.
    int32_t FindSubControl(const WString& name) const;
    // The greatest orders among the sub-controls' layouts; 0 without any, the tab stop never below 0.
    ORVORESULT GetMaxOrders(int32_t& layoutOrder, int32_t& tabStop, int32_t& zOrder) const;
    // Every look takes the overrides of the other list's look at its index, or none past its end. A control
    // switching to an existing skin hands its looks' overrides over this way. E_INVALIDARG for null, E_FAIL
    // without an own look list.
    ORVORESULT CopyLookComponents(const RCPtr<LookList>& other);
    // True when both look lists have the same length and each pair of entries is null on both sides or
    // derives from one look definition; overrides are not compared. A missing list counts as empty.
    bool HasSameLookDefinitions(const LSkinDescriptor& other) const;

    // Model-wide operations over the registries.
    // The first registered skin holding identifier; null when none.
    static RCPtr<LSkinDescriptor> FindByIdentifier(const RCPtr<LSkinIdentifier>& identifier);
    // The distinct skin names (empty ones included) of the registered skins of className, sorted.
    static int32_t GetSkinNamesOfClass(const WString& className, StringArray& names);
    // Moves every control of oldClass and every sub-control keyed under it to newClass; returns the number
    // of descriptors of oldClass that were not excluded.
    static int32_t RenameClass(const WString& oldClass, const WString& newClass, const ExclusionList& excluded);
    // Moves every instance of oldIdentity and every control keyed under it to newSkinName; returns the
    // number of descriptors, not excluded, that wore oldIdentity.
    static int32_t RenameSkin(const RCPtr<LSkinIdentifier>& oldIdentity, const WString& newSkinName,
                              const ExclusionList& excluded);
    // Every instance of identity, not excluded, takes source's looks (keeping its own overrides) and
    // source's sub-control list; returns the number of instances updated.
    static int32_t UpdateInstances(const RCPtr<LSkinIdentifier>& identity, const RCPtr<LSkinDescriptor>& source,
                                   const ExclusionList& excluded);

    // Leaves the registry.
    ORVORESULT ReleaseInternalReferences() override;

private:
    // A new look list with an entry on each look definition of source (null where source has none);
    // overrides from overridesFrom at the same index when given.
    static RCPtr<LookList> MakeLooksOn(const LookList* source, const LookList* overridesFrom);

    RCPtr<LSkinIdentifier> m_skinIdentifier;
    RCPtr<LControlIdentifier> m_controlIdentifier;
    RCPtr<LookList> m_looks;
    RCPtr<SubControlList> m_subControls;
    bool m_externallyStored = false;
    StringArray m_suffixes;
};

// Inserts name into a name list kept in code-unit order without duplicates.
void InsertSortedName(StringArray& names, const WString& name);

}  // namespace Orvo
