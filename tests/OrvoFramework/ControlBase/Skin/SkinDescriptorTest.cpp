/*
 * Tests skin descriptors, which join a skin name and class to a look list and an array of
 * sub-control descriptors, together with the control descriptors that wear them. The fixture
 * records both registry counts in SetUp and expects the same counts in TearDown, so every
 * descriptor a test makes must be released by its end. The helpers build look lists on
 * unregistered definitions, a control with a layout and a one-look skin keyed under that control,
 * and child buttons whose order values are set together. The tests cover creation, duplication,
 * sub-control lookup, order maxima, look copying, renaming classes and skins, and pushing a
 * source's content to its instances.
 */
#include "ControlBase/Skin/SkinDescriptor.h"

#include <gtest/gtest.h>

#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/NonClientList.h"

namespace Orvo {
namespace {

class SkinDescriptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_descriptors = LControlDescriptor::GetRegistry().GetCount();
        m_skins = LSkinDescriptor::GetRegistry().GetCount();
    }
    void TearDown() override {
        EXPECT_EQ(LControlDescriptor::GetRegistry().GetCount(), m_descriptors);
        EXPECT_EQ(LSkinDescriptor::GetRegistry().GetCount(), m_skins);
    }

    // A look list of count entries on distinct definitions, each overriding the non-client list when asked.
    static RCPtr<LookList> MakeLooks(int32_t count, bool withOverrides) {
        RCPtr<LookList> looks(new LookList());
        for (int32_t i = 0; i < count; ++i) {
            // Each entry gets its own unregistered definition, so every index holds a distinct
            // look.
            RCPtr<LLookDescriptor> entry = LLookDescriptor::Create(LLookDescriptorBase::CreateUnregistered(u"look"));
            if (withOverrides) {
                // The default list serves as a non-null override, which lets tests tell overridden
                // entries from bare ones.
                entry->SetOverrides(nullptr, LNonClientList::GetDefault(), nullptr);
            }
            looks->Add(entry);
        }
        return looks;
    }

    static RCPtr<LControlDescriptor> MakeControl(const char16_t* className, const char16_t* name,
                                                 const char16_t* ownerClass, const char16_t* ownerSkin,
                                                 const char16_t* skinName) {
        RCPtr<LControlDescriptor> d(new LControlDescriptor(className, name, ownerClass, ownerSkin));
        d->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
        // The skin takes the control's identifier, which keys it under that control.
        RCPtr<LSkinDescriptor> skin(new LSkinDescriptor(skinName, className, d->GetIdentifier()));
        skin->SetLooks(MakeLooks(1, false));
        d->SetSkin(skin);
        return d;
    }

    static RCPtr<LControlDescriptor> MakeChild(const char16_t* name, int32_t order, int32_t tabStop) {
        RCPtr<LControlDescriptor> d(new LControlDescriptor(u"Button", name, u"Panel", u"Main"));
        RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
        // Layout order and z order get the same value, so each GetMaxOrders case expects one
        // result for both.
        layout->lOrder = order;
        layout->tabStop = tabStop;
        layout->zOrder = order;
        d->SetLayout(layout);
        return d;
    }

private:
    int32_t m_descriptors = 0;
    int32_t m_skins = 0;
};

// With an empty control-skin name the skin has no control identifier and is found by class and
// skin name alone; with one, it gets the identifier Owner:Skin:name. A new skin has no looks but
// does have an empty sub-control array.
TEST_F(SkinDescriptorTest, CreateKeysTheSkinUnderAControlOnlyWithAControlSkinName) {
    RCPtr<LSkinDescriptor> alone = LSkinDescriptor::Create(u"Main", u"Panel", u"Owner", u"", u"name");
    RCPtr<LSkinDescriptor> inner = LSkinDescriptor::Create(u"Main", u"Panel", u"Owner", u"Skin", u"name");
    EXPECT_FALSE(alone->GetControlIdentifier());
    EXPECT_FALSE(alone->GetLooks());
    ASSERT_TRUE(alone->GetSubControls());
    EXPECT_EQ(alone->GetSubControls()->GetCount(), 0);
    EXPECT_TRUE(inner->GetControlIdentifier()->GetText() == u"Owner:Skin:name");
    EXPECT_EQ(LSkinDescriptor::FindByIdentifier(LSkinIdentifier::Get(u"Panel", u"Main")).Get(), alone.Get());
}

// Duplicate with an empty name keeps the identifier object, while a name gives Panel:Plain. Both
// copies make new entries on the same definitions: passing false keeps the overrides and passing
// true drops them. The copy with false also shares the sub-control array.
TEST_F(SkinDescriptorTest, DuplicateSharesSubControlsAndMakesNewLookEntries) {
    RCPtr<LSkinDescriptor> skin(new LSkinDescriptor(u"Main", u"Panel", nullptr));
    skin->SetLooks(MakeLooks(2, true));
    RCPtr<LSkinDescriptor> same = skin->Duplicate(u"", false);
    RCPtr<LSkinDescriptor> plain = skin->Duplicate(u"Plain", true);

    EXPECT_EQ(same->GetSkinIdentifier().Get(), skin->GetSkinIdentifier().Get());
    EXPECT_TRUE(plain->GetSkinIdentifier()->GetText() == u"Panel:Plain");
    EXPECT_EQ(same->GetSubControls().Get(), skin->GetSubControls().Get());
    for (int32_t i = 0; i < 2; ++i) {
        const LLookDescriptor* original = (*skin->GetLooks())[static_cast<uint32_t>(i)].Get();
        const LLookDescriptor* copied = (*same->GetLooks())[static_cast<uint32_t>(i)].Get();
        const LLookDescriptor* bare = (*plain->GetLooks())[static_cast<uint32_t>(i)].Get();
        EXPECT_NE(copied, original);
        EXPECT_EQ(copied->GetLook().Get(), original->GetLook().Get());
        EXPECT_EQ(copied->GetNonClientList().Get(), original->GetNonClientList().Get());
        EXPECT_EQ(bare->GetLook().Get(), original->GetLook().Get());
        EXPECT_FALSE(bare->GetNonClientList());
    }

    // A child added through one skin object is seen through the other.
    RCPtr<LControlDescriptor> parent(new LControlDescriptor(u"Panel", u"p", u"", u"App"));
    parent->SetSkin(same);
    parent->InsertSubControl(MakeChild(u"a", 0, 0));
    EXPECT_EQ(skin->GetSubControls()->GetCount(), 1);
}

// Of two children named a, the index of the later one (2) is returned, and names match with case.
TEST_F(SkinDescriptorTest, FindSubControlGivesTheLastOfTwoEqualNames) {
    RCPtr<LSkinDescriptor> skin(new LSkinDescriptor(u"Main", u"Panel", nullptr));
    RCPtr<LControlDescriptor> first = MakeChild(u"a", 1, 0);
    RCPtr<LControlDescriptor> second = MakeChild(u"a", 2, 0);
    RCPtrArray<LControlDescriptor> children;
    children.Add(first);
    children.Add(MakeChild(u"b", 3, 0));
    children.Add(second);
    skin->SetSubControls(children);
    EXPECT_EQ(skin->FindSubControl(u"a"), 2);
    EXPECT_EQ(skin->FindSubControl(u"A"), -1);
}

struct MaxOrdersCase {
    std::vector<std::pair<int32_t, int32_t>> orderAndTabStop;
    int32_t layoutOrder;
    int32_t tabStop;
};

class SkinDescriptorMaxOrders : public SkinDescriptorTest, public ::testing::WithParamInterface<MaxOrdersCase> {};

// The 99 start values show that all three outputs are written. With no children each output is 0;
// with only negative children the order is the largest one (-2 of -2 and -5) while the tab stop
// stays 0; otherwise each output is the plain maximum, 3 and 4.
TEST_P(SkinDescriptorMaxOrders, KeepsNegativeOrdersButNotNegativeTabStops) {
    RCPtr<LSkinDescriptor> skin(new LSkinDescriptor(u"Main", u"Panel", nullptr));
    RCPtrArray<LControlDescriptor> children;
    for (const auto& [order, tabStop] : GetParam().orderAndTabStop) {
        children.Add(MakeChild(u"c", order, tabStop));
    }
    skin->SetSubControls(children);
    int32_t layoutOrder = 99;
    int32_t tabStop = 99;
    int32_t zOrder = 99;
    EXPECT_EQ(skin->GetMaxOrders(layoutOrder, tabStop, zOrder), S_OK);
    EXPECT_EQ(layoutOrder, GetParam().layoutOrder);
    EXPECT_EQ(zOrder, GetParam().layoutOrder);
    EXPECT_EQ(tabStop, GetParam().tabStop);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkinDescriptorMaxOrders,
                         ::testing::Values(MaxOrdersCase{{}, 0, 0}, MaxOrdersCase{{{-2, -1}, {-5, -3}}, -2, 0},
                                           MaxOrdersCase{{{1, 4}, {3, 2}}, 3, 4}));

// Copying from four overridden entries sets every list. Copying from a one-entry bare list clears
// index 0 and also every index past that list's end.
TEST_F(SkinDescriptorTest, CopyLookComponentsCopiesEveryIndexAndClearsPastTheOtherListsEnd) {
    RCPtr<LSkinDescriptor> skin(new LSkinDescriptor(u"Main", u"Panel", nullptr));
    skin->SetLooks(MakeLooks(4, false));
    EXPECT_EQ(skin->CopyLookComponents(nullptr), E_INVALIDARG);
    ASSERT_EQ(skin->CopyLookComponents(MakeLooks(4, true)), S_OK);
    const LookList& looks = *skin->GetLooks();
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(looks[i]->GetNonClientList()) << i;
    }

    ASSERT_EQ(skin->CopyLookComponents(MakeLooks(1, false)), S_OK);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(looks[i]->GetNonClientList()) << i;
    }
}

// The child names OldPanel as its owner class, so its identifier must follow the rename.
TEST_F(SkinDescriptorTest, RenameClassMovesDescriptorsSkinsAndSubControls) {
    RCPtr<LControlDescriptor> panel = MakeControl(u"OldPanel", u"panel", u"", u"App", u"Main");
    RCPtr<LControlDescriptor> child(new LControlDescriptor(u"Button", u"ok", u"OldPanel", u"Main"));
    child->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
    panel->InsertSubControl(child);
    LSkinDescriptor::ExclusionList none;

    // With an empty new name the call returns 1 but leaves the class and the child's identifier as
    // they were.
    EXPECT_EQ(LSkinDescriptor::RenameClass(u"OldPanel", u"", none), 1);
    EXPECT_TRUE(panel->GetClassName() == u"OldPanel");
    EXPECT_TRUE(child->GetIdentifier()->GetText() == u"OldPanel:Main:ok");

    // A real rename changes the control's class, its skin identifier and the identifier of the
    // child that names OldPanel.
    EXPECT_EQ(LSkinDescriptor::RenameClass(u"OldPanel", u"NewPanel", none), 1);
    EXPECT_TRUE(panel->GetClassName() == u"NewPanel");
    EXPECT_TRUE(panel->GetSkin()->GetSkinIdentifier()->GetText() == u"NewPanel:Main");
    EXPECT_TRUE(child->GetIdentifier()->GetText() == u"NewPanel:Main:ok");
}

// Each descriptor wearing the skin is renamed except the excluded one. kept still holds the old
// identifier object, so the rename does not change the skin object in place for everyone. child
// was never inserted, yet its identifier names the skin and is renamed too.
TEST_F(SkinDescriptorTest, RenameSkinReachesEveryInstanceButTheExcludedOnes) {
    RCPtr<LControlDescriptor> first = MakeControl(u"Panel", u"first", u"", u"App", u"Main");
    RCPtr<LControlDescriptor> second(new LControlDescriptor(u"Panel", u"second", u"", u"App"));
    second->SetSkin(first->GetSkin());
    RCPtr<LControlDescriptor> kept(new LControlDescriptor(u"Panel", u"kept", u"", u"App"));
    kept->SetSkin(first->GetSkin());
    RCPtr<LControlDescriptor> child(new LControlDescriptor(u"Button", u"ok", u"Panel", u"Main"));
    RCPtr<LSkinIdentifier> oldIdentity = first->GetSkin()->GetSkinIdentifier();

    LSkinDescriptor::ExclusionList excluded;
    excluded.Add(kept.Get());
    EXPECT_EQ(LSkinDescriptor::RenameSkin(oldIdentity, u"Renamed", excluded), 2);
    EXPECT_TRUE(first->GetSkin()->GetSkinIdentifier()->GetText() == u"Panel:Renamed");
    EXPECT_TRUE(second->GetSkin()->GetSkinIdentifier()->GetText() == u"Panel:Renamed");
    EXPECT_EQ(kept->GetSkin()->GetSkinIdentifier().Get(), oldIdentity.Get());
    EXPECT_TRUE(child->GetIdentifier()->GetText() == u"Panel:Renamed:ok");
}

// Exclusion goes by descriptor, not by skin object: sharer is not excluded, so the skin it shares
// with worn is renamed, while excludedOne's identifier stays the same.
TEST_F(SkinDescriptorTest, RenameSkinStillRenamesASharedSkinObjectWornByAnExcludedDescriptor) {
    RCPtr<LControlDescriptor> worn = MakeControl(u"Panel", u"worn", u"Owner", u"Skin", u"Main");
    RCPtr<LControlDescriptor> excludedOne(new LControlDescriptor(u"Panel", u"x", u"Panel", u"Main"));
    // Both wear one skin object: the reader may hand one object to two descriptors.
    RCPtr<LControlDescriptor> sharer(new LControlDescriptor(u"Panel", u"", u"", u""));
    sharer->SetSkin(worn->GetSkin());
    LSkinDescriptor::ExclusionList excluded;
    excluded.Add(worn.Get());
    excluded.Add(excludedOne.Get());
    EXPECT_EQ(LSkinDescriptor::RenameSkin(worn->GetSkin()->GetSkinIdentifier(), u"New", excluded), 1);
    EXPECT_TRUE(worn->GetSkin()->GetSkinIdentifier()->GetText() == u"Panel:New");
    EXPECT_TRUE(excludedOne->GetIdentifier()->GetText() == u"Panel:Main:x");
}

// The instance gets new entries on the source's two definitions. Index 0 keeps the override it
// already had, index 1 starts bare, and afterwards the instance shares the source's sub-control
// array.
TEST_F(SkinDescriptorTest, UpdateInstancesGivesNewLooksKeepingOverridesAndSharesSubControls) {
    RCPtr<LControlDescriptor> instance = MakeControl(u"Panel", u"instance", u"", u"App", u"Main");
    instance->GetSkin()->SetLooks(MakeLooks(1, true));
    RCPtr<LSkinDescriptor> source(new LSkinDescriptor(u"Main", u"Panel", nullptr));
    source->SetLooks(MakeLooks(2, false));
    source->GetSubControls()->Add(MakeChild(u"a", 0, 0));

    LSkinDescriptor::ExclusionList none;
    EXPECT_EQ(LSkinDescriptor::UpdateInstances(source->GetSkinIdentifier(), source, none), 1);
    const LookList& looks = *instance->GetSkin()->GetLooks();
    ASSERT_EQ(looks.GetCount(), 2);
    EXPECT_EQ(looks[0]->GetLook().Get(), (*source->GetLooks())[0]->GetLook().Get());
    EXPECT_TRUE(looks[0]->GetNonClientList());
    EXPECT_FALSE(looks[1]->GetNonClientList());
    EXPECT_EQ(instance->GetSkin()->GetSubControls().Get(), source->GetSubControls().Get());
}

// Skin names of a class come sorted and each once, with the empty name first. Class names leave
// out the empty class name and list Zed only once.
TEST_F(SkinDescriptorTest, NameListsAreSortedWithoutDuplicates) {
    RCPtr<LSkinDescriptor> b(new LSkinDescriptor(u"b", u"ListClass", nullptr));
    RCPtr<LSkinDescriptor> empty(new LSkinDescriptor(u"", u"ListClass", nullptr));
    RCPtr<LSkinDescriptor> a(new LSkinDescriptor(u"a", u"ListClass", nullptr));
    RCPtr<LSkinDescriptor> again(new LSkinDescriptor(u"b", u"ListClass", nullptr));
    StringArray names;
    ASSERT_EQ(LSkinDescriptor::GetSkinNamesOfClass(u"ListClass", names), 3);
    EXPECT_TRUE(names[0] == u"");
    EXPECT_TRUE(names[1] == u"a");
    EXPECT_TRUE(names[2] == u"b");

    RCPtr<LControlDescriptor> unnamed(new LControlDescriptor(u"", u"x", u"O", u"S"));
    RCPtr<LControlDescriptor> zed(new LControlDescriptor(u"Zed", u"x", u"O", u"S"));
    RCPtr<LControlDescriptor> alpha(new LControlDescriptor(u"Alpha", u"x", u"O", u"S"));
    RCPtr<LControlDescriptor> zed2(new LControlDescriptor(u"Zed", u"y", u"O", u"S"));
    LControlDescriptor::GetAllClassNames(names);
    EXPECT_LT(names.Find(u"Alpha"), names.Find(u"Zed"));
    EXPECT_EQ(names.Find(u""), -1);
    EXPECT_EQ(names.Find(u"Zed", true, static_cast<uint32_t>(names.Find(u"Zed") + 1)), -1);
}

// Both instances get one shared string table, a copy separate from the source's that keeps its
// primary language, and one shared layout, while each gets its own font. Afterwards each compares
// equal to the source.
TEST_F(SkinDescriptorTest, ControlUpdateInstancesSharesCopiesAmongInstances) {
    RCPtr<LControlDescriptor> source = MakeControl(u"Panel", u"item", u"Owner", u"Skin", u"Main");
    source->SetStringTable(RCPtr<LStringTable>(new LStringTable({})));
    source->GetStringTable()->primaryLanguage = 7;
    source->SetFontInheritsFromParent(true);
    RCPtr<LControlDescriptor> first(new LControlDescriptor(u"Panel", u"item", u"Owner", u"Skin"));
    RCPtr<LControlDescriptor> second(new LControlDescriptor(u"Panel", u"item", u"Owner", u"Skin"));
    LControlDescriptor::ExclusionList excluded;
    excluded.Add(source.Get());

    EXPECT_EQ(LControlDescriptor::UpdateInstances(source->GetIdentifier(), source, excluded), 2);
    EXPECT_NE(first->GetStringTable().Get(), source->GetStringTable().Get());
    EXPECT_EQ(first->GetStringTable().Get(), second->GetStringTable().Get());
    EXPECT_EQ(first->GetStringTable()->primaryLanguage, 7);
    EXPECT_EQ(first->GetStringTable()->secondaryLanguage, 9);
    EXPECT_EQ(first->GetLayout().Get(), second->GetLayout().Get());
    EXPECT_NE(first->GetFont().Get(), second->GetFont().Get());
    EXPECT_TRUE(first->GetFontInheritsFromParent());
    EXPECT_TRUE(first->IsEqual(source.Get()));
}

}  // namespace
}  // namespace Orvo
