#include <gtest/gtest.h>

#include "Controls/SkinEditor/ControlEditDlg.h"
#include "ControlEditDlgHarness.h"

namespace Orvo::Testing {
namespace {

using ControlEditDlgFonts = ControlEditDlgHarness;

RCPtr<LFontDescriptor> Font(const char16_t* family, int32_t style, float size, bool relative) {
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    font->family = WString(family);
    font->style = style;
    font->size = size;
    font->sizeIsRelative = relative;
    return font;
}

// Along a path the skin's font lies over the application's default, then each control's font over the
// result: the font the path's last control hands to its children.
TEST_F(ControlEditDlgFonts, APathResolvesThroughTheSkinAndEachControl) {
    mainSkin->SetFont(Font(u"Arial", -1, 10.0f, false));
    mainControl->SetFont(Font(u"", -1, 1.5f, true));
    Model({u"group"})->SetFont(Font(u"", 2, 0.0f, false));
    RCPtr<LFontDescriptor> resolved;
    RCPtr<LFontDescriptor> skinFont;
    ResolvePathFont(Path({u"Main", u"mainControl", u"group"}), resolved, skinFont);
    ASSERT_TRUE(resolved && skinFont);
    EXPECT_TRUE(resolved->family == u"Arial");
    EXPECT_EQ(resolved->size, 15.0f);
    EXPECT_EQ(resolved->style, 2);
    EXPECT_TRUE(skinFont->family == u"Arial");
    EXPECT_EQ(skinFont->size, 10.0f);

    // A path that names no application skin resolves nothing.
    RCPtr<LFontDescriptor> untouched;
    ResolvePathFont(Path({u"Nowhere", u"mainControl"}), untouched, skinFont);
    EXPECT_FALSE(untouched);
}

TEST_F(ControlEditDlgFonts, ARunningControlReportsItsOwnFont) {
    const RCPtr<LControl> running = Run(u"mainControl");
    ASSERT_TRUE(running && running->GetFontRef());
    RCPtr<LFontDescriptor> font;
    GetControlFontDescriptor(font, running);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->family == running->GetFontRef()->GetFace());
    EXPECT_EQ(font->size, running->GetFontRef()->GetSize());
    EXPECT_EQ(font->style, running->GetFontRef()->GetStyle());
    GetControlFontDescriptor(font, nullptr);
    EXPECT_TRUE(font->IsDefault());
}

}  // namespace
}  // namespace Orvo::Testing
