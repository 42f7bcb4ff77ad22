/*
 * Checks the notification parameter classes in three ways: the text each gives through ToString,
 * how pooled classes reuse freed memory, and how a handler answers a sender through payload
 * fields. The text table builds each parameter in its own lambda, so every run gets a fresh
 * object. It compares that object's ToString, narrowed to bytes, with a fixed string. The pooling
 * tests compare raw block addresses across release and Create. The answer test sends a cancel
 * request through a distributor to a RecordingClient and reads the flag back afterwards.
 */
#include <gtest/gtest.h>

#include "Notification/CancelArgs.h"
#include "Notification/ConditionsParam.h"
#include "Notification/IndexedDataParam.h"
#include "Notification/KeyParam.h"
#include "Notification/MenuActivationParam.h"
#include "Notification/NotificationDistributor.h"
#include "Notification/PointParam.h"
#include "Notification/TextValidationParams.h"
#include "Notification/ValueParam.h"
#include "ObjectBase/Holder.h"
#include "RecordingClient.h"

namespace Orvo {
namespace {

// Each UTF-16 unit is cast straight to char, so the comparison holds for ASCII text, which every
// expected string in the table is.
std::string Narrow(const WString& text) {
    std::string narrow;
    for (char16_t c : text.View()) {
        narrow += static_cast<char>(c);
    }
    return narrow;
}

// One table row: name becomes the test name, make builds the object anew on each run, and text is
// the expected ToString.
struct TextCase {
    const char* name;
    std::function<ConstRCPtr<LRefCountedObject>()> make;
    std::string text;
};

class ParamText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ParamText, ReadsAsDesigned) { EXPECT_EQ(Narrow(GetParam().make()->ToString()), GetParam().text); }

// The last argument names each case by its name field, so the names must be unique identifiers.
// The wheel rows expect direction 0 to read as down and both 1 and 3 as up. The mouse-button row
// prints only its second and third arguments as the point.
INSTANTIATE_TEST_SUITE_P(
    Table, ParamText,
    ::testing::Values(
        TextCase{"PointWithModifiers", [] { return LPointWithModifiersParam::Create(3, 4, 0x48, 0); },
                 "point(3, 4)  modifiers: 0x00000048"},
        TextCase{"MouseButton", [] { return LMouseButtonParam::Create(1, -2, 5, 0x1, true, 1, 0); },
                 "point(-2, 5)  modifiers: 0x00000001"},
        TextCase{"WheelDown", [] { return LMouseWheelParam::Create(1, 2, 0, 0); },
                 "point(1, 2)  modifiers: 0x00000000  direction: down"},
        TextCase{"WheelUp", [] { return LMouseWheelParam::Create(1, 2, 0, 1); },
                 "point(1, 2)  modifiers: 0x00000000  direction: up"},
        TextCase{"WheelSecondAxis", [] { return LMouseWheelParam::Create(1, 2, 0, 3); },
                 "point(1, 2)  modifiers: 0x00000000  direction: up"},
        TextCase{"Value", [] { return LValueParam::Create(0.5, 50); }, "ValueParam = 0.500000"},
        TextCase{"Conditions", [] { return ConstRCPtr<LRefCountedObject>(new LConditionsParam(1, 3, 2.5, 10)); },
                 "(2.5, 10)"},
        TextCase{"ItemConditions",
                 [] { return ConstRCPtr<LRefCountedObject>(new LItemConditionsParam(4, -1, true, 0, 1, 1, 2)); },
                 "(1, 2)"},
        TextCase{"IndexedDataWithoutData",
                 [] { return ConstRCPtr<LRefCountedObject>(new LIndexedDataParam(nullptr, 7)); },
                 "LIndexedDataParam: Index = 7, Data = "},
        TextCase{"IndexedDataWithValue",
                 [] {
                     // The data is a value parameter; the expected text shows its own ToString,
                     // followed by the outer object's value of 1.
                     return ConstRCPtr<LRefCountedObject>(
                         new LIndexedDataWithValueParam(ConstRCPtr<LRefCountedObject>(new LValueParam(1, 2)), 2, 1));
                 },
                 "LIndexedDataParam: Index = 2, Data = ValueParam = 1.000000 Value = 1.000000"},
        TextCase{"Key", [] { return LKeyParam::Create(KeyCode::FromText(u"Ctrl+VKEY_C"), true); }, "Ctrl+VKEY_C"}),
    [](const auto& info) { return info.param.name; });

TEST(PooledParam, ReleasedBlockIsReusedByTheNextOfItsClass) {
    // Each temporary is released at the end of its statement, so the second Create gets the block
    // that the first one just freed.
    const void* first = LValueParam::Create(0.1, 1).Get();
    const void* second = LValueParam::Create(0.2, 2).Get();
    EXPECT_EQ(first, second);

    auto a = LMouseButtonParam::Create(1, 0, 0, 0, false, 1, 0);
    auto b = LMouseButtonParam::Create(4, 0, 0, 0, false, 4, 0);
    const void* blockA = a.Get();
    const void* blockB = b.Get();
    a = nullptr;
    b = nullptr;
    // Freed blocks come back last in, first out: b was released after a, so the next Create of the
    // class gets b's block.
    EXPECT_EQ(LMouseButtonParam::Create(1, 0, 0, 0, false, 1, 0).Get(), blockB) << "the last freed first";
    EXPECT_NE(blockA, blockB);
}

TEST(PooledParam, UnpooledSubclassOfAPooledClassLivesOnTheHeap) {
    // With five arguments the rest take their defaults; the fields read back show the first
    // argument lands in itemIndex and the fifth in conditions.
    RCPtr<LItemConditionsParam> item(new LItemConditionsParam(3, 1, false, 0, 2));
    EXPECT_EQ(item->itemIndex, 3);
    EXPECT_EQ(item->conditions, 2);
    item = nullptr;  // freed by the heap; the sanitizer reports a mismatch otherwise
    // Default construction is expected to give a zero position.
    RCPtr<LConditionsParam> conditions(new LConditionsParam);
    EXPECT_EQ(conditions->position.x, 0);
}

TEST(AnsweredParam, HandlersAnswerThroughTheFieldsTheSenderReadsAfterwards) {
    Testing::DeliveryLog log;
    auto dialog = Testing::MakeDistributor();
    auto handler = Testing::RecordingClient::Create("handler", log);
    handler->RegisterNotification(dialog, u"NID_DIALOG_CLOSING");
    // The handler answers by getting a writable pointer to the same payload the sender holds and
    // setting cancel on it.
    handler->onReceive = [](auto&, const ConstRCPtr<LNotification>& notification) {
        RCPtr<LCancelArgs> args(ConstRCPtr<LCancelArgs>(notification->payload));
        args->cancel = true;
    };
    // The sender keeps its own pointer to the args, so it can read cancel once Distribute returns;
    // the test expects delivery to have finished inside Distribute.
    RCPtr<LCancelArgs> args(new LCancelArgs);
    dialog->Distribute(LNotification::Create(u"NID_DIALOG_CLOSING", args));
    EXPECT_TRUE(args->cancel);
    handler->UnregisterAllNotifications();

    // The answer fields start at their defaults: valid is true, result is -1, and a null menu
    // gives no item.
    LTextValidationParams validation(u"new", u"old");
    EXPECT_TRUE(validation.valid);
    LSiblingKeyParam sibling(KeyCode::FromVirtualKey(0x09, 0), nullptr);
    EXPECT_EQ(sibling.result, -1);
    LMenuActivationParam* menu = new LMenuActivationParam(nullptr, -1);
    // The raw pointer goes straight into an RCPtr, which takes its first reference.
    RCPtr<LMenuActivationParam> held(menu);
    EXPECT_FALSE(held->GetItem<LTaggableObject>());
}

}  // namespace
}  // namespace Orvo
