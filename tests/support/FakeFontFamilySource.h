#pragma once
// A font-family source with a fixed set of families, installed as the process-wide source for its
// lifetime (the one before comes back afterwards), so font lists and font checks do not depend on the fonts
// of the machine that runs the tests.
#include <string>
#include <vector>

#include "Renderer/FontRenderer/FontFamilySource.h"

namespace Orvo::Testing {

class FakeFontFamilySource : public IFontFamilySource {
public:
    explicit FakeFontFamilySource(std::vector<std::u16string> families) : families(std::move(families)) {
        m_previous = SetFontFamilySource(this);
    }
    ~FakeFontFamilySource() override { SetFontFamilySource(m_previous); }
    FakeFontFamilySource(const FakeFontFamilySource&) = delete;
    FakeFontFamilySource& operator=(const FakeFontFamilySource&) = delete;

    void EnumerateFamilies(const std::function<void(const WString& fullName)>& report) override {
        ++enumerations;
        for (const std::u16string& family : families) {
            report(WString(family.c_str()));
        }
    }

    bool ResolvesThroughAlias(const WString& face) override {
        for (const std::u16string& alias : aliases) {
            if (face == alias.c_str()) {
                return true;
            }
        }
        return false;
    }

    // Reported in this order; a test may change them between enumerations.
    std::vector<std::u16string> families;
    // Names the fake draws in one of its families.
    std::vector<std::u16string> aliases;
    int32_t enumerations = 0;

private:
    IFontFamilySource* m_previous = nullptr;
};

}  // namespace Orvo::Testing
