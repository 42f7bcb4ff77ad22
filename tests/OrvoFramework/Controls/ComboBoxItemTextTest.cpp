// LComboBox::SetItemText: a text put into a row, the combo's text following its selected row, and rows
// that do not exist.
#include <gtest/gtest.h>

#include "ColorPanelSkin.h"
#include "Controls/ComboBox.h"

namespace Orvo {
namespace {

using Testing::ColorPanelSkin;
using Testing::ControlKit;

TEST(ComboBoxItemText, PutsTextIntoARowAndFollowsTheSelectedRow) {
    ControlKit kit;
    ColorPanelSkin skin;
    skin.Make(kit, Json::array({Testing::KitControl("combo", "Framework.ComboBox", "Default",
                                                        Testing::KitLayout(0, 0, 120, 20))}));
    const RCPtr<LComboBox> combo = kit.Find<LComboBox>(u"combo");
    ASSERT_TRUE(combo);
    // Two rows must exist first, since SetItemText only accepts existing rows.
    ASSERT_GE(combo->SetItemCount(2), 0);
    EXPECT_EQ(combo->SetItemText(0, WString(u"first")), 0);
    EXPECT_EQ(combo->SetItemText(1, WString(u"second")), 0);
    EXPECT_EQ(combo->GetListBox()->GetItemText(1), WString(u"second"));
    combo->SetSelectedIndex(1);
    EXPECT_EQ(combo->SetItemText(1, WString(u"renamed")), 0);
    // Renaming the selected row 1 also changes the combo's text, while renaming unselected row 0
    // below leaves that text alone.
    EXPECT_EQ(combo->GetText(), WString(u"renamed"));
    EXPECT_EQ(combo->SetItemText(0, WString(u"other")), 0);
    EXPECT_EQ(combo->GetText(), WString(u"renamed"));
    // Row 2 is one past the last of two rows and -1 lies below the first. Both return
    // E_INVALIDARG, and the count check shows neither adds a row.
    for (const int32_t row : {2, -1}) {
        EXPECT_EQ(combo->SetItemText(row, WString(u"nowhere")), E_INVALIDARG);
    }
    EXPECT_EQ(combo->GetItemCount(), 2);
}

}  // namespace
}  // namespace Orvo
