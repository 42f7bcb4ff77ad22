/*
 * Tests docked parts, which pair a visual part with a DockingRecord, and non-client lists, which
 * hold docked parts sorted by their own order. Both are keyed by content: Create returns the
 * registered object of equal content, and each object leaves its registry when its last holder
 * releases it. The helpers build docking records field by field and part arrays from braced lists.
 * SkinPartsTest's teardown expects both registries to end empty. Generated list names start with
 * '*'. Named creation takes over the unnamed list of that content, and list files from the fake
 * app join the name lists.
 */
#include "ControlBase/Skin/NonClientList.h"

#include <gtest/gtest.h>

#include "Utilities/Storage/LRCPtrArray.h"
#include "support/FakeFrameworkApp.h"

namespace Orvo {
namespace {

ConstRCPtr<LVisualPartDescriptor> NamedPart(const char16_t* name, const char16_t* file) {
    return LVisualPartDescriptor::CreateNamedImagePart(WString(name), NamedRect{WString(file), 0, 0, 8, 8},
                                                       RESIZE_STRETCH, nullptr, 1.0f, NamedRect());
}

// Sets only the flags and the four margins; width and height stay unset, and equality ignores them
// while they are unset.
DockingRecord Record(int32_t flags, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    DockingRecord record;
    record.flags = flags;
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    return record;
}

// The height counts only once hasHeight is set, and the text form then gains an H field, such as
// H4.
DockingRecord WithHeight(DockingRecord record, int32_t height) {
    record.hasHeight = true;
    record.height = height;
    return record;
}

// Nulls are kept in the array, so the list tests can see list creation drop them.
RCPtr<LRCPtrArray<LDockedPart>> Parts(std::initializer_list<RCPtr<LDockedPart>> parts) {
    RCPtr<LRCPtrArray<LDockedPart>> array(new LRCPtrArray<LDockedPart>());
    for (const RCPtr<LDockedPart>& part : parts) {
        array->Add(part);
    }
    return array;
}

class SkinPartsTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(LNonClientList::Registry::GetCount(), 0);
        EXPECT_EQ(LDockedPart::Registry::GetCount(), 0);
    }
};

// Docked part identity goes by the visual part object: two visual parts on the same image file
// with different names give two docked parts. The text form is the record's flags and margins, H4
// for the given height, then the part name.
TEST_F(SkinPartsTest, DockedPartIdentityFollowsTheVisualPartObject) {
    ConstRCPtr<LVisualPartDescriptor> top = NamedPart(u"frameTop", u"frame-top.png");
    ConstRCPtr<LVisualPartDescriptor> twin = NamedPart(u"frameTopTwin", u"frame-top.png");
    const DockingRecord record = WithHeight(Record(7, 0, -4, 0, 0), 4);

    RCPtr<LDockedPart> a = LDockedPart::Create(top, record);
    EXPECT_EQ(LDockedPart::Create(top, record), a);
    EXPECT_NE(LDockedPart::Create(twin, record), a);
    EXPECT_TRUE(a->ToString() == u"7:0:-4:0:0:H4:frameTop") << a->ToString().ToUTF8().GetString();
}

// Width and height values are ignored while their has-flags are unset, so a and b are equal and
// neither sorts first.
TEST(DockingRecord, EqualityIgnoresSizesThatAreNotGiven) {
    DockingRecord a = Record(15, 1, 2, 3, 4);
    DockingRecord b = a;
    b.width = 99;
    b.height = 42;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.IsLessThan(b) || b.IsLessThan(a));

    // No width sorts before a width of 0, and the two are different.
    b.hasWidth = true;
    b.width = 0;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsLessThan(b));
    EXPECT_FALSE(b.IsLessThan(a));
    // Record(15, 1, 2, 3, 4) prints its five fields in order, then W0 for the width that is now
    // given.
    EXPECT_TRUE(b.ToString() == u"15:1:2:3:4:W0");
}

// Setting hasWidth with width 0 still changes the content, so the two records give two docked
// parts.
TEST_F(SkinPartsTest, DockedPartsThatDifferOnlyInWidthPresenceAreTwoObjects) {
    ConstRCPtr<LVisualPartDescriptor> part = NamedPart(u"edge", u"edge.png");
    DockingRecord withWidth = Record(1, 0, 0, 0, 0);
    withWidth.hasWidth = true;
    EXPECT_NE(LDockedPart::Create(part, Record(1, 0, 0, 0, 0)), LDockedPart::Create(part, withWidth));
}

// A list sorts its parts by docked part order and drops nulls, so both inputs give one object.
TEST_F(SkinPartsTest, ListSortsItsPartsAndIgnoresGivenOrderAndNulls) {
    RCPtr<LDockedPart> back = LDockedPart::Create(NamedPart(u"frameBack", u"back.png"), Record(15, 0, 0, 0, 0));
    RCPtr<LDockedPart> top = LDockedPart::Create(NamedPart(u"frameTop", u"top.png"), WithHeight(Record(7, 0, -4, 0, 0), 4));
    // The records differ, so exactly one order holds; the test takes whichever one the parts give
    // rather than assuming it.
    ASSERT_TRUE(back->IsLessThan(top.Get()) || top->IsLessThan(back.Get()));
    RCPtr<LDockedPart> first = back->IsLessThan(top.Get()) ? back : top;
    RCPtr<LDockedPart> second = first == back ? top : back;

    RCPtr<LNonClientList> list = LNonClientList::Create(*Parts({second, nullptr, first}));
    EXPECT_EQ(LNonClientList::Create(*Parts({first, second})), list);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetAt(0).Get(), first.Get());
    EXPECT_EQ(list->GetAt(1).Get(), second.Get());
    // Text forms in code-unit order, whatever the parts' order.
    EXPECT_TRUE(list->GetName() == u"*15:0:0:0:0:frameBack7:0:-4:0:0:H4:frameTop") << list->GetName().ToUTF8().GetString();
}

// A part given twice is kept twice, so this list has two parts and differs from the list that
// holds the part once.
TEST_F(SkinPartsTest, TheSameDockedPartMayOccurTwice) {
    RCPtr<LDockedPart> part = LDockedPart::Create(NamedPart(u"twice", u"twice.png"), Record(1, 0, 0, 0, 0));
    RCPtr<LNonClientList> list = LNonClientList::Create(*Parts({part, part}));
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_NE(LNonClientList::Create(*Parts({part})), list);
}

// A docked part may lack a visual part. Its text form then ends in an empty name, it sorts before
// a named part with the same record, and lists leave it out. A named creation whose parts are all
// left out returns the default list.
TEST_F(SkinPartsTest, DockedPartWithoutVisualPartIsLeftOutOfLists) {
    RCPtr<LDockedPart> bare = LDockedPart::Create(nullptr, Record(15, 0, 0, 0, 0));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->ToString() == u"15:0:0:0:0:");
    RCPtr<LDockedPart> part = LDockedPart::Create(NamedPart(u"kept", u"kept.png"), Record(15, 0, 0, 0, 0));
    EXPECT_TRUE(bare->IsLessThan(part.Get()));

    RCPtr<LNonClientList> list = LNonClientList::Create(*Parts({bare, part}));
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetAt(0).Get(), part.Get());
    EXPECT_EQ(LNonClientList::CreateNamed(WString(), *Parts({bare})), LNonClientList::GetDefault());
}

// An empty list is registered under the name '*'. With an empty name and no parts left, creation
// gives the default list, which is unnamed and outside the registry. With real parts an empty name
// is refused, and so is a name starting with '*'.
TEST_F(SkinPartsTest, EmptyListsAndTheDefaultList) {
    RCPtr<LNonClientList> empty = LNonClientList::Create(*Parts({}));
    EXPECT_TRUE(empty->GetName() == u"*");
    EXPECT_EQ(LNonClientList::Registry::IndexOf(empty.Get()), 0);

    RCPtr<LNonClientList> byDefault = LNonClientList::CreateNamed(WString(), *Parts({nullptr}));
    EXPECT_EQ(byDefault, LNonClientList::GetDefault());
    EXPECT_NE(byDefault, empty);
    EXPECT_TRUE(byDefault->GetName().IsEmpty());
    EXPECT_EQ(LNonClientList::Registry::IndexOf(byDefault.Get()), -1);

    RCPtr<LDockedPart> part = LDockedPart::Create(NamedPart(u"unnamedList", u"u.png"), Record(2, 0, 0, 0, 0));
    EXPECT_FALSE(LNonClientList::CreateNamed(WString(), *Parts({part})));
    EXPECT_FALSE(LNonClientList::CreateNamed(WString(u"*frame"), *Parts({part})));
}

// Find matches names exactly, so Frame and frame are two objects, yet they count as identical and
// neither sorts before the other.
TEST_F(SkinPartsTest, NamedCreationLooksNamesUpExactlyButComparesThemWithoutCase) {
    RCPtr<LDockedPart> part = LDockedPart::Create(NamedPart(u"caseFrame", u"case.png"), Record(4, 0, 0, 0, 0));
    RCPtr<LNonClientList> upper = LNonClientList::CreateNamed(WString(u"Frame"), *Parts({part}));
    RCPtr<LNonClientList> lower = LNonClientList::CreateNamed(WString(u"frame"), *Parts({part}));
    ASSERT_TRUE(upper && lower);
    EXPECT_NE(upper, lower);
    EXPECT_TRUE(upper->IsIdentical(lower.Get()));
    EXPECT_FALSE(upper->IsLessThan(lower.Get()) || lower->IsLessThan(upper.Get()));
    EXPECT_EQ(LNonClientList::Find(WString(u"frame"), false), lower);

    // The name is taken by other content.
    RCPtr<LDockedPart> other = LDockedPart::Create(NamedPart(u"caseOther", u"other.png"), Record(4, 0, 0, 0, 0));
    // Frame already names a list of other content, so this creation is refused.
    EXPECT_FALSE(LNonClientList::CreateNamed(WString(u"Frame"), *Parts({other})));
}

// Naming content that has an unnamed list renames that object, and later unnamed creation of the
// same content finds it under the new name.
TEST_F(SkinPartsTest, NamingTakesOverTheUnnamedListOfThatContent) {
    RCPtr<LDockedPart> part = LDockedPart::Create(NamedPart(u"adopt", u"adopt.png"), Record(8, 0, 0, 0, 0));
    RCPtr<LNonClientList> unnamed = LNonClientList::Create(*Parts({part}));
    RCPtr<LNonClientList> named = LNonClientList::CreateNamed(WString(u"Shadow"), *Parts({part}));
    EXPECT_EQ(named, unnamed);
    EXPECT_TRUE(unnamed->GetName() == u"Shadow");
    EXPECT_EQ(LNonClientList::Create(*Parts({part})), named);
}

// The list holds its part, so the part stays registered after the list goes and leaves only when
// the test's own pointer drops.
TEST_F(SkinPartsTest, ListsLeaveTheirRegistryWithTheirLastHolder) {
    RCPtr<LDockedPart> part = LDockedPart::Create(NamedPart(u"leave", u"leave.png"), Record(1, 2, 3, 4, 5));
    RCPtr<LNonClientList> list = LNonClientList::Create(*Parts({part}));
    EXPECT_EQ(LNonClientList::Registry::GetCount(), 1);
    list = nullptr;
    EXPECT_EQ(LNonClientList::Registry::GetCount(), 0);
    EXPECT_EQ(LDockedPart::Registry::GetCount(), 1);
    part = nullptr;
    EXPECT_EQ(LDockedPart::Registry::GetCount(), 0);
}

// Lists order by part count first (one before two), then by their parts (low before high), then by
// name (Beta before omega); null comparisons give false.
TEST_F(SkinPartsTest, ListOrderCountsPartsFirstThenPartsThenNames) {
    RCPtr<LDockedPart> a = LDockedPart::Create(NamedPart(u"orderA", u"a.png"), Record(1, 0, 0, 0, 0));
    RCPtr<LDockedPart> b = LDockedPart::Create(NamedPart(u"orderB", u"b.png"), Record(1, 0, 0, 0, 0));
    RCPtr<LDockedPart> low = a->IsLessThan(b.Get()) ? a : b;
    RCPtr<LDockedPart> high = low == a ? b : a;
    RCPtr<LNonClientList> one = LNonClientList::CreateNamed(WString(u"zeta"), *Parts({high}));
    RCPtr<LNonClientList> two = LNonClientList::CreateNamed(WString(u"alpha"), *Parts({low, high}));
    RCPtr<LNonClientList> lowOne = LNonClientList::CreateNamed(WString(u"omega"), *Parts({low}));
    RCPtr<LNonClientList> lowOneBeta = LNonClientList::CreateNamed(WString(u"Beta"), *Parts({low}));
    EXPECT_TRUE(one->IsLessThan(two.Get()));
    EXPECT_TRUE(lowOne->IsLessThan(one.Get()));
    EXPECT_TRUE(lowOneBeta->IsLessThan(lowOne.Get()));
    EXPECT_FALSE(lowOne->IsLessThan(lowOneBeta.Get()));
    EXPECT_FALSE(one->IsLessThan(nullptr));
    EXPECT_FALSE(one->HasSameContent(nullptr));
    EXPECT_FALSE(one->IsIdentical(nullptr));
    // The registry keeps that order.
    for (int32_t i = 1; i < LNonClientList::Registry::GetCount(); ++i) {
        EXPECT_FALSE(LNonClientList::Registry::GetAt(i)->IsLessThan(LNonClientList::Registry::GetAt(i - 1).Get()));
    }
}

// Find without loading does not call the loader; with loading it builds FromFile under that name.
TEST_F(SkinPartsTest, FindLoadsAndNamesMergeTheSharedFiles) {
    Testing::FakeFrameworkApp app;
    RCPtr<LDockedPart> part = LDockedPart::Create(NamedPart(u"shared", u"shared.png"), Record(1, 0, 0, 0, 0));
    app.SetLoader(SharedComponentKind::NonClientList, WString(u"FromFile"), [&](const WString& name) {
        return RCPtr<LRefCountedObject>(LNonClientList::CreateNamed(name, *Parts({part})).Get());
    });
    app.SetFileNames(SharedComponentKind::NonClientList, {u"FromFile", u"Another"});
    // An empty list with a name leaves no unnamed empty list behind, so unnamed creation of empty
    // content returns it.
    RCPtr<LNonClientList> registered = LNonClientList::CreateNamed(WString(u"Registered"), *Parts({}));
    // Content-keyed creation finds the named list of that content; other content gets a generated name.
    EXPECT_EQ(LNonClientList::Create(*Parts({})), registered);
    RCPtr<LNonClientList> unnamed = LNonClientList::Create(*Parts({part, part}));

    EXPECT_FALSE(LNonClientList::Find(WString(u"FromFile"), false));
    RCPtr<LNonClientList> loaded = LNonClientList::Find(WString(u"FromFile"), true);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->GetName() == u"FromFile");

    StringArray names;
    // The registered names FromFile and Registered merge with the file names Another and FromFile
    // into three sorted names; unnamed lists add the generated name of the two-part list.
    EXPECT_EQ(LNonClientList::GetNames(names, false), 3);
    EXPECT_TRUE(names[0] == u"Another" && names[1] == u"FromFile" && names[2] == u"Registered");
    EXPECT_EQ(LNonClientList::GetNames(names, true), 4);

    // Rename refuses a name already listed and one starting with '*', returns E_FAIL for an
    // unknown source, and otherwise renames the same object.
    EXPECT_EQ(LNonClientList::Rename(WString(u"Registered"), WString(u"Another")), E_INVALIDARG);
    EXPECT_EQ(LNonClientList::Rename(WString(u"Registered"), WString(u"*x")), E_INVALIDARG);
    EXPECT_EQ(LNonClientList::Rename(WString(u"Missing"), WString(u"New")), E_FAIL);
    EXPECT_EQ(LNonClientList::Rename(WString(u"Registered"), WString(u"New")), S_OK);
    EXPECT_TRUE(registered->GetName() == u"New");
}

}  // namespace
}  // namespace Orvo
