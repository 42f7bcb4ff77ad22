// The main control's conversion run: the folder and the checks that refuse it, the questions about existing
// outputs, the order of questions and conversions, the status lines, abort, the exit question and the menu's
// convert item. The converter is the tests' own except in the last test, which runs the real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <thread>

#include "ControlBase/ControlNotifications.h"
#include "Controls/MenuDescriptor.h"
#include "MainControlFixture.h"
#include "Notification/IndexedDataParam.h"
#include "Panel/Engine/LJuceSampleFormatAndSampleRateConverter.h"
#include "Platform/Kernel/TickClock.h"
#include "Platform/Kernel/Time.h"

namespace Orvo::Testing {
namespace {

namespace fs = std::filesystem;
using Answer = IConverterServices::OutputFileExistsAnswer;

class MainControlConversion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ui.main);
        fs::create_directories(ui.folder.Path() / "out");
        for (const char* name : {"A", "B", "C"}) {
            sources.push_back(ui.Touch(std::string("src/") + name + ".wav"));
            outputs.push_back(ui.Text("out") + "/" + name + ".wav");
        }
    }
    void DropSources() { ui.Drop(sources); }
    void ClickConvert() { ui.main->GetConvertButton()->Distribute(LNotification::Create(NID_LEFT_CLICK)); }
    // A run whose first file the converter holds, and Yes to the question when the window is closed.
    void HoldARunAndAgreeToExit() {
        DropSources();
        ui.scripted->Hold();
        ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
        ASSERT_TRUE(ui.scripted->WaitForStarts(1));
        ui.boxes.AnswerNext(6);
        ASSERT_TRUE(ui.main->ConfirmExit());
    }
    void CloseTheWindow() {
        ui.main = nullptr;
        ui.window = nullptr;
        ui.app->DropRootWindows();
    }
    bool ConvertItemEnabled() {
        MenuItemState state;
        state.enabled = true;
        ui.main->UpdateMenuItem(nullptr, 0, WString(NID_MENU_FILE_CONVERT_REQ), state);
        return state.enabled;
    }

    MainControlWindow ui;
    std::vector<std::string> sources;
    std::vector<std::string> outputs;
};

TEST_F(MainControlConversion, AsksFromTheTopRowAndConvertsFromTheBottomRow) {
    DropSources();
    for (const std::string& output : outputs) {
        ui.folder.Write(fs::path(output).lexically_relative(ui.folder.Path()).string(), "old");
        ui.services.answers.push_back(Answer{true, false});
    }
    EXPECT_EQ(ui.Convert(ui.Text("out")), S_OK);
    EXPECT_EQ(ui.services.asked, outputs);
    EXPECT_EQ(ui.ConvertButtonText(), "Abort...");
    EXPECT_FALSE(ui.main->GetClearButton()->IsEnabled(false));
    ui.Settle();
    EXPECT_EQ(ui.scripted->Converted(), (std::vector<std::string>{sources[2], sources[1], sources[0]}));
    EXPECT_EQ(ui.StatusLines(), (std::vector<std::string>{
                                    "File " + sources[2] + " succesfully converted to: " + outputs[2],
                                    "File " + sources[1] + " succesfully converted to: " + outputs[1],
                                    "File " + sources[0] + " succesfully converted to: " + outputs[0]}));
    EXPECT_TRUE(ui.Column(0).empty()) << "each row leaves the list when its file starts";
    EXPECT_FALSE(ui.main->IsConverting());
    EXPECT_EQ(ui.ConvertButtonText(), "Convert...");
    EXPECT_FALSE(ui.main->GetConvertButton()->IsOn());
    EXPECT_DOUBLE_EQ(ui.main->GetProgressBar()->NormalizedToRealValue(ui.main->GetProgressBar()->GetValue()), 100.0);
    EXPECT_EQ(ui.SettingsFolder(), ui.Text("out")) << "the folder is remembered";
}

TEST_F(MainControlConversion, StatusLinesTellEachFilesOutcome) {
    DropSources();
    ui.folder.Write("out/B.wav", "old");
    ui.services.answers.push_back(Answer{false, false});
    ui.scripted->results[sources[2]] = RESULT_NO_READER;
    EXPECT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ui.Settle();
    EXPECT_EQ(ui.StatusLines(),
              (std::vector<std::string>{"File " + sources[1] + " skipped",
                                        "Error converting " + sources[2] + " to: " + outputs[2] + " ",
                                        "File " + sources[0] + " succesfully converted to: " + outputs[0]}));
    EXPECT_EQ(ui.Column(0), (std::vector<std::string>{sources[1], sources[2]}))
        << "a skipped file stays listed, a failed one comes back at the end";
    EXPECT_TRUE(ui.main->GetConvertButton()->IsEnabled(false));
}

// Each way a file can fail brings its row back with the name it was given, so Convert can run it again; an
// aborted file and the converted ones do not come back.
TEST_F(MainControlConversion, AFailedFileComesBackAtTheEndWithItsEditedName) {
    ui.AddRow(sources[0], "first take.wav");
    ui.AddRow(sources[1], "B.wav");
    ui.AddRow(sources[2], "last take.wav");
    ui.main->GetConvertButton()->SetEnabled(true);
    ui.scripted->results[sources[2]] = RESULT_NO_WRITER;
    ui.scripted->results[sources[0]] = RESULT_SOURCE_MISSING;
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ui.Settle();
    EXPECT_EQ(ui.Column(0), (std::vector<std::string>{sources[2], sources[0]}));
    EXPECT_EQ(ui.Column(1), (std::vector<std::string>{"last take.wav", "first take.wav"}));
    EXPECT_EQ(ui.StatusLines(), (std::vector<std::string>{
                                    "Error converting " + sources[2] + " to: " + ui.Text("out") + "/last take.wav ",
                                    "File " + sources[1] + " succesfully converted to: " + outputs[1],
                                    "Error converting " + sources[0] + " to: " + ui.Text("out") + "/first take.wav "}));
    EXPECT_TRUE(ui.main->GetConvertButton()->IsEnabled(false));
    EXPECT_TRUE(ui.main->GetClearButton()->IsEnabled(false));
    ui.scripted->results.clear();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ui.Settle();
    EXPECT_TRUE(ui.Column(0).empty()) << "the second run converts them";
}

TEST_F(MainControlConversion, ApplyToAllAnswersTheRestOfTheRun) {
    DropSources();
    ui.folder.Write("out/A.wav", "old");
    ui.folder.Write("out/C.wav", "old");
    ui.services.answers.push_back(Answer{true, true});
    EXPECT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ui.Settle();
    EXPECT_EQ(ui.services.asked, std::vector<std::string>{outputs[0]});
    EXPECT_EQ(ui.scripted->Converted().size(), 3u);

    DropSources();
    ui.folder.Write("out/B.wav", "old");
    ui.services.asked.clear();
    ui.services.answers.push_back(Answer{false, true});
    EXPECT_EQ(ui.Convert(ui.Text("out")), 1) << "every output exists and is skipped";
    EXPECT_EQ(ui.services.asked, std::vector<std::string>{outputs[0]});
    EXPECT_EQ(ui.StatusLines(), (std::vector<std::string>{"File " + sources[0] + " skipped", "File " + sources[1] +
                                                                                                " skipped",
                                                           "File " + sources[2] + " skipped"}));
    EXPECT_EQ(ui.Column(0), sources);
    EXPECT_FALSE(ui.main->IsConverting());
}

TEST_F(MainControlConversion, AQuestionThatCannotBeShownSkipsThatFileAndTheNextOneAsksAgain) {
    DropSources();
    ui.folder.Write("out/A.wav", "old");
    ui.folder.Write("out/B.wav", "old");
    ui.services.answers.push_back(Answer{true, false});
    ui.services.answers.push_back(std::nullopt);
    EXPECT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ui.Settle();
    EXPECT_EQ(ui.services.asked, (std::vector<std::string>{outputs[0], outputs[1]}));
    EXPECT_EQ(ui.scripted->Converted(), (std::vector<std::string>{sources[2], sources[0]}))
        << "the earlier Overwrite does not carry over to the unanswered question";
}

TEST_F(MainControlConversion, AFolderHoldingASourceIsRefusedButRemembered) {
    DropSources();
    fs::create_directory_symlink(ui.folder.Path() / "src", ui.folder.Path() / "alias");
    fs::create_hard_link(sources[1], ui.folder.Path() / "out" / "B.wav");
    for (const std::string& folder : {ui.Text("src"), ui.Text("alias"), ui.Text("out")}) {
        ui.boxes.shown();
        const size_t before = ui.boxes.shown().size();
        EXPECT_EQ(ui.Convert(folder), E_FAIL) << folder;
        ASSERT_EQ(ui.boxes.shown().size(), before + 1) << folder;
        EXPECT_EQ(ui.boxes.shown().back().caption, u"Cannot convert sample.");
        EXPECT_EQ(ui.boxes.shown().back().text, u"Files can not be converted into the same folder as their source "
                                                u"files.\nTry again with a different folder.");
        EXPECT_EQ(ui.boxes.shown().back().type, 0x10u);
        EXPECT_EQ(ui.SettingsFolder(), folder);
    }
    EXPECT_TRUE(ui.services.asked.empty());
    EXPECT_TRUE(ui.scripted->Converted().empty());
    EXPECT_EQ(ui.Column(0), sources);
    EXPECT_FALSE(ui.main->IsConverting());
}

TEST_F(MainControlConversion, TwoRowsWithOneOutputNameAreRefused) {
    ui.AddRow(sources[0], "Kick.wav");
    ui.AddRow(sources[1], "kick.WAV");
    EXPECT_EQ(ui.Convert(ui.Text("out")), E_FAIL);
    ASSERT_EQ(ui.boxes.shown().size(), 1u);
    EXPECT_EQ(ui.boxes.shown()[0].caption, u"Cannot convert sample.");
    EXPECT_TRUE(ui.scripted->Converted().empty());
}

TEST_F(MainControlConversion, CancellingTheFolderDialogStartsNothing) {
    DropSources();
    ui.dialogs.QueueCancel();
    EXPECT_EQ(ui.main->StartConversion(), 1);
    ASSERT_EQ(ui.dialogs.Calls().size(), 1u);
    EXPECT_EQ(ui.dialogs.Calls()[0].request.title, u"Select Folder to Save Converted Samples");
    EXPECT_FALSE(ui.main->IsConverting());
    EXPECT_EQ(ui.SettingsFolder(), "<none>");
}

TEST_F(MainControlConversion, AbortStopsTheRunAndConvertWaitsForItsEnd) {
    DropSources();
    ui.scripted->Hold();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ASSERT_TRUE(ui.scripted->WaitForStarts(1));
    ui.app->ProcessQueues(true);
    EXPECT_EQ(ui.StatusLines(), std::vector<std::string>{"Converting File: " + sources[2]});
    EXPECT_FALSE(ConvertItemEnabled());

    EXPECT_FALSE(ui.CanAccept({"/in/new.wav"})) << "no drops during a run";
    EXPECT_EQ(ui.Drop({"/in/new.wav"}), 1);
    EXPECT_EQ(ui.Column(0), (std::vector<std::string>{sources[0], sources[1]}));
    ui.boxes.AnswerNext(7);
    ClickConvert();
    EXPECT_TRUE(ui.main->IsConverting()) << "No keeps converting";
    ui.boxes.AnswerNext(6);
    ClickConvert();
    ASSERT_EQ(ui.boxes.shown().size(), 2u);
    EXPECT_EQ(ui.boxes.shown()[1].text, u"Are you sure you would like to abort conversion?");
    EXPECT_EQ(ui.boxes.shown()[1].caption, u"Abort Conversion");
    EXPECT_EQ(ui.boxes.shown()[1].type, 4u);
    EXPECT_FALSE(ui.main->IsConverting());
    EXPECT_EQ(ui.ConvertButtonText(), "Convert...");
    EXPECT_EQ(ui.main->GetProgressBar()->GetValue(), 0.0);
    EXPECT_TRUE(ui.main->IsAbortedRunEnding());
    EXPECT_FALSE(ui.main->GetConvertButton()->IsEnabled(false)) << "not before the aborted run has ended";
    EXPECT_FALSE(ConvertItemEnabled());
    EXPECT_TRUE(ui.main->GetClearButton()->IsEnabled(false));

    ui.scripted->Release();
    ui.Settle();
    EXPECT_EQ(ui.StatusLines(), std::vector<std::string>{"File " + sources[2] + " conversion aborted."});
    EXPECT_EQ(ui.scripted->Converted(), std::vector<std::string>{sources[2]}) << "no later file starts";
    EXPECT_EQ(ui.Column(0), (std::vector<std::string>{sources[0], sources[1]}));
    EXPECT_FALSE(ui.main->IsAbortedRunEnding());
    EXPECT_TRUE(ui.main->GetConvertButton()->IsEnabled(false));
    EXPECT_TRUE(ConvertItemEnabled());
}

class MainControlAbortQuestion : public MainControlConversion, public ::testing::WithParamInterface<int32_t> {};

// The run goes on while the abort question is open and may end before the answer: then either answer leaves
// the finished run as it is, with its full bar, and a drop that finished meanwhile waits for the answer before
// its rows land and its box opens.
TEST_P(MainControlAbortQuestion, AnsweredAfterTheRunEndedLeavesTheFinishedRun) {
    const RCPtr<LProgressBar>& bar = ui.main->GetProgressBar();
    DropSources();
    ui.scripted->lengths["/late/empty.wav"] = 0;
    ui.scripted->HoldMeasures("/late/");
    ASSERT_EQ(ui.DropOnly({"/late/new.wav", "/late/empty.wav"}), 0);
    ui.scripted->Hold();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    size_t boxesWhileOpen = 0;
    ui.boxes.whileOpen = [&] {
        if (boxesWhileOpen != 0) {
            return;  // the question's own loop runs this, not the boxes after it
        }
        ui.scripted->Release();
        ui.Settle();
        ui.scripted->ReleaseMeasures();
        ASSERT_TRUE(ui.main->WaitForImports(60000));
        ui.app->ProcessQueues(true);
        boxesWhileOpen = ui.boxes.shown().size();
    };
    ui.boxes.AnswerNext(GetParam());
    ClickConvert();
    ui.boxes.whileOpen = nullptr;
    EXPECT_EQ(boxesWhileOpen, 1u) << "no box opens over the question";
    EXPECT_EQ(ui.scripted->Converted().size(), 3u);
    EXPECT_FALSE(ui.main->IsConverting());
    EXPECT_FALSE(ui.main->IsAbortedRunEnding());
    EXPECT_DOUBLE_EQ(bar->NormalizedToRealValue(bar->GetValue()), 100.0);
    EXPECT_EQ(ui.ConvertButtonText(), "Convert...");
    EXPECT_EQ(ui.Column(0), std::vector<std::string>{"/late/new.wav"});
    ASSERT_EQ(ui.boxes.shown().size(), 2u);
    EXPECT_EQ(ui.boxes.shown()[1].text, u"The following files could not be imported:\n/late/empty.wav");
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, MainControlAbortQuestion, ::testing::Values(6, 7));

TEST_F(MainControlConversion, OnlyAnExplicitYesToTheExitQuestionAbortsTheRun) {
    EXPECT_TRUE(ui.main->ConfirmExit()) << "nothing runs";
    EXPECT_TRUE(ui.boxes.shown().empty());
    DropSources();
    ui.scripted->Hold();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ASSERT_TRUE(ui.scripted->WaitForStarts(1));
    for (int32_t answer : {7, 2, 0}) {
        ui.boxes.AnswerNext(answer);
        EXPECT_FALSE(ui.main->ConfirmExit()) << answer;
        EXPECT_TRUE(ui.main->IsConverting()) << answer;
    }
    EXPECT_EQ(ui.boxes.shown().back().text, u"Conversion is in process\nAbort and exit application?");
    EXPECT_EQ(ui.boxes.shown().back().caption, u"Conversion in process");
    ui.boxes.AnswerNext(6);
    EXPECT_TRUE(ui.main->ConfirmExit());
    EXPECT_FALSE(ui.main->IsConverting());
    ui.scripted->Release();
    ui.Settle();
    EXPECT_EQ(ui.scripted->Converted().size(), 1u);
}

// The program is asked to exit while it asks about an existing output: it asks about the run first, and once it
// agreed to exit no further question comes and nothing starts converting.
TEST_F(MainControlConversion, AnExitAgreedToWhileAnOutputQuestionIsOpenStartsNothing) {
    for (const int32_t exitAnswer : {7, 6}) {
        DropSources();
        for (const std::string& output : outputs) {
            ui.folder.Write(fs::path(output).lexically_relative(ui.folder.Path()).string(), "old");
            ui.services.answers.push_back(Answer{true, false});
        }
        ui.services.asked.clear();
        std::vector<bool> agreed;
        ui.services.whileAsking = [&] {
            if (agreed.empty()) {
                ui.boxes.AnswerNext(exitAnswer);
                agreed.push_back(ui.main->ConfirmExit());
            }
        };
        const size_t convertedBefore = ui.scripted->Converted().size();
        ui.Convert(ui.Text("out"));
        ui.Settle();
        ASSERT_EQ(agreed.size(), 1u);
        EXPECT_EQ(ui.boxes.shown().back().caption, u"Conversion in process");
        if (exitAnswer == 6) {
            EXPECT_TRUE(agreed.front());
            EXPECT_EQ(ui.services.asked.size(), 1u) << "no question after the program agreed to exit";
            EXPECT_EQ(ui.scripted->Converted().size(), convertedBefore);
            EXPECT_FALSE(ui.main->IsConverting());
        } else {
            EXPECT_FALSE(agreed.front());
            EXPECT_EQ(ui.services.asked.size(), outputs.size()) << "No: the questions go on";
            EXPECT_EQ(ui.scripted->Converted().size(), convertedBefore + outputs.size());
        }
        ui.services.answers.clear();
        ui.services.whileAsking = nullptr;
    }
}

TEST_F(MainControlConversion, ARunTheWorkerRefusesLeavesTheWindowIdleAndSaysSo) {
    DropSources();
    ui.scripted->Hold();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ASSERT_TRUE(ui.scripted->WaitForStarts(1));
    ui.boxes.AnswerNext(6);
    ClickConvert();
    ASSERT_TRUE(ui.main->IsAbortedRunEnding());
    // A caller that does not wait for the aborted run: the worker is still busy with it.
    EXPECT_EQ(ui.Convert(ui.Text("out")), E_FAIL);
    EXPECT_FALSE(ui.main->IsConverting());
    EXPECT_EQ(ui.ConvertButtonText(), "Convert...");
    EXPECT_EQ(ui.StatusLines(), std::vector<std::string>{"The conversion could not be started."});
    ui.scripted->Release();
    ui.Settle();
    EXPECT_EQ(ui.scripted->Converted().size(), 1u);
}

TEST_F(MainControlConversion, ClosingDuringARunWaitsForTheWorkerBeforeTheControlGoes) {
    HoldARunAndAgreeToExit();
    std::thread releaser([this] {
        Platform::Sleep(100);
        ui.scripted->Release();
    });
    CloseTheWindow();
    EXPECT_EQ(ui.scripted->finished, 1) << "the window let go of the control only after the worker ended";
    releaser.join();
}

// A clock on which every reading is a second after the one before: a wait runs out after as many readings as
// it has seconds, however fast the machine.
class RunningClock final : public Platform::ITickClock {
public:
    uint32_t Ticks() override { return now += 1000; }
    uint32_t now = 0;
};

// A run held for ever (a read of a medium that never answers) does not hold the window's close beyond its bound:
// the control goes, and the thread left with the run touches nothing of it when the read returns at last.
TEST_F(MainControlConversion, ClosingLetsGoOfARunThatNeverEndsAfterItsBound) {
    HoldARunAndAgreeToExit();
    RunningClock clock;
    {
        const Platform::ScopedTickClock installed(clock);
        CloseTheWindow();
    }
    EXPECT_GE(clock.now, LMainControl::kWorkerStopWaitMs) << "the close waited its bound";
    EXPECT_LT(clock.now, 2 * LMainControl::kWorkerStopWaitMs);
    EXPECT_EQ(ui.scripted->finished, 0) << "the run was still held";
    ui.scripted->Release();
    ASSERT_TRUE(ui.scripted->WaitForFinished(1));
}

TEST_F(MainControlConversion, EachRunTimesItselfFromAnEmptyBar) {
    DropSources();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ui.Settle();
    const RCPtr<LProgressBar>& bar = ui.main->GetProgressBar();
    ASSERT_DOUBLE_EQ(bar->NormalizedToRealValue(bar->GetValue()), 100.0);
    DropSources();
    ui.scripted->HoldMeasures();
    ui.scripted->Hold();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    EXPECT_EQ(bar->GetValue(), 0.0) << "the estimate does not start from the last run's end";
    EXPECT_FALSE(bar->IsEstimating()) << "reading the sources before the first file is not the run's pace";
    ui.scripted->ReleaseMeasures();
    ASSERT_TRUE(ui.scripted->WaitForStarts(4));
    ui.app->ProcessQueues(true);
    EXPECT_TRUE(bar->IsEstimating()) << "the estimate starts with the first file";
    ui.scripted->Release();
    ui.Settle();
}

TEST_F(MainControlConversion, TheConvertItemIsOffWhileConvertingOrWithAnEmptyList) {
    EXPECT_FALSE(ConvertItemEnabled());
    MenuItemState other;
    other.enabled = true;
    ui.main->UpdateMenuItem(nullptr, 2, WString(NID_MENU_FILE_EXIT_REQ), other);
    EXPECT_TRUE(other.enabled);
    DropSources();
    EXPECT_TRUE(ConvertItemEnabled());
    ui.scripted->Hold();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    EXPECT_FALSE(ConvertItemEnabled());
    ui.window->Distribute(LNotification::Create(NID_MENU_FILE_CONVERT_REQ));
    EXPECT_EQ(ui.dialogs.Calls().size(), 1u) << "the menu's convert does nothing during a run";
    ui.scripted->Release();
    ui.Settle();
    EXPECT_FALSE(ConvertItemEnabled()) << "every row has been converted";
}

// A row removed while it waits leaves the run: its file is not converted and gets no line. Clear All stays off
// for the whole run and Abort stays on, even for a click that reaches Clear All all the same.
TEST_F(MainControlConversion, ARowRemovedWhileItWaitsIsNotConvertedAndAbortStays) {
    DropSources();
    ui.scripted->Hold();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ASSERT_TRUE(ui.scripted->WaitForStarts(1));
    ui.app->ProcessQueues(true);
    ui.main->GetFileList()->GetColumnListBox(0)->Distribute(LNotification::Create(
        NID_ITEM_CHECK_CHANGE, ConstRCPtr<LRefCountedObject>(new LIndexedDataWithValueParam(nullptr, 0, 1.0))));
    EXPECT_EQ(ui.Column(0), std::vector<std::string>{sources[1]});
    EXPECT_FALSE(ui.main->GetClearButton()->IsEnabled(false));
    ui.main->GetClearButton()->Distribute(LNotification::Create(NID_LEFT_CLICK));
    EXPECT_EQ(ui.Column(0), std::vector<std::string>{sources[1]});
    EXPECT_TRUE(ui.main->GetConvertButton()->IsEnabled(false));
    EXPECT_EQ(ui.ConvertButtonText(), "Abort...");
    ui.scripted->Release();
    ui.Settle();
    EXPECT_EQ(ui.scripted->Converted(), (std::vector<std::string>{sources[2], sources[1]}));
    EXPECT_EQ(ui.StatusLines(), (std::vector<std::string>{
                                    "File " + sources[2] + " succesfully converted to: " + outputs[2],
                                    "File " + sources[1] + " succesfully converted to: " + outputs[1]}));
    EXPECT_DOUBLE_EQ(ui.main->GetProgressBar()->NormalizedToRealValue(ui.main->GetProgressBar()->GetValue()), 100.0);

    // Abort after a removal: the run stops before its next file.
    DropSources();
    ui.scripted->Hold();
    ASSERT_EQ(ui.Convert(ui.Text("out2")), S_OK);
    ASSERT_TRUE(ui.scripted->WaitForStarts(3));
    ui.app->ProcessQueues(true);
    ui.main->GetFileList()->GetColumnListBox(0)->Distribute(LNotification::Create(
        NID_ITEM_CHECK_CHANGE, ConstRCPtr<LRefCountedObject>(new LIndexedDataWithValueParam(nullptr, 0, 1.0))));
    ui.main->GetClearButton()->Distribute(LNotification::Create(NID_LEFT_CLICK));
    ui.boxes.AnswerNext(6);
    ClickConvert();
    EXPECT_FALSE(ui.main->IsConverting());
    ui.scripted->Release();
    ui.Settle();
    EXPECT_EQ(ui.scripted->Converted().size(), 3u) << "only the file that was converting ran";
    EXPECT_EQ(ui.Column(0), std::vector<std::string>{sources[1]});
}

// A row removed in the instant after the worker took its file, before the window heard that it started: the file
// converts all the same, so it shows as every started file does, with its "Converting File" line and its result;
// one that fails comes back into the table as every failed file does.
TEST_F(MainControlConversion, ARowRemovedJustAfterTheWorkerTookItShowsAsStarted) {
    for (const bool fails : {false, true}) {
        DropSources();
        ui.scripted->results[sources[2]] = fails ? RESULT_NO_READER : RESULT_SUCCESS;
        // Nothing is taken before the window has its rows back from the convert command.
        ui.scripted->HoldMeasures();
        ui.scripted->Hold();
        ASSERT_EQ(ui.Convert(ui.Text(fails ? "out2" : "out")), S_OK);
        ui.scripted->ReleaseMeasures();
        ASSERT_TRUE(ui.scripted->WaitForStarts(fails ? 4 : 1));
        ASSERT_EQ(ui.Column(0), sources) << "the window has not taken in the start yet";
        ui.main->GetFileList()->GetColumnListBox(0)->Distribute(LNotification::Create(
            NID_ITEM_CHECK_CHANGE, ConstRCPtr<LRefCountedObject>(new LIndexedDataWithValueParam(nullptr, 2, 1.0))));
        ui.app->ProcessQueues(true);
        EXPECT_EQ(ui.StatusLines(), std::vector<std::string>{"Converting File: " + sources[2]}) << fails;
        ui.scripted->Release();
        ui.Settle();
        const std::string folder = ui.Text(fails ? "out2" : "out");
        const std::string firstLine = fails ? "Error converting " + sources[2] + " to: " + folder + "/C.wav "
                                            : "File " + sources[2] + " succesfully converted to: " + folder + "/C.wav";
        EXPECT_EQ(ui.StatusLines(), (std::vector<std::string>{
                                        firstLine,
                                        "File " + sources[1] + " succesfully converted to: " + folder + "/B.wav",
                                        "File " + sources[0] + " succesfully converted to: " + folder + "/A.wav"}))
            << fails;
        EXPECT_EQ(ui.Column(0), fails ? std::vector<std::string>{sources[2]} : std::vector<std::string>{}) << fails;
        ui.main->GetFileList()->RemoveAllItems();
    }
}

// While files are read and nothing else shows it (a drop whose rows are not in yet, a run whose sources are
// measured before its first file), the window shows the wait cursor; once they are read, the cursor before it.
TEST_F(MainControlConversion, TheWindowShowsTheWaitCursorWhileSourcesAreRead) {
    const int32_t& cursor = ui.windowServices.cursorShown;
    ui.scripted->HoldMeasures();
    ASSERT_EQ(ui.DropOnly(sources), 0);
    EXPECT_EQ(cursor, WaitCursorApplication::kWaitCursor) << "a drop still read after its wait";
    ui.scripted->ReleaseMeasures();
    ASSERT_TRUE(ui.main->WaitForImports(60000));
    ui.app->ProcessQueues(true);
    EXPECT_EQ(ui.Column(0), sources);
    EXPECT_EQ(cursor, 0);

    ui.scripted->HoldMeasures();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    EXPECT_EQ(cursor, WaitCursorApplication::kWaitCursor) << "a run whose sources are measured";
    ui.scripted->Hold();
    ui.scripted->ReleaseMeasures();
    ASSERT_TRUE(ui.scripted->WaitForStarts(1));
    ui.app->ProcessQueues(true);
    EXPECT_EQ(cursor, 0) << "the first file started";
    ui.scripted->Release();
    ui.Settle();
    EXPECT_EQ(cursor, 0);
}

// The status list keeps its newest line in view through a long run, unless the user scrolled up to an older one.
TEST_F(MainControlConversion, TheStatusListFollowsItsNewestLineUnlessScrolledUp) {
    const RCPtr<LListBox>& status = ui.main->GetStatusList();
    const auto newestShown = [&] {
        const int32_t last = status->GetItemCount() - 1;
        return last >= status->GetTopItemIndex() && last < status->GetTopItemIndex() + status->GetFullyVisibleRowCount();
    };
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i) {
        many.push_back(ui.Touch("src/many" + std::to_string(i) + ".wav"));
    }
    ui.Drop(many);
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ui.Settle();
    ASSERT_EQ(status->GetItemCount(), 20);
    ASSERT_LT(status->GetFullyVisibleRowCount(), 20);
    EXPECT_TRUE(newestShown()) << "top line " << status->GetTopItemIndex();

    // Every earlier output is skipped, each with a line of its own; the new file then converts.
    for (int i = 0; i < 20; ++i) {
        ui.folder.Write("out/many" + std::to_string(i) + ".wav", "old");
    }
    many.push_back(ui.Touch("src/fresh.wav"));
    ui.Drop(many);
    ui.services.answers.push_back(Answer{false, true});
    ui.scripted->Hold();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ASSERT_TRUE(ui.scripted->WaitForStarts(21));
    ui.app->ProcessQueues(true);
    ASSERT_EQ(status->GetItemCount(), 21);
    EXPECT_TRUE(newestShown());
    status->EnsureItemVisible(0);
    ASSERT_EQ(status->GetTopItemIndex(), 0);
    ui.scripted->Release();
    ui.Settle();
    EXPECT_EQ(status->GetTopItemIndex(), 0) << "the user's place is kept";
}

// The bar shows the run as a whole, each file counted by its length, and reaches its end with the last file.
TEST_F(MainControlConversion, TheBarCountsEachFileByItsLength) {
    ui.scripted->lengths[sources[2]] = 3000;
    ui.scripted->lengths[sources[1]] = 1000;
    ui.scripted->lengths[sources[0]] = 4000;
    DropSources();
    ui.scripted->HoldFrom(2);
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ASSERT_TRUE(ui.scripted->WaitForStarts(2));
    ui.app->ProcessQueues(true);
    const RCPtr<LProgressBar>& bar = ui.main->GetProgressBar();
    // The first file (C) ended: 3000 of 8000 frames are done.
    EXPECT_NEAR(bar->NormalizedToRealValue(bar->GetValue()), 100.0 * 3000 / 8000, 0.5);
    ui.scripted->Release();
    ui.Settle();
    EXPECT_DOUBLE_EQ(bar->NormalizedToRealValue(bar->GetValue()), 100.0);
}

// The worker takes each next file from the run itself: a run converts to its end while the window handles
// nothing, and the window then shows every file's outcome.
TEST_F(MainControlConversion, TheWorkerConvertsEveryFileWithoutWaitingForTheWindow) {
    DropSources();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ASSERT_TRUE(ui.main->WaitForWorker(60000));
    EXPECT_EQ(ui.scripted->Converted(), (std::vector<std::string>{sources[2], sources[1], sources[0]}));
    ui.Settle();
    EXPECT_EQ(ui.StatusLines(), (std::vector<std::string>{
                                    "File " + sources[2] + " succesfully converted to: " + outputs[2],
                                    "File " + sources[1] + " succesfully converted to: " + outputs[1],
                                    "File " + sources[0] + " succesfully converted to: " + outputs[0]}));
    EXPECT_TRUE(ui.Column(0).empty());
    EXPECT_FALSE(ui.main->IsConverting());
}

// The first file of a run is still waiting while the worker measures the run's sources: removing its row then
// keeps it from being converted.
TEST_F(MainControlConversion, ARowRemovedWhileTheRunIsMeasuredIsNotConverted) {
    DropSources();
    const size_t measuredAtDrop = ui.scripted->Measured().size();
    ui.scripted->HoldMeasures();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ASSERT_TRUE(ui.scripted->WaitForMeasures(measuredAtDrop + 1));
    ui.main->GetFileList()->GetColumnListBox(0)->Distribute(LNotification::Create(
        NID_ITEM_CHECK_CHANGE, ConstRCPtr<LRefCountedObject>(new LIndexedDataWithValueParam(nullptr, 2, 1.0))));
    EXPECT_EQ(ui.Column(0), (std::vector<std::string>{sources[0], sources[1]}));
    ui.scripted->ReleaseMeasures();
    ui.Settle();
    EXPECT_EQ(ui.scripted->Converted(), (std::vector<std::string>{sources[1], sources[0]}));
    EXPECT_EQ(ui.StatusLines(), (std::vector<std::string>{
                                    "File " + sources[1] + " succesfully converted to: " + outputs[1],
                                    "File " + sources[0] + " succesfully converted to: " + outputs[0]}));
}

// The time left is told only beside the bar of a running run: an aborted, a finished and a run still being
// asked about show none, and the next run's questions come beside an empty bar.
TEST_F(MainControlConversion, TheTimeLeftShowsOnlyWhileARunGoes) {
    const RCPtr<LProgressBar>& bar = ui.main->GetProgressBar();
    const RCPtr<LControl> timeLeft = bar->FindChild(WString(u"timeRemainingLabel"));
    ASSERT_TRUE(timeLeft);
    DropSources();
    ui.scripted->Hold();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ASSERT_TRUE(ui.scripted->WaitForStarts(1));
    ui.app->ProcessQueues(true);
    EXPECT_TRUE(bar->IsEstimating());
    bar->SetTimeRemaining(3);  // what the estimate writes as the run goes
    ui.boxes.AnswerNext(6);
    ClickConvert();
    EXPECT_EQ(bar->GetValue(), 0.0);
    EXPECT_FALSE(timeLeft->GetLayout()->visible) << "no time left beside the aborted run's empty bar";
    ui.scripted->Release();
    ui.Settle();

    ui.scripted->HoldFrom(3);
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    bar->SetTimeRemaining(1);
    ui.scripted->Release();
    ui.Settle();
    ASSERT_DOUBLE_EQ(bar->NormalizedToRealValue(bar->GetValue()), 100.0);
    EXPECT_FALSE(timeLeft->GetLayout()->visible) << "a finished run has no time left";

    DropSources();
    ui.folder.Write("out/A.wav", "old");
    std::vector<double> barAtQuestion;
    std::vector<bool> timeAtQuestion;
    ui.services.whileAsking = [&] {
        barAtQuestion.push_back(bar->GetValue());
        timeAtQuestion.push_back(timeLeft->GetLayout()->visible);
    };
    ui.services.answers.push_back(Answer{false, false});
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ui.Settle();
    EXPECT_EQ(barAtQuestion, std::vector<double>{0.0}) << "the last run's bar is not shown beside the next run";
    EXPECT_EQ(timeAtQuestion, std::vector<bool>{false});
}

// A quit request while the folder dialog is open asks about the run; once the program agreed to exit, the
// folder then chosen starts nothing.
TEST_F(MainControlConversion, AQuitRequestDuringTheFolderDialogAsksAndAnAgreedOneStartsNothing) {
    for (const int32_t exitAnswer : {6, 7}) {
        DropSources();
        std::vector<bool> agreed;
        const Platform::PumpCallback previous = SetDialogPump([&] {
            ui.boxes.AnswerNext(exitAnswer);
            agreed.push_back(ui.main->ConfirmExit());
        });
        const size_t boxesBefore = ui.boxes.shown().size();
        const ORVORESULT result = ui.Convert(ui.Text("out"));
        SetDialogPump(previous);
        ui.Settle();
        ASSERT_EQ(agreed.size(), 1u);
        ASSERT_EQ(ui.boxes.shown().size(), boxesBefore + 1) << "the exit question is asked";
        EXPECT_EQ(ui.boxes.shown().back().caption, u"Conversion in process");
        if (exitAnswer == 6) {
            EXPECT_TRUE(agreed.front());
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(ui.scripted->Converted().empty()) << "nothing converts during the shutdown";
            EXPECT_EQ(ui.Column(0), sources);
        } else {
            EXPECT_FALSE(agreed.front());
            EXPECT_EQ(result, S_OK);
            EXPECT_EQ(ui.scripted->Converted().size(), 3u) << "No: the run goes on";
        }
        EXPECT_FALSE(ui.main->IsConverting());
    }
}

TEST_F(MainControlConversion, TheMenusExitAsksTheApplicationToClose) {
    const RCPtr<LNotificationCenter> center = GetApplicationCenter();
    ASSERT_TRUE(center);
    const int32_t before = center->GetQueuedCount();
    ui.window->Distribute(LNotification::Create(NID_MENU_FILE_EXIT_REQ));
    EXPECT_EQ(center->GetQueuedCount(), before + 1) << "posted, so the application's exit check runs later";
    ui.window->Distribute(LNotification::Create(NID_MENU_HELP_ABOUT_REQ));
    EXPECT_TRUE(ui.boxes.shown().empty()) << "a skin without an About dialog shows nothing";
}

// ---- The real engine ----

// A 16-bit mono WAV file of a 440 Hz tone.
void WriteToneWav(const fs::path& path, uint32_t rate, uint32_t samples) {
    std::string bytes;
    const auto put = [&bytes](uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    bytes += "RIFF";
    put(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        const auto sample = static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate));
        put(static_cast<uint16_t>(sample), 2);
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

uint32_t ReadLe(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

// The body of the first chunk named id in a RIFF file (its offset and length), or (0, 0).
std::pair<size_t, size_t> FindChunk(const std::string& bytes, const char* id) {
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const size_t length = ReadLe(bytes, at + 4, 4);
        if (bytes.compare(at, 4, id) == 0) {
            return {at + 8, length};
        }
        at += 8 + length + (length & 1);
    }
    return {0, 0};
}

TEST(MainControlRealEngine, ConvertsTwoFilesToTheEnd) {
    MainControlWindow ui(LJuceSampleFormatAndSampleRateConverter::Create());
    ASSERT_TRUE(ui.main);
    fs::create_directories(ui.folder.Path() / "src");
    fs::create_directories(ui.folder.Path() / "out");
    WriteToneWav(ui.folder.Path() / "src" / "one.wav", 22050, 11025);
    WriteToneWav(ui.folder.Path() / "src" / "two.aif.wav", 48000, 4800);
    ui.Drop({ui.Text("src/one.wav"), ui.Text("src/two.aif.wav")});
    ASSERT_EQ(ui.Column(1), (std::vector<std::string>{"one.wav", "two.aif.wav"}));
    ASSERT_TRUE(ui.boxes.shown().empty());
    EXPECT_EQ(ui.Convert(ui.Text("out")), S_OK);
    ui.Settle();
    EXPECT_EQ(ui.StatusLines(),
              (std::vector<std::string>{"File " + ui.Text("src/two.aif.wav") +
                                            " succesfully converted to: " + ui.Text("out/two.aif.wav"),
                                        "File " + ui.Text("src/one.wav") + " succesfully converted to: " +
                                            ui.Text("out/one.wav")}));
    for (const auto& [name, frames] : {std::pair<const char*, uint32_t>{"out/one.wav", 22050},
                                       std::pair<const char*, uint32_t>{"out/two.aif.wav", 4410}}) {
        std::ifstream file(ui.folder.Path() / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 44u) << name;
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << name;
        const auto [format, formatLength] = FindChunk(bytes, "fmt ");
        ASSERT_GE(formatLength, 16u) << name;
        EXPECT_EQ(ReadLe(bytes, format + 2, 2), 1u) << name << ": the source's channel count";
        EXPECT_EQ(ReadLe(bytes, format + 4, 4), 44100u) << name;
        EXPECT_EQ(ReadLe(bytes, format + 14, 2), 16u) << name;
        EXPECT_NEAR(static_cast<double>(FindChunk(bytes, "data").second) / 2.0, frames, 2.0) << name;
    }
    EXPECT_FALSE(ui.main->IsConverting());
    EXPECT_EQ(ui.ConvertButtonText(), "Convert...");
}

}  // namespace
}  // namespace Orvo::Testing
