/*
 * Checks how a look's text descriptor writes itself with ToString. The text is the encoded layout
 * record, a colon and the foreground part's name, followed by font fields only when the font is
 * not the default. The descriptor keeps its own copy of a font passed to it.
 */
#include "ControlBase/LookTextDescriptor.h"

#include <gtest/gtest.h>

namespace Orvo {
namespace {

ConstRCPtr<LVisualPartDescriptor> Foreground() {
    return LVisualPartDescriptor::CreateNamedImagePart(WString(u"LtdText"), NamedRect{WString(u"ltd.png"), 0, 0, 8, 8},
                                                       RESIZE_STRETCH, nullptr, 1.0f, NamedRect());
}

TEST(LookTextDescriptor, DefaultFontGivesTheShortTextForm) {
    TextLayoutRecord record;
    record.leftRel = 1.0f;  // 0x3F800000: bytes 00 00 80 3F
    record.leftAbs = 2;
    RCPtr<LLookTextDescriptor> text(new LLookTextDescriptor(record, Foreground(), nullptr));
    // A null font argument still yields a default font descriptor.
    ASSERT_TRUE(text->fontDescriptor);
    EXPECT_TRUE(text->fontDescriptor->IsDefault());
    const WString form = text->ToString();
    EXPECT_TRUE(form == u"AACAPwIAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==:LtdText")
        << form.ToUTF8().GetString();
}

TEST(LookTextDescriptor, RelativeFlagWithoutSizeKeepsTheShortForm) {
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    // The relative-size flag alone does not make the font non-default, so no font section is
    // written.
    font->sizeIsRelative = true;
    RCPtr<LLookTextDescriptor> text(new LLookTextDescriptor(TextLayoutRecord(), Foreground(), font));
    const WString form = text->ToString();
    // 56 encoded characters, one colon and the seven characters of LtdText: no font fields follow.
    EXPECT_EQ(form.GetLength(), 56u + 1u + 7u);
    EXPECT_TRUE(form.EndsWith(WString(u"==:LtdText")));
}

TEST(LookTextDescriptor, OtherFontIsCopiedAndWrittenAfterThePart) {
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    font->family = WString(u"Nunito");
    font->size = 12.5f;
    RCPtr<LLookTextDescriptor> text(new LLookTextDescriptor(TextLayoutRecord(), Foreground(), font));
    // The descriptor holds a copy of the font, so the caller's later change to family must not
    // appear in the output.
    EXPECT_NE(text->fontDescriptor.Get(), font.Get());
    font->family = WString(u"Changed");
    const WString form = text->ToString();
    EXPECT_TRUE(form.EndsWith(WString(u":LtdText:Nunito:-1:12.5:0::-1:-1"))) << form.ToUTF8().GetString();
}

}  // namespace
}  // namespace Orvo
