/*
 * Registers, on top of PartPanelSkin, the control skins that a non-client list panel and its
 * nested panels are built from. Registration happens in the constructor, and ListPanel then gives
 * the JSON for one panel instance that a test passes to Make. Each Section embeds a registered
 * sub-panel skin at a rectangle, so a child's path is its section name followed by its control
 * name. The edit section uses the editor panel skin, which holds the docking section and a real
 * part panel.
 */
#pragma once
// The skin of the non-client list panel tests: the editor's non-client list panel with its header, name
// row, docked-part chooser and docking section, named as the panel binds them, around a real part panel.
#include "PartPanelSkin.h"

namespace Orvo::Testing {

class NonClientListPanelSkin : public PartPanelSkin {
public:
    // All skins are added when the object is built, before a test calls Make with ListPanel.
    NonClientListPanelSkin() { AddListPanelSkin(); }

    static Json ListPanel(const char* name) {
        // 900 high so that the edit section, which starts at y 66 and is 800 high, ends at 866
        // inside the panel.
        return KitControl(name, "Framework.NonClientListPanel", "Default", KitLayout(0, 0, 400, 900));
    }

private:
    static Json Button(const char* name, int x) {
        return KitControl(name, "Framework.Button", "Default", KitLayout(x, 0, 20, 20));
    }
    static Json Box(const char* name, int x, int y) {
        // Boxes are 76 wide and placed at x 24, just past a 20-wide toggle button.
        return KitControl(name, "Framework.NumericUpDown", "Default", KitLayout(x, y, 76, 20));
    }

    void AddListPanelSkin() {
        const std::string editor = "Framework.ControlEditorDialog.LookEditorPanel.NonClientListEditorPanel";
        skin.AddControlSkin("Framework.NonClientListPanel.HeaderPanel", "Default", {"plain"},
                            Json::array({Button("buttonOverrideNonClientList", 0)}));
        skin.AddControlSkin(
            "Framework.NonClientListPanel.NameAndCollapseButtonPanel", "Default", {"plain"},
            Json::array({KitControl("comboTextBoxName", "Framework.ComboTextBox", "Default", KitLayout(0, 0, 120, 20)),
                         Button("buttonExpandCollapse", 130)}));
        Json label = KitControl("labelNumberDockedParts", "Framework.Label", "Default", KitLayout(150, 0, 100, 20));
        // The panel fills this format with the count, which gives text such as "3 docked parts".
        label["stringTable"] = KitStrings({{"LABEL", "%d docked parts"}});
        skin.AddControlSkin(
            "Framework.NonClientListPanel.DockedPartSelectionPanel", "Default", {"plain"},
            Json::array(
                {Button("buttonAddDockedPart", 0),
                 KitControl("comboBoxShowDockedPart", "Framework.ComboBox", "Default", KitLayout(22, 0, 120, 20)),
                 label, Button("buttonRemoveDockedPart", 260)}));
        Json docking = Json::array();
        const char* sides[] = {"Top", "Left", "Bottom", "Right", "Width", "Height"};
        // Each of six rows, 22 apart, gets a toggle and a number box. For example, i 4 gives
        // buttonEnabledWidth at y 88 and numericUpDownDockingWidth at (24, 88).
        for (int i = 0; i < 6; ++i) {
            const std::string toggle = std::string("buttonEnabled") + sides[i];
            const std::string box = std::string("numericUpDownDocking") + sides[i];
            docking.push_back(KitControl(toggle.c_str(), "Framework.Button", "Default", KitLayout(0, i * 22, 20, 20)));
            docking.push_back(Box(box.c_str(), 24, i * 22));
            // Only Top, Left, Bottom and Right get an offset label at x 110; Width and Height have
            // none.
            if (i < 4) {
                const std::string caption = std::string("label") + sides[i] + "Offset";
                docking.push_back(
                    KitControl(caption.c_str(), "Framework.Label", "Default", KitLayout(110, i * 22, 60, 20)));
            }
        }
        skin.AddControlSkin((editor + ".DockingPanel").c_str(), "Default", {"plain"}, docking);
        skin.AddControlSkin(editor.c_str(), "Default", {"plain"},
                            Json::array({Section("panelDocking", (editor + ".DockingPanel").c_str(), 0, 0, 320, 132),
                                         PartPanel("panelPart")}));
        // Placed at y 66, below the three 20-high sections at y 0, 22 and 44.
        Json edit = KitControl("panelEditNonClientList", editor.c_str(), "Default", KitLayout(0, 66, 400, 800));
        skin.AddControlSkin(
            "Framework.NonClientListPanel", "Default", {"plain"},
            Json::array({Section("panelHeader", "Framework.NonClientListPanel.HeaderPanel", 0, 0, 320, 20),
                         Section("panelNameCollapseButton", "Framework.NonClientListPanel.NameAndCollapseButtonPanel",
                                 0, 22, 320, 20),
                         Section("panelDockedPartSelection", "Framework.NonClientListPanel.DockedPartSelectionPanel",
                                 0, 44, 320, 20),
                         edit}));
    }
};

}  // namespace Orvo::Testing
