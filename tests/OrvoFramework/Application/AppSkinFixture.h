#pragma once
// A small application descriptor in JSON for the application tests: skins "One", "Two" and "Three", each
// with a "mainControl" dialog holding a "field" of class fieldClass and an "editor" scroll view; the first
// skin's string table holds "URL_SUPPORT" and binds Alt+F4 to the exit request, the second skin binds
// Ctrl+F5 instead and sets a font. WithStatusBar adds a status bar to every skin's main window.
#include <initializer_list>
#include <string>
#include <utility>

#include "ControlBase/Skin/JsonFormat.h"

namespace Orvo::Testing {

inline Json AxisFixture(double offset, double size) {
    return Json{{"position", {{"anchor", 0}, {"docked", false}, {"relOffset", 0}, {"absOffset", offset},
                              {"reference", "parent"}}},
                {"size", {{"relOffset", 0}, {"absOffset", size}, {"reference", "self"}}},
                {"minSize", {{"relOffset", 0}, {"absOffset", 0}, {"reference", "self"}}},
                {"maxSize", {{"relOffset", 0}, {"absOffset", 0}, {"reference", "self"}}}};
}

inline Json TopLevelFixture(const char* name, const char* className, double width, double height) {
    Json layout = {{"clip", true},      {"zOrder", 0}, {"tabStop", true}, {"visible", true},
                   {"lOrder", 0},       {"xPlacement", AxisFixture(10, width)},
                   {"yPlacement", AxisFixture(10, height)}};
    return {{"name", name}, {"class", className}, {"skin", "Default"}, {"layout", layout}};
}

// The class of the dialog's one child; the application registers it before it makes a window.
inline constexpr char kFieldClass[] = "Test.Field";

inline Json StringTableFixture(std::initializer_list<std::pair<const char*, const char*>> entries) {
    Json table = Json::array();
    for (const auto& [key, text] : entries) {
        table.push_back({{"id", key}, {"help", ""}, {"strings", Json::array({{{"lcid", 9}, {"text", text}}})}});
    }
    return table;
}

inline Json AppSkinFixture(const char* name, double width) {
    return {{"name", name},
            {"subControls", Json::array({TopLevelFixture("mainControl", "Framework.Dialog", width, 200),
                                         TopLevelFixture("editor", "Framework.ControlEditorDialog.LayoutEditPanel",
                                                         120, 80)})}};
}

inline Json ApplicationFixture(int skinCount = 3) {
    Json document = Json::parse(R"({
      "version": 1, "name": "Tessaly", "locales": [9],
      "colorizers": [], "parts": [], "nonClientLists": [], "looks": [],
      "controls": [
        {"class": "Framework.Dialog", "skin": "Default", "lookList": []},
        {"class": "Framework.ControlEditorDialog.LayoutEditPanel", "skin": "Default", "lookList": []},
        {"class": "Test.Field", "skin": "Default", "lookList": []}]
    })");
    document["controls"][0]["subControls"] = Json::array({TopLevelFixture("field", kFieldClass, 80, 20)});
    const char* names[] = {"One", "Two", "Three"};
    Json skins = Json::array();
    for (int i = 0; i < skinCount && i < 3; ++i) {
        skins.push_back(AppSkinFixture(names[i], 300 + 100 * i));
    }
    if (skinCount >= 1) {
        skins[0]["stringTable"] =
            StringTableFixture({{"URL_SUPPORT", "https://one.example"}, {"GHK.NID_APP_EXIT_REQ", "Alt+VKEY_F4"}});
    }
    if (skinCount >= 2) {
        skins[1]["stringTable"] =
            StringTableFixture({{"URL_SUPPORT", "https://two.example"}, {"GHK.NID_APP_EXIT_REQ", "Ctrl+VKEY_F5"}});
        skins[1]["font"] = {{"family", "DejaVu Serif"}, {"size", 11}, {"style", 1}};
    }
    document["skins"] = skins;
    return document;
}

// The application with a "statusBar" (class "Framework.StatusBar") in the main window's dialog, below the
// field; its label "label1" shows "Ready" when the bar has nothing else to say.
inline Json WithStatusBar(Json document) {
    Json label = TopLevelFixture("label1", "Framework.Label", 280, 20);
    label["stringTable"] = StringTableFixture({{"LABEL", "Ready"}});
    document["controls"].push_back(
        {{"class", "Framework.StatusBar"}, {"skin", "Default"}, {"lookList", Json::array()},
         {"subControls", Json::array({label})}});
    document["controls"].push_back({{"class", "Framework.Label"}, {"skin", "Default"}, {"lookList", Json::array()}});
    document["controls"][0]["subControls"].push_back(TopLevelFixture("statusBar", "Framework.StatusBar", 280, 20));
    return document;
}

}  // namespace Orvo::Testing
