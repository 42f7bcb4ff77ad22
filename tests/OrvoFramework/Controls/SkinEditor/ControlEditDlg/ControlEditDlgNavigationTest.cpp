/*
 * Tests how control editors lead to one another: the children menu built from the edited
 * descriptor's tree, going to a child or a parent, the children panel's "go to child", and closing
 * every editor while a modal dialog sits over one. Menu choices reach the editor as notifications
 * posted to its root window, so each step runs through the editor's own notification handling
 * rather than a direct call. Every editor opened along the way joins the static list from
 * GetOpenEditors in opening order, so a test finds the editor it just opened by its index there.
 * Keys and parent paths are compared by value, so the tests check which control an editor took,
 * not only that some editor opened.
 */
#include <gtest/gtest.h>

#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Controls/SkinEditor/ControlEditStringPropertyPanel.h"
#include "Controls/MainMenu.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/MultiColumnListBox.h"
#include "ControlEditDlgHarness.h"
#include "Notification/MenuActivationParam.h"
#include "Notification/Notification.h"
#include "OrvoFramework/ControlBase/NotificationRecorder.h"

namespace Orvo::Testing {
namespace {

class ControlEditDlgNavigation : public ControlEditDlgHarness {
protected:
    // Opens an editor on the descriptor alone, with no running control, so the editor's edited
    // control stays null, as the child test shows.
    RCPtr<LControlEditDlg> OpenDescribed(const RCPtr<LControlDescriptor>& descriptor, const StringArray& path) {
        return LControlEditDlg::OpenForDescriptor(ConstRCPtr<LControlDescriptor>(descriptor), path);
    }
    // The children item is the second item of the main menu bar's second menu; null when the bar,
    // that menu or that item is missing, so callers can assert on it before going into its items.
    static RCPtr<LMenuItemDescriptor> ChildrenItem(const LControlEditDlg& editor) {
        const RCPtr<LMainMenu> menuBar = Find<LMainMenu>(editor, {u"mainMenu"});
        const RCPtr<LMenuDescriptor> menu = menuBar ? menuBar->GetMenu(1) : nullptr;
        return menu && menu->items.GetCount() > 1 ? menu->items[1] : nullptr;
    }
    // Chooses item index of menu in the editor's main menu, as the menu bar hands it to the window.
    static void Choose(const LControlEditDlg& editor, const char16_t* name, const RCPtr<LMenuDescriptor>& menu,
                       int index) {
        // Posting only queues the notification; processing the window's queues right after lets
        // the editor act on it before the checks that follow Choose.
        const RCPtr<LRootWindow> window = editor.GetRootWindowRef();
        window->Post(LNotification::Create(
            name, ConstRCPtr<LRefCountedObject>(new LMenuActivationParam(ConstRCPtr<LTaggableObject>(menu), index))));
        window->ProcessQueues(true);
    }
    // Builds an editor's key the way the editor names itself, e.g. Key(u"Framework.Panel",
    // u"EdGroup", u"inner") gives "Framework.Panel|EdGroup|inner".
    static WString Key(const char16_t* ownerClass, const char16_t* skin, const char16_t* name) {
        return WString(ownerClass) + WString(u"|") + WString(skin) + WString(u"|") + WString(name);
    }
    static bool SamePath(const StringArray& path, std::initializer_list<const char16_t*> names) {
        // A path of another length fails at once; otherwise the names are compared in order, so
        // the same names in another order also fail.
        if (path.GetCount() != static_cast<int32_t>(names.size())) {
            return false;
        }
        int32_t i = 0;
        for (const char16_t* name : names) {
            if (!(path[static_cast<uint32_t>(i++)] == name)) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(ControlEditDlgNavigation, TheChildMenuMirrorsTheDescriptorTree) {
    const RCPtr<LControlEditDlg> editor = OpenDescribed(mainControl, Path({u"Main"}));
    ASSERT_TRUE(editor);
    const RCPtr<LMenuItemDescriptor> children = ChildrenItem(*editor);
    ASSERT_TRUE(children);
    ASSERT_EQ(children->items.GetCount(), 2);
    const LMenuItemDescriptor& group = *children->items[0];
    const LMenuItemDescriptor& ok = *children->items[1];
    EXPECT_TRUE(group.text == u"group");
    EXPECT_TRUE(ok.text == u"okButton");
    EXPECT_EQ(ok.items.GetCount(), 0);
    ASSERT_EQ(group.items.GetCount(), 1);
    EXPECT_TRUE(group.items[0]->text == u"inner");
    const LMenuItemDescriptor* inner = group.items[0].Get();
    for (const LMenuItemDescriptor* item : {&group, &ok, inner}) {
        // Each item of the children menu, at any depth, carries the go-to-child notification and
        // is enabled, so any child can be chosen from the menu.
        EXPECT_TRUE(item->notificationName == LControlEditDlg::kMenuGotoChild);
        EXPECT_TRUE(item->enabled);
    }

    MenuItemState state;
    // The state starts opposite to the expected answer, so each check shows that UpdateMenuItem
    // set the flag rather than left it alone.
    state.enabled = false;
    editor->UpdateMenuItem(nullptr, 1, WString(LControlEditDlg::kMenuGotoChild), state);
    EXPECT_TRUE(state.enabled);
    const RCPtr<LControlEditDlg> childless = OpenDescribed(otherControl, Path({u"Main"}));
    ASSERT_TRUE(childless);
    state.enabled = true;
    childless->UpdateMenuItem(nullptr, 1, WString(LControlEditDlg::kMenuGotoChild), state);
    EXPECT_FALSE(state.enabled);
    state.enabled = true;
    // A control without children still offers "go to parent", since even a top-level control has
    // the application editor above it.
    childless->UpdateMenuItem(nullptr, 0, WString(NID_MENU_GOTO_PARENT), state);
    EXPECT_TRUE(state.enabled);
}

TEST_F(ControlEditDlgNavigation, GoingToAChildOfADescribedControlOpensItsDescriptor) {
    const RCPtr<LControlEditDlg> editor = OpenDescribed(mainControl, Path({u"Main"}));
    ASSERT_TRUE(editor);
    const RCPtr<LMenuItemDescriptor> group = ChildrenItem(*editor)->items[0];
    // Item 0 of the group's item is "inner", so this opens an editor on inner's descriptor; its
    // parent path grows by mainControl and group.
    Choose(*editor, LControlEditDlg::kMenuGotoChild, RCPtr<LMenuDescriptor>(group), 0);
    const RCPtr<LControlEditDlg> inner = LControlEditDlg::GetOpenEditors()[1];
    ASSERT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 2);
    EXPECT_TRUE(inner->GetName() == Key(kPanel, u"EdGroup", u"inner"));
    EXPECT_FALSE(inner->GetEditedControl());
    EXPECT_TRUE(SamePath(inner->GetParentPath(), {u"Main", u"mainControl", u"group"}));

    // Up again: the parent's descriptor, one name shorter on the path.
    Choose(*inner, NID_MENU_GOTO_PARENT, RCPtr<LMenuDescriptor>(new LMenuDescriptor()), 0);
    EXPECT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 2);
    const RCPtr<LMenuDescriptor> menu(new LMenuDescriptor());
    menu->InsertNewItem(0, WString(u"Parent"), WString(NID_MENU_GOTO_PARENT), true, false);
    Choose(*inner, NID_MENU_GOTO_PARENT, menu, 0);
    ASSERT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 3);
    const RCPtr<LControlEditDlg> parent = LControlEditDlg::GetOpenEditors()[2];
    EXPECT_TRUE(parent->GetName() == Key(kPanel, u"EdMain", u"group"));
    EXPECT_TRUE(SamePath(parent->GetParentPath(), {u"Main", u"mainControl"}));

    // A top-level control's parent is the application editor: through its hook, or else by the
    // application's open request.
    Choose(*editor, NID_MENU_GOTO_PARENT, menu, 0);
    // The harness's hook counts the openings; once the hooks are cleared, the request goes out as
    // a notification on the application center instead, and the hook count stays at 1.
    EXPECT_EQ(appEditorOpenings, 1);
    EXPECT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 3);
    LControlEditDlg::SetAppEditorHooks({});
    const RCPtr<NotificationRecorder> application = NotificationRecorder::Make();
    application->Listen(ConstRCPtr<LNotificationDistributor>(GetApplicationCenter()),
                        LControlEditDlg::kOpenAppEditorRequest);
    Choose(*editor, NID_MENU_GOTO_PARENT, menu, 0);
    EXPECT_EQ(application->names, std::vector<std::u16string>{LControlEditDlg::kOpenAppEditorRequest});
    EXPECT_EQ(appEditorOpenings, 1);
}

TEST_F(ControlEditDlgNavigation, GoingToAChildOrParentOfARunningControlOpensTheRunningOne) {
    const RCPtr<LControl> window = Run(u"mainControl");
    const RCPtr<LControlEditDlg> editor = LControlEditDlg::OpenForControl(window);
    ASSERT_TRUE(editor);
    const RCPtr<LMenuItemDescriptor> group = ChildrenItem(*editor)->items[0];
    Choose(*editor, LControlEditDlg::kMenuGotoChild, RCPtr<LMenuDescriptor>(group), 0);
    ASSERT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 2);
    const RCPtr<LControl> runningInner = window->FindChild(WString(u"group"))->FindChild(WString(u"inner"));
    const RCPtr<LControlEditDlg> inner = LControlEditDlg::GetOpenEditors()[1];
    // Opened from a running control, a child's editor edits the running child, found here through
    // the running group.
    EXPECT_EQ(inner->GetEditedControl().Get(), runningInner.Get());

    const RCPtr<LMenuDescriptor> menu(new LMenuDescriptor());
    menu->InsertNewItem(0, WString(u"Parent"), WString(NID_MENU_GOTO_PARENT), true, false);
    Choose(*inner, NID_MENU_GOTO_PARENT, menu, 0);
    ASSERT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 3);
    EXPECT_EQ(LControlEditDlg::GetOpenEditors()[2]->GetEditedControl().Get(),
              window->FindChild(WString(u"group")).Get());

    EXPECT_EQ(editor->EditChildControl(WString(u"okButton"))->GetEditedControl().Get(),
              window->FindChild(WString(u"okButton")).Get());
    // A name with no such child returns null and opens nothing: the four editors are the window's,
    // inner's, group's and okButton's.
    EXPECT_FALSE(editor->EditChildControl(WString(u"missing")));
    EXPECT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 4);
}

// The children panel's "go to child" opens the selected child through the editor holding the panel.
TEST_F(ControlEditDlgNavigation, TheChildrenPanelsGoToChildOpensTheSelectedChild) {
    const RCPtr<LControl> window = Run(u"mainControl");
    const RCPtr<LControlEditDlg> editor = LControlEditDlg::OpenForControl(window);
    ASSERT_TRUE(editor);
    const RCPtr<LControlEditStringPropertyPanel> children = Find<LControlEditStringPropertyPanel>(
        *editor, {u"tabControl", u"pageHolder", u"class", u"panelViewChildren"});
    ASSERT_TRUE(children);
    const RCPtr<LMultiColumnListBox> list = Find<LMultiColumnListBox>(
        *editor, {u"tabControl", u"pageHolder", u"class", u"panelViewChildren", u"childViewMultiColumnListBox"});
    ASSERT_TRUE(list);
    int32_t okRow = -1;
    for (int32_t row = 0; row < list->GetItemCount(); ++row) {
        // Column 1 holds the child's name; the row found last wins, and the test fails if no row
        // names okButton.
        if (list->GetItemText(1, row) == u"okButton") {
            okRow = row;
        }
    }
    ASSERT_GE(okRow, 0);
    list->SelectItemRange(okRow, -1, true);
    // The chosen item comes back to the panel as its context menu hands it over.
    children->Receive(nullptr, LNotification::Create(u"NID_MENU_GOTO_CHILD"));
    ASSERT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 2);
    EXPECT_EQ(LControlEditDlg::GetOpenEditors()[1]->GetEditedControl().Get(),
              window->FindChild(WString(u"okButton")).Get());
}

// Closing stops at an editor with a modal dialog over it and brings that dialog forward.
TEST_F(ControlEditDlgNavigation, CloseAllEditorsStopsAtAModalDialog) {
    const RCPtr<LControlEditDlg> first = OpenDescribed(mainControl, Path({u"Main"}));
    const RCPtr<LControlEditDlg> second = OpenDescribed(otherControl, Path({u"Main"}));
    ASSERT_TRUE(first && second);
    const RCPtr<LRootWindow> dialog = app->CreateRootWindowFromSkin(
        WString(u"dialogRenameSkin"), WString(SkinningSkinFile::kSkinName), false, true, false, false);
    ASSERT_TRUE(dialog);
    second->GetRootWindowRef()->SetModalChild(dialog);
    // The counts show the editors close from the latest back: a modal dialog over the second stops
    // everything, while one over the first lets the second close.
    EXPECT_FALSE(LControlEditDlg::CloseAllEditors());
    EXPECT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 2);
    second->GetRootWindowRef()->SetModalChild(nullptr);
    first->GetRootWindowRef()->SetModalChild(dialog);
    EXPECT_FALSE(LControlEditDlg::CloseAllEditors());
    EXPECT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 1);
    first->GetRootWindowRef()->SetModalChild(nullptr);
    EXPECT_TRUE(LControlEditDlg::CloseAllEditors());
    EXPECT_FALSE(LControlEditDlg::AreEditorsOpen());
    // With nothing open, closing everything still succeeds, and no box was shown since no editor
    // held edits.
    EXPECT_TRUE(LControlEditDlg::CloseAllEditors());
    EXPECT_EQ(boxes.shown().size(), 0u);
}

}  // namespace
}  // namespace Orvo::Testing
