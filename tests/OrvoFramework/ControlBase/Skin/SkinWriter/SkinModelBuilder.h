#pragma once
// Small skin models for the writer tests: shared skin objects, control skins, descriptors and
// application skins made through the model's own creating operations.
#include <initializer_list>

#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"

namespace Orvo::Testing {

RCPtr<LColorizer> NamedColorizer(const char16_t* name, const ColorF& color);
ConstRCPtr<LVisualPartDescriptor> NamedColorPart(const char16_t* name, const RCPtr<LColorizer>& colorizer);
ConstRCPtr<LVisualPartDescriptor> NamedImagePart(const char16_t* name, const char16_t* file);
RCPtr<LDockedPart> ClientPart(const ConstRCPtr<LVisualPartDescriptor>& part);
RCPtr<LNonClientList> NamedList(const char16_t* name, const ConstRCPtr<LVisualPartDescriptor>& part, int32_t flags);
RCPtr<LLookTextDescriptor> Text(const ConstRCPtr<LVisualPartDescriptor>& part, float xAlignment);
RCPtr<LLookDescriptorBase> NamedLook(const char16_t* name, const RCPtr<LDockedPart>& clientPart,
                                     const RCPtr<LNonClientList>& list, const RCPtr<LLookTextDescriptor>& text);
// A look list of entries on these definitions; a null definition leaves its slot empty.
RCPtr<LookList> Looks(std::initializer_list<RCPtr<LLookDescriptorBase>> looks);

RCPtr<LSkinDescriptor> Skin(const char16_t* className, const char16_t* skinName, const RCPtr<LookList>& looks);
// A sub-control of (ownerClass, ownerSkin) wearing skin, with a layout of that layout order.
RCPtr<LControlDescriptor> Control(const char16_t* name, const RCPtr<LSkinDescriptor>& skin,
                                  const char16_t* ownerClass, const char16_t* ownerSkin, int32_t layoutOrder);
RCPtr<LAppSkin> AppSkin(const char16_t* name, std::initializer_list<RCPtr<LControlDescriptor>> controls);
RCPtr<LApplicationDescriptor> Application(const char16_t* name, std::initializer_list<RCPtr<LAppSkin>> skins);

}  // namespace Orvo::Testing
