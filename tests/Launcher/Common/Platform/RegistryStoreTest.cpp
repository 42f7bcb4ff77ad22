/*
 * Tests the registry emulation, which answers key lookups from list files named by root and view
 * under XDG_DATA_HOME/Corvex/Registry. It also tests what embedded resources and the yes/no box
 * give when nothing backs them. The fixture writes a HKEY_LOCAL_MACHINE list with one CRLF-ended
 * line and one LF-ended line. It then points XDG_DATA_HOME at its scratch folder, so every lookup
 * in these tests reads that file.
 */
#include "Launcher/Common/Platform/EmbeddedResources.h"
#include "Launcher/Common/Platform/LauncherText.h"
#include "Launcher/Common/Platform/RegistryStore.h"
#include "Launcher/Common/Platform/YesNoMessageBox.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace BramwickPlatform;
using BramwickTests::ScopedEnvironment;
using BramwickTests::ScratchFolder;
using BramwickTests::WriteWholeFile;

class RegistryStoreTest : public ::testing::Test {
protected:
    RegistryStoreTest() {
        std::filesystem::create_directories(scratch.Path() / "Corvex" / "Registry");
        WriteWholeFile(scratch.Path() / "Corvex/Registry/HKEY_LOCAL_MACHINE.keys",
                       "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{ABC}\r\n"
                       "Software\\Other\n");
    }
    // scratch is declared before data because members are built in declaration order, and data
    // needs scratch.Path() while being constructed.
    ScratchFolder scratch;
    ScopedEnvironment data{"XDG_DATA_HOME", scratch.Path().c_str()};
};

TEST_F(RegistryStoreTest, ListedKeysAndTheirParentsExistWhateverTheirCase) {
    const auto root = RegistryRoot::LocalMachine;
    // A listed key matches whatever its case, one of its parents at a backslash boundary counts as
    // existing, and a trailing backslash is ignored.
    EXPECT_TRUE(RegistryKeyIsListed(root, u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{ABC}", true));
    EXPECT_TRUE(RegistryKeyIsListed(root, u"SOFTWARE\\microsoft\\windows\\currentversion\\uninstall\\{abc}", true));
    EXPECT_TRUE(RegistryKeyIsListed(root, u"Software\\Microsoft", true));
    EXPECT_TRUE(RegistryKeyIsListed(root, u"Software\\Other\\", true));
}

TEST_F(RegistryStoreTest, OtherKeysViewsAndRootsDoNotExist) {
    // Software\Micro is a prefix of a listed key but stops inside a name, so it does not match.
    EXPECT_FALSE(RegistryKeyIsListed(RegistryRoot::LocalMachine, u"Software\\Micro", true));
    EXPECT_FALSE(RegistryKeyIsListed(RegistryRoot::LocalMachine, u"Software\\Microsoft\\Windows\\"
                                                                 u"CurrentVersion\\Uninstall\\{AB}", true));
    // false selects the 32-bit view, which reads HKEY_LOCAL_MACHINE.32.keys; the fixture never
    // writes that file.
    EXPECT_FALSE(RegistryKeyIsListed(RegistryRoot::LocalMachine, u"Software\\Other", false));
    EXPECT_FALSE(RegistryKeyIsListed(RegistryRoot::CurrentUser, u"Software\\Other", true));
}

TEST_F(RegistryStoreTest, ListFilesAreNamedByRootAndView) {
    const std::u16string base = ToUtf16(scratch.Path().string()) + u"/Corvex/Registry/";
    EXPECT_EQ(RegistryListFile(RegistryRoot::LocalMachine, true).text, base + u"HKEY_LOCAL_MACHINE.keys");
    // The 32-bit view puts .32 before .keys, while the 64-bit view has no suffix.
    EXPECT_EQ(RegistryListFile(RegistryRoot::Users, false).text, base + u"HKEY_USERS.32.keys");
}

TEST(EmbeddedResources, ProgramWithoutTableFindsNothing) {
    // This test program holds no resource table, so a lookup gives ERROR_RESOURCE_NAME_NOT_FOUND
    // and string 500 loads nothing.
    EXPECT_EQ(FindEmbeddedResource(u"MSI32", u"MSI").error, ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_FALSE(LoadEmbeddedString(500));
}

TEST(YesNoMessageBox, WithoutADisplayTheAnswerIsNo) {
    // The dummy SDL video driver gives no display, and the box must then answer IDNO.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    EXPECT_EQ(ShowYesNoMessageBox(u"Remove?", u"Setup"), IDNO);
}

}  // namespace
