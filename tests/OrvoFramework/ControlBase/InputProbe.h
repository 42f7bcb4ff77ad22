/*
 * Test doubles for the input tests: InputProbe is a placed control that writes each hook the
 * control base calls into a shared log as "event:name". It records mouse-move points, and flags
 * decide whether it takes the wheel, keys and drops. InputWindow builds a 400 by 300 root window
 * over a fake native window, with the root probe set as its root control, and a fake shell whose
 * clock Move can set. Press, Release and Move update the fake's cursor and button mask before
 * calling the window, so the window's reads of native state agree with the event it receives. The
 * probes share the window's log through its address, so the window must outlive them.
 */
#pragma once
// Controls and a window for the input tests: an opaque probe control that logs the hooks the control base
// calls on it into a log the test shares, and a root window over a fake native window and shell.
#include <initializer_list>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/ControlNotifications.h"
#include "Notification/PointParam.h"
#include "System/StringTable.h"
#include "OrvoFramework/ControlBase/NotificationRecorder.h"
#include "OrvoFramework/ControlBase/PlacedControl.h"
#include "support/FakeControlShell.h"
#include "support/FakeWindowServices.h"

namespace Orvo::Testing {

// A probe that logs input hooks; the log pointer may be null, and then nothing is logged.
class InputProbe : public PlacedControl {
public:
    InputProbe(const RCPtr<LControl>& parent, const WString& name, Log* log) : PlacedControl(parent, name, nullptr),
        m_events(log) {}

    // An opaque, created probe under parent at rect; the layout's position and size follow rect.
    static RCPtr<InputProbe> Make(const RCPtr<LControl>& parent, const char16_t* name, RectD at, Log* log) {
        // The layout offsets and the placed rect are both taken from at, so the layout and the
        // control's placement match from the start.
        const RCPtr<InputProbe> probe(new InputProbe(parent, WString(name), log));
        LLayoutDescriptor& layout = probe->GiveLayout();
        layout.xPosition.absOffset = at.x;
        layout.yPosition.absOffset = at.y;
        layout.xSize.absOffset = at.width;
        layout.ySize.absOffset = at.height;
        probe->Place(at);
        probe->SetWeights({1.0f});
        probe->color = 0xFF000000u;
        // Marked created last, after its layout and placement are set.
        probe->MarkCreated();
        return probe;
    }

    void Note(const std::string& what) {
        if (m_events) {
            // Appends "what:name", e.g. "left-down:other" as the capture test searches for it.
            m_events->push_back(what + ":" + std::string(GetName().View().begin(), GetName().View().end()));
        }
    }

    void ProcessLeftButtonDown(const ConstRCPtr<LMouseButtonParam>& param) override {
        Note(param->doubleClick ? "left-double-down" : "left-down");
    }
    // Records the point without logging, so move floods do not fill the event log.
    void ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) override {
        movePoints.push_back({param->x, param->y});
    }
    void ProcessLeftButtonUp(const ConstRCPtr<LMouseButtonParam>&) override { Note("left-up"); }
    void ProcessMiddleButtonDown(const ConstRCPtr<LMouseButtonParam>&) override { Note("middle-down"); }
    void ProcessMiddleButtonUp(const ConstRCPtr<LMouseButtonParam>&) override { Note("middle-up"); }
    void ProcessRightButtonDown(const ConstRCPtr<LMouseButtonParam>&) override { Note("right-down"); }
    void ProcessRightButtonUp(const ConstRCPtr<LMouseButtonParam>&) override { Note("right-up"); }
    void HandleLeftClick(const ConstRCPtr<LMouseButtonParam>& param) override {
        Note(param->doubleClick ? "double-click" : "click");
    }
    void HandleMiddleClick(const ConstRCPtr<LMouseButtonParam>&) override { Note("middle-click"); }
    void HandleRightClick(const ConstRCPtr<LMouseButtonParam>&) override { Note("right-click"); }
    // Logs capture-end only when the probe holds the capture, then lets the base end it.
    ORVORESULT EndMouseCapture() override {
        if (captured) {
            Note("capture-end");
        }
        return LControl::EndMouseCapture();
    }
    // Always logs; returns S_OK only when takesWheel is set, and S_FALSE otherwise.
    ORVORESULT ProcessMouseWheel(const ConstRCPtr<LMouseWheelParam>&) override {
        Note("wheel");
        return takesWheel ? S_OK : S_FALSE;
    }
    // Logs and returns S_OK only for virtual keys listed in handledKeys; any other key gets
    // S_FALSE.
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override {
        if (handledKeys.count(key->keyCode.GetVirtualKey()) != 0) {
            Note("key");
            return S_OK;
        }
        return S_FALSE;
    }
    // Narrows each UTF-16 code unit of the name to a char, which is exact only for ASCII names,
    // then logs it. It also records whether the payload was an LSiblingKeyParam.
    int OnNamedNotification(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& n) {
        std::string name;
        for (const char16_t* c = n->name; *c != 0; ++c) {
            name += static_cast<char>(*c);
        }
        Note(name);
        payloadWasSiblingKey = dynamic_cast<const LSiblingKeyParam*>(n->payload.Get()) != nullptr;
        return 1;
    }
    // Handles the notification name when it reaches the probe straight.
    void HandleByName(const char16_t* notificationName) {
        GetHandlers().RegisterHandlerByName(static_cast<LNotificationHandler<LControl>::Handler>(
                                                &InputProbe::OnNamedNotification),
                                            notificationName);
    }
    // Gives the probe a string table of (key, English text) entries.
    void GiveStrings(std::initializer_list<std::pair<const char16_t*, const char16_t*>> strings) {
        LStringTable::EntryMap entries;
        for (const auto& [key, text] : strings) {
            // Stores the text under English only for each key.
            entries[WString(key)].texts[kLanguageEnglish] = WString(text);
        }
        SetStringTable(ConstRCPtr<LStringTable>(new LStringTable(entries)));
    }
    bool CanAcceptDrop(const RCPtr<LControl>&) override { return acceptsDrops; }
    int32_t GetDragAutoScrollFlags(const RCPtr<LControl>&) override { return dragScrollFlags; }
    void ProcessDragEnter(const RCPtr<LControl>&) override { Note("drag-enter"); }
    void ProcessDragOver(const RCPtr<LControl>&, const PointD&) override { Note("drag-over"); }
    void ProcessDragLeave(const RCPtr<LControl>&) override { Note("drag-leave"); }
    ORVORESULT ProcessDrop(const RCPtr<LControl>&) override {
        Note("drop");
        return S_OK;
    }
    void SetToolTip(const char16_t* tipText, bool useParents) {
        toolTipText = WString(tipText);
        useParentToolTip = useParents;
    }
    void SetFocusable() { SetNotFocusable(false); }
    void SetWantsTab(bool value) { wantsTab = value; }
    void SetFocusScope(bool value) { focusScope = value; }
    void SetEnabledFlag(bool value) { GiveLayout().enabled = value; }
    void SetDragModeFlags(int32_t mode, int32_t edges) { SetDragMode(mode, edges); }
    // One bit per state: 0x1 focus, 0x2 contains focus, 0x4 hover, 0x8 captured, 0x10/0x20/0x40
    // left/middle/right down, 0x80/0x100/0x200 left/middle/right drag. For example, focused and
    // hovered gives 0x5.
    int32_t GetConditionBitsForTest() const {
        return (hasFocus ? 0x1 : 0) | (containsFocus ? 0x2 : 0) | (hover ? 0x4 : 0) | (captured ? 0x8 : 0) |
               (leftDown ? 0x10 : 0) | (middleDown ? 0x20 : 0) | (rightDown ? 0x40 : 0) | (leftDrag ? 0x80 : 0) |
               (middleDrag ? 0x100 : 0) | (rightDrag ? 0x200 : 0);
    }
    const PointD& GetDragVelocity() const { return dragVelocity; }

    std::vector<PointL> movePoints;
    bool takesWheel = false;
    bool acceptsDrops = false;
    int32_t dragScrollFlags = 0;
    std::set<uint8_t> handledKeys;
    bool payloadWasSiblingKey = false;

private:
    Log* m_events;
};

// A root window 400 by 300 over a fake native window, its root control "root" covering it, and a fake shell
// with a manual clock.
class InputWindow {
public:
    InputWindow() {
        // The services are set before the root control, so the root control joins a window that
        // already has a native side and a 400 by 300 client area.
        window->SetWindowServices(&services);
        services.SetClientSize(400, 300);
        window->SetRootControl(root);
    }
    // Clearing the root control releases the hold between the window and root.
    ~InputWindow() { window->SetRootControl(nullptr); }
    InputWindow(const InputWindow&) = delete;
    InputWindow& operator=(const InputWindow&) = delete;

    RCPtr<InputProbe> Add(const RCPtr<LControl>& parent, const char16_t* name, RectD at) {
        return InputProbe::Make(parent, name, at, &log);
    }
    // A press of button at point: the window reports the button held from now on, and the cursor there.
    void Press(int32_t button, PointL point, bool doubleClick = false) {
        services.buttons |= static_cast<uint32_t>(button);
        services.cursor = point;
        window->OnMouseDown(button, point, 0, doubleClick);
    }
    // Clears the button's bit and moves the cursor before the window handles the release.
    void Release(int32_t button, PointL point) {
        services.buttons &= ~static_cast<uint32_t>(button);
        services.cursor = point;
        window->OnMouseUp(button, point, 0);
    }
    void Move(PointL point, uint32_t atMilliseconds = 0) {
        // Zero means "leave the clock as it is", so a move can never set the clock to 0.
        if (atMilliseconds != 0) {
            shell.milliseconds = atMilliseconds;
        }
        services.cursor = point;
        window->OnMouseMove(point, 0);
    }

    PlacedControl::Log log;
    FakeControlShell shell;
    FakeWindowServices services;
    const RCPtr<LRootWindow> window{new LRootWindow()};
    const RCPtr<InputProbe> root = InputProbe::Make(nullptr, u"root", {0, 0, 400, 300}, &log);
};

}  // namespace Orvo::Testing
