// The looks page of a control editor opened on a running control, with nothing standing in: the real
// editor, its skin, the skin model and the running control. Choosing another skin of the control's class
// in the skin box switches the running control and the model's descriptor to it.
#include <gtest/gtest.h>

#include "ControlBase/Skin/Colorizer.h"
#include "ControlBase/Skin/DockedPart.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "Controls/ComboBox.h"
#include "Controls/ListBox.h"
#include "Controls/TextBox.h"
#include "ControlEditDlgHarness.h"

namespace Orvo::Testing {
namespace {

RCPtr<LLookDescriptorBase> ColourLook(const char16_t* name, uint32_t argb) {
    const ConstRCPtr<LColorizer> colour(
        LColorizer::Create(ColorF(argb), COLORIZER_SOLID, ColorF(0, 0, 0, 0), 0, 0, 0, 0));
    const ConstRCPtr<LVisualPartDescriptor> part =
        LVisualPartDescriptor::CreateColorPart(colour, 4, 4, RESIZE_TILE, 1.0f, NamedRect());
    const RCPtr<LDockedPart> client = LDockedPart::Create(part, DockingRecord::ClientPart(0, 0, 0, 0));
    return LLookDescriptorBase::CreateNamed(WString(name), client, nullptr, nullptr);
}

RCPtr<LookList> LooksOn(const RCPtr<LLookDescriptorBase>& definition, int32_t count) {
    RCPtr<LookList> looks(new LookList());
    for (int32_t i = 0; i < count; ++i) {
        looks->Add(LLookDescriptor::Create(definition));
    }
    return looks;
}

using ControlEditDlgLooksPageEndToEnd = ControlEditDlgHarness;

TEST_F(ControlEditDlgLooksPageEndToEnd, ChoosingAnotherSkinSwitchesTheRunningControlAndTheModel) {
    const RCPtr<LLookDescriptorBase> look = ColourLook(u"EndToEndButtonLook", 0xFF123456u);
    ASSERT_TRUE(look);
    Model({u"okButton"})->GetSkin()->SetLooks(LooksOn(look, 2));
    // Another skin of the button's class, as a skin file of the class would hold it.
    const RCPtr<LSkinDescriptor> flat(
        new LSkinDescriptor(WString(u"EdButtonFlat"), WString(u"Framework.Button"), nullptr));
    flat->SetLooks(LooksOn(look, 3));

    const RCPtr<LControl> window = Run(u"mainControl");
    ASSERT_TRUE(window);
    const RCPtr<LControl> running = window->FindChild(WString(u"okButton"));
    ASSERT_TRUE(running);
    const RCPtr<LControlEditDlg> editor = LControlEditDlg::OpenForControl(running);
    ASSERT_TRUE(editor);
    const RCPtr<LComboBox> skinBox =
        Find<LComboBox>(*editor, {u"tabControl", u"pageHolder", u"looklist", u"comboTextBoxSkin"});
    const RCPtr<LComboBox> indexBox = Find<LComboBox>(
        *editor, {u"tabControl", u"pageHolder", u"looklist", u"panelAddRemoveSelectLook", u"comboBoxSelectedLook"});
    ASSERT_TRUE(skinBox && skinBox->GetTextBox() && indexBox);
    EXPECT_EQ(skinBox->GetText(), WString(u"EdButton"));
    EXPECT_GE(skinBox->GetListBox()->FindItem(WString(u"EdButtonFlat"), true), 0);
    // The running control names its own look indices.
    ASSERT_EQ(indexBox->GetItemCount(), 2);
    EXPECT_EQ(indexBox->GetListBox()->GetItemText(1), running->GetLookIndexName(1));

    skinBox->GetTextBox()->SetText(WString(u"EdButtonFlat"));
    skinBox->GetTextBox()->Validate();
    EXPECT_EQ(editor->GetWorkingDescriptor()->GetSkin()->GetSkinName(), WString(u"EdButtonFlat"));
    EXPECT_EQ(Model({u"okButton"})->GetSkin()->GetSkinName(), WString(u"EdButtonFlat"));
    // The running control took the edited descriptor, and with it the skin.
    ASSERT_TRUE(running->GetDescriptor());
    EXPECT_EQ(running->GetDescriptor()->GetSkin()->GetSkinName(), WString(u"EdButtonFlat"));
    EXPECT_EQ(indexBox->GetItemCount(), 3);
    EXPECT_TRUE(editor->IsEdited());
}

}  // namespace
}  // namespace Orvo::Testing
