// LDropper and LFileDropper made from a skin and dragged through the root window: a press arms the move at
// once, a release over a control that takes drops hands the token over with its payload, and the token
// leaves its parent whether or not anything took it. Files dragged in from the desktop never go to a token.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Application/ControlRegistrations.h"
#include "Application/DropTarget.h"
#include "BasicControlSkin.h"
#include "Controls/Dropper.h"
#include "Controls/FileDropper.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;

// The class the framework registers under className, so that the tokens come from the real table.
ControlCreateFunction RegisteredCreator(const char16_t* className) {
    // Walks the framework's registration table and returns the creator of the first entry whose
    // skin class name matches; with no match it returns nullptr, and that is what Register then
    // receives.
    for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
        if (std::u16string_view(registration.skinClassName) == className) {
            return registration.create;
        }
    }
    return nullptr;
}

// A control that takes every dropped control and keeps what it was handed.
class DropBin : public LControl {
public:
    DropBin(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}
    // Accepts any dragged control, so every drop that lands over the bin reaches ProcessDrop.
    bool CanAcceptDrop(const RCPtr<LControl>&) override { return true; }
    // Keeps a reference to the dropped control, so the test can still inspect the token after it
    // has left main.
    ORVORESULT ProcessDrop(const RCPtr<LControl>& dragged) override {
        dropped.push_back(dragged);
        return S_OK;
    }
    // The file hooks only count calls, so the desktop test can prove that no files reached the bin
    // through the token.
    bool CanAcceptFiles(const StringArray&) override { return true; }
    ORVORESULT DropFiles(const StringArray&) override {
        ++fileDrops;
        return S_OK;
    }
    std::vector<RCPtr<LControl>> dropped;
    int fileDrops = 0;
};

// A payload the drop target recognises.
class Note : public virtual LRefCountedObject {
public:
    // The payload's only state is its text, which the drop test reads back after the hand-over.
    explicit Note(std::u16string text) : text(std::move(text)) {}
    StringT<char16_t, char> ToString() const override { return StringT<char16_t, char>(text.c_str()); }
    std::u16string text;
};

// "main" holds the token "token" at (10, 10), 40 by 40, and the bin "bin" at (200, 0), 150 by 150.
class DropperTest : public ::testing::Test {
protected:
    // Both dropper classes are registered from the real table whichever class the token uses; only
    // the class named by tokenClass gets a skin.
    void Make(const char* tokenClass) {
        skin.skin.AddControlSkin(tokenClass, "Default", {"plain"});
        skin.skin.AddControlSkin("Test.DropBin", "Default", {"plain"});
        kit.Register(u"Framework.Dropper", RegisteredCreator(u"Framework.Dropper"));
        kit.Register(u"Framework.FileDropper", RegisteredCreator(u"Framework.FileDropper"));
        kit.Register(u"Test.DropBin", &LControl::Create<DropBin>);
        // The token covers x 10 to 50 and y 10 to 50; the bin covers x 200 to 350 and y 0 to 150,
        // so (260, 60) lies over the bin.
        main = skin.MakeMain(kit, Json::array({KitControl("token", tokenClass, "Default", KitLayout(10, 10, 40, 40)),
                                               KitControl("bin", "Test.DropBin", "Default", KitLayout(200, 0, 150, 150))}));
        ASSERT_TRUE(main);
        token = kit.Find(u"token");
        bin = kit.Find<DropBin>(u"bin");
        ASSERT_TRUE(token);
        ASSERT_TRUE(bin);
    }
    // Presses the token at its centre, moves the mouse to point and releases there.
    void DragTokenTo(PointL point) {
        // The mouse moves to (30, 30), the token's centre at 10 + 20, before the press, so that
        // the press lands on the token.
        kit.MoveTo({30, 30});
        kit.Press({30, 30});
        kit.MoveTo(point);
        kit.Release(point);
    }
    // Looks the token up by name among main's children, so it turns false once the token has been
    // detached.
    bool TokenInMain() const { return main->FindChild(WString(u"token")).Get() != nullptr; }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LPanel> main;
    RCPtr<LControl> token;
    RCPtr<DropBin> bin;
};

TEST_F(DropperTest, ADropperIsHandedToTheBinWithItsPayloadAndThenLeavesItsParent) {
    Make("Framework.Dropper");
    const RCPtr<LDropper> dropper(dynamic_cast<LDropper*>(token.Get()));
    ASSERT_TRUE(dropper);
    EXPECT_FALSE(dropper->GetPayload()) << "a new dropper carries nothing";
    // The payload is set before the drag, and the bin's copy of the token must carry the same
    // object's text.
    dropper->SetPayload(RCPtr<LRefCountedObject>(new Note(u"kick")));
    DragTokenTo({260, 60});
    ASSERT_EQ(bin->dropped.size(), 1u);
    const auto* taken = dynamic_cast<LDropper*>(bin->dropped[0].Get());
    ASSERT_NE(taken, nullptr) << "the bin recognises the token's class";
    const auto* note = dynamic_cast<const Note*>(taken->GetPayload().Get());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, u"kick");
    // The token is hidden on the release, but it stays a child of main until kit.IdlePass runs.
    EXPECT_FALSE(token->IsDisplayed(false)) << "hidden at once";
    kit.IdlePass();
    EXPECT_FALSE(TokenInMain()) << "detached on the next idle pass";
}

TEST_F(DropperTest, AFileDropperCarriesItsPathToTheBin) {
    Make("Framework.FileDropper");
    const RCPtr<LFileDropper> dropper(dynamic_cast<LFileDropper*>(token.Get()));
    ASSERT_TRUE(dropper);
    EXPECT_EQ(dropper->GetPath(), u"");
    dropper->SetPath(WString(u"/samples/kick.wav"));
    DragTokenTo({260, 60});
    ASSERT_EQ(bin->dropped.size(), 1u);
    const auto* taken = dynamic_cast<LFileDropper*>(bin->dropped[0].Get());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetPath(), u"/samples/kick.wav");
    kit.IdlePass();
    EXPECT_FALSE(TokenInMain());
}

// Each class gets its own kit, skin and main; with no bin in this layout the release at (130, 200)
// lands where no control takes the drop.
TEST_F(DropperTest, ATokenDroppedWhereNothingTakesItIsStillRemoved) {
    for (const char* tokenClass : {"Framework.Dropper", "Framework.FileDropper"}) {
        ControlKit caseKit;
        BasicControlSkin caseSkin;
        caseSkin.skin.AddControlSkin(tokenClass, "Default", {"plain"});
        // Here the classes are registered through LControl::Create directly instead of through the
        // framework table.
        caseKit.Register(u"Framework.Dropper", &LControl::Create<LDropper>);
        caseKit.Register(u"Framework.FileDropper", &LControl::Create<LFileDropper>);
        const RCPtr<LPanel> caseMain =
            caseSkin.MakeMain(caseKit, Json::array({KitControl("token", tokenClass, "Default", KitLayout(10, 10, 40, 40))}));
        ASSERT_TRUE(caseMain) << tokenClass;
        ASSERT_TRUE(caseKit.Find(u"token")) << tokenClass;
        caseKit.MoveTo({30, 30});
        caseKit.Press({30, 30});
        caseKit.MoveTo({130, 200});
        caseKit.Release({130, 200});
        caseKit.IdlePass();
        EXPECT_FALSE(caseMain->FindChild(WString(u"token"))) << tokenClass;
    }
}

// The press alone sets the drag mode to 1 and the left-drag condition, so a move of (1, 2) shifts
// the token's rect from (10, 10) to (11, 12).
TEST_F(DropperTest, APressArmsTheMoveAtOnceSoTheFirstMovementDragsTheToken) {
    Make("Framework.Dropper");
    EXPECT_EQ(token->GetDragMode(), 0) << "no drag before the press";
    kit.MoveTo({30, 30});
    kit.Press({30, 30});
    EXPECT_EQ(token->GetDragMode(), 1);
    EXPECT_TRUE(token->GetConditionFlags() & LControl::CONDITION_LEFT_DRAG) << "the press is already a drag";
    kit.MoveTo({31, 32});
    EXPECT_EQ(token->GetRect().x, 11) << "one pixel of movement moves the token";
    EXPECT_EQ(token->GetRect().y, 12);
    kit.Release({31, 32});
}

TEST_F(DropperTest, TheTokenIsVisibleAndNeverTakesTheFocus) {
    for (const char* tokenClass : {"Framework.Dropper", "Framework.FileDropper"}) {
        ControlKit caseKit;
        BasicControlSkin caseSkin;
        // The layout's tab stop would let it take the focus; the token overrides it.
        caseSkin.skin.AddControlSkin(tokenClass, "Default", {"plain"});
        caseKit.Register(u"Framework.Dropper", &LControl::Create<LDropper>);
        caseKit.Register(u"Framework.FileDropper", &LControl::Create<LFileDropper>);
        const RCPtr<LPanel> caseMain = caseSkin.MakeMain(
            caseKit, Json::array({KitControl("token", tokenClass, "Default", KitLayout(10, 10, 40, 40, 1))}));
        ASSERT_TRUE(caseMain) << tokenClass;
        const RCPtr<LControl> caseToken = caseKit.Find(u"token");
        ASSERT_TRUE(caseToken) << tokenClass;
        EXPECT_TRUE(caseToken->IsDisplayed(false)) << tokenClass;
        // IsNotFocusable has to hold, and so must the check after the press, since the press would
        // otherwise pass the focus to the token.
        EXPECT_TRUE(caseToken->IsNotFocusable(false)) << tokenClass;
        caseKit.MoveTo({30, 30});
        caseKit.Press({30, 30});
        EXPECT_FALSE(caseToken->HasFocus()) << tokenClass;
        caseKit.Release({30, 30});
    }
}

// DropTarget stands for an external drag of files from the desktop into the root window, as
// opposed to a token drag inside it.
TEST_F(DropperTest, FilesFromTheDesktopAreNotTakenByAFileDropper) {
    Make("Framework.FileDropper");
    DropTarget desktop;
    desktop.SetRootWindow(kit.window);
    StringArray paths;
    paths.Add(WString(u"/samples/snare.wav"));
    // The effect is an in-out value: each call may overwrite it, so it is reset to COPY before
    // every call.
    uint32_t effect = DropTarget::DROPEFFECT_COPY;
    ASSERT_EQ(desktop.DragEnter(paths, &effect), S_OK);
    effect = DropTarget::DROPEFFECT_COPY;
    // DragOver takes screen points, so the client point over the token is converted through the
    // window services.
    ASSERT_EQ(desktop.DragOver(kit.services.ClientToScreen({30, 30}), &effect), S_OK);
    EXPECT_EQ(effect, DropTarget::DROPEFFECT_NONE) << "the token is no target for desktop files";
    // Dropping over the token leaves the effect at NONE, and the bin's file count stays 0.
    ASSERT_EQ(desktop.Drop(&effect), S_OK);
    EXPECT_EQ(effect, DropTarget::DROPEFFECT_NONE);
    EXPECT_EQ(bin->fileDrops, 0);
    kit.IdlePass();
    // The token is neither detached nor given the path, because a desktop drop does not count as
    // its own drag.
    EXPECT_TRUE(TokenInMain()) << "a desktop drop does not use the token up";
    EXPECT_EQ(dynamic_cast<LFileDropper*>(token.Get())->GetPath(), u"");
    // The same files over the bin next to it go there: the drop path itself works.
    effect = DropTarget::DROPEFFECT_COPY;
    ASSERT_EQ(desktop.DragEnter(paths, &effect), S_OK);
    effect = DropTarget::DROPEFFECT_COPY;
    // The same files over the bin at (260, 60) are offered COPY and reach DropFiles once.
    ASSERT_EQ(desktop.DragOver(kit.services.ClientToScreen({260, 60}), &effect), S_OK);
    EXPECT_EQ(effect, DropTarget::DROPEFFECT_COPY);
    ASSERT_EQ(desktop.Drop(&effect), S_OK);
    EXPECT_EQ(bin->fileDrops, 1);
}

}  // namespace
}  // namespace Orvo
