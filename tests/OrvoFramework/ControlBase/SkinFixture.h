/*
 * JSON builders and a scratch folder shared by skin tests. DescriptorFixture makes one descriptor
 * document, building the repeated layout and placement objects through PlacementFixture,
 * LayoutFixture and SubControlFixture and then adding sub-controls and an inline skin to the
 * parsed base. ScratchFolder gives each test a per-process folder that is emptied on construction
 * and deleted with the object, and Write puts files anywhere inside it.
 */
#pragma once
// A small application descriptor in JSON and a scratch skin folder under the test's TMPDIR.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ControlBase/Skin/JsonFormat.h"

namespace Orvo::Testing {

// Builds one axis placement in which only the size's reference varies; each call parses a fresh
// object, so callers may edit the result.
inline Json PlacementFixture(const char* sizeReference) {
    return Json::parse(std::string(R"({
        "position": {"anchor": 0, "docked": false, "relOffset": 0, "absOffset": 140.0, "reference": "parent"},
        "size": {"relOffset": 1, "absOffset": -2.7, "reference": ")") + sizeReference + R"("},
        "minSize": {"relOffset": 0, "absOffset": 0, "reference": "children"},
        "maxSize": {"relOffset": 0, "absOffset": 0, "reference": "self"}})");
}

// lOrder is the only value that differs between sub-controls; the x axis uses size reference
// "~WID~logo" and the y axis uses "client".
inline Json LayoutFixture(int lOrder) {
    Json layout = {{"clip", true}, {"zOrder", 0}, {"tabStop", true}, {"visible", true}, {"lOrder", lOrder}};
    layout["xPlacement"] = PlacementFixture("~WID~logo");
    layout["yPlacement"] = PlacementFixture("client");
    return layout;
}

inline Json SubControlFixture(const char* name, const char* className, const char* skin, int lOrder) {
    return {{"name", name}, {"class", className}, {"skin", skin}, {"layout", LayoutFixture(lOrder)}};
}

// Colorizers, parts, a frame, a look; a panel skin whose label skin is defined after it; one inline
// application skin with a string table, create parameters and a font.
inline Json DescriptorFixture() {
    // The panel's lookList starts with null, and "Later" is a label skin listed after the panel
    // that uses it.
    Json document = Json::parse(R"({
      "version": 1, "name": "Tessaly", "locales": [9, 7, 1031],
      "colorizers": [
        {"name": "jtRed", "type": "solid", "color": "#FF0000FF"},
        {"name": "jtRadial", "type": "radialGradient", "color": "#00FF00FF", "gradientEndColor": "#0000FFFF",
         "gradientEndX": 1}],
      "parts": [
        {"name": "jtFill", "width": 4, "height": 4, "resize": "stretch", "colorizer": "jtRed"},
        {"name": "jtGreen", "width": 2, "height": 2, "resize": "tile", "colorizer": "jtRadial",
         "colorizerAlphaMod": 0.5}],
      "nonClientLists": [{"name": "jtFrame", "parts": [{"name": "jtGreen", "offsetTop": 3, "width": 0}]}],
      "looks": [{"name": "jtLook",
                 "clientPart": {"name": "jtFill", "offsetLeft": 1, "offsetTop": 2, "offsetRight": 3, "offsetBottom": 4},
                 "nonClientList": "jtFrame",
                 "text": {"xAlignment": 0.5, "xRelOffset": [0, 1], "xAbsOffset": [2, -2], "yAlignment": 0.25,
                          "yRelOffset": [0, 1], "yAbsOffset": [0, 0], "part": "jtGreen"}}],
      "controls": [
        {"class": "Test.Panel", "skin": "Main", "lookList": [null, "jtLook"]},
        {"class": "Test.Label", "skin": "Later", "lookList": ["jtLook"]},
        {"class": "Test.Button", "skin": "Default", "lookList": []}]
    })");
    Json& panel = document["controls"][0];
    panel["subControls"] = Json::array(
        {SubControlFixture("okButton", "Test.Button", "Default", 2), SubControlFixture("title", "Test.Label", "Later", 1)});
    Json main = SubControlFixture("mainControl", "Test.Panel", "Main", 0);
    main["createParams"] = Json::parse(R"([{"id": "NOT_FOCUSABLE", "type": "bool", "value": "True"}])");
    main["font"] = Json::parse(R"({"inheritsFromParent": false, "family": "Mono", "xOverflow": "wrap"})");
    // The third string repeats lcid 9, which the first string already gave.
    main["stringTable"] = Json::parse(R"([{"id": "LABEL", "help": "title",
        "strings": [{"lcid": 9, "text": "Hello"}, {"lcid": 7, "text": "Hallo"}, {"lcid": 9, "text": "ignored"}]}])");
    // One application skin, "Dark", with a suffix and a font, holds main as its only sub-control.
    document["skins"] = Json::array({{{"name", "Dark"},
                                      {"suffixes", {"large"}},
                                      {"font", {{"family", "Sans"}, {"size", 11}, {"style", 1}}},
                                      {"subControls", Json::array({main})}}});
    return document;
}

// A fresh folder below TMPDIR, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) {
        const char* tmp = std::getenv("TMPDIR");
        // The folder name joins the given name with the process id, so separate test processes get
        // separate folders.
        m_path = std::filesystem::path(tmp ? tmp : "/tmp") / ("orvo-" + name + "-" + std::to_string(::getpid()));
        // Anything left over from an earlier run with the same pid is removed first, so every
        // instance starts empty.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_path, error);
    }
    const std::filesystem::path& Path() const { return m_path; }
    WString Text() const { return WString(m_path.string().c_str()); }
    // Creates any missing parent folders and replaces an existing file of the same path.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace Orvo::Testing
