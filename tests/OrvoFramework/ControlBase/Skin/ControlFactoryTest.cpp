/*
 * Exercises LControlFactory through fixtures that write descriptor files into a scratch folder and
 * load them with LoadApplication. Control classes are registered by name with creation functions.
 * Creating a control resolves the function and caches it in the descriptor, so later creation
 * works even from a factory with no registrations. Loading uses the JSON descriptor when it is
 * present and the three XML files otherwise. It picks a language from the locale list and resets
 * the current skin index. SaveAndLoad saves through the process-wide skin-source folder, reads the
 * result back, and checks that a second save gives the same bytes.
 */
#include "ControlBase/Skin/ControlFactory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"

namespace Orvo {
namespace {

using Testing::DescriptorFixture;
using Testing::ScratchFolder;

// Counts calls to MakeButton, so a test can prove that a cached function was reused; it is shared
// by every test in the binary and is reset before it is counted.
int g_buttonsMade = 0;

// Names the control after its descriptor, so a test can see which descriptor produced it.
RCPtr<LControl> MakeButton(const RCPtr<LControl>& parent, const RCPtr<LControlDescriptor>& descriptor,
                           const RCPtr<LRootWindow>&) {
    ++g_buttonsMade;
    return RCPtr<LControl>(new LControl(parent, descriptor->GetName()));
}

// Has a distinct address and a fixed name; it exists only to show that a later registration under
// the same class is ignored.
RCPtr<LControl> MakeOther(const RCPtr<LControl>& parent, const RCPtr<LControlDescriptor>&, const RCPtr<LRootWindow>&) {
    return RCPtr<LControl>(new LControl(parent, WString(u"other")));
}

// A control with a string table of its own, as creation from a descriptor gives it.
class ControlWithStrings : public LControl {
public:
    // Sets the inherited stringTable member directly, so GetControlStringTable can be tested
    // without loading any descriptor.
    ControlWithStrings(const RCPtr<LControl>& parent, const WString& name, const ConstRCPtr<LStringTable>& strings)
        : LControl(parent, name) {
        stringTable = strings;
    }
};

class ControlFactory : public ::testing::Test {
protected:
    // Rewrites Application.dsc on each call and then loads the folder, so a second call replaces
    // the descriptor the first one loaded.
    ORVORESULT LoadFixture(const Json& document, int32_t userLanguage = 9) {
        folder.Write("Application.dsc", document.dump());
        return factory->LoadApplication(folder.Text(), userLanguage);
    }

    ScratchFolder folder{"factory"};
    // Each test gets a fresh factory named Tessaly; the XML string table IDs below are keyed by
    // that name.
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
};

// Registering the same class twice still reports S_OK, but the lookup returns the first function,
// MakeButton, not MakeOther.
TEST_F(ControlFactory, TheFirstRegistrationWins) {
    EXPECT_EQ(factory->RegisterControlClass(WString(u"Framework.Button"), MakeButton), S_OK);
    EXPECT_EQ(factory->RegisterControlClass(WString(u"Framework.Button"), MakeOther), S_OK);
    ControlCreateFunction function = nullptr;
    EXPECT_EQ(factory->GetControlCreateFunction(WString(u"Framework.Button"), &function), S_OK);
    EXPECT_EQ(function, &MakeButton);
}

// Lookup is case-sensitive, so the lowercase name misses the registered one; the miss throws
// instead of returning an error code, and the message must match exactly.
TEST_F(ControlFactory, AnUnregisteredClassThrowsTheFixedRuntimeError) {
    factory->RegisterControlClass(WString(u"Framework.Button"), MakeButton);
    try {
        factory->GetControlCreateFunction(WString(u"framework.button"), nullptr);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Runtime Error : Orvo::LControlFactory::GetControlCreateFunction : "
                     "OrvoFramework\\ControlBase\\ControlFactory : Line 54");
    }
    // CreateControl on an unregistered class also throws, and it leaves the descriptor's cached
    // function null, so a failed attempt caches nothing.
    RCPtr<LControlDescriptor> descriptor(
        new LControlDescriptor(WString(u"Test.Unknown"), WString(u"x"), WString(u"Owner"), WString(u"Skin")));
    EXPECT_THROW(factory->CreateControl(ConstRCPtr<LControlDescriptor>(descriptor), LControlFactory::NullReference<LControl>()),
                 std::runtime_error);
    EXPECT_EQ(descriptor->GetCreateFunction(), nullptr);
}

// Registering MakeButton under Test.Panel makes it the function behind the fixture's mainControl,
// which is created here with the root window attached.
TEST_F(ControlFactory, CreationCachesTheFunctionInTheDescriptorAndAttachesRootWindows) {
    ASSERT_EQ(LoadFixture(DescriptorFixture()), S_OK);
    factory->RegisterControlClass(WString(u"Test.Panel"), MakeButton);
    const RCPtr<LRootWindow> window(new LRootWindow());
    // Reset after loading, because the global counter keeps whatever earlier tests left in it.
    g_buttonsMade = 0;
    const RCPtr<LControl> top = factory->CreateTopLevelControl(WString(u"mainControl"), window, nullptr);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetName(), WString(u"mainControl"));
    EXPECT_EQ(top->GetRootWindowRef(), window);
    const ConstRCPtr<LControlDescriptor> descriptor = factory->FindTopLevelDescriptor(WString(u"mainControl"), nullptr);
    EXPECT_EQ(descriptor->GetCreateFunction(), &MakeButton);

    // A second factory without registrations still creates from the cached function.
    ControlFactoryRCPtr other = LControlFactory::Create(WString(u"Other"));
    // The other factory has no registrations, so success here shows that CreateControl uses the
    // function cached in the descriptor; the count reaches 2, one call for top and one for child.
    const RCPtr<LControl> child = other->CreateControl(descriptor, top);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetParent(), top);
    EXPECT_EQ(g_buttonsMade, 2);
    // Top-level lookup is case-sensitive: MainControl finds nothing.
    EXPECT_FALSE(factory->FindTopLevelDescriptor(WString(u"MainControl"), nullptr));
}

TEST_F(ControlFactory, AClassRegisteredWithoutFunctionGivesNoControl) {
    ASSERT_EQ(LoadFixture(DescriptorFixture()), S_OK);
    // A null registration is accepted, and creation then returns a null control instead of
    // throwing as it does for an unregistered class.
    factory->RegisterControlClass(WString(u"Test.Panel"), nullptr);
    EXPECT_FALSE(factory->CreateTopLevelControl(WString(u"mainControl"), LControlFactory::NullReference<LRootWindow>(),
                                                nullptr));
}

// A null control, or a control with no child of that name, gives null; a matching child gives back
// the very table object it holds.
TEST_F(ControlFactory, ControlStringTablesNeedAControlAndAChild) {
    EXPECT_FALSE(factory->GetControlStringTable(LControlFactory::NullReference<LControl>(), WString(u"child")));
    RCPtr<LControl> parent(new LControl(nullptr, WString(u"parent")));
    EXPECT_FALSE(factory->GetControlStringTable(parent, WString(u"child")));
    const RCPtr<LStringTable> strings(new LStringTable({}));
    RCPtr<LControl> child(new ControlWithStrings(parent, WString(u"child"), strings));
    EXPECT_EQ(factory->GetControlStringTable(parent, WString(u"child")), strings);
    // ApplyTopLevelDescriptor rejects a null control with E_FAIL.
    EXPECT_EQ(factory->ApplyTopLevelDescriptor(LControlFactory::NullReference<LControl>()), E_FAIL);
}

// With nothing loaded there are no skins, no font and no string table, and the index is -1, unlike
// the 0 that every load leaves.
TEST_F(ControlFactory, BeforeAnyLoadThereIsNoCurrentSkin) {
    EXPECT_EQ(factory->GetSkinCount(), 0);
    WString family;
    float size = 0;
    int32_t style = 0;
    EXPECT_EQ(factory->GetSkinFont(family, size, style), E_FAIL);
    EXPECT_FALSE(factory->GetSkinStringTable());
    EXPECT_EQ(factory->GetCurrentSkinIndex(), -1);
}

// One case: the locale list written into the descriptor, the user language passed to
// LoadApplication, and the language that both the factory and the application descriptor must
// report.
struct LanguageCase {
    std::vector<uint32_t> locales;
    int32_t userLanguage;
    int32_t chosen;
};

class LanguageChoice : public ControlFactory, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoice, FollowsTheLocaleList) {
    Json document = DescriptorFixture();
    document["locales"] = GetParam().locales;
    ASSERT_EQ(LoadFixture(document, GetParam().userLanguage), S_OK);
    EXPECT_EQ(factory->GetCurrentLanguage(), GetParam().chosen);
    EXPECT_EQ(factory->GetApplicationDescriptor()->GetCurrentLanguage(), GetParam().chosen);
}

// An exact listed match wins (1031 in {9, 7, 1031}); 1031 with only {9, 7} yields 7, 1041 with
// only {9} yields 9, and 3084 with {9, 12} yields 12.
INSTANTIATE_TEST_SUITE_P(Table, LanguageChoice,
                         ::testing::Values(LanguageCase{{9, 7, 1031}, 1031, 1031}, LanguageCase{{9, 7}, 1031, 7},
                                           LanguageCase{{9}, 1041, 9}, LanguageCase{{9, 12}, 3084, 12}));

// Even a failed load resets the index from 5 to 0 and sets the storage kind to none; a successful
// JSON load also resets it, from 3 to 0.
TEST_F(ControlFactory, EveryLoadLeavesSkinIndexZero) {
    factory->SetCurrentSkinIndex(5);
    EXPECT_LT(factory->LoadApplication(folder.Text(), 9), 0);  // no descriptor there
    EXPECT_EQ(factory->GetCurrentSkinIndex(), 0);
    EXPECT_EQ(factory->GetStorageKind(), SKIN_STORAGE_NONE);
    factory->SetCurrentSkinIndex(3);
    ASSERT_EQ(LoadFixture(DescriptorFixture()), S_OK);
    EXPECT_EQ(factory->GetCurrentSkinIndex(), 0);
    EXPECT_EQ(factory->GetStorageKind(), SKIN_STORAGE_JSON);
}

TEST_F(ControlFactory, ASavedSkinIndexIsHeldToTheSkins) {
    EXPECT_EQ(factory->SelectSavedSkin(0), E_FAIL);  // nothing loaded: no skin to select
    Json document = DescriptorFixture();
    // Copies the first skin under a new name, so the descriptor has two skins, at indices 0 and 1.
    Json second = document["skins"][0];
    second["name"] = "Light";
    document["skins"].push_back(second);
    ASSERT_EQ(LoadFixture(document), S_OK);
    // Saved indices are clamped into range: -4 becomes 0, 1 stays 1, and 9 becomes the last index,
    // 1.
    for (const auto& [saved, selected] : {std::pair{-4, 0}, std::pair{1, 1}, std::pair{9, 1}}) {
        EXPECT_EQ(factory->SelectSavedSkin(saved), S_OK);
        EXPECT_EQ(factory->GetCurrentSkinIndex(), selected);
    }
    // An empty JSON object still loads with S_OK but has no skins, so selection fails again.
    ASSERT_EQ(LoadFixture(Json::parse("{}")), S_OK);
    EXPECT_EQ(factory->SelectSavedSkin(2), E_FAIL);
}

// The skin's size of 0.5 comes out as 9 points, and the style output keeps the caller's 7 when the
// skin font sets no style.
TEST_F(ControlFactory, SkinFontFallsBackToNinePoints) {
    Json document = DescriptorFixture();
    document["skins"][0]["font"] = {{"family", "Arial"}, {"size", 0.5}};
    ASSERT_EQ(LoadFixture(document), S_OK);
    WString family;
    float size = 0;
    int32_t style = 7;
    EXPECT_EQ(factory->GetSkinFont(family, size, style), S_OK);
    EXPECT_EQ(family, WString(u"Arial"));
    EXPECT_FLOAT_EQ(size, 9.0f);
    EXPECT_EQ(style, 7);
}

// With no skin-source folder set, saving returns E_FAIL, here with a null descriptor.
TEST_F(ControlFactory, SavingNeedsASkinSourceFolder) {
    EXPECT_EQ(factory->SaveApplication(nullptr), E_FAIL);
}

// The XML form: the application's own table under ("", application name), a top-level control's table
// under (application name, control) and a nested control's under (owner class, control).
constexpr const char* kXmlStrings = R"(<Tables>
  <StringTable ID="|Tessaly"><String ID="TITLE"><Locale LCID="9">Converter</Locale></String></StringTable>
  <StringTable ID="Tessaly|main"><String ID="LABEL"><Locale LCID="9">Main</Locale></String></StringTable>
  <StringTable ID="Test.Panel|okButton"><String ID="LABEL"><Locale LCID="9">OK</Locale></String></StringTable>
</Tables>)";
// The Classic skin uses the Sans font; its Test.Panel subcontrol main holds a nested skin with one
// Test.Button, okButton, whose strings are keyed by the owner class Test.Panel.
constexpr const char* kXmlSkins = R"(<Skins>
  <Skin Name="Classic" FontName="Sans" FontSize="10">
    <SubControl Class="Test.Panel" Name="main" LayoutOrder="0">
      <Skin Name="MainPanel"><SubControl Class="Test.Button" Name="okButton" LayoutOrder="0"/></Skin>
    </SubControl>
  </Skin>
</Skins>)";

std::string TextOf(const RCPtr<LStringTable>& table, const char16_t* key) {
    WString text;
    return table && table->GetString(key, text) ? std::string(text.ToUTF8().GetString()) : "<none>";
}

class XmlFallback : public ControlFactory {
protected:
    // Writes the three XML sources the loader falls back to; FrameworkStrings.xml holds an empty
    // table set.
    void WriteXmlForm() {
        folder.Write("StringTables.xml", kXmlStrings);
        folder.Write("FrameworkStrings.xml", "<Tables/>");
        folder.Write("Skins.xml", kXmlSkins);
    }
};

TEST_F(XmlFallback, WithoutAJsonDescriptorTheXmlFormLoads) {
    WriteXmlForm();
    // There is no Application.dsc, so the XML form is loaded; the language 1031 has no LCID entry
    // in the tables, yet the strings below still come from the LCID 9 entries.
    ASSERT_EQ(factory->LoadApplication(folder.Text(), 1031), S_OK);
    EXPECT_EQ(factory->GetStorageKind(), SKIN_STORAGE_XML);
    EXPECT_EQ(factory->GetCurrentSkinIndex(), 0);
    const RCPtr<LApplicationDescriptor> descriptor = factory->GetApplicationDescriptor();
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->GetName(), WString(u"Tessaly"));
    ASSERT_EQ(factory->GetSkinCount(), 1);
    const RCPtr<LAppSkin>& skin = descriptor->GetAppSkins()[0];
    // XML skin names carry no suffixes, unlike the JSON skin Dark--large.
    EXPECT_EQ(skin->GetName().name, WString(u"Classic"));
    EXPECT_EQ(skin->GetName().suffixes.GetCount(), 0);
    ASSERT_TRUE(skin->GetFont());
    EXPECT_EQ(skin->GetFont()->family, WString(u"Sans"));
    // The application's own table is the one stored under an empty owner and the application name.
    EXPECT_EQ(TextOf(factory->GetSkinStringTable(), u"TITLE"), "Converter");

    const ConstRCPtr<LControlDescriptor> main = factory->FindTopLevelDescriptor(WString(u"main"), nullptr);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetClassName(), WString(u"Test.Panel"));
    EXPECT_EQ(TextOf(main->GetStringTable(), u"LABEL"), "Main");
    ASSERT_EQ(main->GetSkin()->GetSubControls()->GetCount(), 1);
    const RCPtr<LControlDescriptor>& okButton = (*main->GetSkin()->GetSubControls())[0];
    EXPECT_EQ(TextOf(okButton->GetStringTable(), u"LABEL"), "OK");
    // Every holder has its own copy, with English behind the factory's language.
    EXPECT_NE(okButton->GetStringTable().Get(), main->GetStringTable().Get());
    EXPECT_EQ(okButton->GetStringTable()->secondaryLanguage, 9);
}

// With both forms present the JSON descriptor is loaded, as the JSON fixture's Dark skin shows.
TEST_F(XmlFallback, AJsonDescriptorIsPreferred) {
    WriteXmlForm();
    ASSERT_EQ(LoadFixture(DescriptorFixture()), S_OK);
    EXPECT_EQ(factory->GetStorageKind(), SKIN_STORAGE_JSON);
    EXPECT_EQ(factory->GetApplicationDescriptor()->GetAppSkins()[0]->GetName().name, WString(u"Dark"));
}

// Each pass writes the full XML set and deletes one file, and a fresh factory keeps out the state
// of the previous pass; losing either source fails the whole load.
TEST_F(XmlFallback, AMissingSourceBuildsNoDescriptor) {
    for (const char* missing : {"StringTables.xml", "Skins.xml"}) {
        WriteXmlForm();
        std::filesystem::remove(folder.Path() / missing);
        ControlFactoryRCPtr fresh = LControlFactory::Create(WString(u"Tessaly"));
        EXPECT_LT(fresh->LoadApplication(folder.Text(), 9), 0) << missing;
        EXPECT_EQ(fresh->GetStorageKind(), SKIN_STORAGE_NONE) << missing;
        EXPECT_FALSE(fresh->GetApplicationDescriptor()) << missing;
    }
}

// Reads the file's bytes unchanged; a missing file gives an empty string.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Saving goes to the skin-source folder, and loading reads from there what was saved.
class SaveAndLoad : public ControlFactory {
protected:
    // Clears the process-wide skin-source folder, so later tests neither save into nor load from
    // this test's folder.
    ~SaveAndLoad() override { SkinUtils::SetSkinSourceFolder(WString()); }

    // Sets the global folder before creating the factory, which then saves to and loads from that
    // folder.
    ControlFactoryRCPtr SourceFactory() {
        SkinUtils::SetSkinSourceFolder(source.Text());
        return LControlFactory::Create(WString(u"Tessaly"));
    }
    // SaveApplication writes the descriptor to AppSkins/Application.dsc under the source folder.
    std::filesystem::path SavedDescriptor() const { return source.Path() / "AppSkins" / "Application.dsc"; }

    ScratchFolder source{"factory-source"};
};

// Loads at language 7, saves, reloads through a second factory, and saves again; the second save
// must produce identical text.
TEST_F(SaveAndLoad, WhatIsSavedLoadsBackAndSavesTheSame) {
    ASSERT_EQ(LoadFixture(DescriptorFixture(), 7), S_OK);
    const ControlFactoryRCPtr writer = SourceFactory();
    ASSERT_EQ(writer->SaveApplication(factory->GetApplicationDescriptor()), S_OK);
    const std::string saved = FileText(SavedDescriptor());
    ASSERT_FALSE(saved.empty());

    const ControlFactoryRCPtr reader = SourceFactory();
    // While the skin-source folder is set, loading with the path :: reads the descriptor that was
    // just saved there.
    ASSERT_EQ(reader->LoadApplication(WString(u"::"), 7), S_OK);
    EXPECT_EQ(reader->GetStorageKind(), SKIN_STORAGE_JSON);
    EXPECT_EQ(reader->GetCurrentLanguage(), 7);
    const RCPtr<LApplicationDescriptor> loaded = reader->GetApplicationDescriptor();
    ASSERT_EQ(loaded->GetAppSkins().GetCount(), 1);
    EXPECT_EQ(loaded->GetAppSkins()[0]->GetName().GetFullName(), WString(u"Dark--large"));
    const ConstRCPtr<LControlDescriptor> main = reader->FindTopLevelDescriptor(WString(u"mainControl"), nullptr);
    ASSERT_TRUE(main);
    // At language 7 the label reads Hallo, so the language chosen at load decides which text the
    // table returns.
    EXPECT_EQ(TextOf(main->GetStringTable(), u"LABEL"), "Hallo");
    ASSERT_EQ(main->GetSkin()->GetSubControls()->GetCount(), 2);

    // Removing the first save ensures the comparison reads a file written by the second save.
    std::filesystem::remove_all(source.Path() / "AppSkins");
    ASSERT_EQ(reader->SaveApplication(loaded), S_OK);
    EXPECT_TRUE(FileText(SavedDescriptor()) == saved);
}

// The path :: maps the skins source to the name ::APP_SKINS, while ::x is used as a folder with
// each file name appended after a slash.
TEST(ControlFactoryXmlSources, ResourceRootOrFolder) {
    WString strings, framework, skins;
    LControlFactory::GetXmlSourcePaths(WString(u"::"), strings, framework, skins);
    EXPECT_EQ(skins, WString(u"::APP_SKINS"));
    LControlFactory::GetXmlSourcePaths(WString(u"::x"), strings, framework, skins);
    EXPECT_EQ(strings, WString(u"::x/StringTables.xml"));
}

}  // namespace
}  // namespace Orvo
