#pragma once
// LControlFactory: the one object through which the program reaches its skin model. It owns the
// application descriptor and the JSON storage backend, remembers the current application skin and
// language, and maps each skin class name ("Framework.Button") to the function that creates a control of
// that class, so every control is made from its descriptor, never by class name in code.
//
// The control operations (attaching a root window, applying a descriptor, finding a child) are templates
// over the control class: the factory is built before the control base, and they are instantiated where
// LControl is complete.
#include <map>
#include <memory>

#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ApplicationDescriptorSource.h"
#include "ControlBase/Skin/ControlCreateFunction.h"
#include "ControlBase/Skin/IControlFactoryServices.h"
#include "ControlBase/Skin/JsonSkinStorageBackend.h"

namespace Orvo {

class LControlFactory;
class XmlSkinStorageBackend;
using ControlFactoryRCPtr = RCPtr<LControlFactory>;

// Which form of the descriptor the last load read.
enum SkinStorageKind : int32_t {
    SKIN_STORAGE_NONE = 0,
    SKIN_STORAGE_XML = 1,
    SKIN_STORAGE_JSON = 2,
};

class LControlFactory : public virtual LRefCountedObject,
                        public IControlFactoryServices,
                        public IApplicationDescriptorSource {
public:
    // A factory for the application name (the "ProductName" of the version resource), with nothing loaded.
    static ControlFactoryRCPtr Create(const WString& name);
    ~LControlFactory() override;

    // ---- Class registry ----
    // 0; a class already registered keeps its first function.
    ORVORESULT RegisterControlClass(const WString& className, ControlCreateFunction function);
    // 0 with the registered function; an unregistered class (exact, case-sensitive) throws a Runtime Error.
    ORVORESULT GetControlCreateFunction(const WString& className, ControlCreateFunction* out) const;
    // The descriptor's cached function, looked up and cached on first use (throws like the above).
    ControlCreateFunction ResolveCreateFunction(const ConstRCPtr<LControlDescriptor>& descriptor) const;

    // ---- Creating controls ----
    // A child of parent made from descriptor; null for a class registered with a null function.
    template <class Control = LControl, class RootWindow = LRootWindow>
    RCPtr<Control> CreateControl(const ConstRCPtr<LControlDescriptor>& descriptor, const RCPtr<Control>& parent);
    // The top control of rootWindow, attached to it.
    template <class Control = LControl, class RootWindow = LRootWindow>
    RCPtr<Control> CreateControlAndInitialize(const ConstRCPtr<LControlDescriptor>& descriptor,
                                              const RCPtr<RootWindow>& rootWindow);
    // The top-level control name of skin (null: the current skin), made visible and attached to rootWindow.
    template <class Control = LControl, class RootWindow = LRootWindow>
    RCPtr<Control> CreateTopLevelControl(const WString& name, const RCPtr<RootWindow>& rootWindow,
                                         const ConstRCPtr<LAppSkin>& skin);
    // Hands control the descriptor of its name from the current skin; E_FAIL for null or no such descriptor.
    template <class Control = LControl>
    ORVORESULT ApplyTopLevelDescriptor(const RCPtr<Control>& control);
    // The string table of control's direct child childName; null without control or child.
    template <class Control = LControl>
    RCPtr<LStringTable> GetControlStringTable(const RCPtr<Control>& control, const WString& childName);

    // The first top-level descriptor named exactly name in skin (null: the current skin); null when absent
    // or when there is no current skin.
    ConstRCPtr<LControlDescriptor> FindTopLevelDescriptor(const WString& name, const ConstRCPtr<LAppSkin>& skin) const;
    // A clone of templateDescriptor under newName with layout.
    ConstRCPtr<LControlDescriptor> CloneControlDescriptor(const ConstRCPtr<LControlDescriptor>& templateDescriptor,
                                                          const RCPtr<LLayoutDescriptor>& layout,
                                                          const WString& newName) const;

    // ---- Skins and languages ----
    // Stores index as given.
    ORVORESULT SetCurrentSkinIndex(int32_t index);
    int32_t GetCurrentSkinIndex() const { return m_currentSkinIndex; }
    // Selects a saved skin index held to 0 .. count - 1 (a negative one gives 0); E_FAIL, and nothing
    // selected, when the descriptor has no skin.
    ORVORESULT SelectSavedSkin(int32_t savedIndex);
    int32_t GetSkinCount() const;
    RCPtr<LStringTable> GetSkinStringTable() const;
    // The current skin's default font: 0 when anything came from the skin, 1 when only the size default
    // (9.0) was written, E_FAIL without a current skin.
    ORVORESULT GetSkinFont(WString& family, float& size, int32_t& style) const;
    ConstRCPtr<LStringTable> GetBuiltInStringTable() const;
    RCPtr<LApplicationDescriptor> GetApplicationDescriptor() override;
    ORVORESULT SetApplicationDescriptor(const RCPtr<LApplicationDescriptor>& descriptor);
    int32_t GetCurrentLanguage() const { return m_currentLanguage; }
    SkinStorageKind GetStorageKind() const { return m_storageKind; }
    const WString& GetName() const { return m_name; }

    // ---- Loading and saving ----
    // Reads the JSON descriptor from the skin-source folder (when set) or root ("::": the resources),
    // chooses the language from userLanguage, and falls back to the XML form. The skin index is 0 after.
    ORVORESULT LoadApplication(const WString& root, int32_t userLanguage);
    // Writes descriptor into the skin-source folder: E_FAIL without one; else the backend's result.
    ORVORESULT SaveApplication(const RCPtr<LApplicationDescriptor>& descriptor);
    // "::APP_STRINGS", "::FRAMEWORK_STRINGS", "::APP_SKINS" for the root "::" exactly; else the root joined
    // with "StringTables.xml", "FrameworkStrings.xml" and "Skins.xml".
    static void GetXmlSourcePaths(const WString& root, WString& appStrings, WString& frameworkStrings, WString& skins);

    // ---- Storage facade ----
    RCPtr<LLookDescriptorBase> LoadLook(const WString& name);
    RCPtr<LNonClientList> LoadNonClientList(const WString& name);
    ConstRCPtr<LVisualPartDescriptor> LoadPart(const WString& name);
    StringArray GetImageNames() const;
    WString GetImagePath(const WString& imageName) const;
    StringArray GetLookNames() const;
    StringArray GetNonClientListNames() const;
    StringArray GetPartNames() const;
    JsonSkinStorageBackend& GetJsonBackend() { return *m_jsonBackend; }

    // IControlFactoryServices: the shared component loaders and names for the skin registries.
    RCPtr<LRefCountedObject> LoadSharedComponent(SharedComponentKind kind, const WString& name) override;
    int32_t GetSharedComponentNames(SharedComponentKind kind, StringArray& names) override;
    // CreateControl for the framework's own control class.
    RCPtr<LControl> CreateChildControl(const ConstRCPtr<LControlDescriptor>& descriptor,
                                       const RCPtr<LControl>& parent) override;

    // A never-destroyed null reference, handed to create functions for "no parent" and "no root window".
    template <class T>
    static const RCPtr<T>& NullReference() {
        static const RCPtr<T>* none = new RCPtr<T>();
        return *none;
    }

private:
    explicit LControlFactory(const WString& name);
    // The current skin; null without a descriptor or with the index outside 0 .. count - 1.
    ConstRCPtr<LAppSkin> GetCurrentSkin() const;
    // Builds the descriptor from the XML form under root; no descriptor is built when a source fails.
    ORVORESULT LoadXmlApplication(const WString& root, int32_t userLanguage);

    WString m_name;
    int32_t m_currentLanguage = -1;
    RCPtr<LApplicationDescriptor> m_descriptor;
    int32_t m_currentSkinIndex = -1;
    std::map<WString, ControlCreateFunction> m_classes;
    SkinStorageKind m_storageKind = SKIN_STORAGE_NONE;
    std::unique_ptr<JsonSkinStorageBackend> m_jsonBackend;
    std::unique_ptr<XmlSkinStorageBackend> m_xmlBackend;
    WString m_skinSourceFolder;
};

// Whether a root window for layout gets a sizing frame: not when all four size limits refer to another
// control or the children, nor when a non-zero minimum equals the maximum on both axes.
bool IsRootLayoutResizable(const RCPtr<LLayoutDescriptor>& layout);
// The screen rectangle (x, y, width, height) of a new top-level window for layout, laid out against the
// active root window (else the first one), the virtual screen and the cursor, at that window's scale.
// E_FAIL, out untouched, while the application has no root window; E_INVALIDARG without a layout.
ORVORESULT ComputeRootWindowRect(const RCPtr<LLayoutDescriptor>& layout, RectL& out);

// ---- Templates ----

template <class Control, class RootWindow>
RCPtr<Control> LControlFactory::CreateControl(const ConstRCPtr<LControlDescriptor>& descriptor,
                                              const RCPtr<Control>& parent) {
    const ControlCreateFunction function = ResolveCreateFunction(descriptor);
    if (function == nullptr) {
        return nullptr;
    }
    return function(parent, RCPtr<LControlDescriptor>(descriptor), NullReference<RootWindow>());
}

template <class Control, class RootWindow>
RCPtr<Control> LControlFactory::CreateControlAndInitialize(const ConstRCPtr<LControlDescriptor>& descriptor,
                                                           const RCPtr<RootWindow>& rootWindow) {
    const ControlCreateFunction function = ResolveCreateFunction(descriptor);
    if (function == nullptr) {
        return nullptr;
    }
    RCPtr<Control> control = function(NullReference<Control>(), RCPtr<LControlDescriptor>(descriptor), rootWindow);
    if (control) {
        control->SetRootWindow(rootWindow);
    }
    return control;
}

template <class Control, class RootWindow>
RCPtr<Control> LControlFactory::CreateTopLevelControl(const WString& name, const RCPtr<RootWindow>& rootWindow,
                                                      const ConstRCPtr<LAppSkin>& skin) {
    const ConstRCPtr<LControlDescriptor> descriptor = FindTopLevelDescriptor(name, skin);
    if (!descriptor) {
        return nullptr;
    }
    if (descriptor->GetLayout()) {
        descriptor->GetLayout()->visible = true;
    }
    return CreateControlAndInitialize<Control, RootWindow>(descriptor, rootWindow);
}

template <class Control>
ORVORESULT LControlFactory::ApplyTopLevelDescriptor(const RCPtr<Control>& control) {
    if (!control) {
        return E_FAIL;
    }
    const ConstRCPtr<LControlDescriptor> descriptor = FindTopLevelDescriptor(control->GetName(), nullptr);
    if (!descriptor) {
        return E_FAIL;
    }
    return control->ApplyDescriptor(descriptor);
}

template <class Control>
RCPtr<LStringTable> LControlFactory::GetControlStringTable(const RCPtr<Control>& control, const WString& childName) {
    if (!control) {
        return nullptr;
    }
    const RCPtr<Control> child = control->FindChild(childName);
    return child ? child->GetStringTable() : nullptr;
}

}  // namespace Orvo
