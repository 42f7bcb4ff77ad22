// A small skin of the XML form read whole: application-level skins, nested controls, their layouts,
// fonts, create parameters and look lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/XmlSkinStorageBackend.h"

namespace Orvo {
namespace {

// One string table with a single entry in language 0x407, loaded before the skins as the main
// string-table source.
constexpr const char* kStrings = R"(<Tables><StringTable ID="Main"><String ID="LABEL">
  <Locale LCID="0x407">Haupt</Locale></String></StringTable></Tables>)";

// The look list asks for 3 slots: Index 3 and -1 fall outside 0..2 and xkUnknown is not defined,
// so only slots 0 and 2 are filled. The font translations under LCID 0x407 (1031) apply, those
// under 9 do not, so Serif becomes Liberation Serif and Sans stays Sans. MainPanel's children are
// written zeta, alpha, first.
constexpr const char* kSkins = R"(<Skins>
  <Colorizers><Colorizer Name="xkFill" ColorType="Solid" Color="FF405060"/></Colorizers>
  <Parts><Part Name="xkBody" Width="8" Height="8" ResizeType="Stretch" ColorizerName="xkFill"/></Parts>
  <Looks>
    <Look Name="xkNormal"><ClientPart Name="xkBody" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/></Look>
  </Looks>
  <LookLists>
    <LookList Name="xkButtonLooks" NumLooks="3"><Look Name="xkNormal" Index="0"/><Look Name="xkNormal" Index="2"/>
      <Look Name="xkNormal" Index="3"/><Look Name="xkNormal" Index="-1"/><Look Name="xkUnknown" Index="1"/></LookList>
    <LookList Name="xkHuge" NumLooks="-5"/>
  </LookLists>
  <Skin Name="Main" FontName="Sans" FontSize="9" FontStyle="1">
    <FontLocale LCID="0x407"/><FontXLat Name="Serif" XLat="Liberation Serif"/>
    <FontLocale LCID="9"/><FontXLat Name="Sans" XLat="Wrong"/>
    <SubControl Class="Framework.Panel" Name="main" TabStop="5" IsVisible="False" LayoutOrder="2"
                XPositionToControl="Client" XSizeToControl="Self" XSizeAbs="120">
      <Skin Name="MainPanel">
        <SubControl Class="Framework.Button" Name="zeta" LayoutOrder="1" TabStop="3" IsVisible="False"
                    FontName="Serif" FontSize="11" FontSizeIsRelative="True" FontStyle="0x2"
                    FontInheritsFromParent="True" TextOverflowXType="Wrap" TextOverflowYType="Wrap"
                    YPositionToControl="okButton" YPositionAbs="-4" XMaxSizeToControl="Children">
          <Skin Name="PushButton" LookList="xkButtonLooks"/>
          <CreateParamList><CreateParam ID="CAPTION" Type="String">Save &amp; Close</CreateParam>
            <CreateParam ID="WIDTH" Type="Number">12</CreateParam></CreateParamList>
        </SubControl>
        <SubControl Class="Framework.Button" Name="alpha" LayoutOrder="1"/>
        <SubControl Class="Framework.Label" Name="first" LayoutOrder="0"><Skin Name="Plain"/></SubControl>
      </Skin>
    </SubControl>
    <SubControl Class="Framework.Label" Name="status" LayoutOrder="1"/>
  </Skin>
  <Skin Name="Second"><Application Name="Converter"/></Skin>
</Skins>)";

// All files of one process share a folder named after its pid under TMPDIR, or /tmp if that is
// unset; each parameterized run writes the same files again.
std::filesystem::path WriteTempFile(const std::string& name, const std::string& text) {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder = std::filesystem::path(tmp != nullptr ? tmp : "/tmp") /
                                         ("xmlcontrols-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << text;
    return folder / name;
}

WString Wide(const std::filesystem::path& path) { return WString(path.string().c_str()); }

// Returns the index-th sub-control of parent's skin; callers assert the count before they call it.
const RCPtr<LControlDescriptor>& Child(const RCPtr<LControlDescriptor>& parent, uint32_t index) {
    return (*parent->GetSkin()->GetSubControls())[index];
}

// The parameter is a piece size: 0 loads the whole file, and other values feed the text to Parse
// in pieces of that many bytes.
class XmlSkinControlsTest : public ::testing::TestWithParam<size_t> {};

TEST_P(XmlSkinControlsTest, TheFixtureReadsIntoTheModel) {
    XmlSkinStorageBackend backend(WString(u"Factory"));
    backend.SetFolder(Wide(WriteTempFile("Skins.xml", kSkins).parent_path()));
    WriteTempFile("StringTables.xml", kStrings);
    // The font translations follow the language of the last string-table source's last Locale.
    WriteTempFile("FrameworkStrings.xml",
                  R"(<T><StringTable ID="F"><String ID="X"><Locale LCID="1031">x</Locale></String></StringTable></T>)");
    // Both files are expected to load, with 1031 as the third argument.
    ASSERT_EQ(backend.LoadStringTables(backend.GetFolder() + WString(u"StringTables.xml"),
                                       backend.GetFolder() + WString(u"FrameworkStrings.xml"), 1031),
              S_OK);
    if (GetParam() == 0) {
        ASSERT_EQ(backend.LoadSkins(backend.GetFolder() + WString(u"Skins.xml")), S_OK);
    } else {
        // The same document handed to expat in small pieces: text arrives split at other places.
        ASSERT_EQ(backend.LoadSkins(Wide(WriteTempFile("Empty.xml", "<Skins/>"))), S_OK);
        ASSERT_EQ(backend.Parse(kSkins, std::char_traits<char>::length(kSkins), GetParam()), S_OK);
    }
    // The name comes from the Application element inside the Second skin.
    EXPECT_TRUE(backend.GetApplicationName() == u"Converter");

    const RCPtrArray<LControlDescriptor>& top = backend.GetTopLevelDescriptors();
    // One top-level descriptor for each Skin element of the root, in document order.
    ASSERT_EQ(top.GetCount(), 2);
    const RCPtr<LControlDescriptor>& app = top[0];
    EXPECT_TRUE(app->GetSkin()->GetSkinName() == u"Main");
    EXPECT_TRUE(app->GetFont()->family == u"Sans");
    EXPECT_FLOAT_EQ(app->GetFont()->size, 9.0f);
    EXPECT_EQ(app->GetFont()->style, 1);

    // Application-level controls keep document order and take no tab stop or visibility.
    ASSERT_EQ(app->GetSkin()->GetSubControls()->GetCount(), 2);
    const RCPtr<LControlDescriptor>& main = Child(app, 0);
    EXPECT_TRUE(main->GetName() == u"main");
    EXPECT_TRUE(Child(app, 1)->GetName() == u"status");
    // The document gives TabStop 5 and IsVisible False, yet an application-level control reads 0
    // and visible.
    EXPECT_EQ(main->GetLayout()->tabStop, 0);
    EXPECT_TRUE(main->GetLayout()->visible);
    // Client maps to a parent-client position reference and Self to a self size reference.
    EXPECT_EQ(main->GetLayout()->xPosition.reference, POSITION_REFERENCE_PARENT_CLIENT);
    EXPECT_EQ(main->GetLayout()->xSize.reference, SIZE_REFERENCE_SELF);
    EXPECT_DOUBLE_EQ(main->GetLayout()->xSize.absOffset, 120.0);

    // Inside a control skin the children end in sub-control order: layout order, then name.
    ASSERT_EQ(main->GetSkin()->GetSubControls()->GetCount(), 3);
    // first has layout order 0, and alpha and zeta both have 1, with alpha before zeta by name
    // even though zeta comes first in the document.
    EXPECT_TRUE(Child(main, 0)->GetName() == u"first");
    EXPECT_TRUE(Child(main, 1)->GetName() == u"alpha");
    const RCPtr<LControlDescriptor>& zeta = Child(main, 2);
    ASSERT_TRUE(zeta->GetName() == u"zeta");
    // The owner is the enclosing SubControl's class together with the name of the enclosing Skin.
    EXPECT_TRUE(zeta->GetOwnerClassName() == u"Framework.Panel");
    EXPECT_TRUE(zeta->GetOwnerSkinName() == u"MainPanel");
    EXPECT_EQ(zeta->GetLayout()->tabStop, 3);
    EXPECT_FALSE(zeta->GetLayout()->visible);
    // A YPositionToControl value naming another control becomes a sibling reference that keeps
    // that name.
    EXPECT_EQ(zeta->GetLayout()->yPosition.reference, POSITION_REFERENCE_SIBLING);
    EXPECT_TRUE(zeta->GetLayout()->yPosition.referenceName == u"okButton");
    EXPECT_DOUBLE_EQ(zeta->GetLayout()->yPosition.absOffset, -4.0);
    EXPECT_EQ(zeta->GetLayout()->xMaxSize.reference, SIZE_LIMIT_REFERENCE_CHILD);

    // The pending font reaches the control through its Skin, translated for the string tables' language.
    EXPECT_TRUE(zeta->GetFont()->family == u"Liberation Serif");
    EXPECT_FLOAT_EQ(zeta->GetFont()->size, 11.0f);
    EXPECT_TRUE(zeta->GetFont()->sizeIsRelative);
    // FontStyle 0x2 is read as hex and gives 2.
    EXPECT_EQ(zeta->GetFont()->style, 2);
    EXPECT_TRUE(zeta->GetFontInheritsFromParent());
    EXPECT_EQ(zeta->GetFont()->xOverflow, LFontDescriptor::OVERFLOW_WRAP);
    // A newly constructed descriptor supplies the default yOverflow to compare against.
    const RCPtr<LControlDescriptor> fresh(new LControlDescriptor(WString(u"C"), WString(u"n"), WString(), WString()));
    EXPECT_EQ(zeta->GetFont()->yOverflow, fresh->GetFont()->yOverflow) << "Wrap is no y overflow of this form";

    // The create parameter holds its whole text; a parameter of an unknown type stores nothing.
    ASSERT_TRUE(zeta->GetCreateParams());
    WString caption;
    EXPECT_TRUE(zeta->GetCreateParams()->GetValue(u"CAPTION", caption));
    EXPECT_TRUE(caption == u"Save & Close") << caption.ToUTF8().GetString();
    WString width;
    // WIDTH has type Number and is not stored, so GetValue finds nothing.
    EXPECT_FALSE(zeta->GetCreateParams()->GetValue(u"WIDTH", width));

    // Look references outside the list or to unknown looks are left out.
    const RCPtr<LookList>& looks = zeta->GetSkin()->GetLooks();
    ASSERT_TRUE(looks);
    ASSERT_EQ(looks->GetCount(), 3);
    ASSERT_TRUE((*looks)[0]);
    ASSERT_TRUE((*looks)[2]);
    // Both slots point to the same look object.
    EXPECT_TRUE((*looks)[0]->GetLook() == (*looks)[2]->GetLook());
    EXPECT_FALSE((*looks)[1]);
    EXPECT_TRUE((*looks)[0]->GetLook()->GetName() == u"xkNormal");

    // A control without a Skin element keeps the constructor's font and gets no skin.
    EXPECT_FALSE(Child(main, 1)->GetSkin());
    EXPECT_TRUE(top[1]->GetSkin()->GetSkinName() == u"Second");
}

// Whole-file loading plus piece sizes of 1, 3 and 16 bytes.
INSTANTIATE_TEST_SUITE_P(Pieces, XmlSkinControlsTest, ::testing::Values(0, 1, 3, 16));

TEST(XmlSkinControlsErrorsTest, ASubControlWithoutClassFailsTheLoadAndKeepsEarlierControls) {
    XmlSkinStorageBackend backend(WString(u"Factory"));
    const std::string text = R"(<Skins><Skin Name="One"><SubControl Class="Framework.Label" Name="a"/></Skin>
      <Skin Name="Two"><SubControl Name="b"/><SubControl Class="Framework.Label" Name="c"/></Skin></Skins>)";
    // In skin Two, b has no Class; the parse stops there, so neither b nor the later c is added,
    // while both top-level skins already exist.
    EXPECT_EQ(backend.Parse(text.data(), text.size()), E_FAIL);
    ASSERT_EQ(backend.GetTopLevelDescriptors().GetCount(), 2);
    EXPECT_EQ(backend.GetTopLevelDescriptors()[1]->GetSkin()->GetSubControls()->GetCount(), 0);
}

TEST(XmlSkinControlsErrorsTest, ElementsOutOfContextAreIgnored) {
    XmlSkinStorageBackend backend(WString(u"Factory"));
    const std::string text = R"(<Skins>
      <SubControl Class="Framework.Label" Name="orphan"/>
      <FontXLat Name="A" XLat="B"/><CreateParamList><CreateParam ID="X" Type="String">x</CreateParam></CreateParamList>
      <Look Name="nothing" Index="0"/><ClientPart Name="p" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/>
      <NonClientParts/></Skins>)";
    // Elements outside their expected parent are skipped without failing the parse and create no
    // descriptors.
    EXPECT_EQ(backend.Parse(text.data(), text.size()), S_OK);
    EXPECT_EQ(backend.GetTopLevelDescriptors().GetCount(), 0);

    // Deep nesting is refused rather than built.
    std::string deep = "<Skins><Skin Name=\"D\">";
    // 400 SubControl and Skin pairs nest more than 800 elements below the root.
    for (int i = 0; i < 400; ++i) {
        deep += "<SubControl Class=\"C\" Name=\"n\"><Skin Name=\"S\">";
    }
    EXPECT_EQ(backend.Parse(deep.data(), deep.size()), E_FAIL);
}

}  // namespace
}  // namespace Orvo
