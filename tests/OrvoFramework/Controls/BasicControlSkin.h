#pragma once
// The skin the tests of the panel, label, button and scroll bar share: fourteen button looks of their own
// colours, a channel with a plain and a paging look, and a "main" panel filling a 400 by 300 window. Each
// test adds its own controls to main, then makes it with the kit, the standard classes registered.
#include <cstdio>
#include <string>
#include <vector>

#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/Label.h"
#include "Controls/ListBoxItem.h"
#include "Controls/Panel.h"
#include "Controls/Scrollbar.h"
#include "Controls/TextBox.h"
#include "support/ControlKit.h"

namespace Orvo::Testing {

// The colour that button look index is painted in.
inline uint32_t ButtonLookColor(int32_t index) { return 0xFF000000u | static_cast<uint32_t>(0x100 * (index + 1) + 7); }

inline std::vector<std::string> ButtonLookNames() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < LButton::BUTTON_LOOK_COUNT; ++i) {
        names.push_back("button" + std::to_string(i));
    }
    return names;
}

class BasicControlSkin {
public:
    BasicControlSkin() {
        for (int32_t i = 0; i < LButton::BUTTON_LOOK_COUNT; ++i) {
            skin.AddLook(("button" + std::to_string(i)).c_str(), ButtonLookColor(i));
        }
        skin.AddLook("plain", 0xFF202020u);
        skin.AddLook("paging", 0xFFE0E0E0u);
        skin.AddLook("framed", 0xFF404040u, 2);
        skin.AddLook("channel", 0xFF303030u);
        skin.AddLook("channelFramed", 0xFF303030u, 3);
        skin.AddControlSkin("Framework.Button", "Default", ButtonLookNames());
        skin.AddControlSkin("Framework.Label", "Default", {"plain", "framed"});
    }

    // The skin "Vertical" of a scroll bar length pixels long with arrows of thickness pixels at both ends
    // and a channel between them holding a thumb as thick as the channel's client area (inset 3 pixels
    // on every side when framed).
    void AddVerticalScrollBarSkin(int thickness, int length, bool framed = false) {
        const int travel = length - 2 * thickness;
        const int channelInset = framed ? 3 : 0;
        skin.AddControlSkin("Framework.ScrollChannel", "Default", {framed ? "channelFramed" : "channel", "paging"},
                            Json::array({KitControl("thumb", "Framework.Button", "Default",
                                                    KitLayout(0, 0, thickness - 2 * channelInset, 10))}));
        skin.AddControlSkin("Framework.ScrollBar", "Vertical", {"plain"},
                            Json::array({KitControl("dec", "Framework.Button", "Default",
                                                    KitLayout(0, 0, thickness, thickness)),
                                         KitControl("channel", "Framework.ScrollChannel", "Default",
                                                    KitLayout(0, thickness, thickness, travel)),
                                         KitControl("inc", "Framework.Button", "Default",
                                                    KitLayout(0, length - thickness, thickness, thickness))}));
    }
    // The skin "Horizontal": as the vertical one, laid along x.
    void AddHorizontalScrollBarSkin(int thickness, int length) {
        const int travel = length - 2 * thickness;
        skin.AddControlSkin("Framework.ScrollChannel", "Wide", {"channel", "paging"},
                            Json::array({KitControl("thumb", "Framework.Button", "Default",
                                                    KitLayout(0, 0, 10, thickness))}));
        skin.AddControlSkin("Framework.ScrollBar", "Horizontal", {"plain"},
                            Json::array({KitControl("dec", "Framework.Button", "Default",
                                                    KitLayout(0, 0, thickness, thickness)),
                                         KitControl("channel", "Framework.ScrollChannel", "Wide",
                                                    KitLayout(thickness, 0, travel, thickness)),
                                         KitControl("inc", "Framework.Button", "Default",
                                                    KitLayout(length - thickness, 0, thickness, thickness))}));
    }

    // Makes "main" with children in kit, the standard classes registered; null when the skin does not load.
    // createParams, when given, are main's own.
    RCPtr<LPanel> MakeMain(ControlKit& kit, const Json& children, const Json& createParams = Json()) {
        // The children of a control come from its class's skin, not from the place that uses it.
        skin.AddControlSkin("Framework.Panel", "Main", {"plain"}, children);
        Json main = KitControl("main", "Framework.Panel", "Main", KitLayout(0, 0, 400, 300));
        if (!createParams.is_null()) {
            main["createParams"] = createParams;
        }
        skin.AddTopLevel(main);
        RegisterBasicControls(kit);
        if (FAILED(kit.Load(skin))) {
            return nullptr;
        }
        return RCPtr<LPanel>(dynamic_cast<LPanel*>(kit.Create(u"main").Get()));
    }

    static void RegisterBasicControls(ControlKit& kit) {
        kit.Register(u"Framework.Panel", &LControl::Create<LPanel>);
        kit.Register(u"Framework.ScrollChannel", &LControl::Create<LPanel>);
        kit.Register(u"Framework.Label", &LControl::Create<LLabel>);
        kit.Register(u"Framework.Button", &LControl::Create<LButton>);
        kit.Register(u"Framework.ScrollBar", &LControl::Create<LScrollbar>);
    }

    // ---- Combo boxes ----
    // The colour that combo-box look index is painted in.
    static uint32_t ComboLookColor(int32_t index) {
        return 0xFF000000u | static_cast<uint32_t>(0x10000 * (index + 1) + 0x33);
    }

    // The skins "Default" of "Framework.ComboBox" and "Framework.ComboTextBox": seven looks of their own
    // colours and a drop-down list "listBox" as wide as the combo box, of rows 14 pixels high, drawn outside
    // the combo box, whose skin limits its height to maxListHeight pixels (0: no limit). The editable skin
    // adds a text box "textBox" over all but the right 20 pixels of a combo box width pixels wide.
    void AddComboBoxSkins(int maxListHeight = 0, int width = 120, int listTabStop = 0) {
        std::vector<std::string> comboLooks;
        for (int32_t i = 0; i < LComboBox::COMBO_LOOK_COUNT; ++i) {
            comboLooks.push_back("combo" + std::to_string(i));
            skin.AddLook(comboLooks.back().c_str(), ComboLookColor(i));
        }
        skin.AddLook("row", 0xFFF0F0F0u);
        skin.AddControlSkin("Framework.ListBoxItem", "Default",
                            std::vector<std::string>(LListBoxItem::LB_ITEM_LOOK_COUNT, "row"));
        Json row = KitControl("templateItem", "Framework.ListBoxItem", "Default", KitLayout(0, 0, 0, 14, -1));
        row["layout"]["xPlacement"]["size"] = {{"relOffset", 1}, {"absOffset", 0}, {"reference", "client"}};
        row["font"] = {{"inheritsFromParent", false}, {"family", "Sans"}, {"size", 9}, {"xOverflow", "clip"},
                       {"yOverflow", "clip"}};
        skin.AddControlSkin("Framework.ListBox", "Default", {"plain", "plain", "plain"}, Json::array({row}));
        skin.AddControlSkin("Framework.TextBox", "Default", std::vector<std::string>(12, "plain"));

        Json list = KitControl("listBox", "Framework.ListBox", "Default", KitLayout(0, 0, 0, 14, listTabStop));
        list["layout"]["clip"] = false;
        list["layout"]["zOrder"] = 10;
        list["layout"]["xPlacement"]["position"]["reference"] = "parent";
        list["layout"]["xPlacement"]["size"] = {{"relOffset", 1}, {"absOffset", 0}, {"reference", "parent"}};
        list["layout"]["yPlacement"]["position"]["reference"] = "parent";
        list["layout"]["yPlacement"]["maxSize"]["absOffset"] = maxListHeight;
        skin.AddControlSkin("Framework.ComboBox", "Default", comboLooks, Json::array({list}));
        const Json box = KitControl("textBox", "Framework.TextBox", "Default", KitLayout(0, 0, width - 20, 20));
        skin.AddControlSkin("Framework.ComboTextBox", "Default", comboLooks, Json::array({list, box}));
    }

    static void RegisterComboBoxClasses(ControlKit& kit) {
        kit.Register(u"Framework.ComboBox", &LControl::Create<LComboBox>);
        kit.Register(u"Framework.ComboTextBox", &LControl::Create<LComboBox>);
        kit.Register(u"Framework.ListBox", &LControl::Create<LListBox>);
        kit.Register(u"Framework.ListBoxItem", &LControl::Create<LListBoxItem>);
        kit.Register(u"Framework.TextBox", &LControl::Create<LTextBox>);
    }

    KitSkin skin;
};

}  // namespace Orvo::Testing
