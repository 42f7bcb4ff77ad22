/*
 * Sets up the program's application object. Start-up registers the program's control classes and
 * creates the converter from LJuceSampleFormatAndSampleRateConverter::Create. It publishes that
 * converter in the process-wide converter slot, then installs this object as the converter
 * services and keeps whatever was installed before. The destructor undoes each step only where the
 * slot still holds what this object put there. Settings files are opened on first request and
 * cached, and the status bar is looked up by name on the first root window.
 */
#include "Panel/UI/Application.h"

#include "Application/RootWindow.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/StatusBar.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/Engine/LJuceSampleFormatAndSampleRateConverter.h"
#include "Renderer/Renderer.h"
#include "System/LIniFileManager.h"
#include "Utilities/Storage/FilePaths.h"

using namespace Orvo;

// A function-local static: the string is built on the first call, and every call returns a
// reference to that one string.
const WString& GetApplicationID() {
    static const WString id(u"TamselVidavuSampleConverter");
    return id;
}

LApplication::LApplication(const RCPtr<LControlFactory>& factory, const ConstRCPtr<LStringTable>& frameworkStrings,
                           const WString& commandLine)
    : ApplicationBaseClass(factory, frameworkStrings, commandLine) {}

LApplication::~LApplication() {
    // The previous services come back only while this object is still the one installed; a later
    // installer's registration is left alone.
    if (m_servicesInstalled && GetConverterServices() == this) {
        SetConverterServices(m_previousServices);
    }
    // The queue reads the converter through the process-wide slot: it leaves with the application.
    if (m_converter && GetApplicationSampleConverter().Get() == m_converter.Get()) {
        SetApplicationSampleConverter(nullptr);
    }
    m_converter = nullptr;
}

ORVORESULT LApplication::RunApplicationStartup() {
    const ORVORESULT result = ApplicationBaseClass::RunApplicationStartup();
    if (FAILED(result)) {
        return result;
    }
    RegisterControlClasses(GetFactory());
    // m_converter holds the reference that keeps the converter alive while the process-wide slot
    // points at it.
    m_converter = ConstRCPtr<LSampleFormatAndSampleRateConverter>(LJuceSampleFormatAndSampleRateConverter::Create().Get());
    SetApplicationSampleConverter(m_converter);
    // Services are installed last, once the converter exists; the value returned is the earlier
    // one, which the destructor puts back.
    m_previousServices = SetConverterServices(this);
    m_servicesInstalled = true;
    return result;
}

int32_t LApplication::GetRendererType() { return LRenderer::RENDERER_GDIPLUS; }

IniFileHandle LApplication::GetSettingsFile(int32_t which) {
    switch (which) {
        case kAppSettingsFile:
            // A failed open leaves the cached handle null, so the next request tries to open it
            // again.
            if (!m_appSettings) {
                m_appSettings = OpenSettingsFile(FOLDER_COMMON_APP_DATA, u"AppSettings.ini");
            }
            return m_appSettings;
        case kUserSettingsFile:
            if (!m_userSettings) {
                m_userSettings = OpenSettingsFile(FOLDER_LOCAL_APP_DATA, u"UserSettings.ini");
            }
            return m_userSettings;
        // Any other kind gets no file and caches nothing.
        default:
            return nullptr;
    }
}

// Builds "<folder><separator><fileName>" and opens it with the settings version and product name.
// Open's result code is not read: the handle is returned as Open left it, null when it set
// nothing.
IniFileHandle LApplication::OpenSettingsFile(int32_t folderId, const char16_t* fileName) {
    const RCPtr<LIniFileManager> manager = GetIniFileManager();
    if (!manager) {
        return nullptr;
    }
    WString path = GetFolder(folderId);
    // A one-character, zero-terminated array, so the single separator becomes a WString.
    const char16_t separator[] = {kPathSeparator, 0};
    path += WString(separator);
    path += WString(fileName);
    IniFileHandle handle = nullptr;
    manager->Open(path, GetSettingsVersionName(), GetProductName(), handle);
    return handle;
}

RCPtr<LStatusBar> LApplication::GetStatusBar() {
    const RCPtrArray<LRootWindow, 1, 0>& windows = GetRootWindowList();
    // Only the first root window is consulted; a missing window or root control at any step gives
    // null.
    if (windows.GetCount() == 0 || !windows[0u] || !windows[0u]->GetRootControl()) {
        return nullptr;
    }
    const RCPtr<LControl>& child = windows[0u]->GetRootControl()->FindChild(WString(u"statusBar"));
    // The cast gives null when no child is named "statusBar" or when that child is not an
    // LStatusBar.
    return RCPtr<LStatusBar>(dynamic_cast<LStatusBar*>(child.Get()));
}
