/*
 * Tests JsonSkinStorageBackend, which loads shared parts, looks and non-client lists by name from
 * the SharedComponents folders of the skin source folder. Results are kept per name, and name and
 * path lookups depend on that folder being set. The fixture points the source folder at a scratch
 * folder before each test and clears it afterwards. Free tests cover ReadFileBytes and which
 * targets Save will write to.
 */
#include "ControlBase/Skin/JsonSkinStorageBackend.h"

#include <gtest/gtest.h>

#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"

namespace Orvo {
namespace {

using Testing::ScratchFolder;

class JsonSharedComponents : public ::testing::Test {
protected:
    void SetUp() override { SkinUtils::SetSkinSourceFolder(source.Text()); }
    void TearDown() override { SkinUtils::SetSkinSourceFolder(WString()); }

    ScratchFolder source{"shared"};
    JsonSkinStorageBackend backend;
};

// With the source folder cleared, every load gives null, the name lists are empty and an image
// path is the empty text.
TEST_F(JsonSharedComponents, WithoutASkinSourceFolderNothingIsLookedFor) {
    SkinUtils::SetSkinSourceFolder(WString());
    EXPECT_FALSE(backend.LoadPart(WString(u"anything")));
    EXPECT_FALSE(backend.LoadLook(WString(u"anything")));
    EXPECT_FALSE(backend.LoadNonClientList(WString(u"anything")));
    EXPECT_EQ(JsonSkinStorageBackend::GetLookNames().GetCount(), 0);
    EXPECT_EQ(JsonSkinStorageBackend::GetImageNames().GetCount(), 0);
    EXPECT_TRUE(JsonSkinStorageBackend::GetImagePath(WString(u"a.png")).IsEmpty());
}

// The part takes its name from the file, not from the "name" field. "center" reads as resize 2,
// and six colour digits leave alpha 0.
TEST_F(JsonSharedComponents, APartIsNamedAfterItsFileAndReadOnce) {
    source.Write("SharedComponents/Parts/jtSharedFill.vpt",
                 R"({"name": "ignored", "width": 3, "height": 5, "resize": "center",
                     "colorizer": {"type": "solid", "color": "#102030"}})");
    const ConstRCPtr<LVisualPartDescriptor> part = backend.LoadPart(WString(u"jtSharedFill"));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetName(), WString(u"jtSharedFill"));
    EXPECT_EQ(part->GetResizeType(), 2);
    EXPECT_EQ(part->GetColorizer()->GetColor().alpha, 0.0f);
    // Breaking the file afterwards changes nothing: the second load hands back the object cached
    // by the first.
    source.Write("SharedComponents/Parts/jtSharedFill.vpt", "broken");
    EXPECT_EQ(backend.LoadPart(WString(u"jtSharedFill")), part);
}

// A part file that fails to read is not remembered, so fixing the file lets the next load succeed.
TEST_F(JsonSharedComponents, FailuresAreReadAgainButNullResultsAreCached) {
    source.Write("SharedComponents/Parts/jtBad.vpt", R"({"width": 1, "height": 1, "resize": "tile", "colorizer": "c"})");
    EXPECT_FALSE(backend.LoadPart(WString(u"jtBad")));
    source.Write("SharedComponents/Parts/jtBad.vpt",
                 R"({"width": 1, "height": 1, "resize": "tile", "colorizer": {"type": "solid", "color": "#FF"}})");
    EXPECT_TRUE(backend.LoadPart(WString(u"jtBad")));  // the failure was not cached

    source.Write("SharedComponents/Parts/jtClient.vpt",
                 R"({"width": 1, "height": 1, "resize": "tile", "colorizer": {"type": "solid", "color": "#80"}})");
    source.Write("SharedComponents/Looks/jtOrphan.lkd",
                 R"({"clientPart": {"name": "jtClient", "offsetLeft": 0, "offsetTop": 0, "offsetRight": 0,
                     "offsetBottom": 0}, "nonClientList": "jtMissingList"})");
    // The look names a non-client list that does not exist yet, so it loads as null. That null is
    // cached, and the look stays null after the list file appears.
    EXPECT_FALSE(backend.LoadLook(WString(u"jtOrphan")));
    source.Write("SharedComponents/NonClientLists/jtMissingList.ncl", R"({"parts": []})");
    EXPECT_FALSE(backend.LoadLook(WString(u"jtOrphan")));  // the null look stays cached
}

// An entry given offsetTop and height but width 0 gets flags 2, hasHeight set and hasWidth clear.
// The list then shows up in GetNonClientListNames.
TEST_F(JsonSharedComponents, NonClientListEntriesDockByTheOffsetsGiven) {
    source.Write("SharedComponents/Parts/jtEdge.vpt",
                 R"({"width": 2, "height": 2, "resize": "tile", "colorizer": {"type": "solid", "color": "#11223344"}})");
    source.Write("SharedComponents/NonClientLists/jtEdges.ncl",
                 R"({"parts": [{"name": "jtEdge", "offsetTop": 1, "width": 0, "height": 4}]})");
    const RCPtr<LNonClientList> list = backend.LoadNonClientList(WString(u"jtEdges"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 1);
    const DockingRecord& record = list->GetAt(0)->GetRecord();
    EXPECT_EQ(record.flags, 2);
    EXPECT_FALSE(record.hasWidth);
    EXPECT_TRUE(record.hasHeight);
    EXPECT_EQ(JsonSkinStorageBackend::GetNonClientListNames().GetCount(), 1);
}

// An empty file reads as zero bytes, and a missing file raises std::runtime_error.
TEST(ReadFileBytes, ReportsAFileThatCannotBeRead) {
    ScratchFolder folder("bytes");
    folder.Write("empty.bin", "");
    EXPECT_TRUE(ReadFileBytes(folder.Text() + WString(u"/empty.bin")).empty());
    EXPECT_THROW(ReadFileBytes(folder.Text() + WString(u"/missing.bin")), std::runtime_error);
}

// Only a folder takes a saved descriptor; the resources and "no root" write nothing anywhere.
TEST(JsonSkinStorageSave, OnlyAFolderRootIsWritten) {
    ScratchFolder root{"json-save"};
    const RCPtr<LApplicationDescriptor> descriptor =
        LApplicationDescriptor::Create(WString(u"Tessaly"), RCPtrArray<LAppSkin>());
    JsonSkinStorageBackend backend;
    const WString fileName(u"Application.dsc");
    // Save without any folder set fails.
    EXPECT_EQ(backend.Save(descriptor, fileName), E_FAIL);
    backend.SetFolder(WString(u"::"));
    // The "::" folder also fails, and the checks below confirm nothing was created relative to the
    // working directory.
    EXPECT_EQ(backend.Save(descriptor, fileName), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists("AppSkins"));
    EXPECT_FALSE(std::filesystem::exists("::"));
    backend.SetFolder(root.Text());
    // With a real folder, the descriptor is written to AppSkins/Application.dsc under it.
    EXPECT_EQ(backend.Save(descriptor, fileName), S_OK);
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "AppSkins" / "Application.dsc"));
}

}  // namespace
}  // namespace Orvo
