// Truncated and mutated skins and string-table documents: each parse ends with S_OK or E_FAIL, never a
// crash, and never leaves a look pending. Deterministic and bounded (a few thousand documents).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/XmlSkinStorageBackend.h"

namespace Orvo {
namespace {

// A base skin document that covers colorizers with 0x-prefixed and plain colour values, a tiled
// part and an image part, a look with client, text and non-client parts, a look list, a font
// translation and nested controls with an escaped create parameter.
constexpr const char* kBaseSkins = R"(<Skins><Application Name="F"/>
<Colorizers><Colorizer Name="fzC" ColorType="LinearGradient" Color="0xFF112233" GradientEndColor="80FFFFFF"
 GradientStartX="0" GradientStartY="0" GradientEndX="1" GradientEndY="1"/></Colorizers>
<Parts><Part Name="fzP" Width="0x10" Height="9" ResizeType="Tile" ColorizerName="fzC"/>
<Part Name="fzI" Width="4" Height="4" ResizeType="Center" ImageFile="A.png" ImageLocX="1" ImageLocY="2"
 ColorizerMaskFile="" MaskLocX="0" MaskLocY="0"/></Parts>
<Looks><Look Name="fzL"><ClientPart Name="fzP" OffsetLeft="1" OffsetTop="1" OffsetRight="1" OffsetBottom="1"/>
<TextProperties TextLeftRel="0" TextLeftAbs="0" TextRightRel="1" TextRightAbs="0" TextHAlign="0.5" TextTopRel="0"
 TextTopAbs="0" TextBottomRel="1" TextBottomAbs="0" TextVAlign="0.5" TextForegroundPart="fzP"/>
<NonClientParts Name="fzN"><NonClientPart Name="fzP" OffsetLeft="0" Width="3"/></NonClientParts></Look></Looks>
<LookLists><LookList Name="fzList" NumLooks="2"><Look Name="fzL" Index="1"/></LookList></LookLists>
<Skin Name="Main" FontName="Sans" FontSize="9"><FontLocale LCID="9"/><FontXLat Name="Sans" XLat="Serif"/>
<SubControl Class="Framework.Panel" Name="p" LayoutOrder="1" XPositionToControl="Client"><Skin Name="Panel">
<SubControl Class="Framework.Button" Name="b" FontName="Sans" FontSize="2"><Skin Name="Btn" LookList="fzList"/>
<CreateParamList><CreateParam ID="T" Type="String">a&amp;b</CreateParam></CreateParamList></SubControl>
</Skin></SubControl></Skin></Skins>)";

// A base string-table document with an escaped entity in its text and an Application element.
constexpr const char* kBaseStrings = R"(<T><StringTable ID="A|b"><String ID="S"><Locale LCID="0x409">x&lt;y</Locale>
</String></StringTable><Application Name="G"/></T>)";

// A small deterministic generator, so a failure names its iteration.
class Random {
public:
    // The next three shifts form a xorshift32 step; a state of zero would stay zero, and the seed
    // used below is not zero.
    explicit Random(uint32_t start) : m_state(start) {}
    uint32_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // A bound of 0 gives 0 instead of a division by zero.
    size_t Below(size_t bound) { return bound == 0 ? 0 : Next() % bound; }

private:
    uint32_t m_state;
};

// Makes 1 to 4 random edits: cut the text at a point, overwrite one byte, insert a fragment from
// kInserts, or erase 1 to 20 bytes. The loop ends early once the text is empty.
std::string Mutate(const std::string& start, Random& random) {
    std::string text = start;
    const char* const kInserts[] = {"<SubControl Class=\"X\" Name=\"y\">", "</SubControl>", "<Skin Name=\"s\">",
                                    "</Skin>", "<Look Name=\"fzL\">", "</Look>", "<Looks>", "<LookLists>",
                                    "<LookList Name=\"q\" NumLooks=\"0xFFFF\">", " Index=\"99\"", "&amp;",
                                    "<CreateParam ID=\"\" Type=\"Real\">", "<Locale LCID=\"0x\">", "\xC3",
                                    "<NonClientParts>", "</NonClientParts>", " NumLooks=\"-1\""};
    const size_t edits = 1 + random.Below(4);
    for (size_t i = 0; i < edits && !text.empty(); ++i) {
        const size_t at = random.Below(text.size());
        switch (random.Below(4)) {
            case 0:
                text.resize(at);  // truncate
                break;
            case 1:
                text[at] = static_cast<char>(random.Next());
                break;
            case 2:
                text.insert(at, kInserts[random.Below(std::size(kInserts))]);
                break;
            default:
                text.erase(at, 1 + random.Below(20));
                break;
        }
    }
    return text;
}

TEST(XmlSkinFuzzTest, MutatedDocumentsFailCleanlyOrRead) {
    // A fixed seed makes all 1500 documents the same on every run, so the iteration number printed
    // on failure finds the case again.
    Random random(0x5EED1234u);
    for (int iteration = 0; iteration < 1500; ++iteration) {
        // Every third iteration (0, 3, 6, ...) mutates the string-table document; the rest mutate
        // the skin document.
        const bool strings = iteration % 3 == 0;
        const std::string text = Mutate(strings ? kBaseStrings : kBaseSkins, random);
        XmlSkinStorageBackend backend(WString(u"Fuzz"));
        backend.SetFolder(WString(u"::"));
        // One time in three the text is fed in pieces of 1 to 9 bytes; otherwise the piece size is
        // 0.
        const size_t piece = random.Below(3) == 0 ? 1 + random.Below(9) : 0;
        const ORVORESULT result = backend.Parse(text.data(), text.size(), piece);
        ASSERT_TRUE(result == S_OK || result == E_FAIL) << iteration;
        // A parse must clear the pending look whether it succeeds or fails.
        ASSERT_FALSE(LLookDescriptor::GetPendingLook()) << iteration;
    }
}

TEST(XmlSkinFuzzTest, EveryTruncationOfTheBaseDocumentFailsCleanlyOrReads) {
    const std::string start = kBaseSkins;
    // Tests every third prefix length from 0; any prefix shorter than the whole document is
    // expected to fail.
    for (size_t length = 0; length <= start.size(); length += 3) {
        XmlSkinStorageBackend backend(WString(u"Fuzz"));
        const ORVORESULT result = backend.Parse(start.data(), length);
        ASSERT_TRUE(result == (length == start.size() ? S_OK : E_FAIL)) << length;
    }
}

}  // namespace
}  // namespace Orvo
