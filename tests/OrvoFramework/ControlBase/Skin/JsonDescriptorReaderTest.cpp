/*
 * Tests LoadApplicationDescriptorFile, which reads a JSON application descriptor into an
 * LApplicationDescriptor and fills a map of control skins. The fixture writes each text as
 * Application.dsc in a scratch folder and loads it into the same two outputs. Later loads in a
 * test therefore replace, or on failure keep, the results of earlier ones. Tests cover mapping the
 * fixture into the model, registries of looks, frames and parts, defaults, and failure cases.
 * External skin files are read from the skin source folder, which some tests set and TearDown
 * clears. A parameterised chain of nested control skins probes the nesting limit from
 * SkinStorageNames.
 */
#include "ControlBase/Skin/JsonDescriptorReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ControlBase/Skin/NonClientList.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"

namespace Orvo {
namespace {

using Testing::DescriptorFixture;
using Testing::LayoutFixture;
using Testing::ScratchFolder;
using Testing::SubControlFixture;

class JsonDescriptorReader : public ::testing::Test {
protected:
    // Serialises the Json and goes through LoadText, so tests may also pass raw, invalid text.
    ORVORESULT Load(const Json& document) { return LoadText(document.dump()); }
    // Overwrites the same file on each call, so a test can load several documents in a row into
    // the fixture's outputs.
    ORVORESULT LoadText(const std::string& text) {
        folder.Write("Application.dsc", text);
        return LoadApplicationDescriptorFile(descriptor, controlSkins, folder.Text(), WString(u"Application.dsc"));
    }
    // Tests that set a skin source folder would otherwise leak it into later tests.
    void TearDown() override { SkinUtils::SetSkinSourceFolder(WString()); }

    ScratchFolder folder{"reader"};
    RCPtr<LApplicationDescriptor> descriptor;
    // Filled by the loader with the control skins read from the descriptor; tests check its size.
    ControlSkinMap controlSkins;
};

TEST_F(JsonDescriptorReader, ReadsTheFixtureIntoTheModel) {
    ASSERT_EQ(Load(DescriptorFixture()), S_OK);
    EXPECT_EQ(descriptor->GetName(), WString(u"Tessaly"));
    ASSERT_EQ(descriptor->GetLocales().GetCount(), 3);
    EXPECT_EQ(descriptor->GetLocales()[2], 1031u);
    ASSERT_EQ(descriptor->GetAppSkins().GetCount(), 1);
    const RCPtr<LAppSkin>& skin = descriptor->GetAppSkins()[0];
    EXPECT_EQ(skin->GetName().GetFullName(), WString(u"Dark--large"));
    EXPECT_EQ(skin->GetFont()->family, WString(u"Sans"));
    EXPECT_FLOAT_EQ(skin->GetFont()->size, 11.0f);

    ASSERT_EQ(skin->GetTopLevelControls().GetCount(), 1);
    const RCPtr<LControlDescriptor>& main = skin->GetTopLevelControls()[0];
    EXPECT_EQ(main->GetName(), WString(u"mainControl"));
    EXPECT_EQ(main->GetClassName(), WString(u"Test.Panel"));
    WString text;
    ASSERT_TRUE(main->GetStringTable());
    // The language must be chosen before the lookup; 9 is the language whose first text is
    // "Hello".
    main->GetStringTable()->primaryLanguage = 9;
    ASSERT_TRUE(main->GetStringTable()->GetString(u"LABEL", text));
    EXPECT_EQ(text, WString(u"Hello"));  // the first text of a language counts
    WString value;
    ASSERT_TRUE(main->GetCreateParams()->GetValue(u"NOT_FOCUSABLE", value));
    EXPECT_EQ(value, WString(u"True"));
    EXPECT_FALSE(main->GetFontInheritsFromParent());
    EXPECT_EQ(main->GetFont()->family, WString(u"Mono"));
    EXPECT_EQ(main->GetFont()->xOverflow, LFontDescriptor::OVERFLOW_WRAP);

    // The width is the sibling "logo"'s width minus 2, and the height follows the parent's client
    // area.
    const RCPtr<LLayoutDescriptor>& layout = main->GetLayout();
    EXPECT_EQ(layout->tabStop, 1);
    EXPECT_EQ(layout->xPosition.absOffset, 140.0);
    EXPECT_EQ(layout->xSize.reference, SIZE_REFERENCE_SIBLING_WIDTH);
    EXPECT_EQ(layout->xSize.referenceName, WString(u"logo"));
    EXPECT_EQ(layout->xSize.absOffset, -2.0);
    EXPECT_EQ(layout->ySize.reference, SIZE_REFERENCE_PARENT_CLIENT);
    EXPECT_EQ(layout->xMinSize.referenceName, WString(u"Children"));
    EXPECT_EQ(layout->xMaxSize.reference, SIZE_LIMIT_REFERENCE_SELF);
}

TEST_F(JsonDescriptorReader, ResolvesLooksAndForwardSkinReferencesAndSortsSubControls) {
    ASSERT_EQ(Load(DescriptorFixture()), S_OK);
    // The first top-level control of the first application skin wears the panel skin under test.
    const RCPtr<LSkinDescriptor>& panel = descriptor->GetAppSkins()[0]->GetTopLevelControls()[0]->GetSkin();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->GetLooks()->GetCount(), 2);
    // The first look slot is expected to be empty and the second filled.
    EXPECT_FALSE((*panel->GetLooks())[0]);
    ASSERT_TRUE((*panel->GetLooks())[1]);
    // The label's skin comes later in "controls"; "lOrder" puts it first.
    ASSERT_EQ(panel->GetSubControls()->GetCount(), 2);
    EXPECT_EQ((*panel->GetSubControls())[0]->GetName(), WString(u"title"));
    EXPECT_EQ((*panel->GetSubControls())[0]->GetSkin()->GetSkinName(), WString(u"Later"));
    EXPECT_EQ((*panel->GetSubControls())[1]->GetName(), WString(u"okButton"));
    // Three control skins come from the fixture's "controls" section.
    EXPECT_EQ(controlSkins.size(), 3u);

    // The loaded look, frame and part are found by name in their registries, not through the
    // descriptor.
    const RCPtr<LLookDescriptorBase> look = LLookDescriptorBase::Find(WString(u"jtLook"), false);
    ASSERT_TRUE(look);
    const RCPtr<LNonClientList> frame = LNonClientList::Find(WString(u"jtFrame"), false);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->GetCount(), 1);
    // The single frame entry has flags 2 and no width.
    EXPECT_EQ(frame->GetAt(0)->GetRecord().flags, 2);
    EXPECT_FALSE(frame->GetAt(0)->GetRecord().hasWidth);
    // A radial gradient is kept as a solid fill of its colour.
    const ConstRCPtr<LVisualPartDescriptor> green = LVisualPartDescriptor::Find(WString(u"jtGreen"), false);
    ASSERT_TRUE(green);
    EXPECT_EQ(green->GetColorizer()->GetType(), COLORIZER_SOLID);
    EXPECT_FLOAT_EQ(green->GetAlphaModifier(), 0.5f);
}

// An empty locale list becomes the single locale 9, a missing name becomes "Application", and no
// skins are listed.
TEST_F(JsonDescriptorReader, DefaultsNameAndLocales) {
    ASSERT_EQ(Load(Json::parse(R"({"locales": []})")), S_OK);
    EXPECT_EQ(descriptor->GetName(), WString(u"Application"));
    ASSERT_EQ(descriptor->GetLocales().GetCount(), 1);
    EXPECT_EQ(descriptor->GetLocales()[0], 9u);
    EXPECT_EQ(descriptor->GetAppSkins().GetCount(), 0);
}

// Each text below fails in a different way: it is cut off, its root is an array, "parts" is an
// object, or a look is incomplete. Every failure must leave the earlier descriptor object and the
// three control skins untouched.
TEST_F(JsonDescriptorReader, FailuresLeaveTheEarlierResultsAlone) {
    ASSERT_EQ(Load(DescriptorFixture()), S_OK);
    const RCPtr<LApplicationDescriptor> earlier = descriptor;
    for (const char* text : {"{", "[1, 2]", R"({"parts": {}})", R"({"looks": [{"name": "x"}]})"}) {
        EXPECT_EQ(LoadText(text), E_FAIL) << text;
        EXPECT_EQ(descriptor, earlier);
        EXPECT_EQ(controlSkins.size(), 3u);
    }
    // A missing file must also answer E_FAIL instead of throwing.
    std::filesystem::remove(folder.Path() / "Application.dsc");
    EXPECT_EQ(LoadApplicationDescriptorFile(descriptor, controlSkins, folder.Text(), WString(u"Application.dsc")),
              E_FAIL);
}

// The first document gives a control skin a sub-control that wears that same skin. The second
// gives controls[1] a sub-control wearing the panel's Test.Panel:Main skin. Both must be reported
// as E_FAIL.
TEST_F(JsonDescriptorReader, AControlSkinThatReachesItselfFailsInsteadOfRecursing) {
    Json document = DescriptorFixture();
    document["controls"][2]["subControls"] = Json::array({SubControlFixture("self", "Test.Button", "Default", 0)});
    EXPECT_EQ(Load(document), E_FAIL);

    document = DescriptorFixture();
    document["controls"][1]["subControls"] = Json::array({SubControlFixture("back", "Test.Panel", "Main", 0)});
    EXPECT_EQ(Load(document), E_FAIL);
}

// Two sub-controls wear an external Round skin that exists only as a file under AppSkins. A third
// asks for an external Default that has no file and must fall back to the Default in the
// "controls" section. The fixture's two sub-controls come first, so the added ones sit at 2, 3 and
// 4.
TEST_F(JsonDescriptorReader, ExternalSkinsAreReadOnceAndFallBackToTheSection) {
    ScratchFolder source("skin-source");
    SkinUtils::SetSkinSourceFolder(source.Text());
    source.Write("AppSkins/Test.Button/Round.skn", R"({"lookList": []})");
    Json document = DescriptorFixture();
    Json& panel = document["controls"][0];
    for (const char* name : {"first", "second"}) {
        Json control = SubControlFixture(name, "Test.Button", "Round", 5);
        control["storage"] = "external";
        panel["subControls"].push_back(control);
    }
    Json fallback = SubControlFixture("fallback", "Test.Button", "Default", 6);
    fallback["storage"] = "external";
    panel["subControls"].push_back(fallback);
    ASSERT_EQ(Load(document), S_OK);

    const auto& list = *descriptor->GetAppSkins()[0]->GetTopLevelControls()[0]->GetSkin()->GetSubControls();
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list[2]->GetSkin()->GetSkinName(), WString(u"Round"));
    // Each wearer gets its own skin object, even though both name the same file.
    EXPECT_NE(list[2]->GetSkin().Get(), list[3]->GetSkin().Get());
    EXPECT_EQ(list[4]->GetSkin()->GetSkinName(), WString(u"Default"));

    // An external skin with neither a file nor a section entry makes the whole load fail.
    Json missing = DescriptorFixture();
    Json orphan = SubControlFixture("orphan", "Test.Button", "Nowhere", 0);
    orphan["storage"] = "external";
    missing["controls"][0]["subControls"].push_back(orphan);
    EXPECT_EQ(Load(missing), E_FAIL);
}

// Calls LoadControlSkinFile with a shared cache. The second load answers S_OK even though the file
// now holds "not json", so the text read first must have been reused. The results are still two
// separate objects.
TEST_F(JsonDescriptorReader, TheExternalCacheReadsAFileOnceAndHandsOutDuplicates) {
    ScratchFolder source("skin-cache");
    SkinUtils::SetSkinSourceFolder(source.Text());
    source.Write("SharedComponents/Skins/Test.Button/Round.skn", R"({"lookList": [null]})");
    ExternalSkinCache cache;
    RCPtr<LSkinDescriptor> first;
    RCPtr<LSkinDescriptor> second;
    const StringArray noSuffixes;
    ASSERT_EQ(LoadControlSkinFile(first, folder.Text(), WString(u"Test.Button"), WString(u"Round"), noSuffixes, cache),
              S_OK);
    source.Write("SharedComponents/Skins/Test.Button/Round.skn", "not json");  // never read again
    ASSERT_EQ(LoadControlSkinFile(second, folder.Text(), WString(u"Test.Button"), WString(u"Round"), noSuffixes, cache),
              S_OK);
    EXPECT_TRUE(first->IsExternallyStored());
    EXPECT_TRUE(second->IsExternallyStored());
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(second->GetSkinName(), WString(u"Round"));
    EXPECT_EQ(second->GetLooks()->GetCount(), 1);

    // A fresh cache reads the broken file and fails, leaving the output pointer as it was and
    // caching nothing.
    ExternalSkinCache fresh;
    RCPtr<LSkinDescriptor> failed = first;
    EXPECT_EQ(LoadControlSkinFile(failed, folder.Text(), WString(u"Test.Button"), WString(u"Round"), noSuffixes, fresh),
              E_FAIL);
    EXPECT_EQ(failed, first);
    EXPECT_TRUE(fresh.skins.empty());
}

// The Loop skin file lists a sub-control that wears Loop again, so loading it from the document
// must fail rather than nest forever.
TEST_F(JsonDescriptorReader, AnExternalSkinFileThatReachesItselfFails) {
    ScratchFolder source("skin-loop");
    SkinUtils::SetSkinSourceFolder(source.Text());
    Json loop = SubControlFixture("again", "Test.Button", "Loop", 0);
    loop["storage"] = "external";
    source.Write("AppSkins/Test.Button/Loop.skn", Json{{"lookList", Json::array()}, {"subControls", {loop}}}.dump());
    Json document = DescriptorFixture();
    document["controls"][0]["subControls"].push_back(loop);
    EXPECT_EQ(Load(document), E_FAIL);
}

// A "skins" entry that has only a name points at AppSkins/<name>.appskin in the descriptor's own
// folder. Light is found and appended after the fixture's skin under the name it was asked for,
// not the file's "ignored". Absent is skipped without failing the load.
TEST_F(JsonDescriptorReader, ReferencedAppSkinFilesJoinTheListAndMissingOnesAreLeftOut) {
    folder.Write("AppSkins/Light.appskin",
                 Json{{"name", "ignored"}, {"suffixes", Json::array()}, {"subControls", Json::array()}}.dump());
    Json document = DescriptorFixture();
    document["skins"].push_back({{"name", "Light"}});
    document["skins"].push_back({{"name", "Absent"}});
    ASSERT_EQ(Load(document), S_OK);
    ASSERT_EQ(descriptor->GetAppSkins().GetCount(), 2);
    EXPECT_EQ(descriptor->GetAppSkins()[1]->GetName().name, WString(u"Light"));
}

// A chain of control skins, each wearing the next one in a sub-control, below one application skin: the
// application skin's control wears C0, C0's sub-control wears C1, and so on, so that the last link sits
// as many levels deep as there are links.
enum class ChainStorage { InOrder, Reversed, ExternalFiles };

// One row of the chain table: test name, where the links are stored, how many links there are and
// the result the load must give.
struct SkinChain {
    const char* name;
    ChainStorage storage;
    int links;
    ORVORESULT expected;
};

// Lets gtest print a row by its name instead of its bytes.
void PrintTo(const SkinChain& chain, std::ostream* out) { *out << chain.name; }

std::string LinkClass(int index) { return "C" + std::to_string(index); }

// Builds a control entry of class C<index> wearing skin "S", marked external when the chain lives
// in files. The layout is built once and shared by every link.
Json LinkTo(const char* name, int index, ChainStorage storage) {
    static const Json layout = LayoutFixture(0);
    Json control = {{"name", name}, {"class", LinkClass(index)}, {"skin", "S"}, {"layout", layout}};
    if (storage == ChainStorage::ExternalFiles) {
        control["storage"] = "external";
    }
    return control;
}

// Builds the skin body of link index; every link but the last has one sub-control wearing the next
// link.
Json ChainLink(int index, int links, ChainStorage storage) {
    Json skin = {{"lookList", Json::array()}};
    if (index + 1 < links) {
        skin["subControls"] = Json::array({LinkTo("next", index + 1, storage)});
    }
    return skin;
}

class JsonDescriptorReaderChain : public JsonDescriptorReader, public ::testing::WithParamInterface<SkinChain> {};

// With InOrder or Reversed, every link goes into "controls" with its class and skin name added.
// With ExternalFiles, every link is written to AppSkins/C<i>/S.skn in the source folder instead.
// The application skin "Main" always starts the chain with a control wearing C0.
TEST_P(JsonDescriptorReaderChain, LoadsUpToTheNestingLimitAndFailsCleanlyPastIt) {
    const SkinChain& chain = GetParam();
    ScratchFolder source("skin-chain");
    SkinUtils::SetSkinSourceFolder(source.Text());
    Json controls = Json::array();
    for (int i = 0; i < chain.links; ++i) {
        Json link = ChainLink(i, chain.links, chain.storage);
        if (chain.storage == ChainStorage::ExternalFiles) {
            source.Write("AppSkins/" + LinkClass(i) + "/S.skn", link.dump());
            continue;
        }
        link["class"] = LinkClass(i);
        link["skin"] = "S";
        controls.push_back(std::move(link));
    }
    if (chain.storage == ChainStorage::Reversed) {
        std::reverse(controls.begin(), controls.end());  // every link finds the next one already read
    }
    const Json document = {
        {"name", "Deep"},
        {"controls", std::move(controls)},
        {"skins", Json::array({{{"name", "Main"}, {"subControls", Json::array({LinkTo("top", 0, chain.storage)})}}})}};
    ASSERT_EQ(Load(document), chain.expected);
    if (chain.expected != S_OK) {
        // No load succeeded earlier in this test, so a failing load must leave the descriptor
        // null.
        EXPECT_TRUE(descriptor.IsNull());
        return;
    }
    RCPtr<LControlDescriptor> control = descriptor->GetAppSkins()[0]->GetTopLevelControls()[0];
    // Walks down one sub-control per level; after links - 1 steps it must reach the last link,
    // class C<links - 1>.
    for (int level = 1; level < chain.links; ++level) {
        ASSERT_EQ(control->GetSkin()->GetSubControls()->GetCount(), 1) << level;
        control = (*control->GetSkin()->GetSubControls())[0];
    }
    EXPECT_EQ(control->GetClassName(), WString(LinkClass(chain.links - 1).c_str()));
}

constexpr int kLimit = SkinStorageNames::kMaxControlDepth;

// Each storage kind is checked exactly at the limit and one past it. The 8000-link row checks that
// a far deeper chain also answers E_FAIL.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonDescriptorReaderChain,
    ::testing::Values(SkinChain{"AtTheLimit", ChainStorage::InOrder, kLimit, S_OK},
                      SkinChain{"OnePastTheLimit", ChainStorage::InOrder, kLimit + 1, E_FAIL},
                      SkinChain{"EightThousandLinks", ChainStorage::InOrder, 8000, E_FAIL},
                      SkinChain{"ReversedAtTheLimit", ChainStorage::Reversed, kLimit, S_OK},
                      SkinChain{"ReversedOnePastTheLimit", ChainStorage::Reversed, kLimit + 1, E_FAIL},
                      SkinChain{"FilesAtTheLimit", ChainStorage::ExternalFiles, kLimit, S_OK},
                      SkinChain{"FilesOnePastTheLimit", ChainStorage::ExternalFiles, kLimit + 1, E_FAIL}),
    [](const ::testing::TestParamInfo<SkinChain>& info) { return std::string(info.param.name); });

// Truncated and mutated descriptors never crash the reader: each load answers S_OK or E_FAIL.
TEST_F(JsonDescriptorReader, MalformedDocumentsFailCleanly) {
    // Every prefix is checked, 13 characters apart and starting from the empty text. A strict
    // prefix of a JSON object is never complete, so each must fail.
    const std::string text = DescriptorFixture().dump();
    for (size_t length = 0; length < text.size(); length += 13) {
        const ORVORESULT result = LoadText(text.substr(0, length));
        EXPECT_EQ(result, E_FAIL) << length;
    }
    // Characters that break JSON structure, plus a few ordinary ones.
    const char replacements[] = {'"', '{', '}', '[', ']', ',', ':', '0', '-', 'n', '#', 'x', '\\', ' '};
    // A fixed seed makes the 150 rounds of three one-character edits the same on every run, so a
    // failure can be reproduced.
    uint32_t state = 12345;
    int failures = 0;
    for (int round = 0; round < 150; ++round) {
        std::string mutated = text;
        for (int edit = 0; edit < 3; ++edit) {
            state = state * 1103515245u + 12345u;
            // Bits from 8 up choose the position and bits from 20 up choose the replacement, so
            // the two choices are not taken from the same bits.
            const size_t at = (state >> 8) % mutated.size();
            mutated[at] = replacements[(state >> 20) % sizeof(replacements)];
        }
        const ORVORESULT result = LoadText(mutated);
        ASSERT_TRUE(result == S_OK || result == E_FAIL);
        failures += result == E_FAIL;
    }
    // Some mutation must actually fail; otherwise the loop would have proved nothing about error
    // handling.
    EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace Orvo
