/*
 * Fills the inherited skin with the font panel and coordinate panel skins as soon as it is
 * constructed, so a test only passes the top-level controls it wants to Make. Panel gives such a
 * top-level control. AppEditorHoldingFontPanel adds two wrapping skins and hands back the outer
 * control for the caller to pass in. The private builders fix each child kind's size, so only
 * names and positions vary. The leaveOut argument drops one font-panel child by name, which lets a
 * test build a panel that lacks a child it binds.
 */
#pragma once
// The skin the font panel and size-or-position panel tests share: the font panel with its override buttons,
// combo boxes, size box and "inheritsFromPanel", and the three coordinate panels (position, size, size
// limit) with "relativeAbsolutePanel" and, for the size panel, a foldable "sizeToSibTypePanel". Children are
// named as the panels bind them; the framework's own registrations make every class.
#include "OrvoFramework/Controls/ColorPanelSkin.h"

namespace Orvo::Testing {

// Extends ColorPanelSkin, whose skin member and Make this class relies on; constructing it twice
// gives two independent skins.
class FontAndLayoutPanelSkin : public ColorPanelSkin {
public:
    // These names are used both as skin keys and as the class names that top-level controls ask
    // for, so tests refer to them instead of repeating the strings.
    static constexpr const char* kFontPanelClass = "Framework.ControlEditorDialog.LayoutEditPanel.FontEditPanel";
    static constexpr const char* kPositionClass = "Framework.ControlEditorDialog.LayoutEditPanel.PositionPanel";
    static constexpr const char* kSizeClass = "Framework.ControlEditorDialog.LayoutEditPanel.SizeToControlPanel";
    // The size-limit panel reuses the size panel's combo name but gets no sibling-type section.
    static constexpr const char* kLimitClass = "Framework.ControlEditorDialog.LayoutEditPanel.MinMaxSizeToControlPanel";

    // leaveOut: a child of the font panel the skin does not give it (empty: none left out).
    explicit FontAndLayoutPanelSkin(const std::string& leaveOut = "") {
        // leaveOut only affects the font panel; the coordinate panel skins are always complete.
        AddFontPanelSkin(leaveOut);
        AddCoordinatePanelSkins();
    }

    // A 400 by 200 control at the origin with the "Default" skin, usable either as a top-level
    // control or as a child of another skin.
    static Json Panel(const char* name, const char* className) {
        return KitControl(name, className, "Default", KitLayout(0, 0, 400, 200));
    }

    // A panel named as the application editor holding a section "panelSkinAndFont" with a font panel "font".
    Json AppEditorHoldingFontPanel() {
        // The section holds the font panel as "font", so its children are reached under
        // "dialogAppSkinEditor/panelSkinAndFont/font/".
        skin.AddControlSkin("Framework.Panel", "AppEditorSection", {"plain"},
                            Json::array({Panel("font", kFontPanelClass)}));
        skin.AddControlSkin(
            "Framework.Panel", "AppEditor", {"plain"},
            Json::array({KitControl("panelSkinAndFont", "Framework.Panel", "AppEditorSection",
                                    KitLayout(0, 0, 400, 200))}));
        // The returned control is not added to the skin; the caller puts it in the array it gives
        // to Make.
        return KitControl("dialogAppSkinEditor", "Framework.Panel", "AppEditor", KitLayout(0, 0, 400, 200));
    }

private:
    // Number boxes are 76 by 20 wherever they appear in these skins.
    static Json UpDownAt(const char* name, int x, int y) {
        return KitControl(name, "Framework.NumericUpDown", "Default", KitLayout(x, y, 76, 20));
    }
    static Json ButtonAt(const char* name, int x, int y) {
        Json button = KitControl(name, "Framework.Button", "Default", KitLayout(x, y, 20, 20));
        // Every button made here carries the same three labels, yet the tests expect them to be
        // shown only on the three override buttons, and only when the panel sits in the
        // application editor.
        button["stringTable"] = KitStrings({{"LABEL_APP_FONT_NAME", "Default name"},
                                            {"LABEL_APP_FONT_STYLE", "Default style"},
                                            {"LABEL_APP_FONT_SIZE", "Default size"}});
        return button;
    }
    static Json ComboAt(const char* name, int x, int y) {
        return KitControl(name, "Framework.ComboBox", "Default", KitLayout(x, y, 120, 20));
    }

    void AddFontPanelSkin(const std::string& leaveOut) {
        skin.AddControlSkin("Framework.ControlEditorDialog.LayoutEditPanel.FontEditPanel.InheritsFromPanel", "Default",
                            {"plain"},
                            Json::array({ButtonAt("buttonFromParent", 0, 0), ButtonAt("buttonFromApp", 30, 0)}));
        // Rows are 24 pixels apart. The children are gathered in one array first so that a single
        // one can be filtered out by name below.
        const Json all[] = {
            ButtonAt("buttonOverrideFontName", 0, 0),
            ComboAt("comboBoxFont", 30, 0),
            ButtonAt("buttonOverrideFontStyle", 0, 24),
            ComboAt("comboBoxStyle", 30, 24),
            ButtonAt("buttonOverrideFontSize", 0, 48),
            UpDownAt("numericUpDownFontSize", 30, 48),
            ButtonAt("buttonIsRelative", 120, 48),
            ButtonAt("buttonOverrideXTextOverflow", 0, 72),
            ComboAt("comboBoxXTextOverflow", 30, 72),
            ButtonAt("buttonOverrideYTextOverflow", 0, 96),
            ComboAt("comboBoxYTextOverflow", 30, 96),
            KitControl("inheritsFromPanel",
                       "Framework.ControlEditorDialog.LayoutEditPanel.FontEditPanel.InheritsFromPanel", "Default",
                       KitLayout(0, 120, 60, 20)),
        };
        Json children = Json::array();
        for (const Json& child : all) {
            // A child is skipped when its name equals leaveOut, so at most one child can be left
            // out per skin.
            if (child["name"] != leaveOut) {
                children.push_back(child);
            }
        }
        skin.AddControlSkin(kFontPanelClass, "Default", {"plain"}, children);
    }

    void AddCoordinatePanelSkins() {
        // One skin for the absolute and relative number boxes, shared by the position, size and
        // size-limit panels.
        skin.AddControlSkin("Framework.ControlEditorDialog.RelativeAbsolutePanel", "Default", {"plain"},
                            Json::array({UpDownAt("numericUpDownAbsSize", 0, 0),
                                         UpDownAt("numericUpDownRelativeSize", 80, 0)}));
        skin.AddControlSkin("Framework.ControlEditorDialog.LayoutEditPanel.SizeToSibTypePanel", "Default", {"plain"},
                            Json::array({ButtonAt("toSibLayout", 0, 0), ButtonAt("toSibWidth", 30, 0),
                                         ButtonAt("toSibHeight", 60, 0)}));
        // The same child description is reused by all three coordinate panels, always at (0, 24).
        const Json relAbs = KitControl("relativeAbsolutePanel", "Framework.ControlEditorDialog.RelativeAbsolutePanel",
                                       "Default", KitLayout(0, 24, 160, 20));
        skin.AddControlSkin(kPositionClass, "Default", {"plain"},
                            Json::array({ComboAt("comboBoxPositionToControl", 0, 0), relAbs,
                                         ButtonAt("buttonIsDocked", 0, 48), UpDownAt("numericUpDownAnchor", 30, 48)}));
        // Only the size panel gets the sibling-type panel, made through Section rather than
        // KitControl.
        skin.AddControlSkin(kSizeClass, "Default", {"plain"},
                            Json::array({ComboAt("comboBoxSizeToControl", 0, 0), relAbs,
                                         Section("sizeToSibTypePanel",
                                                 "Framework.ControlEditorDialog.LayoutEditPanel.SizeToSibTypePanel", 0,
                                                 48, 100, 20)}));
        // Same combo and relative-absolute child as the size panel, without the sibling section.
        skin.AddControlSkin(kLimitClass, "Default", {"plain"},
                            Json::array({ComboAt("comboBoxSizeToControl", 0, 0), relAbs}));
    }
};

}  // namespace Orvo::Testing
