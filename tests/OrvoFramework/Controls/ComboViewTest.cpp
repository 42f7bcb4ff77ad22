// LComboView made from a skin: the value shown as text in the control's range and mirrored with its view
// both ways, the view opened inside the top-level control with the focus, its looks, and a skin without
// a view.
#include <gtest/gtest.h>

#include "Application/ControlRegistrations.h"
#include "BasicControlSkin.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/ComboView.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
using Testing::KitRecorder;

// Each test builds a fresh ControlKit and BasicControlSkin and calls MakeComboViewIn, which adds a
// plain View look for panels and a combo view skin holding that panel as its view child, registers
// the combo view class, makes main and finds the combo by name. ViewPlace carries the combo's
// position and the view's place, width and tab stop into that skin, and a default ViewPlace gives
// the first row of the placement table. Tests drive the combo through the kit's clicks and mouse
// moves or through ShowDropDown, and read results from the combo, its view and a KitRecorder.
struct ViewPlace {
    int comboX = 20, comboY = 20;
    int viewX = 0, viewY = 20, viewWidth = 150;
    // A negative tab stop keeps the view out of the tab order.
    int viewTabStop = 0;
};

// A combo view 100 by 20 whose view (a panel viewWidth by 60) opens at (viewX, viewY) of it.
RCPtr<LComboView> MakeComboViewIn(ControlKit& kit, BasicControlSkin& skin, const ViewPlace& place, bool withView = true) {
    Json view = KitControl("view", "Framework.Panel", "View", KitLayout(place.viewX, place.viewY, place.viewWidth, 60, place.viewTabStop));
    view["layout"]["clip"] = false;
    skin.skin.AddControlSkin("Framework.Panel", "View", {"plain"});
    skin.skin.AddControlSkin("Framework.ComboView", "Default", Testing::ButtonLookNames(),
                             withView ? Json::array({view}) : Json::array());
    kit.Register(u"Framework.ComboView", &LControl::Create<LComboView>);
    // The combo is always 100 by 20, so with the default place (20, 20) its middle is (70, 30),
    // the point the tests click and hover.
    skin.MakeMain(kit, Json::array({KitControl("combo", "Framework.ComboView", "Default",
                                               KitLayout(place.comboX, place.comboY, 100, 20))}));
    // A skin whose combo cannot be made gives a null pointer here, which each caller checks with
    // ASSERT_TRUE.
    return kit.Find<LComboView>(u"combo");
}

std::u16string TextOf(const RCPtr<LControl>& control) { return std::u16string(control->GetText().View()); }

TEST(ComboView, TheValueIsMirroredWithTheViewAndShownInTheRange) {
    ControlKit kit;
    BasicControlSkin skin;
    const RCPtr<LComboView> combo = MakeComboViewIn(kit, skin, {});
    ASSERT_TRUE(combo);
    const RCPtr<LScrollView> view = combo->GetView();
    ASSERT_TRUE(view);
    EXPECT_FALSE(combo->IsDropDownOpen()) << "it starts closed";
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(combo), NID_VALUE_CHANGE);
    // The value is a fraction of the range: 0.5 in 0 to 10 shows as 0 + 0.5 × 10 = 5, and 0.3 as
    // 3.
    combo->SetValueRange(0, 10, 0);
    combo->SetValue(0.5);
    EXPECT_EQ(view->GetValue(), 0.5);
    EXPECT_EQ(TextOf(combo), u"5");
    view->SetValue(0.3);
    EXPECT_EQ(combo->GetValue(), 0.3);
    EXPECT_EQ(TextOf(combo), u"3");
    // Both directions announce a change: one value comes from the combo's own SetValue, the other
    // from the view's flowing back.
    EXPECT_EQ(recorder->values, (std::vector<double>{0.5, 0.3}));
}

TEST(ComboView, OpeningAnnouncesItselfAndGivesTheViewTheFocus) {
    ControlKit kit;
    BasicControlSkin skin;
    const RCPtr<LComboView> combo = MakeComboViewIn(kit, skin, {});
    ASSERT_TRUE(combo);
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(combo), NID_DROPDOWN_OPENING);
    // The click lands on the combo, not on the view below it, which opens at y 40 in the window.
    kit.Click({70, 30});
    EXPECT_TRUE(combo->IsDropDownOpen());
    EXPECT_EQ(recorder->Count(NID_DROPDOWN_OPENING), 1);
    EXPECT_TRUE(combo->GetView()->HasOrContainsFocus());
    // Look 5 is the open look while the mouse is over the combo.
    EXPECT_EQ(combo->GetActiveLookIndex(), 5) << "open under the mouse";
    kit.Click({70, 30});
    EXPECT_FALSE(combo->IsDropDownOpen()) << "a second press closes it";
    // Closing does not announce an opening, so the count stays at 1.
    EXPECT_EQ(recorder->Count(NID_DROPDOWN_OPENING), 1);
}

TEST(ComboView, AViewOutsideTheTabOrderHoldsTheFocusWhileOpen) {
    ControlKit kit;
    BasicControlSkin skin;
    ViewPlace place;
    place.viewTabStop = -1;
    const RCPtr<LComboView> combo = MakeComboViewIn(kit, skin, place);
    ASSERT_TRUE(combo);
    kit.Click({70, 30});
    ASSERT_TRUE(combo->IsDropDownOpen()) << "refused the focus, the view fell back on the combo view, which closed it";
    EXPECT_TRUE(combo->GetView()->HasOrContainsFocus());
    kit.Click({70, 30});
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_TRUE(combo->GetView()->IsNotFocusableFlag()) << "closed, the view is out of the tab order again";
}

TEST(ComboView, TheViewOpensInsideTheTopLevelControl) {
    struct Case {
        ViewPlace place;
        double x, y;
    };
    // The window is 400 by 300. Inside; past the right edge; wider than the window; left of it; above it;
    // past the bottom.
    const Case cases[] = {
        {{20, 20, 0, 20, 150}, 0, 20},   {{300, 20, 0, 20, 150}, -50, 20}, {{300, 20, 0, 20, 500}, -300, 20},
        {{20, 20, -50, 20, 150}, -20, 20}, {{20, 20, 0, -40, 150}, 0, -20}, {{20, 250, 0, 20, 150}, 0, -10},
    };
    // Expected x and y are relative to the combo. Combo at 300 with a 150-wide view ends at 450,
    // 50 past the 400-wide window, so x is -50; a 500-wide view starts at the window's left edge,
    // x -300; a view at -50 from 20 is pulled to 0, x -20; a view 40 above y 20 is pulled to the
    // top, y -20; at y 250 a 60-tall view ends at 330, so y is -10.
    for (const Case& c : cases) {
        ControlKit kit;
        BasicControlSkin skin;
        const RCPtr<LComboView> combo = MakeComboViewIn(kit, skin, c.place);
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->ShowDropDown(true), S_OK);
        const RectD& placed = combo->GetView()->GetRect();
        EXPECT_EQ(placed.x, c.x) << c.place.comboX << "," << c.place.comboY << " " << c.place.viewX << ","
                                 << c.place.viewY << " " << c.place.viewWidth;
        EXPECT_EQ(placed.y, c.y) << c.place.comboX << "," << c.place.comboY << " " << c.place.viewX << ","
                                 << c.place.viewY;
    }
}

TEST(ComboView, LooksFollowHoverAndTheEnabledState) {
    ControlKit kit;
    BasicControlSkin skin;
    const RCPtr<LComboView> combo = MakeComboViewIn(kit, skin, {});
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->GetLookIndexName(0), u"COMBO_VIEW_CLOSED");
    EXPECT_EQ(combo->GetLookIndexName(6), u"COMBO_VIEW_DISABLED");
    kit.MoveTo({70, 30});
    // Hovering without a press selects look 2.
    EXPECT_EQ(combo->GetActiveLookIndex(), 2);
    combo->SetEnabled(false);
    // Disabling switches to look 6 even with the mouse still over the combo.
    EXPECT_EQ(combo->GetActiveLookIndex(), 6);
}

TEST(ComboView, WithoutAViewItIsMadeButCannotOpen) {
    ControlKit kit;
    BasicControlSkin skin;
    const RCPtr<LComboView> combo = MakeComboViewIn(kit, skin, {}, false);
    ASSERT_TRUE(combo);
    EXPECT_FALSE(combo->GetView());
    EXPECT_EQ(combo->ShowDropDown(true), E_FAIL);
    combo->SetValueRange(0, 10, 0);
    combo->SetValue(0.5);
    // With no view, the text still follows the range: 0.5 of 0 to 10 is 5.
    EXPECT_EQ(TextOf(combo), u"5");
}

TEST(ComboView, TheFrameworksOwnClassesMakeAWorkingComboView) {
    ControlKit kit;
    BasicControlSkin skin;
    // Registered first, the framework's classes are the ones the skin's names make.
    for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
        kit.Register(registration.skinClassName, registration.create);
    }
    const RCPtr<LComboView> combo = MakeComboViewIn(kit, skin, {});
    ASSERT_TRUE(combo);
    ASSERT_TRUE(combo->GetView());
    // With the framework's classes, opening still needs only a click on the combo.
    kit.Click({70, 30});
    EXPECT_TRUE(combo->IsDropDownOpen());
    combo->GetView()->SetValue(1.0);
    EXPECT_EQ(combo->GetValue(), 1.0);
}

}  // namespace
}  // namespace Orvo
