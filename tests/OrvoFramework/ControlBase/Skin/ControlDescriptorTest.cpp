/*
 * Checks LControlDescriptor: how construction keys an identifier, the creation-order registry,
 * setters that re-key identifiers and skins, ordered insertion and reordering of sub-controls,
 * removal, cloning, equality, SetSkin, language propagation and font resolution. The fixture
 * records the control and skin registry counts and expects both unchanged at the end, so
 * descriptors and skins must all be released. MakePanel builds a top-level panel whose skin is
 * keyed to the panel's own identifier; MakeChild builds a button owned by that panel class and
 * skin, whose layout order decides where it is inserted.
 */
#include "ControlBase/Skin/ControlDescriptor.h"

#include <gtest/gtest.h>

#include "ControlBase/DefaultFontSource.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"

namespace Orvo {
namespace {

// Every test must leave both registries as it found them: a descriptor left behind is a leak.
class ControlDescriptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_descriptors = LControlDescriptor::GetRegistry().GetCount();
        m_skins = LSkinDescriptor::GetRegistry().GetCount();
    }
    void TearDown() override {
        EXPECT_EQ(LControlDescriptor::GetRegistry().GetCount(), m_descriptors);
        EXPECT_EQ(LSkinDescriptor::GetRegistry().GetCount(), m_skins);
    }

    // lOrder is the first sort key when the child is inserted.
    static RCPtr<LControlDescriptor> MakeChild(const char16_t* name, int32_t layoutOrder) {
        RCPtr<LControlDescriptor> child(new LControlDescriptor(u"Framework.Button", name, u"Framework.Panel", u"Main"));
        RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
        layout->lOrder = layoutOrder;
        child->SetLayout(layout);
        return child;
    }

    // An empty owner class keys the panel as "-App-:App:" plus its name; the skin is built with
    // that identifier as its control identifier.
    static RCPtr<LControlDescriptor> MakePanel(const char16_t* name) {
        RCPtr<LControlDescriptor> panel(new LControlDescriptor(u"Framework.Panel", name, u"", u"App"));
        panel->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
        RCPtr<LSkinDescriptor> skin(new LSkinDescriptor(u"Main", u"Framework.Panel", panel->GetIdentifier()));
        skin->SetLooks(RCPtr<LookList>(new LookList()));
        panel->SetSkin(skin);
        return panel;
    }

    // Lists the sub-control names in stored order, each followed by a comma.
    static std::u16string NamesOf(const LControlDescriptor& parent) {
        std::u16string names;
        const LControlDescriptor::SubControlList& list = *parent.GetSkin()->GetSubControls();
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            names += std::u16string(list[static_cast<uint32_t>(i)]->GetName().View()) + u",";
        }
        return names;
    }

private:
    int32_t m_descriptors = 0;
    int32_t m_skins = 0;
};

TEST_F(ControlDescriptorTest, ConstructionKeysOnlyNamedControlsOfNamedSkins) {
    RCPtr<LControlDescriptor> noSkin(new LControlDescriptor(u"C", u"name", u"Owner", u""));
    RCPtr<LControlDescriptor> noName(new LControlDescriptor(u"C", u"", u"Owner", u"Skin"));
    RCPtr<LControlDescriptor> a(new LControlDescriptor(u"C", u"name", u"Owner", u"Skin"));
    RCPtr<LControlDescriptor> b(new LControlDescriptor(u"D", u"name", u"Owner", u"Skin"));
    // No identifier without an owner skin name or without a name.
    EXPECT_FALSE(noSkin->GetIdentifier());
    EXPECT_FALSE(noName->GetIdentifier());
    ASSERT_TRUE(a->GetIdentifier());
    // The identifier is one shared object keyed on owner, skin and name; the class name plays no
    // part.
    EXPECT_EQ(a->GetIdentifier().Get(), b->GetIdentifier().Get());
    EXPECT_TRUE(a->GetOwnerClassName() == u"Owner");
    EXPECT_TRUE(a->GetOwnerSkinName() == u"Skin");

    // The default font: empty family, style -1, size and overflows zero.
    const LFontDescriptor& font = *a->GetFont();
    EXPECT_TRUE(font.family.IsEmpty());
    EXPECT_EQ(font.style, -1);
    EXPECT_EQ(font.size, 0.0f);
    EXPECT_EQ(font.xOverflow, 0);
    EXPECT_EQ(font.yOverflow, 0);
}

TEST_F(ControlDescriptorTest, RegistryHoldsLiveDescriptorsInCreationOrderAndDropsReleasedOnes) {
    const int32_t before = LControlDescriptor::GetRegistry().GetCount();
    RCPtr<LControlDescriptor> first(new LControlDescriptor(u"C", u"a", u"O", u"S"));
    RCPtr<LControlDescriptor> second(new LControlDescriptor(u"C", u"b", u"O", u"S"));
    LControlDescriptor::Registry& registry = LControlDescriptor::GetRegistry();
    // The registry appends each new descriptor at the end.
    ASSERT_EQ(registry.GetCount(), before + 2);
    EXPECT_EQ(registry[static_cast<uint32_t>(before)].Get(), first.Get());
    EXPECT_EQ(registry[static_cast<uint32_t>(before + 1)].Get(), second.Get());
    first = nullptr;
    // Releasing a descriptor removes it and moves the later ones down.
    ASSERT_EQ(registry.GetCount(), before + 1);
    EXPECT_EQ(registry[static_cast<uint32_t>(before)].Get(), second.Get());
}

TEST_F(ControlDescriptorTest, SettersRefuseEmptyTextsAndReportUnchangedOnes) {
    RCPtr<LControlDescriptor> panel = MakePanel(u"panel");
    // Empty texts and a null identifier give E_INVALIDARG; a value equal to the current one gives
    // S_FALSE.
    EXPECT_EQ(panel->SetName(u""), E_INVALIDARG);
    EXPECT_EQ(panel->SetName(u"panel"), S_FALSE);
    EXPECT_EQ(panel->SetClassName(u""), E_INVALIDARG);
    EXPECT_EQ(panel->SetClassName(u"Framework.Panel"), S_FALSE);
    EXPECT_EQ(panel->SetIdentifier(nullptr), E_INVALIDARG);

    ASSERT_EQ(panel->SetName(u"renamed"), S_OK);
    // Renaming rebuilds the identifier, and the skin follows it to the new object.
    EXPECT_TRUE(panel->GetIdentifier()->GetText() == u"-App-:App:renamed");
    EXPECT_EQ(panel->GetSkin()->GetControlIdentifier().Get(), panel->GetIdentifier().Get());

    ASSERT_EQ(panel->SetClassName(u"Framework.Frame"), S_OK);
    // The skin's identifier is class:skin, so a class change re-keys it.
    EXPECT_TRUE(panel->GetSkin()->GetSkinIdentifier()->GetText() == u"Framework.Frame:Main");
}

TEST_F(ControlDescriptorTest, InsertKeepsLayoutOrderThenCaseSensitiveName) {
    RCPtr<LControlDescriptor> panel = MakePanel(u"panel");
    panel->InsertSubControl(MakeChild(u"b", 2));
    panel->InsertSubControl(MakeChild(u"a", 1));
    panel->InsertSubControl(MakeChild(u"B", 1));
    // Order is lOrder, then name with case: "B" (order 1) before "a" (order 1) before "b" (order
    // 2).
    EXPECT_EQ(NamesOf(*panel), u"B,a,b,");

    RCPtr<LControlDescriptor> withoutLayout(new LControlDescriptor(u"C", u"0", u"Framework.Panel", u"Main"));
    // The return is the insertion index: a child without a layout goes last, index 3; order 0 goes
    // first, index 0.
    EXPECT_EQ(panel->InsertSubControl(withoutLayout), 3);
    EXPECT_EQ(panel->InsertSubControl(MakeChild(u"c", 0)), 0);
    EXPECT_EQ(NamesOf(*panel), u"c,B,a,b,0,");
}

TEST_F(ControlDescriptorTest, InsertBisectsLongLists) {
    RCPtr<LControlDescriptor> panel = MakePanel(u"panel");
    // Ten children inserted out of order end up sorted, so each insertion lands in the right place
    // however long the list grows.
    for (int32_t order : {5, 1, 9, 3, 7, 2, 8, 4, 6, 0}) {
        const char16_t name[] = {static_cast<char16_t>(u'0' + order), 0};
        panel->InsertSubControl(MakeChild(name, order));
    }
    EXPECT_EQ(NamesOf(*panel), u"0,1,2,3,4,5,6,7,8,9,");
}

TEST_F(ControlDescriptorTest, SetSubControlOrdersResortsAndRefusesUnknownNames) {
    RCPtr<LControlDescriptor> panel = MakePanel(u"panel");
    panel->InsertSubControl(MakeChild(u"a", 1));
    panel->InsertSubControl(MakeChild(u"b", 2));
    panel->InsertSubControl(MakeChild(u"c", 3));
    // An unknown name is refused with E_FAIL.
    EXPECT_EQ(panel->SetSubControlOrders(u"missing", 0, 0, 0), E_FAIL);
    // The arguments are layout order, tab stop and z order: a moves from order 1 to 4, so it now
    // sorts last.
    ASSERT_EQ(panel->SetSubControlOrders(u"a", 4, 7, 8), S_OK);
    EXPECT_EQ(NamesOf(*panel), u"b,c,a,");
    const LLayoutDescriptor& layout = *(*panel->GetSkin()->GetSubControls())[2]->GetLayout();
    EXPECT_EQ(layout.tabStop, 7);
    EXPECT_EQ(layout.zOrder, 8);
}

TEST_F(ControlDescriptorTest, RemoveSubControlHandsTheChildBackAndRejectsIndicesPastTheEnd) {
    RCPtr<LControlDescriptor> panel = MakePanel(u"panel");
    RCPtr<LControlDescriptor> child = MakeChild(u"a", 1);
    panel->InsertSubControl(child);
    RCPtr<LControlDescriptor> removed;
    // The removed child is handed back through the out pointer.
    panel->RemoveSubControlAt(0, &removed);
    EXPECT_EQ(removed.Get(), child.Get());
    // With the list empty, index 0 is past the end and throws.
    EXPECT_ANY_THROW(panel->RemoveSubControlAt(0, &removed));
}

TEST_F(ControlDescriptorTest, OperationsOnADescriptorWithoutSkinFail) {
    RCPtr<LControlDescriptor> bare(new LControlDescriptor(u"C", u"x", u"O", u"S"));
    // Without a skin there is no sub-control list, so every one of these gives E_FAIL, even
    // SetSkin with null.
    EXPECT_EQ(bare->InsertSubControl(MakeChild(u"a", 1)), E_FAIL);
    EXPECT_EQ(bare->InsertSubControlCopy(MakeChild(u"a", 1)), E_FAIL);
    EXPECT_EQ(bare->RemoveSubControlAt(0, nullptr), E_FAIL);
    EXPECT_EQ(bare->SetSubControlOrders(u"a", 0, 0, 0), E_FAIL);
    EXPECT_EQ(bare->SetSkin(nullptr), E_FAIL);
}

TEST_F(ControlDescriptorTest, CloneSharesPartsDuplicatesTheSkinAndKeepsTheName) {
    RCPtr<LControlDescriptor> panel = MakePanel(u"panel");
    panel->SetStringTable(RCPtr<LStringTable>(new LStringTable({})));
    panel->SetFontInheritsFromParent(true);
    panel->InsertSubControl(MakeChild(u"a", 1));

    // An empty name keeps the identifier; layout, table, font and the inherit flag are shared, the
    // skin is duplicated but its sub-control list is shared.
    RCPtr<LControlDescriptor> same = panel->Clone(u"");
    EXPECT_EQ(same->GetIdentifier().Get(), panel->GetIdentifier().Get());
    EXPECT_EQ(same->GetLayout().Get(), panel->GetLayout().Get());
    EXPECT_EQ(same->GetStringTable().Get(), panel->GetStringTable().Get());
    EXPECT_EQ(same->GetFont().Get(), panel->GetFont().Get());
    EXPECT_TRUE(same->GetFontInheritsFromParent());
    EXPECT_NE(same->GetSkin().Get(), panel->GetSkin().Get());
    EXPECT_EQ(same->GetSkin()->GetSubControls().Get(), panel->GetSkin()->GetSubControls().Get());
    EXPECT_TRUE(same->IsEqual(panel.Get()));

    RCPtr<LControlDescriptor> renamed = panel->Clone(u"other");
    // A new name gives a new identifier, which the copied skin takes as its control identifier,
    // and the copy no longer equals the source.
    EXPECT_TRUE(renamed->GetIdentifier()->GetText() == u"-App-:App:other");
    EXPECT_EQ(renamed->GetSkin()->GetControlIdentifier().Get(), renamed->GetIdentifier().Get());
    EXPECT_FALSE(renamed->IsEqual(panel.Get()));
}

TEST_F(ControlDescriptorTest, EqualityComparesContentButSubControlsByObject) {
    RCPtr<LControlDescriptor> panel = MakePanel(u"panel");
    RCPtr<LControlDescriptor> copy = panel->Clone(u"");
    EXPECT_FALSE(panel->IsEqual(static_cast<const LControlDescriptor*>(nullptr)));
    ASSERT_TRUE(panel->IsEqual(copy.Get()));

    // The inherit flag counts toward equality.
    copy->SetFontInheritsFromParent(!panel->GetFontInheritsFromParent());
    EXPECT_FALSE(panel->IsEqual(copy.Get()));
    copy->SetFontInheritsFromParent(panel->GetFontInheritsFromParent());

    RCPtr<LLayoutDescriptor> scaledOff = panel->GetLayout()->Clone();
    scaledOff->scaled = false;
    copy->SetLayout(scaledOff);
    // The layout's scaled flag does not count toward equality.
    EXPECT_TRUE(panel->IsEqual(copy.Get()));

    // Equal but distinct children make the descriptors differ.
    RCPtr<LControlDescriptor> other = MakePanel(u"panel");
    // Sharing the looks leaves the children as the only difference.
    other->GetSkin()->SetLooks(panel->GetSkin()->GetLooks());
    panel->InsertSubControl(MakeChild(u"a", 1));
    other->InsertSubControl(MakeChild(u"a", 1));
    // Children compare by object, so two equal but distinct children make the panels differ.
    EXPECT_FALSE(panel->IsEqual(other.Get()));
}

TEST_F(ControlDescriptorTest, SetSkinDuplicatesASkinWornByAnotherControl) {
    RCPtr<LControlDescriptor> first = MakePanel(u"first");
    RCPtr<LControlDescriptor> second(new LControlDescriptor(u"Other", u"second", u"", u"App"));
    // A skin worn by another control is duplicated; the wearer takes the skin's class name and
    // keys the copy to its own identifier while sharing the sub-control list.
    ASSERT_EQ(second->SetSkin(first->GetSkin()), S_OK);
    EXPECT_TRUE(second->GetClassName() == u"Framework.Panel");
    EXPECT_NE(second->GetSkin().Get(), first->GetSkin().Get());
    EXPECT_EQ(second->GetSkin()->GetControlIdentifier().Get(), second->GetIdentifier().Get());
    EXPECT_EQ(second->GetSkin()->GetSubControls().Get(), first->GetSkin()->GetSubControls().Get());

    RCPtr<LSkinDescriptor> own = second->GetSkin();
    // Setting the skin a control already wears keeps that same object.
    second->SetSkin(own);
    EXPECT_EQ(second->GetSkin().Get(), own.Get());
}

TEST_F(ControlDescriptorTest, SetSkinCopiesChildrenKeyedUnderAnotherSkin) {
    RCPtr<LControlDescriptor> source = MakePanel(u"source");
    source->InsertSubControl(MakeChild(u"a", 1));
    RCPtr<LSkinDescriptor> otherSkin(new LSkinDescriptor(u"Other", u"Framework.Panel", nullptr));
    otherSkin->SetSubControlList(source->GetSkin()->GetSubControls());

    RCPtr<LControlDescriptor> wearer = MakePanel(u"wearer");
    wearer->SetSkin(RCPtr<LSkinDescriptor>(new LSkinDescriptor(u"Third", u"Framework.Panel", nullptr)));
    // Children keyed under another skin are copied into a new list and re-keyed under the new
    // skin, here "Framework.Panel:Other:a", while the source list keeps its child.
    ASSERT_EQ(wearer->SetSkin(otherSkin), S_OK);
    const LControlDescriptor::SubControlList& copies = *wearer->GetSkin()->GetSubControls();
    ASSERT_EQ(copies.GetCount(), 1);
    EXPECT_NE(&copies, source->GetSkin()->GetSubControls().Get());
    EXPECT_TRUE(copies[0]->GetIdentifier()->GetText() == u"Framework.Panel:Other:a");
    EXPECT_EQ(wearer->GetSkin()->GetControlIdentifier().Get(), wearer->GetIdentifier().Get());
    EXPECT_EQ(source->GetSkin()->GetSubControls()->GetCount(), 1);
}

TEST_F(ControlDescriptorTest, StringTableLanguagesReachEverySubControl) {
    RCPtr<LControlDescriptor> panel = MakePanel(u"panel");
    RCPtr<LControlDescriptor> child = MakePanel(u"child");
    panel->InsertSubControl(child);
    panel->SetStringTable(RCPtr<LStringTable>(new LStringTable({})));
    child->SetStringTable(RCPtr<LStringTable>(new LStringTable({})));
    // Languages go down through sub-controls: the child gets primary 7 and secondary 9 as well.
    EXPECT_EQ(panel->SetStringTableLanguages(7, 9), S_OK);
    EXPECT_EQ(panel->GetStringTable()->primaryLanguage, 7);
    EXPECT_EQ(child->GetStringTable()->primaryLanguage, 7);
    EXPECT_EQ(child->GetStringTable()->secondaryLanguage, 9);
}

// A fixed default font source, so the resolved face, style and size can be known ahead.
class SystemFont : public IDefaultFontSource {
public:
    ORVORESULT GetDefaultFont(WString& family, float& size, int32_t& style) override {
        family = WString(u"System Sans");
        size = 11.0f;
        style = 2;
        return S_OK;
    }
};

// One row: the stored size, whether it is relative, the DPI on both axes and the expected point
// size.
struct ResolveCase {
    float size;
    bool relative;
    float dpi;
    float expectedSize;
};

class ControlDescriptorResolveFont : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ControlDescriptorResolveFont, ScalesTheDefaultSizeButNotAnAbsoluteOne) {
    SystemFont system;
    // The previous source is put back after the case so later tests see it.
    IDefaultFontSource* previous = SetDefaultFontSource(&system);
    {
        RCPtr<LControlDescriptor> d(new LControlDescriptor(u"C", u"x", u"O", u"S"));
        d->GetFont()->size = GetParam().size;
        d->GetFont()->sizeIsRelative = GetParam().relative;
        RCPtr<LFont> font = d->ResolveFont(ControlDpi{GetParam().dpi, GetParam().dpi});
        EXPECT_TRUE(font->GetFace() == u"System Sans");
        EXPECT_EQ(font->GetStyle(), 2);
        EXPECT_FLOAT_EQ(font->GetSize(), GetParam().expectedSize);
    }
    SetDefaultFontSource(previous);
}

// Rows: 0.5 gives 9 at 96 DPI and 13.5 at 144 (scaled by 144/96 = 1.5); 12 stays 12 at 144 DPI;
// relative 1.5 at 144 gives 13.5 × 1.5 = 20.25.
INSTANTIATE_TEST_SUITE_P(Sizes, ControlDescriptorResolveFont,
                         ::testing::Values(ResolveCase{0.5f, false, 96.0f, 9.0f},
                                           ResolveCase{0.5f, false, 144.0f, 13.5f},
                                           ResolveCase{12.0f, false, 144.0f, 12.0f},
                                           ResolveCase{1.5f, true, 144.0f, 20.25f}));

TEST_F(ControlDescriptorTest, SetFontStoresItsOwnCopyAndTheInheritFlag) {
    RCPtr<LControlDescriptor> panel = MakePanel(u"panel");
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    font->family = WString(u"Arial");
    EXPECT_EQ(panel->SetFont(font, true), S_OK);
    ASSERT_TRUE(panel->GetFont());
    // The descriptor stores its own copy, equal to the argument but a separate object.
    EXPECT_NE(panel->GetFont().Get(), font.Get());
    EXPECT_TRUE(panel->GetFont()->IsEqual(font.Get()));
    EXPECT_TRUE(panel->GetFontInheritsFromParent());
    font->family = WString(u"Courier New");
    // A later change to the caller's font does not reach the stored copy.
    EXPECT_TRUE(panel->GetFont()->family == u"Arial");
    // Null resets the font to the default and clears the inherit flag.
    EXPECT_EQ(panel->SetFont(nullptr, false), S_OK);
    ASSERT_TRUE(panel->GetFont());
    EXPECT_TRUE(panel->GetFont()->IsDefault());
    EXPECT_FALSE(panel->GetFontInheritsFromParent());
}

}  // namespace
}  // namespace Orvo
