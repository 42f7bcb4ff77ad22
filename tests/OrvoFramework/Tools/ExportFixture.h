#pragma once
// A scratch skin-source folder for the code export, small skin models to export, and the expected files in
// the fixtures folder beside this header.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"

namespace Orvo::Testing {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(TOOLS_TEST_FIXTURES) / name;
}

inline std::string Fixture(const std::string& name) {
    const std::filesystem::path path = FixturePath(name);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    return ReadWholeFile(path);
}

// A fresh skin-source folder below TMPDIR, set as the process's for the object's life.
class SkinSourceScope {
public:
    explicit SkinSourceScope(const std::string& name) {
        const char* tmp = std::getenv("TMPDIR");
        m_root = std::filesystem::path(tmp ? tmp : "/tmp") / ("orvo-export-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        SkinUtils::SetSkinSourceFolder(WString(m_root.string().c_str()));
    }
    ~SkinSourceScope() {
        SkinUtils::SetSkinSourceFolder(WString());
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    const std::filesystem::path& Root() const { return m_root; }
    std::string Read(const std::string& relative) const { return ReadWholeFile(m_root / relative); }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(m_root / relative); }
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = m_root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_root;
};

// A control of className keyed in (ownerClass, ownerSkin), wearing a skin of its own for children.
inline RCPtr<LControlDescriptor> MakeControl(const char16_t* className, const char16_t* name, const char16_t* ownerClass,
                                             const char16_t* ownerSkin) {
    RCPtr<LControlDescriptor> control(new LControlDescriptor(className, name, ownerClass, ownerSkin));
    control->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
    control->SetSkin(RCPtr<LSkinDescriptor>(new LSkinDescriptor(u"Default", className, control->GetIdentifier())));
    return control;
}

// Adds a child of className to parent's skin, after the children already there.
inline RCPtr<LControlDescriptor> AddChild(const RCPtr<LControlDescriptor>& parent, const char16_t* className,
                                          const char16_t* name) {
    RCPtr<LControlDescriptor> child = MakeControl(className, name, parent->GetClassName().GetString(), u"Default");
    child->GetLayout()->lOrder = parent->GetSkin()->GetSubControls()->GetCount();
    parent->InsertSubControl(child);
    return child;
}

inline RCPtr<LAppSkin> MakeAppSkin(const char16_t* name, const RCPtr<LStringTable>& table,
                                   const RCPtrArray<LControlDescriptor>& controls) {
    return LAppSkin::Create(AppSkinName(WString(name), StringArray()), nullptr, table, controls);
}

inline RCPtr<LStringTable> MakeTable(const LStringTable::EntryMap& entries) {
    return RCPtr<LStringTable>(new LStringTable(entries));
}

}  // namespace Orvo::Testing
