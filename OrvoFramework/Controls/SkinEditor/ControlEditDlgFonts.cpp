// LControlEditDlg: the fonts the font panel shows as inherited and the font the look panels draw with,
// resolved from the running control or, without one, along the parent path through the skin model.
#include "ControlBase/DefaultFontSource.h"
#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ApplicationDescriptorSource.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Renderer/FontRenderer/Font.h"

namespace Orvo {

namespace {

// A new descriptor filled from the default font source. With no source, its fields keep whatever
// Create gave them.
RCPtr<LFontDescriptor> ApplicationDefaultFont() {
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    if (IDefaultFontSource* source = GetDefaultFontSource()) {
        source->GetDefaultFont(font->family, font->size, font->style);
    }
    return font;
}

// The application skin of that full name, the last one first.
RCPtr<LAppSkin> FindAppSkinByFullName(const WString& fullName) {
    // Null when there is no factory application descriptor. Because the search runs from the end,
    // the last skin wins when two share a full name.
    const RCPtr<LApplicationDescriptor> application = GetFactoryApplicationDescriptor();
    if (!application) {
        return nullptr;
    }
    const LApplicationDescriptor::SkinList& skins = application->GetAppSkins();
    for (int32_t i = skins.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LAppSkin>& skin = skins[static_cast<uint32_t>(i)];
        if (skin && skin->GetName().GetFullName() == fullName) {
            return skin;
        }
    }
    return nullptr;
}

}  // namespace

// font is always replaced by a new descriptor. For a null control, or a control without a font,
// that descriptor keeps the values Create gave it.
void GetControlFontDescriptor(RCPtr<LFontDescriptor>& font, const RCPtr<LControl>& control) {
    font = LFontDescriptor::Create();
    const ConstRCPtr<LFont>& controlFont = control ? control->GetFontRef() : ConstRCPtr<LFont>();
    if (controlFont) {
        font->family = controlFont->GetFace();
        font->style = controlFont->GetStyle();
        font->size = controlFont->GetSize();
    }
}

// The skin is found through path[0]; when it is not found, both outputs are left untouched. Fonts
// are layered in order: application default, then the skin's font, which is copied into skinFont
// at that point, then each descriptor found along the path. For example, with the path {skin,
// "Main", "Toolbar"}, Toolbar's overrides are applied last and win.
void ResolvePathFont(const StringArray& path, RCPtr<LFontDescriptor>& resolvedFont, RCPtr<LFontDescriptor>& skinFont) {
    const RCPtr<LAppSkin> skin = path.GetCount() > 0 ? FindAppSkinByFullName(path[0]) : nullptr;
    if (!skin) {
        return;
    }
    RCPtr<LFontDescriptor> result = ApplicationDefaultFont();
    if (const RCPtr<LFontDescriptor>& own = skin->GetFont()) {
        own->ApplyOverridesTo(result, result.Get());
    }
    skinFont = result->CopyTo();
    LControlDescriptor::DescriptorPath descriptors;
    LControlDescriptor::FindByPath(path, descriptors);
    for (int32_t i = 0; i < descriptors.GetCount(); ++i) {
        const ConstRCPtr<LControlDescriptor>& descriptor = descriptors[static_cast<uint32_t>(i)];
        if (descriptor && descriptor->GetFont()) {
            descriptor->GetFont()->ApplyOverridesTo(result, result.Get());
        }
    }
    resolvedFont = result;
}

// With a running control, the parent font comes from the live parent control, or is the
// application default for a top-level control, and the default font is the application default.
// Without one, both are resolved from the path: the path's font and the skin's font.
void LControlEditDlg::GetFontPanelFonts(RCPtr<LFontDescriptor>& parentFont, RCPtr<LFontDescriptor>& defaultFont) {
    if (editedControl) {
        defaultFont = ApplicationDefaultFont();
        if (editedControl->GetParent()) {
            GetControlFontDescriptor(parentFont, editedControl->GetParent());
        } else {
            parentFont = defaultFont;
        }
        return;
    }
    ResolvePathFont(parentPath, parentFont, defaultFont);
}

// Without a running control, the working copy's own font overrides are laid over the font resolved
// from the path. Without its own font, the result is a copy of that resolved font, or a new
// descriptor when the skin was not found.
void LControlEditDlg::GetEffectiveFont(RCPtr<LFontDescriptor>& effective) {
    if (editedControl) {
        GetControlFontDescriptor(effective, editedControl);
        return;
    }
    RCPtr<LFontDescriptor> resolved;
    RCPtr<LFontDescriptor> skinFont;
    ResolvePathFont(parentPath, resolved, skinFont);
    const RCPtr<LFontDescriptor> own = workingDescriptor ? workingDescriptor->GetFont() : nullptr;
    if (own) {
        own->ApplyOverridesTo(effective, resolved.Get());
    } else {
        effective = resolved ? resolved->CopyTo() : LFontDescriptor::Create();
    }
}

}  // namespace Orvo
