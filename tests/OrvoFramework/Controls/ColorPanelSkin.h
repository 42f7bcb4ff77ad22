/*
 * Builds the control skins the colour selector and colorizer panel need on top of the shared
 * value-control skin, and makes a main panel of test children from them. The constructor adds the
 * combo box skins, then the checked combo box, the numeric up-down, the selector and finally the
 * colorizer panel. The later skins refer to the earlier ones by class name: the colorizer's
 * sections use the selector and the up-downs. Make puts the framework's registrations on the kit
 * and then hands the children to MakeMain. The static helpers return child descriptions sized to
 * fit these skins.
 */
#pragma once
// The skin the colour selector and colorizer panel tests share: the editor's colour selector (a checked
// combo box "comboBoxColor" whose rows carry 14 by 14 check boxes, a hexadecimal text box in "hexPanel" and
// four numeric boxes in "rgbPanel") and the colorizer panel around two of them, with the children named
// as the panels bind them. The framework's own registrations make every class, so the panels are the
// ones the program creates.
#include <string>
#include <vector>

#include "Application/ControlRegistrations.h"
#include "ValueControlSkin.h"

namespace Orvo::Testing {

class ColorPanelSkin : public ValueControlSkin {
public:
    // comboWidth: the width of the selector's combo box (0 leaves it without a client area).
    explicit ColorPanelSkin(int comboWidth = 120) {
        AddComboBoxSkins();
        AddCheckedComboSkin();
        AddNumericUpDownSkin();
        // comboWidth goes into the one ColorSelectorPanel "Default" skin, so every selector made
        // from it gets this combo width, including the one nested in the colorizer's gradient
        // panel and its colorSelector section.
        AddSelectorSkin(comboWidth);
        AddColorizerPanelSkin();
    }

    // main holding the controls, made through the framework's registrations; null when it cannot load.
    RCPtr<LPanel> Make(ControlKit& kit, const Json& children) {
        // Every framework registration is added on each call, before MakeMain builds the children,
        // so class names in the skins resolve to the program's own factories; MakeMain's result,
        // null included, is returned as is.
        for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
            kit.Register(registration.skinClassName, registration.create);
        }
        return MakeMain(kit, children);
    }

    // 320 by 70 holds the selector's three rows at y 0, 24 and 48, each 20 high, so the last one
    // ends at 48 + 20 = 68.
    static Json Selector(const char* name, int x, int y) {
        return KitControl(name, "Framework.ControlEditorDialog.ColorSelectorPanel", "Default",
                          KitLayout(x, y, 320, 70));
    }
    // 330 by 290 holds the header (0 to 20) and the editor panel placed at y 22 with height 240,
    // which ends at 262.
    static Json ColorizerPanel(const char* name) {
        return KitControl(name, "Framework.ColorizorPanel", "Default", KitLayout(0, 0, 330, 290));
    }

    // A section that can fold: it may grow back to its own height.
    static Json Section(const char* name, const char* className, int x, int y, int width, int height) {
        Json section = KitControl(name, className, "Default", KitLayout(x, y, width, height));
        // The maximum y size is the section's own height: for example,
        // Section("gradientEditPanel", ..., 94, 320, 116) may not grow past 116 pixels.
        section["layout"]["yPlacement"]["maxSize"]["absOffset"] = height;
        return section;
    }

private:
    void AddCheckedComboSkin() {
        // All LB_ITEM_LOOK_COUNT looks of a checked row share the single "row" look, and the row's
        // only child is its 14 by 14 check box.
        skin.AddControlSkin(
            "Framework.CheckedListBoxItem", "Default",
            std::vector<std::string>(LListBoxItem::LB_ITEM_LOOK_COUNT, "row"),
            Json::array({KitControl("checkBox", "Framework.Button", "Default", KitLayout(0, 0, 14, 14, -1))}));
        // The template row is laid out 0 wide and 14 high. Its x size is then tied to the full
        // client width (relOffset 1 plus 0 pixels), so each row spans the list.
        Json row = KitControl("templateItem", "Framework.CheckedListBoxItem", "Default", KitLayout(0, 0, 0, 14, -1));
        row["layout"]["xPlacement"]["size"] = {{"relOffset", 1}, {"absOffset", 0}, {"reference", "client"}};
        skin.AddControlSkin("Framework.CheckedListBox", "Default", {"plain", "plain", "plain"}, Json::array({row}));
        // The list starts one 14 pixel row high, and its width is set to the whole parent width
        // through relOffset 1 against the parent.
        Json list = KitControl("listBox", "Framework.CheckedListBox", "Default", KitLayout(0, 0, 0, 14));
        list["layout"]["clip"] = false;
        list["layout"]["zOrder"] = 10;
        list["layout"]["xPlacement"]["size"] = {{"relOffset", 1}, {"absOffset", 0}, {"reference", "parent"}};
        std::vector<std::string> looks;
        // The names cycle through the look count twice. With a count of n, entries i and i + n
        // both read "combo" followed by i mod n, so entry n + 1 is "combo1".
        for (int32_t i = 0; i < 2 * LComboBox::COMBO_LOOK_COUNT; ++i) {
            looks.push_back("combo" + std::to_string(i % LComboBox::COMBO_LOOK_COUNT));
        }
        skin.AddControlSkin(
            "Framework.CheckedComboBox", "Default", looks,
            Json::array({list, KitControl("checkBox", "Framework.Button", "Default", KitLayout(100, 3, 14, 14, -1))}));
    }

    // The text box is 60 wide, and the two 16 by 10 buttons stack at x 60. Together they fill the
    // 76 by 20 that UpDown gives each box.
    void AddNumericUpDownSkin() {
        skin.AddControlSkin(
            "Framework.NumericUpDown", "Default", {"plain"},
            Json::array({KitControl("textBox", "Framework.TextBox", "Default", KitLayout(0, 0, 60, 20)),
                         KitControl("buttonUp", "Framework.Button", "Default", KitLayout(60, 0, 16, 10)),
                         KitControl("buttonDown", "Framework.Button", "Default", KitLayout(60, 10, 16, 10))}));
    }

    static Json UpDown(const char* name, int x, int y) {
        return KitControl(name, "Framework.NumericUpDown", "Default", KitLayout(x, y, 76, 20));
    }

    void AddSelectorSkin(int comboWidth) {
        skin.AddControlSkin(
            "Framework.ControlEditorDialog.ColorSelectorPanel.HexPanel", "Default", {"plain"},
            Json::array({KitControl("textBox", "Framework.TextBox", "Default", KitLayout(0, 0, 80, 20))}));
        // The four boxes sit 80 pixels apart at x 0, 80, 160 and 240, so the last one ends at 240
        // + 76 = 316, inside rgbPanel's 320.
        skin.AddControlSkin("Framework.ControlEditorDialog.ColorSelectorPanel.RGBEditPanel", "Default", {"plain"},
                            Json::array({UpDown("numericUpDownR", 0, 0), UpDown("numericUpDownG", 80, 0),
                                         UpDown("numericUpDownB", 160, 0), UpDown("numericUpDownA", 240, 0)}));
        // Children stack at y 0, 24 and 48, each 20 high with 4 pixel gaps, and only comboBoxColor
        // takes comboWidth.
        skin.AddControlSkin(
            "Framework.ControlEditorDialog.ColorSelectorPanel", "Default", {"plain"},
            Json::array(
                {KitControl("comboBoxColor", "Framework.CheckedComboBox", "Default", KitLayout(0, 0, comboWidth, 20)),
                 KitControl("hexPanel", "Framework.ControlEditorDialog.ColorSelectorPanel.HexPanel", "Default",
                            KitLayout(0, 24, 100, 20)),
                 KitControl("rgbPanel", "Framework.ControlEditorDialog.ColorSelectorPanel.RGBEditPanel", "Default",
                            KitLayout(0, 48, 320, 20))}));
    }

    void AddColorizerPanelSkin() {
        skin.AddControlSkin(
            "Framework.ColorizorPanel.HeaderPanel", "Default", {"plain"},
            Json::array({KitControl("buttonEnabled", "Framework.Button", "Default", KitLayout(0, 0, 20, 20))}));
        Json fillType = KitControl("comboBoxFillType", "Framework.ComboBox", "Default", KitLayout(0, 0, 120, 20));
        // The three ITEM entries, numbered from 0, become the fill type combo's rows.
        fillType["stringTable"] =
            KitStrings({{"ITEM.0", "Solid"}, {"ITEM.1", "Linear Gradient"}, {"ITEM.2", "Radial Gradient"}});
        skin.AddControlSkin("Framework.ControlEditorDialog.ColorizorEditorPanel.FillTypePanel", "Default", {"plain"},
                            Json::array({fillType}));
        skin.AddControlSkin("Framework.ControlEditorDialog.ColorizorEditorPanel.XYValuesPanel", "Default", {"plain"},
                            Json::array({UpDown("numericUpDownX", 0, 0), UpDown("numericUpDownY", 80, 0)}));
        // The name matches the XYValuesPanel skin registered just above, so both XY rows of the
        // gradient panel use it.
        const char* xyClass = "Framework.ControlEditorDialog.ColorizorEditorPanel.XYValuesPanel";
        // A full 70 high selector sits on top, with XY rows at y 72 and 94, 20 high each. They end
        // at 114, inside the 116 high section that holds this panel.
        skin.AddControlSkin(
            "Framework.ControlEditorDialog.ColorizorEditorPanel.GardientEditPanel", "Default", {"plain"},
            Json::array({Selector("colorSelectorPanelGradientEndColor", 0, 0),
                         KitControl("xyValuesPanelGradientStart", xyClass, "Default", KitLayout(0, 72, 160, 20)),
                         KitControl("xyValuesPanelGradientEnd", xyClass, "Default", KitLayout(0, 94, 160, 20))}));
        skin.AddControlSkin("Framework.ColorizorPanel.AlphaModPanel", "Default", {"plain"},
                            Json::array({UpDown("numericUpDownAlphaMod", 0, 0)}));
        // The sections stack with 2 pixel gaps: 0 + 20 leads to 22, 22 + 70 to 94, 94 + 116 to
        // 212, and 212 + 20 ends at 232, inside the editor's 240.
        skin.AddControlSkin(
            "Framework.ControlEditorDialog.ColorizorEditorPanel", "Default", {"plain"},
            Json::array(
                {Section("panelFillType", "Framework.ControlEditorDialog.ColorizorEditorPanel.FillTypePanel", 0, 0, 320,
                         20),
                 Section("colorSelector", "Framework.ControlEditorDialog.ColorSelectorPanel", 0, 22, 320, 70),
                 Section("gradientEditPanel", "Framework.ControlEditorDialog.ColorizorEditorPanel.GardientEditPanel", 0,
                         94, 320, 116),
                 Section("panelAlphaMod", "Framework.ColorizorPanel.AlphaModPanel", 0, 212, 320, 20)}));
        // Only the header is a foldable section here; the editor panel below it is an ordinary
        // child at y 22, 330 wide.
        skin.AddControlSkin(
            "Framework.ColorizorPanel", "Default", {"plain"},
            Json::array({Section("panelHeader", "Framework.ColorizorPanel.HeaderPanel", 0, 0, 320, 20),
                         KitControl("panelEditColorizer", "Framework.ControlEditorDialog.ColorizorEditorPanel",
                                    "Default", KitLayout(0, 22, 330, 240))}));
    }
};

}  // namespace Orvo::Testing
