#include "ControlBase/Skin/ApplicationDescriptor.h"

#include <gtest/gtest.h>

#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "support/StandInApplication.h"

namespace Orvo {
namespace {

// Keeps the given order, which matters because suffix lists compare in order.
StringArray Names(std::initializer_list<const char16_t*> texts) {
    StringArray names;
    for (const char16_t* text : texts) {
        names.Add(WString(text));
    }
    return names;
}

// Builds a table with a single key whose only text is the English one.
RCPtr<LStringTable> MakeTable(const char16_t* key, const char16_t* english) {
    LStringTable::EntryMap entries;
    entries[WString(key)].texts[kLanguageEnglish] = WString(english);
    return RCPtr<LStringTable>(new LStringTable(entries));
}

class ApplicationDescriptorTest : public ::testing::Test {
protected:
    // Together with TearDown this acts as a leak check: any descriptor still alive after a test
    // keeps the registry count above this value.
    void SetUp() override { m_descriptors = LControlDescriptor::GetRegistry().GetCount(); }
    void TearDown() override { EXPECT_EQ(LControlDescriptor::GetRegistry().GetCount(), m_descriptors); }

    static RCPtr<LControlDescriptor> MakeTopLevel(const char16_t* name) {
        // Keyed under a placeholder skin name until the application skin re-keys it under its full name.
        RCPtr<LControlDescriptor> d(new LControlDescriptor(u"Panel", name, u"", u"Pending"));
        // The skin set on the next lines is what gives the control a sub-control list, so
        // MakeChild results can be inserted under it; its look list is empty but present.
        d->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
        RCPtr<LSkinDescriptor> skin(new LSkinDescriptor(u"Main", u"Panel", nullptr));
        skin->SetLooks(RCPtr<LookList>(new LookList()));
        d->SetSkin(skin);
        return d;
    }

    // Owner class "Panel" and owner skin "Main" match the class and skin MakeTopLevel sets up; the
    // child gets a layout but no skin of its own.
    static RCPtr<LControlDescriptor> MakeChild(const char16_t* name) {
        RCPtr<LControlDescriptor> d(new LControlDescriptor(u"Button", name, u"Panel", u"Main"));
        d->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
        return d;
    }

    // Every skin gets a new default font; the table defaults to none and the control list to
    // empty.
    static RCPtr<LAppSkin> MakeSkin(const char16_t* name, std::initializer_list<const char16_t*> suffixes,
                                    std::initializer_list<RCPtr<LControlDescriptor>> controls = {},
                                    const RCPtr<LStringTable>& table = nullptr) {
        RCPtrArray<LControlDescriptor> list;
        for (const RCPtr<LControlDescriptor>& control : controls) {
            list.Add(control);
        }
        return LAppSkin::Create(AppSkinName(WString(name), Names(suffixes)), LFontDescriptor::Create(), table, list);
    }

    // Every application shares one name, so equality tests can only differ in locales and skins.
    static RCPtr<LApplicationDescriptor> MakeApplication(std::initializer_list<RCPtr<LAppSkin>> skins) {
        RCPtrArray<LAppSkin> list;
        for (const RCPtr<LAppSkin>& skin : skins) {
            list.Add(skin);
        }
        return LApplicationDescriptor::Create(u"Tessaly", list);
    }

private:
    int32_t m_descriptors = 0;
};

// One row of the full-name table: the base name, its suffixes and the expected joined text.
struct FullNameCase {
    const char16_t* name;
    std::vector<const char16_t*> suffixes;
    const char16_t* fullName;
};

class AppSkinFullName : public ::testing::TestWithParam<FullNameCase> {};

TEST_P(AppSkinFullName, JoinsSuffixesAfterTheSeparator) {
    AppSkinName name;
    name.name = WString(GetParam().name);
    for (const char16_t* suffix : GetParam().suffixes) {
        name.suffixes.Add(WString(suffix));
    }
    // The joined text is the name alone without suffixes; otherwise "--" and then the suffixes
    // joined by "_", e.g. Main with (Dark, Large) gives "Main--Dark_Large". An empty name still
    // gets the separator: "--a_b".
    EXPECT_TRUE(name.GetFullName() == GetParam().fullName);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppSkinFullName,
                         ::testing::Values(FullNameCase{u"Main", {}, u"Main"}, FullNameCase{u"Main", {u"x"}, u"Main--x"},
                                           FullNameCase{u"Main", {u"Dark", u"Large"}, u"Main--Dark_Large"},
                                           FullNameCase{u"", {u"a", u"b"}, u"--a_b"}));

// One row of the equality table: the other skin's name and suffixes, and whether it should match
// Main with (a, b).
struct SkinNameCase {
    const char16_t* otherName;
    std::vector<const char16_t*> otherSuffixes;
    bool equal;
};

// Compared with "Main" and the suffixes (a, b).
class AppSkinNameEquality : public ::testing::TestWithParam<SkinNameCase> {};

TEST_P(AppSkinNameEquality, IgnoresCaseButNotSuffixOrder) {
    const AppSkinName mine(WString(u"Main"), Names({u"a", u"b"}));
    StringArray suffixes;
    for (const char16_t* suffix : GetParam().otherSuffixes) {
        suffixes.Add(WString(suffix));
    }
    const AppSkinName other(WString(GetParam().otherName), suffixes);
    // Both directions are checked, so IsEqual must give the same answer either way round.
    EXPECT_EQ(mine.IsEqual(other), GetParam().equal);
    EXPECT_EQ(other.IsEqual(mine), GetParam().equal);
}

// Case is ignored in name and suffixes ("MAIN" with A, B matches), but reversed suffixes, a
// missing suffix, a longer name and an extra empty suffix all fail.
INSTANTIATE_TEST_SUITE_P(Cases, AppSkinNameEquality,
                         ::testing::Values(SkinNameCase{u"MAIN", {u"A", u"B"}, true}, SkinNameCase{u"Main", {u"b", u"a"}, false},
                                           SkinNameCase{u"Main", {u"a"}, false}, SkinNameCase{u"Mainx", {u"a", u"b"}, false},
                                           SkinNameCase{u"Main", {u"a", u"b", u""}, false}));

TEST_F(ApplicationDescriptorTest, CreateKeysTopLevelControlsUnderTheFullName) {
    RCPtr<LControlDescriptor> control = MakeTopLevel(u"mainControl");
    RCPtr<LAppSkin> skin = MakeSkin(u"Main", {u"Dark"}, {control});
    // Creating the skin re-keys the control from its "Pending" placeholder to "-App-:" plus the
    // full skin name plus the control name.
    EXPECT_TRUE(control->GetIdentifier()->GetText() == u"-App-:Main--Dark:mainControl");
    // ToString gives only the base name, without the suffixes.
    EXPECT_TRUE(skin->ToString() == u"Main");
    // The skin's own string table is keyed like a control named "-Root-".
    EXPECT_TRUE(skin->GetStringTableIdentifier()->GetText() == u"-App-:Main--Dark:-Root-");
    EXPECT_EQ(skin->FindControl(u"mainControl"), 0);
    // FindControl returns the index in the top-level list, and -1 here shows it matches names with
    // case.
    EXPECT_EQ(skin->FindControl(u"MainControl"), -1);

    RCPtr<LApplicationDescriptor> application = MakeApplication({skin});
    // A new application starts with the single locale 9, which is also its current language.
    EXPECT_EQ(application->GetLocales().GetCount(), 1);
    EXPECT_EQ(application->GetLocales()[0], 9u);
    EXPECT_EQ(application->GetCurrentLanguage(), 9);
}

TEST_F(ApplicationDescriptorTest, FindAppSkinIgnoresCaseAndPrefersTheLaterMatch) {
    RCPtr<LAppSkin> plain = MakeSkin(u"Main", {});
    RCPtr<LAppSkin> dark = MakeSkin(u"Main", {u"Dark"});
    RCPtr<LAppSkin> later = MakeSkin(u"MAIN", {u"dark"});
    RCPtr<LApplicationDescriptor> application = MakeApplication({plain, dark, later});
    // Names match without regard to case: "main" without suffixes finds only the plain skin.
    EXPECT_EQ(application->FindAppSkin(AppSkinName(u"main", {})).Get(), plain.Get());
    // Both dark and later match "main--DARK"; the later one in the list is returned.
    EXPECT_EQ(application->FindAppSkin(AppSkinName(u"main", Names({u"DARK"}))).Get(), later.Get());
    // No match gives a null pointer.
    EXPECT_FALSE(application->FindAppSkin(AppSkinName(u"main", Names({u"Light"}))));
}

// One row of the language table: the listed locales, the requested user language, the language
// expected to be chosen, and the return code.
struct LocaleCase {
    std::vector<unsigned long> locales;
    int32_t userLanguage;
    int32_t chosen;
    ORVORESULT result;
};

class ApplicationLanguages : public ApplicationDescriptorTest, public ::testing::WithParamInterface<LocaleCase> {};

// The chosen language has to reach the application, the skin's table, the top-level control's
// table and the child's table, with 9 as the child's secondary language.
TEST_P(ApplicationLanguages, ChooseTheListedLanguageOrItsPrimaryOrEnglish) {
    RCPtr<LControlDescriptor> control = MakeTopLevel(u"main");
    control->SetStringTable(MakeTable(u"LABEL", u"Main"));
    RCPtr<LControlDescriptor> child = MakeChild(u"ok");
    child->SetStringTable(MakeTable(u"LABEL", u"OK"));
    control->InsertSubControl(child);
    RCPtr<LApplicationDescriptor> application =
        MakeApplication({MakeSkin(u"Main", {}, {control}, MakeTable(u"TITLE", u"Tessaly"))});
    // Clears the default locale 9 so the list holds exactly the case's locales.
    application->GetLocales().SetCount(0);
    for (unsigned long locale : GetParam().locales) {
        application->GetLocales().Add(locale);
    }
    // Rows: 1031 is listed and is chosen with S_OK; with only 9 and 7 listed, 1031 gives 7 with
    // S_OK; with only 9 listed, 1041 gives 9 and E_FAIL.
    EXPECT_EQ(application->SetLanguages(GetParam().userLanguage, 9), GetParam().result);
    EXPECT_EQ(application->GetCurrentLanguage(), GetParam().chosen);
    EXPECT_EQ(application->GetAppSkins()[0]->GetStringTable()->primaryLanguage, GetParam().chosen);
    EXPECT_EQ(control->GetStringTable()->primaryLanguage, GetParam().chosen);
    EXPECT_EQ(child->GetStringTable()->primaryLanguage, GetParam().chosen);
    EXPECT_EQ(child->GetStringTable()->secondaryLanguage, 9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplicationLanguages,
                         ::testing::Values(LocaleCase{{9, 7, 1031}, 1031, 1031, S_OK}, LocaleCase{{9, 7}, 1031, 7, S_OK},
                                           LocaleCase{{9}, 1041, 9, E_FAIL}));

// a holds {9, 12} (the default 9 plus 12) and b holds {12, 9}, so order does not count.
TEST_F(ApplicationDescriptorTest, EqualityTreatsLocalesAsASetOfEqualSize) {
    RCPtr<LApplicationDescriptor> a = MakeApplication({});
    RCPtr<LApplicationDescriptor> b = MakeApplication({});
    a->GetLocales().Add(12);
    b->GetLocales().SetCount(0);
    b->GetLocales().Add(12);
    b->GetLocales().Add(9);
    EXPECT_TRUE(a->IsEqual(b.Get()));

    // twice holds {9, 9}. Both lists have two entries and every entry of twice occurs in a, so
    // twice equals a; 12 does not occur in twice, so a does not equal twice.
    RCPtr<LApplicationDescriptor> twice = MakeApplication({});
    twice->GetLocales().Add(9);
    EXPECT_TRUE(twice->IsEqual(a.Get()));
    EXPECT_FALSE(a->IsEqual(twice.Get()));
    // A null argument never compares equal.
    EXPECT_FALSE(a->IsEqual(static_cast<const LApplicationDescriptor*>(nullptr)));
}

TEST_F(ApplicationDescriptorTest, EqualityComparesSkinsInOrder) {
    RCPtr<LAppSkin> main = MakeSkin(u"Main", {}, {}, MakeTable(u"K", u"v"));
    RCPtr<LAppSkin> dark = MakeSkin(u"Dark", {}, {}, MakeTable(u"K", u"v"));
    RCPtr<LAppSkin> mainAgain = MakeSkin(u"MAIN", {}, {}, MakeTable(u"K", u"v"));
    // Skin names compare without case, so Main and MAIN count as the same skin.
    EXPECT_TRUE(MakeApplication({main, dark})->IsEqual(MakeApplication({mainAgain, dark}).Get()));
    // The same skins in another order make the applications differ.
    EXPECT_FALSE(MakeApplication({main, dark})->IsEqual(MakeApplication({dark, main}).Get()));
    RCPtr<LAppSkin> noTable = MakeSkin(u"Main", {});
    // A skin with a string table differs from the same skin without one.
    EXPECT_FALSE(MakeApplication({main})->IsEqual(MakeApplication({noTable}).Get()));
}

// A missing font or table equals a missing one and differs from a present one, in both directions.
TEST_F(ApplicationDescriptorTest, EqualityTakesAMissingFontOrTableAsEqualOnlyToAMissingOne) {
    const struct {
        bool fontA, fontB, tableA, tableB, equal;
    } cases[] = {
        {false, false, false, false, true}, {true, true, true, true, true},     {false, false, true, true, true},
        {true, true, false, false, true},   {true, false, true, true, false},   {false, true, true, true, false},
        {true, true, true, false, false},   {true, true, false, true, false},
    };
    // Each row builds two one-skin applications and clears a skin's font where its flag says there
    // is none.
    for (const auto& c : cases) {
        RCPtr<LAppSkin> a = MakeSkin(u"Main", {}, {}, c.tableA ? MakeTable(u"K", u"v") : nullptr);
        RCPtr<LAppSkin> b = MakeSkin(u"Main", {}, {}, c.tableB ? MakeTable(u"K", u"v") : nullptr);
        if (!c.fontA) {
            a->SetFont(nullptr);
        }
        if (!c.fontB) {
            b->SetFont(nullptr);
        }
        const RCPtr<LApplicationDescriptor> first = MakeApplication({a});
        const RCPtr<LApplicationDescriptor> second = MakeApplication({b});
        // The four flags are printed so a failure shows which row it came from.
        EXPECT_EQ(first->IsEqual(second.Get()), c.equal) << c.fontA << c.fontB << c.tableA << c.tableB;
        EXPECT_EQ(second->IsEqual(first.Get()), c.equal) << c.fontA << c.fontB << c.tableA << c.tableB;
        // The editor's baseline is a deep copy: it must equal its source whatever the skin lacks.
        EXPECT_TRUE(CloneApplicationDescriptor(first)->IsEqual(first.Get()));
    }
}

// Three controls share a name: first and twin have equal tables, other has different text, and two
// more skins carry the skinning name in different case.
TEST_F(ApplicationDescriptorTest, CollectingSkipsTheEditorsSkinAndSharesEqualTables) {
    RCPtr<LControlDescriptor> first = MakeTopLevel(u"main");
    first->SetStringTable(MakeTable(u"LABEL", u"Main"));
    RCPtr<LControlDescriptor> twin = MakeTopLevel(u"main");
    twin->SetStringTable(MakeTable(u"LABEL", u"Main"));
    RCPtr<LControlDescriptor> other = MakeTopLevel(u"main");
    other->SetStringTable(MakeTable(u"LABEL", u"Other"));
    RCPtr<LControlDescriptor> editor = MakeTopLevel(u"dialog");
    editor->SetStringTable(MakeTable(u"EDITOR", u"x"));
    RCPtr<LControlDescriptor> lowerEditor = MakeTopLevel(u"dialog2");
    lowerEditor->SetStringTable(MakeTable(u"LOWER", u"x"));
    RCPtr<LApplicationDescriptor> application =
        MakeApplication({MakeSkin(u"Main", {}, {first, twin, other}), MakeSkin(u"Framework.Skinning", {}, {editor}),
                         MakeSkin(u"framework.skinning", {}, {lowerEditor})});

    StringTableCollection collection;
    // The return and the collection size are 2: first and twin's equal tables count once, other's
    // counts once, and both skinning skins are skipped despite the case difference.
    EXPECT_EQ(application->CollectStringTables(collection, true), 2);
    EXPECT_EQ(collection.size(), 2u);
    // Collecting makes twin point at the very table object first holds.
    EXPECT_EQ(twin->GetStringTable().Get(), first->GetStringTable().Get());
    EXPECT_NE(other->GetStringTable().Get(), first->GetStringTable().Get());

    const std::set<WString> ids = application->GetStringIds();
    // GetStringIds does not skip the skinning skins: it yields LABEL, EDITOR and LOWER.
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.count(WString(u"EDITOR")), 1u);
    EXPECT_EQ(ids.count(WString(u"LOWER")), 1u);
}

TEST_F(ApplicationDescriptorTest, FindStringTableGoesOnPastASkinWithoutTable) {
    RCPtr<LControlDescriptor> control = MakeTopLevel(u"main");
    RCPtr<LControlDescriptor> child = MakeChild(u"ok");
    child->SetStringTable(MakeTable(u"LABEL", u"OK"));
    control->InsertSubControl(child);
    RCPtr<LAppSkin> withoutTable = MakeSkin(u"Bare", {});
    RCPtr<LApplicationDescriptor> application = MakeApplication({withoutTable, MakeSkin(u"Main", {}, {control})});

    // The bare skin has no table, so its slot is empty; the search still goes on to the next skin
    // for the following lookup.
    EXPECT_FALSE(application->FindStringTable(withoutTable->GetStringTableIdentifier()));
    // FindStringTable returns a reference to the stored pointer, which reaches the table of a
    // child nested under a top-level control.
    RCPtr<LStringTable>& slot = application->FindStringTable(child->GetIdentifier());
    EXPECT_EQ(slot.Get(), child->GetStringTable().Get());
    // Assigning through the slot replaces the child's own table, as the lookup below shows.
    slot = MakeTable(u"LABEL", u"Replaced");
    WString text;
    ASSERT_TRUE(child->GetStringTable()->GetString(u"LABEL", text));
    EXPECT_TRUE(text == u"Replaced");
}

// Adds a factory and an application built on it, which the searches use to reach the installed
// application descriptor.
class ApplicationSearches : public ApplicationDescriptorTest {
protected:
    void SetUp() override {
        ApplicationDescriptorTest::SetUp();
        m_factory = LControlFactory::Create(WString(u"Tessaly"));
        m_app = Testing::StandInApplication::Create(m_factory);
    }
    void TearDown() override {
        // The application and factory are released before the base TearDown runs its registry
        // count check.
        m_app = nullptr;
        m_factory = nullptr;
        ApplicationDescriptorTest::TearDown();
    }
    // The searches reach the descriptor through the application object's factory.
    ControlFactoryRCPtr m_factory;
    RCPtr<Testing::StandInApplication> m_app;
};

TEST_F(ApplicationSearches, FindByPathReturnsThePartFoundBeforeAMissingName) {
    RCPtr<LControlDescriptor> control = MakeTopLevel(u"main");
    RCPtr<LControlDescriptor> child = MakeChild(u"ok");
    control->InsertSubControl(child);
    m_factory->SetApplicationDescriptor(MakeApplication({MakeSkin(u"Main", {u"Dark"}, {control})}));

    LControlDescriptor::DescriptorPath path;
    // A one-part path is refused with E_INVALIDARG: the first part names the skin by its full name
    // and later parts name controls.
    EXPECT_EQ(LControlDescriptor::FindByPath(Names({u"Main--Dark"}), path), E_INVALIDARG);
    // "Main" without its suffix does not match "Main--Dark", and the path stays empty.
    EXPECT_EQ(LControlDescriptor::FindByPath(Names({u"Main", u"main"}), path), E_FAIL);
    EXPECT_EQ(path.GetCount(), 0);
    ASSERT_EQ(LControlDescriptor::FindByPath(Names({u"Main--Dark", u"main"}), path), S_OK);
    // The path holds only the controls found, not the skin.
    EXPECT_EQ(path.GetCount(), 1);
    EXPECT_EQ(LControlDescriptor::FindByPath(Names({u"Main--Dark", u"main", u"ok", u"missing"}), path), E_FAIL);
    // On a missing name the call fails but keeps what it had found: the top-level control and the
    // child "ok".
    ASSERT_EQ(path.GetCount(), 2);
    EXPECT_EQ(path[1].Get(), child.Get());
    // Dropping the descriptor releases its controls before the leak check.
    m_factory->SetApplicationDescriptor(nullptr);
}

TEST_F(ApplicationSearches, ModelDescriptorOfACopyIsTheOriginal) {
    RCPtr<LControlDescriptor> control = MakeTopLevel(u"main");
    RCPtr<LControlDescriptor> child = MakeChild(u"ok");
    control->InsertSubControl(child);
    RCPtr<LAppSkin> skin = MakeSkin(u"Main", {}, {control});
    m_factory->SetApplicationDescriptor(MakeApplication({skin}));

    // Only a top-level control knows the app skin that owns it.
    EXPECT_EQ(control->GetOwnerAppSkin().Get(), skin.Get());
    EXPECT_FALSE(child->GetOwnerAppSkin());
    // A nested child's owner instance is the top-level control that holds it.
    EXPECT_EQ(child->FindOwnerInstance().Get(), control.Get());
    {
        RCPtr<LControlDescriptor> topCopy = control->Clone(u"");
        // A copy made with an empty name leads back to the original, both at the top level and
        // nested.
        EXPECT_EQ(LControlDescriptor::FindModelDescriptor(topCopy).Get(), control.Get());
        RCPtr<LControlDescriptor> childCopy = child->Clone(u"");
        EXPECT_EQ(LControlDescriptor::FindModelDescriptor(childCopy).Get(), child.Get());
        RCPtr<LControlDescriptor> stray = child->Clone(u"stray");
        // A copy under another name has no model.
        EXPECT_FALSE(LControlDescriptor::FindModelDescriptor(stray));
    }
    m_factory->SetApplicationDescriptor(nullptr);
}

TEST_F(ApplicationDescriptorTest, DeepCopySharesOnlyTheStringTables) {
    RCPtr<LControlDescriptor> main = MakeTopLevel(u"mainControl");
    main->SetStringTable(MakeTable(u"LABEL", u"Main"));
    main->InsertSubControl(MakeChild(u"ok"));
    RCPtr<LAppSkin> first = MakeSkin(u"Main", {u"Dark"}, {main}, MakeTable(u"TITLE", u"Tessaly"));
    first->GetFont()->family = WString(u"Sans");
    RCPtr<LAppSkin> second = MakeSkin(u"Small", {}, {MakeTopLevel(u"mainControl")}, MakeTable(u"TITLE", u"Small"));
    RCPtr<LApplicationDescriptor> source = MakeApplication({first, second});
    // Listing 7 lets SetLanguages pick it, so the copy's current language can be checked.
    source->GetLocales().Add(7);
    source->SetLanguages(7, 9);

    const RCPtr<LApplicationDescriptor> copy = CloneApplicationDescriptor(source);
    ASSERT_TRUE(copy);
    // The copy is a separate object tree that still compares equal to its source.
    EXPECT_TRUE(copy->IsEqual(source.Get()));
    EXPECT_EQ(copy->GetCurrentLanguage(), 7);
    ASSERT_EQ(copy->GetAppSkins().GetCount(), 2);
    const LAppSkin& skin = *copy->GetAppSkins()[0];
    EXPECT_NE(&skin, first.Get());
    EXPECT_TRUE(skin.GetName().GetFullName() == u"Main--Dark");
    ASSERT_TRUE(skin.GetFont());
    // Fonts are copied: a distinct object with the same family.
    EXPECT_NE(skin.GetFont().Get(), first->GetFont().Get());
    EXPECT_TRUE(skin.GetFont()->family == u"Sans");
    // String tables are the only shared parts: the copy points at the source's table objects.
    EXPECT_EQ(skin.GetStringTable().Get(), first->GetStringTable().Get());

    const RCPtr<LControlDescriptor>& control = skin.GetTopLevelControls()[0];
    EXPECT_NE(control.Get(), main.Get());
    EXPECT_EQ(control->GetStringTable().Get(), main->GetStringTable().Get());
    // The copied control is a new object keyed under the same identifier text, with its own skin
    // descriptor.
    EXPECT_TRUE(control->GetIdentifier()->GetText() == u"-App-:Main--Dark:mainControl");
    EXPECT_NE(control->GetSkin().Get(), main->GetSkin().Get());

    // An edit of the texts through the copy is an edit of the source's texts.
    StringTableEntry edited;
    edited.texts[kLanguageEnglish] = WString(u"Edited");
    copy->GetAppSkins()[0]->GetStringTable()->SetEntry(u"TITLE", edited);
    WString text;
    ASSERT_TRUE(first->GetStringTable()->GetString(u"TITLE", text));
    EXPECT_TRUE(text == u"Edited");
    // Cloning null gives null, for an application or a skin.
    EXPECT_FALSE(CloneApplicationDescriptor(nullptr));
    EXPECT_FALSE(CloneAppSkin(nullptr));
    second->SetFont(nullptr);
    // A skin without a font clones to one without a font.
    EXPECT_FALSE(CloneAppSkin(second)->GetFont());
}

TEST_F(ApplicationSearches, TheEditorsSkinIsTheOneWithoutSuffixes) {
    // Without an installed descriptor there is no skinning skin.
    EXPECT_FALSE(FindSkinningSkin()) << "no descriptor";
    RCPtr<LAppSkin> variant = MakeSkin(u"Framework.Skinning", {u"Dark"});
    m_factory->SetApplicationDescriptor(MakeApplication({MakeSkin(u"Main", {}), variant}));
    // A skinning skin with a suffix does not count.
    EXPECT_FALSE(FindSkinningSkin()) << "a variant only";
    RCPtr<LAppSkin> editor = MakeSkin(u"framework.skinning", {});
    m_factory->SetApplicationDescriptor(MakeApplication({editor, variant}));
    // The name matches without case, and the suffix-free skin is found even when a variant follows
    // it.
    EXPECT_EQ(FindSkinningSkin().Get(), editor.Get());
    m_factory->SetApplicationDescriptor(nullptr);
}

TEST_F(ApplicationSearches, SearchesWithoutAnApplicationDescriptorFindNothing) {
    RCPtr<LControlDescriptor> child = MakeChild(u"ok");
    LControlDescriptor::DescriptorPath path;
    // Without an installed descriptor every search comes back empty: FindByPath fails, and the
    // owner and model lookups return null.
    EXPECT_EQ(LControlDescriptor::FindByPath(Names({u"Main", u"main"}), path), E_FAIL);
    EXPECT_FALSE(child->FindOwnerInstance());
    EXPECT_FALSE(LControlDescriptor::FindModelDescriptor(child));
}

}  // namespace
}  // namespace Orvo
