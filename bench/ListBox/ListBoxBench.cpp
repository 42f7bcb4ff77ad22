// Times a list box made from a small skin through the control factory, holding 100,000 text items: adding
// them one by one, scrolling from the top to the bottom a page at a time with a paint pass after each page
// (through the 2D renderer into an off-screen context, which also measures the text), and selecting every
// item. Prints the three times and how many row controls were made, which must stay at what the view shows.
//
//   ListBoxBench [items]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Application/RootWindow.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"
#include "Renderer/Renderer.h"
#include "System/FrameworkStringTable.h"

using namespace Orvo;

namespace {

// The one size shared by the off-screen context, the window's client rectangle and the main
// panel's layout, so a paint pass covers exactly the panel.
constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 300;

// A panel holding a 300 by 280 list with a 16-pixel vertical bar; rows of 14 pixels from "templateItem".
constexpr char kSkin[] = R"({"version": 1, "name": "Tessaly", "locales": [9],
  "colorizers": [{"name": "white", "type": "solid", "color": "#FFFFFFFF"},
                 {"name": "grey", "type": "solid", "color": "#FF808080"}],
  "parts": [{"name": "fill", "width": 4, "height": 4, "resize": "stretch", "colorizer": "white"},
            {"name": "bar", "width": 4, "height": 4, "resize": "stretch", "colorizer": "grey"}],
  "looks": [{"name": "rowLook", "clientPart": {"name": "fill", "offsetLeft": 0, "offsetTop": 0, "offsetRight": 0, "offsetBottom": 0},
             "text": {"xAlignment": 0, "xRelOffset": [0, 1], "xAbsOffset": [2, -2], "yAlignment": 0.5,
                      "yRelOffset": [0, 1], "yAbsOffset": [0, 0], "part": "fill"}},
            {"name": "barLook", "clientPart": {"name": "bar", "offsetLeft": 0, "offsetTop": 0, "offsetRight": 0, "offsetBottom": 0}}],
  "controls": [
    {"class": "Bench.Panel", "skin": "Main", "lookList": ["rowLook"], "subControls": [
      {"name": "list", "class": "Framework.ListBox", "skin": "Default", "layout": LIST_LAYOUT}]},
    {"class": "Framework.ListBox", "skin": "Default", "lookList": ["rowLook"], "subControls": [
      {"name": "templateItem", "class": "Framework.ListBoxItem", "skin": "Default", "layout": ROW_LAYOUT,
       "font": {"inheritsFromParent": false, "family": "DejaVu Sans", "size": 8, "xOverflow": "clip", "yOverflow": "clip"}},
      {"name": "vBar", "class": "Bench.ScrollBar", "skin": "Default", "layout": BAR_LAYOUT}]},
    {"class": "Framework.ListBoxItem", "skin": "Default", "lookList": ROW_LOOKS},
    {"class": "Bench.ScrollBar", "skin": "Default", "lookList": ["barLook"]}],
  "skins": [{"name": "Bench", "subControls": [
    {"name": "main", "class": "Bench.Panel", "skin": "Main", "layout": MAIN_LAYOUT}]}]})";

// Builds one axis of a placement as JSON: the position is `position` pixels from `reference`, and
// the size is `relSize` of `sizeReference` plus `size` pixels. For example, Axis("client", 10,
// "self", 0, 300) gives an axis at 10 with a fixed 300. The defaults leave the axis undocked,
// anchored and placed at 0.
std::string Axis(const char* reference, int position, const char* sizeReference, double relSize, int size,
                 bool docked = false, double anchor = 0, double relPosition = 0) {
    char text[512];
    // snprintf truncates anything past 511 characters, so long reference names would cut the JSON
    // short.
    std::snprintf(text, sizeof text,
                  R"({"position": {"anchor": %g, "docked": %s, "relOffset": %g, "absOffset": %d, "reference": "%s"},
                      "size": {"relOffset": %g, "absOffset": %d, "reference": "%s"},
                      "minSize": {"relOffset": 0, "absOffset": 0, "reference": "self"},
                      "maxSize": {"relOffset": 0, "absOffset": 0, "reference": "self"}})",
                  anchor, docked ? "true" : "false", relPosition, position, reference, relSize, size, sizeReference);
    return text;
}

// A tab stop of -1 is what the row template and the bar pass; the list and the main panel pass 0.
std::string Layout(const std::string& x, const std::string& y, int tabStop) {
    return R"({"clip": true, "zOrder": 0, "tabStop": )" + std::to_string(tabStop) +
           R"(, "visible": true, "lOrder": 0, "xPlacement": )" + x + R"(, "yPlacement": )" + y + "}";
}

// Replaces only the first match. Each placeholder occurs once in kSkin. A missing key makes find
// return npos, and replace then throws std::out_of_range.
void Replace(std::string& text, const std::string& key, const std::string& value) {
    text.replace(text.find(key), key.size(), value);
}

// Fills the four layouts. The list is 300 by 280 at (10, 10) in the panel's client area. Rows span
// the full client width and are 14 high. The bar's x axis is docked with anchor 1 and relative
// position 1 and is 16 wide; its y axis is docked at the parent's full height.
std::string SkinText() {
    std::string text = kSkin;
    Replace(text, "LIST_LAYOUT", Layout(Axis("client", 10, "self", 0, 300), Axis("client", 10, "self", 0, 280), 0));
    Replace(text, "ROW_LAYOUT", Layout(Axis("client", 0, "client", 1, 0), Axis("client", 0, "self", 0, 14), -1));
    Replace(text, "BAR_LAYOUT",
            Layout(Axis("parent", 0, "self", 0, 16, true, 1, 1), Axis("parent", 0, "parent", 1, 0, true), -1));
    Replace(text, "MAIN_LAYOUT", Layout(Axis("parent", 0, "self", 0, kWidth), Axis("parent", 0, "self", 0, kHeight), 0));
    // One "rowLook" entry per item look the list box item has, so every one of those slots names
    // the same look.
    std::string looks = "[";
    for (int i = 0; i < LListBoxItem::LB_ITEM_LOOK_COUNT; ++i) {
        looks += i == 0 ? "\"rowLook\"" : ", \"rowLook\"";
    }
    Replace(text, "ROW_LOOKS", looks + "]");
    return text;
}

// The vertical bar: it keeps the steps the list writes and pages on Page Down, as the real bar does.
class BenchScrollBar : public LControl, public IScrollBar {
public:
    BenchScrollBar(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}
    double GetSmallStep() const override { return smallStep; }
    void SetSmallStep(double step) override { smallStep = step; }
    double GetPageStep() const override { return pageStep; }
    void SetPageStep(double step) override { pageStep = step; }
    double GetThumbSize() const override { return thumbSize; }
    void SetThumbSize(double size) override { thumbSize = size; }
    // Nothing draws a thumb here, so the thumb work stays out of the timings.
    void UpdateThumb() override {}
    // Only the key code the bench sends as its page key moves the value, by one page step. Every
    // other key returns S_FALSE, so it counts as not handled.
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override {
        if (key->keyCode.GetVirtualKey() == 0x22) {
            SetValue(GetValue() + pageStep);
            return S_OK;
        }
        return S_FALSE;
    }
    // These defaults hold only until the list writes its own steps through the setters.
    double smallStep = 0.1;
    double pageStep = 0.1;
    double thumbSize = 1.0;
};

// Makes itself the current framework app while it lives and restores the previous one when
// destroyed. main declares it before the window and the controls, so they are destroyed first.
class BenchApplication : public IFrameworkAppServices {
public:
    BenchApplication() : m_previous(SetCurrentFrameworkApp(this)) {}
    ~BenchApplication() override { SetCurrentFrameworkApp(m_previous); }
    IControlFactoryServices* GetControlFactory() override { return factory.Get(); }
    ConstRCPtr<LStringTable> GetFrameworkStringTable() override { return Orvo::GetFrameworkStringTable(); }
    // Null until main sets it, which happens before any control is made, so the text is measured
    // with the same renderer that paints.
    RCPtr<LMeasurementRenderer> GetMeasurementRenderer() override { return renderer; }

    // The name matches the skin's "name" field.
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<LRenderer> renderer;

private:
    IFrameworkAppServices* m_previous;
};

// A fixed client rectangle the size of the context; titles are dropped.
class BenchWindow : public IWindowOSServices {
public:
    void SetTitle(const WString&) override {}
    RectL GetClientRect() override { return {0, 0, kWidth, kHeight}; }
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, which the max raises to 1.
    const int32_t count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    // The process id makes the folder unique, so two runs at once do not share the skin file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("listbox-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Application.dsc") << SkinText();

    BenchApplication application;
    application.renderer = LRenderer::Create(LRenderer::RENDERER_GDIPLUS, nullptr);
    ConstRCPtr<LRenderContextInfo> context;
    if (!application.renderer ||
        application.renderer->InitRenderContextInfo({0, 0, kWidth, kHeight}, nullptr, true, context) < 0) {
        std::fprintf(stderr, "ListBoxBench: no off-screen 2D renderer\n");
        return 1;
    }
    LControlFactory& factory = *application.factory;
    // Locale 9 is the only one the skin lists, and saved skin 0 is its only skin, "Bench".
    if (factory.LoadApplication(WString(folder.string().c_str()), 9) < 0 || factory.SelectSavedSkin(0) < 0) {
        std::fprintf(stderr, "ListBoxBench: the skin did not load\n");
        return 1;
    }
    // The folder is removed right after loading; nothing later in main reads it.
    std::filesystem::remove_all(folder);
    // Registered after loading but before CreateTopLevelControl, which makes the controls from the
    // class names in the skin.
    factory.RegisterControlClass(WString(u"Framework.ListBox"), &LControl::Create<LListBox>);
    factory.RegisterControlClass(WString(u"Framework.ListBoxItem"), &LControl::Create<LListBoxItem>);
    factory.RegisterControlClass(WString(u"Bench.Panel"), &LControl::Create<LControl>);
    factory.RegisterControlClass(WString(u"Bench.ScrollBar"), &LControl::Create<BenchScrollBar>);

    BenchWindow services;
    const RCPtr<LRootWindow> window(new LRootWindow());
    window->SetWindowServices(&services);
    window->SetRenderer(application.renderer);
    const RCPtr<LControl> main = factory.CreateTopLevelControl(WString(u"main"), window, nullptr);
    // A null main or a child of another class both leave list empty, and the bench stops.
    const RCPtr<LListBox> list(main ? dynamic_cast<LListBox*>(main->FindChild(WString(u"list")).Get()) : nullptr);
    if (!list) {
        std::fprintf(stderr, "ListBoxBench: the list was not made\n");
        return 1;
    }
    window->SetRootControl(main);
    // One rectangle covering the whole window, so every paint pass redraws everything rather than
    // only a damaged part.
    RectRegion region;
    region.AddRect({0, 0, kWidth, kHeight});
    const auto paint = [&] {
        application.renderer->RenderStart(context);
        window->Paint(main, region, false);
        application.renderer->RenderFinish(context);
    };

    auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < count; ++i) {
        list->AddTextItem(WString(u"Sample file %d.wav", i));
    }
    const double addSeconds = SecondsSince(start);

    // Made once and reused for every page.
    const ConstRCPtr<LKeyParam> pageDown(LKeyParam::Create(KeyCode::FromVirtualKey(0x22, 0), true));
    int32_t pages = 0;
    double paintSeconds = 0.0;
    const auto timedPaint = [&] {
        const auto paintStart = std::chrono::steady_clock::now();
        paint();
        paintSeconds += SecondsSince(paintStart);
    };
    start = std::chrono::steady_clock::now();
    // The first paint shows the top of the list; each later one follows a page step.
    timedPaint();
    // Stops once the last item is fully in view; `pages < count` ends the loop if Page Down ever
    // stops moving the top. If 20 rows fit and each page moves the top by 20, then 100,000 items
    // take 4,999 presses, leaving the top at 99,980.
    while (list->GetTopItemIndex() + list->GetFullyVisibleRowCount() < count && pages < count) {
        list->ProcessKey(pageDown);
        timedPaint();
        ++pages;
    }
    const double scrollSeconds = SecondsSince(start);

    start = std::chrono::steady_clock::now();
    // Both ends are inclusive, so this selects all `count` items in one call.
    list->SelectItemRange(0, count - 1, true);
    const double selectSeconds = SecondsSince(start);

    // The row control count should match the visible rows, not the item count, because rows are
    // reused as the list scrolls.
    std::printf("items %d, rows visible %d, row controls made %d\n", count, list->GetFullyVisibleRowCount(),
                list->GetRowCount());
    std::printf("add:        %8.3f s\n", addSeconds);
    std::printf("scroll:     %8.3f s (%d pages, a paint pass after each; the paint passes %.3f s of it)\n",
                scrollSeconds, pages, paintSeconds);
    std::printf("select all: %8.3f s (%d selected)\n", selectSeconds, list->GetSelectedCount());
    // The last fully visible row after scrolling, which should hold the last item's text.
    std::printf("last row shows \"%s\"\n",
                std::string(list->GetItemControl(list->GetFullyVisibleRowCount() - 1)->GetText().ToUTF8().View()).c_str());
    // Detaches the control tree before the window, the factory and the application are destroyed.
    window->SetRootControl(nullptr);
    return 0;
}
