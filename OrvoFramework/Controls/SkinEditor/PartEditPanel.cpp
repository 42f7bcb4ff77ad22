// LPartEditPanel: binding the children, keeping the size and position limits inside the chosen image,
// folding the sections and turning the fields into a shared visual part.
#include "Controls/SkinEditor/PartEditPanel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Application/FrameworkApp.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "ControlBase/RequiredChild.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/ListBox.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/ColorizerEditPanel.h"
#include "Controls/SkinEditor/RenameSkinDlg.h"
#include "Controls/SkinEditor/SkinningDialogs.h"
#include "Notification/AutoNotificationDisabler.h"
#include "ObjectBase/Exception.h"
#include "Platform/Window/MessageBoxService.h"
#include "Utilities/Graphics/Bitmap.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

// Passed as the direction argument to every StartExpand and StartCollapse call that Fold makes.
constexpr int32_t kVertical = 1;
// The highest value any size or position field accepts whenever no readable image holds the fields
// to its own size.
constexpr double kFieldLimit = 9999.0;
// The width and height of the part LoadPart builds when it is given none.
constexpr int32_t kDefaultPartSize = 16;
// Shown after the name of a loaded part's image file that no row of the image list stands for.
constexpr char16_t kImageMissingNote[] = u" (missing)";
// Used instead of the missing note when the unlisted file can still be read as an image, so the
// user can tell a file outside the folders from one that is gone.
constexpr char16_t kImageUnlistedNote[] = u" (not in the image folders)";
// Shown by RefuseImageFile when the image toggle is switched on with neither a listed file nor an
// unlisted image to keep.
constexpr char16_t kNoImageFileText[] =
    u"No image file can be chosen: the skin-source folder holds no .png image in \"Images\" or "
    u"\"SharedComponents/Images\". The part stays a colour part.";

// Reads the field's normalized value back as a real value and rounds it to the nearest integer
// (std::lround, halves away from zero): a real value of 15.6 gives 16.
int32_t IntegerOf(const LNumericUpDown& box) {
    return static_cast<int32_t>(std::lround(box.NormalizedToRealValue(box.GetValue())));
}

// The inverse of IntegerOf: the integer is turned into the field's normalized scale before it is
// set.
void SetInteger(LNumericUpDown& box, int32_t value) { box.SetValue(box.RealToNormalizedValue(value)); }

// One place for the fold direction, so every section folds the same way.
void Fold(const RCPtr<LPanel>& section, bool expand) {
    if (expand) {
        section->StartExpand(kVertical);
    } else {
        section->StartCollapse(kVertical);
    }
}

// Null when the current factory is not an LControlFactory; every caller copes: the image list
// stays empty, ImageFilePath gives an empty path and RowOfImageFile gives -1.
LControlFactory* CurrentFactory() { return dynamic_cast<LControlFactory*>(GetCurrentControlFactory()); }

// Builds a fresh item array and hands it to the combo in one call, so the old rows are replaced as
// a whole, in the order of texts.
void AssignRows(LComboBox& combo, const StringArray& texts) {
    RCPtr<LListBox::ItemArray> items(new LListBox::ItemArray());
    for (int32_t i = 0; i < texts.GetCount(); ++i) {
        items->Add(MakeStringItem(texts[static_cast<uint32_t>(i)]));
    }
    combo.SetItems(ConstRCPtr<LListBox::ItemArray>(items));
}

// The size of the image at path; false when it cannot be read, which the panel treats as no image.
bool ImageSize(const WString& path, int32_t& width, int32_t& height) {
    // An empty path is never passed to the loader; it counts as unreadable, just like a bitmap
    // with no width or height.
    const ConstRCPtr<LBitmap> bitmap = path.IsEmpty() ? ConstRCPtr<LBitmap>() : LBitmap::Load(path);
    if (!bitmap || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0) {
        return false;
    }
    width = bitmap->GetWidth();
    height = bitmap->GetHeight();
    return true;
}

}  // namespace

LPartEditPanel::LPartEditPanel(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LPartEditPanel::~LPartEditPanel() = default;

// The three steps run in this order because handlers and the menu need the bound children and the
// handler table; a std::runtime_error or FailedResultException from any of them becomes E_FAIL.
ORVORESULT LPartEditPanel::Initialize() {
    const ORVORESULT base = LPanel::Initialize();
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LPartEditPanel>::Create(this);
    if (!m_notificationHandler) {
        return base;
    }
    try {
        BindChildren();
        RegisterHandlers();
        AttachRenameMenu();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    } catch (const FailedResultException&) {
        return E_FAIL;
    }
    return S_OK;
}

// Each child is looked up inside its own parent panel, so a parent must be bound before its
// children; the expand button gets its own handler, while every other field goes through
// RegisterHandlers.
void LPartEditPanel::BindChildren() {
    panelHeader = BindChild<LPanel>(*this, u"panelHeader");
    panelNameCollapseButton = BindChild<LPanel>(*this, u"panelNameCollapseButton");
    panelPartEditor = BindChild<LPanel>(*this, u"panelPartEditor");
    paneImageSettingsHeader = BindChild<LPanel>(*panelPartEditor, u"paneImageSettingsHeader");
    buttonUsesImageFile = BindChild<LButton>(*paneImageSettingsHeader, u"buttonUsesImageFile");
    panelImageSettingsEditor = BindChild<LPanel>(*panelPartEditor, u"panelImageSettingsEditor");
    panelPartSize = BindChild<LPanel>(*panelPartEditor, u"panelPartSize");
    panelResizeType = BindChild<LPanel>(*panelPartEditor, u"panelResizeType");
    panelAlphaMaskSettingsHeader = BindChild<LPanel>(*panelPartEditor, u"panelAlphaMaskSettingsHeader");
    panelAlphaMaskSetingsEditor = BindChild<LPanel>(*panelPartEditor, u"panelAlphaMaskSetingsEditor");
    buttonUsesAlphaMask = BindChild<LButton>(*panelAlphaMaskSettingsHeader, u"buttonUsesAlphaMask");
    comboTextBoxPartName = BindChild<LComboBox>(*panelNameCollapseButton, u"comboTextBoxPartName");
    buttonExpandCollapse = BindChild<LButton>(*panelNameCollapseButton, u"buttonExpandCollapse");
    buttonExpandCollapse->SetAutoValueSet(true);
    m_notificationHandler->RegisterHandler(&LPartEditPanel::OnExpandCollapse,
                                           ConstRCPtr<LNotificationDistributor>(buttonExpandCollapse),
                                           NID_VALUE_CHANGE);
    numericUpDownWidth = BindChild<LNumericUpDown>(*panelPartSize, u"numericUpDownWidth");
    numericUpDownHeight = BindChild<LNumericUpDown>(*panelPartSize, u"numericUpDownHeight");
    // Starting ranges only; LoadPart and the image-limit code replace them once a part is shown.
    numericUpDownWidth->SetValueRange(0.0, kFieldLimit, 0);
    numericUpDownHeight->SetValueRange(0.0, kFieldLimit, 0);
    comboBoxImageFile = BindChild<LComboBox>(*panelImageSettingsEditor, u"comboBoxImageFile");
    const RCPtr<LControl> offset = BindChild<LControl>(*panelImageSettingsEditor, u"xyValuesPanelOffset");
    numericUpDownX = BindChild<LNumericUpDown>(*offset, u"numericUpDownX");
    numericUpDownY = BindChild<LNumericUpDown>(*offset, u"numericUpDownY");
    numericUpDownX->SetValueRange(0.0, kFieldLimit, 0);
    numericUpDownY->SetValueRange(0.0, kFieldLimit, 0);
    comboBoxResizeType = BindChild<LComboBox>(*panelResizeType, u"comboBoxResizeType");
    colorizorPanel = BindChild<LColorizerEditPanel>(*panelPartEditor, u"colorizorPanel");
    const LControlFactory* factory = CurrentFactory();
    // The image rows come from the factory's image names; with no factory the list is empty and
    // selecting row 0 selects nothing.
    AssignRows(*comboBoxImageFile, factory ? factory->GetImageNames() : StringArray());
    comboBoxImageFile->SetSelectedIndex(0);
}

// Every source goes to the one OnValueChange handler, which tells the sources apart by comparing
// the sender with the bound members.
void LPartEditPanel::RegisterHandlers() {
    const struct {
        const RCPtr<LControl>& source;
        const char16_t* name;
    } sources[] = {
        {comboTextBoxPartName, NID_SELECTION_CHANGE}, {numericUpDownX, NID_VALUE_CHANGE},
        {numericUpDownY, NID_VALUE_CHANGE},           {numericUpDownWidth, NID_VALUE_CHANGE},
        {numericUpDownHeight, NID_VALUE_CHANGE},      {comboBoxResizeType, NID_SELECTION_CHANGE},
        {comboBoxImageFile, NID_SELECTION_CHANGE},    {colorizorPanel, NID_VALUE_CHANGE},
        {buttonUsesImageFile, NID_VALUE_CHANGE},      {buttonUsesAlphaMask, NID_VALUE_CHANGE},
    };
    for (const auto& source : sources) {
        m_notificationHandler->RegisterHandler(&LPartEditPanel::OnValueChange,
                                               ConstRCPtr<LNotificationDistributor>(source.source), source.name);
    }
}

// Needs comboTextBoxPartName bound and the handler table created, which Initialize does first.
void LPartEditPanel::AttachRenameMenu() {
    RCPtr<LMenuDescriptor> menu(new LMenuDescriptor());
    menu->InsertNewItem(0, WString(u"Rename Part..."), WString(NID_RENAME_COMPONENT), true, false);
    comboTextBoxPartName->SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(menu));
    comboTextBoxPartName->SetNotificationReceiver(ConstRCPtr<LNotificationReceiver>(this));
    // The name box now holds the panel: a reference to itself, dropped in ReleaseInternalReferences.
    AddInternalRef();
    // The menu hands its item straight to the panel, from no distributor.
    if (m_notificationHandler->RegisterHandlerByName(&LPartEditPanel::OnRenameComponent, NID_RENAME_COMPONENT) < 0) {
        // Becomes E_FAIL in Initialize.
        ORVO_THROW_FAILED_RESULT(E_FAIL);
    }
}

// Only undoes what AttachRenameMenu did while the name box still points at this panel, so a second
// call releases no second reference.
ORVORESULT LPartEditPanel::ReleaseInternalReferences() {
    if (comboTextBoxPartName && comboTextBoxPartName->GetNotificationReceiver().Get() == this) {
        comboTextBoxPartName->SetNotificationReceiver(nullptr);
        ReleaseInternalRef();
    }
    return LPanel::ReleaseInternalReferences();
}

bool LPartEditPanel::UsesImage() const { return buttonUsesImageFile->IsOn(); }

// Empty when the toggle is off, there is no factory, or the shown part keeps an unlisted image;
// that last case stops a listed file of the same name from replacing the part's own file.
WString LPartEditPanel::ImageFilePath() const {
    const LControlFactory* factory = CurrentFactory();
    if (!UsesImage() || !factory || unlistedImagePart) {
        return WString();
    }
    // The image folders are searched for the chosen name; with no name, or a name that is a folder there,
    // the search finds no image file.
    const WString path = factory->GetImagePath(comboBoxImageFile->GetText());
    return FileExists(path) ? path : WString();
}

// Builds the part the fields now describe, in one of three ways: an unlisted image is kept as it
// is, a listed file gives an image part cut from X, Y, width and height, and no image gives a
// colour part; both built kinds carry the loaded mask.
ORVORESULT LPartEditPanel::CreatePartDescriptor(ConstRCPtr<LVisualPartDescriptor>& part) {
    // Cleared first, so an unbound panel hands back null.
    part = nullptr;
    if (!IsBound()) {
        return 0;
    }
    const WString image = ImageFilePath();
    const int32_t resizeType = comboBoxResizeType->GetSelectedIndex();
    ConstRCPtr<LColorizer> colorizer;
    float alphaModifier = 1.0f;
    colorizorPanel->GetColorizer(colorizer, alphaModifier);
    const int32_t width = IntegerOf(*numericUpDownWidth);
    const int32_t height = IntegerOf(*numericUpDownHeight);
    if (UsesImage() && image.IsEmpty()) {
        // No listed file to build on: the part keeps its own image, as loaded or as last built before its
        // file went, rather than becoming a colour part or taking another image.
        part = unlistedImagePart ? unlistedImagePart : shownPart;
    } else if (!image.IsEmpty()) {
        const NamedRect rect{image, IntegerOf(*numericUpDownX), IntegerOf(*numericUpDownY), width, height};
        part = LVisualPartDescriptor::CreateImagePart(rect, resizeType, colorizer, alphaModifier, loadedMask);
    } else {
        part = LVisualPartDescriptor::CreateColorPart(colorizer, width, height, resizeType, alphaModifier,
                                                      loadedMask);
    }
    // When building fails, the part shown before stays the result, so the panel never goes without
    // a part once one has been shown.
    if (!part) {
        part = shownPart;
    }
    if (part) {
        shownPart = part;
        // Guards the name box's own selection-change notification, which would otherwise load the
        // part by name and announce it again.
        updating = true;
        comboTextBoxPartName->SetText(part->GetName());
        updating = false;
    }
    return 0;
}

// Rebuilt on every load and rename, so the rows follow the current set of part names.
void LPartEditPanel::FillNameRows() {
    StringArray names;
    LVisualPartDescriptor::GetPartNames(names, false);
    AssignRows(*comboTextBoxPartName, names);
}

// A name starting with "*" is shown as plain text with no row selected; any other name selects the
// row with that text, or no row (-1) when none matches or the list box is missing.
void LPartEditPanel::ShowName(const WString& name) {
    if (name.StartsWith(WString(u"*"))) {
        comboTextBoxPartName->SetSelectedIndex(-1);
        comboTextBoxPartName->SetText(name);
        return;
    }
    const RCPtr<LListBox> list = comboTextBoxPartName->GetListBox();
    const int32_t row = list ? list->SelectItemWithText(name, -1, true) : -1;
    comboTextBoxPartName->SetSelectedIndex(row);
}

// A null part is shown as a new 16 by 16 solid black colour part that tiles. The whole load runs
// with updating set, so the children's notifications neither rebuild nor announce the part.
ORVORESULT LPartEditPanel::LoadPart(const ConstRCPtr<LVisualPartDescriptor>& given) {
    if (!IsBound()) {
        return 0;
    }
    ConstRCPtr<LVisualPartDescriptor> part = given;
    if (!part) {
        const ConstRCPtr<LColorizer> black(LColorizer::Create(ColorF(0.0f, 0.0f, 0.0f, 1.0f), COLORIZER_SOLID,
                                                              ColorF(0.0f, 0.0f, 0.0f, 0.0f), 0, 0, 0, 0));
        part = LVisualPartDescriptor::CreateColorPart(black, kDefaultPartSize, kDefaultPartSize, RESIZE_TILE, 1.0f,
                                                      NamedRect());
    }
    updating = true;
    shownPart = part;
    // A new part starts with no kept unlisted image; ShowImage sets it again when its file has no
    // row.
    unlistedImagePart = nullptr;
    // Kept so that every part built later from the fields carries this part's mask.
    loadedMask = part->GetMask();
    // The ranges the panel starts with: the part's own size, not one held to the image shown before.
    OpenImageLimits(0.0);
    SetInteger(*numericUpDownWidth, part->GetWidth());
    SetInteger(*numericUpDownHeight, part->GetHeight());
    FillNameRows();
    ShowName(part->GetName());
    comboBoxResizeType->SetSelectedIndex(part->GetResizeType());
    colorizorPanel->Load(part->GetColorizer(), part->GetAlphaModifier());
    ShowImage(part);
    colorizorPanel->SetImageMode(UsesImage());
    // A loaded part is always shown folded.
    if (buttonExpandCollapse->IsOn()) {
        buttonExpandCollapse->SetOn(false);
    } else {
        UpdateExpansion(false);
    }
    updating = false;
    return 0;
}

// Without a file the toggle goes off and the first row is offered, so switching the toggle on
// later has a file ready. With a file whose row is missing, the combo shows, for instance,
// "frame.png (missing)".
void LPartEditPanel::ShowImage(const ConstRCPtr<LVisualPartDescriptor>& part) {
    const NamedRect& image = part->GetImage();
    buttonUsesImageFile->SetOn(!image.fileName.IsEmpty());
    if (image.fileName.IsEmpty()) {
        OfferFirstImageFile();
        return;
    }
    SetInteger(*numericUpDownX, image.x);
    SetInteger(*numericUpDownY, image.y);
    const int32_t row = RowOfImageFile(image.fileName);
    comboBoxImageFile->SetSelectedIndex(row);
    if (row < 0) {
        // Without a row the list would go on showing the image of the part shown before.
        unlistedImagePart = part;
        int32_t width = 0;
        int32_t height = 0;
        const bool readable = ImageSize(image.fileName, width, height);
        comboBoxImageFile->SetText(GetFileNamePart(image.fileName) +
                                   WString(readable ? kImageUnlistedNote : kImageMissingNote));
    }
    // For an unlisted image ImageFilePath is empty, so this opens the fields to 1 through
    // kFieldLimit instead of clamping them to a file.
    UpdateImageLimits();
}

// Matches on the file name first, then checks that the factory's path for that name is the same
// file as the given one; only then is the row returned.
int32_t LPartEditPanel::RowOfImageFile(const WString& fileName) const {
    const LControlFactory* factory = CurrentFactory();
    const RCPtr<LListBox> list = comboBoxImageFile->GetListBox();
    const WString name = GetFileNamePart(fileName);
    const int32_t row = list && factory ? list->FindItem(name, true) : -1;
    if (row < 0) {
        return -1;
    }
    // A listed image of the same name may be another file (a skin from another folder).
    const WString listed = factory->GetImagePath(name);
    return !listed.IsEmpty() && GetLongPath(listed) == GetLongPath(fileName) ? row : -1;
}

// An existing selection is kept; when the list is empty, the text is cleared so that no name or
// note from an earlier part stays on show.
void LPartEditPanel::OfferFirstImageFile() {
    if (comboBoxImageFile->GetSelectedIndex() >= 0) {
        return;
    }
    if (comboBoxImageFile->SetSelectedIndex(0) < 0) {
        comboBoxImageFile->SetText(WString());
    }
}

// Width and height start at minimumSize; X and Y always start at 0; all four are capped at
// kFieldLimit.
void LPartEditPanel::OpenImageLimits(double minimumSize) {
    numericUpDownWidth->SetValueRange(minimumSize, kFieldLimit, 0);
    numericUpDownHeight->SetValueRange(minimumSize, kFieldLimit, 0);
    numericUpDownX->SetValueRange(0.0, kFieldLimit, 0);
    numericUpDownY->SetValueRange(0.0, kFieldLimit, 0);
}

// The four disablers silence the fields' value changes until the method returns, so writing the
// values back does not call OnValueChange again.
void LPartEditPanel::UpdateImageLimits() {
    using Disabler = CAutoNotificationDisabler<LPartEditPanel>;
    const ConstRCPtr<LNotificationHandler<LPartEditPanel>> table(m_notificationHandler);
    const Disabler width(table, ConstRCPtr<LNotificationDistributor>(numericUpDownWidth), NID_VALUE_CHANGE);
    const Disabler height(table, ConstRCPtr<LNotificationDistributor>(numericUpDownHeight), NID_VALUE_CHANGE);
    const Disabler x(table, ConstRCPtr<LNotificationDistributor>(numericUpDownX), NID_VALUE_CHANGE);
    const Disabler y(table, ConstRCPtr<LNotificationDistributor>(numericUpDownY), NID_VALUE_CHANGE);
    // A new range keeps a field's position, not its value: every value is read first and written back after.
    const int32_t partWidth = IntegerOf(*numericUpDownWidth);
    const int32_t partHeight = IntegerOf(*numericUpDownHeight);
    int32_t left = IntegerOf(*numericUpDownX);
    int32_t top = IntegerOf(*numericUpDownY);
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    // Example: a 100 by 50 image with X 120, Y 10: left becomes 99 and top stays 10, X runs 0 to
    // 99, Y 0 to 49, width 1 to 1 and height 1 to 40.
    if (ImageSize(ImageFilePath(), imageWidth, imageHeight)) {
        left = std::min(left, imageWidth - 1);
        top = std::min(top, imageHeight - 1);
        numericUpDownX->SetValueRange(0.0, imageWidth - 1, 0);
        numericUpDownY->SetValueRange(0.0, imageHeight - 1, 0);
        numericUpDownWidth->SetValueRange(1.0, imageWidth - left, 0);
        numericUpDownHeight->SetValueRange(1.0, imageHeight - top, 0);
    } else {
        // No readable image: only the lower bound of 1 for the size is kept.
        OpenImageLimits(1.0);
    }
    SetInteger(*numericUpDownWidth, partWidth);
    SetInteger(*numericUpDownHeight, partHeight);
    SetInteger(*numericUpDownX, left);
    SetInteger(*numericUpDownY, top);
}

// Example: choosing a 64 by 32 image puts X and Y at 0 and makes width 64 (range 1 to 64) and
// height 32 (range 1 to 32).
void LPartEditPanel::FitToChosenImage() {
    using Disabler = CAutoNotificationDisabler<LPartEditPanel>;
    const ConstRCPtr<LNotificationHandler<LPartEditPanel>> table(m_notificationHandler);
    const Disabler width(table, ConstRCPtr<LNotificationDistributor>(numericUpDownWidth), NID_VALUE_CHANGE);
    const Disabler height(table, ConstRCPtr<LNotificationDistributor>(numericUpDownHeight), NID_VALUE_CHANGE);
    const Disabler x(table, ConstRCPtr<LNotificationDistributor>(numericUpDownX), NID_VALUE_CHANGE);
    const Disabler y(table, ConstRCPtr<LNotificationDistributor>(numericUpDownY), NID_VALUE_CHANGE);
    SetInteger(*numericUpDownX, 0);
    SetInteger(*numericUpDownY, 0);
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    if (!ImageSize(ImageFilePath(), imageWidth, imageHeight)) {
        return;  // an unreadable image is no image: the fields keep their values and limits
    }
    numericUpDownWidth->SetValueRange(1.0, imageWidth, 0);
    SetInteger(*numericUpDownWidth, imageWidth);
    numericUpDownHeight->SetValueRange(1.0, imageHeight, 0);
    SetInteger(*numericUpDownHeight, imageHeight);
}

// During a load or rename (updating set) only the view is adjusted; otherwise the part is rebuilt,
// or loaded when a name was picked, and NID_VALUE_CHANGE is sent to the panel's own listeners.
int LPartEditPanel::OnValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                  const ConstRCPtr<LNotification>&) {
    if (!IsBound()) {
        return 1;
    }
    const LNotificationDistributor* source = sender.Get();
    // Switching on an image with no file to choose and no unlisted image to keep is refused: the
    // toggle goes back off and nothing is announced.
    if (!updating && source == buttonUsesImageFile.Get() && UsesImage() && ImageFilePath().IsEmpty() &&
        !unlistedImagePart) {
        RefuseImageFile();
        return 1;
    }
    // Runs for every sender, loads included, so the colorizer always follows the toggle.
    colorizorPanel->SetImageMode(UsesImage());
    // Either toggle changes which editor sections should be open, so the sections are refolded at
    // the current expansion.
    if (source == buttonUsesImageFile.Get() || source == buttonUsesAlphaMask.Get()) {
        UpdateExpansion(buttonExpandCollapse->IsOn());
        if (!updating && UsesImage()) {
            UpdateImageLimits();
            // Switching to an image starts without a colorizer.
            const RCPtr<LButton>& enable = colorizorPanel->GetEnableButton();
            if (enable && enable->IsEnabled(true)) {
                enable->SetOn(false);
            }
        }
    }
    if (updating) {
        return 1;
    }
    if (source == comboBoxImageFile.Get()) {
        unlistedImagePart = nullptr;  // a row was picked: the part takes that image
        FitToChosenImage();
    } else if (source == numericUpDownX.Get() || source == numericUpDownY.Get() ||
               source == numericUpDownWidth.Get() || source == numericUpDownHeight.Get()) {
        UpdateImageLimits();
    }
    // An unknown name makes Find return null, which LoadPart shows as the default black part.
    if (source == comboTextBoxPartName.Get()) {
        LoadPart(LVisualPartDescriptor::Find(comboTextBoxPartName->GetText(), true));
    } else {
        ConstRCPtr<LVisualPartDescriptor> part;
        CreatePartDescriptor(part);
    }
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
    return 1;
}

// The toggle is reset under updating so its own value change neither rebuilds nor announces the
// part; the warning needs an application instance.
void LPartEditPanel::RefuseImageFile() {
    updating = true;
    buttonUsesImageFile->SetOn(false);
    updating = false;
    if (LFrameworkApp* app = LFrameworkApp::GetInstance()) {
        app->MessageBox(WString(kNoImageFileText), WString(u"Image File"), Platform::MB_OK | Platform::MB_ICONWARNING);
    }
}

// Acts only on the rename item of the name box's menu, and only with a descriptor and bound
// children.
int LPartEditPanel::OnRenameComponent(const ConstRCPtr<LNotificationDistributor>&,
                                      const ConstRCPtr<LNotification>& notification) {
    if (!GetDescriptor() || !IsBound() || GetActivatedItemName(notification) != WString(NID_RENAME_COMPONENT)) {
        return 0;
    }
    const WString currentName = comboTextBoxPartName->GetText();
    StringArray namesInUse;
    LVisualPartDescriptor::GetPartNames(namesInUse, true);
    WString newName;
    if (!AskForNewName(WString(u"Visual Part"), currentName, namesInUse, newName)) {
        return 0;
    }
    // A refused name (taken, or no part of the old name) leaves the part as it was, and shown.
    const bool renamed = LVisualPartDescriptor::Rename(currentName, newName) >= 0;
    // The rows are refilled under updating so the selection change does not load the part by name
    // again.
    updating = true;
    FillNameRows();
    ShowName(renamed ? newName : currentName);
    updating = false;
    return 0;
}

int LPartEditPanel::OnExpandCollapse(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    UpdateExpansion(buttonExpandCollapse->IsOn());
    return 1;
}

// All six sections follow the button first; when expanded, the image and alpha-mask editors then
// follow their own toggles, so with the mask off its editor is folded right after being opened.
void LPartEditPanel::UpdateExpansion(bool expanded) {
    if (!IsBound()) {
        return;
    }
    const RCPtr<LPanel>* sections[] = {&paneImageSettingsHeader, &panelImageSettingsEditor, &panelResizeType,
                                       &panelPartSize,           &panelAlphaMaskSettingsHeader,
                                       &panelAlphaMaskSetingsEditor};
    for (const RCPtr<LPanel>* section : sections) {
        Fold(*section, expanded);
    }
    if (expanded) {
        Fold(panelAlphaMaskSetingsEditor, buttonUsesAlphaMask->IsOn());
        Fold(panelImageSettingsEditor, UsesImage());
    }
    colorizorPanel->SetCollapsed(!expanded);
}

// Showing opens the header and name row and restores the sections from the expand button; hiding
// folds all eight panels and the colorizer without changing the button.
ORVORESULT LPartEditPanel::SetHidden(bool hide) {
    if (!IsBound()) {
        return 0;
    }
    if (!hide) {
        Fold(panelHeader, true);
        Fold(panelNameCollapseButton, true);
        UpdateExpansion(buttonExpandCollapse->IsOn());
        return 0;
    }
    const RCPtr<LPanel>* sections[] = {&panelHeader,      &panelNameCollapseButton, &paneImageSettingsHeader,
                                       &panelImageSettingsEditor, &panelResizeType, &panelPartSize,
                                       &panelAlphaMaskSetingsEditor, &panelAlphaMaskSettingsHeader};
    for (const RCPtr<LPanel>* section : sections) {
        Fold(*section, false);
    }
    colorizorPanel->SetCollapsed(true);
    return 0;
}

}  // namespace Orvo
