/*
 * Builds small skin model objects for the skin writer tests, each helper wrapping one library
 * factory with fixed values so the expected files stay short. The helpers nest in the order a
 * model is built: colorizers feed parts, parts feed docked parts and lists, those feed looks,
 * looks feed skins, skins feed controls, controls feed app skins, and app skins feed the
 * application.
 */
#include "SkinModelBuilder.h"

namespace Orvo::Testing {

RCPtr<LColorizer> NamedColorizer(const char16_t* name, const ColorF& color) {
    // A solid colorizer, with the gradient color and the four gradient numbers set to zero.
    return LColorizer::CreateNamed(WString(name), color, COLORIZER_SOLID, ColorF(), 0, 0, 0, 0);
}

ConstRCPtr<LVisualPartDescriptor> NamedColorPart(const char16_t* name, const RCPtr<LColorizer>& colorizer) {
    // Every color part is 8 by 6, stretched, with alpha modifier 1 and no mask.
    return LVisualPartDescriptor::CreateNamedColorPart(WString(name), colorizer, 8, 6, RESIZE_STRETCH, 1.0f,
                                                       NamedRect());
}

ConstRCPtr<LVisualPartDescriptor> NamedImagePart(const char16_t* name, const char16_t* file) {
    // The image is taken at (1, 2) with size 10 by 12, tiled, with no colorizer and no mask.
    return LVisualPartDescriptor::CreateNamedImagePart(WString(name), NamedRect{WString(file), 1, 2, 10, 12},
                                                       RESIZE_TILE, nullptr, 1.0f, NamedRect());
}

RCPtr<LDockedPart> ClientPart(const ConstRCPtr<LVisualPartDescriptor>& part) {
    return LDockedPart::Create(part, DockingRecord::ClientPart(1, 2, 3, 4));
}

RCPtr<LNonClientList> NamedList(const char16_t* name, const ConstRCPtr<LVisualPartDescriptor>& part, int32_t flags) {
    DockingRecord record;
    // The flags decide which of the four offsets below get written; the saving test expects only
    // left and right under DOCK_LEFT | DOCK_RIGHT.
    record.flags = flags;
    record.left = 5;
    record.right = 7;
    record.top = 6;
    record.bottom = 8;
    RCPtrArray<LDockedPart> parts;
    parts.Add(LDockedPart::Create(part, record));
    return LNonClientList::CreateNamed(WString(name), parts);
}

RCPtr<LLookTextDescriptor> Text(const ConstRCPtr<LVisualPartDescriptor>& part, float xAlignment) {
    TextLayoutRecord record;
    record.xAlignment = xAlignment;
    // The other record fields keep their defaults, while the right and bottom relative offsets are
    // set to 1.
    record.rightRel = 1.0f;
    record.bottomRel = 1.0f;
    return RCPtr<LLookTextDescriptor>(new LLookTextDescriptor(record, part, nullptr));
}

RCPtr<LLookDescriptorBase> NamedLook(const char16_t* name, const RCPtr<LDockedPart>& clientPart,
                                     const RCPtr<LNonClientList>& list, const RCPtr<LLookTextDescriptor>& text) {
    return LLookDescriptorBase::CreateNamed(WString(name), clientPart, list, text);
}

RCPtr<LookList> Looks(std::initializer_list<RCPtr<LLookDescriptorBase>> looks) {
    RCPtr<LookList> list = CreateLookList(0, static_cast<int32_t>(looks.size()));
    for (const RCPtr<LLookDescriptorBase>& look : looks) {
        // A null look becomes an empty slot instead of being dropped, so the list keeps one entry
        // per argument and positions match lookList.
        list->Add(look ? LLookDescriptor::Create(look) : RCPtr<LLookDescriptor>());
    }
    return list;
}

RCPtr<LSkinDescriptor> Skin(const char16_t* className, const char16_t* skinName, const RCPtr<LookList>& looks) {
    RCPtr<LSkinDescriptor> skin =
        LSkinDescriptor::Create(WString(skinName), WString(className), WString(), WString(), WString());
    skin->SetLooks(looks);
    return skin;
}

RCPtr<LControlDescriptor> Control(const char16_t* name, const RCPtr<LSkinDescriptor>& skin,
                                  const char16_t* ownerClass, const char16_t* ownerSkin, int32_t layoutOrder) {
    RCPtr<LControlDescriptor> control(
        new LControlDescriptor(skin->GetOwnerClass(), WString(name), WString(ownerClass), WString(ownerSkin)));
    control->SetSkin(skin);
    RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    // lOrder is the only layout member set; all others keep the LLayoutDescriptor defaults.
    layout->lOrder = layoutOrder;
    control->SetLayout(layout);
    // Inheriting from the parent with an empty font, which the font writer turns into an empty
    // object, as the values test shows.
    control->SetFontInheritsFromParent(true);
    control->SetFont(LFontDescriptor::Create());
    return control;
}

RCPtr<LAppSkin> AppSkin(const char16_t* name, std::initializer_list<RCPtr<LControlDescriptor>> controls) {
    RCPtrArray<LControlDescriptor> list;
    for (const RCPtr<LControlDescriptor>& control : controls) {
        list.Add(control);
    }
    // No alternate names, a fresh font, and null for the third argument.
    return LAppSkin::Create(AppSkinName(WString(name), StringArray()), LFontDescriptor::Create(), nullptr, list);
}

RCPtr<LApplicationDescriptor> Application(const char16_t* name, std::initializer_list<RCPtr<LAppSkin>> skins) {
    RCPtrArray<LAppSkin> list;
    for (const RCPtr<LAppSkin>& skin : skins) {
        list.Add(skin);
    }
    return LApplicationDescriptor::Create(WString(name), list);
}

}  // namespace Orvo::Testing
