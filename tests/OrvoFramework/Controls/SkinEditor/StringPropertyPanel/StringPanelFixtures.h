#pragma once
// Small skin-model objects the strings panel's tests load: string tables, create-parameter tables, an
// application with one skin, and a control with children.
#include <string>
#include <utility>
#include <vector>

#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "System/StringTable.h"

namespace Orvo::Testing {

inline WString W(const char* text) { return WString(text); }

struct TextEntry {
    const char* key;
    const char* help;
    std::vector<std::pair<int32_t, const char*>> texts;
};

inline RCPtr<LStringTable> MakeTable(const std::vector<TextEntry>& entries) {
    LStringTable::EntryMap map;
    for (const TextEntry& entry : entries) {
        StringTableEntry& stored = map[W(entry.key)];
        stored.help = W(entry.help);
        for (const auto& [language, text] : entry.texts) {
            stored.texts[language] = W(text);
        }
    }
    RCPtr<LStringTable> table;
    return MakeStringTable(table, map);
}

inline RCPtr<LCreateParamTable> MakeParams(const std::vector<std::pair<const char*, std::pair<const char*, int32_t>>>& params) {
    LCreateParamTable::Entries entries;
    for (const auto& [id, value] : params) {
        WString type;
        GetCreateParamTypeName(value.second, type);
        entries[W(id)] = Pair<WString, WString>{W(value.first), type};
    }
    return LCreateParamTable::Create(entries);
}

// An application of one skin "Main" whose own strings are table, in the languages given, the first the
// default.
inline RCPtr<LApplicationDescriptor> MakeApplication(const RCPtr<LStringTable>& table,
                                                     const std::vector<unsigned long>& languages) {
    LAppSkin::ControlList controls;
    LApplicationDescriptor::SkinList skins;
    skins.Add(LAppSkin::Create(AppSkinName(WString(u"Main"), StringArray()), nullptr, table, controls));
    RCPtr<LApplicationDescriptor> application = LApplicationDescriptor::Create(WString(u"Test"), skins);
    application->GetLocales().RemoveAll();
    for (unsigned long language : languages) {
        application->GetLocales().Add(language);
    }
    application->SetLanguages(static_cast<int32_t>(languages.front()), 9);
    return application;
}

struct ChildEntry {
    const char* className;
    const char* name;
    int32_t order;
};

// A control "parent" of the skin "Box" ("Test.Box") wearing "ParentSkin", with the children given (each
// with its layout order, tab stop and z order all equal to order).
inline RCPtr<LControlDescriptor> MakeParent(const std::vector<ChildEntry>& children) {
    RCPtr<LControlDescriptor> parent(
        new LControlDescriptor(WString(u"Test.Parent"), WString(u"parent"), WString(u"Test.Box"), WString(u"Box")));
    parent->SetSkin(LSkinDescriptor::Create(WString(u"ParentSkin"), WString(u"Test.Parent"), WString(u"Test.Box"),
                                            WString(u"Box"), WString(u"parent")));
    for (const ChildEntry& entry : children) {
        RCPtr<LControlDescriptor> child(
            new LControlDescriptor(W(entry.className), W(entry.name), WString(u"Test.Parent"), WString(u"ParentSkin")));
        RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
        layout->lOrder = layout->tabStop = layout->zOrder = entry.order;
        child->SetLayout(layout);
        parent->InsertSubControl(child);
    }
    return parent;
}

}  // namespace Orvo::Testing
