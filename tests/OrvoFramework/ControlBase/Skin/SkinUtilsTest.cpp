/*
 * Tests for SkinUtils: the process-wide skin-source folder, the folder layout below it, the search
 * for control skin files and their suffix variants, the splitting of skin file names, and the
 * copying and listing of registered skin descriptors. The folder setting is global, so each
 * fixture clears it in SetUp or TearDown to leave no folder set for the next test. File searches
 * go first through MakeSkinFileStem, which turns a class or skin name into one safe file name.
 * They then look in "AppSkins" before "SharedComponents/Skins" and score the "--"-suffixed
 * variants against the wanted suffixes.
 */
#include "ControlBase/Skin/SkinUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ControlBase/Skin/JsonTextFile.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/NonClientList.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"

namespace Orvo {
namespace {

using Testing::ScratchFolder;

struct SkinFileCase {
    const char* skinName;
    const char* file;  // below the skin-source folder
};

// Parameterised cases are labelled in test output by their file path.
void PrintTo(const SkinFileCase& skinCase, std::ostream* out) { *out << skinCase.file; }

// A control skin file is found under the name the writer gives it, in "AppSkins" before the shared skins.
class SkinFileSearch : public ::testing::TestWithParam<SkinFileCase> {
protected:
    void SetUp() override { SkinUtils::SetSkinSourceFolder(source.Text()); }
    // Clearing the folder keeps later tests from searching this test's scratch folder.
    void TearDown() override { SkinUtils::SetSkinSourceFolder(WString()); }

    ScratchFolder source{"skin-utils"};
};

TEST_P(SkinFileSearch, FindsTheFileTheWriterNames) {
    // Only the file's existence matters, so "{}" is enough content.
    source.Write(GetParam().file, "{}");
    const WString found = SkinUtils::FindSkinFile(WString(u"Framework.Label"), WString(GetParam().skinName), StringArray());
    const std::string expected = (source.Path() / GetParam().file).string();
    EXPECT_EQ(std::string(found.ToUTF8().GetString()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkinFileSearch,
    ::testing::Values(SkinFileCase{"Caption", "AppSkins/Framework.Label/Caption.skn"},
                      SkinFileCase{"Odd<1>:\"a/b\\c|?*", "AppSkins/Framework.Label/Odd#1###a#b#c###.skn"},
                      SkinFileCase{"Shared/One", "SharedComponents/Skins/Framework.Label/Shared#One.skn"}));

TEST(SkinFileSearchStem, AgreesWithTheWriterAndNeverLeavesTheClassFolder) {
    ScratchFolder source{"skin-utils-stem"};
    SkinUtils::SetSkinSourceFolder(source.Text());
    // Separators in the name must not climb out of the class folder.
    const WString name(u"../../Escape");
    // The file is written under the stem that MakeSkinFileStem gives, so the search must agree
    // with it.
    source.Write("AppSkins/Framework.Label/" + std::string(MakeSkinFileStem(name).ToUTF8().GetString()) + ".skn", "{}");
    // This file at the root is a decoy that an unsafe path join would find.
    source.Write("Escape.skn", "{}");
    const WString found = SkinUtils::FindSkinFile(WString(u"Framework.Label"), name, StringArray());
    const WString missing = SkinUtils::FindSkinFile(WString(u"Framework.Label"), WString(u"Absent"), StringArray());
    SkinUtils::SetSkinSourceFolder(WString());
    EXPECT_EQ(std::string(found.ToUTF8().GetString()),
              (source.Path() / "AppSkins/Framework.Label/..#..#Escape.skn").string());
    // A name with no file gives an empty path, not an error.
    EXPECT_TRUE(missing.IsEmpty());
}

TEST(SkinFileStem, IsAlwaysOneNameInsideItsFolder) {
    // Separators become '#'. Names made only of one or two dots become all '#', so "." and ".."
    // cannot name the folder itself or its parent, while "..." stays as it is.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Framework.Label", u"Framework.Label"}, {u"..", u"##"},   {u".", u"#"},
        {u"../evil", u"..#evil"},                 {u"a/b\\c", u"a#b#c"}, {u"...", u"..."},
    };
    for (const auto& [name, stem] : cases) {
        EXPECT_TRUE(MakeSkinFileStem(WString(name)) == stem) << std::string(WString(name).ToUTF8().GetString());
    }
}

TEST(SkinFileSearchStem, KeepsAnOddClassNameInsideTheSkinFolder) {
    ScratchFolder source{"skin-utils-class-stem"};
    SkinUtils::SetSkinSourceFolder(source.Text());
    // The class name is stemmed as well: "../Other" becomes the folder "..#Other" inside AppSkins.
    source.Write("AppSkins/..#Other/Plain.skn", "{}");
    // A decoy at the place the raw class name would reach.
    source.Write("Other/Plain.skn", "{}");
    const WString found = SkinUtils::FindSkinFile(WString(u"../Other"), WString(u"Plain"), StringArray());
    SkinUtils::SetSkinSourceFolder(WString());
    EXPECT_EQ(std::string(found.ToUTF8().GetString()), (source.Path() / "AppSkins/..#Other/Plain.skn").string());
}

// Builds a StringArray from literals so table cases can list suffixes briefly.
StringArray Texts(const std::vector<const char16_t*>& texts) {
    StringArray array;
    for (const char16_t* text : texts) {
        array.Add(WString(text));
    }
    return array;
}

// Turns a StringArray into a vector of strings so gtest can compare and print whole lists.
std::vector<std::u16string> Units(const StringArray& array) {
    std::vector<std::u16string> units;
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        units.emplace_back(array[static_cast<uint32_t>(i)].View());
    }
    return units;
}

std::string Utf8(const WString& text) { return text.ToUTF8().GetString(); }

// Every test starts and ends without a skin-source folder, as the shipped program runs.
class SkinSourceFolderTest : public ::testing::Test {
protected:
    void SetUp() override { SkinUtils::SetSkinSourceFolder(WString()); }
    void TearDown() override { SkinUtils::SetSkinSourceFolder(WString()); }
    // Gives the expected absolute path of a file below the scratch skin-source folder.
    std::string Below(const std::string& relative) const { return (source.Path() / relative).string(); }

    ScratchFolder source{"skin-source"};
};

TEST_F(SkinSourceFolderTest, WithoutAFolderNothingIsLookedForAnywhere) {
    // Files that would be found at the root of the file system are never asked for.
    const std::function<WString()> folders[] = {
        SkinUtils::GetAppSkinsFolder,        SkinUtils::GetImagesFolder,       SkinUtils::GetGeneratedCodeFolder,
        SkinUtils::GetSharedImagesFolder,    SkinUtils::GetSharedLooksFolder,  SkinUtils::GetSharedNonClientListsFolder,
        SkinUtils::GetSharedSkinsFolder,     SkinUtils::GetSharedPartsFolder,
    };
    EXPECT_FALSE(SkinUtils::HasSkinSourceFolder());
    for (const auto& folder : folders) {
        EXPECT_TRUE(folder().IsEmpty()) << Utf8(folder());
    }
    EXPECT_TRUE(SkinUtils::GetLookFilePath(WString(u"tmp")).IsEmpty());
    StringArray suffixes;
    // With no folder set, the suffix search also returns empty.
    EXPECT_TRUE(SkinUtils::FindSkinFile(WString(u"tmp"), WString(u"Knob"), suffixes).IsEmpty());
}

TEST_F(SkinSourceFolderTest, FolderMustBeAbsoluteAndLosesTrailingSeparators) {
    // Trailing separators are stripped, so the stored folder matches the plain path.
    EXPECT_TRUE(SkinUtils::SetSkinSourceFolder(source.Text() + WString(u"//")));
    EXPECT_EQ(Utf8(SkinUtils::GetSkinSourceFolder()), source.Path().string());
    // The root is accepted as an argument, but it leaves no skin-source folder set.
    EXPECT_TRUE(SkinUtils::SetSkinSourceFolder(WString(u"/")));
    EXPECT_FALSE(SkinUtils::HasSkinSourceFolder()) << "the root is no skin-source folder";
    // A relative path is refused, and no folder is set afterwards.
    EXPECT_FALSE(SkinUtils::SetSkinSourceFolder(WString(u"relative/skins")));
    EXPECT_FALSE(SkinUtils::HasSkinSourceFolder());
}

TEST_F(SkinSourceFolderTest, FoldersLieBelowTheSkinSourceFolder) {
    SkinUtils::SetSkinSourceFolder(source.Text());
    // Every folder is a fixed path below the skin-source folder; the shared ones lie under
    // "SharedComponents".
    const std::pair<std::function<WString()>, const char*> folders[] = {
        {SkinUtils::GetAppSkinsFolder, "AppSkins"},
        {SkinUtils::GetImagesFolder, "Images"},
        {SkinUtils::GetGeneratedCodeFolder, "GeneratedCode"},
        {SkinUtils::GetSharedImagesFolder, "SharedComponents/Images"},
        {SkinUtils::GetSharedLooksFolder, "SharedComponents/Looks"},
        {SkinUtils::GetSharedNonClientListsFolder, "SharedComponents/NonClientLists"},
        {SkinUtils::GetSharedSkinsFolder, "SharedComponents/Skins"},
        {SkinUtils::GetSharedPartsFolder, "SharedComponents/Parts"},
    };
    for (const auto& [folder, relative] : folders) {
        EXPECT_EQ(Utf8(folder()), Below(relative));
    }
}

// Parts use ".vpt", looks ".lkd" and non-client lists ".ncl" in their shared folders.
TEST_F(SkinSourceFolderTest, ComponentFilesAreFoundOnlyWhenTheyAreFiles) {
    SkinUtils::SetSkinSourceFolder(source.Text());
    source.Write("SharedComponents/Parts/Knob.vpt", "{}");
    source.Write("SharedComponents/Looks/Frame.lkd/inside", "{}");  // a folder named like the file
    source.Write("SharedComponents/NonClientLists/Edge.ncl", "{}");
    EXPECT_EQ(Utf8(SkinUtils::GetPartFilePath(WString(u"Knob"))), Below("SharedComponents/Parts/Knob.vpt"));
    EXPECT_TRUE(SkinUtils::GetPartFilePath(WString(u"Absent")).IsEmpty());
    // "Frame.lkd" exists only as a folder, so the look lookup gives empty.
    EXPECT_TRUE(SkinUtils::GetLookFilePath(WString(u"Frame")).IsEmpty());
    EXPECT_EQ(Utf8(SkinUtils::GetNonClientListFilePath(WString(u"Edge"))), Below("SharedComponents/NonClientLists/Edge.ncl"));
}

struct VariantCase {
    const char* title;
    std::vector<const char16_t*> wanted;
    std::vector<const char*> files;  // below the skin-source folder
    const char* chosen;              // empty: none
};

void PrintTo(const VariantCase& variantCase, std::ostream* out) { *out << variantCase.title; }

// The variant of a control skin's file that fits the application skin's suffixes best.
class SkinFileVariants : public SkinSourceFolderTest, public ::testing::WithParamInterface<VariantCase> {};

// Every case searches class "Framework.Button" for skin "Knob", so the files in the table differ
// only in suffixes, case and folder.
TEST_P(SkinFileVariants, ChooseTheBestScoringFile) {
    SkinUtils::SetSkinSourceFolder(source.Text());
    for (const char* file : GetParam().files) {
        source.Write(file, "{}");
    }
    StringArray wanted = Texts(GetParam().wanted);
    const WString found = SkinUtils::FindSkinFile(WString(u"Framework.Button"), WString(u"Knob"), wanted);
    const std::string chosen = GetParam().chosen;
    EXPECT_EQ(Utf8(found), chosen.empty() ? std::string() : Below(chosen));
}

// Variants are named "Knob--A_B.skn". A file scores only if each of its suffixes is wanted, and
// the plain file scores lowest but still counts. The first wanted suffix outweighs the later ones,
// and having more wanted suffixes raises the score. On equal scores AppSkins wins, but a
// higher-scoring shared file beats a plain AppSkins file. Name and suffixes ignore case, while
// ".skn" must match exactly.
INSTANTIATE_TEST_SUITE_P(
    Table, SkinFileVariants,
    ::testing::Values(
        VariantCase{"the first suffix weighs most",
                    {u"Dark", u"Large"},
                    {"AppSkins/Framework.Button/Knob.skn", "AppSkins/Framework.Button/Knob--Large.skn",
                     "AppSkins/Framework.Button/Knob--Dark.skn"},
                    "AppSkins/Framework.Button/Knob--Dark.skn"},
        VariantCase{"every wanted suffix beats the others",
                    {u"Dark", u"Large"},
                    {"AppSkins/Framework.Button/Knob--Dark.skn", "AppSkins/Framework.Button/Knob--Dark_Large.skn",
                     "AppSkins/Framework.Button/Knob--Large.skn"},
                    "AppSkins/Framework.Button/Knob--Dark_Large.skn"},
        VariantCase{"a suffix that is not wanted rules a file out",
                    {u"Dark"},
                    {"AppSkins/Framework.Button/Knob--Dark_Large.skn"},
                    ""},
        VariantCase{"the plain file is the fallback",
                    {u"Dark"},
                    {"AppSkins/Framework.Button/Knob--Dark_Large.skn", "AppSkins/Framework.Button/Knob.skn"},
                    "AppSkins/Framework.Button/Knob.skn"},
        VariantCase{"no suffixes want the plain file",
                    {},
                    {"AppSkins/Framework.Button/Knob--Dark.skn", "AppSkins/Framework.Button/Knob.skn"},
                    "AppSkins/Framework.Button/Knob.skn"},
        VariantCase{"name and suffixes ignore case",
                    {u"dark"},
                    {"AppSkins/Framework.Button/knob--DARK.skn"},
                    "AppSkins/Framework.Button/knob--DARK.skn"},
        VariantCase{"the extension is exact and the name whole",
                    {u"Dark"},
                    {"AppSkins/Framework.Button/Knob--Dark.SKN", "AppSkins/Framework.Button/KnobBig.skn"},
                    ""},
        VariantCase{"application skins come first among equal scores",
                    {u"Dark"},
                    {"SharedComponents/Skins/Framework.Button/Knob--Dark.skn",
                     "AppSkins/Framework.Button/Knob--Dark.skn"},
                    "AppSkins/Framework.Button/Knob--Dark.skn"},
        VariantCase{"a better shared variant beats a plain application file",
                    {u"Dark"},
                    {"SharedComponents/Skins/Framework.Button/Knob--Dark.skn", "AppSkins/Framework.Button/Knob.skn"},
                    "SharedComponents/Skins/Framework.Button/Knob--Dark.skn"}));

// The skin-source folder is unset here, so FindBestSkinFile searches only the folders passed in,
// and an empty list finds nothing. The empty suffixes are removed from the caller's array in
// place.
TEST_F(SkinSourceFolderTest, EmptySuffixesLeaveTheCallersList) {
    source.Write("Skins/Knob--Dark.skn", "{}");
    StringArray wanted = Texts({u"", u"Dark", u""});
    const WString found = SkinUtils::FindBestSkinFile(WString(u"Knob"), wanted, Texts({}));
    EXPECT_TRUE(found.IsEmpty());
    EXPECT_EQ(Units(wanted), std::vector<std::u16string>{u"Dark"});

    StringArray folders;
    folders.Add(source.Text() + WString(u"/Skins"));
    EXPECT_EQ(Utf8(SkinUtils::FindBestSkinFile(WString(u"Knob"), wanted, folders)), Below("Skins/Knob--Dark.skn"));
}

// Both files match equally, and "Knob--Dark.skn" wins because 'K' (0x4B) comes before 'k' (0x6B).
TEST_F(SkinSourceFolderTest, EqualScoresInOneFolderGoToTheFirstNameInCodeUnitOrder) {
    source.Write("Skins/knob--dark.skn", "{}");
    source.Write("Skins/Knob--Dark.skn", "{}");
    StringArray folders;
    folders.Add(source.Text() + WString(u"/Skins"));
    StringArray wanted = Texts({u"Dark"});
    EXPECT_EQ(Utf8(SkinUtils::FindBestSkinFile(WString(u"Knob"), wanted, folders)), Below("Skins/Knob--Dark.skn"));
}

// With 63 wanted suffixes even the plain file is not found, while 62 still finds it.
TEST_F(SkinSourceFolderTest, MoreSuffixesThanAScoreCanWeighFindNothing) {
    source.Write("Skins/Knob.skn", "{}");
    StringArray folders;
    folders.Add(source.Text() + WString(u"/Skins"));
    StringArray wanted;
    for (int i = 0; i < 63; ++i) {
        wanted.Add(WString::FromInt64(i, 0));
    }
    EXPECT_TRUE(SkinUtils::FindBestSkinFile(WString(u"Knob"), wanted, folders).IsEmpty());
    wanted.SetCount(62);
    EXPECT_EQ(Utf8(SkinUtils::FindBestSkinFile(WString(u"Knob"), wanted, folders)), Below("Skins/Knob.skn"));
}

// A skin name that itself holds the "--" separator cannot be told apart from a suffixed name, so
// it finds nothing even though "A--B.skn" exists. An empty name also finds nothing.
TEST_F(SkinSourceFolderTest, ASkinNameWithTheSuffixSeparatorHasNoFile) {
    source.Write("Skins/A--B.skn", "{}");
    StringArray folders;
    folders.Add(source.Text() + WString(u"/Skins"));
    StringArray none;
    EXPECT_TRUE(SkinUtils::FindBestSkinFile(WString(u"A--B"), none, folders).IsEmpty());
    EXPECT_TRUE(SkinUtils::FindBestSkinFile(WString(), none, folders).IsEmpty());
}

struct FileNameCase {
    const char16_t* path;
    ORVORESULT result;
    const char16_t* name;
    std::vector<std::u16string> suffixes;
};

void PrintTo(const FileNameCase& nameCase, std::ostream* out) { *out << Utf8(WString(nameCase.path)); }

class SkinFileNames : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(SkinFileNames, SplitIntoNameAndSuffixes) {
    // Stale values show that both outputs are overwritten on every call, including a failing one.
    WString name(u"stale");
    StringArray suffixes = Texts({u"stale"});
    EXPECT_EQ(SkinUtils::ParseSkinFileName(WString(GetParam().path), name, suffixes), GetParam().result);
    EXPECT_TRUE(name == GetParam().name);
    EXPECT_EQ(Units(suffixes), GetParam().suffixes);
}

// Folders are dropped and the text after the first "--" splits at each '_' into suffixes:
// "Dark__Large" gives "Dark" and "_Large", and "Knob--" gives one empty suffix. Dots before ".skn"
// stay in the name. A missing name, a wrong-case extension or any text after ".skn" fails with
// E_INVALIDARG and leaves both outputs empty.
INSTANTIATE_TEST_SUITE_P(
    Table, SkinFileNames,
    ::testing::Values(FileNameCase{u"/s/AppSkins/C/Knob.skn", S_OK, u"Knob", {}},
                      FileNameCase{u"Knob--Dark_Large.skn", S_OK, u"Knob", {u"Dark", u"Large"}},
                      FileNameCase{u"Knob--Dark__Large.skn", S_OK, u"Knob", {u"Dark", u"_Large"}},
                      FileNameCase{u"Knob--.skn", S_OK, u"Knob", {u""}},
                      FileNameCase{u"a.b--x.skn", S_OK, u"a.b", {u"x"}},
                      FileNameCase{u"--Dark.skn", E_INVALIDARG, u"", {}},
                      FileNameCase{u"Knob.SKN", E_INVALIDARG, u"", {}},
                      FileNameCase{u"/s/.skn", E_INVALIDARG, u"", {}},
                      FileNameCase{u"Knob.skn.bak", E_INVALIDARG, u"", {}}));

// The skin registry and the identifier pool are process-wide, so each test must leave both counts
// as it found them once its descriptors are released.
class RegisteredSkins : public ::testing::Test {
protected:
    void SetUp() override {
        m_skins = LSkinDescriptor::GetRegistry().GetCount();
        m_identifiers = SkinIdentifierPool::GetEntries().GetCount();
    }
    void TearDown() override {
        EXPECT_EQ(LSkinDescriptor::GetRegistry().GetCount(), m_skins);
        EXPECT_EQ(SkinIdentifierPool::GetEntries().GetCount(), m_identifiers);
    }

    // One look entry overrides the non-client list with the default one, so a copy can be checked
    // for dropping overrides.
    static RCPtr<LSkinDescriptor> MakeSkin(const char16_t* name) {
        RCPtr<LSkinDescriptor> skin(new LSkinDescriptor(name, u"Test.Knob", nullptr));
        RCPtr<LSkinDescriptor::LookList> looks(new LSkinDescriptor::LookList());
        RCPtr<LLookDescriptor> entry = LLookDescriptor::Create(LLookDescriptorBase::CreateUnregistered(u"look"));
        entry->SetOverrides(nullptr, LNonClientList::GetDefault(), nullptr);
        looks->Add(entry);
        skin->SetLooks(looks);
        return skin;
    }

private:
    int32_t m_skins = 0;
    int32_t m_identifiers = 0;
};

// The copy is a separate descriptor that shares the identifier and sub-controls. Its look entries
// are new objects that carry no non-client override.
TEST_F(RegisteredSkins, CopyIsAPrivateDuplicateWithoutOverrides) {
    RCPtr<LSkinDescriptor> original = MakeSkin(u"Round");
    RCPtr<LSkinDescriptor> copy = CopySkinDescriptor(WString(u"Test.Knob"), WString(u"Round"));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), original.Get());
    EXPECT_EQ(copy->GetSkinIdentifier().Get(), original->GetSkinIdentifier().Get());
    EXPECT_EQ(copy->GetSubControls().Get(), original->GetSubControls().Get());
    ASSERT_EQ(copy->GetLooks()->GetCount(), 1);
    EXPECT_NE((*copy->GetLooks())[0].Get(), (*original->GetLooks())[0].Get());
    EXPECT_FALSE((*copy->GetLooks())[0]->GetNonClientList());
}

// An unknown skin name or class gives null and adds no identifier to the pool.
TEST_F(RegisteredSkins, CopyOfAnUnknownSkinIsNullAndLeavesThePool) {
    RCPtr<LSkinDescriptor> original = MakeSkin(u"Round");
    const int32_t pooled = SkinIdentifierPool::GetEntries().GetCount();
    EXPECT_FALSE(CopySkinDescriptor(WString(u"Test.Knob"), WString(u"Square")));
    EXPECT_FALSE(CopySkinDescriptor(WString(u"Test.Other"), WString(u"Round")));
    EXPECT_EQ(SkinIdentifierPool::GetEntries().GetCount(), pooled);
}

TEST_F(RegisteredSkins, SkinNamesOfAClassAreSortedOnce) {
    RCPtr<LSkinDescriptor> round = MakeSkin(u"Round");
    RCPtr<LSkinDescriptor> again = MakeSkin(u"Round");
    RCPtr<LSkinDescriptor> flat = MakeSkin(u"Flat");
    StringArray names = Texts({u"stale"});
    // The two "Round" descriptors count once, the result is sorted, and the stale entry is
    // replaced.
    EXPECT_EQ(SkinUtils::GetSkinNames(WString(u"Test.Knob"), names), 2);
    EXPECT_EQ(Units(names), (std::vector<std::u16string>{u"Flat", u"Round"}));
    // A class with no registered skins gives 0.
    EXPECT_EQ(SkinUtils::GetSkinNames(WString(u"Test.None"), names), 0);
}

}  // namespace
}  // namespace Orvo
