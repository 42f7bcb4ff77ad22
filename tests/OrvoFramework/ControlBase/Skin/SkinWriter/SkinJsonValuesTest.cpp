/*
 * Tests the functions that turn single skin model values into JSON: colors, image file names,
 * colorizers, parts, look text, layouts, fonts, string tables and create parameters. Two
 * parameterized suites check tables of inputs against expected text; the other tests compare the
 * compact dump of one value, so member order and number form are checked as well. Float members
 * are widened to double when stored, which is why 0.1f reads back as 0.10000000149011612.
 */
#include "ControlBase/Skin/SkinJsonValues.h"

#include <gtest/gtest.h>

#include "ControlBase/Skin/JsonTextFile.h"

namespace Orvo {
namespace {

// Compact dump with no spaces, so the expected strings pin down exact member order and number
// form.
std::string Text(const SkinJson& json) { return json.dump(); }

struct ColorCase {
    ColorF color;
    const char* text;
};
// Gives gtest the expected text as the case label in failure messages.
void PrintTo(const ColorCase& c, std::ostream* out) { *out << c.text; }

class ColorText : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorText, IsRedGreenBlueAlphaInUpperCaseRoundedHalfAway) {
    EXPECT_EQ(ColorToSkinJson(GetParam().color), GetParam().text);
}

// Each channel is clamped to 0..1, multiplied by 255 and rounded half away from zero: 0.5 gives
// 127.5 and so 80, 0.1 gives 25.5 and so 1A, 0.25 gives 63.75 and so 40, while 2.0 clamps to FF
// and -1.0 to 00. The packed 0xFF3A9EFC input puts alpha first, and the text moves it to the end.
INSTANTIATE_TEST_SUITE_P(Table, ColorText,
                         ::testing::Values(ColorCase{ColorF(1, 1, 1, 1), "#FFFFFFFF"},
                                           ColorCase{ColorF(0.5f, 0, 0, 0), "#80000000"},
                                           ColorCase{ColorF(0, 0, 0, 0), "#00000000"},
                                           ColorCase{ColorF(0xFF3A9EFCu), "#3A9EFCFF"},
                                           ColorCase{ColorF(2.0f, -1.0f, 0.1f, 0.25f), "#FF001A40"}));

struct FileTextCase {
    const char16_t* name;
    const char16_t* text;
};
void PrintTo(const FileTextCase& c, std::ostream* out) { *out << WString(c.name).ToUTF8().GetString(); }

class ImageFileText : public ::testing::TestWithParam<FileTextCase> {};

TEST_P(ImageFileText, KeepsOnlyWhatReadersLookUpBelowTheSkinFolder) {
    EXPECT_TRUE(SkinImageFileText(WString(GetParam().name)) == GetParam().text)
        << SkinImageFileText(WString(GetParam().name)).ToUTF8().GetString();
}

// Leading directories are dropped whether they are separated by backslash or slash, a drive prefix
// with no separator is dropped, a leading "::" is removed, and a bare file name is kept as it is.
INSTANTIATE_TEST_SUITE_P(Table, ImageFileText,
                         ::testing::Values(FileTextCase{u"C:\\skins\\Images\\knob.png", u"knob.png"},
                                           FileTextCase{u"::KNOB", u"KNOB"},
                                           FileTextCase{u"/srv/skins/Images/knob.png", u"knob.png"},
                                           FileTextCase{u"C:knob.png", u"knob.png"},
                                           FileTextCase{u"knob.png", u"knob.png"}));

TEST(SkinJsonValues, SolidColorizerHasOnlyNameColorAndType) {
    RCPtr<LColorizer> solid = LColorizer::Create(ColorF(1, 0, 0, 1), COLORIZER_SOLID, ColorF(0, 1, 0, 1), 0.1f,
                                                 0.2f, 0.3f, 0.4f);
    const SkinJson json = ColorizerToSkinJson(*solid);
    // The unnamed colorizer gets a generated name, so the expected text reads it back through
    // GetName.
    EXPECT_EQ(Text(json), "{\"name\":\"" + SkinJsonText(solid->GetName()) +
                              "\",\"color\":\"#FF0000FF\",\"type\":\"solid\"}");
}

TEST(SkinJsonValues, RadialGradientKeepsItsTypeAndAllGradientMembers) {
    RCPtr<LColorizer> radial = LColorizer::CreateNamed(WString(u"SjvRadial"), ColorF(1, 0, 0, 1),
                                                       COLORIZER_RADIAL_GRADIENT, ColorF(0, 0, 1, 1), 0.5f, 0.25f,
                                                       1.0f, 0.1f);
    ASSERT_TRUE(radial);
    // A radial gradient adds the end color and the four gradient numbers after the type.
    EXPECT_EQ(Text(ColorizerToSkinJson(*radial)),
              "{\"name\":\"SjvRadial\",\"color\":\"#FF0000FF\",\"type\":\"radialGradient\","
              "\"gradientEndColor\":\"#0000FFFF\",\"gradientStartX\":0.5,\"gradientStartY\":0.25,"
              "\"gradientEndX\":1.0,\"gradientEndY\":0.10000000149011612}");
}

TEST(SkinJsonValues, ImagePartWritesColorizerImageAndMaskByFileName) {
    RCPtr<LColorizer> tint = LColorizer::CreateNamed(WString(u"SjvTint"), ColorF(0, 0, 0, 1), COLORIZER_SOLID,
                                                     ColorF(), 0, 0, 0, 0);
    // The image and the mask share width and height, written once as 20 by 30; each file keeps
    // only its name, and each location is written separately.
    ConstRCPtr<LVisualPartDescriptor> part = LVisualPartDescriptor::CreateNamedImagePart(
        WString(u"SjvKnob"), NamedRect{WString(u"C:\\skins\\Images\\knob.png"), 3, 4, 20, 30}, RESIZE_TILE, tint,
        0.5f, NamedRect{WString(u"::KNOBMASK"), 5, 6, 20, 30});
    ASSERT_TRUE(part);
    EXPECT_EQ(Text(VisualPartToSkinJson(*part)),
              "{\"name\":\"SjvKnob\",\"width\":20,\"height\":30,\"resize\":\"tile\",\"colorizer\":\"SjvTint\","
              "\"colorizerAlphaMod\":0.5,\"imageFile\":\"knob.png\",\"imageLocX\":3,\"imageLocY\":4,"
              "\"maskFile\":\"KNOBMASK\",\"maskLocX\":5,\"maskLocY\":6}");
}

TEST(SkinJsonValues, ResizeOutsideTheTableIsNull) {
    RCPtr<LColorizer> tint = LColorizer::Create(ColorF(0, 0, 0, 1), COLORIZER_SOLID, ColorF(), 0, 0, 0, 0);
    // RESIZE_FIT has no text in the resize table, so "resize" is null; a color part writes no
    // image or mask members.
    ConstRCPtr<LVisualPartDescriptor> part =
        LVisualPartDescriptor::CreateColorPart(tint, 4, 5, RESIZE_FIT, 1.0f, NamedRect());
    ASSERT_TRUE(part);
    const SkinJson json = VisualPartToSkinJson(*part);
    EXPECT_TRUE(json.at("resize").is_null());
    EXPECT_FALSE(json.contains("imageFile"));
    EXPECT_FALSE(json.contains("maskFile"));
}

TEST(SkinJsonValues, LookTextWritesPairsAndTheForegroundPartName) {
    RCPtr<LColorizer> tint = LColorizer::Create(ColorF(0, 0, 0, 1), COLORIZER_SOLID, ColorF(), 0, 0, 0, 0);
    ConstRCPtr<LVisualPartDescriptor> part = LVisualPartDescriptor::CreateNamedColorPart(
        WString(u"SjvInk"), tint, 1, 1, RESIZE_STRETCH, 1.0f, NamedRect());
    // Fields one and three become xRelOffset [0.25, 0.75], fields two and four become xAbsOffset
    // [2, -3], field five is xAlignment, and the last five repeat the same pattern for y.
    TextLayoutRecord record{0.25f, 2, 0.75f, -3, 0.5f, 0.0f, 4, 1.0f, -5, 1.0f};
    RCPtr<LLookTextDescriptor> text(new LLookTextDescriptor(record, part, nullptr));
    EXPECT_EQ(Text(LookTextToSkinJson(*text)),
              "{\"xAlignment\":0.5,\"xRelOffset\":[0.25,0.75],\"xAbsOffset\":[2,-3],\"yAlignment\":1.0,"
              "\"yRelOffset\":[0.0,1.0],\"yAbsOffset\":[4,-5],\"part\":\"SjvInk\"}");
}

TEST(SkinJsonValues, LayoutWritesEveryMemberInFileOrder) {
    RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    layout->clip = false;
    layout->zOrder = 3;
    layout->lOrder = 2;
    layout->tabStop = 1;
    layout->xDocked = true;
    layout->xPosition = LAxisPosition{0.5f, POSITION_REFERENCE_SIBLING, WString(u"logo"), 0.1f, 140.0};
    layout->xSize = LSizePlacement{SIZE_REFERENCE_SIBLING_WIDTH, WString(u"logo"), 1.0f, -2.0};
    layout->xMinSize = LSizeLimitPlacement{SIZE_LIMIT_REFERENCE_CHILD, WString(u"Children"), 0.0f, 4.0};
    layout->xMaxSize = LSizeLimitPlacement{SIZE_LIMIT_REFERENCE_SELF, WString(), 1.0f, 0.0};
    layout->yPosition = LAxisPosition{0.0f, POSITION_REFERENCE_PARENT_CLIENT, WString(), 0.0f, 0.0};
    layout->ySize = LSizePlacement{SIZE_REFERENCE_SIBLING_HEIGHT, WString(u"logo"), 0.0f, 0.0};
    layout->yMinSize = LSizeLimitPlacement{SIZE_LIMIT_REFERENCE_CHILD, WString(u"logo"), 0.0f, 0.0};
    const SkinJson json = LayoutToSkinJson(*layout);
    // The docked flag sits inside position; sibling sizes prefix the name with ~WID~ or ~HGT~
    // depending on the axis, a self limit writes "self", and a child limit writes "children" for
    // the name Children.
    EXPECT_EQ(Text(json.at("xPlacement")),
              "{\"position\":{\"anchor\":0.5,\"docked\":true,\"reference\":\"logo\","
              "\"relOffset\":0.10000000149011612,\"absOffset\":140.0},"
              "\"size\":{\"reference\":\"~WID~logo\",\"relOffset\":1.0,\"absOffset\":-2.0},"
              "\"minSize\":{\"reference\":\"children\",\"relOffset\":0.0,\"absOffset\":4.0},"
              "\"maxSize\":{\"reference\":\"self\",\"relOffset\":1.0,\"absOffset\":0.0}}");
    // A parent-client position reference is written as "client", and a child limit with the name
    // logo keeps the bare name.
    EXPECT_EQ(json.at("yPlacement").at("position").at("reference"), "client");
    EXPECT_EQ(json.at("yPlacement").at("size").at("reference"), "~HGT~logo");
    EXPECT_EQ(json.at("yPlacement").at("minSize").at("reference"), "logo");
    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    // "visible" is written even though it was never set, so every layout member appears in this
    // fixed order.
    EXPECT_EQ(keys, (std::vector<std::string>{"clip", "zOrder", "lOrder", "tabStop", "visible", "xPlacement",
                                              "yPlacement"}));
}

TEST(SkinJsonValues, UnknownReferenceKindsLeaveTheReferenceOut) {
    RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    // Values beyond the known reference kinds make the writer leave the reference member out.
    layout->xPosition.reference = 7;
    layout->xSize.reference = 9;
    const SkinJson json = LayoutToSkinJson(*layout);
    EXPECT_FALSE(json.at("xPlacement").at("position").contains("reference"));
    EXPECT_FALSE(json.at("xPlacement").at("size").contains("reference"));
}

TEST(SkinJsonValues, ControlFontWritesOnlyWhatIsSet) {
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    // With inheritance on and nothing set, the font writes nothing; inheritsFromParent appears
    // only when it is false.
    EXPECT_TRUE(ControlFontToSkinJson(font.Get(), true).empty());
    EXPECT_EQ(Text(ControlFontToSkinJson(font.Get(), false)), "{\"inheritsFromParent\":false}");
    font->family = u"Arial";
    font->size = 1.5f;
    font->sizeIsRelative = true;
    font->style = 1;
    font->xOverflow = LFontDescriptor::OVERFLOW_WRAP;
    font->yOverflow = 9;
    // sizeIsRelative comes first, a known overflow kind is written by name, and the unknown value
    // 9 is written as null.
    EXPECT_EQ(Text(ControlFontToSkinJson(font.Get(), true)),
              "{\"sizeIsRelative\":true,\"family\":\"Arial\",\"size\":1.5,\"style\":1,\"xOverflow\":\"wrap\","
              "\"yOverflow\":null}");
    // The app skin font form keeps only family, size and style.
    EXPECT_EQ(Text(AppSkinFontToSkinJson(font.Get())), "{\"family\":\"Arial\",\"size\":1.5,\"style\":1}");
    EXPECT_TRUE(AppSkinFontToSkinJson(nullptr).empty());
}

TEST(SkinJsonValues, StringTableKeepsEmptyHelpAndOrdersLanguages) {
    LStringTable::EntryMap entries;
    // Ids are sorted, so HINT comes before LABEL; languages are sorted by code, so 9 comes before
    // 0x407, which is written as 1031; LABEL has no help set and gets "".
    entries[WString(u"LABEL")].texts = {{0x407, WString(u"Schlie\u00dfen")}, {9, WString(u"Close")}};
    entries[WString(u"HINT")].help = u"shown on hover";
    entries[WString(u"HINT")].texts = {{9, WString(u"Hint")}};
    RCPtr<LStringTable> table(new LStringTable(entries));
    EXPECT_EQ(Text(StringTableToSkinJson(table.Get())),
              "[{\"id\":\"HINT\",\"help\":\"shown on hover\",\"strings\":[{\"lcid\":9,\"text\":\"Hint\"}]},"
              "{\"id\":\"LABEL\",\"help\":\"\",\"strings\":[{\"lcid\":9,\"text\":\"Close\"},"
              "{\"lcid\":1031,\"text\":\"Schlie\u00dfen\"}]}]");
    EXPECT_TRUE(StringTableToSkinJson(nullptr).empty());
}

TEST(SkinJsonValues, CreateParamTypesUseTheFileTexts) {
    LCreateParamTable::Entries entries;
    entries[WString(u"A")] = {WString(u"True"), WString(u"Boolean")};
    entries[WString(u"B")] = {WString(u"4"), WString(u"Integer")};
    entries[WString(u"C")] = {WString(u"0.5"), WString(u"Real")};
    entries[WString(u"D")] = {WString(u"x"), WString(u"String")};
    // An empty type has no file text, so its type is written as null.
    entries[WString(u"E")] = {WString(u"?"), WString()};
    RCPtr<LCreateParamTable> table(new LCreateParamTable(entries));
    const SkinJson json = CreateParamsToSkinJson(table.Get());
    ASSERT_EQ(json.size(), 5u);
    // Entries come out in id order, with type written before value.
    EXPECT_EQ(Text(json[0]), "{\"id\":\"A\",\"type\":\"bool\",\"value\":\"True\"}");
    EXPECT_EQ(json[1].at("type"), "integer");
    EXPECT_EQ(json[2].at("type"), "real");
    EXPECT_EQ(json[3].at("type"), "string");
    EXPECT_TRUE(json[4].at("type").is_null());
}

}  // namespace
}  // namespace Orvo
