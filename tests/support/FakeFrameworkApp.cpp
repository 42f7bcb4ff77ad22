/*
 * Installs the fake as the current application for its lifetime and answers loads, file lists and
 * the string table from what the test set. Loads find their loader by kind and exact name, and
 * every load is counted.
 */
#include "FakeFrameworkApp.h"

#include "ControlBase/Control.h"
#include "System/FrameworkStringTable.h"

namespace Orvo::Testing {

FakeFrameworkApp::FakeFrameworkApp() : m_previous(SetCurrentFrameworkApp(this)) {}

// Puts back the application that was current before, so fakes must be destroyed in the reverse
// order of their creation.
FakeFrameworkApp::~FakeFrameworkApp() { SetCurrentFrameworkApp(m_previous); }

void FakeFrameworkApp::SetLoader(SharedComponentKind kind, const WString& name, Loader loader) {
    m_loaders[{kind, std::u16string(name.View())}] = std::move(loader);
}

void FakeFrameworkApp::SetFileNames(SharedComponentKind kind, std::initializer_list<const char16_t*> names) {
    StringArray& list = m_fileNames[kind];
    list.RemoveAll();
    for (const char16_t* name : names) {
        list.Add(WString(name));
    }
}

RCPtr<LRefCountedObject> FakeFrameworkApp::LoadSharedComponent(SharedComponentKind kind, const WString& name) {
    // Counted before the lookup, so loads of names with no registered loader also count, and those
    // return null.
    ++m_loadCount;
    auto found = m_loaders.find({kind, std::u16string(name.View())});
    return found == m_loaders.end() ? nullptr : found->second(name);
}

ConstRCPtr<LStringTable> FakeFrameworkApp::GetFrameworkStringTable() {
    return m_stringTable ? m_stringTable : Orvo::GetFrameworkStringTable();
}

int32_t FakeFrameworkApp::GetSharedComponentNames(SharedComponentKind kind, StringArray& names) {
    // Emptied first, so names the caller passed in never survive, and a kind with no list gives 0.
    names.RemoveAll();
    auto found = m_fileNames.find(kind);
    if (found != m_fileNames.end()) {
        names.Append(found->second);
    }
    return names.GetCount();
}

RCPtr<LControl> FakeFrameworkApp::CreateChildControl(const ConstRCPtr<LControlDescriptor>&, const RCPtr<LControl>&) {
    return nullptr;
}

}  // namespace Orvo::Testing
