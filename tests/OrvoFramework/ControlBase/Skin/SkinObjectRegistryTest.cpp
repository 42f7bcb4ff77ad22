/*
 * Tests for SkinObjectRegistry, using a small numbered object type to drive it. Objects enter the
 * registry by content, by name or by scan, and the tests expect equal content to be shared,
 * entries to stay sorted by value and then by name, and unnamed objects to get a generated name
 * made of "*" and their text. A FakeFrameworkApp provides factory file names and loaders when a
 * test needs them. The registry is one shared static per type, so every test must release what it
 * holds, and the fixture's TearDown checks that.
 */
#include "ControlBase/Skin/SkinObjectRegistry.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/FakeFrameworkApp.h"

namespace Orvo {
namespace {

// A named shared object whose content is one number; ordered by the number, then by the name.
class NumberObject : public virtual LRefCountedObject {
public:
    using Registry = SkinObjectRegistry<NumberObject>;

    // The name defaults to empty, which is how content-created objects arrive before the registry
    // names them.
    explicit NumberObject(int32_t value, const WString& name = WString()) : m_value(value), m_name(name) {}

    // The new object goes to CreateByContent, which the tests expect to hand back an already
    // registered object of equal value in place of this one.
    static RCPtr<NumberObject> Create(int32_t value) { return Registry::CreateByContent(new NumberObject(value)); }
    static RCPtr<NumberObject> CreateNamed(const WString& name, int32_t value) {
        // An empty name returns null before the registry is reached, so named creation always
        // carries a name.
        return name.IsEmpty() ? nullptr : Registry::CreateNamed(new NumberObject(value, name));
    }

    // Content is the value alone, so objects that differ only in name count as equal content; a
    // null other never matches.
    bool HasSameContent(const NumberObject* other) const { return other && other->m_value == m_value; }
    // Identical means the same value and the same name; CreateByScan relies on this to share
    // objects.
    bool IsIdentical(const NumberObject* other) const { return HasSameContent(other) && other->m_name == m_name; }
    // This is the registry's sort order: value first, then name, so (4,"a") sorts before (4,"b"),
    // which sorts before (5,"*5"). A null other is never greater.
    bool IsLessThan(const NumberObject* other) const {
        if (!other) {
            return false;
        }
        if (m_value != other->m_value) {
            return m_value < other->m_value;
        }
        return m_name < other->m_name;
    }
    // The decimal value is the text that the generated name is built from, so value 5 becomes
    // "*5".
    WString ToString() const override { return WString(std::to_string(m_value).c_str()); }
    // The object removes itself from the registry here, which is why the count falls to 0 once the
    // last outside holder lets go.
    ORVORESULT ReleaseInternalReferences() override { return Registry::Remove(this); }

    const WString& GetName() const { return m_name; }
    void SetName(const WString& name) { m_name = name; }
    int32_t GetValue() const { return m_value; }

private:
    int32_t m_value;
    WString m_name;
};

using Registry = NumberObject::Registry;

// Names are collected in registry index order, so the result shows the sort order directly.
std::vector<std::u16string> RegisteredNames() {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < Registry::GetCount(); ++i) {
        names.emplace_back(Registry::GetAt(i)->GetName().View());
    }
    return names;
}

std::vector<std::u16string> Names(const StringArray& array) {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        names.emplace_back(array[static_cast<uint32_t>(i)].View());
    }
    return names;
}

class SkinObjectRegistryTest : public ::testing::Test {
protected:
    // The registry is shared across tests, so anything left registered would change the counts and
    // indices seen by later tests.
    void TearDown() override { EXPECT_EQ(Registry::GetCount(), 0) << "a test left objects registered"; }
};

TEST_F(SkinObjectRegistryTest, EqualContentGivesOneObjectWithGeneratedName) {
    RCPtr<NumberObject> first = NumberObject::Create(5);
    RCPtr<NumberObject> second = NumberObject::Create(5);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->GetName() == u"*5");
    EXPECT_EQ(Registry::GetCount(), 1);
    // The registry's own hold is the single internal reference, even though two outside pointers
    // share the object.
    EXPECT_EQ(first->GetInternalReferenceCount(), 1);
}

TEST_F(SkinObjectRegistryTest, EntriesStayInOrderWhateverTheInsertOrder) {
    std::vector<RCPtr<NumberObject>> held;
    for (int32_t value : {7, 3, 9, 1, 5, 8, 2, 6, 4, 0}) {
        held.push_back(NumberObject::Create(value));
    }
    held.push_back(NumberObject::CreateNamed(u"b", 4));  // renames the generated "*4"
    held.push_back(NumberObject::CreateNamed(u"a", 4));  // "b" holds 4 already, so a second object
    ASSERT_EQ(Registry::GetCount(), 11);
    // Both 4s sort by name ("a" before "b") between "*3" and "*5", whatever order they were
    // created in.
    const std::vector<std::u16string> expected = {u"*0", u"*1", u"*2", u"*3", u"a", u"b",
                                                  u"*5", u"*6", u"*7", u"*8", u"*9"};
    EXPECT_EQ(RegisteredNames(), expected);
}

TEST_F(SkinObjectRegistryTest, NamingUnnamedContentRenamesTheSharedObject) {
    RCPtr<NumberObject> unnamed = NumberObject::Create(3);
    RCPtr<NumberObject> named = NumberObject::CreateNamed(u"three", 3);
    EXPECT_EQ(named, unnamed);
    EXPECT_TRUE(unnamed->GetName() == u"three");
    EXPECT_EQ(NumberObject::Create(3), named);
    EXPECT_EQ(NumberObject::CreateNamed(u"three", 3), named);
    EXPECT_EQ(Registry::GetCount(), 1);
}

TEST_F(SkinObjectRegistryTest, NamedCreationRefusesTakenAndGeneratedNames) {
    RCPtr<NumberObject> named = NumberObject::CreateNamed(u"x", 1);
    // "x" is already taken by another object, so a different value cannot claim it.
    EXPECT_FALSE(NumberObject::CreateNamed(u"x", 2));
    // Names starting with "*" are kept for generated names; even "*1" for the object whose
    // generated name it would be is refused.
    EXPECT_FALSE(NumberObject::CreateNamed(u"*x", 2));
    EXPECT_FALSE(NumberObject::CreateNamed(u"*1", 1));
    EXPECT_EQ(Registry::GetCount(), 1);
    EXPECT_EQ(named->GetValue(), 1);
}

TEST_F(SkinObjectRegistryTest, ReleasedObjectLeavesRegistryAndIsMadeAnew) {
    RCPtr<NumberObject> object = NumberObject::Create(11);
    RCPtr<NumberObject> second = object;
    object = nullptr;
    // One outside holder still keeps the object registered.
    EXPECT_EQ(Registry::GetCount(), 1) << "one outside holder remains";
    second = nullptr;
    EXPECT_EQ(Registry::GetCount(), 0);
    RCPtr<NumberObject> again = NumberObject::Create(11);
    // The count of 2 is the local pointer plus the registry's own reference, so this is a fresh
    // object rather than a leftover.
    EXPECT_EQ(again->GetReferenceCount(), 2);
    EXPECT_EQ(Registry::IndexOf(again.Get()), 0);
}

TEST_F(SkinObjectRegistryTest, ContentCreationNeverLooksAtNames) {
    RCPtr<NumberObject> named = NumberObject::CreateNamed(u"user", 6);
    // Content lookup returns the named object as it is and does not replace its user-given name
    // with a generated one.
    EXPECT_EQ(NumberObject::Create(6), named);
    EXPECT_TRUE(named->GetName() == u"user");
}

TEST_F(SkinObjectRegistryTest, NamesMergeFactoryFilesSortedWithoutDuplicates) {
    Testing::FakeFrameworkApp app;
    app.SetFileNames(SharedComponentKind::Look, {u"zeta", u"alpha", u"mine"});
    RCPtr<NumberObject> generated = NumberObject::Create(1);
    RCPtr<NumberObject> mine = NumberObject::CreateNamed(u"mine", 2);
    RCPtr<NumberObject> upper = NumberObject::CreateNamed(u"Beta", 3);
    StringArray names;
    // Generated names are left out when the flag is false; "mine" is both a factory file and a
    // registered name but is counted once. "Beta" sorts before "alpha" because uppercase code
    // units come before lowercase.
    EXPECT_EQ(Registry::GetNames(names, false, SharedComponentKind::Look), 4);
    EXPECT_EQ(Names(names), (std::vector<std::u16string>{u"Beta", u"alpha", u"mine", u"zeta"}));
    // With generated names included, "*1" sorts first because '*' is below every letter.
    EXPECT_EQ(Registry::GetNames(names, true, SharedComponentKind::Look), 5);
    EXPECT_EQ(Names(names), (std::vector<std::u16string>{u"*1", u"Beta", u"alpha", u"mine", u"zeta"}));
}

TEST_F(SkinObjectRegistryTest, NamesWithoutApplicationListOnlyTheRegistry) {
    RCPtr<NumberObject> named = NumberObject::CreateNamed(u"only", 2);
    StringArray names;
    // This stale entry must be cleared, not appended to.
    names.Add(WString(u"stale"));
    EXPECT_EQ(Registry::GetNames(names, false, SharedComponentKind::Look), 1);
    EXPECT_EQ(Names(names), (std::vector<std::u16string>{u"only"}));
}

struct RenameCase {
    const char16_t* oldName;
    const char16_t* newName;
    ORVORESULT expected;
};

// Inheriting the fixture keeps the empty-registry check after each case of the table.
class SkinObjectRegistryRename : public SkinObjectRegistryTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(SkinObjectRegistryRename, AnswersAndRenamesOnlyOnSuccess) {
    Testing::FakeFrameworkApp app;
    app.SetFileNames(SharedComponentKind::NonClientList, {u"onDisk"});
    RCPtr<NumberObject> first = NumberObject::CreateNamed(u"first", 1);
    RCPtr<NumberObject> second = NumberObject::CreateNamed(u"second", 2);
    RCPtr<NumberObject> generated = NumberObject::Create(3);
    const RenameCase& c = GetParam();
    EXPECT_EQ(Registry::Rename(c.oldName, c.newName, SharedComponentKind::NonClientList), c.expected);
    // The object is renamed exactly when the call reports S_OK, and otherwise keeps its name.
    EXPECT_EQ(first->GetName() == c.newName, c.expected == S_OK);
}

// A new name is refused with E_INVALIDARG when it is empty, starts with "*", or is already used in
// the registry or by a factory file. An old name that no registered object has gives E_FAIL, even
// when it exists as a file on disk.
INSTANTIATE_TEST_SUITE_P(Table, SkinObjectRegistryRename,
                         ::testing::Values(RenameCase{u"first", u"renamed", S_OK},
                                           RenameCase{u"first", u"*3", E_INVALIDARG},
                                           RenameCase{u"first", u"", E_INVALIDARG},
                                           RenameCase{u"first", u"*a", E_INVALIDARG},
                                           RenameCase{u"first", u"second", E_INVALIDARG},
                                           RenameCase{u"first", u"onDisk", E_INVALIDARG},
                                           RenameCase{u"missing", u"fresh", E_FAIL},
                                           RenameCase{u"onDisk", u"fresh", E_FAIL}));

TEST_F(SkinObjectRegistryTest, FindLoadsMissingNamesThroughTheFactory) {
    Testing::FakeFrameworkApp app;
    app.SetLoader(SharedComponentKind::Look, u"loaded", [](const WString& name) {
        // The loader registers what it makes through CreateNamed, so a later Find can return that
        // object without loading again.
        return RCPtr<LRefCountedObject>(NumberObject::CreateNamed(name, 42).Get());
    });
    // With loading off, a name that is not registered gives null and the loader is never called.
    EXPECT_FALSE(Registry::Find(u"loaded", false, SharedComponentKind::Look));
    EXPECT_EQ(app.GetLoadCount(), 0);
    RCPtr<NumberObject> loaded = Registry::Find(u"loaded", true, SharedComponentKind::Look);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetValue(), 42);
    // The second lookup finds the registered object, so the load count stays at 1.
    EXPECT_EQ(Registry::Find(u"loaded", true, SharedComponentKind::Look), loaded);
    EXPECT_EQ(app.GetLoadCount(), 1);
    // No loader is set for this name, so loading gives nothing.
    EXPECT_FALSE(Registry::Find(u"absent", true, SharedComponentKind::Look));
}

TEST_F(SkinObjectRegistryTest, FindWithoutFactoryGivesNull) {
    // The first call runs with no application object at all; the second runs with an application
    // that has no factory.
    EXPECT_FALSE(Registry::Find(u"anything", true, SharedComponentKind::Look));
    Testing::FakeFrameworkApp app;
    app.SetHasFactory(false);
    EXPECT_FALSE(Registry::Find(u"anything", true, SharedComponentKind::Look));
    EXPECT_EQ(app.GetLoadCount(), 0);
}

TEST_F(SkinObjectRegistryTest, ScanCreationSharesIdenticalObjects) {
    // Scan creation shares an object only when it is identical; a and c hold 2 with empty names,
    // so they share.
    RCPtr<NumberObject> a = Registry::CreateByScan(new NumberObject(2));
    RCPtr<NumberObject> b = Registry::CreateByScan(new NumberObject(1));
    RCPtr<NumberObject> c = Registry::CreateByScan(new NumberObject(2));
    EXPECT_EQ(a, c);
    EXPECT_NE(a, b);
    EXPECT_EQ(Registry::GetCount(), 2);
    // b holds 1, which sorts before 2, so it is at index 0.
    EXPECT_EQ(Registry::IndexOf(b.Get()), 0);
}

}  // namespace
}  // namespace Orvo
