#pragma once
// LControlDescriptor: one control of a skin. Its pooled identifier (name and owner skin), the skin class
// name that selects its create function, the control skin it wears (looks and sub-controls), and its
// layout, create parameters, string table and font, which several descriptors may share by reference.
// Every descriptor sits in one process-wide registry in creation order, so model-wide searches and
// edits can visit all of them.
#include <optional>

#include "ControlBase/LayoutDescriptor.h"
#include "ControlBase/Skin/ControlCreateFunction.h"
#include "ControlBase/Skin/ControlIdentifier.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "ControlBase/Skin/FontDescriptor.h"
#include "ControlBase/Skin/FontResolution.h"
#include "ControlBase/Skin/StringTableCollection.h"
#include "System/StringTable.h"
#include "Utilities/Storage/ArrayBuffer.h"
#include "Utilities/Storage/LRCPtrArray.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LAppSkin;
class LSkinDescriptor;

class LControlDescriptor : public virtual LRefCountedObject {
public:
    using SubControlList = LRCPtrArray<LControlDescriptor>;
    using Registry = RCPtrArray<LControlDescriptor>;
    // Descriptors that a model-wide edit leaves alone, compared by identity.
    using ExclusionList = ArrayBuffer<const LControlDescriptor*>;
    using DescriptorPath = ConstRCPtrArray<LControlDescriptor>;

    // A sub-control of the skin (ownerClass, ownerSkinName); no identifier when the owner skin name or
    // the name is empty.
    LControlDescriptor(const WString& className, const WString& name, const WString& ownerClass,
                       const WString& ownerSkinName);
    // A top-level control of appSkin, keyed under its full name; no identifier without a skin or a name.
    LControlDescriptor(const WString& className, const WString& name, const ConstRCPtr<LAppSkin>& appSkin);
    ~LControlDescriptor() override;

    // Every live descriptor in creation order. Never destroyed, so late releases still find it.
    static Registry& GetRegistry();

    // Identity.
    const RCPtr<LControlIdentifier>& GetIdentifier() const { return m_identifier; }
    // The identifier's name; empty without identifier.
    const WString& GetName() const;
    const WString& GetOwnerClassName() const;
    const WString& GetOwnerSkinName() const;
    // The application skin whose full name is the owner skin name of a top-level descriptor; null for a
    // sub-control or when no skin of the factory's application descriptor has that name.
    ConstRCPtr<LAppSkin> GetOwnerAppSkin() const;
    // E_INVALIDARG for null; else 0, the skin's control identifier following.
    ORVORESULT SetIdentifier(const RCPtr<LControlIdentifier>& identifier);
    // Keys the descriptor under appSkin's full name; nothing for a null skin or a descriptor without name.
    void SetOwnerAppSkin(const RCPtr<LAppSkin>& appSkin);
    const WString& GetClassName() const { return m_className; }
    // E_INVALIDARG for an empty name, 1 when unchanged, else 0 (the skin's identity follows the class).
    ORVORESULT SetClassName(const WString& className);
    // E_INVALIDARG for an empty name, 1 when unchanged, else 0.
    ORVORESULT SetName(const WString& name);

    // Skin and sub-controls (the sub-control list is the skin's). E_FAIL without a skin.
    const RCPtr<LSkinDescriptor>& GetSkin() const { return m_skin; }
    // E_FAIL for null; else 0. A skin worn by another control is duplicated for this one.
    ORVORESULT SetSkin(const RCPtr<LSkinDescriptor>& skin);
    // The insert result (the index) or an error code; in sub-control order.
    int32_t InsertSubControl(const RCPtr<LControlDescriptor>& subControl);
    // Inserts a clone of subControl keyed under this descriptor's control skin.
    int32_t InsertSubControlCopy(const RCPtr<LControlDescriptor>& subControl);
    // Moves the sub-control at index into *removed (may be null); throws Out of Range past the end.
    int32_t RemoveSubControlAt(uint32_t index, RCPtr<LControlDescriptor>* removed);
    // Sets the orders of the named sub-control and sorts the list again; E_FAIL when none has the name.
    ORVORESULT SetSubControlOrders(const WString& name, int32_t layoutOrder, int32_t tabStop, int32_t zOrder);
    // The sub-control order: layout order, then name in code-unit order. A descriptor without layout
    // comes after every one that has one.
    static bool IsBefore(const LControlDescriptor* a, const LControlDescriptor* b);

    // Shared parts.
    const RCPtr<LLayoutDescriptor>& GetLayout() const { return m_layout; }
    // E_INVALIDARG for null, 1 when it is the current layout, else 0.
    ORVORESULT SetLayout(const RCPtr<LLayoutDescriptor>& layout);
    const RCPtr<LCreateParamTable>& GetCreateParams() const { return m_createParams; }
    void SetCreateParams(const RCPtr<LCreateParamTable>& createParams) { m_createParams = createParams; }
    const RCPtr<LStringTable>& GetStringTable() const { return m_stringTable; }
    RCPtr<LStringTable>& GetStringTableField() { return m_stringTable; }
    void SetStringTable(const RCPtr<LStringTable>& stringTable) { m_stringTable = stringTable; }
    const RCPtr<LFontDescriptor>& GetFont() const { return m_font; }
    void SetFont(const RCPtr<LFontDescriptor>& font) { m_font = font; }
    // The font becomes a copy of font (a new empty one for null) and the inherit flag is stored. 0.
    ORVORESULT SetFont(const RCPtr<LFontDescriptor>& font, bool inheritsFromParent);
    bool GetFontInheritsFromParent() const { return m_fontInheritsFromParent; }
    void SetFontInheritsFromParent(bool inherits) { m_fontInheritsFromParent = inherits; }
    ControlCreateFunction GetCreateFunction() const { return m_createFunction; }
    void SetCreateFunction(ControlCreateFunction function) { m_createFunction = function; }

    // Copies, comparison, fonts, languages.
    // A new registered descriptor under newName (the current name when empty) with a duplicate of the
    // skin and the same layout, create parameters, string table and font objects.
    RCPtr<LControlDescriptor> Clone(const WString& newName) const;
    using LRefCountedObject::IsEqual;
    // Same identifier text, skin identity, layout, parameters, texts, font, font inheritance, look
    // definitions and sub-control objects. False for null.
    bool IsEqual(const LControlDescriptor* other) const;
    // The font a control with that DPI draws with (no DPI: unscaled).
    RCPtr<LFont> ResolveFont(std::optional<ControlDpi> controlDpi) const;
    // The sub-controls first, then the own table. Returns 0.
    ORVORESULT SetStringTableLanguages(int32_t primary, int32_t secondary);
    // Adds the own table under the identifier, then the sub-controls' tables, recursively.
    void CollectStringTables(StringTableCollection& collection, int32_t& conflicts, bool share);

    // Model-wide operations over the registry.
    // Every descriptor of identifier, not excluded, takes copies of source's settings; returns their number.
    static int32_t UpdateInstances(const RCPtr<LControlIdentifier>& identifier,
                                   const RCPtr<LControlDescriptor>& source, const ExclusionList& excluded);
    // The distinct non-empty class names, in code-unit order; returns their number.
    static int32_t GetAllClassNames(StringArray& names);
    // The descriptors along path (application skin full name, top-level control, sub-control names...).
    // E_INVALIDARG for fewer than two names, E_FAIL at the first name not found (out keeps the rest).
    static ORVORESULT FindByPath(const StringArray& path, DescriptorPath& out);
    // The descriptor the model holds at the place of descriptor (a copy's original); null when none.
    static ConstRCPtr<LControlDescriptor> FindModelDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor);

    // Searches from this descriptor.
    // A descriptor of the factory's application skins that wears this descriptor's owner skin.
    ConstRCPtr<LControlDescriptor> FindOwnerInstance() const;
    // Pre-order: this descriptor or a descendant of that class wearing a skin of that name.
    ConstRCPtr<LControlDescriptor> FindBySkin(const WString& className, const WString& skinName) const;
    // Pre-order: this descriptor or a descendant holding identifier.
    ConstRCPtr<LControlDescriptor> FindByIdentifier(const RCPtr<LControlIdentifier>& identifier) const;

    // Leaves the registry.
    ORVORESULT ReleaseInternalReferences() override;

private:
    void Register();
    // The sub-control list of the skin; null without a skin.
    SubControlList* GetSubControlList() const;
    int32_t FindInsertPosition(const SubControlList& list, const LControlDescriptor* subControl) const;
    void WearCopyOfChildren(const RCPtr<LSkinDescriptor>& skin);

    RCPtr<LControlIdentifier> m_identifier;
    WString m_className;
    RCPtr<LSkinDescriptor> m_skin;
    RCPtr<LLayoutDescriptor> m_layout;
    RCPtr<LCreateParamTable> m_createParams;
    RCPtr<LStringTable> m_stringTable;
    ControlCreateFunction m_createFunction = nullptr;
    RCPtr<LFontDescriptor> m_font;
    bool m_fontInheritsFromParent = false;
};

// True when the descriptor is in the list (by identity).
bool IsExcluded(const LControlDescriptor::ExclusionList& excluded, const LControlDescriptor* descriptor);

}  // namespace Orvo
