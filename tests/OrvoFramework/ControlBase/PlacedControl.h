#pragma once
// A control for the placement, drawing and text tests: it exposes the fields that creation from a skin
// would set, and logs what the control base calls on it (content and overlay drawing with the opacity they
// were drawn at, parent size changes, value changes) into a log the test shares between controls.
#include <string>
#include <vector>

#include "ControlBase/Control.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "Renderer/Renderer.h"

namespace Orvo::Testing {

class PlacedControl : public LControl {
public:
    using Log = std::vector<std::string>;

    PlacedControl(const RCPtr<LControl>& parent, const WString& name, Log* log) : LControl(parent, name), m_log(log) {
        // The flags that creation sets from the layout; off unless a test turns them on.
        hasSizeLimits = false;
    }

    // A control with its own default layout under parent (may be null), at rect.
    static RCPtr<PlacedControl> Make(const RCPtr<LControl>& parent, const char16_t* name, RectD at = {0, 0, 20, 10},
                                     Log* log = nullptr) {
        const RCPtr<PlacedControl> control(new PlacedControl(parent, WString(name), log));
        control->GiveLayout();
        control->rect = at;
        return control;
    }

    LLayoutDescriptor& GiveLayout() {
        if (!layout) {
            layout = RCPtr<LLayoutDescriptor>(new LLayoutDescriptor());
        }
        return *layout.GetRaw();
    }
    void Place(const RectD& at) { rect = at; }
    void SetWeights(std::initializer_list<float> weights) {
        lookWeights.SetCount(0);
        for (float weight : weights) {
            lookWeights.Add(weight);
        }
    }
    void SetOpacity(float value) { opacity = value; }
    void SetHasSizeLimits(bool value) { hasSizeLimits = value; }
    void SetPlacedAgainstParent(bool value) { placedAgainstParent = value; }
    void SetTextOverflow(int32_t x, int32_t y) {
        textOverflowX = x;
        textOverflowY = y;
    }
    void SetFontInheritsFromParent(bool value) { fontInheritsFromParent = value; }
    void SetDescriptor(const ConstRCPtr<LControlDescriptor>& value) { descriptor = value; }
    void SetStringTable(const ConstRCPtr<LStringTable>& table) { stringTable = table; }
    void MarkCreated() { created = true; }
    bool InheritsFamily() const { return inheritsFontFamily; }
    bool InheritsSize() const { return inheritsFontSize; }
    bool InheritsStyle() const { return inheritsFontStyle; }
    float GetRelativeFontSize() const { return relativeFontSize; }
    using LControl::GetHandlers;

    ORVORESULT RenderContent(const ConstRCPtr<LRenderer>& renderer) override {
        Write(renderer, "content");
        if (const LRenderContextInfo* context = renderer->GetCurrentContext()) {
            contentStates.push_back(context->state);
        }
        return S_OK;
    }
    ORVORESULT RenderOverlay(const ConstRCPtr<LRenderer>& renderer) override {
        Write(renderer, "overlay");
        return S_OK;
    }
    void ProcessWindowPlacementChange(const PointL& size) override {
        ++parentSizeChanges;
        LControl::ProcessWindowPlacementChange(size);
    }
    void ProcessValueChange() override { ++valueChanges; }
    // Every look of the control answers color (transparent white unless a test sets it).
    uint32_t GetColorAtPoint(const PointL&, int32_t) override { return color; }
    void SetHandsPressToChild(bool value) { handsPressToChild = value; }
    void ProcessFontChange() override { ++fontChanges; }

    // The renderer state each RenderContent ran in.
    std::vector<RenderState> contentStates;
    uint32_t color = 0x00FFFFFF;
    int parentSizeChanges = 0;
    int valueChanges = 0;
    int fontChanges = 0;

private:
    // "name:what" and, when the state is not fully opaque, "@opacity".
    void Write(const ConstRCPtr<LRenderer>& renderer, const char* what) {
        if (m_log == nullptr) {
            return;
        }
        std::string entry;
        for (const char16_t unit : GetName().View()) {
            entry += static_cast<char>(unit);
        }
        entry += std::string(":") + what;
        const LRenderContextInfo* context = renderer->GetCurrentContext();
        if (context && context->state.opacity != 1.0f) {
            entry += "@" + std::to_string(context->state.opacity).substr(0, 4);
        }
        m_log->push_back(entry);
    }

    Log* m_log;
};

}  // namespace Orvo::Testing
