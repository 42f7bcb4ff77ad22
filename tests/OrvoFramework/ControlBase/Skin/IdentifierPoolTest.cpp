/*
 * Tests the pools that intern skin identifiers (owner and skin) and control identifiers (owner,
 * skin and name). Get returns the one shared object for equal joined text. Each pool keeps its
 * entries sorted by that text and drops an entry once its holders release it. A control identifier
 * holds its skin identifier, so releasing the control can empty both pools. The fixture's TearDown
 * requires both pools to be empty. Locals in a test body are destroyed before TearDown runs, so
 * each test must leave nothing held elsewhere.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ControlBase/Skin/ControlIdentifier.h"

namespace Orvo {
namespace {

// Copies the text of each skin pool entry in pool order, so tests can compare the whole pool with
// a plain vector.
std::vector<std::u16string> SkinPoolTexts() {
    std::vector<std::u16string> texts;
    const auto& entries = SkinIdentifierPool::GetEntries();
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
        texts.emplace_back(entries[static_cast<uint32_t>(i)]->GetText().View());
    }
    return texts;
}

std::vector<std::u16string> ControlPoolTexts() {
    std::vector<std::u16string> texts;
    const auto& entries = ControlIdentifierPool::GetEntries();
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
        texts.emplace_back(entries[static_cast<uint32_t>(i)]->GetText().View());
    }
    return texts;
}

class IdentifierPoolTest : public ::testing::Test {
protected:
    // Runs after the test body's locals are gone, so a non-zero count means an identifier leaked
    // or a released one stayed in the pool.
    void TearDown() override {
        EXPECT_EQ(SkinIdentifierPool::GetEntries().GetCount(), 0);
        EXPECT_EQ(ControlIdentifierPool::GetEntries().GetCount(), 0);
    }
};

TEST_F(IdentifierPoolTest, SkinIdentifiersAreSharedPerText) {
    RCPtr<LSkinIdentifier> knob = LSkinIdentifier::Get(u"Framework.Button", u"Knob");
    EXPECT_EQ(LSkinIdentifier::Get(u"Framework.Button", u"Knob"), knob);
    // The empty owner is written as "-App-", as the next check shows.
    EXPECT_TRUE(knob->ToString() == u"Framework.Button:Knob");
    // The internal count is 1 even though the pool was asked for this text twice.
    EXPECT_EQ(knob->GetInternalReferenceCount(), 1);
    RCPtr<LSkinIdentifier> app = LSkinIdentifier::Get(u"", u"Main");
    EXPECT_TRUE(app->ToString() == u"-App-:Main");
    EXPECT_TRUE(knob->Equals(LSkinIdentifier::Get(u"Framework.Button", u"Knob").Get()));
    EXPECT_FALSE(knob->Equals(nullptr));
}

// Identifiers are pooled by their joined text, so "A" + "B:C" and "A:B" + "C" both give "A:B:C".
// The owner is that of the first caller.
TEST_F(IdentifierPoolTest, EqualTextsAreOneIdentifierWhateverTheSplit) {
    RCPtr<LSkinIdentifier> first = LSkinIdentifier::Get(u"A", u"B:C");
    RCPtr<LSkinIdentifier> second = LSkinIdentifier::Get(u"A:B", u"C");
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->GetOwner() == u"A");
}

TEST_F(IdentifierPoolTest, SkinPoolStaysSortedAndDropsReleasedIdentifiers) {
    RCPtr<LSkinIdentifier> b = LSkinIdentifier::Get(u"B", u"x");
    RCPtr<LSkinIdentifier> a = LSkinIdentifier::Get(u"A", u"x");
    RCPtr<LSkinIdentifier> c = LSkinIdentifier::Get(u"C", u"x");
    EXPECT_EQ(SkinPoolTexts(), (std::vector<std::u16string>{u"A:x", u"B:x", u"C:x"}));
    // Releasing the only holder must take "B:x" out of the pool at once, while the remaining
    // entries keep their order.
    b = nullptr;
    EXPECT_EQ(SkinPoolTexts(), (std::vector<std::u16string>{u"A:x", u"C:x"}));
    RCPtr<LSkinIdentifier> again = LSkinIdentifier::Get(u"B", u"x");
    EXPECT_EQ(again->GetReferenceCount(), 2);
}

// Two rounds request the same ten names in the same order, so held[i] and held[i + 10] must be the
// same object. The pool must hold exactly ten sorted entries.
TEST_F(IdentifierPoolTest, ManyIdentifiersKeepOrderAndUniqueness) {
    std::vector<RCPtr<LSkinIdentifier>> held;
    for (int32_t round = 0; round < 2; ++round) {
        for (int32_t i : {5, 1, 9, 3, 7, 0, 8, 2, 6, 4}) {
            held.push_back(LSkinIdentifier::Get(u"Owner", WString(std::to_string(i).c_str())));
        }
    }
    EXPECT_EQ(SkinPoolTexts().size(), 10u);
    const std::vector<std::u16string> texts = SkinPoolTexts();
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(held[i], held[i + 10]);
    }
}

// An empty control name gives null, and no skin identifier may be left behind from building it.
TEST_F(IdentifierPoolTest, ControlIdentifierNeedsAName) {
    EXPECT_FALSE(LControlIdentifier::Get(u"Framework.Button", u"Default", u""));
    EXPECT_EQ(ControlIdentifierPool::GetEntries().GetCount(), 0);
    EXPECT_EQ(SkinIdentifierPool::GetEntries().GetCount(), 0);
}

// The order compares UTF-16 code units, so "A" (0x41) sorts before "a" (0x61). All four control
// identifiers share one skin identifier.
TEST_F(IdentifierPoolTest, ControlIdentifiersAreSharedAndOrderedByText) {
    RCPtr<LControlIdentifier> b = LControlIdentifier::Get(u"Owner", u"Skin", u"b");
    RCPtr<LControlIdentifier> a = LControlIdentifier::Get(u"Owner", u"Skin", u"a");
    RCPtr<LControlIdentifier> c = LControlIdentifier::Get(u"Owner", u"Skin", u"c");
    RCPtr<LControlIdentifier> upper = LControlIdentifier::Get(u"Owner", u"Skin", u"A");
    EXPECT_EQ(LControlIdentifier::Get(u"Owner", u"Skin", u"b"), b);
    EXPECT_EQ(ControlPoolTexts(),
              (std::vector<std::u16string>{u"Owner:Skin:A", u"Owner:Skin:a", u"Owner:Skin:b", u"Owner:Skin:c"}));
    EXPECT_EQ(a->GetSkin(), b->GetSkin());
    EXPECT_EQ(SkinIdentifierPool::GetEntries().GetCount(), 1);
    RCPtr<LControlIdentifier> app = LControlIdentifier::Get(u"", u"Main", u"ok");
    EXPECT_TRUE(app->ToString() == u"-App-:Main:ok");
}

// Dropping the last holder empties both pools. A fresh Get then builds a new identifier whose
// internal count starts again at 1.
TEST_F(IdentifierPoolTest, ReleasedControlIdentifierLeavesThePoolWithItsSkin) {
    RCPtr<LControlIdentifier> id = LControlIdentifier::Get(u"O", u"S", u"n");
    id = nullptr;
    EXPECT_EQ(ControlIdentifierPool::GetEntries().GetCount(), 0);
    EXPECT_EQ(SkinIdentifierPool::GetEntries().GetCount(), 0);
    id = LControlIdentifier::Get(u"O", u"S", u"n");
    EXPECT_EQ(id->GetInternalReferenceCount(), 1);
}

}  // namespace
}  // namespace Orvo
