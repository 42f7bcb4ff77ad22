// The program itself, started where there is no desktop: it says so in one line and fails.
#include <gtest/gtest.h>

#ifdef TESSALY_PROGRAM

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// Runs the program with the environment of the tests minus every variable that could name a display. Its exit
// is not checked for leaks here: what it prints is the point.
Outcome RunWithoutDisplay() {
    std::vector<std::string> kept;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER" && name != "ASAN_OPTIONS") {
            kept.push_back(text);
        }
    }
    kept.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> environment;
    for (std::string& text : kept) {
        environment.push_back(text.data());
    }
    environment.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char program[] = TESSALY_PROGRAM;
    char* arguments[] = {program, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    Outcome outcome;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        outcome.output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    }
    return outcome;
}

// The lines of text, without the audio library's version banner of debug builds.
std::vector<std::string> OwnLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line.rfind("JUCE v", 0) != 0) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

TEST(ProgramWithoutDisplay, SaysItNeedsADesktopInOneLineAndFails) {
    const Outcome outcome = RunWithoutDisplay();
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.exitCode, -1);
    const std::vector<std::string> lines = OwnLines(outcome.output);
    ASSERT_EQ(lines.size(), 1u) << outcome.output;
    EXPECT_NE(lines[0].find("graphical desktop"), std::string::npos) << outcome.output;
}

}  // namespace

#endif  // TESSALY_PROGRAM
