/*
 * Exercises look definitions (LLookDescriptorBase) and the per-control entries (LLookDescriptor)
 * that point at one definition and may carry their own overrides. A definition is built from a
 * client docked part, an optional non-client list and an optional text descriptor. The helpers
 * below make each of these so that tests can vary one field at a time. Creation is keyed by
 * content: equal content returns the registered object, and an unnamed look takes a generated name
 * built from that content. LookTest's teardown clears the pending look and expects every registry
 * to be empty again, so each test must release all its pointers by the end of its scope.
 */
#include "ControlBase/Skin/LookDescriptor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ControlBase/Skin/LookTextComparison.h"
#include "support/FakeFrameworkApp.h"

namespace Orvo {
namespace {

// Every part made here uses the same image rectangle and differs only by name, so tests vary part
// content through the name alone.
ConstRCPtr<LVisualPartDescriptor> NamedPart(const char16_t* name) {
    return LVisualPartDescriptor::CreateNamedImagePart(WString(name), NamedRect{WString(u"looks.png"), 0, 0, 8, 8},
                                                       RESIZE_STRETCH, nullptr, 1.0f, NamedRect());
}

// The inset becomes positive left and top margins and negative right and bottom ones; with inset 2
// the record prints as 2:2:-2:-2 in the look names below.
RCPtr<LDockedPart> Client(const char16_t* partName, int32_t inset = 0) {
    return LDockedPart::Create(NamedPart(partName), DockingRecord::ClientPart(inset, inset, -inset, -inset));
}

// Wraps one docked part in a named list, which stays in the LNonClientList registry for as long as
// something holds it.
RCPtr<LNonClientList> List(const char16_t* name, const RCPtr<LDockedPart>& part) {
    LRCPtrArray<LDockedPart> parts;
    parts.Add(part);
    return LNonClientList::CreateNamed(WString(name), parts);
}

// Only the horizontal alignment varies, and every descriptor uses the part named label, so two
// calls with equal alignment and font give equal content.
RCPtr<LLookTextDescriptor> Text(float xAlignment, const ConstRCPtr<LFontDescriptor>& font = nullptr) {
    TextLayoutRecord record;
    record.xAlignment = xAlignment;
    return new LLookTextDescriptor(record, NamedPart(u"label"), font);
}

class LookTest : public ::testing::Test {
protected:
    // Clearing the pending look first releases any entry left there, so the three registry counts
    // below can fall to zero.
    void TearDown() override {
        LLookDescriptor::SetPendingLook(nullptr);
        EXPECT_EQ(LLookDescriptorBase::Registry::GetCount(), 0);
        EXPECT_EQ(LNonClientList::Registry::GetCount(), 0);
        EXPECT_EQ(LDockedPart::Registry::GetCount(), 0);
    }
};

// Creation needs a client part. A null client, an empty name or a name starting with '*' (the
// prefix that generated names use) is refused, and nothing is registered.
TEST_F(LookTest, NullClientPartIsRefused) {
    RCPtr<LDockedPart> edge = Client(u"edge");
    EXPECT_FALSE(LLookDescriptorBase::Create(nullptr, List(u"Edges", edge), Text(0.5f)));
    EXPECT_FALSE(LLookDescriptorBase::CreateNamed(WString(u"Look"), nullptr, List(u"Edges", edge), Text(0.5f)));
    EXPECT_FALSE(LLookDescriptorBase::CreateNamed(WString(), edge, nullptr, nullptr));
    EXPECT_FALSE(LLookDescriptorBase::CreateNamed(WString(u"*Look"), edge, nullptr, nullptr));
    EXPECT_EQ(LLookDescriptorBase::Registry::GetCount(), 0);
}

// An unnamed look is named '*' plus the client part's text form, then ':' and the list's name when
// a list is given; asking again with equal content returns the same object.
TEST_F(LookTest, SameContentGivesOneLookNamedByItsClientPart) {
    RCPtr<LDockedPart> client = Client(u"body", 2);
    RCPtr<LLookDescriptorBase> look = LLookDescriptorBase::Create(client, nullptr, nullptr);
    EXPECT_EQ(LLookDescriptorBase::Create(client, nullptr, nullptr), look);
    EXPECT_TRUE(look->GetName() == u"*15:2:2:-2:-2:body") << look->GetName().ToUTF8().GetString();

    RCPtr<LNonClientList> frame = List(u"Frame", Client(u"frame"));
    RCPtr<LLookDescriptorBase> framed = LLookDescriptorBase::Create(client, frame, nullptr);
    EXPECT_NE(framed, look);
    EXPECT_TRUE(framed->GetName() == u"*15:2:2:-2:-2:body:Frame");
}

// The two lists differ only in the case of their names, and the looks still count as the same
// content, while IsIdentical tells the two named looks apart; comparisons against null give false.
TEST_F(LookTest, ListNamesCountWithoutCaseButListContentCounts) {
    RCPtr<LDockedPart> client = Client(u"caseBody");
    RCPtr<LDockedPart> frame = Client(u"caseFrame");
    RCPtr<LLookDescriptorBase> upper = LLookDescriptorBase::CreateNamed(WString(u"A"), client, List(u"Frame", frame), nullptr);
    RCPtr<LLookDescriptorBase> lower = LLookDescriptorBase::CreateNamed(WString(u"B"), client, List(u"frame", frame), nullptr);
    ASSERT_TRUE(upper && lower);
    EXPECT_TRUE(upper->HasSameContent(lower.Get()));
    EXPECT_FALSE(upper->IsIdentical(lower.Get()));

    RCPtr<LLookDescriptorBase> other =
        LLookDescriptorBase::CreateNamed(WString(u"C"), client, List(u"Other", Client(u"caseOther")), nullptr);
    EXPECT_FALSE(upper->HasSameContent(other.Get()));
    EXPECT_FALSE(upper->HasSameContent(nullptr));
    EXPECT_FALSE(upper->IsLessThan(nullptr));
}

// The text descriptor's form follows the client part in the name, and a non-default font adds one
// more field, so the styled name is the plain name plus ':' and further text.
TEST_F(LookTest, TextFormCarriesTheFontOnlyWhenItIsNotTheDefault) {
    RCPtr<LDockedPart> client = Client(u"textBody");
    RCPtr<LLookDescriptorBase> plain = LLookDescriptorBase::Create(client, nullptr, Text(0.5f));
    RCPtr<LFontDescriptor> bold = LFontDescriptor::Create();
    bold->style = 1;
    RCPtr<LLookDescriptorBase> styled = LLookDescriptorBase::Create(client, nullptr, Text(0.5f, bold));
    EXPECT_NE(plain, styled);
    const std::u16string plainName(plain->GetName().View());
    const std::u16string styledName(styled->GetName().View());
    // The 21 code units cover '*', the client form ending in textBody, and the colon before the
    // text descriptor's part.
    EXPECT_EQ(plainName.substr(0, 21), u"*15:0:0:0:0:textBody:");
    EXPECT_TRUE(plainName.ends_with(u":label")) << plain->GetName().ToUTF8().GetString();
    EXPECT_TRUE(styledName.starts_with(plainName + u":"));
    EXPECT_EQ(LLookDescriptorBase::Create(client, nullptr, Text(0.5f)), plain);
}

// Naming content that already has an unnamed look renames that same object rather than making a
// second one. A name already held by other content is refused, and Find matches names with case.
TEST_F(LookTest, NamedCreationAdoptsTheUnnamedLookAndRefusesTakenNames) {
    RCPtr<LDockedPart> client = Client(u"adoptBody");
    RCPtr<LLookDescriptorBase> unnamed = LLookDescriptorBase::Create(client, nullptr, nullptr);
    RCPtr<LLookDescriptorBase> named = LLookDescriptorBase::CreateNamed(WString(u"Button"), client, nullptr, nullptr);
    EXPECT_EQ(named, unnamed);
    EXPECT_TRUE(named->GetName() == u"Button");
    EXPECT_FALSE(LLookDescriptorBase::CreateNamed(WString(u"Button"), Client(u"adoptOther"), nullptr, nullptr));
    EXPECT_EQ(LLookDescriptorBase::Find(WString(u"Button"), false), named);
    EXPECT_FALSE(LLookDescriptorBase::Find(WString(u"button"), false));
}

// The fake app lists two shared look files but can load only Panel, which it builds on the client
// that Button also uses, without Button's text.
TEST_F(LookTest, NamesMergeSharedLookFilesAndRenameChecksThem) {
    Testing::FakeFrameworkApp app;
    app.SetFileNames(SharedComponentKind::Look, {u"Panel", u"Button"});
    RCPtr<LDockedPart> client = Client(u"namesBody");
    app.SetLoader(SharedComponentKind::Look, WString(u"Panel"), [&](const WString& name) {
        return RCPtr<LRefCountedObject>(LLookDescriptorBase::CreateNamed(name, client, nullptr, nullptr).Get());
    });
    // Button is both registered here and listed as a file name, which lets the name count below
    // show the merge dropping the duplicate.
    RCPtr<LLookDescriptorBase> button = LLookDescriptorBase::CreateNamed(WString(u"Button"), client, nullptr, Text(0));
    RCPtr<LLookDescriptorBase> unnamed = LLookDescriptorBase::Create(Client(u"namesOther"), nullptr, nullptr);

    StringArray names;
    // Without unnamed looks, the result is Button and Panel: registered names merged with file
    // names, sorted, each once. Including unnamed looks adds the generated name of the namesOther
    // look, giving 3.
    ASSERT_EQ(LLookDescriptorBase::GetNames(names, false), 2);
    EXPECT_TRUE(names[0] == u"Button" && names[1] == u"Panel");
    EXPECT_EQ(LLookDescriptorBase::GetNames(names, true), 3);

    // With loading on, Find calls the Panel loader; Missing has neither a file nor a loader, so it
    // gives null.
    RCPtr<LLookDescriptorBase> panel = LLookDescriptorBase::Find(WString(u"Panel"), true);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->GetName() == u"Panel");
    EXPECT_FALSE(LLookDescriptorBase::Find(WString(u"Missing"), true));

    // Rename refuses a taken target and an empty one with E_INVALIDARG, and returns E_FAIL when
    // the source name is unknown; on success the same object carries the new name.
    EXPECT_EQ(LLookDescriptorBase::Rename(WString(u"Button"), WString(u"Panel")), E_INVALIDARG);
    EXPECT_EQ(LLookDescriptorBase::Rename(WString(u"Button"), WString()), E_INVALIDARG);
    EXPECT_EQ(LLookDescriptorBase::Rename(WString(u"Nothing"), WString(u"Other")), E_FAIL);
    EXPECT_EQ(LLookDescriptorBase::Rename(WString(u"Button"), WString(u"PushButton")), S_OK);
    EXPECT_TRUE(button->GetName() == u"PushButton");
}

// Five looks are created out of order, yet the registry holds them sorted by IsLessThan, as the
// loop checks pair by pair.
TEST_F(LookTest, RegistryKeepsLooksInOrderAndDropsReleasedOnes) {
    RCPtr<LDockedPart> a = Client(u"orderA");
    RCPtr<LDockedPart> b = Client(u"orderB");
    RCPtr<LLookDescriptorBase> looks[] = {
        LLookDescriptorBase::Create(b, nullptr, nullptr),
        LLookDescriptorBase::Create(a, nullptr, Text(1)),
        LLookDescriptorBase::Create(a, nullptr, nullptr),
        LLookDescriptorBase::Create(a, nullptr, Text(0)),
        LLookDescriptorBase::CreateNamed(WString(u"Z"), a, nullptr, Text(2)),
    };
    ASSERT_EQ(LLookDescriptorBase::Registry::GetCount(), 5);
    for (int32_t i = 1; i < 5; ++i) {
        const LLookDescriptorBase* previous = LLookDescriptorBase::Registry::GetAt(i - 1).Get();
        EXPECT_TRUE(previous->IsLessThan(LLookDescriptorBase::Registry::GetAt(i).Get())) << i;
    }
    // Dropping the only pointer to the plain look on a removes that look from the registry at
    // once.
    looks[2] = nullptr;
    EXPECT_EQ(LLookDescriptorBase::Registry::GetCount(), 4);
}

// Here only the alignment differs, so 0 sorts before 0.5, and equal alignment with the shared part
// gives equal content.
TEST(LookTextComparison, OrderByRecordThenPartThenFont) {
    RCPtr<LLookTextDescriptor> left = Text(0.0f);
    RCPtr<LLookTextDescriptor> centre = Text(0.5f);
    EXPECT_TRUE(LookTextIsLessThan(left.Get(), centre.Get()));
    EXPECT_FALSE(LookTextIsLessThan(centre.Get(), left.Get()));
    EXPECT_TRUE(LookTextHasSameContent(left.Get(), Text(0.0f).Get()));
    EXPECT_FALSE(LookTextHasSameContent(left.Get(), nullptr));

    // A NaN alignment never compares equal to itself, so such a descriptor is unequal to itself
    // and unordered against any other.
    RCPtr<LLookTextDescriptor> nan = Text(std::nanf(""));
    EXPECT_FALSE(LookTextHasSameContent(nan.Get(), nan.Get()));
    EXPECT_FALSE(LookTextIsLessThan(nan.Get(), left.Get()) || LookTextIsLessThan(left.Get(), nan.Get()));

    // A descriptor with a default record and no part sorts before left.
    RCPtr<LLookTextDescriptor> noPart(new LLookTextDescriptor(TextLayoutRecord(), nullptr, nullptr));
    EXPECT_TRUE(LookTextIsLessThan(noPart.Get(), left.Get()));
}

// A new entry has no overrides and prints as its definition. SetOverrides may be repeated with the
// same values, and clearing them with nulls releases the entry's hold on the text descriptor.
TEST_F(LookTest, EntriesStartWithoutOverridesAndTakeThem) {
    RCPtr<LDockedPart> client = Client(u"entryBody");
    RCPtr<LLookDescriptorBase> look = LLookDescriptorBase::Create(client, nullptr, nullptr);
    // An entry needs a definition, so a null look gives null.
    EXPECT_FALSE(LLookDescriptor::Create(nullptr));
    RCPtr<LLookDescriptor> entry = LLookDescriptor::Create(look);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetLook(), look);
    EXPECT_FALSE(entry->GetClientPart() || entry->GetNonClientList() || entry->GetTextDescriptor());
    EXPECT_TRUE(entry->ToString() == look->ToString());

    RCPtr<LNonClientList> frame = List(u"EntryFrame", Client(u"entryFrame"));
    RCPtr<LLookTextDescriptor> text = Text(1);
    EXPECT_EQ(entry->SetOverrides(client, frame, text), S_OK);
    EXPECT_EQ(entry->SetOverrides(client, frame, text), S_OK);
    EXPECT_EQ(entry->GetNonClientList(), frame);
    // One reference is the test's own and one is the entry's, so repeating SetOverrides did not
    // add a second.
    EXPECT_EQ(text->GetReferenceCount(), 2);
    EXPECT_EQ(entry->SetOverrides(nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(text->GetReferenceCount(), 1);
}

// While an entry is pending, entries on other looks are refused. The pending look stays out of the
// registry until RegisterUnchecked adds it, and a second call adds nothing, leaving two looks with
// other.
TEST_F(LookTest, PendingLookStopsEntryCreation) {
    RCPtr<LLookDescriptorBase> pending = LLookDescriptorBase::CreateUnregistered(WString(u"Pending"));
    RCPtr<LLookDescriptor> entry = LLookDescriptor::Create(pending);
    ASSERT_TRUE(entry);
    LLookDescriptor::SetPendingLook(entry);
    RCPtr<LLookDescriptorBase> other = LLookDescriptorBase::Create(Client(u"pendingBody"), nullptr, nullptr);
    EXPECT_FALSE(LLookDescriptor::Create(other));
    EXPECT_EQ(LLookDescriptorBase::Registry::IndexOf(pending.Get()), -1);

    pending->SetClientPart(Client(u"pendingClient"));
    LLookDescriptorBase::RegisterUnchecked(pending);
    LLookDescriptorBase::RegisterUnchecked(pending);
    LLookDescriptor::SetPendingLook(nullptr);
    EXPECT_EQ(LLookDescriptorBase::Registry::GetCount(), 2);
    EXPECT_EQ(LLookDescriptorBase::Find(WString(u"Pending"), false), pending);
    // Once the pending look is cleared, entries on other looks can be made again.
    EXPECT_TRUE(LLookDescriptor::Create(other));
}

// The first argument sets how many slots exist and each starts null; the second argument does not
// change the count.
TEST_F(LookTest, LookListsStartWithEmptySlots) {
    RCPtr<LookList> list = CreateLookList(1, 0);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_FALSE((*list)[0]);
    EXPECT_EQ(CreateLookList(3, 8)->GetCount(), 3);
}

// CopyLookOverrides copies each source entry's overrides onto the target entry at the same index;
// target entries past the source's end lose theirs, and a null target slot there does not make it
// fail. A null source gives E_INVALIDARG.
TEST_F(LookTest, OverridesAreCopiedAtEveryIndex) {
    RCPtr<LLookDescriptorBase> look = LLookDescriptorBase::Create(Client(u"copyBody"), nullptr, nullptr);
    RCPtr<LookList> source = CreateLookList(0, 4);
    RCPtr<LookList> target = CreateLookList(0, 5);
    RCPtr<LDockedPart> clients[4];
    for (int32_t i = 0; i < 4; ++i) {
        // The clients differ in their left margin i, so the four docked parts are distinct
        // objects.
        clients[i] = LDockedPart::Create(NamedPart(u"copyClient"), DockingRecord::ClientPart(i, 0, 0, 0));
        RCPtr<LLookDescriptor> entry = LLookDescriptor::Create(look);
        entry->SetOverrides(clients[i], nullptr, Text(static_cast<float>(i)));
        source->Add(entry);
        target->Add(LLookDescriptor::Create(look));
    }
    RCPtr<LLookDescriptor> beyond = LLookDescriptor::Create(look);
    beyond->SetOverrides(clients[0], nullptr, nullptr);
    target->Add(beyond);
    target->Add(nullptr);

    EXPECT_EQ(CopyLookOverrides(*target, nullptr), E_INVALIDARG);
    EXPECT_EQ(CopyLookOverrides(*target, source), S_OK);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*target)[i]->GetClientPart(), clients[i]) << i;
        EXPECT_EQ((*target)[i]->GetTextDescriptor(), (*source)[i]->GetTextDescriptor()) << i;
    }
    // Past the source's end the overrides are cleared.
    EXPECT_FALSE(beyond->GetClientPart());
}

// GetBaseComponents reports the definition's client, list and text, whatever overrides the entry
// holds. It writes all three out references, even when the definition has no list or text.
TEST_F(LookTest, BaseComponentsAreTheDefinitionsWhateverTheEntryOverrides) {
    RCPtr<LDockedPart> client = Client(u"body", 1);
    RCPtr<LNonClientList> frame = List(u"Frame", Client(u"frame"));
    RCPtr<LLookTextDescriptor> text = Text(0.5f);
    RCPtr<LLookDescriptor> entry = LLookDescriptor::Create(LLookDescriptorBase::Create(client, frame, text));
    // These overrides differ in every field from the definition, so any leak of them into the
    // results would show.
    entry->SetOverrides(Client(u"other"), nullptr, EmptyLookTextDescriptor());

    RCPtr<LDockedPart> baseClient = Client(u"stale");
    RCPtr<LNonClientList> baseList = frame;
    RCPtr<LLookTextDescriptor> baseText = text;
    entry->GetBaseComponents(baseClient, baseList, baseText);
    EXPECT_EQ(baseClient, client);
    EXPECT_EQ(baseList, frame);
    EXPECT_EQ(baseText, text);

    // A definition without list or text gives nulls, replacing what the out references held.
    RCPtr<LLookDescriptor> bare = LLookDescriptor::Create(LLookDescriptorBase::Create(client, nullptr, nullptr));
    bare->GetBaseComponents(baseClient, baseList, baseText);
    EXPECT_EQ(baseClient, client);
    EXPECT_FALSE(baseList);
    EXPECT_FALSE(baseText);
}

}  // namespace
}  // namespace Orvo
