#pragma once
// The converter's main control as the program builds it: a small JSON skin with the children its
// Initialize binds, loaded by the real control factory and started by the real application core, in a root
// window over a test native window. The converter, the converter services, message boxes and the folder
// dialog are the tests' own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "Controls/Button.h"
#include "Controls/CheckedListBox.h"
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/ProgressBar.h"
#include "Controls/TextBox.h"
#include "ObjectBase/Holder.h"
#include "OrvoFramework/Controls/ListBoxFixture.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/Engine/ConversionNotifications.h"
#include "Panel/UI/ConverterServices.h"
#include "Panel/UI/MainControl.h"
#include "System/FileDialogServiceAccess.h"
#include "support/FakeWindowServices.h"
#include "support/ScriptedFileDialogService.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/StandInApplication.h"

namespace Orvo::Testing {

// A converter whose lengths and results a test sets; it records the files it converts, in order, and can
// hold a conversion until the test lets it go.
class ScriptedSampleConverter : public LSampleFormatAndSampleRateConverter {
public:
    int32_t Convert(const ConversionSource& source, const ConversionDestination&) override {
        {
            std::unique_lock lock(mutex);
            converted.push_back(source.path.ToUTF8().GetString());
            const int start = ++started;
            changed.notify_all();
            changed.wait(lock, [&] { return start < holdFrom; });
        }
        stopped = false;
        // The whole file in one block, half of it written.
        const int64_t length = GetLength(source.path.ToUTF8().GetString());
        Distribute(LNotification::Create(NID_FILE_CONVERSION_PROGRESS,
                                         LHolder<ProgressStatus>::Create(ProgressStatus{length, length, length, 1.0})));
        {
            std::lock_guard lock(mutex);
            ++finished;
            changed.notify_all();
        }
        if (stopped) {
            return RESULT_CANCELLED;
        }
        const auto found = results.find(source.path.ToUTF8().GetString());
        return found == results.end() ? RESULT_SUCCESS : found->second;
    }
    int32_t GetLengthInSamples(const WString& path) override {
        return static_cast<int32_t>(static_cast<uint32_t>(GetFullLengthInSamples(path)));
    }
    int64_t GetFullLengthInSamples(const WString& path) override {
        const std::string key = path.ToUTF8().GetString();
        {
            std::unique_lock lock(mutex);
            measuring.push_back(key);
            changed.notify_all();
            changed.wait(lock, [&] { return !holdingMeasures || key.rfind(heldPrefix, 0) != 0; });
        }
        return GetLength(key);
    }
    double GetSampleRate(const WString&) override { return 44100.0; }
    int32_t Cancel() override {
        stopped = true;
        return 0;
    }

    // Holds every measurement of a source's length (whose path begins with prefix) until ReleaseMeasures, as a
    // slow medium would.
    void HoldMeasures(const std::string& prefix = "") {
        std::lock_guard lock(mutex);
        holdingMeasures = true;
        heldPrefix = prefix;
    }
    void ReleaseMeasures() {
        std::lock_guard lock(mutex);
        holdingMeasures = false;
        changed.notify_all();
    }
    [[nodiscard]] ::testing::AssertionResult WaitForMeasures(size_t count) {
        return WaitUntil("measurements began", count, [&] { return measuring.size(); });
    }
    // The paths measured so far, in the order the measurements began.
    std::vector<std::string> Measured() {
        std::lock_guard lock(mutex);
        return measuring;
    }
    // Holds every conversion after it started until Release.
    void Hold() { HoldFrom(1); }
    // Holds the conversions from the start-th on (counted from 1 over the converter's life) until Release.
    void HoldFrom(int start) {
        std::lock_guard lock(mutex);
        holdFrom = start;
    }
    void Release() {
        std::lock_guard lock(mutex);
        holdFrom = INT_MAX;
        changed.notify_all();
    }
    [[nodiscard]] ::testing::AssertionResult WaitForStarts(int count) {
        return WaitUntil("conversions started", count, [&] { return started; });
    }
    // Waits until count conversions have returned.
    [[nodiscard]] ::testing::AssertionResult WaitForFinished(int count) {
        return WaitUntil("conversions returned", count, [&] { return finished.load(); });
    }
    std::vector<std::string> Converted() {
        std::lock_guard lock(mutex);
        return converted;
    }

    std::map<std::string, int32_t> lengths;
    // Conversions that have returned.
    std::atomic<int> finished{0};
    std::map<std::string, int64_t> lengths64;
    std::map<std::string, int32_t> results;

private:
    // Waits, at most kWaitLimit, until reached() counts to count. A wait that runs out lets every held conversion
    // and measurement go, so that the run, and with it the test, ends with the failure rather than hanging.
    template <typename Count, typename Reached>
    ::testing::AssertionResult WaitUntil(const char* what, Count count, Reached reached) {
        std::unique_lock lock(mutex);
        if (changed.wait_for(lock, kWaitLimit, [&] { return reached() >= count; })) {
            return ::testing::AssertionSuccess();
        }
        const auto seen = reached();
        holdFrom = INT_MAX;
        holdingMeasures = false;
        changed.notify_all();
        return ::testing::AssertionFailure() << seen << " of " << count << " " << what << " within "
                                             << kWaitLimit.count() << " s";
    }

    int64_t GetLength(const std::string& key) const {
        if (const auto found = lengths64.find(key); found != lengths64.end()) {
            return found->second;
        }
        const auto found = lengths.find(key);
        return found == lengths.end() ? 1000 : found->second;
    }

    // As long as the window's own waits for the worker.
    static constexpr std::chrono::seconds kWaitLimit{60};

    std::mutex mutex;
    std::condition_variable changed;
    int holdFrom = INT_MAX;
    bool holdingMeasures = false;
    std::string heldPrefix;
    std::vector<std::string> measuring;
    int started = 0;
    std::vector<std::string> converted;
    std::atomic<bool> stopped{false};
};

// The program's side of the main control: the accepted extensions and the file-exists question, answered
// from a script (nothing queued: the dialog could not be shown).
class FakeConverterServices : public IConverterServices {
public:
    FakeConverterServices() {
        for (const char16_t* extension : {u".aif", u".aiff", u".asf", u".bwf", u".flac", u".mp3", u".ogg", u".wav",
                                          u".wm", u".wma", u".wmv"}) {
            extensions.Add(WString(extension));
        }
    }
    const StringArray& GetSupportedExtensions() override { return extensions; }
    bool AskOutputFileExists(const WString& destinationPath, OutputFileExistsAnswer& answer) override {
        asked.emplace_back(destinationPath.ToUTF8().GetString());
        if (whileAsking) {
            whileAsking();
        }
        if (answers.empty() || !answers.front()) {
            if (!answers.empty()) {
                answers.pop_front();
            }
            return false;
        }
        answer = *answers.front();
        answers.pop_front();
        return true;
    }

    StringArray extensions;
    // Runs while the question is open, as what the question's modal loop delivers meanwhile.
    std::function<void()> whileAsking;
    std::deque<std::optional<OutputFileExistsAnswer>> answers;
    std::vector<std::string> asked;
};

namespace MainControlSkin {

using ListBoxKit::Axis;
using ListBoxKit::Layout;
using ListBoxKit::StringEntries;

inline Json At(int x, int y, int width, int height, int tabStop = 0) {
    return Layout(Axis("client", x, "self", 0, width), Axis("client", y, "self", 0, height), tabStop);
}

inline Json Child(const char* name, const char* className, const char* skin, const Json& layout) {
    return {{"name", name}, {"class", className}, {"skin", skin}, {"layout", layout}};
}

inline Json ControlSkin(const char* className, const char* skin, const Json& subControls = Json::array()) {
    Json looks = Json::array();
    for (int i = 0; i < 14; ++i) {
        looks.push_back("look");
    }
    Json control = {{"class", className}, {"skin", skin}, {"lookList", looks}};
    if (!subControls.empty()) {
        control["subControls"] = subControls;
    }
    return control;
}

inline Json Row(const char* className, const char* skin) {
    Json row = Child("templateItem", className, skin,
                     Layout(Axis("client", 0, "client", 1, 0), Axis("client", 0, "self", 0, 14), -1));
    row["font"] = {{"inheritsFromParent", false}, {"family", "Sans"}, {"size", 9}, {"xOverflow", "clip"},
                   {"yOverflow", "clip"}};
    return row;
}

inline Json VerticalBar() {
    return Child("vBar", "Test.ScrollBar", "Default",
                 Layout(Axis("parent", 0, "self", 0, 16, true, 1.0f, 1.0f), Axis("parent", 0, "parent", 1, 0, true), -1));
}

// The window is 600 by 400; the file table lies at (10, 40), 416 by 140 (ten rows of 14), its columns 200
// wide; the status list at (10, 200), the progress bar at (10, 320).
inline Json Document() {
    Json document = Json::parse(R"({"version": 1, "name": "Tessaly", "locales": [9],
        "colorizers": [{"name": "white", "type": "solid", "color": "#FFFFFFFF"}],
        "parts": [{"name": "fill", "width": 4, "height": 4, "resize": "stretch", "colorizer": "white"}],
        "looks": [{"name": "look", "clientPart": {"name": "fill", "offsetLeft": 0, "offsetTop": 0, "offsetRight": 0, "offsetBottom": 0},
                   "text": {"xAlignment": 0, "xRelOffset": [0, 1], "xAbsOffset": [2, -2], "yAlignment": 0,
                            "yRelOffset": [0, 1], "yAbsOffset": [0, 0], "part": "fill"}}],
        "controls": []})");
    Json& controls = document["controls"];
    const Json fill = Layout(Axis("client", 0, "client", 1, 0), Axis("client", 0, "client", 1, 0), -1);
    controls.push_back(ControlSkin("Framework.CheckedListBoxItem", "Check",
                                   Json::array({Child("checkBox", "Framework.Button", "Default", At(0, 0, 14, 14, -1))})));
    controls.push_back(ControlSkin("Framework.ListBoxItem", "Editable",
                                   Json::array({Child("editable", "Framework.TextBox", "Default", fill)})));
    controls.push_back(ControlSkin("Framework.ListBoxItem", "Default"));
    controls.push_back(ControlSkin("Framework.TextBox", "Default"));
    controls.push_back(ControlSkin("Framework.Button", "Default"));
    controls.push_back(ControlSkin("Framework.Panel", "Default"));
    controls.push_back(ControlSkin("Framework.Label", "Default"));
    controls.push_back(ControlSkin("Test.ScrollBar", "Default"));
    controls.push_back(ControlSkin("Framework.CheckedListBox", "Default",
                                   Json::array({Row("Framework.CheckedListBoxItem", "Check")})));
    controls.push_back(ControlSkin("Framework.ListBox", "Names", Json::array({Row("Framework.ListBoxItem", "Editable")})));
    controls.push_back(ControlSkin("Framework.ListBox", "Status",
                                   Json::array({Row("Framework.ListBoxItem", "Default"), VerticalBar()})));
    controls.push_back(ControlSkin(
        "Ambrel.MultiColumnListBox", "Default",
        Json::array({Child("listboxNoScroll1", "Framework.CheckedListBox", "Default", At(0, 0, 200, 140)),
                     Child("listboxNoScroll2", "Framework.ListBox", "Names", At(200, 0, 200, 140)), VerticalBar()})));
    controls.push_back(ControlSkin(
        "Framework.ProgressBar", "Default",
        Json::array({Child("activeOverlay", "Framework.Panel", "Default", At(0, 0, 0, 20, -1)),
                     Child("percentCompleteLabel", "Framework.Label", "Default", At(0, 0, 60, 20, -1)),
                     Child("timeRemainingLabel", "Framework.Label", "Default", At(100, 0, 200, 20, -1))})));
    Json clear = Child("clearAllButton", "Framework.Button", "Default", At(10, 10, 80, 20));
    clear["stringTable"] = StringEntries({{"LABEL", "Clear All"}});
    Json convert = Child("convertButton", "Framework.Button", "Default", At(100, 10, 80, 20));
    convert["stringTable"] = StringEntries({{"LABEL", "Convert..."}});
    controls.push_back(ControlSkin(
        "Vantor.MainControl", "Default",
        Json::array({Child("statusListBox", "Framework.ListBox", "Status", At(10, 200, 300, 100)),
                     Child("filesListMultiColumnListBox", "Ambrel.MultiColumnListBox", "Default", At(10, 40, 416, 140)),
                     clear, convert, Child("progressBar", "Framework.ProgressBar", "Default", At(10, 320, 300, 20))})));
    Json main = Child("mainControl", "Vantor.MainControl", "Default",
                      Layout(Axis("parent", 0, "self", 0, 600), Axis("parent", 0, "self", 0, 400)));
    document["skins"] = Json::array({{{"name", "Converter"}, {"subControls", Json::array({main})}}});
    return document;
}

}  // namespace MainControlSkin

// The stand-in application with one cursor of its own, the wait cursor, so that a test sees when it shows.
class WaitCursorApplication final : public StandInApplication {
public:
    static constexpr int32_t kWaitCursor = 2;

    static RCPtr<WaitCursorApplication> Create(const RCPtr<LControlFactory>& factory) {
        return RCPtr<WaitCursorApplication>(
            new WaitCursorApplication(factory, Orvo::GetFrameworkStringTable(), NString("tessaly")));
    }
    int32_t GetCursor(const WString& name) override { return name == WString(u"UI_CURSOR_WAIT") ? kWaitCursor : 0; }

private:
    using StandInApplication::StandInApplication;
};

class MainControlWindow {
public:
    // editSkin may change the skin before it is loaded.
    explicit MainControlWindow(const ConstRCPtr<LSampleFormatAndSampleRateConverter>& sampleConverter = nullptr,
                               const std::function<void(Json&)>& editSkin = nullptr)
        : converter(sampleConverter ? sampleConverter : ConstRCPtr<LSampleFormatAndSampleRateConverter>(scripted)) {
        Json skin = MainControlSkin::Document();
        if (editSkin) {
            editSkin(skin);
        }
        folder.Write("skin/Application.dsc", skin.dump());
        SetApplicationSampleConverter(converter);
        previousServices = SetConverterServices(&services);
        EXPECT_GE(factory->LoadApplication(WString((folder.Path() / "skin").string().c_str()), 9), 0);
        app = WaitCursorApplication::Create(factory);
        app->ownClasses = {{u"Vantor.MainControl", &LControl::Create<LMainControl>},
                           {u"Ambrel.MultiColumnListBox", &LControl::Create<LMultiColumnListBox>},
                           {u"Test.ScrollBar", &LControl::Create<ListBoxTestBar>}};
        app->OpenUserSettings(WString((folder.Path() / "UserSettings.ini").string().c_str()));
        EXPECT_EQ(app->RunApplicationStartup(), S_OK);
        try {
            app->CreateMainWindow(1);
        } catch (const std::exception& error) {
            creationError = error.what();
        }
        window = app->GetFirstRootWindow();
        if (window) {
            window->SetWindowServices(&windowServices);
            main = RCPtr<LMainControl>(dynamic_cast<LMainControl*>(window->GetRootControl().Get()));
        }
        if (main) {
            main->UpdatePlacement();
            window->RunQueuedPlacementUpdates();
        }
    }
    ~MainControlWindow() {
        if (main) {
            main->WaitForWorker(60000);
        }
        main = nullptr;
        window = nullptr;
        app->DropRootWindows();
        app->Shutdown();
        app = nullptr;
        SetConverterServices(previousServices);
        SetApplicationSampleConverter(nullptr);
    }
    MainControlWindow(const MainControlWindow&) = delete;
    MainControlWindow& operator=(const MainControlWindow&) = delete;

    // ---- The table ----
    void AddRow(const std::string& source, const std::string& name) {
        main->GetFileList()->InsertStringRow(main->GetFileList()->GetItemCount(),
                                             {WString(source.c_str()), WString(name.c_str())});
    }
    std::vector<std::string> Column(int32_t column) const {
        std::vector<std::string> texts;
        for (int32_t row = 0; row < main->GetFileList()->GetItemCount(); ++row) {
            texts.emplace_back(main->GetFileList()->GetItemText(column, row).ToUTF8().GetString());
        }
        return texts;
    }
    std::vector<std::string> StatusLines() const {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < main->GetStatusList()->GetItemCount(); ++i) {
            lines.emplace_back(main->GetStatusList()->GetItemText(i).ToUTF8().GetString());
        }
        return lines;
    }
    // Drops paths (UTF-8) as the native window would and lets the import finish: 0 handled, 1 not.
    ORVORESULT Drop(const std::vector<std::string>& paths) {
        const ORVORESULT result = DropOnly(paths);
        EXPECT_TRUE(main->WaitForImports(60000));
        app->ProcessQueues(true);
        return result;
    }
    // Drops paths without waiting for their files to be measured.
    ORVORESULT DropOnly(const std::vector<std::string>& paths) {
        StringArray list;
        for (const std::string& path : paths) {
            list.Add(WString(path.c_str()));
        }
        return main->DropFiles(list);
    }
    bool CanAccept(const std::vector<std::string>& paths, PointL cursor = {50, 60}) {
        windowServices.cursor = cursor;
        StringArray list;
        for (const std::string& path : paths) {
            list.Add(WString(path.c_str()));
        }
        return main->CanAcceptFiles(list);
    }
    RCPtr<LTextBox> Editor(int32_t slot) const {
        const RCPtr<LListBoxItem> row = main->GetFileList()->GetColumnListBox(1)->GetItemControl(slot);
        return row ? RCPtr<LTextBox>(dynamic_cast<LTextBox*>(row->GetEditor().Get())) : nullptr;
    }

    // ---- The run ----
    // Converts into folderPath through the scripted folder dialog.
    ORVORESULT Convert(const std::string& folderPath) {
        dialogs.QueueChoice({folderPath});
        return main->StartConversion();
    }
    // Waits for the worker, then lets the UI thread take in what it posted.
    // Waits for the worker, then lets the UI thread take in what it posted, file after file until the run
    // has ended.
    void Settle() {
        for (int file = 0; file < 1000; ++file) {
            ASSERT_TRUE(main->WaitForWorker(60000));
            for (int pass = 0; pass < 3; ++pass) {
                app->ProcessQueues(true);
            }
            if (!main->IsConverting()) {
                break;
            }
        }
        ASSERT_TRUE(main->WaitForWorker(60000));
        app->ProcessQueues(true);
    }
    std::string ConvertButtonText() const { return main->GetConvertButton()->GetText().ToUTF8().GetString(); }
    std::string Text(const char* path) const { return (folder.Path() / path).string(); }
    // A file of a few bytes at folder/relative (its content does not matter to the scripted converter).
    std::string Touch(const std::string& relative) const {
        folder.Write(relative, "data");
        return (folder.Path() / relative).string();
    }
    std::string SettingsFolder() {
        WString stored;
        app->settings->GetString(app->userSettings, WString(u"LastExportFolderPath"), WString(u"<none>"), stored);
        return stored.ToUTF8().GetString();
    }

    ScratchFolder folder{"main-control"};
    const RCPtr<ScriptedSampleConverter> scripted{new ScriptedSampleConverter()};
    ConstRCPtr<LSampleFormatAndSampleRateConverter> converter;
    FakeConverterServices services;
    IConverterServices* previousServices = nullptr;
    Platform::Testing::ScriptedMessageBoxService boxes;
    Platform::ScopedMessageBoxService installedBoxes{boxes};
    OrvoTest::ScriptedFileDialogService dialogs;
    ScopedFileDialogService installedDialogs{dialogs};
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<StandInApplication> app;
    FakeWindowServices windowServices{600, 400, PointL{0, 0}};
    RCPtr<LRootWindow> window;
    RCPtr<LMainControl> main;
    // What the creation of the main window threw.
    std::string creationError;
};

}  // namespace Orvo::Testing
