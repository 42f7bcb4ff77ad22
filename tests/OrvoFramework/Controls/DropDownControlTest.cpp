// LDropDownControl driven through the root window: a press toggles the drop-down part, and losing or
// regaining the focus closes it.
#include <gtest/gtest.h>

#include "BasicControlSkin.h"
#include "Controls/DropDownControl.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;

// A drop-down whose part is a flag; it counts the opening requests.
class FlagDropDown : public LDropDownControl {
public:
    FlagDropDown(const RCPtr<LControl>& parent, const WString& name) : LDropDownControl(parent, name) {}

    bool IsDropDownOpen() override { return open; }
    ORVORESULT ShowDropDown(bool show) override {
        openings += show ? 1 : 0;
        open = show;
        return S_OK;
    }

    bool open = false;
    int openings = 0;
};

constexpr PointL kOverDropDown{30, 20};
constexpr PointL kOverButton{130, 20};

class DropDownControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        skin.skin.AddControlSkin("Test.DropDown", "Default", {"plain"});
        kit.Register(u"Test.DropDown", &LControl::Create<FlagDropDown>);
        main = skin.MakeMain(kit, Json::array({KitControl("drop", "Test.DropDown", "Default", KitLayout(10, 10, 80, 20)),
                                               KitControl("other", "Framework.Button", "Default",
                                                          KitLayout(110, 10, 40, 20))}));
        ASSERT_TRUE(main);
        drop = kit.Find<FlagDropDown>(u"drop");
        ASSERT_TRUE(drop);
    }
    void Click(PointL point) {
        kit.Click(point);
    }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LPanel> main;
    RCPtr<FlagDropDown> drop;
};

TEST_F(DropDownControlTest, EachPressTogglesThePart) {
    Click(kOverDropDown);
    EXPECT_TRUE(drop->open);
    EXPECT_TRUE(drop->HasFocus());

    // The press on the open control closes it and must not open it again on its way down.
    Click(kOverDropDown);
    EXPECT_FALSE(drop->open);
    EXPECT_EQ(drop->openings, 1);

    Click(kOverDropDown);
    EXPECT_TRUE(drop->open);
    EXPECT_EQ(drop->openings, 2);
}

TEST_F(DropDownControlTest, OnlyALeftPressOpens) {
    kit.Press(kOverDropDown, 4);
    kit.Release(kOverDropDown, 4);
    EXPECT_FALSE(drop->open);
    kit.Press(kOverDropDown);
    EXPECT_TRUE(drop->open);
    // Moving while the button is held does not toggle it again.
    kit.MoveTo({40, 22});
    kit.Release({40, 22});
    EXPECT_TRUE(drop->open);
}

TEST_F(DropDownControlTest, APressOfAnotherButtonClosesTheOpenPartAndTheNextLeftPressOpensIt) {
    Click(kOverDropDown);
    ASSERT_TRUE(drop->open);
    kit.Press(kOverDropDown, 4);
    kit.Release(kOverDropDown, 4);
    EXPECT_FALSE(drop->open);
    Click(kOverDropDown);
    EXPECT_TRUE(drop->open);
}

TEST_F(DropDownControlTest, LosingTheFocusClosesThePart) {
    Click(kOverDropDown);
    ASSERT_TRUE(drop->open);
    Click(kOverButton);
    EXPECT_FALSE(drop->HasFocus());
    EXPECT_FALSE(drop->open);

    // Back on the closed control, a press opens it.
    Click(kOverDropDown);
    EXPECT_TRUE(drop->open);
}

TEST_F(DropDownControlTest, ReceivingTheFocusWhileOpenClosesThePart) {
    drop->ShowDropDown(true);
    drop->SetFocus(true);
    EXPECT_FALSE(drop->open);
    EXPECT_TRUE(drop->HasFocus());
}

}  // namespace
}  // namespace Orvo
