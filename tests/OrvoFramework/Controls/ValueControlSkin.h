#pragma once
// The skin the tests of the multi-state button, sliders, knob, splitters, level meter and graph share: the
// basic controls' skin plus the value controls' classes registered, a block of seven extra looks for a
// third button state, and numbered frame looks for knobs.
#include <string>
#include <vector>

#include "BasicControlSkin.h"
#include "Controls/CenteredSlider.h"
#include "Controls/Knob.h"
#include "Controls/MultiStateButton.h"
#include "Controls/Slider.h"

namespace Orvo::Testing {

class ValueControlSkin : public BasicControlSkin {
public:
    ValueControlSkin() {
        for (int32_t i = LButton::BUTTON_LOOK_COUNT; i < 3 * LMultiStateButton::LOOKS_PER_STATE; ++i) {
            skin.AddLook(("button" + std::to_string(i)).c_str(), ButtonLookColor(i));
        }
    }

    // Looks "frame0" .. "frame<count-1>" and their names.
    std::vector<std::string> AddFrames(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back("frame" + std::to_string(i));
            if (i >= framesMade) {
                skin.AddLook(names.back().c_str(), 0xFF000000u | static_cast<uint32_t>(i));
            }
        }
        framesMade = std::max(framesMade, count);
        return names;
    }

    RCPtr<LPanel> MakeMain(ControlKit& kit, const Json& children) {
        RegisterValueControls(kit);
        return BasicControlSkin::MakeMain(kit, children);
    }

    static void RegisterValueControls(ControlKit& kit) {
        kit.Register(u"Framework.MultiStateButton", &LControl::Create<LMultiStateButton>);
        kit.Register(u"Framework.Slider", &LControl::Create<LSlider>);
        kit.Register(u"Framework.CenteredSlider", &LControl::Create<LCenteredSlider>);
        kit.Register(u"Framework.CenteredSliderBounds", &LControl::Create<LPanel>);
        kit.Register(u"Framework.Knob", &LControl::Create<LKnob>);
    }

private:
    int framesMade = 0;
};

}  // namespace Orvo::Testing
