/*
 * Tests LClipboard against a fake system clipboard that each fixture installs for its lifetime. A
 * string wrapper is written to the system as text, and any other object is kept in-process while
 * the system holds only a private marker. Reads are cached until the system contents change. The
 * tests also cover a write that fails but still keeps its object, and a SetText that re-enters
 * during a write and is refused with S_FALSE.
 */
#include <gtest/gtest.h>

#include <string>

#include "System/ClipBoard.h"
#include "System/StringWrapper.h"
#include "support/FakeClipboardService.h"

using namespace Orvo;
using Platform::ScopedClipboardService;
using Platform::Testing::FakeClipboardService;

namespace {

class PlainObject : public virtual LRefCountedObject {};

// Returns "<not text>" for null or for any object that is not an LStringWrapper, so a wrong result
// shows in the failure output instead of being dereferenced.
std::u16string TextOf(const ConstRCPtr<LRefCountedObject>& object) {
    const auto* item = dynamic_cast<const LStringWrapper*>(object.Get());
    return item ? std::u16string(item->GetValue().View()) : u"<not text>";
}

std::u16string SystemText(FakeClipboardService& system) {
    std::u16string text;
    return system.GetText(text) == S_OK ? text : u"<none>";
}

}  // namespace

// Members are built in declaration order: the fake, then its installation, then the clipboard.
// They are destroyed in reverse, so the clipboard is released while the fake is still installed.
class Clipboard : public ::testing::Test {
protected:
    FakeClipboardService system;
    ScopedClipboardService installed{system};
    RCPtr<LClipboard> clipboard = LClipboard::Create();
};

TEST_F(Clipboard, EmptyClipboardReadsAsNone) {
    EXPECT_TRUE(clipboard->GetText().IsNull());
}

// A textReads count of 1 after two GetText calls shows the second call came from the cache and
// returned the very same object. A new copy by another program, including one of no text,
// invalidates the cache.
TEST_F(Clipboard, ReadsAnotherProgramsTextOnceUntilTheContentsChange) {
    system.SimulateOtherProgramCopy(u"Caf\u00e9 \U0001F3B8");
    const ConstRCPtr<LRefCountedObject> first = clipboard->GetText();
    const ConstRCPtr<LRefCountedObject> second = clipboard->GetText();
    EXPECT_EQ(TextOf(first), u"Caf\u00e9 \U0001F3B8");
    EXPECT_EQ(first, second);
    EXPECT_EQ(system.textReads, 1);

    system.SimulateOtherProgramCopy(u"next");
    EXPECT_EQ(TextOf(clipboard->GetText()), u"next");
    system.SimulateOtherProgramCopy(std::nullopt);
    EXPECT_TRUE(clipboard->GetText().IsNull());
}

// The item written is returned as the same pointer, and the unchanged read count shows the system
// text was not read back.
TEST_F(Clipboard, StringItemGoesOnAsTextAndReadsBackAsTheSameObject) {
    const RCPtr<LStringWrapper> item = MakeStringWrapper(WString(u"\u00fcber \u20ac"));
    EXPECT_EQ(clipboard->SetText(item), S_OK);
    EXPECT_EQ(SystemText(system), u"\u00fcber \u20ac");
    const int readsBefore = system.textReads;
    EXPECT_EQ(clipboard->GetText(), item);
    EXPECT_EQ(system.textReads, readsBefore);
}

// The object stays only in this process: the system gets a private marker and no text.
TEST_F(Clipboard, OtherObjectIsPrivateAndShowsNoTextToOtherPrograms) {
    const RCPtr<PlainObject> object(new PlainObject);
    EXPECT_EQ(clipboard->SetText(object), S_OK);
    EXPECT_TRUE(system.HoldsPrivateObject());
    EXPECT_FALSE(system.HasText());
    EXPECT_EQ(clipboard->GetText(), object);
}

// E_FAIL is returned, yet later reads still give the object that was offered.
TEST_F(Clipboard, RefusedWriteFailsButKeepsTheObject) {
    system.SetAvailable(false);
    const RCPtr<LStringWrapper> item = MakeStringWrapper(WString(u"kept"));
    EXPECT_EQ(clipboard->SetText(item), E_FAIL);
    EXPECT_EQ(clipboard->GetText(), item);
}

// Availability is toggled between writes, so each result reflects only that write and not an
// earlier failure.
TEST_F(Clipboard, EachWriteReportsItsOwnResult) {
    const RCPtr<PlainObject> object(new PlainObject);
    system.SetAvailable(false);
    EXPECT_EQ(clipboard->SetText(object), E_FAIL);
    system.SetAvailable(true);
    EXPECT_EQ(clipboard->SetText(object), S_OK);
    EXPECT_EQ(clipboard->SetText(MakeStringWrapper(WString(u"x"))), S_OK);
    system.SetAvailable(false);
    EXPECT_EQ(clipboard->SetText(MakeStringWrapper(WString(u"y"))), E_FAIL);
}

// While the system cannot be read, GetText returns the object from the last successful read, even
// though another program has since copied "second". Once readable again, the new text is picked
// up.
TEST_F(Clipboard, UnreadableClipboardHandsBackWhatWasReadLast) {
    system.SimulateOtherProgramCopy(u"first");
    const ConstRCPtr<LRefCountedObject> first = clipboard->GetText();
    system.SimulateOtherProgramCopy(u"second");
    system.SetAvailable(false);
    EXPECT_EQ(clipboard->GetText(), first);
    system.SetAvailable(true);
    EXPECT_EQ(TextOf(clipboard->GetText()), u"second");
}

// Clearing with nullptr returns S_OK even though another program already owns the clipboard. After
// that, reads show the other program's text, and a new write replaces it.
TEST_F(Clipboard, LosingTheClipboardForgetsTheObjectAndReadsTheNewText) {
    const RCPtr<PlainObject> object(new PlainObject);
    ASSERT_EQ(clipboard->SetText(object), S_OK);
    system.SimulateOtherProgramCopy(u"from elsewhere");
    EXPECT_EQ(clipboard->SetText(nullptr), S_OK);
    EXPECT_EQ(TextOf(clipboard->GetText()), u"from elsewhere");
    EXPECT_EQ(clipboard->SetText(MakeStringWrapper(WString(u"again"))), S_OK);
    EXPECT_EQ(SystemText(system), u"again");
}

namespace {

// A system clipboard that, like Windows, tells the previous owner that it lost the clipboard while the
// new contents are being put there.
class ReenteringClipboardService final : public Platform::IClipboardService {
public:
    ReenteringClipboardService(FakeClipboardService& inner, LClipboard& owner) : m_inner(inner), m_owner(owner) {}
    uint32_t GetSequenceNumber() override { return m_inner.GetSequenceNumber(); }
    bool HasText() override { return m_inner.HasText(); }
    bool HoldsPrivateObject() override { return m_inner.HoldsPrivateObject(); }
    ORVORESULT GetText(std::u16string& text) override { return m_inner.GetText(text); }
    // The owner's SetText(nullptr) runs before the text reaches the fake, so it lands while the
    // outer SetText is still in progress. Its result is kept in nestedResult, which stays
    // E_NOTIMPL if this path never runs.
    ORVORESULT SetText(std::u16string_view text) override {
        nestedResult = m_owner.SetText(nullptr);
        return m_inner.SetText(text);
    }
    ORVORESULT SetPrivateObject() override { return m_inner.SetPrivateObject(); }

    ORVORESULT nestedResult = E_NOTIMPL;

private:
    FakeClipboardService& m_inner;
    LClipboard& m_owner;
};

}  // namespace

// The reentering service is installed over the fixture's fake and forwards to it. The nested clear
// must return S_FALSE while the outer write returns S_OK and keeps the item.
TEST_F(Clipboard, NestedSetWhileWritingIsTurnedAway) {
    ReenteringClipboardService reentering(system, *clipboard);
    ScopedClipboardService swap(reentering);
    const RCPtr<LStringWrapper> item = MakeStringWrapper(WString(u"mine"));
    EXPECT_EQ(clipboard->SetText(item), S_OK);
    EXPECT_EQ(reentering.nestedResult, S_FALSE);
    EXPECT_EQ(clipboard->GetText(), item);
    // The guard is down again afterwards.
    EXPECT_EQ(clipboard->SetText(nullptr), S_OK);
}
