#pragma once
// A list box made from a small JSON skin through the real control factory, in a root window with a test
// native window: a 200 by 140 list (ten rows of 14 pixels) with a vertical test bar 16 wide, inside a
// 400 by 300 panel. Text is measured by the recording renderer (7 pixels a character).
#include <string>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/IScrollBar.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"
#include "OrvoFramework/ControlBase/NotificationRecorder.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"
#include "support/FactoryApplication.h"
#include "support/FakeControlShell.h"
#include "support/FakeWindowServices.h"
#include "support/RecordingRenderer.h"

namespace Orvo::Testing {

// A scroll bar for tests: keeps what the scroll view writes and takes the paging keys as a real bar does.
class ListBoxTestBar : public LControl, public IScrollBar {
public:
    ListBoxTestBar(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

    double GetSmallStep() const override { return smallStep; }
    void SetSmallStep(double step) override { smallStep = step; }
    double GetPageStep() const override { return pageStep; }
    void SetPageStep(double step) override { pageStep = step; }
    double GetThumbSize() const override { return thumbSize; }
    void SetThumbSize(double size) override { thumbSize = size; }
    void UpdateThumb() override {}

    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override {
        switch (key->keyCode.GetVirtualKey()) {
            case 0x21: SetValue(GetValue() - pageStep); return S_OK;  // Page Up
            case 0x22: SetValue(GetValue() + pageStep); return S_OK;  // Page Down
            case 0x24: SetValue(0.0); return S_OK;                    // Home
            case 0x23: SetValue(1.0); return S_OK;                    // End
            default: return S_FALSE;
        }
    }

    double smallStep = 0.1;
    double pageStep = 0.1;
    double thumbSize = 1.0;
};

// Skin-building helpers of these tests, apart so that other test kits of the same program may use the names.
namespace ListBoxKit {

inline Json Axis(const char* reference, int position, const char* sizeReference, double relSize, int size,
                 bool docked = false, float anchor = 0.0f, float relPosition = 0.0f) {
    return {{"position", {{"anchor", anchor}, {"docked", docked}, {"relOffset", relPosition}, {"absOffset", position},
                          {"reference", reference}}},
            {"size", {{"relOffset", relSize}, {"absOffset", size}, {"reference", sizeReference}}},
            {"minSize", {{"relOffset", 0}, {"absOffset", 0}, {"reference", "self"}}},
            {"maxSize", {{"relOffset", 0}, {"absOffset", 0}, {"reference", "self"}}}};
}

// tabStop -1: not focusable (rows leave the focus to their list).
inline Json Layout(const Json& x, const Json& y, int tabStop = 0) {
    return {{"clip", true}, {"zOrder", 0}, {"tabStop", tabStop}, {"visible", true}, {"lOrder", 0}, {"xPlacement", x},
            {"yPlacement", y}};
}

inline Json StringEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    Json table = Json::array();
    for (const auto& [id, text] : entries) {
        table.push_back({{"id", id}, {"strings", Json::array({{{"lcid", 9}, {"text", text}}})}});
    }
    return table;
}

// What a test may change of the skin.
struct ListSkin {
    std::vector<std::pair<std::string, std::string>> strings;
    // Without a template the list takes its fixed rows "item1" .. "item<fixedRows>".
    bool withTemplate = true;
    int fixedRows = 0;
    int listHeight = 140;
    // The rows carry an editor child "editable".
    bool editableRows = false;
    // The template's width is its own: the rows and the extent are as wide as the widest item.
    bool contentWidth = false;
    // The template's font grows with its text (x overflow "expand").
    bool expandingTemplate = false;
};

inline Json ListBoxSkin(const ListSkin& skin) {
    Json document = Json::parse(R"({"version": 1, "name": "Tessaly", "locales": [9],
        "colorizers": [{"name": "white", "type": "solid", "color": "#FFFFFFFF"}],
        "parts": [{"name": "fill", "width": 4, "height": 4, "resize": "stretch", "colorizer": "white"}],
        "looks": [{"name": "rowLook", "clientPart": {"name": "fill", "offsetLeft": 0, "offsetTop": 0, "offsetRight": 0, "offsetBottom": 0},
                   "text": {"xAlignment": 0, "xRelOffset": [0, 1], "xAbsOffset": [2, -2], "yAlignment": 0,
                            "yRelOffset": [0, 1], "yAbsOffset": [0, 0], "part": "fill"}}],
        "controls": [{"class": "Test.Panel", "skin": "Main", "lookList": ["rowLook"]},
                     {"class": "Framework.ListBox", "skin": "Default", "lookList": ["rowLook", "rowLook", "rowLook"]},
                     {"class": "Test.ScrollBar", "skin": "Default", "lookList": []}]})");
    Json rowSkin = {{"class", "Framework.ListBoxItem"}, {"skin", "Default"}, {"lookList", Json::array()}};
    for (int i = 0; i < LListBoxItem::LB_ITEM_LOOK_COUNT; ++i) {
        rowSkin["lookList"].push_back("rowLook");
    }
    document["controls"].push_back(rowSkin);
    rowSkin["skin"] = "Editable";
    rowSkin["subControls"] = Json::array({{{"name", "editable"}, {"class", "Test.Editor"}, {"skin", "Default"},
                                           {"layout", Layout(Axis("client", 0, "client", 1, 0), Axis("client", 0, "client", 1, 0), -1)}}});
    document["controls"].push_back(rowSkin);
    document["controls"].push_back({{"class", "Test.Editor"}, {"skin", "Default"}, {"lookList", Json::array()}});

    const Json rowFont = {{"inheritsFromParent", false}, {"family", "Sans"}, {"size", 9}, {"xOverflow", "clip"}, {"yOverflow", "clip"}};
    Json listChildren = Json::array();
    if (skin.withTemplate) {
        Json row = {{"name", "templateItem"}, {"class", "Framework.ListBoxItem"},
                    {"skin", skin.editableRows ? "Editable" : "Default"},
                    {"layout", Layout(skin.contentWidth ? Axis("client", 0, "self", 0, 0) : Axis("client", 0, "client", 1, 0),
                                      Axis("client", 0, "self", 0, 14), -1)}};
        row["font"] = rowFont;
        if (skin.expandingTemplate) {
            row["font"]["xOverflow"] = "expand";
        }
        listChildren.push_back(row);
    }
    for (int n = 1; n <= skin.fixedRows; ++n) {
        const std::string name = "item" + std::to_string(n);
        Json row = {{"name", name}, {"class", "Framework.ListBoxItem"}, {"skin", "Default"},
                    {"layout", Layout(Axis("client", 0, "client", 1, 0), Axis("client", 14 * (n - 1), "self", 0, 14), -1)}};
        row["font"] = rowFont;
        row["stringTable"] = StringEntries({{"LABEL", "fixed " + std::to_string(n)}});
        listChildren.push_back(row);
    }
    listChildren.push_back({{"name", "vBar"}, {"class", "Test.ScrollBar"}, {"skin", "Default"},
                            {"layout", Layout(Axis("parent", 0, "self", 0, 16, true, 1.0f, 1.0f),
                                              Axis("parent", 0, "parent", 1, 0, true), -1)}});
    document["controls"][1]["subControls"] = listChildren;

    Json list = {{"name", "list"}, {"class", "Framework.ListBox"}, {"skin", "Default"},
                 {"layout", Layout(Axis("client", 10, "self", 0, 200), Axis("client", 10, "self", 0, skin.listHeight))}};
    if (!skin.strings.empty()) {
        list["stringTable"] = StringEntries(skin.strings);
    }
    document["controls"][0]["subControls"] = Json::array({list});
    Json main = {{"name", "main"}, {"class", "Test.Panel"}, {"skin", "Main"},
                 {"layout", Layout(Axis("parent", 0, "self", 0, 400), Axis("parent", 0, "self", 0, 300))}};
    document["skins"] = Json::array({{{"name", "Dark"}, {"subControls", Json::array({main})}}});
    return document;
}

}  // namespace ListBoxKit

using ListBoxKit::ListSkin;

// The application of these tests: the real factory, the recording renderer as the measuring one.
class ListApplication : public FactoryApplication {
public:
    RCPtr<LMeasurementRenderer> GetMeasurementRenderer() override { return renderer; }
    const RCPtr<RecordingRenderer> renderer{new RecordingRenderer()};
};

// The stand-ins the test skins name: a plain panel, the test bar and an editor of the given class.
inline void RegisterListTestStandIns(LControlFactory& factory,
                                     ControlCreateFunction editor = &LControl::Create<LControl>) {
    factory.RegisterControlClass(WString(u"Test.Panel"), &LControl::Create<LControl>);
    factory.RegisterControlClass(WString(u"Test.ScrollBar"), &LControl::Create<ListBoxTestBar>);
    factory.RegisterControlClass(WString(u"Test.Editor"), editor);
}

// Makes the skin's "main" control the root control of window, shown through services at 400 x 300; null when the
// skin makes none.
inline RCPtr<LControl> ShowMainControl(LControlFactory& factory, const RCPtr<LRootWindow>& window,
                                       FakeWindowServices& services) {
    window->SetWindowServices(&services);
    services.SetClientSize(400, 300);
    RCPtr<LControl> main = factory.CreateTopLevelControl(WString(u"main"), window, nullptr);
    if (main) {
        window->SetRootControl(main);
    }
    return main;
}

// The registrations a program makes for the list box and its rows.
inline void RegisterListBoxClasses(LControlFactory& factory) {
    for (const char16_t* name : {u"Framework.OverlayButton", u"Framework.ListBoxItem", u"Framework.EditableListBoxItem",
                                 u"Framework.TextBoxEditableListBoxItem", u"Framework.ComboBoxEditableListBoxItem"}) {
        factory.RegisterControlClass(WString(name), &LControl::Create<LListBoxItem>);
    }
    for (const char16_t* name : {u"Framework.ListBox", u"Framework.listboxNoScroll",
                                 u"Framework.ListBox.NoScrollEditableText", u"Framework.listboxNoScrollEditable",
                                 u"Framework.ListBox.NoScrollEditableComboBox"}) {
        factory.RegisterControlClass(WString(name), &LControl::Create<LListBox>);
    }
}

class ListBoxWindow {
public:
    explicit ListBoxWindow(const ListSkin& skin = {}) {
        folder.Write("Application.dsc", ListBoxKit::ListBoxSkin(skin).dump());
        loadResult = application.factory->LoadApplication(folder.Text(), 9);
        application.factory->SelectSavedSkin(0);
        RegisterListBoxClasses(*application.factory);
        RegisterListTestStandIns(*application.factory);
        main = ShowMainControl(*application.factory, window, services);
        if (main) {
            list = RCPtr<LListBox>(dynamic_cast<LListBox*>(main->FindChild(WString(u"list")).Get()));
        }
    }
    ~ListBoxWindow() { window->SetRootControl(nullptr); }
    ListBoxWindow(const ListBoxWindow&) = delete;
    ListBoxWindow& operator=(const ListBoxWindow&) = delete;

    // Adds count items "item 0", "item 1", ...
    void AddItems(int count) {
        for (int i = 0; i < count; ++i) {
            list->AddTextItem(WString(("item " + std::to_string(i)).c_str()));
        }
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list->GetItemCount(); ++i) {
            texts.emplace_back(list->GetItemText(i).ToUTF8().View());
        }
        return texts;
    }
    std::vector<int> Selected() const {
        std::vector<int> selected;
        for (int32_t i = 0; i < list->GetItemCount(); ++i) {
            if (list->IsItemSelected(i)) {
                selected.push_back(i);
            }
        }
        return selected;
    }
    std::string RowText(int32_t slot) const {
        const RCPtr<LListBoxItem> row = list->GetItemControl(slot);
        return row ? std::string(row->GetText().ToUTF8().View()) : "<no row>";
    }
    // The point of row slot in window coordinates (its middle).
    PointL RowPoint(int32_t slot) const { return {10 + 50, 10 + 14 * slot + 7}; }
    void Press(int32_t button, PointL point, int32_t modifiers = 0, bool doubleClick = false) {
        services.buttons |= static_cast<uint32_t>(button);
        window->OnMouseDown(button, point, modifiers, doubleClick);
    }
    void Release(int32_t button, PointL point, int32_t modifiers = 0) {
        services.buttons &= ~static_cast<uint32_t>(button);
        window->OnMouseUp(button, point, modifiers);
    }
    void Click(PointL point, int32_t modifiers = 0) {
        Press(1, point, modifiers);
        Release(1, point, modifiers);
    }
    void Key(uint8_t virtualKey, uint32_t modifiers = 0) {
        list->DispatchKey(ConstRCPtr<LKeyParam>(LKeyParam::Create(KeyCode::FromVirtualKey(virtualKey, modifiers), true)));
    }
    RCPtr<ListBoxTestBar> VBar() const {
        return RCPtr<ListBoxTestBar>(dynamic_cast<ListBoxTestBar*>(list->FindChild(WString(u"vBar")).Get()));
    }

    ScratchFolder folder{"listbox"};
    FakeControlShell shell;
    ListApplication application;
    FakeWindowServices services{400, 300, PointL{0, 0}};
    const RCPtr<LRootWindow> window{new LRootWindow()};
    RCPtr<LControl> main;
    RCPtr<LListBox> list;
    ORVORESULT loadResult = S_OK;
};

}  // namespace Orvo::Testing
