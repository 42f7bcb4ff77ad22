/*
 * Checks that the skin writer and the descriptor reader agree with each other. Each test builds a
 * model in memory and saves it into a temporary folder of its own. It then loads the model back
 * and either checks chosen fields or saves it again and compares the new files byte for byte with
 * the first ones. The fixture points the global skin source folder at that root for the length of
 * a test and restores the old value afterwards, so every Save and Load depends on SetUp having
 * run.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ControlBase/Skin/JsonDescriptorReader.h"
#include "ControlBase/Skin/SkinFileSaving.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "SkinModelBuilder.h"
#include "support/FakeFrameworkApp.h"

namespace Orvo {
namespace {

namespace fs = std::filesystem;
using namespace Orvo::Testing;

// Reads in binary so line endings are compared exactly as written. A file that cannot be opened
// gives an empty string rather than an error, which is why callers assert that a file's text is
// not empty when they need the file to exist.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the writer writes, the reader reads back: a model saved, read and saved again gives the same files,
// and the model read back holds the values that were saved.
class SkinRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the running test's name, so each test writes to its own tree;
        // remove_all first clears anything left by an earlier run that stopped before TearDown.
        m_root = fs::temp_directory_path() /
                 ("skin-round-trip-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "Images");
        // RichModel's knob and mask image parts name these two files, so they are created under
        // Images with a few bytes of text as content.
        std::ofstream(m_root / "Images" / "rt-knob.png") << "png";
        std::ofstream(m_root / "Images" / "rt-mask.png") << "png";
        // The source folder is a global setting shared with other tests, so the old value is kept
        // here for TearDown to put back.
        m_previousSourceFolder = SkinUtils::GetSkinSourceFolder();
        SkinUtils::SetSkinSourceFolder(RootText());
    }
    void TearDown() override {
        SkinUtils::SetSkinSourceFolder(m_previousSourceFolder);
        fs::remove_all(m_root);
    }

    WString RootText() const { return WString(m_root.u16string()); }
    ORVORESULT Save(const RCPtr<LApplicationDescriptor>& application) {
        // The descriptor is always saved under the name Application.dsc from the root;
        // Descriptor() shows that it lands in the AppSkins subfolder.
        return SaveApplicationDescriptorFile(application, RootText(), WString(u"Application.dsc"), 1);
    }
    RCPtr<LApplicationDescriptor> Load() {
        RCPtr<LApplicationDescriptor> application;
        ControlSkinMap controlSkins;
        // EXPECT is used instead of ASSERT because gtest's ASSERT macros need a void function;
        // callers assert on the returned pointer instead. The control skin map is filled and then
        // thrown away.
        EXPECT_EQ(LoadApplicationDescriptorFile(application, controlSkins, RootText(), WString(u"Application.dsc")),
                  S_OK);
        return application;
    }
    fs::path Descriptor() const { return m_root / "AppSkins" / "Application.dsc"; }

    // Builds one model that covers many parts of the format: a gradient colorizer, an image part
    // with tint and mask, an unnamed colour part, a look list with a gap, create parameters,
    // localized strings, a font, sibling-relative layout, a suffixed app skin and a second app
    // skin.
    static RCPtr<LApplicationDescriptor> RichModel() {
        RCPtr<LColorizer> gradient = LColorizer::CreateNamed(WString(u"RtGradient"), ColorF(1, 0.5f, 0, 1),
                                                             COLORIZER_LINEAR_GRADIENT, ColorF(0, 0, 1, 0.25f), 0.1f,
                                                             0.2f, 0.9f, 1.0f);
        ConstRCPtr<LVisualPartDescriptor> face = NamedColorPart(u"RtFace", gradient);
        ConstRCPtr<LVisualPartDescriptor> knob = LVisualPartDescriptor::CreateNamedImagePart(
            WString(u"RtKnob"), NamedRect{WString(u"rt-knob.png"), 3, 4, 10, 12}, RESIZE_CENTER,
            NamedColorizer(u"RtTint", ColorF(0.2f, 0.4f, 0.6f, 0.8f)), 0.75f,
            NamedRect{WString(u"rt-mask.png"), 5, 6, 10, 12});
        // An unnamed colour part travels under its generated name.
        ConstRCPtr<LVisualPartDescriptor> ink = LVisualPartDescriptor::CreateColorPart(
            LColorizer::Create(ColorF(0, 0, 0, 1), COLORIZER_SOLID, ColorF(), 0, 0, 0, 0), 2, 3, RESIZE_TILE, 1.0f,
            NamedRect());
        // One look uses all three parts: face as the client part, knob in a frame list docked top
        // and bottom, and ink for the text.
        RCPtr<LLookDescriptorBase> look = NamedLook(u"RtLook", ClientPart(face),
                                                    NamedList(u"RtFrame", knob, DOCK_TOP | DOCK_BOTTOM),
                                                    Text(ink, 0.5f));

        // The list {look, nullptr, look} makes three slots with slot 1 empty;
        // ModelReadBackHoldsTheSavedValues checks that count and that gap after loading.
        RCPtr<LSkinDescriptor> buttonSkin = Skin(u"Framework.Button", u"Default", Looks({look, nullptr, look}));
        RCPtr<LSkinDescriptor> captionSkin = Skin(u"Framework.Label", u"Caption", Looks({look}));
        RCPtr<LSkinDescriptor> panelSkin = Skin(u"Framework.Panel", u"Main", Looks({}));
        // An empty owner class makes panel a top-level control of its app skin, not a sub-control.
        RCPtr<LControlDescriptor> panel = Control(u"panel", panelSkin, u"", u"Main", 0);

        // ok and caption get layout orders 1 and 2, so the loaded panel lists ok as child 0 and
        // caption as child 1.
        RCPtr<LControlDescriptor> ok = Control(u"ok", buttonSkin, u"Framework.Panel", u"Main", 1);
        LCreateParamTable::Entries params;
        params[WString(u"NOT_FOCUSABLE")] = {WString(u"True"), WString(u"Boolean")};
        params[WString(u"INITIAL_VALUE")] = {WString(u"0.5"), WString(u"Real")};
        ok->SetCreateParams(LCreateParamTable::Create(params));
        LStringTable::EntryMap texts;
        // Texts are keyed by language id, here 9 and 0x407; the 0x407 text holds a non-ASCII
        // character so the round trip also covers character encoding.
        texts[WString(u"LABEL")].texts = {{9, WString(u"OK")}, {0x407, WString(u"Best\u00e4tigen")}};
        texts[WString(u"LABEL")].help = u"button text";
        RCPtr<LStringTable> table;
        ok->SetStringTable(MakeStringTable(table, texts));
        RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
        font->family = u"Liberation Sans";
        font->size = 1.25f;
        font->sizeIsRelative = true;
        font->style = 2;
        font->yOverflow = LFontDescriptor::OVERFLOW_WRAP;
        ok->SetFont(font);
        ok->SetFontInheritsFromParent(false);
        // The layout is edited on a clone of the control's layout and then installed with
        // SetLayout.
        RCPtr<LLayoutDescriptor> layout = ok->GetLayout()->Clone();
        // Both references name caption, a sibling that is added to the panel just below.
        layout->xPosition = LAxisPosition{0.5f, POSITION_REFERENCE_SIBLING, WString(u"caption"), 0.1f, -3.0};
        layout->ySize = LSizePlacement{SIZE_REFERENCE_SIBLING_HEIGHT, WString(u"caption"), 1.0f, 2.0};
        layout->xMaxSize = LSizeLimitPlacement{SIZE_LIMIT_REFERENCE_CHILD, WString(u"Children"), 0.0f, 5.0};
        layout->clip = false;
        layout->tabStop = 4;
        ok->SetLayout(layout);
        panel->InsertSubControl(ok);

        RCPtr<LControlDescriptor> caption = Control(u"caption", captionSkin, u"Framework.Panel", u"Main", 2);
        panel->InsertSubControl(caption);

        StringArray suffixes;
        suffixes.Add(WString(u"Dark"));
        RCPtrArray<LControlDescriptor> controls;
        controls.Add(panel);
        RCPtr<LFontDescriptor> skinFont = LFontDescriptor::Create();
        skinFont->family = u"Liberation Serif";
        skinFont->size = 9.0f;
        // The suffix makes the full name Main--Dark, which the load test expects.
        RCPtr<LAppSkin> main = LAppSkin::Create(AppSkinName(WString(u"Main"), suffixes), skinFont, nullptr, controls);
        // This second app skin is the one written to
        // SharedComponents/Skins/Framework.Skinning.appskin.
        RCPtr<LAppSkin> skinning =
            AppSkin(u"Framework.Skinning", {Control(u"dialog", buttonSkin, u"", u"Framework.Skinning", 0)});
        RCPtr<LApplicationDescriptor> application = Application(u"Tessaly", {main, skinning});
        // Adds 0x407 to the locales, the language of the German label text above.
        application->GetLocales().Add(0x407);
        return application;
    }

    // The rich model with the caption's label skin stored externally and worn by a second control, and an
    // external skin whose name holds characters that file names cannot.
    static RCPtr<LApplicationDescriptor> ModelWithExternalSkins() {
        RCPtr<LApplicationDescriptor> model = RichModel();
        // ok is sub-control 0 and caption sub-control 1, by their layout orders 1 and 2.
        LControlDescriptor& panel = *model->GetAppSkins()[0]->GetTopLevelControls()[0];
        const RCPtr<LControlDescriptor> caption = (*panel.GetSkin()->GetSubControls())[1];
        // subtitle takes caption's skin object itself, so the Caption skin is worn by two
        // controls.
        const RCPtr<LControlDescriptor> subtitle =
            Control(u"subtitle", caption->GetSkin(), u"Framework.Panel", u"Main", 3);
        const RCPtr<LControlDescriptor> odd =
            Control(u"odd", Skin(u"Framework.Label", u"Odd/Name:1", Looks({})), u"Framework.Panel", u"Main", 4);
        // caption and subtitle share a skin, so that skin is flagged twice; odd has a skin of its
        // own.
        for (const RCPtr<LControlDescriptor>& control : {caption, subtitle, odd}) {
            control->GetSkin()->SetExternallyStored(true);
        }
        panel.InsertSubControl(subtitle);
        panel.InsertSubControl(odd);
        return model;
    }

    // Built with the fixture before SetUp and kept for the whole test.
    Testing::FakeFrameworkApp m_app;
    fs::path m_root;
    WString m_previousSourceFolder;
};

// The folders from the first save are deleted before the second save, so a file left from the
// first save cannot make the comparison pass.
TEST_F(SkinRoundTrip, SavedModelReadBackSavesToTheSameFiles) {
    ASSERT_EQ(Save(RichModel()), S_OK);
    const std::string descriptor = ReadFile(Descriptor());
    const std::string skinning = ReadFile(m_root / "SharedComponents" / "Skins" / "Framework.Skinning.appskin");

    RCPtr<LApplicationDescriptor> loaded = Load();
    ASSERT_TRUE(loaded);
    fs::remove_all(m_root / "AppSkins");
    fs::remove_all(m_root / "SharedComponents");
    ASSERT_EQ(Save(loaded), S_OK);
    EXPECT_TRUE(ReadFile(Descriptor()) == descriptor);
    EXPECT_TRUE(ReadFile(m_root / "SharedComponents" / "Skins" / "Framework.Skinning.appskin") == skinning);
}

// Loads the rich model and checks chosen values from each area of the model against what RichModel
// set.
TEST_F(SkinRoundTrip, ModelReadBackHoldsTheSavedValues) {
    ASSERT_EQ(Save(RichModel()), S_OK);
    RCPtr<LApplicationDescriptor> loaded = Load();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetAppSkins().GetCount(), 2);
    const LAppSkin& main = *loaded->GetAppSkins()[0];
    EXPECT_TRUE(main.GetName().GetFullName() == u"Main--Dark");
    EXPECT_TRUE(loaded->GetAppSkins()[1]->GetName().name == u"Framework.Skinning");
    ASSERT_EQ(main.GetTopLevelControls().GetCount(), 1);
    const LControlDescriptor& panel = *main.GetTopLevelControls()[0];
    const LSkinDescriptor::SubControlList& children = *panel.GetSkin()->GetSubControls();
    ASSERT_EQ(children.GetCount(), 2);
    const LControlDescriptor& ok = *children[0];
    EXPECT_TRUE(ok.GetName() == u"ok");
    EXPECT_FALSE(ok.GetFontInheritsFromParent());
    EXPECT_EQ(ok.GetFont()->yOverflow, LFontDescriptor::OVERFLOW_WRAP);
    EXPECT_EQ(ok.GetLayout()->xPosition.relOffset, 0.1f);
    EXPECT_EQ(ok.GetLayout()->ySize.reference, SIZE_REFERENCE_SIBLING_HEIGHT);
    WString text;
    // count is checked first because std::map::at throws when the key is missing.
    ASSERT_TRUE(ok.GetStringTable()->GetEntries().count(WString(u"LABEL")));
    EXPECT_TRUE(ok.GetStringTable()->GetEntries().at(WString(u"LABEL")).texts.at(0x407) == u"Best\u00e4tigen");
    ASSERT_TRUE(ok.GetCreateParams());
    // Only checks that INITIAL_VALUE is present; the value read into text is not compared.
    EXPECT_TRUE(ok.GetCreateParams()->GetValue(u"INITIAL_VALUE", text));
    EXPECT_TRUE(children[1]->GetSkin()->GetSkinName() == u"Caption");
    const LookList& looks = *ok.GetSkin()->GetLooks();
    ASSERT_EQ(looks.GetCount(), 3);
    EXPECT_FALSE(looks[1]);
    EXPECT_TRUE(looks[0]->GetLook()->GetName() == u"RtLook");
}

// Skins kept in their own files stay there through a load: the label skin worn twice and a skin whose
// name holds characters that file names cannot.
TEST_F(SkinRoundTrip, ExternalSkinsStayExternal) {
    ASSERT_EQ(Save(ModelWithExternalSkins()), S_OK);
    // External skins go to AppSkins/<class>/<skin name>.skn; the name Odd/Name:1 is expected as
    // Odd#Name#1.skn.
    const fs::path labels = m_root / "AppSkins" / "Framework.Label";
    const std::string descriptor = ReadFile(Descriptor());
    const std::string captionFile = ReadFile(labels / "Caption.skn");
    const std::string oddFile = ReadFile(labels / "Odd#Name#1.skn");
    // ReadFile gives an empty string for a missing file, so these asserts check that both external
    // files were written.
    ASSERT_FALSE(captionFile.empty());
    ASSERT_FALSE(oddFile.empty());

    RCPtr<LApplicationDescriptor> loaded = Load();
    ASSERT_TRUE(loaded);
    const LSkinDescriptor::SubControlList& children =
        *loaded->GetAppSkins()[0]->GetTopLevelControls()[0]->GetSkin()->GetSubControls();
    // Four children: ok, caption, subtitle and odd.
    ASSERT_EQ(children.GetCount(), 4);
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const LControlDescriptor& child = *children[static_cast<uint32_t>(i)];
        // Every child except ok must still be flagged external after the load; the child's name is
        // printed if the check fails.
        EXPECT_EQ(child.GetSkin()->IsExternallyStored(), child.GetName() != u"ok")
            << child.GetName().ToUTF8().GetString();
    }

    // Saves the loaded model into empty folders so that the descriptor and both external skin
    // files are written again from the loaded state.
    fs::remove_all(m_root / "AppSkins");
    fs::remove_all(m_root / "SharedComponents");
    ASSERT_EQ(Save(loaded), S_OK);
    EXPECT_TRUE(ReadFile(Descriptor()) == descriptor);
    EXPECT_TRUE(ReadFile(labels / "Caption.skn") == captionFile);
    EXPECT_TRUE(ReadFile(labels / "Odd#Name#1.skn") == oddFile);
}

}  // namespace
}  // namespace Orvo
