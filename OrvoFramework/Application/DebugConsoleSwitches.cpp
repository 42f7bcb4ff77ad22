#include "Application/DebugConsoleSwitches.h"

#include <algorithm>

namespace Orvo {
namespace {

constexpr std::string_view kConsoleSwitch = "-DEBUG_CONSOLE";
constexpr std::string_view kNetworkSwitch = "-DEBUG_CONSOLE:";
constexpr int32_t kHighestPort = 65535;

std::string ToUpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// atoi's reading of the text's leading number, kept to the UDP ports: a number above the highest port
// cannot be sent to (it would wrap around to another port), so it reads as 0, as text without digits does.
int32_t ReadPortNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), kHighestPort + 1);
    }
    if (negative) {
        return value == 0 ? 0 : -1;
    }
    return value > kHighestPort ? 0 : static_cast<int32_t>(value);
}

}  // namespace

DebugConsoleSwitches ParseDebugConsoleSwitches(std::string_view commandLine) {
    DebugConsoleSwitches switches;
    const std::string text = ToUpperAscii(commandLine);
    if (text.find(kConsoleSwitch) == std::string::npos) {
        return switches;
    }
    const size_t network = text.find(kNetworkSwitch);
    if (network == std::string::npos) {
        switches.openConsole = true;
        return switches;
    }
    const size_t portStart = network + kNetworkSwitch.size();
    const size_t end = std::min(text.find(' ', portStart), text.size());
    // A colon further on belongs to another argument, not to this switch.
    const size_t portEnd = std::min(text.find(':', portStart), end);
    if (portEnd <= portStart + 1) {
        return switches;  // A port of one character (or none) leaves the switch without effect.
    }
    switches.hasTarget = true;
    switches.port = ReadPortNumber(std::string_view(text).substr(portStart, portEnd - portStart));
    if (portEnd + 1 < end) {
        switches.host = text.substr(portEnd + 1, end - portEnd - 1);
    }
    return switches;
}

}  // namespace Orvo
