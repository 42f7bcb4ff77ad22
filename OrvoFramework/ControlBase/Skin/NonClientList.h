#pragma once
// LNonClientList: a named set of docked parts that a look draws around its client part (frames, shadows,
// caps). Lists are shared: one registered object per content (the name ignored) for Create, per name for
// CreateNamed, loadable by name from the shared component files. Names compare without regard to case in
// a list's identity and order, but lookup by name is exact.
#include "ControlBase/Skin/DockedPart.h"
#include "ControlBase/Skin/SkinObjectRegistry.h"
#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/ConstRCPtrArray.h"

namespace Orvo {

class LNonClientList : public virtual LRefCountedObject {
public:
    using Registry = SkinObjectRegistry<LNonClientList>;
    using DockedParts = ConstRCPtrArray<LDockedPart>;

    // The registered list of these docked parts (whatever its name), else a new one named "*" + its text
    // form. Null entries and docked parts without a visual part are left out. Never null.
    static RCPtr<LNonClientList> Create(const IConstIterable<RCPtr<LDockedPart>>& dockedParts);
    // The list of that name and content. Null for a name beginning with "*" or carried by a list of other
    // content. An empty name gives the default list when no docked part is left, else null.
    static RCPtr<LNonClientList> CreateNamed(const WString& name,
                                             const IConstIterable<RCPtr<LDockedPart>>& dockedParts);
    // The registered list of exactly that name; when none and loadIfMissing, what the control factory
    // loads from the shared non-client-list files; else null.
    static RCPtr<LNonClientList> Find(const WString& name, bool loadIfMissing);
    // Registered and shared-file names, each once, in code-unit order; generated names only when asked.
    static int32_t GetNames(StringArray& names, bool includeGenerated);
    // S_OK; E_INVALIDARG for an empty, generated or taken new name; E_FAIL when no list carries oldName.
    static ORVORESULT Rename(const WString& oldName, const WString& newName);
    // The list with an empty name and no docked parts that stands for "no frame"; never registered.
    static const RCPtr<LNonClientList>& GetDefault();

    // The same docked part objects at every index; names ignored. False for null.
    bool HasSameContent(const LNonClientList* other) const;
    // Same content and names equal without regard to case. False for null.
    bool IsIdentical(const LNonClientList* other) const;
    // Fewer docked parts first, then the parts index by index, then the names without regard to case.
    bool IsLessThan(const LNonClientList* other) const;

    // The docked parts' text forms in code-unit order, joined without separator.
    WString ToString() const override;
    // Leaves the non-client-list registry.
    ORVORESULT ReleaseInternalReferences() override { return Registry::Remove(this); }

    const WString& GetName() const { return m_name; }
    const DockedParts& GetDockedParts() const { return m_dockedParts; }
    int32_t GetCount() const { return m_dockedParts.GetCount(); }
    const ConstRCPtr<LDockedPart>& GetAt(int32_t index) const {
        return m_dockedParts[static_cast<uint32_t>(index)];
    }

private:
    friend class SkinObjectRegistry<LNonClientList>;

    LNonClientList(const WString& name, const IConstIterable<RCPtr<LDockedPart>>& dockedParts);
    void Insert(const RCPtr<LDockedPart>& dockedPart);
    void SetName(const WString& name) { m_name = name; }

    WString m_name;
    DockedParts m_dockedParts;
};

}  // namespace Orvo
