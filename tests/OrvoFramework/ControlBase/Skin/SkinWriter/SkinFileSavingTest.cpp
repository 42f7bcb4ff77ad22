/*
 * Tests saving a whole application skin model to disk: the descriptor, the shared skinning file
 * and one file for each externally stored skin. SetUp builds a single model from the builder
 * helpers, and Save writes it into a per-test temporary root whose expected file paths come from
 * the three path helpers. Tests read the files back as JSON and check section order, sorting,
 * which definitions land in which file, repeatable bytes, and that a failed save keeps the earlier
 * descriptor.
 */
#include "ControlBase/Skin/SkinFileSaving.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "SkinModelBuilder.h"
#include "support/FakeFrameworkApp.h"

namespace Orvo {
namespace {

namespace fs = std::filesystem;
using namespace Orvo::Testing;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

SkinJson ReadJson(const fs::path& path) { return SkinJson::parse(ReadFile(path)); }

// Collects one string member from every item of an array section, in file order, so tests can
// check sorting; key picks the member, "class" for control entries.
std::vector<std::string> Names(const SkinJson& section, const char* key = "name") {
    std::vector<std::string> names;
    for (const SkinJson& item : section) {
        names.push_back(item.at(key).get<std::string>());
    }
    return names;
}

// Keys come back in the order they were written, which the expected key lists rely on.
std::vector<std::string> Keys(const SkinJson& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// A button skin with two looks (the second slot empty), a panel skin holding two buttons and a label
// whose skin is stored in its own file, and the application skins "Main" and "Framework.Skinning".
class SkinFileSaving : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() /
                 ("skin-file-saving-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);

        RCPtr<LColorizer> tint = NamedColorizer(u"SfsTint", ColorF(1, 0, 0, 1));
        ConstRCPtr<LVisualPartDescriptor> face = NamedColorPart(u"SfsFace", tint);
        ConstRCPtr<LVisualPartDescriptor> knob = NamedImagePart(u"SfsKnob", u"C:\\skins\\Images\\knob.png");
        m_ink = NamedColorPart(u"SfsInk", NamedColorizer(u"SfsInkColor", ColorF(0, 0, 0, 1)));
        // DOCK_LEFT | DOCK_RIGHT decides which of the list record's four offsets are written; the
        // first test expects only left 5 and right 7.
        RCPtr<LNonClientList> frame = NamedList(u"SfsFrame", knob, DOCK_LEFT | DOCK_RIGHT);
        m_buttonLook = NamedLook(u"SfsButtonLook", ClientPart(face), frame, Text(m_ink, 0.5f));
        RCPtr<LLookDescriptorBase> plainLook = NamedLook(u"SfsPlainLook", ClientPart(face), nullptr, nullptr);

        // The null second look leaves an empty slot, which lookList writes as null.
        m_buttonSkin = Skin(u"Framework.Button", u"Default", Looks({m_buttonLook, nullptr}));
        m_labelSkin = Skin(u"Framework.Label", u"a/b:c", Looks({plainLook}));
        m_panelSkin = Skin(u"Framework.Panel", u"Main", Looks({plainLook}));
        RCPtr<LControlDescriptor> panel = Control(u"panel", m_panelSkin, u"", u"Main", 0);
        panel->InsertSubControl(Control(u"ok", m_buttonSkin, u"Framework.Panel", u"Main", 1));
        panel->InsertSubControl(Control(u"cancel", m_buttonSkin, u"Framework.Panel", u"Main", 2));
        RCPtr<LControlDescriptor> title = Control(u"title", m_labelSkin, u"Framework.Panel", u"Main", 3);
        // Marking the label skin external sends its definition to its own file under the class
        // folder, with the skin name "a/b:c" turned into the stem "a#b#c".
        title->GetSkin()->SetExternallyStored(true);
        panel->InsertSubControl(title);
        m_main = AppSkin(u"Main", {panel});
        // The app skin named Framework.Skinning goes to the shared skinning file instead of inline
        // in the descriptor.
        m_skinning = AppSkin(u"Framework.Skinning", {Control(u"dialog", m_buttonSkin, u"", u"Framework.Skinning", 0)});
        m_application = Application(u"Tessaly", {m_main, m_skinning});
    }
    void TearDown() override { fs::remove_all(m_root); }

    ORVORESULT Save(const RCPtr<LApplicationDescriptor>& application) {
        // The last argument is the file version, which shows up as the descriptor's "version"
        // member.
        return SaveApplicationDescriptorFile(application, WString(m_root.u16string()), WString(u"Application.dsc"), 1);
    }
    fs::path Descriptor() const { return m_root / "AppSkins" / "Application.dsc"; }
    fs::path LabelFile() const { return m_root / "AppSkins" / "Framework.Label" / "a#b#c.skn"; }
    fs::path SkinningFile() const { return m_root / "SharedComponents" / "Skins" / "Framework.Skinning.appskin"; }

    Testing::FakeFrameworkApp m_app;
    fs::path m_root;
    ConstRCPtr<LVisualPartDescriptor> m_ink;
    RCPtr<LLookDescriptorBase> m_buttonLook;
    RCPtr<LSkinDescriptor> m_buttonSkin;
    RCPtr<LSkinDescriptor> m_labelSkin;
    RCPtr<LSkinDescriptor> m_panelSkin;
    RCPtr<LAppSkin> m_main;
    RCPtr<LAppSkin> m_skinning;
    RCPtr<LApplicationDescriptor> m_application;
};

TEST_F(SkinFileSaving, WritesTheDescriptorTheSkinningFileAndTheExternalSkinFile) {
    ASSERT_EQ(Save(m_application), S_OK);
    ASSERT_TRUE(fs::exists(Descriptor()));
    ASSERT_TRUE(fs::exists(SkinningFile()));
    ASSERT_TRUE(fs::exists(LabelFile()));

    const SkinJson document = ReadJson(Descriptor());
    // Sections follow a fixed order set by the writer, not alphabetical order.
    EXPECT_EQ(Keys(document), (std::vector<std::string>{"version", "name", "locales", "colorizers", "parts",
                                                         "nonClientLists", "looks", "controls", "skins"}));
    EXPECT_EQ(document.at("version"), 1);
    EXPECT_EQ(document.at("name"), "Tessaly");
    // Only Main is listed because Framework.Skinning is written to its own file.
    EXPECT_EQ(Names(document.at("skins")), std::vector<std::string>{"Main"});
    // Entries within a section are sorted by name, so SfsInkColor comes before SfsTint even though
    // the tint was created first.
    EXPECT_EQ(Names(document.at("colorizers")), (std::vector<std::string>{"SfsInkColor", "SfsTint"}));
    EXPECT_EQ(Names(document.at("parts")), (std::vector<std::string>{"SfsFace", "SfsInk", "SfsKnob"}));
    EXPECT_EQ(Names(document.at("looks")), (std::vector<std::string>{"SfsButtonLook", "SfsPlainLook"}));
    // The button skin is worn three times and defined once; the external label skin is defined too.
    EXPECT_EQ(Names(document.at("controls"), "class"),
              (std::vector<std::string>{"Framework.Button", "Framework.Label", "Framework.Panel"}));
    // controls[0] is the button skin, first by class name; its second look slot stays null.
    EXPECT_EQ(document.at("controls")[0].at("lookList"), SkinJson::parse(R"(["SfsButtonLook", null])"));
    // Only offsetLeft and offsetRight appear although the builder sets all four offsets, matching
    // the DOCK_LEFT | DOCK_RIGHT flags.
    EXPECT_EQ(document.at("nonClientLists")[0],
              SkinJson::parse(R"({"name": "SfsFrame", "parts": [{"name": "SfsKnob", "offsetLeft": 5,
                                  "offsetRight": 7}]})"));
    // controls[2] is Framework.Panel, and its third sub-control is the title, written as a
    // reference marked external instead of with its skin inline.
    const SkinJson& title = document.at("controls")[2].at("subControls")[2];
    EXPECT_EQ(title.at("storage"), "external");
    // parts[2] is SfsKnob, sorted third; its full Windows path is cut down to the file name.
    EXPECT_EQ(document.at("parts")[2].at("imageFile"), "knob.png");
}

TEST_F(SkinFileSaving, ExternalSkinFileHoldsItsLooksAndAnEmptySubControlList) {
    ASSERT_EQ(Save(m_application), S_OK);
    const SkinJson file = ReadJson(LabelFile());
    // An external skin file has no name member; it carries its own definition sections followed by
    // the skin's lookList and subControls.
    EXPECT_EQ(Keys(file), (std::vector<std::string>{"version", "colorizers", "parts", "looks", "lookList",
                                                     "subControls"}));
    EXPECT_EQ(file.at("lookList"), SkinJson::parse(R"(["SfsPlainLook"])"));
    EXPECT_EQ(file.at("subControls"), SkinJson::array());
}

TEST_F(SkinFileSaving, SkinningFileHasNoNameAndDefinesWhatItsControlsReach) {
    ASSERT_EQ(Save(m_application), S_OK);
    const SkinJson file = ReadJson(SkinningFile());
    // The skinning file has no name member, and its controls section holds only the classes its
    // sub-controls wear.
    EXPECT_FALSE(file.contains("name"));
    EXPECT_EQ(Names(file.at("controls"), "class"), std::vector<std::string>{"Framework.Button"});
    EXPECT_EQ(Names(file.at("subControls")), std::vector<std::string>{"dialog"});
}

TEST_F(SkinFileSaving, SavingAnUnchangedModelAgainGivesTheSameBytes) {
    ASSERT_EQ(Save(m_application), S_OK);
    const std::string descriptor = ReadFile(Descriptor());
    const std::string label = ReadFile(LabelFile());
    const std::string skinning = ReadFile(SkinningFile());
    ASSERT_EQ(Save(m_application), S_OK);
    EXPECT_TRUE(ReadFile(Descriptor()) == descriptor);
    EXPECT_TRUE(ReadFile(LabelFile()) == label);
    EXPECT_TRUE(ReadFile(SkinningFile()) == skinning);
    // Line breaks are bare line feeds, and the file does not end with one.
    EXPECT_EQ(descriptor.find("\r"), std::string::npos);
    EXPECT_NE(descriptor.back(), '\n');
}

TEST_F(SkinFileSaving, FailedSaveLeavesTheEarlierDescriptorIntact) {
    ASSERT_EQ(Save(m_application), S_OK);
    const std::string earlier = ReadFile(Descriptor());
    // A file where the external skin's class folder belongs stops the save before the descriptor.
    fs::remove_all(LabelFile().parent_path());
    // Opening an ofstream on the folder's path creates a plain file with that name, which stops
    // the class folder from being created.
    std::ofstream(LabelFile().parent_path()) << "in the way";
    // With the name changed, a rewritten descriptor would differ from the earlier bytes, so equal
    // bytes show it was not replaced.
    m_application->SetName(WString(u"Changed"));
    EXPECT_EQ(Save(m_application), E_FAIL);
    EXPECT_TRUE(ReadFile(Descriptor()) == earlier);
}

TEST_F(SkinFileSaving, ExternalSkinInsideAnExternalSkinFileIsReferencedNotDefined) {
    RCPtr<LSkinDescriptor> iconSkin = Skin(u"Framework.Icon", u"Small", Looks({}));
    RCPtr<LControlDescriptor> icon = Control(u"icon", iconSkin, u"Framework.Label", u"a/b:c", 0);
    icon->GetSkin()->SetExternallyStored(true);
    const LControlDescriptor& title = *(*m_panelSkin->GetSubControls())[2];
    ASSERT_TRUE(title.GetName() == u"title");
    // Adding the icon to the label skin's sub-controls nests one external skin inside another's
    // file.
    title.GetSkin()->GetSubControls()->Add(icon);
    ASSERT_EQ(Save(m_application), S_OK);

    const SkinJson label = ReadJson(LabelFile());
    // The icon skin's definition goes to the descriptor's controls section; the label file only
    // references it.
    EXPECT_FALSE(label.contains("controls"));
    EXPECT_EQ(label.at("subControls")[0].at("storage"), "external");
    // The nested external skin still gets its own file, named by its class folder and skin name.
    EXPECT_TRUE(fs::exists(m_root / "AppSkins" / "Framework.Icon" / "Small.skn"));
    EXPECT_EQ(Names(ReadJson(Descriptor()).at("controls"), "class"),
              (std::vector<std::string>{"Framework.Button", "Framework.Icon", "Framework.Label", "Framework.Panel"}));
}

TEST_F(SkinFileSaving, NullDescriptorFails) { EXPECT_EQ(Save(nullptr), E_FAIL); }

TEST_F(SkinFileSaving, OnlyTheSkinningSkinGivesAnEmptySkinListAndNoSections) {
    RCPtr<LApplicationDescriptor> application = Application(u"Tessaly", {m_skinning});
    // Removing the locales makes "locales" an empty array, so the whole descriptor can be compared
    // as text.
    application->GetLocales().RemoveAll();
    ASSERT_EQ(Save(application), S_OK);
    // Sections with no entries are left out, while "locales" and "skins" are written even when
    // empty.
    EXPECT_EQ(ReadFile(Descriptor()),
              "{\n\t\"version\": 1,\n\t\"name\": \"Tessaly\",\n\t\"locales\": [],\n\t\"skins\": []\n}");
    EXPECT_TRUE(fs::exists(SkinningFile()));
}

TEST_F(SkinFileSaving, SkinningNameInOtherLetterCaseIsWrittenInline) {
    RCPtr<LAppSkin> lower = AppSkin(u"framework.skinning", {});
    // The skinning name is matched with case, so the lower-case name is written inline and no
    // SharedComponents folder is created.
    ASSERT_EQ(Save(Application(u"Tessaly", {lower})), S_OK);
    EXPECT_EQ(Names(ReadJson(Descriptor()).at("skins")), std::vector<std::string>{"framework.skinning"});
    EXPECT_FALSE(fs::exists(m_root / "SharedComponents"));
}

TEST_F(SkinFileSaving, SkinWithOnlyANameIsStillWrittenInline) {
    ASSERT_EQ(Save(Application(u"Tessaly", {AppSkin(u"Bare", {})})), S_OK);
    // A skin with no controls still writes its name and an empty subControls array.
    EXPECT_EQ(ReadJson(Descriptor()).at("skins")[0], SkinJson::parse(R"({"name": "Bare", "subControls": []})"));
}

TEST_F(SkinFileSaving, OverridingTextIsWrittenWithItsPartDefined) {
    ConstRCPtr<LVisualPartDescriptor> other =
        NamedColorPart(u"SfsOtherInk", NamedColorizer(u"SfsOtherColor", ColorF(0, 0, 1, 1)));
    RCPtr<LookList> looks = Looks({m_buttonLook});
    (*looks)[0]->SetOverrides(nullptr, nullptr, Text(other, 0.25f));
    RCPtr<LSkinDescriptor> skin = Skin(u"Framework.Toggle", u"Default", looks);
    ASSERT_EQ(Save(Application(u"Tessaly", {AppSkin(u"Main", {Control(u"t", skin, u"", u"Main", 0)})})), S_OK);
    const SkinJson document = ReadJson(Descriptor());
    const SkinJson& text = document.at("looks")[0].at("text");
    // The looks entry carries the overriding part and alignment, and the new part and its
    // colorizer join their sections, while SfsInk from the base look stays listed.
    EXPECT_EQ(text.at("part"), "SfsOtherInk");
    EXPECT_EQ(text.at("xAlignment"), 0.25);
    EXPECT_EQ(Names(document.at("parts")),
              (std::vector<std::string>{"SfsFace", "SfsInk", "SfsKnob", "SfsOtherInk"}));
    EXPECT_EQ(Names(document.at("colorizers")),
              (std::vector<std::string>{"SfsInkColor", "SfsOtherColor", "SfsTint"}));
}

TEST_F(SkinFileSaving, ControlWithoutLayoutIsWrittenWithTheDefaultLayout) {
    // Built directly, so the control has no layout, font or create parameters, unlike one made by
    // the builder's Control.
    RCPtr<LControlDescriptor> control(
        new LControlDescriptor(WString(u"Framework.Button"), WString(u"x"), WString(), WString(u"Main")));
    control->SetSkin(m_buttonSkin);
    ASSERT_EQ(Save(Application(u"Tessaly", {AppSkin(u"Main", {control})})), S_OK);
    const SkinJson entry = ReadJson(Descriptor()).at("skins")[0].at("subControls")[0];
    ASSERT_TRUE(entry.contains("layout"));
    // The default layout still writes all four placement members: position, size, minSize and
    // maxSize.
    EXPECT_EQ(entry.at("layout").at("xPlacement").size(), 4u);
    // No createParams member is written when the control has none.
    EXPECT_FALSE(entry.contains("createParams"));
}

}  // namespace
}  // namespace Orvo
