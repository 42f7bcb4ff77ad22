// The desktop's text input through the real native window under SDL's dummy driver: a text box that takes
// or loses the focus asks its root window, which asks the native window, which switches SDL's text input.
// Nothing on that path is a test double; only the skin is the test's own.
#include <gtest/gtest.h>

#include <SDL.h>

#include "Application/OSWindow.h"
#include "Controls/Button.h"
#include "Controls/Panel.h"
#include "Controls/TextBox.h"
#include "OrvoFramework/Controls/TextBoxSkin.h"
#include "Platform/Window/WindowStyles.h"

namespace Orvo {
namespace {

using Testing::KitControl;
using Testing::KitLayout;

// Where the skin puts its two controls, in window coordinates.
constexpr PointL kInBox{50, 20};
constexpr PointL kOnButton{30, 60};

class OSWindowTextInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(kit.Load(Skin()), S_OK);
        ASSERT_TRUE(window.CreateEx(0, WString(u"OrvoTest"), WString(u"test"), Platform::MainWindowStyle(true, true),
                                    {0, 0, 400, 300}, nullptr));
        window.CreateRootWindow(nullptr);
        root = window.GetRootWindow();
        main = kit.application.factory->CreateTopLevelControl(WString(u"main"), root, nullptr);
        ASSERT_TRUE(main);
        root->SetRootControl(main);
        main->UpdatePlacement();
        root->RunQueuedPlacementUpdates();
        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.windowID = SDL_GetWindowID(window.GetSdlWindow());
        focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        window.HandleEvent(focus);
    }
    void TearDown() override {
        if (root) {
            root->SetRootControl(nullptr);
        }
        if (main) {
            main->Detach();
        }
        main = nullptr;
        root = nullptr;
        window.DestroyWindow();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A panel holding the text box "box" and the button "button" below it.
    Testing::KitSkin Skin() {
        Testing::TextBoxSkin boxSkin;
        Testing::KitSkin& skin = boxSkin.skin;
        skin.AddControlSkin("Framework.TextBox", "Default", Testing::TextBoxSkin::BoxLooks());
        skin.AddControlSkin("Framework.Button", "Default", {"plain"});
        const Json children = Json::array({KitControl("box", "Framework.TextBox", "Default", KitLayout(10, 10, 200, 20)),
                                           KitControl("button", "Framework.Button", "Default", KitLayout(10, 50, 60, 20))});
        skin.AddControlSkin("Framework.Panel", "Main", {"plain"}, children);
        skin.AddTopLevel(KitControl("main", "Framework.Panel", "Main", KitLayout(0, 0, 400, 300)));
        kit.Register(u"Framework.Panel", &LControl::Create<LPanel>);
        kit.Register(u"Framework.TextBox", &LControl::Create<LTextBox>);
        kit.Register(u"Framework.Button", &LControl::Create<LButton>);
        return skin;
    }

    // A left click at point, as SDL reports it.
    void Click(PointL point) {
        for (const uint32_t type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            if (type == SDL_MOUSEMOTION) {
                event.motion.windowID = SDL_GetWindowID(window.GetSdlWindow());
                event.motion.x = point.x;
                event.motion.y = point.y;
            } else {
                event.button.windowID = SDL_GetWindowID(window.GetSdlWindow());
                event.button.button = SDL_BUTTON_LEFT;
                event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                event.button.clicks = 1;
                event.button.x = point.x;
                event.button.y = point.y;
            }
            window.HandleEvent(event);
        }
    }
    bool Focused(const char16_t* name) const {
        const RCPtr<LControl>& focus = root->GetFocusControl();
        return focus && focus->GetName() == WString(name);
    }

    // Installs the application and the shell the skin is built with; its own headless window stays unused.
    Testing::ControlKit kit;
    OSWindow window;
    RCPtr<LRootWindow> root;
    RCPtr<LControl> main;
};

TEST_F(OSWindowTextInput, FollowsTheFocusIntoAndOutOfATextBox) {
    Click(kInBox);
    ASSERT_TRUE(Focused(u"box"));
    EXPECT_TRUE(SDL_IsTextInputActive());

    Click(kOnButton);
    ASSERT_TRUE(Focused(u"button"));
    EXPECT_FALSE(SDL_IsTextInputActive()) << "the box gave up the focus";

    Click(kInBox);
    ASSERT_TRUE(Focused(u"box"));
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the box took the focus back";
}

}  // namespace
}  // namespace Orvo
