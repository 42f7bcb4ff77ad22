// LControl: what drawing and placement ask of the control's looks.
#include "ControlBase/Control.h"
#include "ControlBase/ControlGeometry.h"
#include "ControlBase/LookTextDescriptor.h"

namespace Orvo {

float LControl::GetLookWeight(int32_t index) const {
    return index >= 0 && index < lookWeights.GetCount() ? lookWeights[static_cast<uint32_t>(index)] : 0.0f;
}

RectD LControl::GetLookClientRect(int32_t) const { return {0, 0, rect.width, rect.height}; }

int32_t LControl::GetActiveLookIndex() const { return -1; }

ORVORESULT LControl::SetLookWeight(uint32_t index, float weight, bool exclusive) {
    if (index >= static_cast<uint32_t>(lookWeights.GetCount())) {
        return E_INVALIDARG;
    }
    bool changed = false;
    // Written so that NaN fails the test too.
    if (weight >= 0.0f && weight <= 1.0f) {
        changed = lookWeights[index] != weight;
        lookWeights[index] = weight;
    }
    for (int32_t i = lookWeights.GetCount() - 1; exclusive && i >= 0; --i) {
        if (static_cast<uint32_t>(i) != index && lookWeights[static_cast<uint32_t>(i)] != 0.0f) {
            lookWeights[static_cast<uint32_t>(i)] = 0.0f;
            changed = true;
        }
    }
    if (changed) {
        Invalidate({0, 0, rect.width, rect.height}, !layout || layout->clip);
    }
    return S_OK;
}

ORVORESULT LControl::ShowLook(int32_t index) { return SetLookWeight(static_cast<uint32_t>(index), 1.0f, true); }

uint32_t LControl::GetColorAtPoint(const PointL&, int32_t) { return 0x00FFFFFF; }

RectD LControl::GetLookChildClipRect(int32_t index) const {
    return ControlGeometry::ToDouble(ControlGeometry::RoundRect(GetLookClientRect(index)));
}

ConstRCPtr<LLookTextDescriptor> LControl::GetLabelTextDescriptor() const { return nullptr; }

void LControl::GrowToLabelText(int32_t, double, double&) {}

double LControl::GetLookMargin(int32_t) const { return 0; }

void LControl::GiveLooksText() {}

void LControl::GiveLooksFont(const ConstRCPtr<LFont>&) {}

void LControl::LayOutLooks() {}

void LControl::RenderLookLayers(const ConstRCPtr<LRenderer>&, const RectRegion&, bool) {}

void LControl::RenderLabelText(const ConstRCPtr<LRenderer>&, const RectRegion&, int32_t) {}

}  // namespace Orvo
