#pragma once
// ControlKit: a headless bench for standard controls. It writes a small JSON skin (KitSkin) as the
// application descriptor, builds a control from it through the real control factory, sets it as the root
// control of a root window over a fake native window, and then lets a test feed mouse and key input through
// the root window's entry points, step a manual clock, run idle passes and run paint passes into a
// recording renderer. It installs the application, the shell and the window for its lifetime.
#include <cstdint>
#include <string>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/JsonFormat.h"
#include "Notification/NotificationClient.h"
#include "Notification/ValueParam.h"
#include "support/FactoryApplication.h"
#include "support/FakeControlShell.h"
#include "support/FakeWindowServices.h"
#include "support/RecordingRenderer.h"

namespace Orvo::Testing {

// A layout at (x, y) of the parent's client area, width by height pixels of its own. A negative tab stop
// keeps the control out of the focus cycle. Its minimum size is the control's own, so a control whose font
// does not clip its text (an unset overflow counts) is never smaller than its text: never lower than a
// text line (14 pixels), even without text.
Json KitLayout(int x, int y, int width, int height, int tabStop = 0);
// A sub-control of a skin: its name, class, skin name and layout.
Json KitControl(const char* name, const char* className, const char* skin, const Json& layout);

// The skin a kit loads: looks, control skins and the top-level controls of one application skin.
class KitSkin {
public:
    KitSkin();

    // A look that fills its client area with one colour (0xAARRGGBB); the client area is inset by inset
    // pixels on every side, and the label text is drawn over the client area.
    KitSkin& AddLook(const char* name, uint32_t argb, int inset = 0);
    // The skin (className, skinName): its looks by name in look-index order ("" leaves a slot empty) and
    // its sub-controls.
    KitSkin& AddControlSkin(const char* className, const char* skinName, const std::vector<std::string>& looks,
                            const Json& subControls = Json::array());
    // A top-level control of the application skin, made by KitControl (plus any "stringTable",
    // "createParams" or "font" the test adds).
    KitSkin& AddTopLevel(const Json& control);

    Json document;
};

// A string-table entry list of (key, English text) for a control's "stringTable".
Json KitStrings(const std::vector<std::pair<std::string, std::string>>& entries);
// A create-parameter list of (id, text) for a control's "createParams".
Json KitCreateParams(const std::vector<std::pair<std::string, std::string>>& params);

// Records, in order, the notifications of the names it listens to: the name, the application clock at
// arrival and, for an LValueParam, the value.
class KitRecorder : public LNotificationClient {
public:
    static RCPtr<KitRecorder> Make() { return RCPtr<KitRecorder>(new KitRecorder()); }

    void Listen(const ConstRCPtr<LNotificationDistributor>& distributor, const char16_t* name) {
        RegisterNotification(distributor, name);
    }
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        names.emplace_back(notification->name);
        times.push_back(GetApplicationElapsedSeconds());
        if (const auto* param = dynamic_cast<const LValueParam*>(notification->payload.Get())) {
            values.push_back(param->value);
        }
    }
    int Count(const char16_t* name) const {
        int count = 0;
        for (const std::u16string& received : names) {
            count += received == name ? 1 : 0;
        }
        return count;
    }
    void Clear() {
        names.clear();
        times.clear();
        values.clear();
    }

    std::vector<std::u16string> names;
    std::vector<double> times;
    std::vector<double> values;
};

// The current application of a kit: the real factory, the manual clock, and the recording renderer as the
// renderer text is measured with.
class KitApplication : public FactoryApplication {
public:
    RCPtr<LMeasurementRenderer> GetMeasurementRenderer() override { return measurement; }
    RCPtr<LMeasurementRenderer> measurement;
};

class ControlKit {
public:
    // A window whose client area is width by height.
    explicit ControlKit(int32_t width = 400, int32_t height = 300);
    ~ControlKit();
    ControlKit(const ControlKit&) = delete;
    ControlKit& operator=(const ControlKit&) = delete;

    // Makes className's controls with function (LControl::Create<T>).
    void Register(const char16_t* className, ControlCreateFunction function);
    // Loads skin as the application descriptor: S_OK, or the factory's failure.
    ORVORESULT Load(const KitSkin& skin);
    // The top-level control name, made from the loaded skin and set as the window's root control, placed;
    // null when the skin has no such control.
    RCPtr<LControl> Create(const char16_t* name);
    // The control at path below the root control ("bar/channel/thumb"), as T; null when absent or of
    // another class.
    template <class T = LControl>
    RCPtr<T> Find(const std::u16string& path) const {
        return RCPtr<T>(dynamic_cast<T*>(FindPath(path).Get()));
    }

    // ---- Input, through the root window (points in window client coordinates) ----
    void MoveTo(PointL point);
    void Press(PointL point, int32_t button = 1);
    void Release(PointL point, int32_t button = 1);
    // Move, press and release at point.
    void Click(PointL point);
    // A virtual key pressed with the KEYCODE_CTRL / KEYCODE_SHIFT bits of modifiers.
    void Key(uint8_t virtualKey, uint32_t modifiers = 0);
    static KeyCode PressedKey(uint8_t virtualKey, uint32_t modifiers = 0);

    // ---- Time and passes ----
    // Moves every clock on by ms milliseconds.
    void Advance(uint32_t ms);
    // One idle pass as the application runs it: the queued placements, then NID_IDLE on the window.
    void IdlePass();
    // Advance, then an idle pass.
    void Step(uint32_t ms);
    double Now() const { return application.seconds; }
    // One paint pass into the recording renderer (the whole window, or the window's update region); the
    // records of that pass.
    const std::vector<RecordingRenderer::Record>& Paint(bool whole = true);

    KitApplication application;
    FakeControlShell shell;
    FakeWindowServices services;
    const RCPtr<LRootWindow> window{new LRootWindow()};
    const RCPtr<RecordingRenderer> renderer{new RecordingRenderer()};
    RCPtr<LControl> root;

private:
    RCPtr<LControl> FindPath(const std::u16string& path) const;
    void SyncShellClock();

    int32_t m_width;
    int32_t m_height;
    ConstRCPtr<LRenderContextInfo> m_context;
    std::string m_folder;
};

}  // namespace Orvo::Testing
