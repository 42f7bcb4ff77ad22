// The output-file-exists question, made from the shipped skin and answered through the window's input.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Controls/Label.h"
#include "Panel/UI/OutputFileExistsDialog.h"
#include "tests/Panel/UI/ShippedSkinKit.h"

namespace Orvo::Testing {
namespace {

class OutputFileExistsDialogTest : public ::testing::Test {
protected:
    // Clicks in the dialog queue their requests, so each idle pass of the modal loop processes the
    // window's queues.
    void SetUp() override {
        dialog = RCPtr<LOutputFileExistsDialog>(
            dynamic_cast<LOutputFileExistsDialog*>(kit.Create(u"outputFileExistsDialog").Get()));
        ASSERT_TRUE(dialog);
        kit.services.idlePass = [this] { kit.window->ProcessQueues(true); };
    }

    // Shows the dialog modally; each step runs in one pass of its loop. Its result.
    int32_t AskWith(std::vector<std::function<void()>> steps) {
        // The steps must be installed before ShowModal, since its loop runs them one pass at a
        // time.
        kit.services.modalSteps = std::move(steps);
        return dialog->ShowModal();
    }

    ShippedSkinKit kit{520, 150};
    RCPtr<LOutputFileExistsDialog> dialog;
};

TEST_F(OutputFileExistsDialogTest, OverwriteEndsTheQuestionWithOverwrite) {
    // Both Overwrite and Skip return 1; only IsOverwrite tells them apart.
    EXPECT_EQ(AskWith({[this] { kit.ClickOn(u"buttonOverwrite"); }}), 1);
    EXPECT_TRUE(dialog->IsOverwrite());
    EXPECT_FALSE(dialog->IsApplyToAll());
}

TEST_F(OutputFileExistsDialogTest, SkipEndsTheQuestionWithoutOverwrite) {
    EXPECT_EQ(AskWith({[this] { kit.ClickOn(u"buttonSkip"); }}), 1);
    EXPECT_FALSE(dialog->IsOverwrite());
    EXPECT_FALSE(dialog->IsApplyToAll());
}

TEST_F(OutputFileExistsDialogTest, ApplyToAllIsOnlyCheckedAndKeptWithTheAnswer) {
    bool endedByCheck = true;
    const int32_t result = AskWith({[this] { kit.ClickOn(u"buttonApplyToAll"); },
                                    [&] {
                                        // If the check alone had ended the dialog, an end result
                                        // would already be recorded before Skip is clicked.
                                        endedByCheck = !kit.services.endModalResults.empty();
                                        kit.ClickOn(u"buttonSkip");
                                    }});
    EXPECT_FALSE(endedByCheck);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(dialog->IsApplyToAll());
    EXPECT_FALSE(dialog->IsOverwrite());
}

TEST_F(OutputFileExistsDialogTest, ClosingTheWindowAnswersSkip) {
    // The result is not checked; only the answers read afterwards must be no overwrite and no
    // apply-to-all.
    AskWith({[this] { kit.window->Close(); }});
    EXPECT_FALSE(dialog->IsOverwrite());
    EXPECT_FALSE(dialog->IsApplyToAll());
}

TEST_F(OutputFileExistsDialogTest, LabelNamesTheWholePathEvenWhenItHoldsPercentSigns) {
    const RCPtr<LLabel> label = kit.Find<LLabel>(u"labelInfoText");
    ASSERT_TRUE(label);
    // Percent signs in the path appear as written; the path is never read as a format.
    for (const char16_t* path : {u"/home/ana/Converted/kick.wav", u"/home/ana/100% takes/%s %d %n.wav"}) {
        dialog->SetFileName(WString(path));
        EXPECT_EQ(std::u16string(label->GetText().View()),
                  u"The File " + std::u16string(path) +
                      u" exists in the selected folder, Would you like to Replace the old file with the new one?");
    }
}

// A path too long for the box is cut in its middle: the question keeps its start, the file's name and the
// sentence around it inside the box.
TEST_F(OutputFileExistsDialogTest, ALongPathIsCutInTheMiddle) {
    const RCPtr<LLabel> label = kit.Find<LLabel>(u"labelInfoText");
    ASSERT_TRUE(label);
    // 11 characters, plus 30 segments of 8, plus 14 for "/kick drum.wav", makes 265, so the middle
    // must give way to an ellipsis.
    std::u16string path = u"/media/card";
    for (int i = 0; i < 30; ++i) {
        path += u"/folder" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
    }
    path += u"/kick drum.wav";
    ASSERT_GT(path.size(), 250u);
    dialog->SetFileName(WString(path.c_str()));
    const std::u16string text(label->GetText().View());
    EXPECT_EQ(text.rfind(u"The File /media/card/foldera/", 0), 0u) << WString(text.c_str()).ToUTF8().GetString();
    EXPECT_NE(text.find(u"\u2026"), std::u16string::npos);
    EXPECT_NE(text.find(u"/kick drum.wav exists in the selected folder, Would you like to Replace the old file with the "
                        u"new one?"),
              std::u16string::npos);
    // The whole question, sentence included, stays within 260 UTF-16 units.
    EXPECT_LE(text.size(), 260u);
    EXPECT_EQ(std::u16string(LOutputFileExistsDialog::ShownPath(WString(u"/short/kick.wav")).View()),
              u"/short/kick.wav");
}

struct InfoTextCase {
    const char16_t* format;
    const char16_t* expected;
};

class InfoTextFormat : public ::testing::TestWithParam<InfoTextCase> {};

TEST_P(InfoTextFormat, PutsThePathInPlaceOfTheFirstPlaceholderOnly) {
    // FormatInfoText replaces only the first "%s" with the path. Other percent signs, "%%" and the
    // path's own "%d" stay as written, and an empty format gives an empty text.
    EXPECT_EQ(std::u16string(LOutputFileExistsDialog::FormatInfoText(WString(GetParam().format),
                                                                      WString(u"/a/%d b.wav")).View()),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InfoTextFormat,
    ::testing::Values(InfoTextCase{u"Replace %s?", u"Replace /a/%d b.wav?"},
                      InfoTextCase{u"100% sure: %s", u"100% sure: /a/%d b.wav"},
                      InfoTextCase{u"%d%% %s %s", u"%d%% /a/%d b.wav %s"},
                      InfoTextCase{u"No placeholder, 5%", u"No placeholder, 5%"}, InfoTextCase{u"", u""}));

TEST(OutputFileExistsDialogChildren, MissingChildIsReportedByName) {
    // Without its skin the dialog has no children, and Initialize must throw a std::exception
    // whose message names the missing child.
    const RCPtr<LOutputFileExistsDialog> bare(new LOutputFileExistsDialog(nullptr, WString(u"bare")));
    try {
        bare->Initialize();
        FAIL() << "a dialog without its children initialised";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Runtime Error : Null Pointer : Child Control Not Found"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace Orvo::Testing
