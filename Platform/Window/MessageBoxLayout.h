#pragma once
// What a message box shows, held to the screen: a box grows with its text (SDL's never scrolls, and GTK takes
// minutes to lay out thousands of wrapped lines), so a text of more lines than the screen holds keeps the lines that fit and ends with one line telling how many more there
// were; a line wider than the screen is shortened in its middle, where a path has its least telling part; and a
// box narrower than its title is widened, so the window manager shows the whole title.
#include <string>
#include <string_view>

namespace Platform {

struct MessageBoxRoom {
    int lines = 0;      // text lines that fit on the screen, at least 2
    int lineChars = 0;  // characters that fit on one line
};

// The room on a screen of that size (pixels) for the text of SDL's box, in its font.
MessageBoxRoom MessageBoxRoomOnScreen(int screenWidth, int screenHeight);

// The text to show (UTF-8 in and out) for the caption, held to the room.
std::string FitMessageBoxText(std::string_view text, std::string_view caption, const MessageBoxRoom& room);

}  // namespace Platform
