// The skin editor's own skin, "Framework.Skinning", as the JSON backend reads it from the developer tree:
// its eight top-level dialogs and every child the editor binds by name and class, the rows its combo boxes
// must list in order, and the string-table keys the editor reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlBase/LayoutDescriptor.h"
#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "OrvoFramework/Tools/Skinning/SkinningChildren.h"
#include "System/StringTable.h"
#include "Tools/Skinning/SkinningSkinFile.h"

namespace Orvo::Testing {
namespace {

// Loads the skin once for the whole suite and keeps the application and the load result in
// statics, so every test reads the same descriptor tree; SetUp then fails each test on its own
// when the skin is not built in, did not load, or gave no application.
class SkinningSkin : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ControlSkinMap controlSkins;
        // The control-skin map is filled by the load but dropped when this function returns; only
        // the application and the result are kept, and the result is checked per test in SetUp
        // rather than here.
        loadResult = SkinningSkinFile::Load(application, controlSkins);
    }
    // Dropping the static pointer releases the suite's hold on the descriptor tree when the suite
    // ends.
    static void TearDownTestSuite() { application = nullptr; }

    void SetUp() override {
        // An ASSERT in SetUp ends the test before its body runs, so no body looks up controls in a
        // skin that failed to load.
        ASSERT_TRUE(SkinningSkinFile::IsBuiltIn());
        ASSERT_EQ(loadResult, S_OK);
        ASSERT_TRUE(application);
    }

    static RCPtr<LAppSkin> Skin() {
        // Linear scan by full name: null entries are skipped, the first match wins, and null comes
        // back when none matches.
        const LApplicationDescriptor::SkinList& skins = application->GetAppSkins();
        for (uint32_t i = 0; i < static_cast<uint32_t>(skins.GetCount()); ++i) {
            if (skins[i] && skins[i]->GetName().GetFullName() == WString(SkinningSkinFile::kSkinName)) {
                return skins[i];
            }
        }
        return nullptr;
    }

    static RCPtr<LControlDescriptor> TopLevel(const char* name) {
        const RCPtr<LAppSkin> skin = Skin();
        if (!skin) {
            return nullptr;
        }
        // Top-level controls are matched by their plain name, not a full name; a missing skin or a
        // missing name gives null.
        const LAppSkin::ControlList& controls = skin->GetTopLevelControls();
        for (uint32_t i = 0; i < static_cast<uint32_t>(controls.GetCount()); ++i) {
            if (controls[i] && controls[i]->GetName() == WString(name)) {
                return controls[i];
            }
        }
        return nullptr;
    }

    // The direct sub-control of parent named name (letter case counts, as the editor's lookups do).
    static RCPtr<LControlDescriptor> Child(const RCPtr<LControlDescriptor>& parent, const std::string& name) {
        // A parent without a skin, or a skin without a sub-control list, has no children, so a
        // path that runs past a leaf ends in null instead of dereferencing.
        if (!parent || !parent->GetSkin() || !parent->GetSkin()->GetSubControls()) {
            return nullptr;
        }
        const LControlDescriptor::SubControlList& list = *parent->GetSkin()->GetSubControls();
        for (uint32_t i = 0; i < static_cast<uint32_t>(list.GetCount()); ++i) {
            if (list[i] && list[i]->GetName() == WString(name.c_str())) {
                return list[i];
            }
        }
        return nullptr;
    }

    // The descriptor at a "/"-separated path below a top-level control; null when a step is missing.
    static RCPtr<LControlDescriptor> At(const char* topLevel, const std::string& path) {
        RCPtr<LControlDescriptor> control = TopLevel(topLevel);
        size_t start = 0;
        // Each pass takes one segment up to the next slash. For "a/b" (size 3): segment "a" ends
        // at the slash at 1 and start becomes 2; no slash follows, so "b" ends at 3 and start
        // becomes 4, which ends the loop. An empty path still runs once and looks for a child
        // named "", which is why callers use TopLevel for the dialog itself.
        while (control && start <= path.size()) {
            const size_t slash = path.find('/', start);
            const size_t end = slash == std::string::npos ? path.size() : slash;
            control = Child(control, path.substr(start, end - start));
            start = end + 1;
        }
        return control;
    }

    static std::string Text(const RCPtr<LControlDescriptor>& control, const char16_t* key) {
        WString text;
        // An absent control, an absent string table and an absent key all collapse to the same
        // "<missing>" text, which the tests compare against.
        if (!control || !control->GetStringTable() || !control->GetStringTable()->GetString(key, text)) {
            return "<missing>";
        }
        return text.ToUTF8().GetString();
    }

    static inline RCPtr<LApplicationDescriptor> application;
    // Starts as a failure code, so SetUp fails if the suite setup never stored a result.
    static inline ORVORESULT loadResult = E_FAIL;
};

TEST_F(SkinningSkin, HoldsTheEightEditorWindowsInOrderWithTheirClasses) {
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"dialogAppSkinEditor", "Framework.Skinning.DialogAppSkinEditor"},
        {"dialogControlEditor", "Framework.Skinning.ControlEditorDialog"},
        {"dialogAddEditSkin", "Framework.Skinning.DialogAddEditSkin"},
        {"dialogAddEditStringTableEntry", "Framework.Skinning.DialogAddEditStringTableEntry"},
        {"dialogAddEditCreateParam", "Framework.Skinning.DialogAddEditCreateParam"},
        {"dialogAddEditChildControl", "Framework.Skinning.DialogAddEditChildControl"},
        {"dialogEditLookList", "Framework.Skinning.DialogEditLookList"},
        {"dialogRenameSkin", "Framework.Skinning.DialogRenameSkin"}};
    const RCPtr<LAppSkin> skin = Skin();
    ASSERT_TRUE(skin) << "no application skin named Framework.Skinning";
    const LAppSkin::ControlList& controls = skin->GetTopLevelControls();
    // Asserting the count first keeps the indexed loop below within the list.
    ASSERT_EQ(controls.GetCount(), static_cast<int32_t>(expected.size()));
    for (uint32_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(controls[i]->GetName(), WString(expected[i].first));
        EXPECT_EQ(controls[i]->GetClassName(), WString(expected[i].second)) << expected[i].first;
    }
}

TEST_F(SkinningSkin, EveryChildTheEditorBindsIsThereWithItsClass) {
    // Each row of the editor's binding table names a dialog, a slash path below it and the class
    // expected there; a missing control is recorded and the loop goes on, so one run reports every
    // missing row.
    for (const SkinningChild& row : kSkinningChildren) {
        const RCPtr<LControlDescriptor> control = At(row.topLevel, row.path);
        if (!control) {
            ADD_FAILURE() << row.topLevel << "/" << row.path << " is missing";
            continue;
        }
        EXPECT_EQ(control->GetClassName(), WString(row.className)) << row.topLevel << "/" << row.path;
    }
}

// The dialogs end themselves through their standard buttons, which must be their direct children.
TEST_F(SkinningSkin, EveryDialogHasOkAndCancelOfItsOwn) {
    // Only the six small dialogs are checked; the two editor windows are not expected to carry
    // these buttons. A single-segment path means a direct child.
    for (const char* dialog : {"dialogAddEditSkin", "dialogAddEditStringTableEntry", "dialogAddEditCreateParam",
                               "dialogAddEditChildControl", "dialogEditLookList", "dialogRenameSkin"}) {
        for (const char* button : {"buttonOK", "buttonCancel"}) {
            const RCPtr<LControlDescriptor> control = At(dialog, button);
            ASSERT_TRUE(control) << dialog << "/" << button;
            EXPECT_EQ(control->GetClassName(), WString(u"Framework.Button"));
        }
    }
}

// Typed keys reach a box only when the box and every control above it up to its dialog take part in the focus:
// a negative tab stop shuts out everything inside it. Up-downs and editable combos type into their "textBox".
TEST_F(SkinningSkin, EveryBoxTheEditorTypesIntoCanTakeTheFocus) {
    int boxes = 0;
    for (const SkinningChild& row : kSkinningChildren) {
        const std::string className = row.className;
        const bool wrapsTextBox = className == "Framework.NumericUpDown" || className == "Framework.ComboTextBox";
        if (!wrapsTextBox && className != "Framework.TextBox") {
            continue;
        }
        ++boxes;
        const std::string path = wrapsTextBox ? std::string(row.path) + "/textBox" : std::string(row.path);
        // Checks every prefix of the path, the box itself last. For "p/q/textBox": a search from 1
        // finds the slash at 1, giving step "p"; from 2 the slash at 3, giving "p/q"; then npos,
        // where substr(0, npos) is the whole path and the loop stops. The dialog itself is not
        // checked.
        for (size_t end = 0; end != std::string::npos;) {
            end = path.find('/', end + 1);
            const std::string step = path.substr(0, end);
            const RCPtr<LControlDescriptor> control = At(row.topLevel, step);
            ASSERT_TRUE(control) << row.topLevel << "/" << step;
            // A control with no layout counts as tab stop -1, so it fails the check just as a
            // negative tab stop does.
            EXPECT_GE(control->GetLayout() ? control->GetLayout()->tabStop : -1, 0) << row.topLevel << "/" << step;
        }
    }
    // Guards against the class filter matching nothing: the table must hold more than 20 boxes
    // that are typed into.
    EXPECT_GT(boxes, 20);
}

// The editors read a row's meaning from its index, so the rows must come in this order.
TEST_F(SkinningSkin, CombosListTheirRowsInTheOrderTheEditorsReadThem) {
    // One combo box and the row texts it must list, row 0 first.
    struct Rows {
        const char* topLevel;
        std::string path;
        std::vector<std::string> texts;
    };
    // Shared prefix of the two combos inside the control editor's original-look part editor.
    const std::string partPanel =
        "tabControl/pageHolder/looklist/tabControl/pageHolder/originalLook/panelClientAreaDefinition/panelPart/"
        "panelPartEditor";
    const std::vector<Rows> cases = {
        {"dialogAddEditCreateParam", "comboBoxCreateParamType", {"Boolean", "Integer", "Real", "String"}},
        {"dialogAddEditCreateParam", "comboBoxParamValue", {"False", "True"}},
        {"dialogControlEditor", partPanel + "/panelResizeType/comboBoxResizeType", {"Stretch", "Tile", "Center"}},
        {"dialogControlEditor", partPanel + "/colorizorPanel/panelEditColorizer/panelFillType/comboBoxFillType",
         {"Solid", "Linear Gradient", "Radial Gradient"}},
    };
    for (const Rows& combo : cases) {
        const RCPtr<LControlDescriptor> control = At(combo.topLevel, combo.path);
        ASSERT_TRUE(control) << combo.path;
        for (size_t i = 0; i < combo.texts.size(); ++i) {
            // Row i is read under the key "ITEM.0" followed by one digit, e.g. row 2 under
            // "ITEM.02"; one digit covers rows 0 to 9, and the longest list here has four.
            const std::u16string key = u"ITEM.0" + std::u16string(1, static_cast<char16_t>(u'0' + i));
            EXPECT_EQ(Text(control, key.c_str()), combo.texts[i]) << combo.path << " row " << i;
        }
    }
}

TEST_F(SkinningSkin, CarriesTheStringsTheEditorsLookUp) {
    struct Key {
        const char* topLevel;
        const char* path;
        const char16_t* key;
    };
    const std::vector<Key> keys = {
        {"dialogAddEditSkin", "", u"LABEL_EDIT_SKIN_DIALOG"},
        {"dialogAddEditStringTableEntry", "", u"LABEL_EDIT_STRING_TABLE_ENTRY"},
        {"dialogAddEditCreateParam", "", u"LABEL_EDIT_CREATE_PARAM"},
        {"dialogAddEditChildControl", "", u"LABEL_EDIT_CHILD_DIALOG"},
        {"dialogAppSkinEditor", "panelSkinAndFont/panelFont/buttonOverrideFontName", u"LABEL_APP_FONT_NAME"},
        {"dialogAppSkinEditor", "panelSkinAndFont/panelFont/buttonOverrideFontStyle", u"LABEL_APP_FONT_STYLE"},
        {"dialogAppSkinEditor", "panelSkinAndFont/panelFont/buttonOverrideFontSize", u"LABEL_APP_FONT_SIZE"},
        {"dialogAppSkinEditor", "mainMenu", u"CONTEXT_MENU0.00.NID_MENU_FILE_EXPORT"},
        {"dialogAppSkinEditor", "mainMenu", u"CONTEXT_MENU1.00.NID_MENU_GOTO_STRING_TABLE_EDITOR"},
        {"dialogAppSkinEditor", "mainMenu", u"CONTEXT_MENU0.02.NID_MENU_IMPORT_STRING_TABLES"},
        {"dialogAppSkinEditor", "mainMenu", u"CONTEXT_MENU1.Children.00.NID_MENU_GOTO_CHILD"},
        {"dialogAppSkinEditor", "panelAppChildren", u"CONTEXT_MENU.00.NID_MENU_GOTO_CHILD"},
        {"dialogAppSkinEditor", "panelAppChildren", u"CONTEXT_MENU.01.NID_MENU_GOTO_CONTROL"},
        {"dialogControlEditor", "mainMenu", u"CONTEXT_MENU1.00.NID_MENU_GOTO_PARENT"},
        {"dialogControlEditor", "mainMenu", u"CONTEXT_MENU1.Children.00.NID_MENU_GOTO_CHILD"},
        {"dialogControlEditor", "controlInfoLabel", u"LABEL"},
        {"dialogControlEditor", "tabControl/pageHolder/layout/yPosition/labelPositionToControl", u"LABEL_Y_POSITION"},
        {"dialogControlEditor", "tabControl/pageHolder/layout/sizeToControls/ySizeToControl/labelSizeToControl",
         u"LABEL_Y_SIZE_TO_CONTROL"},
        {"dialogControlEditor", "tabControl/pageHolder/looklist/panelAddRemoveSelectLook/labelEditLookListHeader",
         u"LABEL_OVERRIDES"},
        {"dialogControlEditor", "tabControl/pageHolder/looklist/panelAddRemoveSelectLook/labelNumLooks", u"LABEL"},
        {"dialogControlEditor", "tabControl/pageHolder/looklist/comboBoxShowActiveSuffixes", u"LABEL"},
        {"dialogControlEditor",
         "tabControl/pageHolder/looklist/tabControl/pageHolder/originalLook/panelClientAreaDefinition/panelPart/"
         "panelHeader/labelPart",
         u"LABEL_CLIENT_AREA_DEFINITION"},
    };
    for (const Key& entry : keys) {
        const std::string path(entry.path);
        // An empty path names the dialog itself; At would instead look for a child named "" and
        // return null.
        const RCPtr<LControlDescriptor> control = path.empty() ? TopLevel(entry.topLevel) : At(entry.topLevel, path);
        ASSERT_TRUE(control) << entry.topLevel << "/" << path;
        // The message converts the key to UTF-8 so that a failure names it.
        EXPECT_NE(Text(control, entry.key), "<missing>")
            << entry.topLevel << "/" << path << ": " << WString(entry.key).ToUTF8().GetString();
    }
}

}  // namespace
}  // namespace Orvo::Testing
