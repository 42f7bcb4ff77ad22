#include "Platform/Window/MessageBoxLayout.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

// SDL's X11 box: a line of its font is 15 pixels high and its characters about 7 wide; the buttons, the margins
// and the frame take about 160 pixels of height and 100 of width.
constexpr int kLineHeight = 15;
constexpr int kCharWidth = 7;
constexpr int kBoxHeight = 160;
constexpr int kBoxWidth = 100;
// The title bar's font is wider than the box's, and its buttons take the room of about 16 of the box's
// characters.
constexpr int kTitleCharsPerTextChar = 8;
constexpr int kTextCharsPerTitleChar = 7;
constexpr size_t kTitleBarButtons = 16;
constexpr std::string_view kCut = "...";

// UTF-8 code points in the text (continuation bytes are not counted).
size_t CountCharacters(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The byte offset of the character at index, counted from the start.
size_t OffsetOfCharacter(std::string_view text, size_t index) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            if (seen == index) {
                return i;
            }
            ++seen;
        }
    }
    return text.size();
}

std::string ShortenLine(std::string_view line, size_t chars) {
    const size_t length = CountCharacters(line);
    if (length <= chars || chars <= kCut.size() + 2) {
        return std::string(line);
    }
    const size_t kept = chars - kCut.size();
    const size_t head = kept / 2;
    const size_t tail = kept - head;
    return std::string(line.substr(0, OffsetOfCharacter(line, head))) + std::string(kCut) +
           std::string(line.substr(OffsetOfCharacter(line, length - tail)));
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

MessageBoxRoom MessageBoxRoomOnScreen(int screenWidth, int screenHeight) {
    return {std::max(2, (screenHeight - kBoxHeight) / kLineHeight), std::max(20, (screenWidth - kBoxWidth) / kCharWidth)};
}

std::string FitMessageBoxText(std::string_view text, std::string_view caption, const MessageBoxRoom& room) {
    const std::vector<std::string_view> lines = SplitLines(text);
    const size_t shown = lines.size() <= static_cast<size_t>(room.lines) ? lines.size() : room.lines - 1;
    std::vector<std::string> kept;
    for (size_t i = 0; i < shown; ++i) {
        kept.push_back(ShortenLine(lines[i], static_cast<size_t>(room.lineChars)));
    }
    if (shown < lines.size()) {
        kept.push_back("... and " + std::to_string(lines.size() - shown) + " more");
    }
    // Blanks after the first line widen the box without showing.
    const size_t titleWidth = std::min(static_cast<size_t>(room.lineChars),
                                       CountCharacters(caption) * kTitleCharsPerTextChar / kTextCharsPerTitleChar +
                                           kTitleBarButtons);
    size_t widest = 0;
    for (const std::string& line : kept) {
        widest = std::max(widest, CountCharacters(line));
    }
    if (widest < titleWidth) {
        kept.front().append(titleWidth - widest, ' ');
    }
    std::string fitted;
    for (size_t i = 0; i < kept.size(); ++i) {
        fitted += (i > 0 ? "\n" : "") + kept[i];
    }
    return fitted;
}

}  // namespace Platform
