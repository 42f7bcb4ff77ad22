/*
 * Tests XNode, a tree of plist dict, array and value nodes. Find resolves dotted and indexed key
 * paths and can create, create as volatile, or remove what it reaches. Children can be shared by
 * several containers through reference counts. Changes set dirty marks that climb to the root. The
 * reader accepts plist text and reports errors to stderr and to an optional error node. The
 * writer's flags add the document header, state attributes and volatile nodes. SaveFile writes
 * CRLF files with the header, returns an errno value on failure and leaves an existing file intact
 * when a save fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "System/XNode.h"
#include "support/StandInProgram.h"

using Orvo::XNode;

namespace {

using NodePtr = std::unique_ptr<XNode>;

// Wraps Parse with the source name "test" and no error node. A parse failure gives a null pointer,
// and the unique_ptr owns the root otherwise.
NodePtr ParseText(const std::string& text) { return NodePtr(XNode::Parse(text.data(), text.size(), "test", nullptr)); }

// Collects the writer's pieces.
class StringOutput : public XNode::Output {
public:
    // Returning the full length tells the writer that every byte was taken.
    int32_t Write(const char* bytes, size_t length) override {
        text.append(bytes, length);
        return static_cast<int32_t>(length);
    }
    std::string text;
};

// Write returns 0 on success; any other value fails the calling test here.
std::string WriteText(const XNode& node, uint32_t flags) {
    StringOutput output;
    EXPECT_EQ(node.Write(output, flags), 0);
    return output.text;
}

// Reads in binary mode so the CR LF line ends written by SaveFile reach the comparison unchanged.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// SaveFile ends lines with CR LF, while Write into a string output ends them with LF, as the
// writing tests show.
const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\r\n"
    "<plist version=\"1.0\">\r\n";

}  // namespace

// ---- Key paths ----

class KeyMatching : public ::testing::TestWithParam<const char*> {};

// '@' and '`' differ only in bit 0x20, as do the letter cases, so all these spellings name the
// stored key. Leading and doubled dots are skipped.
TEST_P(KeyMatching, FindsAKeyThatDiffersOnlyInBit0x20) {
    NodePtr root(new XNode(nullptr, XNode::TYPE_DICT));
    XNode* stored = root->Find("1_0_0.CurrentSkinIndex@", XNode::FIND_CREATE);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(root->Find(GetParam()), stored);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyMatching,
                         ::testing::Values("1_0_0.CurrentSkinIndex@", "1_0_0.currentskinindex@",
                                           "1_0_0.CURRENTSKININDEX`", ".1_0_0..CurrentSkinIndex@"));

// A path through a non-container ("a.b", "a[0]" on an integer) finds nothing without creating. An
// empty or null path returns the node itself.
TEST(XNodeFind, MissingKeyWithoutCreateGivesNoneAndChangesNothing) {
    NodePtr root(ParseText("<dict><key>a</key><integer>1</integer></dict>"));
    EXPECT_EQ(root->Find("b"), nullptr);
    EXPECT_EQ(root->Find("a.b"), nullptr);
    EXPECT_EQ(root->Find("a[0]"), nullptr);
    EXPECT_EQ(root->GetChildCount(true), 1);
    EXPECT_FALSE(root->IsDirty());
    EXPECT_EQ(root->Find(""), root.get());
    EXPECT_EQ(root->Find(nullptr), root.get());
}

// Creating index 2 fills indexes 0 to 2 with empty dicts in a new array. Later parts of a path can
// then create inside any of those elements.
TEST(XNodeFind, CreatingAnIndexedMissingKeyMakesAnArrayOfDicts) {
    NodePtr root(new XNode(nullptr, XNode::TYPE_DICT));
    XNode* third = root->Find("list[2]", XNode::FIND_CREATE);
    XNode* list = root->Find("list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetType(), XNode::TYPE_ARRAY);
    ASSERT_EQ(list->GetChildCount(true), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->GetChild(i)->GetType(), XNode::TYPE_DICT);
    }
    EXPECT_EQ(third, list->GetChild(2));
    EXPECT_EQ(root->Find("LIST[2]"), third);
    XNode* name = root->Find("list[1].name", XNode::FIND_CREATE);
    EXPECT_EQ(name, list->GetChild(1)->GetChild(0));
}

// A key part applied to an array turns it into a dict. Its three integers are dropped, and the new
// child is the only one.
TEST(XNodeFind, CreatingAKeyInsideAnArrayTurnsItIntoADict) {
    NodePtr root(ParseText("<dict><key>a</key><array><integer>1</integer><integer>2</integer><integer>3</integer>"
                           "</array></dict>"));
    XNode* created = root->Find("a.b", XNode::FIND_CREATE);
    XNode* a = root->Find("a");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(a->GetType(), XNode::TYPE_DICT);
    ASSERT_EQ(a->GetChildCount(true), 1);
    EXPECT_EQ(a->GetChild(0), created);
    EXPECT_EQ(created->GetKey(), "b");
    EXPECT_TRUE(root->IsDirty());
}

// With the volatile flag only the array elements and the final leaf are marked. Intermediate
// containers a and b stay persistent.
TEST(XNodeFind, VolatileCreationMarksTheLeafAndTheElementsOnly) {
    NodePtr root(new XNode(nullptr, XNode::TYPE_DICT));
    XNode* leaf = root->Find("a.b[1]", XNode::FIND_CREATE_VOLATILE);
    XNode* a = root->Find("a");
    XNode* b = root->Find("a.b");
    EXPECT_FALSE(a->IsVolatile());
    EXPECT_FALSE(b->IsVolatile());
    EXPECT_TRUE(b->GetChild(0)->IsVolatile());
    EXPECT_TRUE(leaf->IsVolatile());
    EXPECT_TRUE(root->Find("a.c", XNode::FIND_CREATE_VOLATILE)->IsVolatile());
}

TEST(XNodeFind, RemoveFlagTakesTheNodeOutOfItsContainer) {
    NodePtr root(ParseText("<dict><key>a</key><dict><key>x</key><string>1</string><key>y</key>"
                           "<string>2</string></dict></dict>"));
    // FIND_REMOVE returns null after detaching the node; the sibling remains.
    EXPECT_EQ(root->Find("a.x", XNode::FIND_REMOVE), nullptr);
    EXPECT_EQ(root->Find("a.x"), nullptr);
    ASSERT_NE(root->Find("a.y"), nullptr);
    EXPECT_EQ(root->Find("a")->GetChildCount(true), 1);
    EXPECT_TRUE(root->IsDirty());
}

TEST(XNodeFind, IndexBeyondTheLargestCountIsNotFound) {
    NodePtr root(new XNode(nullptr, XNode::TYPE_DICT));
    // The index exceeds any count the node allows, so creation gives up and returns null.
    EXPECT_EQ(root->Find("a[99999999999]", XNode::FIND_CREATE), nullptr);
}

// ---- Nodes ----

TEST(XNodeTree, ANodeHeldByTwoContainersLivesUntilBothLetGo) {
    NodePtr first(new XNode(nullptr, XNode::TYPE_ARRAY));
    NodePtr second(new XNode(nullptr, XNode::TYPE_DICT));
    // Passing a parent to the constructor adds the node to that container. AddChild then gives it
    // a second reference and a second parent.
    XNode* shared = new XNode(first.get(), XNode::TYPE_STRING);
    second->AddChild(shared);
    EXPECT_EQ(shared->GetReferenceCount(), 2);
    EXPECT_EQ(shared->GetParentCount(), 2);
    // Deleting one container releases only its reference, and the remaining parent becomes parent
    // 0.
    first.reset();
    EXPECT_EQ(shared->GetReferenceCount(), 1);
    EXPECT_EQ(shared->GetParent(0), second.get());
    second->RemoveChild(shared);  // deletes it; the sanitizer would see a leak or a double free
    EXPECT_EQ(second->GetChildCount(true), 0);
}

TEST(XNodeTree, ArraySizeRefusesANegativeCountAndShrinksFromTheEnd) {
    NodePtr array(ParseText("<array><string>a</string><string>b</string><string>c</string></array>"));
    // A negative size is refused without changing the children or the dirty mark.
    EXPECT_FALSE(array->SetArraySize(-1));
    EXPECT_EQ(array->GetChildCount(true), 3);
    EXPECT_FALSE(array->IsDirty());
    EXPECT_TRUE(array->SetArraySize(1));
    ASSERT_EQ(array->GetChildCount(true), 1);
    EXPECT_EQ(array->GetChild(0)->GetText(), "a");
    // Growing leaves the new slots empty, so GetChild returns null for index 2.
    EXPECT_TRUE(array->SetArraySize(3));
    EXPECT_EQ(array->GetChild(2), nullptr);
}

TEST(XNodeTree, DirtyMarksClimbToTheRootAndParsingClearsThem) {
    NodePtr root(ParseText("<dict><key>a</key><dict><key>b</key><integer>1</integer></dict>"
                           "<key>c</key><integer>2</integer></dict>"));
    XNode* b = root->Find("a.b");
    XNode* c = root->Find("c");
    EXPECT_FALSE(root->IsDirty());
    // Setting the value it already has does not mark anything dirty.
    b->SetInteger(1);
    EXPECT_FALSE(root->IsDirty());
    // A real change marks the node and each ancestor. Sibling c is not marked.
    b->SetInteger(5);
    EXPECT_TRUE(b->IsDirty());
    EXPECT_TRUE(root->Find("a")->IsDirty());
    EXPECT_TRUE(root->IsDirty());
    EXPECT_FALSE(c->IsDirty());
    // Clearing the mark on the root also clears it on descendants.
    root->SetDirty(false);
    EXPECT_FALSE(b->IsDirty());
}

// Creates a 20000-level chain; the test passes only if both creation and the unique_ptr's deletion
// at scope end finish without exhausting the stack. The path ends with a dot, which is skipped
// like the doubled dots above.
TEST(XNodeTree, ADeepTreeIsDeletedWithoutRecursion) {
    NodePtr root(new XNode(nullptr, XNode::TYPE_DICT));
    std::string path;
    for (int i = 0; i < 20000; ++i) {
        path += "k.";
    }
    ASSERT_NE(root->Find(path.c_str(), XNode::FIND_CREATE), nullptr);
}

// ---- Reading ----

struct ValueCase {
    const char* element;
    uint32_t type;
    int32_t integer;
    bool boolean;
};

class ValueReading : public ::testing::TestWithParam<ValueCase> {};

// Each element is the value of key "v" in a dict. GetInteger on a bool and GetBool on an integer
// both give the zero value.
TEST_P(ValueReading, ReadsTheElementText) {
    NodePtr root(ParseText(std::string("<dict><key>v</key>") + GetParam().element + "</dict>"));
    ASSERT_NE(root, nullptr);
    XNode* value = root->Find("v");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetType(), GetParam().type);
    EXPECT_EQ(value->GetInteger(), GetParam().integer);
    EXPECT_EQ(value->GetBool(), GetParam().boolean);
}

// Integers are read like C literals: a leading 0 means octal (010 → 8) and 0x means hex (0x10 →
// 16). Out-of-range values clamp to INT32_MAX. Character references are decoded before the number
// is read (1&#50;3 → 123). Bool element names ignore case and may be written empty or with a
// closing tag.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueReading,
    ::testing::Values(ValueCase{"<integer>010</integer>", XNode::TYPE_INTEGER, 8, false},
                      ValueCase{"<integer>0x10</integer>", XNode::TYPE_INTEGER, 16, false},
                      ValueCase{"<integer>-42</integer>", XNode::TYPE_INTEGER, -42, false},
                      ValueCase{"<integer>99999999999</integer>", XNode::TYPE_INTEGER, INT32_MAX, false},
                      ValueCase{"<integer>1&#50;3</integer>", XNode::TYPE_INTEGER, 123, false},
                      ValueCase{"<TRUE/>", XNode::TYPE_BOOL, 0, true}, ValueCase{"<tRuE></tRuE>", XNode::TYPE_BOOL, 0, true},
                      ValueCase{"<false/>", XNode::TYPE_BOOL, 0, false}));

// Entities are decoded in keys, strings and data alike. The data text is returned as its decoded
// characters.
TEST(XNodeReading, KeysAndValuesWithEntitiesAreReadWhole) {
    NodePtr root(ParseText("<dict><key>a&amp;b</key><string>a&amp;b</string>"
                           "<key>d</key><data>x&lt;y</data></dict>"));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildCount(true), 2);
    EXPECT_EQ(root->GetChild(0)->GetKey(), "a&b");
    EXPECT_EQ(root->GetChild(0)->GetText(), "a&b");
    EXPECT_EQ(root->GetChild(1)->GetText(), "x<y");
}

// With a plist wrapper the inner dict becomes the root. The visible and locked attributes ignore
// case in name and value, and "no" is not taken as true. Reading leaves the tree clean.
TEST(XNodeReading, APlistWrapperGivesItsDictAsRootWithMarks) {
    NodePtr root(ParseText("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict visible=\"TRUE\">"
                           "<key>x</key><string LOCKED=\"true\">s</string><key>y</key>"
                           "<string locked=\"no\">t</string></dict></plist>"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetType(), XNode::TYPE_DICT);
    EXPECT_TRUE(root->IsVisible());
    EXPECT_TRUE(root->Find("x")->IsLocked());
    EXPECT_FALSE(root->Find("y")->IsLocked());
    EXPECT_FALSE(root->IsDirty());
}

class IllFormedText : public ::testing::TestWithParam<std::string> {};

// An unclosed element, a truncated tag, blank text, an unknown entity and too deep a nesting must
// all give null. The error node becomes a string starting with "XML Load Error \"", and stderr
// gets exactly one line starting with the source name.
TEST_P(IllFormedText, GivesNoneAndReportsTheError) {
    XNode errorNode(nullptr, XNode::TYPE_NONE);
    testing::internal::CaptureStderr();
    XNode* root = XNode::Parse(GetParam().data(), GetParam().size(), "bad.plist", &errorNode);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(root, nullptr);
    delete root;
    EXPECT_EQ(errorNode.GetType(), XNode::TYPE_STRING);
    EXPECT_EQ(std::string(errorNode.GetText()).rfind("XML Load Error \"", 0), 0u) << errorNode.GetText();
    EXPECT_EQ(stderrText.rfind("bad.plist:", 0), 0u) << stderrText;
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1);
}

// Builds depth arrays, each nested inside the previous one, with no values.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "<array>";
    }
    for (int i = 0; i < depth; ++i) {
        text += "</array>";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(Table, IllFormedText,
                         ::testing::Values(std::string("<dict><key>a</key><string>b</dict>"),
                                           std::string("<dict><key>a</key><string>b</st"), std::string(" "),
                                           std::string("<dict>&undefined;</dict>"), Nested(65)));

// 63 nested arrays still parse while 65 are refused, which places the depth limit between them.
TEST(XNodeReading, SixtyFourLevelsAreRead) {
    NodePtr root(ParseText(Nested(63)));
    EXPECT_NE(root, nullptr);
}

// A child without a type (an element the reader does not know, or a key with no value after it) is
// dropped with its key, so that what is written reads back as the same tree and writes the same again.
struct OddChild {
    const char* name;
    std::string text;
    std::string written;
    int32_t children;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const OddChild& odd, std::ostream* out) { *out << odd.name; }

class OddChildren : public ::testing::TestWithParam<OddChild> {};

// Checks that a second read of the written text has the same child count and writes identically.
// children counts the root's direct children.
TEST_P(OddChildren, ReadWriteReadIsStable) {
    NodePtr first(ParseText(GetParam().text));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetChildCount(true), GetParam().children);
    const std::string written = WriteText(*first, 0);
    EXPECT_EQ(written, GetParam().written);
    NodePtr second(ParseText(written));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetChildCount(true), GetParam().children);
    EXPECT_EQ(WriteText(*second, 0), written);
}

// An unknown element wrapping a string passes the string through as the value ("AroundAValue"). A
// dropped key does not take the following key with it ("BeforeAnotherKey"). Emptied containers are
// written as <dict/> or <array/>.
INSTANTIATE_TEST_SUITE_P(
    Table, OddChildren,
    ::testing::Values(
        OddChild{"UnknownElementAfterAKey", "<dict><key>a</key><foo/></dict>", "<dict/>\n", 0},
        OddChild{"KeyWithoutAValue", "<dict><key>a</key></dict>", "<dict/>\n", 0},
        OddChild{"UnknownElementWithoutAKey", "<dict><foo/></dict>", "<dict/>\n", 0},
        OddChild{"UnknownElementWithText", "<dict><key>a</key><foo>text</foo></dict>", "<dict/>\n", 0},
        OddChild{"LastAfterAValue",
                 "<dict><key>a</key><string>x</string><key>b</key><foo visible=\"true\"/></dict>",
                 "<dict>\n\t<key>a</key><string>x</string>\n</dict>\n", 1},
        OddChild{"LastInAnArray", "<array><integer>1</integer><foo/></array>",
                 "<array>\n\t<integer>1</integer>\n</array>\n", 1},
        OddChild{"AloneInAnArray", "<array><foo/></array>", "<array/>\n", 0},
        OddChild{"InANestedDict", "<dict><key>d</key><dict><key>a</key><foo/></dict><key>e</key><true/></dict>",
                 "<dict>\n\t<key>d</key><dict/>\n\t<key>e</key><true/>\n</dict>\n", 2},
        OddChild{"BeforeAnotherKey", "<dict><key>a</key><foo/><key>b</key><integer>1</integer></dict>",
                 "<dict>\n\t<key>b</key><integer>1</integer>\n</dict>\n", 1},
        OddChild{"AroundAValue", "<dict><key>a</key><foo><string>x</string></foo></dict>",
                 "<dict>\n\t<key>a</key><string>x</string>\n</dict>\n", 1}),
    [](const ::testing::TestParamInfo<OddChild>& info) { return std::string(info.param.name); });

// ---- Writing ----

TEST(XNodeWriting, LeavesOutAChildThatHasNoTypeYet) {
    // The created leaf has no type yet, so only its container is written, as an empty dict.
    NodePtr root(new XNode(nullptr, XNode::TYPE_DICT));
    ASSERT_NE(root->Find("1_0_0.unset", XNode::FIND_CREATE), nullptr);
    EXPECT_EQ(WriteText(*root, 0), "<dict>\n\t<key>1_0_0</key><dict/>\n</dict>\n");
}

// WRITE_DOCUMENT adds the XML declaration, the DOCTYPE and the plist wrapper. New keys follow the
// parsed ones in creation order, and each level is indented by one more tab.
TEST(XNodeWriting, WritesTheSettingsLayout) {
    NodePtr root(ParseText("<dict><key>Application</key><string>Tessaly</string></dict>"));
    root->Find("1_0_0.CurrentSkinIndex", XNode::FIND_CREATE)->SetInteger(2);
    root->Find("1_0_0.LastExportFolderPath", XNode::FIND_CREATE)->SetString("/home/u/Out");
    EXPECT_EQ(WriteText(*root, XNode::WRITE_DOCUMENT),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>Application</key><string>Tessaly</string>\n"
              "\t<key>1_0_0</key><dict>\n"
              "\t\t<key>CurrentSkinIndex</key><integer>2</integer>\n"
              "\t\t<key>LastExportFolderPath</key><string>/home/u/Out</string>\n"
              "\t</dict>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(XNodeWriting, WritesEveryValueFormAndTheStateAttributesOnRequest) {
    NodePtr root(ParseText("<dict><key>b</key><true/><key>f</key><false/><key>r</key><real>2.5</real>"
                           "<key>d</key><data>AB</data><key>e</key><dict/><key>a</key><array>"
                           "<integer>1</integer></array></dict>"));
    // Volatile nodes are left out of a plain write. Dict e then writes as <dict/> because its only
    // child is volatile.
    root->Find("v", XNode::FIND_CREATE_VOLATILE)->SetString("gone");
    root->Find("e.only", XNode::FIND_CREATE_VOLATILE)->SetString("gone");
    root->SetLocked(true);
    // Setting the text a bool already has still marks it dirty, as the dirty attribute below
    // shows.
    root->Find("b")->SetValueText("true");
    const std::string body =
        "\t<key>b</key><true/>\n"
        "\t<key>f</key><false/>\n"
        "\t<key>r</key><real>2.500000</real>\n"
        "\t<key>d</key><data>AB</data>\n"
        "\t<key>e</key><dict/>\n"
        "\t<key>a</key><array>\n"
        "\t\t<integer>1</integer>\n"
        "\t</array>\n";
    // The locked attribute is written even without WRITE_STATE. Reals are written with six
    // decimals.
    EXPECT_EQ(WriteText(*root, 0), "<dict locked=\"true\">\n" + body + "</dict>\n");
    // Writing a child on its own includes its key.
    EXPECT_EQ(WriteText(*root->Find("r"), 0), "<key>r</key><real>2.500000</real>\n");
    // WRITE_STATE adds dirty attributes and WRITE_VOLATILE brings the volatile nodes back with
    // their mark.
    const std::string withState = WriteText(*root, XNode::WRITE_STATE | XNode::WRITE_VOLATILE);
    EXPECT_NE(withState.find("<dict locked=\"true\" dirty=\"true\">\n"), std::string::npos) << withState;
    EXPECT_NE(withState.find("\t<key>v</key><string volatile=\"true\">gone</string>\n"), std::string::npos);
    EXPECT_NE(withState.find("\t<key>b</key><true dirty=\"true\"/>\n"), std::string::npos);
    EXPECT_NE(withState.find("\t<key>e</key><dict>\n\t\t<key>only</key><string volatile=\"true\">gone</string>\n"),
              std::string::npos);
}

TEST(XNodeWriting, RefusesATreeTooDeepToReadBack) {
    NodePtr root(new XNode(nullptr, XNode::TYPE_DICT));
    std::string path;
    // kMaxDepth dicts below the root plus an integer leaf give a tree deeper than the reader
    // accepts.
    for (int i = 0; i < XNode::kMaxDepth; ++i) {
        path += "k.";
    }
    root->Find(path.c_str(), XNode::FIND_CREATE)->SetInteger(1);
    StringOutput output;
    EXPECT_EQ(root->Write(output, XNode::WRITE_DOCUMENT), XNode::kErrorTooDeep);
}

// ---- Files ----

class XNodeFiles : public ::testing::Test {
protected:
    // Names a file inside the fixture's folder.
    std::filesystem::path File(const char* name) const { return folder.Path() / name; }
    // Counting entries detects any file a save leaves behind.
    size_t EntriesInFolder() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                                 std::filesystem::directory_iterator()));
    }
    OrvoTest::StandInFolder folder;
};

TEST_F(XNodeFiles, EveryValueTypeAndMarkRoundTripsThroughAFile) {
    NodePtr root(new XNode(nullptr, XNode::TYPE_DICT));
    // Covers markup characters, quotes, CR LF, a tab and multi-byte UTF-8, all of which must read
    // back byte for byte.
    const std::string awkward = "<&>\"' line\r\nnext\ttab \xc3\xa9\xe2\x82\xac";
    root->Find("1_0_0.text", XNode::FIND_CREATE)->SetString(awkward.c_str());
    root->Find("1_0_0.empty", XNode::FIND_CREATE)->SetString("");
    root->Find("1_0_0.number", XNode::FIND_CREATE)->SetInteger(-7);
    XNode* flag = root->Find("1_0_0.flag", XNode::FIND_CREATE);
    // A bool is made by setting the type first and then the text "TRUE".
    flag->SetType(XNode::TYPE_BOOL);
    flag->SetValueText("TRUE");
    flag->SetVisible(true);
    XNode* real = root->Find("1_0_0.real", XNode::FIND_CREATE);
    real->SetType(XNode::TYPE_REAL);
    real->SetValueText("-2.75");
    XNode* data = root->Find("1_0_0.data", XNode::FIND_CREATE);
    data->SetType(XNode::TYPE_DATA);
    // Data text containing its own closing tag and an ampersand must be escaped on write.
    data->SetValueText("bytes</data>&more");
    // Creating list[1] makes an empty dict at index 0, so the list has two children after reload.
    root->Find("1_0_0.list[1]", XNode::FIND_CREATE)->SetString("second");
    root->Find("1_0_0.key <&> \"'", XNode::FIND_CREATE)->SetInteger(3);
    root->Find("1_0_0.list", XNode::FIND_CREATE)->SetLocked(true);

    ASSERT_EQ(root->SaveFile(File("s.plist").c_str(), 0), 0);
    NodePtr back(XNode::LoadFile(File("s.plist").c_str(), nullptr));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Find("1_0_0.text")->GetText(), awkward);
    EXPECT_EQ(back->Find("1_0_0.empty")->GetType(), XNode::TYPE_STRING);
    EXPECT_EQ(back->Find("1_0_0.empty")->GetText(), "");
    EXPECT_EQ(back->Find("1_0_0.number")->GetInteger(), -7);
    EXPECT_TRUE(back->Find("1_0_0.flag")->GetBool());
    EXPECT_TRUE(back->Find("1_0_0.flag")->IsVisible());
    EXPECT_FLOAT_EQ(back->Find("1_0_0.real")->GetReal(), -2.75f);
    EXPECT_EQ(back->Find("1_0_0.data")->GetType(), XNode::TYPE_DATA);
    EXPECT_EQ(back->Find("1_0_0.data")->GetText(), "bytes</data>&more");
    EXPECT_EQ(back->Find("1_0_0.list")->GetChildCount(true), 2);
    EXPECT_TRUE(back->Find("1_0_0.list")->IsLocked());
    EXPECT_EQ(back->Find("1_0_0.list[1]")->GetText(), "second");
    EXPECT_EQ(back->Find("1_0_0.key <&> \"'")->GetInteger(), 3);
    // Comparing full writes catches any difference the single checks above miss.
    EXPECT_EQ(WriteText(*back, 0), WriteText(*root, 0));
}

TEST_F(XNodeFiles, ASettingsFileWithATypelessChildSavesTheSameTwice) {
    // The file holds a key followed by an unknown element, which the reader drops.
    WriteWhole(File("typeless.plist"), "<dict><key>a</key><foo/></dict>");
    NodePtr first(XNode::LoadFile(File("typeless.plist").c_str(), nullptr));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->SaveFile(File("once.plist").c_str(), 0), 0);
    NodePtr second(XNode::LoadFile(File("once.plist").c_str(), nullptr));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->SaveFile(File("twice.plist").c_str(), 0), 0);
    // The typeless child is gone after the first load, so both saves give the header, an empty
    // dict and the closing wrapper with CR LF ends.
    EXPECT_EQ(ReadWhole(File("once.plist")), kHeader + "<dict/>\r\n</plist>\r\n");
    EXPECT_EQ(ReadWhole(File("twice.plist")), ReadWhole(File("once.plist")));
    EXPECT_EQ(second->GetChildCount(true), first->GetChildCount(true));
}

TEST_F(XNodeFiles, SavedFilesHaveTheHeaderAndCrLfLineEnds) {
    NodePtr root(ParseText("<dict><key>Application</key><string>Tessaly</string></dict>"));
    ASSERT_EQ(root->SaveFile(File("s.plist").c_str(), 0), 0);
    EXPECT_EQ(ReadWhole(File("s.plist")),
              kHeader + "<dict>\r\n\t<key>Application</key><string>Tessaly</string>\r\n</dict>\r\n</plist>\r\n");
}

// The too-deep tree makes SaveFile fail after it has started writing. The old file must keep its
// contents, and the folder must hold only that file.
TEST_F(XNodeFiles, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    WriteWhole(File("s.plist"), "old contents");
    NodePtr root(new XNode(nullptr, XNode::TYPE_DICT));
    std::string path;
    for (int i = 0; i < XNode::kMaxDepth; ++i) {
        path += "k.";
    }
    root->Find(path.c_str(), XNode::FIND_CREATE)->SetInteger(1);
    EXPECT_NE(root->SaveFile(File("s.plist").c_str(), 0), 0);
    EXPECT_EQ(ReadWhole(File("s.plist")), "old contents");
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(XNodeFiles, SavingIntoAMissingFolderGivesTheErrorNumber) {
    NodePtr root(new XNode(nullptr, XNode::TYPE_DICT));
    // The failure is reported as the errno value from opening the file.
    EXPECT_EQ(root->SaveFile((folder.Path() / "missing" / "s.plist").c_str(), 0), ENOENT);
}

// The replacement file must keep the owner-only read and write mode of the file it replaces.
TEST_F(XNodeFiles, SavingKeepsTheFilePermissions) {
    WriteWhole(File("s.plist"), "<dict/>");
    std::filesystem::permissions(File("s.plist"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    NodePtr root(new XNode(nullptr, XNode::TYPE_DICT));
    ASSERT_EQ(root->SaveFile(File("s.plist").c_str(), 0), 0);
    EXPECT_EQ(std::filesystem::status(File("s.plist")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Combines the file fixture with one damaged file text per case.
class DamagedFile : public XNodeFiles, public ::testing::WithParamInterface<std::string> {};

// The error line on stderr must name the file path.
TEST_P(DamagedFile, LoadsAsNoneAfterOneErrorLine) {
    WriteWhole(File("s.plist"), GetParam());
    testing::internal::CaptureStderr();
    XNode* root = XNode::LoadFile(File("s.plist").c_str(), nullptr);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(root, nullptr);
    delete root;
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
    EXPECT_NE(stderrText.find(File("s.plist").string()), std::string::npos);
}

// Covers an empty file, a file cut off inside a key, and one with a NUL byte. The explicit length
// keeps the bytes after the NUL in the string.
INSTANTIATE_TEST_SUITE_P(Table, DamagedFile,
                         ::testing::Values(std::string(), kHeader + "<dict>\r\n\t<key>App",
                                           std::string("<dict>\0<key>a</key></dict>", 25)));

// A file that does not exist gives null with nothing written to stderr.
TEST_F(XNodeFiles, AMissingFileLoadsAsNoneSilently) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(XNode::LoadFile(File("none.plist").c_str(), nullptr), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
