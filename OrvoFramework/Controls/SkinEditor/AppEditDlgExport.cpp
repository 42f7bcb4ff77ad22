// LAppEditDlg: saving the descriptor with the generated sources, and the localisation spreadsheet commands.
#include "Controls/SkinEditor/AppEditDlg.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "Application/BusyIndicator.h"
#include "Application/FrameworkApp.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/MenuDescriptor.h"
#include "Notification/MenuActivationParam.h"
#include "Tools/ControlClassManifest.h"
#include "Tools/GeneratedFile.h"
#include "Tools/LocalizationSpreadsheet.h"
#include "Tools/SkeletonSources.h"

namespace Orvo {

namespace {

// OK with the error icon.
constexpr uint32_t kErrorBoxType = 0x10;
constexpr char16_t kExportFailedCaption[] = u"Export Failed";
// LFrameworkApp::GetFolder's id of the user's documents folder.
constexpr int32_t kDocumentsFolder = 4;

// Whether the activation names the menu item of notificationName (menus of other owners reach the same
// root window).
bool IsActivationOf(const ConstRCPtr<LNotification>& notification, const char16_t* notificationName) {
    const auto* param =
        notification ? dynamic_cast<const LMenuActivationParam*>(notification->payload.Get()) : nullptr;
    const ConstRCPtr<LMenuDescriptor> menu = param ? param->GetItem<LMenuDescriptor>() : nullptr;
    if (!menu || param->index < 0 || param->index >= menu->items.GetCount()) {
        return false;
    }
    const RCPtr<LMenuItemDescriptor>& item = menu->items[static_cast<uint32_t>(param->index)];
    return item && item->notificationName == notificationName;
}

WString SaveFailureText(ORVORESULT result, const WString& reason) {
    if (!SkinUtils::HasSkinSourceFolder()) {
        return WString(u"The skin files cannot be written: no skin-source folder is set. The changes are kept but "
                       u"remain unsaved.");
    }
    WString text(u"The skin files could not be written to the skin-source folder ");
    text += SkinUtils::GetSkinSourceFolder();
    text += WString(u" (error ");
    text += WString(u"0x%08x", static_cast<uint32_t>(result));
    text += WString(u"). The changes are kept but remain unsaved.");
    if (!reason.IsEmpty()) {
        text += WString(u"\n\n");
        text += reason;
    }
    return text;
}

}  // namespace

int LAppEditDlg::ExportSkinFiles(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    SaveAndGenerate();
    return 0;
}

ORVORESULT LAppEditDlg::ExportOpenEditor() {
    const RCPtr<LAppEditDlg> editor = GetOpenEditor();
    if (!editor) {
        return E_FAIL;
    }
    return editor->SaveAndGenerate() < 0 ? E_FAIL : S_OK;
}

ORVORESULT LAppEditDlg::SaveAndGenerate() {
    const BusyIndicator busy(u"Writing Skin Files...");
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    const RCPtr<LControlFactory> factory = app ? app->GetFactory() : nullptr;
    if (!factory) {
        return E_FAIL;
    }
    // The factory's descriptor: the working one once an edit was applied, else the one the editor opened on.
    const RCPtr<LApplicationDescriptor> saved = factory->GetApplicationDescriptor();
    ORVORESULT result = E_FAIL;
    WString reason;
    try {
        result = factory->SaveApplication(saved);
    } catch (const std::exception& error) {
        result = E_FAIL;
        reason = WString(error.what());
    }
    if (result < 0) {
        // Nothing counts as saved: the title keeps its mark and no editor takes a new baseline.
        ShowExportFailure(SaveFailureText(result, reason));
        return result;
    }
    stringsImported = false;
    WString why;
    if (!GenerateSources(why)) {
        WString text(u"The skin files were saved, but the generated sources (the class manifest, the class "
                     u"registrations or the skeleton sources) could not all be written.");
        if (!why.IsEmpty()) {
            text += WString(u"\n\n") + why;
        }
        ShowExportFailure(text);
    }
    if (const RCPtr<LNotificationCenter> center = GetApplicationCenter()) {
        center->Post(LNotification::Create(kAppEditsExported));
    }
    ResetSavedCopy();
    return result;
}

bool LAppEditDlg::GenerateSources(WString& reason) {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    const RCPtr<LControlFactory> factory = app ? app->GetFactory() : nullptr;
    const RCPtr<LApplicationDescriptor> application = factory ? factory->GetApplicationDescriptor() : nullptr;
    if (!application) {
        return false;
    }
    try {
        // Each runs whatever the one before gave, as a developer fixes them one by one.
        const ORVORESULT manifest = SkinUtils::ExportControlClassManifest();
        const ORVORESULT registrations = SkinUtils::ExportControlClassRegistrations();
        const ORVORESULT skeletons =
            SkinUtils::GenerateSkeletonSources(*application, app->GetFrameworkControlClassNames());
        return manifest >= 0 && registrations >= 0 && skeletons >= 0;
    } catch (const nlohmann::json::exception& error) {
        // A manifest edited by hand into invalid JSON: the generators all read it, and its reader says what is
        // wrong in it.
        reason = SkinUtils::JoinPath(SkinUtils::GetCodeExportAppSkinsFolder(),
                                     WString(SkinStorageNames::kControlClassManifest)) +
                 WString(u": ") + WString(error.what());
        return false;
    } catch (const std::exception& error) {
        reason = WString(error.what());
        return false;
    }
}

void LAppEditDlg::ShowExportFailure(const WString& text) {
    if (LFrameworkApp* app = LFrameworkApp::GetInstance()) {
        app->MessageBox(text, WString(kExportFailedCaption), kErrorBoxType);
    }
}

// ---- Localisation spreadsheet ----

int LAppEditDlg::ExportLocalizationSpreadsheet(const ConstRCPtr<LNotificationDistributor>&,
                                               const ConstRCPtr<LNotification>& notification) {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    if (!IsActivationOf(notification, kMenuExportStrings) || !workingDescriptor || app == nullptr) {
        return 0;
    }
    Orvo::ExportLocalizationSpreadsheet(*workingDescriptor, app->GetFolder(kDocumentsFolder));
    return 0;
}

int LAppEditDlg::ImportLocalizationSpreadsheet(const ConstRCPtr<LNotificationDistributor>&,
                                               const ConstRCPtr<LNotification>& notification) {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    if (!IsActivationOf(notification, kMenuImportStrings) || !workingDescriptor || app == nullptr) {
        return 0;
    }
    if (Orvo::ImportLocalizationSpreadsheet(*workingDescriptor, app->GetFolder(kDocumentsFolder)) > 0) {
        // The texts changed in place in tables every copy shares, so only this flag can tell.
        stringsImported = true;
        UpdateTitle();
    }
    return 0;
}

}  // namespace Orvo
