// Exports the demonstration program's skin as the application editor's File menu does, without a screen:
// the program starts headless on a skin-source folder with the editor asked for, the editor opens, and its
// export writes the skin files and the generated sources into the folder. Every piece is the real one. Before
// the export the window's skin gains children whose names make one C++ name twice, as a developer's skin may
// hold them: two without a name and "Button" beside "button".
// Usage: SkinCodeExport <skin-source folder>
#include <SDL.h>

#include <cstdio>
#include <string>

#include "OrvoFramework/Application/MemoryProfileStore.h"
#include "ControlBase/LayoutDescriptor.h"
#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/SkinEditor/AppEditDlg.h"
#include "DemoApplication.h"
#include "SkinEditorSwitch.h"
#include "System/FrameworkStringTable.h"

namespace {

using namespace Orvo;

// Adds to the skin of the demo's window the children named "", "" and "Button", labels like its "label".
bool AddChildrenOfClashingNames(LControlFactory& factory) {
    const RCPtr<LApplicationDescriptor> application = factory.GetApplicationDescriptor();
    if (!application || application->GetAppSkins().GetCount() == 0) {
        return false;
    }
    const LAppSkin::ControlList& controls = application->GetAppSkins()[0]->GetTopLevelControls();
    if (controls.GetCount() == 0 || !controls[0]->GetSkin()) {
        return false;
    }
    const RCPtr<LControlDescriptor>& window = controls[0];
    const RCPtr<LSkinDescriptor>& skin = window->GetSkin();
    const int32_t label = skin->FindSubControl(WString(u"label"));
    if (label < 0) {
        return false;
    }
    const RCPtr<LControlDescriptor> like = (*skin->GetSubControls())[static_cast<uint32_t>(label)];
    for (const char16_t* name : {u"", u"", u"Button"}) {
        const RCPtr<LControlDescriptor> child(
            new LControlDescriptor(like->GetClassName(), WString(name), window->GetClassName(), skin->GetSkinName()));
        child->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
        child->SetSkin(like->GetSkin());
        if (window->InsertSubControl(child) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Orvo;
    if (argc != 2) {
        std::fprintf(stderr, "usage: SkinCodeExport <skin-source folder>\n");
        return 2;
    }
    std::string error;
    if (!ShellDemo::SkinEditorSwitch::PrepareSourceFolder(argv[1], error)) {
        std::fprintf(stderr, "SkinCodeExport: %s\n", error.c_str());
        return 2;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SkinCodeExport: %s\n", SDL_GetError());
        return 2;
    }
    int code = 1;
    {
        Testing::MemoryProfileStore store;
        const RCPtr<LControlFactory> factory = LControlFactory::Create(WString(u"OrvoShellDemo"));
        const RCPtr<ShellDemo::DemoApplication> app(new ShellDemo::DemoApplication(
            factory, GetFrameworkStringTable(), WString(u"OrvoShellDemo"), true));
        app->SetProfileStore(&store);
        if (factory->LoadApplication(WString(u"::"), 9) >= 0 && app->RunApplicationStartup() == S_OK &&
            app->CreateMainWindow(1) == S_OK) {
            // The start-up's request opens the editor in the first pass of the queues.
            app->ProcessQueues(true);
            code = AddChildrenOfClashingNames(*factory) && LAppEditDlg::ExportOpenEditor() == S_OK ? 0 : 1;
        }
        if (code != 0) {
            std::fprintf(stderr, "SkinCodeExport: the editor did not open or its export failed\n");
        }
        app->Shutdown();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return code;
}
