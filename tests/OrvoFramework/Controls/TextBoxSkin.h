#pragma once
// The skin the text-box tests share: a "main" panel filling a 400 by 300 window holding one text box "box"
// of its own width at (10, 10), 20 pixels high, with twelve looks of their own colours whose text is inset
// 4 pixels on the left and right. The kit's measuring renderer makes every character 7 pixels wide, so the
// caret before character i sits at x = 4 + 7 i - 1 in content coordinates.
#include <string>
#include <vector>

#include "Controls/Panel.h"
#include "Controls/TextBox.h"
#include "System/ClipBoard.h"
#include "System/EditRequests.h"
#include "support/ControlKit.h"

namespace Orvo::Testing {

constexpr int kTextInset = 4;
constexpr int kCharWidth = 7;
constexpr int kBoxX = 10;
constexpr int kBoxY = 10;

// The colour look index is painted in.
inline uint32_t TextBoxLookColor(int32_t index) { return 0xFF000000u | static_cast<uint32_t>(0x10101 * (index * 16 + 8)); }

// Where, in window coordinates, the caret before character index of an unscrolled box falls.
inline PointL CharacterPoint(int index) { return {kBoxX + kTextInset + kCharWidth * index, kBoxY + 10}; }

// The edit target of the window's focus control, found as the application's focus finder finds it.
class WindowEditFocus final : public IEditFocus {
public:
    explicit WindowEditFocus(const RCPtr<LRootWindow>& window) : m_window(window), m_previous(SetEditFocus(this)) {}
    ~WindowEditFocus() override { SetEditFocus(m_previous); }
    WindowEditFocus(const WindowEditFocus&) = delete;
    WindowEditFocus& operator=(const WindowEditFocus&) = delete;

    IEditTarget* GetFocusEditTarget() override {
        LControl* focus = m_window->GetFocusControl().Get();
        LControl* target = focus ? focus->GetEditTarget() : nullptr;
        return dynamic_cast<IEditTarget*>(target);
    }

private:
    RCPtr<LRootWindow> m_window;
    IEditFocus* m_previous;
};

class TextBoxSkin {
public:
    TextBoxSkin() {
        skin.AddLook("plain", 0xFF202020u);
        for (int32_t i = 0; i < 12; ++i) {
            AddInsetLook(("box" + std::to_string(i)).c_str(), TextBoxLookColor(i));
        }
    }

    static std::vector<std::string> BoxLooks() {
        std::vector<std::string> names;
        for (int32_t i = 0; i < 12; ++i) {
            names.push_back("box" + std::to_string(i));
        }
        return names;
    }

    // A look filling its client area with one colour whose text is inset kTextInset pixels left and right.
    void AddInsetLook(const char* name, uint32_t argb) {
        skin.AddLook(name, argb);
        Json& look = skin.document["looks"].back();
        look["text"]["xAbsOffset"] = Json::array({kTextInset, -kTextInset});
    }

    // Makes "main" holding a text box of width pixels (plus extra children); null when the skin does not
    // load. strings, when given, are the box's string table.
    RCPtr<LTextBox> MakeBox(ControlKit& kit, int width = 200, const Json& strings = Json()) {
        skin.AddControlSkin("Framework.TextBox", "Default", BoxLooks());
        Json box = KitControl("box", "Framework.TextBox", "Default", KitLayout(kBoxX, kBoxY, width, 20));
        if (!strings.is_null()) {
            box["stringTable"] = strings;
        }
        Json other = KitControl("other", "Framework.TextBox", "Default", KitLayout(kBoxX, 100, width, 20));
        // Made only when asked for, into a tree that has its window already.
        Json late = KitControl("late", "Framework.TextBox", "Default", KitLayout(kBoxX, 150, width, 20));
        late["createParams"] = KitCreateParams({{"DEFER_CREATE", "true"}});
        skin.AddControlSkin("Framework.Panel", "Main", {"plain"}, Json::array({box, other, late}));
        skin.AddTopLevel(KitControl("main", "Framework.Panel", "Main", KitLayout(0, 0, 400, 300)));
        kit.Register(u"Framework.Panel", &LControl::Create<LPanel>);
        kit.Register(u"Framework.TextBox", &LControl::Create<LTextBox>);
        if (FAILED(kit.Load(skin)) || !kit.Create(u"main")) {
            return nullptr;
        }
        return kit.Find<LTextBox>(u"box");
    }

    KitSkin skin;
};

}  // namespace Orvo::Testing
