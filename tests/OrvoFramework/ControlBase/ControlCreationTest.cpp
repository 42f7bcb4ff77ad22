// Controls made from a JSON skin through the real control factory: the phases in their order, what the
// descriptor's strings and parameters give, deferred children, and a descriptor applied again.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"
#include "support/StandInApplication.h"

namespace Orvo {
namespace {

using Testing::ScratchFolder;
using Log = std::vector<std::string>;

std::string Narrow(const WString& text) { return std::string(text.ToUTF8().View()); }

// Logs each creation phase as "name:phase"; the second phase also notes which children are already
// created, the last whether the control counts as created yet.
class PhaseControl : public LControl {
public:
    PhaseControl(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

    static Log* log;
    // The control of that name fails its second phase.
    static std::string failIn;

    ORVORESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& from) override {
        Write("apply");
        return LControl::ApplyDescriptor(from);
    }
    ORVORESULT CreateChildren(const ConstRCPtr<LControlDescriptor>& from) override {
        Write("children");
        return LControl::CreateChildren(from);
    }
    ORVORESULT Initialize() override {
        std::string seen = "initialize";
        for (int32_t i = 0; i < GetChildren().GetCount(); ++i) {
            const RCPtr<LControl>& child = GetChildren().GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
            seen += " " + Narrow(child->GetName()) + (child->IsCreated() ? "+" : "-");
        }
        Write(seen);
        if (Narrow(GetName()) == failIn) {
            throw std::runtime_error("Child Control Not Found");
        }
        return LControl::Initialize();
    }
    ORVORESULT InitializeComplete() override {
        Write(IsCreated() ? "complete, created" : "complete");
        return LControl::InitializeComplete();
    }

private:
    void Write(const std::string& what) {
        if (log != nullptr) {
            log->push_back(Narrow(GetName()) + ":" + what);
        }
    }
};

Log* PhaseControl::log = nullptr;
std::string PhaseControl::failIn;

Json Layout(int tabStop) {
    Json layout = {{"clip", true}, {"zOrder", 0}, {"tabStop", tabStop}, {"visible", true}, {"lOrder", 0}};
    const Json axis = Json::parse(R"({
        "position": {"anchor": 0, "docked": false, "relOffset": 0, "absOffset": 4, "reference": "parent"},
        "size": {"relOffset": 0, "absOffset": 50, "reference": "self"},
        "minSize": {"relOffset": 0, "absOffset": 0, "reference": "self"},
        "maxSize": {"relOffset": 0, "absOffset": 0, "reference": "self"}})");
    layout["xPlacement"] = axis;
    layout["yPlacement"] = axis;
    return layout;
}

Json Leaf(const char* name, const char* paramId, const char* paramValue) {
    Json leaf = {{"name", name}, {"class", "Test.Leaf"}, {"skin", "Default"}, {"layout", Layout(0)}};
    leaf["createParams"] = Json::array({{{"id", paramId}, {"type", "string"}, {"value", paramValue}}});
    return leaf;
}

Json Strings(std::initializer_list<std::pair<const char*, const char*>> entries) {
    Json table = Json::array();
    for (const auto& [id, text] : entries) {
        table.push_back({{"id", id}, {"strings", Json::array({{{"lcid", 9}, {"text", text}}})}});
    }
    return table;
}

// A panel skin with three leaves: "first" (an initial value), "later" (deferred: the flag in another case
// and with a trailing blank) and "eager" (a deferral text that is not true); one application skin placing
// the panel "main" with a label, a tool tip and a local hot key.
Json CreationSkin() {
    Json document = Json::parse(R"({"version": 1, "name": "Tessaly", "locales": [9],
        "controls": [{"class": "Test.Panel", "skin": "Main", "lookList": []},
                     {"class": "Test.Leaf", "skin": "Default", "lookList": [null]}]})");
    document["controls"][0]["subControls"] = Json::array({Leaf("first", "INITIAL_VALUE", "0.75"),
                                                          Leaf("later", "DEFER_CREATE", "True "),
                                                          Leaf("eager", "DEFER_CREATE", "yes")});
    Json main = {{"name", "main"}, {"class", "Test.Panel"}, {"skin", "Main"}, {"layout", Layout(-1)}};
    main["stringTable"] = Strings({{"LABEL", "Hello"}, {"TOOLTIP", "Convert the files"}, {"LHK.NID_SAVE", "Ctrl+S"}});
    document["skins"] = Json::array({{{"name", "Dark"}, {"subControls", Json::array({main})}}});
    return document;
}

class ControlCreation : public ::testing::Test {
protected:
    explicit ControlCreation(const Json& skin = CreationSkin()) {
        folder.Write("Application.dsc", skin.dump());
        EXPECT_EQ(factory->LoadApplication(folder.Text(), 9), S_OK);
        factory->RegisterControlClass(WString(u"Test.Panel"), &LControl::Create<PhaseControl>);
        factory->RegisterControlClass(WString(u"Test.Leaf"), &LControl::Create<PhaseControl>);
        PhaseControl::log = &log;
    }
    ~ControlCreation() override {
        PhaseControl::log = nullptr;
        if (main) {
            main->Detach();
        }
    }

    RCPtr<LControl> CreateMain() {
        main = factory->CreateTopLevelControl(WString(u"main"), window, nullptr);
        return main;
    }

    ScratchFolder folder{"creation"};
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    // The program's own application object, so that children are made through its factory.
    RCPtr<Testing::StandInApplication> application = Testing::StandInApplication::Create(factory);
    RCPtr<LRootWindow> window{new LRootWindow()};
    RCPtr<LControl> main;
    Log log;
};

TEST_F(ControlCreation, ChildrenAreFullyCreatedBeforeTheirParentsSecondPhase) {
    ASSERT_TRUE(CreateMain());
    EXPECT_EQ(log, (Log{"main:apply", "main:children",
                        "first:apply", "first:children", "first:initialize", "first:complete",
                        "eager:apply", "eager:children", "eager:initialize", "eager:complete",
                        "main:initialize first+ eager+", "main:complete"}));
    EXPECT_TRUE(main->IsCreated());
    EXPECT_EQ(main->GetRootWindowRef(), window);
    // Skin order is creation order; the deferred child is not made.
    ASSERT_EQ(main->GetChildren().GetCount(), 2);
    EXPECT_FALSE(main->FindChild(WString(u"later")));
    EXPECT_EQ(main->FindChild(WString(u"first"))->GetRect(), (RectD{4, 4, 50, 50}));
}

TEST_F(ControlCreation, AChildFailingItsSecondPhaseStopsItsParentAndReachesTheCaller) {
    PhaseControl::failIn = "eager";
    EXPECT_THROW(CreateMain(), std::runtime_error);
    PhaseControl::failIn.clear();
    EXPECT_FALSE(main);
    EXPECT_EQ(log.back(), "eager:initialize");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& entry) { return entry.rfind("main:initialize", 0) == 0; }),
              0);
}

TEST_F(ControlCreation, TheDescriptorsStringsAndParametersReachTheControl) {
    ASSERT_TRUE(CreateMain());
    EXPECT_EQ(main->GetText(), WString(u"Hello"));
    EXPECT_EQ(main->GetToolTipText(), WString(u"Convert the files"));
    EXPECT_TRUE(main->GetLocalHotKeys().IsBound(WString(u"NID_SAVE")));
    // No create parameters: a negative tab stop makes the control not focusable.
    EXPECT_TRUE(main->IsNotFocusableFlag());

    const RCPtr<LControl>& first = main->FindChild(WString(u"first"));
    EXPECT_DOUBLE_EQ(first->GetValue(), 0.75);
    EXPECT_FALSE(first->IsNotFocusableFlag());
    // Without a string table: no text, no tool tip, no key bindings.
    EXPECT_TRUE(first->GetText().IsEmpty());
    EXPECT_TRUE(first->GetToolTipText().IsEmpty());
    EXPECT_FALSE(first->GetLocalHotKeys().IsBound(WString(u"NID_SAVE")));
    // An empty look-list entry still takes its index.
    EXPECT_FALSE(first->GetLook(0));
    EXPECT_EQ(first->SetLookWeight(0, 0.5f, false), S_OK);
}

TEST_F(ControlCreation, ADeferredChildIsMadeOnDemandOnce) {
    ASSERT_TRUE(CreateMain());
    const RCPtr<LControl> later = main->FindOrCreateChild(WString(u"later"));
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->IsCreated());
    EXPECT_EQ(later->GetParent(), main);
    EXPECT_EQ(main->FindOrCreateChild(WString(u"later")), later);
    EXPECT_EQ(main->GetChildren().GetCount(), 3);
    // Names match exactly.
    EXPECT_FALSE(main->FindOrCreateChild(WString(u"Later")));
    EXPECT_FALSE(main->FindOrCreateChild(WString(u"missing")));
    EXPECT_EQ(main->GetChildren().GetCount(), 3);
}

TEST_F(ControlCreation, ApplyingTheDescriptorAgainKeepsTheChildrenThatStillFit) {
    ASSERT_TRUE(CreateMain());
    const RCPtr<LControl> first = main->FindChild(WString(u"first"));
    const RCPtr<LControl> eager = main->FindChild(WString(u"eager"));
    const RCPtr<LControl> madeInCode(new PhaseControl(main, WString(u"status")));
    main->SetText(WString(u"Renamed"));
    log.clear();

    EXPECT_EQ(main->ApplyDescriptor(main->GetDescriptor()), S_OK);
    // The old children take their sub-controls again; the deferred one is made now.
    EXPECT_EQ(main->FindChild(WString(u"first")), first);
    EXPECT_EQ(main->FindChild(WString(u"eager")), eager);
    EXPECT_TRUE(main->FindChild(WString(u"later")));
    EXPECT_EQ(log.front(), "main:apply");
    EXPECT_NE(std::find(log.begin(), log.end(), "first:apply"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "later:complete"), log.end());
    // A child made in code, which no sub-control replaces, stays attached.
    EXPECT_EQ(madeInCode->GetParent(), main);
    EXPECT_EQ(main->GetChildren().GetCount(), 4);
    // The text stays; the control stays created.
    EXPECT_EQ(main->GetText(), WString(u"Renamed"));
    EXPECT_TRUE(main->IsCreated());
    EXPECT_EQ(first->GetRect(), (RectD{4, 4, 50, 50}));
}

// The same skin with "main" focusable, so that it can hold the focus itself once its children are gone.
Json FocusableMainSkin() {
    Json document = CreationSkin();
    document["skins"][0]["subControls"][0]["layout"]["tabStop"] = 0;
    return document;
}

class FocusableMainCreation : public ControlCreation {
protected:
    FocusableMainCreation() : ControlCreation(FocusableMainSkin()) {}
};

TEST_F(FocusableMainCreation, ApplyingTheDescriptorAgainLeavesOneControlShowingTheFocus) {
    ASSERT_TRUE(CreateMain());
    const RCPtr<LControl> first = main->FindChild(WString(u"first"));
    ASSERT_GE(first->SetFocus(true), 0);
    ASSERT_TRUE(first->HasFocus());

    EXPECT_EQ(main->ApplyDescriptor(main->GetDescriptor()), S_OK);
    ASSERT_EQ(main->FindChild(WString(u"first")), first) << "the focused child came back";
    int32_t showingFocus = main->HasFocus() ? 1 : 0;
    for (int32_t i = 0; i < main->GetChildren().GetCount(); ++i) {
        const RCPtr<LControl>& child = main->GetChildren().GetAt(static_cast<uint32_t>(i), LControl::CHILD_ORDER_CREATION);
        showingFocus += child->HasFocus() ? 1 : 0;
    }
    EXPECT_EQ(showingFocus, 1);
    ASSERT_TRUE(window->GetFocusControl());
    EXPECT_TRUE(window->GetFocusControl()->HasFocus());
}

TEST_F(ControlCreation, ADescriptorWithAnEditedLabelShowsItWhenAppliedAgain) {
    ASSERT_TRUE(CreateMain());
    main->SetText(WString(u"Set in code"));
    const RCPtr<LControlDescriptor> edited = main->GetDescriptor()->Clone(WString(u"main"));
    LStringTable::EntryMap entries = main->GetDescriptor()->GetStringTable()->GetEntries();
    entries[WString(u"LABEL")].texts[kLanguageEnglish] = WString(u"Edited");
    RCPtr<LStringTable> table;
    edited->SetStringTable(MakeStringTable(table, entries));

    EXPECT_EQ(main->ApplyDescriptor(ConstRCPtr<LControlDescriptor>(edited)), S_OK);
    EXPECT_EQ(main->GetText(), WString(u"Edited"));
    // Applied once more unchanged, the label no longer replaces a text set since.
    main->SetText(WString(u"Set again"));
    EXPECT_EQ(main->ApplyDescriptor(ConstRCPtr<LControlDescriptor>(edited)), S_OK);
    EXPECT_EQ(main->GetText(), WString(u"Set again"));
}

// Taking the label out in an editor, with the rest of the table or the whole table, leaves the running control
// showing what a new start from the same descriptor shows; a text that code set since stays.
TEST_F(ControlCreation, ARemovedLabelLeavesTheControlAsANewStartWould) {
    for (const bool keepOtherStrings : {true, false}) {
        SCOPED_TRACE(keepOtherStrings ? "other strings kept" : "no string table");
        ASSERT_TRUE(CreateMain());
        ASSERT_EQ(main->GetText(), WString(u"Hello"));
        const RCPtr<LControlDescriptor> edited = main->GetDescriptor()->Clone(WString(u"main"));
        RCPtr<LStringTable> table;
        if (keepOtherStrings) {
            LStringTable::EntryMap entries = main->GetDescriptor()->GetStringTable()->GetEntries();
            entries.erase(WString(u"LABEL"));
            MakeStringTable(table, entries);
        }
        edited->SetStringTable(table);

        EXPECT_EQ(main->ApplyDescriptor(ConstRCPtr<LControlDescriptor>(edited)), S_OK);
        EXPECT_EQ(main->GetText(), WString());
        EXPECT_EQ(main->GetString(WString(u"LABEL")), WString());
        EXPECT_EQ(main->GetString(WString(u"TOOLTIP")).IsEmpty(), !keepOtherStrings);
        const RCPtr<LControl> restarted =
            factory->CreateControlAndInitialize(ConstRCPtr<LControlDescriptor>(edited), RCPtr<LRootWindow>(new LRootWindow()));
        ASSERT_TRUE(restarted);
        EXPECT_EQ(restarted->GetText(), main->GetText());
        restarted->Detach();

        main->Detach();
        ASSERT_TRUE(CreateMain());
        main->SetText(WString(u"Set in code"));
        EXPECT_EQ(main->ApplyDescriptor(ConstRCPtr<LControlDescriptor>(edited)), S_OK);
        EXPECT_EQ(main->GetText(), WString(u"Set in code"));
        main->Detach();
        main = nullptr;
    }
}

}  // namespace
}  // namespace Orvo
