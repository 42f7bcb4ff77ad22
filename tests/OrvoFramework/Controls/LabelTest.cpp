// LLabel made from a skin: texts that follow the shown look, focus refusal, the truncation tool tip, and
// a label that sizes itself to its text (text measured 7 pixels per character by the recording renderer).
#include <gtest/gtest.h>

#include "BasicControlSkin.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
using Testing::KitStrings;

class LabelTest : public ::testing::Test {
protected:
    // The label "label" at (10, 10), width by 20, with the strings given.
    RCPtr<LLabel> Make(const std::vector<std::pair<std::string, std::string>>& strings, int width = 200,
                       int tabStop = 0) {
        Json label = KitControl("label", "Framework.Label", "Default", KitLayout(10, 10, width, 20, tabStop));
        label["stringTable"] = KitStrings(strings);
        main = skin.MakeMain(kit, Json::array({label}));
        // Returns null when the main panel could not be made.
        return main ? kit.Find<LLabel>(u"label") : nullptr;
    }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LPanel> main;
};

TEST_F(LabelTest, ShowingALookTakesItsTextAndKeepsItWhenAnotherLookHasNone) {
    const RCPtr<LLabel> label = Make({{"LABEL", "Idle"}, {"LABEL.LOOK.1", "Busy"}});
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetText(), u"Idle");
    // LABEL sets the first text, and LABEL.LOOK.1 replaces it when look 1 is shown. Look 0 has no
    // key of its own, so returning to it keeps "Busy".
    EXPECT_EQ(label->ShowLook(1), S_OK);
    EXPECT_EQ(label->GetActiveLookIndex(), 1);
    EXPECT_EQ(label->GetText(), u"Busy");
    EXPECT_EQ(label->ShowLook(0), S_OK);
    EXPECT_EQ(label->GetActiveLookIndex(), 0);
    EXPECT_EQ(label->GetText(), u"Busy");
}

TEST_F(LabelTest, ABadLookIndexChangesNeitherLookNorText) {
    const RCPtr<LLabel> label = Make({{"LABEL", "Idle"}, {"LABEL.LOOK.5", "Never"}});
    ASSERT_TRUE(label);
    // Look 5 is refused even though the string table has a key for it. Both 5 and -1 leave the
    // look and the text unchanged.
    EXPECT_EQ(label->ShowLook(5), E_INVALIDARG);
    EXPECT_EQ(label->ShowLook(-1), E_INVALIDARG);
    EXPECT_EQ(label->GetText(), u"Idle");
    EXPECT_EQ(label->GetActiveLookIndex(), 0);
}

struct LookKeyCase {
    const char* suffix;
    int32_t look;
};

class LabelLookKeys : public LabelTest, public ::testing::WithParamInterface<LookKeyCase> {};

// The rest of the key is read as the C library reads a number: leading digits, none giving 0.
TEST_P(LabelLookKeys, TheKeysNumberNamesTheLook) {
    const RCPtr<LLabel> label = Make({{"LABEL", "Start"}, {std::string("LABEL.LOOK.") + GetParam().suffix, "Shown"}});
    ASSERT_TRUE(label);
    // Resets the text so each case starts from "Start" whatever look 0's key set while the label
    // was made. Showing the other look first then shows that a key for one look does not change
    // another's text.
    label->SetText(WString(u"Start"));
    label->ShowLook(1 - GetParam().look);
    EXPECT_EQ(label->GetText(), u"Start");
    label->ShowLook(GetParam().look);
    EXPECT_EQ(label->GetText(), u"Shown");
}

INSTANTIATE_TEST_SUITE_P(Keys, LabelLookKeys,
                         ::testing::Values(LookKeyCase{"1", 1}, LookKeyCase{"0", 0}, LookKeyCase{"x", 0},
                                           LookKeyCase{"01", 1}, LookKeyCase{"1st", 1}, LookKeyCase{" 1", 1},
                                           LookKeyCase{"", 0}));

TEST_F(LabelTest, TheLastMatchingKeyInKeyOrderWins) {
    // "1" and "1b" both read as look 1. "1b" comes after "1" in key order, so its text is the one
    // shown.
    const RCPtr<LLabel> label = Make({{"LABEL.LOOK.1", "first"}, {"LABEL.LOOK.1b", "second"}, {"LABEL.LOOK.2", "other"}});
    ASSERT_TRUE(label);
    label->ShowLook(1);
    EXPECT_EQ(label->GetText(), u"second");
}

TEST(ReadLeadingDecimal, ReadsAsTheCLibraryDoes) {
    struct Case {
        const char16_t* text;
        int32_t expected;
    };
    // Leading whitespace is skipped and a sign is honoured. No digits gives 0, and values past the
    // 32-bit range are clamped to INT32_MAX or INT32_MIN.
    for (const Case& c : {Case{u"12", 12}, Case{u"-3x", -3}, Case{u"+7", 7}, Case{u"\t 42", 42}, Case{u"abc", 0},
                          Case{u"", 0}, Case{u"99999999999", INT32_MAX}, Case{u"-99999999999", INT32_MIN}}) {
        EXPECT_EQ(ReadLeadingDecimal(WString(c.text)), c.expected) << std::string(WString(c.text).ToUTF8().View());
    }
}

TEST_F(LabelTest, ALabelNeverTakesTheFocusWhateverItsTabStop) {
    // The label is made with tab stop 0, and it still must not take the focus.
    const RCPtr<LLabel> label = Make({{"LABEL", "Name"}}, 200, 0);
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->IsFocusTarget());
    label->SetFocus(true);
    EXPECT_FALSE(label->HasFocus());
    // (20, 20) lies inside the label at (10, 10), 200 by 20, so the click lands on it.
    kit.Click({20, 20});
    EXPECT_FALSE(label->HasFocus());
}

TEST_F(LabelTest, ACutOffLabelOffersItsWholeTextAsItsToolTip) {
    // At 7 pixels a character the 18-character text needs 126 pixels, more than the label's 40. It
    // is cut off, so the tool tip is the whole text and not the TOOLTIP string.
    const RCPtr<LLabel> narrow = Make({{"LABEL", "A rather long name"}, {"TOOLTIP", "The name"}}, 40);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->GetToolTipText(), u"A rather long name");
    narrow->SetText(WString(u"Ok"));
    // "Ok" needs only 14 pixels and fits, so the TOOLTIP string comes back.
    EXPECT_EQ(narrow->GetToolTipText(), u"The name");
}

TEST_F(LabelTest, ALabelThatExpandsGrowsToItsText) {
    // The label starts 4 wide, narrower than the 35 pixels "Hello" needs. An xOverflow of expand
    // lets it grow to its text.
    Json label = KitControl("label", "Framework.Label", "Default", KitLayout(10, 10, 4, 20));
    label["stringTable"] = KitStrings({{"LABEL", "Hello"}});
    label["font"] = Json::parse(R"({"inheritsFromParent": true, "xOverflow": "expand"})");
    main = skin.MakeMain(kit, Json::array({label}));
    const RCPtr<LLabel> made = kit.Find<LLabel>(u"label");
    ASSERT_TRUE(made);
    EXPECT_GE(made->GetRect().width, 5 * RecordingRenderer::kCharWidth);
    const double before = made->GetRect().width;
    made->SetText(WString(u"Hello, world"));
    kit.IdlePass();
    // "Hello, world" has 7 more characters than "Hello", so the width grows by 7 × 7 = 49 pixels
    // once the idle pass has run.
    EXPECT_EQ(made->GetRect().width - before, 7 * RecordingRenderer::kCharWidth);
    EXPECT_FALSE(made->IsTextTruncated());
}

}  // namespace
}  // namespace Orvo
