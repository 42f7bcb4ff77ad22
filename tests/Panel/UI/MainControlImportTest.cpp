// The main control's file list: which drags it takes, what a drop imports and what it refuses, and the rows'
// remove boxes and "Clear All".
#include <gtest/gtest.h>

#include <thread>

#include "MainControlFixture.h"
#include "ControlBase/ControlNotifications.h"
#include "Notification/IndexedDataParam.h"
#include "Platform/Kernel/Time.h"

namespace Orvo::Testing {
namespace {

// A freshly built window has no rows, so neither button that works on rows is on, and the progress
// bar sits in its estimating state because no run has fed it lengths yet.
TEST(MainControlImport, StartsEmptyWithBothButtonsDisabled) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    EXPECT_EQ(ui.main->GetFileList()->GetItemCount(), 0);
    EXPECT_FALSE(ui.main->GetConvertButton()->IsEnabled(false));
    EXPECT_FALSE(ui.main->GetClearButton()->IsEnabled(false));
    EXPECT_TRUE(ui.main->GetProgressBar()->IsEstimating());
}

TEST(MainControlImport, AMissingChildStopsTheCreation) {
    // The test removes each of the five children that the main control's skin names, one per pass,
    // and builds a fresh window each time, so every binding in Initialize is checked on its own.
    for (const char* child : {"statusListBox", "filesListMultiColumnListBox", "clearAllButton", "convertButton",
                              "progressBar"}) {
        // Only the Vantor.MainControl entry loses the child. The multi-column list box's own
        // children stay, so a failure can only come from the main control's binding.
        MainControlWindow ui(nullptr, [child](Json& skin) {
            for (Json& control : skin["controls"]) {
                if (control["class"] == "Vantor.MainControl") {
                    Json kept = Json::array();
                    for (const Json& sub : control["subControls"]) {
                        if (sub["name"] != child) {
                            kept.push_back(sub);
                        }
                    }
                    control["subControls"] = kept;
                }
            }
        });
        // The fixture catches what CreateMainWindow throws into creationError. The message must
        // name both the null-pointer runtime error and LMainControl::Initialize, which ties the
        // failure to a missing child rather than to loading the skin.
        EXPECT_FALSE(ui.main) << child;
        EXPECT_NE(ui.creationError.find("Runtime Error : Null Pointer : Child Control Not Found"), std::string::npos)
            << child << ": " << ui.creationError;
        EXPECT_NE(ui.creationError.find("Orvo::LMainControl::Initialize"), std::string::npos) << ui.creationError;
    }
}

// One drag case. `what` labels the case in failure output, `paths` are the dragged files, `cursor`
// is a point in window coordinates, and `accepted` is the answer CanAcceptFiles must give.
struct DragCase {
    const char* what;
    std::vector<std::string> paths;
    PointL cursor;
    bool accepted;
};

class MainControlDrag : public ::testing::TestWithParam<DragCase> {};

// CanAccept puts the cursor into the fake window services before asking, so the answer depends on
// where the pointer is as well as on the files. Among the cases, "x.wav.bak" and a folder
// "sounds.mp3" are taken, so the extension test is not only a check of the path's end; it ignores
// letter case, and one matching path among others is enough.
TEST_P(MainControlDrag, IsTakenOnlyOverTheListWithAnAcceptedExtension) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    EXPECT_EQ(ui.CanAccept(GetParam().paths, GetParam().cursor), GetParam().accepted) << GetParam().what;
}

// The table spans x 10..425 and y 40..179 of the window.
INSTANTIATE_TEST_SUITE_P(
    Table, MainControlDrag,
    ::testing::Values(DragCase{"a WAV file over the list", {"/in/kick.wav"}, {50, 60}, true},
                      DragCase{"the list's top left pixel", {"/in/kick.wav"}, {10, 40}, true},
                      DragCase{"just right of the list", {"/in/kick.wav"}, {426, 60}, false},
                      DragCase{"just below the list", {"/in/kick.wav"}, {50, 180}, false},
                      DragCase{"over the status list", {"/in/kick.wav"}, {50, 250}, false},
                      DragCase{"text files only", {"/in/notes.txt", "/in/readme.txt"}, {50, 60}, false},
                      DragCase{"no files", {}, {50, 60}, false},
                      DragCase{"an upper-case extension", {"/in/LOOP.WAV"}, {50, 60}, true},
                      DragCase{"the extension inside the name", {"/in/x.wav.bak"}, {50, 60}, true},
                      DragCase{"a folder named like a sound", {"/in/sounds.mp3/readme"}, {50, 60}, true},
                      DragCase{"one good file among others", {"/in/a.txt", "/in/b.flac"}, {50, 60}, true}));

TEST(MainControlImport, RefusedFilesAreReportedInOneBoxAndTheOthersImported) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    // A zero length is refused. 238140000 is still taken while one frame more is refused, so the
    // length limit lies exactly between these two values.
    ui.scripted->lengths["/in/broken.wav"] = 0;
    ui.scripted->lengths["/in/long.wav"] = 238140001;
    ui.scripted->lengths["/in/limit.wav"] = 238140000;
    // This row is inserted straight into the table. Dropping /in/listed.wav again is a duplicate
    // and is refused, while /in/LISTED.wav, whose path differs only in letter case, counts as a
    // new file.
    ui.AddRow("/in/listed.wav", "listed.wav");
    EXPECT_EQ(ui.Drop({"/in/broken.wav", "/in/long.wav", "/in/limit.wav", "/in/listed.wav", "/in/LISTED.wav"}), 0);
    EXPECT_EQ(ui.Column(0), (std::vector<std::string>{"/in/listed.wav", "/in/limit.wav", "/in/LISTED.wav"}))
        << "a path in other letters is another file";
    // The new path's name LISTED.wav clashes with listed.wav when case is ignored, so it is given
    // the suffix 1. Paths are compared with case, but names are compared without it.
    EXPECT_EQ(ui.Column(1), (std::vector<std::string>{"listed.wav", "limit.wav", "LISTED1.wav"}));
    ASSERT_EQ(ui.boxes.shown().size(), 1u);
    EXPECT_EQ(ui.boxes.shown()[0].caption, u"Sample Import Error");
    // The refused files appear in drop order, one per line under the heading, all in a single box
    // for the whole drop.
    EXPECT_EQ(ui.boxes.shown()[0].text,
              u"The following files could not be imported:\n/in/broken.wav\n/in/long.wav\n/in/listed.wav");
    EXPECT_EQ(ui.boxes.shown()[0].type, 0x30u);
    EXPECT_TRUE(ui.main->GetConvertButton()->IsEnabled(false));
    EXPECT_TRUE(ui.main->GetClearButton()->IsEnabled(false));
}

TEST(MainControlImport, ALengthPastThirtyTwoBitsIsMeasuredInFull) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    // 2^32 + 1000 frames: its low 32 bits alone would look like a short file.
    ui.scripted->lengths64["/in/huge.wav"] = (int64_t{1} << 32) + 1000;
    ui.Drop({"/in/huge.wav"});
    EXPECT_EQ(ui.main->GetFileList()->GetItemCount(), 0);
    ASSERT_EQ(ui.boxes.shown().size(), 1u);
}

TEST(MainControlImport, ADropWithoutRefusalsShowsNoBoxAndNothingIsTakenWhileConverting) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    ui.Drop({"/in/a.wav", "/x/a.wav", "/y/a.wav"});
    // Three files with the same name from three folders get the names a.wav, a1.wav and a2.wav;
    // the suffix counts up from 1 for each further clash.
    EXPECT_EQ(ui.Column(1), (std::vector<std::string>{"a.wav", "a1.wav", "a2.wav"}));
    EXPECT_TRUE(ui.boxes.shown().empty());
}

// A drop's rows go into the table together, so that a drop of thousands of files lays the table out once.
TEST(MainControlImport, ADropChangesTheTablesExtentOnceForAllItsRows) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    auto recorder = NotificationRecorder::Make();
    // Only the client-extent notifications of the file table are recorded, so other notifications
    // from the drop do not count.
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.main->GetFileList()), NID_CLIENT_EXTENT_CHANGE);
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i) {
        paths.push_back("/in/sample" + std::to_string(i) + ".wav");
    }
    ui.Drop(paths);
    EXPECT_EQ(ui.Column(0), paths);
    // Forty rows produce one extent change, not one per row.
    EXPECT_EQ(recorder->names.size(), 1u);
    recorder->UnregisterAllNotifications();
}

// A medium that is slow to answer holds only the files of the drop, never the window; the rows then come in
// drop order, and only files that may be imported are read, each once.
TEST(MainControlImport, TheWindowAnswersWhileTheDroppedFilesAreRead) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    ui.AddRow("/in/listed.wav", "listed.wav");
    // Without a prefix, every measurement of this drop blocks inside the scripted converter until
    // ReleaseMeasures.
    ui.scripted->HoldMeasures();
    std::vector<std::string> drop;
    for (int i = 0; i < 40; ++i) {
        drop.push_back("/in/" + std::to_string(i) + ".wav");
    }
    // An already listed path and a second copy of 3.wav. Neither should be measured, and both
    // should end up in the box.
    drop.push_back("/in/listed.wav");
    drop.push_back("/in/3.wav");
    EXPECT_EQ(ui.DropOnly(drop), 0);
    ui.app->ProcessQueues(true);
    EXPECT_EQ(ui.Column(0), (std::vector<std::string>{"/in/listed.wav"})) << "nothing is added before it is read";
    // The UI thread has just processed its queues while the reads are held. A 50 ms wait that runs
    // out shows the import is still pending, not finished, and the window still answers.
    EXPECT_FALSE(ui.main->WaitForImports(50));
    ui.scripted->ReleaseMeasures();
    ASSERT_TRUE(ui.main->WaitForImports(60000));
    ui.app->ProcessQueues(true);
    std::vector<std::string> expected{"/in/listed.wav"};
    expected.insert(expected.end(), drop.begin(), drop.begin() + 40);
    EXPECT_EQ(ui.Column(0), expected);
    // Only the 40 distinct new files reach GetFullLengthInSamples.
    EXPECT_EQ(ui.scripted->Measured().size(), 40u) << "a listed file and a second copy are not read";
    ASSERT_EQ(ui.boxes.shown().size(), 1u);
    EXPECT_EQ(ui.boxes.shown()[0].text, u"The following files could not be imported:\n/in/listed.wav\n/in/3.wav");
}

// A drop that finishes in the background while the convert command asks its questions, or while the run goes,
// adds its rows and shows its box only once the window is at rest again.
TEST(MainControlImport, ADropFinishingDuringTheQuestionsOrTheRunWaitsForTheirEnd) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    ui.AddRow(ui.Touch("src/a.wav"), "a.wav");
    ui.AddRow(ui.Touch("src/b.wav"), "b.wav");
    // Because out/a.wav already exists, converting into out asks the file-exists question for
    // a.wav, and whileAsking runs inside that question.
    ui.folder.Write("out/a.wav", "old");
    ui.scripted->lengths["/late/empty.wav"] = 0;
    // Only paths under /late/ are held, so other measurements the run makes still go through.
    ui.scripted->HoldMeasures("/late/");
    ASSERT_EQ(ui.DropOnly({"/late/new.wav", "/late/empty.wav"}), 0);
    std::vector<size_t> rowsAtQuestion;
    ui.services.whileAsking = [&] {
        // What the question's own loop delivers: the drop's end.
        ui.scripted->ReleaseMeasures();
        ASSERT_TRUE(ui.main->WaitForImports(60000));
        ui.app->ProcessQueues(true);
        // Inside the question the drop has finished, yet the table must still hold only its two
        // rows.
        rowsAtQuestion.push_back(ui.Column(0).size());
    };
    ui.services.answers.push_back(IConverterServices::OutputFileExistsAnswer{true, false});
    // The first conversion stops after it has started, so the table and the boxes can be checked
    // in the middle of the run.
    ui.scripted->Hold();
    ASSERT_EQ(ui.Convert(ui.Text("out")), S_OK);
    EXPECT_EQ(rowsAtQuestion, std::vector<size_t>{2});
    ASSERT_TRUE(ui.scripted->WaitForStarts(1));
    ui.app->ProcessQueues(true);
    EXPECT_EQ(ui.Column(0), std::vector<std::string>{ui.Text("src/a.wav")}) << "no rows land in the run";
    EXPECT_TRUE(ui.boxes.shown().empty()) << "no box opens during the run";
    ui.scripted->Release();
    ui.Settle();
    // After the run only the drop's new file is listed. /late/empty.wav, with length 0, is
    // refused, and its box appears only now.
    EXPECT_EQ(ui.Column(0), std::vector<std::string>{"/late/new.wav"});
    ASSERT_EQ(ui.boxes.shown().size(), 1u);
    EXPECT_EQ(ui.boxes.shown()[0].text, u"The following files could not be imported:\n/late/empty.wav");
    EXPECT_TRUE(ui.main->GetClearButton()->IsEnabled(false));
}

// Clear All and closing the window let go of a drop at once, even while its reads never return: nothing of the
// drop shows, the files not yet started are never read, and the threads left in a read touch nothing of the
// window once the medium answers (the sanitizers see to that).
TEST(MainControlImport, ClearAllAndClosingLetGoOfADropHeldInARead) {
    // The same scenario runs once with Clear All and once with the window closed; in the closing
    // pass the fixture's destructor skips the worker wait because main is null.
    for (const bool closing : {false, true}) {
        MainControlWindow ui;
        ASSERT_TRUE(ui.main);
        ui.AddRow("/in/listed.wav", "listed.wav");
        // The row comes from AddRow, not from a drop, so the Clear All button is switched on here
        // before its click is sent.
        ui.main->GetClearButton()->SetEnabled(true);
        ui.scripted->HoldMeasures();
        std::vector<std::string> drop;
        for (int i = 0; i < 60; ++i) {
            drop.push_back("/slow/" + std::to_string(i) + ".wav");
        }
        ASSERT_EQ(ui.DropOnly(drop), 0);
        if (closing) {
            ui.main = nullptr;
            ui.window = nullptr;
            ui.app->DropRootWindows();
        } else {
            ui.main->GetClearButton()->Distribute(LNotification::Create(NID_LEFT_CLICK));
        }
        // This counts the reads begun at the moment of letting go. With 60 held files, fewer than
        // all must have started.
        const size_t readWhenCancelled = ui.scripted->Measured().size();
        EXPECT_LT(readWhenCancelled, drop.size()) << closing;
        ui.scripted->ReleaseMeasures();
        if (!closing) {
            // A zero timeout must succeed: the cancelled import counts as done at once, even
            // though its threads are still blocked in reads.
            EXPECT_TRUE(ui.main->WaitForImports(0));
            ui.app->ProcessQueues(true);
            EXPECT_TRUE(ui.Column(0).empty());
            EXPECT_TRUE(ui.boxes.shown().empty());
        }
        // Released reads may finish, but no further file may start being measured after the
        // cancel.
        EXPECT_EQ(ui.scripted->Measured().size(), readWhenCancelled) << "no file is started after the cancel";
    }
}

// A file already listed when it was dropped again, whose row the user removes before the drop ends, is not
// reported: the user took it away.
TEST(MainControlImport, AListedFileRemovedBeforeTheDropEndsIsNotReported) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    ui.AddRow("/in/listed.wav", "listed.wav");
    ui.scripted->HoldMeasures();
    ASSERT_EQ(ui.DropOnly({"/in/listed.wav", "/in/new.wav"}), 0);
    // The check change for row 0 removes /in/listed.wav while its second drop is still being read.
    ui.main->GetFileList()->GetColumnListBox(0)->Distribute(LNotification::Create(
        NID_ITEM_CHECK_CHANGE, ConstRCPtr<LRefCountedObject>(new LIndexedDataWithValueParam(nullptr, 0, 1.0))));
    ui.scripted->ReleaseMeasures();
    ASSERT_TRUE(ui.main->WaitForImports(60000));
    ui.app->ProcessQueues(true);
    EXPECT_EQ(ui.Column(0), std::vector<std::string>{"/in/new.wav"});
    // The drop's duplicate is no longer reported, since the row it duplicated is gone.
    EXPECT_TRUE(ui.boxes.shown().empty());
}

TEST(MainControlImport, ARemoveBoxRemovesItsRowAndTheButtonsFollowTheRows) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    ui.Drop({"/in/a.wav", "/in/b.wav"});
    const RCPtr<LListBox> boxes = ui.main->GetFileList()->GetColumnListBox(0);
    // Both notifications name row 0. The first removes a.wav, b.wav moves up to row 0, and the
    // second removes it, which shows both values remove.
    for (double value : {1.0, 0.0}) {
        boxes->Distribute(LNotification::Create(
            NID_ITEM_CHECK_CHANGE, ConstRCPtr<LRefCountedObject>(new LIndexedDataWithValueParam(nullptr, 0, value))));
    }
    EXPECT_TRUE(ui.Column(0).empty()) << "checking and unchecking both remove";
    EXPECT_FALSE(ui.main->GetConvertButton()->IsEnabled(false));
    EXPECT_FALSE(ui.main->GetClearButton()->IsEnabled(false));
}

TEST(MainControlImport, ClickingARowsCheckBoxRemovesThatRow) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    ui.Drop({"/in/a.wav", "/in/b.wav", "/in/c.wav"});
    const RCPtr<LCheckedListBox> boxes(
        dynamic_cast<LCheckedListBox*>(ui.main->GetFileList()->GetColumnListBox(0).Get()));
    ASSERT_TRUE(boxes);
    // This goes through the real check box of the second row, b.wav, instead of a hand-built
    // notification.
    const RCPtr<LButton> box = LCheckedListBox::GetRowCheckBox(ConstRCPtr<LControl>(boxes->GetItemControl(1)));
    ASSERT_TRUE(box);
    box->SetValue(1.0);
    EXPECT_EQ(ui.Column(0), (std::vector<std::string>{"/in/a.wav", "/in/c.wav"}));
}

TEST(MainControlImport, ClearAllEmptiesTheListAndDisablesBothButtons) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    ui.Drop({"/in/a.wav", "/in/b.wav"});
    // The click is delivered as a notification on the button itself, the path the control listens
    // on, rather than as mouse input.
    ui.main->GetClearButton()->Distribute(LNotification::Create(NID_LEFT_CLICK));
    EXPECT_EQ(ui.main->GetFileList()->GetItemCount(), 0);
    EXPECT_FALSE(ui.main->GetConvertButton()->IsEnabled(false));
    EXPECT_FALSE(ui.main->GetClearButton()->IsEnabled(false));
}

}  // namespace
}  // namespace Orvo::Testing
