// LPartEditPanel made by the framework's registrations around a real colorizer panel: loading without
// announcing, edits that build a generated part and leave a named one alone, the limits an image puts on
// the size and position fields, a part's own image kept where the image list offers no row for its file, and a
// missing child.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/ColorizerEditPanel.h"
#include "Controls/SkinEditor/PartEditPanel.h"
#include "PartPanelSkin.h"
#include "support/PngFixture.h"

namespace Orvo {
namespace {

using Testing::ControlKit;
using Testing::KitRecorder;
using Testing::PartPanelSkin;

// Passed as the axis argument of IsCollapsing and IsExpanding whenever a section's folding is
// checked.
constexpr int32_t kVertical = 1;
const ColorF kNoColor(0, 0, 0, 0);

// Builds a solid colorizer from one ARGB value with every other number zero, so a part's colour
// comes only from argb.
ConstRCPtr<LColorizer> Solid(uint32_t argb) {
    return ConstRCPtr<LColorizer>(LColorizer::Create(ColorF(argb), COLORIZER_SOLID, kNoColor, 0, 0, 0, 0));
}

// A skin-source folder with an "Images" folder, set from Activate to the end of the object's life.
class ImageFolder {
public:
    // The folder name carries the process id, so concurrent test processes never share it.
    // Anything left under that name by an earlier run is removed before the Images folder is
    // created.
    ImageFolder() : root(std::filesystem::temp_directory_path() /
                    ("part-panel-images-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Images");
    }
    // After the factory is made: a factory made with a skin-source folder loads its skins from there.
    void Activate() const { SkinUtils::SetSkinSourceFolder(WString(root.u16string().c_str())); }
    // Clears the source folder first, so nothing made later reads from a directory about to
    // vanish. It then deletes with the error_code overload, so a failed removal cannot throw out
    // of the destructor.
    ~ImageFolder() {
        SkinUtils::SetSkinSourceFolder(WString());
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    // Copying is deleted because each copy's destructor would reset the source folder and remove
    // the same directory.
    ImageFolder(const ImageFolder&) = delete;
    ImageFolder& operator=(const ImageFolder&) = delete;

    // Writes a width-by-height PNG of one colour and returns its full path, the form image parts
    // use for their file name. Writing the same name again replaces the file.
    WString AddImage(const std::string& name, int32_t width, int32_t height) {
        OrvoTest::WritePngFile(root / "Images", name, width, height,
                               std::vector<uint32_t>(static_cast<size_t>(width * height), 0xFF00FF00u));
        return Path(name);
    }
    // Gives a .png name to bytes that are not an image, so the file is present in the folder but
    // cannot be read. It returns a path of the same form as AddImage.
    WString AddBrokenImage(const std::string& name) {
        std::ofstream(root / "Images" / name, std::ios::binary) << "not an image";
        return Path(name);
    }
    WString Path(const std::string& name) const { return WString((root / "Images" / name).u16string().c_str()); }

    std::filesystem::path root;
};

class PartWindow {
public:
    // Activate runs before skin.Make, so the panel is made with the folder already set. Without
    // images, the source folder is left as it is.
    explicit PartWindow(const ImageFolder* images = nullptr) {
        if (images) {
            images->Activate();
        }
        skin.Make(kit, Json::array({PartPanelSkin::PartPanel("part")}));
        panel = kit.Find<LPartEditPanel>(u"part");
        // Without a panel the other handles stay null. Every test asserts on panel before touching
        // them.
        if (!panel) {
            return;
        }
        // Children below the editor are reached by slash-separated instance paths from the part
        // panel, built from the child names the skin gives them.
        const std::u16string editor = u"part/panelPartEditor/";
        name = kit.Find<LComboBox>(u"part/panelNameCollapseButton/comboTextBoxPartName");
        expand = kit.Find<LButton>(u"part/panelNameCollapseButton/buttonExpandCollapse");
        usesImage = kit.Find<LButton>(editor + u"paneImageSettingsHeader/buttonUsesImageFile");
        imageFile = kit.Find<LComboBox>(editor + u"panelImageSettingsEditor/comboBoxImageFile");
        x = kit.Find<LNumericUpDown>(editor + u"panelImageSettingsEditor/xyValuesPanelOffset/numericUpDownX");
        y = kit.Find<LNumericUpDown>(editor + u"panelImageSettingsEditor/xyValuesPanelOffset/numericUpDownY");
        width = kit.Find<LNumericUpDown>(editor + u"panelPartSize/numericUpDownWidth");
        height = kit.Find<LNumericUpDown>(editor + u"panelPartSize/numericUpDownHeight");
        resize = kit.Find<LComboBox>(editor + u"panelResizeType/comboBoxResizeType");
        colorizer = kit.Find<LColorizerEditPanel>(editor + u"colorizorPanel");
        // The order matters because tests index into sections: 0 is the image header, 1 the image
        // settings, 2 the size row, 3 the resize row and 4 the alpha-mask header.
        for (const char16_t* section : {u"paneImageSettingsHeader", u"panelImageSettingsEditor", u"panelPartSize",
                                        u"panelResizeType", u"panelAlphaMaskSettingsHeader"}) {
            sections.push_back(kit.Find(editor + section));
        }
        // Each test counts the panel's value-change notifications through this listener, and
        // Announced reports the running total.
        recorder->Listen(ConstRCPtr<LNotificationDistributor>(panel), NID_VALUE_CHANGE);
    }
    // Stops listening while the panel and kit still exist, since the members are destroyed only
    // after this body runs.
    ~PartWindow() { recorder->UnregisterAllNotifications(); }
    PartWindow(const PartWindow&) = delete;
    PartWindow& operator=(const PartWindow&) = delete;

    // The boxes hold a normalized value. This maps it back to the shown number and rounds to the
    // nearest integer, so 24 comes back as exactly 24.
    static long Real(const RCPtr<LNumericUpDown>& box) {
        return std::lround(box->NormalizedToRealValue(box->GetValue()));
    }
    // Returns the box's limits as a (minimum, maximum) pair, which tests compare whole against
    // expected pairs.
    static std::pair<double, double> Range(const RCPtr<LNumericUpDown>& box) {
        return {box->GetRangeMinimum(), box->GetRangeMaximum()};
    }
    int Announced() const { return recorder->Count(NID_VALUE_CHANGE); }
    // Returns the part the panel would hand its owner now. A non-zero return is only reported by
    // EXPECT and the possibly null part is still returned, so callers assert on it.
    ConstRCPtr<LVisualPartDescriptor> Read() const {
        ConstRCPtr<LVisualPartDescriptor> part;
        EXPECT_EQ(panel->CreatePartDescriptor(part), 0);
        return part;
    }
    // True only when every tracked section is folding; an empty list would also give true.
    bool AllFolding() const {
        for (const RCPtr<LControl>& section : sections) {
            if (!section->IsCollapsing(kVertical)) {
                return false;
            }
        }
        return true;
    }

    ControlKit kit;
    PartPanelSkin skin;
    RCPtr<LPartEditPanel> panel;
    RCPtr<LComboBox> name, imageFile, resize;
    RCPtr<LButton> expand, usesImage;
    RCPtr<LNumericUpDown> x, y, width, height;
    RCPtr<LColorizerEditPanel> colorizer;
    std::vector<RCPtr<LControl>> sections;
    // Made by its default initializer before the constructor body runs, so Listen can use it
    // there.
    RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

TEST(PartEditPanel, LoadingShowsTheNamedPartFoldedAndReadsBackTheSameObject) {
    PartWindow ui;
    ASSERT_TRUE(ui.panel);
    const ConstRCPtr<LVisualPartDescriptor> named = LVisualPartDescriptor::CreateNamedColorPart(
        WString(u"panelLoadTestBlue"), Solid(0xFF0000FFu), 24, 12, RESIZE_STRETCH, 1.0f, NamedRect());
    ASSERT_TRUE(named);
    // Turned on first, so the check below shows LoadPart folding the panel again.
    ui.expand->SetOn(true);
    ASSERT_EQ(ui.panel->LoadPart(named), 0);
    // Loading is not an edit, so the owner hears nothing.
    EXPECT_EQ(ui.Announced(), 0);
    EXPECT_EQ(ui.name->GetText(), WString(u"panelLoadTestBlue"));
    // A named part is one of the combo's rows, so a row is selected as well as the text being set.
    EXPECT_GE(ui.name->GetSelectedIndex(), 0);
    EXPECT_EQ(PartWindow::Real(ui.width), 24);
    EXPECT_EQ(PartWindow::Real(ui.height), 12);
    // The resize box's rows follow the resize enum, so the selected index equals RESIZE_STRETCH.
    EXPECT_EQ(ui.resize->GetSelectedIndex(), RESIZE_STRETCH);
    EXPECT_FALSE(ui.expand->IsOn());
    EXPECT_TRUE(ui.AllFolding()) << "a loaded part is shown folded";
    const ConstRCPtr<LVisualPartDescriptor> read = ui.Read();
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->HasSameContent(named.Get()));
}

TEST(PartEditPanel, EditingANamedPartBuildsAGeneratedPartAndLeavesTheNamedOneAlone) {
    PartWindow ui;
    ASSERT_TRUE(ui.panel);
    const ConstRCPtr<LVisualPartDescriptor> named = LVisualPartDescriptor::CreateNamedColorPart(
        WString(u"panelEditTestRed"), Solid(0xFFFF0000u), 30, 10, RESIZE_TILE, 1.0f, NamedRect());
    ASSERT_TRUE(named);
    ui.panel->LoadPart(named);
    // Changing the width from 30 to 40 on a loaded named part gives one announcement. The name box
    // switches to a generated name that starts with "*" and matches no row.
    ui.width->SetRealValue(40.0);
    EXPECT_EQ(ui.Announced(), 1);
    EXPECT_TRUE(ui.name->GetText().StartsWith(WString(u"*")));
    EXPECT_EQ(ui.name->GetSelectedIndex(), -1);
    const ConstRCPtr<LVisualPartDescriptor> edited = ui.Read();
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->GetWidth(), 40);
    EXPECT_EQ(edited->GetHeight(), 10);
    EXPECT_EQ(edited->GetName(), ui.name->GetText());
    // Both the loaded object and the registered part found by its name keep width 30, because the
    // edit made a new part instead of changing either.
    EXPECT_EQ(named->GetWidth(), 30);
    const ConstRCPtr<LVisualPartDescriptor> found = LVisualPartDescriptor::Find(WString(u"panelEditTestRed"), false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetWidth(), 30);

    // Round trip: loading the edited part back shows its own generated name.
    ui.panel->LoadPart(edited);
    EXPECT_EQ(ui.name->GetSelectedIndex(), -1) << "a generated name is shown as text only";
    EXPECT_EQ(ui.name->GetText(), edited->GetName());
}

TEST(PartEditPanel, AnEditKeepsTheMaskOfTheLoadedPart) {
    PartWindow ui;
    ASSERT_TRUE(ui.panel);
    // The mask has a non-zero x, so a reset to zero would show in the checks below.
    const NamedRect mask{WString(u"/masks/round.png"), 1, 2, 8, 8};
    ui.panel->LoadPart(LVisualPartDescriptor::CreateColorPart(Solid(0xFF101010u), 8, 8, RESIZE_TILE, 1.0f, mask));
    // Changing the height from 8 to 9 rebuilds the part, and the mask must carry over unchanged
    // into the new one.
    ui.height->SetRealValue(9.0);
    const ConstRCPtr<LVisualPartDescriptor> edited = ui.Read();
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->GetHeight(), 9);
    EXPECT_TRUE(edited->GetMask().IsEqual(mask));
    EXPECT_EQ(edited->GetMask().x, 1);
}

TEST(PartEditPanel, AnUnknownPickedNameOrNullLoadsTheDefaultBlackSquare) {
    PartWindow ui;
    ASSERT_TRUE(ui.panel);
    // Null loads the panel's default part: 16 by 16, tiled, a solid colorizer of 0xFF000000 and no
    // image.
    ui.panel->LoadPart(nullptr);
    const ConstRCPtr<LVisualPartDescriptor> shown = ui.Read();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetWidth(), 16);
    EXPECT_EQ(shown->GetHeight(), 16);
    EXPECT_EQ(shown->GetResizeType(), RESIZE_TILE);
    ASSERT_TRUE(shown->GetColorizer());
    EXPECT_EQ(shown->GetColorizer()->GetColor().ToARGB(), 0xFF000000u);
    EXPECT_FALSE(ui.usesImage->IsOn());
}

TEST(PartEditPanel, SwitchingTheImageOffGivesAColourPartWithALockedColorizer) {
    ImageFolder images;
    const WString path = images.AddImage("strip.png", 100, 50);
    PartWindow ui(&images);
    ASSERT_TRUE(ui.panel);
    // A 100 by 50 image with the rectangle at x 10, y 5, 20 by 15, and no colorizer.
    ui.panel->LoadPart(LVisualPartDescriptor::CreateImagePart(NamedRect{path, 10, 5, 20, 15}, RESIZE_STRETCH,
                                                              nullptr, 1.0f, NamedRect()));
    EXPECT_TRUE(ui.usesImage->IsOn());
    EXPECT_EQ(ui.imageFile->GetText(), WString(u"strip.png"));
    // Switching the image off keeps the rectangle's 20 by 15 as the colour part's size. It also
    // gives the part a colorizer, whose enable button then shows on and disabled.
    ui.usesImage->SetOn(false);
    // At least one announcement is required; the exact count is not pinned.
    EXPECT_GE(ui.Announced(), 1);
    const ConstRCPtr<LVisualPartDescriptor> part = ui.Read();
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->GetImage().fileName.IsEmpty());
    EXPECT_EQ(part->GetWidth(), 20);
    EXPECT_EQ(part->GetHeight(), 15);
    EXPECT_TRUE(part->GetColorizer()) << "a colour part cannot go without a colorizer";
    const RCPtr<LButton>& enable = ui.colorizer->GetEnableButton();
    EXPECT_TRUE(enable->IsOn());
    EXPECT_FALSE(enable->IsEnabled(false));
}

TEST(PartEditPanel, AnImageLimitsPositionAndSize) {
    ImageFolder images;
    const WString path = images.AddImage("wide.png", 100, 50);
    PartWindow ui(&images);
    ASSERT_TRUE(ui.panel);
    // Worked limits for a 100 by 50 image with the rectangle at x 30, y 0, 20 by 10. x may run
    // 0..99 and y 0..49, one less than the image size. Width may run 1..70 (100 minus x 30) and
    // height 1..50 (50 minus y 0).
    ui.panel->LoadPart(LVisualPartDescriptor::CreateImagePart(NamedRect{path, 30, 0, 20, 10}, RESIZE_STRETCH, nullptr,
                                                              1.0f, NamedRect()));
    using Range = std::pair<double, double>;
    EXPECT_EQ(PartWindow::Range(ui.x), Range(0, 99));
    EXPECT_EQ(PartWindow::Range(ui.y), Range(0, 49));
    EXPECT_EQ(PartWindow::Range(ui.width), Range(1, 70));
    EXPECT_EQ(PartWindow::Range(ui.height), Range(1, 50));
    // 90 is above the width maximum of 70, so it is clamped to 70.
    ui.width->SetRealValue(90.0);
    EXPECT_EQ(PartWindow::Real(ui.width), 70);
    // Moving x to 90 leaves 100 - 90 = 10 columns. The width maximum drops to 10 and the shown 70
    // is cut to 10, and the read part carries both values.
    ui.x->SetRealValue(90.0);
    EXPECT_EQ(PartWindow::Range(ui.width), Range(1, 10)) << "moving right narrows the width";
    EXPECT_EQ(PartWindow::Real(ui.width), 10);
    const ConstRCPtr<LVisualPartDescriptor> part = ui.Read();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetImage().x, 90);
    EXPECT_EQ(part->GetImage().width, 10);
}

TEST(PartEditPanel, ChoosingAnImageTakesItWholeAndAnUnreadableOneChangesNothing) {
    ImageFolder images;
    const WString path = images.AddImage("a.png", 100, 50);
    images.AddImage("b.png", 40, 30);
    images.AddBrokenImage("c.png");
    PartWindow ui(&images);
    ASSERT_TRUE(ui.panel);
    // The image combo lists all three files of the Images folder, including the unreadable c.png.
    ASSERT_EQ(ui.imageFile->GetItemCount(), 3);
    ui.panel->LoadPart(LVisualPartDescriptor::CreateImagePart(NamedRect{path, 30, 20, 20, 10}, RESIZE_STRETCH,
                                                              nullptr, 1.0f, NamedRect()));
    // Row 1 is expected to be b.png, 40 by 30. Picking it resets x and y to 0 and takes the whole
    // image as the rectangle, with width limited to 1..40.
    ui.imageFile->SetSelectedIndex(1);
    EXPECT_EQ(ui.Announced(), 1);
    EXPECT_EQ(PartWindow::Real(ui.x), 0);
    EXPECT_EQ(PartWindow::Real(ui.y), 0);
    EXPECT_EQ(PartWindow::Real(ui.width), 40);
    EXPECT_EQ(PartWindow::Real(ui.height), 30);
    EXPECT_EQ(PartWindow::Range(ui.width), (std::pair<double, double>(1, 40)));

    // Row 2, the broken c.png, still announces but loads no size, so the fields keep 40 by 30.
    ui.imageFile->SetSelectedIndex(2);
    EXPECT_EQ(ui.Announced(), 2);
    EXPECT_EQ(PartWindow::Real(ui.width), 40) << "an image that cannot be read is no image";
    // With no readable image, the limits fall back to 0..9999 for position and 1..9999 for size. A
    // width of 500 is therefore kept instead of being clamped to 40.
    ui.x->SetRealValue(5.0);
    EXPECT_EQ(PartWindow::Range(ui.x), (std::pair<double, double>(0, 9999)));
    EXPECT_EQ(PartWindow::Range(ui.width), (std::pair<double, double>(1, 9999)));
    ui.width->SetRealValue(500.0);
    EXPECT_EQ(PartWindow::Real(ui.width), 500);
}

// Fields that name no image file (an image part whose file has gone) give the part last shown, with or without a
// colorizer: an owner that builds its docked or client part from the panel never gets none, nor a colour part.
TEST(PartEditPanel, AnImagePartWhoseFileIsGoneSurvivesEveryEdit) {
    ImageFolder images;
    const WString path = images.AddImage("gone.png", 20, 10);
    PartWindow ui(&images);
    ASSERT_TRUE(ui.panel);
    // Runs once without a colorizer and once with a solid one, and the part must survive in both
    // passes.
    for (const ConstRCPtr<LColorizer>& colorizer : {ConstRCPtr<LColorizer>(), Solid(0xFF405060u)}) {
        SCOPED_TRACE(colorizer ? "with a colorizer" : "without a colorizer");
        // Puts the file back because the previous pass deleted it; on the first pass this only
        // rewrites the file made above.
        images.AddImage("gone.png", 20, 10);
        const ConstRCPtr<LVisualPartDescriptor> loaded = LVisualPartDescriptor::CreateImagePart(
            NamedRect{path, 0, 0, 20, 10}, RESIZE_STRETCH, colorizer, 1.0f, NamedRect());
        ui.panel->LoadPart(loaded);
        // Deleting the file after loading leaves the fields naming an image that can no longer be
        // read.
        std::filesystem::remove(images.root / "Images" / "gone.png");
        const int announced = ui.Announced();
        // Both edits announce, yet Read keeps returning the loaded part instead of building a new
        // one from the fields.
        ui.width->SetRealValue(12.0);
        EXPECT_EQ(ui.Read(), loaded);
        ui.resize->SetSelectedIndex(RESIZE_TILE);
        EXPECT_EQ(ui.Read(), loaded);
        EXPECT_EQ(ui.Announced(), announced + 2);
    }
}

// A part loaded after another shows its own size and position, not ones held to the image shown before.
TEST(PartEditPanel, ALoadedPartIsNotHeldToTheImageShownBefore) {
    ImageFolder images;
    const WString small = images.AddImage("small.png", 8, 8);
    const WString large = images.AddImage("large.png", 100, 50);
    PartWindow ui(&images);
    ASSERT_TRUE(ui.panel);
    // Loaded before each row, so its 8 by 8 image limits would clamp the next part's 60-wide
    // rectangle or its 40 by 30 colour size if they were kept.
    const ConstRCPtr<LVisualPartDescriptor> smallPart = LVisualPartDescriptor::CreateImagePart(
        NamedRect{small, 0, 0, 8, 8}, RESIZE_STRETCH, nullptr, 1.0f, NamedRect());
    const struct {
        const char* what;
        ConstRCPtr<LVisualPartDescriptor> part;
    } rows[] = {
        {"a larger image", LVisualPartDescriptor::CreateImagePart(NamedRect{large, 30, 20, 60, 25}, RESIZE_TILE,
                                                                  nullptr, 1.0f, NamedRect())},
        {"a colour part", LVisualPartDescriptor::CreateColorPart(Solid(0xFF00FF00u), 40, 30, RESIZE_TILE, 1.0f,
                                                                 NamedRect())},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(row.part);
        ui.panel->LoadPart(smallPart);
        ui.panel->LoadPart(row.part);
        // Width and height are the next part's own values, such as 60 by 25 for the larger image,
        // not values cut down to 8.
        EXPECT_EQ(PartWindow::Real(ui.width), row.part->GetWidth());
        EXPECT_EQ(PartWindow::Real(ui.height), row.part->GetHeight());
        const ConstRCPtr<LVisualPartDescriptor> read = ui.Read();
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->HasSameContent(row.part.Get())) << read->GetImage().ToString().ToUTF8().View();
    }
}

// A part whose image file no row of the list stands for keeps that file, its rectangle and its limits, whatever
// image the panel showed before: the list shows the part's own file name with what became of the file, and an edit
// gives the part as loaded. Switching the image off and on again comes back to it; picking a row takes that image.
TEST(PartEditPanel, AnImagePartWhoseFileIsNotListedKeepsItsOwnImage) {
    ImageFolder images;
    // listed.png is the only file in Images, so it is the combo's single row at index 0.
    const WString listed = images.AddImage("listed.png", 8, 8);
    std::filesystem::create_directories(images.root / "Elsewhere");
    // Elsewhere sits beside Images under the root, outside the image folders. Its listed.png
    // shares a name with the listed file but is a different file.
    OrvoTest::WritePngFile(images.root / "Elsewhere", "own.png", 40, 30, std::vector<uint32_t>(40 * 30, 0xFF0000FFu));
    OrvoTest::WritePngFile(images.root / "Elsewhere", "listed.png", 40, 30,
                           std::vector<uint32_t>(40 * 30, 0xFF0000FFu));
    const auto elsewhere = [&](const char* name) {
        return WString((images.root / "Elsewhere" / name).u16string().c_str());
    };
    const struct {
        const char* what;
        WString file;
        const char16_t* shown;
    } rows[] = {
        {"gone from the image folder", images.Path("gone.png"), u"gone.png (missing)"},
        {"outside the image folders", elsewhere("own.png"), u"own.png (not in the image folders)"},
        {"a listed name of another file", elsewhere("listed.png"), u"listed.png (not in the image folders)"},
    };
    PartWindow ui(&images);
    ASSERT_TRUE(ui.panel);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A 20 by 10 rectangle at 2, 3 does not fit the 8 by 8 listed image shown just before, so
        // fields reading 2, 3, 20, 10 show that nothing was clamped to that image.
        const NamedRect own{row.file, 2, 3, 20, 10};
        const ConstRCPtr<LVisualPartDescriptor> loaded =
            LVisualPartDescriptor::CreateImagePart(own, RESIZE_TILE, nullptr, 1.0f, NamedRect());
        ASSERT_TRUE(loaded);
        // The listed image is loaded first on each pass, so the panel has just shown a different
        // image.
        ui.panel->LoadPart(LVisualPartDescriptor::CreateImagePart(NamedRect{listed, 0, 0, 8, 8}, RESIZE_STRETCH,
                                                                  nullptr, 1.0f, NamedRect()));
        ui.panel->LoadPart(loaded);
        // The text is the part's file name with a suffix saying why no row applies, and no row is
        // selected.
        EXPECT_EQ(ui.imageFile->GetText(), WString(row.shown));
        EXPECT_EQ(ui.imageFile->GetSelectedIndex(), -1);
        EXPECT_EQ((std::vector<long>{PartWindow::Real(ui.x), PartWindow::Real(ui.y), PartWindow::Real(ui.width),
                                     PartWindow::Real(ui.height)}),
                  (std::vector<long>{2, 3, 20, 10}));

        const int announced = ui.Announced();
        // Two edits give two announcements, yet Read returns the loaded part itself with the same
        // image rectangle and name.
        ui.resize->SetSelectedIndex(RESIZE_STRETCH);
        ui.width->SetRealValue(12.0);
        EXPECT_EQ(ui.Announced(), announced + 2);
        const ConstRCPtr<LVisualPartDescriptor> edited = ui.Read();
        ASSERT_TRUE(edited);
        EXPECT_EQ(edited, loaded);
        EXPECT_TRUE(edited->GetImage().IsEqual(own));
        EXPECT_EQ(ui.name->GetText(), loaded->GetName());

        // Switching off gives a part with no image file, and switching on again must not take the
        // listed row.
        ui.usesImage->SetOn(false);
        EXPECT_TRUE(ui.Read()->GetImage().fileName.IsEmpty());
        ui.usesImage->SetOn(true);
        EXPECT_EQ(ui.Read(), loaded) << "switched on again, the image is the part's own";

        // Picking row 0 takes listed.png whole, so the width becomes its 8.
        ui.imageFile->SetSelectedIndex(0);
        const ConstRCPtr<LVisualPartDescriptor> picked = ui.Read();
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->GetImage().fileName, listed);
        EXPECT_EQ(picked->GetWidth(), 8);
    }
}

TEST(PartEditPanel, ExpandingShowsTheImageSectionOnlyForAnImagePart) {
    PartWindow ui;
    ASSERT_TRUE(ui.panel);
    ui.panel->LoadPart(nullptr);
    ui.expand->SetOn(true);
    // After a null load the part is a colour part, so the image header and size row unfold while
    // the image settings stay folded.
    EXPECT_TRUE(ui.sections[0]->IsExpanding(kVertical));
    EXPECT_TRUE(ui.sections[1]->IsCollapsing(kVertical)) << "a colour part has no image settings";
    EXPECT_TRUE(ui.sections[2]->IsExpanding(kVertical));
    // Hiding folds the header and all five tracked sections. Showing again unfolds the header and
    // the size row.
    ui.panel->SetHidden(true);
    EXPECT_TRUE(ui.kit.Find(u"part/panelHeader")->IsCollapsing(kVertical));
    EXPECT_TRUE(ui.AllFolding());
    ui.panel->SetHidden(false);
    EXPECT_TRUE(ui.kit.Find(u"part/panelHeader")->IsExpanding(kVertical));
    EXPECT_TRUE(ui.sections[2]->IsExpanding(kVertical));
}

TEST(PartEditPanel, TheNameBoxCarriesTheRenameMenu) {
    PartWindow ui;
    ASSERT_TRUE(ui.panel);
    // The name box sends its notifications to the panel, and its menu holds exactly one item.
    EXPECT_EQ(ui.name->GetNotificationReceiver().Get(), static_cast<const LNotificationReceiver*>(ui.panel.Get()));
    ASSERT_TRUE(ui.name->GetMenuDescriptor());
    ASSERT_EQ(ui.name->GetMenuDescriptor()->items.GetCount(), 1);
    EXPECT_EQ(ui.name->GetMenuDescriptor()->items[0]->text, WString(u"Rename Part..."));
}

TEST(PartEditPanel, AMissingChildFailsInitialize) {
    ControlKit kit;
    // Made directly rather than from the skin, so none of the named children exist.
    const RCPtr<LPartEditPanel> bare(new LPartEditPanel(nullptr, WString(u"bare")));
    // Initialize fails, yet each later call still returns 0 and reading gives no part.
    EXPECT_EQ(bare->Initialize(), E_FAIL);
    ConstRCPtr<LVisualPartDescriptor> part;
    EXPECT_EQ(bare->CreatePartDescriptor(part), 0);
    EXPECT_FALSE(part);
    EXPECT_EQ(bare->LoadPart(nullptr), 0);
    EXPECT_EQ(bare->SetHidden(true), 0);
}

}  // namespace
}  // namespace Orvo
