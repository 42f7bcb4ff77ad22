/*
 * Tests for generating skeleton C++ sources: the header and source templates are filled for each
 * application class that a skin uses and the manifest lists. The results go under
 * AppSkins/SkeletonSources, along with an include list under GeneratedCode. The SkeletonExport
 * fixture writes a manifest with awkward entries, both templates and the GeneratedCode folder, and
 * builds a main panel whose children have clashing and unusual names. Further tests cover
 * generating one class's source text directly, collecting descriptors of a class from a tree, and
 * the ReplaceAll text helper.
 */
#include "Tools/SkeletonSources.h"

#include <cctype>
#include <regex>
#include <set>

#include "ExportFixture.h"
#include "Tools/GeneratedText.h"

namespace Orvo {
namespace {

using namespace Orvo::Testing;

constexpr const char* kManifest = "AppSkins/Application.classes";
constexpr const char* kSkeletons = "AppSkins/SkeletonSources/";
constexpr const char* kIncludeList = "GeneratedCode/AppControls_pch.h";
constexpr const char* kTemplates = "SharedComponents/SkeletonTemplates/";

// Builds one JSON class entry by plain concatenation, so the arguments must not need JSON
// escaping.
std::string ManifestEntry(const char* name, const char* cppClass, const char* base) {
    return std::string("{\"Name\": \"") + name + "\", \"C++ Class\": \"" + cppClass + "\", \"C++ Base Class\": \"" +
           base + "\"}";
}

// The application "MyApp": a main panel holding a button, a sub-panel, two buttons without a name and a button
// whose name differs from the first one's only in case.
class SkeletonExport : public ::testing::Test {
protected:
    SkeletonExport() {
        // The C++ class names handed to the generator as the framework's own; LOutside is left out
        // so that a base outside both the list and the application can be tested.
        for (const char16_t* name : {u"LButton", u"LPanel", u"LControl", u"LDialog"}) {
            frameworkClasses.Add(WString(name));
        }
        // Besides used classes, the manifest lists an unused one and C++ names without the L
        // prefix, with a namespace, with template arguments, and with path separators. It also
        // lists a second name mapped to LMainPanel.
        source.Write(kManifest, "{\"classes\": [" + ManifestEntry("Framework.Button", "LButton", "LControl") + "," +
                                    ManifestEntry("MyApp.MainPanel", "LMainPanel", "LPanel") + "," +
                                    ManifestEntry("MyApp.SubPanel", "LSubPanel", "LMainPanel") + "," +
                                    ManifestEntry("MyApp.Unused", "LUnused", "LControl") + "," +
                                    ManifestEntry("MyApp.Plain", "Foo", "LControl") + "," +
                                    ManifestEntry("MyApp.Qualified", "Orvo::LFoo", "LControl") + "," +
                                    ManifestEntry("MyApp.Template", "LList<X>", "LControl") + "," +
                                    ManifestEntry("MyApp.Escape", "L../../Escape", "LControl") + "," +
                                    ManifestEntry("MyApp.Again", "LMainPanel", "LPanel") + "]}");
        source.Write(std::string(kTemplates) + "HeaderTemplate.h", Fixture("skeleton/HeaderTemplate.h.txt"));
        source.Write(std::string(kTemplates) + "SourceTemplate.cpp", Fixture("skeleton/SourceTemplate.cpp.txt"));
        // The include list is written into this folder; a later test removes it to make that write
        // fail.
        std::filesystem::create_directories(source.Root() / "GeneratedCode");

        // The children add a button, a sub-panel whose name starts with a digit, two unnamed
        // buttons, and "OkButton", which differs from "okButton" only in case.
        RCPtr<LControlDescriptor> panel = MakeControl(u"MyApp.MainPanel", u"mainPanel", u"", u"Main");
        AddChild(panel, u"Framework.Button", u"okButton");
        AddChild(panel, u"MyApp.SubPanel", u"2ndPage");
        AddChild(panel, u"Framework.Button", u"");
        AddChild(panel, u"Framework.Button", u"");
        AddChild(panel, u"Framework.Button", u"OkButton");
        RCPtrArray<LControlDescriptor> controls;
        controls.Add(panel);
        RCPtrArray<LAppSkin> skins;
        skins.Add(MakeAppSkin(u"Main", nullptr, controls));
        application = LApplicationDescriptor::Create(WString(u"MyApp"), skins);
    }

    std::string Skeleton(const std::string& name) const { return source.Read(std::string(kSkeletons) + name); }
    bool HasSkeleton(const std::string& name) const { return source.Exists(std::string(kSkeletons) + name); }

    SkinSourceScope source{"skeleton"};
    StringArray frameworkClasses;
    RCPtr<LApplicationDescriptor> application;
};

// SubPanel is used only as a child, yet it gets a skeleton too, so classes are found anywhere in
// the control tree.
TEST_F(SkeletonExport, FillsTheTemplatesForEveryUsedClass) {
    EXPECT_EQ(SkinUtils::GenerateSkeletonSources(*application, frameworkClasses), S_OK);
    EXPECT_EQ(Skeleton("MainPanel.h"), Fixture("skeleton/MainPanel.h.expected"));
    EXPECT_EQ(Skeleton("MainPanel.cpp"), Fixture("skeleton/MainPanel.cpp.expected"));
    // A base of the application's own keeps the include of its header.
    EXPECT_EQ(Skeleton("SubPanel.h"), Fixture("skeleton/SubPanel.h.expected"));
    EXPECT_TRUE(HasSkeleton("SubPanel.cpp"));
}

// The class with path separators must not leave a header at the scratch root or in AppSkins, where
// "../" parts of its name could point.
TEST_F(SkeletonExport, IncludeListNamesEveryEligibleClassOnce) {
    EXPECT_EQ(SkinUtils::GenerateSkeletonSources(*application, frameworkClasses), S_OK);
    EXPECT_EQ(source.Read(kIncludeList), Fixture("skeleton/AppControls_pch.h.expected"));
    // Only classes whose skeleton was made are included: unused, framework, qualified and template classes get
    // neither a skeleton nor an include line.
    for (const char* name : {"Unused.h", "Button.h", "Foo.h", "oo.h", "List<X>.h"}) {
        EXPECT_FALSE(HasSkeleton(name)) << name;
    }
    EXPECT_FALSE(source.Exists("Escape.h"));
    EXPECT_FALSE(source.Exists("AppSkins/Escape.h"));
}

// Only the application's own classes get a header to include: a base that is neither one of them nor in the
// framework's list (LControl, which no skin registers) is not included by a name no file has.
TEST_F(SkeletonExport, ABaseWithoutASkeletonHeaderIsNotIncluded) {
    // Replaces the fixture's manifest with a single entry whose base is in neither the framework
    // list nor the manifest.
    source.Write(kManifest, "{\"classes\": [" + ManifestEntry("MyApp.MainPanel", "LMainPanel", "LOutside") + "]}");
    EXPECT_EQ(SkinUtils::GenerateSkeletonSources(*application, frameworkClasses), S_OK);
    const std::string header = Skeleton("MainPanel.h");
    EXPECT_NE(header.find("class LMainPanel : public LOutside"), std::string::npos) << header;
    EXPECT_EQ(header.find("#include"), std::string::npos) << header;
}

// The second run returns S_FALSE and leaves the unchanged include list untouched, while the
// skeleton is written again, as its changed timestamp shows.
TEST_F(SkeletonExport, SecondRunRewritesSkeletonsButLeavesTheIncludeList) {
    ASSERT_EQ(SkinUtils::GenerateSkeletonSources(*application, frameworkClasses), S_OK);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(source.Root() / kIncludeList, old);
    std::filesystem::last_write_time(source.Root() / kSkeletons / "MainPanel.h", old);
    EXPECT_EQ(SkinUtils::GenerateSkeletonSources(*application, frameworkClasses), S_FALSE);
    EXPECT_EQ(std::filesystem::last_write_time(source.Root() / kIncludeList), old);
    EXPECT_NE(std::filesystem::last_write_time(source.Root() / kSkeletons / "MainPanel.h"), old);
}

// Without the source template, a class gets neither file, not even its header, and the include
// list is still written and the result is S_OK.
TEST_F(SkeletonExport, MissingSourceTemplateWritesNoSkeletonButTheIncludeList) {
    std::filesystem::remove(source.Root() / kTemplates / "SourceTemplate.cpp");
    EXPECT_EQ(SkinUtils::GenerateSkeletonSources(*application, frameworkClasses), S_OK);
    EXPECT_FALSE(HasSkeleton("MainPanel.h"));
    EXPECT_FALSE(HasSkeleton("MainPanel.cpp"));
    EXPECT_TRUE(source.Exists(kIncludeList));
}

// Failing the include list makes the result E_FAIL, but the skeletons are written all the same.
TEST_F(SkeletonExport, MissingGeneratedCodeFolderFailsTheIncludeListOnly) {
    std::filesystem::remove_all(source.Root() / "GeneratedCode");
    EXPECT_EQ(SkinUtils::GenerateSkeletonSources(*application, frameworkClasses), E_FAIL);
    EXPECT_TRUE(HasSkeleton("MainPanel.cpp"));
}

// The member and handler names of children whose names clash as identifiers, or hold underscores: each is
// unique, and none is a name C++ reserves (two underscores in a row, or an underscore and a capital first).
TEST_F(SkeletonExport, ChildNamesGiveUniqueUnreservedIdentifiers) {
    RCPtr<LControlDescriptor> panel = MakeControl(u"MyApp.MainPanel", u"mainPanel", u"", u"Main");
    // Three unnamed children, a digit-only name, and names with doubled, leading and trailing
    // underscores or a leading "-". Two names are repeated, so identifiers collide unless the
    // generator keeps them apart.
    for (const char16_t* name : {u"", u"", u"", u"2", u"a__b", u"a_b", u"__x", u"-_x", u"_Ok", u"x_", u"x_", u"X_2"}) {
        AddChild(panel, u"Framework.Button", name);
    }
    const SkinUtils::ControlClassInfo entry{NString("MyApp.MainPanel"), NString("LMainPanel"), NString("LPanel")};
    // Returns the generated source text without writing a file, using an empty manifest.
    const std::string text = SkinUtils::GenerateSkeletonSource(entry, *panel, SkinUtils::ControlClassManifest());
    // Picks out member names of the form m…RCPtr and handler names of the form On…Notification
    // anywhere in the text.
    const std::regex identifier(R"(\b(?:m\w*RCPtr|On\w*Notification)\b)");
    std::set<std::string> members;
    std::set<std::string> handlers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), identifier); it != std::sregex_iterator(); ++it) {
        const std::string name = it->str();
        EXPECT_EQ(name.find("__"), std::string::npos) << name;
        EXPECT_FALSE(name[0] == '_' && std::isupper(static_cast<unsigned char>(name[1]))) << name;
        (name[0] == 'm' ? members : handlers).insert(name);
    }
    // Each child is bound, registered and handled once, under names of its own.
    EXPECT_EQ(members.size(), 12u) << text;
    EXPECT_EQ(handlers.size(), 12u) << text;
    // The first unnamed child becomes m_RCPtr and the second m_2RCPtr, and both are bound by the
    // empty name.
    EXPECT_NE(text.find("m_RCPtr = BindChild<LButton>(*this, u\"\");"), std::string::npos) << text;
    EXPECT_NE(text.find("m_2RCPtr = BindChild<LButton>(*this, u\"\");"), std::string::npos) << text;
}

// With no skin-source folder, generation fails and creates nothing relative to the working
// directory.
TEST(SkeletonWithoutSkinSources, WritesNothing) {
    SkinUtils::SetSkinSourceFolder(WString());
    const RCPtr<LApplicationDescriptor> application =
        LApplicationDescriptor::Create(WString(u"MyApp"), RCPtrArray<LAppSkin>());
    EXPECT_EQ(SkinUtils::GenerateSkeletonSources(*application, StringArray()), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists("AppSkins"));
}

// The tree has top A with children first (B, holding inner B) and other (C, holding deep B). Only
// first and deep are found, in that order: the search does not descend below a match.
TEST(CollectDescriptors, StopsAtTheFirstMatchOnEachBranch) {
    RCPtr<LControlDescriptor> top = MakeControl(u"A", u"top", u"", u"Main");
    RCPtr<LControlDescriptor> match = AddChild(top, u"B", u"first");
    AddChild(match, u"B", u"inner");
    RCPtr<LControlDescriptor> other = AddChild(top, u"C", u"other");
    RCPtr<LControlDescriptor> deep = AddChild(other, u"B", u"deep");
    RCPtrArray<LControlDescriptor> found;
    SkinUtils::CollectDescriptorsOfClass(top, WString(u"B"), found);
    ASSERT_EQ(found.GetCount(), 2);
    EXPECT_EQ(found[0].Get(), match.Get());
    EXPECT_EQ(found[1].Get(), deep.Get());
}

// "aXbXc" gives "aXXbXXc" instead of looping on the inserted X. Replacing each "$A$" in "$A$$A$"
// with two copies gives four, and an empty pattern leaves the text as it was.
TEST(ReplaceAllText, NeverSearchesInsertedText) {
    std::string text = "aXbXc";
    SkinUtils::ReplaceAll(text, "X", "XX");
    EXPECT_EQ(text, "aXXbXXc");
    text = "$A$$A$";
    SkinUtils::ReplaceAll(text, "$A$", "$A$$A$");
    EXPECT_EQ(text, "$A$$A$$A$$A$");
    SkinUtils::ReplaceAll(text, "", "y");
    EXPECT_EQ(text, "$A$$A$$A$$A$");
}

}  // namespace
}  // namespace Orvo
