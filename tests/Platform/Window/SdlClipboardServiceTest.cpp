/*
 * Exercises SdlClipboardService over SDL's clipboard. UTF-16 text goes out as UTF-8 and comes back
 * unchanged. A sequence number moves with each write by anyone, and a private object hides the
 * text until another copy replaces it. The service starts SDL video on first use only when nobody
 * else has, and stops it again only in that case. Every fixture test begins with video stopped, so
 * constructing the fixture's member service must not start video.
 */
#include <gtest/gtest.h>

#include "Platform/Window/SdlClipboardService.h"

#include <SDL.h>

using namespace Platform;

// Runs under SDL's dummy video driver, whose clipboard lives inside the process.
class SdlClipboard : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u); }
    SdlClipboardService clipboard;
};

TEST_F(SdlClipboard, StartsSdlVideoWhenNobodyHasAndStopsItAgain) {
    {
        SdlClipboardService own;
        // The first write is what starts video; constructing the service alone does not, as the
        // fixture's SetUp shows.
        EXPECT_EQ(own.SetText(u"x"), S_OK);
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(SdlClipboard, LeavesVideoStartedByOthersRunning) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    {
        SdlClipboardService borrowed;
        EXPECT_EQ(borrowed.SetText(u"x"), S_OK);
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlClipboard, TextRoundTripsWithCharactersOutsideAscii) {
    // The text mixes characters of the Basic Multilingual Plane with one that is a surrogate pair
    // in UTF-16 and four bytes in UTF-8, so both conversions are exercised.
    const std::u16string text = u"Caf\u00e9 \u20ac \U0001F3B8\nline";
    ASSERT_EQ(clipboard.SetText(text), S_OK);
    EXPECT_TRUE(clipboard.HasText());
    std::u16string read;
    EXPECT_EQ(clipboard.GetText(read), S_OK);
    EXPECT_EQ(read, text);
    char* raw = SDL_GetClipboardText();
    // SDL itself holds the UTF-8 form of the same text.
    EXPECT_STREQ(raw, "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb8\nline");
    SDL_free(raw);
}

TEST_F(SdlClipboard, TextEndsAtAFirstNul) {
    // SDL's clipboard takes a C string, so everything from the NUL on is lost.
    ASSERT_EQ(clipboard.SetText(std::u16string(u"ab\0cd", 5)), S_OK);
    std::u16string read;
    ASSERT_EQ(clipboard.GetText(read), S_OK);
    EXPECT_EQ(read, u"ab");
}

TEST_F(SdlClipboard, SequenceNumberChangesWithEveryWriteAndNotWithReads) {
    const uint32_t first = clipboard.GetSequenceNumber();
    // Zero is not reported even before any write.
    EXPECT_NE(first, 0u);
    ASSERT_EQ(clipboard.SetText(u"one"), S_OK);
    const uint32_t afterWrite = clipboard.GetSequenceNumber();
    EXPECT_NE(afterWrite, first);
    std::u16string read;
    clipboard.GetText(read);
    clipboard.HasText();
    EXPECT_EQ(clipboard.GetSequenceNumber(), afterWrite);
    // Writing the same text again still counts as a change.
    ASSERT_EQ(clipboard.SetText(u"one"), S_OK);
    EXPECT_NE(clipboard.GetSequenceNumber(), afterWrite);
}

TEST_F(SdlClipboard, AnotherProgramsCopyChangesTheSequenceNumberAndTheText) {
    ASSERT_EQ(clipboard.SetText(u"ours"), S_OK);
    const uint32_t ours = clipboard.GetSequenceNumber();
    // A write straight through SDL stands for another program's copy.
    ASSERT_EQ(SDL_SetClipboardText("theirs"), 0);
    EXPECT_NE(clipboard.GetSequenceNumber(), ours);
    std::u16string read;
    ASSERT_EQ(clipboard.GetText(read), S_OK);
    EXPECT_EQ(read, u"theirs");
}

TEST_F(SdlClipboard, PrivateObjectShowsNoTextUntilAnotherProgramCopies) {
    ASSERT_EQ(clipboard.SetText(u"text"), S_OK);
    ASSERT_EQ(clipboard.SetPrivateObject(), S_OK);
    EXPECT_TRUE(clipboard.HoldsPrivateObject());
    EXPECT_FALSE(clipboard.HasText());
    EXPECT_FALSE(SDL_HasClipboardText());
    std::u16string read = u"unchanged";
    // S_FALSE means there is no text, and the output string keeps its old value.
    EXPECT_EQ(clipboard.GetText(read), S_FALSE);
    EXPECT_EQ(read, u"unchanged");

    ASSERT_EQ(SDL_SetClipboardText("theirs"), 0);
    EXPECT_FALSE(clipboard.HoldsPrivateObject());
    EXPECT_TRUE(clipboard.HasText());
}

TEST_F(SdlClipboard, EmptyClipboardHoldsNoText) {
    std::u16string read;
    EXPECT_EQ(clipboard.GetText(read), S_FALSE);
    EXPECT_FALSE(clipboard.HasText());
    EXPECT_FALSE(clipboard.HoldsPrivateObject());
}

TEST(SdlClipboardWithoutVideo, FailsClearlyOnceSdlIsShutDown) {
    // Whoever shuts SDL down behind the service's back leaves it without a clipboard.
    SdlClipboardService clipboard;
    ASSERT_EQ(clipboard.SetText(u"x"), S_OK);
    // This stops the video the service started itself. Later calls then fail with E_FAIL rather
    // than starting video again.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::u16string read;
    EXPECT_EQ(clipboard.GetText(read), E_FAIL);
    EXPECT_EQ(clipboard.SetText(u"y"), E_FAIL);
    EXPECT_FALSE(clipboard.HasText());
}
