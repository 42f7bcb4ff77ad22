#pragma once
// The skin the tests of the panel, label, button and scroll bar share: fourteen button looks of their own
// colours, a channel with a plain and a paging look, and a "main" panel filling a 400 by 300 window. Each
// test adds its own controls to main, then makes it with the kit, the standard classes registered.
#include <cstdio>
#include <string>
#include <vector>

#include "Controls/Button.h"
#include "Controls/Label.h"
#include "Controls/Panel.h"
#include "Controls/Scrollbar.h"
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

    KitSkin skin;
};

}  // namespace Orvo::Testing
