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
