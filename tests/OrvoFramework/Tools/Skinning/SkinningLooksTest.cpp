// The looks of the editor's own skin, "Framework.Skinning": every control skin its windows use can show every
// state its class shows, and two of its dialogs, made by the application's real factory, draw a background,
// framed boxes and legible texts at 96 and at 192 DPI.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/Dialog.h"
#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/Button.h"
#include "Controls/Label.h"
#include "Controls/SkinEditor/AddEditAppSkinDlg.h"
#include "Controls/SkinEditor/RenameSkinDlg.h"
#include "Controls/TextBox.h"
#include "Tools/Skinning/SkinningSkinFile.h"
#include "support/RecordingRenderer.h"
#include "support/ScriptedModalApplication.h"

namespace Orvo::Testing {
namespace {

// Turns a wide string into a std::string for failure messages and paths.
std::string Utf8(const WString& text) { return text.ToUTF8().GetString(); }

// ---- Look lists ----

// The number of looks each stateful class picks from by index; one look serves any other class.
const std::map<std::u16string, int32_t> kLooksShownByClass = {
    {u"Framework.Button", 14},
    {u"Framework.ListBoxItem", 14},
    {u"Framework.CheckedListBoxItem", 14},
    {u"Framework.MenuItem", 14},
    {u"Framework.CheckedComboBox", 14},
    {u"Framework.ComboBoxWithIcons", 14},
    {u"Framework.TextBox", 12},
    {u"Framework.ComboBox", 7},
    {u"Framework.ComboTextBox", 7},
    {u"Framework.ComboMenu", 4},
    {u"Framework.ListBox", 3},
    {u"Framework.CheckedListBox", 3},
    {u"Framework.listboxNoScroll", 3},
};

// Walks a control and everything below it, reporting every control skin whose look list cannot draw it.
void CheckLooks(const RCPtr<LControlDescriptor>& control, const std::string& path, std::vector<std::string>& faults,
                int32_t& checked) {
    // A null control gets an empty skin pointer here, so it is reported as having no control skin
    // rather than dereferenced.
    const RCPtr<LSkinDescriptor>& skin = control ? control->GetSkin() : RCPtr<LSkinDescriptor>();
    if (!skin) {
        faults.push_back(path + ": no control skin");
        return;
    }
    // Only controls that have a skin are counted; the test later requires more than 500 of them.
    ++checked;
    // A skin with no look list counts as having zero looks, which fails any class because every
    // class needs at least one.
    const int32_t count = skin->GetLooks() ? skin->GetLooks()->GetCount() : 0;
    const auto wanted = kLooksShownByClass.find(std::u16string(control->GetClassName().View()));
    // For example, a Framework.TextBox skin with 9 looks is reported as "9 looks of 12", and a
    // class missing from the table with 0 looks as "0 looks of 1".
    const int32_t needed = wanted == kLooksShownByClass.end() ? 1 : wanted->second;
    if (count < needed) {
        faults.push_back(path + " (" + Utf8(control->GetClassName()) + "): " + std::to_string(count) + " looks of " +
                         std::to_string(needed));
    }
    // Each look needs a descriptor, a look base and a client part; any one of them missing is
    // reported under the look's index.
    for (int32_t i = 0; i < count; ++i) {
        const RCPtr<LLookDescriptor>& look = (*skin->GetLooks())[static_cast<uint32_t>(i)];
        if (!look || !look->GetLook() || !look->GetLook()->GetClientPart()) {
            faults.push_back(path + ": look " + std::to_string(i) + " draws nothing");
        }
    }
    // The walk goes down through the skin's sub-controls, adding "/name" to the path at each level
    // so a fault names the full chain.
    if (const RCPtr<LControlDescriptor::SubControlList>& children = skin->GetSubControls()) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(children->GetCount()); ++i) {
            const RCPtr<LControlDescriptor>& child = (*children)[i];
            // A null child is still passed on under the name "?", where it is reported as having
            // no control skin.
            CheckLooks(child, path + "/" + (child ? Utf8(child->GetName()) : std::string("?")), faults, checked);
        }
    }
}

TEST(SkinningLooks, EveryControlSkinOfTheEditorWindowsHasALookForEachStateItsClassShows) {
    RCPtr<LApplicationDescriptor> application;
    ControlSkinMap controlSkins;
    ASSERT_EQ(SkinningSkinFile::Load(application, controlSkins), S_OK) << "the JSON backend reads the skin";
    // The app skins are searched by name; if the name appeared twice, the last match would be
    // used.
    const RCPtr<LAppSkin>* skin = nullptr;
    for (uint32_t i = 0; i < static_cast<uint32_t>(application->GetAppSkins().GetCount()); ++i) {
        if (application->GetAppSkins()[i]->GetName().name == WString(SkinningSkinFile::kSkinName)) {
            skin = &application->GetAppSkins()[i];
        }
    }
    ASSERT_NE(skin, nullptr);
    const LAppSkin::ControlList& topLevel = (*skin)->GetTopLevelControls();
    // The editor's skin is expected to have exactly eight top-level controls.
    ASSERT_EQ(topLevel.GetCount(), 8);
    std::vector<std::string> faults;
    int32_t checked = 0;
    for (uint32_t i = 0; i < static_cast<uint32_t>(topLevel.GetCount()); ++i) {
        CheckLooks(topLevel[i], Utf8(topLevel[i]->GetName()), faults, checked);
    }
    EXPECT_GT(checked, 500) << "the walk reaches the children of the children";
    // Every fault is reported as its own failure, so one run lists all of them instead of stopping
    // at the first.
    for (const std::string& fault : faults) {
        ADD_FAILURE() << fault;
    }
}

// ---- Drawing ----

// The rectangle a fill covered, in window coordinates.
RectL Covered(const RecordingRenderer::Record& fill) {
    // A fill's rectangle is relative to its recorded origin; adding the origin, truncated to whole
    // pixels, puts it in window coordinates.
    return {fill.rect.x + static_cast<int32_t>(fill.origin.x), fill.rect.y + static_cast<int32_t>(fill.origin.y),
            fill.rect.width, fill.rect.height};
}

// The control's position in the root and its size are both truncated to whole pixels.
RectL InWindow(const LControl& control) {
    const PointD at = control.GetPositionInRoot();
    const RectD& rect = control.GetRect();
    return {static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), static_cast<int32_t>(rect.width),
            static_cast<int32_t>(rect.height)};
}

// Edges may touch: outer {0,0,10,10} contains inner {1,1,9,9}, since 1+9 ≤ 0+10 on both axes.
bool Contains(const RectL& outer, const RectL& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Partly transparent fills are never taken as the colour that shows.
bool Opaque(const ColorF& color) { return color.alpha >= 1.0f; }

struct DrawnCase {
    const char16_t* dialog;
    int32_t dpi;
};

// Each parameter gets a fresh factory, application and recording renderer.
class SkinningDialogDrawn : public ::testing::TestWithParam<DrawnCase> {
protected:
    void SetUp() override {
        RCPtr<LApplicationDescriptor> descriptor;
        ControlSkinMap controlSkins;
        ASSERT_EQ(SkinningSkinFile::Load(descriptor, controlSkins), S_OK);
        ASSERT_GE(factory->SetApplicationDescriptor(descriptor), 0);
        app = ScriptedModalApplication::Create(factory);
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    }
    void TearDown() override {
        app->DropRootWindows();
        app->Shutdown();
        app = nullptr;
    }

    // Makes the dialog in a window of the case's DPI and paints all of it once.
    RCPtr<LControl> OpenAndPaint() {
        // The window is kept in a member so it stays alive after OpenAndPaint returns and while
        // the test reads the records.
        window = app->CreateRootWindowFromSkin(WString(GetParam().dialog), WString(SkinningSkinFile::kSkinName), false,
                                               true, false, false);
        if (!window) {
            return nullptr;
        }
        // The DPI is set and the queues are processed before the dialog's rectangle is read for
        // the paint.
        window->SetDpi(GetParam().dpi, GetParam().dpi);
        app->ProcessQueues(false);
        const RCPtr<LControl> dialog = window->GetRootControl();
        const RectL area = InWindow(*dialog);
        // The context spans only the dialog's size from (0, 0), while the painted region uses the
        // dialog's position in the window.
        const ConstRCPtr<LRenderContextInfo> context = renderer->CreateContext({0, 0, area.width, area.height});
        window->SetRenderer(renderer);
        renderer->RenderStart(context);
        RectRegion region;
        region.AddDoubleRect(area.x, area.y, area.width, area.height);
        // Paints the dialog's whole area once between RenderStart and RenderFinish; the recording
        // renderer keeps every fill and text for the checks.
        window->PaintRegion(region);
        renderer->RenderFinish(context);
        return dialog;
    }

    // The colour of the last opaque fill that covers the whole of area, as it shows at the end of the paint.
    bool FilledColour(const RectL& area, ColorF& colour) const {
        // Later fills paint over earlier ones, so the last opaque fill covering the area is kept,
        // not the first.
        bool found = false;
        for (const RecordingRenderer::Record& fill : renderer->RecordsOf(RecordingRenderer::Op::FillRect)) {
            if (Opaque(fill.color) && Contains(Covered(fill), area)) {
                colour = fill.color;
                found = true;
            }
        }
        return found;
    }

    std::vector<RecordingRenderer::Record> TextsReading(const WString& text) const {
        std::vector<RecordingRenderer::Record> found;
        // Only texts that match exactly are kept, in the order they were drawn.
        for (const RecordingRenderer::Record& drawn : renderer->RecordsOf(RecordingRenderer::Op::DrawText)) {
            if (drawn.text == text) {
                found.push_back(drawn);
            }
        }
        return found;
    }

    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<ScriptedModalApplication> app;
    RCPtr<LRootWindow> window;
    const RCPtr<RecordingRenderer> renderer{new RecordingRenderer()};
};

TEST_P(SkinningDialogDrawn, ShowsABackgroundFramedBoxesAndLegibleTexts) {
    const RCPtr<LControl> dialog = OpenAndPaint();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dynamic_cast<LDialog*>(dialog.Get())) << "the real dialog class is made";
    // Integer division gives 1 at 96 DPI and 2 at 192 DPI, used as the frame's width in pixels.
    const int32_t scale = GetParam().dpi / 96;
    ColorF background;
    ASSERT_TRUE(FilledColour(InWindow(*dialog), background)) << "the whole dialog is painted";

    int32_t boxes = 0;
    int32_t texts = 0;
    const LControl::ChildControlList& children = dialog->GetChildren();
    for (uint32_t i = 0; i < static_cast<uint32_t>(children.GetCount()); ++i) {
        const RCPtr<LControl>& child = children.GetAt(i, LControl::CHILD_ORDER_CREATION);
        const std::string name = Utf8(child->GetName());
        const RectL area = InWindow(*child);
        // Shrinks the area by the frame width on each side; at 192 DPI, a box at (10, 20, 100, 24)
        // gives (12, 22, 96, 20).
        const RectL inside{area.x + scale, area.y + scale, area.width - 2 * scale, area.height - 2 * scale};
        // Only text boxes and buttons are expected to draw a frame.
        const bool framed = dynamic_cast<LTextBox*>(child.Get()) || dynamic_cast<LButton*>(child.Get());
        if (framed) {
            ++boxes;
            // The frame is one pixel at 96 DPI, two at 192, and stands out from what it encloses.
            const RectL leftEdge{area.x, area.y, scale, area.height};
            ColorF fill;
            ColorF edge;
            ASSERT_TRUE(FilledColour(inside, fill)) << name << " has a background";
            ASSERT_TRUE(FilledColour(leftEdge, edge)) << name << " has a frame";
            EXPECT_FALSE(edge == fill) << name;
            EXPECT_FALSE(edge == background) << name << "'s frame covers its whole edge";
        }
        // Only labels and buttons have their text checked; text boxes are skipped here even though
        // they are counted as boxes.
        if (!dynamic_cast<LLabel*>(child.Get()) && !dynamic_cast<LButton*>(child.Get())) {
            continue;
        }
        ASSERT_FALSE(child->GetText().IsEmpty()) << name;
        ++texts;
        const std::vector<RecordingRenderer::Record> drawn = TextsReading(child->GetText());
        ASSERT_FALSE(drawn.empty()) << name << " shows its text";
        ColorF behind;
        ASSERT_TRUE(FilledColour(inside, behind));
        // The last drawing of the text is compared with the last opaque fill behind the control's
        // inner area.
        EXPECT_FALSE(drawn.back().color == behind) << name << "'s text differs from what lies behind it";
    }
    // Each dialog must have at least four framed controls and at least four labelled texts.
    EXPECT_GE(boxes, 4);
    EXPECT_GE(texts, 4);
}

// Both dialogs are drawn at 96 and at 192 DPI, giving four cases.
INSTANTIATE_TEST_SUITE_P(Table, SkinningDialogDrawn,
                         ::testing::Values(DrawnCase{u"dialogRenameSkin", 96}, DrawnCase{u"dialogAddEditSkin", 96},
                                           DrawnCase{u"dialogRenameSkin", 192},
                                           DrawnCase{u"dialogAddEditSkin", 192}));

}  // namespace
}  // namespace Orvo::Testing
