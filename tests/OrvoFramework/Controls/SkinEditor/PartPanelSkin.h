/*
 * Registers a set of nested control skins on top of the colorizer panel skins that ColorPanelSkin
 * adds. The inner section panels come first, then the editor panel that places them, then the
 * outer part panel that holds the header, the name row and the editor. The child names given here
 * form the instance paths the tests look up, such as
 * part/panelPartEditor/panelPartSize/numericUpDownWidth. PartPanel returns the JSON for one part
 * panel instance, which a test hands to Make.
 */
#pragma once
// The skin of the part panel tests: the editor's part panel with its header, name row and editing
// sections, named as the panel binds them, around a real colorizer panel. Classes come from the
// framework's own registrations.
#include "OrvoFramework/Controls/ColorPanelSkin.h"

namespace Orvo::Testing {

class PartPanelSkin : public ColorPanelSkin {
public:
    // Constructing adds these skins after the base class has added its own.
    PartPanelSkin() { AddPartPanelSkin(); }

    static Json PartPanel(const char* name) {
        return KitControl(name, "Framework.PartPanel", "Default", KitLayout(0, 0, 340, 600));
    }

protected:
    // Like the base Section, but it also sets the child's skin name, which is Default unless
    // given. Only the alpha-mask editor panel uses another name, Empty.
    static Json Section(const char* name, const char* className, int x, int y, int width, int height,
                        const char* skinName = "Default") {
        Json section = ColorPanelSkin::Section(name, className, x, y, width, height);
        section["skin"] = skinName;
        return section;
    }

private:
    // A numeric box 76 by 20 at the given spot; the width box at x 0 and the height box at x 80
    // sit side by side.
    static Json Box(const char* name, int x, int y) {
        return KitControl(name, "Framework.NumericUpDown", "Default", KitLayout(x, y, 76, 20));
    }
    static Json Toggle(const char* name) {
        return KitControl(name, "Framework.Button", "Default", KitLayout(0, 0, 20, 20));
    }

    void AddPartPanelSkin() {
        // Class-name prefix shared by the editor's inner skins; the image settings skins nest one
        // level further under it.
        const std::string editor = "Framework.ControlEditorDialog.LookEditorPanel.PartEditorPanel";
        const std::string image = editor + ".ImageSettingsEditPanel";
        skin.AddControlSkin("Framework.PartPanel.HeaderPanel", "Default", {"plain"});
        skin.AddControlSkin("Framework.Panel", "Empty", {"plain"});
        skin.AddControlSkin(
            "Framework.PartPanel.NameAndCollapseButtonPanel", "Default", {"plain"},
            Json::array(
                {KitControl("comboTextBoxPartName", "Framework.ComboTextBox", "Default", KitLayout(0, 0, 120, 20)),
                 KitControl("buttonExpandCollapse", "Framework.Button", "Default", KitLayout(130, 0, 20, 20))}));
        skin.AddControlSkin((image + ".HeaderPanel").c_str(), "Default", {"plain"},
                            Json::array({Toggle("buttonUsesImageFile")}));
        skin.AddControlSkin(
            (image + ".SettingsPanel").c_str(), "Default", {"plain"},
            Json::array({KitControl("comboBoxImageFile", "Framework.ComboBox", "Default", KitLayout(0, 0, 120, 20)),
                         KitControl("xyValuesPanelOffset",
                                    "Framework.ControlEditorDialog.ColorizorEditorPanel.XYValuesPanel", "Default",
                                    KitLayout(0, 22, 160, 20))}));
        skin.AddControlSkin((editor + ".SizePanelEdit").c_str(), "Default", {"plain"},
                            Json::array({Box("numericUpDownWidth", 0, 0), Box("numericUpDownHeight", 80, 0)}));
        Json resize = KitControl("comboBoxResizeType", "Framework.ComboBox", "Default", KitLayout(0, 0, 120, 20));
        // Three rows in this order, so a row index lines up with the resize enum values the tests
        // select and compare.
        resize["stringTable"] = KitStrings({{"ITEM.0", "Stretch"}, {"ITEM.1", "Tile"}, {"ITEM.2", "Center"}});
        skin.AddControlSkin((editor + ".ResizeTypePanel").c_str(), "Default", {"plain"}, Json::array({resize}));
        skin.AddControlSkin((editor + ".AlphaMaskHeaderPanel").c_str(), "Default", {"plain"},
                            Json::array({Toggle("buttonUsesAlphaMask")}));
        // Sections stack down the editor at y 0, 22, 68, 90, 112 and 134 with 2-pixel gaps. The
        // image settings are 44 high to hold the file combo and the offset row at 22, and the
        // colorizer panel starts at 156.
        skin.AddControlSkin(
            editor.c_str(), "Default", {"plain"},
            Json::array({Section("paneImageSettingsHeader", (image + ".HeaderPanel").c_str(), 0, 0, 320, 20),
                         Section("panelImageSettingsEditor", (image + ".SettingsPanel").c_str(), 0, 22, 320, 44),
                         Section("panelPartSize", (editor + ".SizePanelEdit").c_str(), 0, 68, 320, 20),
                         Section("panelResizeType", (editor + ".ResizeTypePanel").c_str(), 0, 90, 320, 20),
                         Section("panelAlphaMaskSettingsHeader", (editor + ".AlphaMaskHeaderPanel").c_str(), 0, 112,
                                 320, 20),
                         Section("panelAlphaMaskSetingsEditor", "Framework.Panel", 0, 134, 320, 20, "Empty"),
                         KitControl("colorizorPanel", "Framework.ColorizorPanel", "Default",
                                    KitLayout(0, 156, 330, 290))}));
        // The outer panel places the header at 0, the name row at 22 and the editor at 44.
        skin.AddControlSkin(
            "Framework.PartPanel", "Default", {"plain"},
            Json::array({Section("panelHeader", "Framework.PartPanel.HeaderPanel", 0, 0, 320, 20),
                         Section("panelNameCollapseButton", "Framework.PartPanel.NameAndCollapseButtonPanel", 0, 22,
                                 320, 20),
                         KitControl("panelPartEditor", editor.c_str(), "Default", KitLayout(0, 44, 340, 450))}));
    }
};

}  // namespace Orvo::Testing
