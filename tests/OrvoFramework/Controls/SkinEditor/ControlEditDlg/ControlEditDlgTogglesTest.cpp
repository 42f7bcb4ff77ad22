// Every toggle of the control editor that the editor's code reads, clicked in the editor's own skin as a user
// clicks it and then pressed with Return: each must change the edited model (or, for the few that only fold a
// section or offer a value for choosing, what the editor shows), and Return must switch it back. The radio
// groups take turns; the external-file mark only shows the skin's flag. The rename dialog's three choices are
// clicked in the dialog. A part's alpha modifier is edited by its own arrows, and "Image File" is clicked where
// the skin-source folder has no image.
// The editor edits the running panel "group", whose skin has one look: an image client part (a colour part where
// the folder has no image), a non-client list of one colour docked part and a text; its sizes follow its sibling
// "okButton".
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ClickedEditor.h"
#include "ControlBase/LayoutPlacement.h"
#include "ControlBase/LookTextDescriptor.h"
#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ControlBase/Skin/DockedPart.h"
#include "ControlBase/Skin/FontDescriptor.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ControlBase/Skin/NonClientList.h"
#include "ControlBase/Skin/SkinFileSaving.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/TextBox.h"
#include "Controls/SkinEditor/RenameSkinDlg.h"
#include "Platform/Window/MessageBoxService.h"
#include "Utilities/Storage/FilePaths.h"
#include "support/PngFixture.h"

namespace Orvo::Testing {
namespace {

using Place = std::u16string;

const Place kLayoutTab = u"tabControl/buttonHolder/layout";
const Place kLayout = u"tabControl/pageHolder/layout/";
const Place kLooksTab = u"tabControl/buttonHolder/looklist";
const Place kLooks = u"tabControl/pageHolder/looklist/";
const Place kDefinitionTab = kLooks + u"tabControl/buttonHolder/originalLook";
const Place kDefinition = kLooks + u"tabControl/pageHolder/originalLook/";
const Place kOverridesTab = kLooks + u"tabControl/buttonHolder/overrideLook";
const Place kOverrides = kLooks + u"tabControl/pageHolder/overrideLook/";
const Place kClientPart = kDefinition + u"panelClientAreaDefinition/panelPart/";
const Place kListPanel = kDefinition + u"panelNonClientList/";
const Place kDocking = kListPanel + u"panelEditNonClientList/panelDocking/";

// What the skin-source folder holds for images.
enum class Images {
    OnePng,       // "Images" with one image: the editor offers image parts
    NoFolder,     // neither "Images" nor "SharedComponents/Images", as the demonstration program's folder
    EmptyFolder,  // an "Images" folder without a .png in it
};

// A skin-source folder for JSON storage, with images as given.
class SkinSource {
public:
    explicit SkinSource(Images images)
        : root(std::filesystem::temp_directory_path() /
               ("editor-toggles-" + std::to_string(reinterpret_cast<uintptr_t>(this)))),
          images(images) {
        std::filesystem::create_directories(root);
        if (images != Images::NoFolder) {
            std::filesystem::create_directories(root / "Images");
        }
        if (images == Images::OnePng) {
            OrvoTest::WritePngFile(root / "Images", "tile.png", 8, 8, std::vector<uint32_t>(64, 0xFF336699u));
        }
        std::ofstream(root / "Application.dsc")
            << R"({"version": 1, "name": "Tessaly", "locales": [9], "controls": [], "skins": []})";
        SkinUtils::SetSkinSourceFolder(WString(root.u16string().c_str()));
    }
    ~SkinSource() {
        SkinUtils::SetSkinSourceFolder(WString());
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    SkinSource(const SkinSource&) = delete;
    SkinSource& operator=(const SkinSource&) = delete;

    std::filesystem::path root;
    Images images;
};

class EditorToggleClicks : public ClickedEditorHarness {
protected:
    explicit EditorToggleClicks(Images kind = Images::OnePng) : source(kind) {}

    void SetUp() override {
        ASSERT_EQ(factory->LoadApplication(WString(source.root.u16string().c_str()), 9), S_OK);
        ClickedEditorHarness::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ShapeGroup();
        // The application skin's font names every value, as a program's does, so that an override switched on
        // starts from a value the font panel can show.
        const RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
        font->family = WString(u"DejaVu Sans");
        font->size = 10.0f;
        font->style = 0;
        font->xOverflow = 0;
        font->yOverflow = 0;
        mainSkin->SetFont(font);
        const RCPtr<LControl> window = Run(u"mainControl");
        ASSERT_TRUE(window);
        running = window->FindChild(WString(u"group"));
        ASSERT_TRUE(running);
        editor = LControlEditDlg::OpenForControl(running);
        ASSERT_TRUE(editor);
        ShowAtSkinSize(editor);
    }
    void TearDown() override {
        editor = nullptr;
        running = nullptr;
        ClickedEditorHarness::TearDown();
    }

    // The group's look and its sizes, which follow its sibling "okButton" (so the sibling buttons show): the
    // client part draws the image, where there is one, else a colour like the docked part.
    void ShapeGroup() {
        // After okButton in the list, so that okButton is a sibling the group's sizes can follow.
        ASSERT_EQ(mainControl->SetSubControlOrders(WString(u"group"), 1, 1, 1), S_OK);
        const RCPtr<LControlDescriptor> group = Model({u"group"});
        group->GetLayout()->xSize = {SIZE_REFERENCE_SIBLING, WString(u"okButton"), 0.0f, 20.0};
        group->GetLayout()->ySize = {SIZE_REFERENCE_SIBLING_HEIGHT, WString(u"okButton"), 0.0f, 20.0};
        const ConstRCPtr<LVisualPartDescriptor> colour = LVisualPartDescriptor::CreateColorPart(
            LColorizer::Create(ColorF(0xFF202020u), COLORIZER_SOLID, ColorF(0, 0, 0, 0), 0, 0, 0, 0), 4, 4,
            RESIZE_TILE, 1.0f, NamedRect());
        const ConstRCPtr<LVisualPartDescriptor> image =
            source.images != Images::OnePng
                ? colour
                : LVisualPartDescriptor::CreateImagePart(
                      NamedRect{factory->GetImagePath(WString(u"tile.png")), 0, 0, 8, 8}, RESIZE_TILE, nullptr, 1.0f,
                      NamedRect());
        ASSERT_TRUE(image && colour);
        DockingRecord edge;
        edge.flags = DOCK_TOP;
        edge.hasHeight = true;
        edge.height = 4;
        LRCPtrArray<LDockedPart> docked;
        for (const ConstRCPtr<LVisualPartDescriptor>& part : FrameParts(colour, image)) {
            ASSERT_TRUE(part);
            docked.Add(LDockedPart::Create(part, edge));
        }
        const RCPtr<LLookDescriptorBase> definition = LLookDescriptorBase::Create(
            LDockedPart::Create(image, DockingRecord::ClientPart(0, 0, 0, 0)), LNonClientList::Create(docked),
            RCPtr<LLookTextDescriptor>(new LLookTextDescriptor(TextLayoutRecord{}, colour, nullptr)));
        RCPtr<LookList> looks(new LookList());
        looks->Add(LLookDescriptor::Create(definition));
        group->GetSkin()->SetLooks(looks);
        // Another control wears the group's skin.
        otherControl->SetSkin(group->GetSkin());
    }

    // The visual parts docked at the top of the group's frame, in their order.
    virtual std::vector<ConstRCPtr<LVisualPartDescriptor>> FrameParts(
        const ConstRCPtr<LVisualPartDescriptor>& colour, const ConstRCPtr<LVisualPartDescriptor>& /*image*/) const {
        return {colour};
    }

    // ---- The editor ----
    RCPtr<LControl> At(const Place& path) const {
        RCPtr<LControl> at = editor;
        size_t start = 0;
        while (at && start <= path.size()) {
            const size_t end = std::min(path.find(u'/', start), path.size());
            at = at->FindChild(WString(path.substr(start, end - start).c_str()));
            start = end + 1;
        }
        return at;
    }
    RCPtr<LButton> ButtonAt(const Place& path) const { return RCPtr<LButton>(dynamic_cast<LButton*>(At(path).Get())); }

    // Clicks the tabs, then every toggle of shownBy that is off, so that the toggle to try is on screen.
    bool Reveal(const std::vector<Place>& tabs, const std::vector<Place>& shownBy) {
        for (const Place& tab : tabs) {
            if (!Click(At(tab))) {
                return false;
            }
        }
        for (const Place& path : shownBy) {
            const RCPtr<LButton> button = ButtonAt(path);
            if (!button || (!button->IsOn() && !Click(button))) {
                return false;
            }
            if (!button->IsOn()) {
                ADD_FAILURE() << "a click did not switch on " << NameOf(button);
                return false;
            }
        }
        return true;
    }

    // ---- The model ----
    RCPtr<LControlDescriptor> Group() const { return Model({u"group"}); }
    const LLayoutDescriptor& Layout() const { return *Group()->GetLayout(); }
    RCPtr<LFontDescriptor> Font() const {
        const RCPtr<LFontDescriptor>& font = Group()->GetFont();
        return font ? font : LFontDescriptor::Create();
    }
    RCPtr<LLookDescriptor> Look() const { return (*Group()->GetSkin()->GetLooks())[0]; }
    RCPtr<LLookDescriptorBase> Definition() const { return Look()->GetLook(); }
    DockingRecord Docking() const {
        const RCPtr<LNonClientList>& list = Definition()->GetNonClientList();
        return list && list->GetDockedParts().GetCount() > 0 ? list->GetDockedParts()[0]->GetRecord()
                                                              : DockingRecord();
    }
    ConstRCPtr<LVisualPartDescriptor> ClientPart() const {
        const RCPtr<LDockedPart>& client = Definition()->GetClientPart();
        return client ? client->GetVisualPart() : nullptr;
    }
    // The visual part of the frame's one docked part; null when the frame lost it or has more.
    ConstRCPtr<LVisualPartDescriptor> DockedPart() const {
        const RCPtr<LNonClientList>& list = Definition()->GetNonClientList();
        return list && list->GetCount() == 1 ? list->GetAt(0)->GetVisualPart() : nullptr;
    }

    // ---- The export ----
    // The application editor's export (the skin files saved), read back as text: the group's look, and the
    // document it is in. Null when the export failed or the look is not there.
    const nlohmann::json* ExportGroupLook(nlohmann::json& document) const {
        // What the factory's save writes (it saves to the folder it was made for; the test's factory predates
        // the folder).
        constexpr int32_t kIncludeExternal = 1;
        if (SaveApplicationDescriptorFile(factory->GetApplicationDescriptor(), WString(source.root.u16string().c_str()),
                                          WString(SkinStorageNames::kApplicationDescriptorFile),
                                          kIncludeExternal) != S_OK) {
            ADD_FAILURE() << "the export failed";
            return nullptr;
        }
        std::ifstream file(source.root / "AppSkins" / "Application.dsc");
        document = nlohmann::json::parse(file, nullptr, false);
        const nlohmann::json* skin = Named(document, "controls", "skin", "EdGroup");
        const nlohmann::json* lookList = skin ? &(*skin)["lookList"] : nullptr;
        return lookList && !lookList->empty() ? Named(document, "looks", "name", (*lookList)[0].get<std::string>())
                                              : nullptr;
    }
    // The entry of the document's array whose key holds value.
    static const nlohmann::json* Named(const nlohmann::json& document, const char* array, const char* key,
                                       const std::string& value) {
        if (!document.is_object() || !document.contains(array)) {
            return nullptr;
        }
        for (const nlohmann::json& entry : document[array]) {
            if (entry.contains(key) && entry[key] == value) {
                return &entry;
            }
        }
        return nullptr;
    }
    static std::string Utf8(const WString& text) { return std::string(text.ToUTF8().View()); }
    bool Enabled(const Place& control) const { return At(control) && At(control)->IsEnabled(true); }
    bool Unfolded(const Place& section) const {
        const RCPtr<LControl> control = At(section);
        return control && control->GetRect().height > 0;
    }

    SkinSource source;
    RCPtr<LControl> running;
    RCPtr<LControlEditDlg> editor;
};

struct ToggleRow {
    const char* what;
    std::vector<Place> tabs;
    std::vector<Place> shownBy;
    Place toggle;
    // What the toggle decides, read where it takes effect.
    std::function<bool()> effect;
};

TEST_F(EditorToggleClicks, EveryToggleSwitchesByAClickAndBackByReturn) {
    const std::vector<ToggleRow> rows = {
        {"clip to parent", {kLayoutTab}, {}, kLayout + u"appearance/buttonClipToParent", [&] { return Layout().clip; }},
        {"visible", {kLayoutTab}, {}, kLayout + u"appearance/buttonIsVisible", [&] { return Layout().visible; }},
        {"enabled", {kLayoutTab}, {}, kLayout + u"appearance/buttonIsEnabled", [&] { return Layout().enabled; }},
        // The scaled flag follows the display and is not saved: it reaches the running control.
        {"scaled", {kLayoutTab}, {}, kLayout + u"appearance/buttonIsScaled",
         [&] { return running->GetDescriptor()->GetLayout()->scaled; }},
        // Name and overflows start from the inherited value, which the test's application leaves unset: the
        // switch offers the value for choosing.
        {"font name", {kLayoutTab}, {}, kLayout + u"font/buttonOverrideFontName",
         [&] { return Enabled(kLayout + u"font/comboBoxFont"); }},
        {"font style", {kLayoutTab}, {}, kLayout + u"font/buttonOverrideFontStyle", [&] { return Font()->style != -1; }},
        {"font size", {kLayoutTab}, {}, kLayout + u"font/buttonOverrideFontSize", [&] { return Font()->size != 0.0f; }},
        {"relative font size", {kLayoutTab}, {kLayout + u"font/buttonOverrideFontSize"},
         kLayout + u"font/buttonIsRelative", [&] { return Font()->sizeIsRelative; }},
        {"x text overflow", {kLayoutTab}, {}, kLayout + u"font/buttonOverrideXTextOverflow",
         [&] { return Enabled(kLayout + u"font/comboBoxXTextOverflow"); }},
        {"y text overflow", {kLayoutTab}, {}, kLayout + u"font/buttonOverrideYTextOverflow",
         [&] { return Enabled(kLayout + u"font/comboBoxYTextOverflow"); }},
        {"x docked", {kLayoutTab}, {}, kLayout + u"xPosition/buttonIsDocked", [&] { return Layout().xDocked; }},
        {"y docked", {kLayoutTab}, {}, kLayout + u"yPosition/buttonIsDocked", [&] { return Layout().yDocked; }},
        {"text of the definition", {kLooksTab, kDefinitionTab}, {}, kDefinition + u"panelTextDescriptor/panelHeader/buttonIsEnabled",
         [&] { return Definition()->GetTextDescriptor() != nullptr; }},
        {"docked left", {kLooksTab, kDefinitionTab}, {kListPanel + u"panelNameCollapseButton/buttonExpandCollapse"},
         kDocking + u"buttonEnabledLeft", [&] { return (Docking().flags & DOCK_LEFT) != 0; }},
        {"docked top", {kLooksTab, kDefinitionTab}, {kListPanel + u"panelNameCollapseButton/buttonExpandCollapse"},
         kDocking + u"buttonEnabledTop", [&] { return (Docking().flags & DOCK_TOP) != 0; }},
        {"docked right", {kLooksTab, kDefinitionTab}, {kListPanel + u"panelNameCollapseButton/buttonExpandCollapse"},
         kDocking + u"buttonEnabledRight", [&] { return (Docking().flags & DOCK_RIGHT) != 0; }},
        {"docked bottom", {kLooksTab, kDefinitionTab}, {kListPanel + u"panelNameCollapseButton/buttonExpandCollapse"},
         kDocking + u"buttonEnabledBottom", [&] { return (Docking().flags & DOCK_BOTTOM) != 0; }},
        {"docked width", {kLooksTab, kDefinitionTab}, {kListPanel + u"panelNameCollapseButton/buttonExpandCollapse"},
         kDocking + u"buttonEnabledWidth", [&] { return Docking().hasWidth; }},
        {"docked height", {kLooksTab, kDefinitionTab}, {kListPanel + u"panelNameCollapseButton/buttonExpandCollapse"},
         kDocking + u"buttonEnabledHeight", [&] { return Docking().hasHeight; }},
        {"part has a colorizer", {kLooksTab, kDefinitionTab}, {kClientPart + u"panelNameCollapseButton/buttonExpandCollapse"},
         kClientPart + u"panelPartEditor/colorizorPanel/panelHeader/buttonEnabled",
         [&] { return ClientPart()->GetColorizer() != nullptr; }},
        {"alpha mask section", {kLooksTab, kDefinitionTab}, {kClientPart + u"panelNameCollapseButton/buttonExpandCollapse"},
         kClientPart + u"panelPartEditor/panelAlphaMaskSettingsHeader/buttonUsesAlphaMask",
         [&] { return Unfolded(kClientPart + u"panelPartEditor/panelAlphaMaskSetingsEditor"); }},
        {"part uses an image", {kLooksTab, kDefinitionTab}, {kClientPart + u"panelNameCollapseButton/buttonExpandCollapse"},
         kClientPart + u"panelPartEditor/paneImageSettingsHeader/buttonUsesImageFile",
         [&] { return !ClientPart()->GetImage().fileName.IsEmpty(); }},
        {"client area overridden", {kLooksTab, kOverridesTab}, {},
         kOverrides + u"panelClientAreaDefinition/panelHeader/buttonOverrideClientAreaDefinition",
         [&] { return Look()->GetClientPart() != nullptr; }},
        {"non-client list overridden", {kLooksTab, kOverridesTab}, {},
         kOverrides + u"panelNonClientList/panelHeader/buttonOverrideNonClientList",
         [&] { return Look()->GetNonClientList() != nullptr; }},
        {"text overridden", {kLooksTab, kOverridesTab}, {},
         kOverrides + u"panelTextDescriptor/panelHeader/buttonOverrideTextDescriptor",
         [&] { return Look()->GetTextDescriptor() != nullptr; }},
        {"overriding text shown", {kLooksTab, kOverridesTab},
         {kOverrides + u"panelTextDescriptor/panelHeader/buttonOverrideTextDescriptor"},
         kOverrides + u"panelTextDescriptor/panelHeader/buttonIsEnabled",
         [&] { return Look()->GetTextDescriptor() != EmptyLookTextDescriptor(); }},
    };
    for (const ToggleRow& row : rows) {
        SCOPED_TRACE(row.what);
        if (!Reveal(row.tabs, row.shownBy)) {
            continue;
        }
        const RCPtr<LButton> toggle = ButtonAt(row.toggle);
        ASSERT_TRUE(toggle);
        const bool wasOn = toggle->IsOn();
        const bool before = row.effect();
        if (!Click(toggle)) {
            continue;
        }
        EXPECT_NE(toggle->IsOn(), wasOn);
        EXPECT_NE(row.effect(), before);
        PressReturn(toggle);
        EXPECT_EQ(toggle->IsOn(), wasOn);
        EXPECT_EQ(row.effect(), before);
    }
}

struct RadioRow {
    const char* what;
    std::vector<Place> tabs;
    std::vector<Place> members;
    // The index of the member the model says is chosen.
    std::function<int()> chosen;
};

TEST_F(EditorToggleClicks, RadioButtonsTakeTurnsByClicks) {
    const Place xSibling = kLayout + u"sizeToControls/xSizeToControl/sizeToSibTypePanel/";
    const Place ySibling = kLayout + u"sizeToControls/ySizeToControl/sizeToSibTypePanel/";
    const std::vector<RadioRow> rows = {
        {"font inherited from", {kLayoutTab},
         {kLayout + u"font/inheritsFromPanel/buttonFromParent", kLayout + u"font/inheritsFromPanel/buttonFromApp"},
         [&] { return Group()->GetFontInheritsFromParent() ? 0 : 1; }},
        {"x size from the sibling's", {kLayoutTab},
         {xSibling + u"toSibLayout", xSibling + u"toSibWidth", xSibling + u"toSibHeight"},
         [&] { return Layout().xSize.reference - SIZE_REFERENCE_SIBLING; }},
        {"y size from the sibling's", {kLayoutTab},
         {ySibling + u"toSibLayout", ySibling + u"toSibWidth", ySibling + u"toSibHeight"},
         [&] { return Layout().ySize.reference - SIZE_REFERENCE_SIBLING; }},
    };
    for (const RadioRow& row : rows) {
        SCOPED_TRACE(row.what);
        if (!Reveal(row.tabs, {})) {
            continue;
        }
        // From the last member round to the first, each click choosing the one clicked.
        const size_t count = row.members.size();
        for (size_t step = 0; step <= count; ++step) {
            const size_t index = (count - 1 + step) % count;
            SCOPED_TRACE(index);
            if (!Click(ButtonAt(row.members[index]))) {
                break;
            }
            EXPECT_EQ(row.chosen(), static_cast<int>(index));
            for (size_t other = 0; other < count; ++other) {
                EXPECT_EQ(ButtonAt(row.members[other])->IsOn(), other == index) << other;
            }
        }
    }
}

TEST_F(EditorToggleClicks, TheExternalFileMarkOnlyShowsTheSkinsFlag) {
    ASSERT_TRUE(Reveal({kLooksTab}, {}));
    const RCPtr<LButton> mark = ButtonAt(kLooks + u"buttonIsExternalFile");
    ASSERT_TRUE(mark);
    const bool stored = Group()->GetSkin()->IsExternallyStored();
    EXPECT_EQ(mark->IsOn(), stored);
    // Neither a click nor Return sets it: each is checked on its own, since a mark that a click switched
    // would be switched back by Return.
    ASSERT_TRUE(Click(mark));
    EXPECT_EQ(mark->IsOn(), stored);
    PressReturn(mark);
    EXPECT_EQ(mark->IsOn(), stored);
    EXPECT_EQ(Group()->GetSkin()->IsExternallyStored(), stored);
    EXPECT_EQ(editor->GetWorkingDescriptor()->GetSkin()->IsExternallyStored(), stored);
}

// The alpha modifier of a part's colorizer: labelled, shown only with the part's colour, and an edit of it alone
// reaches the model, the running control and the export. The frame's docked part is a colour part; the client
// part draws its image without a colorizer.
TEST_F(EditorToggleClicks, TheAlphaModifierFoldsWithTheColourAndAnEditOfItAloneApplies) {
    const Place docked = kListPanel + u"panelEditNonClientList/panelPart/";
    const Place alpha = u"panelPartEditor/colorizorPanel/panelEditColorizer/panelAlphaMod";
    ASSERT_TRUE(Reveal({kLooksTab, kDefinitionTab}, {kClientPart + u"panelNameCollapseButton/buttonExpandCollapse"}));
    EXPECT_FALSE(Unfolded(kClientPart + alpha)) << "a part without a colorizer shows no alpha modifier";
    ASSERT_TRUE(Reveal({}, {kListPanel + u"panelNameCollapseButton/buttonExpandCollapse",
                            docked + u"panelNameCollapseButton/buttonExpandCollapse"}));
    ASSERT_TRUE(Unfolded(docked + alpha));
    const RCPtr<LControl> label = At(docked + alpha + u"/labelAlphaModifier");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetText(), WString(u"Alpha Modifier"));
    EXPECT_TRUE(Unfolded(docked + alpha + u"/labelAlphaModifier"));

    // One step down of the box, and nothing else.
    ASSERT_TRUE(Click(At(docked + alpha + u"/numericUpDownAlphaMod/buttonDown")));
    ASSERT_TRUE(DockedPart());
    EXPECT_FLOAT_EQ(DockedPart()->GetAlphaModifier(), 0.995f);
    const RCPtr<LLook>& look = running->GetLook(0);
    ASSERT_TRUE(look && look->GetNonClientList() && look->GetNonClientList()->GetCount() == 1);
    EXPECT_EQ(look->GetNonClientList()->GetAt(0)->GetVisualPart(), DockedPart());
    nlohmann::json document;
    const nlohmann::json* exported = ExportGroupLook(document);
    ASSERT_TRUE(exported && exported->contains("nonClientList"));
    const nlohmann::json* list = Named(document, "nonClientLists", "name", (*exported)["nonClientList"]);
    ASSERT_TRUE(list && (*list)["parts"].size() == 1u);
    const nlohmann::json* part = Named(document, "parts", "name", (*list)["parts"][0]["name"]);
    ASSERT_TRUE(part && part->contains("colorizerAlphaMod")) << (part ? part->dump() : "no part");
    EXPECT_FLOAT_EQ((*part)["colorizerAlphaMod"].get<float>(), 0.995f);

    // The part folded, its alpha modifier folds with its colour.
    ASSERT_TRUE(Click(ButtonAt(docked + u"panelNameCollapseButton/buttonExpandCollapse")));
    EXPECT_FALSE(Unfolded(docked + alpha));
}

// Where the skin-source folder offers no image file, "Image File" clicked on a part of the look is refused with
// the reason in a box: the client part and the frame's docked part both stay the colour parts they were, in the
// model, on the running control and in the export.
class EditorWithoutImages : public EditorToggleClicks, public ::testing::WithParamInterface<Images> {
protected:
    EditorWithoutImages() : EditorToggleClicks(GetParam()) {}
};

TEST_P(EditorWithoutImages, ImageFileIsRefusedAndNoPartIsLost) {
    const ConstRCPtr<LVisualPartDescriptor> client = ClientPart();
    const ConstRCPtr<LVisualPartDescriptor> docked = DockedPart();
    ASSERT_TRUE(client && docked);
    const Place dockedPart = kListPanel + u"panelEditNonClientList/panelPart/";
    const struct {
        const char* what;
        std::vector<Place> shownBy;
        Place part;
    } rows[] = {
        {"client part", {kClientPart + u"panelNameCollapseButton/buttonExpandCollapse"}, kClientPart},
        {"docked part",
         {kListPanel + u"panelNameCollapseButton/buttonExpandCollapse",
          dockedPart + u"panelNameCollapseButton/buttonExpandCollapse"},
         dockedPart},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(Reveal({kLooksTab, kDefinitionTab}, row.shownBy));
        const RCPtr<LButton> toggle = ButtonAt(row.part + u"panelPartEditor/paneImageSettingsHeader/buttonUsesImageFile");
        ASSERT_TRUE(toggle && !toggle->IsOn());
        const size_t shown = boxes.shown().size();
        ASSERT_TRUE(Click(toggle));
        EXPECT_FALSE(toggle->IsOn());
        EXPECT_EQ(boxes.shown().size(), shown + 1);
        if (boxes.shown().size() > shown) {
            EXPECT_EQ(boxes.shown().back().caption, u"Image File");
            EXPECT_EQ(boxes.shown().back().type, Platform::MB_OK | Platform::MB_ICONWARNING);
        }
        EXPECT_EQ(ClientPart(), client);
        EXPECT_EQ(DockedPart(), docked);
        const RCPtr<LLook>& look = running->GetLook(0);
        ASSERT_TRUE(look);
        EXPECT_TRUE(look->GetClientPart());
        EXPECT_EQ(look->GetNonClientParts().GetCount(), 1);
    }
    nlohmann::json document;
    const nlohmann::json* exported = ExportGroupLook(document);
    ASSERT_TRUE(exported);
    EXPECT_EQ((*exported)["clientPart"]["name"], Utf8(client->GetName()));
    const nlohmann::json* list = Named(document, "nonClientLists", "name", exported->value("nonClientList", ""));
    ASSERT_TRUE(list && (*list)["parts"].size() == 1u);
    EXPECT_EQ((*list)["parts"][0]["name"], Utf8(docked->GetName()));
}

INSTANTIATE_TEST_SUITE_P(Folders, EditorWithoutImages, ::testing::Values(Images::NoFolder, Images::EmptyFolder),
                         [](const ::testing::TestParamInfo<Images>& info) {
                             return std::string(info.param == Images::NoFolder ? "NoImagesFolder" : "NoPngInImages");
                         });

// The frame's docked parts are the image part of "tile.png", which the image list offers, and an image part whose
// file has gone from the skin-source folder. Shown one after the other in the same part panel and edited, the
// second keeps its own file and rectangle in the model, on the running control and in the export: it never takes
// the image, the limits or the pixels of the part shown before.
class EditorWithAGoneImage : public EditorToggleClicks {
protected:
    std::vector<ConstRCPtr<LVisualPartDescriptor>> FrameParts(
        const ConstRCPtr<LVisualPartDescriptor>&, const ConstRCPtr<LVisualPartDescriptor>& image) const override {
        return {image, gone};
    }

    // Opens the combo box by a click and walks its list to the row with the arrow keys, as its rows may lie
    // beyond the list's room; Return takes the row.
    bool PickRow(const Place& comboPath, int32_t row) {
        const RCPtr<LComboBox> combo(dynamic_cast<LComboBox*>(At(comboPath).Get()));
        if (!combo || !Click(combo) || !combo->IsDropDownOpen()) {
            ADD_FAILURE() << "the list of the combo box does not open";
            return false;
        }
        const RCPtr<LListBox> list = combo->GetListBox();
        for (int32_t step = list->GetCaret(); step != row; step += row > step ? 1 : -1) {
            PressKey(combo, row > step ? kDownKey : kUpKey);
        }
        PressKey(combo, kReturnKey);
        if (combo->GetSelectedIndex() != row) {
            ADD_FAILURE() << "row " << row << " was not taken: " << combo->GetSelectedIndex();
            return false;
        }
        return true;
    }

    // The row of the gone image's part in a frame; -1 when no part draws that file.
    static int32_t RowOfGone(const LNonClientList* list) {
        for (int32_t row = 0; list && row < list->GetCount(); ++row) {
            if (GetFileNamePart(list->GetAt(row)->GetVisualPart()->GetImage().fileName) == WString(u"gone.png")) {
                return row;
            }
        }
        return -1;
    }
    // The gone image's part's file and rectangle (with the part's size) in a frame; empty when no part draws it.
    static NamedRect GoneRect(const LNonClientList* list) {
        const int32_t row = RowOfGone(list);
        return row < 0 ? NamedRect() : Whole(*list->GetAt(row)->GetVisualPart());
    }
    static NamedRect Whole(const LVisualPartDescriptor& part) {
        NamedRect rect = part.GetImage();
        rect.width = part.GetWidth();
        rect.height = part.GetHeight();
        return rect;
    }
    // The exported part that draws the gone image (only its file's name is written); null when there is none.
    nlohmann::json ExportedGonePart() const {
        nlohmann::json document;
        const nlohmann::json* look = ExportGroupLook(document);
        const nlohmann::json* list =
            look ? Named(document, "nonClientLists", "name", look->value("nonClientList", "")) : nullptr;
        for (const nlohmann::json& entry : list ? (*list)["parts"] : nlohmann::json::array()) {
            const nlohmann::json* part = Named(document, "parts", "name", entry["name"]);
            if (part && part->value("imageFile", "") == "gone.png") {
                return *part;
            }
        }
        return nullptr;
    }

    ConstRCPtr<LVisualPartDescriptor> gone = LVisualPartDescriptor::CreateImagePart(
        NamedRect{WString((source.root / "Images" / "gone.png").u16string().c_str()), 2, 3, 20, 10}, RESIZE_TILE,
        nullptr, 1.0f, NamedRect());
};

TEST_F(EditorWithAGoneImage, AnEditedPartKeepsItsOwnImage) {
    const Place part = kListPanel + u"panelEditNonClientList/panelPart/";
    const Place editor = part + u"panelPartEditor/";
    const Place dockedParts = kListPanel + u"panelDockedPartSelection/comboBoxShowDockedPart";
    // The frame keeps its parts in an order of its own.
    const int32_t goneRow = RowOfGone(Definition()->GetNonClientList().Get());
    ASSERT_GE(goneRow, 0);
    ASSERT_TRUE(Reveal({kLooksTab, kDefinitionTab}, {kListPanel + u"panelNameCollapseButton/buttonExpandCollapse"}));
    ASSERT_TRUE(PickRow(dockedParts, 1 - goneRow));
    EXPECT_EQ(At(editor + u"panelImageSettingsEditor/comboBoxImageFile")->GetText(), WString(u"tile.png"));
    ASSERT_TRUE(PickRow(dockedParts, goneRow));
    EXPECT_EQ(At(editor + u"panelImageSettingsEditor/comboBoxImageFile")->GetText(), WString(u"gone.png (missing)"));
    // A part is shown folded when it is loaded.
    ASSERT_TRUE(Reveal({}, {part + u"panelNameCollapseButton/buttonExpandCollapse"}));

    ASSERT_TRUE(PickRow(editor + u"panelResizeType/comboBoxResizeType", RESIZE_STRETCH));
    ASSERT_TRUE(Click(At(editor + u"panelPartSize/numericUpDownWidth/buttonUp")));
    ASSERT_TRUE(Click(At(editor + u"panelPartSize/numericUpDownHeight/buttonDown")));
    const auto shown = [&](const char16_t* field) {
        const LControl& box = *At(editor + u"panelPartSize/" + field);
        return std::lround(box.NormalizedToRealValue(box.GetValue()));
    };
    EXPECT_EQ(shown(u"numericUpDownWidth"), 21) << "the edits reached the panel";
    EXPECT_EQ(shown(u"numericUpDownHeight"), 9);

    const NamedRect own = Whole(*gone);
    const NamedRect inModel = GoneRect(Definition()->GetNonClientList().Get());
    EXPECT_TRUE(inModel.IsEqual(own)) << Utf8(inModel.ToString());
    const RCPtr<LLook>& look = running->GetLook(0);
    ASSERT_TRUE(look);
    const NamedRect onControl = GoneRect(look->GetNonClientList().Get());
    EXPECT_TRUE(onControl.IsEqual(own)) << Utf8(onControl.ToString());
    const nlohmann::json exported = ExportedGonePart();
    ASSERT_TRUE(exported.is_object()) << "no exported part draws gone.png";
    EXPECT_EQ((std::vector<int>{exported.value("imageLocX", -1), exported.value("imageLocY", -1),
                                exported.value("width", -1), exported.value("height", -1)}),
              (std::vector<int>{2, 3, 20, 10}));
}

// The rename dialog's choices, each clicked in the dialog: renaming every use of the skin, branching the edited
// control to a copy, or branching it and giving the other uses the skin as it was before the editor's edits.
// The edit is the definition's text taken away; "otherControl" wears the same skin.
struct RenameRow {
    const char* what;
    // The choice clicked first, then the one carried out: a radio group keeps only the second on.
    const char16_t* firstClicked;
    const char16_t* choice;
    // Skins stay registered for the whole program: each case takes a name of its own.
    const char16_t* newName;
    // The skin the other control wears afterwards; null: the new name.
    const char16_t* otherSkin;
    bool otherKeepsTheEdit;
};

constexpr const char16_t* kRenameChoices[] = {u"buttonRenameAllInstances", u"buttonBranchToNewSkin",
                                               u"buttonBranchAndRevertAllOthers"};

class RenameChoiceClicks : public EditorToggleClicks, public ::testing::WithParamInterface<RenameRow> {};

TEST_P(RenameChoiceClicks, TheClickedChoiceIsCarriedOut) {
    const RenameRow& row = GetParam();
    ASSERT_TRUE(Reveal({kLooksTab, kDefinitionTab}, {}));
    ASSERT_TRUE(Click(ButtonAt(kDefinition + u"panelTextDescriptor/panelHeader/buttonIsEnabled")));
    ASSERT_FALSE(Definition()->GetTextDescriptor());

    app->AnswerNextDialog({u"dialogRenameSkin",
                           [&](LDialog& dialog) {
                               const RCPtr<LControl> choice = dialog.FindChild(WString(row.choice));
                               const RCPtr<LTextBox> name(
                                   dynamic_cast<LTextBox*>(dialog.FindChild(WString(u"textBoxNewSkinName")).Get()));
                               ASSERT_TRUE(choice && name);
                               EXPECT_TRUE(Click(dialog.FindChild(WString(row.firstClicked)), false));
                               EXPECT_TRUE(Click(choice, false));
                               for (const char16_t* each : kRenameChoices) {
                                   const RCPtr<LButton> button(
                                       dynamic_cast<LButton*>(dialog.FindChild(WString(each)).Get()));
                                   ASSERT_TRUE(button);
                                   EXPECT_EQ(button->IsOn(), button == choice) << NameOf(button);
                               }
                               name->SetText(WString(row.newName));
                           },
                           1});
    ASSERT_TRUE(Click(At(kLooks + u"buttonRenameSkin")));
    ASSERT_EQ(app->ShownDialogs().size(), 1u);
    EXPECT_TRUE(app->ShownDialogs()[0].ended);

    // The edited control wears the new name and keeps its edit.
    EXPECT_EQ(Group()->GetSkin()->GetSkinName(), WString(row.newName));
    EXPECT_FALSE(Definition()->GetTextDescriptor());
    const RCPtr<LSkinDescriptor>& other = otherControl->GetSkin();
    EXPECT_EQ(other->GetSkinName(), WString(row.otherSkin ? row.otherSkin : row.newName));
    ASSERT_TRUE(other->GetLooks() && other->GetLooks()->GetCount() == 1);
    EXPECT_EQ((*other->GetLooks())[0]->GetLook()->GetTextDescriptor() == nullptr, row.otherKeepsTheEdit);
}

INSTANTIATE_TEST_SUITE_P(Choices, RenameChoiceClicks,
                         ::testing::Values(RenameRow{"rename all", u"buttonBranchToNewSkin", u"buttonRenameAllInstances",
                                                     u"EdGroupRenamed", nullptr, true},
                                           RenameRow{"branch", u"buttonBranchAndRevertAllOthers",
                                                     u"buttonBranchToNewSkin", u"EdGroupBranch", u"EdGroup", true},
                                           RenameRow{"branch and revert", u"buttonBranchToNewSkin",
                                                     u"buttonBranchAndRevertAllOthers", u"EdGroupReverting",
                                                     u"EdGroup", false}),
                         [](const ::testing::TestParamInfo<RenameRow>& info) {
                             std::string name = info.param.what;
                             for (char& c : name) {
                                 c = c == ' ' ? '_' : c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace Orvo::Testing
