/*
 * Tests for the control-class manifest, a JSON file that pairs each control class name with a C++
 * class and base class, and for the registration header generated from it. Each ManifestExport
 * test gets a fresh scratch skin-source folder and keeps top-level control descriptors alive
 * through Use. Then it runs the export and compares the written file with an expected fixture, so
 * Use must come before the export it should affect. Reading goes through nlohmann::json and lets
 * its exceptions reach the caller. The free tests cover the helpers behind the export: guessing
 * C++ names, applying manifest values, ordering names, making identifiers and checking dotted
 * names.
 */
#include "Tools/ControlClassManifest.h"

#include <nlohmann/json.hpp>

#include "ExportFixture.h"
#include "Tools/GeneratedText.h"

namespace Orvo {
namespace {

using namespace Orvo::Testing;
using SkinUtils::ControlClassInfo;
using SkinUtils::ControlClassManifest;

// Path relative to the scratch folder's root, where both export and read look for the manifest.
constexpr const char* kManifest = "AppSkins/Application.classes";
// The generated header, also relative to the scratch root, that ExportControlClassRegistrations
// writes from the manifest.
constexpr const char* kRegistrations = "GeneratedCode/ControlClassRegistrations.h";

// Top-level controls of the given classes, alive for the test: the manifest is made from the classes the
// live control descriptors use.
class ManifestExport : public ::testing::Test {
protected:
    // Controls accumulate for the fixture's life, so a second call adds to the first; an empty
    // owner class with skin "Main" makes each a top-level control.
    void Use(std::initializer_list<const char16_t*> classNames) {
        for (const char16_t* className : classNames) {
            m_controls.Add(MakeControl(className, u"control", u"", u"Main"));
        }
    }

    // Declared before m_controls, so the folder is set up first and outlives the descriptors; its
    // destructor clears the process's folder setting and deletes the files.
    SkinSourceScope source{"manifest"};

private:
    // Holding the references is what keeps the classes "in use" for every export the test runs.
    RCPtrArray<LControlDescriptor> m_controls;
};

// Expected order is by UTF-16 code unit, and each C++ class and base is the guessed one that the
// ClassInfoGuess table pins down, such as LMyApp_Dialog2 with LDialog.
TEST_F(ManifestExport, WritesNewClassesInCodeUnitOrderWithGuessedValues) {
    Use({u"Framework.Button", u"MyApp.MainPanel", u"MyApp.Dialog2", u"MyApp.TabControlView"});
    EXPECT_EQ(SkinUtils::ExportControlClassManifest(), S_OK);
    EXPECT_EQ(source.Read(kManifest), Fixture("manifest_three.classes"));
}

// A lone Framework class gives the empty manifest. The second export still holds the button, since
// Use only adds, yet its output is the one-class fixture.
TEST_F(ManifestExport, WritesOneClassAndNoClass) {
    Use({u"Framework.Button"});
    EXPECT_EQ(SkinUtils::ExportControlClassManifest(), S_OK);
    EXPECT_EQ(source.Read(kManifest), Fixture("manifest_empty.classes"));
    Use({u"MyApp.Knob"});
    EXPECT_EQ(SkinUtils::ExportControlClassManifest(), S_OK);
    EXPECT_EQ(source.Read(kManifest), Fixture("manifest_one.classes"));
}

// The hand-edited manifest is on disk before the export, so its surviving entries keep their place
// ahead of newly found classes, and entries whose class no control uses are dropped.
TEST_F(ManifestExport, KeepsHandEditedEntriesFirstAndDropsUnusedOnes) {
    source.Write(kManifest, Fixture("manifest_edited.classes"));
    Use({u"MyApp.MainPanel", u"MyApp.Dialog2"});
    EXPECT_EQ(SkinUtils::ExportControlClassManifest(), S_OK);
    EXPECT_EQ(source.Read(kManifest), Fixture("manifest_reexport.classes"));
}

// A quote and a backslash in the class name must survive the JSON round trip unchanged. In the
// registration header they must appear as a C++ literal with each one escaped by a backslash.
TEST_F(ManifestExport, EscapedNamesReadBackUnchanged) {
    Use({u"My\"App\\.X"});
    EXPECT_EQ(SkinUtils::ExportControlClassManifest(), S_OK);
    ControlClassManifest manifest;
    ASSERT_EQ(SkinUtils::ReadControlClassManifest(manifest), S_OK);
    ASSERT_EQ(manifest.GetCount(), 1);
    EXPECT_EQ(manifest[0].name, NString("My\"App\\.X"));
    EXPECT_EQ(SkinUtils::ExportControlClassRegistrations(), S_OK);
    EXPECT_NE(source.Read(kRegistrations).find("u\"My\\\"App\\\\.X\""), std::string::npos);
}

// Timestamps are backdated by a day so that any rewrite would show even on a coarse file clock;
// S_FALSE signals that the content was unchanged and nothing was written.
TEST_F(ManifestExport, UnchangedFilesAreLeftUntouched) {
    Use({u"MyApp.MainPanel"});
    ASSERT_EQ(SkinUtils::ExportControlClassManifest(), S_OK);
    ASSERT_EQ(SkinUtils::ExportControlClassRegistrations(), S_OK);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    for (const char* file : {kManifest, kRegistrations}) {
        std::filesystem::last_write_time(source.Root() / file, old);
    }
    EXPECT_EQ(SkinUtils::ExportControlClassManifest(), S_FALSE);
    EXPECT_EQ(SkinUtils::ExportControlClassRegistrations(), S_FALSE);
    for (const char* file : {kManifest, kRegistrations}) {
        EXPECT_EQ(std::filesystem::last_write_time(source.Root() / file), old) << file;
    }
}

// No controls are in use here, so the registration list comes only from the manifest on disk, in
// its entry order.
TEST_F(ManifestExport, RegistrationSourceListsTheManifestInItsOrder) {
    source.Write(kManifest, Fixture("manifest_edited.classes"));
    EXPECT_EQ(SkinUtils::ExportControlClassRegistrations(), S_OK);
    EXPECT_EQ(source.Read(kRegistrations), Fixture("ControlClassRegistrations.h"));
}

// A missing manifest is not an error: the export still succeeds and writes a function with an
// empty body.
TEST_F(ManifestExport, MissingManifestGivesAnEmptyRegistrationFunction) {
    EXPECT_EQ(SkinUtils::ExportControlClassRegistrations(), S_OK);
    EXPECT_EQ(source.Read(kRegistrations),
              "static void RegisterControlClasses(const ControlFactoryRCPtr & controlFactoryRCPtr)\n{\n}\n");
}

// Each bad input raises its own nlohmann exception: a missing "C++ Base Class" key gives
// out_of_range, a number where a string belongs gives type_error, and truncated text gives
// parse_error. A document without "classes" reads as an empty manifest.
TEST_F(ManifestExport, MalformedManifestsRaiseTheJsonErrors) {
    ControlClassManifest manifest;
    source.Write(kManifest, R"({"classes": [{"Name": "A", "C++ Class": "LA"}]})");
    EXPECT_THROW(SkinUtils::ReadControlClassManifest(manifest), nlohmann::json::out_of_range);
    source.Write(kManifest, R"({"classes": [{"Name": 1, "C++ Class": "LA", "C++ Base Class": "LB"}]})");
    EXPECT_THROW(SkinUtils::ReadControlClassManifest(manifest), nlohmann::json::type_error);
    source.Write(kManifest, "{");
    EXPECT_THROW(SkinUtils::ReadControlClassManifest(manifest), nlohmann::json::parse_error);
    source.Write(kManifest, R"({"other": []})");
    EXPECT_EQ(SkinUtils::ReadControlClassManifest(manifest), S_OK);
    EXPECT_EQ(manifest.GetCount(), 0);
}

// Without a skin-source folder nothing is written anywhere, the working directory included.
TEST(ManifestWithoutSkinSources, WritesNothing) {
    // With the folder cleared, every entry point returns E_FAIL, and the checks look for relative
    // folders in the working directory.
    SkinUtils::SetSkinSourceFolder(WString());
    EXPECT_EQ(SkinUtils::ExportControlClassManifest(), E_FAIL);
    EXPECT_EQ(SkinUtils::ExportControlClassRegistrations(), E_FAIL);
    ControlClassManifest manifest;
    EXPECT_EQ(SkinUtils::ReadControlClassManifest(manifest), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists("AppSkins"));
    EXPECT_FALSE(std::filesystem::exists("GeneratedCode"));
}

struct GuessCase {
    const char16_t* className;
    const char* cppClass;
    const char* cppBaseClass;
};

class ClassInfoGuess : public ::testing::TestWithParam<GuessCase> {};

// An empty manifest forces every value to come from the guess rather than from a listed entry.
TEST_P(ClassInfoGuess, NamesTheClassAndItsBase) {
    ControlClassInfo info;
    SkinUtils::GetControlClassInfo(GetParam().className, ControlClassManifest(), info);
    EXPECT_EQ(info.cppClass, NString(GetParam().cppClass));
    EXPECT_EQ(info.cppBaseClass, NString(GetParam().cppBaseClass));
}

// The cases show case-sensitive matching: "dialog" falls back to LControl while "Dialog2" gives
// LDialog. PanelDialog gives LDialog, so the later word wins, and a leading digit stays ("3D"
// gives L3D_Knob).
INSTANTIATE_TEST_SUITE_P(Table, ClassInfoGuess,
                         ::testing::Values(GuessCase{u"MyApp.Dialog2", "LMyApp_Dialog2", "LDialog"},
                                           GuessCase{u"MyApp.MainPanel", "LMyApp_MainPanel", "LPanel"},
                                           GuessCase{u"MyApp.TabControlView", "LMyApp_TabControlView", "LScrollView"},
                                           GuessCase{u"MyApp.PanelDialog", "LMyApp_PanelDialog", "LDialog"},
                                           GuessCase{u"MyApp.TabControl", "LMyApp_TabControl", "LTabControl"},
                                           GuessCase{u"MyApp.dialog", "LMyApp_dialog", "LControl"},
                                           GuessCase{u"3D.Knob", "L3D_Knob", "LControl"},
                                           // Framework classes go by the names the framework gives them.
                                           GuessCase{u"Framework.Label", "LLabel", "LControl"},
                                           GuessCase{u"Framework.listbox2ColumnSortable", "LMultiColumnListBox",
                                                     "LControl"},
                                           GuessCase{u"Framework.ControlEditorDialog.ClassEditPanel",
                                                     "LScrollView", "LDialog"}));

// The guess alone would give LMyApp_MainPanel and LPanel; a listed entry's own values replace it.
TEST(ClassInfoFromManifest, ListedClassesKeepTheirValues) {
    ControlClassManifest manifest;
    manifest.Add(ControlClassInfo{NString("MyApp.MainPanel"), NString("LMainPanel"), NString("LScrollView")});
    ControlClassInfo info;
    SkinUtils::GetControlClassInfo(u"MyApp.MainPanel", manifest, info);
    EXPECT_EQ(info.name, NString("MyApp.MainPanel"));
    EXPECT_EQ(info.cppClass, NString("LMainPanel"));
    EXPECT_EQ(info.cppBaseClass, NString("LScrollView"));
}

// Manifest order C, Gone, A with names A, B, C, D gives CABD. Listed names come first in manifest
// order, "Gone" is skipped because no name matches it, and the unlisted B and D keep their order
// after them.
TEST(OrderClassNames, ListedNamesComeFirstInManifestOrder) {
    ControlClassManifest manifest;
    for (const char* name : {"C", "Gone", "A"}) {
        manifest.Add(ControlClassInfo{NString(name), NString("L"), NString("L")});
    }
    StringArray names;
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) {
        names.Add(WString(name));
    }
    SkinUtils::OrderClassNamesByManifest(manifest, names);
    std::u16string order;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        order += std::u16string(names[static_cast<uint32_t>(i)].View());
    }
    EXPECT_EQ(order, u"CABD");
}

// A leading digit gets a "_" prefix, and "-" and "." become "_". Empty text gives "_". Each byte
// of a multi-byte UTF-8 character becomes its own "_", so the two-byte é turns "été" into "__t__".
TEST(CppIdentifier, ReplacesWhatCannotStandInAnIdentifier) {
    const std::pair<const char*, const char*> cases[] = {
        {"9Lives", "_9Lives"}, {"a-b.c", "a_b_c"}, {"", "_"}, {"L3D.Knob", "L3D_Knob"}, {"\xC3\xA9t\xC3\xA9", "__t__"}};
    for (const auto& [text, identifier] : cases) {
        EXPECT_EQ(SkinUtils::MakeCppIdentifier(NString(text)), NString(identifier)) << text;
    }
}

// Runs of ASCII letters, digits and underscores joined by single dots pass, a leading digit
// included. Empty names, leading, trailing or doubled dots, other punctuation, spaces and
// non-ASCII fail.
TEST(DottedIdentifier, AcceptsOnlyDotJoinedIdentifierRuns) {
    for (const char16_t* name : {u"MyApp.MainPanel", u"Framework.Button", u"3D.Knob", u"Single", u"a_b.c1.D"}) {
        EXPECT_TRUE(SkinUtils::IsDottedIdentifier(name)) << WString(name).ToUTF8().GetString();
    }
    for (const char16_t* name : {u"", u".A", u"A.", u"A..B", u"A-B", u"A B", u"A\"B", u"A\\B", u"\u00e9t\u00e9"}) {
        EXPECT_FALSE(SkinUtils::IsDottedIdentifier(name)) << WString(name).ToUTF8().GetString();
    }
}

}  // namespace
}  // namespace Orvo
