#pragma once
// The skin the menu tests share, on top of the basic control skin: a popup menu "Menu" whose rows are 14
// pixels high and as wide as the popup's client area, each with a 14 by 14 check box at its left edge and a
// hot-key label 40 pixels wide at its right edge (so a row adds 14 + 20 + 0 pixels to its texts), and the
// application skin's "contextMenu" made from it. Rows show look n in colour MenuRowLookColor(n). Text is
// measured 7 pixels a character.
#include <string>
#include <vector>

#include "Controls/ComboMenu.h"
#include "Controls/MainMenu.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/MenuListBoxItem.h"
#include "Controls/PopupMenu.h"
#include "OrvoFramework/Controls/BasicControlSkin.h"

namespace Orvo::Testing {

inline uint32_t MenuRowLookColor(int32_t index) { return 0xFF400000u | static_cast<uint32_t>(index * 0x10 + 1); }

// One axis of a layout: position relative to the parent's client area (anchor and relative part as given)
// and a size of the given reference ("self": pixels, "client": a part of the parent's client area).
inline Json MenuAxis(int position, const char* sizeReference, double relSize, int size, float anchor = 0.0f,
                     float relPosition = 0.0f) {
    return {{"position", {{"anchor", anchor}, {"docked", false}, {"relOffset", relPosition}, {"absOffset", position},
                          {"reference", "client"}}},
            {"size", {{"relOffset", relSize}, {"absOffset", size}, {"reference", sizeReference}}},
            {"minSize", {{"relOffset", 0}, {"absOffset", 0}, {"reference", "self"}}},
            {"maxSize", {{"relOffset", 0}, {"absOffset", 0}, {"reference", "self"}}}};
}

inline Json MenuLayout(const Json& x, const Json& y, int tabStop = -1) {
    return {{"clip", true}, {"zOrder", 0}, {"tabStop", tabStop}, {"visible", true}, {"lOrder", 0}, {"xPlacement", x},
            {"yPlacement", y}};
}

inline Json ClippingFont() {
    return {{"inheritsFromParent", false}, {"family", "Sans"}, {"size", 9}, {"xOverflow", "clip"}, {"yOverflow", "clip"}};
}

// A menu built in code: items of (text, notification name); "-" makes a separator.
inline RCPtr<LMenuDescriptor> MakeMenu(const std::vector<std::pair<std::u16string, std::u16string>>& items) {
    RCPtr<LMenuDescriptor> menu(new LMenuDescriptor());
    for (const auto& [text, name] : items) {
        if (name == u"-") {
            menu->InsertSeparator(menu->items.GetCount());
        } else {
            menu->InsertNewItem(menu->items.GetCount(), WString(text.c_str()), WString(name.c_str()), true, false);
        }
    }
    return menu;
}

// Adds to skin the menu row skin "Row", the popup skin "Menu" and the application skin's top-level
// "contextMenu" made from it. The skin must hold the "Default" skins of Framework.Button and
// Framework.Label and the look "plain".
inline void AddMenuSkins(KitSkin& skin, bool withHotKeyLabel = true) {
    std::vector<std::string> rowLooks;
    for (int32_t i = 0; i < LListBoxItem::LB_ITEM_LOOK_COUNT; ++i) {
        const std::string name = "menuRow" + std::to_string(i);
        skin.AddLook(name.c_str(), MenuRowLookColor(i));
        rowLooks.push_back(name);
    }
    Json checkBox = KitControl("checkBox", "Framework.Button", "Default", KitLayout(0, 0, 14, 14, -1));
    Json hotKeyLabel = KitControl("hotKeyLabel", "Framework.Label", "Default",
                                  MenuLayout(MenuAxis(0, "self", 0, 40, 1.0f, 1.0f), MenuAxis(0, "self", 0, 14)));
    hotKeyLabel["font"] = ClippingFont();
    skin.AddControlSkin("Framework.MenuItem", "Row", rowLooks,
                        withHotKeyLabel ? Json::array({checkBox, hotKeyLabel}) : Json::array({checkBox}));
    Json row = KitControl("templateItem", "Framework.MenuItem", "Row",
                          MenuLayout(MenuAxis(0, "client", 1.0, 0), MenuAxis(0, "self", 0, 14)));
    row["font"] = ClippingFont();
    skin.AddControlSkin("Framework.PopupMenu", "Menu", {"plain", "plain", "plain"}, Json::array({row}));
    skin.AddTopLevel(KitControl("contextMenu", "Framework.PopupMenu", "Menu", KitLayout(0, 0, 100, 14)));
}

// The fourteen button looks and the "Default" skins of Framework.Button and Framework.Label, for skins that
// do not start from the basic control skin.
inline void AddButtonAndLabelSkins(KitSkin& skin) {
    for (int32_t i = 0; i < LButton::BUTTON_LOOK_COUNT; ++i) {
        skin.AddLook(("button" + std::to_string(i)).c_str(), ButtonLookColor(i));
    }
    skin.AddControlSkin("Framework.Button", "Default", ButtonLookNames());
    skin.AddControlSkin("Framework.Label", "Default", {"plain"});
}

// The colours of the combo menu's looks: 0 normal, 1 hovered, 2 open, 3 disabled.
inline uint32_t ComboMenuLookColor(int32_t index) { return 0xFF004000u | static_cast<uint32_t>(index * 0x10 + 2); }

// Adds the combo menu skin "BarItem" (kComboMenuWidth by 24 pixels, its popup "popupMenu" hanging 4 pixels
// into it from below) and the menu bar skin "Bar" whose "templateMenu" is such a combo menu at the bar's
// left. Needs AddMenuSkins.
constexpr int kComboMenuWidth = 50;
inline void AddMenuBarSkins(KitSkin& skin) {
    std::vector<std::string> looks;
    for (int32_t i = 0; i < 4; ++i) {
        const std::string name = "comboMenu" + std::to_string(i);
        skin.AddLook(name.c_str(), ComboMenuLookColor(i));
        looks.push_back(name);
    }
    Json popup = KitControl("popupMenu", "Framework.PopupMenu", "Menu",
                            MenuLayout(MenuAxis(0, "self", 0, 75), MenuAxis(-4, "self", 0, 77, 0.0f, 1.0f), 0));
    popup["layout"]["clip"] = false;
    popup["layout"]["zOrder"] = 999;
    skin.AddControlSkin("Framework.ComboMenu", "BarItem", looks, Json::array({popup}));
    skin.AddControlSkin("Framework.MainMenu", "Bar", {"plain"},
                        Json::array({KitControl("templateMenu", "Framework.ComboMenu", "BarItem",
                                                KitLayout(0, 0, kComboMenuWidth, 24))}));
}

inline void RegisterMenuControls(ControlKit& kit) {
    kit.Register(u"Framework.PopupMenu", &LControl::Create<LPopupMenu>);
    kit.Register(u"Framework.MenuItem", &LControl::Create<LMenuListBoxItem>);
    kit.Register(u"Framework.ComboMenu", &LControl::Create<LComboMenu>);
    kit.Register(u"Framework.MainMenu", &LControl::Create<LMainMenu>);
}

// A popup "name" of the skin "Menu" at (x, y) of its parent, with a string table when entries are given.
inline Json PopupControl(const char* name, int x, int y,
                         const std::vector<std::pair<std::string, std::string>>& entries = {}) {
    Json popup = KitControl(name, "Framework.PopupMenu", "Menu", KitLayout(x, y, 100, 14));
    if (!entries.empty()) {
        popup["stringTable"] = KitStrings(entries);
    }
    return popup;
}

// The basic control skin with the menu skins.
class MenuSkin : public BasicControlSkin {
public:
    explicit MenuSkin(bool withHotKeyLabel = true) { AddMenuSkins(skin, withHotKeyLabel); }
};

}  // namespace Orvo::Testing
