/*
 * Exercises LControlFactory on its own: class names registered to creation functions, lookups that
 * throw on unknown names, and top-level controls created from a JSON descriptor written into a
 * scratch folder and loaded. It also covers which language and skin index a load leaves, the skin
 * font fallback, string-table lookups through a control's children, and the static XML source
 * paths. Tests that read skins or descriptors must call LoadFixture first, since a fresh factory
 * has no skin and a current skin index of -1. The creation functions below differ only in the name
 * they give, so a test can tell which one a lookup returned.
 */
#include "ControlBase/ControlFactory.h"

#include <gtest/gtest.h>

#include "ControlBase/SkinUtils.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"
#include "support/FakeControl.h"

namespace Orvo {
namespace {

using Testing::DescriptorFixture;
using Testing::ScratchFolder;

// Counts MakeButton calls; tests reset it before counting.
int g_buttonsMade = 0;

// Ignores parent and root window and names the control after its descriptor; MakeOther always
// gives "other".
RCPtr<LControl> MakeButton(const RCPtr<LControl>&, const RCPtr<LControlDescriptor>& descriptor,
                           const RCPtr<LRootWindow>&) {
    ++g_buttonsMade;
    return RCPtr<LControl>(new LControl(descriptor->GetName()));
}

RCPtr<LControl> MakeOther(const RCPtr<LControl>&, const RCPtr<LControlDescriptor>&, const RCPtr<LRootWindow>&) {
    return RCPtr<LControl>(new LControl(WString(u"other")));
}

class ControlFactory : public ::testing::Test {
protected:
    // Writes the document as Application.dsc, then loads the folder; 9 is the default user
    // language.
    ORVORESULT LoadFixture(const Json& document, int32_t userLanguage = 9) {
        folder.Write("Application.dsc", document.dump());
        return factory->LoadApplication(folder.Text(), userLanguage);
    }

    ScratchFolder folder{"factory"};
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
};

// The second registration still returns S_OK but leaves MakeButton in place.
TEST_F(ControlFactory, TheFirstRegistrationWins) {
    EXPECT_EQ(factory->RegisterControlClass(WString(u"Framework.Button"), MakeButton), S_OK);
    EXPECT_EQ(factory->RegisterControlClass(WString(u"Framework.Button"), MakeOther), S_OK);
    ControlCreateFunction function = nullptr;
    EXPECT_EQ(factory->GetControlCreateFunction(WString(u"Framework.Button"), &function), S_OK);
    EXPECT_EQ(function, &MakeButton);
}

// Lookup is case-sensitive, so the lowercase name throws. A failed creation leaves no function
// cached in the descriptor.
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
    RCPtr<LControlDescriptor> descriptor(
        new LControlDescriptor(WString(u"Test.Unknown"), WString(u"x"), WString(u"Owner"), WString(u"Skin")));
    EXPECT_THROW(factory->CreateControl(ConstRCPtr<LControlDescriptor>(descriptor), LControlFactory::NullReference<LControl>()),
                 std::runtime_error);
    EXPECT_EQ(descriptor->GetCreateFunction(), nullptr);
}

// Creating caches MakeButton in the descriptor. A second factory with no registrations then
// creates from that cached function, which brings the count to 2. Top-level names are
// case-sensitive.
TEST_F(ControlFactory, CreationCachesTheFunctionInTheDescriptorAndAttachesRootWindows) {
    ASSERT_EQ(LoadFixture(DescriptorFixture()), S_OK);
    factory->RegisterControlClass(WString(u"Test.Panel"), MakeButton);
    const RCPtr<LRootWindow> window(new LRootWindow());
    g_buttonsMade = 0;
    const RCPtr<LControl> top = factory->CreateTopLevelControl(WString(u"mainControl"), window, nullptr);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetName(), WString(u"mainControl"));
    EXPECT_EQ(top->rootWindow, window);
    const ConstRCPtr<LControlDescriptor> descriptor = factory->FindTopLevelDescriptor(WString(u"mainControl"), nullptr);
    EXPECT_EQ(descriptor->GetCreateFunction(), &MakeButton);

    // A second factory without registrations still creates from the cached function.
    ControlFactoryRCPtr other = LControlFactory::Create(WString(u"Other"));
    EXPECT_TRUE(other->CreateControl(descriptor, top));
    EXPECT_EQ(g_buttonsMade, 2);
    EXPECT_FALSE(factory->FindTopLevelDescriptor(WString(u"MainControl"), nullptr));
}

// With a null function registered, creation returns an empty pointer rather than throwing.
TEST_F(ControlFactory, AClassRegisteredWithoutFunctionGivesNoControl) {
    ASSERT_EQ(LoadFixture(DescriptorFixture()), S_OK);
    factory->RegisterControlClass(WString(u"Test.Panel"), nullptr);
    EXPECT_FALSE(factory->CreateTopLevelControl(WString(u"mainControl"), LControlFactory::NullReference<LRootWindow>(),
                                                nullptr));
}

// A null parent or a parent without the named child gives an empty table. A found child gives its
// own table, and applying a top-level descriptor to a null control returns E_FAIL.
TEST_F(ControlFactory, ControlStringTablesNeedAControlAndAChild) {
    EXPECT_FALSE(factory->GetControlStringTable(LControlFactory::NullReference<LControl>(), WString(u"child")));
    RCPtr<LControl> parent(new LControl(WString(u"parent")));
    EXPECT_FALSE(factory->GetControlStringTable(parent, WString(u"child")));
    RCPtr<LControl> child(new LControl(WString(u"child")));
    child->stringTable = RCPtr<LStringTable>(new LStringTable({}));
    parent->children.push_back(child);
    EXPECT_EQ(factory->GetControlStringTable(parent, WString(u"child")), child->stringTable);
    EXPECT_EQ(factory->ApplyTopLevelDescriptor(LControlFactory::NullReference<LControl>()), E_FAIL);
}

TEST_F(ControlFactory, BeforeAnyLoadThereIsNoCurrentSkin) {
    EXPECT_EQ(factory->GetSkinCount(), 0);
    WString family;
    float size = 0;
    int32_t style = 0;
    EXPECT_EQ(factory->GetSkinFont(family, size, style), E_FAIL);
    EXPECT_FALSE(factory->GetSkinStringTable());
    EXPECT_EQ(factory->GetCurrentSkinIndex(), -1);
}

// locales is written into the document, userLanguage is passed to the load, and chosen is the
// language both the factory and the application descriptor must report.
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

// An exact match wins (1031). Otherwise the expected choices fit the user language minus a
// multiple of 1024: 1031 gives 7 and 3084 gives 12. 1041 gives 17, which is not listed, so the
// result falls back to 9, the list's only entry.
INSTANTIATE_TEST_SUITE_P(Table, LanguageChoice,
                         ::testing::Values(LanguageCase{{9, 7, 1031}, 1031, 1031}, LanguageCase{{9, 7}, 1031, 7},
                                           LanguageCase{{9}, 1041, 9}, LanguageCase{{9, 12}, 3084, 12}));

// Even the failed load resets the index to 0 and the storage kind to none; a JSON load sets it to
// JSON.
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

// With two skins, the saved index is clamped: -4 selects 0 and 9 selects 1. The empty document
// leaves no skins, so selection fails again.
TEST_F(ControlFactory, ASavedSkinIndexIsHeldToTheSkins) {
    EXPECT_EQ(factory->SelectSavedSkin(0), E_FAIL);  // nothing loaded: no skin to select
    Json document = DescriptorFixture();
    Json second = document["skins"][0];
    second["name"] = "Light";
    document["skins"].push_back(second);
    ASSERT_EQ(LoadFixture(document), S_OK);
    for (const auto& [saved, selected] : {std::pair{-4, 0}, std::pair{1, 1}, std::pair{9, 1}}) {
        EXPECT_EQ(factory->SelectSavedSkin(saved), S_OK);
        EXPECT_EQ(factory->GetCurrentSkinIndex(), selected);
    }
    ASSERT_EQ(LoadFixture(Json::parse("{}")), S_OK);
    EXPECT_EQ(factory->SelectSavedSkin(2), E_FAIL);
}

// A size of 0.5 comes back as 9, and the caller's style value is left as it was.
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

// On a fresh factory, with nothing loaded, saving returns E_FAIL.
TEST_F(ControlFactory, SavingNeedsASkinSourceFolder) {
    EXPECT_EQ(factory->SaveApplication(nullptr), E_FAIL);
}

// A static call, so no factory is needed. The root "::" gives "::APP_SKINS", and "::x" gives
// "::x/StringTables.xml" for strings.
TEST(ControlFactoryXmlSources, ResourceRootOrFolder) {
    WString strings, framework, skins;
    LControlFactory::GetXmlSourcePaths(WString(u"::"), strings, framework, skins);
    EXPECT_EQ(skins, WString(u"::APP_SKINS"));
    LControlFactory::GetXmlSourcePaths(WString(u"::x"), strings, framework, skins);
    EXPECT_EQ(strings, WString(u"::x/StringTables.xml"));
}

}  // namespace
}  // namespace Orvo
