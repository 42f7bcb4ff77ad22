// The demonstration program's "--skin-editor" switch, headless: the skin-source folder it prepares, the
// descriptor the real factory then reads from it with the editor's skin added, and the request to open the
// editor that the start-up posts.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Application/FrameworkApp.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/SkinEditor/AppEditDlg.h"
#include "DemoApplication.h"
#include "Notification/NotificationCenter.h"
#include "Notification/NotificationClient.h"
#include "OrvoFramework/Application/MemoryProfileStore.h"
#include "SkinEditorSwitch.h"
#include "System/FrameworkStringTable.h"
#include "Utilities/Storage/ResourceOrFile.h"

namespace Orvo::ShellDemo {
namespace {

// ---- The switch on the command line ----

struct SwitchCase {
    // The arguments as the program would get them, argv[0] included.
    std::vector<std::string> arguments;
    // The expected return value; the test also expects error to be empty exactly when it is true.
    bool accepted;
    // The expected folder afterwards: empty when the switch is absent or rejected.
    std::string folder;
};

class SkinEditorSwitchArguments : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SkinEditorSwitchArguments, FindTheFolderOrSayWhatIsMissing) {
    // A local copy is needed because Find takes char*, and string::data on non-const strings gives
    // those pointers while the copy keeps them alive.
    std::vector<std::string> arguments = GetParam().arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    // Seeded with a stale value, so every row also checks that Find clears it.
    std::string folder = "earlier";
    std::string error;
    EXPECT_EQ(SkinEditorSwitch::Find(static_cast<int>(argv.size()), argv.data(), folder, error),
              GetParam().accepted);
    EXPECT_EQ(folder, GetParam().folder);
    EXPECT_EQ(error.empty(), GetParam().accepted) << error;
}

// The rows: no arguments, an unrelated argument, the switch with a folder, the switch later with a
// spaced folder and a trailing argument, the switch last, and the switch with an empty folder.
INSTANTIATE_TEST_SUITE_P(
    Table, SkinEditorSwitchArguments,
    ::testing::Values(SwitchCase{{"OrvoShellDemo"}, true, ""},
                      SwitchCase{{"OrvoShellDemo", "song.wav"}, true, ""},
                      SwitchCase{{"OrvoShellDemo", "--skin-editor", "/src/skins"}, true, "/src/skins"},
                      SwitchCase{{"OrvoShellDemo", "-v", "--skin-editor", "skins dir", "x"}, true, "skins dir"},
                      SwitchCase{{"OrvoShellDemo", "--skin-editor"}, false, ""},
                      SwitchCase{{"OrvoShellDemo", "--skin-editor", ""}, false, ""}));

// ---- The skin-source folder ----

std::string ReadAll(const std::filesystem::path& path) {
    // Read in binary so the comparison with the resource bytes is exact; a missing file yields an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the built-in descriptor straight from the resources to compare with what the switch wrote.
// It returns empty when absent, which the first folder test rules out separately.
std::string BuiltInDescriptor() {
    const void* data = nullptr;
    int32_t size = 0;
    if (GetResourceData(WString(u"APPLICATION_DSC"), WString(u"ORVOJSON"), data, size) != S_OK) {
        return std::string();
    }
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

// A fresh folder of the test's own below the temporary folder; the framework's skin-source folder is put
// back afterwards.
class SkinSourceFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const char* temporary = std::getenv("TMPDIR");
        // mkdtemp fills in the XXXXXX in place, so pattern becomes the created path; TMPDIR is
        // honoured when set.
        std::string pattern = std::string(temporary != nullptr ? temporary : "/tmp") + "/skin-editor-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Saved because the skin-source folder is process-wide, so one test's change must not
        // reach the next.
        previous = SkinUtils::GetSkinSourceFolder();
    }
    void TearDown() override {
        SkinUtils::SetSkinSourceFolder(previous);
        std::error_code ignored;
        // The error_code overload keeps cleanup from throwing in TearDown.
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path root;
    WString previous;
};

TEST_F(SkinSourceFolder, AMissingFolderIsMadeAndStartsWithTheBuiltInDescriptor) {
    const std::filesystem::path folder = root / "new" / "skins";
    std::string error;
    // Two missing levels and a trailing slash: both levels are made, and the framework's folder
    // still equals the path without the slash.
    ASSERT_TRUE(SkinEditorSwitch::PrepareSourceFolder(folder.string() + "/", error)) << error;
    EXPECT_EQ(ReadAll(folder / "AppSkins" / "Application.dsc"), BuiltInDescriptor());
    EXPECT_FALSE(std::filesystem::exists(folder / "Application.dsc")) << "a copy at the top would hide exports";
    EXPECT_FALSE(BuiltInDescriptor().empty());
    EXPECT_EQ(SkinUtils::GetSkinSourceFolder(), WString(folder.string().c_str()));
}

TEST_F(SkinSourceFolder, ADescriptorAlreadyThereIsKept) {
    // A descriptor at the folder's top means nothing may be written.
    std::ofstream(root / "Application.dsc") << "{\"name\": \"Edited\"}";
    std::string error;
    ASSERT_TRUE(SkinEditorSwitch::PrepareSourceFolder(root.string(), error)) << error;
    EXPECT_EQ(ReadAll(root / "Application.dsc"), "{\"name\": \"Edited\"}");
    // Only the file written above remains; no AppSkins folder is created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), std::filesystem::directory_iterator()), 1)
        << "nothing else is left in the folder";
}

TEST_F(SkinSourceFolder, AFolderThatCannotBeMadeIsRefusedAndTheFrameworkKeepsItsFolder) {
    // A regular file used as a path part makes the directory creation fail.
    std::ofstream(root / "file") << "x";
    std::string error;
    EXPECT_FALSE(SkinEditorSwitch::PrepareSourceFolder((root / "file" / "skins").string(), error));
    EXPECT_NE(error.find("skin-source folder"), std::string::npos) << error;
    EXPECT_EQ(SkinUtils::GetSkinSourceFolder(), previous);
}

// ---- The demo started with the switch ----

// Counts the requests to open the application editor that reach the application's notification center.
class EditorRequests : public LNotificationClient {
public:
    // Counts by name only, whoever the sender is.
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        if (notification && notification->name == InternNotificationId(u"NID_OPEN_APP_EDITOR_REQ")) {
            ++count;
        }
    }
    int count = 0;
};

class DemoStartedWithTheSwitch : public SkinSourceFolder {
protected:
    void SetUp() override {
        SkinSourceFolder::SetUp();
        // SDL video is initialised here and quit in TearDown, around each started application.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        // Teardown runs in reverse of start: the counter is unregistered, the application shut
        // down, the references dropped, SDL quit, then the folder restored and removed.
        requests->UnregisterAllNotifications();
        if (app) {
            app->Shutdown();
        }
        app = nullptr;
        factory = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SkinSourceFolder::TearDown();
    }

    // Starts the demo as its entry point does: the factory made after the folder was prepared (or without
    // one), then the application and its start-up; the requests are counted from then on.
    void Start(bool withSwitch) {
        std::string error;
        // Without the switch no folder is prepared, so the framework keeps its current skin-source
        // folder.
        ASSERT_TRUE(!withSwitch || SkinEditorSwitch::PrepareSourceFolder(root.string(), error)) << error;
        factory = LControlFactory::Create(WString(u"OrvoShellDemo"));
        ASSERT_GE(factory->LoadApplication(WString(u"::"), 9), 0);
        app = RCPtr<DemoApplication>(
            new DemoApplication(factory, Orvo::GetFrameworkStringTable(), WString(u"OrvoShellDemo"), withSwitch));
        app->SetProfileStore(&store);
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
        // Registering after start-up still counts the start-up's request, since posted
        // notifications reach clients only when ProcessQueues runs.
        requests->RegisterNotification(ConstRCPtr<LNotificationDistributor>(GetApplicationCenter().Get()),
                                       u"NID_OPEN_APP_EDITOR_REQ");
    }

    // The names come in descriptor order, so the tests also check that the editor's skin is
    // appended after the program's own.
    std::vector<std::u16string> SkinNames() const {
        std::vector<std::u16string> names;
        const LApplicationDescriptor::SkinList& skins = factory->GetApplicationDescriptor()->GetAppSkins();
        for (uint32_t i = 0; i < static_cast<uint32_t>(skins.GetCount()); ++i) {
            names.emplace_back(skins[i]->GetName().name.View());
        }
        return names;
    }

    // The store is a fixture member so the pointer handed to the application stays valid until
    // Shutdown in TearDown.
    Testing::MemoryProfileStore store;
    RCPtr<LControlFactory> factory;
    RCPtr<DemoApplication> app;
    const RCPtr<EditorRequests> requests{new EditorRequests()};
};

TEST_F(DemoStartedWithTheSwitch, ReadsItsDescriptorFromTheFolderWithTheEditorSkinAndAsksForTheEditorOnce) {
    // The folder's descriptor is an edited copy of the built-in one: its skin is renamed.
    std::string edited = BuiltInDescriptor();
    // The first "\"Demo\"" is taken as the skin's name; 6 is that quoted word's length.
    const size_t skinName = edited.find("\"Demo\"");
    ASSERT_NE(skinName, std::string::npos);
    edited.replace(skinName, 6, "\"Edited\"");
    // Written at the top, which the framework reads first.
    std::ofstream(root / "Application.dsc") << edited;

    Start(true);
    ASSERT_EQ(app->CreateMainWindow(1), S_OK);
    EXPECT_EQ(SkinNames(), (std::vector<std::u16string>{u"Edited", u"Framework.Skinning"}));
    EXPECT_TRUE(FindSkinningSkin()) << "the editor finds its skin through the factory";
    EXPECT_EQ(app->GetCurrentSkinIndex(), 0) << "the demo still shows its own skin";

    // The first pass delivers the request posted at start-up; the second pass shows it was posted
    // only once.
    app->ProcessQueues(true);
    EXPECT_EQ(requests->count, 1);
    EXPECT_TRUE(LAppEditDlg::GetOpenEditor()) << "the application opened its editor on the request";
    app->ProcessQueues(true);
    EXPECT_EQ(requests->count, 1);
}

TEST_F(DemoStartedWithTheSwitch, TheNextStartReadsWhatTheEditorExported) {
    // The first start left the built-in descriptor where the export writes; an export then replaced it.
    std::string error;
    // Stands in for the first start, which leaves the built-in copy in AppSkins; an export then
    // overwrites that copy.
    ASSERT_TRUE(SkinEditorSwitch::PrepareSourceFolder(root.string(), error)) << error;
    std::string exported = BuiltInDescriptor();
    exported.replace(exported.find("\"Demo\""), 6, "\"Exported\"");
    std::ofstream(root / "AppSkins" / "Application.dsc") << exported;

    Start(true);
    EXPECT_EQ(SkinNames(), (std::vector<std::u16string>{u"Exported", u"Framework.Skinning"}));
    // Preparing the folder again writes no copy at the top, which would hide the export.
    EXPECT_FALSE(std::filesystem::exists(root / "Application.dsc"));
}

TEST_F(DemoStartedWithTheSwitch, TheEditorSkinIsNotAddedTwice) {
    Start(true);
    // The second call finds the skin by name and adds nothing.
    ASSERT_EQ(SkinEditorSwitch::AddEditorSkin(*factory), S_OK);
    EXPECT_EQ(SkinNames(), (std::vector<std::u16string>{u"Demo", u"Framework.Skinning"}));
}

TEST_F(DemoStartedWithTheSwitch, WithoutTheSwitchTheDemoIsAsBefore) {
    Start(false);
    // Without the switch, only the program's own skin is present and no request is posted.
    EXPECT_EQ(SkinNames(), std::vector<std::u16string>{u"Demo"});
    app->ProcessQueues(true);
    EXPECT_EQ(requests->count, 0);
}

}  // namespace
}  // namespace Orvo::ShellDemo
