/*
 * Builds a skin document in JSON and drives one control through the real factory. KitSkin collects
 * colorizers, parts, looks, control skins and top-level controls in `document`. Load writes that
 * document to a private temporary folder and hands the folder to the factory. Create makes the
 * root control and places it. Input methods update the fake window services and shell before
 * calling the root window. Step moves the clocks and then runs an idle pass, and Paint records one
 * pass.
 */
#include "support/ControlKit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ControlBase/Skin/ControlFactory.h"
#include "Notification/NotificationQueue.h"

namespace Orvo::Testing {

namespace {

// The output moves alpha to the end: 0x80FF0000 becomes "#FF000080". The buffer holds '#', eight
// hex digits and the terminator.
std::string ColorText(uint32_t argb) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", (argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu,
                  argb >> 24);
    return text;
}

// Only the absolute position and size differ between axes; the minimum and maximum size keep zero
// offsets.
Json Axis(int position, int size) {
    Json axis = Json::parse(R"({
        "position": {"anchor": 0, "docked": false, "relOffset": 0, "absOffset": 0, "reference": "client"},
        "size": {"relOffset": 0, "absOffset": 0, "reference": "self"},
        "minSize": {"relOffset": 0, "absOffset": 0, "reference": "self"},
        "maxSize": {"relOffset": 0, "absOffset": 0, "reference": "self"}})");
    axis["position"]["absOffset"] = position;
    axis["size"]["absOffset"] = size;
    return axis;
}

// A fresh folder for the descriptor below TMPDIR.
std::string MakeFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // The per-process counter keeps two kits in one process apart, for example orvo-kit-4242-1 and
    // then orvo-kit-4242-2 for pid 4242.
    static int made = 0;
    const std::filesystem::path path = std::filesystem::path(tmp ? tmp : "/tmp") /
                                       ("orvo-kit-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    // Clears anything a previous process with the same pid left under this name; these overloads
    // throw on failure.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

}  // namespace

// ---- Skin text ----

Json KitLayout(int x, int y, int width, int height, int tabStop) {
    Json layout = {{"clip", true}, {"zOrder", 0}, {"tabStop", tabStop}, {"visible", true}, {"lOrder", 0}};
    layout["xPlacement"] = Axis(x, width);
    layout["yPlacement"] = Axis(y, height);
    return layout;
}

Json KitControl(const char* name, const char* className, const char* skin, const Json& layout) {
    return {{"name", name}, {"class", className}, {"skin", skin}, {"layout", layout}};
}

Json KitStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
    Json table = Json::array();
    for (const auto& [id, text] : entries) {
        // Each entry holds a single locale 9 string, the same locale the constructor lists and
        // Load passes to LoadApplication.
        table.push_back({{"id", id}, {"strings", Json::array({{{"lcid", 9}, {"text", text}}})}});
    }
    return table;
}

Json KitCreateParams(const std::vector<std::pair<std::string, std::string>>& params) {
    Json list = Json::array();
    for (const auto& [id, text] : params) {
        list.push_back({{"id", id}, {"type", "string"}, {"value", text}});
    }
    return list;
}

// Starts with one application skin, "Kit", at index 0, which AddTopLevel appends to.
KitSkin::KitSkin()
    : document({{"version", 1},
                {"name", "Tessaly"},
                {"locales", {9}},
                {"colorizers", Json::array()},
                {"parts", Json::array()},
                {"looks", Json::array()},
                {"controls", Json::array()},
                {"skins", Json::array({{{"name", "Kit"}, {"subControls", Json::array()}}})}}) {}

KitSkin& KitSkin::AddLook(const char* name, uint32_t argb, int inset) {
    // Derived names for look "btn" are "btn.color" and "btn.fill"; adding the same name twice adds
    // duplicate entries.
    const std::string colorizer = std::string(name) + ".color";
    const std::string part = std::string(name) + ".fill";
    document["colorizers"].push_back({{"name", colorizer}, {"type", "solid"}, {"color", ColorText(argb)}});
    document["parts"].push_back(
        {{"name", part}, {"width", 4}, {"height", 4}, {"resize", "stretch"}, {"colorizer", colorizer}});
    Json look = {{"name", name}};
    // With inset 2 the client part is offset 2 from the left and top edges and -2 from the right
    // and bottom edges.
    look["clientPart"] = {{"name", part}, {"offsetLeft", inset}, {"offsetTop", inset}, {"offsetRight", -inset},
                          {"offsetBottom", -inset}};
    look["text"] = Json::parse(R"({"xAlignment": 0, "xRelOffset": [0, 1], "xAbsOffset": [0, 0], "yAlignment": 0,
                                  "yRelOffset": [0, 1], "yAbsOffset": [0, 0]})");
    look["text"]["part"] = part;
    document["looks"].push_back(look);
    return *this;
}

KitSkin& KitSkin::AddControlSkin(const char* className, const char* skinName, const std::vector<std::string>& looks,
                                 const Json& subControls) {
    Json lookList = Json::array();
    for (const std::string& look : looks) {
        // Empty names become null so later looks keep their index: {"a", "", "b"} gives ["a",
        // null, "b"].
        lookList.push_back(look.empty() ? Json(nullptr) : Json(look));
    }
    Json skin = {{"class", className}, {"skin", skinName}, {"lookList", lookList}};
    // The default empty array leaves the "subControls" key out entirely.
    if (!subControls.empty()) {
        skin["subControls"] = subControls;
    }
    document["controls"].push_back(skin);
    return *this;
}

KitSkin& KitSkin::AddTopLevel(const Json& control) {
    document["skins"][0]["subControls"].push_back(control);
    return *this;
}

// ---- The kit ----

ControlKit::ControlKit(int32_t width, int32_t height) : m_width(width), m_height(height), m_folder(MakeFolder()) {
    // The measurement renderer is set before any text is measured, and the services are set before
    // the window uses them. The shell's clock starts equal to the application's.
    application.measurement = renderer;
    services.SetClientSize(width, height);
    window->SetWindowServices(&services);
    window->SetRenderer(renderer);
    m_context = renderer->CreateContext({0, 0, width, height});
    shell.activeRootWindow = window;
    shell.firstRootWindow = window;
    SyncShellClock();
}

ControlKit::~ControlKit() {
    // The old root is detached before the window drops it. remove_all takes an error code here so
    // the destructor does not throw.
    if (root) {
        root->Detach();
    }
    window->SetRootControl(nullptr);
    root = nullptr;
    shell.activeRootWindow = nullptr;
    shell.firstRootWindow = nullptr;
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

void ControlKit::Register(const char16_t* className, ControlCreateFunction function) {
    application.factory->RegisterControlClass(WString(className), function);
}

ORVORESULT ControlKit::Load(const KitSkin& skin) {
    // The temporary stream is flushed and closed at the end of this statement, before the factory
    // reads the file.
    std::ofstream(std::filesystem::path(m_folder) / "Application.dsc", std::ios::binary) << skin.document.dump();
    return application.factory->LoadApplication(WString(m_folder.c_str()), 9);
}

RCPtr<LControl> ControlKit::Create(const char16_t* name) {
    const RCPtr<LControl> made = application.factory->CreateTopLevelControl(WString(name), window, nullptr);
    // On failure the previous root stays in place.
    if (!made) {
        return nullptr;
    }
    if (root) {
        root->Detach();
    }
    root = made;
    window->SetRootControl(root);
    // Queued placements run now so that Find, input and Paint see laid-out controls right after
    // Create.
    root->UpdatePlacement();
    window->RunQueuedPlacementUpdates();
    return root;
}

RCPtr<LControl> ControlKit::FindPath(const std::u16string& path) const {
    RCPtr<LControl> control = root;
    size_t start = 0;
    // The path is split at '/' and each segment is looked up with FindChild. For "bar/thumb",
    // "bar" ends at 3 and "thumb" ends at 9; start then becomes 10 and the loop stops. An empty
    // path or a trailing '/' looks up an empty name.
    while (control && start <= path.size()) {
        const size_t end = std::min(path.find(u'/', start), path.size());
        control = control->FindChild(WString(path.substr(start, end - start).c_str()));
        start = end + 1;
    }
    return control;
}

// ---- Input ----

void ControlKit::MoveTo(PointL point) {
    // The cursor is stored before the event so that code which queries it during the event sees
    // the new point.
    services.cursor = point;
    shell.cursorScreenPosition = services.ClientToScreen(point);
    window->OnMouseMove(point, 0);
}

void ControlKit::Press(PointL point, int32_t button) {
    services.cursor = point;
    // The buttons field is a bit mask, so held buttons accumulate until their Release.
    services.buttons |= static_cast<uint32_t>(button);
    window->OnMouseDown(button, point, 0, false);
}

void ControlKit::Release(PointL point, int32_t button) {
    services.cursor = point;
    services.buttons &= ~static_cast<uint32_t>(button);
    window->OnMouseUp(button, point, 0);
}

void ControlKit::Click(PointL point) {
    MoveTo(point);
    Press(point);
    Release(point);
}

KeyCode ControlKit::PressedKey(uint8_t virtualKey, uint32_t modifiers) {
    KeyCode key;
    // The virtual key goes in bits 16 to 23 beside the down flag and the modifiers: 0x41 gives
    // 0x00410000 | KEYCODE_DOWN.
    key.code = KEYCODE_DOWN | modifiers | (static_cast<uint32_t>(virtualKey) << 16);
    return key;
}

void ControlKit::Key(uint8_t virtualKey, uint32_t modifiers) { window->OnKey(PressedKey(virtualKey, modifiers)); }

// ---- Time and passes ----

void ControlKit::SyncShellClock() {
    // The shell's clock is copied again after every Advance so both report the same time.
    shell.milliseconds = application.milliseconds;
    shell.elapsedSeconds = application.seconds;
}

void ControlKit::Advance(uint32_t ms) {
    application.Advance(ms);
    SyncShellClock();
}

void ControlKit::IdlePass() {
    // Placements run before NID_IDLE so idle handlers see current positions.
    window->RunQueuedPlacementUpdates();
    window->Distribute(LNotification::Create(NID_IDLE));
}

void ControlKit::Step(uint32_t ms) {
    Advance(ms);
    IdlePass();
}

const std::vector<RecordingRenderer::Record>& ControlKit::Paint(bool whole) {
    RectRegion region;
    if (whole) {
        // The pending update region is taken and dropped, so the next partial paint starts only
        // from later invalidations.
        region.AddRect({0, 0, m_width, m_height});
        RectRegion dropped;
        window->TakeUpdateRegion(dropped);
    } else {
        window->TakeUpdateRegion(region);
    }
    // Records are cleared so the result holds only this pass. With no root, or if RenderStart
    // fails, the result is empty. The next Paint overwrites the returned list.
    renderer->ClearRecords();
    if (root && SUCCEEDED(renderer->RenderStart(m_context))) {
        window->Paint(root, region, false);
        renderer->RenderFinish(m_context);
    }
    return renderer->GetRecords();
}

}  // namespace Orvo::Testing
