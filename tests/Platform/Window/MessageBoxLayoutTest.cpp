// What SDL's message box is given to show, held to the screen it opens on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Window/MessageBoxLayout.h"

namespace Platform {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string PathList(int count) {
    std::string text = "The following files could not be imported:";
    for (int i = 0; i < count; ++i) {
        text += "\n/home/user/samples/refused-" + std::to_string(i) + ".txt";
    }
    return text;
}

class PathListOnScreen : public ::testing::TestWithParam<int> {};

// 120 and 300 refused paths once made boxes of 1,897 and 4,597 pixels.
TEST_P(PathListOnScreen, ListsWhatFitsAndTellsHowManyMore) {
    const MessageBoxRoom room = MessageBoxRoomOnScreen(1400, 1000);
    const std::vector<std::string> lines = Lines(FitMessageBoxText(PathList(GetParam()), "Sample Import Error", room));
    ASSERT_EQ(lines.size(), static_cast<size_t>(room.lines));
    const int shownPaths = room.lines - 2;  // the heading and the closing line
    EXPECT_EQ(lines[1], "/home/user/samples/refused-0.txt");
    EXPECT_EQ(lines[lines.size() - 2], "/home/user/samples/refused-" + std::to_string(shownPaths - 1) + ".txt");
    EXPECT_EQ(lines.back(), "... and " + std::to_string(GetParam() - shownPaths) + " more");
}

INSTANTIATE_TEST_SUITE_P(Table, PathListOnScreen, ::testing::Values(120, 300));

// SDL's X11 box as it draws a text: 15 pixels a line and about 7 a character, with about 160 pixels of height and
// 100 of width for its buttons, margins and frame.
struct BoxSize {
    int width;
    int height;
};

BoxSize SdlBoxFor(const std::string& shown) {
    int widest = 0;
    const std::vector<std::string> lines = Lines(shown);
    for (const std::string& line : lines) {
        int characters = 0;
        for (const char c : line) {
            characters += (c & 0xC0) != 0x80 ? 1 : 0;
        }
        widest = std::max(widest, characters);
    }
    return {widest * 7 + 100, static_cast<int>(lines.size()) * 15 + 160};
}

// Whatever the text (many lines, lines wider than the screen, a long title), the box SDL draws for what is shown
// fits on the screen it opens on.
TEST(MessageBoxRoom, TheBoxOfAFullTextStaysOnTheScreen) {
    std::string text = PathList(400) + "\n/start/" + std::string(900, 'x') + "/end.wav";
    const std::string title(300, 'T');
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{800, 600}, {1024, 768}, {1400, 1000},
                                                                         {3840, 2160}, {640, 200}}) {
        const BoxSize box = SdlBoxFor(FitMessageBoxText(text, title, MessageBoxRoomOnScreen(width, height)));
        EXPECT_LE(box.height, height) << width << "x" << height;
        EXPECT_LE(box.width, width) << width << "x" << height;
    }
}

TEST(MessageBoxText, AShortTextIsShownAsItIs) {
    const std::string text = "Conversion is in process\nAbort and exit application?";
    EXPECT_EQ(FitMessageBoxText(text, "Abort", MessageBoxRoomOnScreen(1400, 1000)), text);
}

TEST(MessageBoxText, ALineWiderThanTheScreenLosesItsMiddle) {
    const std::string path = "/start/" + std::string(400, 'x') + "/end.wav";
    const MessageBoxRoom room{10, 60};
    const std::string shown = FitMessageBoxText("Cannot read\n" + path, "Error", room);
    const std::string line = Lines(shown)[1];
    EXPECT_EQ(line.size(), 60u);
    EXPECT_EQ(line.substr(0, 7), "/start/");
    EXPECT_EQ(line.substr(line.size() - 8), "/end.wav");
    EXPECT_NE(line.find("..."), std::string::npos);
}

TEST(MessageBoxText, ALineIsCutBetweenCharactersNotInsideOne) {
    std::string line;
    for (int i = 0; i < 100; ++i) {
        line += "\xC3\xA9";  // é
    }
    const std::string shown = FitMessageBoxText(line, "", MessageBoxRoom{10, 30});
    EXPECT_EQ(shown.size(), 27u * 2 + 3) << "27 whole characters and the mark";
}

// The window manager cuts a title that is wider than the box: the box is widened by blanks after its first line.
TEST(MessageBoxText, ABoxIsAtLeastAsWideAsItsTitle) {
    const std::string title = "Select Folder to Save Converted Samples";
    const std::string shown = FitMessageBoxText("OK?\nYes.", title, MessageBoxRoomOnScreen(1400, 1000));
    const std::vector<std::string> lines = Lines(shown);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 3), "OK?");
    EXPECT_GT(lines[0].size(), title.size()) << "the title bar's font is wider, and it has buttons";
    EXPECT_EQ(lines[0].find_first_not_of(' ', 3), std::string::npos);
    EXPECT_EQ(lines[1], "Yes.");
}

}  // namespace
}  // namespace Platform
