/*
 * Tests MakeFontFamily. It passes a font's face to a lookup callback, and if that finds no family,
 * it asks the registered default font source for the system face and looks that up instead. Each
 * table row sets the face, whether a source is registered and what the source answers. Each row
 * then checks the resulting family and the exact sequence of faces the lookup received. The
 * fixture installs its own SystemFont as the global default source for each test and restores the
 * previous source afterwards.
 */
#include "Renderer/FontRenderer/FontFamilyFallback.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ControlBase/DefaultFontSource.h"

namespace Orvo {
namespace {

// The system's default font as a test sets it; records the face it was asked with.
class SystemFont : public IDefaultFontSource {
public:
    // askedWith records the family argument as it arrives, before it is overwritten. On failure
    // all three outputs are blanked and E_FAIL is returned, so a caller that ignores the result
    // still gets an empty family.
    ORVORESULT GetDefaultFont(WString& family, float& size, int32_t& style) override {
        askedWith.push_back(std::u16string(family.View()));
        if (!face) {
            family = WString();
            size = 0.0f;
            style = 0;
            return E_FAIL;
        }
        family = WString(face);
        size = 9.0f;
        style = 0;
        return S_OK;
    }
    // Null makes every query fail, as if the system could not name its font.
    const char16_t* face = nullptr;
    std::vector<std::u16string> askedWith;
};

struct FallbackCase {
    const char* name;
    const char16_t* face;         // the font's face
    bool hasDefaultSource;
    const char16_t* defaultFace;  // null: the system cannot tell
    std::optional<std::u16string> family;
    std::vector<std::u16string> tried;
};

void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }

class FontFamilyFallback : public ::testing::TestWithParam<FallbackCase> {
protected:
    void SetUp() override {
        system.face = GetParam().defaultFace;
        // Registering null as the source covers the NoApplication row. The source this replaces is
        // kept for TearDown to restore.
        m_previous = SetDefaultFontSource(GetParam().hasDefaultSource ? &system : nullptr);
    }
    void TearDown() override { SetDefaultFontSource(m_previous); }

    SystemFont system;

private:
    IDefaultFontSource* m_previous = nullptr;
};

TEST_P(FontFamilyFallback, TakesTheDefaultFaceWhenTheOwnFaceGivesNoFamily) {
    const FallbackCase& c = GetParam();
    const std::set<std::u16string> installed{u"Liberation Sans", u"DejaVu Sans"};
    std::vector<std::u16string> tried;
    const std::optional<std::u16string> family =
        MakeFontFamily(WString(c.face), [&](const WString& face) -> std::optional<std::u16string> {
            std::u16string name(face.View());
            tried.push_back(name);
            return installed.count(name) ? std::optional(name) : std::nullopt;
        });
    EXPECT_EQ(family, c.family);
    EXPECT_EQ(tried, c.tried);
    for (const std::u16string& asked : system.askedWith) {
        EXPECT_TRUE(asked.empty()) << "the system's own font is asked for with an empty face";
    }
}

// The own face wins when installed. Otherwise the default face is tried once more, so a missing or
// unreported default leaves no family after one or two lookups. An empty face is still looked up
// before the fallback.
INSTANTIATE_TEST_SUITE_P(
    Table, FontFamilyFallback,
    ::testing::Values(
        FallbackCase{"OwnFace", u"Liberation Sans", true, u"DejaVu Sans", u"Liberation Sans", {u"Liberation Sans"}},
        FallbackCase{"Fallback", u"No Such Face", true, u"DejaVu Sans", u"DejaVu Sans",
                     {u"No Such Face", u"DejaVu Sans"}},
        FallbackCase{"FallbackMissingToo", u"No Such Face", true, u"Gone Sans", std::nullopt,
                     {u"No Such Face", u"Gone Sans"}},
        FallbackCase{"SystemCannotTell", u"No Such Face", true, nullptr, std::nullopt, {u"No Such Face"}},
        FallbackCase{"NoApplication", u"No Such Face", false, nullptr, std::nullopt, {u"No Such Face"}},
        FallbackCase{"EmptyFace", u"", true, u"DejaVu Sans", u"DejaVu Sans", {u"", u"DejaVu Sans"}}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvo
