// A root window builds its tree from the current skin by name through the real control factory, binds the
// tree's "GHK." keys, and lets go of the tree by the empty name.
#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"
#include "System/GlobalHotKeyManager.h"
#include "System/KeyCode.h"
#include "support/FactoryApplication.h"
#include "support/FakeWindowServices.h"

namespace Orvo {
namespace {

using Testing::DescriptorFixture;
using Testing::FactoryApplication;
using Testing::FakeWindowServices;
using Testing::ScratchFolder;

// Control-class callback registered below for the three test classes. It builds a plain LControl
// named from the descriptor, loads its string table from the descriptor (this is where the "GHK."
// entry lives), and then applies the rest of the descriptor. The root window argument is not used.
RCPtr<LControl> MakeControl(const RCPtr<LControl>& parent, const RCPtr<LControlDescriptor>& descriptor,
                            const RCPtr<LRootWindow>&) {
    const RCPtr<LControl> control(new LControl(parent, descriptor->GetName()));
    control->SetStringTableFromDescriptor(ConstRCPtr<LControlDescriptor>(descriptor));
    control->ApplyDescriptor(ConstRCPtr<LControlDescriptor>(descriptor));
    return control;
}

class RootWindowFromSkin : public ::testing::Test {
protected:
    // Adds a "GHK.NID_SAVE" string with lcid 9 and text "Ctrl+VKEY_S" to the first control of the
    // first skin. It writes the document as Application.dsc and loads it with lcid 9, the same
    // language as the added string. Only then does it register the classes the skin names.
    RootWindowFromSkin() {
        Json document = DescriptorFixture();
        Json& strings = document["skins"][0]["subControls"][0]["stringTable"];
        strings.push_back(Json::parse(R"({"id": "GHK.NID_SAVE", "help": "", "strings": [{"lcid": 9, "text": "Ctrl+VKEY_S"}]})"));
        folder.Write("Application.dsc", document.dump());
        EXPECT_GE(app.factory->LoadApplication(folder.Text(), 9), 0);
        for (const char16_t* name : {u"Test.Panel", u"Test.Button", u"Test.Label"}) {
            app.factory->RegisterControlClass(WString(name), MakeControl);
        }
    }

    ScratchFolder folder{"rootwindow-skin"};
    FactoryApplication app;
    FakeWindowServices native{400, 300};
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, &native);
};

TEST_F(RootWindowFromSkin, TheNamedTopLevelControlBecomesTheRootControlWithItsHotKeys) {
    ASSERT_EQ(window->SetRootControlByName(WString(u"mainControl")), S_OK);
    const RCPtr<LControl> root = window->GetRootControl();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), WString(u"mainControl"));
    EXPECT_EQ(root->GetRootWindowRef(), window);
    // The control built from the skin is stretched to the 400 by 300 client area.
    EXPECT_EQ(root->GetRect(), (RectD{0, 0, 400, 300}));
    EXPECT_EQ(window->GetHotKeyManager()->hotKeys.FindNotification(KeyCode::FromText(WString(u"Ctrl+VKEY_S"))),
              WString(u"NID_SAVE"));

    // An empty name releases the root control: the window holds none, the old root's window
    // reference is cleared, and the Ctrl+S binding is removed.
    ASSERT_EQ(window->SetRootControlByName(WString()), S_OK);
    EXPECT_FALSE(window->GetRootControl());
    EXPECT_FALSE(root->GetRootWindowRef());
    EXPECT_TRUE(window->GetHotKeyManager()->hotKeys.FindNotification(KeyCode::FromText(WString(u"Ctrl+VKEY_S"))).IsEmpty());
}

TEST_F(RootWindowFromSkin, AnUnknownNameLeavesTheWindowWithoutRootControl) {
    ASSERT_EQ(window->SetRootControlByName(WString(u"mainControl")), S_OK);
    // An unknown name still returns S_OK. Yet the window ends with no root control, so the earlier
    // mainControl was released.
    EXPECT_EQ(window->SetRootControlByName(WString(u"noSuchControl")), S_OK);
    EXPECT_FALSE(window->GetRootControl());
}

}  // namespace
}  // namespace Orvo
