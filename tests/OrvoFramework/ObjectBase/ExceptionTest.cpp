/*
 * Checks the messages of framework exceptions and the standard types they derive from. A message
 * joins its parts with " : ": the kind, the detail, the qualified function, the file named from
 * the source root, and finally "Line n". The helpers below run a throwing callable and cut the
 * file part back out of its message. The tests check QualifiedFunctionName on signatures written
 * by both g++ and clang, and FormatResult on result codes. They also check which standard type
 * each Throw function raises, and that a copied exception holds its own copy of the text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ObjectBase/Exception.h"
#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/ArrayUtils.h"

using namespace Orvo;

namespace {

// Both methods throw from a member of a type in the anonymous namespace, which gives the function
// name that the tests look for.
struct Widget {
    void Initialize(int) { ORVO_THROW_NULL_POINTER("Child Control Not Found"); }
    void Check(ORVORESULT result) { ORVO_THROW_IF_FAILED(result); }
};

template <class T>
struct Box {
    // A member of a class template, so the reported function carries a template binding.
    void Fail() const { ORVO_THROW_OUT_OF_RANGE(""); }
};

// Returns what() of any std::exception thrown; if nothing is thrown it returns a marker string, so
// a failing expectation shows readable text.
template <class F>
std::string MessageOf(F&& throwing) {
    try {
        throwing();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// The file part of a message: what stands between the function and "Line n".
std::string FileOf(const std::string& message) {
    const size_t line = message.rfind(" : Line ");
    const size_t file = message.rfind(" : ", line - 1) + 3;
    return message.substr(file, line - file);
}

// Has no Undo of its own, so calling Undo reaches the base implementation in the library source.
class LPlainObject : public virtual LRefCountedObject {};

}  // namespace

class FormatResultCase : public ::testing::TestWithParam<std::pair<ORVORESULT, const char*>> {};
// S_OK prints as "0", not eight digits, which shows that no padding is added.
TEST_P(FormatResultCase, PrintsTheCodeInLowerCaseHexWithoutPadding) {
    EXPECT_EQ(FormatResult(GetParam().first), GetParam().second);
}
INSTANTIATE_TEST_SUITE_P(Table, FormatResultCase,
                         ::testing::Values(std::make_pair(S_OK, "ORVORESULT = 0"),
                                           std::make_pair(S_FALSE, "ORVORESULT = 1"),
                                           std::make_pair(E_FAIL, "ORVORESULT = 80004005"),
                                           std::make_pair(E_INVALIDARG, "ORVORESULT = 80070057")));

TEST(ExceptionMessage, JoinsKindDetailFunctionFileAndLine) {
    const std::string message = MessageOf([] {
        ORVO_THROW_LOGIC_ERROR(std::string("some ") + "text");
    });
    // 26 is the length of "Logic Error : some text : ", so the function name must start right
    // after it.
    EXPECT_EQ(message.substr(0, 26), "Logic Error : some text : ");
    EXPECT_NE(message.find(" : " + std::string(__FILE__) + " : Line "), std::string::npos);
    EXPECT_EQ(message.find("  "), std::string::npos);
}

// Wherever the tree is built, a message names its file from the source root: a source of the framework's
// library, a framework header compiled into its caller, and the caller itself.
TEST(ExceptionMessage, NamesTheFileFromTheSourceRoot) {
    const RCPtr<LPlainObject> object(new LPlainObject);
    // Undo on an object with no override of its own throws from the library source file.
    EXPECT_EQ(FileOf(MessageOf([&] { object->Undo(); })), "OrvoFramework/ObjectBase/RefCountedObject.cpp");
    Array<int> one;
    one.Add(1);
    // Sorting a one-element array with a count of 2 throws from inside the header, and the message
    // names the header rather than this file.
    EXPECT_EQ(FileOf(MessageOf([&] { ArrayUtils::Sort(one, 2, std::less<int>()); })),
              "OrvoFramework/Utilities/Storage/ArrayUtils.h");
    EXPECT_EQ(FileOf(MessageOf([] { ORVO_THROW_RUNTIME_ERROR(""); })),
              "tests/OrvoFramework/ObjectBase/ExceptionTest.cpp");
}

TEST(ExceptionMessage, NamesTheQualifiedFunctionWithoutReturnTypeOrParameters) {
    const std::string message = MessageOf([] { Widget().Initialize(1); });
    const std::string expectedStart = "Runtime Error : Null Pointer : Child Control Not Found : ";
    ASSERT_EQ(message.substr(0, expectedStart.size()), expectedStart);
    // The anonymous namespace must come out in the {anonymous} form.
    EXPECT_NE(message.find("{anonymous}::Widget::Initialize : "), std::string::npos) << message;
    EXPECT_EQ(message.find("void "), std::string::npos) << message;
    EXPECT_EQ(message.find("(int)"), std::string::npos) << message;
}

TEST(ExceptionMessage, TemplateFunctionsKeepTheirTemplateArguments) {
    const std::string message = MessageOf([] { Box<int>().Fail(); });
    // rfind with a start of 0 only tests for a prefix: it returns 0 exactly when the message
    // begins with the text.
    EXPECT_EQ(message.rfind("Out of Range : ", 0), 0u) << message;
    // g++ names the class "Box<T>", clang "Box<int>"; the bindings read alike from both.
    EXPECT_NE(message.find("::Fail [with T = int] : "), std::string::npos) << message;
    EXPECT_NE(message.find("::Box<"), std::string::npos) << message;
}

// Signatures as g++ and clang write them: the same name and bindings come out of either.
class QualifiedFunctionNameCase : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};
TEST_P(QualifiedFunctionNameCase, DropsReturnTypeAndParametersAndKeepsBindingsInOneForm) {
    EXPECT_EQ(QualifiedFunctionName(GetParam().first), GetParam().second);
}
// The bracketed bindings get a "with" prefix, and commas between bindings become semicolons, while
// commas inside template arguments stay. "(anonymous namespace)" becomes "{anonymous}" everywhere,
// and the brackets of operator[] are not taken for a parameter list.
INSTANTIATE_TEST_SUITE_P(
    Table, QualifiedFunctionNameCase,
    ::testing::Values(
        std::make_pair("void {anonymous}::Widget::Initialize(int)", "{anonymous}::Widget::Initialize"),
        std::make_pair("void (anonymous namespace)::Widget::Initialize(int)", "{anonymous}::Widget::Initialize"),
        std::make_pair("void Box<T>::Fail() const [with T = int]", "Box<T>::Fail [with T = int]"),
        std::make_pair("void Box<int>::Fail() const [T = int]", "Box<int>::Fail [with T = int]"),
        std::make_pair("T N::twice(T) [with T = double; int K = 3]", "N::twice [with T = double; int K = 3]"),
        std::make_pair("T N::twice(T) [T = double, K = 3]", "N::twice [with T = double; K = 3]"),
        std::make_pair("void Q<std::pair<int, int>>::Put(const T &) [T = std::pair<int, int>]",
                       "Q<std::pair<int, int>>::Put [with T = std::pair<int, int>]"),
        std::make_pair("T Q<(anonymous namespace)::Item>::Take() [T = (anonymous namespace)::Item]",
                       "Q<{anonymous}::Item>::Take [with T = {anonymous}::Item]"),
        std::make_pair("int& Grid::operator[](int)", "Grid::operator[]")));

TEST(ExceptionMessage, FailedResultCarriesTheFormattedCode) {
    const std::string message = MessageOf([] { Widget().Check(E_FAIL); });
    EXPECT_EQ(message.rfind("Failed Result : ORVORESULT = 80004005 : ", 0), 0u) << message;
    // Like S_OK, S_FALSE is not treated as a failure.
    EXPECT_NO_THROW(Widget().Check(S_FALSE));
    EXPECT_NO_THROW(Widget().Check(S_OK));
}

TEST(ExceptionMessage, EndsWithTheFileAndLine) {
    // The throw sits on the next line, so __LINE__ + 1 is the line the message must end with.
    const int line = __LINE__ + 1;
    const std::string message = MessageOf([] { ORVO_THROW_RUNTIME_ERROR(""); });
    const std::string tail = std::string(" : ") + __FILE__ + " : Line " + std::to_string(line);
    ASSERT_GE(message.size(), tail.size());
    EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
    EXPECT_EQ(message.rfind("Runtime Error : ", 0), 0u);
}

TEST(ExceptionKinds, RuntimeStringMessageIsKeptExactly) {
    try {
        // Called directly with a finished message, the function keeps it word for word and adds no
        // function, file or line.
        ThrowLogicError(std::string("Logic Error : ") + "text" + " : F : file : Line 1");
        FAIL();
    } catch (const Exception<std::logic_error>& e) {
        EXPECT_STREQ(e.what(), "Logic Error : text : F : file : Line 1");
        // What returns the same text as what.
        EXPECT_STREQ(e.What(), e.what());
    }
}

TEST(ExceptionKinds, BadAllocAlwaysSaysBadAllocation) {
    try {
        // Whatever text is passed in, both what and What report "bad allocation". The dynamic_cast
        // shows that the object is also an ExceptionBase.
        ThrowBadAlloc("Bad Alloc : anything");
        FAIL();
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
        ASSERT_NE(dynamic_cast<const ExceptionBase*>(&e), nullptr);
        EXPECT_STREQ(dynamic_cast<const ExceptionBase*>(&e)->What(), "bad allocation");
    }
}

TEST(ExceptionKinds, EachThrowFunctionThrowsItsStandardType) {
    EXPECT_THROW(ThrowOutOfRange("x"), std::out_of_range);
    EXPECT_THROW(ThrowDomainError("x"), std::domain_error);
    EXPECT_THROW(ThrowInvalidArgument("x"), std::invalid_argument);
    EXPECT_THROW(ThrowRuntimeError("x"), std::runtime_error);
    EXPECT_THROW(ThrowFailedResult("x"), FailedResultException);
    // The same exception is caught both as FailedResultException and as ExceptionBase.
    EXPECT_THROW(ThrowFailedResult("x"), ExceptionBase);
}

TEST(ExceptionKinds, CopiesDuplicateTheMessage) {
    const Exception<FailedResultException> original(std::string("Failed Result : x"));
    const Exception<FailedResultException> copy(original);
    EXPECT_STREQ(copy.what(), "Failed Result : x");
    // The copy's text lives in different storage from the original's, so each exception owns its
    // own message.
    EXPECT_NE(copy.what(), original.what());
}
