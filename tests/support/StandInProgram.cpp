/*
 * Creates a throwaway folder for tests to put shell-script programs in, and temporarily changes
 * environment variables, restoring both when the objects are destroyed. The folder is made with
 * mkdtemp, and the destructor removes it with everything written into it. An environment change
 * records the variable's earlier value or absence, then sets or unsets it, and the destructor puts
 * that earlier state back.
 */
#include "support/StandInProgram.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace OrvoTest {

namespace {

std::filesystem::path TempRoot() {
    const char* tmp = std::getenv("TMPDIR");
    // Only an absolute TMPDIR is used; an unset, empty or relative one falls back to /tmp.
    return (tmp != nullptr && tmp[0] == '/') ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
}

}  // namespace

StandInFolder::StandInFolder() {
    std::string pattern = (TempRoot() / "orvo-test-XXXXXX").string();
    // mkdtemp overwrites the trailing XXXXXX in the buffer itself, so pattern then holds the
    // created folder's path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch folder below " + TempRoot().string());
    }
    m_path = pattern;
}

StandInFolder::~StandInFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing; a failed removal is silently
    // left behind.
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path StandInFolder::WriteProgram(const std::string& name, const std::string& body) const {
    const std::filesystem::path path = m_path / name;
    {
        // The inner scope closes the stream, flushing the script, before its mode is changed and a
        // test runs it.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << "#!/bin/sh\n" << body << "\n";
    }
    // This replaces the whole mode: the owner gets read, write and execute, the group read and
    // execute, and others nothing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
    return path;
}

std::string StandInFolder::ReadFile(const std::string& name) const {
    std::ifstream file(m_path / name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
    : m_name(std::move(name)) {
    // The old value is copied into m_previous before setenv, which can invalidate the pointer
    // getenv returned.
    if (const char* previous = std::getenv(m_name.c_str())) {
        m_previous = previous;
    }
    if (value) {
        setenv(m_name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(m_name.c_str());
    }
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    if (m_previous) {
        setenv(m_name.c_str(), m_previous->c_str(), 1);
    } else {
        unsetenv(m_name.c_str());
    }
}

}  // namespace OrvoTest
