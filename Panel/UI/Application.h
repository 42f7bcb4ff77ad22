#pragma once
// LApplication: the converter's application object. It tells the framework what is particular to this
// program (its settings files and their dictionary, its main control, its cursors, its renderer, whether
// it may close now), registers the program's own control classes at start-up and makes the process's one
// sample converter, which the main control and the conversion queue read from here.
#include "Application/ApplicationBase.h"
#include "Panel/Engine/LSampleFormatAndSampleRateConverter.h"
#include "Panel/UI/ConverterServices.h"

namespace Orvo {
class LControlFactory;
}

// The application's identifier: the main window's class name and, followed by "Prevent", the name of the
// lock that keeps the program to one instance.
const Orvo::WString& GetApplicationID();

class LApplication : public Orvo::LApplicationBase, public Orvo::IConverterServices {
public:
    // The class the application builds on; the framework's operating-system half.
    using ApplicationBaseClass = Orvo::LApplicationBase;

    // Which settings file GetSettingsFile opens.
    static constexpr int32_t kAppSettingsFile = 0;
    static constexpr int32_t kUserSettingsFile = 1;

    LApplication(const Orvo::RCPtr<Orvo::LControlFactory>& factory,
                 const Orvo::ConstRCPtr<Orvo::LStringTable>& frameworkStrings, const Orvo::WString& commandLine);
    ~LApplication() override;

    // The framework's start-up, then the program's own control classes and its sample converter. A failed
    // framework start-up is returned at once, with neither made.
    ORVORESULT RunApplicationStartup() override;
    // The four control classes of the program, under the skin class names its descriptor uses.
    static void RegisterControlClasses(const Orvo::RCPtr<Orvo::LControlFactory>& factory);

    Orvo::WString GetSettingsVersionName() override { return Orvo::WString(u"1_0_0"); }
    Orvo::WString GetMainControlName() override { return Orvo::WString(u"mainControl"); }
    int32_t GetRendererType() override;
    // The program's own drop cursors; no cursor for the split, rotate and magnifier names; the system
    // cursors for the rest.
    int32_t GetCursor(const Orvo::WString& cursorName) override;
    // 0 "AppSettings.ini" in the common data folder, 1 "UserSettings.ini" in the user's; each opened on
    // its first request and kept. Null for any other kind.
    Orvo::IniFileHandle GetSettingsFile(int32_t which) override;
    // The main control's child "statusBar", when the first root window has one; the converter's skin has
    // none.
    Orvo::RCPtr<Orvo::LStatusBar> GetStatusBar() override;
    // False only when a conversion runs and the user chooses to let it go on.
    bool CanExit() override;
    Orvo::WString GetApplicationID() override { return ::GetApplicationID(); }

    // ---- What the main control asks of the program (installed at start-up) ----
    const Orvo::StringArray& GetSupportedExtensions() override;
    // Asks through the skin's "outputFileExistsDialog"; false when it cannot be made.
    bool AskOutputFileExists(const Orvo::WString& destinationPath, OutputFileExistsAnswer& answer) override;

    // The process's sample converter; null before start-up.
    const Orvo::ConstRCPtr<Orvo::LSampleFormatAndSampleRateConverter>& GetConverter() const { return m_converter; }

private:
    Orvo::IniFileHandle OpenSettingsFile(int32_t folderId, const char16_t* fileName);

    Orvo::IniFileHandle m_appSettings = nullptr;
    Orvo::IniFileHandle m_userSettings = nullptr;
    Orvo::ConstRCPtr<Orvo::LSampleFormatAndSampleRateConverter> m_converter;
    bool m_servicesInstalled = false;
    Orvo::IConverterServices* m_previousServices = nullptr;
};
