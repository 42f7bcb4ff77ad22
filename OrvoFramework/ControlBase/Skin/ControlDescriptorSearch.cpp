// LControlDescriptor: searches through the model and the model-wide update of one control's instances.
#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ApplicationDescriptorSource.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"

namespace Orvo {

namespace {

// Makes a new table with the source's entries and primary language; the secondary language is set
// to kLanguageEnglish whatever the source had. Null stays null.
RCPtr<LStringTable> CopyStringTable(const LStringTable* table) {
    if (table == nullptr) {
        return nullptr;
    }
    RCPtr<LStringTable> copy(new LStringTable(table->GetEntries()));
    copy->primaryLanguage = table->primaryLanguage;
    copy->secondaryLanguage = kLanguageEnglish;
    return copy;
}

RCPtr<LCreateParamTable> CopyCreateParams(const LCreateParamTable* params) {
    return params ? RCPtr<LCreateParamTable>(new LCreateParamTable(params->GetEntries())) : nullptr;
}

// The last application skin whose full name is fullName; null when none.
RCPtr<LAppSkin> FindAppSkinByFullName(const LApplicationDescriptor* application, const WString& fullName) {
    if (application == nullptr) {
        return nullptr;
    }
    const RCPtrArray<LAppSkin>& skins = application->GetAppSkins();
    // Scanning from the end makes the last of several skins with one full name win.
    // GetOwnerAppSkin scans forward, so for skins named A, B, A this returns index 2 and
    // GetOwnerAppSkin returns index 0.
    for (int32_t i = skins.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LAppSkin>& skin = skins[static_cast<uint32_t>(i)];
        if (skin && skin->GetName().GetFullName() == fullName) {
            return skin;
        }
    }
    return nullptr;
}

}  // namespace

ConstRCPtr<LAppSkin> LControlDescriptor::GetOwnerAppSkin() const {
    // A non-empty owner class marks a sub-control, which has no application skin of its own.
    if (!GetOwnerClassName().IsEmpty()) {
        return nullptr;
    }
    RCPtr<LApplicationDescriptor> application = GetFactoryApplicationDescriptor();
    if (!application) {
        return nullptr;
    }
    const RCPtrArray<LAppSkin>& skins = application->GetAppSkins();
    for (int32_t i = 0; i < skins.GetCount(); ++i) {
        const RCPtr<LAppSkin>& skin = skins[static_cast<uint32_t>(i)];
        if (skin && skin->GetName().GetFullName() == GetOwnerSkinName()) {
            return skin;
        }
    }
    return nullptr;
}

int32_t LControlDescriptor::UpdateInstances(const RCPtr<LControlIdentifier>& identifier,
                                            const RCPtr<LControlDescriptor>& source, const ExclusionList& excluded) {
    if (!source || !source->m_skin) {
        return 0;
    }
    // One set of copies is made from source before the walk. Every matched descriptor then holds
    // the same string table, parameter table and layout, while each gets its own font copy.
    // SetSkin receives the one duplicated skin, and by its rule a skin already worn by another
    // control is duplicated again for later matches.
    const RCPtr<LStringTable> stringTable = CopyStringTable(source->m_stringTable.Get());
    const RCPtr<LCreateParamTable> createParams = CopyCreateParams(source->m_createParams.Get());
    const RCPtr<LLayoutDescriptor> layout = source->m_layout ? source->m_layout->Clone() : nullptr;
    const RCPtr<LSkinDescriptor> skin = source->m_skin->Duplicate(WString(), false);
    const RCPtr<LFontDescriptor> font = source->m_font ? source->m_font->CopyTo() : LFontDescriptor::Create();
    int32_t count = 0;
    // The skins replaced stay alive until the walk ends: releasing one may release sub-controls, which
    // would leave the registry while it is walked.
    RCPtrArray<LSkinDescriptor> replacedSkins;
    Registry& registry = GetRegistry();
    // GetCount is read on every pass, so descriptors added to the registry during the walk are
    // reached too.
    for (int32_t i = 0; i < registry.GetCount(); ++i) {
        // Held while it is updated: its old parts may be the last holders of other descriptors.
        const RCPtr<LControlDescriptor> d = registry[static_cast<uint32_t>(i)];
        // Identifiers are compared by object, not by text. source itself is updated too when it
        // holds identifier and is not excluded.
        if (!d || d->m_identifier.Get() != identifier.Get() || IsExcluded(excluded, d.Get())) {
            continue;
        }
        d->m_stringTable = stringTable;
        d->m_createParams = createParams;
        // A layout already equal to the copy is left in place, so that descriptor keeps its own
        // layout object.
        if (layout && (!d->m_layout || !d->m_layout->IsEqual(layout.Get()))) {
            d->m_layout = layout;
        }
        d->m_font = font->CopyTo();
        d->m_fontInheritsFromParent = source->m_fontInheritsFromParent;
        replacedSkins.Add(d->m_skin);
        d->SetSkin(skin);
        ++count;
    }
    return count;
}

int32_t LControlDescriptor::GetAllClassNames(StringArray& names) {
    names.RemoveAll();
    const Registry& registry = GetRegistry();
    for (int32_t i = 0; i < registry.GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& d = registry[static_cast<uint32_t>(i)];
        if (d && !d->m_className.IsEmpty()) {
            // Each name goes in at its sorted place. The result is 0 for an empty registry or one
            // with only empty class names.
            InsertSortedName(names, d->m_className);
        }
    }
    return names.GetCount();
}

ORVORESULT LControlDescriptor::FindByPath(const StringArray& path, DescriptorPath& out) {
    // out is cleared first, so on E_FAIL it holds only the descriptors found before the failing
    // name. For the path {"Main", "Window", "Ok"}, a missing Ok leaves out holding the Window
    // descriptor alone.
    out.RemoveAll();
    if (path.GetCount() < 2) {
        return E_INVALIDARG;
    }
    RCPtr<LApplicationDescriptor> application = GetFactoryApplicationDescriptor();
    RCPtr<LAppSkin> appSkin = FindAppSkinByFullName(application.Get(), path[0]);
    if (!appSkin) {
        return E_FAIL;
    }
    const int32_t top = appSkin->FindControl(path[1]);
    if (top < 0) {
        return E_FAIL;
    }
    ConstRCPtr<LControlDescriptor> current = appSkin->GetTopLevelControls()[static_cast<uint32_t>(top)];
    out.Add(current);
    for (int32_t i = 2; i < path.GetCount(); ++i) {
        // A descriptor without a skin has no sub-controls, so any further name fails there.
        const LSkinDescriptor* skin = current->m_skin.Get();
        const int32_t j = skin ? skin->FindSubControl(path[static_cast<uint32_t>(i)]) : -1;
        if (j < 0) {
            return E_FAIL;
        }
        current = (*skin->GetSubControls())[static_cast<uint32_t>(j)];
        out.Add(current);
    }
    return S_OK;
}

ConstRCPtr<LControlDescriptor> LControlDescriptor::FindBySkin(const WString& className, const WString& skinName) const {
    // The search is pre-order: this descriptor is tested first, then each child subtree in
    // sub-control order, and the first match wins.
    if (m_className == className && m_skin && m_skin->GetSkinName() == skinName) {
        return ConstRCPtr<LControlDescriptor>(this);
    }
    if (const SubControlList* list = GetSubControlList()) {
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            const RCPtr<LControlDescriptor>& child = (*list)[static_cast<uint32_t>(i)];
            if (ConstRCPtr<LControlDescriptor> found = child ? child->FindBySkin(className, skinName) : nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

ConstRCPtr<LControlDescriptor> LControlDescriptor::FindByIdentifier(const RCPtr<LControlIdentifier>& identifier) const {
    // Identifiers are compared by object, so a null identifier matches the first descriptor in the
    // tree that has none.
    if (m_identifier.Get() == identifier.Get()) {
        return ConstRCPtr<LControlDescriptor>(this);
    }
    if (const SubControlList* list = GetSubControlList()) {
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            const RCPtr<LControlDescriptor>& child = (*list)[static_cast<uint32_t>(i)];
            if (ConstRCPtr<LControlDescriptor> found = child ? child->FindByIdentifier(identifier) : nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

ConstRCPtr<LControlDescriptor> LControlDescriptor::FindOwnerInstance() const {
    // A top-level descriptor has no owner instance. Otherwise every top-level tree of every
    // application skin is searched in order for a control of the owner class wearing the owner
    // skin name, and the first found is returned.
    if (GetOwnerClassName().IsEmpty()) {
        return nullptr;
    }
    RCPtr<LApplicationDescriptor> application = GetFactoryApplicationDescriptor();
    if (!application) {
        return nullptr;
    }
    const RCPtrArray<LAppSkin>& skins = application->GetAppSkins();
    for (int32_t i = 0; i < skins.GetCount(); ++i) {
        const RCPtr<LAppSkin>& skin = skins[static_cast<uint32_t>(i)];
        if (!skin) {
            continue;
        }
        const RCPtrArray<LControlDescriptor>& controls = skin->GetTopLevelControls();
        for (int32_t j = 0; j < controls.GetCount(); ++j) {
            const RCPtr<LControlDescriptor>& top = controls[static_cast<uint32_t>(j)];
            if (ConstRCPtr<LControlDescriptor> found =
                    top ? top->FindBySkin(GetOwnerClassName(), GetOwnerSkinName()) : nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

ConstRCPtr<LControlDescriptor> LControlDescriptor::FindModelDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor) {
    if (!descriptor) {
        return nullptr;
    }
    // A sub-control is looked up by its name inside the owner instance's skin, and a top-level
    // descriptor by its name among its application skin's top-level controls. A clone keeps its
    // name and owner texts, so for a copy this returns the model's original.
    if (!descriptor->GetOwnerClassName().IsEmpty()) {
        ConstRCPtr<LControlDescriptor> owner = descriptor->FindOwnerInstance();
        const LSkinDescriptor* skin = owner ? owner->m_skin.Get() : nullptr;
        const int32_t j = skin ? skin->FindSubControl(descriptor->GetName()) : -1;
        return j >= 0 ? ConstRCPtr<LControlDescriptor>((*skin->GetSubControls())[static_cast<uint32_t>(j)]) : nullptr;
    }
    ConstRCPtr<LAppSkin> appSkin = descriptor->GetOwnerAppSkin();
    if (!appSkin) {
        return nullptr;
    }
    const int32_t i = appSkin->FindControl(descriptor->GetName());
    return i >= 0 ? ConstRCPtr<LControlDescriptor>(appSkin->GetTopLevelControls()[static_cast<uint32_t>(i)]) : nullptr;
}

}  // namespace Orvo
