#pragma once
// The program's version strings (CompanyName, ProductName, ProductVersion, LegalCopyright), generated at
// build time by orvo_version_resource from the CMake project. A value the program lacks reads as empty.
#include <string>
#include <string_view>

namespace Platform {

class VersionInfo {
public:
    // The value of a version key ("CompanyName", ...), matched case-insensitively; empty when absent.
    static std::u16string GetStringValue(std::string_view name);

    static std::u16string GetCompanyName() { return GetStringValue("CompanyName"); }
    static std::u16string GetProductName() { return GetStringValue("ProductName"); }
    static std::u16string GetProductVersion() { return GetStringValue("ProductVersion"); }
    static std::u16string GetLegalCopyright() { return GetStringValue("LegalCopyright"); }
};

}  // namespace Platform
