#include "Launcher/Common/Platform/MachineInfo.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <sstream>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using BramwickTests::ReadWholeFile;
using BramwickTests::ScratchFolder;
using BramwickTests::WriteWholeFile;
using Lines = std::vector<std::string>;

// One launcher run in a sealed scratch folder: its own TMPDIR, data folder and HOME, and a
// recording msiexec first on PATH.
class LauncherRun : public ::testing::Test {
protected:
    LauncherRun() {
        fs::create_directories(bin);
        fs::create_directories(tmp);
        fs::copy_file(fs::path(BRAMWICK_TEST_PAYLOADS) / "log_program.sh", bin / "msiexec");
    }

    int Run(const char* program, const std::vector<std::string>& arguments) {
        std::vector<std::string> environment = {
            "PATH=" + bin.string() + ":" + std::getenv("PATH"), "TMPDIR=" + tmp.string(),
            "XDG_DATA_HOME=" + share.string(), "HOME=" + (scratch.Path() / "home").string(),
            "BRAMWICK_TEST_LOG=" + log.string(), "SDL_VIDEODRIVER=dummy"};
        for (char** entry = environ; *entry; ++entry) {
            for (const char* kept : {"ASAN_OPTIONS=", "UBSAN_OPTIONS="}) {
                if (std::strncmp(*entry, kept, std::strlen(kept)) == 0) environment.emplace_back(*entry);
            }
        }
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return Spawn(argv, environment);
    }

    fs::path Package() const { return share / "Corvex/Installers/TessalyV100/CorvexInstaller.msi"; }

    // The msiexec line of the log, written the way it is recorded: program, then each argument.
    std::string MsiexecLine(const std::vector<std::string>& arguments) const {
        std::string line = (bin / "msiexec").string();
        for (const auto& argument : arguments) line += "|" + argument;
        return line;
    }

    Lines Log() const {
        Lines lines;
        std::istringstream text(ReadWholeFile(log));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    // The one per-run folder the installers were extracted into, from the first log line.
    std::string RunFolderOf(const std::string& line) const { return fs::path(line.substr(0, line.find('|'))).parent_path().string(); }

    ScratchFolder scratch;
    const fs::path bin = scratch.Path() / "bin";
    const fs::path tmp = scratch.Path() / "tmp";
    fs::path share = scratch.Path() / "share";  // the data folder; a test may name another
    const fs::path log = scratch.Path() / "log.txt";
    const fs::path output = scratch.Path() / "stdout.txt";
    const fs::path errors = scratch.Path() / "stderr.txt";
    const bool is64Bit = BramwickPlatform::QueryMachineIs64Bit().isWow64;

private:
    int Spawn(std::vector<std::string>& argv, std::vector<std::string>& environment) {
        std::vector<char*> args;
        for (auto& argument : argv) args.push_back(argument.data());
        args.push_back(nullptr);
        std::vector<char*> env;
        for (auto& entry : environment) env.push_back(entry.data());
        env.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int started = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) return -1000;
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1001;
        return WEXITSTATUS(status);
    }
};

std::string PackageBytes(bool is64Bit) {
    return ReadWholeFile(fs::path(BRAMWICK_TEST_PAYLOADS) / (is64Bit ? "msi64.bin" : "msi32.bin"));
}

TEST_F(LauncherRun, WithoutSwitchesRunsRuntimesThenOpensThePackageAndCleansUp) {
    fs::create_directories(Package().parent_path());
    WriteWholeFile(Package(), "an earlier package");
    ASSERT_EQ(Run(BRAMWICK_TEST_SETUP, {}), 0);

    const Lines lines = Log();
    ASSERT_EQ(lines.size(), is64Bit ? 3u : 2u);
    const std::string runFolder = RunFolderOf(lines[0]);
    EXPECT_EQ(fs::path(runFolder).parent_path(), tmp);
    EXPECT_EQ(lines[0], runFolder + "/vcredist_x86.exe|/passive|/norestart");
    if (is64Bit) {
        EXPECT_EQ(lines[1], runFolder + "/vcredist_x64.exe|/passive|/norestart");
    }
    EXPECT_EQ(lines.back(), (bin / "msiexec").string() + "|/i|" + Package().string());

    EXPECT_EQ(ReadWholeFile(Package()), PackageBytes(is64Bit));
    EXPECT_TRUE(fs::is_empty(tmp)) << "the per-run folder is removed";
    EXPECT_EQ(ReadWholeFile(output), "");
}

TEST_F(LauncherRun, QuietSwitchMakesEverythingQuiet) {
    ASSERT_EQ(Run(BRAMWICK_TEST_SETUP, {"-QUIET"}), 0);
    const Lines lines = Log();
    ASSERT_EQ(lines.size(), is64Bit ? 3u : 2u);
    EXPECT_TRUE(lines[0].ends_with("/vcredist_x86.exe|/q|/norestart")) << lines[0];
    EXPECT_EQ(lines.back(), (bin / "msiexec").string() + "|/i|" + Package().string() + "|/quiet");
}

TEST_F(LauncherRun, MsiargsReachMsiexecWithThePackagePath) {
    ASSERT_EQ(Run(BRAMWICK_TEST_SETUP, {"/msiargs", "/qn /i $MSIPATH REBOOT=ReallySuppress"}), 0);
    const Lines lines = Log();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].ends_with("/vcredist_x86.exe|/passive|/norestart")) << lines[0];
    EXPECT_EQ(lines.back(), (bin / "msiexec").string() + "|/qn|/i|" + Package().string() + "|REBOOT=ReallySuppress");
}

// A command line as a shell hands it over, and the arguments msiexec receives from it.
struct ShellCommandLine {
    const char* label;
    std::vector<std::string> arguments;
    const char* runtimeSwitch;              // how the run-time installers run: "/passive" or "/q"
    std::vector<std::string> msiexec;       // "<package>" stands for the package path
};

void PrintTo(const ShellCommandLine& value, std::ostream* out) { *out << value.label; }

class LauncherCommandLine : public LauncherRun, public ::testing::WithParamInterface<ShellCommandLine> {};

TEST_P(LauncherCommandLine, ReachesMsiexecAsTyped) {
    ASSERT_EQ(Run(BRAMWICK_TEST_SETUP, GetParam().arguments), 0);
    std::vector<std::string> expected = GetParam().msiexec;
    for (auto& argument : expected) {
        if (argument == "<package>") argument = Package().string();
    }
    const Lines lines = Log();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].ends_with(std::string("/vcredist_x86.exe|") + GetParam().runtimeSwitch + "|/norestart"))
        << lines[0];
    EXPECT_EQ(lines.back(), MsiexecLine(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LauncherCommandLine,
    ::testing::Values(
        // -msiargs "/qn"
        ShellCommandLine{"ValueWithoutASpace", {"-msiargs", "/qn"}, "/passive", {"/qn"}},
        // -msiargs '"/qn"'
        ShellCommandLine{"ValueWithItsOwnQuotes", {"-msiargs", "\"/qn\""}, "/passive", {"/qn"}},
        // -msiargs '/i $MSIPATH INSTALLDIR="/opt/x y"'
        ShellCommandLine{"QuotedPropertyValue", {"-msiargs", "/i $MSIPATH INSTALLDIR=\"/opt/x y\""}, "/passive",
                         {"/i", "<package>", "INSTALLDIR=/opt/x y"}},
        // -msiargs '|/i $MSIPATH INSTALLDIR="/opt/x y"|'
        ShellCommandLine{"ValueWithItsOwnBars", {"-msiargs", "|/i $MSIPATH INSTALLDIR=\"/opt/x y\"|"}, "/passive",
                         {"/i", "<package>", "INSTALLDIR=/opt/x y"}},
        // /MSIARGS '/i $MSIPATH /quiet'
        ShellCommandLine{"QuietValueInCapitalSwitch", {"/MSIARGS", "/i $MSIPATH /quiet"}, "/q",
                         {"/i", "<package>", "/quiet"}},
        // -msiargs '/qn TARGETDIR=/opt/x/' (begins and ends with a slash)
        ShellCommandLine{"ValueBetweenSlashesIsNotDelimited", {"-msiargs", "/qn TARGETDIR=/opt/x/"}, "/passive",
                         {"/qn", "TARGETDIR=/opt/x/"}},
        // -msiargs '/i $MSIPATH NOTE="say ""hi"""'
        ShellCommandLine{"DoubledQuotesInAPropertyValue", {"-msiargs", "/i $MSIPATH NOTE=\"say \"\"hi\"\"\""},
                         "/passive", {"/i", "<package>", "NOTE=say \"hi\""}},
        // -msiargs '/qn -quiet' (a switch inside the value is part of the value)
        ShellCommandLine{"SwitchInsideTheValue", {"-msiargs", "/qn -quiet"}, "/passive", {"/qn", "-quiet"}},
        // -quiet -msiargs /qn
        ShellCommandLine{"LaterMsiargsWins", {"-quiet", "-msiargs", "/qn"}, "/passive", {"/qn"}},
        // -msiargs /qn -quiet
        ShellCommandLine{"LaterQuietWins", {"-msiargs", "/qn", "-quiet"}, "/q", {"/i", "<package>", "/quiet"}},
        // -quiet -msiargs '' (an empty value opens the package)
        ShellCommandLine{"EmptyValueOpensThePackage", {"-quiet", "-msiargs", ""}, "/passive", {"/i", "<package>"}},
        // -msiargs '"/i" $MSIPATH "/qn"' (quoted words at both ends)
        ShellCommandLine{"QuotedWordsAtBothEnds", {"-msiargs", "\"/i\" $MSIPATH \"/qn\""}, "/passive",
                         {"/i", "<package>", "/qn"}},
        // -msiargs "'/qn' TARGETDIR='/opt/x y'" (msiexec's splitting knows no single quotes)
        ShellCommandLine{"SingleQuotedWordsAtBothEnds", {"-msiargs", "'/qn' TARGETDIR='/opt/x y'"}, "/passive",
                         {"'/qn'", "TARGETDIR='/opt/x", "y'"}},
        // -msiargs "'/qn' /i \$MSIPATH" (a quoted word at the start only)
        ShellCommandLine{"SingleQuotedWordAtTheStart", {"-msiargs", "'/qn' /i $MSIPATH"}, "/passive",
                         {"'/qn'", "/i", "<package>"}},
        // -msiargs '"$MSIPATH" /qn PROP="a b"' (the value also holds its first mark inside)
        ShellCommandLine{"QuotedPlaceholderAndQuotedProperty", {"-msiargs", "\"$MSIPATH\" /qn PROP=\"a b\""},
                         "/passive", {"<package>", "/qn", "PROP=a b"}},
        // -msiargs '/i $MSIPATH "/quiet"' (a quoted word at the end only)
        ShellCommandLine{"QuotedWordAtTheEnd", {"-msiargs", "/i $MSIPATH \"/quiet\""}, "/q",
                         {"/i", "<package>", "/quiet"}},
        // -msiargs '|x|y|'
        ShellCommandLine{"BarsAroundAndInside", {"-msiargs", "|x|y|"}, "/passive", {"|x|y|"}},
        // -msiargs @@@
        ShellCommandLine{"OneMarkThreeTimes", {"-msiargs", "@@@"}, "/passive", {"@@@"}},
        // -msiargs \"/i \$MSIPATH /qn\" (delimiters typed through the shell around several words)
        ShellCommandLine{"QuotesAroundSeveralArguments", {"-msiargs", "\"/i", "$MSIPATH", "/qn\""}, "/passive",
                         {"/i", "<package>", "/qn"}},
        // -msiargs '|/i' '$MSIPATH' 'PROP="a b"|' -quiet
        ShellCommandLine{"BarsAroundSeveralArgumentsThenQuiet",
                         {"-msiargs", "|/i", "$MSIPATH", "PROP=\"a b\"|", "-quiet"}, "/q",
                         {"/i", "<package>", "/quiet"}},
        // -msiargs \"/qn -quiet\" (a switch inside delimiters is part of the value)
        ShellCommandLine{"SwitchInsideDelimitersOverTwoArguments", {"-msiargs", "\"/qn", "-quiet\""}, "/passive",
                         {"/qn", "-quiet"}},
        // -msiargs '"/qn' -quiet (a quote never closed is part of the value; the later switch wins)
        ShellCommandLine{"UnclosedQuoteThenQuiet", {"-msiargs", "\"/qn", "-quiet"}, "/q",
                         {"/i", "<package>", "/quiet"}},
        // '-msiargs "/i $MSIPATH /qn"' (the switch and its value in one word, as on a Windows command line)
        ShellCommandLine{"SwitchAndValueInOneWord", {"-msiargs \"/i $MSIPATH /qn\""}, "/passive",
                         {"/i", "<package>", "/qn"}},
        // '-msiargs "/qn" -quiet' (a value closed by its own marks, then another switch)
        ShellCommandLine{"SwitchValueAndQuietInOneWord", {"-msiargs \"/qn\" -quiet"}, "/q",
                         {"/i", "<package>", "/quiet"}},
        // '/MSIARGS |/i $MSIPATH INSTALLDIR="/opt/x y"|' -quiet
        ShellCommandLine{"SwitchAndBarredValueInOneWordThenQuiet",
                         {"/MSIARGS |/i $MSIPATH INSTALLDIR=\"/opt/x y\"|", "-quiet"}, "/q",
                         {"/i", "<package>", "/quiet"}},
        // -quiet '-msiargs |/i $MSIPATH INSTALLDIR="/opt/x y"|'
        ShellCommandLine{"QuietThenSwitchAndBarredValueInOneWord",
                         {"-quiet", "-msiargs |/i $MSIPATH INSTALLDIR=\"/opt/x y\"|"}, "/passive",
                         {"/i", "<package>", "INSTALLDIR=/opt/x y"}},
        // -msiargs '"/qn"' -log (a value closed by its own marks, then a switch the launcher does not know)
        ShellCommandLine{"OwnQuotesThenAnotherSwitch", {"-msiargs", "\"/qn\"", "-log"}, "/passive", {"/qn"}},
        // x-msiargs '/i $MSIPATH PROP="a b"' (a hyphen inside a word starts the switch)
        ShellCommandLine{"SwitchInsideAWord", {"x-msiargs", "/i $MSIPATH PROP=\"a b\""}, "/passive",
                         {"/i", "<package>", "PROP=a b"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Command lines whose -msiargs value the arguments do not show whole, and the reason given.
struct RefusedCommandLine {
    const char* label;
    std::vector<std::string> arguments;
    const char* reason;
};

void PrintTo(const RefusedCommandLine& value, std::ostream* out) { *out << value.label; }

class LauncherRefusal : public LauncherRun, public ::testing::WithParamInterface<RefusedCommandLine> {};

TEST_P(LauncherRefusal, RunsNothingAndSaysWhy) {
    EXPECT_EQ(Run(BRAMWICK_TEST_SETUP, GetParam().arguments), 87);
    const std::string program = fs::path(BRAMWICK_TEST_SETUP).filename().string();
    EXPECT_EQ(ReadWholeFile(errors), program + ": " + GetParam().reason +
                                         ": give the whole value as one argument, for example -msiargs '/i $MSIPATH /qn'\n");
    EXPECT_FALSE(fs::exists(log)) << ReadWholeFile(log);
    EXPECT_FALSE(fs::exists(share));
    EXPECT_TRUE(fs::is_empty(tmp));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LauncherRefusal,
    ::testing::Values(
        // -msiargs /i '$MSIPATH' /qn
        RefusedCommandLine{"ValueSplitByTheShell", {"-msiargs", "/i", "$MSIPATH", "/qn"},
                           "the -msiargs value ends before \"$MSIPATH\", which is no switch of the launcher"},
        // -msiargs \"/i\" \$MSIPATH \"/qn\"
        RefusedCommandLine{"QuotedWordsSplitByTheShell", {"-quiet", "-msiargs", "\"/i\"", "$MSIPATH", "\"/qn\""},
                           "the -msiargs value ends before \"$MSIPATH\", which is no switch of the launcher"},
        // -msiargs /qn REBOOT=ReallySuppress
        RefusedCommandLine{"PropertyAfterTheValue", {"-msiargs", "/qn", "REBOOT=ReallySuppress"},
                           "the -msiargs value ends before \"REBOOT=ReallySuppress\", which is no switch of the launcher"},
        // -msiargs /i $MSIPATH /qn (the shell expands the unset $MSIPATH to nothing)
        RefusedCommandLine{"OptionAfterTheValue", {"-msiargs", "/i", "/qn"},
                           "the -msiargs value ends before \"/qn\", which is no switch of the launcher"},
        // -msiargs \"/i '"$MSIPATH"' /qn\"
        RefusedCommandLine{"DelimiterInsideALaterArgument", {"-msiargs", "\"/i", "\"$MSIPATH\"", "/qn\""},
                           "the -msiargs value opened with \" ends in the middle of the argument \"$MSIPATH\""},
        // -msiargs '|x' 'y|z'
        RefusedCommandLine{"BarInsideTheLastArgument", {"-msiargs", "|x", "y|z"},
                           "the -msiargs value opened with | ends in the middle of the argument y|z"},
        // -msiargs '$MSIPATH' '/qn$' (the placeholder's dollar opens no value over several arguments)
        RefusedCommandLine{"DollarOpensNoValueOverArguments", {"-msiargs", "$MSIPATH", "/qn$"},
                           "the -msiargs value ends before \"/qn$\", which is no switch of the launcher"},
        // '-msiargs /i $MSIPATH /qn' (the switch and a value without marks in one word)
        RefusedCommandLine{"SwitchAndUnmarkedValueInOneWord", {"-msiargs /i $MSIPATH /qn"},
                           "the -msiargs value in \"-msiargs /i $MSIPATH /qn\" is not closed in marks of its own"},
        // '-msiargs $MSIPATH /qn$' (the placeholder's dollar is no mark)
        RefusedCommandLine{"SwitchAndDollarValueInOneWord", {"-quiet", "-msiargs $MSIPATH /qn$"},
                           "the -msiargs value in \"-msiargs $MSIPATH /qn$\" is not closed in marks of its own"},
        // '-msiargs "/i $MSIPATH /qn' (the closing mark is missing)
        RefusedCommandLine{"SwitchAndUnclosedValueInOneWord", {"-msiargs \"/i $MSIPATH /qn"},
                           "the -msiargs value in \"-msiargs \"/i $MSIPATH /qn\" is not closed in marks of its own"},
        // '-msiargs "/qn" REBOOT=ReallySuppress' (a closed value, then no switch)
        RefusedCommandLine{"SwitchValueAndPropertyInOneWord", {"-msiargs \"/qn\" REBOOT=ReallySuppress"},
                           "the -msiargs value ends before \"REBOOT=ReallySuppress\", which is no switch of the launcher"}),
    [](const auto& info) { return std::string(info.param.label); });

// Data folders whose names a command-line text must carry intact.
class LauncherDataFolder : public LauncherRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(LauncherDataFolder, PackagePathReachesMsiexecWhole) {
    share = scratch.Path() / GetParam();
    ASSERT_EQ(Run(BRAMWICK_TEST_SETUP, {"-quiet"}), 0);
    const Lines lines = Log();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), MsiexecLine({"/i", Package().string(), "/quiet"}));
    EXPECT_EQ(ReadWholeFile(Package()), PackageBytes(is64Bit));
}

TEST_P(LauncherDataFolder, PackagePathInTheUsersQuotesReachesMsiexecWhole) {
    share = scratch.Path() / GetParam();
    ASSERT_EQ(Run(BRAMWICK_TEST_SETUP, {"-msiargs", "\"$MSIPATH\" /qn PROP=\"a b\""}), 0);
    const Lines lines = Log();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), MsiexecLine({Package().string(), "/qn", "PROP=a b"}));
}

INSTANTIATE_TEST_SUITE_P(Table, LauncherDataFolder,
                         ::testing::Values("da\"ta", "two  spaces", "back\\slash", "slash\\\"quote", "tab\there\\"));

TEST_F(LauncherRun, FolderInThePackagesPlaceFailsAtCreation) {
    fs::create_directories(Package());
    ASSERT_EQ(Run(BRAMWICK_TEST_SETUP, {"-quiet"}), 0);
    EXPECT_EQ(ReadWholeFile(output), "CreateFile failed (21)\n");
    EXPECT_TRUE(fs::is_directory(Package()));
    EXPECT_EQ(std::distance(fs::directory_iterator(Package().parent_path()), {}), 1) << "no file left beside it";
    for (const auto& line : Log()) EXPECT_FALSE(line.starts_with(MsiexecLine({}))) << line;
}

TEST_F(LauncherRun, RemovalQuestionWithoutADisplayCountsAsNo) {
    ASSERT_EQ(Run(BRAMWICK_TEST_REMOVAL, {"-quiet"}), 0);
    EXPECT_FALSE(fs::exists(log)) << ReadWholeFile(log);
    EXPECT_FALSE(fs::exists(Package()));
    EXPECT_TRUE(fs::is_empty(tmp));
}

TEST_F(LauncherRun, WithoutPayloadsOnlyReportsTheMissingPackage) {
    ASSERT_EQ(Run(BRAMWICK_TEST_BARE, {"-quiet"}), 0);
    EXPECT_EQ(ReadWholeFile(output), "LocateResource failed (1814)\n");
    EXPECT_FALSE(fs::exists(log));
    EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace
