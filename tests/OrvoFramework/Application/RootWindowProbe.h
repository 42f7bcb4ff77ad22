#pragma once
// A probe control for the root-window tests: the input probe of the control tests, which also logs its
// enter and leave calls, moves, tool-tip changes and file offers, and answers offers as the test says.
#include <string>
#include <vector>

#include "OrvoFramework/ControlBase/InputProbe.h"

namespace Orvo::Testing {

class WindowProbe : public InputProbe {
public:
    WindowProbe(const RCPtr<LControl>& parent, const WString& name, Log* log) : InputProbe(parent, name, log) {}

    // An opaque, created probe under parent at rect, like InputProbe::Make.
    static RCPtr<WindowProbe> Make(const RCPtr<LControl>& parent, const char16_t* name, RectD at, Log* log) {
        const RCPtr<WindowProbe> probe(new WindowProbe(parent, WString(name), log));
        LLayoutDescriptor& layout = probe->GiveLayout();
        layout.xPosition.absOffset = at.x;
        layout.yPosition.absOffset = at.y;
        layout.xSize.absOffset = at.width;
        layout.ySize.absOffset = at.height;
        probe->Place(at);
        probe->SetWeights({1.0f});
        probe->color = 0xFF000000u;
        probe->MarkCreated();
        return probe;
    }

    ORVORESULT DispatchMouseEnter() override {
        Note("enter");
        return LControl::DispatchMouseEnter();
    }
    ORVORESULT DispatchMouseLeave() override {
        Note("leave");
        return LControl::DispatchMouseLeave();
    }
    void ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) override {
        Note("move");
        InputProbe::ProcessMouseMove(param);
    }
    ORVORESULT ShowToolTip(bool show) override {
        Note(show ? "tip-on" : "tip-off");
        return S_OK;
    }
    bool CanAcceptFiles(const StringArray& paths) override {
        Note("offered");
        offers.push_back(Texts(paths));
        return acceptsFiles;
    }
    ORVORESULT DropFiles(const StringArray& paths) override {
        Note("dropped");
        dropped.push_back(Texts(paths));
        return S_OK;
    }
    ORVORESULT ProcessScaleChange(float oldScale, float newScale) override {
        scaleChanges.push_back({oldScale, newScale});
        return LControl::ProcessScaleChange(oldScale, newScale);
    }

    static std::vector<std::u16string> Texts(const StringArray& paths) {
        std::vector<std::u16string> texts;
        for (int32_t i = 0; i < paths.GetCount(); ++i) {
            texts.emplace_back(paths[static_cast<uint32_t>(i)].View());
        }
        return texts;
    }

    bool acceptsFiles = false;
    std::vector<std::vector<std::u16string>> offers;
    std::vector<std::vector<std::u16string>> dropped;
    std::vector<std::pair<float, float>> scaleChanges;
};

// A root window 400 by 300 made as the native window makes it, over a fake native window at screen (100, 50)
// and a fake shell, with the probe "root" covering it.
class ProbeWindow {
public:
    ProbeWindow() {
        root->SetFocusable();
        window->SetRootControl(root);
        log.clear();
    }
    ~ProbeWindow() { window->SetRootControl(nullptr); }
    ProbeWindow(const ProbeWindow&) = delete;
    ProbeWindow& operator=(const ProbeWindow&) = delete;

    RCPtr<WindowProbe> Add(const RCPtr<LControl>& parent, const char16_t* name, RectD at) {
        return WindowProbe::Make(parent, name, at, &log);
    }

    PlacedControl::Log log;
    FakeControlShell shell;
    FakeWindowServices services{400, 300, {100, 50}};
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, &services);
    const RCPtr<WindowProbe> root = WindowProbe::Make(nullptr, u"root", {0, 0, 400, 300}, &log);
};

}  // namespace Orvo::Testing
