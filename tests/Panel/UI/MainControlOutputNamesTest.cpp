// The output names of the main control: the name a source file gets, the checks on an edited name and the
// set-up of the rows' name editors.
#include <gtest/gtest.h>

#include "MainControlFixture.h"

namespace Orvo::Testing {
namespace {

// One row of the naming table: each name in listed is entered as a row before the call, so the
// counter has names to avoid; fileName is the source file's name, and expected is the output name
// as UTF-8.
struct NameCase {
    std::vector<std::string> listed;
    std::string fileName;
    std::string expected;
};

class MainControlOutputName : public ::testing::TestWithParam<NameCase> {};

// Each listed name becomes a row whose source path is "/in/" plus the name; MakeOutputFileName is
// then asked for the name of a new source, and its result is compared as UTF-8 bytes.
TEST_P(MainControlOutputName, FollowsTheNamingRule) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    for (const std::string& name : GetParam().listed) {
        ui.AddRow("/in/" + name, name);
    }
    EXPECT_EQ(ui.main->MakeOutputFileName(WString(GetParam().fileName.c_str())).ToUTF8().GetString(),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MainControlOutputName,
    ::testing::Values(NameCase{{}, "kick.WAV", "kick.WAV"}, NameCase{{}, "kick.wave", "kickwave.wav"},
                      NameCase{{}, "x.aif", "x.wav"}, NameCase{{}, "loop.mp3", "loop.wav"},
                      NameCase{{}, "a.b.ogg", "a.b.wav"}, NameCase{{}, "loop.flac", "loopflac.wav"},
                      NameCase{{}, "ab", "ab.wav"}, NameCase{{}, ".wav", ".wav"}, NameCase{{}, "a.b", "ab.wav"},
                      NameCase{{}, "bad:name?.wav", "bad.wav"}, NameCase{{}, "tab\there.wav", "tab here.wav"},
                      NameCase{{}, "back\\slash.mp3", "back.wav"}, NameCase{{"drum.wav"}, "drum.wav", "drum1.wav"},
                      NameCase{{"drum.wav", "drum1.wav"}, "drum.wav", "drum2.wav"},
                      NameCase{{"take01.wav"}, "take01.wav", "take1.wav"},
                      NameCase{{"DRUM.WAV"}, "DRUM.WAV", "DRUM1.wav"}, NameCase{{"2019.wav"}, "2019.wav", "20191.wav"},
                      NameCase{{"Drum.wav"}, "drum.WAV", "drum1.wav"}));

TEST(MainControlOutputNames, ALongNameIsCutToFitAFileName) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    // 300 'k' plus ".mp3" is cut to 251 'k' plus ".wav", exactly 255 bytes.
    const std::string ascii(300, 'k');
    EXPECT_EQ(ui.main->MakeOutputFileName(WString((ascii + ".mp3").c_str())).ToUTF8().GetString(),
              std::string(251, 'k') + ".wav")
        << "the first 255 characters, shortened before the extension to 255 bytes";
    // 200 characters of three bytes each: the name is shortened before ".wav" to 255 bytes.
    std::u16string wide(200, u'\u540D');
    // 200 characters of 3 UTF-8 bytes each make 600 bytes; 83 characters take 249 bytes, and with
    // ".wav" that is 253, while 84 would need 252 + 4 = 256, over the limit.
    wide += u".wav";
    const std::string made = ui.main->MakeOutputFileName(WString(wide.c_str())).ToUTF8().GetString();
    EXPECT_LE(made.size(), 255u);
    EXPECT_EQ(made.substr(made.size() - 4), ".wav");
    EXPECT_EQ(made.size(), 83u * 3 + 4) << "whole characters only";
}

// Names that already fill a file name: the counter must still tell them apart, so the part before it gives way.
TEST(MainControlOutputNames, ACounterOnAFullLengthNameShortensTheNameNotTheCounter) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    // 251 'k' plus ".wav" is exactly 255 bytes, so the second copy's counter "1" takes the place
    // of one 'k': 250 + 1 + 4 = 255.
    const std::string full(251, 'k');
    ui.Drop({"/one/" + full + ".wav", "/two/" + full + ".wav"});
    EXPECT_EQ(ui.Column(1), (std::vector<std::string>{full + ".wav", std::string(250, 'k') + "1.wav"}));

    // The rows are emptied so that the second batch is numbered against none of the first batch's
    // names.
    ui.main->GetFileList()->RemoveAllItems();
    // 250 'k' plus ".wav" leaves one free byte: counters 1 to 9 fit beside all 250, but counter 10
    // needs two bytes, so that name keeps only 249.
    const std::string almost(250, 'k');
    std::vector<std::string> copies;
    std::vector<std::string> expected;
    for (int copy = 0; copy < 11; ++copy) {
        copies.push_back("/in" + std::to_string(copy) + "/" + almost + ".wav");
        expected.push_back(copy == 0 ? almost + ".wav"
                                     : copy < 10 ? almost + std::to_string(copy) + ".wav"
                                                 : std::string(249, 'k') + "10.wav");
    }
    ui.Drop(copies);
    EXPECT_EQ(ui.Column(1), expected);
}

// A drop of many files that share one name gets the numbers in order, whatever was listed before or refused
// in between; all-digit names grow as each counter is added to the last one tried.
TEST(MainControlOutputNames, ABatchOfOneNameGetsEveryFreeNumberInOrder) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    // These rows take counters 2 and 4; the second one holds them regardless of its upper case.
    ui.AddRow("/old/drum2.wav", "drum2.wav");
    ui.AddRow("/old/DRUM4.WAV", "DRUM4.WAV");
    // A scripted length of 0 gets this drop refused: the expected column holds five of the six
    // drum rows, and the refused file takes no number, so the counters run 1, 3, 5, 6.
    ui.scripted->lengths["/d3/drum.wav"] = 0;
    std::vector<std::string> drops;
    for (int i = 0; i < 6; ++i) {
        drops.push_back("/d" + std::to_string(i) + "/drum.wav");
    }
    // All-digit names build on the last name tried: 2019, then 2019 plus 1 gives 20191, then 20191
    // plus 2 gives 201912.
    drops.push_back("/n0/2019.wav");
    drops.push_back("/n1/2019.wav");
    drops.push_back("/n2/2019.wav");
    ui.Drop(drops);
    EXPECT_EQ(ui.Column(1), (std::vector<std::string>{"drum2.wav", "DRUM4.WAV", "drum.wav", "drum1.wav", "drum3.wav",
                                                      "drum5.wav", "drum6.wav", "2019.wav", "20191.wav", "201912.wav"}));
}

// A name typed into row 1's editor, and whether Validate must accept it.
struct EditCase {
    const char16_t* text;
    bool accepted;
};

class MainControlNameEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(MainControlNameEdit, IsCheckedAgainstEveryOtherRowWhateverIsSelected) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    ui.Drop({"/in/kick.wav", "/in/snare.wav", "/in/hat.wav"});
    const RCPtr<LTextBox> editor = ui.Editor(1);
    ASSERT_TRUE(editor);
    // The list's selection changes before the edit, so the check of the edited name must not rest
    // on which rows are selected.
    ui.main->GetFileList()->SelectItemRange(-1, -1, true);
    editor->SetText(WString(GetParam().text), false);
    EXPECT_EQ(editor->Validate()->valid, GetParam().accepted) << WString(GetParam().text).ToUTF8().GetString();
}

// Row 1 holds snare.wav, so its own name passes, while kick.wav and HAT.WAV clash with the other
// rows regardless of case. The extension must be .wav in any case; a leading space, a slash, a
// backslash, a line break or a short extension fails, and a bare ".wav" passes.
INSTANTIATE_TEST_SUITE_P(Table, MainControlNameEdit,
                         ::testing::Values(EditCase{u"song.WAV", true}, EditCase{u"snare.wav", true},
                                           EditCase{u"song.mp3", false}, EditCase{u" song.wav", false},
                                           EditCase{u"a.w", false}, EditCase{u".wav", true},
                                           EditCase{u"kick.wav", false}, EditCase{u"HAT.WAV", false},
                                           EditCase{u"a/b.wav", false}, EditCase{u"a\\b.wav", false},
                                           EditCase{u"new\nline.wav", false}));

TEST(MainControlOutputNames, EveryRowEditorIsSetUpForNames) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    ui.Drop({"/in/kick.wav", "/in/snare.wav", "/in/hat.wav"});
    // The same set-up holds for all three rows: a limit of 255, automatic scrolling, ASCII only
    // with no '/', and the name check.
    for (int32_t slot = 0; slot < 3; ++slot) {
        const RCPtr<LTextBox> editor = ui.Editor(slot);
        ASSERT_TRUE(editor) << slot;
        EXPECT_EQ(editor->GetMaxLength(), 255);
        EXPECT_TRUE(editor->GetAutoScroll(false));
        EXPECT_FALSE(editor->AcceptsCharacter(u'/'));
        EXPECT_FALSE(editor->AcceptsCharacter(u'\u00E9')) << "letters outside ASCII cannot be typed";
        EXPECT_TRUE(editor->AcceptsCharacter(u'a'));
        editor->SetText(WString(u"loop.mp3"), false);
        EXPECT_FALSE(editor->Validate()->valid) << "row " << slot << " checks its names";
    }
}

TEST(MainControlOutputNames, TabMovesFromOneEditedRowToTheNextCommittingTheName) {
    MainControlWindow ui;
    ASSERT_TRUE(ui.main);
    ui.Drop({"/in/kick.wav", "/in/snare.wav"});
    // Focusing row 0's name item opens its editor, and the next assert checks that the focus
    // landed there.
    const RCPtr<LListBoxItem> first = ui.main->GetFileList()->GetColumnListBox(1)->GetItemControl(0);
    ASSERT_GE(first->SetFocus(true), 0);
    ASSERT_EQ(ui.window->GetFocusControl().Get(), ui.Editor(0).Get());
    ui.Editor(0)->SetText(WString(u"bass.wav"), false);
    // 0x09 is the Tab key; it commits row 0's new name and opens row 1's editor.
    ui.window->OnKey(KeyCode::FromVirtualKey(0x09, 0));
    EXPECT_EQ(ui.Column(1), (std::vector<std::string>{"bass.wav", "snare.wav"}));
    EXPECT_EQ(ui.window->GetFocusControl().Get(), ui.Editor(1).Get()) << "the next row's editor is open";
    // A name the next row may not take keeps the focus where it is.
    ui.Editor(1)->SetText(WString(u"BASS.wav"), false);
    ui.window->OnKey(KeyCode::FromVirtualKey(0x09, 0));
    EXPECT_EQ(ui.Column(1), (std::vector<std::string>{"bass.wav", "snare.wav"}));
}

}  // namespace
}  // namespace Orvo::Testing
