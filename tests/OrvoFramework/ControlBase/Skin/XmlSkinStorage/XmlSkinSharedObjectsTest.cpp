// Colorizers, parts and looks of the skins document. Names carry the test's own prefix: the skin
// registries are process-wide.
#include <gtest/gtest.h>

#include <string>

#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/XmlSkinStorageBackend.h"

namespace Orvo {
namespace {

// Passes the whole string as one buffer; pieceSize goes to Parse unchanged, and the default 0 is
// one of the sizes the backend tests show yielding the same tables as small pieces.
ORVORESULT ParseText(XmlSkinStorageBackend& backend, const std::string& text, size_t pieceSize = 0) {
    return backend.Parse(text.data(), text.size(), pieceSize);
}

// Scans the process-wide colorizer registry by index and returns the first entry whose name equals
// the given one, or null when none does; because the registry outlives each test, the "xc" prefix
// keeps these names from matching colorizers made elsewhere.
RCPtr<LColorizer> FindColorizer(const char16_t* name) {
    for (int32_t i = 0; i < LColorizer::Registry::GetCount(); ++i) {
        RCPtr<LColorizer> colorizer = LColorizer::Registry::GetAt(i);
        if (colorizer->GetName() == name) {
            return colorizer;
        }
    }
    return nullptr;
}

// Each colorizer element tests one rule: a colour text with or without an alpha byte, a colour
// text too short to read, a complete or incomplete linear gradient, a radial gradient, and an
// element lacking ColorType.
TEST(XmlSkinColorizersTest, ColourTextsAndGradientAttributes) {
    XmlSkinStorageBackend backend(WString(u"App"));
    ASSERT_EQ(ParseText(backend, R"(<Skins><Colorizers>
  <Colorizer Name="xcA" ColorType="Solid" Color="0x80FF0000"/>
  <Colorizer Name="xcB" ColorType="Solid" Color="FF0000"/>
  <Colorizer Name="xcC" ColorType="Solid" Color="12345"/>
  <Colorizer Name="xcD" ColorType="LinearGradient" Color="FF0000" GradientEndColor="0000FF"
             GradientStartX="0" GradientStartY="0" GradientEndX="1" GradientEndY="1"/>
  <Colorizer Name="xcE" ColorType="LinearGradient" Color="FF0000" GradientEndColor="0000FF"
             GradientStartX="0" GradientStartY="0" GradientEndX="1"/>
  <Colorizer Name="xcF" ColorType="RadialGradient" Color="00FF00" GradientEndColor="0000FF"
             GradientStartX="0" GradientStartY="0" GradientEndX="1" GradientEndY="1"/>
  <Colorizer Name="xcG" Color="FF0000"/>
</Colorizers></Skins>)"),
              S_OK);

    const RCPtr<LColorizer> a = FindColorizer(u"xcA");
    ASSERT_TRUE(a);
    // 0x80 is 128, and each channel step is about 1/255, so alpha is about 0.502 while the FF red
    // byte gives 1.0.
    EXPECT_FLOAT_EQ(a->GetColor().alpha, 128 * 0.003921569f);
    EXPECT_FLOAT_EQ(a->GetColor().red, 1.0f);
    const RCPtr<LColorizer> b = FindColorizer(u"xcB");
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->GetColor().red, 1.0f);
    // Six hex digits carry no alpha byte, so alpha stays 0 while the FF red byte still reads as
    // 1.0.
    EXPECT_FLOAT_EQ(b->GetColor().alpha, 0.0f);
    const RCPtr<LColorizer> c = FindColorizer(u"xcC");
    ASSERT_TRUE(c);
    // With five digits the whole colour reads as 0, not as a partly filled value.
    EXPECT_EQ(c->GetColor().ToARGB(), 0u);

    const RCPtr<LColorizer> d = FindColorizer(u"xcD");
    ASSERT_TRUE(d);
    // xcD has all four gradient coordinates and an end colour, so it keeps the linear type and its
    // end colour and end point.
    EXPECT_EQ(d->GetType(), COLORIZER_LINEAR_GRADIENT);
    EXPECT_FLOAT_EQ(d->GetEndColor().blue, 1.0f);
    EXPECT_FLOAT_EQ(d->GetEndX(), 1.0f);
    const RCPtr<LColorizer> e = FindColorizer(u"xcE");
    ASSERT_TRUE(e);
    // xcE lacks only GradientEndY, and that one missing coordinate is enough to fall back.
    EXPECT_EQ(e->GetType(), COLORIZER_SOLID) << "an incomplete gradient is solid";
    const RCPtr<LColorizer> f = FindColorizer(u"xcF");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetType(), COLORIZER_SOLID) << "a radial gradient cannot be drawn";
    // The fallback keeps the element's Color, here pure green.
    EXPECT_FLOAT_EQ(f->GetColor().green, 1.0f);
    EXPECT_FALSE(FindColorizer(u"xcG")) << "ColorType is required";
}

// SetFolder("::") makes image paths lowercased names behind "::"; the three "xpFree" elements show
// that a part with neither an image nor a known colorizer is dropped, and that the later duplicate
// does not replace the one that was made.
TEST(XmlSkinPartsTest, ImagesColoursAndNamesThatStayFree) {
    XmlSkinStorageBackend backend(WString(u"App"));
    backend.SetFolder(WString(u"::"));
    ASSERT_EQ(ParseText(backend, R"(<Skins>
  <Colorizer Name="xpFill" ColorType="Solid" Color="FF00FF00"/>
  <Part Name="xpImage" Width="10" Height="12" ResizeType="Tile" ImageFile="Button.PNG" ImageLocX="0x10"
        ImageLocY="3" ColorizerMaskFile="Mask.png" MaskLocX="1" MaskLocY="2"/>
  <Part Name="xpFree" Width="4" Height="4" ResizeType="Stretch" ColorizerName="noSuchColorizer"/>
  <Part Name="xpFree" Width="5" Height="6" ResizeType="Center" ColorizerName="xpFill" ColorizerAlphaMod="0.5"/>
  <Part Name="xpFree" Width="7" Height="7" ResizeType="Center" ColorizerName="xpFill"/>
</Skins>)"),
              S_OK);

    const ConstRCPtr<LVisualPartDescriptor> image = LVisualPartDescriptor::Find(WString(u"xpImage"), false);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->GetImage().fileName == u"::button.png");
    // ImageLocX is written as "0x10" and reads as hex 16, while ImageLocY "3" reads as decimal.
    EXPECT_EQ(image->GetImage().x, 16);
    EXPECT_EQ(image->GetImage().y, 3);
    // The image rectangle's width comes from the part's Width attribute (10).
    EXPECT_EQ(image->GetImage().width, 10);
    EXPECT_EQ(image->GetResizeType(), RESIZE_TILE);
    EXPECT_TRUE(image->GetMask().fileName == u"::mask.png");

    // The part without a known colorizer or an image was not made; the next one took the name.
    const ConstRCPtr<LVisualPartDescriptor> color = LVisualPartDescriptor::Find(WString(u"xpFree"), false);
    ASSERT_TRUE(color);
    // Width 5 is the second element's; the third "xpFree" (width 7) did not overwrite it.
    EXPECT_EQ(color->GetWidth(), 5);
    EXPECT_EQ(color->GetResizeType(), RESIZE_CENTER);
    EXPECT_FLOAT_EQ(color->GetAlphaModifier(), 0.5f);

    // Image names are collected lowercased and without the folder, in document order: the part
    // image, then its mask.
    const StringArray names = backend.GetImageNames();
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_TRUE(names[0] == u"button.png");
    EXPECT_TRUE(names[1] == u"mask.png");
}

// One colorizer and three parts that both look tests need; there is no root element, so each test
// wraps the text in its own <Skins>.
constexpr const char* kLookParts = R"(
  <Colorizer Name="xlFill" ColorType="Solid" Color="FF102030"/>
  <Part Name="xlBody" Width="8" Height="8" ResizeType="Stretch" ColorizerName="xlFill"/>
  <Part Name="xlEdge" Width="2" Height="8" ResizeType="Stretch" ColorizerName="xlFill"/>
  <Part Name="xlText" Width="1" Height="1" ResizeType="Stretch" ColorizerName="xlFill"/>)";

// xlFull exercises every child of a Look: a client part with four offsets, text layout attributes,
// and a non-client list with two usable entries and one naming an unknown part; xlNoClient has
// only text properties.
TEST(XmlSkinLooksTest, DefinitionsAreFilledElementByElementAndRegisteredAtTheirEnd) {
    XmlSkinStorageBackend backend(WString(u"App"));
    const std::string text = std::string("<Skins>") + kLookParts + R"(
  <Looks>
    <Look Name="xlFull">
      <ClientPart Name="xlBody" OffsetLeft="1" OffsetTop="2" OffsetRight="3" OffsetBottom="4"/>
      <TextProperties TextLeftRel="0.1" TextLeftAbs="1" TextRightRel="0.9" TextRightAbs="2" TextHAlign="0.5"
        TextTopRel="0" TextTopAbs="3" TextBottomRel="1" TextBottomAbs="4" TextVAlign="0.5"
        TextForegroundPart="xlText"/>
      <NonClientParts Name="xlFrame">
        <NonClientPart Name="xlEdge" OffsetLeft="0" Width="2"/>
        <NonClientPart Name="xlEdge" OffsetRight="0" Height="-3"/>
        <NonClientPart Name="xlMissing" OffsetRight="0"/>
      </NonClientParts>
    </Look>
    <Look Name="xlNoClient"><TextProperties TextLeftRel="0"/></Look>
  </Looks></Skins>)";
    ASSERT_EQ(ParseText(backend, text), S_OK);
    // Every Look element closed, so the look being filled was registered and nothing remains
    // pending.
    EXPECT_FALSE(LLookDescriptor::GetPendingLook());

    const RCPtr<LLookDescriptorBase> look = LLookDescriptorBase::Find(WString(u"xlFull"), false);
    ASSERT_TRUE(look);
    ASSERT_TRUE(look->GetClientPart());
    // Giving all four offsets docks the client part on every side.
    EXPECT_EQ(look->GetClientPart()->GetRecord().flags, DOCK_ALL);
    EXPECT_EQ(look->GetClientPart()->GetRecord().bottom, 4);
    ASSERT_TRUE(look->GetTextDescriptor());
    EXPECT_EQ(look->GetTextDescriptor()->textLayout.bottomAbs, 4);
    EXPECT_FLOAT_EQ(look->GetTextDescriptor()->textLayout.rightRel, 0.9f);
    ASSERT_TRUE(look->GetNonClientList());
    EXPECT_TRUE(look->GetNonClientList()->GetName() == u"xlFrame");
    // The xlMissing entry names no known part and is left out, leaving the two xlEdge entries.
    ASSERT_EQ(look->GetNonClientList()->GetCount(), 2);
    const DockingRecord& left = look->GetNonClientList()->GetAt(0)->GetRecord();
    const DockingRecord& right = look->GetNonClientList()->GetAt(1)->GetRecord();
    // The order of the two entries is not fixed here, so either one may be the left-docked entry
    // that has a width.
    EXPECT_TRUE((left.flags == DOCK_LEFT && left.hasWidth) || (right.flags == DOCK_LEFT && right.hasWidth));
    EXPECT_FALSE(left.hasHeight || right.hasHeight) << "a height of 0 or less is no height";

    EXPECT_FALSE(LLookDescriptorBase::Find(WString(u"xlNoClient"), false))
        << "a look without a client part cannot be drawn and is not registered";
}

// The text stops inside an open Look, with Looks and Skins also unclosed, so parsing ends while a
// look is still being filled.
TEST(XmlSkinLooksTest, ADocumentBrokenInsideALookLeavesNothingPending) {
    XmlSkinStorageBackend backend(WString(u"App"));
    const std::string text = std::string("<Skins>") + kLookParts + R"(<Looks><Look Name="xlCut">
      <ClientPart Name="xlBody" OffsetLeft="1" OffsetTop="2" OffsetRight="3" OffsetBottom="4"/>)";
    EXPECT_EQ(ParseText(backend, text), E_FAIL);
    EXPECT_FALSE(LLookDescriptor::GetPendingLook());
    // A look whose closing tag never came is never registered.
    EXPECT_FALSE(LLookDescriptorBase::Find(WString(u"xlCut"), false));
    // Look entries can be made again.
    const RCPtr<LLookDescriptorBase> look = LLookDescriptorBase::CreateUnregistered(WString(u"xlAny"));
    EXPECT_TRUE(LLookDescriptor::Create(look));
}

}  // namespace
}  // namespace Orvo
