#pragma once
// The editor's own skin loaded into a scripted application, with one extra window "testPanels" that holds
// copies of the panels the editors hold: "createParams", "strings" (a control's strings), "appStrings" (an
// application skin's strings) and "children", each made from its real skin through the real factory. The
// small dialogs the panel opens run modally on scripted answers; message boxes answer from a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/Dialog.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/SkinEditor/ControlEditStringPropertyPanel.h"
#include "Tools/Skinning/SkinningSkinFile.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/ScriptedModalApplication.h"

namespace Orvo::Testing {

class StringPanelHarness : public ::testing::Test {
protected:
    void SetUp() override {
        RCPtr<LApplicationDescriptor> descriptor;
        ControlSkinMap controlSkins;
        ASSERT_EQ(SkinningSkinFile::Load(descriptor, controlSkins), S_OK);
        ASSERT_GE(factory->SetApplicationDescriptor(descriptor), 0);
        app = ScriptedModalApplication::Create(factory);
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
        ASSERT_NO_FATAL_FAILURE(AddHostWindow());
    }
    void TearDown() override {
        window = nullptr;
        host = nullptr;
        app->DropRootWindows();
        app->Shutdown();
        app = nullptr;
    }

    // The panel the host window holds under that name.
    RCPtr<LControlEditStringPropertyPanel> OpenPanel(const char16_t* name) {
        if (!window) {
            window = app->CreateRootWindowFromSkin(WString(u"testPanels"), WString(SkinningSkinFile::kSkinName), false,
                                                   true, false, false);
        }
        const RCPtr<LControl> root = window ? window->GetRootControl() : nullptr;
        return root ? RCPtr<LControlEditStringPropertyPanel>(
                          dynamic_cast<LControlEditStringPropertyPanel*>(root->FindChild(WString(name)).Get()))
                    : nullptr;
    }
    template <class T>
    static RCPtr<T> Child(const LControl& parent, const char16_t* name) {
        return RCPtr<T>(dynamic_cast<T*>(parent.FindChild(WString(name)).Get()));
    }
    // The panel's table, whatever its mode calls it.
    static RCPtr<LMultiColumnListBox> Table(const LControlEditStringPropertyPanel& panel) {
        for (const char16_t* name : {u"listBox2ColumnSortableCreateParams", u"listBox2ColumnSortableStringTable",
                                     u"childViewMultiColumnListBox"}) {
            if (RCPtr<LMultiColumnListBox> table = Child<LMultiColumnListBox>(panel, name)) {
                return table;
            }
        }
        return nullptr;
    }
    // Each row's texts joined with "|".
    static std::vector<std::string> Rows(const LMultiColumnListBox& table) {
        std::vector<std::string> rows;
        for (int32_t row = 0; row < table.GetItemCount(); ++row) {
            std::string text;
            for (int32_t column = 0; column < table.GetColumnCount(); ++column) {
                text += (column > 0 ? "|" : "") + std::string(table.GetItemText(column, row).ToUTF8().View());
            }
            rows.push_back(text);
        }
        return rows;
    }

    // A descriptor of the editor's skin along a path below the skin ("dialogControlEditor", "tabControl", ...).
    static RCPtr<LControlDescriptor> Find(std::initializer_list<const char16_t*> names) {
        StringArray path;
        path.Add(WString(SkinningSkinFile::kSkinName));
        for (const char16_t* name : names) {
            path.Add(WString(name));
        }
        LControlDescriptor::DescriptorPath found;
        if (LControlDescriptor::FindByPath(path, found) != S_OK || found.GetCount() == 0) {
            return nullptr;
        }
        return RCPtr<LControlDescriptor>(const_cast<LControlDescriptor*>(found[found.GetCount() - 1].Get()));
    }

    RCPtr<LAppSkin> skinning;
    RCPtr<LControlDescriptor> host;
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<ScriptedModalApplication> app;
    RCPtr<LRootWindow> window;
    Platform::Testing::ScriptedMessageBoxService boxes;
    Platform::ScopedMessageBoxService boxScope{boxes};

private:
    // A panel's own place in the host: the skin's layouts place the panels among siblings the host lacks.
    static RCPtr<LLayoutDescriptor> PanelLayout() {
        RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
        layout->xSize = LSizePlacement{SIZE_REFERENCE_SELF, WString(), 0.0f, 500.0};
        layout->ySize = LSizePlacement{SIZE_REFERENCE_SELF, WString(), 0.0f, 400.0};
        return layout;
    }

    void AddHostWindow() {
        skinning = FindSkinningSkin();
        ASSERT_TRUE(skinning);
        const RCPtr<LControlDescriptor> editor = Find({u"dialogControlEditor"});
        ASSERT_TRUE(editor);
        host = RCPtr<LControlDescriptor>(
            new LControlDescriptor(WString(u"Framework.Dialog"), WString(u"testPanels"), ConstRCPtr<LAppSkin>(skinning)));
        host->SetLayout(editor->GetLayout()->Clone());
        host->SetSkin(LSkinDescriptor::Create(WString(u"StringPanelHost"), WString(u"Framework.Dialog"), WString(),
                                              WString(), WString()));
        const struct {
            std::initializer_list<const char16_t*> path;
            const char16_t* name;
        } kPanels[] = {
            {{u"dialogControlEditor", u"tabControl", u"pageHolder", u"class", u"createParamsEditPanel"}, u"createParams"},
            {{u"dialogControlEditor", u"tabControl", u"pageHolder", u"class", u"strings"}, u"strings"},
            {{u"dialogAppSkinEditor", u"panelStringTable"}, u"appStrings"},
            {{u"dialogControlEditor", u"tabControl", u"pageHolder", u"class", u"panelViewChildren"}, u"children"},
        };
        for (const auto& panel : kPanels) {
            const RCPtr<LControlDescriptor> source = Find(panel.path);
            ASSERT_TRUE(source) << std::string(WString(panel.name).ToUTF8().View());
            const RCPtr<LControlDescriptor> copy = source->Clone(WString(panel.name));
            copy->SetLayout(PanelLayout());
            ASSERT_GE(host->InsertSubControlCopy(copy), 0);
        }
        skinning->GetTopLevelControls().Add(host);
    }
};

}  // namespace Orvo::Testing
