#pragma once
// LLookDescriptorBase: a look definition, how a control is drawn: a client part that fills it, an optional
// non-client list of parts docked against its edges, and an optional text descriptor that places its
// label. Look definitions are shared: one registered object per content for Create, per name for
// CreateNamed, loadable by name from the shared look files.
#include "ControlBase/LookTextDescriptor.h"
#include "ControlBase/Skin/DockedPart.h"
#include "ControlBase/Skin/NonClientList.h"
#include "ControlBase/Skin/SkinObjectRegistry.h"
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LLookDescriptorBase : public virtual LRefCountedObject {
public:
    using Registry = SkinObjectRegistry<LLookDescriptorBase>;

    // The registered look of this content (whatever its name), else a new one named "*" + its text form.
    // Null when clientPart is null; nonClientList and text may be null.
    static RCPtr<LLookDescriptorBase> Create(const RCPtr<LDockedPart>& clientPart,
                                             const RCPtr<LNonClientList>& nonClientList,
                                             const RCPtr<LLookTextDescriptor>& text);
    // The look of that name and content. Null for an empty name, a name beginning with "*", a null client
    // part, or a name that a look of other content carries.
    static RCPtr<LLookDescriptorBase> CreateNamed(const WString& name, const RCPtr<LDockedPart>& clientPart,
                                                  const RCPtr<LNonClientList>& nonClientList,
                                                  const RCPtr<LLookTextDescriptor>& text);
    // The registered look of exactly that name; when none and loadIfMissing, what the control factory loads
    // from the shared look files; else null.
    static RCPtr<LLookDescriptorBase> Find(const WString& name, bool loadIfMissing);
    // Registered and shared-file names, each once, in code-unit order; generated names only when asked.
    static int32_t GetNames(StringArray& names, bool includeGenerated);
    // S_OK; E_INVALIDARG for an empty, generated or taken new name; E_FAIL when no look carries oldName.
    static ORVORESULT Rename(const WString& oldName, const WString& newName);

    // For the XML reader, which fills a look's components element by element before it registers it: a
    // look with that name and no components, outside the registry.
    static RCPtr<LLookDescriptorBase> CreateUnregistered(const WString& name);
    // Puts look into the registry at its place in the order, checking neither name nor content. Nothing
    // happens for null or for a look already registered.
    static void RegisterUnchecked(const RCPtr<LLookDescriptorBase>& look);
    // Component setters for a look that is not yet registered (the registry order depends on them).
    void SetClientPart(const RCPtr<LDockedPart>& clientPart) { m_clientPart = clientPart; }
    void SetNonClientList(const RCPtr<LNonClientList>& nonClientList) { m_nonClientList = nonClientList; }
    void SetTextDescriptor(const RCPtr<LLookTextDescriptor>& text) { m_text = text; }

    // Identical client parts, identical non-client lists and text descriptors of the same content (both
    // null counts as equal); names ignored. False for null.
    bool HasSameContent(const LLookDescriptorBase* other) const;
    // Same content and the same name, case-sensitive. False for null.
    bool IsIdentical(const LLookDescriptorBase* other) const;
    // Client part, non-client list, text (each null first), then the name by code units. False for null.
    bool IsLessThan(const LLookDescriptorBase* other) const;

    // The client part's text form, ":" and the list's name when there is a list, ":" and the text
    // descriptor's text form when there is one.
    WString ToString() const override;
    // Leaves the look registry.
    ORVORESULT ReleaseInternalReferences() override { return Registry::Remove(this); }

    const WString& GetName() const { return m_name; }
    const RCPtr<LDockedPart>& GetClientPart() const { return m_clientPart; }
    const RCPtr<LNonClientList>& GetNonClientList() const { return m_nonClientList; }
    const RCPtr<LLookTextDescriptor>& GetTextDescriptor() const { return m_text; }

private:
    friend class SkinObjectRegistry<LLookDescriptorBase>;

    LLookDescriptorBase(const WString& name, const RCPtr<LDockedPart>& clientPart,
                        const RCPtr<LNonClientList>& nonClientList, const RCPtr<LLookTextDescriptor>& text);
    void SetName(const WString& name) { m_name = name; }

    WString m_name;
    RCPtr<LDockedPart> m_clientPart;
    RCPtr<LNonClientList> m_nonClientList;
    RCPtr<LLookTextDescriptor> m_text;
};

}  // namespace Orvo
