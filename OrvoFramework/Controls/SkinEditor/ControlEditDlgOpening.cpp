// LControlEditDlg: finding an editor by its key, opening one for a running control or a descriptor, and
// what names it: its key, its title and its information label.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Application/BusyIndicator.h"
#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/SkinIdentifier.h"
#include "Controls/SkinEditor/ControlEditDlg.h"

namespace Orvo {

namespace {

// Text the busy indicator shows while an editor is being opened.
constexpr char16_t kLoadingText[] = u"Loading Control Edit Dialog...";
// Name of the skin control that CreateEditorWindow asks the application to build as the editor's
// root window.
constexpr char16_t kEditorControlName[] = u"dialogControlEditor";
constexpr char16_t kNoRunningControl[] = u"<No Runtime Control Being Edited>";
// For a label whose skin gives no "LABEL" format.
constexpr char16_t kDefaultInfoFormat[] = u"%s : %s";

// The class of a running control as a developer reads it: "LButton", without the namespace.
WString RuntimeClassName(const LControl& control) {
    // The name typeid gives is the dynamic type of the control, so a subclass reached through an
    // LControl reference reports its own class.
    const char* mangled = typeid(control).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the pointer frees it with std::free when it
    // goes out of scope; status 0 means demangling succeeded.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           std::free);
    // If demangling fails, the raw type name is shown rather than nothing.
    std::string text = status == 0 && demangled ? demangled.get() : mangled;
    const std::string prefix = "Orvo::";
    // Every "Orvo::" is erased, not only the leading one, so namespaces inside template arguments
    // go as well.
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix)) {
        text.erase(at, prefix.size());
    }
    return WString(text.c_str());
}

}  // namespace

// Builds "owner|skin|name". A descriptor with no owner class starts with ROOT: an empty owner,
// skin "Main" and name "ok" give "ROOT|Main|ok". A null descriptor gives an empty key, which no
// named editor should match.
WString LControlEditDlg::GetEditorKey(const ConstRCPtr<LControlDescriptor>& descriptor) {
    if (!descriptor) {
        return WString();
    }
    const WString& ownerClass = descriptor->GetOwnerClassName();
    WString key = ownerClass.IsEmpty() ? WString(u"ROOT") : ownerClass;
    // Each part is set off, so that a class and a skin name cannot run together into another control's key.
    key += WString(u"|");
    key += descriptor->GetOwnerSkinName();
    key += WString(u"|");
    key += descriptor->GetName();
    return key;
}

// Linear search of the shared list, comparing each editor's name with the key that SetEditorName
// gave it. Null entries are skipped, and the first match is returned.
RCPtr<LControlEditDlg> LControlEditDlg::FindOpenEditorByKey(const WString& key) {
    const EditorList& editors = GetOpenEditors();
    for (int32_t i = 0; i < editors.GetCount(); ++i) {
        const RCPtr<LControlEditDlg>& editor = editors[static_cast<uint32_t>(i)];
        if (editor && editor->GetName() == key) {
            return editor;
        }
    }
    return nullptr;
}

RCPtr<LControlEditDlg> LControlEditDlg::FindOpenEditor(const RCPtr<LControl>& control) {
    return control ? FindOpenEditorByKey(GetEditorKey(control->GetDescriptor())) : nullptr;
}

// Returns nullptr when there is no application, no skinning skin or no window, or when the
// window's root control is not an LControlEditDlg.
RCPtr<LControlEditDlg> LControlEditDlg::CreateEditorWindow() {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    const RCPtr<LAppSkin> skin = FindSkinningSkin();
    if (app == nullptr || !skin) {
        return nullptr;
    }
    const RCPtr<LRootWindow> window = app->CreateRootWindowFromSkin(
        WString(kEditorControlName), skin->GetName().GetFullName(), true, true, true, false);
    return window ? RCPtr<LControlEditDlg>(dynamic_cast<LControlEditDlg*>(window->GetRootControl().Get())) : nullptr;
}

void LControlEditDlg::BringToTop() {
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    // A window without OS services is left where it is.
    if (IWindowOSServices* native = window ? window->GetWindowServices() : nullptr) {
        native->BringToTop();
    }
}

// Raises and returns an editor already open under the control's key, so a control never gets a
// second one. Otherwise it builds and shows a new window, then names, lists and loads it. The busy
// indicator stays up until the call returns.
RCPtr<LControlEditDlg> LControlEditDlg::OpenForControl(const RCPtr<LControl>& control) {
    const BusyIndicator busy(kLoadingText);
    if (const RCPtr<LControlEditDlg> open = FindOpenEditor(control)) {
        open->BringToTop();
        return open;
    }
    // FindOpenEditor gives nullptr for a null control, so this is the first point where a null
    // control ends the call.
    if (!control) {
        return nullptr;
    }
    const RCPtr<LControlEditDlg> editor = CreateEditorWindow();
    if (!editor) {
        return nullptr;
    }
    if (IWindowOSServices* native = editor->GetRootWindowRef()->GetWindowServices()) {
        native->Show(1);
    }
    editor->BringToTop();
    // The editor is named before it enters the open list, so FindOpenEditorByKey can match it as
    // soon as it is listed.
    editor->SetEditorName(GetEditorKey(control->GetDescriptor()));
    editor->EnterOpenEditors();
    // This sets editedControl before LoadDescriptor runs, so the info label can already name the
    // running class.
    editor->SetEditedControl(control);
    editor->LoadDescriptor(control->GetDescriptor());
    // The baseline is taken last, after the descriptor is loaded.
    editor->MarkBaseline();
    return editor;
}

// Works like OpenForControl, but without a running control. An editor that is already open is
// shown as well as raised. Here the busy indicator covers only the setup of a new editor.
RCPtr<LControlEditDlg> LControlEditDlg::OpenForDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor,
                                                          const StringArray& path) {
    if (!descriptor) {
        return nullptr;
    }
    const WString key = GetEditorKey(descriptor);
    if (const RCPtr<LControlEditDlg> open = FindOpenEditorByKey(key)) {
        if (IWindowOSServices* native = open->GetRootWindowRef() ? open->GetRootWindowRef()->GetWindowServices()
                                                                 : nullptr) {
            native->Show(1);
        }
        open->BringToTop();
        return open;
    }
    const RCPtr<LControlEditDlg> editor = CreateEditorWindow();
    if (!editor) {
        return nullptr;
    }
    const BusyIndicator busy(kLoadingText);
    if (IWindowOSServices* native = editor->GetRootWindowRef()->GetWindowServices()) {
        native->Show(1);
    }
    editor->BringToTop();
    editor->SetEditorName(key);
    editor->EnterOpenEditors();
    // Skips the copy when the caller passes the editor's own parentPath.
    if (&path != &editor->parentPath) {
        editor->parentPath = path;
    }
    editor->LoadDescriptor(descriptor);
    editor->MarkBaseline();
    return editor;
}

// A child is renamed through its parent's child collection rather than by setting name directly.
// Only an editor without a parent sets name itself.
void LControlEditDlg::SetEditorName(const WString& key) {
    if (const RCPtr<LControl>& parentControl = GetParent()) {
        parentControl->GetChildren().RenameChild(this, key);
    } else {
        name = key;
    }
}

// A null control leaves the current editedControl and the label unchanged.
ORVORESULT LControlEditDlg::SetEditedControl(const RCPtr<LControl>& control) {
    if (!control) {
        return E_FAIL;
    }
    editedControl = control;
    ShowControlInfo();
    return S_OK;
}

// Prefers the descriptor being edited over the running control's descriptor. For a descriptor "ok"
// of class LButton, running as LButton, the default format gives "ok : LButton  {LButton}".
void LControlEditDlg::ShowControlInfo() {
    const RCPtr<LControl>& label = FindChild(WString(u"controlInfoLabel"));
    if (!label) {
        return;
    }
    const ConstRCPtr<LControlDescriptor> shown =
        workingDescriptor ? ConstRCPtr<LControlDescriptor>(workingDescriptor)
                          : (editedControl ? editedControl->GetDescriptor() : nullptr);
    WString classText = shown ? shown->GetClassName() : WString();
    classText += WString(u"  {");
    classText += editedControl ? RuntimeClassName(*editedControl) : WString(kNoRunningControl);
    classText += WString(u"}");
    // If the label's skin has no LABEL string, the format is empty and the default is used.
    WString format = label->GetString(WString(u"LABEL"));
    if (format.IsEmpty()) {
        format = WString(kDefaultInfoFormat);
    }
    label->SetText(WString(format.GetString(), shown ? shown->GetName() : WString(), classText));
}

// Title is "skin : class : name", or "ROOT : class : name". With edits and a count of 3 it becomes
// "(*3) ROOT : LButton : ok".
ORVORESULT LControlEditDlg::UpdateTitle(uint32_t count) {
    WString title;
    if (workingDescriptor) {
        const RCPtr<LControlIdentifier>& identifier = workingDescriptor->GetIdentifier();
        // ROOT is used when there is no owner class or no identifier, so GetSkin is only reached
        // through an identifier.
        title = workingDescriptor->GetOwnerClassName().IsEmpty() || !identifier
                    ? WString(u"ROOT")
                    : identifier->GetSkin()->ToString();
        title += WString(u" : ");
        title += workingDescriptor->GetClassName();
        title += WString(u" : ");
        title += workingDescriptor->GetName();
    }
    if (IsEdited()) {
        title = WString(u"(*%u) ", count) + title;
    }
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    if (!window) {
        return E_FAIL;
    }
    // The same title is set on the root control and on the native window. Only the missing window
    // or missing services are reported as failure.
    if (const RCPtr<LControl>& root = window->GetRootControl()) {
        root->SetText(title);
    }
    IWindowOSServices* native = window->GetWindowServices();
    if (native == nullptr) {
        return E_FAIL;
    }
    native->SetTitle(title);
    return S_OK;
}

}  // namespace Orvo
