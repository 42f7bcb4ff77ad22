/*
 * Checks that ResolveFontDescriptor starts from the installed default font source and lets a
 * descriptor override family, size and style, with optional DPI scaling. The fixture installs a
 * fake source before each test and puts the previous one back afterwards. A table drives the
 * override cases, and two single tests cover a null descriptor with and without any source.
 */
#include "ControlBase/Skin/FontResolution.h"

#include <gtest/gtest.h>

#include "ControlBase/DefaultFontSource.h"

namespace Orvo {
namespace {

class SystemFont : public IDefaultFontSource {
public:
    // Gives the same answer on every call and always reports S_OK, so resolution never takes the
    // source's failure path.
    ORVORESULT GetDefaultFont(WString& family, float& size, int32_t& style) override {
        family = WString(u"Resolve Sans");
        size = 11.25f;
        style = 2;
        return S_OK;
    }
};

class FontResolution : public ::testing::Test {
protected:
    // SetDefaultFontSource returns the source it replaces; keeping it lets TearDown restore the
    // global for tests that run later.
    void SetUp() override { m_previous = SetDefaultFontSource(&m_system); }
    void TearDown() override { SetDefaultFontSource(m_previous); }

private:
    SystemFont m_system;
    IDefaultFontSource* m_previous = nullptr;
};

struct ResolveCase {
    const char* name;
    const char16_t* family;
    float size;
    bool relative;
    int32_t style;
    // std::nullopt stands for "no control", which leaves the size unscaled.
    std::optional<ControlDpi> dpi;
    const char16_t* expectedFace;
    float expectedSize;
    int32_t expectedStyle;
};

class ResolveFontTable : public FontResolution, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveFontTable, GivesTheSystemFontOverriddenByTheDescriptor) {
    const ResolveCase& c = GetParam();
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    font->family = WString(c.family);
    font->size = c.size;
    font->sizeIsRelative = c.relative;
    font->style = c.style;
    RCPtr<LFont> resolved = ResolveFontDescriptor(font.Get(), c.dpi);
    ASSERT_TRUE(resolved);
    EXPECT_TRUE(resolved->GetFace() == c.expectedFace);
    EXPECT_FLOAT_EQ(resolved->GetSize(), c.expectedSize);
    EXPECT_EQ(resolved->GetStyle(), c.expectedStyle);
}

// In the unset-size cases the expected sizes fit a base of 9 scaled by dpi / 96 (9 × 120 / 96 =
// 11.25). The relative case gives 9 × 1.5 × 144 / 96 = 20.25, and an absolute 12 stays 12. An
// empty family and style -1 keep the source's face and style 2, while style 0 replaces it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveFontTable,
    ::testing::Values(
        ResolveCase{"NothingSetNoControl", u"", 0.5f, false, -1, std::nullopt, u"Resolve Sans", 9.0f, 2},
        ResolveCase{"NothingSetScaled", u"", 0.5f, false, -1, ControlDpi{120, 120}, u"Resolve Sans", 11.25f, 2},
        ResolveCase{"AbsoluteIgnoresDpi", u"", 12.0f, false, -1, ControlDpi{144, 144}, u"Resolve Sans", 12.0f, 2},
        ResolveCase{"RelativeScales", u"", 1.5f, true, -1, ControlDpi{144, 144}, u"Resolve Sans", 20.25f, 2},
        ResolveCase{"FamilyAndStyleReplace", u"Other", 0.0f, false, 1, ControlDpi{96, 96}, u"Other", 9.0f, 1},
        ResolveCase{"RegularStyleReplaces", u"", 0.0f, false, 0, std::nullopt, u"Resolve Sans", 9.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontResolution, NullDescriptorGivesTheBaseFont) {
    RCPtr<LFont> resolved = ResolveFontDescriptor(nullptr, std::nullopt);
    EXPECT_TRUE(resolved->GetFace() == u"Resolve Sans");
    EXPECT_EQ(resolved->GetSize(), 9.0f);
}

// With no source installed, the expected result is an empty face, style 0 and size 9. This test
// has no fixture, so it restores the previous source itself.
TEST(FontResolutionWithoutSystem, FallsBackToAnEmptyRegularFace) {
    IDefaultFontSource* previous = SetDefaultFontSource(nullptr);
    RCPtr<LFont> resolved = ResolveFontDescriptor(nullptr, std::nullopt);
    EXPECT_TRUE(resolved->GetFace().IsEmpty());
    EXPECT_EQ(resolved->GetStyle(), 0);
    EXPECT_EQ(resolved->GetSize(), 9.0f);
    SetDefaultFontSource(previous);
}

}  // namespace
}  // namespace Orvo
