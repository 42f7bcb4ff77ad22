// The converter's application object: what it tells the framework, its settings files, its start-up
// additions and its exit veto.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/StatusBar.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/UI/OutputFileExistsDialog.h"
#include "Panel/UI/PresetEditorCommon/AboutDlg.h"
#include "Panel/UI/SupportedExtensions.h"
#include "Platform/Window/SystemCursors.h"
#include "tests/Panel/UI/ConverterTestApplication.h"
#include "tests/Panel/UI/ShippedSkinKit.h"

namespace Orvo::Testing {
namespace {

// Each test gets a new fixture, so the factory is new too and no settings file has been opened
// yet. That is why `OpenCount` can be checked against exact numbers.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(factory->LoadApplication(WString(u"::"), 9), 0);
        app = ConverterTestApplication::Create(factory);
    }
    // The root windows are dropped before `Shutdown`, and the reference held here is released
    // last.
    void TearDown() override {
        app->DropRootWindows();
        app->Shutdown();
        app = nullptr;
    }

    // This joins a name onto the folder the application reports for `folderId`, turned into a
    // narrow path.
    std::filesystem::path FolderFile(int32_t folderId, const char* name) {
        return std::filesystem::path(std::string(NString(app->GetFolder(folderId)).GetString())) / name;
    }

    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<ConverterTestApplication> app;
};

TEST_F(ApplicationTest, NamesItsSettingsDictionaryMainControlAndRenderer) {
    EXPECT_EQ(app->GetSettingsVersionName(), WString(u"1_0_0"));
    EXPECT_EQ(app->GetMainControlName(), WString(u"mainControl"));
    EXPECT_EQ(app->GetRendererType(), 1);
    EXPECT_EQ(GetApplicationID(), WString(u"TamselVidavuSampleConverter"));
    EXPECT_EQ(app->GetApplicationID(), WString(u"TamselVidavuSampleConverter"));
}

// Asking twice for kinds 0 and 1 must give back the same handles. An `OpenCount` of 2 shows that
// the repeated requests opened nothing new.
TEST_F(ApplicationTest, OpensEachSettingsFileOnceInItsOwnFolder) {
    const IniFileHandle shared = app->GetSettingsFile(0);
    const IniFileHandle user = app->GetSettingsFile(1);
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(user, nullptr);
    EXPECT_NE(shared, user);
    EXPECT_EQ(app->GetSettingsFile(0), shared);
    EXPECT_EQ(app->GetSettingsFile(1), user);
    EXPECT_EQ(app->OpenCount(), 2);

    // What is stored lands in "AppSettings.ini" of the shared folder and "UserSettings.ini" of the user's.
    ASSERT_EQ(app->settings->SetString(shared, WString(u"Probe"), WString(u"shared")), S_OK);
    // Kind 0 is checked in folder 2 and kind 1 in folder 3, after each has been saved.
    ASSERT_EQ(app->settings->SetString(user, WString(u"LastExportFolderPath"), WString(u"/home/ana/out")), S_OK);
    ASSERT_GE(app->settings->Save(shared), 0);
    ASSERT_GE(app->settings->Save(user), 0);
    EXPECT_TRUE(std::filesystem::exists(FolderFile(2, "AppSettings.ini")));
    EXPECT_TRUE(std::filesystem::exists(FolderFile(3, "UserSettings.ini")));
}

// Kinds that are not settings files give no handle, and asking for them opens no file.
TEST_F(ApplicationTest, OtherSettingsKindsAreNoneAndOpenNothing) {
    for (const int32_t kind : {2, -1, 7}) {
        EXPECT_EQ(app->GetSettingsFile(kind), nullptr) << kind;
    }
    EXPECT_EQ(app->OpenCount(), 0);
}

// Arrow and I-beam are the same handles the platform gives for those names. The two drop cursors
// are image cursors that differ from each other, and asking for one again returns the same handle.
TEST_F(ApplicationTest, DropCursorsAreTheProgramsOwnAndOtherCursorsTheSystems) {
    const int32_t arrow = Platform::CursorHandleFromName(u"UI_CURSOR_ARROW");
    EXPECT_NE(arrow, 0);
    EXPECT_EQ(app->GetCursor(WString(u"UI_CURSOR_ARROW")), arrow);
    EXPECT_EQ(app->GetCursor(WString(u"UI_CURSOR_IBEAM")), Platform::CursorHandleFromName(u"UI_CURSOR_IBEAM"));
    const int32_t move = app->GetCursor(WString(u"UI_CURSOR_DROP_MOVE"));
    const int32_t copy = app->GetCursor(WString(u"UI_CURSOR_DROP_COPY"));
    EXPECT_TRUE(Platform::IsImageCursorHandle(move)) << "drawn from the resource 102";
    EXPECT_TRUE(Platform::IsImageCursorHandle(copy)) << "drawn from the resource 103";
    EXPECT_NE(move, copy);
    EXPECT_EQ(app->GetCursor(WString(u"UI_CURSOR_DROP_MOVE")), move) << "made once";
}

// A handle of 0 means the application gives no cursor for that name.
TEST_F(ApplicationTest, ConverterHasNoCursorForTheNamesItNeverShows) {
    for (const char16_t* name : {u"UI_CURSOR_SPLIT_V", u"UI_CURSOR_SPLIT_H", u"UI_CURSOR_ROTATE", u"UI_CURSOR_MAG",
                                 u"UI_CURSOR_MAG_PLUS", u"UI_CURSOR_MAG_MINUS"}) {
        EXPECT_EQ(app->GetCursor(WString(name)), 0) << NString(WString(name)).GetString();
    }
}

// After start-up the three class names are in the factory. The global converter accessor returns
// the very object the application holds, compared by raw pointer.
TEST_F(ApplicationTest, StartUpRegistersTheProgramsClassesAndMakesTheConverter) {
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    for (const char16_t* name : {u"Ambrel.MultiColumnListBox", u"Ambrel.OutputFileExistsDialog", u"Ambrel.AboutDialog"}) {
        EXPECT_TRUE(IsRegistered(*factory, name)) << NString(WString(name)).GetString();
    }
    ASSERT_TRUE(app->GetConverter());
    EXPECT_EQ(GetApplicationSampleConverter().Get(), app->GetConverter().Get());
}

// This factory never had `LoadApplication` called on it, so start-up fails, and neither a class
// nor a converter is added. `TearDown` only handles `app`, so this application is shut down here.
TEST_F(ApplicationTest, FailedFrameworkStartUpAddsNothing) {
    const ControlFactoryRCPtr empty = LControlFactory::Create(WString(u"Tessaly"));
    const RCPtr<ConverterTestApplication> bare = ConverterTestApplication::Create(empty);
    EXPECT_LT(bare->RunApplicationStartup(), 0);
    EXPECT_FALSE(IsRegistered(*empty, u"Ambrel.AboutDialog"));
    EXPECT_FALSE(bare->GetConverter());
    bare->Shutdown();
}

// The program's classes, made from descriptors naming them.
struct RegisteredClass {
    const char16_t* topLevel;
    // Captureless lambdas in the table convert to this plain function pointer.
    bool (*isRightClass)(const LControl*);
};

// Each top-level name has to make a root window whose root control has the registered class,
// checked through `dynamic_cast` on its dynamic type.
TEST_F(ApplicationTest, RegisteredNamesMakeTheProgramsClasses) {
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    const std::vector<RegisteredClass> table = {
        {u"outputFileExistsDialog", [](const LControl* c) { return dynamic_cast<const LOutputFileExistsDialog*>(c) != nullptr; }},
        {u"aboutDialog", [](const LControl* c) { return dynamic_cast<const LAboutDlg*>(c) != nullptr; }},
    };
    for (const RegisteredClass& entry : table) {
        const RCPtr<LRootWindow> window = app->CreateRootWindowByName(WString(entry.topLevel), false, false, false, false);
        ASSERT_TRUE(window) << NString(WString(entry.topLevel)).GetString();
        EXPECT_TRUE(entry.isRightClass(window->GetRootControl().Get()));
    }
}

// There is no status bar before start-up, and none after a root window from the shipped skin has
// been made.
TEST_F(ApplicationTest, HasNoStatusBarBeforeAWindowNorInTheShippedSkin) {
    EXPECT_FALSE(app->GetStatusBar());
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    ASSERT_TRUE(app->CreateRootWindowByName(WString(u"aboutDialog"), false, false, false, false));
    EXPECT_FALSE(app->GetStatusBar());
}

// Exit is allowed both with no window and with a window open while there is no main control.
TEST_F(ApplicationTest, MayExitWithoutAWindowAndWithoutAMainControl) {
    EXPECT_TRUE(app->CanExit());
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    ASSERT_TRUE(app->CreateRootWindowByName(WString(u"aboutDialog"), false, false, false, false));
    EXPECT_TRUE(app->CanExit());
}

// The table must hold exactly these eleven entries, in this alphabetical order; each entry's view
// is compared with the expected string.
TEST(SupportedExtensionsTable, ListsTheElevenExtensionsInOrder) {
    const std::vector<std::u16string> expected = {u".aif", u".aiff", u".asf", u".bwf", u".flac", u".mp3",
                                                  u".ogg", u".wav",  u".wm",  u".wma", u".wmv"};
    ASSERT_EQ(SupportedExtensions.GetCount(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::u16string(SupportedExtensions.GetAt(static_cast<uint32_t>(i)).View()), expected[i]);
    }
}

}  // namespace
}  // namespace Orvo::Testing
