// The controls of the XML form: application-level skins, sub-controls with their layouts and fonts,
// control skins, create parameters and font translations.
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/XmlSkinStorageBackend.h"
#include "Utilities/Storage/ArrayUtils.h"

namespace Orvo {

namespace {

using namespace XmlAttributeReaders;

// An absent attribute leaves the position unchanged. Any text other than the four reserved words
// names a sibling, so "OkButton" gives a sibling reference named "OkButton" and empty text gives a
// sibling with an empty name.
void ReadPositionReference(const XmlAttributes& attributes, const char16_t* name, LAxisPosition& position) {
    WString text;
    if (!ReadText(attributes, name, text)) {
        return;
    }
    if (text == u"Parent" || text == u"Screen") {
        position.reference = POSITION_REFERENCE_PARENT;
    } else if (text == u"Client" || text == u"Active Window") {
        position.reference = POSITION_REFERENCE_PARENT_CLIENT;
    } else {
        position.reference = POSITION_REFERENCE_SIBLING;
        position.referenceName = text;
    }
}

// The same words as for a position, plus "Self", which makes the size refer to the control itself.
void ReadSizeReference(const XmlAttributes& attributes, const char16_t* name, LSizePlacement& size) {
    WString text;
    if (!ReadText(attributes, name, text)) {
        return;
    }
    if (text == u"Parent" || text == u"Screen") {
        size.reference = SIZE_REFERENCE_PARENT;
    } else if (text == u"Client" || text == u"Active Window") {
        size.reference = SIZE_REFERENCE_PARENT_CLIENT;
    } else if (text == u"Self") {
        size.reference = SIZE_REFERENCE_SELF;
    } else {
        size.reference = SIZE_REFERENCE_SIBLING;
        size.referenceName = text;
    }
}

// Only "Self" is reserved; any other text names a child control that the limit refers to.
void ReadLimitReference(const XmlAttributes& attributes, const char16_t* name, LSizeLimitPlacement& limit) {
    WString text;
    if (!ReadText(attributes, name, text)) {
        return;
    }
    if (text == u"Self") {
        limit.reference = SIZE_LIMIT_REFERENCE_SELF;
    } else {
        limit.reference = SIZE_LIMIT_REFERENCE_CHILD;
        limit.referenceName = text;
    }
}

// Absolute offsets are whole numbers: "12.7" stores 12, because the decimal read stops at the dot.
// An absent attribute leaves the double unchanged.
void ReadAbs(const XmlAttributes& attributes, const char16_t* name, double& value) {
    int32_t whole = 0;
    if (ReadWhole(attributes, name, whole)) {
        value = whole;
    }
}

// The attribute names of one axis: X... or Y....
struct AxisNames {
    const char16_t* anchor;
    const char16_t* docked;
    const char16_t* positionToControl;
    const char16_t* positionRel;
    const char16_t* positionAbs;
    const char16_t* sizeToControl;
    const char16_t* sizeRel;
    const char16_t* sizeAbs;
    const char16_t* minToControl;
    const char16_t* minRel;
    const char16_t* minAbs;
    const char16_t* maxToControl;
    const char16_t* maxRel;
    const char16_t* maxAbs;
};

// Both tables list the names in the field order of AxisNames and differ only in the X or Y prefix.
constexpr AxisNames kXAxis{u"XPlacementAnchor", u"XIsDocked",      u"XPositionToControl", u"XPositionRel",
                           u"XPositionAbs",     u"XSizeToControl", u"XSizeRel",           u"XSizeAbs",
                           u"XMinSizeToControl", u"XMinSizeRel",   u"XMinSizeAbs",        u"XMaxSizeToControl",
                           u"XMaxSizeRel",      u"XMaxSizeAbs"};
constexpr AxisNames kYAxis{u"YPlacementAnchor", u"YIsDocked",      u"YPositionToControl", u"YPositionRel",
                           u"YPositionAbs",     u"YSizeToControl", u"YSizeRel",           u"YSizeAbs",
                           u"YMinSizeToControl", u"YMinSizeRel",   u"YMinSizeAbs",        u"YMaxSizeToControl",
                           u"YMaxSizeRel",      u"YMaxSizeAbs"};

// Each attribute is read on its own, and an absent one leaves its field as the descriptor's
// default. A reference text also sets the reference name for siblings and children.
void ReadAxis(const XmlAttributes& attributes, const AxisNames& names, LAxisPosition& position, bool& docked,
              LSizePlacement& size, LSizeLimitPlacement& minSize, LSizeLimitPlacement& maxSize) {
    ReadReal(attributes, names.anchor, position.anchor);
    ReadFlag(attributes, names.docked, docked);
    ReadPositionReference(attributes, names.positionToControl, position);
    ReadReal(attributes, names.positionRel, position.relOffset);
    ReadAbs(attributes, names.positionAbs, position.absOffset);
    ReadSizeReference(attributes, names.sizeToControl, size);
    ReadReal(attributes, names.sizeRel, size.relOffset);
    ReadAbs(attributes, names.sizeAbs, size.absOffset);
    ReadLimitReference(attributes, names.minToControl, minSize);
    ReadReal(attributes, names.minRel, minSize.relOffset);
    ReadAbs(attributes, names.minAbs, minSize.absOffset);
    ReadLimitReference(attributes, names.maxToControl, maxSize);
    ReadReal(attributes, names.maxRel, maxSize.relOffset);
    ReadAbs(attributes, names.maxAbs, maxSize.absOffset);
}

// Tab stop and visibility belong to controls inside a control skin; an application-level control takes
// neither from its element.
void ReadLayout(const XmlAttributes& attributes, bool insideControlSkin, LLayoutDescriptor& layout) {
    // ClipToParent and Z_Order are read for every control, including application-level ones.
    ReadFlag(attributes, u"ClipToParent", layout.clip);
    ReadWhole(attributes, u"Z_Order", layout.zOrder);
    if (insideControlSkin) {
        ReadWhole(attributes, u"TabStop", layout.tabStop);
        ReadFlag(attributes, u"IsVisible", layout.visible);
    }
    // Uses ReadInteger, so a lower-case "0x" prefix with up to four hexadecimal digits is
    // accepted: "0x10" gives 16.
    ReadInteger(attributes, u"LayoutOrder", layout.lOrder);
    ReadAxis(attributes, kXAxis, layout.xPosition, layout.xDocked, layout.xSize, layout.xMinSize, layout.xMaxSize);
    ReadAxis(attributes, kYAxis, layout.yPosition, layout.yDocked, layout.ySize, layout.yMinSize, layout.yMaxSize);
}

void ReadFontOverflow(const XmlAttributes& attributes, LFontDescriptor& font) {
    ReadText(attributes, u"TextDecoration", font.textDecoration);
    WString text;
    if (ReadText(attributes, u"TextOverflowXType", text)) {
        if (text == u"Clip") {
            font.xOverflow = LFontDescriptor::OVERFLOW_CLIP;
        } else if (text == u"Expand") {
            font.xOverflow = LFontDescriptor::OVERFLOW_EXPAND;
        } else if (text == u"Wrap") {
            font.xOverflow = LFontDescriptor::OVERFLOW_WRAP;
        }
    }
    // The vertical overflow accepts only Clip and Expand, so "Wrap" here, like any unknown text,
    // leaves the value unchanged.
    if (ReadText(attributes, u"TextOverflowYType", text)) {
        if (text == u"Clip") {
            font.yOverflow = LFontDescriptor::OVERFLOW_CLIP;
        } else if (text == u"Expand") {
            font.yOverflow = LFontDescriptor::OVERFLOW_EXPAND;
        }
    }
}

}  // namespace

// Starts a skin in one of two ways. With no current control it starts a new application-level
// control whose font comes from this element. Otherwise it is the control skin of the current
// sub-control, which receives the font that ReadPendingFont saved and the named look list.
void XmlSkinStorageBackend::StartSkin(const XmlAttributes& attributes) {
    WString name;
    ReadText(attributes, u"Name", name);
    const WString ownerClass = m_currentControl ? m_currentControl->GetClassName() : WString();
    RCPtr<LSkinDescriptor> skin(new LSkinDescriptor(name, ownerClass, nullptr));

    if (!m_currentControl) {
        RCPtr<LControlDescriptor> control(new LControlDescriptor(WString(), WString(), WString(), WString()));
        m_topLevelDescriptors.Add(control);
        // EndSkin compares against the descriptor at this index to tell when an application-level
        // skin closes.
        m_topLevelIndex = m_topLevelDescriptors.GetCount() - 1;
        m_currentControl = control;
        const RCPtr<LFontDescriptor>& font = control->GetFont();
        if (font) {
            ReadText(attributes, u"FontName", font->family);
            ReadReal(attributes, u"FontSize", font->size);
            ReadInteger(attributes, u"FontStyle", font->style);
        }
        // Font translations are per application-level skin; those gathered for the previous one
        // are dropped here.
        m_fontTranslations.clear();
    } else {
        const RCPtr<LFontDescriptor>& font = m_currentControl->GetFont();
        if (font) {
            // The translation is looked up by the pending family: with a translation from "FontA"
            // to "FontB", a sub-control asking for "FontA" gets "FontB".
            const auto translated = m_fontTranslations.find(m_pendingFont.family);
            font->family = translated != m_fontTranslations.end() ? translated->second : m_pendingFont.family;
            font->size = m_pendingFont.size;
            font->style = m_pendingFont.style;
            font->sizeIsRelative = m_pendingFont.sizeIsRelative;
        }
        m_currentControl->SetFontInheritsFromParent(m_pendingFont.inheritsFromParent);
        WString lookListName;
        // A LookList name that no earlier element defined is ignored, and the skin keeps no looks.
        if (ReadText(attributes, u"LookList", lookListName)) {
            const auto list = m_lookLists.find(lookListName);
            if (list != m_lookLists.end()) {
                skin->SetLooks(list->second);
            }
        }
    }
    m_currentControl->SetSkin(skin);
}

// Only the end of an application-level skin clears the current control. A control skin's end
// leaves it for EndSubControl, and with no descriptors the count check fails before any indexing.
void XmlSkinStorageBackend::EndSkin() {
    if (m_topLevelIndex >= 0 && m_topLevelIndex < m_topLevelDescriptors.GetCount() && m_currentControl &&
        m_currentControl == m_topLevelDescriptors[static_cast<uint32_t>(m_topLevelIndex)]) {
        m_currentControl = nullptr;
    }
}

void XmlSkinStorageBackend::StartSubControl(const XmlAttributes& attributes) {
    WString className;
    WString name;
    // A missing Class or Name throws; Guarded catches the exception, stops the parser and fails
    // the parse.
    if (!ReadText(attributes, u"Class", className) || !ReadText(attributes, u"Name", name)) {
        ORVO_THROW_RUNTIME_ERROR("Bad Subcontrol Element");
    }
    // A sub-control needs a control skin to belong to.
    if (!m_currentControl || !m_currentControl->GetSkin()) {
        m_subControlMade.push_back(false);
        return;
    }
    if (m_parentStack.GetCount() >= SkinStorageNames::kMaxControlDepth) {
        ORVO_THROW_RUNTIME_ERROR("Subcontrols nested too deeply");
    }
    // The child's owner is the current control's class and the name of its skin.
    RCPtr<LControlDescriptor> control(new LControlDescriptor(className, name, m_currentControl->GetClassName(),
                                                             m_currentControl->GetSkin()->GetSkinName()));
    m_currentControl->InsertSubControl(control);
    // The parent is pushed before the current control switches to the child; EndSubControl undoes
    // both.
    m_parentStack.Add(m_currentControl);
    m_subControlMade.push_back(true);
    m_currentControl = control;

    RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    // A direct child of an application-level control has an empty owner class, so it reads no tab
    // stop or visibility.
    ReadLayout(attributes, !control->GetOwnerClassName().IsEmpty(), *layout);
    control->SetLayout(layout);
    if (control->GetFont()) {
        ReadFontOverflow(attributes, *control->GetFont());
    }
    // The font is only held here. It is applied by StartSkin when this sub-control's own Skin
    // element starts, so a sub-control without one never receives it.
    ReadPendingFont(attributes);
}

void XmlSkinStorageBackend::ReadPendingFont(const XmlAttributes& attributes) {
    // Resets the pending font so that values of the previous sub-control do not carry over into
    // attributes this element omits.
    m_pendingFont = PendingFont();
    ReadFlag(attributes, u"FontInheritsFromParent", m_pendingFont.inheritsFromParent);
    ReadFlag(attributes, u"FontSizeIsRelative", m_pendingFont.sizeIsRelative);
    ReadText(attributes, u"FontName", m_pendingFont.family);
    // A relative size is kept only when FontSize is present.
    if (!ReadReal(attributes, u"FontSize", m_pendingFont.size)) {
        m_pendingFont.sizeIsRelative = false;
    }
    ReadInteger(attributes, u"FontStyle", m_pendingFont.style);
}

void XmlSkinStorageBackend::EndSubControl() {
    // A SubControl that was ignored pushed nothing: its end must not pop its parent's place.
    const bool made = !m_subControlMade.empty() && m_subControlMade.back();
    if (!m_subControlMade.empty()) {
        m_subControlMade.pop_back();
    }
    if (!made || !m_currentControl) {
        return;
    }
    const RCPtr<LSkinDescriptor>& skin = m_currentControl->GetSkin();
    // Once a control ends, its children are ordered by IsBefore; fewer than two need no sort.
    if (skin && skin->GetSubControls() && skin->GetSubControls()->GetCount() >= 2) {
        LSkinDescriptor::SubControlList& children = *skin->GetSubControls();
        ArrayUtils::Sort(children, static_cast<uint32_t>(children.GetCount()),
                         [](const RCPtr<LControlDescriptor>& a, const RCPtr<LControlDescriptor>& b) {
                             return LControlDescriptor::IsBefore(a.Get(), b.Get());
                         });
    }
    // With a parent on the stack, the stack's last entry is removed through m_currentControl,
    // pairing with the Add in StartSubControl. With an empty stack the current control is cleared.
    if (m_parentStack.GetCount() > 0) {
        m_parentStack.RemoveLast(m_currentControl);
    } else {
        m_currentControl = nullptr;
    }
}

// Attaches the table collected for this list, which may be null, to the current control.
void XmlSkinStorageBackend::EndCreateParamList() {
    if (m_currentControl) {
        m_currentControl->SetCreateParams(m_currentCreateParams);
    }
}

void XmlSkinStorageBackend::StartFontTranslation(const XmlAttributes& attributes) {
    // Only translations whose language matches m_currentLanguage are kept.
    if (m_fontLanguage != m_currentLanguage) {
        return;
    }
    WString name;
    WString translation;
    ReadText(attributes, u"Name", name);
    ReadText(attributes, u"XLat", translation);
    // emplace keeps the first translation given for a font name.
    m_fontTranslations.emplace(name, translation);
    // Also updates a font that was already set, such as the one StartSkin read from an
    // application-level Skin element before its translations arrived.
    if (m_currentControl && m_currentControl->GetFont() && m_currentControl->GetFont()->family == name) {
        m_currentControl->GetFont()->family = translation;
    }
}

void XmlSkinStorageBackend::SetCurrentSkinLooks(const RCPtr<LookList>& list) {
    // With no current control or no skin, the list is dropped.
    if (m_currentControl && m_currentControl->GetSkin()) {
        m_currentControl->GetSkin()->SetLooks(list);
    }
}

}  // namespace Orvo
