// The looks of the XML form: look definitions filled element by element, their non-client lists, and
// the look lists that name them.
#include "ControlBase/Skin/XmlSkinStorageBackend.h"

namespace Orvo {

namespace {

using namespace XmlAttributeReaders;

// Look lists index control states; a count far beyond any control's states is a broken document, and
// taking it at its word would reserve gigabytes.
constexpr int32_t kMaxLookListSize = 1024;

}  // namespace

// The definition being read: only while its entry is the pending one. A registered look is never
// changed in place, since the registry's order depends on its components.
LLookDescriptorBase* XmlSkinStorageBackend::CurrentLookDefinition() const {
    // Both checks matter: when EndLook registers a look, m_currentLook stays set but the pending
    // slot is cleared. Elements after the closing Look tag then find nullptr here and change
    // nothing.
    if (!m_currentLook || LLookDescriptor::GetPendingLook() != m_currentLook) {
        return nullptr;
    }
    return m_currentLook->GetLook().Get();
}

// A Look element means two things. Between Looks start and end (m_inLooks) it defines a look.
// Anywhere else it names a look for a slot of the current look list.
void XmlSkinStorageBackend::StartLook(const XmlAttributes& attributes) {
    if (m_inLooks) {
        StartLookDefinition(attributes);
    } else {
        StartLookReference(attributes);
    }
}

// Requires Name. The entry stays null when the name is empty or a look of that name is already
// registered. The name is still recorded in m_looks, so a later reference to it writes null into
// its slot. Setting m_currentLook to null also sends the child elements of a skipped definition
// nowhere.
void XmlSkinStorageBackend::StartLookDefinition(const XmlAttributes& attributes) {
    WString name;
    if (!ReadText(attributes, u"Name", name)) {
        return;
    }
    // A definition inside another one has no place of its own.
    if (LLookDescriptor::GetPendingLook()) {
        return;
    }
    RCPtr<LLookDescriptor> entry;
    if (!name.IsEmpty() && !LLookDescriptorBase::Find(name, false)) {
        entry = LLookDescriptor::Create(LLookDescriptorBase::CreateUnregistered(name));
        LLookDescriptor::SetPendingLook(entry);
    }
    m_currentLook = entry;
    m_looks.emplace(name, entry);
}

// Registers the pending look only when a ClientPart element gave it a client part; otherwise it is
// dropped.
void XmlSkinStorageBackend::EndLook() { FinishPendingLook(true); }

// Clears the pending slot on every path before deciding. With registerLook false the look is
// dropped whatever its parts.
void XmlSkinStorageBackend::FinishPendingLook(bool registerLook) {
    const RCPtr<LLookDescriptor> pending = LLookDescriptor::GetPendingLook();
    if (!pending) {
        return;
    }
    LLookDescriptor::SetPendingLook(nullptr);
    const RCPtr<LLookDescriptorBase>& look = pending->GetLook();
    if (registerLook && look && look->GetClientPart()) {
        LLookDescriptorBase::RegisterUnchecked(look);
        return;
    }
    // A look without a client part cannot be drawn, and one cut off by a broken document is incomplete:
    // neither is registered, and references to it find none.
    for (auto& [name, entry] : m_looks) {
        if (entry == pending) {
            entry = nullptr;
        }
    }
    if (m_currentLook == pending) {
        m_currentLook = nullptr;
    }
}

// All five attributes are required, and the part must already be known by name from an earlier
// Part element with a non-null descriptor. A part defined later in the document is not found.
void XmlSkinStorageBackend::StartClientPart(const XmlAttributes& attributes) {
    LLookDescriptorBase* look = CurrentLookDefinition();
    WString name;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    if (look == nullptr || !ReadText(attributes, u"Name", name) || !ReadInteger(attributes, u"OffsetLeft", left) ||
        !ReadInteger(attributes, u"OffsetTop", top) || !ReadInteger(attributes, u"OffsetRight", right) ||
        !ReadInteger(attributes, u"OffsetBottom", bottom)) {
        return;
    }
    const auto part = m_parts.find(name);
    if (part == m_parts.end() || !part->second) {
        return;
    }
    look->SetClientPart(LDockedPart::Create(part->second, DockingRecord::ClientPart(left, top, right, bottom)));
}

// Eleven attributes are required; if any one is missing or unreadable, no text descriptor is set.
// The foreground part must already be in m_parts. The third descriptor argument is always nullptr
// here.
void XmlSkinStorageBackend::StartTextProperties(const XmlAttributes& attributes) {
    LLookDescriptorBase* look = CurrentLookDefinition();
    TextLayoutRecord layout;
    WString partName;
    if (look == nullptr || !ReadReal(attributes, u"TextLeftRel", layout.leftRel) ||
        !ReadInteger(attributes, u"TextLeftAbs", layout.leftAbs) ||
        !ReadReal(attributes, u"TextRightRel", layout.rightRel) ||
        !ReadInteger(attributes, u"TextRightAbs", layout.rightAbs) ||
        !ReadReal(attributes, u"TextHAlign", layout.xAlignment) ||
        !ReadReal(attributes, u"TextTopRel", layout.topRel) ||
        !ReadInteger(attributes, u"TextTopAbs", layout.topAbs) ||
        !ReadReal(attributes, u"TextBottomRel", layout.bottomRel) ||
        !ReadInteger(attributes, u"TextBottomAbs", layout.bottomAbs) ||
        !ReadReal(attributes, u"TextVAlign", layout.yAlignment) ||
        !ReadText(attributes, u"TextForegroundPart", partName)) {
        return;
    }
    const auto part = m_parts.find(partName);
    if (part == m_parts.end() || !part->second) {
        return;
    }
    look->SetTextDescriptor(RCPtr<LLookTextDescriptor>(new LLookTextDescriptor(layout, part->second, nullptr)));
}

// RemoveAll starts each list empty, so docked parts never carry over from the previous
// NonClientParts element. Collection happens even outside a look definition; only the end checks
// for one.
void XmlSkinStorageBackend::StartNonClientParts(const XmlAttributes& attributes) {
    ReadText(attributes, u"Name", m_nonClientListName);
    m_dockedParts.RemoveAll();
}

// A dock flag depends on whether its offset attribute is present, not on its value. For example,
// OffsetLeft="0" OffsetTop="4" gives DOCK_LEFT|DOCK_TOP with left 0 and top 4, and right and
// bottom stay unflagged.
void XmlSkinStorageBackend::StartNonClientPart(const XmlAttributes& attributes) {
    WString name;
    if (!ReadText(attributes, u"Name", name)) {
        return;
    }
    const auto part = m_parts.find(name);
    if (part == m_parts.end() || !part->second) {
        return;
    }
    DockingRecord record;
    if (ReadInteger(attributes, u"OffsetLeft", record.left)) {
        record.flags |= DOCK_LEFT;
    }
    if (ReadInteger(attributes, u"OffsetTop", record.top)) {
        record.flags |= DOCK_TOP;
    }
    if (ReadInteger(attributes, u"OffsetRight", record.right)) {
        record.flags |= DOCK_RIGHT;
    }
    if (ReadInteger(attributes, u"OffsetBottom", record.bottom)) {
        record.flags |= DOCK_BOTTOM;
    }
    ReadInteger(attributes, u"Width", record.width);
    ReadInteger(attributes, u"Height", record.height);
    // A Width or Height of 0 or below counts as no fixed size.
    record.hasWidth = record.width > 0;
    record.hasHeight = record.height > 0;
    m_dockedParts.Add(LDockedPart::Create(part->second, record));
}

// Outside a current look definition the collected parts are discarded. Otherwise the named list is
// tried first, and when CreateNamed yields null an unnamed list is built from the same parts.
void XmlSkinStorageBackend::EndNonClientParts() {
    LLookDescriptorBase* look = CurrentLookDefinition();
    if (look == nullptr) {
        return;
    }
    RCPtr<LNonClientList> list = LNonClientList::CreateNamed(m_nonClientListName, m_dockedParts);
    if (!list) {
        list = LNonClientList::Create(m_dockedParts);
    }
    look->SetNonClientList(list);
}

// Requires Name and a NumLooks from 0 to kMaxLookListSize. The first list of a name wins. A repeat
// hands the skin the existing list and clears m_currentLookList, so the repeat's Look references
// are ignored and do not change the first list.
void XmlSkinStorageBackend::StartLookList(const XmlAttributes& attributes) {
    WString name;
    int32_t count = 0;
    if (!ReadText(attributes, u"Name", name) || !ReadInteger(attributes, u"NumLooks", count) || count < 0 ||
        count > kMaxLookListSize) {
        return;
    }
    const auto known = m_lookLists.find(name);
    if (known == m_lookLists.end()) {
        m_currentLookList = CreateLookList(count, count);
        m_lookLists.emplace(name, m_currentLookList);
        SetCurrentSkinLooks(m_currentLookList);
    } else {
        SetCurrentSkinLooks(known->second);
        m_currentLookList = nullptr;
    }
}

// Index must lie in [0, count): with a count of 3, index 3 is rejected. An unknown name leaves the
// slot as it was. A name recorded with a null entry writes null.
void XmlSkinStorageBackend::StartLookReference(const XmlAttributes& attributes) {
    WString name;
    int32_t index = 0;
    if (!m_currentLookList || !ReadText(attributes, u"Name", name) || !ReadWhole(attributes, u"Index", index) ||
        index < 0 || index >= m_currentLookList->GetCount()) {
        return;
    }
    const auto look = m_looks.find(name);
    if (look != m_looks.end()) {
        (*m_currentLookList)[static_cast<uint32_t>(index)] = look->second;
    }
}

}  // namespace Orvo
