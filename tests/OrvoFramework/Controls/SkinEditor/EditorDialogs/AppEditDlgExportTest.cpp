// The application editor's export: the save, the generated sources, the new baseline and the broadcast, and
// what a failing save or generator leaves behind.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "AppEditorHarness.h"
#include "Controls/CheckedComboBox.h"
#include "Controls/CheckedListBox.h"
#include "Controls/MainMenu.h"
#include "Controls/MenuDescriptor.h"
#include "Notification/MenuActivationParam.h"
#include "Notification/NotificationCenter.h"
#include "System/FileDialogServiceAccess.h"
#include "System/StringTable.h"
#include "support/ScriptedFileDialogService.h"

namespace Orvo::Testing {
namespace {

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, because
// inserting a buffer that gives no characters leaves the text empty. The find checks below then
// fail instead of throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Counts the application center's export broadcasts.
class ExportListener : public LNotificationClient {
public:
    // Counts every notification it receives, whatever its name. Start registers it only for
    // kAppEditsExported, so heard is the number of export broadcasts.
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) override { ++heard; }
    int32_t heard = 0;
};

class AppEditDlgExport : public AppEditorHarness {
protected:
    // The folder, including whether it is blocked from writing, is chosen before the application
    // starts. The listener is registered before the editor opens, so no broadcast from the editor
    // can be missed.
    void Start(bool blocked) {
        UseSkinSourceFolder(blocked);
        StartApplication();
        listener = RCPtr<ExportListener>(new ExportListener());
        listener->RegisterNotification(ConstRCPtr<LNotificationDistributor>(GetApplicationCenter().Get()),
                                       LAppEditDlg::kAppEditsExported);
        editor = OpenEditor();
    }
    // The listener is null only if Start never ran. The editor reference is dropped before the
    // harness shuts the application down.
    void TearDown() override {
        if (listener) {
            listener->UnregisterAllNotifications();
        }
        editor = nullptr;
        AppEditorHarness::TearDown();
    }

    // The menu command as the menu bar sends it to the editor's window, then the next idle pass.
    void ExportFromMenu() {
        editor->GetRootWindowRef()->Distribute(LNotification::Create(LAppEditDlg::kMenuFileExport));
        // The broadcast arrives through the queues, so heard changes only after this pass. The
        // same holds after ExportOpenEditor, which is why that call is followed by its own
        // ProcessQueues.
        app->ProcessQueues(true);
    }

    RCPtr<ExportListener> listener;
    RCPtr<LAppEditDlg> editor;
};

TEST_F(AppEditDlgExport, WritesTheDescriptorAndSourcesAndTakesANewBaseline) {
    Start(false);
    ASSERT_TRUE(editor);
    Rename(*editor, u"Exported");
    ExportFromMenu();
    // No box means both the save and the generators succeeded.
    EXPECT_TRUE(boxes.shown().empty());
    const std::string descriptor = ReadFile(skinSource / "AppSkins" / "Application.dsc");
    EXPECT_NE(descriptor.find("Exported"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(skinSource / "GeneratedCode" / "StringTables.h"));
    EXPECT_TRUE(std::filesystem::exists(skinSource / "AppSkins" / "Application.classes"));
    EXPECT_TRUE(std::filesystem::exists(skinSource / "GeneratedCode" / "ControlClassRegistrations.h"));
    // No "(*)": the exported state is the new baseline the title compares against.
    EXPECT_EQ(ShownTitle(*editor), u"Edit Application: Exported");
    EXPECT_EQ(listener->heard, 1);

    // The export can also be started without the menu. It broadcasts again even though nothing
    // changed since the last export.
    EXPECT_EQ(LAppEditDlg::ExportOpenEditor(), S_OK);
    app->ProcessQueues(true);
    EXPECT_EQ(listener->heard, 2);
}

// Nothing was saved, so nothing may look saved: the mark stays, no editor takes a new baseline, the user is told.
TEST_F(AppEditDlgExport, ATickedLanguageMarksTheEditAndIsExported) {
    Start(false);
    ASSERT_TRUE(editor);
    const RCPtr<LControl> panel = editor->FindChild(WString(u"panelStringTable"));
    ASSERT_TRUE(panel);
    const RCPtr<LCheckedComboBox> languages(
        dynamic_cast<LCheckedComboBox*>(panel->FindChild(WString(u"checkedComboBoxLanguage")).Get()));
    ASSERT_TRUE(languages);
    const std::u16string title = ShownTitle(*editor);
    // The row of German (language 7), ticked as a click on its check box does.
    int32_t german = -1;
    for (int32_t n = 0; n < languages->GetItemCount() && german < 0; ++n) {
        german = languages->GetListBox()->GetItemText(n) == WString(u"German") ? n : -1;
    }
    ASSERT_GE(german, 0);
    languages->SetItemChecked(german, true);
    // SetItemChecked alone notifies no one. The check-change notification is what the editor
    // reacts to and what marks the title.
    languages->Distribute(LNotification::Create(NID_ITEM_CHECK_CHANGE));
    EXPECT_EQ(ShownTitle(*editor), title + u"(*)");

    ExportFromMenu();
    EXPECT_TRUE(boxes.shown().empty());
    const std::string descriptor = ReadFile(skinSource / "AppSkins" / "Application.dsc");
    const size_t locales = descriptor.find("\"locales\"");
    ASSERT_NE(locales, std::string::npos);
    // Takes the text from "locales" up to, but not including, the next ']'. For example, with
    // "locales": [9, 7] the list ends in " 7".
    const std::string list = descriptor.substr(locales, descriptor.find(']', locales) - locales);
    // The 7 must follow whitespace, '[' or ',' and must be followed by ',', whitespace or the end
    // of the list. So a locale of 17 or 70 does not count as German, while the " 7" at the end of
    // the example above does.
    EXPECT_TRUE(std::regex_search(list, std::regex(R"([\s\[,]7(,|\s|$))"))) << "German among the locales: " << list;
    EXPECT_EQ(ShownTitle(*editor), title);
}

TEST_F(AppEditDlgExport, AFailedSaveIsReportedAndLeavesTheChangesUnsaved) {
    // Start(true) blocks the skin-source folder, so the descriptor cannot be written.
    Start(true);
    ASSERT_TRUE(editor);
    Rename(*editor, u"Unsaved");
    ExportFromMenu();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"Export Failed");
    EXPECT_NE(boxes.shown()[0].text.find(u"could not be written"), std::u16string::npos);
    EXPECT_EQ(ShownTitle(*editor), u"Edit Application: Unsaved(*)");
    EXPECT_TRUE(editor->HasUnsavedChanges());
    EXPECT_EQ(listener->heard, 0);
    // The folder is still blocked, so a direct export fails the same way.
    EXPECT_EQ(LAppEditDlg::ExportOpenEditor(), E_FAIL);
}

// A manifest edited by hand into invalid JSON stops the generators, not the save.
TEST_F(AppEditDlgExport, AGeneratorFailureAfterAGoodSaveIsReportedWithoutUndoingTheSave) {
    Start(false);
    ASSERT_TRUE(editor);
    std::filesystem::create_directories(skinSource / "AppSkins");
    // The manifest is invalid before the export starts, so the save succeeds and only the
    // generator that reads the manifest fails.
    std::ofstream(skinSource / "AppSkins" / "Application.classes") << "{ not json";
    Rename(*editor, u"Saved");
    ExportFromMenu();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(u"were saved"), std::u16string::npos);
    // The box names the file that could not be read and what its reader found wrong.
    EXPECT_NE(boxes.shown()[0].text.find(u"Application.classes: "), std::u16string::npos);
    EXPECT_NE(boxes.shown()[0].text.find(u"parse error"), std::u16string::npos);
    EXPECT_NE(ReadFile(skinSource / "AppSkins" / "Application.dsc").find("Saved"), std::string::npos);
    EXPECT_EQ(ShownTitle(*editor), u"Edit Application: Saved");
    // The descriptor was written, so the export is still broadcast once, despite the reported
    // generator failure.
    EXPECT_EQ(listener->heard, 1);
}

// Imported texts change tables that every copy of the descriptor shares, so only the editor's flag shows
// them as unsaved, until the next good export.
TEST_F(AppEditDlgExport, ImportedStringsAreUnsavedUntilTheNextExport) {
    OrvoTest::ScriptedFileDialogService dialogs;
    // For the test's lifetime, file dialogs are answered from the scripted service's queue.
    const ScopedFileDialogService dialogScope{dialogs};
    Start(false);
    ASSERT_TRUE(editor);
    const std::u16string text =
        u"APP\tCONTROL\tSKIN\tSTRING_ID\tHINT\tLOCALE 0009\nTessaly\t-App-:-Root-\tDefault\tTITLE\t\tImported\n";
    const std::filesystem::path file = skinSource.parent_path() / "strings.txt";
    // Written as raw UTF-16 code units, in the machine's byte order and without a byte-order mark.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(text.data()),
                                                static_cast<std::streamsize>(text.size() * sizeof(char16_t)));
    dialogs.QueueChoice({file.string()});
    const RCPtr<LMainMenu> bar(dynamic_cast<LMainMenu*>(editor->FindChild(WString(u"mainMenu")).Get()));
    ASSERT_TRUE(bar);
    const RCPtr<LMenuDescriptor> fileMenu = bar->GetMenu(0);
    ASSERT_TRUE(fileMenu);
    int32_t importItem = -1;
    // Finds the File menu item by its notification name rather than by its position. If several
    // items match, the last one wins.
    for (int32_t i = 0; i < fileMenu->items.GetCount(); ++i) {
        if (fileMenu->items[static_cast<uint32_t>(i)]->notificationName == LAppEditDlg::kMenuImportStrings) {
            importItem = i;
        }
    }
    ASSERT_GE(importItem, 0);
    // Carries the menu and the item index, as the menu bar would when the item is clicked.
    const RCPtr<LMenuActivationParam> activation(
        new LMenuActivationParam(ConstRCPtr<LTaggableObject>(fileMenu.Get()), importItem));
    editor->GetRootWindowRef()->Distribute(
        LNotification::Create(LAppEditDlg::kMenuImportStrings, ConstRCPtr<LRefCountedObject>(activation)));

    WString title;
    ASSERT_TRUE(original->GetAppSkins()[0]->GetStringTable()->GetString(u"TITLE", title));
    EXPECT_EQ(title, WString(u"Imported"));
    EXPECT_TRUE(editor->AreStringsImported());
    EXPECT_EQ(ShownTitle(*editor), u"Edit Application: Tessaly(*)");

    ExportFromMenu();
    // Only a successful export clears the imported flag, and with it the title's mark.
    EXPECT_FALSE(editor->AreStringsImported());
    EXPECT_EQ(ShownTitle(*editor), u"Edit Application: Tessaly");
}

// Never calls UseSkinSourceFolder, so the application has no folder to export to.
class AppEditDlgWithoutSkinSource : public AppEditorHarness {};

TEST_F(AppEditDlgWithoutSkinSource, ExportingSaysThatThereIsNoFolderToWriteTo) {
    // Checked before any application or editor exists.
    EXPECT_EQ(LAppEditDlg::ExportOpenEditor(), E_FAIL) << "no editor";
    StartApplication();
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    Rename(*editor, u"Edited");
    // With an editor but no folder, the export fails, a box explains why, and the edit stays
    // unsaved.
    EXPECT_EQ(LAppEditDlg::ExportOpenEditor(), E_FAIL);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(u"no skin-source folder"), std::u16string::npos);
    EXPECT_TRUE(editor->HasUnsavedChanges());
}

}  // namespace
}  // namespace Orvo::Testing
