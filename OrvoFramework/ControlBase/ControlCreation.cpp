// LControl: the creation phases a create function runs, the children made from the skin, the second
// phase (handlers, create parameters, tool tip, local hot keys), and the deferred children made on demand.
#include <string_view>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Notification/NotificationCenterManager.h"

namespace Orvo {

namespace {

// A parameter value counts as true when, in lower case and without surrounding blanks, it reads "true".
bool ReadsTrue(const WString& value) {
    const WString lower = value.ToLower();
    std::u16string_view view = lower.View();
    constexpr std::u16string_view blanks = u" \t\r\n";
    const size_t first = view.find_first_not_of(blanks);
    if (first == std::u16string_view::npos) {
        return false;
    }
    view = view.substr(first, view.find_last_not_of(blanks) - first + 1);
    return view == u"true";
}

bool IsDeferred(const LControlDescriptor& subControl) {
    WString value;
    const RCPtr<LCreateParamTable>& params = subControl.GetCreateParams();
    return params && params->GetValue(u"DEFER_CREATE", value) && ReadsTrue(value);
}

const LSkinDescriptor::SubControlList* SubControlsOf(const LControlDescriptor* from) {
    if (from == nullptr || !from->GetSkin()) {
        return nullptr;
    }
    return from->GetSkin()->GetSubControls().Get();
}

// Has the factory make, under parent and in skin order, the sub-controls of from that wanted accepts.
template <class Wanted>
void CreateSubControls(const LControlDescriptor* from, const RCPtr<LControl>& parent, Wanted wanted) {
    const LSkinDescriptor::SubControlList* subControls = SubControlsOf(from);
    IControlFactoryServices* factory = GetCurrentControlFactory();
    if (subControls == nullptr || factory == nullptr) {
        return;
    }
    for (int32_t i = 0; i < subControls->GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& subControl = (*subControls)[static_cast<uint32_t>(i)];
        if (subControl && wanted(*subControl)) {
            factory->CreateChildControl(subControl, parent);
        }
    }
}

}  // namespace

WString LControl::GetDescriptorName(const ConstRCPtr<LControlDescriptor>& controlDescriptor) {
    return controlDescriptor ? controlDescriptor->GetName() : WString();
}

void LControl::RunCreationPhases(const RCPtr<LControl>& control, const ConstRCPtr<LControlDescriptor>& from,
                                 const RCPtr<LRootWindow>& window) {
    control->rootWindow = window;
    try {
        control->SetStringTableFromDescriptor(from);
        control->ApplyDescriptor(from);
        control->CreateChildren(from);
        control->Initialize();
        control->InitializeComplete();
    } catch (...) {
        // The half-built control and its children hold each other, and its registrations hold it: it lets
        // go of them all, so that it goes away with the caller's reference instead of living on unseen.
        control->Detach();
        control->ReleaseInternalReferences();
        throw;
    }
    // Handlers registered during the phases receive nothing until now.
    control->created = true;
}

void LControl::SetStringTableFromDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) {
    if (!controlDescriptor) {
        return;
    }
    if (!controlDescriptor->GetStringTable()) {
        // A descriptor applied again without a table takes the old one away, as a new start would have none.
        stringTable = nullptr;
        return;
    }
    const LStringTable& source = *controlDescriptor->GetStringTable();
    const RCPtr<LStringTable> own(new LStringTable(source.GetEntries()));
    own->primaryLanguage = source.primaryLanguage;
    own->secondaryLanguage = kLanguageEnglish;
    stringTable = own;
}

ORVORESULT LControl::CreateChildren(const ConstRCPtr<LControlDescriptor>& controlDescriptor) {
    children.RemoveAll();
    CreateSubControls(controlDescriptor.Get(), RCPtr<LControl>(this),
                      [](const LControlDescriptor& subControl) { return !IsDeferred(subControl); });
    UpdatePlacement();
    return S_OK;
}

RCPtr<LControl> LControl::FindOrCreateChild(const WString& childName) {
    if (const RCPtr<LControl>& existing = FindChild(childName)) {
        return existing;
    }
    CreateSubControls(descriptor.Get(), RCPtr<LControl>(this),
                      [&childName](const LControlDescriptor& subControl) { return subControl.GetName() == childName; });
    return FindChild(childName);
}

ORVORESULT LControl::Initialize() {
    notificationCenter = LNotificationCenterManager::GetInstance()->GetCenter(
        LNotificationCenterManager::GetApplicationCenterName());
    handlers = LNotificationHandler<LControl>::Create(this);
    ApplyCreateParams();
    if (!stringTable) {
        return S_OK;
    }
    toolTipText = WString();
    stringTable->GetString(u"TOOLTIP", toolTipText);
    LoadLocalHotKeys();
    return S_OK;
}

ORVORESULT LControl::ApplyCreateParams() {
    const LCreateParamTable* params = descriptor ? descriptor->GetCreateParams().Get() : nullptr;
    if (params == nullptr) {
        ApplyNotFocusableRule();
        return S_OK;
    }
    WString initialValue;
    if (params->GetValue(u"INITIAL_VALUE", initialValue)) {
        SetValue(initialValue.ToDouble());
    }
    ApplyNotFocusableRule();
    useParentToolTip = IsCreateParamTrue(u"USE_PARENT_TOOLTIP");
    wantsTab = IsCreateParamTrue(u"WANTS_TAB");
    return S_OK;
}

ORVORESULT LControl::InitializeComplete() { return S_OK; }

ORVORESULT LControl::AdjustWindowRect(RectD&) { return S_OK; }

bool LControl::IsCreateParamTrue(const char16_t* paramName) const {
    const LCreateParamTable* params = descriptor ? descriptor->GetCreateParams().Get() : nullptr;
    WString value;
    return params != nullptr && params->GetValue(paramName, value) && ReadsTrue(value);
}

void LControl::ApplyNotFocusableRule() {
    const LCreateParamTable* params = descriptor ? descriptor->GetCreateParams().Get() : nullptr;
    WString value;
    if (params != nullptr && params->GetValue(u"NOT_FOCUSABLE", value)) {
        SetNotFocusable(ReadsTrue(value));
    } else {
        SetNotFocusable(layout && layout->tabStop < 0);
    }
}

}  // namespace Orvo
