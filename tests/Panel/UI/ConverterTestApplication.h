#pragma once
// The converter's application object with the operating-system half answered by the test: its folders
// are scratch folders below TMPDIR, its root windows are made from the skin without native windows, and
// its settings go through the real settings manager. Everything the converter adds runs as in the program.
#include <filesystem>
#include <string>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Panel/UI/Application.h"
#include "System/FrameworkStringTable.h"
#include "System/LIniFileManager.h"
#include "support/StandInProgram.h"

namespace Orvo::Testing {

class ConverterTestApplication : public LApplication {
public:
    static RCPtr<ConverterTestApplication> Create(const RCPtr<LControlFactory>& factory) {
        return RCPtr<ConverterTestApplication>(new ConverterTestApplication(factory));
    }

    WString GetCompanyName() override { return WString(u"Corvex"); }
    WString GetProductName() override { return WString(u"Tessaly"); }
    WString GetProductVersion() override { return WString(u"1.0.2"); }
    WString GetApplicationName() override { return GetProductName(); }
    int32_t GetLanguageId() override { return 0x0409; }
    void ShowCursor(bool) override {}
    ORVORESULT SetCursorPos(int32_t, int32_t) override { return S_OK; }
    // Folder n is the scratch folder's "folder<n>".
    WString GetFolder(int32_t folderId) override {
        const std::filesystem::path path = scratch.Path() / ("folder" + std::to_string(folderId));
        std::filesystem::create_directories(path);
        return WString(path.string().c_str());
    }
    ORVORESULT GetKeyState(int32_t, bool& down, bool& toggled) override {
        down = false;
        toggled = false;
        return S_OK;
    }
    RectL GetVirtualScreenRect() override { return {0, 0, 1920, 1080}; }
    RCPtr<LIniFileManager> GetIniFileManager() override { return settings; }
    RCPtr<LRootWindow> CreateRootWindow(const ConstRCPtr<LControlDescriptor>& descriptor, bool, bool, bool,
                                        bool) override {
        if (!descriptor || !GetFactory()) {
            return nullptr;
        }
        const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, nullptr);
        const RCPtr<LControl> control = GetFactory()->CreateControlAndInitialize(descriptor, window);
        if (!control) {
            return nullptr;
        }
        window->SetRootControl(control);
        AddRootWindow(window);
        return window;
    }
    ORVORESULT CreateMainWindow(int32_t) override {
        return CreateRootWindowByName(GetMainControlName(), true, true, true, true) ? S_OK : E_FAIL;
    }
    void RunMessageLoop() override {}

    // Lets go of every root window and its tree (a root window and its root control hold each other).
    void DropRootWindows() {
        RCPtrArray<LRootWindow> windows;
        GetRootWindows(windows);
        for (int32_t i = 0; i < windows.GetCount(); ++i) {
            windows[static_cast<uint32_t>(i)]->SetRootControl(nullptr);
            RemoveRootWindow(windows[static_cast<uint32_t>(i)]);
        }
    }

    // How many settings files the manager opened.
    int32_t OpenCount() const { return settings->openCount; }

    // The real manager, counting the files it opens.
    class CountingSettings : public LIniFileManager {
    public:
        ORVORESULT Open(const WString& path, const WString& versionName, const WString& applicationName,
                        IniFileHandle& handle) override {
            ++openCount;
            return LIniFileManager::Open(path, versionName, applicationName, handle);
        }
        int32_t openCount = 0;
    };

    OrvoTest::StandInFolder scratch;
    RCPtr<CountingSettings> settings{new CountingSettings()};

protected:
    explicit ConverterTestApplication(const RCPtr<LControlFactory>& factory)
        : LApplication(factory, Orvo::GetFrameworkStringTable(), WString(u"tessaly")) {}
};

}  // namespace Orvo::Testing
